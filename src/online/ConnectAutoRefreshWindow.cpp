#include "online/ConnectAutoRefreshWindow.h"

#include <QCloseEvent>
#include <QCollator>
#include <QCoreApplication>
#include <QEventLoop>
#include <QGuiApplication>
#include <QLabel>
#include <QMoveEvent>
#include <QWindow>
#include <QPointer>
#include <QProgressBar>
#include <QScreen>
#include <QTimer>
#include <algorithm>
#include <numeric>
#include <utility>

#include "app/App.h"
#include "app/MainWindowBase.h"
#include "core/strings/Strings.h"
#include "data/CWDatabase.h"
#include "datawindows/SmallControls.h"
#include "online/CoinwickConnectFIWindow.h"
#include "online/CoinwickConnectSigninWindow.h"
#include "online/ImportDirectConnectCoinwickConnectWindow.h"
#include "platform/http/Hosts.h"
#include "platform/prompts/Prompts.h"
#include "platform/timer/Timer.h"
#include "platform/webview/WebPage.h"
#include "ui/WindowOpeners.h"
#include "ui/WindowOpening.h"
#include "ui/controls/CustomPushButton.h"

namespace CWConnect {

QString RefreshLabel(const CWConnect::Record& account) {
  const QString name = account.value(QStringLiteral("name"));
  const QString owner = account.value(QStringLiteral("owner"));
  QString label = name;
  if (!owner.isEmpty()) label = name.isEmpty() ? owner : name + QStringLiteral(" (") + owner + u')';
  if (!label.isEmpty()) label += QStringLiteral(" - ");
  return label + account.value(QStringLiteral("number"));
}

namespace {

// The first row of the table linked to the online id; empty when none or the read failed.
QString linkedId(Data::CWDatabase& db, const char* table, const QString& onlineId) {
  auto rs = db.SQLSelect(QStringLiteral("SELECT ID FROM %1 WHERE YodleeAccountID = ? COLLATE "
                                        "NOCASE LIMIT 1")
                             .arg(QLatin1String(table)),
                         {onlineId});
  if (!rs || rs->RecordCount() == 0) return {};
  return QString::number(rs->IdxField(1).IntegerValue());
}

}  // namespace

QList<RefreshRow> RefreshRowsOf(Data::CWDatabase* db, const QList<CWConnect::Record>& accounts) {
  QList<RefreshRow> rows;
  QList<QString> ids;
  for (const CWConnect::Record& a : accounts) {
    rows << RefreshRow{RefreshLabel(a), {}, a.value(QStringLiteral("providerAccountId"))};
    ids << a.value(QStringLiteral("id"));
  }
  std::vector<int> order(rows.size());
  std::iota(order.begin(), order.end(), 0);
  QCollator collator;
  std::stable_sort(order.begin(), order.end(),
                   [&](int a, int b) { return collator.compare(rows[a].label, rows[b].label) < 0; });
  QList<RefreshRow> sorted;
  for (int i : order) {
    RefreshRow row = rows[i];
    if (db && !ids[i].isEmpty()) {
      if (const QString account = linkedId(*db, "Accounts", ids[i]); !account.isEmpty())
        row.linkKey = QStringLiteral("account;") + account;
      if (const QString reminder = linkedId(*db, "Reminders", ids[i]); !reminder.isEmpty())
        row.linkKey = QStringLiteral("reminder;") + reminder;
    }
    sorted << row;
  }
  return sorted;
}

QString WaitingPageText(const QString& phrase, const QString& host) {
  const auto is = [&](std::initializer_list<const char*> phrases) {
    return std::any_of(phrases.begin(), phrases.end(), [&](const char* p) {
      return phrase.compare(QLatin1String(p), Qt::CaseInsensitive) == 0;
    });
  };
  QString what;
  if (is({"re-verify your login credentials", "verify credentials", "update your credentials",
          "new authentication required"}))
    what = ConnectAutoRefreshWindow::tr("to sign in");
  else if (is({"securitykeylabel"}))
    what = ConnectAutoRefreshWindow::tr("to enter the code the bank sent you");
  else if (is({"securityquestionlabel", "mfaquestionsection", "questionlabel"}))
    what = ConnectAutoRefreshWindow::tr("to answer a security question");
  else if (is({"captchabox"}))
    what = ConnectAutoRefreshWindow::tr("to type the characters it shows");
  const QString whose = host.isEmpty()
                            ? ConnectAutoRefreshWindow::tr("The bank's page")
                            : ConnectAutoRefreshWindow::tr("The bank's page at %1").arg(host);
  return what.isEmpty()
             ? ConnectAutoRefreshWindow::tr("%1 is waiting for you.").arg(whose)
             : ConnectAutoRefreshWindow::tr("%1 is waiting for you %2.").arg(whose, what);
}

namespace {

// One way of standing the two: the page's inner rectangle, the refresh window's top-left,
// and whether the refresh window keeps off the main window's title bar.
struct Arrangement {
  QRect page;
  QPoint walk;
  bool clear = false;
  qint64 area() const { return qint64(page.width()) * page.height(); }
};

constexpr int kGap = 8;

// The refresh window right above the page, the two centred together in `room`; none when the
// page would be smaller than `least` there.
std::optional<Arrangement> above(const QRect& room, const QSize& page, const QSize& least,
                                 const QSize& walkFrame, const QMargins& frame) {
  const int margins = frame.top() + frame.bottom();
  const int width =
      std::max(std::min(page.width(), room.width() - frame.left() - frame.right()), least.width());
  const int pageFrameWidth = width + frame.left() + frame.right();
  const int height = std::min(page.height(), room.height() - walkFrame.height() - kGap - margins);
  if (height < least.height() || std::max(walkFrame.width(), pageFrameWidth) > room.width())
    return std::nullopt;
  const int top = room.top() + (room.height() - (walkFrame.height() + kGap + height + margins)) / 2;
  const QPoint pageFrameAt(room.left() + (room.width() - pageFrameWidth) / 2,
                           top + walkFrame.height() + kGap);
  return Arrangement{QRect(pageFrameAt + QPoint(frame.left(), frame.top()), QSize(width, height)),
                     QPoint(room.left() + (room.width() - walkFrame.width()) / 2, top)};
}

// The page and the refresh window side by side, the refresh window right of the page and level
// with its middle, the two centred together in `room`; none without the width for both.
std::optional<Arrangement> beside(const QRect& room, const QSize& page, const QSize& least,
                                  const QSize& walkFrame, const QMargins& frame) {
  const int across = frame.left() + frame.right(), margins = frame.top() + frame.bottom();
  const QSize inner(
      std::max(std::min(page.width(), room.width() - walkFrame.width() - kGap - across),
               least.width()),
      std::max(std::min(page.height(), room.height() - margins), least.height()));
  const QSize pageFrame = inner + QSize(across, margins);
  const int pair = pageFrame.width() + kGap + walkFrame.width();
  if (pair > room.width() || pageFrame.height() > room.height() ||
      walkFrame.height() > room.height())
    return std::nullopt;
  const QPoint pageFrameAt(room.left() + (room.width() - pair) / 2,
                           room.top() + (room.height() - pageFrame.height()) / 2);
  return Arrangement{QRect(pageFrameAt + QPoint(frame.left(), frame.top()), inner),
                     QPoint(pageFrameAt.x() + pageFrame.width() + kGap,
                            pageFrameAt.y() + (pageFrame.height() - walkFrame.height()) / 2)};
}

}  // namespace

WaitingPlaces WaitingPagePlaces(const QRect& room, const QSize& page, const QSize& walkFrame,
                                const QMargins& frame, const QRect& titleBar) {
  // Smaller than this a bank's page is no longer worth the room it frees: it is centred over
  // the refresh window instead, whose keys still reach it.
  const QSize least = page.boundedTo(QSize(600, 400));
  const int margins = frame.top() + frame.bottom();
  const auto clearOf = [&](const QPoint& walk) {
    return !QRect(walk, walkFrame).intersects(titleBar);
  };
  std::vector<Arrangement> ways;
  if (!walkFrame.isEmpty()) {
    if (auto a = above(room, page, least, walkFrame, frame)) {
      a->clear = clearOf(a->walk);
      // Covering the title bar, the column moves below it where the page keeps its least size.
      QRect below = room;
      below.setTop(titleBar.bottom() + 1);
      if (!a->clear && below.top() > room.top())
        if (auto b = above(below, page, least, walkFrame, frame); b && clearOf(b->walk))
          a = Arrangement{b->page, b->walk, true};
      ways.push_back(*a);
    }
    if (auto b = beside(room, page, least, walkFrame, frame)) {
      b->clear = clearOf(b->walk);
      // Level with the page's middle it covers the bar only beside a main window placed low:
      // below the bar, or else above it, where it fits in the room.
      if (!b->clear) {
        for (const int top : {titleBar.bottom() + 1, titleBar.top() - walkFrame.height()}) {
          const QPoint at(b->walk.x(), top);
          if (top >= room.top() && top + walkFrame.height() <= room.bottom() + 1 && clearOf(at)) {
            b->walk = at;
            b->clear = true;
            break;
          }
        }
      }
      ways.push_back(*b);
    }
  }
  // The refresh window clear of the main window's title bar first, then the larger page; one
  // above the other where both leave the page as large.
  const auto best = std::max_element(ways.begin(), ways.end(), [](const auto& a, const auto& b) {
    return std::pair(a.clear, a.area()) < std::pair(b.clear, b.area());
  });
  if (best != ways.end()) return {best->page, best->walk};
  const int width =
      std::max(std::min(page.width(), room.width() - frame.left() - frame.right()), least.width());
  const QSize alone(width,
                    std::max(std::min(page.height(), room.height() - margins), least.height()));
  QRect pageFrameAt(QPoint(), alone.grownBy(frame));
  pageFrameAt.moveCenter(room.center());
  pageFrameAt.moveTopLeft(
      QPoint(std::max(pageFrameAt.left(), room.left()), std::max(pageFrameAt.top(), room.top())));
  return {QRect(pageFrameAt.topLeft() + QPoint(frame.left(), frame.top()), alone), std::nullopt};
}

QRect PageWithinRoom(const QRect& inner, const QMargins& frame, const QRect& room) {
  QRect outer = inner.marginsAdded(frame);
  outer.setRight(std::min(outer.right(), room.right()));
  outer.setBottom(std::min(outer.bottom(), room.bottom()));
  outer.moveTopLeft(
      QPoint(std::max(outer.left(), room.left()), std::max(outer.top(), room.top())));
  return outer.marginsRemoved(frame);
}

QMargins FrameMarginsOf(const QWidget* window) {
  if (!window) return {};
  const QRect inner = window->geometry(), outer = window->frameGeometry();
  return QMargins(inner.left() - outer.left(), inner.top() - outer.top(),
                  outer.right() - inner.right(), outer.bottom() - inner.bottom());
}

QRect TitleBarOf(const QWidget* window) {
  if (!window || !window->isVisible() || window->isMinimized()) return {};
  const QRect outer = window->frameGeometry();
  const int height = window->geometry().top() - outer.top();
  return height > 0 ? QRect(outer.topLeft(), QSize(outer.width(), height)) : QRect();
}

namespace {

QRect roomOf(const QWidget* over, const QSize& fallback) {
  const QScreen* screen = over ? over->screen() : QGuiApplication::primaryScreen();
  return screen ? screen->availableGeometry() : QRect(QPoint(), fallback);
}

}  // namespace

QRect PageAlonePlace(const QWidget* over, const QSize& size) {
  return WaitingPagePlaces(roomOf(over, size), size, QSize(), FrameMarginsOf(over)).page;
}

}  // namespace CWConnect

