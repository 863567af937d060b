// The OFX Direct Connect test server through the HTTPS layer: every reply in both dialects, the
// sign-on check, bill-pay state, and the layer's limits against each hostile reply.
#include <gtest/gtest.h>

#include <QElapsedTimer>

#include "OfxServer.h"
#include "ServerClient.h"

namespace {

using ServerTests::exchange;
using ServerTests::trusted;
using TestServers::OfxServer;

// The header ends in an empty line, which divides it from the body in this dialect. The NAME:VALUE
// lines and VERSION 102 mark the request as SGML.
const char* kSgmlHeader =
    "OFXHEADER:100\r\nDATA:OFXSGML\r\nVERSION:102\r\nSECURITY:NONE\r\nENCODING:USASCII\r\n"
    "CHARSET:1252\r\nCOMPRESSION:NONE\r\nOLDFILEUID:NONE\r\nNEWFILEUID:NONE\r\n\r\n";
// The same facts written as XML processing instructions, with VERSION 211 and no empty line needed
// before the body.
const char* kXmlHeader =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<?OFX OFXHEADER=\"200\" VERSION=\"211\" "
    "SECURITY=\"NONE\" OLDFILEUID=\"NONE\" NEWFILEUID=\"NONE\"?>\r\n";

// A request as a client writes it: the sign-on and one message set's aggregate.
QByteArray request(bool xml, const QByteArray& message, const QByteArray& password = "ofxpass") {
  // Writes one value on its own line, closed only in XML: leaf("FID", "1234") gives
  // <FID>1234</FID> in XML and <FID>1234 in SGML, where the line break or the next tag ends the
  // value.
  const auto leaf = [xml](const QByteArray& tag, const QByteArray& v) {
    return "<" + tag + ">" + v + (xml ? "</" + tag + ">" : QByteArray()) + "\r\n";
  };
  QByteArray out = xml ? kXmlHeader : kSgmlHeader;
  out += "<OFX>\r\n<SIGNONMSGSRQV1>\r\n<SONRQ>\r\n" + leaf("DTCLIENT", "20250131120000") +
         leaf("USERID", "ofxuser") + leaf("USERPASS", password) + leaf("LANGUAGE", "ENG") +
         "<FI>\r\n" + leaf("ORG", "Test Bank") + leaf("FID", "1234") + "</FI>\r\n" +
         leaf("APPID", "QWIN") + leaf("APPVER", "2500") + "</SONRQ>\r\n</SIGNONMSGSRQV1>\r\n";
  // The message text is written with closed leaves; SGML drops the closing tags of leaves.
  QByteArray m = message;
  if (!xml) {
    // Matches a tag, at least one character that is not '<', and the closing tag of the same name.
    // Aggregates hold a tag first, so their closing tags stay:
    // <PROFRQ><DTPROFUP>19900101</DTPROFUP></PROFRQ> becomes <PROFRQ><DTPROFUP>19900101</PROFRQ>.
    // A leaf with no text would keep its closing tag.
    static const QRegularExpression closeLeaf(QStringLiteral("(<([A-Z0-9.]+)>[^<]+)</\\2>"));
    m = QString::fromLatin1(m).replace(closeLeaf, QStringLiteral("\\1")).toLatin1();
  }
  return out + m + "</OFX>\r\n";
}

// The test framework builds a new fixture for each test, so payees, payments and the hostile
// setting changed in one test do not reach the next. Tests post over HTTPS and also read and set
// the server object's members directly.
class OfxServerTest : public ::testing::Test {
 protected:
  // A fatal failure here keeps the test body from running, so no test posts to a server that did
  // not start.
  void SetUp() override { ASSERT_TRUE(server.start()); }
  ServerTests::Outcome post(const QByteArray& body,
                            const Platform::Http::Options& options = trusted()) {
    return exchange(QUrl(server.url()), "application/x-ofx", body, options);
  }
  OfxServer server;
};

// Each of the six messages is sent in both dialects to one server. The expected texts are written
// as opening tag and value without a closing tag, so that one list serves both. The profile case
// can use server.url() because SetUp has already started the server.
TEST_F(OfxServerTest, answersEveryRequestInTheDialectItWasAskedIn) {
  struct Case {
    const char* name;
    QByteArray message;
    QList<QByteArray> expected;
  } cases[] = {
      {"profile",
       "<PROFMSGSRQV1><PROFTRNRQ><TRNUID>77</TRNUID><PROFRQ><CLIENTROUTING>MSGSET</CLIENTROUTING>"
       "<DTPROFUP>19900101</DTPROFUP></PROFRQ></PROFTRNRQ></PROFMSGSRQV1>",
       {"<PROFRS>", "<TRNUID>77", "<AVAILACCTS>Y", "<BILLPAYMSGSET>",
        "<URL>" + server.url().toLatin1()}},
      {"account list",
       "<SIGNUPMSGSRQV1><ACCTINFOTRNRQ><TRNUID>1</TRNUID><ACCTINFORQ><DTACCTUP>19900101"
       "</DTACCTUP></ACCTINFORQ></ACCTINFOTRNRQ></SIGNUPMSGSRQV1>",
       {"<ACCTINFORS>", "<ACCTID>1001", "<ACCTTYPE>CHECKING", "<CCACCTINFO>",
        "<ACCTID>4111222233334444", "<INVACCTINFO>"}},
      {"bank statement",
       "<BANKMSGSRQV1><STMTTRNRQ><TRNUID>2</TRNUID><STMTRQ><BANKACCTFROM><BANKID>021000021"
       "</BANKID><ACCTID>1001</ACCTID><ACCTTYPE>CHECKING</ACCTTYPE></BANKACCTFROM><INCTRAN>"
       "<DTSTART>20250101</DTSTART><INCLUDE>Y</INCLUDE></INCTRAN></STMTRQ></STMTTRNRQ>"
       "</BANKMSGSRQV1>",
       {"<STMTRS>", "<DTSTART>20250101", "<FITID>FIT-3", "<CHECKNUM>1043",
        "<NAME>Corner Grocer &amp; Sons", "<BALAMT>1207.83"}},
      {"credit-card statement",
       "<CREDITCARDMSGSRQV1><CCSTMTTRNRQ><TRNUID>3</TRNUID><CCSTMTRQ><CCACCTFROM><ACCTID>"
       "4111222233334444</ACCTID></CCACCTFROM><INCTRAN><INCLUDE>Y</INCLUDE></INCTRAN></CCSTMTRQ>"
       "</CCSTMTTRNRQ></CREDITCARDMSGSRQV1>",
       {"<CCSTMTRS>", "<ACCTID>4111222233334444", "<TRNAMT>-42.17"}},
      {"investment statement",
       "<INVSTMTMSGSRQV1><INVSTMTTRNRQ><TRNUID>4</TRNUID><INVSTMTRQ><INVACCTFROM><BROKERID>"
       "broker.example</BROKERID><ACCTID>INV-77</ACCTID></INVACCTFROM><INCTRAN><INCLUDE>Y"
       "</INCLUDE></INCTRAN></INVSTMTRQ></INVSTMTTRNRQ></INVSTMTMSGSRQV1>",
       {"<INVSTMTRS>", "<BUYSTOCK>", "<UNITS>10", "<SECLIST>", "<TICKER>ORCH"}},
      {"payee list",
       "<BILLPAYMSGSRQV1><PAYEESYNCRQ><TOKEN>0</TOKEN><REFRESH>Y</REFRESH></PAYEESYNCRQ>"
       "</BILLPAYMSGSRQV1>",
       {"<PAYEESYNCRS>", "<PAYEELSTID>P1", "<NAME>Electric Company"}},
  };
  for (const bool xml : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (xml ? " (XML)" : " (SGML)"));
      const auto out = post(request(xml, c.message));
      ASSERT_TRUE(out.ok) << out.message.toStdString();
      EXPECT_EQ(out.status, 200);
      EXPECT_TRUE(out.body.startsWith(xml ? "<?xml" : "OFXHEADER:100"));
      // The text stops after the 0, so it matches both <CODE>0</CODE> and an SGML line that ends
      // there.
      EXPECT_TRUE(out.body.contains("<SONRS>\r\n<STATUS>\r\n<CODE>0"));
      for (const QByteArray& e : c.expected) {
        EXPECT_TRUE(out.body.contains(e)) << e.toStdString() << "\n" << out.body.toStdString();
        // XML closes every leaf, SGML none.
        if (e.startsWith("<") && !e.endsWith(">")) {
          // Takes the name out of the expected text: in <TRNUID>77 the '>' is at index 7, so six
          // characters from index 1 give TRNUID. Texts that end in '>' are aggregates, which close
          // in both dialects, and are left out by the condition above.
          const QByteArray tag = e.mid(1, e.indexOf('>') - 1);
          EXPECT_EQ(out.body.contains("</" + tag + ">"), xml) << tag.toStdString();
        }
      }
    }
  }
  // Six messages in two dialects, with one request recorded for each.
  EXPECT_EQ(server.requests().size(), 12);
}

