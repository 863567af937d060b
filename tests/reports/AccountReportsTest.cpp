// The report builders over small data files: the bundled templates and their markers, the
// account detail of register rows, the accounts report, the balance sheet checked against the
// account figures and its CSV text, each seen in its preview and read back from its PDF.
#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <chrono>
#include <optional>
#include <thread>

#include "PlantedFiles.h"
#include "ReportTestSupport.h"
#include "app/ReportDatabases.h"
#include "core/text/Csv.h"
#include "data/LentRead.h"
#include "data/ParallelReads.h"
#include "data/preferences/Preferences.h"
#include "datagen/DataGenerator.h"
#include "platform/reportkit/DBWrapper.h"
#include "platform/reportkit/Output.h"
#include "platform/reportkit/Preview.h"
#include "reports/AccountReports.h"
#include "reports/PageDocuments.h"
#include "reports/ReportTemplates.h"
#include "ui/AccountFigures.h"
#include "ui/AmountFormat.h"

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

// A template is read only from the regular file under its name: a link there (to a template or
// to a pipe) is not followed and a pipe holds nothing; each reads as a missing one does.
TEST_F(TemplatesTest, aTemplateIsReadOnlyFromARegularFileNeverThroughALink) {
  using TestPlant::Kind;
  const QString folder = tempPath(QStringLiteral("Links"));
  QDir().mkpath(folder);
  const QString bundled =
      QDir(QStringLiteral(CW_REPORT_TEMPLATES_DIR)).filePath(Reporting::Templates::AccountDetail());
  const QString pipe = QDir(folder).filePath(QStringLiteral("fifo"));
  ASSERT_TRUE(TestPlant::plant(Kind::NamedPipe, pipe));
  const struct {
    const char* name;
    QString put;  // the regular file copied, or what the link names
    std::optional<Kind> kind;
    bool read;
  } cases[] = {
      {"Regular.zuzoro_report", bundled, std::nullopt, true},
      {"Link.zuzoro_report", bundled, Kind::SymbolicLink, false},
      {"Link to a pipe.zuzoro_report", pipe, Kind::SymbolicLink, false},
      {"Pipe.zuzoro_report", {}, Kind::NamedPipe, false},
      {"Folder.zuzoro_report", {}, Kind::Folder, false},
  };
  Reporting::SetTemplateFolder([folder] { return folder; });
  Reporting::ForgetTemplates();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QString path = QDir(folder).filePath(QLatin1String(c.name));
    if (c.kind) {
      ASSERT_TRUE(TestPlant::plant(*c.kind, path, c.put));
    } else {
      ASSERT_TRUE(QFile::copy(c.put, path));
    }
    TestPlant::PipeWatch watch({path, pipe});
    const QString text = Reporting::TemplateText(QLatin1String(c.name));
    watch.stop();
    EXPECT_FALSE(watch.held()) << "the read waited on the pipe";
    EXPECT_EQ(!text.isEmpty(), c.read);
  }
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
  // The account history as the kit gets it: the rows from memory, the staged table untouched.
  // The rows are then written to that table, so they compare with what the register's rows
  // stage through the same queries; their columns are those the staged table's query reads.
  Reporting::AccountHistoryReport history(QString& text, Data::CWDatabase& from, qint64 account,
                                          const QDate& start = {}, const QDate& end = {},
                                          const QString& title = QStringLiteral("T")) {
    staging->SQLExecute(QStringLiteral("DELETE FROM AccountDetail"));
    staging->SQLExecute(QStringLiteral("INSERT INTO AccountDetail (Payee) VALUES ('untouched')"));
    auto report =
        Reporting::AccountHistory(true, text, from, account, start, end, title, context());
    EXPECT_EQ(staged(QStringLiteral("SELECT Payee FROM AccountDetail")), QStringList{"untouched"});
    const ReportKit::QueryDef query{QStringLiteral("Rows"), QStringLiteral("AccountDetail"),
                                    QStringLiteral("SELECT * FROM AccountDetail ORDER BY rowid")};
    const auto given = report.wrapper->run(query);
    ReportKit::DBWrapper fromStaging;
    fromStaging.SQLiteDB(staging.get());
    EXPECT_EQ(given->columns(), fromStaging.run(query)->columns());
    QStringList columns;
    for (const QString& c : given->columns()) columns << c.section(u'.', 1);
    Reporting::StagingTable table(staging.get(), QStringLiteral("AccountDetail"), columns);
    for (int r = 0; r < given->rowCount(); ++r) {
      QVariantList cells;
      for (int c = 0; c < given->columnCount(); ++c) cells << given->value(r, c);
      table.insert(cells);
    }
    table.commit();
    return report;
  }
  // The account history's staged rows, template text and CSV text.
  struct HistoryTexts {
    QStringList rows;
    QString text, csv;
  };
  HistoryTexts historyTexts(Data::CWDatabase& from, qint64 account, const QDate& start = {},
                            const QDate& end = {}) {
    HistoryTexts r;
    const auto report = history(r.text, from, account, start, end);
    r.rows = staged(QStringLiteral("SELECT * FROM AccountDetail ORDER BY rowid"));
    r.csv = report.csv();
    return r;
  }
  // The whole history of the account as staged from the register's rows and as the account
  // history stages it.
  struct StagedBoth {
    QStringList registers, history;
  };
  StagedBoth historyAndRegisterRows(qint64 account) {
    const QString columns = QStringLiteral("SELECT * FROM AccountDetail ORDER BY rowid");
    StagedBoth out;
    QString text;
    Reporting::AccountDetail(true, text,
                             Reporting::AccountHistoryRows(*db, account, QDate(), QDate()),
                             QStringLiteral("T"), context());
    out.registers = staged(columns);
    history(text, *db, account);
    out.history = staged(columns);
    return out;
  }
  // A generated data file with transfers, split lines, tags and investments, its accounts
  // busiest first.
  QList<qint64> generate(Data::CWDatabase& db, const QString& name, int transactions) {
    Bench::DataGeneratorOptions options;
    options.transactions = transactions;
    options.years = 3;
    options.richData = true;
    const Bench::GeneratedDataFile made = Bench::generateDataFile(tempPath(name), options);
    db.setDatabaseFile(made.path);
    EXPECT_FALSE(made.path.isEmpty());
    EXPECT_TRUE(db.Connect());
    QList<qint64> ids;
    auto rs = db.SQLSelectSafe(QStringLiteral(
        "SELECT a.ID, (SELECT COUNT(*) FROM Transactions t WHERE t.AccountID = a.ID) AS Rows "
        "FROM Accounts a WHERE a.Type != 10 ORDER BY Rows DESC"));
    for (; !rs->AfterLastRow(); rs->MoveNext()) ids << rs->IdxField(1).IntegerValue();
    return ids;
  }
  // Spreads the transactions' ids `factor` apart, with the rows that name them, so that a small
  // file spans enough ids for its history to be read over lent connections.
  void spreadTransactionIds(Data::CWDatabase& db, int factor) {
    db.SQLExecuteSafe(QStringLiteral("UPDATE Transactions SET ID = -ID"), Data::CommitFlag::No);
    db.SQLExecuteSafe(QStringLiteral("UPDATE Transactions SET ID = -ID * %1").arg(factor),
                      Data::CommitFlag::No);
    for (const char* table : {"Splits", "TransactionTags", "Attachments"})
      db.SQLExecuteSafe(QStringLiteral("UPDATE %1 SET TransactionID = TransactionID * %2")
                            .arg(QLatin1String(table))
                            .arg(factor),
                        Data::CommitFlag::No);
    ASSERT_GE(db.SelectValue(QStringLiteral("SELECT MAX(ID) - MIN(ID) + 1 FROM Transactions"))
                  .toLongLong(),
              Data::LentRead::kLendFrom);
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

  // The account history under a template with a query of its own stages its rows and fails
  // the same way; a read of the data file that fails leaves the rows staged before as they were.
  const QString folder = tempPath(QStringLiteral("Resources"));
  QDir().mkpath(folder);
  {
    QFile bundled(QDir(QStringLiteral(CW_REPORT_TEMPLATES_DIR))
                      .filePath(Reporting::Templates::AccountDetail()));
    ASSERT_TRUE(bundled.open(QIODevice::ReadOnly));
    QString own = QString::fromUtf8(bundled.readAll());
    ASSERT_EQ(own.count(QStringLiteral("FROM AccountDetail ORDER BY rowid")), 1);
    own.replace(QStringLiteral("FROM AccountDetail ORDER BY rowid"),
                QStringLiteral("FROM AccountDetail ORDER BY rowid ASC"));
    QFile file(QDir(folder).filePath(Reporting::Templates::AccountDetail()));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(own.toUtf8());
  }
  Reporting::SetTemplateFolder([folder] { return folder; });
  Reporting::ForgetTemplates();
  const qint64 checking = addAccount(QStringLiteral("Checking"), 0, 0, usd);
  // Enough rows that the refused one goes in with many others to one statement.
  for (int i = 0; i < 100; ++i)
    addRow(checking, QDate(2025, 3, 1).addDays(i), 10, 0, 0,
           i == 80 ? QStringLiteral("Employer") : QStringLiteral("Grocer"));
  EXPECT_THROW(
      Reporting::AccountHistory(true, text, *db, checking, {}, {}, QStringLiteral("T"), context()),
      Reporting::StagingError);
  EXPECT_EQ(text, QStringLiteral("kept"));
  EXPECT_TRUE(staged(QStringLiteral("SELECT * FROM AccountDetail")).isEmpty());
  exec(QStringLiteral("UPDATE Payees SET Name = 'Employer 2' WHERE Name = 'Employer'"));
  Reporting::AccountHistory(true, text, *db, checking, {}, {}, QStringLiteral("T"), context());
  const QStringList before = staged(QStringLiteral("SELECT Payee FROM AccountDetail"));
  ASSERT_EQ(before.size(), 100);
  EXPECT_EQ(before[80], QStringLiteral("Employer 2"));
  exec(QStringLiteral("DROP TABLE Splits"));
  EXPECT_THROW(
      Reporting::AccountHistory(true, text, *db, checking, {}, {}, QStringLiteral("T"), context()),
      Data::CWDatabaseException);
  EXPECT_EQ(staged(QStringLiteral("SELECT Payee FROM AccountDetail")), before);
}

