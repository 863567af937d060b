#include "online/CoinwickConnectFIWindow.h"

#include <QCloseEvent>
#include <QPalette>
#include <QShortcut>
#include <QWindow>
#include <algorithm>
#include <utility>

#include "app/App.h"
#include "core/strings/Strings.h"
#include "data/preferences/Preferences.h"
#include "datawindows/SmallControls.h"
#include "online/WebPageWindow.h"
#include "platform/http/Hosts.h"
#include "platform/http/Http.h"
#include "platform/prompts/Prompts.h"
#include "platform/timer/Timer.h"
#include "platform/webview/WebPage.h"
#include "ui/AppShell.h"
#include "ui/WindowOpening.h"
#include "ui/controls/CustomPushButton.h"
#include "ui/controls/Labels.h"

namespace {

// Repaints a window whole whenever the window system shows it a part again. A window the bank's
// page is made a window of (reparented or given other flags while its engine view is in it) is
// marked by the toolkit as holding the view's texture, which it does not: from then on it
// answers the window system's requests to redraw a part uncovered (the page closed over it, the
// window moved) with nothing, and the page's picture stays drawn on it.
class RepaintWhenShownAgain : public QObject {
 public:
  static void keep(QWidget* window) {
    if (!window || window->findChild<QObject*>(kName, Qt::FindDirectChildrenOnly)) return;
    new RepaintWhenShownAgain(window);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    const QEvent::Type type = event->type();
    if (watched == mWindow && (type == QEvent::Show || type == QEvent::WinIdChange))
      watchHandle();
    else if (watched == mHandle && type == QEvent::Expose && mWindow)
      mWindow->update();
    return false;
  }

 private:
  static constexpr QLatin1StringView kName{"cwRepaintWhenShownAgain"};
  explicit RepaintWhenShownAgain(QWidget* window) : QObject(window), mWindow(window) {
    setObjectName(kName);
    window->installEventFilter(this);
    watchHandle();
  }
  void watchHandle() {
    QWindow* handle = mWindow ? mWindow->windowHandle() : nullptr;
    if (handle == mHandle) return;
    if (mHandle) mHandle->removeEventFilter(this);
    mHandle = handle;
    if (mHandle) mHandle->installEventFilter(this);
  }

  QPointer<QWidget> mWindow;
  QPointer<QWindow> mHandle;
};

}  // namespace

const QStringList& CoinwickConnectFIWindow::ResultPhrases() {
  static const QStringList phrases = {
      QStringLiteral("cannot get /authenticate/coinwick/"),
      QStringLiteral("your accounts have been updated"),
      QStringLiteral("problem updating account"),
      QStringLiteral("connection error"),
      QStringLiteral("data is unavailable"),
      QStringLiteral("unexpected site error"),
      QStringLiteral("technical error"),
      QStringLiteral("your request timed out"),
      QStringLiteral("your session has ended"),
      QStringLiteral("we are unable to process your request"),
      QStringLiteral("unable to retrieve account details"),
      QStringLiteral("account is locked"),
      QStringLiteral("site is blocked"),
      QStringLiteral("site not supported"),
      QStringLiteral("site session terminated"),
      QStringLiteral("site unavailable"),
      QStringLiteral("property value is unavailable"),
      QStringLiteral("update not allowed")};
  return phrases;
}

const QStringList& CoinwickConnectFIWindow::UserPhrases() {
  static const QStringList phrases = {QStringLiteral("securitykeylabel"),
                                      QStringLiteral("securityquestionlabel"),
                                      QStringLiteral("mfaquestionsection"),
                                      QStringLiteral("questionlabel"),
                                      QStringLiteral("re-verify your login credentials"),
                                      QStringLiteral("verify credentials"),
                                      QStringLiteral("update your credentials"),
                                      QStringLiteral("new authentication required"),
                                      QStringLiteral("captchabox")};
  return phrases;
}

QString CoinwickConnectFIWindow::WatchScript() {
  static const QString script = [] {
    const QString tmpl = QStringLiteral(
        "if (document.getElementsByTagName('html')[0].innerHTML.toLowerCase().indexOf('%txt%') "
        "!= -1) { document.title = '%txt%' }");
    QString all;
    for (const QStringList* group : {&ResultPhrases(), &UserPhrases()})
      for (const QString& phrase : *group) all += QString(tmpl).replace(QLatin1String("%txt%"), phrase);
    return all;
  }();
  return script;
}

