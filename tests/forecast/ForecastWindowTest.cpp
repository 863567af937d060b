// The forecast window on a real data file: its list, ticks, Refresh, chart, remembered frame
// and its closing with the file.
#include <gtest/gtest.h>

#include <QHeaderView>
#include <QScreen>
#include <QScopeGuard>
#include <QScrollBar>
#include <QTest>
#include <cmath>

#include "DataFileTest.h"
#include "Waits.h"
#include "app/App.h"
#include "core/money/AmountReading.h"
#include "data/preferences/Preferences.h"
#include "data/preferences/WindowGeometry.h"
#include "forecast/BalanceForecastWindow2.h"
#include "ui/AmountFormat.h"
#include "ui/FigureWidths.h"
#include "ui/controls/CustomDateControl.h"
#include "ui/controls/CustomPushButton.h"
#include "ui/controls/Labels.h"
#include "ui/controls/RegisterListBox.h"
#include "ui/register/RegisterFill.h"

namespace {

class ForecastWindow : public UiTest::DataFileTest {
 protected:
  ForecastWindow() : DataFileTest(QStringLiteral("ForecastWindow.cwd")) {}
  void SetUp() override {
    DataFileTest::SetUp();
    for (qint64* v : {&Preferences::ForecastWindowLeft, &Preferences::ForecastWindowTop,
                      &Preferences::ForecastWindowWidth, &Preferences::ForecastWindowHeight})
      *v = Preferences::kUnsetGeometry;
    Preferences::ForecastWindowMaximized = false;
    checking = insert(QStringLiteral("INSERT INTO Accounts (Name, Type, CurrencyID, "
                                     "InitialBalance) VALUES ('Checking & Co', 0, ?, 1000)"),
                      {currencyId(QStringLiteral("USD"))});
    const qint64 rent =
        insert(QStringLiteral("INSERT INTO Accounts (Name, Type, Expense) VALUES ('Rent', 10, 1)"));
    tx("2026-03-02", 100, 1, "cleared");
    tx("2026-03-04", 50, 0, "uncleared");
    insert(QStringLiteral("INSERT INTO Reminders (Description, ReminderDate, TransactionReminder, "
                          "AccountID, CategoryID, Withdrawal, Memo, Repeat) VALUES ('Rent', "
                          "'2026-03-10', 1, ?, ?, 300, 'rent', '2,0,10')"),
           {checking, rent});
  }
  void tx(const char* date, double withdrawal, int status, const char* memo) {
    insert(QStringLiteral("INSERT INTO Transactions (AccountID, TransactionDate, Withdrawal, "
                          "Memo, Status, Status2) VALUES (?, ?, ?, ?, ?, 0)"),
           {checking, QString::fromLatin1(date), withdrawal, QString::fromLatin1(memo), status});
  }
  struct Entry {
    const char* date;
    QVariant withdrawal, deposit;
  };
  // The account with these uncleared entries alone: no others, no reminders, no opening balance.
  void onlyEntries(std::initializer_list<Entry> entries) {
    insert(QStringLiteral("DELETE FROM Transactions"));
    insert(QStringLiteral("DELETE FROM Reminders"));
    insert(QStringLiteral("UPDATE Accounts SET InitialBalance = 0 WHERE ID = ?"), {checking});
    for (const Entry& e : entries)
      insert(QStringLiteral("INSERT INTO Transactions (AccountID, TransactionDate, Withdrawal, "
                            "Deposit, Status, Status2) VALUES (?, ?, ?, ?, 0, 0)"),
             {checking, QString::fromLatin1(e.date), e.withdrawal, e.deposit});
  }
  BalanceForecastWindow2* open(const QDate& end = QDate(2026, 5, 31),
                               const QDate& start = QDate(2026, 3, 1)) {
    auto* w = new BalanceForecastWindow2(checking, start, end);
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->show();
    return w;
  }
  static QStringList column(BalanceForecastWindow2* w, int c) {
    QStringList out;
    for (int r = 0; r < w->ForecastList->RowCount(); ++r) out << w->ForecastList->Cell(r, c);
    return out;
  }
  // The heading's width as the list's header draws it: in the rows' type, not bold, its cell's
  // padding beside it (the forecast sorts by no column).
  static int drawnHeading(const RegisterListBox& list, int j) {
    const QString heading = list.Heading(j);
    return heading.isEmpty() ? 0 : 8 + QFontMetrics(list.listFont()).horizontalAdvance(heading);
  }
  // The widest text of the column, its heading included as drawn, each row's cell measured.
  static int widestCell(const RegisterListBox& list, int j) {
    const int size = list.HasCustomTextSize ? int(list.CustomTextSize) : 0;
    int widest = drawnHeading(list, j);
    for (int r = 0; r < list.RowCount(); ++r)
      widest = std::max(widest, list.TextWidthNeeded(list.Cell(r, j), j, size));
    return widest;
  }
  static QString amount(double v) {
    return UI::FormatAmount(Platform::Currency::fromDouble(v), false, -1);
  }
  static void clickInclude(BalanceForecastWindow2* w, int row) {
    RegisterListBox* list = w->ForecastList;
    const QRect rowRect = list->visualRect(list->model()->index(row, 0));
    const int x = list->header()->sectionViewportPosition(BalanceForecastWindow2::kIncludeColumn);
    const int width = list->header()->sectionSize(BalanceForecastWindow2::kIncludeColumn);
    for (int dx = 2; dx < width; dx += 3) {
      const bool before = list->CellCheck(row, BalanceForecastWindow2::kIncludeColumn);
      QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(x + dx, rowRect.center().y()));
      if (list->CellCheck(row, BalanceForecastWindow2::kIncludeColumn) != before) return;
    }
    ADD_FAILURE() << "no check box in the include cell";
  }
  qint64 checking = 0;
};

