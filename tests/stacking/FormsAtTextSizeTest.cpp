// Find's criteria and File > New account take the text size the user chose, as the entry
// forms do: at Large and Larger every caption, field and choice in the larger text and whole,
// a date field holding a whole date, Find's headings at its rows' size, and each window wholly
// on the screen's free area. Opened through the program's own commands, on the screen the
// test entry gives.
#include <QPlainTextEdit>

#include "StackingFixture.h"
#include "UiTestSupport.h"
#include "core/strings/Strings.h"
#include "data/preferences/Preferences.h"
#include "entities/AccountWindow.h"
#include "find/FindWindow.h"
#include "platform/animation/AnimationKit.h"
#include "ui/AmountFormat.h"
#include "ui/FormTextSize.h"
#include "ui/controls/ButtonBars.h"
#include "ui/controls/CaptionControls.h"
#include "ui/controls/CustomAmountField.h"
#include "ui/controls/CustomDateControl.h"
#include "ui/controls/CustomPushButton.h"
#include "ui/controls/SafePopupMenu.h"
#include "ui/controls/CustomListBox.h"

namespace {

class FormsAtTextSizeTest : public StackingTest {
 protected:
  void TearDown() override {
    Preferences::TextSize = 0;
    StackingTest::TearDown();
  }
  static testing::AssertionResult onTheFreeArea(QWidget* w) {
    (void)QTest::qWaitFor([&] { return !WindowStack::nativeFrame(w).isEmpty(); }, 20000);
    const QRect frame = WindowStack::nativeFrame(w), area = WindowStack::nativeWorkArea();
    if (area.contains(frame)) return testing::AssertionSuccess();
    return testing::AssertionFailure() << "frame " << frame.x() << "," << frame.y() << " "
                                       << frame.width() << "x" << frame.height()
                                       << " beyond the free area's " << area.width() << "x"
                                       << area.height();
  }
  // The window at rest, as the user's next look finds it: its move to a type's height over, and
  // the window manager's answers to the requests sent so far handled. Under load they come
  // after the move has ended, each one laying the form out again at a height the window has
  // left; the last gives it its own fixed height.
  static testing::AssertionResult atRest(QWidget* w) {
    const bool moved = QTest::qWaitFor(
        [&] {
          return !Platform::AnimationKit::CurrentAnimation(w) &&
                 w->minimumHeight() == w->maximumHeight();
        },
        20000);
    if (!moved) return testing::AssertionFailure() << "still moving";
    if (!WindowStack::settle())
      return testing::AssertionFailure() << "no answer";
    if (w->height() == w->minimumHeight()) return testing::AssertionSuccess();
    return testing::AssertionFailure()
           << "height " << w->height() << " for its own " << w->minimumHeight();
  }
  // No two shown controls of the form lie over each other.
  static testing::AssertionResult noneOverlap(const QWidget& form) {
    QList<const QWidget*> shown;
    for (const QWidget* w : form.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
      if (!w->isWindow() && w->isVisibleTo(&form)) shown << w;
    for (const QWidget* a : shown)
      for (const QWidget* b : shown)
        if (a < b && a->geometry().intersects(b->geometry()))
          return testing::AssertionFailure()
                 << a->objectName().toStdString() << " lies over " << b->objectName().toStdString();
    return testing::AssertionSuccess();
  }
};

TEST_F(FormsAtTextSizeTest, findAndNewAccountTakeTheTextSizeWhole) {
  for (const qint64 textSize : {0, 1, 2}) {
    SCOPED_TRACE("text size " + std::to_string(textSize));
    Preferences::TextSize = textSize;
    const int points = UI::FormTextPointSize(textSize);
    ASSERT_TRUE(TestSupport::activateWindow(main));

    app()._EditFind_Action();
    auto* find = WindowStack::shown<FindWindow>();
    ASSERT_TRUE(find);
    ASSERT_TRUE(WindowStack::isAbove(find, main));
    EXPECT_TRUE(UiTest::FormWholeAtTextSize(*find, points));
    if (points > 0) {
      EXPECT_EQ(find->DateCheck->font().pointSize(), points);
      EXPECT_EQ(find->MemoField->font().pointSize(), points);
    }
    for (CustomDateControl* date : {find->StartDate, find->EndDate})
      EXPECT_GE(date->width(), date->sizeHint().width()) << date->objectName().toStdString();
    // The list starts below the form's last row.
    EXPECT_GT(find->TxList->y(), find->FindButton->geometry().bottom());
    EXPECT_GT(find->TxList->y(), find->TotalText->geometry().bottom());
    // The headings at the rows' size.
    EXPECT_EQ(find->TxList->TextSize(),
              textSize == 0 ? 0 : int(UI::GetTextSizePreference(false)));
    EXPECT_TRUE(onTheFreeArea(find));
    shoot(find, QStringLiteral("find at text size %1").arg(textSize));
    find->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    int opened = 0;
    {
      UI::ScopedModalHandler handler([&](QWidget* w) {
        auto* account = qobject_cast<Entities::AccountWindow*>(w);
        if (!account) return;
        ++opened;
        ASSERT_TRUE(atRest(account));
        EXPECT_TRUE(UiTest::FormWholeAtTextSize(*account, points));
        EXPECT_TRUE(noneOverlap(*account));
        if (points > 0) {
          EXPECT_EQ(account->NameField->font().pointSize(), points);
        }
        EXPECT_TRUE(onTheFreeArea(account));
        shoot(account, QStringLiteral("new account at text size %1").arg(textSize));
        // Every type with its own rows and balance caption: the window follows with the taller
        // rows' room, the caption whole.
        for (int type = account->TypePopup->count(); type-- > 0;) {
          SCOPED_TRACE(account->TypePopup->itemText(type).toStdString());
          account->TypePopup->setCurrentIndex(type);
          ASSERT_TRUE(atRest(account));
          EXPECT_TRUE(UiTest::FormWholeAtTextSize(*account, points));
          EXPECT_TRUE(noneOverlap(*account));
          EXPECT_TRUE(onTheFreeArea(account));
        }
        shoot(account, QStringLiteral("new account of the first type at text size %1").arg(textSize));
        account->close();
      });
      app()._FileNewAccount_Action();
    }
    EXPECT_EQ(opened, 1);
  }
}

}  // namespace
