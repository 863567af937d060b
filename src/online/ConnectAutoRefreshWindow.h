// The small window that, before a download, signs in, lists the online accounts and has the
// service refresh each chosen connection (provider account) once, through the bank-link form
// run out of sight. Nothing of its outcome stops the download; only "no connections at all"
// does, which it tells its opener through NoConnections. Cancel (Escape, the close box, Return
// while no bank's page waits for the user) ends the walk, an unseen form included, and the
// download goes on.
#pragma once

#include <QList>
#include <QMargins>
#include <QPointer>
#include <QRect>
#include <QStringList>
#include <optional>

#include "online/ConnectClient.h"
#include "ui/ButtonResultWindow.h"

class CustomPushButton;
class QLabel;
class QProgressBar;
namespace Data {
class CWDatabase;
}
namespace DataWindows {
class ProgressWheel;
}
namespace Platform {
class Timer;
}

namespace CWConnect {

// A row of the refresh walk: one online account.
struct RefreshRow {
  QString label;              // "name (owner) - number", the order of the walk
  QString linkKey;            // "account;12" or "reminder;7", empty when nothing is linked
  QString providerAccountId;  // the connection that a refresh renews
};

// "Checking (Pat) - x12"; "Savings - " without owner and number; "x9" alone.
QString RefreshLabel(const CWConnect::Record& account);
// The rows in label order (equal labels keep the reply's order), each with the local item
// linked to its online id: a reminder's link wins over an account's. Reads that fail link
// nothing.
QList<RefreshRow> RefreshRowsOf(Data::CWDatabase* db, const QList<CWConnect::Record>& accounts);

// What the refresh window says while the bank's page waits, from the phrase that brought the
// page into sight and the page's host: "The bank's page at bank.example is waiting for you to
// sign in."
QString WaitingPageText(const QString& phrase, const QString& host);

// Where the bank's page and the refresh window stand once the page comes into sight, both in
// the screen's room, so that the page, kept in front, leaves the refresh window's Show Page and
// Cancel in reach: the refresh window right above the page, the two centred together, or, where
// that leaves the page smaller (a screen too short for both), side by side, the refresh window
// right of the page; the page gives up height (down to 400) and width (down to 600) for either.
// The refresh window keeps off `titleBar` (the main window's, in screen coordinates) where any
// of them lets it, the column moving below the bar or the refresh window beside the page moving
// off it; among the ways that do, the larger page wins, one above the other on a tie. Without
// room for either, or without a refresh window (an empty frame), the page is centred, as large
// as the room lets it be, and the refresh window keeps its place. The page is its inner size,
// the frame the window manager's margins of a dialog; the refresh window's place is its frame's
// top-left.
struct WaitingPlaces {
  QRect page;
  std::optional<QPoint> walk;
};
WaitingPlaces WaitingPagePlaces(const QRect& room, const QSize& page, const QSize& walkFrame,
                                const QMargins& frame, const QRect& titleBar = QRect());
// The title bar of a shown, unminimized window with a frame, in screen coordinates; none else.
QRect TitleBarOf(const QWidget* window);

// The page's inner area once its own frame is known (a resizable window's may be deeper than
// the refresh window's that its place was worked out with): shrunk by what its frame passes
// the room's right and bottom edges by, keeping its top-left, then moved into the room.
QRect PageWithinRoom(const QRect& inner, const QMargins& frame, const QRect& room);

// The window manager's margins around a window's inner area; none while it has no frame.
QMargins FrameMarginsOf(const QWidget* window);
// Where the bank's page of `size` stands without a refresh window: centred in the free area of
// the screen `over` is on, as large as that room lets it be with a frame like `over`'s (a
// window never shown has no frame of its own to tell).
QRect PageAlonePlace(const QWidget* over, const QSize& size);

}  // namespace CWConnect

class ConnectAutoRefreshWindow : public ButtonResultWindow {
  Q_OBJECT

 public:
  // Sends the sign-in at once.
  explicit ConnectAutoRefreshWindow(QWidget* parent = nullptr);
  ~ConnectAutoRefreshWindow() override;

  QStringList ImportAccountIDs;
  bool NoConnections = false;
  // Why the walk ended before its last connection (a bank page refused or failed, naming its
  // host); empty when it did not. The download's end page says it.
  QString RefreshFailure;
  // Connections the walk went past unrefreshed: the bank's page reported a problem, or gave no
  // answer the form knows before its time-out. One line each, for the end page.
  QStringList RefreshNotes;
  qint64 mI = 0;
  QString mProviderAccountId;
  QStringList mAccountsRefreshed;
  // The row table of the walk.
  QList<CWConnect::RefreshRow> AccountList;

  QLabel* Label1;
  DataWindows::ProgressWheel* ProgressWheel1;
  QProgressBar* ProgressBar1;
  CustomPushButton* CancelButton;
  // Shown while the bank's page waits for the user: it brings the page back to the front.
  CustomPushButton* ShowPageButton;
  Platform::Timer* TimerLogin;
  Platform::Timer* TimerAccounts;
  Platform::Timer* TimerRefresh;
  CWConnect::Client Client1;

  void GetAccounts();
  void PopulateAccounts(const QList<CWConnect::Record>& accounts);
  void TimerLogin_Action();
  void TimerAccounts_Action();
  void TimerRefresh_Action();
  // A connection's page could not be shown: the walk ends at once, with the reason kept.
  void SetRefreshFailure(const QString& failure);
  // How the unseen form of the connection under way ended without a failure of its page: the
  // host of its last page, whether it timed out, and the problem phrase it found, if any.
  void NoteFormEnd(const QString& host, bool timedOut, const QString& problem);
  // The bank's page of the connection under way came into sight and waits for the user; the
  // window says so (the text) and its Show Page button, the one Return presses, brings the page
  // back, until the page closes.
  void BankPageWaits(QWidget* page, const QString& text);
  // Whether the user ended the walk (its Cancel, Escape, Return or close box).
  bool Closed() const { return mClosed; }

  // Where the walk finds the bank-link form's silent refresh of one provider account: it runs
  // the form out of sight as a window of `over` (which it does not block, so its Cancel stays
  // in reach) and returns when the form has closed; a form whose page failed sets the failure
  // on `over` when that is the refresh window (SetRefreshFailure).
  using RefreshForm = void(QWidget* over, const QString& providerAccountId);
  static QString RefreshFormOpener() { return QStringLiteral("CoinwickConnectFIWindow.Refresh"); }

 protected:
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void stop();
  bool mClosed = false;
  QString mFormHost, mFormProblem;
  bool mFormTimedOut = false;
  bool mWaitCursor = false;
  QPointer<QWidget> mWaitingPage;
  QPointer<QObject> mWatchedHandle;
  // What the label says, and where, while nothing waits for the user.
  QString mRefreshingText;
  QRect mLabelLine;
};

namespace CWConnect {
// Registers the refresh window, the sign-in and the silent bank-link refresh.
void InstallRefreshWindows();
}  // namespace CWConnect
