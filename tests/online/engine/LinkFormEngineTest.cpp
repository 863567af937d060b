// The bank-link form on the real web engine against the local service: the form's own script
// takes it to the bank's pages on another name, and the flow's redirect back to the service's
// host ends it; silently, a page that asks the user brings the window back.
#include <gtest/gtest.h>

#include "../OnlineTestSupport.h"
#include "online/CoinwickConnectFIWindow.h"
#include "platform/timer/Timer.h"
#include "platform/webview/engine/EnginePage.h"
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

}  // namespace
