// The bank-link form on the real web engine against the local service: the form's own script
// takes it to the bank's pages on another name, and the flow's redirect back to the service's
// host ends it; silently, a page that asks the user brings the window back.
#include <gtest/gtest.h>

#include <QTimer>
#include <QWindow>

#include "../OnlineTestSupport.h"
#include "online/CoinwickConnectFIWindow.h"
#include "online/ConnectAutoRefreshWindow.h"
#include "platform/timer/Timer.h"
#include "platform/webview/engine/EnginePage.h"
#include "ui/WindowOpeners.h"
#include "ui/WindowOpening.h"

namespace {

using Outcome = CoinwickConnectFIWindow::Outcome;

class LinkFormEngineTest : public OnlineTest::ServiceTest {
 protected:
  void SetUp() override {
    ServiceTest::SetUp();
    if (HasFatalFailure()) return;
    holdSignIn();
    CoinwickConnectFIWindow::PageMaker() = [this](QObject* parent) {
      page = new Platform::WebView::EnginePage(parent);
      return page.data();
    };
  }
  void TearDown() override {
    CoinwickConnectFIWindow::PageMaker() = nullptr;
    ServiceTest::TearDown();
  }
  bool onPage(const QString& title) {
    return QTest::qWaitFor([&] { return page && page->title() == title; }, OnlineTest::kPatience);
  }
  // Whatever of the window the engine has mapped lies outside every screen, where no window
  // manager shows it as an empty frame.
  static testing::AssertionResult offEveryScreen(QWidget* w) {
    QWindow* handle = w->windowHandle();
    if (!handle || !handle->isVisible()) return testing::AssertionSuccess();
    const QRect frame = handle->frameGeometry();
    if (!handle->screen()->virtualGeometry().intersects(frame)) return testing::AssertionSuccess();
    return testing::AssertionFailure() << "the unseen form's frame is on screen at " << frame.x()
                                       << ", " << frame.y();
  }
  QPointer<Platform::WebView::EnginePage> page;
};

TEST_F(LinkFormEngineTest, theFlowRunsThroughTheBanksPagesAndEndsOnTheServicesHost) {
  CoinwickConnectFIWindow form(false, QString(), false);
  OnlineTest::showModally(form, [&] {
    ASSERT_TRUE(onPage(QStringLiteral("Link your bank")));
    EXPECT_EQ(page->url().host(), QStringLiteral("localhost"));
    EXPECT_TRUE(form.isVisible());
    page->runScript(QStringLiteral("location.href = '/link/finish'"), {});
    EXPECT_TRUE(QTest::qWaitFor([&] { return !form.isVisible(); }, OnlineTest::kPatience));
  });
  EXPECT_EQ(form.Result, Outcome::Finished);
  EXPECT_FALSE(form.Error);
}

TEST_F(LinkFormEngineTest, silentlyTheBanksQuestionBringsTheWindowBack) {
  CoinwickConnectFIWindow form(true, QStringLiteral("9001"), false);
  form.oldLeft = 30;
  form.oldTop = 40;
  form.oldWidth = 800;
  form.oldHeight = 700;
  form.setGeometry(-850, -750, 0, 0);
  form.CloseOnLoad = true;
  OnlineTest::showModally(form, [&] {
    ASSERT_TRUE(onPage(QStringLiteral("Link your bank")));
    page->runScript(QStringLiteral("location.href = '/link/mfa'"), {});
    // The page's markup holds id="captchaBox": the watch names it in the title.
    ASSERT_TRUE(onPage(QStringLiteral("captchabox")));
    EXPECT_TRUE(QTest::qWaitFor([&] { return form.geometry() == QRect(30, 40, 800, 700); },
                                OnlineTest::kPatience));
    EXPECT_EQ(form.tmrTimeout->RunMode(), 0);
    form.close();
  });
  EXPECT_EQ(form.Result, Outcome::Closed);
  EXPECT_EQ(form.Phrase, QStringLiteral("captchabox"));
}

// The walk's own opener: the form out of sight and not modal, on pages of the service's host
// and of the bank's name, both trusted through the authorities set for the service; the flow's
// end on the service's host closes it without a word.
TEST_F(LinkFormEngineTest, theUnseenRefreshTrustsTheServicesAuthoritiesAndEndsOnItsHost) {
  const UI::WindowOpeners saved = UI::windowOpeners();
  CWConnect::InstallRefreshWindows();
  const auto open = UI::windowOpeners().Find<ConnectAutoRefreshWindow::RefreshForm>(
      ConnectAutoRefreshWindow::RefreshFormOpener());
  ASSERT_TRUE(open);
  QPointer<CoinwickConnectFIWindow> seen;
  bool reachedTheBank = false;
  QTimer::singleShot(0, [&] {
    for (QWidget* w : UI::windowList())
      if (auto* f = qobject_cast<CoinwickConnectFIWindow*>(w); f && f->isVisible()) seen = f;
    ASSERT_TRUE(seen);
    EXPECT_TRUE(seen->testAttribute(Qt::WA_DontShowOnScreen));
    reachedTheBank = onPage(QStringLiteral("Link your bank"));
    ASSERT_TRUE(reachedTheBank) << (page ? page->title().toStdString() : std::string());
    EXPECT_TRUE(offEveryScreen(seen));
    EXPECT_EQ(page->url().host(), QStringLiteral("localhost"));
    page->runScript(QStringLiteral("location.href = '/link/finish'"), {});
  });
  open(nullptr, QStringLiteral("9001"));
  EXPECT_FALSE(seen) << "the form outlived its opener";
  EXPECT_TRUE(reachedTheBank);
  EXPECT_TRUE(prompts->messages().isEmpty()) << prompts->messages().first().text.toStdString();
  UI::windowOpeners() = saved;
}

// Through the walk's own opener, a bank page whose certificate the web view refuses (on a name
// the service's authority did not sign) ends the unseen form at once, not after the five-minute
// time-out, with why and the page's host kept for the download's end page and no box over a
// window nobody sees.
TEST_F(LinkFormEngineTest, theUnseenRefreshEndsAtOnceWhenTheBanksCertificateIsRefused) {
  const UI::WindowOpeners saved = UI::windowOpeners();
  CWConnect::InstallRefreshWindows();
  const auto open = UI::windowOpeners().Find<ConnectAutoRefreshWindow::RefreshForm>(
      ConnectAutoRefreshWindow::RefreshFormOpener());
  ASSERT_TRUE(open);
  // The engine takes any name under "localhost" for this computer; the certificate names only
  // localhost and 127.0.0.1.
  const QString bank =
      QStringLiteral("https://bank.localhost:%1/link/start").arg(server.http().port());
  server.scripted.insert(
      "link", TestServers::jsonReply({{"linkForm", "<html><head><title>Link</title></head><body>"
                                                   "<script>location.href='" + bank +
                                                       "';</script></body></html>"}}));
  QString failure;
  bool endedInTime = false;
  QTimer::singleShot(0, [&] {
    QPointer<CoinwickConnectFIWindow> form;
    for (QWidget* w : UI::windowList())
      if (auto* f = qobject_cast<CoinwickConnectFIWindow*>(w); f && f->isVisible()) form = f;
    ASSERT_TRUE(form);
    endedInTime = QTest::qWaitFor(
        [&] { return !form || form->Result != CoinwickConnectFIWindow::Outcome::Pending; },
        OnlineTest::kPatience);
    if (form) failure = form->FailureText;
    if (!endedInTime && form) form->close();
  });
  open(nullptr, QStringLiteral("9001"));
  EXPECT_TRUE(endedInTime);
  EXPECT_TRUE(failure.contains(QStringLiteral("bank.localhost"))) << failure.toStdString();
  EXPECT_TRUE(prompts->messages().isEmpty()) << prompts->messages().first().text.toStdString();
  UI::windowOpeners() = saved;
}

// Through the walk's own opener, the bank's question brings the unseen form into sight on the
// screen, managed by the window manager like any window.
TEST_F(LinkFormEngineTest, theUnseenRefreshComesIntoSightWhenTheBankAsks) {
  const UI::WindowOpeners saved = UI::windowOpeners();
  CWConnect::InstallRefreshWindows();
  const auto open = UI::windowOpeners().Find<ConnectAutoRefreshWindow::RefreshForm>(
      ConnectAutoRefreshWindow::RefreshFormOpener());
  ASSERT_TRUE(open);
  bool cameIntoSight = false;
  QTimer::singleShot(0, [&] {
    QPointer<CoinwickConnectFIWindow> form;
    for (QWidget* w : UI::windowList())
      if (auto* f = qobject_cast<CoinwickConnectFIWindow*>(w); f && f->isVisible()) form = f;
    ASSERT_TRUE(form);
    ASSERT_TRUE(onPage(QStringLiteral("Link your bank")));
    page->runScript(QStringLiteral("location.href = '/link/mfa'"), {});
    cameIntoSight = QTest::qWaitFor(
        [&] {
          return form && !form->testAttribute(Qt::WA_DontShowOnScreen) && form->isVisible() &&
                 form->windowHandle() && form->windowHandle()->isVisible();
        },
        OnlineTest::kPatience);
    ASSERT_TRUE(form);
    EXPECT_FALSE(form->windowFlags() & Qt::X11BypassWindowManagerHint);
    EXPECT_TRUE(form->screen()->geometry().intersects(form->frameGeometry()));
    form->close();
  });
  open(nullptr, QStringLiteral("9001"));
  EXPECT_TRUE(cameIntoSight);
  UI::windowOpeners() = saved;
}

}  // namespace
