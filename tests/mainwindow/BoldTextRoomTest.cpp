// Lists drawn in bold ("Bold text" under Preferences > Appearance) at every text size: their
// texts measured in the font they are drawn in, and the room rule kept with them.
#include <QRegularExpression>
#include <QScopeGuard>

#include "ColumnsRoomFixture.h"
#include "app/App.h"
#include "datawindows/PreferencesWindow.h"
#include "mainwindow/accounts/AccountsListFill.h"
#include "mainwindow/pages/AccountsPage.h"
#include "reconcile/ReconcileWindow2.h"
#include "ui/controls/MyBevelButton.h"

namespace {

class BoldTextRoomTest : public ColumnsRoomTest {
 protected:
  // Preferences > Appearance as a user sets them: the text size's button and "Bold text", OK.
  static void chooseLook(int textSize, bool bold) {
    bool shown = false;
    UI::ScopedModalHandler handler([&](QWidget* dialog) {
      auto* prefs = qobject_cast<PreferencesWindow*>(dialog);
      ASSERT_TRUE(prefs) << dialog->metaObject()->className();
      shown = true;
      for (int tab = 0; tab < prefs->tabMain->count(); ++tab)
        if (prefs->tabMain->widget(tab)->isAncestorOf(prefs->chkBoldText))
          prefs->tabMain->setCurrentIndex(tab);
      ASSERT_TRUE(QTest::qWaitFor([&] { return prefs->chkBoldText->isVisible(); }, 5000));
      QRadioButton* size =
          QList<QRadioButton*>{prefs->NormalRadio, prefs->LargeRadio, prefs->LargerRadio}[textSize];
      QTest::mouseClick(size, Qt::LeftButton, {}, QPoint(6, size->height() / 2));
      if (prefs->chkBoldText->isChecked() != bold)
        QTest::mouseClick(prefs->chkBoldText, Qt::LeftButton, {},
                          QPoint(6, prefs->chkBoldText->height() / 2));
      EXPECT_TRUE(size->isChecked());
      EXPECT_EQ(prefs->chkBoldText->isChecked(), bold);
      prefs->OKCancelButtonsContainer1->OKButton()->click();
    });
    app().HandleToolsOptions();
    EXPECT_TRUE(shown);
  }
};

// A cell's text as wide as the list draws it: the list's font at its text size, bold where the
// list or the cell is.
int drawnTextWidth(const CustomListBox& list, int row, int column) {
  QFont font = QApplication::font(&list);
  font.setPointSize(int(list.CustomTextSize));
  font.setBold(list.Bold() || list.CellBold(row, column));
  return int(std::ceil(QFontMetricsF(font).horizontalAdvance(list.CellRef(row, column))));
}

// Every column but the first (whose rows have indents and pictures of their own) adds one margin
// to each of its texts as drawn: a text measured in another font (plain for a bold row) would
// stand out by what the weights differ over its length.
QStringList measuredOtherThanDrawn(const CustomListBox& list) {
  QStringList out;
  for (int c = 1; c < list.ColumnCount(); ++c) {
    std::optional<int> margin;
    for (int row = 0; row < list.RowCount(); ++row) {
      if (list.CellRef(row, c).isEmpty() || list.CellType(row, c) != 0) continue;
      const int m =
          list.CellWidthNeeded(row, c, int(list.CustomTextSize)) - drawnTextWidth(list, row, c);
      if (!margin) margin = m;
      if (m != *margin)
        out << QStringLiteral("%1/%2: %3 (margin %4, not %5)")
                   .arg(row)
                   .arg(c)
                   .arg(list.CellRef(row, c))
                   .arg(m)
                   .arg(*margin);
    }
  }
  return out;
}

// The Accounts page, the Checking register and Reconcile over the Visa card in a 1024x700
// German window, at each text size, in bold and not: every text measured as it is drawn, and
// no name, payee or category cut beside a figure wider than its widest text (a balance's blank
// is a wider balance's further down, "$ -249.073,27").
TEST_F(BoldTextRoomTest, everyListMeasuresItsTextsAsDrawnAndKeepsTheRuleInBold) {
  const QLocale before;
  const auto back = qScopeGuard([&] {
    QLocale::setDefault(before);
    Preferences::TextBold = false;
    Preferences::TextSize = 0;
  });
  QLocale::setDefault(QLocale(QStringLiteral("de_DE")));
  for (const int textSize : {0, 1, 2})
    for (const bool bold : {false, true}) {
      SCOPED_TRACE(testing::Message() << "text size " << textSize << (bold ? ", bold" : ""));
      MainWindow* w = openDemo(false);
      restoreAndSize(w, 1024, 700);
      // Chosen while the Accounts page shows, as the list is then filled again.
      w->SwitchPage(PageNavigation::kAccounts, -1, -1, false);
      QCoreApplication::processEvents();
      chooseLook(textSize, bold);
      ASSERT_EQ(bool(Preferences::TextBold), bold);
      const UI::RegisterColumns c = UI::RegisterColumns::fromPreferences();
      {
        SCOPED_TRACE("accounts");
        CustomListBox& list = *w->accountsPage()->AccountsList;
        openEveryFolder(list);
        ASSERT_GT(list.RowCount(), 20);
        EXPECT_EQ(list.Bold(), bold);
        EXPECT_EQ(join(measuredOtherThanDrawn(list)), "");
        using namespace AccountsList;
        oneRuleHolds(list, {kBalanceColumn, kClearedColumn, kReconcileColumn, kCreditColumn},
                     {kAccountColumn}, {kAccountColumn});
      }
      {
        SCOPED_TRACE("checking");
        ASSERT_GT(clickSidebarRow(w, QStringLiteral("Checking")), 0);
        QCoreApplication::processEvents();
        CustomListBox& list = *w->registerPage()->RegisterList;
        EXPECT_EQ(list.Bold(), bold);
        EXPECT_EQ(join(measuredOtherThanDrawn(list)), "");
        oneRuleHolds(list, {c.date, c.withdrawal, c.deposit, c.balance, c.cleared},
                     {c.payee, c.category, c.memo, c.tags}, {c.payee, c.category},
                     {c.memo, c.tags});
      }
      w->SwitchPage(PageNavigation::kRegister, accountNamed(w, QStringLiteral("Visa")), -1, false);
      QCoreApplication::processEvents();
      bool seen = false;
      UI::ScopedModalHandler handler([&](QWidget* dialog) {
        if (answerReconcilePrompt(dialog)) return;
        auto* reconcile = qobject_cast<ReconcileWindow2*>(dialog);
        ASSERT_TRUE(reconcile) << dialog->metaObject()->className();
        seen = true;
        SCOPED_TRACE("reconcile");
        reconcile->resize(1022, reconcile->height());
        EXPECT_TRUE(QTest::qWaitFor([&] { return reconcile->width() == 1022; }, 5000));
        QCoreApplication::processEvents();
        CustomListBox& list = *reconcile->RegisterList;
        EXPECT_EQ(list.Bold(), bold);
        EXPECT_EQ(join(measuredOtherThanDrawn(list)), "");
        oneRuleHolds(list, {c.date, c.withdrawal, c.deposit, c.cleared},
                     {c.payee, c.category, c.memo, c.tags}, {c.payee, c.category},
                     {c.memo, c.tags});
        screenShot(
            "CW_WINDOW_PICTURES",
            QStringLiteral("bold-reconcile-text%1%2").arg(textSize).arg(bold ? "-bold" : ""));
        dialog->close();
      });
      w->registerPage()->ReconcileButton->Push();
      EXPECT_TRUE(seen);
      TearDown();
      SetUp();
    }
}


// Reconcile over the Visa card in a 1024x700 German window at the large text in bold: the
// five rows' "Healthcare:Prescriptions" read whole, as the payees giving a few points (one row
// cut) and the withdrawals' heading giving what it takes beyond its figures hold it together.
TEST_F(BoldTextRoomTest, reconcileMakesACategoryWholeByRoomTwoColumnsGiveTogether) {
  const QLocale before;
  const auto back = qScopeGuard([&] {
    QLocale::setDefault(before);
    Preferences::TextBold = false;
    Preferences::TextSize = 0;
  });
  QLocale::setDefault(QLocale(QStringLiteral("de_DE")));
  MainWindow* w = openDemo(false);
  restoreAndSize(w, 1024, 700);
  w->SwitchPage(PageNavigation::kAccounts, -1, -1, false);
  QCoreApplication::processEvents();
  chooseLook(1, true);
  const UI::RegisterColumns c = UI::RegisterColumns::fromPreferences();
  {
    w->SwitchPage(PageNavigation::kRegister, accountNamed(w, QStringLiteral("Visa")), -1, false);
    QCoreApplication::processEvents();
    bool seen = false;
    UI::ScopedModalHandler handler([&](QWidget* dialog) {
      if (answerReconcilePrompt(dialog)) return;
      auto* reconcile = qobject_cast<ReconcileWindow2*>(dialog);
      ASSERT_TRUE(reconcile) << dialog->metaObject()->className();
      seen = true;
      reconcile->resize(1022, reconcile->height());
      EXPECT_TRUE(QTest::qWaitFor([&] { return reconcile->width() == 1022; }, 5000));
      QCoreApplication::processEvents();
      CustomListBox& list = *reconcile->RegisterList;
      EXPECT_EQ(join(cut(list, {c.category})), "") << widthsOf(list);
      oneRuleHolds(list, {c.date, c.withdrawal, c.deposit, c.cleared},
                   {c.payee, c.category, c.memo, c.tags}, {c.payee, c.category}, {c.memo, c.tags});
      dialog->close();
    });
    w->registerPage()->ReconcileButton->Push();
    EXPECT_TRUE(seen);
  }
}

}  // namespace
