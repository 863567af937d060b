// The overview's two choosers: which accounts count in its cash flow, and which categories and
// transfer accounts it shows. Each is a modal list of ticks; OK stores every row in one
// transaction, and a failed store keeps the dialog open with the user's ticks.
#pragma once

namespace Data {
class CWDatabase;
}

namespace Overview {

// True when the user confirmed and the choice was stored.
bool ChooseCashFlowAccounts(Data::CWDatabase& db);
bool ChooseOverviewCategories(Data::CWDatabase& db);

}  // namespace Overview
