// The projected occurrences of an account's reminders over the coming 30, 60 or 90 days, as
// register rows: transaction reminders (transfers and split lines included) and loan payments
// divided into principal, interest and escrow. Read from the data file; nothing is written.
#pragma once

#include <QDate>
#include <vector>

#include "ui/register/RegisterRows.h"

namespace Data {
class CWDatabase;
}

namespace Register {

// The horizon's last day for a ShowFutureTransactions value (1, 2, 3: 30, 60, 90 days after
// today); invalid for 0 or any other value.
QDate ProjectionHorizon(qint64 showFutureTransactions, const QDate& today);

// Every occurrence up to `endDate` of the reminders that concern `accountId`. A failing query
// has been shown and raises Data::CWDatabaseException.
std::vector<RegisterRow> BuildProjectedRows(Data::CWDatabase& db, qint64 accountId,
                                            const QDate& endDate);

}  // namespace Register
