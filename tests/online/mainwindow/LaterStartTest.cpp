// Starting the program again while its quit still writes the cloud copy back: the start, the
// quit whose sync runs modally, and the later start, which waits instead of handing its document
// to a program that is going away and runs once that one has ended.
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThread>
#include <atomic>
#include <memory>
#include <optional>

#include "../../mainwindow/WindowLifeFixture.h"
#include "app/Launch.h"
#include "app/SingleInstance.h"
#include "data/CloudSyncHook.h"

namespace {

constexpr int kPatience = 60000;

class LaterStartTest : public ProgramWindowsTest {
 protected:
  void TearDown() override {
    Data::setCloudSyncRunner({});
    ProgramWindowsTest::TearDown();
  }
};

TEST_F(LaterStartTest, aStartWhileTheQuitSyncsWaitsForTheQuitsEndAndThenRuns) {
  QTemporaryDir appData;
  ASSERT_TRUE(appData.isValid());
  // The first start runs and listens for later ones as the program does.
  auto running = std::make_unique<SingleInstance>(appData.path());
  ASSERT_EQ(Launch::TakeOverOrHandOver(*running, QString()), std::nullopt);
  Launch::ListenForLaterStarts(*running, app());
  QSignalSpy requests(running.get(), &SingleInstance::DocumentRequested);
  QSignalSpy waits(running.get(), &SingleInstance::LaterStartWaits);
  app().LastFile = makeDataFile(QStringLiteral("Home.cwd"));
  MainWindow* w = startWindow();
  ASSERT_TRUE(w->isVisible());
  app().CloudSignedIn = true;
  app().CloudUsername = QStringLiteral("ann@example.com");

  // The later start runs in a thread of its own here, since the running program answers from
  // this thread's event loop.
  std::optional<int> status = 99;
  std::atomic<bool> laterEnded{false};
  std::unique_ptr<QThread> later;
  bool waitedWhileSyncing = false;
  int syncs = 0;
  Data::setCloudSyncRunner([&](const QString&, const QString&) {
    ++syncs;
    // The sync shows its progress modally: events run while the user starts the program again.
    later.reset(QThread::create([&] {
      SingleInstance again(appData.path());
      status = Launch::TakeOverOrHandOver(again, QString());
      laterEnded = true;
    }));
    later->start();
    waitedWhileSyncing = QTest::qWaitFor([&] { return waits.size() >= 2; }, kPatience);
    EXPECT_FALSE(laterEnded.load());
    return Data::CloudSyncOutcome{false, QString()};
  });
  EXPECT_TRUE(app().Quit());
  EXPECT_EQ(syncs, 1);
  EXPECT_TRUE(waitedWhileSyncing);
  EXPECT_FALSE(desktop->quits.isEmpty());
  // The quit's document request was never taken, and the later start has not ended.
  EXPECT_TRUE(requests.isEmpty());
  const bool endedBeforeTheProgram = laterEnded;
  // The event loop ends and the process with it: its folder is free.
  running.reset();
  ASSERT_TRUE(later);
  EXPECT_TRUE(QTest::qWaitFor([&] { return laterEnded.load(); }, kPatience));
  later->wait();
  EXPECT_FALSE(endedBeforeTheProgram);
  // It runs: as the program does then, its own document event shows its main window.
  EXPECT_EQ(status, std::nullopt);
  EXPECT_TRUE(prompts->messages().isEmpty());
  SingleInstance again(appData.path());
  EXPECT_EQ(Launch::TakeOverOrHandOver(again, QString()), std::nullopt);
  Preferences::ResetAllToDefaults();
  Preferences::LoadOptions();
  // The quit stored the cloud user: the new window first offers the cloud sign-in.
  int asked = 0;
  UI::ScopedModalHandler handler([&](QWidget* shown) {
    ++asked;
    shown->close();
  });
  MainWindow* next = startWindow();
  EXPECT_TRUE(next->isVisible());
  EXPECT_EQ(asked, 1);
}

}  // namespace