QString CoinwickConnectFIWindow::EditForm(const QString& form) {
  QString out = form;
  const qsizetype at = out.indexOf(QLatin1String("flow=refresh"));
  if (at >= 0) out.replace(at, 12, QStringLiteral("flow=edit"));
  return out;
}

std::function<Platform::WebView::WebPage*(QObject*)>& CoinwickConnectFIWindow::PageMaker() {
  static std::function<Platform::WebView::WebPage*(QObject*)> maker;
  return maker;
}

QString CoinwickConnectFIWindow::TitleFor(const QUrl& page) {
  const QString host = Platform::ShownHost(page);
  return host.isEmpty() ? QStringLiteral("Coinwick Connect")
                        : QStringLiteral("Coinwick Connect - ") + host;
}

QString CoinwickConnectFIWindow::ServiceBase() {
  const QString host = Preferences::ServiceHost.trimmed();
  return host.isEmpty() ? QString() : QStringLiteral("https://") + host + QLatin1Char('/');
}

CoinwickConnectFIWindow::CoinwickConnectFIWindow(bool refresh, const QString& providerAccountId,
                                                 bool edit, QWidget* parent)
    : HighContrastFriendlyWindow(parent),
      mRefresh(refresh),
      mProviderAccountId(providerAccountId),
      mEdit(edit) {
  setObjectName(QStringLiteral("CoinwickConnectFIWindow"));
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);
  resize(850, 750);
  setWindowTitle(QStringLiteral("Coinwick Connect"));
  if (PageMaker()) HTMLViewer1 = PageMaker()(this);
  QWidget* view = HTMLViewer1 ? HTMLViewer1->view() : nullptr;
  if (view) {
    view->setParent(this);
    view->setObjectName(QStringLiteral("HTMLViewer1"));
  }
  WaitWheel = new DataWindows::ProgressWheel(this);
  WaitWheel->setObjectName(QStringLiteral("WaitWheel"));
  WaitLabel = new DotsLabel(Strings::kPleaseWait(), this);
  WaitLabel->setObjectName(QStringLiteral("WaitLabel"));
  btnFinished = new CustomPushButton(Strings::kFinished(), this);
  btnFinished->setObjectName(QStringLiteral("btnFinished"));
  btnFinished->hide();
  btnFinished->setEnabled(false);
  connect(btnFinished, &QPushButton::clicked, this, [this] { end(Outcome::Finished); });
  // The page holds the keyboard and keeps Escape from the window's own key handling: Escape
  // still closes the form, as its close box does.
  auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  connect(escape, &QShortcut::activated, this, [this] { close(); });
  // The designed places at the designed size, moving with the edges they are anchored to.
  const auto place = [this, view] {
    const int w = width(), h = height();
    if (view) view->setGeometry(20, 20, std::max(0, w - 40), std::max(0, h - 81));
    WaitWheel->setGeometry(20, h - 35, 16, 16);
    WaitLabel->setGeometry(44, h - 38, 100, 20);
    btnFinished->setGeometry(w - 138, h - 40, 118, 20);
  };
  place();
  mPlace = place;
  TimerLink = new Platform::Timer(this, 1000);
  TimerLink->onAction = [this](Platform::Timer*) { TimerLink_Action(); };
  Timer1 = new Platform::Timer(this, 100);
  Timer1->onAction = [this](Platform::Timer*) { end(Outcome::Finished); };
  Timer2 = new Platform::Timer(this, 100);
  Timer2->onAction = [this](Platform::Timer*) {
    if (HTMLViewer1) HTMLViewer1->runScript(WatchScript(), {});
  };
  Timer3 = new Platform::Timer(this, 100);
  Timer3->onAction = [this](Platform::Timer*) { Timer3_Action(); };
  tmrTimeout = new Platform::Timer(this, 300000);
  tmrTimeout->onAction = [this](Platform::Timer*) { end(Outcome::TimedOut); };
  if (HTMLViewer1) {
    HTMLViewer1->setExtraCaCertificates(
        Platform::Http::certificatesFromFile(Preferences::ServiceCertificateAuthorities));
    connect(HTMLViewer1, &Platform::WebView::WebPage::loadFinished, this,
            [this](const QUrl& url, bool ok) {
              if (ok || !CloseOnLoad) return HTMLViewer1_DocumentComplete(url);
              // Unseen, a page that did not load would only wait for the time-out.
              pageFailed(url, tr("the page did not load"));
            });
    connect(HTMLViewer1, &Platform::WebView::WebPage::certificateRefused, this,
            [this](const QUrl& url, const QString& description) {
              pageFailed(url, tr("its certificate was refused: %1").arg(description));
            });
    connect(HTMLViewer1, &Platform::WebView::WebPage::titleChanged, this,
            &CoinwickConnectFIWindow::HTMLViewer1_TitleChanged);
    // Whoever opened it, the window says whose page asks for the bank's credentials.
    connect(HTMLViewer1, &Platform::WebView::WebPage::urlChanged, this,
            [this](const QUrl& url) { setWindowTitle(TitleFor(url)); });
    connect(HTMLViewer1, &Platform::WebView::WebPage::newWindowRequested, this,
            &CoinwickConnectFIWindow::HTMLViewer1_NewWindow);
  }
  // The request starts as the window is made, before its opener shows it.
  runOpen();
}

