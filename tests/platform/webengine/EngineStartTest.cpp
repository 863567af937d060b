// The web engine's start as root: the sandbox that cannot run as root ends the program as the
// engine starts, so without the user's own setting no page is made and the user is told why.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QCoreApplication>

#include "TestSupport.h"
#include "platform/webview/engine/EngineStart.h"
#include "platform/webview/WebPage.h"

namespace {

using namespace Platform::WebView;

TEST(EngineStartTest, asRootOnlyTheUsersOwnSettingLetsTheEngineStart) {
  struct Case {
    EngineSetting setting;
    bool starts;
  };
  const Case cases[] = {
      {{false, {}, {}}, true},
      {{true, {}, {}}, false},
      {{true, "0", {}}, false},
      {{true, "1", {}}, true},
      {{true, {}, "--disable-gpu --no-sandbox"}, true},
      {{true, {}, "--no-sandboxes"}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE((c.setting.disableSandbox + " / " + c.setting.chromiumFlags).toStdString());
    const QString problem = EngineStartProblem(c.setting);
    EXPECT_EQ(problem.isEmpty(), c.starts);
    if (!c.starts) {
      EXPECT_TRUE(problem.contains(QStringLiteral("runs as root")));
      EXPECT_TRUE(problem.contains(QStringLiteral("QTWEBENGINE_DISABLE_SANDBOX=1")));
    }
  }
}

class EnginePageMakingTest : public TestSupport::IsolatedTest {};

TEST_F(EnginePageMakingTest, thePageMakerTellsTheUserInsteadOfStartingTheEngineAsRoot) {
  // This program turns the sandbox off for itself as root; the user has not.
  const QByteArray saved = qgetenv("QTWEBENGINE_DISABLE_SANDBOX");
  qunsetenv("QTWEBENGINE_DISABLE_SANDBOX");
  QObject owner;
  WebPage* page = MakeEnginePage(&owner);
  if (!saved.isEmpty()) qputenv("QTWEBENGINE_DISABLE_SANDBOX", saved);
  if (::geteuid() == 0) {
    EXPECT_EQ(page, nullptr);
    ASSERT_EQ(prompts->messages().size(), 1);
    EXPECT_EQ(prompts->messages()[0].text, EngineStartProblem({true, {}, {}}));
  } else {
    EXPECT_NE(page, nullptr);
    EXPECT_TRUE(prompts->messages().isEmpty());
  }
  // With the sandbox off, as this program has it, the engine starts.
  page = MakeEnginePage(&owner);
  EXPECT_NE(page, nullptr);
}

}  // namespace
