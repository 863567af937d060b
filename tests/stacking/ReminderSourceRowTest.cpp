// Add Reminder from the Reminders page of a new file whose only account has a long name, under
// the window manager, in German at each text size, beside the main window maximized and shrunk to
// 820x600: the source account's chooser, the number's caption and its box stand apart; the name
// reads whole wherever the number box keeps more than its own rows need, and beside a maximized
// main window from 1366 across at every size; where it is cut the empty number box is no wider
// than a check number; the widest number chosen from its menu,
// which lists its rows whole, reads whole in the box, the window widening for the name beside
// it where its owner and the screen leave the room, else the name giving it the room.
#include <QAbstractItemView>
#include <QApplication>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>

#include "StackingFixture.h"
#include "WindowStack.h"
#include "core/strings/Strings.h"
#include "data/preferences/Preferences.h"
#include "entities/reminders/ReminderWindow.h"
#include "mainwindow/pages/RemindersPage.h"
#include "ui/FieldRoom.h"
#include "ui/ItemWindows.h"
#include "ui/controls/CaptionControls.h"
#include "ui/controls/CustomComboBox.h"
#include "ui/controls/Labels.h"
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
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  const QRect area = main->screen()->availableGeometry();
  for (const QString& name :
       {QStringLiteral("Girokonto mit einem recht langen Namen"),
        QStringLiteral("Gemeinsames Haushaltskonto der Familie Beispielmann")})
    for (const bool shrunk : {false, true})
      for (const qint64 textSize : {0, 1, 2}) {
        SCOPED_TRACE(name.toStdString() +
                     (shrunk ? ", main window 820x600" : ", main window maximized") +
                     ", text size " + std::to_string(textSize));
        app().MainDatabase->SQLExecuteSafe(QStringLiteral("UPDATE Accounts SET Name = ?"), {name},
                                           Data::CommitFlag::Yes);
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
          QComboBox& box = *r->NumberCombo;
          ASSERT_EQ(source.currentText(), name);
          const QFontMetrics metrics = box.fontMetrics();
          const auto expectApart = [&] {
            const QRect chooser = source.geometry(), number = box.geometry();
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
          };
          expectApart();
          int widestRow = 0;
          for (int i = 1; i < box.count(); ++i)
            if (metrics.horizontalAdvance(box.itemText(i)) >
                metrics.horizontalAdvance(box.itemText(widestRow)))
              widestRow = i;
          const int rows = metrics.horizontalAdvance(box.itemText(widestRow));
          const QRect chooserEmpty = source.geometry();
          const bool whole = chooserEmpty.width() >= UI::ChooserWidthOf(source);
          // Empty beside a name that is cut, its frame and arrow take less than 40 beside a
          // check number.
          if (!whole)
            EXPECT_LE(box.width(), metrics.horizontalAdvance(QStringLiteral("000000")) + 40)
                << chooserEmpty.width();
          // Beside a maximized main window from 1366 across the window widens for the name, at
          // every text size, and stays centred over its owner within the screen.
          if (!shrunk && area.width() >= 1366) {
            EXPECT_TRUE(whole) << chooserEmpty.width();
            const QRect frame = r->frameGeometry(), owner = main->frameGeometry();
            EXPECT_TRUE(area.contains(frame));
            EXPECT_LE(std::abs(frame.center().x() - owner.center().x()), 1);
          }
          shoot(r, QStringLiteral("add-reminder-%1-%2-%3")
                       .arg(textSize)
                       .arg(shrunk ? "820" : "max")
                       .arg(name.size()));
          // The widest number chosen from the box's menu, which lists every row whole.
          box.setFocus(Qt::OtherFocusReason);
          box.showPopup();
          QAbstractItemView& list = *box.view();
          ASSERT_TRUE(QTest::qWaitFor([&] { return list.isVisible(); }, 5000));
          EXPECT_GE(list.viewport()->width(), rows + 4);
          const QRect row = list.visualRect(box.model()->index(widestRow, 0));
          ASSERT_TRUE(list.viewport()->rect().contains(row.center()));
          shoot(r, QStringLiteral("add-reminder-%1-%2-%3-menu")
                       .arg(textSize)
                       .arg(shrunk ? "820" : "max")
                       .arg(name.size()));
          QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, row.center());
          ASSERT_TRUE(QTest::qWaitFor([&] { return !list.isVisible(); }, 5000));
          ASSERT_EQ(box.currentText(), box.itemText(widestRow));
          expectApart();
          EXPECT_GE(box.lineEdit()->width(), rows + 4);
          EXPECT_LE(source.width(), chooserEmpty.width());
          shoot(r, QStringLiteral("add-reminder-%1-%2-%3-chosen")
                       .arg(textSize)
                       .arg(shrunk ? "820" : "max")
                       .arg(name.size()));
          r->mChanged = false;
          r->close();
        });
        main->remindersPage()->NewReminderButton->Push();
        EXPECT_EQ(opened, 1);
      }
}

