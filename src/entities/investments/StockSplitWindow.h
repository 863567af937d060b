// The stock split: "new to old" shares of one security. OK scales the quantity (times the
// ratio) and the price (divided by it) of every investment transaction of the security, in
// one transaction; the ratio is worked at four decimals, and a ratio of 0 or 1 changes nothing.
#pragma once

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
// Scales the security's investment rows by newShares / oldShares (at four decimals); answers
// how many rows changed. A database failure has been shown and raises, with nothing written.
int SplitShares(Data::CWDatabase& db, qint64 securityId, qint64 newShares, qint64 oldShares);
}  // namespace Investments