ConnectAutoRefreshWindow::ConnectAutoRefreshWindow(QWidget* parent) : ButtonResultWindow(parent) {
  setObjectName(QStringLiteral("ConnectAutoRefreshWindow"));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);
  setFixedSize(414, 100);
  setWindowTitle(QStringLiteral("Coinwick Connect"));
  Label1 = new QLabel(Strings::kRefreshing() + QStringLiteral(", ") + Strings::kPleaseWait() +
                          QStringLiteral("..."),
                      this);
  Label1->setObjectName(QStringLiteral("Label1"));
  Label1->setGeometry(20, 13, 334, 20);
  mRefreshingText = Label1->text();
  mLabelLine = Label1->geometry();
  ProgressWheel1 = new DataWindows::ProgressWheel(this);
  ProgressWheel1->setObjectName(QStringLiteral("ProgressWheel1"));
  ProgressWheel1->setGeometry(378, 13, 16, 16);
  ProgressBar1 = new QProgressBar(this);
  ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
  ProgressBar1->setGeometry(20, 38, 374, 20);
  ProgressBar1->setRange(0, 100);
  ProgressBar1->setValue(0);
  ProgressBar1->setTextVisible(false);
  CancelButton = new CustomPushButton(Strings::kCancel(), this);
  CancelButton->setObjectName(QStringLiteral("CancelButton"));
  CancelButton->setGeometry(296, 68, 98, 20);
  CancelButton->setCancel(true);
  // The window's only button while no bank's page waits: Return presses it as Escape does.
  CancelButton->setDefault(true);
  connect(CancelButton, &QPushButton::clicked, this, [this] { close(); });
  ShowPageButton = new CustomPushButton(tr("&Show Page"), this);
  ShowPageButton->setObjectName(QStringLiteral("ShowPageButton"));
  ShowPageButton->setGeometry(188, 68, 98, 20);
  ShowPageButton->hide();
  connect(ShowPageButton, &QPushButton::clicked, this, [this] {
    if (!mWaitingPage) return;
    if (mWaitingPage->isMinimized()) mWaitingPage->showNormal();
    mWaitingPage->raise();
    mWaitingPage->activateWindow();
  });
  const auto timer = [this](void (ConnectAutoRefreshWindow::*action)()) {
    auto* t = new Platform::Timer(this, 100);
    t->onAction = [this, action](Platform::Timer*) { (this->*action)(); };
    return t;
  };
  TimerLogin = timer(&ConnectAutoRefreshWindow::TimerLogin_Action);
  TimerAccounts = timer(&ConnectAutoRefreshWindow::TimerAccounts_Action);
  TimerRefresh = timer(&ConnectAutoRefreshWindow::TimerRefresh_Action);
  GetAccounts();
}

