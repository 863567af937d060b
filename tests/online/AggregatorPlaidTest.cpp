// The direct aggregation service's replies and its token report: the error check, the account
// records, the settled-transaction walk, an empty account's opening balance from a reply, the
// credentials behind their settings, and the report sent to a local HTTPS server.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QUrl>

#include "HttpsTestServer.h"
#include "ImportTestSupport.h"
#include "data/preferences/Preferences.h"
#include "online/AggregatorPlaid.h"
#include "platform/keychain/Keychain.h"

namespace {

using namespace CWConnect;
using TestSupport::ScopedValue;

std::optional<QJsonObject> reply(const QByteArray& json) {
  QJsonParseError error;
  const QJsonDocument doc = QJsonDocument::fromJson(json, &error);
  EXPECT_EQ(error.error, QJsonParseError::NoError) << json.constData();
  return doc.object();
}

// A keychain in memory while the scope lasts.
struct KeychainInMemory {
  KeychainInMemory() { Platform::Keychain::setBackend(&backend); }
  ~KeychainInMemory() { Platform::Keychain::setBackend(nullptr); }
  Platform::Keychain::MemoryBackend backend;
};

TEST(PlaidRepliesTest, theErrorCheckAndTheAccountRecords) {
  EXPECT_EQ(CheckError(std::nullopt), "JSON is NIL");
  EXPECT_EQ(ParsePlaidAccounts(std::nullopt),
            (QList<QJsonObject>{QJsonObject{{"error", "JSON is NIL"}}}));
  EXPECT_EQ(ParsePlaidAccounts(reply(R"({"error_code":"ITEM_LOGIN_REQUIRED","accounts":[{}]})")),
            (QList<QJsonObject>{QJsonObject{{"error", "ITEM_LOGIN_REQUIRED"}}}));
  EXPECT_TRUE(ParsePlaidAccounts(reply(R"({"accounts":[]})")).isEmpty());
  EXPECT_TRUE(ParsePlaidAccounts(reply(R"({"accounts":null})")).isEmpty());

  const QList<QJsonObject> records = ParsePlaidAccounts(reply(R"({"error_code":null,"accounts":[
      {"account_id":"a1","name":"Everyday","official_name":"Everyday Plus","mask":"0042",
       "type":"depository","subtype":"checking","extra":1,
       "balances":{"available":5,"current":250.75,"limit":null}},
      {},
      {"balances":{"available":1}},
      {"balances":{"current":null}}]})"));
  ASSERT_EQ(records.size(), 4);
  EXPECT_EQ(records[0], (QJsonObject{{"account_id", "a1"},
                                     {"account_name", "Everyday"},
                                     {"official_account_name", "Everyday Plus"},
                                     {"mask", "0042"},
                                     {"type", "depository"},
                                     {"subtype", "checking"},
                                     {"balance", 250.75}}));
  EXPECT_TRUE(records[1].isEmpty());
  EXPECT_TRUE(records[2].isEmpty());
  EXPECT_EQ(records[3], (QJsonObject{{"balance", QJsonValue::Null}}));
  EXPECT_EQ(CheckError(reply(R"({"error_code":""})")), "");

  for (const char* bad : {R"({"accounts":[{"balances":"5"}]})", R"({"accounts":[{"balances":null}]})",
                          R"({"accounts":{"a":1}})", R"({"accounts":[3]})"}) {
    SCOPED_TRACE(bad);
    EXPECT_THROW(ParsePlaidAccounts(reply(bad)), PlaidReplyException);
  }
}