TEST_F(ForecastWindow, listsRecordedUnclearedAndReminderRowsWithTheRunningBalance) {
  BalanceForecastWindow2* w = open();
  const UI::RegisterColumns c = UI::RegisterColumns::fromPreferences();
  EXPECT_EQ(w->lblAccount->text(), "Checking & Co");
  // Short rows: the design's width where the screen has it (the offscreen one is 800 wide, its
  // borders taken off); taller than its 535 where the screen has room for more rows.
  EXPECT_EQ(w->width(), std::min(900, w->screen()->availableGeometry().width() - 8));
  EXPECT_GE(w->height(), 535);
  // Each entry once, every row counted.
  EXPECT_EQ(column(w, c.memo), (QStringList{"cleared", "uncleared", "rent", "rent", "rent"}));
  EXPECT_FALSE(w->ForecastList->RowTag(1).isNull());
  QList<bool> ticks;
  for (int r = 0; r < w->ForecastList->RowCount(); ++r)
    ticks << w->ForecastList->CellCheck(r, BalanceForecastWindow2::kIncludeColumn);
  EXPECT_EQ(ticks, (QList<bool>{true, true, true, true, true}));
  // From the opening balance 1000: the cleared 100, the uncleared 50, then rent three times.
  EXPECT_EQ(column(w, c.balance),
            (QStringList{amount(900), amount(850), amount(550), amount(250), amount(-50)}));
  EXPECT_EQ(w->ForecastList->ColumnWidthActual(c.number), 0);
  EXPECT_EQ(w->ForecastList->ColumnWidthActual(c.cleared), 0);
  EXPECT_EQ(w->ForecastList->Heading(BalanceForecastWindow2::kIncludeColumn), " ");
  EXPECT_TRUE(w->ForecastList->isVisible());
  ASSERT_FALSE(w->mForecastChartPic.isNull());
  EXPECT_EQ(w->mForecastChartPic.size(), w->ForecastChartCanvas1->size() * 2);
  // A wider window widens the chart, which is drawn again at its new size.
  w->resize(1200, 600);
  EXPECT_EQ(w->ForecastChartCanvas1->size(), QSize(1200, 299));
  EXPECT_EQ(w->mForecastChartPic.size(), QSize(2400, 598));

  // Unticking the uncleared withdrawal raises it and every later balance by 50.
  clickInclude(w, 1);
  EXPECT_EQ(column(w, c.balance),
            (QStringList{amount(900), amount(900), amount(600), amount(300), amount(0)}));
  // Unticking the cleared row takes it out of its own balance and every later one: those whose
  // tick was clicked as well as those never touched.
  clickInclude(w, 0);
  EXPECT_EQ(column(w, c.balance),
            (QStringList{amount(1000), amount(1000), amount(700), amount(400), amount(100)}));
}