ConnectAutoRefreshWindow::~ConnectAutoRefreshWindow() { stop(); }

void ConnectAutoRefreshWindow::GetAccounts() {
  UI::ShowWaitCursor(true);
  mWaitCursor = true;
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  Client1.Login(app().ConnectUsername, app().ConnectPassword);
  TimerLogin->RunMode(2);
}

void ConnectAutoRefreshWindow::stop() {
  for (Platform::Timer* t : {TimerLogin, TimerAccounts, TimerRefresh}) t->RunMode(0);
  Client1.Cancel();
  if (mWaitCursor) UI::ShowWaitCursor(false);
  mWaitCursor = false;
}

void ConnectAutoRefreshWindow::TimerLogin_Action() {
  if (!Client1.Error && !Client1.Success) return;
  TimerLogin->RunMode(0);
  if (Client1.Error) {
    if (mWaitCursor) UI::ShowWaitCursor(false);
    mWaitCursor = false;
    // A refused sign-in is the download window's to tell; it meets the same refusal.
    if (Client1.ErrorMessage.compare(QLatin1String("Coinwick Connect Sign In Invalid"),
                                     Qt::CaseInsensitive) != 0)
      Platform::msgBox(CWConnect::ShownServiceError(Client1));
    close();
    return;
  }
  Client1.Accounts(app().ConnectUsername, app().ConnectPassword);
  TimerAccounts->RunMode(2);
}

