// The report builders over small data files: the bundled templates and their markers, the
// account detail of register rows, the accounts report, the balance sheet checked against the
// account figures and its CSV text, each seen in its preview and read back from its PDF.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

#include "ReportTestSupport.h"
#include "app/ReportDatabases.h"
#include "data/preferences/Preferences.h"
#include "platform/reportkit/DBWrapper.h"
#include "platform/reportkit/Output.h"
#include "platform/reportkit/Preview.h"
#include "reports/AccountReports.h"
#include "reports/PageDocuments.h"
#include "reports/ReportTemplates.h"
#include "ui/AccountFigures.h"

namespace {

using Platform::Currency;
using Register::RegisterRow;
using Register::RowKind;
namespace Json = ReportKit::Json;

int occurrences(const QString& text, const QString& marker) { return int(text.count(marker)); }

// ---- Templates ------------------------------------------------------------------------------

class TemplatesTest : public ReportTest::ReportFixture {};

TEST_F(TemplatesTest, everyMarkerABuilderLooksForIsInItsTemplateOnceAndEveryFieldIsStaged) {
  // The staging columns, from the statements that make the tables.
  QSet<QString> columns;
  for (const QString& create : ReportDatabases::StagingTableStatements()) {
    const QString table = create.section(u' ', 2, 2);
    const QString body = create.section(u'(', 1).chopped(1);
    for (const QString& def : body.split(u','))
      columns.insert(table + u'.' + def.trimmed().section(u' ', 0, 0));
  }
  struct Expect {
    QString file;
    QStringList once;  // each exactly once, as the builder replaces the first
  };
  const auto data = [](const QStringList& captions) {
    QStringList out;
    for (const QString& c : captions) out << QStringLiteral("\"data\":\"") + c + u'"';
    return out;
  };
  const std::vector<Expect> expects = {
      {Reporting::Templates::AccountDetail(),
       data({"Account Detail", "Date", "Balance", "Payee", "Tags", "Withdrawal", "Deposit",
             "Category", "Memo"})},
      {Reporting::Templates::AccountsReport(), data({"Accounts"})},
      {Reporting::Templates::NetWorthReport(),
       data({"Balance Sheet"}) + QStringList{QStringLiteral("New Text Item")}},
      {Reporting::Templates::ReconcileReport(),
       data({"Date", "Payee", "Withdrawal", "Deposit", "Category", "Memo", "Targe Balance",
             "Cleared Balance", "Difference", "Cleared Withdrawals", "Cleared Deposits"}) +
           QStringList{"Cleared_Balance", "Target_Balance", "Difference_", "Cleared_Deposit",
                       "Cleared_Withdrawal", "Reconcile_Title"}},
      {Reporting::Templates::InvoiceReport(),
       data({"Company Name", "My address", "To address", "Invoice_Num", "Invoice_Date", "Due_Date",
             "Message"}) +
           QStringList{QStringLiteral("[Paid Date]")}},
      {Reporting::Templates::BudgetReport(),
       data({"Budget Report", "Budget Name", "Category", "Budget", "Actual", "Difference"})},
      {Reporting::Templates::BudgetReportRollover(),
       data({"Budget Report", "Budget Name", "Category", "Rollover", "Budget", "Actual",
             "Difference"})},
      {Reporting::PageTemplates::RemindersReport(), {}},
      {Reporting::PageTemplates::ReminderCalendarChart(), {}},
      {Reporting::PageTemplates::ExpensesChartGraph(),
       data({"Expenses Chart"}) +
           QStringList{"New Text Item 1", "New Text Item 2", "\"TextColor\":\"&h00FF0000\""}},
      {Reporting::PageTemplates::NetWorthChartGraph(),
       data({"Assets:", "Liabilities:", "Net Worth:", "Net Worth Trend - Last 12 Months"}) +
           QStringList{"New Text Item 1", "New Text Item 2", "New Text Item 3"}},
  };
  for (const Expect& e : expects) {
    SCOPED_TRACE(e.file.toStdString());
    const QString text = Reporting::TemplateText(e.file);
    ASSERT_FALSE(text.isEmpty());
    // The on-disk form: CRLF lines, no blank after a colon.
    EXPECT_TRUE(text.contains(QStringLiteral("\r\n")));
    EXPECT_FALSE(text.contains(QStringLiteral("\": ")));
    for (const QString& marker : e.once)
      EXPECT_EQ(occurrences(text, marker), 1) << marker.toStdString();
    // Parsed after the clean-up, as every builder parses it; fields name staged columns.
    const QJsonObject json = Json::parseTemplate(Reporting::CleanUpText(text));
    ASSERT_TRUE(json.contains(QStringLiteral("Bands")));
    for (const QJsonValue& band : json.value(QStringLiteral("Bands")).toArray()) {
      for (const QJsonValue& item : band.toObject().value(QStringLiteral("Items")).toArray()) {
        const QString field = item.toObject().value(QStringLiteral("FieldName")).toString();
        if (field.isEmpty()) continue;
        EXPECT_TRUE(columns.contains(field)) << field.toStdString();
      }
    }
  }
  // Colour and size forms the patches address, where the builders colour and resize.
  for (const QString& file :
       {Reporting::Templates::AccountDetail(), Reporting::Templates::ReconcileReport()}) {
    const QString text = Reporting::TemplateText(file);
    EXPECT_GT(occurrences(text, QStringLiteral("\"TextColor\":\"&h00FF0000\"")), 0);
    EXPECT_GT(occurrences(text, QStringLiteral("\"TextColor\":\"&h00008000\"")), 0);
    EXPECT_GT(occurrences(text, QStringLiteral("\"TextSize\":\"10\"")), 0);
  }
  for (const QString& file :
       {Reporting::Templates::AccountsReport(), Reporting::Templates::NetWorthReport()})
    EXPECT_GT(occurrences(Reporting::TemplateText(file), QStringLiteral("[with currency symbol]")),
              0);
  const QString invoice = Reporting::TemplateText(Reporting::Templates::InvoiceReport());
  EXPECT_GT(occurrences(invoice, QStringLiteral("[no currency symbol 3]")), 0);
  EXPECT_GT(occurrences(invoice, QStringLiteral("[no currency symbol]")), 0);
  // The paid mark: hidden, in band 0.
  const QJsonObject json = Json::parseTemplate(Reporting::CleanUpText(invoice));
  int marks = 0;
  for (const QJsonValue& band : json.value(QStringLiteral("Bands")).toArray()) {
    for (const QJsonValue& item : band.toObject().value(QStringLiteral("Items")).toArray()) {
      const QString uid = item.toObject().value(QStringLiteral("uid")).toString();
      if (uid != QLatin1String("TextPaid") && uid != QLatin1String("TextPaidDate")) continue;
      ++marks;
      EXPECT_EQ(Json::textOf(band.toObject().value(QStringLiteral("index"))), QStringLiteral("0"));
      EXPECT_FALSE(Json::boolOf(item.toObject().value(QStringLiteral("visible")), true));
    }
  }
  EXPECT_EQ(marks, 2);
}

TEST_F(TemplatesTest, aTemplateIsReadOnceARunAndAMissingOneStaysEmpty) {
  const QString folder = tempPath(QStringLiteral("Resources"));
  QDir().mkpath(folder);
  const QString file = QDir(folder).filePath(Reporting::Templates::AccountDetail());
  ASSERT_TRUE(QFile::copy(
      QDir(QStringLiteral(CW_REPORT_TEMPLATES_DIR)).filePath(Reporting::Templates::AccountDetail()),
      file));
  Reporting::SetTemplateFolder([folder] { return folder; });
  Reporting::ForgetTemplates();
  const QString first = Reporting::TemplateText(Reporting::Templates::AccountDetail());
  ASSERT_FALSE(first.isEmpty());
  QFile::remove(file);
  EXPECT_EQ(Reporting::TemplateText(Reporting::Templates::AccountDetail()), first);
  EXPECT_TRUE(Reporting::TemplateText(Reporting::Templates::AccountsReport()).isEmpty());
  ASSERT_TRUE(QFile::copy(QDir(QStringLiteral(CW_REPORT_TEMPLATES_DIR))
                              .filePath(Reporting::Templates::AccountsReport()),
                          QDir(folder).filePath(Reporting::Templates::AccountsReport())));
  EXPECT_TRUE(Reporting::TemplateText(Reporting::Templates::AccountsReport()).isEmpty());

  EXPECT_EQ(Reporting::CleanUpText(QStringLiteral("a\tb\r\nc d\x01")), QStringLiteral("abc d"));
}

// ---- Account detail -------------------------------------------------------------------------

class AccountDetailTest : public ReportTest::ReportFixture {
 protected:
  RegisterRow row(RowKind kind, qint64 id, const QDate& date, double amount, int status,
                  const QString& payee, double balance) {
    RegisterRow r;
    r.kind = kind;
    r.transactionId = id;
    if (kind == RowKind::Projected) r.reminderId = id;
    r.date = date;
    if (amount < 0) {
      r.hasWithdrawal = true;
      r.withdrawal = Currency::fromDouble(amount);
    } else {
      r.hasDeposit = true;
      r.deposit = Currency::fromDouble(amount);
    }
    r.status = status;
    r.setPayee(payee);
    r.setMemo(QStringLiteral("memo ") + payee);
    r.setCategory(QStringLiteral("Food"));
    r.hasBalance = true;
    r.balance = Currency::fromDouble(balance);
    return r;
  }
  std::vector<RegisterRow> rows() {
    return {row(RowKind::Own, 11, QDate(2025, 3, 1), -12.5, 2, QStringLiteral("Grocer"), 987.5),
            row(RowKind::Own, 12, QDate(2025, 3, 2), 100, 1, QStringLiteral("Employer"), 1087.5),
            row(RowKind::Own, 13, QDate(2025, 3, 3), -7.25, 0, QStringLiteral("Cafe \"Bean\""),
                1080.25),
            row(RowKind::Projected, 71, QDate(2025, 3, 20), -1200, 0, QStringLiteral("Landlord"),
                -119.75)};
  }
};

TEST_F(AccountDetailTest, stagesTheRegistersTextsAndShowsTheTitleAsTypedInPreviewAndPdf) {
  ReportKit::PreviewCC preview;
  preview.resize(900, 600);
  QString templateText = QStringLiteral("kept");
  const QString title = QStringLiteral("My \"joint\" account \\ 2025");
  auto wrapper = Reporting::AccountDetail(false, templateText, rows(), title, context(&preview));
  ASSERT_TRUE(wrapper);
  EXPECT_EQ(wrapper->SQLiteDB(), staging.get());
  EXPECT_EQ(staged(QStringLiteral("SELECT DateDisplay, Num, Payee, Debit, Credit, Category, Tag, "
                                  "C, Balance, TransactionID FROM AccountDetail ORDER BY rowid")),
            (QStringList{"3/1/2025||Grocer|-12.50||Food||R|987.50|11",
                         "3/2/2025||Employer||100.00|Food||C|1,087.50|12",
                         "3/3/2025||Cafe \"Bean\"|-7.25||Food|||1,080.25|13",
                         // A projected reminder row has no transaction for the drill-down.
                         "3/20/2025||Landlord|-1,200.00||Food|||-119.75|"}));
  // The text handed back is the one the preview was given, on one line.
  EXPECT_FALSE(templateText.contains(u'\n'));
  EXPECT_EQ(Json::parseTemplate(templateText), preview.json());

  const QStringList shown = shownTexts(preview);
  EXPECT_TRUE(shown.contains(title));
  EXPECT_TRUE(shown.contains(QStringLiteral("Cafe \"Bean\"")));
  EXPECT_TRUE(shown.contains(QStringLiteral("Withdrawal")));
  const QString pdf = pdfText(preview, QStringLiteral("detail"));
  EXPECT_TRUE(pdf.contains(QStringLiteral("My \"joint\" account \\ 2025"))) << pdf.toStdString();
  EXPECT_TRUE(pdf.contains(QStringLiteral("Employer")));
  EXPECT_TRUE(pdf.contains(QStringLiteral("1,087.50")));

  // Again with other rows: only those are staged; output only leaves the preview alone.
  const QJsonObject before = preview.json();
  auto again = Reporting::AccountDetail(true, templateText, {rows()[1]}, QStringLiteral("Other"),
                                        context(&preview));
  ASSERT_TRUE(again);
  EXPECT_EQ(staged(QStringLiteral("SELECT Payee FROM AccountDetail")), QStringList{"Employer"});
  EXPECT_EQ(preview.json(), before);
  EXPECT_TRUE(templateText.contains(QStringLiteral("\"data\":\"Other\"")));
}

// A long register shows its first page while the rest is laid out; once laid out, the preview
// saves and prints what the register's print document (laid out at once) gives.
TEST_F(AccountDetailTest, aLongRegisterShowsItsFirstPageFirstAndPrintsAsTheWholeDocument) {
  std::vector<RegisterRow> many;
  double balance = 0;
  for (int i = 0; i < 400; ++i) {
    const double amount = i % 3 ? -(i * 1.25) : i * 10.5;
    balance += amount;
    many.push_back(row(RowKind::Own, 100 + i, QDate(2024, 1, 1).addDays(i), amount, i % 3,
                       QStringLiteral("Payee %1").arg(i), balance));
  }
  const ReportKit::DocumentPtr whole =
      Reporting::RegisterPageDocument(many, QStringLiteral("Long"), context());
  ASSERT_GT(whole->PageCount(), 5);

  ReportKit::PreviewCC preview;
  preview.resize(900, 600);
  preview.show();
  int laidOutAtDone = -1;
  QObject::connect(&preview, &ReportKit::PreviewCC::ReportDone, [&] {
    laidOutAtDone = preview.ctlViewer->Document()->laidOutCount();
    EXPECT_TRUE(preview.isLayingOut());
  });
  QString text;
  Reporting::AccountDetail(false, text, many, QStringLiteral("Long"), context(&preview));
  ASSERT_TRUE(QTest::qWaitFor([&] { return !preview.isBusy() && !preview.isLayingOut(); }, 120000));
  EXPECT_GE(laidOutAtDone, 1);
  EXPECT_LT(laidOutAtDone, whole->PageCount());
  EXPECT_EQ(preview.ctlViewer->Document()->laidOutCount(), whole->PageCount());

  const auto text_of = [&](const QString& pdf) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    EXPECT_TRUE(p.waitForFinished(120000));
    return QString::fromUtf8(p.readAllStandardOutput());
  };
  const QString wholePdf = tempPath(QStringLiteral("whole.pdf"));
  ASSERT_TRUE(ReportKit::WritePdf(*whole, wholePdf));
  const QString shown = pdfText(preview, QStringLiteral("shown"));
  EXPECT_EQ(shown, text_of(wholePdf));
  EXPECT_TRUE(shown.contains(QStringLiteral("Payee 399")));
}