TEST_F(ForecastWindow, aBalancePastTheMoneyTypeSaysSoAndTheRowsAfterItComeBackExact) {
  const QLocale before;
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
  // 600 + 600 trillion passes the type's 922,337,203,685,477.5807; the withdrawal after it and
  // a deposit of 25 come back inside.
  onlyEntries({{"2026-03-02", QVariant(), 6e14},
               {"2026-03-03", QVariant(), 6e14},
               {"2026-03-04", 6e14, QVariant()},
               {"2026-03-05", QVariant(), 25}});
  BalanceForecastWindow2* w = open();
  EXPECT_EQ(column(w, UI::RegisterColumns::fromPreferences().balance),
            (QStringList{"600,000,000,000,000.00", "> 922,337,203,685,477",
                         "600,000,000,000,000.00", "600,000,000,000,025.00"}));
  w->close();
  QLocale::setDefault(before);
}

TEST_F(ForecastWindow, anAmountNearTheMoneyTypesEndIsExactAndOnePastItIsBeyond) {
  const QLocale before;
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
  // 922,337,203,685,477.50 is held exactly; 922,337,203,685,477.58 is stored as the double
  // nearest it, .625, past the type's end (.5807), so that amount and the balance after it are
  // beyond the type. The withdrawal after it counts from the end the amount was read at, as the
  // account's balance counts it: .5807 less .0000, 0.58.
  onlyEntries({{"2026-03-02", QVariant(), 922'337'203'685'477.5},
               {"2026-03-03", 922'337'203'685'477.5, QVariant()},
               {"2026-03-04", QVariant(), 922'337'203'685'477.58},
               {"2026-03-05", 922'337'203'685'477.0, QVariant()}});
  BalanceForecastWindow2* w = open();
  EXPECT_EQ(column(w, UI::RegisterColumns::fromPreferences().balance),
            (QStringList{"922,337,203,685,477.50", "0.00", "> 922,337,203,685,477", "0.58"}));
  // The amount past the end is no figure either.
  EXPECT_EQ(column(w, UI::RegisterColumns::fromPreferences().deposit),
            (QStringList{"922,337,203,685,477.50", "", "> 922,337,203,685,477", ""}));
  w->close();
  QLocale::setDefault(before);
}

// Rows past both ends of the money type and one of 5: the forecast's last balance is the
// account's balance, 5.00, and the first row's balance is beyond the type as its withdrawal is,
// in either locale's marks.
TEST_F(ForecastWindow, theLastBalanceAfterRowsPastTheMoneyTypeIsTheAccountsBalance) {
  const QLocale before;
  for (const QLocale& locale : {QLocale(QLocale::English, QLocale::UnitedStates),
                                QLocale(QLocale::German, QLocale::Germany)}) {
    SCOPED_TRACE(locale.name().toStdString());
    QLocale::setDefault(locale);
    onlyEntries({{"2026-03-02", 1e300, QVariant()},
                 {"2026-03-03", QVariant(), 1e300},
                 {"2026-03-04", QVariant(), 5}});
    BalanceForecastWindow2* w = open();
    const UI::RegisterColumns c = UI::RegisterColumns::fromPreferences();
    EXPECT_EQ(column(w, c.balance),
              (QStringList{MoneyText::beyondAmountText(true), amount(0), amount(5)}));
    EXPECT_EQ(column(w, c.withdrawal).value(0), MoneyText::beyondAmountText(true));
    EXPECT_EQ(db->GetAccountBalances(checking, QDate()).balance, Platform::Currency::fromDouble(5));
    w->close();
  }
  QLocale::setDefault(before);
}

