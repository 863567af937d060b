// The OFX file import: the text steps (cleaning, statements found and cut), the engine's dates,
// and whole files stored into real data files: the account found by its number or chosen, the
// start date, the opening balance, a second import that adds nothing, card and investment
// statements, the read failures and the retry past a stray end tag, and every OFX file of the
// shared corpus with the rows, sums and balances its expectation gives.
#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "ImportTestSupport.h"
#include "importexport/ImportReading.h"
#include "importexport/OfxImport.h"
#include "importexport/OfxImportText.h"
#include "platform/services/Clock.h"

namespace {

using namespace ImportExport::OfxImport;
using Platform::Currency;

Currency money(const QString& text) {
  const auto m = ImportExport::parseMoney(text);
  EXPECT_TRUE(m.has_value()) << text.toStdString();
  return m.value_or(Currency());
}

// ---- Text steps ----------------------------------------------------------------------------

TEST(OfxImportTextTest, cleaningDropsDeclarationsPlainsTheRootAndRewritesLooseTypes) {
  struct Case {
    const char* what;
    QString in, want;
  };
  const Case cases[] = {
      {"XML declaration and OFX instruction go, with what stands before them",
       "junk<?xml version=\"1.0\"?>\n<?OFX OFXHEADER=\"200\"?>\n<OFX></OFX>", "\n<OFX></OFX>"},
      {"an SGML header stays", "OFXHEADER:100\nDATA:OFXSGML\n<OFX>\n</OFX>",
       "OFXHEADER:100\nDATA:OFXSGML\n<OFX>\n</OFX>"},
      {"a namespaced root becomes plain", "<ofx:OFX xmlns:ofx=\"urn:x\"><A>1</A></ofx:OFX>",
       "<ofx><A>1</A></ofx>"},
      {"no closing root: one is added", "<OFX><A>1", "<OFX><A>1\n</OFX>"},
      {"what follows the first closing root goes", "<OFX></OFX>\n<OFX>again</OFX>junk",
       "<OFX></OFX>"},
      {"loose types in any case", "<OFX><trntype>payment<TRNTYPE>DEBIT<TRNTYPE>D</TRNTYPE>"
                                  "<TRNTYPE>C\n<TRNTYPE>DEP<TRNTYPE>ECHK</OFX>",
       "<OFX><TRNTYPE>Credit<TRNTYPE>DEBIT<TRNTYPE>Debit</TRNTYPE><TRNTYPE>C\n"
       "<TRNTYPE>Credit<TRNTYPE>Debit</OFX>"},
      {"a loose type right before the next one: both rewritten",
       "<OFX><TRNTYPE>D<TRNTYPE>dep<TRNTYPE>C<TRNTYPE>C<x></OFX>",
       "<OFX><TRNTYPE>Debit<TRNTYPE>Credit<TRNTYPE>Credit<TRNTYPE>Credit<x></OFX>"},
      {"declarations in another case, with a lone '<' before them",
       "a < b<?XmL v?><?oFx h?><Ofx:OFX xmlns:ofx=\"u\"><A>1</A></OFX:ofx>",
       "<ofx><A>1</A></ofx>"},
      {"a loose type after the closing root goes with it", "<OFX><TRNTYPE>D</OFX><TRNTYPE>D",
       "<OFX><TRNTYPE>Debit</OFX>"},
      {"a loose type behind a declaration", "<?xml v?><OFX><TRNTYPE>ECHK</OFX>",
       "<OFX><TRNTYPE>Debit</OFX>"},
      {"a type mark that ends the text", "<OFX><TRNTYPE>", "<OFX><TRNTYPE>\n</OFX>"},
  };
  for (const Case& c : cases) EXPECT_EQ(CleanOfxText(c.in), c.want) << c.what;
}

TEST(OfxImportTextTest, statementsAreCountedAndCutOneAtATime) {
  const QString text = QStringLiteral(
      "<OFX><BANKMSGSRSV1><STMTTRNRS><STMTTRN>b</STMTTRN></STMTTRNRS></BANKMSGSRSV1>"
      "<CREDITCARDMSGSRSV1><CCSTMTTRNRS><STMTTRN>c</STMTTRN></CCSTMTTRNRS>"
      "<CCSTMTTRNRS>empty</CCSTMTTRNRS></CREDITCARDMSGSRSV1></OFX>");
  const QList<StatementSpan> spans = StatementSpans(text);
  ASSERT_EQ(spans.size(), 3);
  EXPECT_EQ(CutStatement(text, spans, 1),
            "<OFX><BANKMSGSRSV1></BANKMSGSRSV1><CREDITCARDMSGSRSV1><CCSTMTTRNRS><STMTTRN>c"
            "</STMTTRN></CCSTMTTRNRS></CREDITCARDMSGSRSV1></OFX>");
  EXPECT_TRUE(HasTransactionMark(CutStatement(text, spans, 0)));
  EXPECT_FALSE(HasTransactionMark(CutStatement(text, spans, 2)));
  EXPECT_TRUE(StatementSpans(u"<OFX><BANKMSGSRSV1></BANKMSGSRSV1></OFX>").isEmpty());
  // A file cut off inside its last statement: that statement counts and runs to the end.
  const QString cut = QStringLiteral("<OFX><STMTTRNRS><STMTTRN>1</STMTTRN></STMTTRNRS>"
                                     "<STMTTRNRS><STMTTRN>2");
  const QList<StatementSpan> open = StatementSpans(cut);
  ASSERT_EQ(open.size(), 2);
  EXPECT_EQ(CutStatement(cut, open, 1), "<OFX><STMTTRNRS><STMTTRN>2");
}

// Only a tag's name marks a statement: the letters in a text, a comment or a CDATA section do
// not, nor does an end tag with no statement open; spans come in order and never overlap.
TEST(OfxImportTextTest, statementMarksAreTagsOnly) {
  struct Case {
    const char* what;
    QString text;
    QList<QPair<qsizetype, qsizetype>> spans;
  };
  const Case cases[] = {
      {"marks in a leaf's text", "<STMTTRNRS><NAME>STMTTRNRS>STMTTRNRS></STMTTRNRS>", {{0, 49}}},
      {"the bare marks", "STMTTRNRS><STMTTRNRS>STMTTRNRS>", {{10, 31}}},
      {"in a comment and a CDATA section",
       "<STMTTRNRS><!-- </STMTTRNRS> --><![CDATA[<STMTTRNRS>]]></STMTTRNRS>", {{0, 67}}},
      {"end tags with nothing open", "<OFX></CCSTMTTRNRS></STMTTRNRS></OFX>", {}},
      {"a statement whose end tag is missing ends where the next begins",
       "<STMTTRNRS>a<CCSTMTTRNRS>b</CCSTMTTRNRS>", {{0, 12}, {12, 40}}},
      {"a longer name that ends in the mark, any case",
       "<x><ccStmtTrnRs>1</ccstmttrnrs><STMTTRNRSX>", {{3, 31}}},
  };
  for (const Case& c : cases) {
    QList<QPair<qsizetype, qsizetype>> got;
    for (const StatementSpan& s : StatementSpans(c.text)) got << qMakePair(s.begin, s.end);
    EXPECT_EQ(got, c.spans) << c.what;
  }
}

TEST(OfxImportTextTest, leafValuesDatesAndNumbers) {
  EXPECT_EQ(CheckNumberIn(u"<INVBANKTRAN><STMTTRN><CHECKNUM>\n 1042 \r\n</CHECKNUM>"), "1042");
  EXPECT_EQ(CheckNumberIn(u"<STMTTRN><CHECKNUM>77\n<TRNAMT>-5"), "77");  // SGML, unclosed
  EXPECT_EQ(CheckNumberIn(u"<STMTTRN><TRNAMT>-5"), "");

  EXPECT_EQ(GetDateFromString(u"01/31/2024"), QDate(2024, 1, 31));
  EXPECT_EQ(GetDateFromString(u"12/05/2023"), QDate(2023, 12, 5));
  EXPECT_EQ(GetDateFromString(u"02/29/2023"), std::nullopt);  // no such day: skipped
  EXPECT_EQ(GetDateFromString(u""), std::nullopt);
  // What follows the date is not read; a month or year of zeros and another form are no date.
  EXPECT_EQ(GetDateFromString(u"01/31/2024 12:00"), QDate(2024, 1, 31));
  for (const char* text : {"00/10/2024", "01/10/0000", "2024-01-31", "1a/10/2024"})
    EXPECT_EQ(GetDateFromString(QString::fromLatin1(text)), std::nullopt) << text;
  EXPECT_EQ(ReadOfxNumber(u" -19.78 "), money("-19.78"));
  EXPECT_EQ(ReadOfxNumber(u"1.234567"), money("1.2346"));
  EXPECT_EQ(ReadOfxNumber(u"1.5E2"), money("150"));
  // No number, or one beyond what the money type holds: nothing, never 0.
  for (const char* text : {"abc", "", " ", "1e308", "-1e308", "10000000000000000000", "inf", "nan"})
    EXPECT_EQ(ReadOfxNumber(QString::fromLatin1(text)), std::nullopt) << text;
}

// ---- Whole files -----------------------------------------------------------------------------

QString sgml(const QString& body) {
  return QStringLiteral(
             "OFXHEADER:100\r\nDATA:OFXSGML\r\nVERSION:102\r\nCHARSET:1252\r\n\r\n<OFX>\r\n"
             "<SIGNONMSGSRSV1><SONRS><STATUS><CODE>0<SEVERITY>INFO</STATUS></SONRS>"
             "</SIGNONMSGSRSV1>\r\n") +
         body + QStringLiteral("\r\n</OFX>\r\n");
}

QString bankStatement(const QString& account, const QString& rows, const QString& ledger) {
  return QStringLiteral("<BANKMSGSRSV1><STMTTRNRS><TRNUID>1<STATUS><CODE>0<SEVERITY>INFO</STATUS>"
                        "<STMTRS><CURDEF>USD<BANKACCTFROM><BANKID>1<ACCTID>%1<ACCTTYPE>CHECKING"
                        "</BANKACCTFROM><BANKTRANLIST><DTSTART>20240101<DTEND>20240131\r\n%2"
                        "</BANKTRANLIST>%3</STMTRS></STMTTRNRS></BANKMSGSRSV1>")
      .arg(account, rows,
           ledger.isEmpty() ? QString()
                            : QStringLiteral("<LEDGERBAL><BALAMT>%1<DTASOF>20240131</LEDGERBAL>")
                                  .arg(ledger));
}

QString stmttrn(const char* type, const char* date, const char* amount, const char* fitid,
                const char* name, const char* extra = "") {
  return QStringLiteral("<STMTTRN><TRNTYPE>%1<DTPOSTED>%2<TRNAMT>%3<FITID>%4"
                        "<NAME>%5%6</STMTTRN>\r\n")
      .arg(QString::fromLatin1(type), QString::fromLatin1(date) + "120000[-5:EST]",
           QString::fromLatin1(amount),
           QString::fromLatin1(fitid), QString::fromUtf8(name), QString::fromLatin1(extra));
}

class OfxImportTest : public ImportTest::ImportFileTest {
 protected:
  void SetUp() override {
    ImportFileTest::SetUp();
    Platform::Clock::setNow(QDateTime(QDate(2025, 6, 1), QTime(9, 0)));
    DataTest::insertRow(*db, "Currencies", {{"Name", "Dollar"}, {"BaseCurrency", "1"}});
  }
  void TearDown() override {
    Platform::Clock::reset();
    ImportFileTest::TearDown();
  }
  QString file(const QString& text, const char* codec = "utf-8") {
    const QString path = tempPath(QStringLiteral("statement%1.ofx").arg(++files));
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(codec) == "latin1" ? text.toLatin1() : text.toUtf8());
    return path;
  }
  Hooks hooks() {
    Hooks h;
    h.showError = [this](const QString& message, const QString&) { errors << message; };
    h.message = [this](const QString& message) { messages << message; };
    return h;
  }
  // Every statement of the file, as the import window runs them: the account of each, or -1.
  QList<qint64> import(const QString& path, Data::CWDatabase* target = nullptr,
                       Settings settings = {}) {
    Data::CWDatabase& into = target ? *target : *db;
    ImportExport::ImportRun::Hooks runHooks;
    runHooks.chooseAccount = [this](const ImportExport::ImportStatement& statement) {
      chooserAsked << statement.accountNumber;
      chooserKinds << statement.kind;
      return std::optional(answer);
    };
    ImportExport::ImportRun run(into, runHooks);
    Importer importer(into, settings, hooks(), &appList);
    const FileImport done = ImportFile(importer, run, path);
    lastNewIds = done.newIds;
    lastSkipped = importer.skipped;
    lastDamage = importer.damage;
    lastPage = importer.page;
    return done.accounts;
  }
  qint64 rowsOf(qint64 accountId, Data::CWDatabase* target = nullptr) {
    return (target ? target : db.get())
        ->SelectValue("SELECT count(*) FROM Transactions WHERE AccountID = ?", {accountId})
        .toLongLong();
  }
  Currency balanceOf(qint64 accountId, Data::CWDatabase* target = nullptr) {
    return (target ? target : db.get())->GetAccountBalance(accountId, false);
  }
  QVariant column(qint64 transactionId, const char* name) {
    return db->SelectValue(QStringLiteral("SELECT %1 FROM Transactions WHERE ID = ?")
                               .arg(QString::fromLatin1(name)),
                           {transactionId});
  }
  qint64 accountWithNumber(const QString& name, const QString& number, int type = 0) {
    return DataTest::insertRow(*db, "Accounts",
                               {{"Name", name}, {"Type", type}, {"LastFourDigits", number}});
  }

