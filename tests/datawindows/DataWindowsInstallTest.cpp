// What the application installs at start-up: opening a protected data file asks in the
// program's password window, the file openers use the data-file browser, and help pages go to
// the application's opener.
#include <gtest/gtest.h>

#include <QTest>

#include "DataWindowsTestSupport.h"
#include "core/strings/Strings.h"
#include "data/DataFiles.h"
#include "datawindows/DataWindows.h"
#include "datawindows/EnterPasswordWindow.h"
#include "datawindows/FileBrowserWindow.h"
#include "ui/OpenerWindows.h"
#include "ui/WindowOpeners.h"
#include "ui/WindowOpening.h"
#include "ui/Openers.h"

namespace {

// Runs the real installation on top of the test services and records the help pages requested.
// What is installed is reached through global functions and would outlive a test, so TearDown has
// to undo it.
class DataWindowsInstallTest : public DataWindowsTest::WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    DataWindows::InstallDataWindows([this](qint64 page) { helpPages << page; });
  }
  // Order matters. Installing again without a callback replaces the one that captured this
  // fixture, which is about to be destroyed. Installing also puts the password prompts in place,
  // so they are cleared after it, and the base class comes down last.
  void TearDown() override {
    UI::windowOpeners().Unregister(QStringLiteral("FileBrowserWindow"));
    DataWindows::InstallDataWindows();
    Platform::setPrompts(nullptr);
    WindowTest::TearDown();
  }
  QList<qint64> helpPages;
};

TEST_F(DataWindowsInstallTest, openingAProtectedFileAsksInThePasswordWindow) {
  const QString path =
      openDataFile(QStringLiteral("Locked.cwd"), QStringLiteral("right")).DatabaseFile();
  // The fixture's own connection is dropped and closed first, so that the file is opened afresh
  // and its password has to be asked for.
  host.mainDatabase = nullptr;
  database->Close();

  ASSERT_TRUE(dynamic_cast<DataWindows::DataWindowPrompts*>(&Platform::prompts()));

  QStringList typed{QStringLiteral("wrong"), QStringLiteral("right")};
  int asked = 0;
  // In place before the file is opened, because the password window is modal and the call does not
  // return until it is answered. The handler runs once per window: "wrong" brings up a second one,
  // "right" ends the asking, hence the count of 2.
  UI::ScopedModalHandler handler([&](QWidget* w) {
    auto* prompt = qobject_cast<EnterPasswordWindow*>(w);
    ASSERT_TRUE(prompt);
    ++asked;
    EXPECT_EQ(prompt->FilenameLabel->text(), QStringLiteral("Locked.cwd"));
    QTest::keyClicks(prompt->PasswordField->PasswordField(), typed.takeFirst());
    prompt->OKCancelButtonsContainer1->OKButton()->click();
  });
  auto opened = UI::OpenDatabaseFile(nullptr, path, QString());
  ASSERT_TRUE(opened);
  EXPECT_EQ(opened->EncryptionKey(), QStringLiteral("right"));
  EXPECT_EQ(asked, 2);
  // The message went to the service that was there before.
  ASSERT_EQ(prompts->messages().size(), 1);
  EXPECT_EQ(prompts->messages().first().text, Strings::kIncorrectPassword());
}

TEST_F(DataWindowsInstallTest, theOpenersGetTheBrowserAndHelpGoesToTheApplication) {
  ASSERT_TRUE(UI::windowOpeners().Contains(QStringLiteral("FileBrowserWindow")));
  // The unique_ptr takes ownership of the window the registered maker returns. The true passed to
  // the maker is what shows up as mBackup.
  std::unique_ptr<ButtonResultWindow> window(UI::windowOpeners().Find<UI::MakeResultWindowWithFlag>(
      QStringLiteral("FileBrowserWindow"))(true));
  auto* browser = qobject_cast<FileBrowserWindow*>(window.get());
  ASSERT_TRUE(browser);
  EXPECT_TRUE(browser->mBackup);
  DataWindows::OpenHelpManual(23);
  EXPECT_EQ(helpPages, QList<qint64>{23});
}

}  // namespace