TEST_F(AccountDetailTest, coloursFollowTheAppearanceAndSizesTheSetting) {
  Preferences::DebitColorDark = 0x0000FF;
  Preferences::TextSize = 1;
  QString text;
  auto c = context();
  c.dark = true;
  Reporting::AccountDetail(true, text, {}, QStringLiteral("T"), c);
  EXPECT_TRUE(text.contains(QStringLiteral("\"TextColor\":\"&h000000FF\"")));
  EXPECT_FALSE(text.contains(QStringLiteral("&h00FF0000")));
  EXPECT_TRUE(text.contains(QStringLiteral("\"TextColor\":\"") +
                            Json::colourText(Preferences::CreditColorDark) + u'"'));
  EXPECT_FALSE(text.contains(QStringLiteral("\"TextSize\":\"10\"")));
  EXPECT_TRUE(text.contains(QStringLiteral("\"TextSize\":\"12\"")));
  EXPECT_FALSE(text.contains(QStringLiteral("\"TextSize\":\"14\"")));
  EXPECT_TRUE(staged(QStringLiteral("SELECT * FROM AccountDetail")).isEmpty());
  Preferences::TextSize = 0;
  c.dark = false;
  Reporting::AccountDetail(true, text, {}, QStringLiteral("T"), c);
  EXPECT_TRUE(text.contains(QStringLiteral("\"TextSize\":\"10\"")));
  EXPECT_TRUE(text.contains(QStringLiteral("\"TextColor\":\"") +
                            Json::colourText(Preferences::DebitColor) + u'"'));
}

