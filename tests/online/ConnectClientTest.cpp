// The bank-connection client against the local service: every operation's request, the replies
// it takes and those it refuses, and the account and transaction records of the kept replies.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>

#include "OnlineTestSupport.h"
#include "core/strings/Strings.h"
#include "online/ConnectClient.h"

namespace {

using CWConnect::Client;
using CWConnect::Record;
using TestServers::jsonReply;

// These two must match the user the local service starts with, or every sign-in below is refused.
const QString kMe = QStringLiteral("me@example.com");
const QString kSecret = QStringLiteral("secret");

// Each test gets one client. The sessions and replies it keeps pass from one call to the next, so
// the order of calls within a test matters.
class ConnectClientTest : public OnlineTest::ServiceTest {
 protected:
  // Leaves both sessions in the client for the operations that follow. A failed ASSERT returns
  // from this helper alone, and the calling test goes on.
  void signIn() {
    client.Login(kMe, kSecret);
    ASSERT_TRUE(ended(client));
    ASSERT_TRUE(client.Success) << client.ErrorMessage.toStdString();
  }
  // Before the first request this is an empty object, so a check on a member fails instead of
  // reading past the list.
  QJsonObject lastBody() const { return server.bodies.isEmpty() ? QJsonObject() : server.bodies.last(); }
  Client client;
};

// Builds the expected record for comparison as a whole, so a missing or additional key fails the
// test as a wrong value does.
Record record(std::initializer_list<std::pair<const char*, const char*>> pairs) {
  Record r;
  for (const auto& [k, v] : pairs) r.insert(QLatin1String(k), QString::fromUtf8(v));
  return r;
}

TEST_F(ConnectClientTest, signsInAndListsTheAccountsWithLiabilitiesNegative) {
  // Before any sign-in the sessions go out empty, and the service turns them away.
  client.Accounts(kMe, kSecret);
  // A request runs on after the call returns, so its results may be read only once it has ended.
  ASSERT_TRUE(ended(client));
  EXPECT_EQ(lastBody().value("cobrandSession").toString(), QString());
  EXPECT_EQ(lastBody().value("userSession").toString(), QString());
  EXPECT_TRUE(client.Error);

  signIn();
  EXPECT_EQ(client.CobrandSession(), QStringLiteral("cobrand-1"));
  // A null balance is a reply of another shape: a failure, never an empty list.
  const QJsonValue readable = server.accounts[4];
  // The array hands out copies, so the changed bill has to be written back before the service
  // sends it.
  QJsonObject bill = readable.toObject();
  bill.insert("currentBalance", QJsonValue(QJsonValue::Null));
  server.accounts[4] = bill;
  client.Accounts(kMe, kSecret);
  ASSERT_TRUE(ended(client));
  EXPECT_TRUE(client.Error);
  EXPECT_EQ(client.ErrorMessage, Strings::kTheBankConnectionServiceSentARecordItCannotRead());
  // One bad account fails the whole reply: the five readable ones are not offered as if they were
  // the full list.
  EXPECT_TRUE(client.GetAccounts().list.isEmpty());

  // The service's own records, as it starts, are all readable.
  server.accounts[4] = readable;
  // The spy starts after the earlier requests, so it counts the signals of the next one alone.
  QSignalSpy finished(&client, &ServiceClients::Socket::finished);
  client.Accounts(kMe, kSecret);
  ASSERT_TRUE(ended(client));
  ASSERT_TRUE(client.Success) << client.ErrorMessage.toStdString();
  EXPECT_EQ(finished.count(), 1);
  // The session came from signIn and survived the failed reply in between.
  EXPECT_EQ(lastBody().value("userSession").toString(), QStringLiteral("user-1"));
  const CWConnect::Records accounts = client.GetAccounts();
  ASSERT_TRUE(accounts.ok());
  ASSERT_EQ(accounts.list.size(), 6);
  EXPECT_EQ(accounts.list[0], record({{"name", "Checking 1234"},
                                      {"owner", "Pat Doe"},
                                      {"number", "xxxx1234"},
                                      {"type", "bank"},
                                      {"id", "101"},
                                      {"providerAccountId", "9001"},
                                      {"balance", "2500.75"},
                                      {"currency", "USD"}}));
  // The signs are compared as text. A debt of 0 therefore reads "-0", where a comparison of
  // numbers would not notice the minus.
  QStringList balances, ids;
  for (const Record& r : accounts.list) {
    balances << r.value("balance");
    ids << r.value("id");
  }
  // A current balance of 0 wins over the balance; debts get their minus once.
  EXPECT_EQ(balances, (QStringList{"2500.75", "-0", "-8000", "-150", "-45.99", "10234.5"}));
  EXPECT_EQ(ids, (QStringList{"101", "102", "103", "104", "105", "106"}));
  // Asking again gives the same list of the same kept reply.
  EXPECT_EQ(client.GetAccounts().list, accounts.list);
}

// The parser is static and takes the reply's text, so no sign-in or request is needed here.
TEST_F(ConnectClientTest, readsAccountRecordsOfEveryShapeTheServiceMaySend) {
  const auto read = [](const QString& json) { return Client::AccountsFrom(json); };
  // A reply with nothing in it is a valid answer with no accounts. This has to stay apart from a
  // failure, where the caller knows nothing about the accounts.
  for (const char* empty : {"", "   ", "{}", "{\"account\":null}", "{\"account\":[]}"}) {
    const auto r = read(QString::fromLatin1(empty));
    EXPECT_TRUE(r.ok() && r.list.isEmpty()) << empty;
  }
  // One element that cannot be read is enough to fail the whole text.
  for (const char* bad : {"not json", "[1]", "{\"account\":[{\"currentBalance\":null}]}",
                          "{\"account\":[{\"currentBalance\":5}]}",
                          "{\"account\":[{\"balance\":{\"currency\":\"USD\"}}]}",
                          "{\"account\":[7]}"})
    EXPECT_FALSE(read(QString::fromLatin1(bad)).ok()) << bad;

  // The keys come in mixed letter case and some are left out, as with "ACCOUNTNAME" and "Amount"
  // in the first account. Both are still found.
  const auto r = read(QStringLiteral(
      R"({"account":[{"ACCOUNTNAME":"Loan","container":"LOAN","Balance":{"Amount":40,"Currency":"CAD"},"accountNumber":"77"},
                     {"accountName":"Fund","CONTAINER":"investment","balance":{"amount":40}},
                     {"accountName":"Card","CONTAINER":"creditCard","currentBalance":{"amount":-15,"currency":"EUR"},"balance":{"amount":-9,"currency":"GBP"}},
                     {"accountName":"Card","CONTAINER":"creditCard"},
                     {"id":12345678901,"CONTAINER":"bank","currentBalance":{"amount":0.1}}]})"));
  ASSERT_TRUE(r.ok());
  // Two accounts share the name "Card" and both stay: names are not used to merge records.
  ASSERT_EQ(r.list.size(), 5);
  EXPECT_EQ(r.list[0].value("name"), QStringLiteral("Loan"));
  // A loan of 40 is money owed, so it is shown as "-40". The investment below has the same 40 and
  // keeps it without a minus.
  EXPECT_EQ(r.list[0].value("balance"), QStringLiteral("-40"));
  // Nothing carries over from the account before.
  EXPECT_EQ(r.list[1].value("number"), QString());
  EXPECT_EQ(r.list[1].value("balance"), QStringLiteral("40"));
  // A card in credit: the bank owes the user 15.
  EXPECT_EQ(r.list[2].value("balance"), QStringLiteral("15"));
  // A debt without an amount has no balance rather than "-".
  EXPECT_EQ(r.list[3].value("balance"), QString());
  // This id does not fit in 32 bits, and it must not turn into an exponent form, since it is sent
  // back as text to ask for transactions.
  EXPECT_EQ(r.list[4].value("id"), QStringLiteral("12345678901"));
  EXPECT_EQ(r.list[4].value("balance"), QStringLiteral("0.1"));
  // The currency goes with the balance shown; none named, none kept.
  EXPECT_EQ(r.list[0].value("currency"), QStringLiteral("CAD"));
  EXPECT_EQ(r.list[1].value("currency"), QString());
  // The card names EUR with its current balance and GBP with the other. The amount shown is the
  // current one, so GBP would label the wrong figure.
  EXPECT_EQ(r.list[2].value("currency"), QStringLiteral("EUR"));
  // All eight keys are there even though the service sent three members, so a reader gets an empty
  // text for the rest.
  EXPECT_EQ(r.list[4].keys().size(), 8);
  // A currency that is no code comes as none, a long one never cut inside a surrogate pair.
  for (const char* sent : {R"("ABCDEFGHIJKLMNO\uD83D\uDE00")", R"("\u202EDSU")", R"("usd")"}) {
    // The quotes belong to the inserted text, which lets the escapes reach the JSON parser as they
    // are. The first currency is fifteen letters and one character of two UTF-16 units, 17 units
    // in all.
    const auto odd = read(QStringLiteral(R"({"account":[{"CONTAINER":"bank","balance":)"
                                         R"({"amount":1,"currency":%1}}]})")
                              .arg(QLatin1String(sent)));
    ASSERT_TRUE(odd.ok()) << sent;
    // An odd currency costs the account its currency but not its place in the list. "usd" is
    // dropped as well, not raised to capitals.
    EXPECT_EQ(odd.list[0].value("currency"), QString()) << sent;
  }
}