// A recorded entry without a date is listed with an empty date and counted, and the window
// opens with it rather than failing on it.
TEST_F(ForecastWindow, anEntryWithoutADateShowsNoDateAndCounts) {
  insert(QStringLiteral("INSERT INTO Transactions (AccountID, TransactionDate, Withdrawal, Memo, "
                        "Status, Status2) VALUES (?, NULL, 20, 'no date', 1, 0)"),
         {checking});
  BalanceForecastWindow2* w = open();
  const UI::RegisterColumns c = UI::RegisterColumns::fromPreferences();
  const QStringList memos = column(w, c.memo);
  ASSERT_EQ(memos.size(), 6);
  const int dateless = int(memos.indexOf(QStringLiteral("no date")));
  ASSERT_GE(dateless, 0);
  const QStringList dates = column(w, c.date);
  for (int r = 0; r < dates.size(); ++r)
    EXPECT_EQ(dates[r].isEmpty(), r == dateless) << r << " " << dates[r].toStdString();
  // 1000 less the 100 and 50 recorded, the 20 without a date and three rents of 300.
  EXPECT_EQ(w->ForecastList->Cell(5, c.balance), amount(1000 - 100 - 50 - 20 - 900));
  w->close();
}

TEST_F(ForecastWindow, theChartRunsFromTheForecastsStartToItsEnd) {
  // Asked from 31 March to 31 May: the list starts with the cleared entry of 2 March and ends
  // with the rent of 10 May; the chart shows 31 March to 31 May, from the balance the rows
  // before it leave (1000 - 100 - 50 - 300 = 550) to the one after the last rent.
  BalanceForecastWindow2* w = open(QDate(2026, 5, 31), QDate(2026, 3, 31));
  const UI::RegisterColumns c = UI::RegisterColumns::fromPreferences();
  ASSERT_EQ(w->ForecastList->RowCount(), 5);
  EXPECT_EQ(w->ForecastList->CellTag(0, c.date).toString(), "2026-03-02");
  const Charts::LineChart& chart = w->cForecast;
  ASSERT_GT(chart.pointCount(), 1);
  const int middle = chart.plotArea().center().y();
  QStringList first, last;
  chart.trackLine(chart.xCoor(0), middle, &first);
  chart.trackLine(chart.xCoor(chart.pointCount() - 1), middle, &last);
  ASSERT_GE(first.size(), 2);
  ASSERT_GE(last.size(), 2);
  EXPECT_EQ(first[0], "Mar 31, 2026");
  EXPECT_EQ(first[1], amount(550));
  EXPECT_EQ(last[0], "May 31, 2026");
  EXPECT_EQ(last[1], amount(-50));
  // The mouse over the chart's first point shows that legend.
  QTest::mouseMove(w->ForecastChartCanvas1, QPoint(chart.xCoor(0) / 2, middle / 2));
  EXPECT_EQ(w->mForecastChartPic, chart.trackLine(chart.xCoor(0), middle));
  // A later end date on Refresh moves the chart's end with it.
  w->EndDate->setDateValue(QDateTime(QDate(2026, 6, 30), QTime(0, 0)));
  w->PushButton1->Push();
  QStringList after;
  w->cForecast.trackLine(w->cForecast.xCoor(w->cForecast.pointCount() - 1), middle, &after);
  ASSERT_GE(after.size(), 2);
  EXPECT_EQ(after[0], "Jun 30, 2026");
  EXPECT_EQ(after[1], amount(-350));
}