  int files = 0;
  ImportExport::AccountChoice answer;
  QStringList chooserAsked, errors, messages;
  QList<ImportExport::StatementKind> chooserKinds;
  QList<qint64> appList, lastNewIds;
  Skipped lastSkipped;
  Platform::PageGuess lastPage;
  QStringList lastDamage;
};

// The number written with blanks and hyphens on either side finds the account; the rows carry
// the downloaded mark, the cleared status, the check number or the type, the FITID and the
// decoded payee; the new account's opening balance makes it agree with the ledger balance.
// A second import of the file adds nothing.
TEST_F(OfxImportTest, aBankStatementGoesToTheAccountOfItsNumberAndOnlyOnce) {
  accountWithNumber("Savings", "999");
  const qint64 checking = accountWithNumber("Checking", "12-345 678");
  const QString path = file(sgml(bankStatement(
      "12345-678",
      stmttrn("DEBIT", "20240105", "-19.78", "F1", "Caf\u00E9 &#38; Bar", "<CHECKNUM> 0042 ") +
          stmttrn("DEP", "20240110", "+150.00", "F2", "Payroll") +
          stmttrn("Payment", "20240112", "-5.00", "none", "", "<MEMO>Fee"),
      "1000.00")), "latin1");
  EXPECT_EQ(import(path), QList<qint64>{checking});
  EXPECT_TRUE(chooserAsked.isEmpty());
  EXPECT_TRUE(errors.isEmpty()) << errors.join("|").toStdString();
  ASSERT_EQ(lastNewIds.size(), 3);
  EXPECT_EQ(appList, lastNewIds);

  const QVariantMap first = read(lastNewIds[0]);
  EXPECT_EQ(first["TransactionDate"].toString(), "2024-01-05");
  EXPECT_EQ(first["Number"].toString(), "0042");
  EXPECT_DOUBLE_EQ(first["Withdrawal"].toDouble(), 19.78);
  EXPECT_TRUE(first["Deposit"].isNull());
  EXPECT_EQ(first["Status"].toInt(), 1);
  EXPECT_EQ(first["PlaidTransactionID"].toInt(), 1);
  EXPECT_EQ(first["FiTId"].toString(), "F1");
  EXPECT_EQ(db->SelectValue("SELECT Name FROM Payees WHERE ID = ?", {first["PayeeID"]}).toString(),
            QString::fromUtf8("Caf\u00E9 & Bar"));
  const QVariantMap second = read(lastNewIds[1]);
  EXPECT_EQ(second["Number"].toString(), "Credit");  // DEP is cleaned to Credit
  EXPECT_DOUBLE_EQ(second["Deposit"].toDouble(), 150);
  // No payee name: the memo takes its place; "none" is no FITID.
  const QVariantMap third = read(lastNewIds[2]);
  EXPECT_EQ(db->SelectValue("SELECT Name FROM Payees WHERE ID = ?", {third["PayeeID"]}).toString(),
            "Fee");
  EXPECT_EQ(third["Memo"].toString(), "");
  EXPECT_TRUE(third["FiTId"].isNull());
  EXPECT_EQ(balanceOf(checking), money("1000"));
  EXPECT_DOUBLE_EQ(db->SelectValue("SELECT InitialBalance FROM Accounts WHERE ID = ?", {checking})
                       .toDouble(),
                   1000 + 19.78 - 150 + 5);

  // Again: the FITIDs are known; the row without one comes in once more.
  EXPECT_EQ(import(path), QList<qint64>{checking});
  EXPECT_EQ(lastNewIds.size(), 1);
  EXPECT_EQ(rowsOf(checking), 4);
}

// A number that matches no account asks the user; cancelling stores nothing, and a first date
// leaves the earlier rows out, the opening balance covering them. Without a ledger balance no
// opening balance is made up.
TEST_F(OfxImportTest, theChooserItsCancelAndItsStartDate) {
  const qint64 chosen = accountWithNumber("Chosen", "");
  const QString rows = stmttrn("DEBIT", "20240105", "-10.00", "A", "Early") +
                       stmttrn("DEBIT", "20240120", "-20.00", "B", "Late");
  const QString path = file(sgml(bankStatement(" 555 ", rows, "500.00")));
  EXPECT_EQ(import(path), QList<qint64>{-1});
  EXPECT_EQ(chooserAsked, QStringList{"555"});
  EXPECT_EQ(count("Transactions"), 0);
  EXPECT_EQ(count("Payees"), 0);
  EXPECT_FALSE(db->InTransaction());

  answer = {chosen, QDate(2024, 1, 20)};
  EXPECT_EQ(import(path), QList<qint64>{chosen});
  ASSERT_EQ(lastNewIds.size(), 1);
  EXPECT_EQ(read(lastNewIds[0])["TransactionDate"].toString(), "2024-01-20 00:00:00");
  EXPECT_EQ(balanceOf(chosen), money("500"));

  const qint64 empty = accountWithNumber("No ledger", "777");
  import(file(sgml(bankStatement("777", stmttrn("DEBIT", "20240105", "-10.00", "C", "X"), ""))));
  EXPECT_EQ(balanceOf(empty), money("-10"));
}

// A card statement: the number is the type; its ledger balance sets the opening balance. The
// dropped "<TRNTYPE>D" value is a debit: a positive amount becomes a withdrawal.
TEST_F(OfxImportTest, aCardStatementStoresTheTypeAsItsNumber) {
  const qint64 card = accountWithNumber("Visa", "4111-1111", 1);
  const QString path = file(sgml(QStringLiteral(
      "<CREDITCARDMSGSRSV1><CCSTMTTRNRS><TRNUID>1<STATUS><CODE>0</STATUS><CCSTMTRS><CURDEF>USD"
      "<CCACCTFROM><ACCTID>41111111</CCACCTFROM><BANKTRANLIST>%1</BANKTRANLIST>"
      "<LEDGERBAL><BALAMT>-42.50<DTASOF>20240131</LEDGERBAL></CCSTMTRS></CCSTMTTRNRS>"
      "</CREDITCARDMSGSRSV1>")
                                     .arg(stmttrn("D", "20240103", "12.50", "C1", "Shop"))));
  EXPECT_EQ(import(path), QList<qint64>{card});
  ASSERT_EQ(lastNewIds.size(), 1);
  const QVariantMap row = read(lastNewIds[0]);
  EXPECT_EQ(row["Number"].toString(), "Debit");
  EXPECT_DOUBLE_EQ(row["Withdrawal"].toDouble(), 12.5);
  EXPECT_EQ(balanceOf(card), money("-42.50"));
}