TEST_F(ConnectClientTest, downloadsTransactionsAsRecordsOfFourteenKeys) {
  signIn();
  client.Transactions(kMe, kSecret, QStringLiteral("101"), QStringLiteral("2025-01-01"));
  ASSERT_TRUE(ended(client));
  ASSERT_TRUE(client.Success) << client.ErrorMessage.toStdString();
  // The account id and the date go out as text, in the form the caller gave.
  EXPECT_EQ(lastBody().value("accountID").toString(), QStringLiteral("101"));
  EXPECT_EQ(lastBody().value("fromDate").toString(), QStringLiteral("2025-01-01"));
  const auto tx = client.GetTransactions();
  ASSERT_TRUE(tx.ok());
  ASSERT_EQ(tx.list.size(), 4);
  // A bank transaction carries the investment keys too, with empty values. It has no check number,
  // so its number is the base type, "DEBIT".
  EXPECT_EQ(tx.list[0],
            record({{"id", "5001"}, {"date", "2025-01-03"}, {"number", "DEBIT"},
                    {"payee", "Corner Grocer"}, {"amount", "-42.17"}, {"memo", "CORNER GROCER #12"},
                    {"status", "POSTED"}, {"action", "PURCHASE"}, {"price", ""}, {"quantity", ""},
                    {"symbol", ""}, {"investmentTransaction", "false"}, {"categoryID", "12"},
                    {"baseType", "DEBIT"}}));
  // A credit keeps its sign and pending ones pass; a check number wins over the base type.
  EXPECT_EQ(tx.list[1].value("amount"), QStringLiteral("1500"));
  EXPECT_EQ(tx.list[1].value("status"), QStringLiteral("PENDING"));
  EXPECT_EQ(tx.list[1].value("number"), QStringLiteral("CREDIT"));
  EXPECT_EQ(tx.list[2].value("number"), QStringLiteral("1043"));
  EXPECT_EQ(tx.list[3].value("id"), QStringLiteral("5005"));
  EXPECT_EQ(tx.list[3].value("amount"), QStringLiteral("-9.99"));

  // The same client asks for another account, and GetTransactions now gives the one record of this
  // reply, without the four from before.
  client.Transactions(kMe, kSecret, QStringLiteral("106"), QStringLiteral("2025-01-01"));
  ASSERT_TRUE(ended(client));
  const auto inv = client.GetTransactions();
  ASSERT_EQ(inv.list.size(), 1);
  // An investment's debit keeps its amount and its base type; the quantity loses its sign.
  EXPECT_EQ(inv.list[0].value("amount"), QStringLiteral("1857.45"));
  EXPECT_EQ(inv.list[0].value("baseType"), QStringLiteral("DEBIT"));
  EXPECT_EQ(inv.list[0].value("quantity"), QStringLiteral("10"));
  EXPECT_EQ(inv.list[0].value("price"), QStringLiteral("185.25"));
  EXPECT_EQ(inv.list[0].value("investmentTransaction"), QStringLiteral("true"));
}

