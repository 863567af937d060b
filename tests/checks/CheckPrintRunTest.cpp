// The print run on a real data file: pages, places and numbers, vouchers, copies, stubs and
// addresses, the test print, and the printer dialog cancelled.
#include <gtest/gtest.h>

#include <QPrinter>

#include "ChecksTestSupport.h"
#include "app/App.h"
#include "checks/CheckPrinting.h"
#include "data/preferences/Preferences.h"

namespace {

using ChecksTest::AddCheck;
using ChecksTest::NumberOf;
using Platform::Print::RecordingCanvas;

// Runs the check printing on a data file with queued checks and looks at two results: what the
// canvas received and which numbers the transactions hold afterwards. Apart from the cancelled
// dialog, a test queues checks, fills a request and calls run, which answers the printer dialog
// before printing. The caught output holds the canvas, so payeePlaces and amountsDrawn are read
// after the run. The requests leave the layout at its default, and the expected payee positions
// rely on that.
class CheckPrintRunTest : public ChecksTest::CheckTest {
 protected:
  void SetUp() override {
    CheckTest::SetUp();
    openFile();
  }
  void queue(int count) {
    // The amount tells the checks apart later: check 3 is drawn as **30.00. The id is also the day
    // in January, so count cannot pass 31.
    for (int i = 1; i <= count; ++i)
      AddCheck(*db, i, QDate(2026, 1, i), 2, 10 * i, QStringLiteral("Print check"));
  }
  Checks::RunResult run(const Checks::PrintRequest& request, int copies = 1,
                        Checks::RunReport* report = nullptr) {
    // One answer serves one printer dialog, so each run queues its own.
    Platform::PrintAnswer answer;
    answer.copies = copies;
    prompts->answerPrint(answer);
    return Checks::Print(request, db.get(), report);
  }
  // Page and payee baseline, on the paper, of every check drawn: the canvas starts at the
  // printable area, which lies at the offsets of the run's printer.
  QList<QPair<int, double>> payeePlaces() const {
    QPrinter printer(QPrinter::HighResolution);
    const auto offsets = Platform::Print::PrintableOffsets(printer);
    QList<QPair<int, double>> places;
    // In the factory layout 68 is the left point of the payee alone, so x picks it out. Adding the
    // top offset back gives the position on paper: with an offset of 18, a payee drawn at 77
    // counts as 95.
    for (const auto& item : out.canvas->items)
      if (item.at.x() == 68 - offsets.left)
        places.append({item.page, item.at.y() + double(offsets.top)});
    return places;
  }
  QStringList amountsDrawn() const {
    QStringList amounts;
    // Stub amounts have no asterisks and the amount in words has them at its end, so the prefix
    // finds only the amount on the check itself.
    for (const auto& item : out.canvas->items)
      if (item.text.startsWith(QLatin1String("**"))) amounts << item.text;
    return amounts;
  }