// The steps build on one another and must keep this order: the payee added first becomes P2, the
// payment names P2, the cancellation names that payment, and deleting P1 leaves the new payee
// alone in the list.
TEST_F(OfxServerTest, billPayRequestsChangeWhatTheServerListsNext) {
  auto out = post(request(true,
                          "<BILLPAYMSGSRQV1><PAYEETRNRQ><TRNUID>9</TRNUID><PAYEERQ><PAYEE><NAME>"
                          "Water Works</NAME><CITY>Salem</CITY><STATE>OR</STATE><POSTALCODE>97301"
                          "</POSTALCODE><PHONE>5035550000</PHONE></PAYEE></PAYEERQ></PAYEETRNRQ>"
                          "</BILLPAYMSGSRQV1>"));
  ASSERT_TRUE(out.ok);
  // The server starts with P1, the Electric Company, so the next payee gets P2.
  EXPECT_TRUE(out.body.contains("<PAYEELSTID>P2</PAYEELSTID>")) << out.body.toStdString();
  out = post(request(false,
                     "<BILLPAYMSGSRQV1><PMTTRNRQ><TRNUID>10</TRNUID><PMTRQ><PMTINFO><PAYEELSTID>P2"
                     "</PAYEELSTID><TRNAMT>45.00</TRNAMT><DTDUE>20250210</DTDUE></PMTINFO></PMTRQ>"
                     "</PMTTRNRQ></BILLPAYMSGSRQV1>"));
  // The line break in the expected text pins the whole value: PMT10 would not match, nor would a
  // reply with a closing tag.
  EXPECT_TRUE(out.body.contains("<SRVRTID>PMT1\r\n")) << out.body.toStdString();
  // The processing date is the DTDUE that the request asked for.
  EXPECT_TRUE(out.body.contains("<DTPMTPRC>20250210"));
  EXPECT_EQ(server.payments, QStringList{"PMT1"});

  out = post(request(false, "<BILLPAYMSGSRQV1><PAYEESYNCRQ><TOKEN>0</TOKEN></PAYEESYNCRQ>"
                            "</BILLPAYMSGSRQV1>"));
  // The payee was added by an XML request and is listed in an SGML reply, so the state does not
  // depend on the dialect.
  EXPECT_TRUE(out.body.contains("<NAME>Water Works"));
  out = post(request(false,
                     "<BILLPAYMSGSRQV1><PMTCANCTRNRQ><TRNUID>11</TRNUID><PMTCANCRQ><SRVRTID>PMT1"
                     "</SRVRTID></PMTCANCRQ></PMTCANCTRNRQ></BILLPAYMSGSRQV1>"));
  EXPECT_TRUE(out.body.contains("<PMTCANCRS>"));
  EXPECT_TRUE(server.payments.isEmpty());
  out = post(request(false,
                     "<BILLPAYMSGSRQV1><PAYEEDELTRNRQ><TRNUID>12</TRNUID><PAYEEDELRQ><PAYEELSTID>"
                     "P1</PAYEELSTID></PAYEEDELRQ></PAYEEDELTRNRQ></BILLPAYMSGSRQV1>"));
  EXPECT_TRUE(out.body.contains("<PAYEEDELRS>"));
  // Fatal on purpose, since the next line indexes the list and an empty one has no element 0.
  ASSERT_EQ(server.payees.size(), 1);
  EXPECT_EQ(server.payees[0].name, QStringLiteral("Water Works"));
}