TEST_F(ConnectClientTest, readsTransactionRecordsOfEveryShapeTheServiceMaySend) {
  // Wraps one element into a full reply, so a case shows just the part it is about.
  const auto one = [](const QString& element) {
    return Client::TransactionsFrom(QStringLiteral("{\"transaction\":[") + element +
                                    QStringLiteral("]}"));
  };
  struct Case {
    const char* element;
    const char* amount;
    const char* quantity;
    const char* number;
    const char* investment;
  };
  // A missing or empty amount counts as 0, and a bank debit then puts its minus before it, giving
  // "-0". An amount of "-3" already has one and gets no second. The investment row keeps 7 and its
  // lone "-" quantity, and leaves "DEBIT" as sent, while a bank's "debit" becomes "Debit". A null
  // container is read as no investment, so the quantity -2 keeps its sign.
  const Case cases[] = {
      {R"({"CONTAINER":"bank","baseType":"debit"})", "-0", "", "Debit", "false"},
      {R"({"CONTAINER":"bank","baseType":"debit","amount":{"amount":"-3"}})", "-3", "", "Debit", "false"},
      {R"({"CONTAINER":"INVESTMENT","baseType":"DEBIT","amount":{"amount":7},"quantity":"-"})", "7", "-", "DEBIT", "true"},
      {R"({"CONTAINER":null,"quantity":-2,"amount":{}})", "0", "-2", "", "false"},
      {R"({"CONTAINER":"card","baseType":"credit","checkNumber":101})", "0", "", "101", "false"},
  };
  for (const Case& c : cases) {
    const auto r = one(QString::fromUtf8(c.element));
    ASSERT_TRUE(r.ok()) << c.element;
    ASSERT_EQ(r.list.size(), 1);
    EXPECT_EQ(r.list[0].value("amount"), QLatin1String(c.amount)) << c.element;
    EXPECT_EQ(r.list[0].value("quantity"), QLatin1String(c.quantity)) << c.element;
    EXPECT_EQ(r.list[0].value("number"), QLatin1String(c.number)) << c.element;
    EXPECT_EQ(r.list[0].value("investmentTransaction"), QLatin1String(c.investment));
    // The number of keys does not depend on what was sent.
    EXPECT_EQ(r.list[0].keys().size(), 14);
  }
  // The container has to be present, though the case above shows it may be null. An amount of null
  // fails, while an empty object in its place reads as 0.
  for (const char* bad : {R"({"id":1})", "null", "3", R"({"CONTAINER":"bank","merchant":"x"})",
                          R"({"CONTAINER":"bank","amount":null})"})
    EXPECT_FALSE(one(QString::fromUtf8(bad)).ok()) << bad;
  // A reply without the transaction member is an empty list, but JSON that breaks off is a
  // failure. Mixing them up would make a damaged download look like an account without activity.
  EXPECT_TRUE(Client::TransactionsFrom(QStringLiteral("{}")).list.isEmpty());
  EXPECT_FALSE(Client::TransactionsFrom(QStringLiteral("{")).ok());
}

