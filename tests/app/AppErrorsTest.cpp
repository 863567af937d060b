// App.ShowError's report text and message line, and the unhandled-exception event.
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "app/App.h"
#include "data/CWDatabaseException.h"
#include "platform/sqlite/SQLiteDatabase.h"

namespace {

// Calls the running App object directly or through a Qt event, then reads back the errors recorded
// by a ScriptedPrompts that gtest builds anew with the fixture for each test, so no count carries
// over.
class ErrorsTest : public ::testing::Test {
 protected:
  Platform::ScriptedPrompts prompts;
};

TEST_F(ErrorsTest, reportTextHasItsFiveLinesAndTheMessageLineItsCode) {
  App* a = qobject_cast<App*>(QCoreApplication::instance());
  ASSERT_NE(a, nullptr);
  a->ShowError(QStringLiteral("Error copying database file"), 5, QStringLiteral("Data.MakeBackup"));
  ASSERT_EQ(prompts.errors().size(), 1);
  const auto e = prompts.errors().first().errorRequest;
  EXPECT_EQ(e.message, QStringLiteral("Error copying database file (5)"));
  // A trailing newline in the report would give a sixth, empty element and fail the count.
  const QStringList lines = e.reportText.split(QLatin1Char('\n'));
  ASSERT_EQ(lines.size(), 5);
  EXPECT_EQ(lines[0], QStringLiteral("Error report"));
  EXPECT_TRUE(lines[1].startsWith(QStringLiteral("Version:  25.")));
  EXPECT_TRUE(lines[2].startsWith(QStringLiteral("OS:  ")));
  EXPECT_EQ(lines[3], QStringLiteral("Error:  Error copying database file (5)"));
  EXPECT_EQ(lines[4], QStringLiteral("Stack:  Data.MakeBackup"));

  // A negative code is still appended in brackets, and an empty stack leaves its label, trailing
  // space included, as the end of the report.
  a->ShowError(QStringLiteral("x"), -1, QString());
  EXPECT_EQ(prompts.errors().last().errorRequest.message, QStringLiteral("x (-1)"));
  EXPECT_TRUE(prompts.errors().last().errorRequest.reportText.endsWith(QStringLiteral("Stack:  ")));
}

TEST_F(ErrorsTest, unhandledDatabaseExceptionsAreSilentAndOthersAreReported) {
  App* a = qobject_cast<App*>(QCoreApplication::instance());
  Platform::SQLiteDatabase db;
  // A failing query has already been shown when this type is raised, so reporting it again would
  // repeat the error.
  const Data::CWDatabaseException dbError(db, QString());
  EXPECT_TRUE(a->Event_UnhandledException(&dbError));
  EXPECT_TRUE(prompts.errors().isEmpty());

  const Platform::RuntimeException other(QStringLiteral("went wrong"), 42);
  EXPECT_TRUE(a->Event_UnhandledException(&other));
  // Exactly one also confirms that the database exception above added nothing, though both calls
  // return true.
  ASSERT_EQ(prompts.errors().size(), 1);
  EXPECT_EQ(prompts.errors().first().errorRequest.message,
            QStringLiteral("Unhandled Exception: RuntimeException - went wrong (42)"));
}

TEST_F(ErrorsTest, anExceptionThrownFromAnEventHandlerKeepsTheApplicationRunning) {
  struct Thrower : QObject {
    bool event(QEvent* e) override {
      if (e->type() == QEvent::User) throw std::runtime_error("boom");
      return QObject::event(e);
    }
  } thrower;
  QEvent event(QEvent::User);
  // sendEvent delivers before it returns, so the error is already recorded at the next line; an
  // exception escaping here would fail the test.
  QCoreApplication::sendEvent(&thrower, &event);
  ASSERT_EQ(prompts.errors().size(), 1);
  // A standard exception carries no code, so the message ends in 0.
  EXPECT_EQ(prompts.errors().first().errorRequest.message,
            QStringLiteral("Unhandled Exception: runtime_error - boom (0)"));
}

}  // namespace