QString investmentStatement(const QString& account, const QString& rows) {
  return QStringLiteral(
             "<INVSTMTMSGSRSV1><INVSTMTTRNRS><TRNUID>1<STATUS><CODE>0</STATUS><INVSTMTRS>"
             "<CURDEF>USD<INVACCTFROM><BROKERID>b<ACCTID>%1</INVACCTFROM><INVTRANLIST>"
             "<DTSTART>20240101<DTEND>20240131%2</INVTRANLIST><INVBAL><AVAILCASH>100.00"
             "</INVBAL></INVSTMTRS></INVSTMTTRNRS></INVSTMTMSGSRSV1><SECLISTMSGSRSV1><SECLIST>"
             "<STOCKINFO><SECINFO><SECID><UNIQUEID>111<UNIQUEIDTYPE>CUSIP</SECID><SECNAME>Acme"
             "<TICKER>ACME</SECINFO></STOCKINFO></SECLIST></SECLISTMSGSRSV1>")
      .arg(account, rows);
}

QString invTran(const QString& fitid, const char* date) {
  return QStringLiteral("<INVTRAN><FITID>%1<DTTRADE>%2</INVTRAN>").arg(fitid, QString::fromLatin1(date));
}

// A statement whose number matches no account asks the chooser with the family that read it:
// every bank account type is a bank statement.
TEST_F(OfxImportTest, theChooserHearsTheStatementsKind) {
  using ImportExport::StatementKind;
  const QString row = stmttrn("DEBIT", "20240105", "-10.00", "K", "Shop");
  const QString bank = bankStatement("9001", row, "");
  const struct {
    QString body;
    StatementKind kind;
  } cases[] = {
      {bank, StatementKind::Bank},
      {QString(bank).replace("CHECKING", "SAVINGS"), StatementKind::Bank},
      {QString(bank).replace("CHECKING", "MONEYMRKT"), StatementKind::Bank},
      {QString(bank).replace("CHECKING", "CREDITLINE"), StatementKind::Bank},
      {QStringLiteral("<CREDITCARDMSGSRSV1><CCSTMTTRNRS><TRNUID>1<STATUS><CODE>0</STATUS>"
                      "<CCSTMTRS><CURDEF>USD<CCACCTFROM><ACCTID>9002</CCACCTFROM><BANKTRANLIST>"
                      "%1</BANKTRANLIST></CCSTMTRS></CCSTMTTRNRS></CREDITCARDMSGSRSV1>")
           .arg(row),
       StatementKind::Card},
      {investmentStatement("9003", "<INCOME>" + invTran("I9", "20240104") +
                                       "<SECID><UNIQUEID>111<UNIQUEIDTYPE>CUSIP</SECID>"
                                       "<INCOMETYPE>DIV<TOTAL>7.50</INCOME>"),
       StatementKind::Investment},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.body.left(60).toStdString());
    chooserKinds.clear();
    import(file(sgml(c.body)));
    EXPECT_EQ(chooserKinds, QList<StatementKind>{c.kind});
  }
}

// Into an investment account: the action of each kind, the security added once by its ticker,
// the number of shares whatever the sign, the fee the statement names or the rest of the
// total, a transfer's direction as the statement says it, and a split left out and counted.
// Into a bank account the same statement gives cash rows with their check numbers.
TEST_F(OfxImportTest, investmentStatementsByKindAndIntoABankAccount) {
  const QString secid = QStringLiteral("<SECID><UNIQUEID>111<UNIQUEIDTYPE>CUSIP</SECID>");
  const QString rows =
      "<BUYSTOCK><INVBUY>" + invTran("I1", "20240102") + secid +
      "<UNITS>10<UNITPRICE>50.00<COMMISSION>1.00<TOTAL>-501.00<SUBACCTSEC>CASH<SUBACCTFUND>CASH"
      "</INVBUY><BUYTYPE>BUY</BUYSTOCK>"
      "<SELLSTOCK><INVSELL>" + invTran("I2", "20240103") + secid +
      "<UNITS>-4<UNITPRICE>60.00<TOTAL>238.00</INVSELL><SELLTYPE>SELL</SELLSTOCK>"
      "<INCOME>" + invTran("I3", "20240104") + secid + "<INCOMETYPE>DIV<TOTAL>7.50</INCOME>"
      "<TRANSFER>" + invTran("I4", "20240105") + secid +
      "<UNITS>-2<TFERACTION>OUT<POSTYPE>LONG</TRANSFER>"
      "<SPLIT>" + invTran("I5", "20240106") + secid + "<OLDUNITS>4<NEWUNITS>8</SPLIT>"
      "<INVBANKTRAN><STMTTRN><TRNTYPE>DEP<DTPOSTED>20240107<TRNAMT>25.00<FITID>I6<NAME>Cash in"
      "<CHECKNUM>901</STMTTRN><SUBACCTFUND>CASH</INVBANKTRAN>";
  const qint64 broker = accountWithNumber("Broker", "INV-1", 6);
  const QString path = file(sgml(investmentStatement("INV1", rows)));
  EXPECT_EQ(import(path), QList<qint64>{broker});
  ASSERT_EQ(lastNewIds.size(), 5);
  EXPECT_EQ(lastSkipped.unknownActions, 1);
  EXPECT_FALSE(lastSkipped.message().isEmpty());
  EXPECT_EQ(count("Investments"), 1);
  const qint64 acme = db->SelectValue("SELECT ID FROM Investments WHERE Symbol = 'ACME' AND "
                                      "Name = 'ACME'").toLongLong();
  ASSERT_GT(acme, 0);
  struct Want {
    int action;
    std::optional<double> quantity, price, fee, dividend, withdrawal, deposit;
    bool security;
  };
  const Want wants[] = {
      {0, 10, 50, 1, {}, 501, {}, true},
      {1, 4, 60, 2, {}, {}, 238, true},  // 4 x 60 = 240 worth, 238 paid out
      {2, {}, {}, {}, 7.5, {}, 7.5, true},
      {11, 2, 0, 0, {}, 0, {}, true},
      {7, {}, {}, {}, {}, {}, 25, false},
  };
  auto opt = [](const QVariant& v) { return v.isNull() ? std::optional<double>() : v.toDouble(); };
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    auto rs = db->SQLSelectSafe("SELECT * FROM Transactions WHERE ID = ?", {lastNewIds[i]});
    auto v = [&](const char* c) { return rs->Field(QString::fromLatin1(c)).Value(); };
    EXPECT_EQ(v("InvestmentAction").toInt(), wants[i].action);
    EXPECT_EQ(opt(v("InvestmentQuantity")), wants[i].quantity);
    EXPECT_EQ(opt(v("InvestmentPrice")), wants[i].price);
    EXPECT_EQ(opt(v("InvestmentFee")), wants[i].fee);
    EXPECT_EQ(opt(v("InvestmentDividend")), wants[i].dividend);
    EXPECT_EQ(opt(v("Withdrawal")), wants[i].withdrawal);
    EXPECT_EQ(opt(v("Deposit")), wants[i].deposit);
    EXPECT_EQ(v("InvestmentID").isNull() ? 0 : v("InvestmentID").toLongLong(),
              wants[i].security ? acme : 0);
    EXPECT_EQ(v("PayeeID").toInt(), 0);
    EXPECT_EQ(v("PlaidTransactionID").toInt(), 1);
  }
  // The account had nothing: its cash agrees with the statement's.
  EXPECT_EQ(balanceOf(broker), money("100"));
  EXPECT_EQ(import(path), QList<qint64>{broker});
  EXPECT_TRUE(lastNewIds.isEmpty());

  const qint64 bank = accountWithNumber("Cash side", "INV2");
  EXPECT_EQ(import(file(sgml(investmentStatement("INV2", rows)))), QList<qint64>{bank});
  ASSERT_EQ(lastNewIds.size(), 6);
  EXPECT_EQ(read(lastNewIds[5])["Number"].toString(), "901");
  EXPECT_DOUBLE_EQ(read(lastNewIds[5])["Deposit"].toDouble(), 25);
  EXPECT_DOUBLE_EQ(read(lastNewIds[0])["Withdrawal"].toDouble(), 501);
  EXPECT_EQ(read(lastNewIds[0])["Number"].toString(), "");
}

// The shares the account's trades leave in a security (added by 0, 3, 5, 10; removed by 1, 4,
// 11, as the holdings count them).
double unitsHeld(Data::CWDatabase& db, qint64 accountId, qint64 securityId) {
  return db
      .SelectValue(
          "SELECT total(CASE WHEN InvestmentAction IN (0, 3, 5, 10) THEN "
          "InvestmentQuantity WHEN InvestmentAction IN (1, 4, 11) THEN "
          "-InvestmentQuantity END) FROM Transactions WHERE AccountID = ? AND "
          "InvestmentID = ?",
          {accountId, securityId})
      .toDouble();
}

