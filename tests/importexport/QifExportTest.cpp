// The QIF export on real data files: the sections in their order with their headers, the
// lists, account sections with opening balances, plain records, splits and transfers, values
// kept on one line, and the file written whole over a planted link.
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QApplication>
#include <QLocale>
#include <QPointer>
#include <QPushButton>
#include <QDir>
#include <QTest>

#include "ImportTestSupport.h"
#include "app/App.h"
#include "app/menus/AppMenuHandlers.h"
#include "importexport/ExportQifWindow.h"
#include "importexport/QifExport.h"
#include "ui/WindowOpeners.h"

namespace {

using namespace ImportExport::QIFExport;

// Runs the QIF export against rows put straight into a test database and compares the lines it
// produces with lists written by hand. The fixture gives each test a dollar currency that
// account() stamps on the accounts it adds. A test then either takes the lines in memory from
// exportLines() or lets Export() write a file and reads it back through written(). The default
// locale is process-wide state, set before a test and put back after it. The last test drives the
// same export through the menu and its window, and hands the fixture's database over to the
// application to do so.
class QifExportTest : public ImportTest::ImportFileTest {
 protected:
  void SetUp() override {
    ImportFileTest::SetUp();
    // The expected lines hold US forms such as "T2,500.00" and "D3/14/2025", so the machine's own
    // locale must not decide the outcome. The base SetUp comes first because insert() below
    // dereferences db.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    dollars = insert("Currencies", {{"Name", "Dollar"}, {"Decimals", 2}});
  }
  void TearDown() override {
    QLocale::setDefault(QLocale::system());
    ImportFileTest::TearDown();
  }
  qint64 insert(const QString& table, const QVariantMap& values) {
    return DataTest::insertRow(*db, table, values);
  }
  // An account in a currency of two decimals.
  qint64 account(QVariantMap values) {
    // Overwrites a CurrencyID the caller passed. An account in another currency has to go through
    // insert() directly, as the yen account does.
    values["CurrencyID"] = dollars;
    return insert("Accounts", values);
  }
  qint64 dollars = 0;
  // Reads the bytes without text translation, so a carriage return in the file would stay in a
  // line and fail a comparison. The required final line end is cut off before the split: "a\nb\n"
  // gives {"a", "b"} and no empty third entry. A file that cannot be opened fails the test and
  // yields one empty line, so first() on the result still has an element.
  QStringList written(const QString& path) {
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    QString text = QString::fromUtf8(f.readAll());
    EXPECT_TRUE(text.endsWith(u'\n'));
    text.chop(1);
    return text.split(u'\n');
  }
};

TEST_F(QifExportTest, anEmptyFileGivesTheSixHeaderLines) {
  // With no accounts the list's "!Account" header is still written. The security header and the
  // registers' own "!Account" headers are absent, since those come with their entries.
  EXPECT_EQ(exportLines(*db),
            (QStringList{"!Type:Cat", "!Clear:AutoSwitch", "!Option:AutoSwitch", "!Account",
                         "!Clear:AutoSwitch", "!Option:AutoSwitch"}));
}

TEST_F(QifExportTest, theWholeFileInItsSectionOrder) {
  // The rows go in as Auto, Fuel, Salary, Groceries but are expected as Auto, Auto:Fuel,
  // Groceries, Salary: by name, with a subcategory under its full path. Groceries is closed and is
  // listed all the same. Salary has no Expense flag and so gets "I" instead of "E".
  const qint64 autoCat = insert("Accounts", {{"Name", "Auto"}, {"Type", 10}, {"Expense", 1}});
  insert("Accounts", {{"Name", "Fuel"}, {"Type", 10}, {"Expense", 1}, {"ParentCategoryID", autoCat}});
  insert("Accounts", {{"Name", "Salary"}, {"Type", 10}});
  const qint64 groceries =
      insert("Accounts", {{"Name", "Groceries"}, {"Type", 10}, {"Expense", 1}, {"Closed", 1}});
  insert("Investments", {{"Name", "Acme Corp"}, {"Symbol", "ACME"}});
  const qint64 checking = account({{"Name", "Checking"},
                                              {"Type", 0},
                                              {"LastFourDigits", "1234"},
                                              {"InitialBalance", 1500.0}});
  // Added after Checking yet expected before it, in the list and in the registers. As an
  // investment account its opening balance carries an extra "NCash" line, which the bank
  // register's does not.
  account({{"Name", "Brokerage"}, {"Type", 6}, {"InitialBalance", 2500.0}});
  const qint64 market = insert("Payees", {{"Name", "Corner Market"}});
  // The two figures are withdrawal and deposit, so 82.17 in the first place comes out as
  // "T-82.17". Status 1 gives the "C" line, and the missing memo still gives a bare "M".
  row(checking, "2025-03-14", 82.17, std::nullopt,
      {{"Number", "1043"}, {"PayeeID", market}, {"CategoryID", groceries}, {"Status", 1}});

  const QString path = tempPath("all.qif");
  ASSERT_TRUE(Export(*db, path).ok);
  const QStringList want = {
      "!Type:Cat", "NAuto", "E", "^", "NAuto:Fuel", "E", "^", "NGroceries", "E", "^", "NSalary",
      "I", "^", "!Clear:AutoSwitch", "!Type:Security", "NAcme Corp", "SACME", "TStock", "^",
      "!Option:AutoSwitch", "!Account", "NBrokerage", "TInvst", "^", "NChecking 1234", "TBank",
      "^", "!Clear:AutoSwitch", "!Option:AutoSwitch", "!Account", "NBrokerage", "TInvst", "^",
      "!Type:Invst", "D1/1/1969", "NCash", "MCoinwick Initial Account Balance", "C", "T2,500.00",
      "^", "!Account", "NChecking 1234", "TBank", "^", "!Type:Bank", "D1/1/1969",
      "MCoinwick Initial Account Balance", "C", "T1,500.00", "^", "D3/14/2025", "M", "T-82.17",
      "N1043", "PCorner Market", "LGroceries", "C", "^"};
  EXPECT_EQ(written(path), want);
}

TEST_F(QifExportTest, splitsTransfersAndValuesOnOneLine) {
  const qint64 food = insert("Accounts", {{"Name", "Food"}, {"Type", 10}, {"Expense", 1}});
  const qint64 checking = account({{"Name", "Checking"}, {"Type", 0}});
  const qint64 savings = account({{"Name", "Savings"}, {"Type", 3}});
  // Written as it stands, this memo would put a false date line and a record end into the file.
  // The CR LF pair and the single LF each become one space: "Mline one D1/1/2000 ^".
  const qint64 split = row(checking, "2025-01-02", 30.0, std::nullopt,
                           {{"CategoryID", food}, {"Memo", "line one\r\nD1/1/2000\n^"}});
  // Once a record has splits, its own category gets no "L" line: "SFood" follows directly on "P".
  // The split figures take the sign of the withdrawal, -20.00 and -10.00 making up the -30.00, and
  // a split without a memo still writes a bare "E".
  ImportFileTest::split(split, food, 20.0, std::nullopt, {{"Memo", "meals"}});
  ImportFileTest::split(split, savings, 10.0, std::nullopt);
  row(checking, "2025-01-03", std::nullopt, 5.0, {{"CategoryID", savings}, {"Status", 2}});
  // Neither withdrawal nor deposit: the row is still exported, as "T0.00" and without an "L" line.
  row(checking, "2025-01-04", std::nullopt, std::nullopt);

  const QStringList lines = exportLines(*db);
  // "NChecking" also stands in the account list. The last "!Clear:AutoSwitch" closes that list, so
  // a search from there finds the register.
  const qsizetype at = lines.indexOf("NChecking", lines.lastIndexOf("!Clear:AutoSwitch"));
  ASSERT_GE(at, 0);
  ASSERT_EQ(lines.mid(at, 4), (QStringList{"NChecking", "TBank", "^", "!Type:Bank"}));
  // 5 lines of opening balance, 12 of the split record, 8 of the transfer, 6 of the empty row and
  // the next "!Account" make 32. Ending on that header shows that nothing else was written for
  // Checking.
  const QStringList section = lines.mid(at + 4, 32);
  const QStringList want = {
      "D1/1/1969", "MCoinwick Initial Account Balance", "C", "T0.00", "^",
      "D1/2/2025", "Mline one D1/1/2000 ^", "T-30.00", "N", "P", "SFood", "Emeals", "$-20.00",
      "S[Savings]", "E", "$-10.00", "^",
      "D1/3/2025", "M", "T5.00", "N", "P", "L[Savings]", "C", "^",
      "D1/4/2025", "M", "T0.00", "N", "P", "^",
      "!Account"};
  EXPECT_EQ(section, want);
  EXPECT_TRUE(lines.contains("!Type:Bank"));  // the loan account's section
  EXPECT_EQ(lines.count("!Type:Bank"), 2);
}

TEST_F(QifExportTest, investmentRowsCarryTheirActionAndTheSymbol) {
  const qint64 brokerage = account({{"Name", "Brokerage"}, {"Type", 6}});
  const qint64 cash = account({{"Name", "Brokerage Cash"}, {"Type", 0}});
  const qint64 xyz = insert("Investments", {{"Name", "Xyz Industries"}, {"Symbol", "XYZ"}});
  // Adds the columns that make a row a trade in XYZ. The map is taken by value, so each call
  // starts from its own argument.
  auto trade = [&](int code, QVariantMap more) {
    more["InvestmentTransaction"] = 1;
    more["InvestmentAction"] = code;
    more["InvestmentID"] = xyz;
    return more;
  };
  // 10 shares at 12.50 plus the 9.95 fee make 134.95. The account in CategoryID turns "Buy" into
  // "BuyX", and the amount is written without the withdrawal's minus sign.
  row(brokerage, "2025-03-14", 134.95, std::nullopt,
      trade(0,
            {{"InvestmentQuantity", 10}, {"InvestmentPrice", 12.5}, {"InvestmentFee", 9.95},
             {"CategoryID", cash}, {"Status", 1}, {"Memo", "Monthly purchase"}}));
  // Code 6 is written as "Cash" with a signed amount and no "Y" line, although trade() sets the
  // security. Code 8 below keeps its "Y" line.
  row(brokerage, "2025-03-15", 12.5, std::nullopt, trade(6, {}));
  row(brokerage, "2025-03-16", std::nullopt, 3.0, trade(8, {}));
  // "ShrsIn" gets no X form despite the account in CategoryID. Price and fee were not given and
  // come out as 0.0000. Trade amounts have four decimals and no grouping comma, "T1234.5000",
  // where a register would write "T2,500.00".
  row(brokerage, "2025-03-17", std::nullopt, 1234.5,
      trade(10, {{"InvestmentQuantity", 1000}, {"CategoryID", cash}}));

  const QStringList lines = exportLines(*db);
  const qsizetype at = lines.indexOf("D3/14/2025");
  ASSERT_GE(at, 0);
  const QStringList want = {
      "D3/14/2025", "MMonthly purchase", "NBuyX", "YXYZ", "Q10.0000", "I12.5000", "O9.9500",
      "T134.9500", "L[Brokerage Cash]", "C", "^",
      "D3/15/2025", "M", "NCash", "T-12.5000", "^",
      "D3/16/2025", "M", "NMiscInc", "YXYZ", "T3.0000", "^",
      "D3/17/2025", "M", "NShrsIn", "YXYZ", "Q1000.0000", "I0.0000", "O0.0000", "T1234.5000",
      "L[Brokerage Cash]", "^"};
  EXPECT_EQ(lines.mid(at, want.size()), want);
}

// The documented example, with a yen account added: a transfer of 12.34 dollars into it keeps its
// cents instead of being rounded to the target's zero decimals.
TEST_F(QifExportTest, transfersReachTheOtherAccountAsCounterparts) {
  const qint64 checking =
      account({{"Name", "Checking"}, {"Type", 0}, {"LastFourDigits", "1234"}});
  const qint64 savings = account({{"Name", "Savings"}, {"Type", 0}});
  const qint64 yen = insert("Currencies", {{"Name", "Yen"}, {"Decimals", 0}});
  // Uses insert() because account() would replace the yen with dollars.
  const qint64 tokyo = insert("Accounts", {{"Name", "Tokyo"}, {"Type", 0}, {"CurrencyID", yen}});
  const qint64 groceries = insert("Accounts", {{"Name", "Groceries"}, {"Type", 10}});
  const qint64 market = insert("Payees", {{"Name", "Corner Market"}});
  // Status2 is the mark of the transfer's other side: 1 puts a "C" line into Savings' record, and
  // the 0 on the split row below leaves it out.
  row(checking, "2025-03-20", 200.0, std::nullopt,
      {{"Memo", "Monthly"}, {"CategoryID", savings}, {"Status2", 1}});
  const qint64 split = row(checking, "2025-03-25", 80.0, std::nullopt,
                           {{"PayeeID", market}, {"Number", "1044"}, {"Status2", 0}});
  ImportFileTest::split(split, groceries, 30.0, std::nullopt);
  // Savings receives this part alone, "T50.00" and not the 80.00 of the whole row. The memo is the
  // split's own, while payee and number come from the parent row.
  ImportFileTest::split(split, savings, 50.0, std::nullopt, {{"Memo", "Set aside"}});
  row(checking, "2025-03-26", 12.34, std::nullopt, {{"CategoryID", tokyo}});

  const QStringList lines = exportLines(*db);
  // Cuts one account's register out of the lines, up to the next "!Account". The last register has
  // no such header after it, so the length -1 takes everything to the end, as happens for Tokyo.
  auto sectionOf = [&](const QString& name) {
    const qsizetype from = lines.indexOf("N" + name, lines.lastIndexOf("!Clear:AutoSwitch"));
    const qsizetype to = lines.indexOf("!Account", from);
    return lines.mid(from, to < 0 ? -1 : to - from);
  };
  const QStringList savingsSection = sectionOf("Savings");
  const QStringList savingsTail = {
      "D3/20/2025", "T200.00", "MMonthly", "N", "P", "L[Checking 1234]", "C", "^",
      "D3/25/2025", "PCorner Market", "N1044", "T50.00", "MSet aside", "L[Checking 1234]", "^"};
  // Compares the tail because the account's header and opening balance come before the two
  // counterparts.
  EXPECT_EQ(savingsSection.mid(savingsSection.size() - savingsTail.size()), savingsTail);
  const QStringList tokyoSection = sectionOf("Tokyo");
  EXPECT_TRUE(tokyoSection.contains("T12.34"));
}

TEST_F(QifExportTest, theFileIsReplacedWholeAndAFailureIsReported) {
  account({{"Name", "Checking"}, {"Type", 0}});
  const QString other = tempPath("other.txt");
  {
    QFile f(other);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("keep");
  }
  const QString path = tempPath("linked.qif");
  // Writing through the link would overwrite other.txt. The export has to replace the link itself
  // with a regular file, which the unchanged "keep" confirms.
  ASSERT_TRUE(QFile::link(other, path));
  ASSERT_TRUE(Export(*db, path).ok);
  ASSERT_TRUE(Export(*db, path).ok);  // a second export replaces the first
  EXPECT_FALSE(QFileInfo(path).isSymLink());
  // One header for the account list and one for the single register. Had the second export
  // appended to the first, there would be four.
  EXPECT_EQ(written(path).count("!Account"), 2);
  QFile kept(other);
  ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
  EXPECT_EQ(kept.readAll(), "keep");

  const Result failed = Export(*db, tempPath("missing/folder/x.qif"));
  EXPECT_FALSE(failed.ok);
  EXPECT_TRUE(failed.error.startsWith("Error saving QIF file."));
  EXPECT_EQ(failed.accounts + failed.transactions, 0);
}

// What the end of an export says: how many accounts and transactions went into which file.
// The transactions are the accounts' own rows; the other side of a transfer is no second one.
TEST_F(QifExportTest, theEndSaysHowManyAccountsAndTransactionsWentWhere) {
  const qint64 checking = account({{"Name", "Checking"}, {"Type", 0}});
  const qint64 savings = account({{"Name", "Savings"}, {"Type", 0}});
  const qint64 food = insert("Accounts", {{"Name", "Food"}, {"Type", 10}});
  for (const char* date : {"2026-03-01", "2026-03-02"})
    insert("Transactions", {{"AccountID", checking}, {"TransactionDate", date},
                            {"Withdrawal", 4.5}, {"CategoryID", food}});
  // A transfer: one row of Checking's, written once more as Savings' side.
  insert("Transactions", {{"AccountID", checking}, {"TransactionDate", "2026-03-03"},
                          {"Withdrawal", 100.0}, {"CategoryID", savings}});
  const QString path = tempPath("out.qif");
  const Result result = Export(*db, path);
  ASSERT_TRUE(result.ok);
  EXPECT_EQ(result.accounts, 2);
  EXPECT_EQ(result.transactions, 3);

  // The verb follows the subject: "1 account and 1 transaction were", but "1 account with no
  // transactions was". Without accounts the sentence speaks of the categories instead of counting.
  const struct {
    int accounts, transactions;
    const char* said;
  } cases[] = {
      {2, 3, "2 accounts and 3 transactions were exported to:\n"},
      {1, 1, "1 account and 1 transaction were exported to:\n"},
      {3, 0, "3 accounts with no transactions were exported to:\n"},
      {1, 0, "1 account with no transactions was exported to:\n"},
      {0, 0, "The data file has no accounts: only its categories were exported to:\n"},
  };
  for (const auto& c : cases) {
    Result r;
    r.ok = true;
    r.accounts = c.accounts;
    r.transactions = c.transactions;
    EXPECT_EQ(ExportEndText(r, path), c.said + QDir::toNativeSeparators(path)) << c.said;
  }
}

TEST_F(QifExportTest, categoryLinesNameAccountsInBrackets) {
  const qint64 home = insert("Accounts", {{"Name", "Home"}, {"Type", 10}});
  const qint64 utilities =
      insert("Accounts", {{"Name", "Utilities"}, {"Type", 10}, {"ParentCategoryID", home}});
  const qint64 family =
      account({{"Name", "Family"}, {"Type", 0}, {"LastFourDigits", "9999"}});
  const qint64 savings = account({{"Name", "Savings"},
                                             {"Type", 0},
                                             {"LastFourDigits", "5678"},
                                             {"ParentCategoryID", family}});
  const qint64 plain = account({{"Name", "Cash [box]"}, {"Type", 2}});
  EXPECT_EQ(GenerateCategoryLine(*db, utilities), "Home:Utilities");
  EXPECT_EQ(GenerateCategoryLine(*db, family), "[Family 9999]");
  // The digits after the path are the account's own, 5678. The parent's 9999 is left out, though
  // it appears when the parent is named itself.
  EXPECT_EQ(GenerateCategoryLine(*db, savings), "[Family:Savings 5678]");
  // Brackets within a name are kept as they are inside the outer pair.
  EXPECT_EQ(GenerateCategoryLine(*db, plain), "[Cash [box]]");
  EXPECT_EQ(GenerateCategoryLine(*db, 0), "");
}

// File > Export QIF as a user reaches it: the assistant opens, its one button asks for the
// file, the export runs and the window closes; the name gets ".QIF" when it lacks it.
TEST_F(QifExportTest, theMenuCommandOpensTheAssistantThatExportsAndCloses) {
  const qint64 checking = account({{"Name", "Checking"}, {"Type", 0}, {"InitialBalance", 12.0}});
  // A copy, taken before the export windows are installed and assigned back at the end, so that
  // later tests find the openers as they were.
  const UI::WindowOpeners saved = UI::windowOpeners();
  ImportExport::InstallExportWindows();
  // The fixture's db is empty from here on. Later rows must go in through *shared, because
  // insert() would dereference a null pointer.
  std::shared_ptr<Data::CWDatabase> shared(std::move(db));
  app().MainDatabase = shared;
  // Runs the menu command and returns the visible assistant, or null when there is none. An
  // assistant that was closed but not yet deleted is passed over. The cast on the last return
  // keeps both returns of one type, which the lambda's deduced return type requires.
  auto openAssistant = [] {
    EXPECT_TRUE(Menus::RunAppMenuHandler(app(), QStringLiteral("FileExportQIF")));
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* assistant = qobject_cast<ExportQifWindow*>(w); assistant && w->isVisible())
        return assistant;
    return static_cast<ExportQifWindow*>(nullptr);
  };
  // A QPointer turns null when the window is deleted, so the check after the export can accept a
  // window that is hidden as well as one that is gone.
  QPointer<ExportQifWindow> assistant = openAssistant();
  ASSERT_NE(assistant, nullptr);
  EXPECT_EQ(assistant->windowTitle(), "QIF Export Assistant");
  EXPECT_EQ(openAssistant(), assistant.data());  // a second command brings the same one forward