TEST_F(AccountDetailTest, aStagingWriteThatFailsFailsTheReportAndLeavesNoHalfTable) {
  staging->SQLExecute(QStringLiteral("DROP TABLE AccountDetail"));
  staging->SQLExecute(
      QStringLiteral("CREATE TABLE AccountDetail (DateDisplay TEXT, Num TEXT, "
                     "Payee TEXT CHECK (Payee <> 'Employer'), Debit TEXT, Credit TEXT, Category "
                     "TEXT, Tag TEXT, Memo TEXT, Balance TEXT, C TEXT, "
                     "ClearedBalance TEXT, TransactionID TEXT)"));
  const std::vector<RegisterRow> r = rows();  // the second row is refused by this table
  QString text = QStringLiteral("kept");
  EXPECT_THROW(Reporting::AccountDetail(true, text, r, QStringLiteral("T"), context()),
               Reporting::StagingError);
  EXPECT_EQ(text, QStringLiteral("kept"));
  EXPECT_TRUE(staged(QStringLiteral("SELECT * FROM AccountDetail")).isEmpty());
}

// A staged cell is the text of its own row however the texts of the rows share their memory:
// one text for many rows, a text changed after it was staged, texts over a reused buffer.
TEST_F(AccountDetailTest, eachStagedCellHoldsItsOwnRowsText) {
  QString shared = QStringLiteral("Food").repeated(2);  // an allocated text, as names are
  QString changed = shared;
  QChar buffer[] = {u'a', u'b', u'c'};
  {
    Reporting::StagingTable table(staging.get(), QStringLiteral("AccountDetail"),
                                  {QStringLiteral("Payee"), QStringLiteral("Category")});
    table.bind(0, shared);
    table.bind(1, QString::fromRawData(buffer, 3));
    table.insertRow();
    table.bind(0, shared);
    buffer[0] = u'x';
    table.bind(1, QString::fromRawData(buffer, 3));
    table.insertRow();
    changed[0] = u'G';  // detaches from the staged text
    table.bind(0, changed);
    table.bind(1, QString());
    table.insertRow();
    table.insert({QStringLiteral("é\"x"), 2.5});
    table.commit();
  }
  EXPECT_EQ(
      staged(QStringLiteral("SELECT Payee, Category, typeof(Category) FROM AccountDetail "
                            "ORDER BY rowid")),
      (QStringList{"FoodFood|abc|text", "FoodFood|xbc|text", "GoodFood||text", "é\"x|2.5|text"}));
}