// A buy and a later sale under one FITID in one statement: both are stored, the end says that
// they shared a bank id, and the holding keeps the units left. The file again adds nothing; a
// re-sent buy of another day and total is still the held one; a buy of another security
// under the id is stored.
TEST_F(OfxImportTest, aSaleUnderTheBankIdOfABuyIsStoredAndSaid) {
  const qint64 broker = accountWithNumber("Broker", "INV1", 6);
  const QString secid = QStringLiteral("<SECID><UNIQUEID>111<UNIQUEIDTYPE>CUSIP</SECID>");
  auto buy = [&](const char* date, const char* total, const QString& security) {
    return "<BUYSTOCK><INVBUY>" + invTran("X1", date) + security +
           "<UNITS>10<UNITPRICE>50.00<TOTAL>" + total + "</INVBUY><BUYTYPE>BUY</BUYSTOCK>";
  };
  const QString sale = "<SELLSTOCK><INVSELL>" + invTran("X1", "20240110") + secid +
                       "<UNITS>-4<UNITPRICE>60.00<TOTAL>240.00</INVSELL><SELLTYPE>SELL"
                       "</SELLSTOCK>";
  const QString path =
      file(sgml(investmentStatement("INV1", buy("20240102", "-500.00", secid) + sale)));
  EXPECT_EQ(import(path), QList<qint64>{broker});
  ASSERT_EQ(lastNewIds.size(), 2);
  EXPECT_EQ(column(lastNewIds[1], "InvestmentAction").toInt(), 1);
  EXPECT_EQ(lastSkipped.sharedBankIds, 1);
  const QString said = EndNote(*db, {}, lastSkipped, {});
  EXPECT_TRUE(said.startsWith("1 transaction(s) shared a bank id with another transaction"))
      << said.toStdString();
  const qint64 acme =
      db->SelectValue("SELECT ID FROM Investments WHERE Symbol = 'ACME'").toLongLong();
  EXPECT_DOUBLE_EQ(unitsHeld(*db, broker, acme), 6);

  EXPECT_EQ(import(path), QList<qint64>{broker});
  EXPECT_TRUE(lastNewIds.isEmpty());
  EXPECT_EQ(lastSkipped.sharedBankIds, 0);
  EXPECT_EQ(import(file(sgml(investmentStatement("INV1", buy("20240103", "-501.00", secid))))),
            QList<qint64>{broker});
  EXPECT_TRUE(lastNewIds.isEmpty());
  EXPECT_DOUBLE_EQ(unitsHeld(*db, broker, acme), 6);

  const QString other = QStringLiteral("<SECID><UNIQUEID>222<UNIQUEIDTYPE>CUSIP</SECID>");
  EXPECT_EQ(import(file(sgml(investmentStatement("INV1", buy("20240102", "-500.00", other))))),
            QList<qint64>{broker});
  ASSERT_EQ(lastNewIds.size(), 1);
  EXPECT_EQ(lastSkipped.sharedBankIds, 1);
  EXPECT_NE(column(lastNewIds[0], "InvestmentID").toLongLong(), acme);
  EXPECT_DOUBLE_EQ(unitsHeld(*db, broker, acme), 6);
}

// A bank's statement listing the same FITID on two rows of one amount: both are stored, as
// the bank sends a row once a statement; the statement again adds nothing.
TEST_F(OfxImportTest, twoRowsOfOneStatementUnderOneIdAreBothStored) {
  const qint64 checking = accountWithNumber("Checking", "5001");
  const QString rows = stmttrn("DEBIT", "20240105", "-4.50", "C1", "Coffee") +
                       stmttrn("DEBIT", "20240106", "-4.50", "C1", "Coffee");
  const QString path = file(sgml(bankStatement("5001", rows, "")));
  EXPECT_EQ(import(path), QList<qint64>{checking});
  EXPECT_EQ(lastNewIds.size(), 2);
  EXPECT_EQ(lastSkipped.sharedBankIds, 1);
  EXPECT_EQ(balanceOf(checking), money("-9.00"));
  EXPECT_EQ(import(path), QList<qint64>{checking});
  EXPECT_TRUE(lastNewIds.isEmpty());
  EXPECT_EQ(balanceOf(checking), money("-9.00"));
}

// Funds listed by name and CUSIP, none with a ticker: each is its own security under the
// list's name, with its own units; a later statement's buy finds its fund by the id.
TEST_F(OfxImportTest, fundsWithoutATickerAreTheirOwnSecuritiesByTheListsName) {
  const qint64 broker = accountWithNumber("Broker", "401K", 6);
  auto fund = [](const char* cusip, const char* name) {
    return QStringLiteral(
               "<MFINFO><SECINFO><SECID><UNIQUEID>%1<UNIQUEIDTYPE>CUSIP</SECID>"
               "<SECNAME>%2</SECINFO></MFINFO>")
        .arg(QLatin1String(cusip), QLatin1String(name));
  };
  auto buy = [](const char* fitid, const char* cusip, const char* units, const char* total) {
    return QStringLiteral(
               "<BUYMF><INVBUY><INVTRAN><FITID>%1<DTTRADE>20240115</INVTRAN><SECID>"
               "<UNIQUEID>%2<UNIQUEIDTYPE>CUSIP</SECID><UNITS>%3<UNITPRICE>10.00"
               "<TOTAL>%4</INVBUY><BUYTYPE>BUY</BUYMF>")
        .arg(QLatin1String(fitid), QLatin1String(cusip), QLatin1String(units),
             QLatin1String(total));
  };
  auto statement = [&](const QString& rows) {
    QString text = investmentStatement("401K", rows);
    const qsizetype list = text.indexOf("<STOCKINFO>");
    const qsizetype end = text.indexOf("</SECLIST>");
    return text.replace(list, end - list,
                        fund("316146109", "Growth Fund") + fund("922908108", "Index Fund"));
  };
  EXPECT_EQ(import(file(sgml(statement(buy("F1", "316146109", "3", "-30.00") +
                                       buy("F2", "922908108", "5", "-50.00"))))),
            QList<qint64>{broker});
  ASSERT_EQ(lastNewIds.size(), 2);
  const QString listed =
      db->SelectValue(
            "SELECT group_concat(Name || '/' || Symbol, ', ') FROM (SELECT * FROM "
            "Investments ORDER BY ID)")
          .toString();
  EXPECT_EQ(listed, "Growth Fund/316146109, Index Fund/922908108");
  const qint64 growth = column(lastNewIds[0], "InvestmentID").toLongLong();
  const qint64 index = column(lastNewIds[1], "InvestmentID").toLongLong();
  EXPECT_DOUBLE_EQ(unitsHeld(*db, broker, growth), 3);
  EXPECT_DOUBLE_EQ(unitsHeld(*db, broker, index), 5);

  EXPECT_EQ(import(file(sgml(statement(buy("F3", "922908108", "2", "-20.00"))))),
            QList<qint64>{broker});
  ASSERT_EQ(lastNewIds.size(), 1);
  EXPECT_EQ(column(lastNewIds[0], "InvestmentID").toLongLong(), index);
  EXPECT_DOUBLE_EQ(unitsHeld(*db, broker, index), 7);
  EXPECT_EQ(count("Investments"), 2);

  // A buy an earlier import filed under the one nameless security is the same row when the
  // statement comes again: it is not doubled.
  const qint64 nameless = DataTest::insertRow(*db, "Investments", {{"Name", ""}, {"Symbol", ""}});
  DataTest::insertRow(*db, "Transactions",
                      {{"AccountID", broker},
                       {"TransactionDate", "2024-01-15"},
                       {"FiTId", "F9"},
                       {"InvestmentTransaction", "1"},
                       {"InvestmentAction", 0},
                       {"InvestmentID", nameless},
                       {"InvestmentQuantity", 4},
                       {"Withdrawal", 40}});
  EXPECT_EQ(import(file(sgml(statement(buy("F9", "316146109", "4", "-40.00"))))),
            QList<qint64>{broker});
  EXPECT_TRUE(lastNewIds.isEmpty());
  EXPECT_DOUBLE_EQ(unitsHeld(*db, broker, growth), 3);

  // A fund whose id (a statement's own short one) is another security's ticker is a security
  // of its own, and keeps its units.
  const qint64 typed =
      DataTest::insertRow(*db, "Investments", {{"Name", "Short Co"}, {"Symbol", "111"}});
  const QString shortIds = statement(buy("F10", "111", "6", "-60.00"))
                               .replace("<UNIQUEID>316146109<UNIQUEIDTYPE>CUSIP</SECID>"
                                        "<SECNAME>Growth Fund",
                                        "<UNIQUEID>111<UNIQUEIDTYPE>CUSIP</SECID>"
                                        "<SECNAME>Money Fund");
  EXPECT_EQ(import(file(sgml(shortIds))), QList<qint64>{broker});
  ASSERT_EQ(lastNewIds.size(), 1);
  const qint64 money = column(lastNewIds[0], "InvestmentID").toLongLong();
  EXPECT_NE(money, typed);
  EXPECT_EQ(db->SelectValue("SELECT Name FROM Investments WHERE ID = ?", {money}).toString(),
            "Money Fund");
  EXPECT_DOUBLE_EQ(unitsHeld(*db, broker, typed), 0);
  EXPECT_DOUBLE_EQ(unitsHeld(*db, broker, money), 6);
}