// Reading the account's balance lets timers run; a report staged by one of them meanwhile is
// staged whole, and so is the account history. (From a start date the balance is read from the
// data file; without one it is summed from the rows read.)
TEST_F(AccountDetailTest, aReportStagedWhileTheAccountHistoryReadsIsStagedWholeAndSoIsTheHistory) {
  const qint64 checking = addAccount(QStringLiteral("Checking"), 0, 0, usd);
  db->BeginTransactionSafe();
  for (int i = 0; i < 300; ++i) addRow(checking, QDate(2025, 1, 1).addDays(i % 60), 1 + i, 0);
  db->CommitTransactionSafe();
  bool ranMeanwhile = false;
  QTimer::singleShot(0, [&] {
    QString text;
    Reporting::Accounts(true, text, context());
    ranMeanwhile = true;
  });
  QString text;
  ASSERT_NO_THROW(history(text, *db, checking, QDate(2025, 1, 1)));
  EXPECT_TRUE(ranMeanwhile);
  EXPECT_EQ(staged(QStringLiteral("SELECT Account FROM Accounts")), QStringList{"Checking"});
  EXPECT_EQ(staged(QStringLiteral("SELECT COUNT(*) FROM AccountDetail")), QStringList{"300"});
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

// The account history read straight from the data file stages, and exports, exactly what the
// register's rows of the period give: own rows, transfers both ways, split lines both ways,
// every status, foreign currency, investment rows, the order on one day and the range's edges.
TEST_F(AccountDetailTest, theAccountHistoryStagesWhatTheRegistersRowsOfThePeriodGive) {
  const qint64 bhd =
      addCurrency(QStringLiteral("BHD"), QString(), QStringLiteral("BD"), 3, 0.4, false);
  const qint64 checking = addAccount(QStringLiteral("Checking"), 0, 1000, usd);
  const qint64 savings = addAccount(QStringLiteral("Savings \"EUR\""), 0, 50, eur);
  const qint64 dinar = addAccount(QStringLiteral("Dinar"), 2, 7.125, bhd);
  const qint64 food = addAccount(QStringLiteral("Food"), 10, 0, usd);
  const qint64 broker = addAccount(QStringLiteral("Broker"), 6, 100, usd);
  exec(QStringLiteral("INSERT INTO Tags (Name) VALUES ('home'), ('trip, 2025')"));
  const auto tx = [&](qint64 account, const QString& date, const QVariant& category,
                      const QVariant& withdrawal, const QVariant& deposit, const QVariant& status,
                      const QString& number = {}, const QString& memo = {},
                      const QVariant& status2 = {}, const QVariant& rate = {}) {
    exec(QStringLiteral("INSERT INTO Transactions (AccountID, TransactionDate, CategoryID, "
                        "Withdrawal, Deposit, Status, Number, Memo, Status2, Rate) VALUES (?, ?, "
                        "?, ?, ?, ?, ?, ?, ?, ?)"),
         {account, date, category, withdrawal, deposit, status, number, memo, status2, rate});
    return db->LastRowID();
  };
  const auto split = [&](qint64 parent, qint64 category, const QVariant& withdrawal,
                         const QVariant& deposit, const QVariant& rate, const QVariant& status,
                         const QString& memo) {
    exec(QStringLiteral("INSERT INTO Splits (TransactionID, CategoryID, Withdrawal, Deposit, Rate, "
                        "Status, Memo) VALUES (?, ?, ?, ?, ?, ?, ?)"),
         {parent, category, withdrawal, deposit, rate, status, memo});
    return db->LastRowID();
  };
  const auto tag = [&](const char* owner, qint64 id, int tagId) {
    exec(QStringLiteral("INSERT INTO TransactionTags (TagID, %1) VALUES (?, ?)")
             .arg(QLatin1String(owner)),
         {tagId, id});
  };
  // The range's edges and beyond, with and without a time of day.
  addRow(checking, QDate(2025, 2, 28), 0, 40, 0, QStringLiteral("Before"));
  const qint64 first = tx(checking, QStringLiteral("2025-03-01"), food, 12.5, {}, 2,
                          QStringLiteral("ATM"), QStringLiteral("memo \"quoted\""));
  tag("TransactionID", first, 2);
  tag("TransactionID", first, 1);
  addRow(checking, QDate(2025, 3, 31), 250, 0, 1, QStringLiteral("Employer"));
  addRow(checking, QDate(2025, 4, 1), 9, 0, 0, QStringLiteral("After"));
  // One day: deposits first, then words before numbers, numbers by whole value, then ids.
  tx(checking, QStringLiteral("2025-03-10 00:00:00"), food, 5, {}, QVariant(),
     QStringLiteral("12.7"));
  tx(checking, QStringLiteral("2025-03-10"), food, 6, {}, 1, QStringLiteral("12"));
  tx(checking, QStringLiteral("2025-03-10"), food, 7, {}, 0, QStringLiteral("9"));
  tx(checking, QStringLiteral("2025-03-10"), food, 8, {}, 0, QStringLiteral("Check"));
  tx(checking, QStringLiteral("2025-03-10"), food, {}, 3.333, 0);
  tx(checking, QStringLiteral("2025-03-10"), food, {}, {}, 0, QString(),
     QStringLiteral("no amount"));
  // Memos and numbers beyond ASCII, and bytes that are no UTF-8, read as the register reads them.
  tx(checking, QStringLiteral("2025-03-10"), food, 9, {}, 0, QStringLiteral("№ 5"),
     QStringLiteral("Café \u2013 ünï"));
  exec(QStringLiteral("INSERT INTO Transactions (AccountID, TransactionDate, CategoryID, "
                      "Withdrawal, Memo, Number) VALUES (?, '2025-03-10', ?, 1, "
                      "CAST(X'41FF42' AS TEXT), CAST(X'C3' AS TEXT))"),
       {checking, food});
  // A split transaction, and one with neither category nor lines.
  const qint64 parent = tx(checking, QStringLiteral("2025-03-11"), QVariant(), 30, {}, 1);
  split(parent, food, 20, {}, {}, 1, QStringLiteral("line one"));
  split(parent, savings, 10, {}, {}, 1, QStringLiteral("line two"));
  tx(checking, QStringLiteral("2025-03-12"), QVariant(), 1, {}, 0);
  // Transfers out and in, at a rate, with the other side's status; and one to itself.
  tx(checking, QStringLiteral("2025-03-13"), savings, 100, {}, 1, QString(), {}, 2, 0.5);
  const qint64 in = tx(savings, QStringLiteral("2025-03-14"), checking, 20, {}, 0,
                       QStringLiteral("T1"), QStringLiteral("from savings"), 1, 2.0);
  tag("TransactionID", in, 1);
  tx(savings, QStringLiteral("2025-03-15"), checking, {}, 4, 2, QString(), {}, QVariant(), {});
  tx(checking, QStringLiteral("2025-03-16"), checking, 2, {}, 1, QString(), {}, 2);
  // A line sent here from another account's split transaction, at a rate; a line whose
  // transaction is gone.
  const qint64 other = tx(savings, QStringLiteral("2025-03-17"), QVariant(), 60, {}, 0);
  const qint64 line = split(other, checking, 60, {}, 1.5, 2, QStringLiteral("sent here"));
  tag("SplitID", line, 2);
  split(other, checking, {}, 5, {}, 0, QStringLiteral("deposit line"));
  split(999, checking, 1, {}, {}, 0, QStringLiteral("orphan"));
  // Figures that round half away from zero, round to zero, carry over, or are too large for
  // four exact places, under balances that hold places the account does not show.
  const qint64 figures = addAccount(QStringLiteral("Figures"), 0, 0.0051, usd);
  for (const double amount : {0.0049, 0.005, 999.995, 1234567.895, 5e11, 0.0})
    tx(figures, QStringLiteral("2025-03-20"), food, amount, {}, 0);
  tx(figures, QStringLiteral("2025-03-21"), food, {}, 0.0149, 0);
  // Foreign currency with three decimals, and investment rows.
  tx(dinar, QStringLiteral("2025-03-05"), food, 1.2345, {}, 0);
  tx(dinar, QStringLiteral("2025-03-06"), checking, {}, 2.5, 1);
  const qint64 fund = addSecurity(5.0);
  addShares(broker, fund, 0, 10, QDate(2025, 3, 2));
  addShares(broker, fund, 2, 3, QDate(2025, 3, 3));
  exec(
      QStringLiteral("UPDATE Transactions SET Withdrawal = 50, InvestmentPrice = 5 WHERE "
                     "InvestmentAction = 0"));
  exec(QStringLiteral("UPDATE Transactions SET Deposit = 15, CategoryID = ? WHERE "
                      "InvestmentAction = 2"),
       {checking});

  const QString columns = QStringLiteral(
      "SELECT DateDisplay, Num, Payee, Debit, Credit, Category, Tag, Memo, Balance, C, "
      "TransactionID FROM AccountDetail ORDER BY rowid");
  const auto registerCsv = [](const std::vector<RegisterRow>& rows) {
    QString out;
    for (const Reporting::AccountDetailRow& r : Reporting::AccountDetailRows(rows))
      out += Text::csvLine({r.date, r.number, r.payee, r.category, r.tags, r.memo, r.withdrawal,
                            r.deposit, r.balance, r.cleared});
    return out;
  };
  struct Case {
    qint64 account;
    QDate start, end;
  };
  const QDate march(2025, 3, 1), endOfMarch(2025, 3, 31);
  QLocale ungrouped(QLocale::German, QLocale::Germany);
  ungrouped.setNumberOptions(QLocale::OmitGroupSeparator);
  for (const QLocale& locale : {QLocale(QLocale::English, QLocale::UnitedStates),
                                QLocale(QLocale::German, QLocale::Germany),
                                QLocale(QLocale::French, QLocale::France), ungrouped})
    for (const Case& c : std::vector<Case>{{checking, march, endOfMarch},
                                           {checking, {}, {}},
                                           {checking, {}, QDate(2025, 3, 10)},
                                           {broker, {}, QDate(2025, 3, 2)},
                                           {checking, QDate(2025, 3, 10), QDate(2025, 3, 10)},
                                           {checking, QDate(2025, 5, 1), QDate(2025, 5, 31)},
                                           {savings, march, endOfMarch},
                                           {dinar, {}, {}},
                                           {broker, {}, {}},
                                           {figures, {}, {}}}) {
      QLocale::setDefault(locale);
      SCOPED_TRACE(
          QStringLiteral("%4: account %1, %2 to %3")
              .arg(c.account)
              .arg(c.start.toString(Qt::ISODate), c.end.toString(Qt::ISODate), locale.name())
              .toStdString());
      QString text;
      const auto rows = Reporting::AccountHistoryRows(*db, c.account, c.start, c.end);
      Reporting::AccountDetail(true, text, rows, QStringLiteral("Title"), context());
      const QStringList expected = staged(columns);
      const QString expectedText = text;
      text.clear();
      const auto report = history(text, *db, c.account, c.start, c.end, QStringLiteral("Title"));
      ASSERT_TRUE(report.wrapper);
      EXPECT_EQ(staged(columns), expected);
      EXPECT_EQ(text, expectedText);
      EXPECT_EQ(report.csv(), registerCsv(rows));
    }
  // The fixture holds what the comparison is about: every kind of row, and one day's order.
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
  QString text;
  history(text, *db, checking, march, endOfMarch);
  const QStringList shown =
      staged(QStringLiteral("SELECT Num, Debit, Credit, Category, Tag, Memo, C FROM "
                            "AccountDetail ORDER BY rowid"));
  ASSERT_EQ(shown.size(), 21) << shown.join(u'\n').toStdString();
  EXPECT_EQ(shown.first(), QStringLiteral("ATM|-12.50||Food|trip, 2025, home|memo \"quoted\"|R"));
  EXPECT_EQ(shown.mid(3, 8),
            (QStringList{"||3.33|Food|||", "Check|-8.00||Food|||", "|||Food||no amount|",
                         "№ 5|-9.00||Food||Café – ünï|", "\uFFFD|-1.00||Food||A\uFFFDB|",
                         "9|-7.00||Food|||", "12.7|-5.00||Food|||", "12|-6.00||Food|||C"}));
  for (const char* kind :
       {"|-30.00||2 Splits|Split||C", "T1||40.00|Savings \"EUR\"|home|from savings|C",
        "||90.00|Savings \"EUR\"|trip, 2025|sent here|R", "|-2.50||Dinar|||"})
    EXPECT_TRUE(shown.contains(QString::fromUtf8(kind))) << kind;
}

// A long history has its figures written on several threads; a figure too large for the quick
// form, anywhere in it, is still written as the register writes it.
// A plain transfer typed in a brokerage (not an investment row) moves none of its cash: the
// history's balances are the register rows', which end on the account's balance.
TEST_F(AccountDetailTest, aBrokeragesPlainTransferShowsTheBalancesTheRegistersRowsGive) {
  const qint64 brokerage = addAccount(QStringLiteral("Brokerage"), 6, 1000, usd);
  const qint64 checking = addAccount(QStringLiteral("Checking"), 0, 0, usd);
  addRow(brokerage, QDate(2025, 1, 1), 500, 0);
  const qint64 transfer = addRow(brokerage, QDate(2025, 1, 2), 0, 200);
  exec(QStringLiteral("UPDATE Transactions SET CategoryID = %1 WHERE ID = %2")
           .arg(checking)
           .arg(transfer));
  const auto rows = Reporting::AccountHistoryRows(*db, brokerage, QDate(), QDate());
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows.back().balance, Platform::Currency::fromDouble(1500));
  EXPECT_EQ(db->GetAccountBalance(brokerage, false), Platform::Currency::fromDouble(1500));
  const StagedBoth both = historyAndRegisterRows(brokerage);
  EXPECT_EQ(both.history, both.registers);
}