CoinwickConnectFIWindow::~CoinwickConnectFIWindow() {
  for (const QPointer<winWeb>& web : WebWindows) delete web.data();
}

bool CoinwickConnectFIWindow::event(QEvent* event) {
  const bool handled = HighContrastFriendlyWindow::event(event);
  if (event->type() == QEvent::ParentChange && parentWidget())
    RepaintWhenShownAgain::keep(parentWidget()->window());
  return handled;
}

void CoinwickConnectFIWindow::resizeEvent(QResizeEvent* event) {
  HighContrastFriendlyWindow::resizeEvent(event);
  if (mPlace) mPlace();
}

void CoinwickConnectFIWindow::Open() {
  if (UI::shell().IsBlackMode()) {
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::black);
    setPalette(p);
    setAutoFillBackground(true);
  }
  UI::ShowWaitCursor(true);
  const App& a = app();
  Client1.Link(a.ConnectUsername, a.ConnectPassword, mRefresh, mProviderAccountId);
  TimerLink->RunMode(2);
}

void CoinwickConnectFIWindow::TimerLink_Action() {
  if (!Client1.Success && !Client1.Error) return;
  TimerLink->RunMode(0);
  if (Client1.Error) {
    UI::ShowWaitCursor(false);
    WaitLabel->hide();
    WaitWheel->hide();
    Error = true;
    end(Outcome::LinkFailed);
    Platform::msgBox(Client1.ShownError());
    return;
  }
  mForm = mEdit ? EditForm(Client1.LinkForm()) : Client1.LinkForm();
  ReloadForm();
}

void CoinwickConnectFIWindow::ReloadForm() {
  const QString base = ServiceBase();
  // Shown as a page of the service's own address, never from a file: the form's session
  // tokens stay in memory and the page cannot read local files.
  mFormUrl = QUrl(base + QStringLiteral("connect/link.html"));
  if (!HTMLViewer1 || base.isEmpty() || !HTMLViewer1->setHtml(mForm, mFormUrl)) {
    UI::ShowWaitCursor(false);
    Error = true;
    if (!HTMLViewer1) {
      // A page maker that made no page has said why and what the user can do; without one,
      // this program has no web view at all.
      FailureText = tr("Web pages cannot be shown.");
      end(Outcome::LinkFailed);
      if (!PageMaker() && !CloseOnLoad) Platform::msgBox(FailureText);
      return;
    }
    FailureText = Strings::kTheWebPageCannotBeShown().arg(mFormUrl.toDisplayString());
    end(Outcome::LinkFailed);
    if (!CloseOnLoad) Platform::msgBox(FailureText);
  }
}

void CoinwickConnectFIWindow::HTMLViewer1_DocumentComplete(const QUrl& url) {
  const QString address = url.toString();
  const QString base = ServiceBase();
  // The form itself carries the service's address as its base; any other page of that host is
  // the end of the flow.
  if (!base.isEmpty() && url != mFormUrl && address.contains(base, Qt::CaseInsensitive)) {
    Timer1->RunMode(1);
    return;
  }
  if (mLoaded) return;
  mLoaded = true;
  btnFinished->setEnabled(true);
  UI::ShowWaitCursor(false);
  WaitLabel->hide();
  WaitWheel->hide();
  if (CloseOnLoad) {
    Timer2->RunMode(2);
    tmrTimeout->RunMode(1);
  }
}