// A statement in another currency than the account's asks first: no stores nothing and the
// import is cancelled; yes stores it. One in the account's currency, or naming none, is not
// asked about.
TEST_F(OfxImportTest, aStatementInAnotherCurrencyAsksBeforeItGoesIn) {
  const qint64 usd =
      DataTest::insertRow(*db, "Currencies", {{"Name", "US Dollar"}, {"Code", "USD"}});
  const qint64 checking = accountWithNumber("Checking", "5002");
  db->SQLExecuteSafe("UPDATE Accounts SET CurrencyID = ? WHERE ID = ?", {usd, checking},
                     Data::CommitFlag::Yes);
  const QString usdText =
      sgml(bankStatement("5002", stmttrn("DEBIT", "20240105", "-4.50", "D1", "Cafe"), ""));
  const QString cadText = QString(usdText).replace("<CURDEF>USD", "<CURDEF>CAD");
  QStringList asked;
  auto importAnswering = [&](const QString& text, bool yes) {
    asked.clear();
    // The question is the run's, as the import frame gives it.
    ImportExport::ImportRun::Hooks runHooks;
    runHooks.ask = [&, yes](const QString& question) {
      asked << question;
      return yes;
    };
    ImportExport::ImportRun run(*db, runHooks);
    Importer importer(*db, {}, hooks(), &appList);
    const FileImport done = ImportFile(importer, run, file(text));
    lastNewIds = done.newIds;
    return run.finish();
  };
  ImportExport::ImportOutcome outcome = importAnswering(cadText, false);
  EXPECT_EQ(asked, QStringList{"“Checking 5002” keeps its money in USD, the statement in CAD: its "
                               "amounts would be filed in USD as they stand. Import them all "
                               "the same?"});
  EXPECT_TRUE(outcome.cancelled);
  EXPECT_EQ(rowsOf(checking), 0);
  outcome = importAnswering(cadText, true);
  EXPECT_EQ(asked.size(), 1);
  EXPECT_EQ(rowsOf(checking), 1);
  outcome = importAnswering(QString(usdText).replace("D1", "D2"), false);
  EXPECT_TRUE(asked.isEmpty());
  EXPECT_EQ(rowsOf(checking), 2);
  // A currency that is no code is an unknown one, asked about; the file's text reaches the
  // question only as a short excerpt, with nothing in it that lays out the sentence.
  const QString crafted = QString(3000, u'X') + QString::fromUtf8("\x1b[2J\u0085\u009b\u202e\u2028\t");
  outcome = importAnswering(
      QString(usdText).replace("D1", "D3").replace("<CURDEF>USD", "<CURDEF>" + crafted), false);
  ASSERT_EQ(asked.size(), 1);
  EXPECT_TRUE(asked[0].contains(QStringLiteral("the statement in an unknown currency (“XXXX")))
      << asked[0].toStdString();
  EXPECT_LT(asked[0].size(), 200);
  for (const QChar ch : asked[0])
    EXPECT_FALSE(ch.category() == QChar::Other_Control || ch.category() == QChar::Other_Format ||
                 ch == QChar(0x2028))
        << int(ch.unicode());
  EXPECT_EQ(rowsOf(checking), 2);
}

// The question's rule over the currencies an account and a statement name.
TEST(OfxCurrencyQuestion, onlyTwoCodesThatDifferAreAsked) {
  const struct {
    const char* account;
    const char* statement;
    bool asked;
    const char* shown;  // how the question names the statement's currency
  } cases[] = {{"USD", "USD", false, ""},
               {"USD", " USD ", false, ""},
               {"", "CAD", false, ""},
               {"USD", "", false, ""},
               {"USD", "CAD", true, "CAD"},
               {"EUR", "GBP", true, "GBP"},
               // No code: an unknown currency, quoted as an excerpt.
               {"USD", " usd ", true, "an unknown currency (“usd”)"},
               {"USD", "US", true, "an unknown currency (“US”)"},
               {"USD", "USDX", true, "an unknown currency (“USDX”)"},
               {"USD", "U\tS\x01" "D", true, "an unknown currency (“U S D”)"},
               {"", "\x1b[0m", false, ""}};
  for (const auto& c : cases) {
    const std::optional<QString> q = ImportExport::OfxImport::OtherCurrencyQuestion(
        "Savings", QString::fromLatin1(c.account), QString::fromUtf8(c.statement));
    EXPECT_EQ(q.has_value(), c.asked) << c.account << "/" << c.statement;
    if (q) {
      EXPECT_TRUE(q->contains(QString::fromLatin1(c.account).trimmed()));
      EXPECT_TRUE(q->contains(QStringLiteral("the statement in ") + QString::fromUtf8(c.shown) +
                              QStringLiteral(":")))
          << q->toStdString();
    }
  }
}

// Every family fails: one message of four lines, nothing stored. A stray end tag is let
// through for the family that met it and the statement is read again.
TEST_F(OfxImportTest, readFailuresAndTheRetryPastAStrayEndTag) {
  accountWithNumber("Checking", "1");
  const QString broken = file(sgml(
      "<BANKMSGSRSV1><STMTTRNRS><STMTTRN>x</WRONG></STMTTRNRS></BANKMSGSRSV1>"));
  import(broken);
  ASSERT_EQ(errors.size(), 1);
  const QStringList lines = errors[0].split(u'\n');
  ASSERT_EQ(lines.size(), 4) << errors[0].toStdString();
  EXPECT_EQ(lines[0], "Error reading import file:");
  // Each family was told to let </WRONG> through and read again: what is left is that the
  // file holds no statement of any kind.
  EXPECT_EQ(lines[1].toStdString(), "no STMTRS statement (4)");
  EXPECT_EQ(lines[3].toStdString(), "no INVSTMTRS statement (4)");
  EXPECT_EQ(count("Transactions"), 0);

  errors.clear();
  const QString stray = bankStatement(
      "1", stmttrn("DEBIT", "20240105", "-1.00", "S1", "Stray").replace("</STMTTRN>", "</MEMO></STMTTRN>"),
      "");
  EXPECT_EQ(import(file(sgml(stray))).size(), 1);
  EXPECT_TRUE(errors.isEmpty()) << errors.join("|").toStdString();
  EXPECT_EQ(count("Transactions"), 1);
}

// A card statement without a header from a converter that writes each aggregate's end tag
// after its parent's, every transaction with an aggregate of its own name: each end tag that
// closes nothing is let through, however many there are, in one more read. `stray` further end
// tags of names of their own, as many as the file's size holds near the bound of the repair.
QString misnestedCardStatement(int transactions, int stray = 0) {
  QString rows;
  for (int i = 0; i < transactions; ++i)
    rows += QStringLiteral("<STMTTRN><TRNTYPE>DEBIT<DTPOSTED>20240305<TRNAMT>-1.25<FITID>M%1"
                           "<NAME>SHOP %1<X.ROW%1><NOTE>n</STMTTRN></X.ROW%1>\n")
                .arg(i);
  QString strays;
  for (int i = 0; i < stray; ++i) strays += QStringLiteral("</%1>").arg(i, 4, 36, QChar(u'0'));
  return QStringLiteral(
             "<OFX><SIGNONMSGSRSV1><SONRS><DTSERVER>20240405<STATUS><CODE>0<SEVERITY>INFO"
             "</SIGNONMSGSRSV1></SONRS></STATUS>\n<CREDITCARDMSGSRSV1><CCSTMTTRNRS><TRNUID>1"
             "<STATUS><CODE>0<SEVERITY>INFO</STATUS><CCSTMTRS><CURDEF>USD<CCACCTFROM>"
             "<ACCTID>4111</CCACCTFROM><BANKTRANLIST><DTSTART>20240301<DTEND>20240331\n") +
         rows + strays +
         QStringLiteral("</BANKTRANLIST><LEDGERBAL><BALAMT>-10.00<DTASOF>20240331"
                        "</CREDITCARDMSGSRSV1></CCSTMTTRNRS></CCSTMTRS></LEDGERBAL></OFX>");
}