TEST_F(AccountDetailTest, theAccountHistoryReadsTheRegistersRowsOfThePeriodOldestFirst) {
  const qint64 checking = addAccount(QStringLiteral("Checking"), 0, 1000, usd);
  addRow(checking, QDate(2025, 2, 27), 0, 40, 0, QStringLiteral("Before"));
  addRow(checking, QDate(2025, 3, 5), 0, 12.5, 2, QStringLiteral("Grocer"));
  addRow(checking, QDate(2025, 3, 2), 250, 0, 1, QStringLiteral("Employer"));
  const auto history =
      Reporting::AccountHistoryRows(*db, checking, QDate(2025, 3, 1), QDate(2025, 3, 31));
  QString text;
  Reporting::AccountDetail(true, text, history, QStringLiteral("Checking"), context());
  EXPECT_EQ(staged(QStringLiteral("SELECT Payee, Debit, Credit, Balance, C FROM AccountDetail")),
            (QStringList{"Employer||250.00|1,210.00|C", "Grocer|-12.50||1,197.50|R"}));
}

// ---- Accounts -------------------------------------------------------------------------------

class AccountsReportTest : public ReportTest::ReportFixture {};

TEST_F(AccountsReportTest, listsOpenAccountsByNameWithOwnAndBaseAmounts) {
  addAccount(QStringLiteral("charlie"), 0, 10, usd);
  addAccount(QStringLiteral("Alpha"), 1, -25, usd);
  addAccount(QStringLiteral("beta"), 7, 5, usd);
  addAccount(QStringLiteral("Closed one"), 0, 99, usd, true);
  addAccount(QStringLiteral("Groceries"), 10, 0, usd);
  addAccount(QStringLiteral("Euro \"cash\""), 2, 100, eur);
  addAccount(QStringLiteral("No rate"), 4, 30, noRate);
  const qint64 broker = addAccount(QStringLiteral("Broker"), 6, 100, usd);
  const qint64 fund = addSecurity(5.0);
  const qint64 unpriced = addSecurity(QVariant());
  addShares(broker, fund, 0, 10, QDate(2025, 1, 1));
  addShares(broker, fund, 1, 4, QDate(2025, 2, 1));
  addShares(broker, fund, 2, 3, QDate(2025, 2, 2));  // a dividend moves no shares
  addShares(broker, unpriced, 0, 50, QDate(2025, 2, 3));
  addShares(broker, fund, 0, 2, QDate(2025, 6, 1));  // dated later: still held at today's price
  const qint64 checking = addAccount(QStringLiteral("zeta"), 0, 0, usd);
  addRow(checking, QDate(2025, 3, 15), 70, 0);  // tomorrow

  Preferences::ShowTodaysBalance = true;
  ReportKit::PreviewCC preview;
  preview.resize(700, 900);
  QString text;
  ASSERT_TRUE(Reporting::Accounts(false, text, context(&preview)));
  EXPECT_EQ(staged(QStringLiteral("SELECT * FROM Accounts ORDER BY rowid")),
            (QStringList{"Credit cards|Alpha|-25.0|$ -25.00", "7|beta|5.0|$ 5.00",
                         "Investment accounts|Broker|140.0|$ 140.00",
                         "Bank accounts|charlie|10.0|$ 10.00",
                         "Cash accounts|Euro \"cash\"|50.0|100.00 EUR",
                         // A currency without a usable rate counts as the base currency.
                         "Other assets|No rate|30.0|30.00 XNR", "Bank accounts|zeta|0.0|$ 0.00"}));
  EXPECT_TRUE(text.contains(QStringLiteral("\"data\":\"Accounts\"")));
  EXPECT_FALSE(text.contains(QStringLiteral("[with currency symbol]")));

  const QStringList shown = shownTexts(preview);
  EXPECT_TRUE(shown.contains(QStringLiteral("Euro \"cash\"")));
  EXPECT_TRUE(shown.contains(QStringLiteral("Investment accounts")));
  const QString pdf = pdfText(preview, QStringLiteral("accounts"));
  EXPECT_TRUE(pdf.contains(QStringLiteral("100.00 EUR"))) << pdf.toStdString();
  EXPECT_TRUE(pdf.contains(QStringLiteral("Broker")));

  // Without today's limit, tomorrow's deposit counts.
  Preferences::ShowTodaysBalance = false;
  Reporting::Accounts(true, text, context());
  EXPECT_TRUE(staged(QStringLiteral("SELECT * FROM Accounts WHERE Account = 'zeta'"))
                  .contains(QStringLiteral("Bank accounts|zeta|70.0|$ 70.00")));
}