TEST_F(AccountDetailTest, aLongAccountHistoryIsWhatTheRegistersRowsGive) {
  const qint64 checking = addAccount(QStringLiteral("Checking"), 0, 1000, usd);
  db->BeginTransactionSafe();
  for (int i = 0; i < 17000; ++i)
    addRow(checking, QDate(2020, 1, 1).addDays(i / 8), i % 3 ? 0 : 12.345 + i,
           i % 3 ? 7.5 + i % 100 : 0, i % 3, i % 2 ? QStringLiteral("Grocer") : QString());
  db->CommitTransactionSafe();
  exec(
      QStringLiteral("UPDATE Transactions SET Deposit = 12345678901.5 WHERE ID IN "
                     "(SELECT ID FROM Transactions ORDER BY ID LIMIT 1 OFFSET 14000)"));
  const StagedBoth both = historyAndRegisterRows(checking);
  ASSERT_EQ(both.registers.size(), 17000);
  EXPECT_EQ(both.history, both.registers);
}

// Amounts whose sizes together pass the money type's range: the closing balance is their whole
// sum, and the history shows the balance the register's rows show.
TEST_F(AccountDetailTest, anAccountHistoryWhoseAmountsPassTheRangeEndsAtTheBalancesOwnFigure) {
  const qint64 checking = addAccount(QStringLiteral("Checking"), 0, 0, usd);
  const qint64 savings = addAccount(QStringLiteral("Savings"), 0, 0, usd);
  addRow(checking, QDate(2025, 1, 1), 600'000'000'000'000.0, 0);
  addRow(checking, QDate(2025, 1, 2), 400'000'000'000'000.0, 0);
  addRow(checking, QDate(2025, 1, 3), 0, 500'000'000'000'000.0);
  // And a transfer in, read in a part of its own.
  exec(QStringLiteral("INSERT INTO Transactions (AccountID, TransactionDate, CategoryID, "
                      "Withdrawal) VALUES (?, '2025-01-04', ?, 100)"),
       {savings, checking});
  const StagedBoth both = historyAndRegisterRows(checking);
  ASSERT_EQ(both.registers.size(), 4);
  EXPECT_EQ(both.history, both.registers);
  // The balance passes the type's end on the second day only; the rows after it bring it back
  // to exact figures, the closing one the whole sum: 600 + 400 − 500 trillion, and 100.
  const char* balances[] = {"600,000,000,000,000.00", "> 922,337,203,685,477",
                            "500,000,000,000,000.00", "500,000,000,000,100.00"};
  for (int i = 0; i < 4; ++i)
    EXPECT_TRUE(both.history[i].contains(QStringLiteral("|%1|").arg(QLatin1String(balances[i]))))
        << both.history[i].toStdString();
}

