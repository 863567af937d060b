// How the register looks without changing data: the today line and where projected rows begin,
// grey projected text, the totals of the rows a user selects in the status bar, and the status
// bar's date-range link and click, on a real data file.
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPalette>

#include "Pictures.h"
#include "RegisterFixtures.h"
#include "datagen/DataGenerator.h"
#include "mainwindow/pages/RegisterPage.h"
#include "mainwindow/register/RegisterPainting.h"
#include "platform/listbox/CellGraphics.h"
#include "platform/services/Clock.h"
#include "platform/statusbar/StatusBar.h"
#include "ui/AmountFormat.h"
#include "ui/ThemeColours.h"
#include "ui/WindowOpening.h"
#include "ui/controls/ButtonBars.h"
#include "ui/controls/CustomPushButton.h"
#include "ui/controls/RegisterListBox.h"
#include "ui/dialogs/winDateRange.h"
#include "ui/register/RegisterFill.h"

namespace {

using RegisterPane::LinePlace;
using RegisterPane::LineRow;

// ---- The line, as a function of the rows ----------------------------------------------------

// One row: "p" a projected row, "t" a transaction, "-" the blank entry row (no tag, no date);
// the date follows.
LineRow row(const char* kind, const char* date = "") {
  LineRow r;
  r.hasTag = kind[0] != '-';
  r.projected = kind[0] == 'p';
  r.date = QString::fromLatin1(date);
  r.hasDate = !r.date.isEmpty();
  return r;
}

// The places of every row as one text: "." none, "T" top, "B" bottom.
QString places(const std::vector<LineRow>& rows, bool byDate, bool descending) {
  const QString today = QStringLiteral("2026-01-10");
  QString out;
  const int n = int(rows.size());
  for (int i = 0; i < n; ++i) {
    const int other = descending ? i - 1 : i + 1;
    const LineRow neighbour = other >= 0 && other < n ? rows[size_t(other)] : LineRow();
    switch (
        RegisterPane::todayLinePlace(byDate, descending, i, n, rows[size_t(i)], neighbour, today)) {
      case LinePlace::None:
        out += u'.';
        break;
      case LinePlace::Top:
        out += u'T';
        break;
      case LinePlace::Bottom:
        out += u'B';
        break;
    }
  }
  return out;
}

TEST(RegisterTodayLine, sitsBetweenPastAndFutureAndWhereProjectedRowsBegin) {
  const std::vector<LineRow> ascending = {row("t", "2026-01-01"), row("t", "2026-01-05"),
                                          row("t", "2026-01-10"), row("t", "2026-01-12"),
                                          row("t", "2026-01-20")};
  std::vector<LineRow> descending(ascending.rbegin(), ascending.rend());
  struct Case {
    const char* what;
    std::vector<LineRow> rows;
    bool byDate;
    bool descending;
    const char* expected;
  };
  const Case cases[] = {
      {"sorted by payee: none", ascending, false, false, "....."},
      {"ascending: under the last row dated today", ascending, true, false, "..B.."},
      {"descending: over the newest row dated today", descending, true, true, "..T.."},
      {"only row 0 is past: row 0 never carries it",
       {row("t", "2026-01-02"), row("t", "2026-01-11"), row("t", "2026-01-12")},
       true,
       false,
       "..."},
      {"past rows then projected rows: one line",
       {row("t", "2026-01-01"), row("t", "2026-01-05"), row("p", "2026-01-15"),
        row("p", "2026-02-15")},
       true,
       false,
       ".B.."},
      {"future real rows then projected rows: two lines",
       {row("t", "2026-01-01"), row("t", "2026-01-05"), row("t", "2026-01-12"),
        row("p", "2026-01-15")},
       true,
       false,
       ".BB."},
      {"the same, descending",
       {row("p", "2026-01-15"), row("t", "2026-01-12"), row("t", "2026-01-05"),
        row("t", "2026-01-01")},
       true,
       true,
       ".TT."},
      {"the blank entry row: skipped, and no neighbour for the row above it",
       {row("t", "2026-01-01"), row("t", "2026-01-05"), row("-")},
       true,
       false,
       "..."},
  };
  for (const Case& c : cases)
    EXPECT_EQ(places(c.rows, c.byDate, c.descending), QString::fromLatin1(c.expected)) << c.what;
}

// ---- The register on a real file -------------------------------------------------------------

using RegisterLookTest = RegisterTest::SmallRegisterFixture;

TEST_F(RegisterLookTest, theSelectedRowsAreTotalledInTheStatusBar) {
  openRegister(501);
  ASSERT_EQ(list()->RowCount(), 5);
  const int w10 = rowOf("1"), d5a = rowOf("2"), d5b = rowOf("3"), w7 = rowOf("4");
  const int split = rowOf("5;91");
  ASSERT_GE(split, 0) << "the savings transaction's split shows as a line of checking";
  const QString deposit30 = list()->Cell(split, int(UI::GetDepositColumn()));
  ASSERT_EQ(deposit30, QStringLiteral("30.00"));

  struct Case {
    const char* what;
    std::vector<int> rows;
    double withdrawals;
    double deposits;
  };
  const Case cases[] = {
      {"one withdrawal and two deposits", {w10, d5a, d5b}, -10, 10},
      {"two withdrawals", {w10, w7}, -17, 0},
      {"a split line counts with its own amount", {d5a, split}, 0, 35},
      {"one row: totalled, but not shown", {w7}, -7, 0},
  };
  for (const Case& c : cases) {
    click(c.rows.front());
    for (size_t i = 1; i < c.rows.size(); ++i) click(c.rows[i], Qt::ControlModifier);
    ASSERT_EQ(list()->SelCount(), int(c.rows.size())) << c.what;
    EXPECT_EQ(window->registerPage()->SelectedWithdrawals(),
              Platform::Currency::fromDouble(c.withdrawals))
        << c.what;
    EXPECT_EQ(window->registerPage()->SelectedDeposits(),
              Platform::Currency::fromDouble(c.deposits))
        << c.what;
    if (c.rows.size() >= 2) {
      const QString expected =
          QStringLiteral("%1 selected (Withdrawal: %2, Deposit: %3)")
              .arg(c.rows.size())
              .arg(UI::FormatAmount(Platform::Currency::fromDouble(c.withdrawals), false, -1),
                   UI::FormatAmount(Platform::Currency::fromDouble(c.deposits), false, -1));
      EXPECT_TRUE(statusLeft().endsWith(expected)) << c.what << ": " << statusLeft().toStdString();
    } else {
      EXPECT_TRUE(statusLeft().contains(QStringLiteral("Transaction count: 5")))
          << c.what << ": " << statusLeft().toStdString();
      EXPECT_TRUE(window->StatusBar1->HasLink(0)) << c.what;
    }
  }
  // Deselecting every row: both totals back to 0.
  click(w7, Qt::ControlModifier);
  EXPECT_EQ(list()->SelCount(), 0);
  EXPECT_EQ(window->registerPage()->SelectedWithdrawals(), Platform::Currency());
  EXPECT_EQ(window->registerPage()->SelectedDeposits(), Platform::Currency());
}

// The all-transactions register totals a brokerage's rows as the brokerage's own register
// counts them: what moves none of its cash (a reinvested dividend, a buy settled through
// checking, a plain transfer typed there) adds nothing to the selection.
TEST_F(RegisterLookTest, theAllTransactionsRegisterTotalsEachRowAsItsOwnAccountCountsIt) {
  exec(
      "INSERT INTO Accounts (ID, Name, Type, CurrencyID, InitialBalance) VALUES "
      "(503, 'Brokerage', 6, (SELECT ID FROM Currencies WHERE BaseCurrency = 1), 0)");
  exec("INSERT INTO Investments (ID, Name) VALUES (650, 'Acme')");
  exec(
      "INSERT INTO Transactions (ID, AccountID, TransactionDate, CategoryID, Withdrawal, Deposit, "
      "InvestmentTransaction, InvestmentID, InvestmentAction) VALUES "
      "(20, 503, '2026-01-05', NULL, 250, NULL, 1, 650, 0), "       // buy
      "(21, 503, '2026-01-05', NULL, NULL, 12, 1, 650, 2), "        // dividend
      "(22, 503, '2026-01-05', NULL, NULL, 40, 1, 650, 3), "        // reinvested dividend
      "(23, 503, '2026-01-05', 501, 100, NULL, 1, 650, 0), "        // buy settled through checking
      "(24, 503, '2026-01-05', 501, NULL, 500, 1, NULL, 7), "       // deposit from checking
      "(25, 503, '2026-01-05', 501, 30, NULL, NULL, NULL, NULL), "  // plain transfer out
      "(26, 503, '2026-01-05', 501, NULL, 80, NULL, NULL, NULL)");  // plain transfer in
  openRegister(0);
  ASSERT_EQ(list()->RowCount(), 12);
  click(0);
  list()->setFocus();
  QTest::keyClick(list(), Qt::Key_A, Qt::ControlModifier);
  QCoreApplication::processEvents();
  ASSERT_EQ(list()->SelCount(), 12);
  // Checking's 10.00 and 7.00 out and 5.00 in twice, savings' 30.00 out, the brokerage's buy of
  // 250.00, its dividend of 12.00 and its deposit of 500.00.
  const Platform::Currency out = Platform::Currency::fromDouble(-297),
                           in = Platform::Currency::fromDouble(522);
  EXPECT_EQ(window->registerPage()->SelectedWithdrawals(), out);
  EXPECT_EQ(window->registerPage()->SelectedDeposits(), in);
  const QString expected =
      QStringLiteral("12 selected (Withdrawal: %1, Deposit: %2)")
          .arg(UI::FormatAmount(out, false, -1), UI::FormatAmount(in, false, -1));
  EXPECT_TRUE(statusLeft().endsWith(expected)) << statusLeft().toStdString();
}

TEST_F(RegisterLookTest, theStatusBarOpensTheDateRangeOnlyWhileItShowsIt) {
  openRegister(501);
  int shown = 0;
  bool confirm = false;
  UI::ScopedModalHandler handler([&](QWidget* w) {
    auto* dialog = qobject_cast<winDateRange*>(w);
    ASSERT_TRUE(dialog);
    ++shown;
    // This month only leaves out nothing here; hiding cleared shows the refresh.
    dialog->chkHideCleared->setChecked(true);
    (confirm ? dialog->OKCancelButtonsContainer1->OKButton()
             : dialog->OKCancelButtonsContainer1->CancelButton())
        ->click();
  });
  Platform::StatusBar* bar = window->StatusBar1;
  const auto clickPart = [&](int part) {
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->PartRect(part).center());
    QCoreApplication::processEvents();
  };
  exec("UPDATE Transactions SET Status = 1 WHERE ID = 1");
  clickPart(1);
  EXPECT_EQ(shown, 0) << "part 1";
  click(rowOf("1"));
  click(rowOf("2"), Qt::ControlModifier);
  clickPart(0);
  EXPECT_EQ(shown, 0) << "two rows selected: part 0 shows totals";

