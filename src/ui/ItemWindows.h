// The one opener of the editor of a single item (account, transaction, reminder, budget,
// category, payee, check-number preset, import filter). The editors live above this library:
// each library registers the opener of its editor in the window openers' registry under the
// editor's class name. Until one is registered, asking for that editor says it is not
// available and answers 1 (nothing recorded).
#pragma once

#include <QDate>
#include <QString>
#include <functional>

#include "platform/currency/Currency.h"

class QWidget;

namespace UI {

// What an item request asks to edit.
enum class ItemKind : qint64 {
  Account = 0,
  Transaction = 1,
  Reminder = 2,
  Budget = 3,
  Category = 4,
  Payee = 5,
  NumberItem = 6,  // a check-number preset
  ImportFilter = 7,
};

// The opener's arguments in their order, each at its value for "none".
struct ItemWindowRequest {
  QString itemId = QStringLiteral("-1");
  ItemKind kind = ItemKind::Account;
  QString text;
  qint64 reminderId = -1;
  qint64 accountId = -1;
  bool cleared = false;
  bool recordWithoutShowing = false;
  // With recordWithoutShowing: the reminder's date as the caller read it inside the transaction
  // it records in (invalid: read from the file).
  QDate reminderDate;
  bool hideAddMore = false;
  QWidget* list = nullptr;
  qint64 row = -1;
  QWidget* parentWindow = nullptr;
  bool forceForm = false;
  qint64 transactionId = -1;
  qint64 column = -1;
  qint64 accountType = -1;
  bool showReportNotice = false;
  Platform::Currency amount;
  qint64 invoiceId = -1;
  bool forceAccountPopup = false;
  QString accountNumber;  // a new account's proposed number
};

// The editor's result code: 0 recorded, 1 cancelled or nothing opened, 2 recorded and
// another wanted, 3 reminder skipped; 0 for a kind outside the enum.
qint64 OpenItemWindow(const ItemWindowRequest& request);

// What each kind's editor registers in the window openers' registry, under its class name
// (ItemWindowClass): it opens the editor for the request and answers its result code.
using ItemWindowOpener = std::function<qint64(const ItemWindowRequest&)>;
QString ItemWindowClass(ItemKind kind);
// The editor's caption, for the "not available" message.
QString ItemWindowCaption(ItemKind kind);
void RegisterItemWindowOpener(ItemKind kind, ItemWindowOpener opener);
ItemWindowOpener ItemWindowOpenerOf(ItemKind kind);

}  // namespace UI