// A closing balance beyond the type: the history walks back from its exact sum as the register
// does, so only the rows past the end say so; a row with both sides shows both and moves both.
TEST_F(AccountDetailTest, anAccountHistoryEndingBeyondTheTypeShowsTheRowsInsideItExactly) {
  const qint64 checking = addAccount(QStringLiteral("Checking"), 0, 0, usd);
  const qint64 both = addRow(checking, QDate(2025, 1, 1), 100, 0);
  exec(QStringLiteral("UPDATE Transactions SET Withdrawal = 30 WHERE ID = ?"), {both});
  addRow(checking, QDate(2025, 1, 2), 600'000'000'000'000.0, 0);
  addRow(checking, QDate(2025, 1, 3), 400'000'000'000'000.0, 0);
  for (const auto& [start, end] : {std::pair{QDate(), QDate()},
                                   std::pair{QDate(2025, 1, 1), QDate(2025, 1, 31)}}) {
    SCOPED_TRACE(start.toString(Qt::ISODate).toStdString());
    const auto rows = Reporting::AccountHistoryRows(*db, checking, start, end);
    ASSERT_EQ(rows.size(), 3u);
    const char* balances[] = {"70.00", "600,000,000,000,070.00", "> 922,337,203,685,477"};
    for (size_t i = 0; i < rows.size(); ++i)
      EXPECT_EQ(UI::FormatAmount(rows[i].balance, false, 2), QLatin1String(balances[i])) << i;
    EXPECT_EQ(rows[0].withdrawal, Currency::fromDouble(-30));
    EXPECT_EQ(rows[0].deposit, Currency::fromDouble(100));
  }
  const StagedBoth staged = historyAndRegisterRows(checking);
  EXPECT_EQ(staged.history, staged.registers);
}