TEST(PlaidRepliesTest, aSettledTransactionIsOneWhosePendingReadsFalse) {
  struct Case {
    const char* json;
    QString account;
    bool settled;
  };
  const QList<Case> cases{
      {R"({"transactions":[]})", {}, false},
      {R"({"transactions":[{"pending":true},{"pending":true}]})", {}, false},
      {R"({"transactions":[{"pending":true},{"pending":"FALSE"}]})", {}, true},
      {R"({"transactions":[{"pending":null},{"name":"no flag"},null,{"pending":0}]})", {}, false},
      {R"({"transactions":[{"pending":true},{"account_id":"b","pending":false,"category":["Food","Cafe"]}]})",
       {}, true},
      // With the account's own id only its transactions count.
      {R"({"transactions":[{"account_id":"b","pending":false}]})", "a", false},
      {R"({"transactions":[{"account_id":"b","pending":false},{"account_id":"a","pending":false}]})",
       "a", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    EXPECT_EQ(HasSettledPlaidTransaction(*reply(c.json), c.account), c.settled);
  }
  for (const char* bad : {R"({})", R"({"transactions":null})", R"({"transactions":{}})",
                          R"({"transactions":[1]})", R"({"transactions":[{"category":"Food"}]})"}) {
    SCOPED_TRACE(bad);
    EXPECT_THROW(HasSettledPlaidTransaction(*reply(bad)), PlaidReplyException);
  }
}

class PlaidTransactionsTest : public ImportTest::ImportFileTest {
 protected:
  qint64 accountOf(int type, const QString& plaidId = {}) {
    return DataTest::insertRow(*db, "Accounts",
                               {{"Name", "Acct"}, {"Type", type}, {"InitialBalance", 75},
                                {"PlaidAccountID", plaidId}});
  }
  double initialBalance(qint64 id) {
    return db->SelectValue("SELECT InitialBalance FROM Accounts WHERE ID = ?", {id}).toDouble();
  }
  QString parse(const QByteArray& json, qint64 accountId) {
    QList<qint64> ids;
    const QString result = ParsePlaidTransactions(*db, reply(json), ids, accountId);
    EXPECT_TRUE(ids.isEmpty());
    return result;
  }
};

TEST_F(PlaidTransactionsTest, anEmptyAccountTakesTheReportedBalanceSignedByItsType) {
  const char* settled =
      R"({"accounts":[{"account_id":"x","balances":{"current":250.75}}],
          "transactions":[{"account_id":"x","pending":false,"amount":3}]})";
  const qint64 card = accountOf(1), bank = accountOf(0), loan = accountOf(3);
  EXPECT_EQ(parse(settled, card), "");
  EXPECT_EQ(parse(settled, bank), "");
  EXPECT_EQ(parse(settled, loan), "");
  EXPECT_DOUBLE_EQ(initialBalance(card), -250.75);
  EXPECT_DOUBLE_EQ(initialBalance(bank), 250.75);
  EXPECT_DOUBLE_EQ(initialBalance(loan), -250.75);

  // The account's own record counts, wherever it stands.
  const qint64 own = accountOf(0, "b");
  parse(R"({"accounts":[{"account_id":"a","balances":{"current":1}},
                        {"account_id":"b","balances":{"current":"99.10"}}],
            "transactions":[{"account_id":"b","pending":false}]})",
        own);
  EXPECT_DOUBLE_EQ(initialBalance(own), 99.10);
}

TEST_F(PlaidTransactionsTest, theOpeningBalanceStaysWithoutASettledTransactionOrForAUsedAccount) {
  const qint64 account = accountOf(0);
  const char* balance = R"("accounts":[{"balances":{"current":250.75}}])";
  auto json = [&](const char* transactions) {
    return QByteArray("{") + balance + "," + transactions + "}";
  };
  EXPECT_EQ(parse(json(R"("transactions":[{"pending":true}])"), account), "");
  EXPECT_EQ(parse(json(R"("transactions":[])"), account), "");
  EXPECT_DOUBLE_EQ(initialBalance(account), 75);
  EXPECT_EQ(parse(R"({"error_code":"RATE_LIMIT","accounts":[{"balances":{"current":1}}]})", account),
            "RATE_LIMIT");
  EXPECT_THROW(parse(json(R"("none":[])"), account), PlaidReplyException);
  // A reply without a balance leaves the opening balance too.
  EXPECT_EQ(parse(R"({"accounts":[],"transactions":[{"pending":false}]})", account), "");
  EXPECT_DOUBLE_EQ(initialBalance(account), 75);

  row(account, "2024-01-01", 1.0, std::nullopt);
  EXPECT_EQ(parse(json(R"("transactions":[{"pending":false}])"), account), "");
  EXPECT_DOUBLE_EQ(initialBalance(account), 75);
}

class TokenReportTest : public TestSupport::IsolatedTest {
 protected:
  void SetUp() override {
    IsolatedTest::SetUp();
    ASSERT_TRUE(server.start());
    server.setHandler([this](const TestSupport::HttpsTestServer::Request& r) {
      targets << r.target;
      return answer;
    });
  }
  // The query as a PHP service decodes it: "+" is a blank, then the percent escapes.
  static QList<QPair<QString, QString>> decoded(const QString& target) {
    QList<QPair<QString, QString>> out;
    const QString query = target.section(u'?', 1);
    for (const QString& item : query.split(u'&')) {
      auto part = [&](int n) {
        QByteArray bytes = item.section(u'=', n, n).toLatin1();
        bytes.replace('+', ' ');
        return QUrl::fromPercentEncoding(bytes);
      };
      out.append({part(0), part(1)});
    }
    return out;
  }

