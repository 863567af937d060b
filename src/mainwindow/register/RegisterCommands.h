// The register's transaction commands as functions of the selected rows and the data file: copy
// into a window's clipboard of value rows, paste and duplicate, delete, accept downloaded, and the
// other side of a transfer. Each writes inside one database transaction, asks nothing itself and
// reports the accounts it touched; the window glue (RegisterCommandsWindow.cpp) asks the
// questions first and updates the list afterwards.
#pragma once

#include <QDate>
#include <QList>
#include <QSet>
#include <QString>
#include <QVariant>
#include <optional>
#include <vector>

#include "mainwindow/register/RegisterPaneLogic.h"

class CustomListBox;

namespace Data {
class CWDatabase;
}

namespace RegisterCommands {

// One selected register row, typed from its tag.
struct SelectedRow {
  int row = -1;
  RegisterPane::RowKind kind = RegisterPane::RowKind::None;
  qint64 transactionId = 0;  // transactions and split lines (the whole transaction)
  qint64 splitId = 0;        // split lines of another account's transaction
  qint64 reminderId = 0;     // projected rows
  bool namesTransaction() const {
    return kind == RegisterPane::RowKind::Transaction || kind == RegisterPane::RowKind::SplitLine;
  }
};

SelectedRow rowOf(int row, const QVariant& tag);
// The selected rows of the list, top to bottom.
std::vector<SelectedRow> selectedRows(const CustomListBox& list);
// The transactions the rows name, each once, in row order.
QList<qint64> transactionIds(const std::vector<SelectedRow>& rows);

// ---- The clipboard: copies of the rows, which outlive their source rows ----

struct CopiedSplit {
  qint64 id = 0;
  qint64 categoryId = 0;
  std::optional<double> withdrawal, deposit, rate;
  QString memo;
  QList<qint64> tagIds;
};

struct CopiedTransaction {
  qint64 id = 0;
  qint64 accountId = 0;
  QVariant date;  // as stored
  QString number;
  qint64 payeeId = 0;
  std::optional<qint64> categoryId;  // none for a split transaction
  std::optional<double> withdrawal, deposit, rate;
  QString memo;
  qint64 status = 0, status2 = 0;
  bool investment = false;
  qint64 investmentId = 0, investmentAction = 0;
  double investmentFee = 0, investmentDividend = 0, investmentQuantity = 0, investmentPrice = 0;
  QList<qint64> tagIds;
  std::vector<CopiedSplit> splits;
};

using Clipboard = QList<CopiedTransaction>;

// Replaces the clipboard with the transactions, in order. A transaction the file no longer
// holds is left out. A failed read (shown) raises CWDatabaseException; the clipboard then
// holds what was read before it.
void copyTransactions(Data::CWDatabase& db, const QList<qint64>& ids, Clipboard& clipboard);

// Whether a copied transaction may be pasted into the register of the account (0: the register
// of all transactions, whose rows go back to their own accounts). accountType is that account's.
bool fitsRegister(const CopiedTransaction& t, qint64 currentAccountId, int accountType);

struct PasteResult {
  bool ok = false;            // false: rolled back after a failure (shown)
  qint64 lastInsertedId = 0;  // 0 when nothing was inserted
  int inserted = 0;
  QSet<qint64> touchedAccounts;
};
// New transactions from the clipboard in the account's register; with a date every new row
// gets it (at 00:00:00), else each keeps its own. Reconciled comes back as cleared, and a new
// row never carries the downloaded mark.
PasteResult pasteTransactions(Data::CWDatabase& db, const Clipboard& clipboard,
                              qint64 currentAccountId, const std::optional<QDate>& date);

// ---- Delete ----

// What the delete asks before it changes anything.
struct DeletePlan {
  int reminderRows = 0;     // each gets the hint that reminders are hidden elsewhere
  bool reconciled = false;  // the one selected row is reconciled where it is shown
  QList<qint64> transactionIds;
};
// rows are the selected rows; selectedCount the list's selection count.
DeletePlan planDelete(Data::CWDatabase& db, const std::vector<SelectedRow>& rows,
                      qint64 currentAccountId, int selectedCount);

struct DeleteResult {
  bool ok = false;
  QList<qint64> deletedIds;
  // The own, transfer and split-line accounts of the transactions deleted.
  QSet<qint64> touchedAccounts;
};
// Deletes the transactions with their split lines, tags and attachments in one database
// transaction, told to the change notice before they go; a transaction already gone is passed
// over. On failure (shown) nothing changes.
DeleteResult deleteTransactions(Data::CWDatabase& db, const QList<qint64>& ids);

// ---- Accept downloaded ----

struct AcceptResult {
  bool ok = false;
  QList<qint64> acceptedIds;
};
// Clears the downloaded mark of the transactions in one database transaction; on failure
// (shown) every mark stays.
AcceptResult acceptDownloaded(Data::CWDatabase& db, const QList<qint64>& ids);

// ---- Go to the other side of a transfer ----

// The account whose register shows the other side of the row's transaction, or 0 when there is
// none (an ordinary category, a split transaction in its own register).
qint64 transferTarget(Data::CWDatabase& db, const SelectedRow& row, qint64 currentAccountId);

}  // namespace RegisterCommands