  click(rowOf("2"));
  clickPart(0);
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(list()->RowCount(), 5) << "cancelled: no refresh";
  EXPECT_FALSE(Preferences::RegisterHideCleared);

  confirm = true;
  clickPart(0);
  EXPECT_EQ(shown, 2);
  EXPECT_EQ(list()->RowCount(), 4) << "confirmed: the register rebuilt without cleared rows";

  window->SwitchPage(1, -1, -1, false);
  clickPart(0);
  EXPECT_EQ(shown, 2) << "another page";
}

// Paints one cell of a register row into a picture, as the list does for its background.
QImage paintCell(RegisterListBox& list, int row, bool* answered = nullptr) {
  QImage image(40, 20, QImage::Format_ARGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  Platform::CellGraphics g(painter, image.width(), image.height(), QFont(), Qt::black);
  const bool painted = RegisterPane::paintTodayLine(list, g, row, list.Columns().date);
  if (answered) *answered = painted;
  painter.end();
  return image;
}

TEST_F(RegisterLookTest, theTodayLineIsABlueBandOverTheSelectionWithTheGridLineBesideIt) {
  Preferences::ShowFutureTransactions = 1;
  exec(
      "INSERT INTO Reminders (ID, ReminderDate, TransactionReminder, AccountID, PayeeID, "
      "Withdrawal, Repeat) VALUES (71, '2026-01-25', 1, 501, 601, 50, '2,0,25')");
  openRegister(501);
  // Ascending: 2, 3, 4 Jan, the split on 6 Jan, 20 Jan, then the projected row on 25 Jan.
  const int lastPast = rowOf("5;91");
  const int lastReal = rowOf("4");
  const int projected = rowOf("reminder;71");
  ASSERT_EQ(lastReal, lastPast + 1);
  ASSERT_EQ(projected, lastReal + 1);
  const QColor blue(0x00, 0x6F, 0xF5);

  bool answered = true;
  paintCell(*list(), rowOf("2"), &answered);
  EXPECT_FALSE(answered) << "rows away from the boundaries paint as usual";
  for (const int r : {lastPast, lastReal}) {
    const QImage cell = paintCell(*list(), r, &answered);
    EXPECT_TRUE(answered) << r;
    EXPECT_EQ(cell.pixelColor(10, 19), blue) << r;
    EXPECT_EQ(cell.pixelColor(10, 17), blue) << r;
    EXPECT_NE(cell.pixelColor(10, 16), blue) << r;
    // The vertical grid line stops where the band starts.
    EXPECT_EQ(cell.pixelColor(39, 5), list()->CustomGridLineColor) << r;
    EXPECT_EQ(cell.pixelColor(39, 18), blue) << r;
  }

  // A selected row keeps its highlight under the band, active or not.
  list()->ListIndex(lastPast);
  for (const bool active : {true, false}) {
    list()->IgnoreLostFocus = true;
    list()->IsActive(active);
    const QImage cell = paintCell(*list(), lastPast);
    const QColor highlight =
        active ? OSTheme::GetHighlightColor() : OSTheme::GetHighlightInactiveColor();
    EXPECT_EQ(cell.pixelColor(10, 5).rgb(), highlight.rgb()) << active;
    EXPECT_EQ(cell.pixelColor(10, 19), blue) << active;
  }

  // Sorted by payee: no line anywhere.
  Preferences::RegisterSortColumn = list()->Columns().payee;
  for (int r = 0; r < list()->RowCount(); ++r) {
    paintCell(*list(), r, &answered);
    EXPECT_FALSE(answered) << r;
  }

  // Projected rows are grey in every column, the amounts included; others keep their colour.
  for (const int column : {0, int(UI::GetWithdrawalColumn())}) {
    QImage image(10, 10, QImage::Format_ARGB32);
    QPainter painter(&image);
    Platform::CellGraphics g(painter, 10, 10, QFont(), Qt::red);
    RegisterPane::paintProjectedText(*list(), g, projected);
    EXPECT_EQ(g.ForeColor(), QColor(0x80, 0x80, 0x80)) << column;
    g.ForeColor(Qt::red);
    RegisterPane::paintProjectedText(*list(), g, lastReal);
    EXPECT_EQ(g.ForeColor(), QColor(Qt::red)) << column;
  }
}

TEST_F(RegisterLookTest, atTheDefaultSizeEveryRegisterShowsItsDatesAndAmountsWhole) {
  exec("INSERT INTO Payees (ID, Name) VALUES (603, 'Oak Street Market')");
  exec("INSERT INTO Accounts (ID, Name, Type, Expense) VALUES (701, 'Groceries', 10, 1)");
  exec("INSERT INTO Transactions (ID, AccountID, TransactionDate, PayeeID, CategoryID, Withdrawal, "
       "Deposit) VALUES (6, 501, '2026-01-05', 603, 701, 1234.56, NULL), "
       "(7, 502, '2026-01-07', 602, NULL, NULL, 2600)");
  // The all-accounts register, then one account's, at the window's first size.
  for (const qint64 account : {0, 501}) {
    SCOPED_TRACE(account);
    openRegister(account, 1110);
    const UI::RegisterColumns c = UI::RegisterColumns::fromPreferences();
    std::vector<int> whole = {c.date, c.withdrawal, c.deposit};
    // With nothing in the memo and tags, the payee and the category take their room.
    whole.push_back(c.payee);
    whole.push_back(c.category);
    for (const int column : whole) {
      EXPECT_LE(list()->HeadingWidthNeeded(column), list()->ColumnWidthActual(column))
          << list()->Heading(column).toStdString();
      for (int r = 0; r < list()->RowCount(); ++r)
        EXPECT_LE(list()->CellWidthNeeded(r, column), list()->ColumnWidthActual(column))
            << list()->Cell(r, column).toStdString() << " in " << list()->ColumnWidths().toStdString();
    }
  }
}

TEST_F(RegisterLookTest, theMarksFollowTheAppearance) {
  openRegister(501);
  Platform::StatusBar* bar = window->StatusBar1;
  EXPECT_TRUE(bar->HasLink(0));
  EXPECT_FALSE(bar->PlainText(0).contains(QStringLiteral("Customize")));
  for (const bool dark : {false, true}) {
    RegisterPane::applyRegisterMarks(*list(), dark);
    RegisterPane::applyDateRangeLink(*bar, dark);
    EXPECT_EQ(list()->CustomGridLineColor, QColor(QRgb(dark ? 0x4C4C4C : 0xE7E9ED)));
    EXPECT_EQ(RegisterPane::dateRangeLinkColor(dark), QColor(dark ? Qt::white : Qt::blue));
  }
}

// Pictures of the register with its today line, a selection and the status bar totals, light
// and dark, on the small file and on the generated one, into the folder CW_PAGE_SHOTS names.
// On request: scripts/pictures.
class RegisterPictures : public RegisterLookTest {
 protected:
  // Shoots each appearance after `show` has put the register on screen; `select` then makes
  // the selection of the second picture.
  void shoot(const QString& name, const std::function<void()>& show,
             const std::function<void()>& select) {
    const QString folder = qEnvironmentVariable("CW_PAGE_SHOTS", QStringLiteral("/tmp/cw-pages"));
    QDir().mkpath(folder);
    const QPalette light = QApplication::palette();
    for (const bool dark : {false, true}) {
      if (dark) {
        QPalette p = light;
        for (const auto role : {QPalette::Window, QPalette::Button})
          p.setColor(role, QColor(0x20, 0x20, 0x20));
        for (const auto role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
          p.setColor(role, Qt::white);
        p.setColor(QPalette::Base, QColor(0x10, 0x10, 0x10));
        QApplication::setPalette(p);
      }
      window.reset();
      showAt(1500, 766);
      window->InitiateWindow();
      show();
      const QString mode = dark ? QStringLiteral("-dark.png") : QStringLiteral("-light.png");
      window->grab().save(folder + QLatin1Char('/') + name + QStringLiteral("-line") + mode);
      select();
      window->grab().save(folder + QLatin1Char('/') + name + QStringLiteral("-totals") + mode);
    }
    QApplication::setPalette(light);
  }
};

CW_PICTURE(RegisterPictures, smallFile) {
  Preferences::ShowFutureTransactions = 1;
  exec(
      "INSERT INTO Reminders (ID, ReminderDate, TransactionReminder, AccountID, PayeeID, "
      "Withdrawal, Repeat) VALUES (71, '2026-01-25', 1, 501, 601, 50, '2,0,25')");
  shoot(
      QStringLiteral("register-small"),
      [&] {
        openRegister(501);
        click(rowOf("4"));
      },
      [&] {
        click(rowOf("1"), Qt::ControlModifier);
        click(rowOf("2"), Qt::ControlModifier);
      });
}

CW_PICTURE(RegisterPictures, generatedFile) {
  const Bench::GeneratedDataFile file =
      Bench::generateDataFile(tempPath(QStringLiteral("Generated.cwd")));
  ASSERT_FALSE(file.path.isEmpty());
  db = std::make_shared<Data::CWDatabase>();
  db->setDatabaseFile(file.path);
  ASSERT_TRUE(db->Connect());
  app().MainDatabase = db;
  // Today just before the post-dated cheques and the reminders of the generated file.
  Platform::Clock::setNow(QDateTime(QDate(2025, 3, 7), QTime(9, 0)));
  Preferences::ShowFutureTransactions = 1;
  for (const bool descending : {false, true}) {
    Preferences::RegisterSortDescending = descending;
    shoot(
        descending ? QStringLiteral("register-generated-descending")
                   : QStringLiteral("register-generated"),
        [&] { openRegister(file.checking); },
        [&] {
          // Three rows from the one selected at today, which the refresh brought into view.
          const int first = std::max(list()->ListIndex() - 1, 0);
          click(first);
          click(first + 1, Qt::ShiftModifier);
          click(first + 2, Qt::ShiftModifier);
          QCoreApplication::processEvents();
        });
  }
}

}  // namespace
