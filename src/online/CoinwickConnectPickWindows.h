// The two small dialogs in which the user chooses what an online account or bill of the
// bank-connection service is linked to: an account of the data file (with the date its
// download starts from, proposed from its newest entry) or a reminder. Each offers what is not
// linked yet, chooses the first (reminders) or the account of the online account's kind, and
// can create a new item pre-filled from the online record. The dialogs write nothing; the
// caller reads ButtonResult (0 confirmed), RowTag and StartDate after they close.
#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

#include "platform/currency/Currency.h"
#include "ui/ButtonResultWindow.h"

class ColonCheckBox;
class ColonLabel;
class CustomDateControl;
class CustomPushButton;
class OKCancelButtonsContainer;
class SafePopupMenu;

// What both dialogs share: the popup of items on offer, the add button and OK and Cancel.
// initialNumber is the online account's number ("xxxx1234"), by which an account is proposed.
class CoinwickConnectPickWindow : public ButtonResultWindow {
  Q_OBJECT

 public:
  // The chosen item's ID, set by OK (0 before).
  qint64 RowTag = 0;
  // The chosen start date at 00:00:00; null when none was chosen.
  QDateTime StartDate;

  ColonLabel* SelectAccountLabel;
  OKCancelButtonsContainer* OKCancelButtonsContainer1;

  void OKCancelButtonsContainer1_OKAction();
  void OKCancelButtonsContainer1_CancelAction();

 protected:
  CoinwickConnectPickWindow(const QList<qint64>& linked, const QString& initialType,
                            const QString& initialName, Platform::Currency initialBalance,
                            const QString& initialNumber, int height, QWidget* parent);
  void Open() override;
  // The row chosen when the dialog opens; the first by default.
  virtual int proposedRow() const;
  // False keeps the dialog open after OK.
  virtual bool confirmChoice() { return true; }
  SafePopupMenu* popup() const { return mPopup; }
  // Fills the popup (emptied first) with what is on offer, the linked ids taken out, nothing
  // selected.
  void refill();
  // After an item was added: the popup filled again, row 0 and then the new item selected.
  void refillAndSelect(qint64 newId);
  // The popup's rows before the linked ids are taken out.
  virtual void fillPopup() = 0;
  virtual QString blankChoiceName() const = 0;
  virtual void selectionChanged() {}
  // What else OK takes from the dialog.
  virtual void takeOutcome() {}
  void placePopup(SafePopupMenu* popup, CustomPushButton* addButton);

  QList<qint64> mLinked;
  QString mInitialType;
  QString mInitialName;
  Platform::Currency mInitialBalance;
  QString mInitialNumber;

 private:
  SafePopupMenu* mPopup = nullptr;
};

class CoinwickConnectPickAccountWindow : public CoinwickConnectPickWindow {
  Q_OBJECT

 public:
  // The ids of the accounts not to offer, then the online account's type, display name and
  // balance (for a new account) and its number. The account proposed is
  // ImportExport::ProposeAccount's for the online type's kind, currency and number (none when
  // no such account is on offer); OK asks before linking an account of another kind or
  // currency. A start date the user ticked or typed stays through Add and every change of
  // account.
  CoinwickConnectPickAccountWindow(const QList<qint64>& linkedAccounts, const QString& initialType,
                                   const QString& initialName, Platform::Currency initialBalance,
                                   const QString& initialNumber = {}, QWidget* parent = nullptr);

  SafePopupMenu* AccountPopup;
  CustomPushButton* AddAccountButton;
  ColonCheckBox* DateCheck;
  CustomDateControl* StartDateField;

  void AddAccountButton_Action();
  void AccountPopup_Change();
  // The currency the service sent for the online account, before the window opens; one that is
  // no three-letter code ("USD") is unknown.
  void SetOnlineCurrency(const QString& code);

 protected:
  void fillPopup() override;
  QString blankChoiceName() const override;
  void selectionChanged() override { AccountPopup_Change(); }
  void takeOutcome() override;
  int proposedRow() const override;
  bool confirmChoice() override;

 private:
  // The proposal fills the date only until the user ticks the box or types a date.
  bool mDateIsTheUsers = false;
  QString mCurrency;
};

class CoinwickConnectPickReminderWindow : public CoinwickConnectPickWindow {
  Q_OBJECT

 public:
  // The ids of the reminders not to offer, then the bill's type, display name and amount (for a
  // new reminder).
  CoinwickConnectPickReminderWindow(const QList<qint64>& linkedReminders,
                                    const QString& initialType, const QString& initialName,
                                    Platform::Currency initialBalance,
                                    const QString& initialNumber = {}, QWidget* parent = nullptr);

  SafePopupMenu* ReminderPopup;
  CustomPushButton* btnAdd;

  void btnAdd_Action();

 protected:
  void fillPopup() override;
  QString blankChoiceName() const override;
};