TEST_F(OfxImportTest, endTagsMisnestedThroughoutAreLetThroughInOneMoreRead) {
  const struct {
    const char* what;
    int transactions, stray;
  } cases[] = {
      {"many misnested aggregates", 40, 0},
      {"stray end tags near the size bound", 3, 120000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto target = makeSchemaFile(QStringLiteral("misnested%1.cwk").arg(c.stray));
    const qint64 card = DataTest::insertRow(
        *target, "Accounts", {{"Name", "Card"}, {"Type", 1}, {"LastFourDigits", "4111"}});
    errors.clear();
    const QList<qint64> accounts = import(file(misnestedCardStatement(c.transactions, c.stray)),
                                          target.get());
    EXPECT_EQ(accounts, QList<qint64>{card});
    EXPECT_TRUE(errors.isEmpty()) << errors.join(" | ").left(300).toStdString();
    EXPECT_EQ(rowsOf(card, target.get()), c.transactions);
    EXPECT_EQ(balanceOf(card, target.get()), money("-10.00"));
    // How it was read is said, a few ways at most.
    EXPECT_EQ(lastDamage.size(), 5);
    EXPECT_TRUE(DamageNote(lastDamage).startsWith(
        "The file is damaged, and its transactions were read as follows: "));
  }
}

// A name the file gives is quoted as a server's text is: the reader's error and the repair
// note hold its beginning only, its controls, bidi marks and separators blanked.
TEST_F(OfxImportTest, aFilesOwnNamesReachMessagesShortAndInert) {
  accountWithNumber("Checking", "1");
  const QString tag = QStringLiteral("\u202E\u2028\u2066\x1b") + QString(1 << 20, u'x');
  const QString quoted = QStringLiteral("    ") + QString(196, u'x') + QChar(0x2026);
  // In UTF-8, which carries every character.
  const auto utf8 = [](QString text) { return text.replace("CHARSET:1252", "ENCODING:UTF-8"); };
  // No statement: the file does not read.
  import(file(utf8(sgml("</" + tag + ">"))));
  EXPECT_EQ(errors, QStringList{"Error reading import file:\nunbalanced element tag: " + quoted});
  // A statement read past the tag: the note says so.
  errors.clear();
  const QString rows = stmttrn("DEBIT", "20240105", "-1.00", "Q1", "Quoted") + "</" + tag + ">";
  EXPECT_EQ(import(file(utf8(sgml(bankStatement("1", rows, ""))))).size(), 1);
  EXPECT_TRUE(errors.isEmpty());
  EXPECT_EQ(lastDamage, QStringList{"the end tag </" + quoted.toUpper() +
                                    "> closes nothing and was passed over"});
  EXPECT_EQ(count("Transactions"), 1);
}

// A comment the bank never closed, between two rows, in SGML and in OFX 2: both rows are
// stored, and the damage note names the comment.
TEST_F(OfxImportTest, aCommentThatNeverClosesLosesNoRowAndIsNamed) {
  const qint64 checking = accountWithNumber("Checking", "1");
  const QString sgmlFile = sgml(bankStatement(
      "1",
      stmttrn("DEBIT", "20240105", "-1.00", "C1", "First") + "<!-- rows of the day\r\n" +
          stmttrn("DEBIT", "20240106", "-2.00", "C2", "Second"),
      ""));
  const auto xmlLeaf = [](const char* tag, const char* value) {
    return QStringLiteral("<%1>%2</%1>").arg(QLatin1String(tag), QLatin1String(value));
  };
  const auto xmlRow = [&](const char* date, const char* amount, const char* fitid) {
    return "<STMTTRN>" + xmlLeaf("TRNTYPE", "DEBIT") + xmlLeaf("DTPOSTED", date) +
           xmlLeaf("TRNAMT", amount) + xmlLeaf("FITID", fitid) + xmlLeaf("NAME", "Shop") +
           "</STMTTRN>\n";
  };
  const QString xmlFile =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<?OFX OFXHEADER=\"200\" VERSION=\"211\"?>\n"
      "<OFX><SIGNONMSGSRSV1><SONRS><STATUS><CODE>0</CODE><SEVERITY>INFO</SEVERITY></STATUS>"
      "</SONRS></SIGNONMSGSRSV1><BANKMSGSRSV1><STMTTRNRS><TRNUID>1</TRNUID><STATUS><CODE>0"
      "</CODE><SEVERITY>INFO</SEVERITY></STATUS><STMTRS><CURDEF>USD</CURDEF><BANKACCTFROM>"
      "<BANKID>1</BANKID><ACCTID>1</ACCTID><ACCTTYPE>CHECKING</ACCTTYPE></BANKACCTFROM>"
      "<BANKTRANLIST><DTSTART>20240101</DTSTART><DTEND>20240131</DTEND>\n" +
      xmlRow("20240107", "-3.00", "X1") + "<!-- rows of the day\n" +
      xmlRow("20240108", "-4.00", "X2") +
      "</BANKTRANLIST></STMTRS></STMTTRNRS></BANKMSGSRSV1></OFX>\n";
  const QString note = "a comment (<!--) never closes and was taken to end before the next tag";
  int rows = 0;
  for (const QString& text : {sgmlFile, xmlFile}) {
    SCOPED_TRACE(text.left(20).toStdString());
    errors.clear();
    EXPECT_EQ(import(file(text)), QList<qint64>{checking});
    EXPECT_TRUE(errors.isEmpty()) << errors.join(" | ").toStdString();
    rows += 2;
    EXPECT_EQ(rowsOf(checking), rows);
    EXPECT_EQ(lastDamage, QStringList{note});
    EXPECT_TRUE(DamageNote(lastDamage).contains(note));
  }
  // By hand: 1 + 2 + 3 + 4 paid out.
  EXPECT_EQ(balanceOf(checking), money("-10.00"));
}

// The account a statement's number names, without asking: its whole number, blanks, dashes
// and letter case aside. The last four digits alone name none: the chooser proposes by them.
TEST_F(OfxImportTest, aStatementsWholeNumberNamesItsAccount) {
  const qint64 checking = accountWithNumber("Checking", "1234-5678", 0);
  const qint64 card = accountWithNumber("Card", "4111 1111 1111 5678", 1);
  const qint64 masked = accountWithNumber("Old card", "xxxx7777", 1);
  const struct {
    const char* number;
    qint64 account;
  } cases[] = {
      {"12345678", checking},      {"1234 5678", checking}, {"4111111111115678", card},
      {"XXXX-7777", masked},       {"xxxx5678", -1},        {"4000000000007777", -1},
      {"5678", -1},                {"", -1},                {"abc", -1},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ImportExport::AccountNamedByNumber(*db, QString::fromLatin1(c.number)), c.account)
        << c.number;
}

QString fixture(const char* name) {
  return QStringLiteral(CW_OFX_FIXTURES) + u'/' + QString::fromLatin1(name);
}

QString payeeName(Data::CWDatabase& db, const QVariant& payeeId) {
  return db.SelectValue("SELECT Name FROM Payees WHERE ID = ?", {payeeId}).toString();
}

// An OFX file whose header names no charset, written in the bank's Cyrillic code page: its
// payees and memos come in whole.
TEST_F(OfxImportTest, aFileInItsBanksCodePageKeepsItsPayeesWhole) {
  const qint64 account = DataTest::insertRow(
      *db, "Accounts", {{"Name", "Account"}, {"Type", 0}, {"LastFourDigits", "40817810000000001251"}});
  import(QStringLiteral(CW_CODEPAGE_FIXTURES "/cyrillic-1251.ofx"));
  EXPECT_TRUE(errors.isEmpty()) << errors.join(" | ").toStdString();
  EXPECT_EQ(rowsOf(account), 2);
  ASSERT_EQ(lastNewIds.size(), 2);
  const QString names[][2] = {{"Пятёрочка", "Покупка продуктов"},
                              {"ООО Ромашка", "Заработная плата"}};
  for (int i = 0; i < 2; ++i) {
    auto rs = db->SQLSelectSafe("SELECT PayeeID, Memo FROM Transactions WHERE ID = ?",
                                {lastNewIds[i]});
    EXPECT_EQ(payeeName(*db, rs->Field("PayeeID").Value()), names[i][0]) << i;
    EXPECT_EQ(rs->Field("Memo").StringValue(), names[i][1]) << i;
  }
}

// A Japanese bank's file in Shift_JIS under a Russian locale, and a Western file whose header
// names UTF-7: the payees and memos come in whole, and the UTF-7 marks in a payee stay text
// instead of closing its transaction.
TEST_F(OfxImportTest, aFileReadsInItsOwnPageAndAHeaderMakesNoMarkup) {
  const struct {
    const char* file;
    const char* account;
    QString names[2][2];
    const char* page;
    bool sure;
  } cases[] = {
      {"japanese-sjis.ofx",
       "1234567",
       {{"セブンイレブン新宿店", "弁当と飲み物"}, {"株式会社山田商事", "給与振込"}},
       "shift_jis",
       true},
      {"utf7-header.ofx",
       "7777001",
       {{"Café +ADw-/STMTTRN+AD4-", "Déjeuner"}, {"Boulangerie", "Pain"}},
       "cp1252",
       false},
  };
  const QLocale before;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    const qint64 account = DataTest::insertRow(
        *db, "Accounts", {{"Name", c.file}, {"Type", 0}, {"LastFourDigits", c.account}});
    QLocale::setDefault(QLocale(QStringLiteral("ru_RU")));
    import(QStringLiteral(CW_CODEPAGE_FIXTURES "/") + QString::fromLatin1(c.file));
    QLocale::setDefault(before);
    EXPECT_TRUE(errors.isEmpty()) << errors.join(" | ").toStdString();
    EXPECT_EQ(rowsOf(account), 2);
    ASSERT_EQ(lastNewIds.size(), 2);
    for (int i = 0; i < 2; ++i) {
      auto rs =
          db->SQLSelectSafe("SELECT PayeeID, Memo FROM Transactions WHERE ID = ?", {lastNewIds[i]});
      EXPECT_EQ(payeeName(*db, rs->Field("PayeeID").Value()), c.names[i][0]) << i;
      EXPECT_EQ(rs->Field("Memo").StringValue(), c.names[i][1]) << i;
    }
    EXPECT_EQ(lastPage.name, QString::fromLatin1(c.page));
    EXPECT_EQ(lastPage.sure, c.sure);
  }
}

