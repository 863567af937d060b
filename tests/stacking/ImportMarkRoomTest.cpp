// A register under the window manager after a QIF import through the File menu: the import's
// mark before the dates of its rows, none of them in view, costs the rows in view no heading
// and no category's ten characters, and a sidebar dragged out and back leaves the columns as
// they stood.
#include <QApplication>
#include <QLineEdit>
#include <QRadioButton>
#include <QScopeGuard>

#include "ColumnsRoomFixture.h"
#include "SidebarSteps.h"
#include "UiTestSupport.h"
#include "WindowStack.h"
#include "importexport/ImportQIFWindow.h"
#include "importexport/SelectQIFAccountWindow.h"
#include "ui/WindowOpening.h"
#include "ui/controls/ButtonBars.h"
#include "ui/controls/SafePopupMenu.h"
#include "ui/register/RegisterFill.h"

namespace {

class ImportMarkRoomTest : public ColumnsRoomTest {
 protected:
  void TearDown() override {
    Preferences::UseTransactionForm = formBefore;
    Preferences::TextSize = textSizeBefore;
    ColumnsRoomTest::TearDown();
  }
  static QList<int> widths(const CustomListBox& list) { return UiTest::columnWidths(list); }
  static std::string text(const QList<int>& widths) { return UiTest::widthsText(widths); }
  // File > Import QIF as a user goes through it: the file from a financial institution, into
  // `account`, Finished.
  void importQif(const QString& path, qint64 account) {
    int steps = 0;
    UI::ScopedModalHandler handler([&](QWidget* w) {
      ++steps;
      if (auto* q = qobject_cast<ImportQIFWindow*>(w)) {
        q->BankRadio->setChecked(true);
        q->FilenameField->setFocus();
        QTest::keyClicks(q->FilenameField, QDir::toNativeSeparators(path));
        QTest::keyClick(q->FilenameField, Qt::Key_Return);
        ASSERT_EQ(q->OKCancelButtonsContainer1->CancelButton()->text(), "Finished");
        screenShot("CW_IMPORT_MARK_SHOTS", QStringLiteral("finished"));
        QTest::mouseClick(q->OKCancelButtonsContainer1->CancelButton(), Qt::LeftButton);
        return;
      }
      if (auto* chooser = qobject_cast<SelectQIFAccountWindow*>(w)) {
        int at = -1;
        for (int k = 0; k < chooser->AccountPopup->count(); ++k)
          if (chooser->AccountPopup->itemData(k).toLongLong() == account) at = k;
        ASSERT_GE(at, 0) << account;
        chooser->AccountPopup->setCurrentIndex(at);
        QTest::mouseClick(chooser->OKButton, Qt::LeftButton);
        return;
      }
      // A message on the way (categories added): its default answer.
      QTest::keyClick(w, Qt::Key_Return);
    });
    ASSERT_TRUE(app()._FileImportQIF_Action());
    EXPECT_GE(steps, 2);
  }
  bool formBefore = Preferences::UseTransactionForm;
  qint64 textSizeBefore = Preferences::TextSize;
};

// Checking maximized (de_DE, the form off) at the larger text, then at the large one with the
// sidebar dragged out and back: the two rows of last year's statement go in at the register's
// top, out of view. Every date reads whole and so does each mark (at half its size at least);
// no figure column narrows, so a heading whole before ("Withdrawal") is whole after, and no
// category that read ten characters reads fewer.
TEST_F(ImportMarkRoomTest, theImportsMarkCostsTheRowsInViewNoHeadingAndNoCategorysLeast) {
  const QLocale before;
  const auto back = qScopeGuard([&] { QLocale::setDefault(before); });
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  Preferences::UseTransactionForm = false;
  Preferences::TextSize = 2;
  MainWindow* w = openDemo(false);
  ASSERT_TRUE(w);
  maximizeAndWait(w);
  ASSERT_TRUE(WindowStack::sizeSettled(w));
  const qint64 checking = clickSidebarRow(w, QStringLiteral("Checking"));
  ASSERT_TRUE(WindowStack::sizeSettled(w));
  CustomListBox& list = *w->registerPage()->RegisterList;
  const UI::RegisterColumns c = UI::RegisterColumns::fromPreferences();
  list.scrollToBottom();
  QCoreApplication::processEvents();
  const QList<int> was = widths(list);
  const QStringList headingsCut = cut(list, {c.withdrawal, c.deposit, c.balance});
  const int ten = UI::PayeeLeastWidth(list, c.category);
  screenShot("CW_IMPORT_MARK_SHOTS", QStringLiteral("larger-before"));

  importQif(QStringLiteral(CW_IMPORT_TESTDATA "/actual/qif-category.qif"), checking);
  ASSERT_TRUE(WindowStack::sizeSettled(w));
  ASSERT_EQ(w->CurrentAccountID(), clickSidebarRow(w, QStringLiteral("Checking")));
  ASSERT_TRUE(WindowStack::sizeSettled(w));
  list.scrollToBottom();
  QCoreApplication::processEvents();
  screenShot("CW_IMPORT_MARK_SHOTS", QStringLiteral("larger-after"));
  const QList<int> now = widths(list);
  const auto checkRoom = [&](const QList<int>& from, const QList<int>& to, const char* when) {
    SCOPED_TRACE(when);
    for (const int column : {c.number, c.withdrawal, c.deposit, c.balance, c.cleared})
      EXPECT_GE(to[column], from[column]) << column << ": " << text(from) << "before, "
                                          << text(to) << "after";
    EXPECT_TRUE(cut(list, {c.date}).isEmpty()) << cut(list, {c.date}).join(", ").toStdString();
    int marks = 0;
    for (int row = 0; row < list.RowCount(); ++row)
      if (const QPixmap mark = list.RowPicture(row); !mark.isNull()) {
        ++marks;
        EXPECT_GE(mark.deviceIndependentSize().width(), 10);
      }
    EXPECT_GE(marks, 2);
  };
  checkRoom(was, now, "larger");
  list.scrollToTop();
  QCoreApplication::processEvents();
  screenShot("CW_IMPORT_MARK_SHOTS", QStringLiteral("larger-marked-rows"));
  EXPECT_EQ(cut(list, {c.withdrawal, c.deposit, c.balance}).join(", ").toStdString(),
            headingsCut.join(", ").toStdString());
  // The categories keep their ten characters where they had them.
  EXPECT_GE(now[c.category], std::min(was[c.category], ten)) << text(was) << "before, "
                                                             << text(now) << "after";

  // The large text; the sidebar dragged out and back: the columns as they stood.
  SidebarSteps::chooseTextSize(&PreferencesWindow::LargeRadio);
  ASSERT_TRUE(WindowStack::sizeSettled(w));
  clickSidebarRow(w, QStringLiteral("Checking"));
  ASSERT_TRUE(WindowStack::sizeSettled(w));
  const QList<int> large = widths(list);
  Platform::WindowSplitter* splitter = w->NavShortcutsSplitter;
  const QPoint handle =
      splitter->mapToGlobal(QPoint(splitter->width() / 2, splitter->height() / 2));
  const int sidebar = w->ShortcutsList->width();
  SidebarSteps::drag(handle, 140);
  ASSERT_TRUE(WindowStack::sizeSettled(w));
  // Back from where the bar stands (a register at its least may have stopped it).
  SidebarSteps::drag(splitter->mapToGlobal(QPoint(splitter->width() / 2, splitter->height() / 2)),
                     sidebar - w->ShortcutsList->width());
  ASSERT_TRUE(WindowStack::sizeSettled(w));
  list.scrollToBottom();
  QCoreApplication::processEvents();
  screenShot("CW_IMPORT_MARK_SHOTS", QStringLiteral("large-dragged-back"));
  ASSERT_EQ(w->ShortcutsList->width(), sidebar);
  EXPECT_EQ(widths(list), large) << text(large) << "before the drag, " << text(widths(list))
                                 << "after it";
  checkRoom(large, widths(list), "large, dragged back");
  // Maximized at the large text the withdrawals' heading has its room.
  EXPECT_TRUE(cut(list, {c.withdrawal}).isEmpty()) << text(widths(list));
}

}  // namespace