TEST_F(ForecastWindow, reconciledRowsShowTheBalanceAfterEachAndTheChartStartsAfterThem) {
  // A reconciled month from an opening deposit, then an uncleared entry and a reminder.
  checking = insert(QStringLiteral("INSERT INTO Accounts (Name, Type, CurrencyID, "
                                   "InitialBalance) VALUES ('Compte courant', 0, ?, 0)"),
                    {currencyId(QStringLiteral("USD"))});
  insert(QStringLiteral("INSERT INTO Transactions (AccountID, TransactionDate, Deposit, Memo, "
                        "Status, Status2) VALUES (?, '2026-12-01', 1234.56, 'salary', 2, 0)"),
         {checking});
  tx("2026-12-03", 120, 2, "groceries");
  tx("2026-12-15", 29.99, 2, "internet");
  tx("2026-12-28", 23.15, 0, "pharmacy");
  insert(QStringLiteral("INSERT INTO Reminders (Description, ReminderDate, TransactionReminder, "
                        "AccountID, Withdrawal, Memo, Repeat) VALUES ('Rent', '2027-01-09', 1, "
                        "?, 900, 'rent', '4')"),
         {checking});
  BalanceForecastWindow2* w = open(QDate(2027, 3, 31), QDate(2026, 12, 31));
  const UI::RegisterColumns c = UI::RegisterColumns::fromPreferences();
  EXPECT_EQ(column(w, c.memo),
            (QStringList{"salary", "groceries", "internet", "pharmacy", "rent"}));
  EXPECT_EQ(column(w, c.balance), (QStringList{amount(1234.56), amount(1114.56), amount(1084.57),
                                               amount(1061.42), amount(161.42)}));
  for (int r = 0; r < w->ForecastList->RowCount(); ++r)
    EXPECT_TRUE(w->ForecastList->CellCheck(r, BalanceForecastWindow2::kIncludeColumn)) << r;
  const Charts::LineChart& chart = w->cForecast;
  ASSERT_GT(chart.pointCount(), 1);
  QStringList first;
  chart.trackLine(chart.xCoor(0), chart.plotArea().center().y(), &first);
  ASSERT_GE(first.size(), 2);
  // The forecast starts on 31 December, after every reconciled row.
  EXPECT_EQ(first[0], "Dec 31, 2026");
  EXPECT_EQ(first[1], amount(1061.42));
}

// The register's rule: each figure column (the date, the amounts, the balance) is as wide as its
// widest text, heading included, and no wider, at the first size and wider; the payee, category
// and memo share the rest, cut at a size too narrow for them and whole once the window has the
// room; the balance and the tick end inside the list, with no sideways scroll.
TEST_F(ForecastWindow, theFiguresReadWholeWithNoSpareAndTheTextsTakeTheRest) {
  // Amounts of several shapes, long names and memos, on many rows that share them.
  const qint64 payee = insert(QStringLiteral(
      "INSERT INTO Payees (Name) VALUES ('A payee with a long name, longer than most payees')"));
  for (int i = 0; i < 40; ++i)
    insert(QStringLiteral("INSERT INTO Transactions (AccountID, TransactionDate, PayeeID, "
                          "Withdrawal, Deposit, Memo, Status, Status2) VALUES (?, ?, ?, ?, ?, ?, "
                          "?, 0)"),
           {checking, QDate(2026, 2, 1).addDays(i).toString(Qt::ISODate), i % 3 ? payee : 0,
            i % 2 ? QVariant(1.37 * std::pow(10, i % 9)) : QVariant(),
            i % 2 ? QVariant() : QVariant(2.5 * std::pow(10, i * 7 % 9)),
            QString(i % 5 == 0 ? "a memo much longer than the others, as memos of a bank are"
                               : "m"),
            i % 2});
  BalanceForecastWindow2* w = open();
  const UI::RegisterColumns c = UI::RegisterColumns::fromPreferences();
  RegisterListBox* list = w->ForecastList;
  const auto need = [&](int j) { return widestCell(*list, j); };
  const auto width = [&](int j) { return list->header()->sectionSize(j); };
  const auto check = [&](const char* when) {
    SCOPED_TRACE(when);
    QCoreApplication::processEvents();
    for (const int j : {c.date, c.withdrawal, c.deposit, c.balance}) EXPECT_EQ(width(j), need(j)) << j;
    for (const int j : {c.balance, int(BalanceForecastWindow2::kIncludeColumn)})
      EXPECT_LE(list->header()->sectionViewportPosition(j) + width(j), list->viewport()->width())
          << j;
    EXPECT_EQ(list->horizontalScrollBar()->maximum(), 0);
  };
  check("first size");
  int short_ = 0;
  for (const int j : {c.payee, c.category, c.memo}) short_ += std::max(0, need(j) - width(j));
  ASSERT_GT(short_, 0) << "the texts were whole already";
  w->resize(w->width() + short_ + 40, w->height());
  check("wide enough for every text");
  for (const int j : {c.payee, c.category, c.memo}) EXPECT_GE(width(j), need(j)) << j;
}