// Files as banks write them, each read whole or refused with the one message that says why:
// CDATA texts, a transaction list whose end tag is missing, a statement of several lists, a
// statement mark in a text, a
// refused sign-on with no statement, and damaged files whose end tags close nothing: one whose
// statement still reads (its rows kept, and how it was read said), one that does not.
TEST_F(OfxImportTest, filesAsBanksWriteThemReadWholeOrSayWhy) {
  struct Payee {
    QString name, memo;
  };
  struct Case {
    const char* file;
    QString number;
    int type;
    int rows;
    const char* sum;      // of the stored rows
    const char* balance;  // the account's afterwards
    QList<Payee> payees;  // of the stored rows in order; empty: not checked
    QString error;        // the one message; empty: none
    QStringList damage;   // how the damaged markup was read
  };
  const Case cases[] = {
      {"cdata.ofx", "55501", 0, 2, "287.60", "1287.60",
       {{"SHOP NAME", "card 4411 & <contactless>"}, {"Pay & Co Ltd", ""}}, {}, {}},
      {"unclosed-list.qfx", "4500123412341234", 1, 3, "46.65", "-212.35",
       {{"GROCER", ""}, {"COFFEE", ""}, {"PAYMENT THANK YOU", ""}}, {},
       {"<BANKTRANLIST> has no end tag and was taken to end with </CCSTMTRS>"}},
      {"closed-twice.ofx", "8802", 0, 1, "-19.99", "-19.99", {{"BOOKSHOP", ""}}, {},
       {"<BANKTRANLIST> has no end tag and was taken to end with </STMTRS>",
        "the end tag </STMTRS> closes nothing and was passed over"}},
      // Four transaction lists in one statement: every row, and the opening balance from all.
      {"several-lists.ofx", "000012345678", 0, 4, "440.00", "1440.00",
       {{"WATER", ""}, {"POWER", ""}, {"PHONE", ""}, {"SALARY", ""}}, {},
       {"the statement held 4 transaction lists, and the transactions of all of them were read"}},
      {"mark-in-text.ofx", "7001", 0, 2, "-7.50", "92.50",
       {{"STMTTRNRS>STMTTRNRS>", "stmttrnrs>"}, {"Kiosk", ""}}, {}, {}},
      {"signon-refused.ofx", "1", 0, 0, "0", "0", {},
       "Error reading import file:\nOFX server error (15500) Signon invalid: the user id or "
       "password is wrong",
       {}},
      {"stray-end-tags.ofx", "1", 0, 0, "0", "0", {},
       "Error reading import file:\nunbalanced element tag: STMTTRNRS", {}},
      // Well formed: an empty memo before its sibling, a comment and an instruction in a name.
      {"empty-memo.ofx", "3303", 0, 2, "87.50", "187.50",
       {{"CORNER SHOP", ""}, {"SALARY", "March"}}, {}, {}},
      {"comment-in-name.ofx", "3304", 0, 2, "15.00", "115.00",
       {{"Shop", "card 1"}, {"Refund desk", "ref"}}, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    auto target = makeSchemaFile(QString::fromLatin1(c.file) + ".cwk");
    const qint64 account = DataTest::insertRow(
        *target, "Accounts", {{"Name", "Account"}, {"Type", c.type}, {"LastFourDigits", c.number}});
    errors.clear();
    import(fixture(c.file), target.get());
    if (c.error.isEmpty()) {
      EXPECT_TRUE(errors.isEmpty()) << errors.join(" | ").toStdString();
    } else {
      EXPECT_EQ(errors, QStringList{c.error});
    }
    EXPECT_EQ(lastDamage, c.damage);
    EXPECT_TRUE(chooserAsked.isEmpty());
    EXPECT_EQ(rowsOf(account, target.get()), c.rows);
    const Currency sum = Currency::fromDouble(
        target->SelectValue("SELECT total(ifnull(Deposit, 0) - ifnull(Withdrawal, 0)) FROM "
                            "Transactions WHERE AccountID = ?", {account}).toDouble());
    EXPECT_EQ(sum, money(c.sum));
    EXPECT_EQ(balanceOf(account, target.get()), money(c.balance));
    EXPECT_EQ(lastNewIds.size(), c.payees.size());
    if (lastNewIds.size() != c.payees.size()) continue;
    for (qsizetype i = 0; i < c.payees.size(); ++i) {
      auto rs = target->SQLSelectSafe("SELECT PayeeID, Memo FROM Transactions WHERE ID = ?",
                                      {lastNewIds[i]});
      EXPECT_EQ(payeeName(*target, rs->Field("PayeeID").Value()), c.payees[i].name) << i;
      EXPECT_EQ(rs->Field("Memo").StringValue(), c.payees[i].memo) << i;
    }
  }
}

// Payments written as DEBIT rows above zero: a statement whose amounts are all unsigned goes
// by the type, one whose amounts carry both signs keeps the bank's own signs.
TEST_F(OfxImportTest, theDebitSignRuleHoldsOnlyForStatementsWithoutSigns) {
  struct Case {
    const char* what;
    QList<QPair<const char*, const char*>> rows;  // type, amount as written
    QList<double> stored;                         // Deposit − Withdrawal of each row
  };
  const Case cases[] = {
      {"all unsigned", {{"DEBIT", "12.50"}, {"CREDIT", "30.00"}, {"DEBIT", "7.50"}},
       {-12.50, 30.00, -7.50}},
      {"both signs", {{"DEBIT", "80.00"}, {"DEBIT", "-45.10"}, {"DEBIT", "-8.25"}},
       {80.00, -45.10, -8.25}},
      {"both signs, a credit below zero", {{"CREDIT", "-5.00"}, {"DEBIT", "5.00"}},
       {-5.00, 5.00}},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const QString number = QStringLiteral("4111%1").arg(++n);
    const qint64 card = accountWithNumber(c.what, number, 1);
    QString rows;
    int k = 0;
    for (const auto& [type, amount] : c.rows)
      rows += stmttrn(type, "20240103", amount, QByteArray(c.what).append(char('a' + k++)).constData(),
                      "Shop");
    import(file(sgml(QStringLiteral(
        "<CREDITCARDMSGSRSV1><CCSTMTTRNRS><TRNUID>1<STATUS><CODE>0</STATUS><CCSTMTRS>"
        "<CURDEF>USD<CCACCTFROM><ACCTID>%1</CCACCTFROM><BANKTRANLIST>%2</BANKTRANLIST>"
        "</CCSTMTRS></CCSTMTTRNRS></CREDITCARDMSGSRSV1>").arg(number, rows))));
    EXPECT_TRUE(errors.isEmpty()) << errors.join(" | ").toStdString();
    ASSERT_EQ(lastNewIds.size(), c.stored.size());
    for (qsizetype i = 0; i < c.stored.size(); ++i) {
      const QVariantMap row = read(lastNewIds[i]);
      EXPECT_DOUBLE_EQ(row["Deposit"].toDouble() - row["Withdrawal"].toDouble(), c.stored[i]) << i;
    }
    EXPECT_EQ(rowsOf(card), c.stored.size());
  }
}

// An amount that is no number, or one the money type cannot hold, leaves its row out and is
// counted in the one message at the end, as an undated row is; so are a trade's shares or
// price that do not read. A cash row without shares, and a transfer without a price or a total,
// are stored.
TEST_F(OfxImportTest, amountsThatDoNotReadLeaveTheirRowOutAndAreCounted) {
  const qint64 checking = accountWithNumber("Checking", "3001");
  QString rows = stmttrn("DEBIT", "20240105", "-1.00", "G1", "Good");
  int k = 0;
  for (const char* bad : {"1e308", "-1e308", "10000000000000000000", "abc", ""})
    rows += stmttrn("DEBIT", "20240106", bad, QByteArray("B").append(char('0' + k++)).constData(),
                    "Bad");
  rows += stmttrn("DEBIT", "2024xx06", "-2.00", "U1", "Undated");
  EXPECT_EQ(import(file(sgml(bankStatement("3001", rows, "")))), QList<qint64>{checking});
  EXPECT_TRUE(errors.isEmpty()) << errors.join(" | ").toStdString();
  ASSERT_EQ(lastNewIds.size(), 1);
  EXPECT_DOUBLE_EQ(read(lastNewIds[0])["Withdrawal"].toDouble(), 1.00);
  EXPECT_EQ(count("Payees"), 1);
  EXPECT_EQ(lastSkipped.unreadable, 5);
  EXPECT_EQ(lastSkipped.undated, 1);
  EXPECT_EQ(lastSkipped.message(),
            "Not imported: 1 transaction(s) without a valid date; 5 transaction(s) whose amount, "
            "number of shares or price is no number or too large. Enter them by hand if they are "
            "needed.");

  const QString secid = QStringLiteral("<SECID><UNIQUEID>111<UNIQUEIDTYPE>CUSIP</SECID>");
  const QString trades =
      "<BUYSTOCK><INVBUY>" + invTran("T1", "20240102") + secid +
      "<UNITS>ten<UNITPRICE>50.00<TOTAL>-500.00</INVBUY><BUYTYPE>BUY</BUYSTOCK>"
      "<BUYSTOCK><INVBUY>" + invTran("T2", "20240102") + secid +
      "<UNITS>10<UNITPRICE><TOTAL>-500.00</INVBUY><BUYTYPE>BUY</BUYSTOCK>"
      "<SELLSTOCK><INVSELL>" + invTran("T3", "20240103") + secid +
      "<UNITS>-4<UNITPRICE>60.00<TOTAL>1e308</INVSELL><SELLTYPE>SELL</SELLSTOCK>"
      "<INCOME>" + invTran("T4", "20240104") + secid + "<INCOMETYPE>DIV<TOTAL>abc</INCOME>"
      "<INCOME>" + invTran("T5", "20240104") + secid + "<INCOMETYPE>DIV<TOTAL>7.50</INCOME>"
      "<TRANSFER>" + invTran("T6", "20240105") + secid +
      "<UNITS>3<TFERACTION>IN<POSTYPE>LONG</TRANSFER>"
      "<TRANSFER>" + invTran("T7", "20240105") + secid +
      "<UNITS><TFERACTION>IN<POSTYPE>LONG</TRANSFER>";
  const qint64 broker = accountWithNumber("Broker", "INV-9", 6);
  EXPECT_EQ(import(file(sgml(investmentStatement("INV9", trades)))), QList<qint64>{broker});
  ASSERT_EQ(lastNewIds.size(), 2);
  EXPECT_EQ(lastSkipped.unreadable, 5);
  EXPECT_DOUBLE_EQ(read(lastNewIds[0])["Deposit"].toDouble(), 7.50);
  EXPECT_EQ(column(lastNewIds[1], "InvestmentAction").toInt(), 10);
  EXPECT_DOUBLE_EQ(column(lastNewIds[1], "InvestmentQuantity").toDouble(), 3);
}

// A text of 10 MiB is cut to the longest field every reader keeps.
TEST_F(OfxImportTest, aHugeTextIsCutToTheLongestField) {
  const qint64 checking = accountWithNumber("Checking", "3002");
  const QByteArray huge(10 * 1024 * 1024, 'N');
  const QString extra = "<MEMO>" + QString::fromLatin1(huge);
  import(file(sgml(bankStatement(
      "3002", stmttrn("DEBIT", "20240105", "-1.00", "H1", huge.constData(), extra.toLatin1().constData()),
      ""))));
  ASSERT_EQ(lastNewIds.size(), 1);
  const QVariantMap row = read(lastNewIds[0]);
  EXPECT_EQ(payeeName(*db, row["PayeeID"]), QString(65536, u'N'));
  EXPECT_EQ(row["Memo"].toString(), QString(65536, u'N'));
  EXPECT_EQ(rowsOf(checking), 1);
}

// A trade's fee and a transfer's direction are the elements of its own, not any text that
// looks like them: here they stand in a memo's CDATA section.
TEST_F(OfxImportTest, feesAndTheTransferDirectionComeFromTheTradesElements) {
  const qint64 broker = accountWithNumber("Broker", "INV-5", 6);
  const QString secid =
      QStringLiteral("<SECID><UNIQUEID>111</UNIQUEID><UNIQUEIDTYPE>CUSIP</UNIQUEIDTYPE></SECID>");
  auto invtran = [](const char* fitid, const char* memo) {
    return QStringLiteral("<INVTRAN><FITID>%1</FITID><DTTRADE>20240102</DTTRADE>"
                          "<MEMO><![CDATA[%2]]></MEMO></INVTRAN>")
        .arg(QString::fromLatin1(fitid), QString::fromLatin1(memo));
  };
  const QString rows =
      "<BUYSTOCK><INVBUY>" + invtran("X1", "<COMMISSION>9.99</COMMISSION>") + secid +
      "<UNITS>10</UNITS><UNITPRICE>50.00</UNITPRICE><FEES>0.50</FEES><TOTAL>-501.00</TOTAL>"
      "</INVBUY><BUYTYPE>BUY</BUYTYPE></BUYSTOCK>"
      "<TRANSFER>" + invtran("X2", "<TFERACTION>IN</TFERACTION>") + secid +
      "<UNITS>-2</UNITS><TFERACTION>OUT</TFERACTION><POSTYPE>LONG</POSTYPE></TRANSFER>";
  const QString xml = QStringLiteral(
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<?OFX OFXHEADER=\"200\" VERSION=\"211\"?>\n"
      "<OFX><SIGNONMSGSRSV1><SONRS><STATUS><CODE>0</CODE><SEVERITY>INFO</SEVERITY></STATUS>"
      "</SONRS></SIGNONMSGSRSV1><INVSTMTMSGSRSV1><INVSTMTTRNRS><TRNUID>1</TRNUID><STATUS>"
      "<CODE>0</CODE></STATUS><INVSTMTRS><CURDEF>USD</CURDEF><INVACCTFROM><BROKERID>b"
      "</BROKERID><ACCTID>INV5</ACCTID></INVACCTFROM><INVTRANLIST><DTSTART>20240101</DTSTART>"
      "<DTEND>20240131</DTEND>%1</INVTRANLIST></INVSTMTRS></INVSTMTTRNRS></INVSTMTMSGSRSV1>"
      "<SECLISTMSGSRSV1><SECLIST><STOCKINFO><SECINFO>%2<SECNAME>Acme</SECNAME><TICKER>ACME"
      "</TICKER></SECINFO></STOCKINFO></SECLIST></SECLISTMSGSRSV1></OFX>").arg(rows, secid);
  EXPECT_EQ(import(file(xml)), QList<qint64>{broker});
  EXPECT_TRUE(errors.isEmpty()) << errors.join(" | ").toStdString();
  ASSERT_EQ(lastNewIds.size(), 2);
  const QVariantMap buy = read(lastNewIds[0]);
  EXPECT_DOUBLE_EQ(column(lastNewIds[0], "InvestmentFee").toDouble(), 0.50);
  EXPECT_EQ(buy["Memo"].toString(), "<COMMISSION>9.99</COMMISSION>");
  EXPECT_EQ(column(lastNewIds[1], "InvestmentAction").toInt(), 11);
}

// ---- The corpus ------------------------------------------------------------------------------

struct StatementWant {
  QString kind, accountId;
  int stored = 0;
  QString sum;  // of what is stored; empty: not checked
  std::optional<QString> balance;
  QJsonObject netUnits;  // security id -> the shares the statement's trades net to
};

// The rows a statement's expectation says the import stores: undated rows and the kinds that
// move no shares or cash are left out.
StatementWant statementWant(const QJsonObject& s) {
  StatementWant w;
  w.kind = s.value("kind").toString();
  w.accountId = s.value("account_id").toString();
  const bool investment = w.kind == "investment";
  w.stored = s.value("transactions").toInt() - s.value("transactions_without_valid_date").toInt();
  int leftOut = 0;
  const QJsonObject byKind = s.value("by_kind").toObject();
  for (const char* k : {"SPLIT", "JRNLSEC", "JRNLFUND", "CLOSUREOPT"}) leftOut += byKind.value(k).toInt();
  w.stored -= leftOut;
  if (leftOut == 0 && s.value("transactions_without_valid_date").toInt() == 0)
    w.sum = s.value(investment ? "sum_total" : "sum").toString();
  // In a statement whose amounts carry no sign, a bank or card row typed as a debit (the loose
  // types cleaned to it) goes out; where the items list every row, the stored sum follows that
  // rule. Where the amounts carry both signs they stand as written.
  const QJsonArray items = s.value("items").toArray();
  const bool unsignedAmounts = std::none_of(items.begin(), items.end(), [](const QJsonValue& v) {
    const auto amount = ImportExport::parseMoney(v.toObject().value("amount").toString());
    return amount && amount->count() < 0;
  });
  if (!investment && !w.sum.isEmpty() && unsignedAmounts &&
      items.size() == s.value("transactions").toInt()) {
    Currency sum;
    for (const QJsonValue& v : items) {
      const QJsonObject item = v.toObject();
      const QString type = item.value("type").toString().toUpper();
      Currency amount = money(item.value("amount").toString());
      const bool debit = type == "DEBIT" || type == "D" || type.startsWith("CHARGE") ||
                         type.startsWith("ECHK") || type.startsWith("PENDING") ||
                         type.startsWith("INSTALLMENT");
      if (debit && item.value("checknum").toString().isEmpty() && amount.count() > 0)
        amount = -amount;
      sum += amount;
    }
    w.sum = QString::number(sum.toDouble(), 'f', 2);
  }
  const QString figure = investment ? s.value("availcash").toString()
                                    : s.value("ledgerbal").toObject().value("amount").toString();
  if (!figure.isEmpty() && !figure.startsWith("INVALID")) w.balance = figure;
  w.netUnits = s.value("net_units_by_security").toObject();
  return w;
}

TEST_F(OfxImportTest, everyCorpusFileGivesItsExpectedOutcome) {
  const QString corpus = QStringLiteral(CW_IMPORT_TESTDATA);
  QDirIterator it(corpus, {"*.expected.json"}, QDir::Files, QDirIterator::Subdirectories);
  int seen = 0;
  while (it.hasNext()) {
    QFile f(it.next());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QJsonObject o = QJsonDocument::fromJson(f.readAll()).object();
    if (o.value("format").toString() != "ofx") continue;
    const QString name = o.value("file").toString();
    SCOPED_TRACE(name.toStdString());
    ++seen;
    const QString outcome = o.value("outcome").toString();
    const QJsonObject want = o.value("expected").toObject();
    auto target = makeSchemaFile(QStringLiteral("ofxcorpus%1.cwk").arg(seen));
    DataTest::insertRow(*target, "Currencies", {{"Name", "Dollar"}, {"BaseCurrency", "1"}});
    QList<StatementWant> statements;
    QList<qint64> accounts;
    for (const QJsonValue& v : want.value("statements").toArray()) {
      if (v.toObject().value("missing").toBool()) continue;
      const StatementWant s = statementWant(v.toObject());
      statements << s;
      const int type = s.kind == "investment" ? 6 : s.kind == "creditcard" ? 1 : 0;
      accounts << DataTest::insertRow(
          *target, "Accounts",
          {{"Name", QStringLiteral("Account %1").arg(accounts.size() + 1)},
           {"Type", type},
           {"LastFourDigits", s.accountId}});
    }
    // A statement without a number goes where the user says.
    answer = {accounts.value(0, -1), std::nullopt};
    errors.clear();
    chooserAsked.clear();
    const QList<qint64> results = import(corpus + u'/' + name, target.get());
    const qint64 stored = target->SelectValue("SELECT count(*) FROM Transactions").toLongLong();
    if (outcome == "fail") {
      EXPECT_EQ(errors.size(), 1);
      EXPECT_EQ(stored, 0);
      continue;
    }
    EXPECT_TRUE(errors.isEmpty()) << errors.join(" | ").toStdString();
    // None of them had its markup repaired: none is called damaged.
    EXPECT_EQ(DamageNote(lastDamage), "");
    if (outcome == "nothing-to-import") {
      EXPECT_EQ(stored, 0);
      EXPECT_EQ(target->SelectValue("SELECT count(*) FROM Accounts WHERE InitialBalance <> 0")
                    .toLongLong(),
                0);
      continue;
    }
    ASSERT_EQ(results.size(), statements.size());
    for (qsizetype i = 0; i < statements.size(); ++i) {
      const StatementWant& s = statements[i];
      SCOPED_TRACE(s.accountId.toStdString());
      EXPECT_EQ(results[i], accounts[i]);
      EXPECT_EQ(rowsOf(accounts[i], target.get()), s.stored);
      if (!s.sum.isEmpty()) {
        const Currency sum = Currency::fromDouble(
            target->SelectValue("SELECT total(ifnull(Deposit, 0) - ifnull(Withdrawal, 0)) FROM "
                                "Transactions WHERE AccountID = ?",
                                {accounts[i]})
                .toDouble());
        EXPECT_EQ(sum, money(s.sum));
      }
      if (s.balance) {
        EXPECT_EQ(balanceOf(accounts[i], target.get()), money(*s.balance));
      }
      // The shares each security's trades add or remove, as the holdings count them; the
      // security list names a security by its ticker.
      for (auto u = s.netUnits.begin(); u != s.netUnits.end(); ++u) {
        QStringList tickers;
        for (const QJsonValue& sec : want.value("securities").toArray())
          if (sec.toObject().value("uniqueid").toString() == u.key())
            tickers << sec.toObject().value("ticker").toString();
        const double net =
            target
                ->SelectValue(
                    "SELECT total(CASE WHEN InvestmentAction IN (0, 3, 5, 10) THEN "
                    "InvestmentQuantity WHEN InvestmentAction IN (1, 4, 11) THEN "
                    "-InvestmentQuantity ELSE 0 END) FROM Transactions t JOIN Investments i ON "
                    "i.ID = t.InvestmentID WHERE t.AccountID = ? AND i.Symbol IN (SELECT value "
                    "FROM json_each(?))",
                    {accounts[i], QJsonDocument(QJsonArray::fromStringList(tickers)).toJson()})
                .toDouble();
        EXPECT_EQ(Currency::fromDouble(net), money(u.value().toString())) << u.key().toStdString();
      }
    }
    EXPECT_EQ(chooserAsked.isEmpty(), !std::any_of(statements.begin(), statements.end(),
                                                   [](const StatementWant& s) {
                                                     return s.accountId.isEmpty();
                                                   }));
    // A second import adds nothing that carries a FITID.
    const qint64 withoutId =
        target->SelectValue("SELECT count(*) FROM Transactions WHERE FiTId IS NULL").toLongLong();
    import(corpus + u'/' + name, target.get());
    const qint64 again = target->SelectValue("SELECT count(*) FROM Transactions").toLongLong();
    EXPECT_EQ(again, stored + withoutId);
  }
  EXPECT_GE(seen, 33);
}

}  // namespace
