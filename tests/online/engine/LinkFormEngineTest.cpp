// The bank-link form on the real web engine against the local service: the form's own script
// takes it to the bank's pages on another host, and the flow's redirect back to the service's
// host ends it; silently, a page that asks the user brings the window back, and what the user
// types into the bank's pages takes the refresh through to its end.
#include <gtest/gtest.h>

#include <QDir>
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
  bool onPath(const QString& path) {
    return QTest::qWaitFor([&] { return page && page->url().path() == path; },
                           OnlineTest::kPatience);
  }
  // The answer of a script on the page, waited for.
  QVariant evaluate(const QString& script) {
    QVariant result;
    bool done = false;
    page->runScript(script, [&](const QVariant& v) {
      result = v;
      done = true;
    });
    EXPECT_TRUE(QTest::qWaitFor([&] { return done; }, OnlineTest::kPatience))
        << "the page never answered " << script.toStdString();
    return result;
  }
  // Keys typed into the page's field as a person types them, through the window system to the
  // form's window, the field first taking the focus by the mouse.
  void typeInto(const QString& field, const QString& text) {
    QWidget* view = page->view();
    QWidget* target = view->focusProxy() ? view->focusProxy() : view;
    const QVariant at = evaluate(
        QStringLiteral("(function(){var r=document.getElementById('%1').getBoundingClientRect();"
                       "return [Math.round(r.left+r.width/2), Math.round(r.top+r.height/2)];})()")
            .arg(field));
    const QVariantList xy = at.toList();
    ASSERT_EQ(xy.size(), 2) << field.toStdString();
    QTest::mouseClick(target, Qt::LeftButton, {}, QPoint(xy[0].toInt(), xy[1].toInt()));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
          return evaluate(QStringLiteral("document.activeElement && document.activeElement.id"))
                     .toString() == field;
        },
        OnlineTest::kPatience))
        << field.toStdString();
    for (const QChar c : text) QTest::keyClick(target->window()->windowHandle(), c.toLatin1());
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
          return evaluate(QStringLiteral("document.getElementById('%1').value").arg(field))
                     .toString() == text;
        },
        OnlineTest::kPatience))
        << field.toStdString();
  }
  void pressReturn() { QTest::keyClick(page->view()->window()->windowHandle(), Qt::Key_Return); }
  // The bank's first page without a word a refresh looks for, so the form stays out of sight.
  void quietFirstPage() {
    server.linkPages.insert(QStringLiteral("/link/start"),
                            "<html><head><title>Link your bank</title></head><body>"
                            "<p>One moment</p></body></html>");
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
    // The bank's page is on the address the service's certificate names, at another port.
    EXPECT_EQ(page->url().host(), QStringLiteral("127.0.0.1"));
    EXPECT_EQ(page->url().port(), QUrl(server.linkUrl(QStringLiteral("/"))).port());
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
  quietFirstPage();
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
  quietFirstPage();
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
    EXPECT_EQ(page->url().host(), QStringLiteral("127.0.0.1"));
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

// Through the walk's own opener, the bank's sign-in page of the local service brings the unseen
// form into sight on the screen, managed by the window manager like any window; the user signs
// in to the bank and answers its question by the keyboard, and the flow's end on the service's
// host closes the form without a word.
TEST_F(LinkFormEngineTest, theUnseenRefreshComesIntoSightWhenTheBankAsksAndEndsOnTheUsersAnswers) {
  const UI::WindowOpeners saved = UI::windowOpeners();
  CWConnect::InstallRefreshWindows();
  const auto open = UI::windowOpeners().Find<ConnectAutoRefreshWindow::RefreshForm>(
      ConnectAutoRefreshWindow::RefreshFormOpener());
  ASSERT_TRUE(open);
  bool cameIntoSight = false;
  bool answered = false;
  Outcome outcome = Outcome::Pending;
  QPointer<CoinwickConnectFIWindow> form;
  QTimer::singleShot(0, [&] {
    for (QWidget* w : UI::windowList())
      if (auto* f = qobject_cast<CoinwickConnectFIWindow*>(w); f && f->isVisible()) form = f;
    ASSERT_TRUE(form);
    cameIntoSight = QTest::qWaitFor(
        [&] {
          return form && !form->testAttribute(Qt::WA_DontShowOnScreen) && form->isVisible() &&
                 form->windowHandle() && form->windowHandle()->isExposed();
        },
        OnlineTest::kPatience);
    ASSERT_TRUE(cameIntoSight);
    EXPECT_EQ(form->Phrase, QStringLiteral("verify credentials"));
    EXPECT_EQ(page->url().path(), QStringLiteral("/link/start"));
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Coinwick Connect - 127.0.0.1"));
    EXPECT_FALSE(form->windowFlags() & Qt::X11BypassWindowManagerHint);
    EXPECT_TRUE(form->screen()->geometry().intersects(form->frameGeometry()));
    EXPECT_EQ(form->tmrTimeout->RunMode(), 0);
    if (const QString dir = qEnvironmentVariable("CW_SHOT_DIR"); !dir.isEmpty())
      form->grab().save(QDir(dir).filePath(QStringLiteral("refresh-bank-sign-in.png")));

    typeInto(QStringLiteral("user"), QStringLiteral("pat"));
    typeInto(QStringLiteral("password"), QStringLiteral("s3cret"));
    pressReturn();
    ASSERT_TRUE(onPath(QStringLiteral("/link/mfa")));
    EXPECT_TRUE(page->url().query().contains(QStringLiteral("user=pat")));
    ASSERT_TRUE(onPage(QStringLiteral("Security question")));
    typeInto(QStringLiteral("answer"), QStringLiteral("Rex"));
    pressReturn();
    answered = QTest::qWaitFor(
        [&] {
          if (form && form->Result != Outcome::Pending) outcome = form->Result;
          return !form || outcome != Outcome::Pending;
        },
        OnlineTest::kPatience);
  });
  open(nullptr, QStringLiteral("9001"));
  EXPECT_TRUE(cameIntoSight);
  EXPECT_TRUE(answered);
  EXPECT_EQ(outcome, Outcome::Finished);
  EXPECT_FALSE(form) << "the form outlived its opener";
  EXPECT_TRUE(prompts->messages().isEmpty()) << prompts->messages().first().text.toStdString();
  EXPECT_EQ(server.http().requests.filter(QStringLiteral("/linked")).size(), 1);
  UI::windowOpeners() = saved;
}

}  // namespace
