// The accounts page's list: its top-level fill (one folder per account type, the closed
// accounts' folder), the filling of a folder that opens, the order of its rows and the row
// kinds its commands tell apart.
#pragma once

#include "ui/FigureWidths.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>
#include <functional>
#include <optional>

class CustomListBox;
namespace Data {
class CWDatabase;
}
namespace AccountsList {

enum Column { kAccountColumn, kBalanceColumn, kClearedColumn, kReconcileColumn, kCreditColumn };
constexpr int kColumnCount = 5;

// Row tags of the folders: the types' "bank folder" ... "investment folder", and "closed".
QString TypeFolderTag(int type);
QString ClosedFolderTag();
// The account type of a type folder's tag, or -1.
int TypeOfFolderTag(const QVariant& tag);
// Whether the type's folder is open; the preference behind it.
bool* FolderPreference(int type);

// The account of a row: its row tag when that is an account id (folders, blank and total rows
// have none).
std::optional<qint64> AccountOfRow(const CustomListBox& list, int row);

struct Fill;

// What a fill reads and writes outside the list.
struct Context {
  Data::CWDatabase& db;
  // The window's balance cache (mAccountBalanceDict): balances stored as currency counts.
  QHash<qint64, QVariant>& balanceCache;
  // What the fill under way has read (its figures, each account's balances, the marks); null
  // lets each folder opening read its own.
  Fill* fill = nullptr;
};

struct Totals {
  qint64 count = 0;  // open accounts
  QString total;     // their shown balances in the base currency
};

// Rebuilds the list; opening the remembered folders fills them at once (the list's expand
// handler calls ExpandFolder). A failed select raises CWDatabaseException, with what was
// added so far left in the list; the wait cursor is restored on every exit.
Totals Populate(CustomListBox& list, Context& context);

// Fills the folder at row, which has just opened. True when it was a type folder (the caller
// then updates the status bar).
bool ExpandFolder(CustomListBox& list, int row, Context& context);

// The list's order: account rows by their sort key (type, then full name, without regard to
// letter case); rows without a key after keyed rows and in their own order.
int CompareRows(const CustomListBox& list, int row1, int row2);

// The widths of the five columns, fitted to the headings and every row's text.
void FitColumns(CustomListBox& list);

// The columns' parts in that fit: the balances whole; the names take the rest, and before a
// name is cut the other figures give up what their headings take beyond their texts, down to
// `shortest` (each one's widest text, or its heading's first letter and "…" where wider). Only
// names up to `namesClaim` wide (the widest beside a figure) take the headings' room: once they
// show whole, so do the headings.
UI::ColumnRoles FitRoles(const QHash<int, int>& shortest, int namesClaim);
// The same where those roles would cut a figure (a list short of room for its headings and
// figures): every figure whole, their headings giving way only as far as a name then reads
// whole or keeps its heading, the names down to their heading's first letter and "…" and the
// list scrolling sideways beyond.
UI::ColumnRoles FiguresWholeRoles(const QHash<int, int>& shortest, int namesClaim);
// The widths the fit gives, `fit` answering the widths of a set of roles: FitRoles', or
// FiguresWholeRoles' where those cut a figure under its `shortest`; in a list that scrolls
// sideways the names no narrower than `namesFirstLetters` (NamesFirstLetters), however narrow
// their heading.
QList<int> FittedWidths(const QHash<int, int>& shortest, int namesClaim, int namesFirstLetters,
                        const std::function<QList<int>(const UI::ColumnRoles&)>& fit);
// The width the names beside figures need to show their first letter and "…" after their
// indent and picture (an account in a folder, beside the folder's mark).
int NamesFirstLetters(const CustomListBox& list, int textSize);

}  // namespace AccountsList
