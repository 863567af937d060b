// The register after Preferences' OK, as a new user met it under the window manager at the
// larger text with the form off: an investment's inline entry opened by Add and closed by Escape
// gives back the room it took under the rows, and a column the user dragged stands over the OK.
#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QRadioButton>
#include <QScrollBar>

#include "ProgramRuns.h"
#include "RegisterStepsFixture.h"
#include "WindowStack.h"
#include "data/preferences/Preferences.h"
#include "datawindows/PreferencesWindow.h"
#include "transactions/InvestmentContainer.h"
#include "ui/WindowOpening.h"
#include "ui/controls/ButtonBars.h"
#include "ui/controls/MyBevelButton.h"
#include "ui/controls/RegisterListBox.h"

namespace {

class RegisterAfterPreferencesTest : public RegisterStepsTest {
 protected:
  // Tools > Preferences as the user goes through it: "Use form…" as asked, Appearance, the text
  // size as it is (Larger unless told), OK.
  static void preferencesOK(bool useForm, int textSize = 2) {
    int shownCount = 0;
    UI::ScopedModalHandler choose([&](QWidget* shown) {
      ++shownCount;
      auto* prefs = qobject_cast<PreferencesWindow*>(shown);
      ASSERT_TRUE(prefs);
      if (prefs->UseTransactionFormCheck->isChecked() != useForm)
        prefs->UseTransactionFormCheck->click();
      prefs->tabMain->setCurrentIndex(1);
      ASSERT_TRUE(QTest::qWaitFor(
          [&] { return !prefs->isAnimating() && prefs->LargerRadio->isVisible(); }, 20000));
      QRadioButton* size = textSize == 0   ? prefs->NormalRadio
                           : textSize == 1 ? prefs->LargeRadio
                                           : prefs->LargerRadio;
      ASSERT_TRUE(QTest::qWaitFor([&] { return size->isVisible(); }, 20000));
      QTest::mouseClick(size, Qt::LeftButton, {}, QPoint(8, size->height() / 2));
      ASSERT_TRUE(size->isChecked());
      prefs->OKCancelButtonsContainer1->OKButton()->click();
    });
    app().HandleToolsOptions();
    EXPECT_EQ(shownCount, 1);
  }
  // The rows' area reaches the list's foot (above a sideways bar): no band is kept below it.
  static std::string bandBelowTheRows(const CustomListBox& list) {
    const QScrollBar& sideways = *list.horizontalScrollBar();
    const int foot = sideways.isVisible() ? sideways.mapTo(&list, QPoint(0, 0)).y()
                                          : list.height() - list.frameWidth();
    const QRect rows(list.viewport()->mapTo(&list, QPoint(0, 0)), list.viewport()->size());
    // ...and the rows scrolled to their end fill it (to less than a row: the list scrolls by
    // whole rows).
    const int lastRowFoot =
        list.RowCount() > 0
            ? list.visualRect(list.model()->index(list.RowCount() - 1, 0)).bottom() + 1
            : 0;
    const bool atEnd = list.verticalScrollBar()->value() == list.verticalScrollBar()->maximum();
    const bool filled = !atEnd || lastRowFoot + list.RowHeight() > rows.height() ||
                        qint64(list.RowCount()) * list.RowHeight() < rows.height();
    if (rows.bottom() + 1 >= foot && list.RowsRoomBelow() == 0 && list.RowsRoomAbove() == 0 &&
        filled)
      return {};
    return "rows end at " + std::to_string(rows.bottom() + 1) + " of " + std::to_string(foot) +
           ", room kept above " + std::to_string(list.RowsRoomAbove()) + " below " +
           std::to_string(list.RowsRoomBelow()) + ", last row ends at " +
           std::to_string(lastRowFoot) + " of " + std::to_string(rows.height());
  }
};

// Savings shown, Preferences > "Use form…" unticked > OK, Brokerage, Add, Escape: the rows fill the
// list again, there and in Checking after it; as they do with no Preferences' OK before.
TEST_F(RegisterAfterPreferencesTest,
       anInlineEntryClosedByEscapeGivesBackItsRoomAfterPreferencesOK) {
  // The form on at first: the OK turns it off, as the user did; the second round has it off.
  Preferences::UseTransactionForm = true;
  Preferences::TextSize = 2;
  MainWindow* w = openDemo(false);
  ASSERT_TRUE(w);
  maximizeAndWait(w);
  EXPECT_TRUE(WindowStack::sizeSettled(w));
  openEveryFolder(*w->ShortcutsList);
  // A payee the user dragged wide in Checking, as the user had.
  openThroughSidebar(w, QStringLiteral("Checking"));
  {
    CustomListBox& checking = *w->registerPage()->RegisterList;
    const int payee = UI::RegisterColumns::fromPreferences().payee;
    const int before = checking.ColumnWidthActual(payee);
    ASSERT_TRUE(dragRegisterHeading(checking, payee, 150));
    EXPECT_GT(checking.ColumnWidthActual(payee), before);
  }
  for (const bool preferencesFirst : {true, false}) {
    SCOPED_TRACE(preferencesFirst ? "after Preferences' OK" : "no Preferences' OK");
    openThroughSidebar(w, QStringLiteral("Savings"));
    if (preferencesFirst) {
      preferencesOK(false);
      EXPECT_TRUE(WindowStack::sizeSettled(w));
    }
    openThroughSidebar(w, QStringLiteral("Brokerage"));
    CustomListBox& list = *w->registerPage()->RegisterList;
    int opened = 0;
    std::string whileOpen;
    {
      UI::ScopedModalHandler handler([&](QWidget* shown) {
        ++opened;
        auto* e = shown->findChild<InvestmentTransactionContainer*>();
        ASSERT_TRUE(e);
        // As a person sees it: the entry laid out and its first field taking the keys.
        ASSERT_TRUE(QTest::qWaitFor([e] { return !e->InitialFocusTimer->isActive(); }, 20000));
        QTest::qWait(300);
        whileOpen = bandBelowTheRows(list);
        screenShot("CW_WINDOW_PICTURES", QStringLiteral("band-entry-%1").arg(preferencesFirst));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
      });
      w->registerPage()->NewTxButton->Push();
    }
    ASSERT_EQ(opened, 1);
    // While it was open the entry held room beside the rows.
    EXPECT_FALSE(whileOpen.empty());
    QCoreApplication::processEvents();
    screenShot("CW_WINDOW_PICTURES", QStringLiteral("band-brokerage-%1").arg(preferencesFirst));
    EXPECT_EQ(bandBelowTheRows(list), "");
    openThroughSidebar(w, QStringLiteral("Checking"));
    screenShot("CW_WINDOW_PICTURES", QStringLiteral("band-checking-%1").arg(preferencesFirst));
    EXPECT_EQ(bandBelowTheRows(*w->registerPage()->RegisterList), "");
  }
}

// A payee dragged wide in Checking, then Preferences' OK with the text size as it was and only
// "Use form…" changed: Checking shows the drag as the user left it, in the run it was made in and
// after a start again, at each text size. (A drag stands until the user drags again; a text size
// the user changes keeps it too.)
TEST_F(RegisterAfterPreferencesTest, aColumnDragStandsOverPreferencesOKAtTheSameTextSize) {
  for (const int textSize : {0, 1, 2})
    for (const bool stored : {false, true}) {
      SCOPED_TRACE(testing::Message() << "text size " << textSize
                                      << (stored ? ", started again" : ", the run it was made in"));
      Preferences::UseTransactionForm = true;
      Preferences::TextSize = textSize;
      MainWindow* w = openDemo(false);
      ASSERT_TRUE(w);
      maximizeAndWait(w);
      EXPECT_TRUE(WindowStack::sizeSettled(w));
      openEveryFolder(*w->ShortcutsList);
      openThroughSidebar(w, QStringLiteral("Checking"));
      const UI::RegisterColumns c = UI::RegisterColumns::fromPreferences();
      const int before = w->registerPage()->RegisterList->ColumnWidthActual(c.payee);
      ASSERT_TRUE(dragRegisterHeading(*w->registerPage()->RegisterList, c.payee, 150));
      EXPECT_GT(w->registerPage()->RegisterList->ColumnWidthActual(c.payee), before);
      const qint64 dragged = Preferences::PayeeColumnWidth;
      if (stored) {
        w = startAgain(w);
        maximizeAndWait(w);
        EXPECT_TRUE(WindowStack::sizeSettled(w));
        openEveryFolder(*w->ShortcutsList);
        openThroughSidebar(w, QStringLiteral("Checking"));
      }
      const QList<int> shown = widthsNow(*w->registerPage()->RegisterList);
      screenShot("CW_WINDOW_PICTURES",
                 QStringLiteral("drag-before-preferences-%1-%2").arg(textSize).arg(stored));
      preferencesOK(false, textSize);
      EXPECT_TRUE(WindowStack::sizeSettled(w));
      screenShot("CW_WINDOW_PICTURES",
                 QStringLiteral("drag-after-preferences-%1-%2").arg(textSize).arg(stored));
      EXPECT_EQ(widthsNow(*w->registerPage()->RegisterList), shown)
          << widthsOf(*w->registerPage()->RegisterList);
      EXPECT_EQ(Preferences::PayeeColumnWidth, dragged);
      TearDown();
      SetUp();
    }
}

}  // namespace