TEST_F(ConnectClientTest, judgesEachOperationsReplyAndKeepsWhatEarlierRepliesLeft) {
  signIn();
  // A sign-in without the user's session keeps the new cobrand one and the old user one.
  server.scripted.insert("login", jsonReply({{"cobrandSession", "c-new"}}));
  client.Login(kMe, kSecret);
  ASSERT_TRUE(ended(client));
  EXPECT_TRUE(client.Error);
  // The reply has no result text to show, so the whole body becomes the message.
  EXPECT_EQ(client.ErrorMessage, QStringLiteral(R"({"cobrandSession":"c-new"})"));
  EXPECT_EQ(client.CobrandSession(), QStringLiteral("c-new"));
  EXPECT_EQ(client.UserSession(), QStringLiteral("user-1"));
  // Takes the scripted sign-in away, so the service answers sign-ins by itself again.
  server.scripted.clear();

  client.Link(kMe, kSecret, false, QString());
  ASSERT_TRUE(ended(client));
  // The flag travels as the text "False" or "True", not as a JSON boolean.
  EXPECT_EQ(lastBody().value("refresh"), QJsonValue(QStringLiteral("False")));
  // Without a provider account the member is still sent, with an empty text.
  EXPECT_EQ(lastBody().value("providerAccountId"), QJsonValue(QString()));
  ASSERT_TRUE(client.Success);
  const QString form = client.LinkForm();
  EXPECT_TRUE(form.contains(QStringLiteral("/link/start")));
  server.scripted.insert("link", jsonReply({{"error", "busy"}}, 500));
  client.Link(kMe, kSecret, true, QStringLiteral("9001"));
  ASSERT_TRUE(ended(client));
  EXPECT_EQ(lastBody().value("refresh"), QJsonValue(QStringLiteral("True")));
  EXPECT_TRUE(client.Error);
  // The failed request leaves the form of the last good one in place, so a caller has to look at
  // Success before using it.
  EXPECT_EQ(client.LinkForm(), form);

  // Result texts in any letter case, others as the service's words, no result as the reply.
  struct Case {
    const char* operation;
    QJsonObject reply;
    bool success;
    const char* message;
  };
  // Deleting is confirmed by the single word "success", while the other two need their full
  // sentence. Registering and unregistering look at no result text, so even an empty object
  // passes.
  const Case cases[] = {
      {"changePassword", {{"result", "change password successful"}}, true, ""},
      {"changePassword", {{"result", "Wrong Password"}}, false, "Wrong Password"},
      {"changePassword", {{"status", 1}}, false, R"({"status":1})"},
      {"createAccount", {{"result", "CREATE ACCOUNT SUCCESSFUL"}}, true, ""},
      {"deleteAccount", {{"result", "success"}}, true, ""},
      {"deleteAccount", {{"result", "Account not found"}}, false, "Account not found"},
      {"register", {}, true, ""},
      {"unregister", {{"anything", true}}, true, ""},
  };
  for (const Case& c : cases) {
    // A scripted reply replaces the one before it for the same operation, so the three password
    // rows do not get in each other's way.
    server.scripted.insert(QLatin1String(c.operation), jsonReply(c.reply));
    const QString op = QLatin1String(c.operation);
    // One of these five calls runs for a row. A new operation in the table needs its own line
    // here, or nothing is sent for it.
    if (op == "changePassword") client.ChangePassword(kMe, kSecret, QStringLiteral("n3w!"));
    if (op == "createAccount") client.CreateAccount(kMe, kSecret);
    if (op == "deleteAccount") client.DeleteAccount(kMe, kSecret, QStringLiteral("103"));
    if (op == "register") client.Register(kMe, kSecret);
    if (op == "unregister") client.Unregister(kMe, kSecret);
    ASSERT_TRUE(ended(client)) << c.operation;
    EXPECT_EQ(server.operations.last(), op);
    EXPECT_EQ(client.Success, c.success) << c.operation;
    EXPECT_EQ(client.Error, !c.success) << c.operation;
    // The fourth row follows a failure and expects an empty text, so a success has to clear the
    // message left before it.
    EXPECT_EQ(client.ErrorMessage, QString::fromUtf8(c.message)) << c.operation;
  }
  // The last row was the unregister call, which sends the name and password without the sessions.
  // The keys of a JSON object come back sorted, hence this order.
  EXPECT_EQ(server.bodies.last().keys(), (QStringList{"password", "username"}));
}

