// The web engine's start as root: the sandbox that cannot run as root ends the program as the
// engine starts, so without the user's own setting no page is made and the user is told why.
// The engine's page comes from its module, opened as the program opens it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTest>
#include <QTemporaryDir>
#include <functional>

#include "TestSupport.h"
#include "platform/webview/EngineStart.h"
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
  WebPage* page = MakeEnginePageFrom(QStringLiteral(CW_ENGINE_MODULE_FOLDER), &owner);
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
  page = MakeEnginePageFrom(QStringLiteral(CW_ENGINE_MODULE_FOLDER), &owner);
  ASSERT_NE(page, nullptr);
  // The module's page is the program's web page: its policy, its signals and its scripts.
  QSignalSpy titles(page, &WebPage::titleChanged);
  EXPECT_FALSE(page->setHtml(QStringLiteral("<title>No</title>"), QUrl("file:///tmp/")));
  ASSERT_TRUE(page->setHtml(QStringLiteral("<html><head><title>Link form</title></head></html>"),
                            QUrl(QStringLiteral("https://bank.example/"))));
  ASSERT_TRUE(QTest::qWaitFor(
      [&] { return !titles.isEmpty() && titles.last()[0].toString() == "Link form"; }, 60000));
  QVariant answer;
  bool answered = false;
  page->runScript(QStringLiteral("6 * 7"), [&](const QVariant& v) {
    answer = v;
    answered = true;
  });
  ASSERT_TRUE(QTest::qWaitFor([&] { return answered; }, 60000));
  EXPECT_EQ(answer.toInt(), 42);
  EXPECT_NE(page->view(), nullptr);
}

// The engine's module is taken only as a regular file at its own name in the folder given;
// anything else there makes no page and tells the user, in words, that web pages can't be
// shown and what to do.
TEST_F(EnginePageMakingTest, aMissingOrUnfitEngineModuleIsSaidAndMakesNoPage) {
  const QString real =
      QStringLiteral(CW_ENGINE_MODULE_FOLDER "/") + QLatin1String(kEngineModuleName);
  ASSERT_TRUE(QFileInfo(real).isFile());
  struct Case {
    const char* name;
    std::function<bool(const QString& module)> place;  // puts what stands at the module's name
    QString said;                                        // what the message says of it
  };
  const Case cases[] = {
      {"missing", [](const QString&) { return true; }, QStringLiteral("No such file")},
      {"a link to the real one",
       [&](const QString& module) { return QFile::link(real, module); },
       QStringLiteral("symbolic link")},
      {"no library",
       [](const QString& module) {
         QFile f(module);
         return f.open(QIODevice::WriteOnly) && f.write("not a library\n") > 0;
       },
       QStringLiteral("coinwick-webengine.so")},
      {"a library without the page's factory",
       [](const QString& module) {
         return QFile::copy(QStringLiteral(CW_PLAIN_LIBRARY), module);
       },
       QStringLiteral("makes no web page")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString module = folder.filePath(QLatin1String(kEngineModuleName));
    ASSERT_TRUE(c.place(module));
    prompts->asked.clear();
    QObject owner;
    EXPECT_EQ(MakeEnginePageFrom(folder.path(), &owner), nullptr);
    ASSERT_EQ(prompts->messages().size(), 1);
    const QString text = prompts->messages()[0].text;
    EXPECT_TRUE(text.startsWith(QStringLiteral("Web pages can't be shown"))) << text.toStdString();
    EXPECT_TRUE(text.contains(module)) << text.toStdString();
    EXPECT_TRUE(text.contains(c.said)) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Install"))) << text.toStdString();
  }
  // The real module still makes a page after them.
  QObject owner;
  EXPECT_NE(MakeEnginePageFrom(QStringLiteral(CW_ENGINE_MODULE_FOLDER), &owner), nullptr);
}

}  // namespace