// The same over a generated file's every account, whole and over a period: investment accounts,
// loans, sub-accounts, foreign currencies, tags and splits as the generator writes them.
TEST_F(AccountDetailTest, theAccountHistoryOfEveryGeneratedAccountIsWhatTheRegistersRowsGive) {
  Bench::DataGeneratorOptions options;
  options.transactions = 2500;
  options.years = 3;
  options.richData = true;
  const Bench::GeneratedDataFile made =
      Bench::generateDataFile(tempPath(QStringLiteral("generated.cwd")), options);
  ASSERT_FALSE(made.path.isEmpty());
  Data::CWDatabase generated;
  generated.setDatabaseFile(made.path);
  ASSERT_TRUE(generated.Connect());
  auto accounts =
      generated.SQLSelectSafe(QStringLiteral("SELECT ID FROM Accounts WHERE Type != 10"));
  const QString columns = QStringLiteral("SELECT * FROM AccountDetail ORDER BY rowid");
  int compared = 0;
  for (; !accounts->AfterLastRow(); accounts->MoveNext()) {
    const qint64 account = accounts->IdxField(1).IntegerValue();
    for (const auto& [start, end] :
         {std::pair<QDate, QDate>{}, std::pair{QDate(2024, 2, 29), QDate(2024, 12, 31)}}) {
      SCOPED_TRACE(account);
      QString text;
      const auto rows = Reporting::AccountHistoryRows(generated, account, start, end);
      Reporting::AccountDetail(true, text, rows, QStringLiteral("T"), context());
      const QStringList expected = staged(columns);
      history(text, generated, account, start, end);
      EXPECT_EQ(staged(columns), expected);
      compared += int(expected.size());
    }
  }
  EXPECT_GT(compared, 2500);
}

