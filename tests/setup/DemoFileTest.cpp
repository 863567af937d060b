// The demo data file: the bundle's generated file and its shape, the date shift with a set
// clock (month ends, January, other years, time of day, a second shift), and the Demo button:
// the marked copy it opens, its failures, and the copy it leaves no file open behind.
#include <gtest/gtest.h>

#include <QLocale>
#include <QTest>
#include <QTimer>

#include "SetupTestSupport.h"
#include "core/strings/Strings.h"
#include "data/DemoFile.h"
#include "data/Schema.h"
#include "entities/investments/Holdings.h"
#include "forecast/BalanceForecastWindow2.h"
#include "mainwindow/reminders/ReminderPane.h"
#include "scheduling/AdvanceReminder.h"
#include "setup/DemoDates.h"
#include "ui/AmountFormat.h"
#include "ui/WindowOpeners.h"
#include "ui/controls/CustomDateControl.h"
#include "ui/controls/CustomPushButton.h"
#include "ui/controls/RegisterListBox.h"
#include "ui/register/RegisterFill.h"

namespace {

// Takes the folder straight from the build's macro, past the App override, so it still names the
// real bundle file after ownBundle has pointed the program elsewhere. Tests that change the data
// work on a copy of it.
QString bundleDemoFile() {
  return QDir(QStringLiteral(CW_TEST_BUNDLE_RESOURCES))
      .filePath(QStringLiteral("Demo Database.cwd"));
}

// Null means that Connect refused the file, so a caller checks the pointer before it reads through
// it. The connection is separate from the program's own MainDatabase.
std::unique_ptr<Data::CWDatabase> connect(const QString& path) {
  auto db = std::make_unique<Data::CWDatabase>();
  db->setDatabaseFile(path);
  if (!db->Connect()) return nullptr;
  return db;
}

// For results that are one whole number, such as COUNT(*). A date or other text is read from
// SelectValue directly, as the check of LastUpdateDate does.
qint64 value(Data::CWDatabase& db, const QString& sql) { return db.SelectValue(sql).toLongLong(); }

class DemoFileTest : public SetupTest::WelcomeTest {
 protected:
  void SetUp() override {
    WelcomeTest::SetUp();
    // Points the program at the real resources, which the Demo button needs to find the demo file.
    // It comes after the base SetUp; a test that wants another bundle replaces it through
    // ownBundle.
    App::setBundleResourcesFolderOverride(QStringLiteral(CW_TEST_BUNDLE_RESOURCES));
  }
  void TearDown() override {
    // The override is set on App and not held by the fixture, so it would outlast this test, along
    // with any folder that ownBundle put there.
    App::setBundleResourcesFolderOverride(QString());
    WelcomeTest::TearDown();
  }
  // A bundle folder of the test's own, holding a copy of the demo file (or nothing).
  QString ownBundle(bool withDemo) {
    // The returned path is where the demo file belongs in the new folder. With withDemo false
    // nothing lies there, and the program is still pointed at that empty folder.
    const QString folder = tempPath(QStringLiteral("bundle"));
    QDir().mkpath(folder);
    if (withDemo) QFile::copy(bundleDemoFile(), QDir(folder).filePath(Data::DemoFileName()));
    App::setBundleResourcesFolderOverride(folder);
    return QDir(folder).filePath(Data::DemoFileName());
  }
  WelcomeWindow* openWelcome() {
    // Uses the opener that InstallSetupWindows registered in the base SetUp, so the window is made
    // as the program makes it. The caller does not delete it: the base TearDown hides and deletes
    // the top-level windows that are left.
    QWidget* w = UI::windowOpeners().Find<UI::MakeWindow>(QStringLiteral("WelcomeWindow"))();
    UI::OpenWindow(w, false, false, nullptr);
    return qobject_cast<WelcomeWindow*>(w);
  }
};

TEST_F(DemoFileTest, theBundledDemoIsARealisticHouseholdOfAprilAndMay2012) {
  auto db = connect(bundleDemoFile());
  ASSERT_TRUE(db) << bundleDemoFile().toStdString();
  EXPECT_TRUE(Data::IsDemoFile(db.get()));
  EXPECT_EQ(value(*db, QStringLiteral("SELECT SchemaVersion FROM Hollenmark")),
            Data::kSchemaVersion);
  // Types 0 to 6 must each have at least one account. Type 10 is kept out of this loop because
  // those rows are the categories, checked by name next.
  for (int type = 0; type <= 6; ++type)
    EXPECT_GT(value(*db, QStringLiteral("SELECT COUNT(*) FROM Accounts WHERE Type = %1").arg(type)),
              0)
        << "account type " << type;
  // The names come from the program's own strings, so a renamed string without a rebuilt demo file
  // fails here. The count must be exactly 1: a missing category gives 0 and a doubled one 2. A
  // name is made fit for the quoted SQL text before it goes in.
  for (const QString& name : {Strings::kGroceries(), Strings::kDiningOut(), Strings::kSalary(),
                              Strings::kPetCare(), Strings::kRetirementIncome()})
    EXPECT_EQ(
        value(*db, QStringLiteral("SELECT COUNT(*) FROM Accounts WHERE Type = 10 AND Name = '%1'")
                       .arg(Data::MakeTextDBFriendly(name))),
        1)
        << name.toStdString();
  EXPECT_GT(value(*db, QStringLiteral("SELECT COUNT(*) FROM Payees")), 10);
  EXPECT_GT(value(*db, QStringLiteral("SELECT COUNT(*) FROM Splits WHERE TransactionID > 0")), 10);
  EXPECT_GT(
      value(*db, QStringLiteral("SELECT COUNT(*) FROM TransactionTags WHERE TransactionID > 0")),
      5);
  // Rows whose CategoryID points at an account of another type than 10, that is, at an account and
  // not at a category.
  EXPECT_GT(value(*db, QStringLiteral("SELECT COUNT(*) FROM Transactions WHERE CategoryID IN "
                                      "(SELECT ID FROM Accounts WHERE Type <> 10)")),
            5);
  EXPECT_EQ(value(*db, QStringLiteral("SELECT COUNT(*) FROM Budgets")), 1);
  EXPECT_GT(value(*db, QStringLiteral("SELECT COUNT(*) FROM BudgetItems")), 5);
  const qint64 reminders = value(*db, QStringLiteral("SELECT COUNT(*) FROM Reminders"));
  EXPECT_GT(reminders, 3);
  // Compared with the count of all reminders, so not one may lie outside May 2012. The shift
  // leaves reminders of other months where they are, so a stray one would stay in 2012.
  EXPECT_EQ(value(*db, QStringLiteral(
                           "SELECT COUNT(*) FROM Reminders WHERE ReminderDate LIKE '2012-05-%'")),
            reminders);
  const qint64 transactions = value(*db, QStringLiteral("SELECT COUNT(*) FROM Transactions"));
  EXPECT_GT(transactions, 200);
  EXPECT_GT(
      value(*db, QStringLiteral(
                     "SELECT COUNT(*) FROM Transactions WHERE TransactionDate LIKE '2012-04-%'")),
      50);
  EXPECT_GT(
      value(*db, QStringLiteral(
                     "SELECT COUNT(*) FROM Transactions WHERE TransactionDate LIKE '2012-05-%'")),
      50);
  // April and May together must make up every transaction. The shift moves those two months only,
  // so a row dated 2012-03-31, say, would stay behind in the opened demo.
  EXPECT_EQ(
      value(*db, QStringLiteral(
                     "SELECT COUNT(*) FROM Transactions WHERE TransactionDate LIKE '2012-04-%' "
                     "OR TransactionDate LIKE '2012-05-%'")),
      transactions);
}

TEST_F(DemoFileTest, theBundledDemoNeverSellsSharesItDoesNotHold) {
  auto db = connect(bundleDemoFile());
  ASSERT_TRUE(db);
  // Every security's shares after each of its rows, in the register's order (date, then entry).
  const QString running = QStringLiteral(
      "SELECT InvestmentID, SUM(CASE WHEN InvestmentAction IN (0, 3, 5, 10) THEN "
      "InvestmentQuantity WHEN InvestmentAction IN (1, 4, 11) THEN -InvestmentQuantity ELSE 0 "
      "END) OVER (PARTITION BY InvestmentID ORDER BY TransactionDate, ID) AS Shares "
      "FROM Transactions WHERE InvestmentID IS NOT NULL");
  // Actions 0, 3, 5 and 10 add shares, and 1, 4 and 11 take them away. The window sum runs from a
  // security's first row to the current one: 10 bought, 4 sold and 7 sold give 10, 6 and -1, and
  // the last row would be counted here. On one day the lower ID goes first, so a sale entered
  // before its purchase also fails. A total of exactly 0 is allowed.
  EXPECT_EQ(value(*db, QStringLiteral("SELECT COUNT(*) FROM (%1) WHERE Shares < 0").arg(running)),
            0);
  // The demo still sells: some rows take shares away.
  EXPECT_GT(value(*db, QStringLiteral("SELECT COUNT(*) FROM Transactions WHERE InvestmentAction "
                                      "IN (1, 11) AND InvestmentQuantity > 0")),
            0);
}

// Shares moved in are paid for and shares moved out received, as the investment editor books
// them; so the portfolio counts what they cost. Booked the other way, the demo's
// sales of shares moved in left Fabrikam Robotics and Harbor Industries with a negative cost
// basis and a % gain of the wrong sign.
TEST_F(DemoFileTest, theBundledDemosShareMovesAreBookedAsTheEditorBooksThemAndCountInTheBasis) {
  auto db = connect(bundleDemoFile());
  ASSERT_TRUE(db);
  // Action 10 moves shares in and action 11 moves them out. A move in may carry no deposit and a
  // move out no withdrawal; either would turn the sign of what the move adds to the basis.
  EXPECT_EQ(value(*db, QStringLiteral("SELECT COUNT(*) FROM Transactions WHERE InvestmentAction "
                                      "= 10 AND Deposit IS NOT NULL")),
            0);
  EXPECT_EQ(value(*db, QStringLiteral("SELECT COUNT(*) FROM Transactions WHERE InvestmentAction "
                                      "= 11 AND Withdrawal IS NOT NULL")),
            0);
  const Investments::Holdings holdings =
      Investments::LoadHoldings(*db, -1, Investments::HoldingsShown::InPortfolio);
  QMap<QString, qint64> basis;  // in ten-thousandths
  for (const Investments::Holding& h : holdings.rows) {
    SCOPED_TRACE(h.security.name.toStdString());
    basis.insert(h.security.name, h.costBasis.AsInt());
    EXPECT_GT(h.costBasis.AsDbl(), 0);
    // With a basis above 0, checked just before, the percentage must have the sign of the gain. A
    // gain of exactly 0 makes both sides false and passes.
    EXPECT_EQ(h.gain.AsDbl() < 0, h.percentGain < 0);
  }
  // By hand from the demo's rows. Fabrikam: bought 31.50, sold 26.67, 381.24 moved in, sold
  // 304.77. Harbor: 880.09 moved in, sold 704.55 (its reinvested dividend books no payment).
  EXPECT_EQ(basis.value(QStringLiteral("Fabrikam Robotics")), 813000);
  EXPECT_EQ(basis.value(QStringLiteral("Harbor Industries")), 1755400);
}

TEST_F(DemoFileTest, aDateMovesToTheTargetMonthAndNeverPastItsLastDay) {
  // Of the target only the year and month count; the day comes from the date, cut to the length of
  // the target month.
  struct Case {
    QDate date, target, expected;
  };
  // The 31st moved to June becomes min(31, 30) = 30. The 30th moved to February becomes 28 in 2026
  // and 29 in the leap year 2024. The 14th and the 1st fit every month and stay as they are.
  for (const Case& c : {Case{{2012, 5, 14}, {2026, 3, 1}, {2026, 3, 14}},
                        Case{{2012, 5, 31}, {2026, 6, 1}, {2026, 6, 30}},
                        Case{{2012, 4, 30}, {2026, 2, 1}, {2026, 2, 28}},
                        Case{{2012, 4, 30}, {2024, 2, 1}, {2024, 2, 29}},
                        Case{{2012, 4, 1}, {2025, 12, 1}, {2025, 12, 1}}})
    EXPECT_EQ(Setup::MoveToMonth(c.date, c.target), c.expected) << c.date.toString().toStdString();
  // Stored dates are text and may carry a time. Only the date part moves, the time stays as
  // written, and text that is no date comes back unchanged.
  EXPECT_EQ(Setup::MoveStoredDate(QStringLiteral("2012-05-14 10:30:00"), QDate(2026, 1, 1)),
            QStringLiteral("2026-01-14 10:30:00"));
  EXPECT_EQ(Setup::MoveStoredDate(QStringLiteral("not a date"), QDate(2026, 1, 1)),
            QStringLiteral("not a date"));
}

TEST_F(DemoFileTest, theShiftMovesAprilAndMay2012AndNothingElse) {
  const QString path = tempPath(QStringLiteral("shift.cwd"));
  auto db = Data::CWDatabase::CreateNewDatabase(path);
  ASSERT_TRUE(db);
  // Five of the dates lie in April or May 2012, among them both month ends and one with a time.
  // The other three miss by the month or by the year alone, so a shift that matched only one of
  // the two would move them.
  const char* transactionDates[] = {"2012-05-14", "2012-04-14",         "2012-05-31",
                                    "2012-04-30", "2012-03-10",         "2011-05-14",
                                    "2013-04-01", "2012-05-02 10:30:00"};
  for (const char* d : transactionDates)
    db->SQLExecuteSafe(
        QStringLiteral("INSERT INTO Transactions (AccountID, TransactionDate, Withdrawal) "
                       "VALUES (1, ?, 5)"),
        {QString::fromLatin1(d)}, Data::CommitFlag::Yes);
  // The May reminder is the one expected to move. The April one and the end date in December show
  // that the shift leaves other reminder dates alone.
  db->SQLExecuteSafe(
      QStringLiteral("INSERT INTO Reminders (Description, ReminderDate, EndDate, Repeat) VALUES "
                     "('May', '2012-05-20', '2012-12-31', '2,1,20'), "
                     "('April', '2012-04-20', NULL, '2,1,20')"),
      Data::CommitFlag::Yes);
  // Fields are numbered from 1. The queries order by ID, which is the order of insertion, so each
  // list can be compared with the expected one place by place.
  auto dates = [&db](const QString& sql) {
    QStringList out;
    for (auto rs = db->SQLSelectSafe(sql); !rs->AfterLastRow(); rs->MoveNext())
      out.append(rs->IdxField(1).StringValue());
    return out;
  };

  // May goes to the month of today and April to the month before. With today 2026-01-15, 14 May
  // becomes 2026-01-14 and 14 April becomes 2025-12-14, over the turn of the year. In March the
  // 30th of April is cut to 2026-02-28, and in June the 31st of May to 2026-06-30.
  struct Case {
    QDate today;
    QStringList transactions;
    QStringList reminders;
  };
  // Each case starts from the 2012 dates again.
  const Case cases[] = {
      {{2026, 1, 15},
       {"2026-01-14", "2025-12-14", "2026-01-31", "2025-12-30", "2012-03-10", "2011-05-14",
        "2013-04-01", "2026-01-02 10:30:00"},
       {"2026-01-20", "2012-04-20"}},
      {{2026, 3, 10},
       {"2026-03-14", "2026-02-14", "2026-03-31", "2026-02-28", "2012-03-10", "2011-05-14",
        "2013-04-01", "2026-03-02 10:30:00"},
       {"2026-03-20", "2012-04-20"}},
      {{2026, 6, 1},
       {"2026-06-14", "2026-05-14", "2026-06-30", "2026-05-30", "2012-03-10", "2011-05-14",
        "2013-04-01", "2026-06-02 10:30:00"},
       {"2026-06-20", "2012-04-20"}},
  };
  for (const Case& c : cases) {
    db->SQLExecuteSafe(QStringLiteral("DELETE FROM Transactions"), Data::CommitFlag::Yes);
    for (const char* d : transactionDates)
      db->SQLExecuteSafe(
          QStringLiteral("INSERT INTO Transactions (AccountID, TransactionDate, Withdrawal) "
                         "VALUES (1, ?, 5)"),
          {QString::fromLatin1(d)}, Data::CommitFlag::Yes);
    // Only the May reminder is put back, since the April one and the end dates must not have moved
    // in the round before.
    db->SQLExecuteSafe(
        QStringLiteral(
            "UPDATE Reminders SET ReminderDate = '2012-05-20' WHERE Description = 'May'"),
        Data::CommitFlag::Yes);
    Platform::Clock::setNow(QDateTime(c.today, QTime(12, 0)));
    ASSERT_TRUE(Setup::ShiftDemoDates(*db, Platform::Clock::today()));
    EXPECT_EQ(dates(QStringLiteral("SELECT TransactionDate FROM Transactions ORDER BY ID")),
              c.transactions)
        << c.today.toString().toStdString();
    EXPECT_EQ(dates(QStringLiteral("SELECT ReminderDate FROM Reminders ORDER BY ID")), c.reminders);
    // The second reminder has no end date; its NULL is read as empty text and must still be so
    // after the shift.
    EXPECT_EQ(dates(QStringLiteral("SELECT EndDate FROM Reminders ORDER BY ID")),
              (QStringList{QStringLiteral("2012-12-31"), QString()}));
    // A second shift finds nothing left in April or May 2012.
    ASSERT_TRUE(Setup::ShiftDemoDates(*db, Platform::Clock::today()));
    EXPECT_EQ(dates(QStringLiteral("SELECT TransactionDate FROM Transactions ORDER BY ID")),
              c.transactions);
  }
  EXPECT_TRUE(host.errors.isEmpty());
}

// Whether a day is one of a monthly rule's days ("2,M,days": a listed day, or the month's last
// day for a listed day the month lacks); every day is a rule's that names none.
bool onMonthlyDays(const QDate& day, const QString& repeat) {
  // For "2,1,31" the fields are 2, 1 and 31, and the days start at index 2. On 28 February 2026
  // min(31, 28) is 28, so that day matches; the 27th does not. A field that is no number reads as
  // 0, which no day of a month equals.
  const QStringList fields = repeat.split(QLatin1Char(','));
  // Rules of any other kind pass unchecked, so the test that calls this proves something for
  // monthly rules only.
  if (fields.value(0) != QLatin1String("2")) return true;
  for (qsizetype i = 2; i < fields.size(); ++i)
    if (std::min(fields[i].toInt(), day.daysInMonth()) == day.day()) return true;
  return false;
}

TEST_F(DemoFileTest, theDemosRemindersAndTheirCalendarDaysLieOnTheirSchedulesWhateverToday) {
  const QString path = tempPath(QStringLiteral("schedules.cwd"));
  struct Case {
    QDate today;
    // Pay day (1st and 15th), Mortgage (1st), Card bill (22nd), Savings (3rd), Euros home
    // (28th every four months), Utilities (10th), Renew passport (once): the bundle has them
    // due a day apart from 22 May on, each going on to the first day of its rule from its own.
    QStringList expected;
  };
  // With today 2026-01-31 the seven reminders first land on 22 to 28 January. Pay day goes from
  // the 22nd to 1 February, Card bill from the 24th to 22 February, Euros home from the 26th to
  // the 28th of the same month, and Renew passport stays on the 28th. Only the month of today
  // matters: 1 March gives days in late March and in April, though none of them had passed.
  const Case cases[] = {
      {{2026, 1, 31},
       {"2026-02-01", "2026-02-01", "2026-02-22", "2026-02-03", "2026-01-28", "2026-02-10",
        "2026-01-28"}},
      {{2026, 2, 28},
       {"2026-03-01", "2026-03-01", "2026-03-22", "2026-03-03", "2026-02-28", "2026-03-10",
        "2026-02-28"}},
      {{2028, 2, 29},
       {"2028-03-01", "2028-03-01", "2028-03-22", "2028-03-03", "2028-02-28", "2028-03-10",
        "2028-02-28"}},
      {{2026, 3, 1},  // a Sunday
       {"2026-04-01", "2026-04-01", "2026-04-22", "2026-04-03", "2026-03-28", "2026-04-10",
        "2026-03-28"}},
      {{2026, 12, 31},
       {"2027-01-01", "2027-01-01", "2027-01-22", "2027-01-03", "2026-12-28", "2027-01-10",
        "2026-12-28"}},
  };

  for (const Case& c : cases) {
    // Each round needs the 2012 dates again, and QFile::copy does not overwrite an existing file,
    // so the shifted copy of the round before has to go first.
    QFile::remove(path);
    ASSERT_TRUE(QFile::copy(bundleDemoFile(), path));
    auto db = connect(path);
    ASSERT_TRUE(db);
    ASSERT_TRUE(Setup::ShiftDemoDates(*db, c.today));
    QStringList dates;
    for (auto rs = db->SQLSelectSafe(QStringLiteral(
             "SELECT ReminderDate, Repeat, EndDate, Description FROM Reminders ORDER BY ID"));
         !rs->AfterLastRow(); rs->MoveNext()) {
      const QString repeat = rs->IdxField(2).StringValue();
      const QDate date = Data::ReminderDay(rs->IdxField(1).StringValue());
      dates.append(date.toString(Qt::ISODate));
      // No end date becomes an invalid QDate, which is handed to CalendarDates in place of an end.
      const QDate end =
          rs->IdxField(3).IsNull() ? QDate() : Data::ReminderDay(rs->IdxField(3).StringValue());
      // The calendar's days follow from the date by the rule: on the rule's days too.
      for (const QDate& day : ReminderPane::CalendarDates(date, repeat, end))
        EXPECT_TRUE(onMonthlyDays(day, repeat))
            << rs->IdxField(4).StringValue().toStdString() << " on "
            << day.toString(Qt::ISODate).toStdString() << " today "
            << c.today.toString(Qt::ISODate).toStdString();
    }
    EXPECT_EQ(dates, c.expected) << c.today.toString(Qt::ISODate).toStdString();
    // The next round removes and replaces the file at this path, so the connection must not hold
    // it any longer.
    db->Close();
  }
  EXPECT_TRUE(host.errors.isEmpty());
}

// The demo opened on the last day of a year, its checking account forecast to the end of
// March: every monthly reminder comes again in February and in March.
TEST_F(DemoFileTest, theDemosForecastListsEveryMonthlyReminderInFebruary) {
  // December is the month of today here, so the shift takes the reminders to 28 December and to
  // days in January 2027, before the February that is checked.
  Platform::Clock::setNow(QDateTime(QDate(2026, 12, 31), QTime(9, 0)));
  const QLocale before = QLocale();
  // The end date is typed day first below, and the balance cell is read back as a number, so both
  // need a known locale. The earlier default is put back at the end for the tests that follow.
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
  openWelcome()->DemoButton->Push();
  ASSERT_TRUE(app().MainDatabase) << errors().join(QLatin1Char('|')).toStdString();
  const qint64 checking =
      value(*app().MainDatabase,
            QStringLiteral("SELECT AccountID FROM Reminders WHERE Description = 'Pay day'"));
  // Opened with an end in January, so the February and March rows can only come from the new end
  // date typed below. The window deletes itself on close, so w is not used after that.
  auto* w = new BalanceForecastWindow2(checking, QDate(2026, 12, 31), QDate(2027, 1, 31));
  w->setAttribute(Qt::WA_DeleteOnClose);
  w->show();
  w->activateWindow();
  w->EndDate->setFocus();
  // Selects the old date so that the typed one replaces it. The key clicks go to the field, which
  // is why the window was shown, activated and given the focus first.
  w->EndDate->selectAll();
  QTest::keyClicks(w->EndDate, QStringLiteral("31/03/2027"));
  w->PushButton1->Push();
  // Stops here if the typed date was not taken; otherwise the row counts below would fail for a
  // reason that is hard to see.
  ASSERT_EQ(w->mEndDate, QDate(2027, 3, 31));

  const UI::RegisterColumns c = UI::RegisterColumns::fromPreferences();
  RegisterListBox* list = w->ForecastList;
  QStringList february;
  int lastOfJanuary = -1;
  for (int r = 0; r < list->RowCount(); ++r) {
    // The cell's tag holds the date as year-month-day text, so comparing strings compares days.
    // The last row before 1 February, with the list in date order, carries the balance at the end
    // of January.
    const QString date = list->CellTag(r, c.date).toString();
    if (date < QLatin1String("2027-02-01")) lastOfJanuary = r;
    if (date.startsWith(QLatin1String("2027-02-")))
      february << date + QLatin1Char(' ') + list->Cell(r, c.withdrawal) + QLatin1Char('/') +
                      list->Cell(r, c.deposit);
  }
  auto amount = [](double v) {
    return UI::FormatAmount(Platform::Currency::fromDouble(v), false, -1);
  };
  // Two entries fall on 1 February, the pay and the mortgage, and their order within the day is
  // not what is tested. Both lists are sorted so that only the contents count.
  february.sort();
  QStringList expected{QStringLiteral("2027-02-01 /") + amount(2600),
                       QStringLiteral("2027-02-01 ") + amount(-1400) + QLatin1Char('/'),
                       QStringLiteral("2027-02-03 ") + amount(-300) + QLatin1Char('/'),
                       QStringLiteral("2027-02-10 ") + amount(-180) + QLatin1Char('/'),
                       QStringLiteral("2027-02-15 /") + amount(2600),
                       QStringLiteral("2027-02-22 ") + amount(-900) + QLatin1Char('/')};
  expected.sort();
  EXPECT_EQ(february, expected);
  // Each month after January: two pays of 2,600 less 1,400, 300, 180 and 900 is 2,420; the
  // every-fourth-month transfer next falls in April.
  ASSERT_GE(lastOfJanuary, 0);
  const double january = QLocale().toDouble(list->Cell(lastOfJanuary, c.balance));
  // Six entries a month: two pays, the mortgage, savings, utilities and the card bill. February
  // and March make 12, and no other row may follow January.
  EXPECT_EQ(list->RowCount() - 1 - lastOfJanuary, 12);
  // Two months at 5,200 - 2,780 = 2,420 add 4,840 to the January balance. Both sides are compared
  // as formatted text, so the rounding of doubles does not matter.
  EXPECT_EQ(list->Cell(list->RowCount() - 1, c.balance), amount(january + 2 * 2420));
  w->close();
  QLocale::setDefault(before);
  EXPECT_TRUE(host.errors.isEmpty());
}

TEST_F(DemoFileTest, theDemoButtonOpensAMarkedCopyMovedToThePresent) {
  Platform::Clock::setNow(QDateTime(QDate(2026, 1, 15), QTime(9, 0)));
  WelcomeWindow* w = openWelcome();
  w->DemoButton->Push();
  ASSERT_TRUE(app().MainDatabase) << errors().join(QLatin1Char('|')).toStdString();
  Data::CWDatabase& db = *app().MainDatabase;
  const QString copy = dataFile(Data::DemoFileName());
  // The program works on a copy in the data folder and never on the bundle's file, and that copy
  // becomes the last file used.
  EXPECT_EQ(db.DatabaseFile(), copy);
  EXPECT_EQ(host.state.LastFile, copy);
  EXPECT_TRUE(Data::IsDemoFile(&db));
  EXPECT_EQ(value(db, QStringLiteral(
                          "SELECT COUNT(*) FROM Transactions WHERE TransactionDate LIKE '2012-%'")),
            0);
  // Today is in January 2026, so the April rows must be in December 2025 and the May rows in
  // January.
  EXPECT_GT(
      value(db, QStringLiteral(
                    "SELECT COUNT(*) FROM Transactions WHERE TransactionDate LIKE '2025-12-%'")),
      50);
  EXPECT_GT(
      value(db, QStringLiteral(
                    "SELECT COUNT(*) FROM Transactions WHERE TransactionDate LIKE '2026-01-%'")),
      50);
  // The reminders from the 22nd of the month on, each on the first day of its rule from there.
  EXPECT_EQ(value(db, QStringLiteral("SELECT COUNT(*) FROM Reminders WHERE ReminderDate < "
                                     "'2026-01-22' OR ReminderDate >= '2026-03-01'")),
            0);
  // The prices are as recent as the last transaction (20 May, moved to January).
  EXPECT_EQ(value(db, QStringLiteral("SELECT COUNT(*) FROM Investments")), 6);
  EXPECT_EQ(
      value(db, QStringLiteral("SELECT COUNT(*) FROM Investments WHERE PriceDate = '2026-01-20'")),
      6);
  // The shift is the copy's last change.
  EXPECT_EQ(db.SelectValue(QStringLiteral("SELECT LastUpdateDate FROM Hollenmark WHERE ID = 1"))
                .toString(),
            QStringLiteral("2026-01-15 09:00:00"));
  EXPECT_FALSE(w->isVisible());
  // Runs deferred deletions and waiting events first, so that a quit set off by the closing
  // welcome window would already be recorded.
  settle();
  EXPECT_TRUE(desktop->quits.isEmpty());
  // The bundle's own file stays as built.
  auto bundle = connect(bundleDemoFile());
  // Every transaction of the bundle is still in 2012, and their number equals that of the whole
  // copy, so the shift neither touched the source nor lost a row.
  EXPECT_EQ(
      value(*bundle, QStringLiteral(
                         "SELECT COUNT(*) FROM Transactions WHERE TransactionDate LIKE '2012-%'")),
      value(db, QStringLiteral("SELECT COUNT(*) FROM Transactions")));
}

TEST_F(DemoFileTest, aFailedShiftClosesTheCopyAndLeavesTheWelcomePage) {
  const QString bundle = ownBundle(true);
  {
    auto db = connect(bundle);
    ASSERT_TRUE(db);
    // The trigger goes into the test's own bundle file, and the Demo button copies it along with
    // the data. The first update of a reminder in the copy then aborts, which makes the shift
    // fail. The block ends this connection before the button reads the file.
    db->SQLExecuteSafe(QStringLiteral("CREATE TRIGGER NoShift BEFORE UPDATE ON Reminders "
                                      "BEGIN SELECT RAISE(ABORT, 'refused'); END"),
                       Data::CommitFlag::Yes);
  }
  WelcomeWindow* w = openWelcome();
  w->DemoButton->Push();
  EXPECT_FALSE(app().MainDatabase);
  EXPECT_TRUE(host.state.LastFile.isEmpty());
  EXPECT_FALSE(host.errors.isEmpty());
  EXPECT_TRUE(w->isVisible());
  EXPECT_TRUE(w->mCanceled);
  // Rolled back: the copy keeps every 2012 date.
  auto copy = connect(dataFile(Data::DemoFileName()));
  ASSERT_TRUE(copy);
  // The trigger refuses reminders only, so transactions moved before the failure must have been
  // taken back with the rest of the shift.
  EXPECT_EQ(value(*copy,
                  QStringLiteral(
                      "SELECT COUNT(*) FROM Transactions WHERE TransactionDate NOT LIKE '2012-%'")),
            0);
}

TEST_F(DemoFileTest, aCloseAskedForWhileTheDatesMoveWaitsAndTheDemoOpensWhole) {
  Platform::Clock::setNow(QDateTime(QDate(2026, 1, 15), QTime(9, 0)));
  auto* mainWindow = app().NewMainWindow();
  app().MainWindows.append(mainWindow);
  app().MainWindowPointer = mainWindow;
  WelcomeWindow* w = openWelcome();
  // The close box pressed once some dates have moved and the shift is still going on.
  int asked = 0;
  bool closed = false;
  QTimer poll;
  // An interval of 0 fires whenever the event loop runs. The close can thus only come in the
  // middle of the shift if the shift lets events through while it works.
  poll.setInterval(0);
  QObject::connect(&poll, &QTimer::timeout, [&] {
    Data::CWDatabase* db = app().MainDatabase.get();
    // Waits for an open file, a running transaction and at least one moved row. The count goes
    // over the program's own connection, so it sees moves that are not committed yet.
    if (asked || !db || !db->InTransaction() ||
        value(*db, QStringLiteral("SELECT COUNT(*) FROM Transactions WHERE TransactionDate "
                                  "LIKE '2026-01-%'")) == 0)
      return;
    // Counted before the close, since the timer may fire again while close() runs and must not ask
    // a second time.
    ++asked;
    closed = w->close();
  });
  poll.start();
  w->DemoButton->Push();
  poll.stop();
  // Proves that the close was really tried during the shift. Without it, closed would be false
  // simply because nothing had asked, and the next check would mean nothing.
  EXPECT_EQ(asked, 1);
  EXPECT_FALSE(closed);
  EXPECT_TRUE(errors().isEmpty()) << errors().join(QLatin1Char('|')).toStdString();
  ASSERT_TRUE(app().MainDatabase);
  EXPECT_EQ(app().MainDatabase->DatabaseFile(), dataFile(Data::DemoFileName()));
  // Every date moved, in the one transaction.
  EXPECT_FALSE(app().MainDatabase->InTransaction());
  EXPECT_EQ(value(*app().MainDatabase,
                  QStringLiteral(
                      "SELECT COUNT(*) FROM Transactions WHERE TransactionDate LIKE '2012-%'")),
            0);
  settle();
  EXPECT_TRUE(desktop->quits.isEmpty());
  EXPECT_TRUE(mainWindow->isVisible());
  // This test made the main window itself, so it also takes it out of the app's list and pointer
  // before deleting it; they would otherwise point at a deleted window.
  app().MainDatabase.reset();
  app().MainWindows.clear();
  app().MainWindowPointer = nullptr;
  delete mainWindow;
}

TEST_F(DemoFileTest, theBundlesDemoIsReadableByAllAndTheUsersCopyOnlyByTheUser) {
  const QFile::Permissions everyone =
      QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther;
  const QFile::Permissions owner = QFile::ReadOwner | QFile::WriteOwner;
  const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                    QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
  const QFile::Permissions bundle = QFile::permissions(bundleDemoFile());
  // The mask leaves out the bits for the current user, which depend on who runs the test. What
  // remains must match exactly: read and write for the owner, read for the others, and no execute
  // bit.
  EXPECT_EQ(bundle & (everyone | others | QFile::ExeOwner), everyone);
  EXPECT_EQ(bundle & (everyone | others | QFile::ExeOwner),
            QFile::permissions(QDir(QStringLiteral(CW_TEST_BUNDLE_RESOURCES))
                                   .filePath(QStringLiteral("Reference.sqlite"))) &
                (everyone | others | QFile::ExeOwner));
  openWelcome()->DemoButton->Push();
  ASSERT_TRUE(app().MainDatabase);
  const QFile::Permissions copy = QFile::permissions(dataFile(Data::DemoFileName()));
  EXPECT_EQ(copy & (everyone | others | QFile::ExeOwner), owner);
}

TEST_F(DemoFileTest, withoutTheBundleFileAnEarlierCopyOpensAndWithoutBothOnlyErrorShows) {
  ownBundle(false);
  WelcomeWindow* w = openWelcome();
  w->DemoButton->Push();
  // Exactly one message, and the page stays open, so the same window can be used for the second
  // try.
  EXPECT_EQ(messages(), QStringList{Strings::kError()});
  EXPECT_FALSE(app().MainDatabase);
  EXPECT_TRUE(w->isVisible());

  QFile::copy(bundleDemoFile(), dataFile(Data::DemoFileName()));
  // Forgets the error of the first try, so that messages() speaks only for the second.
  prompts->asked.clear();
  w->DemoButton->Push();
  EXPECT_TRUE(messages().isEmpty());
  ASSERT_TRUE(app().MainDatabase);
  EXPECT_EQ(app().MainDatabase->DatabaseFile(), dataFile(Data::DemoFileName()));
}

TEST_F(DemoFileTest, theDemoOpenedAgainReplacesTheShiftedCopyByAFreshOne) {
  Platform::Clock::setNow(QDateTime(QDate(2026, 1, 15), QTime(9, 0)));
  openWelcome()->DemoButton->Push();
  ASSERT_TRUE(app().MainDatabase);
  // Marks the first copy by emptying it. If the second opening used it again there would be no
  // transactions at all, and the count of more than 50 in April 2026 would fail.
  app().MainDatabase->SQLExecuteSafe(QStringLiteral("DELETE FROM Transactions"),
                                     Data::CommitFlag::Yes);
  // Lets go of the first copy before the button has to replace that same file.
  app().MainDatabase.reset();
  Platform::Clock::setNow(QDateTime(QDate(2026, 4, 2), QTime(9, 0)));
  openWelcome()->DemoButton->Push();
  ASSERT_TRUE(app().MainDatabase);
  EXPECT_GT(value(*app().MainDatabase,
                  QStringLiteral(
                      "SELECT COUNT(*) FROM Transactions WHERE TransactionDate LIKE '2026-04-%'")),
            50);
}

}  // namespace
