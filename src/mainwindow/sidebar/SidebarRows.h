// The sidebar's account rows as values, built from the data file without a widget: the row's
// account, its full name and caption, its sort key, whether it is a parent account, its
// balance, and whether one of this run's imported transactions belongs to it. The list only
// shows them.
#pragma once

#include <QDate>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <algorithm>
#include <vector>

#include "platform/currency/Currency.h"

class CustomListBox;
namespace Data {
class CWDatabase;
}

namespace Sidebar {

struct AccountRow {
  qint64 id = 0;
  QString fullName;
  // The full name, or for a sub-account its last piece indented by its depth.
  QString caption;
  // Type code then full name, so the rows keep their type order under every sort.
  QString sortKey;
  bool parent = false;
  // Kept out of the account folders; its balance still counts for the favourites.
  bool hidden = false;
  bool imported = false;
  // The balance the sidebar shows (up to asOf when that is valid).
  Platform::Currency balance;
};

// The rows of the accounts that the statement selects (from Accounts, with its ID, Type and
// ParentCategoryID columns), in its order; `imported` marks the accounts of the imported
// transactions. The balances in `known` (as of asOf) are taken as they are, the others read.
// A database failure (already shown) passes on as Data::CWDatabaseException.
std::vector<AccountRow> BuildAccountRows(Data::CWDatabase& db, const QString& sql,
                                         const QVariantList& params, const QDate& asOf,
                                         const QSet<qint64>& imported,
                                         const QHash<qint64, Platform::Currency>* known = nullptr);

// A name shows at least this many characters before "…" ("…" alone reads as nothing); where
// the page tabs lack room beside the sidebar, its first letter alone.
inline constexpr qsizetype kNameStartCharacters = 3;
inline constexpr qsizetype kNameFirstLetters = 1;

// A caption's first characters (`characters` of them) and "…", its indent kept; a caption no
// longer stays as it is.
QString NameStart(const QString& caption, qsizetype characters = kNameStartCharacters);

// What a row needs beside its balance: its name whole (`name`, its indent included) or at least
// its start (`nameStart`), and its balance (`balance`, 0: the row has none).
struct RowWidths {
  int name = 0, nameStart = 0, balance = 0;
};

// The row end every balance needs to show whole beside its name's start (a shorter name its own
// width): the widest of the rows' balances with that beside them (0: no row has a balance).
int BalancesLeast(const std::vector<RowWidths>& rows);

// Every balance or none: the balances show while the rows end in sight (`rowEnd` of the
// columns, `sight` of them in view) and each keeps its name's start beside it (`least`, as
// BalancesLeast), else none does, so that no account reads as having none. Where they show,
// a name gives way, ending in "…", before any balance does; a balance is never cut, since a
// cut figure reads as another one, nor drawn past the sidebar's edge.
bool BalancesShow(int least, int rowEnd, int sight);

// The room a row's name takes: what its balance leaves (`room`) where the balances show, else
// the row's width in sight.
inline int NameRoomBesideBalances(int room, int rowWidth, bool balancesShow) {
  return balancesShow ? room : std::max(room, rowWidth);
}

// The list's rows as RowWidths, measured in the list's font; measured again only when its rows,
// cells or font have changed since (`memo`).
// `firstLetters`: beside each name's first letter (kNameFirstLetters) instead of its start.
struct RowsMeasure {
  quint64 serial = ~quint64(0);
  int textSize = -1;
  QString font;
  int least = 0, leastBesideFirstLetters = 0;
};
int BalancesLeastOf(const CustomListBox& list, RowsMeasure& memo, bool firstLetters = false);

// NameRoomBesideBalances for a row of the list, every row alike (BalancesShow, down to each
// name's first letter: the sidebar gives way that far to the page tabs).
int NameRoomOf(const CustomListBox& list, int room, int rowWidth, RowsMeasure& memo);

// The tooltip of a row whose name or balance the sidebar does not show whole: its name, and its
// balance beside it where it has one (empty where both show whole).
QString RowTip(const QString& caption, const QString& balance, bool nameCut, bool balanceLeftOut);

// Shows RowTip for the row under the pointer.
void KeepRowTips(CustomListBox& list);

}  // namespace Sidebar