// Add Reminder over the maximized main window at Large in German, with a second account of a
// long name: the long account chosen from the source chooser's menu, then "Next check number"
// from the number's: the number reads whole, the window widens for the name beside it and stays
// centred over its owner within the screen, never narrower than it opened; from 1366 across the
// name reads whole.
TEST_F(ReminderSourceRowTest, aNumberChosenAfterTheLongAccountWidensTheWindowOverItsOwner) {
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  const QString name = QStringLiteral("Gemeinsames Haushaltskonto der Familie Beispielmann");
  app().MainDatabase->SQLExecuteSafe(
      QStringLiteral("INSERT INTO Accounts (Name, Type, CurrencyID, InitialBalance) VALUES "
                     "(?, 0, (SELECT ID FROM Currencies WHERE BaseCurrency = 1), 0)"),
      {name}, Data::CommitFlag::Yes);
  const QRect area = main->screen()->availableGeometry();
  main->showMaximized();
  ASSERT_TRUE(QTest::qWaitFor(
      [&] { return main->isMaximized() && main->width() >= area.width() - 4; }, 10000));
  ASSERT_TRUE(WindowStack::sizeSettled(main));
  Preferences::TextSize = 1;
  main->SwitchPage(PageNavigation::kReminders, -1, -1, false);
  QCoreApplication::processEvents();
  int opened = 0;
  UI::ScopedModalHandler handler([&](QWidget* w) {
    auto* r = qobject_cast<ReminderWindow*>(w);
    if (!r) return;
    ++opened;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(r));
    (void)WindowStack::settle();
    const int openedWidth = WindowStack::nativeFrame(r).width();
    const auto chooseFromMenu = [&](QComboBox& box, const QString& text) {
      const int row = box.findText(text);
      ASSERT_GE(row, 0);
      box.setFocus(Qt::OtherFocusReason);
      box.showPopup();
      QAbstractItemView& list = *box.view();
      ASSERT_TRUE(QTest::qWaitFor([&] { return list.isVisible(); }, 5000));
      const QRect at = list.visualRect(box.model()->index(row, 0));
      ASSERT_TRUE(list.viewport()->rect().contains(at.center()));
      QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, at.center());
      ASSERT_TRUE(QTest::qWaitFor([&] { return !list.isVisible(); }, 5000));
      ASSERT_EQ(box.currentText(), text);
    };
    QComboBox& source = *r->SourceAccountPopup;
    chooseFromMenu(source, name);
    shoot(r, QStringLiteral("long-account"));
    chooseFromMenu(*r->NumberCombo, Strings::kNextCheckNumber());
    // The window manager's frame around the window at its new width, centred over the owner's.
    const auto centred = [&] {
      const QRect frame = WindowStack::nativeFrame(r), owner = WindowStack::nativeFrame(main);
      return !frame.isEmpty() && frame.width() >= r->width() &&
             std::abs(frame.center().x() - owner.center().x()) <= 1;
    };
    (void)WindowStack::settle();
    EXPECT_TRUE(QTest::qWaitFor(centred, 5000))
        << WindowStack::nativeFrame(r).x() << " " << WindowStack::nativeFrame(r).width() << " "
        << r->width();
    const QRect frame = WindowStack::nativeFrame(r);
    EXPECT_GE(frame.width(), openedWidth);
    EXPECT_TRUE(WindowStack::nativeWorkArea().contains(frame));
    const QFontMetrics metrics = r->NumberCombo->fontMetrics();
    EXPECT_GE(r->NumberCombo->lineEdit()->width(),
              metrics.horizontalAdvance(Strings::kNextCheckNumber()) + 4);
    if (area.width() >= 1366) {
      EXPECT_GE(source.width(), UI::ChooserWidthOf(source));
    }
    shoot(r, QStringLiteral("next-check-number"));
    r->mChanged = false;
    r->close();
  });
  main->remindersPage()->NewReminderButton->Push();
  EXPECT_EQ(opened, 1);
}

}  // namespace