  ChecksTest::CaughtOutput out;
};

TEST_F(CheckPrintRunTest, CancellingThePrinterDialogDrawsAndStoresNothing) {
  queue(2);
  // An empty answer stands for the cancelled dialog.
  prompts->answerPrint(std::nullopt);
  Checks::PrintRequest request;
  request.TransactionIds = {1, 2};
  EXPECT_EQ(Checks::Print(request, db.get()), Checks::RunResult::Cancelled);
  EXPECT_EQ(out.runs, 0);
  EXPECT_EQ(NumberOf(*db, 1), QStringLiteral("Print check"));
}

TEST_F(CheckPrintRunTest, FiveChecksTwoPerPageFillThreePagesInOrderAndAreNumbered) {
  queue(5);
  Checks::PrintRequest request;
  request.TransactionIds = {1, 2, 3, 4, 5};
  request.FirstNumber = 1001;
  request.ChecksOnFirstPage = 2;
  request.FontName = QStringLiteral("Liberation Serif");
  request.FontSize = 11;
  ASSERT_EQ(run(request), Checks::RunResult::Printed);
  // The count for the first page holds for the later ones too: five checks go 2, 2, 1. The second
  // place is one pitch of 172 + 45 = 217 lower.
  const QList<QPair<int, double>> want = {{0, 95}, {0, 95 + 217}, {1, 95}, {1, 95 + 217}, {2, 95}};
  EXPECT_EQ(payeePlaces(), want);
  EXPECT_EQ(out.canvas->pageCount, 3);
  EXPECT_EQ(out.canvas->items.first().family, QStringLiteral("Liberation Serif"));
  EXPECT_EQ(out.canvas->items.first().size, 11);
  EXPECT_TRUE(out.canvas->finished);
  for (int id = 1; id <= 5; ++id) EXPECT_EQ(NumberOf(*db, id), QString::number(1000 + id));
  EXPECT_EQ(amountsDrawn(), QStringList({"**10.00", "**20.00", "**30.00", "**40.00", "**50.00"}));
}

TEST_F(CheckPrintRunTest, VouchersRepeatEachCheckOnItsOwnPageUnderOneNumber) {
  queue(2);
  Checks::PrintRequest request;
  request.TransactionIds = {1, 2};
  request.FirstNumber = 300;
  // Two vouchers come on top of the check itself, so one transaction fills three places: 95, 312
  // and 529.
  request.Vouchers = 2;
  request.ChecksOnFirstPage = 1;  // not used with vouchers
  ASSERT_EQ(run(request), Checks::RunResult::Printed);
  const QList<QPair<int, double>> want = {{0, 95}, {0, 312}, {0, 529}, {1, 95}, {1, 312}, {1, 529}};
  EXPECT_EQ(payeePlaces(), want);
  EXPECT_EQ(amountsDrawn(),
            QStringList({"**10.00", "**10.00", "**10.00", "**20.00", "**20.00", "**20.00"}));
  EXPECT_EQ(NumberOf(*db, 1), QStringLiteral("300"));
  EXPECT_EQ(NumberOf(*db, 2), QStringLiteral("301"));
}

TEST_F(CheckPrintRunTest, ARealRunPrintsOneCopySoNoNumberIsPrintedTwice) {
  queue(3);
  Checks::PrintRequest request;
  request.TransactionIds = {1, 2, 3};
  request.FirstNumber = 101;
  request.ChecksOnFirstPage = 3;
  // The dialog answer asks for two copies, yet the three checks are drawn once, on one page.
  ASSERT_EQ(run(request, 2), Checks::RunResult::Printed);
  EXPECT_EQ(payeePlaces().size(), 3);
  EXPECT_EQ(out.canvas->pageCount, 1);
  EXPECT_EQ(NumberOf(*db, 1), QStringLiteral("101"));
  EXPECT_EQ(NumberOf(*db, 3), QStringLiteral("103"));
}

// Each check after the first takes the next number its account does not hold, and a run that
// reaches the end of the numbers stops there: no number wraps or repeats.
TEST_F(CheckPrintRunTest, ARunStepsPastNumbersTheAccountHoldsAndStopsAtTheEndOfTheNumbers) {
  queue(3);
  // Check 2 would get 1002, finds it held and takes 1003; the 1003 below belongs to account 502
  // and does not block it. Check 3 then gets 1004.
  AddCheck(*db, 10, QDate(2025, 12, 1), 2, 5, QStringLiteral("1002"));
  AddCheck(*db, 11, QDate(2025, 12, 2), 2, 5, QStringLiteral("1003"), 502);  // another account
  Checks::PrintRequest request;
  request.TransactionIds = {1, 2, 3};
  request.FirstNumber = 1001;
  Checks::RunReport report;
  ASSERT_EQ(run(request, 1, &report), Checks::RunResult::Printed);
  EXPECT_EQ(NumberOf(*db, 1), QStringLiteral("1001"));
  EXPECT_EQ(NumberOf(*db, 2), QStringLiteral("1003"));
  EXPECT_EQ(NumberOf(*db, 3), QStringLiteral("1004"));
  EXPECT_EQ(report.Printed, QList<qint64>({1, 2, 3}));
  EXPECT_EQ(report.LeftUnnumbered, 0);

  // The last usable number is one below the largest qint64. Starting two below that largest value,
  // two checks get numbers and the third stays queued; starting at the largest itself, none does,
  // and the run still returns Printed.
  struct Case {
    qint64 first;
    QStringList numbers;  // of checks 21 to 23 afterwards
    QList<qint64> printed;
  } cases[] = {
      {9223372036854775805,
       {"9223372036854775805", "9223372036854775806", "Print check"},
       {21, 22}},
      {9223372036854775807, {"Print check", "Print check", "Print check"}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.first);
    // Without this, numbers stored by the case before would count as held, and ids 21 to 23 would
    // be inserted a second time.
    db->SQLExecuteSafe(QStringLiteral("DELETE FROM Transactions"), Data::CommitFlag::Yes);
    for (int i = 0; i < 3; ++i)
      AddCheck(*db, 21 + i, QDate(2026, 2, 1 + i), 2, 7, QStringLiteral("Print check"));
    request.TransactionIds = {21, 22, 23};
    request.FirstNumber = c.first;
    // The same report is passed again, so a run has to replace the earlier results rather than add
    // to them.
    ASSERT_EQ(run(request, 1, &report), Checks::RunResult::Printed);
    QStringList numbers;
    for (qint64 id = 21; id <= 23; ++id) numbers << NumberOf(*db, id);
    EXPECT_EQ(numbers, c.numbers);
    EXPECT_EQ(report.Printed, c.printed);
    EXPECT_EQ(report.LeftUnnumbered, 3 - c.printed.size());
    EXPECT_EQ(amountsDrawn().size(), c.printed.size());
  }
}

TEST_F(CheckPrintRunTest, StubsAddressesAndChecksThatCannotBePrinted) {
  AddCheck(*db, 1, QDate(2026, 1, 3), 1, 1245.23, QStringLiteral("Print check"), 501,
           QStringLiteral("shelves"));
  AddCheck(*db, 2, QDate(2026, 1, 4), 2, 30, QStringLiteral("Print check"), 501, {}, QVariant());
  db->SQLExecuteSafe(QStringLiteral("INSERT INTO Splits (TransactionID, CategoryID, Withdrawal) "
                                    "VALUES (2, 503, 30)"),
                     Data::CommitFlag::Yes);
  AddCheck(*db, 3, QDate(2026, 1, 5), 2, 40, QStringLiteral("Print check"), 501, {}, QVariant());
  AddCheck(*db, 4, QDate(2026, 1, 6), 2, 0, QStringLiteral("Print check"));   // a deposit
  AddCheck(*db, 5, QDate(2026, 1, 7), 2, -8, QStringLiteral("Print check"));  // negative
  AddCheck(*db, 6, QDate(2026, 1, 8), 0, 12, QStringLiteral("Print check"));  // no payee
  Checks::PrintRequest request;
  request.TransactionIds = {1, 2, 3, 4, 5, 6};
  // The deposit and the negative check use up no number: 50, 51 and 52 go to checks 1 to 3, and 53
  // to check 6, which prints though it has no payee.
  request.FirstNumber = 50;
  request.ChecksOnFirstPage = 4;
  request.Stubs = true;
  request.PayeeAddress = true;
  ASSERT_EQ(run(request), Checks::RunResult::Printed);
  const QStringList texts = out.canvas->texts();
  // Check 1: category name, address with the platform's line ends; check 2 a split; check 3
  // neither, so its stub category is left out.
  EXPECT_TRUE(texts.contains(QStringLiteral("1 Main St\nSpringfield")));
  EXPECT_TRUE(texts.contains(QStringLiteral("Rent")));
  EXPECT_EQ(texts.count(QStringLiteral("Split")), 1);
  // The list is searched for whole texts, so the **1,245.23 on the check cannot satisfy this.
  EXPECT_TRUE(texts.contains(QStringLiteral("1,245.23")));  // the stub amount
  EXPECT_EQ(amountsDrawn(), QStringList({"**1,245.23", "**30.00", "**40.00", "**12.00"}));
  EXPECT_EQ(NumberOf(*db, 3), QStringLiteral("52"));
  EXPECT_EQ(NumberOf(*db, 4), QStringLiteral("Print check"));
  EXPECT_EQ(NumberOf(*db, 5), QStringLiteral("Print check"));
  EXPECT_EQ(NumberOf(*db, 6), QStringLiteral("53"));
}

TEST_F(CheckPrintRunTest, ATestPrintDrawsSamplesOnOnePagePerCopyAndStoresNothing) {
  queue(1);
  Checks::PrintRequest request;
  request.Test = true;
  request.TransactionIds = {1};  // not read by a test print
  request.ChecksOnFirstPage = 3;
  request.Stubs = true;
  // Unlike a real run, a test print honours the copies: the three samples are drawn twice over the
  // same places, so a sample text appears 2 * 3 = 6 times on one page.
  ASSERT_EQ(run(request, 2), Checks::RunResult::Printed);
  EXPECT_EQ(out.canvas->pageCount, 1);
  const QList<QPair<int, double>> onePass = {{0, 95}, {0, 312}, {0, 529}};
  EXPECT_EQ(payeePlaces(), onePass + onePass);
  const QStringList texts = out.canvas->texts();
  EXPECT_EQ(texts.count(QStringLiteral("Payee Goes Here")), 6);
  EXPECT_EQ(texts.count(QStringLiteral("Memo Goes Here")), 6);
  EXPECT_EQ(texts.count(QStringLiteral("Stub Category")), 6);
  EXPECT_EQ(texts.count(QStringLiteral("Payee Address\nGoes Here")), 0);  // address option off
  EXPECT_EQ(amountsDrawn().first(), QStringLiteral("**1,245.23"));
  EXPECT_EQ(NumberOf(*db, 1), QStringLiteral("Print check"));
}

}  // namespace