void ConnectAutoRefreshWindow::TimerAccounts_Action() {
  if (!Client1.Error && !Client1.Success) return;
  TimerAccounts->RunMode(0);
  if (mWaitCursor) UI::ShowWaitCursor(false);
  mWaitCursor = false;
  const CWConnect::Records read =
      Client1.Error ? CWConnect::Records{{}, CWConnect::ShownServiceError(Client1)}
                    : Client1.GetAccounts();
  if (!read.ok()) {
    Platform::msgBox(read.error);
    close();
    return;
  }
  PopulateAccounts(read.list);
  if (AccountList.isEmpty()) {
    Platform::msgBox(Strings::kYouDontHaveAnyCoinwickConnectConnections());
    NoConnections = true;
    close();
    return;
  }
  ProgressBar1->setMaximum(int(AccountList.size()));
  TimerRefresh->RunMode(1);
}

void ConnectAutoRefreshWindow::PopulateAccounts(const QList<CWConnect::Record>& accounts) {
  AccountList = CWConnect::RefreshRowsOf(app().MainDatabase.get(), accounts);
}

void ConnectAutoRefreshWindow::TimerRefresh_Action() {
  if (mI >= AccountList.size()) return;
  const CWConnect::RefreshRow& row = AccountList[mI];
  if (!row.linkKey.isEmpty() && ImportAccountIDs.contains(row.linkKey)) {
    mProviderAccountId = row.providerAccountId;
    if (!mAccountsRefreshed.contains(mProviderAccountId)) {
      // Counted as refreshed whatever the outcome: it is not tried again by this window.
      mAccountsRefreshed << mProviderAccountId;
      if (const auto refresh = UI::windowOpeners().Find<RefreshForm>(RefreshFormOpener())) {
        const QPointer<ConnectAutoRefreshWindow> self(this);
        mFormTimedOut = false;
        mFormProblem.clear();
        refresh(this, mProviderAccountId);
        if (!self || mClosed) return;
        if (mFormTimedOut)
          RefreshNotes << tr("\u201c%1\u201d was not refreshed: the bank's page at %2 gave no "
                             "answer this program knows within five minutes.")
                              .arg(row.label, mFormHost);
        else if (!mFormProblem.isEmpty())
          RefreshNotes << tr("\u201c%1\u201d was not refreshed: the bank's page at %2 said "
                             "\u201c%3\u201d.")
                              .arg(row.label, mFormHost, mFormProblem);
        // A refused or failed page ends the walk: the next connection would meet the same.
        if (!RefreshFailure.isEmpty()) {
          close();
          return;
        }
      }
    }
  }
  ++mI;
  ProgressBar1->setValue(ProgressBar1->value() + 1);
  if (mI > AccountList.size() - 1)
    close();
  else
    TimerRefresh->RunMode(1);
}

