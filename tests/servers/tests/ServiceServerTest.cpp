// The online service's test server through the HTTPS layer: sign-in, accounts, transactions,
// the account operations, the attachment upload's checks, the bank-link pages on a host that is
// not the service's, scripted replies, and the layer's limits against hostile ones.
#include <gtest/gtest.h>

#include <QJsonArray>

#include "CloudServer.h"
#include "ServerClient.h"
#include "ServiceServer.h"

namespace {

using ServerTests::exchange;
using ServerTests::jsonBody;
using ServerTests::trusted;
using TestServers::ServiceServer;

// Every test gets its own server with its starting accounts and password. The tests change that
// state through calls and then read members such as operations, accounts and uploads directly.
class ServiceServerTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(server.start()); }
  ServerTests::Outcome call(const QString& path, const QJsonObject& body,
                            const Platform::Http::Options& options = trusted()) {
    return exchange(QUrl(server.serviceUrl(path)), "application/json", jsonBody(body), options);
  }
  // A body that is not a JSON object gives an empty object, so a check on a missing key fails as
  // an ordinary mismatch.
  QJsonObject reply(const ServerTests::Outcome& out) {
    return QJsonDocument::fromJson(out.body).object();
  }
  // Uses the starting password, so it must come before a changePassword call. It does not check
  // the status: after a refusal the returned object simply lacks the sessions.
  QJsonObject signIn() {
    const auto out = call("/connect/v3/login", {{"username", "me@example.com"}, {"password", "secret"}});
    return reply(out);
  }
  ServiceServer server;
};

TEST_F(ServiceServerTest, signInGivesSessionsThatTheAccountsAndTransactionsNeed) {
  const auto refused =
      call("/connect/v3/login", {{"username", "me@example.com"}, {"password", "nope"}});
  // trusted() accepts any status, so a 401 counts as a reply and its plain text can be compared.
  ASSERT_TRUE(refused.ok);
  EXPECT_EQ(refused.status, 401);
  EXPECT_EQ(refused.body, QByteArray("Coinwick Connect Sign In Invalid"));

  const QJsonObject sessions = signIn();
  ASSERT_TRUE(sessions.contains("cobrandSession") && sessions.contains("userSession"));
  // The credentials and the cobrand session are right and only the user session is stale, so the
  // error that follows can come from nothing else.
  QJsonObject request{{"username", "me@example.com"}, {"password", "secret"},
                      {"cobrandSession", sessions.value("cobrandSession")},
                      {"userSession", "stale"}};
  auto out = call("/connect/v3/accounts", request);
  EXPECT_EQ(out.status, 500);
  EXPECT_TRUE(reply(out).contains("errorMessage"));

  // Inserting under an existing key replaces its value, so this is the same request with the one
  // fault removed.
  request.insert("userSession", sessions.value("userSession"));
  out = call("/connect/v3/accounts", request);
  EXPECT_EQ(out.status, 200);
  const QJsonArray accounts = reply(out).value("account").toArray();
  QStringList containers;
  for (const auto& a : accounts) containers << a.toObject().value("CONTAINER").toString();
  // The order is checked too, as the lines below find the credit card at index 1 and the bill at
  // index 4.
  EXPECT_EQ(containers, (QStringList{"bank", "creditCard", "loan", "insurance", "bill",
                                     "investment"}));
  EXPECT_TRUE(accounts[1].toObject().value("id").isString());
  EXPECT_EQ(accounts[4].toObject().value("currentBalance").toObject().value("amount").toDouble(),
            45.99);

  request.insert("accountID", "101");
  request.insert("fromDate", "2025-01-10");
  out = call("/connect/v3/transactions", request);
  QStringList ids;
  // Each id goes through a QVariant, so a number and a text both come out as the same string.
  for (const auto& t : reply(out).value("transaction").toArray())
    ids << t.toObject().value("id").toVariant().toString();
  // 5001 is older than the date asked, 5004 belongs to another account.
  EXPECT_EQ(ids, (QStringList{"5002", "5003", "5005"}));
  // Refused calls are recorded as well: the first login had a wrong password and the first
  // accounts call a stale session.
  EXPECT_EQ(server.operations, (QStringList{"login", "login", "accounts", "accounts",
                                            "transactions"}));
}

