// The cloud windows' tests as a user reaches them: the program's own openers, a real main
// window, the local cloud server, a keychain in memory, and a handler that waits for each
// progress window to end by itself and notes its name.
#pragma once

#include <QTest>
#include "CloudFixture.h"
#include "Waits.h"
#include "WindowLifeFixture.h"
#include "core/strings/Strings.h"
#include "data/DataFiles.h"
#include "data/DatabaseCopy.h"
#include "data/FileListing.h"
#include "mainwindow/MainWindow.h"
#include "online/ConnectAccountWindows.h"
#include "online/cloud/CloudWindows.h"
#include "online/cloud/ProgressWindows.h"
#include "platform/keychain/Keychain.h"
#include "platform/shapes/Shapes.h"
#include "ui/Openers.h"
#include "ui/controls/CustomListBox.h"
#include "ui/controls/Labels.h"
#include "ui/controls/MyBevelButton.h"
#include "ui/WindowOpening.h"
#include "ui/controls/ButtonBars.h"
#include "ui/controls/CustomPasswordControl.h"
#include "ui/controls/CustomPushButton.h"

class CloudWindowsTest : public ProgramWindowsTest {
 protected:
  void SetUp() override {
    ProgramWindowsTest::SetUp();
    startServer(server);
    Platform::Keychain::setBackend(&keychain);
  }
  void TearDown() override {
    Platform::Keychain::setBackend(nullptr);
    app().CloudSignedIn = false;
    app().CloudUsername.clear();
    app().ConnectPassword.clear();
    app().CloudPassword.clear();
    app().CloudSignedInTemp = false;
    app().CloudUsernameTemp.clear();
    app().CloudPasswordTemp.clear();
    ProgramWindowsTest::TearDown();
  }
  static void typeInto(QWidget* w, const QString& text) {
    w->setFocus();
    QTest::keyClick(w, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(w, Qt::Key_Backspace);
    if (!text.isEmpty()) QTest::keyClicks(w, text);
  }
  // A progress window ends by itself; the handler waits for it and notes what it showed.
  bool progress(QWidget* w) {
    auto* p = qobject_cast<CloudProgressWindow*>(w);
    if (!p) return false;
    progressWindows << p->objectName();
    EXPECT_EQ(p->size(), QSize(333, 64));
    EXPECT_EQ(p->Label1->text(), "Please wait...");
    EXPECT_FALSE(p->windowFlags() & Qt::WindowCloseButtonHint);
    if (const QByteArray dir = qgetenv("CW_CLOUD_PICTURES"); !dir.isEmpty())
      p->grab().save(QDir(QString::fromLocal8Bit(dir)).filePath("cloud-progress.png"));
    EXPECT_WAIT_TRUE(!p->isVisible(), 30000)
        << "still open; the service was asked " << server.operations.join(",").toStdString()
        << "; the client's error: " << p->Client1->ErrorMessage().toStdString();
    // "Please wait..." was on the screen before the file work could hold the window up.
    EXPECT_TRUE(p->DrawnBeforeWork) << p->objectName().toStdString();
    return true;
  }
  QStringList messages() const {
    QStringList out;
    for (const auto& m : prompts->messages()) out << m.text;
    return out;
  }
  // The user closes every main window: the last one syncs the working copy and keeps the user.
  void quit() {
    UI::ScopedModalHandler handler([&](QWidget* w) { EXPECT_TRUE(progress(w)); });
    const auto windows = app().MainWindows;
    for (const auto& w : windows) {
      if (!w) continue;
      w->mDontQuit = true;
      w->close();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (const auto& w : app().MainWindows) delete w.data();
    app().MainWindows.clear();
    app().MainWindowPointer = nullptr;
    EXPECT_EQ(Preferences::LastCloudUsername, kUser);
    // As the program ends: the file closed, the sign-in gone with the process.
    if (app().MainDatabase) app().MainDatabase->Close();
    app().MainDatabase.reset();
    app().CloudSignedIn = false;
    app().CloudUsername.clear();
    app().CloudPassword.clear();
  }
  QString workingCopy() const {
    return Data::CloudWorkingCopyPath(Data::GetCloudFolder(), kUser);
  }

  // Cloud data whose bank-connection user is the cloud's (its name in other letters), signed
  // in at the start, which syncs the working copy already on this computer.
  void signedInAtStart() {
    {
      auto first = newFile(workingCopy());
      exec(*first, "UPDATE Hollenmark SET connect_username = 'ME@example.com'");
      ASSERT_TRUE(upload(*first));
    }
    Preferences::LastCloudUsername = kUser;
    {
      UI::ScopedModalHandler handler([&](QWidget* w) {
        if (progress(w)) return;
        auto* cloud = qobject_cast<CoinwickCloudWindow*>(w);
        ASSERT_TRUE(cloud);
        QTest::keyClicks(cloud->PasswordField->PasswordField(), kPassword);
        cloud->SignInButton->click();
      });
      startWindow();
    }
    ASSERT_TRUE(app().MainDatabase);
    ASSERT_TRUE(app().CloudSignedIn);
    EXPECT_EQ(progressWindows.join(","), "winCloudSync");
    prompts->asked.clear();
  }

  TestServers::CloudServer server;
  Platform::Keychain::MemoryBackend keychain;
  QStringList progressWindows;
};