// ---- Balance sheet --------------------------------------------------------------------------

class BalanceSheetTest : public ReportTest::ReportFixture {};

TEST_F(BalanceSheetTest, figuresAgreeWithTheAccountFiguresAndSectionsFollowTheirRules) {
  const qint64 bank = addAccount(QStringLiteral("Bank"), 0, 500, usd);
  const qint64 overdrawn = addAccount(QStringLiteral("Overdrawn"), 0, -80, usd);
  const qint64 card = addAccount(QStringLiteral("Card"), 1, 20, usd);
  const qint64 lent = addAccount(QStringLiteral("Lent \"to Bob\""), 3, 300, usd);
  const qint64 euro = addAccount(QStringLiteral("Euro"), 0, 100, eur);
  const qint64 zero = addAccount(QStringLiteral("Empty"), 0, 0, usd);
  const qint64 broker = addAccount(QStringLiteral("Broker"), 6, -10, usd);
  const qint64 fund = addSecurity(25.0);
  addShares(broker, fund, 0, 10, QDate(2025, 1, 5));
  addShares(broker, fund, 1, 4, QDate(2025, 2, 5));
  addShares(broker, fund, 0, 100, QDate(2025, 4, 5));  // after the as-of day
  addRow(bank, QDate(2025, 3, 10), 0, 100);
  addRow(bank, QDate(2025, 3, 20), 0, 999);  // after the as-of day
  const QList<qint64> ids{bank, overdrawn, card, lent, euro, zero, broker};

  ReportKit::PreviewCC preview;
  preview.resize(700, 900);
  QString text, csv;
  ASSERT_TRUE(Reporting::NetWorth(false, text, ids, {QStringLiteral("2025-01-01:2025-03-14")},
                                  QString(), context(&preview), &csv));
  EXPECT_EQ(staged(QStringLiteral("SELECT * FROM NetWorth ORDER BY rowid")),
            (QStringList{"Assets|Bank|400.0|$ 400.00", "Assets|Broker|140.0|$ 140.00",
                         "Assets|Euro|50.0|100.00 EUR", "Assets|Lent \"to Bob\"|300.0|$ 300.00",
                         "Liabilities|Card|20.0|$ 20.00", "Liabilities|Overdrawn|-80.0|$ -80.00",
                         "Total|Net worth|830.0|$ 830.00"}));
  // The same figures the accounts page works with.
  const QDate asOf(2025, 3, 14);
  UI::AccountFigures figures(*db, asOf);
  Currency expected;
  for (const qint64 id : {bank, overdrawn, card, lent, euro})
    figures.AddToBaseTotal(expected, id, figures.Balance(id, asOf));
  expected += figures.Balance(broker, asOf) + Currency::fromDouble(6 * 25);
  EXPECT_EQ(staged(QStringLiteral("SELECT Balance FROM NetWorth WHERE Type = 'Total'")),
            QStringList{QString::number(expected.toDouble(), 'f', 1)});

  EXPECT_TRUE(text.contains(QStringLiteral("\"data\":\"Balance sheet\"")));
  EXPECT_TRUE(text.contains(QStringLiteral("3/14/2025")));
  EXPECT_EQ(csv, QStringLiteral("\"Assets\",\"\"\n\"Bank\",\"$ 400.00\"\n\"Broker\",\"$ 140.00\"\n"
                                "\"Euro\",\"100.00 EUR\"\n\"Lent \"\"to Bob\"\"\",\"$ 300.00\"\n"
                                "\"\",\"$ 890.00\"\n\"Liabilities\",\"\"\n\"Card\",\"$ 20.00\"\n"
                                "\"Overdrawn\",\"$ -80.00\"\n\"\",\"$ -60.00\"\n"
                                "\"Total\",\"\"\n\"Net worth\",\"$ 830.00\"\n"));
  const QStringList shown = shownTexts(preview);
  EXPECT_TRUE(shown.contains(QStringLiteral("Balance sheet")));
  EXPECT_TRUE(shown.contains(QStringLiteral("Lent \"to Bob\"")));
  const QString pdf = pdfText(preview, QStringLiteral("sheet"));
  EXPECT_TRUE(pdf.contains(QStringLiteral("Liabilities"))) << pdf.toStdString();
  EXPECT_TRUE(pdf.contains(QStringLiteral("$ 830.00")));
  EXPECT_TRUE(pdf.contains(QStringLiteral("3/14/2025")));
}

TEST_F(BalanceSheetTest, noAccountsGiveOnlyTheNetWorthAndATitleWithQuotesStillParses) {
  QString text, csv;
  const QString title = QStringLiteral("Q1 \"final\" \\ draft");
  ASSERT_TRUE(Reporting::NetWorth(true, text, {}, {QStringLiteral("2025-03-01:2025-03-31")}, title,
                                  context(), &csv));
  EXPECT_EQ(staged(QStringLiteral("SELECT * FROM NetWorth")),
            QStringList{"Total|Net worth|0.0|$ 0.00"});
  EXPECT_EQ(csv, QStringLiteral("\"Total\",\"\"\n\"Net worth\",\"$ 0.00\"\n"));
  const QJsonObject json = Json::parseTemplate(text);
  bool found = false;
  for (const QJsonValue& band : json.value(QStringLiteral("Bands")).toArray())
    for (const QJsonValue& item : band.toObject().value(QStringLiteral("Items")).toArray())
      found |= item.toObject().value(QStringLiteral("data")).toString() == title;
  EXPECT_TRUE(found);
}

}  // namespace
