// The bank-connection setup window: the user signs in to the service, sees the online accounts
// and bills of that service account, links each to an account or reminder of the open data
// file, adds, refreshes, edits and deletes connections, resets every link and signs out.
//
// Every request goes through the window's one client, one at a time. The command that sends
// one starts one of the window's timers, which polls the client every 100 ms and runs the
// step named after it once the request has ended (the error first). Commands of the list's
// in-cell buttons run from one-shot timers after the press. While a request runs the wait
// indicator shows and Sign in, Add connection and Reset connections are disabled.
//
// The links live only in the data file; the list's rows are values built from the service's
// last accounts reply and the file. Links that no row shows are dropped after a reply that
// held the list of online accounts, never after a failure and never in a window whose sign-in
// is another service account than the one the file knew.
#pragma once

#include <QList>
#include <QPixmap>
#include <QString>

#include "online/CoinwickConnectSetupRoom.h"
#include "online/ConnectClient.h"
#include "online/ConnectSetupRows.h"
#include "ui/ButtonResultWindow.h"

class CoinwickConnectFIWindow;
class CustomHelpButton;
class CustomListBox;
class CustomPasswordControl;
class CustomPushButton;
class DotsLabel;
class OKCancelButtonsContainer;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
namespace DataWindows {
class ProgressWheel;
}
namespace Platform {
class Canvas;
class CellGraphics;
class Label;
class Timer;
}  // namespace Platform

class CoinwickConnectSetupWindow : public ButtonResultWindow {
  Q_OBJECT

 public:
  explicit CoinwickConnectSetupWindow(QWidget* parent = nullptr);
  ~CoinwickConnectSetupWindow() override;

  Platform::Canvas* Canvas1;
  QPixmap Backdrop;  // the logo chosen for the appearance when the window opened
  QGroupBox* GroupBox1;
  QLineEdit* UsernameField;
  CustomPasswordControl* PasswordField;
  OKCancelButtonsContainer* OKCancelButtonsContainer1;
  QCheckBox* chkRememberPassword;
  Platform::Label* ChangePasswordLink;
  Platform::Label* ForgotPasswordLink;
  // Opens the new service account dialog; in the change-password link's place while signed out.
  Platform::Label* NewAccountLink;
  QLabel* StatusLabel;
  CustomListBox* AccountList;
  DataWindows::ProgressWheel* WaitWheel;
  DotsLabel* WaitLabel;
  CustomHelpButton* HelpButton;
  CustomPushButton* btnReset;
  CustomPushButton* AddButton;

  Platform::Timer* TimerLogin;
  Platform::Timer* TimerRegister;
  Platform::Timer* TimerAccounts;
  Platform::Timer* TimerRefresh;
  Platform::Timer* TimerLink;
  Platform::Timer* TimerLinkReminder;
  Platform::Timer* TimerUnregister;
  Platform::Timer* tmrDeleteAccount;

  CWConnect::Client Client1;

  // The cell of the last press on the list.
  qint64 Row = -1;
  qint64 Column = -1;
  QString mProviderAccountId;
  bool mEdit = false;
  bool mTriedRegister = false;

  // The rows the list shows, row r being element r.
  const QList<CWConnect::Row>& Rows() const { return mRows; }
  bool RowCompleted(qint64 row) const;
  // The cell the keyboard is on (row, button column).
  int KeyRow() const { return mKeyRow; }
  int KeyColumn() const { return mKeyColumn; }

  void GetAccounts();
  void PopulateAccounts(const QList<CWConnect::Record>& records);
  // The list's column widths for the rows it shows.
  void fitAccountColumns();
  // What the window's room rules are given: its foot's captions and its list's headings.
  CWConnect::SetupRoom::Measures RoomMeasures() const;

  void OKCancelButtonsContainer1_OKAction();
  void OKCancelButtonsContainer1_CancelAction();
  void chkRememberPassword_Action();
  void ChangePasswordLink_MouseUp();
  void ForgotPasswordLink_MouseUp();
  void NewAccountLink_MouseUp();
  void HelpButton_Action();
  void AddButton_Action();
  void btnReset_Action();
  bool AccountList_MouseDown(int x, int y);
  bool AccountList_KeyDown(const QString& key);
  bool AccountList_CellBackgroundPaint(Platform::CellGraphics& g, int row, int column);
  bool AccountList_CellTextPaint(Platform::CellGraphics& g, int row, int column, int x, int y);

  void TimerLogin_Action();
  void TimerRegister_Action();
  void TimerAccounts_Action();
  void TimerRefresh_Action();
  void TimerLink_Action();
  void TimerLinkReminder_Action();
  void TimerUnregister_Action();
  void tmrDeleteAccount_Action();

  bool Event_CancelClose() override;

 protected:
  void Open() override;
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  bool focusNextPrevChild(bool next) override;

 private:
  void AccountList_Open();
  // The least width for the captions and headings as they are measured now.
  void fitLeast();
  // The foot's buttons at the window's width.
  void fitFoot();
  // Shows the bank's form over this window until it closes.
  void openForm(CoinwickConnectFIWindow& form);
  // A timer of a polled request: false while the request runs; else the timer is stopped.
  bool requestEnded(Platform::Timer* timer);
  void setBusy(bool busy);
  void setConnectionButtons(bool enabled);
  void showSignedIn();
  void showSignedOut();
  void runCommand(int row, int column);
  // The shared course of linking a row, through the dialog the row's kind needs.
  template <typename Dialog, typename Link>
  void linkRow(const QList<qint64>& notOffered, Link link);
  void refill();
  void clearList();
  // Whether this window may drop stale links: its sign-in is the service account the file knew.
  bool mayDropStaleLinks() const;

  QList<CWConnect::Row> mRows;
  // Tab's round, in reading order; the ones that cannot take the keys at the time are passed.
  QList<QWidget*> mTabStops;
  QString mFileUser;  // the file's service account when the window opened
  bool mBusy = false;
  bool mSignInWasEnabled = true;
  int mKeyRow = 0;
  int mKeyColumn = 1;
};