// Beside the main connection the history is read in parts at once over connections lent for it;
// inside a transaction of the main connection, whose changes only it sees, it is read there
// alone. Both give the same report, and the one read inside the transaction holds its changes.
TEST_F(AccountDetailTest, theAccountHistoryReadInPartsIsTheOneReadOnTheMainConnectionAlone) {
  Data::CWDatabase generated;
  const QList<qint64> accounts = generate(generated, QStringLiteral("parts.cwd"), 3000);
  ASSERT_FALSE(accounts.isEmpty());
  spreadTransactionIds(generated, 8);
  const qint64 opened = Platform::SQLiteDatabase::connectionsOpened();
  const qint64 busiest = accounts.first();
  using Report = HistoryTexts;
  const auto read = [&](qint64 account, const QDate& start, const QDate& end) {
    return historyTexts(generated, account, start, end);
  };
  // The first read opens the connections lent beside the file's own.
  read(busiest, {}, {});
  EXPECT_GE(Platform::SQLiteDatabase::connectionsOpened() - opened,
            Data::ParallelReads::threads(2));
  int compared = 0;
  for (const qint64 account : accounts) {
    for (const auto& [start, end] :
         {std::pair<QDate, QDate>{}, std::pair{QDate(2024, 2, 29), QDate(2024, 12, 31)}}) {
      SCOPED_TRACE(
          QStringLiteral("account %1 from %2").arg(account).arg(start.toString()).toStdString());
      const Report inParts = read(account, start, end);
      generated.BeginTransaction();
      const Report alone = read(account, start, end);
      generated.Rollback();
      EXPECT_EQ(inParts.rows, alone.rows);
      EXPECT_EQ(inParts.text, alone.text);
      EXPECT_EQ(inParts.csv, alone.csv);
      compared += int(alone.rows.size());
    }
  }
  EXPECT_GT(compared, 3000);
  // The file holds what the parts are about: transfers and split lines in, tags, investments.
  for (const char* sql :
       {"SELECT COUNT(*) FROM Transactions t JOIN Accounts a ON a.ID = t.CategoryID WHERE a.Type "
        "!= 10",
        "SELECT COUNT(*) FROM Splits s JOIN Accounts a ON a.ID = s.CategoryID WHERE a.Type != 10",
        "SELECT COUNT(*) FROM TransactionTags",
        "SELECT COUNT(*) FROM Transactions WHERE "
        "InvestmentTransaction = '1'"})
    EXPECT_GT(generated.SelectValue(QString::fromLatin1(sql)).toLongLong(), 0) << sql;

  // A row added inside the transaction shows, as the register's rows read there show it.
  generated.BeginTransaction();
  generated.SQLExecute(
      QStringLiteral("INSERT INTO Transactions (AccountID, TransactionDate, Withdrawal, Memo, "
                     "Status) VALUES (?, '2024-06-01', 12.34, 'not yet committed', 0)"),
      {busiest});
  ASSERT_FALSE(generated.Error());
  QString text;
  Reporting::AccountDetail(true, text, Reporting::AccountHistoryRows(generated, busiest, {}, {}),
                           QStringLiteral("T"), context());
  const QStringList expected = staged(QStringLiteral("SELECT * FROM AccountDetail ORDER BY rowid"));
  const Report inside = read(busiest, {}, {});
  generated.Rollback();
  EXPECT_EQ(inside.rows, expected);
  EXPECT_TRUE(inside.csv.contains(QStringLiteral("not yet committed")));
  EXPECT_FALSE(read(busiest, {}, {}).csv.contains(QStringLiteral("not yet committed")));
}