// Later calls rely on earlier ones: the second createAccount needs the first to have stored the
// user, and deleteAccount signs on as that user.
TEST_F(ServiceServerTest, accountOperationsAnswerTheirResultTexts) {
  auto out = call("/connect/v3/changePassword",
                  {{"username", "me@example.com"}, {"password", "secret"}, {"newPassword", "newer"}});
  EXPECT_EQ(reply(out).value("result").toString(), QStringLiteral("Change Password Successful"));
  // The old password is now refused, which shows that the change took effect and was not merely
  // reported.
  EXPECT_EQ(call("/connect/v3/login", {{"username", "me@example.com"}, {"password", "secret"}}).status,
            401);
  out = call("/connect/v3/createAccount", {{"username", "new@example.com"}, {"password", "pw12"}});
  EXPECT_EQ(reply(out).value("result").toString(), QStringLiteral("Create Account Successful"));
  out = call("/connect/v3/createAccount", {{"username", "new@example.com"}, {"password", "pw12"}});
  EXPECT_EQ(reply(out).value("result").toString(), QStringLiteral("Account Already Exists"));
  out = call("/connect/v3/deleteAccount",
             {{"username", "new@example.com"}, {"password", "pw12"}, {"accountID", "103"}});
  EXPECT_EQ(reply(out).value("result").toString(), QStringLiteral("Success"));
  // The list starts with six accounts, and account 103 is gone.
  EXPECT_EQ(server.accounts.size(), 5);
  out = call("/connect/v3/register", {{"username", "new@example.com"}, {"password", "pw12"}});
  EXPECT_EQ(out.status, 200);
  EXPECT_EQ(out.body, QByteArray("{}"));
}

TEST_F(ServiceServerTest, theUploadChecksItsBase64LinesAndLength) {
  QByteArray file;
  // The value wraps after 255, so the 300 bytes hold every byte value, zero and line breaks
  // included, and then 0 to 43 again. A transfer that treated the file as text would alter it.
  for (int i = 0; i < 300; ++i) file.append(char(i));
  QJsonObject body{{"username", "me@example.com"}, {"password", "secret"},
                   {"recipient", "friend@example.org"}, {"filename", "Report.pdf"},
                   {"dataUpload", TestServers::CloudServer::base64Lines(file)},
                   {"lengthUpload", qint64(file.size())}};
  auto out = call("/attachment/v2/upload", body);
  EXPECT_EQ(reply(out).value("result").toString(), QStringLiteral("Upload Success"));
  ASSERT_EQ(server.uploads.size(), 1);
  EXPECT_EQ(server.uploads[0].bytes, file);
  // 300 bytes make 400 base64 characters: five lines of 76 and a last one of 20.
  EXPECT_EQ(server.uploads[0].longestLine, 76);
  EXPECT_EQ(server.uploads[0].filename, QStringLiteral("Report.pdf"));

  // Each row spoils one thing and keeps the other right: all 400 characters on one line, the
  // correct length sent as a string, and a length one short of 300.
  struct Case {
    const char* what;
    QJsonValue data, length;
  } bad[] = {{"one long line", QString::fromLatin1(file.toBase64()), qint64(file.size())},
             {"length as text", TestServers::CloudServer::base64Lines(file), QString("300")},
             {"length wrong", TestServers::CloudServer::base64Lines(file), qint64(299)}};
  for (const Case& c : bad) {
    SCOPED_TRACE(c.what);
    // Both keys are written in every round, so the fault of one row does not remain in the next.
    body.insert("dataUpload", c.data);
    body.insert("lengthUpload", c.length);
    EXPECT_EQ(reply(call("/attachment/v2/upload", body)).value("result").toString(),
              QStringLiteral("Upload Failed"));
  }
}