void CoinwickConnectFIWindow::pageFailed(const QUrl& url, const QString& reason) {
  if (Result != Outcome::Pending) return;
  UI::ShowWaitCursor(false);
  Error = true;
  const QString host = Platform::ShownHostAndPort(url);
  FailureText = Strings::kTheWebPageCannotBeShown().arg(
      (host.isEmpty() ? url.toDisplayString() : host) + QStringLiteral(" (") + reason + u')');
  const bool silent = CloseOnLoad;
  end(Outcome::LinkFailed);
  if (!silent) Platform::msgBox(FailureText);
}

void CoinwickConnectFIWindow::HTMLViewer1_TitleChanged(const QString& title) {
  if (!CloseOnLoad || title.isEmpty()) return;
  Timer2->RunMode(0);
  mTitle = title;
  Timer3->RunMode(1);
}

void CoinwickConnectFIWindow::Timer3_Action() {
  for (const QString& phrase : ResultPhrases())
    if (mTitle.compare(phrase, Qt::CaseInsensitive) == 0) {
      end(phrase == ResultPhrases().at(1) ? Outcome::Updated : Outcome::ErrorPhrase, phrase);
      return;
    }
  for (const QString& phrase : UserPhrases())
    if (mTitle.compare(phrase, Qt::CaseInsensitive) == 0) {
      Phrase = phrase;
      // The bank asks the user something: the form comes into sight, saying whose page asks
      // for the bank's credentials.
      if (HTMLViewer1) setWindowTitle(TitleFor(HTMLViewer1->url()));
      if (onAboutToComeIntoSight) onAboutToComeIntoSight();
      setAttribute(Qt::WA_DontShowOnScreen, false);
      // Managed again, so it has its frame and stays in reach; and a dialog of the window it
      // was opened from (the refresh window), which the window manager keeps it in front of.
      // Not modal: the window it came from keeps its own buttons (bring the page back, cancel)
      // in reach while the page waits.
      Qt::WindowFlags flags = windowFlags() & ~Qt::X11BypassWindowManagerHint;
      if (parentWidget()) flags = (flags & ~Qt::WindowType_Mask) | Qt::Dialog;
      if (flags != windowFlags()) setWindowFlags(flags);
      // A page that asks again (the question after the sign-in) stays where the user has it.
      if (!std::exchange(mInSight, true)) setGeometry(oldLeft, oldTop, oldWidth, oldHeight);
      show();
      if (windowHandle()) windowHandle()->setVisible(true);
      raise();
      activateWindow();
      tmrTimeout->RunMode(0);
      if (onComesIntoSight) onComesIntoSight();
      return;
    }
  Timer2->RunMode(2);
}

void CoinwickConnectFIWindow::HTMLViewer1_NewWindow(const QUrl& url) {
  if (CloseOnLoad) return;
  if (HTMLViewer1) HTMLViewer1->stop();
  auto* web = new winWeb;
  web->fiWindow = this;
  WebWindows.append(web);
  web->runOpen();
  // The engine opens no window of its own; the address the page asked for is the load that
  // would have reached the new window's viewer.
  if (url.isValid() && !url.isEmpty()) web->HTMLViewer1_CancelLoad(url);
}

void CoinwickConnectFIWindow::end(Outcome outcome, const QString& phrase) {
  for (Platform::Timer* t : {TimerLink, Timer1, Timer2, Timer3, tmrTimeout}) t->RunMode(0);
  if (Result == Outcome::Pending) {
    Result = outcome;
    if (!phrase.isEmpty()) Phrase = phrase;
  }
  close();
}

void CoinwickConnectFIWindow::closeEvent(QCloseEvent* event) {
  if (Result == Outcome::Pending) Result = Outcome::Closed;
  for (Platform::Timer* t : {TimerLink, Timer1, Timer2, Timer3, tmrTimeout}) t->RunMode(0);
  Client1.Cancel();
  UI::ShowWaitCursor(false);
  // Web windows of the form end with it, and so do the private copies they gave the browser.
  for (const QPointer<winWeb>& web : WebWindows) delete web.data();
  WebWindows.clear();
  HighContrastFriendlyWindow::closeEvent(event);
}
