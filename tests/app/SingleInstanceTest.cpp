// One running program per application-data folder; a later start hands its file over.
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <atomic>

#include "app/SingleInstance.h"

namespace {

// A later start runs in a process of its own; here, in a thread of its own, since the running
// one answers from this thread's event loop.
bool handOverFromAnotherThread(const QString& folder, const QString& file, bool* took) {
  std::atomic<bool> done{false};
  QThread* thread = QThread::create([&] {
    SingleInstance later(folder);
    *took = !later.TryToRun() && later.HandOver(file, 5000);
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
  ASSERT_TRUE(running.TryToRun());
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
  EXPECT_TRUE(first.TryToRun());
  EXPECT_TRUE(second.TryToRun());
  SingleInstance again(one.path());
  EXPECT_FALSE(again.TryToRun());
}

TEST(SingleInstanceTest, withoutARunningProgramTheHandOverFails) {
  QTemporaryDir dir;
  SingleInstance later(dir.path());
  EXPECT_FALSE(later.HandOver(QStringLiteral("x.cwd"), 200));
}

}  // namespace
