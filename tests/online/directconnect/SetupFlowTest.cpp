// The connection procedure behind the sign-in window's OK, run headless against the local OFX
// server with the dialogs answered by the test: the checks, the profile with its one
// client-identifier retry, the password change, the stored connection and the two ways of
// linking accounts.
#include <gtest/gtest.h>

#include "DirectConnectFixture.h"
#include "core/strings/Strings.h"
#include "online/directconnect/DirectConnectSetupFlow.h"

namespace {

using namespace DirectConnect;
using DirectConnect::OfxAccount;
using TestServers::OfxServer;

// Runs DirectConnectSetupFlow without windows. Each dialog is a callback that notes what it was
// given and returns a member the test has set, so a test scripts the user by changing members
// between runs. The outcome is then read from the local server's requests, the database, the
// keychain and the prompts.
class SetupFlowTest : public DirectConnectTest {
 protected:
  void SetUp() override {
    DirectConnectTest::SetUp();
    // One account of each kind. Only the bank account has a routing number, and the three together
    // are what the linking step should receive.
    server.accounts = {{"CHECKING", "021000021", "1001", "Everyday checking"},
                       {"CREDITCARD", "", "4111", "Card"},
                       {"INVESTMENT", "", "77", "Brokerage"}};
    // Notes each switch in order, so a test can check that on and off come in pairs.
    dialogs.busy = [this](bool on) { busyTurns << on; };
    // The callbacks capture the fixture and read the answers when called, so a member changed
    // after SetUp still takes effect in the next run.
    dialogs.changePassword = [this] {
      ++asked.changePassword;
      return passwordAnswer;
    };
    dialogs.linkAccounts = [this](QList<OfxAccount>& accounts, qint64 connection) {
      linked = accounts;
      linkedConnection = connection;
      return linkResult;
    };
    // An answer without a value means that the details dialog was cancelled.
    dialogs.accountDetails = [this] {
      ++asked.details;
      return details;
    };
    dialogs.pickAccount = [this](const QString& type, const QString& number) {
      pickType = type;
      pickNumber = number;
      return picked;
    };
  }

  // The institution is an index into the list given to useInstitutions. Most tests have one entry,
  // hence 0, and -1 means that none was chosen.
  SignIn signIn(const QString& user = QStringLiteral("ofxuser"),
                const QString& password = QStringLiteral("ofxpass"), qint64 institution = 0) {
    return {user, password, QStringLiteral("Test Bank"), institution};
  }
  // The item is found only under this exact service and account name, which carries the user, the
  // institution with its id and the server's host. A password stored under another name reads as
  // empty here.
  QString keychainPassword() const {
    return QString::fromUtf8(keychain.items.value(
        {QStringLiteral("Coinwick Direct Connect"), QStringLiteral("ofxuser@Test Bank/1234 127.0.0.1")}));
  }
  // There is no WHERE, so the answer means something only while the table holds a single
  // connection. The column is put into the text because SQL cannot bind a name.
  QString connectionColumn(const char* column) {
    return value(QStringLiteral("SELECT %1 FROM OFXConnections").arg(QLatin1String(column))).toString();
  }
  QStringList messages() const {
    QStringList out;
    for (const auto& m : prompts->messages()) out << m.text;
    return out;
  }
  // A plain search for the text: a request counts once, however often it contains the tag.
  int requestsWith(const char* tag) const {
    int n = 0;
    for (const QByteArray& r : server.requests()) n += r.contains(tag) ? 1 : 0;
    return n;
  }