// The flow crosses two hosts: the service hands out a form that points to the link host, whose
// pages lead through sign-in and question to a redirect back to the service. Both share an address
// and differ in port, which is enough to make them different origins.
TEST_F(ServiceServerTest, theLinkFlowRunsOnAnotherHostAndEndsOnTheServiceHost) {
  const QJsonObject sessions = signIn();
  const auto out = call("/connect/v3/link", {{"username", "me@example.com"}, {"password", "secret"},
                                             {"refresh", "False"}, {"providerAccountId", "9001"}});
  const QString form = reply(out).value("linkForm").toString();
  EXPECT_TRUE(form.contains(server.linkUrl("/link/start"))) << form.toStdString();
  // The pages are on the address the service's host has, at a port of their own.
  const QUrl link(server.linkUrl("/"));
  EXPECT_EQ(link.scheme(), QStringLiteral("https"));
  EXPECT_EQ(link.host(), QStringLiteral("127.0.0.1"));
  EXPECT_EQ(server.linkHost(), QStringLiteral("127.0.0.1:%1").arg(link.port()));
  EXPECT_NE(server.linkHost(), server.host());
  EXPECT_FALSE(server.linkUrl("/").contains(server.host() + QLatin1Char('/')));

  // The certificate names that address, so the pages load over verified TLS; the first page
  // asks the user to sign in to the bank, the second a question, in words a refresh shows.
  const auto start = exchange(QUrl(server.linkUrl("/link/start")), {}, {});
  ASSERT_TRUE(start.ok) << start.message.toStdString();
  EXPECT_TRUE(start.body.contains("<title>Link your bank</title>"));
  EXPECT_TRUE(start.body.toLower().contains("verify credentials"));
  // An empty content type makes exchange send a GET, as a browser does when it opens a page.
  const auto mfa = exchange(QUrl(server.linkUrl("/link/mfa?user=pat&password=x")), {}, {});
  EXPECT_TRUE(mfa.body.contains("captchaBox"));
  // The service's own host serves no bank page.
  EXPECT_EQ(exchange(QUrl(server.serviceUrl("/link/start")), {}, {}).status, 404);

  // The last step sends the browser back to the service's own host, another origin.
  auto options = trusted();
  // The redirect changes the port and so the origin, and is followed only with this turned off.
  // The last check of the test leaves the option at its default and expects the exchange to fail.
  options.sameOriginRedirectsOnly = false;
  const auto finish = exchange(QUrl(server.linkUrl("/link/finish?answer=Rex")), {}, {}, options);
  ASSERT_TRUE(finish.ok) << finish.message.toStdString();
  EXPECT_TRUE(finish.body.contains("<title>Linked</title>"));
  EXPECT_FALSE(exchange(QUrl(server.linkUrl("/link/finish")), {}, {}).ok);
}

// A scripted reply is keyed by the last part of the path, such as login for /connect/v3/login. The
// credentials sent are valid, so the 502 shows that the script is used before the service's own
// answer.
TEST_F(ServiceServerTest, scriptedRepliesTakeThePlaceOfTheServicesOwnAndTheLimitsHold) {
  ServiceServer::Reply html;
  html.status = 502;
  html.body = "<html><body>Bad gateway</body></html>";
  server.scripted.insert("login", html);
  auto out = call("/connect/v3/login", {{"username", "me@example.com"}, {"password", "secret"}});
  EXPECT_EQ(out.status, 502);
  EXPECT_TRUE(out.body.contains("Bad gateway"));

  ServiceServer::Reply endless;
  endless.body = QByteArray(4096, '{');
  // With no length announced, the client cannot refuse the body in advance and has to count the
  // bytes as they come.
  endless.announceLength = false;
  endless.chunkSize = 4096;
  endless.chunkDelayMs = 1;
  endless.endless = true;
  server.scripted.insert("accounts", endless);
  auto options = trusted();
  // 256 << 10 is 262144 bytes, or 64 chunks of 4096, so the chunk after those goes past the cap
  // long before the 20 second deadline.
  options.maxBodyBytes = 256 << 10;
  out = call("/connect/v3/accounts", {}, options);
  EXPECT_FALSE(out.ok);
  EXPECT_EQ(out.errorNumber, Platform::Http::kErrorTooLarge);

  ServiceServer::Reply hang;
  hang.hang = true;
  server.scripted.insert("upload", hang);
  // The options are reused with their size cap, but a hanging reply brings no body to count. The
  // 700 ms deadline is far below the 10 second timeout from trusted(), so the deadline is what
  // ends the exchange.
  options.deadlineMs = 700;
  out = call("/attachment/v2/upload", {}, options);
  EXPECT_FALSE(out.ok);
  EXPECT_EQ(out.errorNumber, Platform::Http::kErrorTimedOut);
}

}  // namespace