TEST_F(OfxServerTest, refusesAWrongSignOnAndReportsErrorsInsideTheReply) {
  const QByteArray statement =
      "<BANKMSGSRQV1><STMTTRNRQ><TRNUID>2</TRNUID><STMTRQ><BANKACCTFROM><ACCTID>1001</ACCTID>"
      "</BANKACCTFROM></STMTRQ></STMTTRNRQ></BANKMSGSRQV1>";
  // The refusal travels inside an ordinary reply, so out.ok is true and the status code in the
  // body has to be read to learn of it.
  auto out = post(request(false, statement, "wrong"));
  ASSERT_TRUE(out.ok);
  EXPECT_TRUE(out.body.contains("<CODE>15500"));
  EXPECT_FALSE(out.body.contains("<STMTRS>"));

  // The setting holds for every later request until it is assigned again. Here the sign-on
  // succeeds with code 0 while the statement carries its own code 2000, so a reader must check
  // both levels.
  server.hostile = OfxServer::Hostile::TransactionError;
  out = post(request(true, statement));
  EXPECT_TRUE(out.body.contains("<SONRS>\r\n<STATUS>\r\n<CODE>0</CODE>"));
  EXPECT_TRUE(out.body.contains("<CODE>2000</CODE>"));
  EXPECT_FALSE(out.body.contains("<STMTRS>"));

  // Unbalanced tags reach the client as sent: telling them apart is the reader's work.
  server.hostile = OfxServer::Hostile::UnbalancedTags;
  out = post(request(true, statement));
  ASSERT_TRUE(out.ok);
  // The transaction is followed by the closing tag of an aggregate other than the list that holds
  // it, and the list itself is never closed.
  EXPECT_TRUE(out.body.contains("</STMTTRN></BANKACCTFROM>"));
  EXPECT_FALSE(out.body.contains("</BANKTRANLIST>"));
}