// An encrypted file's connections are opened beside the first report, each deriving its key:
// until they are ready the history is read on the main connection alone, then in parts. The
// report is the same.
TEST_F(AccountDetailTest, anEncryptedFilesHistoryIsTheSameBeforeAndAfterItsConnectionsAreLent) {
  Data::CWDatabase generated;
  const QList<qint64> accounts = generate(generated, QStringLiteral("secret.cwd"), 1500);
  ASSERT_FALSE(accounts.isEmpty());
  spreadTransactionIds(generated, 16);
  ASSERT_TRUE(generated.Encrypt(QStringLiteral("a key")));
  const HistoryTexts first = historyTexts(generated, accounts.first());
  bool lent = false;
  for (QDeadlineTimer deadline(120000); !lent && !deadline.hasExpired();) {
    lent = !Data::ParallelReads(generated, 2).empty();
    if (!lent) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_TRUE(lent);
  const HistoryTexts inParts = historyTexts(generated, accounts.first());
  EXPECT_GT(first.rows.size(), 300);
  EXPECT_EQ(inParts.rows, first.rows);
  EXPECT_EQ(inParts.text, first.text);
  EXPECT_EQ(inParts.csv, first.csv);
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
  // As the page: each account in its own currency and, under Balance, in the base currency,
  // which the totals add up: 400 + 140 + 50 + 300 = 890, 20 - 80 = -60, 890 - 60 = 830.
  EXPECT_EQ(csv, QStringLiteral("\"\",\"\",\"Balance\"\n\"Assets\",\"\",\"\"\n"
                                "\"Bank\",\"$ 400.00\",\"$ 400.00\"\n"
                                "\"Broker\",\"$ 140.00\",\"$ 140.00\"\n"
                                "\"Euro\",\"100.00 EUR\",\"$ 50.00\"\n"
                                "\"Lent \"\"to Bob\"\"\",\"$ 300.00\",\"$ 300.00\"\n"
                                "\"\",\"\",\"$ 890.00\"\n\"Liabilities\",\"\",\"\"\n"
                                "\"Card\",\"$ 20.00\",\"$ 20.00\"\n"
                                "\"Overdrawn\",\"$ -80.00\",\"$ -80.00\"\n\"\",\"\",\"$ -60.00\"\n"
                                "\"Total\",\"\",\"\"\n\"Net worth\",\"$ 830.00\",\"$ 830.00\"\n"));
  const QStringList shown = shownTexts(preview);
  EXPECT_TRUE(shown.contains(QStringLiteral("Balance sheet")));
  EXPECT_TRUE(shown.contains(QStringLiteral("Lent \"to Bob\"")));
  const QString pdf = pdfText(preview, QStringLiteral("sheet"));
  EXPECT_TRUE(pdf.contains(QStringLiteral("Liabilities"))) << pdf.toStdString();
  EXPECT_TRUE(pdf.contains(QStringLiteral("$ 830.00")));
  EXPECT_TRUE(pdf.contains(QStringLiteral("3/14/2025")));
}

TEST_F(BalanceSheetTest, holdingsBeyondTheMoneyTypeSayWhatTheTypeHoldsInTheRowAndItsTotals) {
  // 2 shares at 500,000,000,000,000 by the as-of day: 1,000,000,000,000,000, past the type's
  // 922,337,203,685,477.5807; the bank's 400.00 stays a figure.
  const qint64 bank = addAccount(QStringLiteral("Bank"), 0, 400, usd);
  const qint64 broker = addAccount(QStringLiteral("Broker"), 6, 0, usd);
  const qint64 fund = addSecurity(500000000000000.0);
  addShares(broker, fund, 0, 2, QDate(2025, 1, 5));
  QString text, csv;
  ASSERT_TRUE(Reporting::NetWorth(true, text, {bank, broker},
                                  {QStringLiteral("2025-01-01:2025-03-14")}, QString(), context(),
                                  &csv));
  EXPECT_EQ(csv,
            QStringLiteral("\"\",\"\",\"Balance\"\n\"Assets\",\"\",\"\"\n"
                           "\"Bank\",\"$ 400.00\",\"$ 400.00\"\n"
                           "\"Broker\",\"> 922,337,203,685,477\",\"> 922,337,203,685,477\"\n"
                           "\"\",\"\",\"> 922,337,203,685,477\"\n\"Total\",\"\",\"\"\n"
                           "\"Net worth\",\"> 922,337,203,685,477\",\"> 922,337,203,685,477\"\n"));
  // Before the shares were bought, the broker is worth nothing and is left out.
  ASSERT_TRUE(Reporting::NetWorth(true, text, {bank, broker},
                                  {QStringLiteral("2025-01-01:2025-01-04")}, QString(), context(),
                                  &csv));
  EXPECT_EQ(csv, QStringLiteral("\"\",\"\",\"Balance\"\n\"Assets\",\"\",\"\"\n"
                                "\"Bank\",\"$ 400.00\",\"$ 400.00\"\n"
                                "\"\",\"\",\"$ 400.00\"\n\"Total\",\"\",\"\"\n"
                                "\"Net worth\",\"$ 400.00\",\"$ 400.00\"\n"));
}

TEST_F(BalanceSheetTest, noAccountsGiveOnlyTheNetWorthAndATitleWithQuotesStillParses) {
  QString text, csv;
  const QString title = QStringLiteral("Q1 \"final\" \\ draft");
  ASSERT_TRUE(Reporting::NetWorth(true, text, {}, {QStringLiteral("2025-03-01:2025-03-31")}, title,
                                  context(), &csv));
  EXPECT_EQ(staged(QStringLiteral("SELECT * FROM NetWorth")),
            QStringList{"Total|Net worth|0.0|$ 0.00"});
  EXPECT_EQ(csv, QStringLiteral("\"\",\"\",\"Balance\"\n\"Total\",\"\",\"\"\n"
                                "\"Net worth\",\"$ 0.00\",\"$ 0.00\"\n"));
  const QJsonObject json = Json::parseTemplate(text);
  bool found = false;
  for (const QJsonValue& band : json.value(QStringLiteral("Bands")).toArray())
    for (const QJsonValue& item : band.toObject().value(QStringLiteral("Items")).toArray())
      found |= item.toObject().value(QStringLiteral("data")).toString() == title;
  EXPECT_TRUE(found);
}

}  // namespace
