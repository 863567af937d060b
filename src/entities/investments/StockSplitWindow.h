// The stock split: "new to old" shares of one security. OK scales the quantity (times the
// ratio) and the price (divided by it) of every investment transaction of the security, and
// the security's price and price history (divided by it), in one transaction. The ratio is
// exact (new / old) and each result is rounded once, to four decimals; equal counts change
// nothing, and a split that would round a value to 0 or past the money type is refused.
#pragma once

#include <optional>

#include "ui/ButtonResultWindow.h"

class CustomPushButton;
class QLabel;
class QLineEdit;

namespace Data {
class CWDatabase;
}

class StockSplitWindow : public ButtonResultWindow {
  Q_OBJECT

 public:
  explicit StockSplitWindow(QWidget* parent = nullptr);

  qint64 SecurityID = 0;

  QLineEdit* NewSharesField;
  QLabel* Label1;
  QLineEdit* OldSharesField;
  CustomPushButton* OKButton;
  CustomPushButton* CancelButton;

  void OKButton_Action();
  void CancelButton_Action();
};

namespace Investments {
// Scales the security's investment rows and prices by newShares / oldShares; answers how many
// rows changed, or nothing (and writes nothing) when the split cannot be stored. A database
// failure has been shown and raises, with nothing written.
std::optional<int> SplitShares(Data::CWDatabase& db, qint64 securityId, qint64 newShares,
                               qint64 oldShares);
}  // namespace Investments