void ConnectAutoRefreshWindow::SetRefreshFailure(const QString& failure) {
  if (RefreshFailure.isEmpty()) RefreshFailure = failure;
}

void ConnectAutoRefreshWindow::NoteFormEnd(const QString& host, bool timedOut,
                                           const QString& problem) {
  mFormHost = host;
  mFormTimedOut = timedOut;
  mFormProblem = problem;
}

void ConnectAutoRefreshWindow::BankPageWaits(QWidget* page, const QString& text) {
  Label1->setText(text);
  if (mWaitingPage == page) return;
  mWaitingPage = page;
  // Nothing runs while the page waits: no wheel, no bar; the text has their room.
  ProgressWheel1->hide();
  ProgressBar1->hide();
  Label1->setWordWrap(true);
  Label1->setGeometry(mLabelLine.left(), mLabelLine.top() - 3,
                      ProgressBar1->geometry().right() - mLabelLine.left() + 1,
                      CancelButton->geometry().top() - mLabelLine.top() - 1);
  ShowPageButton->show();
  CancelButton->setDefault(false);
  ShowPageButton->setDefault(true);
  ShowPageButton->setFocus(Qt::OtherFocusReason);
  // Back to the walk once the page has gone (answered, cancelled or closed with this window).
  connect(page, &QObject::destroyed, this, [this] {
    Label1->setWordWrap(false);
    Label1->setGeometry(mLabelLine);
    Label1->setText(mRefreshingText);
    ProgressWheel1->show();
    ProgressBar1->show();
    ShowPageButton->setDefault(false);
    ShowPageButton->hide();
    CancelButton->setDefault(true);
    CancelButton->setFocus(Qt::OtherFocusReason);
  });
}

void ConnectAutoRefreshWindow::showEvent(QShowEvent* event) {
  ButtonResultWindow::showEvent(event);
  if (QWindow* handle = windowHandle(); handle && !mWatchedHandle) {
    mWatchedHandle = handle;
    handle->installEventFilter(this);
  }
}

bool ConnectAutoRefreshWindow::eventFilter(QObject* watched, QEvent* event) {
  // Moved above the bank's page as that comes into sight, the window may land with its new
  // place showing what stood there before and no exposure to tell: it is drawn anew once the
  // window manager has it there (the widget hears of no move it asked for itself).
  if (watched == mWatchedHandle && event->type() == QEvent::Move) update();
  return ButtonResultWindow::eventFilter(watched, event);
}

