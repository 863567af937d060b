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

// The accounts among the transactions' own and transfer sides, read in one query per block
// of ids (however many accounts ask).
QSet<qint64> AccountsOfTransactions(Data::CWDatabase& db, const QList<qint64>& transactionIds);

// The rows of the accounts that the statement selects (from Accounts, with its ID, Type and
// ParentCategoryID columns), in its order; `imported` marks the accounts of the imported
// transactions. The balances in `known` (as of asOf) are taken as they are, the others read.
// A database failure (already shown) passes on as Data::CWDatabaseException.
std::vector<AccountRow> BuildAccountRows(Data::CWDatabase& db, const QString& sql,
                                         const QVariantList& params, const QDate& asOf,
                                         const QSet<qint64>& imported,
                                         const QHash<qint64, Platform::Currency>* known = nullptr);

// How a row shares its width between its name and its balance: the balance whole at the right
// while the name keeps at least its first characters and "…" beside it (`nameStart` wide, its
// indent included; a shorter name its own width); short of that the balance gives way, since a
// cut figure reads as another one, and the name takes the row. `room` is what the balance
// leaves; answers the name's room. `rowEnd` is where the row's columns end (`rowWidth` is the
// part of them in sight): a balance that ends past the sidebar's edge (a sidebar narrower than
// its widest balance) would show cut however short the name, so it gives way too.
int NameRoom(int room, int rowWidth, int name, int nameStart, int rowEnd);

// A caption's first characters and "…", its indent kept; a caption no longer stays as it is.
QString NameStart(const QString& caption);

// NameRoom for the list's row, measured in the list's font.
int NameRoomOf(const CustomListBox& list, int row, int room, int rowWidth);

}  // namespace Sidebar
