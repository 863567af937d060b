// The demo's budget page at each text size, in English, French and German, in windows from
// 820×600 to 1366×768, fresh and after a stored sidebar drag: every category row reads apart
// from its neighbours as drawn, no figure is cut, and the list scrolls sideways only for what
// tells the rows apart.
#include <QScrollBar>

#include "BudgetRowsApart.h"
#include "ColumnsRoomFixture.h"

namespace {

class BudgetRoomTest : public ColumnsRoomTest {};

TEST_F(BudgetRoomTest, everyCategoryReadsApartAndEveryFigureWholeAtEveryTextSizeAndWidth) {
  const QLocale before;
  const auto back = qScopeGuard([&] {
    QLocale::setDefault(before);
    Preferences::TextSize = 0;
  });
  const struct {
    const char* name;
    int width, height;
  } sizes[] = {{"820x600", 820, 600},
               {"820x575 shrunk", 820, 575},
               {"1024x700", 1024, 700},
               {"1366x768", 1366, 768}};
  int scrolled = 0;
  for (const char* locale : {"en_US", "fr_FR", "de_DE"})
    for (const int textSize : {0, 1, 2})
      for (const bool dragged : {false, true}) {
        SCOPED_TRACE(testing::Message()
                     << locale << " text size " << textSize << (dragged ? " dragged" : " fresh"));
        QLocale::setDefault(QLocale(QString::fromLatin1(locale)));
        Preferences::TextSize = textSize;
        if (dragged) Preferences::ShortcutsSplitterPos = 300;
        MainWindow* w = openDemo(false);
        for (const auto& size : sizes) {
          SCOPED_TRACE(size.name);
          restoreAndSize(w, size.width, size.height);
          EXPECT_TRUE(UiTest::resizeSettled(w));
          w->SwitchPage(PageNavigation::kBudget, -1, -1, false);
          QCoreApplication::processEvents();
          const BudgetPage& page = *w->budgetPage();
          CustomListBox& list = *page.BudgetList;
          const Budgets::BudgetColumns& c = page.Columns();
          for (int r = 0; r < list.RowCount(); ++r)
            if (list.RowIsFolder(r) && !list.Expanded(r)) list.Expanded(r, true);
          QCoreApplication::processEvents();
          ASSERT_GT(list.RowCount(), 20);
          QList<int> figures;
          for (int k = 0; k < c.count; ++k)
            if (c.isAmount(k)) figures << k;
          EXPECT_TRUE(whole(list, figures)) << widthsOf(list);
          EXPECT_TRUE(BudgetRows::readApart(list, c.name)) << widthsOf(list);
          if (used(list) > list.ColumnsAreaWidth()) {
            ++scrolled;
            BudgetRows::scrollsOnlyForTheNames(page, list);
          }
          if (QLatin1String(locale) == QLatin1String("fr_FR") && textSize == 1 && !dragged &&
              size.height == 600)
            screenShot("CW_WINDOW_PICTURES", QStringLiteral("budget-fr-FR-820-large"));
        }
        TearDown();
        SetUp();
      }
  // The narrow windows at the larger sizes are short of room: the rule's sideways branch ran.
  EXPECT_GT(scrolled, 0);
}

}  // namespace
