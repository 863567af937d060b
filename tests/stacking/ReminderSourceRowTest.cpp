// Add Reminder from the Reminders page of a new file whose only account has a long name, under
// the window manager, in German at each text size, beside the main window maximized and shrunk to
// 820x600: the source account's chooser, the number's caption and its box stand apart, and the
// name reads whole wherever the number box keeps more than its own rows need.
#include <QApplication>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>

#include "StackingFixture.h"
#include "WindowStack.h"
#include "data/preferences/Preferences.h"
#include "entities/reminders/ReminderWindow.h"
#include "mainwindow/pages/RemindersPage.h"
#include "ui/FieldRoom.h"
#include "ui/ItemWindows.h"
#include "ui/controls/CaptionControls.h"
#include "ui/controls/Labels.h"
#include "ui/controls/CustomComboBox.h"
#include "ui/controls/MyBevelButton.h"
#include "ui/controls/SafePopupMenu.h"

namespace {

class ReminderSourceRowTest : public StackingTest {
 protected:
  void TearDown() override {
    Preferences::TextSize = 0;
    StackingTest::TearDown();
  }
};

TEST_F(ReminderSourceRowTest, aLongAccountNameAndTheNumberShareTheRowApart) {
  const QString name = QStringLiteral("Girokonto mit einem recht langen Namen");
  app().MainDatabase->SQLExecuteSafe(QStringLiteral("UPDATE Accounts SET Name = ?"), {name},
                                     Data::CommitFlag::Yes);
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  const QRect area = main->screen()->availableGeometry();
  for (const bool shrunk : {false, true})
    for (const qint64 textSize : {0, 1, 2}) {
      SCOPED_TRACE(std::string(shrunk ? "main window 820x600" : "main window maximized") +
                   ", text size " + std::to_string(textSize));
      if (shrunk && main->isMaximized()) {
        main->showNormal();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !main->isMaximized(); }, 10000));
        main->resize(820, 600);
        ASSERT_TRUE(QTest::qWaitFor([&] { return main->size() == QSize(820, 600); }, 10000));
        ASSERT_TRUE(WindowStack::sizeSettled(main));
      } else if (!shrunk && !main->isMaximized()) {
        main->showMaximized();
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return main->isMaximized() && main->width() >= area.width() - 4; }, 10000));
        ASSERT_TRUE(WindowStack::sizeSettled(main));
      }
      Preferences::TextSize = textSize;
      main->SwitchPage(PageNavigation::kReminders, -1, -1, false);
      QCoreApplication::processEvents();
      int opened = 0;
      UI::ScopedModalHandler handler([&](QWidget* w) {
        auto* r = qobject_cast<ReminderWindow*>(w);
        if (!r) return;
        ++opened;
        ASSERT_TRUE(QTest::qWaitForWindowExposed(r));
        (void)WindowStack::settle();
        QComboBox& source = *r->SourceAccountPopup;
        ASSERT_EQ(source.currentText(), name);
        const QRect chooser = source.geometry(), number = r->NumberCombo->geometry();
        QRect caption = r->NumberLabel->geometry();
        caption.setLeft(caption.right() + 1 - UI::TextWidthOf(*r->NumberLabel));
        // Beside its box, the caption stands between the two; above it, apart from both.
        if (caption.bottom() >= number.top()) {
          EXPECT_LT(chooser.right(), caption.left());
          EXPECT_LT(caption.right(), number.left());
        } else {
          EXPECT_FALSE(caption.intersects(chooser) || caption.intersects(number));
          EXPECT_LT(chooser.right(), number.left());
        }
        EXPECT_LE(number.right(), r->RPanel->currentWidget()->width() - 1);
        int rows = 0;
        for (int i = 0; i < r->NumberCombo->count(); ++i)
          rows = std::max(
              rows, r->NumberCombo->fontMetrics().horizontalAdvance(r->NumberCombo->itemText(i)));
        const bool whole = chooser.width() >= UI::ChooserWidthOf(source);
        // Its frame and arrow take less than 40 beside its widest row.
        if (!whole) EXPECT_LE(number.width(), rows + 40) << chooser.width();
        // Beside a maximized main window at the normal size the row holds the name whole.
        if (!shrunk && textSize == 0) EXPECT_TRUE(whole) << chooser.width();
        shoot(r, QStringLiteral("add-reminder-%1-%2").arg(textSize).arg(shrunk ? "820" : "max"));
        r->mChanged = false;
        r->close();
      });
      main->remindersPage()->NewReminderButton->Push();
      EXPECT_EQ(opened, 1);
    }
}

}  // namespace