  // Shared by the runs of a test, as one sign-in window would keep it, so ConnectionID carries
  // over from one OK to the next.
  DirectConnectSetupFlow flow;
  DirectConnectSetupFlow::Dialogs dialogs;
  QList<bool> busyTurns;
  struct {
    int changePassword = 0, details = 0;
  } asked;
  PasswordChangeAnswer passwordAnswer;
  QList<OfxAccount> linked;
  // Starts at -1 so that a linking step that did not run cannot be taken for one that got a real
  // id or 0.
  qint64 linkedConnection = -1;
  qint64 linkResult = 0;
  std::optional<AccountDetails> details;
  PickedAccount picked;
  QString pickType, pickNumber;
};

// The checks run in the order user, password, institution and stop at the first failure.
TEST_F(SetupFlowTest, blankFieldsAreNamedInTheirOrderAndNothingIsAsked) {
  useInstitutions({QStringLiteral("Test Bank*Test Bank*1234**%url*n*102")});
  // The second row has all three fields wrong and must still name only the user. The first shows
  // that blanks do not pass as a user, while the last shows that they do as a password.
  const struct {
    const char* user;
    const char* password;
    qint64 institution;
    const char* message;
    SignInField focus;
  } cases[] = {
      {"   ", "ofxpass", 0, "User ID cannot be blank", SignInField::User},
      {"", "", -1, "User ID cannot be blank", SignInField::User},
      {"ofxuser", "", 0, "Password cannot be blank", SignInField::Password},
      // A password of blanks passes; the institution is looked at last.
      {"ofxuser", "   ", -1, "Financial institution cannot be blank", SignInField::Institution},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    const SetupOutcome out = flow.Run(
        signIn(QString::fromLatin1(c.user), QString::fromLatin1(c.password), c.institution), dialogs);
    EXPECT_FALSE(out.close);
    EXPECT_EQ(out.focus, c.focus);
    EXPECT_EQ(messages().last(), QString::fromLatin1(c.message));
  }
  // The refusals come before any traffic or storage, so neither the server nor the table may have
  // seen anything.
  EXPECT_TRUE(server.requests().isEmpty());
  EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM OFXConnections")), 0);
}

// Three presses of OK on one flow: a refused password, an accounts window left unfinished, and a
// finished one. Together they may leave only one row.
TEST_F(SetupFlowTest, theAccountListWayStoresOneConnectionWhateverTheRetries) {
  useInstitutions({QStringLiteral("Test Bank*Test Bank*1234**%url*n*102")});
  // The accounts window is left without Done: the window stays open, the row is kept.
  linkResult = 1;
  SetupOutcome out = flow.Run(signIn(QStringLiteral("  ofxuser "), QStringLiteral("wrong")), dialogs);
  EXPECT_FALSE(out.close);
  // The server refused the password; nothing was stored.
  EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM OFXConnections")), 0);
  ASSERT_EQ(host.errors.size(), 1);
  // Emptied so that the check at the end speaks only for the two runs that follow.
  host.errors.clear();

  out = flow.Run(signIn(QStringLiteral("  ofxuser ")), dialogs);
  EXPECT_FALSE(out.close);
  ASSERT_EQ(linked.size(), 3);
  EXPECT_EQ(linked[0].accountnumber, u"1001");
  // Kept to compare with the next run, which must reuse this row and not add another.
  const qint64 id = flow.ConnectionID;
  EXPECT_GT(id, 0);
  EXPECT_EQ(linkedConnection, id);

  // OK again: the same row, now finished.
  linkResult = 0;
  // The user now comes without the blanks typed before, and it must still lead to the same
  // connection.
  out = flow.Run(signIn(QStringLiteral("ofxuser")), dialogs);
  EXPECT_TRUE(out.close);
  EXPECT_EQ(messages().last(), u"Success");
  EXPECT_EQ(flow.ConnectionID, id);
  EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM OFXConnections")), 1);
  EXPECT_EQ(connectionColumn("Name"), u"Test Bank");
  EXPECT_EQ(connectionColumn("User"), u"ofxuser");
  // The password goes to the keychain, and the column in the database stays empty.
  EXPECT_EQ(connectionColumn("Password"), QString());
  EXPECT_EQ(keychainPassword(), u"ofxpass");
  for (const char* column : {"BankURL", "CreditCardURL", "InvestmentURL", "BillPayURL"})
    EXPECT_EQ(connectionColumn(column), server.url()) << column;
  EXPECT_EQ(connectionColumn("FiOrg") + u'|' + connectionColumn("FiId") + u'|' + connectionColumn("FiVer"),
            u"Test Bank|1234|102");
  // This server did not ask for a client identifier, so none is stored.
  EXPECT_EQ(connectionColumn("ClientUId"), QString());
  // The list has no broker id: the investment account's is kept.
  EXPECT_EQ(connectionColumn("FiBrokerId"), u"broker.example");
  // Every request went with the busy state, turned off again each time.
  ASSERT_FALSE(busyTurns.isEmpty());
  // A request that left the busy state on would upset the balance, or leave the last entry true.
  EXPECT_EQ(busyTurns.count(true), busyTurns.count(false));
  EXPECT_FALSE(busyTurns.last());
  EXPECT_TRUE(host.errors.isEmpty());
}

// Runs the same sign-in twice, first with the question declined and then with it accepted, to
// compare what is stored.
TEST_F(SetupFlowTest, aProfileNamingAnotherHostIsTakenOnlyWhenTheUserAgrees) {
  useInstitutions({QStringLiteral("Test Bank*Test Bank*1234**%url*n*102")});
  // Another path on the same host is the bank's own; another host is asked about, once.
  const QString elsewhere = QStringLiteral("https://elsewhere.example/ofx");
  // The bank address differs from the list only in its path, so it needs no question. The other
  // two name the same foreign host, and that must lead to one question and not two.
  server.profileUrls = {{"BANKMSGSET", server.url() + QStringLiteral("/bank")},
                        {"CREDITCARDMSGSET", elsewhere},
                        {"BILLPAYMSGSET", elsewhere}};
  prompts->answerNo();
  SetupOutcome out = flow.Run(signIn(), dialogs);
  EXPECT_FALSE(out.close);
  int questions = 0;
  for (const auto& m : prompts->messages())
    if (m.text == Strings::kTheProfileNamesAnotherHost().arg("elsewhere.example", "127.0.0.1"))
      ++questions;
  EXPECT_EQ(questions, 1) << messages().join(u'|').toStdString();
  // After the No, the user is told that nothing went to that host.
  EXPECT_EQ(messages().last(), Strings::kNothingWasSentToTheOtherHost().arg("elsewhere.example"));
  // Nothing was stored and the account list was never asked for.
  EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM OFXConnections")), 0);
  // The refusal comes before the sign-in for the accounts, so neither a request nor a stored
  // password may follow it.
  EXPECT_EQ(requestsWith("<ACCTINFORQ>"), 0);
  EXPECT_TRUE(keychainPassword().isEmpty());

  // The earlier No is not remembered: the next OK asks again, and this time the foreign addresses
  // are stored as the profile gave them.
  prompts->answerYes();
  linkResult = 0;
  out = flow.Run(signIn(), dialogs);
  EXPECT_TRUE(out.close);
  EXPECT_EQ(connectionColumn("BankURL"), server.url() + QStringLiteral("/bank"));
  EXPECT_EQ(connectionColumn("CreditCardURL"), elsewhere);
  EXPECT_EQ(connectionColumn("BillPayURL"), elsewhere);
  // The profile was given no other address for investments, so the server's own stays.
  EXPECT_EQ(connectionColumn("InvestmentURL"), server.url());
}

// The question names each other host as the request reaches it: without the user-info that
// would pass for a host, in its ASCII form rather than a look-alike of another script, and
// without the path, whose bidi override would turn the sentence round.
TEST_F(SetupFlowTest, theQuestionAboutAnotherHostNamesTheHostAloneInItsAsciiForm) {
  useInstitutions({QStringLiteral("Test Bank*Test Bank*1234**%url*n*102")});
  // The same port as the server's, so the first address differs from it in nothing but the host.
  const QString port = QString::number(QUrl(server.url()).port());
  // In UTF-8, which carries every character.
  server.dialect = OfxServer::Dialect::Xml;
  server.profileUrls = {
      {"BANKMSGSET", QStringLiteral("https://127.0.0.1@localhost:%1/ofx").arg(port)},
      {"CREDITCARDMSGSET", QString::fromUtf8("https://\xD0\xB0\xD1\x80\xD1\x80\xD3\x8F\xD0\xB5.com/ofx")},
      {"INVSTMTMSGSET", QStringLiteral("https://other.example/\u202Eexe.ofx")}};
  // One answer for each of the three hosts, all queued before the run.
  for (int i = 0; i < 3; ++i) prompts->answerYes();
  // The outcome does not matter here; only the wording of the questions is compared.
  flow.Run(signIn(), dialogs);
  QStringList questions;
  for (const auto& m : prompts->messages())
    if (m.text.contains(u"which is not on")) questions << m.text;
  // Sorted because the order of the questions is not the point. The expected hosts below are
  // already in alphabetical order.
  questions.sort();
  QStringList expected;
  for (const char* host : {"localhost", "other.example", "xn--80ak6aa92e.com"})
    expected << Strings::kTheProfileNamesAnotherHost().arg(QLatin1String(host), "127.0.0.1");
  EXPECT_EQ(questions.join(u'\n').toStdString(), expected.join(u'\n').toStdString());
}

// Two long hosts that begin alike are two hosts: agreeing to the one is no answer for the
// other, and each question names its host whole, its domain included.
TEST_F(SetupFlowTest, twoLongHostsThatBeginAlikeAreAskedAboutEachWhole) {
  useInstitutions({QStringLiteral("Test Bank*Test Bank*1234**%url*n*102")});
  // A DNS label may have 63 characters, so the common start is as long as three full labels and a
  // short one: 63 + 1 + 63 + 1 + 63 + 1 + 7 = 199. The 13 characters of ".evil.example" bring the
  // name to 212, and the hosts differ only after the first 200.
  const QString start =
      QStringList{QString(63, u'a'), QString(63, u'b'), QString(63, u'c'), QString(7, u'c')}.join(u'.');
  const QString bank = start + QStringLiteral(".bank.example");
  const QString evil = start + QStringLiteral(".evil.example");
  ASSERT_EQ(evil.size(), 212);
  server.profileUrls = {{"BANKMSGSET", QStringLiteral("https://%1/ofx").arg(bank)},
                        {"CREDITCARDMSGSET", QStringLiteral("https://%1/ofx").arg(evil)}};
  // The answers are used in the order of the questions: Yes to the first host, No to the second. A
  // comparison of shortened names would take the Yes for both.
  prompts->answerYes();
  prompts->answerNo();
  flow.Run(signIn(), dialogs);
  QStringList questions;
  for (const auto& m : prompts->messages())
    if (m.text.contains(u"which is not on")) questions << m.text;
  // The order counts here, because it shows which host got which answer.
  EXPECT_EQ(questions, (QStringList{Strings::kTheProfileNamesAnotherHost().arg(bank, "127.0.0.1"),
                                    Strings::kTheProfileNamesAnotherHost().arg(evil, "127.0.0.1")}));
  EXPECT_EQ(messages().last(), Strings::kNothingWasSentToTheOtherHost().arg(evil));
  // One refused host stops the whole setup; the Yes given to the other one stores nothing by
  // itself.
  EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM OFXConnections")), 0);
}

TEST_F(SetupFlowTest, anInstitutionWithoutProfileAsksOnlyForItsAccountsAtItsListAddress) {
  // This entry has Y where the others have n, and it names a broker id. The Y is what makes the
  // flow skip the profile.
  useInstitutions({QStringLiteral("Test Bank*Test Bank*1234*list.broker*%url*Y*102")});
  const SetupOutcome out = flow.Run(signIn(), dialogs);
  EXPECT_TRUE(out.close);
  // With no profile there is also nothing that could demand a password change, so a single request
  // for the accounts is all that goes out.
  EXPECT_EQ(requestsWith("PROFRQ"), 0);
  EXPECT_EQ(requestsWith("ACCTINFORQ"), 1);
  EXPECT_EQ(asked.changePassword, 0);
  // Without a profile to name addresses, all four columns take the one from the list.
  for (const char* column : {"BankURL", "CreditCardURL", "InvestmentURL", "BillPayURL"})
    EXPECT_EQ(connectionColumn(column), server.url()) << column;
  EXPECT_EQ(connectionColumn("ClientUId"), QString());
  // The broker id from the list stays. Only an entry without one takes it from the investment
  // account.
  EXPECT_EQ(connectionColumn("FiBrokerId"), u"list.broker");
}

TEST_F(SetupFlowTest, aServerThatWantsAClientIdentifierIsAskedOnceMoreWithIt) {
  useInstitutions({QStringLiteral("Test Bank*Test Bank*1234**%url*n*102")});
  // The server refuses until a request carries an identifier, which makes three requests in all:
  // the refused profile, the same again with the identifier, and the account list.
  server.clientUIdRequiredUntilSent = true;
  EXPECT_TRUE(flow.Run(signIn(), dialogs).close);
  // The identifier is kept for each user in the database, so the requests and the stored
  // connection can be compared with it.
  const QString id = db->GetOFXClientId(QStringLiteral("ofxuser"));
  ASSERT_EQ(id.size(), 32);
  const QList<QByteArray> requests = server.requests();
  ASSERT_EQ(requests.size(), 3);
  EXPECT_FALSE(requests[0].contains("CLIENTUID"));
  EXPECT_TRUE(requests[1].contains("<CLIENTUID>" + id.toLatin1()));
  EXPECT_TRUE(requests[2].contains("ACCTINFORQ"));
  EXPECT_TRUE(requests[2].contains("<CLIENTUID>" + id.toLatin1()));
  EXPECT_EQ(connectionColumn("ClientUId"), id);
  // The flag lives in the shared library object and outlasts the flow. Left up, it would make the
  // next connection begin as a retry.
  EXPECT_FALSE(DirectConnect::library().TryProfileAgainClientUId);
  EXPECT_TRUE(host.errors.isEmpty());

  // A server that refuses the retry too: one report, nothing more asked, the flag down.
  server.clientUIdRequiredUntilSent = false;
  // From here on the server refuses even a request that carries the identifier.
  server.hostile = OfxServer::Hostile::ClientUIdRequired;
  // A new flow, because the first one already holds a ConnectionID and could not show that it
  // stays 0.
  DirectConnectSetupFlow second;
  EXPECT_FALSE(second.Run(signIn(), dialogs).close);
  // Three requests from the first run and two from this one; a third attempt would make six.
  EXPECT_EQ(server.requests().size(), 5);
  EXPECT_EQ(host.errors.size(), 1);
  EXPECT_FALSE(DirectConnect::library().TryProfileAgainClientUId);
  EXPECT_EQ(second.ConnectionID, 0);

  // The identifier cannot be kept for a new user: the failure is reported and the next OK
  // starts without a pending retry.
  server.hostile = OfxServer::Hostile::None;
  server.clientUIdRequiredUntilSent = true;
  // The trigger aborts updates of this table, so saving an identifier fails. A user without one is
  // needed below, since ofxuser already has his.
  db->SQLExecuteSafe(QStringLiteral("CREATE TRIGGER ReadOnly BEFORE UPDATE ON Hollenmark "
                                    "BEGIN SELECT RAISE(ABORT, 'read-only'); END"),
                     Data::CommitFlag::No);
  host.errors.clear();
  EXPECT_FALSE(DirectConnectSetupFlow().Run(signIn(QStringLiteral("newuser")), dialogs).close);
  EXPECT_EQ(host.errors.size(), 1);
  EXPECT_FALSE(DirectConnect::library().TryProfileAgainClientUId);
  // The failed write must not leave its transaction open, or later writes would end up inside it.
  EXPECT_FALSE(db->InTransaction());
}

// Only a typed password leads to a second profile request. A cancelled dialog and a change made
// elsewhere both go on with the password from the sign-in.
TEST_F(SetupFlowTest, aDemandedPasswordChangeIsSentOnlyWhenTheUserTypedANewOne) {
  useInstitutions({QStringLiteral("Test Bank*Test Bank*1234**%url*n*211")});
  const struct {
    const char* name;
    PasswordChangeAnswer answer;
    int profileRequests;
    const char* stored;
  } cases[] = {
      {"cancelled", {1, false, {}}, 1, "ofxpass"},
      {"changed elsewhere", {0, true, {}}, 1, "ofxpass"},
      {"new password", {0, false, QStringLiteral("n3w-pass")}, 2, "n3w-pass"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Set again for each case, so that each one meets the demand for a new password.
    server.profilePinChangeFirst = true;
    // The server keeps the requests of earlier cases, so only the difference belongs to this one.
    const int before = requestsWith("PROFRQ");
    passwordAnswer = c.answer;
    DirectConnectSetupFlow run;
    // All three cases close the window: even a cancelled password change does not stop the setup.
    EXPECT_TRUE(run.Run(signIn(), dialogs).close) << errorMessages().join(u'\n').toStdString();
    EXPECT_EQ(requestsWith("PROFRQ") - before, c.profileRequests);
    EXPECT_EQ(keychainPassword(), QString::fromLatin1(c.stored));
    EXPECT_EQ(run.Password, QString::fromLatin1(c.stored));
  }
  // The request after the change must already sign in with the new password, as the bank no longer
  // takes the old one.
  EXPECT_TRUE(server.requests().last().contains("<USERPASS>n3w-pass"));
  // The password travels in the request but must not be written to the log.
  EXPECT_FALSE(logText().contains(u"n3w-pass"));
}

TEST_F(SetupFlowTest, aNewPasswordTheBankTookIsKeptForTheRetryWhenTheConnectionCannotBeStored) {
  useInstitutions({QStringLiteral("Test Bank*Test Bank*1234**%url*n*102")});
  server.profilePinChangeFirst = true;
  passwordAnswer = {0, false, QStringLiteral("n3w-pass")};
  // Without the table the connection cannot be stored, and that happens only after the bank has
  // taken the new password. The old one in the sign-in window would then fail at the next OK.
  db->SQLExecuteSafe(QStringLiteral("DROP TABLE OFXConnections"), Data::CommitFlag::No);
  const SetupOutcome out = flow.Run(signIn(), dialogs);
  EXPECT_FALSE(out.close);
  // Must hold before the value is read in the next line, since reading an empty optional is
  // undefined.
  ASSERT_TRUE(out.passwordNowAtBank);
  EXPECT_EQ(*out.passwordNowAtBank, u"n3w-pass");
  EXPECT_EQ(messages().last(), Strings::kYourFinancialInstitutionNowHasYourNewPassword());
  EXPECT_EQ(host.errors.size(), 1);  // the data layer's report
  EXPECT_FALSE(db->InTransaction());
}

// One flow goes through three attempts: details cancelled, picker cancelled, and both answered.
// The connection is stored by the first and used again by the others.
TEST_F(SetupFlowTest, withoutAnAccountListOneTypedAccountIsLinkedInAllSixColumns) {
  useInstitutions({QStringLiteral("Test Bank*Test Bank*1234**%url*n*102")});
  // Without the sign-up part there is no account list to ask for, so the account has to be typed.
  // Without the bill payment part, that address stays empty.
  server.profileWithout = {QStringLiteral("SIGNUPMSGSET"), QStringLiteral("BILLPAYMSGSET")};
  const qint64 account = insert(QStringLiteral("INSERT INTO Accounts (Name, Type) VALUES ('Mine', 0)"));

  // The details dialog cancelled: the window stays, the connection is kept.
  EXPECT_FALSE(flow.Run(signIn(), dialogs).close);
  EXPECT_EQ(asked.details, 1);
  EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM OFXConnections")), 1);

  // The picker cancelled: the window closes, nothing is linked.
  details = AccountDetails{QStringLiteral("55'01"), QStringLiteral("021000021"), QStringLiteral("SAVINGS")};
  // Here the picker's answer is still the untouched default, which counts as cancelled. Unlike the
  // cancelled details, it closes the window.
  EXPECT_TRUE(flow.Run(signIn(), dialogs).close);
  // The picker is given the service type and the typed number, the apostrophe included.
  EXPECT_EQ(pickType, u"BANKING");
  EXPECT_EQ(pickNumber, u"55'01");
  EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM Accounts WHERE OFXConnectionID IS NOT NULL")), 0);

  // The leading 0 means OK, followed by the chosen account and its start date.
  picked = {0, account, QDateTime(QDate(2000, 1, 1), QTime(0, 0))};
  EXPECT_TRUE(flow.Run(signIn(), dialogs).close);
  EXPECT_EQ(messages().last(), u"Success");
  // Three runs, and still the one row from the first.
  EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM OFXConnections")), 1);
  EXPECT_EQ(connectionColumn("BillPayURL"), QString());
  // Joining the six columns checks them in one go. In SQLite a NULL makes the whole joined text
  // NULL, so a column left unset fails the comparison. The apostrophe in 55'01 must arrive
  // unchanged, and the date is stored without its time.
  EXPECT_EQ(value(QStringLiteral("SELECT OFXConnectionID || '|' || OfxAccountNumber || '|' || "
                                 "OfxRoutingNumber || '|' || OfxBankAccountType || '|' || "
                                 "OfxAccountServiceType || '|' || OfxLastDate FROM Accounts WHERE ID = ?"),
                  {account})
                .toString(),
            QString::number(flow.ConnectionID) + QStringLiteral("|55'01|021000021|SAVINGS|BANKING|2000-01-01"));
  EXPECT_EQ(requestsWith("ACCTINFORQ"), 0);
  EXPECT_FALSE(db->InTransaction());
}

}  // namespace
