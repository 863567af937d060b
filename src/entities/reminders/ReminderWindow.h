// The reminder editor as the new-file wizard needs it: a new transaction reminder (a bill or a
// deposit) with its description, account, payee, amount and next date, repeating monthly on
// that day. The full editor (kinds, recurrence controls, splits, loans) grows here in place.
#pragma once

#include <QDate>

#include "ui/ButtonResultWindow.h"

class ColonLabel;
class CustomDateControl;
class QLineEdit;
class QRadioButton;
class RecordButtonsContainer;
class SafePopupMenu;

class ReminderWindow : public ButtonResultWindow {
  Q_OBJECT

 public:
  // reminderId -1 and transactionId -1: a new reminder; hideAddMore hides "add another".
  ReminderWindow(qint64 reminderId, qint64 transactionId, bool hideAddMore,
                 const QString& description = {}, QWidget* parent = nullptr);

  qint64 mReminderID = -1;

  ColonLabel* DescriptionLabel;
  QLineEdit* DescriptionField;
  ColonLabel* AccountLabel;
  SafePopupMenu* AccountPopup;
  ColonLabel* PayeeLabel;
  QLineEdit* PayeeField;
  QRadioButton* WithdrawalRadio;
  QRadioButton* DepositRadio;
  ColonLabel* AmountLabel;
  QLineEdit* AmountField;
  ColonLabel* NextDateLabel;
  CustomDateControl* NextDateField;
  RecordButtonsContainer* RecordButtonsContainer1;

  // Checks the form and records it; true when the reminder was stored.
  bool SaveReminder();

 protected:
  void Open() override;

 private:
  void record(qint64 result);
};