TEST_F(ConnectClientTest, failsOnRepliesThatAreNoAnswerAndOnASilentOrMissingService) {
  // The refusal is the plain body, which the setup windows compare.
  client.Login(kMe, QStringLiteral("wrong"));
  ASSERT_TRUE(ended(client));
  EXPECT_TRUE(client.Error);
  EXPECT_EQ(client.ErrorMessage, QStringLiteral("Coinwick Connect Sign In Invalid"));

  // A gateway's page is not JSON, and its status is an error too.
  TestServers::ServiceServer::Reply page;
  page.status = 502;
  page.body = "<html><body><h1>Bad gateway</h1></body></html>";
  server.scripted.insert("login", page);
  client.Login(kMe, kSecret);
  ASSERT_TRUE(ended(client));
  // The page reaches the caller with its tags, just as it was sent.
  EXPECT_EQ(client.ErrorMessage, QString::fromLatin1(page.body));

  TestServers::ServiceServer::Reply hang;
  hang.hang = true;
  server.scripted.insert("login", hang);
  // The setting's seconds bound the wait (the preferences go back to their defaults after).
  Preferences::ServiceTimeoutSeconds = 1;
  client.Login(kMe, kSecret);
  ASSERT_TRUE(ended(client));
  EXPECT_TRUE(client.Error);
  // The wording of a timeout is left open. What counts is that the caller has something to show.
  EXPECT_FALSE(client.ErrorMessage.isEmpty());

  TestServers::ServiceServer::Reply drop;
  // Here the connection closes without a reply, so the client has to end by itself rather than
  // wait for the timeout.
  drop.drop = true;
  server.scripted.insert("accounts", drop);
  client.Accounts(kMe, kSecret);
  ASSERT_TRUE(ended(client));
  EXPECT_TRUE(client.Error);

  // No host: nothing goes out and the client says what is not set.
  const int asked = int(server.operations.size());
  Preferences::ServiceHost = QString();
  client.Register(kMe, kSecret);
  // There is no wait before this check: without a host the failure is already set when the call
  // returns.
  EXPECT_TRUE(client.Error);
  EXPECT_TRUE(client.ErrorMessage.contains(QStringLiteral("ServiceHost")));
  EXPECT_EQ(server.operations.size(), asked);
}

