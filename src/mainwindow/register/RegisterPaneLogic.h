// The register page's decisions as functions of a snapshot of its rows: what a row is, which
// context-menu items it enables, what a double click or a key opens, which row a refresh
// selects, and which rows the forecast receives. The page's handlers only gather the snapshot.
#pragma once

#include <QList>
#include <QSet>
#include <QString>
#include <vector>

namespace RegisterPane {

// One register row as the handlers see it. A row without a tag is the blank entry row.
struct RowRef {
  bool exists = false;  // false: no row (nothing selected, nothing under the pointer)
  bool hasTag = false;
  QString tag;
};

enum class RowKind { None, Blank, Transaction, SplitLine, Projected };
RowKind kindOf(const RowRef& row);
// The number at the start of a tag ("12;34" gives 12, "reminder;5" gives 0).
qint64 tagNumber(const QString& tag);
// The reminder id of a projected row's tag ("reminder;5" gives 5), else 0.
qint64 reminderIdOf(const QString& tag);

// The program's items of the context menu that have an enabling rule; the others are always on.
struct ContextEnabling {
  bool editReminder = false;
  bool fileAttachment = false;
  bool goToTransfer = false;
  bool acceptDownloaded = false;
  bool goToWebsite = false;
  bool markCleared = false;  // and mark uncleared
  bool setItems = false;     // set payee, category, number, tags, memo, date
  bool operator==(const ContextEnabling&) const = default;
};
// The first selected row decides. payeeWebsite is the website of the row's payee (looked up
// only for a selected row); an empty one disables "Go to website".
ContextEnabling contextMenuEnabling(const RowRef& selected, qint64 currentAccountId,
                                    const QString& payeeWebsite);

// What a double click, or Return or Enter, opens.
enum class OpenAction { ViewReminder, OpenAttachments, OpenSelected, NewEntry };
struct OpenDecision {
  OpenAction action = OpenAction::NewEntry;
  qint64 reminderId = 0;     // ViewReminder
  qint64 transactionId = 0;  // OpenAttachments
  bool operator==(const OpenDecision&) const = default;
};
// A double click acts on the row under the pointer for reminders and attachments; a key acts
// on the selected row only, wherever the pointer rests. Otherwise the selected row is opened,
// or a new entry started when no tagged row is selected.
OpenDecision decideOpen(bool fromKey, const RowRef& selected, const RowRef& underPointer,
                        bool pointerOnPaperclip, bool rowHasAttachments);

enum class KeyAction { NotHandled, Open, Delete };
// Enter (3) and Return (13) open, Backspace (8) and Delete (127) delete; other keys reach the list.
KeyAction keyAction(int characterCode);

// The row a refresh selects: rows top to bottom with their tags and date-cell tags
// ("yyyy-MM-dd", empty when none); -1 when no row qualifies.
struct RefreshRow {
  bool hasTag = false;
  QString tag;
  QString date;
};
int chooseRefreshRow(const std::vector<RefreshRow>& rows, bool sortedByDate, bool descending,
                     const QString& today);
// The same choice over `count` rows read only where it looks: isTransaction(r) for a row
// whose tag names a recorded transaction, dateState(r) -1 for a row without a date, 1 for one
// after today, 0 for one on or before it.
template <class IsTransaction, class DateState>
int chooseRefreshRowBy(int count, bool sortedByDate, bool descending, IsTransaction isTransaction,
                       DateState dateState) {
  if (sortedByDate) {
    for (int j = 1; j < count; ++j) {
      if (dateState(j) != 0) continue;
      if (descending) {
        if (dateState(j - 1) == 1) return j;
      } else if (j < count - 1 && dateState(j + 1) == 1) {
        return j;
      }
    }
  }
  if (descending) {
    for (int r = 0; r < count; ++r)
      if (isTransaction(r)) return r;
  } else {
    for (int r = count - 1; r >= 0; --r)
      if (isTransaction(r)) return r;
  }
  return -1;
}

// The transaction whose downloaded mark judges a row: the id before any ";"; 0 for none.
qint64 downloadedLookupId(const QString& tag);

// The forecast receives this register's rows only for the register's own account.
bool forecastTakesRegisterRows(qint64 chosenAccountId, qint64 registerAccountId);

// The Edit button's menu items in order ("-" a separator): Edit transaction, Edit account
// (one account only), Delete, Mark cleared and uncleared, and the Set items (payee, category,
// number and tags not for an investment account).
enum class EditItem {
  EditTransaction,
  EditAccount,
  Separator,
  Delete,
  MarkCleared,
  MarkUncleared,
  SetPayee,
  SetCategory,
  SetNumber,
  SetTags,
  SetMemo,
  SetDate
};
QList<EditItem> editMenuItems(qint64 currentAccountId, bool investmentAccount);

// The Edit account loop refreshes when any pass recorded (result 0 or 2).
bool anyPassRecorded(const QList<qint64>& results);

}  // namespace RegisterPane
