// Waits that are test checks: the event loop runs until the condition holds, and a wait that
// runs out fails the test. QtTest's own waits report into QtTest's log and return, which no
// gtest test sees, so a test must not use them.
#pragma once

#include <gtest/gtest.h>

#include <QTest>

// Until `condition` holds, at most `timeoutMs`; more can be streamed into the failure message.
#define ASSERT_WAIT_TRUE(condition, timeoutMs) CW_WAIT_TRUE_(ASSERT_TRUE, condition, timeoutMs)
#define EXPECT_WAIT_TRUE(condition, timeoutMs) CW_WAIT_TRUE_(EXPECT_TRUE, condition, timeoutMs)

// Until `actual == expected`, at most `timeoutMs`; a failure shows both values as they are at
// the end of the wait.
#define ASSERT_WAIT_EQ(actual, expected, timeoutMs) \
  CW_WAIT_EQ_(ASSERT_EQ, actual, expected, timeoutMs)
#define EXPECT_WAIT_EQ(actual, expected, timeoutMs) \
  CW_WAIT_EQ_(EXPECT_EQ, actual, expected, timeoutMs)

#define CW_WAIT_TRUE_(check, condition, timeoutMs)                                \
  check(QTest::qWaitFor([&] { return static_cast<bool>(condition); }, timeoutMs)) \
      << "still false after " << (timeoutMs) << " ms: " #condition " "

// The switch keeps a caller's `else` from binding to the inner `if`, whose initializer does
// the wait so the whole stays one statement that a message can be streamed into.
#define CW_WAIT_EQ_(check, actual, expected, timeoutMs)                                    \
  switch (0)                                                                               \
  case 0:                                                                                  \
  default:                                                                                 \
    if ((void)QTest::qWaitFor([&] { return (actual) == (expected); }, timeoutMs); false) { \
    } else                                                                                 \
      check(actual, expected) << "after waiting " << (timeoutMs) << " ms "
