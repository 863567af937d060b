// The main window's pages under a window manager at the larger list text size and at larger
// scales, in windows a user sizes to 820×600, 1024×700 and 1366×768. CW_WINDOW_PICTURES names a
// folder for pictures of every page.
#include <QDir>
#include <QRegularExpression>
#include <QScopeGuard>

#include "BudgetRowsApart.h"
#include "ColumnsRoomFixture.h"
#include "WindowStack.h"
#include "mainwindow/accounts/AccountsListFill.h"
#include "mainwindow/pages/AccountsPage.h"
#include "mainwindow/pages/BudgetPage.h"
#include "ui/FigureWidths.h"
#include "ui/controls/MyBevelButton.h"

namespace {

class LargerLookRoomTest : public ColumnsRoomTest {
 protected:
  static constexpr QSize kSizes[] = {QSize(820, 600), QSize(1024, 700), QSize(1366, 768)};
  static std::string at(int textSize, QSize size) {
    return QStringLiteral("text size %1 at %2x%3")
        .arg(textSize)
        .arg(size.width())
        .arg(size.height())
        .toStdString();
  }
  // The window sized as a user finds the page: sized while it shows, or shrunk from a wider
  // window on another page (as an earlier run left it) and the page shown after.
  static void sizeTo(MainWindow* w, int page, QSize size, bool shownAfter) {
    if (shownAfter) {
      w->SwitchPage(PageNavigation::kOverview, -1, -1, false);
      restoreAndSize(w, 1366, 768);
      ASSERT_TRUE(WindowStack::sizeSettled(w));
    }
    restoreAndSize(w, size.width(), size.height());
    ASSERT_TRUE(WindowStack::sizeSettled(w));
    if (shownAfter) w->SwitchPage(page, -1, -1, false);
    QCoreApplication::processEvents();
  }
};

// The budget's folder captions and figures whole at every text size and size, with the sidebar
// as it opens and dragged wide (as a long account's name widens it), the categories taking the
// rest: a category is cut only once the amounts are at their widest figures and the bar at its
// least, and only so far as every row still reads apart from the others, the list scrolling
// sideways for no more than that.
TEST_F(LargerLookRoomTest, theBudgetsCaptionsAndFiguresReadWholeAtEveryTextSize) {
  const QLocale before;
  const auto back = qScopeGuard([&] { QLocale::setDefault(before); });
  for (const char* locale : {"en_US", "de_DE"})
    for (const int textSize : {0, 1, 2}) {
      SCOPED_TRACE(locale);
      QLocale::setDefault(QLocale(QString::fromLatin1(locale)));
      Preferences::TextSize = textSize;
      MainWindow* w = openDemo(false);
      w->SwitchPage(PageNavigation::kBudget, -1, -1, false);
      CustomListBox& list = *w->budgetPage()->BudgetList;
      openEveryFolder(list);
      const Budgets::BudgetColumns& columns = w->budgetPage()->Columns();
      QList<int> amounts;
      for (int c = 0; c < columns.count; ++c)
        if (columns.isAmount(c)) amounts << c;
      ASSERT_GT(list.RowCount(), 10);
      const int sidebar = w->ShortcutsList->width();
      for (const bool shownAfter : {false, true})
        for (const QSize size : kSizes)
          for (const int wider : {0, 95}) {
            SCOPED_TRACE(at(textSize, size) + (shownAfter ? ", shown after shrinking" : "") +
                         (wider ? ", the sidebar dragged wide" : ""));
            sizeTo(w, PageNavigation::kBudget, size, shownAfter);
            UiTest::dragSplitter(w->NavShortcutsSplitter,
                                 sidebar + wider - w->ShortcutsList->width());
            QCoreApplication::processEvents();
            EXPECT_EQ(join(cut(list, {columns.bar}).filter(QRegularExpression("^\\d"))), "")
                << widthsOf(list);
            EXPECT_EQ(join(cut(list, amounts).filter(QRegularExpression("^\\d"))), "")
                << widthsOf(list);
            if (!cut(list, {columns.name}).isEmpty()) {
              EXPECT_TRUE(BudgetRows::readApart(list, columns.name)) << widthsOf(list);
              if (list.horizontalScrollBar()->maximum() > 0)
                BudgetRows::scrollsOnlyForTheNames(*w->budgetPage(), list);
              // No category cut beside blank room: the amounts at their widest texts, the bar at
              // its least.
              for (const int c : amounts) {
                EXPECT_LE(list.ColumnWidthActual(c), UI::WidestCellWidths(list, {c})[0])
                    << "column " << c << widthsOf(list);
              }
              EXPECT_LE(list.ColumnWidthActual(columns.bar), BudgetPage::kBarLeast)
                  << widthsOf(list);
            }
            screenShot("CW_WINDOW_PICTURES", QStringLiteral("budget-text%1-%2%3%4-%5")
                                                 .arg(textSize)
                                                 .arg(size.width())
                                                 .arg(shownAfter ? "-after" : "")
                                                 .arg(wider ? "-wide" : "")
                                                 .arg(QLatin1String(locale)));
          }
      TearDown();
      SetUp();
    }
}

// The Accounts page at every text size and size: its buttons inside the page beside its list,
// apart, giving way as a heading row does (their padding first, then the menu's caption); every
// figure of the list whole, the names taking the rest (the list scrolling sideways where the
// figures need more).
TEST_F(LargerLookRoomTest, theAccountsPageKeepsItsButtonsInsideAndItsFiguresWhole) {
  const QLocale before;
  const auto back = qScopeGuard([&] { QLocale::setDefault(before); });
  for (const char* locale : {"en_US", "de_DE"})
    for (const int textSize : {0, 1, 2}) {
      SCOPED_TRACE(locale);
      QLocale::setDefault(QLocale(QString::fromLatin1(locale)));
      Preferences::TextSize = textSize;
      MainWindow* w = openDemo(false);
      w->SwitchPage(PageNavigation::kAccounts, -1, -1, false);
      AccountsPage& page = *w->accountsPage();
      for (const bool shownAfter : {false, true})
        for (const QSize size : kSizes) {
          SCOPED_TRACE(at(textSize, size) + (shownAfter ? ", shown after shrinking" : ""));
          sizeTo(w, PageNavigation::kAccounts, size, shownAfter);
          int right = page.AccountsList->x() - 1;
          for (const MyBevelButton* b :
               {page.ViewAccountButton, page.AddAccountButton, page.EditAccountButton,
                page.DeleteAccountButton, page.ImportBtn1}) {
            SCOPED_TRACE(b->objectName().toStdString());
            EXPECT_TRUE(b->isVisible());
            EXPECT_GT(b->x(), right);
            EXPECT_LE(b->fontMetrics().horizontalAdvance(b->text()) + 10, b->width())
                << b->text().toStdString();
            const QString shown = b->text().trimmed();
            if (shown.contains(QChar(0x2026))) {
              EXPECT_TRUE(b->toolTip().startsWith(shown.section(QChar(0x2026), 0, 0)))
                  << shown.toStdString() << " of " << b->toolTip().toStdString();
            }
            right = b->geometry().right();
          }
          EXPECT_LE(right, page.AccountsList->geometry().right());
          CustomListBox& list = *page.AccountsList;
          openEveryFolder(list);
          using namespace AccountsList;
          EXPECT_TRUE(QTest::qWaitFor(
              [&] {
                return cut(list, {kBalanceColumn, kClearedColumn, kReconcileColumn, kCreditColumn})
                    .filter(QRegularExpression("^\\d"))
                    .isEmpty();
              },
              3000))
              << join(cut(list, {kBalanceColumn, kClearedColumn, kReconcileColumn, kCreditColumn})
                          .mid(0, 6))
              << widthsOf(list);
          // Every account's name shows at least its first letter and "…" after its indent and
          // picture.
          for (int row = 0; row < list.RowCount(); ++row) {
            const QString text = list.Cell(row, kAccountColumn);
            const qsizetype first = text.indexOf(QRegularExpression("\\S"));
            if (first < 0 || list.Cell(row, kBalanceColumn).isEmpty()) continue;
            const int before =
                list.CellWidthNeeded(row, kAccountColumn, ColumnsRoomTest::size(list)) -
                list.TextWidthNeeded(text, kAccountColumn, ColumnsRoomTest::size(list));
            EXPECT_LE(before + list.TextWidthNeeded(text.left(first + 1) + QChar(0x2026),
                                                    kAccountColumn, ColumnsRoomTest::size(list)),
                      list.TextRoom(row, kAccountColumn))
                << text.toStdString() << widthsOf(list);
          }
          // A heading cut only where no other column holds room beyond its widest text: the
          // figures at their widest cells (or whole headings), the names no wider than their
          // widest, its indent counted (a sub-account's, drawn on over its balance's blank).
          if (!cut(list, {kClearedColumn, kReconcileColumn, kCreditColumn})
                   .filter(QRegularExpression("^heading"))
                   .isEmpty()) {
            for (const int c : {kBalanceColumn, kClearedColumn, kReconcileColumn, kCreditColumn}) {
              if (!cut(list, {c}).filter(QRegularExpression("^heading")).isEmpty()) continue;
              EXPECT_LE(list.ColumnWidthActual(c),
                        std::max(cellsWidth(list, c), list.HeadingWidthNeeded(c)))
                  << "column " << c << widthsOf(list);
            }
            int names = 0;
            for (int row = 0; row < list.RowCount(); ++row)
              if (!list.Cell(row, kBalanceColumn).isEmpty())
                names = std::max(
                    names, list.CellWidthNeeded(row, kAccountColumn, ColumnsRoomTest::size(list)));
            EXPECT_LE(list.ColumnWidthActual(kAccountColumn), names) << widthsOf(list);
          }
          screenShot("CW_WINDOW_PICTURES", QStringLiteral("accounts-text%1-%2%3-%4")
                                               .arg(textSize)
                                               .arg(size.width())
                                               .arg(shownAfter ? "-after" : "")
                                               .arg(QLatin1String(locale)));
        }
      TearDown();
      SetUp();
    }
}

// Pictures of every page at each text size and size, for looking at (never compared).
TEST_F(LargerLookRoomTest, picture_everyPageAtEachTextSizeAndSize) {
  const QString folder = qEnvironmentVariable("CW_WINDOW_PICTURES", QStringLiteral("/tmp"));
  QDir().mkpath(folder);
  const QString scale = qEnvironmentVariable("QT_SCALE_FACTOR", QStringLiteral("1"));
  for (const int textSize : {0, 2}) {
    Preferences::TextSize = textSize;
    MainWindow* w = openDemo(false);
    for (const QSize size : kSizes) {
      restoreAndSize(w, size.width(), size.height());
      (void)WindowStack::sizeSettled(w);
      for (const auto& [page, name] :
           {std::pair{PageNavigation::kOverview, QStringLiteral("overview")},
            {PageNavigation::kAccounts, QStringLiteral("accounts")},
            {PageNavigation::kReminders, QStringLiteral("reminders")},
            {PageNavigation::kBudget, QStringLiteral("budget")},
            {PageNavigation::kReports, QStringLiteral("reports")},
            {PageNavigation::kInvoices, QStringLiteral("invoices")}}) {
        w->SwitchPage(page, -1, -1, false);
        (void)WindowStack::resizeSettled(w);
        for (int pass = 0; pass < 5; ++pass) QCoreApplication::processEvents();
        w->repaint();
        w->grab().save(QDir(folder).filePath(QStringLiteral("s%1-t%2-%3x%4-%5.png")
                                                 .arg(scale)
                                                 .arg(textSize)
                                                 .arg(size.width())
                                                 .arg(size.height())
                                                 .arg(name)));
      }
    }
    TearDown();
    SetUp();
  }
}

}  // namespace