// Beside a cut text or heading no column keeps room beyond its widest text, its heading as the
// header draws it (in the rows' type: measured bold, "Withdrawal" kept ≈16 points blank at the
// larger text beside cut securities' names): an investment's long security lines without memos,
// and a checking account's payees with long memos, at the normal and the large text, in two
// locales, in windows 820 to 1600 wide. The figures read whole throughout.
TEST_F(ForecastWindow, noColumnKeepsRoomBeyondItsTextsAsDrawnBesideACutOne) {
  const qint64 income = insert(QStringLiteral(
      "INSERT INTO Accounts (Name, Type, Expense) VALUES ('Income:Dividends', 10, 0)"));
  const struct {
    const char* name;
    QStringList payees;
    const char* memo;
  } rows[] = {
      {"security lines, no memos",
       {"Total Market Index Fund: 30.0000 @ 41.5600", "Northwind Energy: 29.0000 @ 61.2700",
        "Harbor Brokerage"},
       ""},
      {"payees with long memos",
       {"Oak Street Outfitters", "Riverside Pharmacy", "Green Grocery"},
       "Receipt 67406 for the whole week of groceries"},
  };
  const qint64 sizeBefore = Preferences::TextSize;
  const auto back = qScopeGuard([&] {
    Preferences::TextSize = sizeBefore;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
  });
  for (const auto& r : rows) {
    onlyEntries({});
    int day = 1;
    for (const QString& name : r.payees) {
      const qint64 payee = insert(QStringLiteral("INSERT INTO Payees (Name) VALUES (?)"), {name});
      insert(QStringLiteral("INSERT INTO Transactions (AccountID, TransactionDate, PayeeID, "
                            "CategoryID, Withdrawal, Deposit, Memo, Status, Status2) VALUES (?, "
                            "?, ?, ?, ?, ?, ?, 0, 0)"),
             {checking, QDate(2026, 3, day).toString(Qt::ISODate), payee, income,
              day % 2 ? QVariant(2682.04) : QVariant(), day % 2 ? QVariant() : QVariant(704.55),
              QString::fromLatin1(r.memo)});
      ++day;
    }
    for (const qint64 size : {0, 1})
      for (const QLocale& locale : {QLocale(QLocale::English, QLocale::UnitedStates),
                                    QLocale(QLocale::German, QLocale::Germany)}) {
        Preferences::TextSize = size;
        QLocale::setDefault(locale);
        BalanceForecastWindow2* w = open();
        RegisterListBox& list = *w->ForecastList;
        const int cellSize = list.HasCustomTextSize ? int(list.CustomTextSize) : 0;
        const UI::RegisterColumns c = UI::RegisterColumns::fromPreferences();
        for (const int width : {820, 1024, 1366, 1600}) {
          SCOPED_TRACE(testing::Message() << r.name << ", text size " << size << ", "
                                          << locale.name().toStdString() << ", " << width);
          w->resize(width, w->height());
          QCoreApplication::processEvents();
          const auto shown = [&](int j) { return list.header()->sectionSize(j); };
          const auto cellCut = [&](int j) {
            for (int row = 0; row < list.RowCount(); ++row)
              if (list.TextWidthNeeded(list.Cell(row, j), j, cellSize) > shown(j)) return true;
            return false;
          };
          const auto cut = [&](int j) { return drawnHeading(list, j) > shown(j) || cellCut(j); };
          // (A figure's heading may give way to the texts' least; its figures never.)
          for (const int j : {c.date, c.withdrawal, c.deposit, c.balance})
            EXPECT_FALSE(cellCut(j)) << j;
          int cutColumn = -1;
          for (int j = 0; j < BalanceForecastWindow2::kIncludeColumn; ++j)
            if (shown(j) > 0 && cut(j)) cutColumn = j;
          if (cutColumn < 0) continue;
          // A point or two the division of the room leaves.
          for (int j = 0; j < BalanceForecastWindow2::kIncludeColumn; ++j)
            if (shown(j) > 0 && !cut(j))
              EXPECT_LE(shown(j), widestCell(list, j) + 2)
                  << "column " << j << " beside cut column " << cutColumn;
        }
        w->close();
      }
  }
}