void ConnectAutoRefreshWindow::closeEvent(QCloseEvent* event) {
  ButtonResultWindow::closeEvent(event);
  if (!event->isAccepted()) return;
  mClosed = true;
  stop();
  CWConnect::CloseOpenLinkForm();
}

namespace CWConnect {

namespace {

// Ends the loop once the window is hidden (closed) or gone. A window hidden only to be shown
// again at once (its flags changed as it comes into sight) keeps the loop.
class HideWatch : public QObject {
 public:
  HideWatch(QWidget* window, QEventLoop* loop) : mWindow(window), mLoop(loop) {
    window->installEventFilter(this);
    connect(window, &QObject::destroyed, loop, &QEventLoop::quit);
  }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Hide)
      QTimer::singleShot(0, mLoop, [this] {
        if (!mWindow || !mWindow->isVisible()) mLoop->quit();
      });
    return false;
  }

 private:
  QPointer<QWidget> mWindow;
  QEventLoop* mLoop;
};

// The window manager lifts the windows that block their owners (the refresh window, the
// download window) above the ones that do not at a click on the main window: the page, which
// blocks nothing, stands above the program's windows while the program is the one in use, and
// goes back among them while the user is in another program (to read a code there, say).
void keepInFrontWhileActive(QWidget* page) {
  const auto apply = [page = QPointer<QWidget>(page)] {
    if (page && page->windowHandle())
      page->windowHandle()->setFlag(Qt::WindowStaysOnTopHint,
                                    QGuiApplication::applicationState() == Qt::ApplicationActive);
  };
  apply();
  QObject::connect(qGuiApp, &QGuiApplication::applicationStateChanged, page, apply);
}

// Once the window manager has framed the page (at its first exposure), the page is fitted
// within the room with its own frame's margins.
class FitOnceFramed : public QObject {
 public:
  FitOnceFramed(QWidget* page, const QRect& room) : QObject(page), mPage(page), mRoom(room) {
    if (page->windowHandle()) page->windowHandle()->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Expose && mPage && mPage->windowHandle() &&
        mPage->windowHandle()->isExposed()) {
      QWindow* handle = mPage->windowHandle();
      handle->removeEventFilter(this);
      // The widget may keep the frame it was told of before the window manager framed it (at
      // times none at all) until it next moves: a move to where it stands has it ask again, so
      // that its frame, title bar included, is the one on the screen.
      QMoveEvent stay(handle->position(), handle->position());
      QCoreApplication::sendEvent(handle, &stay);
      QTimer::singleShot(0, this, [this] {
        const QMargins frame = FrameMarginsOf(mPage);
        const QRect fitted = PageWithinRoom(mPage->geometry(), frame, mRoom);
        if (!frame.isNull() && fitted != mPage->geometry()) mPage->setGeometry(fitted);
        deleteLater();
      });
    }
    return false;
  }

 private:
  QPointer<QWidget> mPage;
  QRect mRoom;
};

// Shows the window, not modal, and returns once it has closed.
void showUntilClosed(QWidget* window) {
  const QPointer<QWidget> guard(window);
  QEventLoop loop;
  HideWatch watch(window, &loop);
  window->show();
  if (guard && guard->isVisible()) loop.exec();
}

}  // namespace