// The size limit depends on the operation: a long list of transactions is normal, while a sign-in
// reply holds little more than two sessions.
TEST_F(ConnectClientTest, eachReplyMayHoldWhatItsKindHolds) {
  signIn();
  // A year of one account: 400 records, some 100 KB, over the 64 KiB a sign-in may send.
  const QJsonObject model = server.transactions[0].toObject();
  server.transactions = {};
  for (int i = 0; i < 400; ++i) {
    // Each turn changes its own copy, so the records differ by id, 10000 to 10399, and share the
    // rest.
    QJsonObject t = model;
    t.insert("id", 10000 + i);
    t.insert("description", QJsonObject{{"original", QString(120, QChar('x'))}});
    server.transactions.append(t);
  }
  // Makes sure the data is big enough for the test to mean something: 102400 bytes against a
  // sign-in's 65536.
  ASSERT_GT(QJsonDocument(QJsonObject{{"transaction", server.transactions}}).toJson().size(),
            100 * 1024);
  client.Transactions(kMe, kSecret, QStringLiteral("101"), QStringLiteral("2024-01-01"));
  ASSERT_TRUE(ended(client));
  ASSERT_TRUE(client.Success) << client.ErrorMessage.toStdString();
  // The full count shows that the long reply was not cut short.
  EXPECT_EQ(client.GetTransactions().list.size(), 400);

  // A sign-in reply that big is no answer of the service.
  server.scripted.insert("login", jsonReply({{"cobrandSession", QString(70 * 1024, QChar('c'))},
                                             {"userSession", "u"}}));
  // The session alone is 71680 characters, above the 65536 bytes allowed. The JSON is well formed
  // and has both sessions, so its size is what makes it fail.
  client.Login(kMe, kSecret);
  ASSERT_TRUE(ended(client));
  EXPECT_TRUE(client.Error);
  EXPECT_TRUE(client.ErrorMessage.contains(QStringLiteral("64 KiB"))) << client.ErrorMessage.toStdString();
}

// Ids and amounts of the records pass through text, so a digit lost or added here would change an
// amount or point to another account.
TEST(ServiceValueText, writesNumbersInTheirShortestFormThatReadsBack) {
  using ServiceClients::ValueText;
  EXPECT_EQ(ValueText(QJsonValue(12.5)), QStringLiteral("12.5"));
  // A whole number gets no decimal point, which matters for ids that arrive as JSON numbers.
  EXPECT_EQ(ValueText(QJsonValue(101.0)), QStringLiteral("101"));
  EXPECT_EQ(ValueText(QJsonValue(-0.1)), QStringLiteral("-0.1"));
  // This is 2^53 - 1, the end of the range in which a double holds every whole number exactly. All
  // sixteen digits have to be there, without an exponent.
  EXPECT_EQ(ValueText(QJsonValue(9007199254740991.0)), QStringLiteral("9007199254740991"));
  // Compared as a number, since a value this large may be written with an exponent.
  EXPECT_EQ(ValueText(QJsonValue(1e300)).toDouble(), 1e300);
  EXPECT_EQ(ValueText(QJsonValue(QJsonValue::Null)), QString());
  // Text is passed on with its outer blanks. Trimming, where wanted, is up to the caller.
  EXPECT_EQ(ValueText(QJsonValue(QStringLiteral(" as is "))), QStringLiteral(" as is "));
}

}  // namespace
