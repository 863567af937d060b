// The security editor: name, symbol, currency, current price and its date, the price history,
// notes and whether downloaded prices are divided by 100. It adds a security (ID -1) or
// changes one; Save stores and answers 0, Cancel and the close box answer 1.
#pragma once

#include <QDate>

#include "platform/currency/Currency.h"
#include "ui/ButtonResultWindow.h"

class ColonLabel;
class CustomDateControl;
class CustomListBox;
class CustomPushButton;
class QCheckBox;
class QLineEdit;
class QTextEdit;
class SafePopupMenu;

class InvestmentWindow : public ButtonResultWindow {
  Q_OBJECT

 public:
  explicit InvestmentWindow(QWidget* parent = nullptr);

  qint64 ID = -1;

  ColonLabel* Label1;
  ColonLabel* Label4;
  QLineEdit* NameField;
  QLineEdit* SymbolField;
  ColonLabel* Label2;
  SafePopupMenu* CurrencyPopup;
  ColonLabel* Label5;
  ColonLabel* Label6;
  QLineEdit* PriceField;
  CustomDateControl* PriceDate;
  CustomPushButton* ClearHistoryButton;
  ColonLabel* PriceHistoryText;
  CustomListBox* PriceHistoryList;
  ColonLabel* Label3;
  QTextEdit* NotesArea;
  QCheckBox* DivideBy100Check;
  CustomPushButton* CancelButton;
  CustomPushButton* OKButton;

  // Titles the window for adding or editing and fills it from the row of ID.
  void Initialize();

  void OKButton_Action();
  void CancelButton_Action();
  void CurrencyPopup_Open();
  void SymbolField_TextChange();
  void PriceField_LostFocus();
  void ClearHistoryButton_Action();

  // The history as shown (emptied by Clear).
  QString mHistory;
  // The price and its date as Initialize read them: moving the date keeps them in the history.
  Platform::Currency oldPrice;
  QDate oldDate;
  // Clear was confirmed: the save empties the stored history.
  bool ClearPriceHistory = false;

 protected:
  void Open() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void showHistory();
  QDate mDate;  // the price date Initialize found
  bool mUpperCasing = false;
};
