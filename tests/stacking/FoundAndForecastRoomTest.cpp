// Find's found rows and the forecast's list in the real program under a window manager, at the
// screens a user met them cut on: while a text or a heading of the list reads cut, no other
// column keeps room beyond its widest text, its heading as the header draws it (in the rows'
// type, not bold) one of them.
#include <QScopeGuard>

#include "ColumnsRoomFixture.h"
#include "WindowStack.h"
#include "app/App.h"
#include "forecast/BalanceForecastWindow.h"
#include "forecast/BalanceForecastWindow2.h"
#include "mainwindow/pages/RegisterPage.h"
#include "ui/controls/ButtonBars.h"
#include "ui/controls/MyBevelButton.h"

namespace {

class FoundAndForecastRoomTest : public ColumnsRoomTest {
 protected:
  void SetUp() override {
    ColumnsRoomTest::SetUp();
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    Preferences::TextSize = 1;
  }
  void TearDown() override {
    Preferences::TextSize = textSizeBefore;
    QLocale::setDefault(localeBefore);
    ColumnsRoomTest::TearDown();
  }
  // The demo at the large text, maximized on this screen, the account's register shown.
  MainWindow* demoAt(const QString& account) {
    MainWindow* w = openDemo(false, nullptr, true);
    if (!w) return nullptr;
    maximizeAndWait(w);
    EXPECT_TRUE(WindowStack::sizeSettled(w));
    w->SwitchPage(PageNavigation::kRegister, accountNamed(w, account), -1, false);
    activate(w);
    QCoreApplication::processEvents();
    return w;
  }
  // The heading as the header draws it, the sorted column's beside its arrow.
  static int drawnHeading(const CustomListBox& list, int column) {
    const QString heading = list.Heading(column).trimmed();
    if (heading.isEmpty()) return 0;
    return 8 + (list.SortedColumn() == column ? 12 : 0) +
           QFontMetrics(list.listFont()).horizontalAdvance(heading);
  }
  static int cellsOf(const CustomListBox& list, int column) {
    int out = 0;
    for (int row = 0; row < list.RowCount(); ++row)
      if (!list.CellRef(row, column).isEmpty())
        out = std::max(out, list.CellWidthNeeded(row, column, size(list)));
    return out;
  }
  static int widest(const CustomListBox& list, int column) {
    return std::max(drawnHeading(list, column), cellsOf(list, column));
  }
  // Among `columns`, none shown keeps more than a point or two beyond its widest text while
  // another reads cut.
  static void noBlankBesideACutColumn(const CustomListBox& list, const QList<int>& columns) {
    const auto cut = [&](int j) { return widest(list, j) > list.ColumnWidthActual(j); };
    int cutColumn = -1;
    for (const int j : columns)
      if (list.ColumnWidthActual(j) > 0 && cut(j)) cutColumn = j;
    if (cutColumn < 0) return;
    for (const int j : columns)
      if (list.ColumnWidthActual(j) > 0 && !cut(j))
        EXPECT_LE(list.ColumnWidthActual(j), widest(list, j) + 2)
            << "column " << j << " beside cut column " << cutColumn << widthsOf(list);
  }
  qint64 textSizeBefore = Preferences::TextSize;
  QLocale localeBefore;
};

// Checking > Find, the payee Acme Corporation: four salaries without memos.
TEST_F(FoundAndForecastRoomTest, findsRowsLeaveNoBlankBesideACutHeading) {
  MainWindow* w = demoAt(QStringLiteral("Checking"));
  ASSERT_TRUE(w);
  app()._EditFind_Action();
  auto* find = WindowStack::shown<FindWindow>();
  ASSERT_TRUE(find);
  ASSERT_TRUE(WindowStack::sizeSettled(find));
  QTest::mouseClick(find->PayeeCheck, Qt::LeftButton, {}, QPoint(5, find->PayeeCheck->height() / 2));
  find->PayeeCombo->setEditText(QStringLiteral("Acme Corporation"));
  QTest::mouseClick(find->FindButton, Qt::LeftButton);
  const CustomListBox& list = *find->TxList;
  ASSERT_TRUE(QTest::qWaitFor([&] { return list.RowCount() == 4; }, 5000));
  QCoreApplication::processEvents();
  EXPECT_LE(find->frameGeometry().width(), w->frameGeometry().width() + 2);
  for (const int j : {Find::kDateColumn, Find::kAmountColumn})
    EXPECT_LE(cellsOf(list, j), list.ColumnWidthActual(j)) << j;
  noBlankBesideACutColumn(list, {0, 1, 2, 3, 4, 5, 6});
  allInSight(list);
  screenShot("CW_FOUND_FORECAST_SHOTS", QStringLiteral("find-%1").arg(w->screen()->size().width()));
  find->close();
}

// The forecast of the brokerage account (its securities' long lines, no memos) and of checking.
TEST_F(FoundAndForecastRoomTest, theForecastLeavesNoBlankBesideCutSecurities) {
  for (const QString account : {QStringLiteral("Brokerage"), QStringLiteral("Checking")}) {
    SCOPED_TRACE(account.toStdString());
    MainWindow* w = demoAt(account);
    ASSERT_TRUE(w);
    {
      UI::ScopedModalHandler handler([&](QWidget* d) {
        if (auto* prompt = qobject_cast<BalanceForecastWindow*>(d))
          prompt->OKCancelButtonsContainer1->OKButton()->click();
      });
      w->registerPage()->ForecastButton->Push();
    }
    const QList<BalanceForecastWindow2*> forecasts =
        BalanceForecastWindow2::WindowsOf(app().MainDatabase.get());
    ASSERT_EQ(forecasts.size(), 1);
    BalanceForecastWindow2* forecast = forecasts.first();
    ASSERT_TRUE(WindowStack::sizeSettled(forecast));
    QCoreApplication::processEvents();
    const CustomListBox& list = *forecast->ForecastList;
    ASSERT_GT(list.RowCount(), 0);
    const UI::RegisterColumns c = UI::RegisterColumns::fromPreferences();
    for (const int j : {c.date, c.withdrawal, c.deposit, c.balance})
      EXPECT_LE(cellsOf(list, j), list.ColumnWidthActual(j)) << j;
    QList<int> columns;
    for (int j = 0; j < BalanceForecastWindow2::kIncludeColumn; ++j) columns << j;
    noBlankBesideACutColumn(list, columns);
    allInSight(list);
    screenShot("CW_FOUND_FORECAST_SHOTS",
               QStringLiteral("forecast-%1-%2").arg(account).arg(w->screen()->size().width()));
    forecast->close();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return BalanceForecastWindow2::WindowsOf(app().MainDatabase.get()).isEmpty(); },
        20000));
    TearDown();
    SetUp();
  }
}

}  // namespace