void InstallRefreshWindows() {
  UI::WindowOpeners& openers = UI::windowOpeners();
  openers.Register<ImportDirectConnectCoinwickConnectWindow::RefreshOpener>(
      ImportDirectConnectCoinwickConnectWindow::RefreshOpenerName(),
      [](const QStringList& importAccountIds, QStringList* failures) {
        QPointer<ConnectAutoRefreshWindow> w(new ConnectAutoRefreshWindow);
        w->ImportAccountIDs = importAccountIds;
        UI::OpenWindow(w, true, false, nullptr);
        const bool none = w && w->NoConnections;
        if (w && failures) {
          *failures = w->RefreshNotes;
          if (!w->RefreshFailure.isEmpty())
            *failures << ImportDirectConnectCoinwickConnectWindow::tr(
                             "The connections were not refreshed. %1")
                             .arg(w->RefreshFailure);
        }
        delete w.data();
        return none;
      });
  // The sign-in, which the main window's e-mail reaches only through the registry.
  openers.Register<bool()>(QStringLiteral("CoinwickConnectSigninWindow"), [] {
    CoinwickConnectSigninWindow signin;
    UI::OpenWindow(&signin, true, false, nullptr);
    return signin.Success;
  });
  openers.Register<ConnectAutoRefreshWindow::RefreshForm>(
      ConnectAutoRefreshWindow::RefreshFormOpener(),
      [](QWidget* over, const QString& providerAccountId) {
        QPointer<CoinwickConnectFIWindow> form(
            new CoinwickConnectFIWindow(true, providerAccountId, false, over));
        // Its place once in sight, below or beside the refresh window, which keeps off the main
        // window's title bar (a window never shown has no place of its own): the refresh
        // window's frame tells the window manager's margins.
        const WaitingPlaces places = WaitingPagePlaces(
            roomOf(over, form->size()), form->size(),
            over ? over->frameGeometry().size() : QSize(), FrameMarginsOf(over),
            TitleBarOf(app().MainWindowPointer.data()));
        form->oldLeft = places.page.x();
        form->oldTop = places.page.y();
        form->oldWidth = places.page.width();
        form->oldHeight = places.page.height();
        // Out of sight until the bank asks the user something (no window manager can bring
        // it back); the form then takes its place again.
        form->setAttribute(Qt::WA_DontShowOnScreen, true);
        // The web engine maps the page's window all the same once it draws: outside the
        // screen and unmanaged, no window manager frames it (one keeps a managed window on
        // the screen) until it comes into sight.
        form->setWindowFlag(Qt::X11BypassWindowManagerHint, true);
        form->move(-32000, -32000);
        form->btnFinished->hide();
        form->CloseOnLoad = true;
        if (auto* walk = qobject_cast<ConnectAutoRefreshWindow*>(over)) {
          // Placed once: a page that asks again stays where the user has the two. The refresh
          // window goes first, while its place is still its own to leave: the page, mapped
          // over it, would take the picture the X server moves with it.
          form->onAboutToComeIntoSight = [walk, walkAt = places.walk, first = true]() mutable {
            if (std::exchange(first, false) && walkAt) walk->move(*walkAt);
          };
          form->onComesIntoSight = [walk, page = QPointer<CoinwickConnectFIWindow>(form.data()),
                                    room = roomOf(over, form->size()), first = true]() mutable {
            if (!page) return;
            if (std::exchange(first, false)) {
              keepInFrontWhileActive(page);
              new FitOnceFramed(page, room);
            }
            walk->BankPageWaits(
                page, WaitingPageText(page->Phrase,
                                      page->HTMLViewer1
                                          ? Platform::ShownHostAndPort(page->HTMLViewer1->url())
                                          : QString()));
          };
        }
        // Not modal, seen or unseen: a window of the one it came from, whose Show Page and
        // Cancel stay in reach.
        showUntilClosed(form);
        if (auto* walk = qobject_cast<ConnectAutoRefreshWindow*>(over); walk && form) {
          const QUrl last = form->HTMLViewer1 ? form->HTMLViewer1->url() : QUrl();
          const QString host = Platform::ShownHostAndPort(last);
          if (!form->FailureText.isEmpty()) {
            walk->SetRefreshFailure(form->FailureText);
          } else if (form->Result == CoinwickConnectFIWindow::Outcome::Closed &&
                     (!walk->Closed() || !form->testAttribute(Qt::WA_DontShowOnScreen))) {
            // The user closed the bank's page (Escape, its close box) or the walk's Cancel
            // closed it while the user saw it: nothing was refreshed, and the end page must not
            // read as if it had been. A form the user never saw, ended by the walk's Cancel,
            // leaves the download to go on as the walk does.
            walk->SetRefreshFailure(ConnectAutoRefreshWindow::tr(
                "You cancelled the bank's page at %1.").arg(host));
          } else {
            const bool problem = form->Result == CoinwickConnectFIWindow::Outcome::ErrorPhrase;
            walk->NoteFormEnd(host, form->Result == CoinwickConnectFIWindow::Outcome::TimedOut,
                              problem ? form->Phrase : QString());
          }
        }
        delete form.data();
      });
}

}  // namespace CWConnect