// The HTTPS layer's limits against each hostile reply: nothing is taken past the most a reply
// may hold, and a server that stalls or never ends is left at the deadline.
TEST_F(OfxServerTest, theHttpLimitsHoldAgainstEveryHostileReply) {
  const QByteArray statement = request(
      false, "<BANKMSGSRQV1><STMTTRNRQ><TRNUID>2</TRNUID><STMTRQ></STMTRQ></STMTTRNRQ>"
             "</BANKMSGSRQV1>");
  // Some replies appear twice to tell two limits apart. HttpError gives error 500 or a readable
  // reply, depending on anyStatus. Endless meets the 1 MiB cap in one row; in the other the cap is
  // 2^40 bytes, so the 1500 ms deadline ends it. Hang is ended once by an 800 ms timeout and once
  // by an 800 ms deadline, both with the same error.
  struct Case {
    OfxServer::Hostile hostile;
    bool anyStatus;
    qint64 maxBody;
    int timeoutMs, deadlineMs;
    qint64 wantError;  // 0: a reply comes; -1: any error
    // Compared only when wantError is 0; the rows that expect an error leave it at 0.
    int wantStatus;
  } cases[] = {
      {OfxServer::Hostile::HttpError, false, 1 << 20, 5000, 10000, 500, 0},
      {OfxServer::Hostile::HttpError, true, 1 << 20, 5000, 10000, 0, 500},
      {OfxServer::Hostile::NotOfx, false, 1 << 20, 5000, 10000, 0, 200},
      {OfxServer::Hostile::Huge, false, 1 << 20, 5000, 10000, Platform::Http::kErrorTooLarge, 0},
      {OfxServer::Hostile::HugeUnannounced, false, 1 << 20, 5000, 10000,
       Platform::Http::kErrorTooLarge, 0},
      {OfxServer::Hostile::Endless, false, 1 << 20, 5000, 60000, Platform::Http::kErrorTooLarge,
       0},
      {OfxServer::Hostile::Endless, false, qint64(1) << 40, 5000, 1500,
       Platform::Http::kErrorTimedOut, 0},
      {OfxServer::Hostile::Hang, false, 1 << 20, 800, 10000, Platform::Http::kErrorTimedOut, 0},
      {OfxServer::Hostile::Hang, false, 1 << 20, 10000, 800, Platform::Http::kErrorTimedOut, 0},
      {OfxServer::Hostile::Drop, false, 1 << 20, 5000, 10000, -1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.hostile));
    server.hostile = c.hostile;
    // Fresh options in each round, so no limit from the row before carries over.
    auto options = trusted();
    options.anyStatus = c.anyStatus;
    options.maxBodyBytes = c.maxBody;
    options.timeoutMs = c.timeoutMs;
    options.deadlineMs = c.deadlineMs;
    const auto out = post(statement, options);
    if (c.wantError == 0) {
      ASSERT_TRUE(out.ok) << out.message.toStdString();
      EXPECT_EQ(out.status, c.wantStatus);
      EXPECT_LE(out.body.size(), c.maxBody);
    } else {
      EXPECT_FALSE(out.ok);
      // A dropped connection may be reported under any number, so that row checks only that the
      // exchange failed and gave a message.
      if (c.wantError != -1) {
        EXPECT_EQ(out.errorNumber, c.wantError) << out.message.toStdString();
      }
      EXPECT_FALSE(out.message.isEmpty());
    }
  }
}

}  // namespace