  static TestSupport::HttpsTestServer::Reply replyOf(int status, const QByteArray& body) {
    TestSupport::HttpsTestServer::Reply r;
    r.status = status;
    r.body = body;
    return r;
  }

  TestSupport::HttpsTestServer server;
  std::optional<TestSupport::HttpsTestServer::Reply> answer;
  QStringList targets;
  ScopedValue<QString> webHost{Preferences::ConnectWebHost, QString()};
  ScopedValue<QString> authorities{Preferences::ConnectWebCertificateAuthorities,
                                   TestSupport::TestPki::instance()->caCertificatePath};
};

TEST_F(TokenReportTest, withoutAHostNothingIsSent) {
  EXPECT_EQ(UpdateTokenDate("me", "pw", "tok", false), "");
  EXPECT_TRUE(targets.isEmpty());
}

TEST_F(TokenReportTest, everyValueReachesTheServiceAsGivenAndTheBodyComesBackAsIs) {
  Preferences::ConnectWebHost = server.host();
  answer = replyOf(200, "  stored\n");
  EXPECT_EQ(UpdateTokenDate("me", "p&w=1+2 #é", "access-sandbox-1", false), "  stored\n");
  ASSERT_EQ(targets.size(), 1);
  EXPECT_TRUE(targets[0].startsWith("/autoupdate/connect.php?"));
  using Items = QList<QPair<QString, QString>>;
  EXPECT_EQ(decoded(targets[0]), (Items{{"action", "u"}, {"username", "me"},
                                        {"password", "p&w=1+2 #é"},
                                        {"access_token", "access-sandbox-1"}}));

  answer = replyOf(500, "no such token");
  EXPECT_EQ(UpdateTokenDate("", "", "", true), "no such token");
  EXPECT_EQ(decoded(targets[1]), (Items{{"action", "u"}, {"username", ""}, {"password", ""},
                                        {"access_token", ""}, {"delete", "1"}}));
}

TEST_F(TokenReportTest, aServiceThatNeverAnswersGivesAnEmptyResultAndNoMessage) {
  Preferences::ConnectWebHost = server.host();
  TestSupport::HttpsTestServer::Reply hang;
  hang.hang = true;
  answer = hang;
  EXPECT_EQ(UpdateTokenDate("me", "pw", "tok", false, 300), "");
  EXPECT_EQ(targets.size(), 1);
  EXPECT_TRUE(prompts->asked.isEmpty());
  EXPECT_TRUE(host.errors.isEmpty());
}

TEST_F(TokenReportTest, theCredentialsAreSettingsAndTheKeychainAndEmptyUntilSet) {
  KeychainInMemory keychain;
  ScopedValue<QString> client{Preferences::PlaidClientID, QString()};
  EXPECT_EQ(PlaidClientID(), "");
  EXPECT_EQ(PlaidSecret(), "");
  Preferences::PlaidClientID = "client-7";
  EXPECT_EQ(PlaidSecret(), "");
  Platform::Keychain::StoreGenericPassword(PlaidKeychainService(), "client-7", "s3cr\xc3\xa9t");
  EXPECT_EQ(PlaidSecret(), QString::fromUtf8("s3cr\xc3\xa9t"));

  const QJsonObject body = QJsonDocument::fromJson(PlaidTransactionsRequestBody(
                                                       "tok", "acc", QDate(2024, 1, 1),
                                                       QDate(2024, 1, 31)))
                               .object();
  EXPECT_EQ(body["client_id"].toString(), "client-7");
  EXPECT_EQ(body["secret"].toString(), QString::fromUtf8("s3cr\xc3\xa9t"));
  EXPECT_EQ(body["access_token"].toString(), "tok");
  EXPECT_EQ(body["start_date"].toString(), "2024-01-01");
  EXPECT_EQ(body["end_date"].toString(), "2024-01-31");
  EXPECT_EQ(body["options"].toObject(),
            (QJsonObject{{"account_ids", QJsonArray{"acc"}}, {"count", 500}, {"offset", 0}}));

  // Without a keychain nothing is remembered.
  keychain.backend.available = false;
  EXPECT_EQ(PlaidSecret(), "");
}

}  // namespace
