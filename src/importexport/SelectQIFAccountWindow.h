// The QIF import's account chooser: the open accounts with the current one chosen, Add for a
// new account, and an optional first date. The import opens it inside its own transaction, so
// an account added here goes away again when the import is cancelled or fails.
#pragma once

#include <QDate>
#include <optional>

#include "ui/ButtonResultWindow.h"

class ColonCheckBox;
class CustomDateControl;
class CustomPushButton;
class QLabel;
class SafePopupMenu;

class SelectQIFAccountWindow : public ButtonResultWindow {
  Q_OBJECT

 public:
  // currentAccountId: the account the main window shows, -1 for none.
  explicit SelectQIFAccountWindow(qint64 currentAccountId = -1, QWidget* parent = nullptr);

  qint64 AccountID = -1;
  std::optional<QDate> StartDate;

  QLabel* NoticeText;
  SafePopupMenu* AccountPopup;
  CustomPushButton* AddAccountButton;
  ColonCheckBox* DateCheck;
  CustomDateControl* CustomDateControl1;
  CustomPushButton* CancelButton;
  CustomPushButton* OKButton;

 private:
  void fillAccounts();
  void AddAccountButton_Action();
  void OKButton_Action();
};