// A forecast longer than the lists measured row by row finds each column's widest cell among
// thousands drawn alike, wherever it stands: a name or memo of its own, a figure one digit
// longer than its fellows, a balance that is widest only for a while, a negative one.
TEST_F(ForecastWindow, aLongForecastMeasuresItsWidestCellsWhereverTheyStand) {
  onlyEntries({});
  const qint64 payee = insert(QStringLiteral(
      "INSERT INTO Payees (Name) VALUES ('A payee with a long name, longer than most payees')"));
  const qint64 other = insert(QStringLiteral("INSERT INTO Payees (Name) VALUES ('Shop')"));
  const qint64 category = insert(QStringLiteral(
      "INSERT INTO Accounts (Name, Type, Expense) VALUES ('Repairs of a long name', 10, 1)"));
  insert(QStringLiteral(
             "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 2999) "
             "INSERT INTO Transactions (AccountID, TransactionDate, PayeeID, Withdrawal, Deposit, "
             "CategoryID, Memo, Status, Status2) SELECT ?1, "
             "date('2024-01-01', '+' || (i / 4) || ' days'), "
             "CASE WHEN i = 1201 THEN ?2 ELSE ?3 END, "
             "CASE WHEN i = 11 THEN 5000 WHEN i = 1001 THEN 900000 WHEN i = 1703 THEN 987.65 "
             "WHEN i % 2 = 1 THEN 11.11 + i % 7 END, "
             "CASE WHEN i = 1000 THEN 900000 WHEN i % 2 = 0 THEN 12.22 + i % 5 END, "
             "CASE WHEN i = 2222 THEN ?4 END, "
             "CASE WHEN i = 1303 THEN 'a memo much longer than the others, as memos of a bank are' "
             "ELSE 'm' || (i % 10) END, 0, 0 FROM n"),
         {checking, payee, other, category});
  BalanceForecastWindow2* w = open(QDate(2026, 5, 31), QDate(2024, 1, 1));
  const UI::RegisterColumns c = UI::RegisterColumns::fromPreferences();
  RegisterListBox* list = w->ForecastList;
  ASSERT_EQ(list->RowCount(), 3000);
  const auto need = [&](int j) { return widestCell(*list, j); };
  QCoreApplication::processEvents();
  for (const int j : {c.date, c.withdrawal, c.deposit, c.balance})
    EXPECT_EQ(list->header()->sectionSize(j), need(j)) << j;
  for (const int j : {c.payee, c.category, c.memo})
    EXPECT_EQ(UI::MeasuredNeed(*list, j), need(j)) << j;
}

