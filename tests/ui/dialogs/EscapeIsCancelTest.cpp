// Escape in the date dialogs as their openers show them: the key goes to the field that has the
// focus when the dialog opens, and the dialog closes as its Cancel closes it, the caller's
// dates as they were.
#include <QApplication>
#include <functional>

#include "UiTestSupport.h"
#include "data/preferences/Preferences.h"
#include "platform/services/Clock.h"
#include "ui/DatePrompts.h"
#include "ui/WindowOpening.h"
#include "ui/dialogs/winDateRange.h"

namespace {

class EscapeIsCancelTest : public UiTest::WindowTest {
 protected:
  void SetUp() override {
    UiTest::WindowTest::SetUp();
    Preferences::ResetAllToDefaults();
    Platform::Clock::setNow(QDateTime(QDate(2024, 3, 20), QTime(14, 30)));
  }
  void TearDown() override {
    Platform::Clock::reset();
    Preferences::ResetAllToDefaults();
    UiTest::WindowTest::TearDown();
  }
};

TEST_F(EscapeIsCancelTest, escapeClosesEveryDateDialogAsCancelDoes) {
  const QDateTime start(QDate(2024, 1, 5), QTime(9, 0)), end(QDate(2024, 2, 6), QTime(9, 0));
  const struct {
    const char* dialog;
    std::function<bool()> open;  // true: the dialog answered OK
  } cases[] = {
      {"the date window",
       [&] {
         QDateTime day = start;
         const bool ok = UI::OpenDateWindow(day);
         EXPECT_EQ(day, start);
         return ok;
       }},
      {"the custom date range window",
       [&] {
         QDateTime from = start, to = end;
         const bool ok = UI::OpenDateRangeWindow(from, to);
         EXPECT_EQ(from, start);
         EXPECT_EQ(to, end);
         return ok;
       }},
      {"the two date ranges window",
       [&] {
         QDateTime a = start, b = end, c = start, d = end;
         const bool ok = UI::OpenTwoDateRangesWindow(a, b, c, d);
         EXPECT_EQ(QList<QDateTime>({a, b, c, d}), QList<QDateTime>({start, end, start, end}));
         return ok;
       }},
      {"the register's date range window",
       [&] {
         auto* window = new winDateRange;
         const qint64 result = UI::OpenWindow(window, true, true, nullptr);
         delete window;
         return result == 0;
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.dialog);
    bool closedByEscape = false;
    UI::ScopedModalHandler handler([&](QWidget* shown) {
      QWidget* keys = shown->focusWidget() ? shown->focusWidget() : shown;
      QTest::keyClick(keys, Qt::Key_Escape);
      closedByEscape = !shown->isVisible();
    });
    EXPECT_FALSE(c.open());
    EXPECT_TRUE(closedByEscape);
  }
}

}  // namespace
