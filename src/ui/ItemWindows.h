// The one opener of the editor of a single item (account, transaction, reminder, budget,
// category, payee, check-number preset, import filter). The editors live above this library:
// the transaction recording part registers the opener at start-up. Until one is registered,
// asking for an editor says it is not available and answers 1 (nothing recorded).
#pragma once

#include <QString>
#include <functional>

#include "platform/currency/Currency.h"

class QWidget;

namespace UI {

// The opener's arguments in their order, each at its value for "none".
struct ItemWindowRequest {
  QString itemId = QStringLiteral("-1");
  qint64 kind = 0;  // 0 account, 1 transaction, 2 reminder, 3 budget, 4 category, 5 payee,
                    // 6 check-number preset, 7 import filter
  QString text;
  qint64 reminderId = -1;
  qint64 accountId = -1;
  bool cleared = false;
  bool recordWithoutShowing = false;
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
};

// The editor's result code: 0 recorded, 1 cancelled or nothing opened, 2 recorded and
// another wanted, 3 reminder skipped.
qint64 OpenItemWindow(const ItemWindowRequest& request);

using ItemWindowOpener = std::function<qint64(const ItemWindowRequest&)>;
void setItemWindowOpener(ItemWindowOpener opener);

}  // namespace UI
