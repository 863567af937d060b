#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>

#include "platform/services/FreedMemory.h"

namespace {

// A burst of big jobs gives its room back once, when it rests, with the last job's cache let go
// of first; nothing is given back in the middle of the burst.
TEST(FreedMemory, aBurstGivesItsRoomBackOnceWhenItRests) {
  ASSERT_NE(QCoreApplication::instance(), nullptr);
  QList<int> ran;
  for (int job = 1; job <= 3; ++job) {
    Platform::GiveBackFreedMemoryAtRest([&ran, job] { ran << job; });
    EXPECT_TRUE(ran.isEmpty()) << "given back inside the burst, at job " << job;
  }
  const QDeadlineTimer deadline(60000);
  while (ran.isEmpty() && !deadline.hasExpired())
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
  EXPECT_EQ(ran, QList<int>{3});
}

}  // namespace
