// One running program per application-data folder; a later start hands its file over.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <atomic>

#include "app/Launch.h"
#include "app/SingleInstance.h"
#include "core/strings/Strings.h"
#include "platform/prompts/Prompts.h"

namespace {

// A later start runs in a process of its own; here, in a thread of its own, since the running
// one answers from this thread's event loop.
bool handOverFromAnotherThread(const QString& folder, const QString& file, bool* took) {
  std::atomic<bool> done{false};
  QThread* thread = QThread::create([&] {
    SingleInstance later(folder);
    *took = later.TryToRun() == SingleInstance::Start::AnotherRuns && later.HandOver(file, 5000);
    done = true;
  });
  thread->start();
  const bool finished = QTest::qWaitFor([&] { return done.load(); }, 10000);
  thread->wait();
  delete thread;
  return finished;
}

TEST(SingleInstanceTest, aLaterStartHandsItsFileToTheRunningOne) {
  QTemporaryDir dir;
  SingleInstance running(dir.path());
  ASSERT_EQ(running.TryToRun(), SingleInstance::Start::Runs);
  QSignalSpy requests(&running, &SingleInstance::DocumentRequested);

  bool took = false;
  ASSERT_TRUE(handOverFromAnotherThread(dir.path(), QStringLiteral("/data/Home 2\n.cwd"), &took));
  EXPECT_TRUE(took);
  QTRY_COMPARE(requests.size(), 1);
  EXPECT_EQ(requests.at(0).at(0).toBool(), true);
  EXPECT_EQ(requests.at(0).at(1).toString(), QStringLiteral("/data/Home 2\n.cwd"));

  ASSERT_TRUE(handOverFromAnotherThread(dir.path(), QString(), &took));
  EXPECT_TRUE(took);
  QTRY_COMPARE(requests.size(), 2);
  EXPECT_EQ(requests.at(1).at(0).toBool(), false);
}

TEST(SingleInstanceTest, programsOfOtherFoldersNeverMeet) {
  QTemporaryDir one, two;
  SingleInstance first(one.path()), second(two.path());
  EXPECT_NE(first.ServerName(), second.ServerName());
  EXPECT_EQ(first.TryToRun(), SingleInstance::Start::Runs);
  EXPECT_EQ(second.TryToRun(), SingleInstance::Start::Runs);
  SingleInstance again(one.path());
  EXPECT_EQ(again.TryToRun(), SingleInstance::Start::AnotherRuns);
}

TEST(SingleInstanceTest, withoutARunningProgramTheHandOverFails) {
  QTemporaryDir dir;
  SingleInstance later(dir.path());
  EXPECT_FALSE(later.HandOver(QStringLiteral("x.cwd"), 200));
}

// What main does with the answer: a start that cannot run says why, once, and fails.
class LaunchTest : public ::testing::Test {
 protected:
  void SetUp() override { Platform::setPrompts(&prompts); }
  void TearDown() override { Platform::setPrompts(nullptr); }
  Platform::ScriptedPrompts prompts;
  QTemporaryDir dir;
};

TEST_F(LaunchTest, aFolderThatCannotBeMadeIsOneClearErrorAndAFailedStart) {
  // A file where a parent folder should be: no copy could ever use the folder, root or not.
  QFile blocker(dir.filePath("blocker"));
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  const QString folder = dir.filePath("blocker/appdata/com.coinwick.coinwick2025");
  SingleInstance instance(folder);
  EXPECT_EQ(instance.TryToRun(), SingleInstance::Start::FolderUnusable);
  SingleInstance again(folder);
  EXPECT_EQ(Launch::TakeOverOrHandOver(again, QStringLiteral("/data/Home.cwd"), 200),
            std::optional<int>(Launch::kFolderUnusable));
  ASSERT_EQ(prompts.messages().size(), 1);
  EXPECT_EQ(prompts.messages().first().text,
            Strings::kAppDataFolderCannotBeUsed().arg(QDir::toNativeSeparators(folder)));
}

TEST_F(LaunchTest, aRunningCopyThatNeverAnswersIsReportedAndTheStartFails) {
  // The folder is held, but nobody listens: a copy that hangs, or is still starting.
  QLockFile held(dir.filePath(".running.lock"));
  ASSERT_TRUE(held.tryLock(0));
  SingleInstance later(dir.path());
  EXPECT_EQ(Launch::TakeOverOrHandOver(later, QStringLiteral("/data/Home.cwd"), 300),
            std::optional<int>(Launch::kNoAnswer));
  ASSERT_EQ(prompts.messages().size(), 1);
  EXPECT_EQ(prompts.messages().first().text, Strings::kRunningCopyDidNotAnswer());
}

TEST_F(LaunchTest, theFirstStartRunsAndALaterOneHandsOverAndEndsWell) {
  SingleInstance running(dir.path());
  EXPECT_EQ(Launch::TakeOverOrHandOver(running, QString()), std::nullopt);
  QSignalSpy requests(&running, &SingleInstance::DocumentRequested);
  std::optional<int> status;
  std::atomic<bool> done{false};
  QThread* thread = QThread::create([&] {
    SingleInstance later(dir.path());
    status = Launch::TakeOverOrHandOver(later, QStringLiteral("/data/Home.cwd"), 5000);
    done = true;
  });
  thread->start();
  EXPECT_TRUE(QTest::qWaitFor([&] { return done.load(); }, 10000));
  thread->wait();
  delete thread;
  EXPECT_EQ(status, std::optional<int>(Launch::kHandedOver));
  QTRY_COMPARE(requests.size(), 1);
  EXPECT_TRUE(prompts.asked.isEmpty());
}

}  // namespace