  prompts->answerFile(QString());  // cancelled: nothing happens
  QTest::mouseClick(assistant->BrowseButton, Qt::LeftButton);
  EXPECT_TRUE(assistant->isVisible());

  const QString chosen = tempPath("family");
  prompts->answerFile(chosen);
  QTest::mouseClick(assistant->BrowseButton, Qt::LeftButton);
  QCoreApplication::processEvents();
  EXPECT_TRUE(assistant.isNull() || !assistant->isVisible());  // closed by itself
  const QStringList lines = written(chosen + ".QIF");
  EXPECT_TRUE(lines.contains("T12.00"));
  EXPECT_EQ(lines.first(), "!Type:Cat");
  // It ends saying what it wrote and where.
  ASSERT_EQ(prompts->messages().size(), 1);
  // The opening balance of 12.00 is in the file as a record, yet the message counts no
  // transactions: it is not a row of the account.
  EXPECT_EQ(prompts->messages().back().text,
            "1 account with no transactions was exported to:\n" +
                QDir::toNativeSeparators(chosen + ".QIF"));

  // A folder that is not there: the failure is said, and that nothing was written.
  DataTest::insertRow(*shared, "Transactions",
                      {{"AccountID", checking}, {"TransactionDate", "2026-03-01"},
                       {"Withdrawal", 4.5}});
  assistant = openAssistant();
  ASSERT_NE(assistant, nullptr);
  const QString nowhere = tempPath("missing/folder/x.qif");
  prompts->answerFile(nowhere);
  QTest::mouseClick(assistant->BrowseButton, Qt::LeftButton);
  QCoreApplication::processEvents();
  ASSERT_EQ(prompts->errors().size(), 1);
  // Why, and the platform's code once (QFileDevice::OpenError).
  EXPECT_EQ(prompts->errors().back().text,
            "Error saving QIF file. Nothing was written to " + QDir::toNativeSeparators(nowhere) +
                ": its folder " + QDir::toNativeSeparators(tempPath("missing/folder")) +
                " does not exist. (5)");
  EXPECT_EQ(prompts->messages().size(), 1);  // no word of an export
  EXPECT_FALSE(QFileInfo::exists(nowhere));

  // The application object outlives the test, so it must let go of the database here for it to be
  // closed with the local pointer.
  app().MainDatabase.reset();
  UI::windowOpeners() = saved;
}

}  // namespace