// The chart's dates and amounts read as the user's locale writes them, in a day-first locale
// grouping with "." and in one grouping with a blank alike.
TEST_F(ForecastWindow, theChartWritesDatesAndAmountsInTheUsersLocale) {
  const struct {
    QLocale locale;
    QString firstLabel, lastLabel, twoThousand;
  } cases[] = {
      {QLocale(QLocale::German, QLocale::Germany), "01.03", "31.05", "2.000"},
      {QLocale(QLocale::French, QLocale::France), "01/03", "31/05", QStringLiteral("2\u202F000")},
      {QLocale(QLocale::English, QLocale::UnitedStates), "3/1", "5/31", "2,000"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.locale.name().toStdString());
    QLocale::setDefault(c.locale);
    BalanceForecastWindow2* w = open();
    const Charts::LineChartOptions& drawn = w->cForecast.options();
    ASSERT_FALSE(drawn.xLabels.isEmpty());
    EXPECT_EQ(drawn.xLabels.first(), c.firstLabel);
    EXPECT_EQ(drawn.xLabels.last(), c.lastLabel);
    EXPECT_EQ(Charts::formatNumber(2000, 0, drawn.numberFormat), c.twoThousand);
    w->close();
  }
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

TEST_F(ForecastWindow, refreshTakesTheTypedEndDateAndResetsTheTicks) {
  for (const auto& [locale, typed] :
       {std::pair{QLocale(QLocale::English, QLocale::UnitedStates), QString("3/31/2026")},
        std::pair{QLocale(QLocale::German, QLocale::Germany), QString("31.03.2026")}}) {
    QLocale::setDefault(locale);
    BalanceForecastWindow2* w = open();
    clickInclude(w, 0);
    clickInclude(w, 2);
    w->activateWindow();
    w->EndDate->setFocus();
    w->EndDate->selectAll();
    QTest::keyClicks(w->EndDate, typed);
    w->PushButton1->Push();
    EXPECT_EQ(w->mEndDate, QDate(2026, 3, 31)) << typed.toStdString();
    EXPECT_EQ(w->ForecastList->RowCount(), 3);
    EXPECT_TRUE(w->ForecastList->CellCheck(0, BalanceForecastWindow2::kIncludeColumn));
    EXPECT_TRUE(w->ForecastList->CellCheck(2, BalanceForecastWindow2::kIncludeColumn));
    w->close();
  }
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

TEST_F(ForecastWindow, theFrameIsRememberedAndAMaximizedCloseKeepsTheNormalOne) {
  BalanceForecastWindow2* w = open();
  const QSize first = w->size();
  const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
  w->setGeometry(area.left() + 10, area.top() + 20, 700, 400);
  w->close();
  EXPECT_EQ(Preferences::ForecastWindowWidth, 700);
  EXPECT_EQ(Preferences::ForecastWindowHeight, 400);
  EXPECT_FALSE(Preferences::ForecastWindowMaximized);

  w = open();
  EXPECT_EQ(w->size(), QSize(700, 400));
  w->showMaximized();
  ASSERT_WAIT_TRUE(w->mState.mMaximized, 5000);
  w->close();
  EXPECT_TRUE(Preferences::ForecastWindowMaximized);
  EXPECT_EQ(Preferences::ForecastWindowWidth, 700);

  // A frame reaching one point past the available area is not applied.
  Preferences::ForecastWindowMaximized = false;
  Preferences::ForecastWindowLeft = area.left() + area.width() - 699;
  w = open();
  EXPECT_EQ(w->size(), first);
  w->close();
}

TEST_F(ForecastWindow, closingTheFileClosesItsForecastWindows) {
  QPointer<BalanceForecastWindow2> a = open(), b = open();
  EXPECT_EQ(BalanceForecastWindow2::WindowsOf(db).size(), 2);
  file->Close();
  EXPECT_WAIT_TRUE(a.isNull() && b.isNull(), 5000);
}

}  // namespace
