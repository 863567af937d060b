// What the transaction form hands to the saver: one entry as plain values, with its split lines
// as one list, so that recording can be written and tested without any window.
#pragma once

#include <QDate>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "data/SplitLine.h"
#include "platform/currency/Currency.h"

namespace Transactions {

using SplitLine = Data::SplitLine;

struct TransactionDraft {
  // "-1" for a new entry, "123" for an edit, "123;45" for an edit opened from a split line
  // that another account's register lists.
  QString itemId = QStringLiteral("-1");
  qint64 reminderId = -1;  // the reminder whose occurrence is recorded, or -1
  qint64 accountId = -1;   // the account the row belongs to
  // The account of the register the editor belongs to: the side whose status an inline edit
  // stores. Passed in by the opener, never taken from the front window.
  qint64 viewingAccountId = 0;
  bool inlineEditor = false;

  QDate date;
  QString number;
  QString payeeText;
  qint64 payeeId = -1;  // the payee chooser's selected row, -1 when none
  QString categoryText;
  qint64 categoryId = -1;  // the category chooser's selected row, -1 when none
  bool split = false;      // the category reads "Split": the lines carry the categories
  // Money paid and money received, read once from the typed text; none for an empty field.
  std::optional<Platform::Currency> withdrawal;
  std::optional<Platform::Currency> deposit;
  QString memo;
  bool cleared = false;          // the cleared box's state (hidden in the window, still counts)
  bool reconciledShown = false;  // the reconciled mark shown instead of the box
  bool rateVisible = false;
  QString rateText;
  QList<qint64> tagIds;  // the tag field's tokens, in order; repeats are written once

  std::vector<SplitLine> splits;
  QList<qint64> deletedSplitIds;  // lines removed in the split editor; -1 entries mean nothing
  // The file's change stamp (SQLiteDatabase::ChangeStamp, as a pair) before the names the form
  // added for this entry (a new payee or category), when the caller took it: none of them moves
  // a balance, so balances kept then sum the new row on. Empty: the saver takes it itself.
  QList<qint64> changesBefore;

  bool isNew() const { return itemId.trimmed() == QStringLiteral("-1"); }
  bool recordsReminder() const { return reminderId != -1; }
  // The transaction named by an edit's item id: the number before any ";".
  qint64 transactionId() const;
};

// What a save changed, for the caller's refresh and the application's last-entry memory.
struct SaveResult {
  bool saved = false;
  bool added = false;
  qint64 transactionId = -1;
  // Every account whose balance the save can have changed: the row's account and transfer
  // targets, before and after an edit.
  QSet<qint64> touchedAccounts;
};

}  // namespace Transactions
