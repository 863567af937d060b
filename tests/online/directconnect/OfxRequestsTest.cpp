// The requests against the local OFX server through the program's own client: the profile and
// the account list in both dialects, the statement download into an account, the bill-pay
// payees and payments of an account, and what a broken or hostile server does to them.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFileInfo>
#include <QTimer>

#include "DirectConnectFixture.h"

namespace {

using namespace DirectConnect;
using TestServers::OfxServer;

// Gathers the results ImportFiProfile hands back through references. billPay starts as "kept" so
// that a test can tell a field the call left alone from one it wrote, which an empty string could
// not show.
struct Profile {
  bool ok = false, pinChange = false, accounts = false;
  QString signup, bank, card, investment, billPay = QStringLiteral("kept"), clientUId;
};

// Asks for the profile with no new password, which is the empty argument before the version. A
// refusal comes back as ok == false and the remaining fields hold whatever the call left in them,
// so a test looks at ok first.
Profile askProfile(const QString& url, const QString& version,
                   const QString& password = QStringLiteral("ofxpass")) {
  Profile p;
  p.ok = ImportFiProfile(QStringLiteral("ofxuser"), password, QStringLiteral("Test Bank"),
                         QStringLiteral("1234"), url, p.pinChange, p.accounts, p.signup, p.bank,
                         p.card, p.investment, p.billPay, {}, version, p.clientUId);
  return p;
}

// The parameter is the OFX version as text. The class builds on the common fixture, so each
// version runs with a setup of its own.
class DialectTest : public DirectConnectTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(DialectTest, profileAndAccountListComeBackInTheInstitutionsVersion) {
  const QString version = QString::fromLatin1(GetParam());
  const Profile p = askProfile(server.url(), version);
  ASSERT_TRUE(p.ok) << errorMessages().join(u'\n').toStdString();
  EXPECT_TRUE(p.accounts);
  EXPECT_FALSE(p.pinChange);
  // The test server names itself as the address of all five services. That is why p.signup can be
  // used below as the address for the account list.
  for (const QString& url : {p.signup, p.bank, p.card, p.investment, p.billPay})
    EXPECT_EQ(url, server.url());
  // This server's profile does not demand a client identifier, so none may be made up for the
  // user.
  EXPECT_TRUE(p.clientUId.isEmpty());

  QList<OfxAccount> accounts(2);  // two records already there stay in front
  ASSERT_TRUE(ImportAccountInfo(QStringLiteral("ofxuser"), QStringLiteral("ofxpass"),
                                QStringLiteral("Test Bank"), QStringLiteral("1234"), p.signup,
                                accounts, version, {}));
  // Two blank records were there and the server lists three accounts, so 2 + 3 = 5 and the new
  // ones start at index 2.
  ASSERT_EQ(accounts.size(), 5);
  EXPECT_EQ(accounts[2].name, u"Everyday checking");
  EXPECT_EQ(accounts[2].accountnumber, u"1001");
  EXPECT_EQ(accounts[2].routingnumber, u"021000021");
  EXPECT_EQ(accounts[2].bankAccountType, u"CHECKING");
  EXPECT_EQ(accounts[2].accountServiceType, u"BANKING");
  EXPECT_EQ(accounts[3].accountServiceType, u"CREDITCARD");
  EXPECT_EQ(accounts[4].accountServiceType, u"INVESTMENT");
  EXPECT_EQ(accounts[4].brokerID, u"broker.example");
  // The broker belongs to the investment account alone; a bank account must not pick it up from
  // another entry of the same reply.
  EXPECT_TRUE(accounts[2].brokerID.isEmpty());

  // One request for the profile and one for the accounts. A silent repeat of either would show
  // here as a third.
  const QList<QByteArray> requests = server.requests();
  ASSERT_EQ(requests.size(), 2);
  // "102" gives false and "211" gives true. The two header checks below are opposites, so a
  // request has to open in exactly the form of its version and cannot pass with the other.
  const bool xml = version.toInt() >= 200;
  for (const QByteArray& r : requests) {
    EXPECT_EQ(r.startsWith("<?xml"), xml);
    EXPECT_EQ(r.startsWith("OFXHEADER:100"), !xml);
    EXPECT_TRUE(r.contains("<APPID>QWIN")) << r.constData();
    EXPECT_TRUE(r.contains("<APPVER>2600"));
    EXPECT_FALSE(r.contains("<CLIENTUID>"));
  }
  EXPECT_TRUE(host.errors.isEmpty());
}

// One version below 200 and one above it, so that both kinds of header are covered.
INSTANTIATE_TEST_SUITE_P(Versions, DialectTest, ::testing::Values("102", "211"));

TEST_F(DirectConnectTest, aProfileTellsItsSignOnDemandsAndLeavesWhatItLacks) {
  // With the bill-pay section left out of the profile there is no address to read, and the
  // caller's earlier value "kept" has to survive the call.
  server.profileWithout = {QStringLiteral("BILLPAYMSGSET")};
  server.profileClientUIdRequired = true;
  server.profilePinChangeFirst = true;
  const Profile p = askProfile(server.url(), QStringLiteral("102"));
  ASSERT_TRUE(p.ok);
  EXPECT_EQ(p.billPay, u"kept");
  EXPECT_TRUE(p.pinChange);
  // The identifier stored for the user name, made now and kept in the file.
  EXPECT_EQ(p.clientUId.size(), 32);
  // The identifier is looked up again by user name, which shows that the value handed back is the
  // stored one and not a second one made for this call.
  EXPECT_EQ(db->GetOFXClientId(QStringLiteral("ofxuser")), p.clientUId);
}

// The first refusal returns false, raises TryProfileAgainClientUId and stays silent, so that the
// caller can ask again. A second refusal with the flag already up is a real failure and is
// reported, which keeps the repeat from going on without end.
TEST_F(DirectConnectTest, aClientIdentifierRefusalIsRepeatedOnceByTheCallerWithoutAMessage) {
  server.hostile = OfxServer::Hostile::ClientUIdRequired;
  EXPECT_FALSE(askProfile(server.url(), QStringLiteral("102")).ok);
  EXPECT_TRUE(library().TryProfileAgainClientUId);
  EXPECT_TRUE(host.errors.isEmpty());
  // With the flag set the same refusal is shown.
  EXPECT_FALSE(askProfile(server.url(), QStringLiteral("102")).ok);
  ASSERT_EQ(host.errors.size(), 1);
  // The general connection text comes first, then an empty line, then the detail of this failure.
  EXPECT_TRUE(host.errors[0].message.startsWith(ConnectionErrorText() + QStringLiteral("\n\n")));
  EXPECT_EQ(host.errors[0].method, u"ImportExport.OfxImport.GetFiProfile");
}

TEST_F(DirectConnectTest, aNewPasswordAndAClientIdentifierGoWithTheirOwnRequestOnly) {
  Profile p;
  // An identifier that is already filled in goes out as it stands, so this argument is read by the
  // call as well as written by it.
  p.clientUId = QStringLiteral("0123456789abcdef0123456789abcdef");
  ASSERT_TRUE(ImportFiProfile(QStringLiteral("ofxuser"), QStringLiteral("ofxpass"),
                              QStringLiteral("Test Bank"), QStringLiteral("1234"), server.url(),
                              p.pinChange, p.accounts, p.signup, p.bank, p.card, p.investment,
                              p.billPay, QStringLiteral("next-pass"), QStringLiteral("102"),
                              p.clientUId));
  EXPECT_TRUE(server.requests().last().contains("<NEWUSERPASS>next-pass"));
  EXPECT_TRUE(server.requests().last().contains("<CLIENTUID>0123456789abcdef0123456789abcdef"));
  // The new password is now the ordinary one, and both the new-password argument and the
  // identifier are empty. If either were remembered between calls, its element would turn up in
  // this second request.
  ASSERT_TRUE(askProfile(server.url(), QStringLiteral("102"), QStringLiteral("next-pass")).ok);
  EXPECT_FALSE(server.requests().last().contains("NEWUSERPASS"));
  EXPECT_FALSE(server.requests().last().contains("CLIENTUID"));
}

TEST_F(DirectConnectTest, theTrafficLogHoldsTheLastExchangeWithoutPasswordsForTheUserOnly) {
  // The two exchanges use different dialects on purpose: the XML header of the first would give it
  // away if the log were appended to instead of started afresh.
  ASSERT_TRUE(askProfile(server.url(), QStringLiteral("211")).ok);
  ASSERT_TRUE(askProfile(server.url(), QStringLiteral("102")).ok);
  const QString log = logText();
  EXPECT_FALSE(log.contains(u"ofxpass"));
  // The element itself stays in the log and only its value is masked, so the log still shows that
  // a password was sent.
  EXPECT_TRUE(log.contains(u"<USERPASS>********"));
  // PROFRS is part of the answer, so the log holds both directions of the exchange.
  EXPECT_TRUE(log.contains(u"<PROFRS>"));
  // Only the last request: the SGML one.
  EXPECT_FALSE(log.contains(u"<?xml"));
  const QFileInfo info(QDir(Data::GetLogFolder()).filePath(QStringLiteral("ofxlog.txt")));
  // The masked comparison is zero only if neither the group nor other users may read the file.
  EXPECT_EQ(info.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther), 0);
}

TEST_F(DirectConnectTest, aDownloadedStatementIsStoredOnceAndMovesTheLastDateAWeekBack) {
  const qint64 account = addLinkedAccount(addConnection());
  const QDateTime moment(QDate(2025, 3, 15), QTime(10, 0));
  // The program's clock is pinned because the stored last date and the dates in the request are
  // both worked out from it.
  Platform::Clock::setNow(moment);
  // The list is added to and not replaced: 99 must still be first afterwards, followed by the
  // three new rows, which makes four.
  QList<qint64> ids{99};
  ASSERT_TRUE(ImportDirectConnect(account, QStringLiteral("Checking"), ids))
      << errorMessages().join(u'\n').toStdString();
  ASSERT_EQ(ids.size(), 4);
  EXPECT_EQ(ids[0], 99);
  EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Transactions WHERE AccountID = ?"), {account}), 3);
  // -42.17 + 1500.00 - 250.00
  EXPECT_DOUBLE_EQ(value(QStringLiteral("SELECT SUM(Deposit) - SUM(Withdrawal) FROM Transactions "
                                        "WHERE AccountID = ?"),
                         {account})
                       .toDouble(),
                   1207.83);
  // The bank's own identifier of a transaction is kept with the row, here for the one with check
  // number 1043.
  EXPECT_EQ(value(QStringLiteral("SELECT FiTId FROM Transactions WHERE Number = '1043'")).toString(),
            u"FIT-3");
  // 15 March less seven days is 8 March, with the time of day unchanged. The first 16 characters
  // end at the minutes, so the test does not depend on how seconds are written.
  EXPECT_EQ(value(QStringLiteral("SELECT OfxLastDate FROM Accounts WHERE ID = ?"), {account})
                .toString()
                .left(16),
            u"2025-03-08 10:00");
  // No last date: the request starts on the day of the download.
  const QByteArray first = server.requests().last();
  EXPECT_TRUE(first.contains("<DTSTART>20250315")) << first.constData();
  EXPECT_TRUE(first.contains("<DTEND>20250315"));
  EXPECT_TRUE(first.contains("<ACCTTYPE>CHECKING"));

  // The next download asks from the moved date and stores nothing twice.
  Platform::Clock::setNow(moment.addDays(1));
  // The second request starts at 8 March and so overlaps the first. The server offers the same
  // three transactions again, and an empty list together with an unchanged row count shows that
  // they were recognised.
  QList<qint64> again;
  ASSERT_TRUE(ImportDirectConnect(account, QStringLiteral("Checking"), again));
  EXPECT_TRUE(again.isEmpty());
  EXPECT_TRUE(server.requests().last().contains("<DTSTART>20250308"));
  EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Transactions WHERE AccountID = ?"), {account}), 3);
}

// An account without entries takes the opening balance that brings it to the statement's
// closing figure, and the end of the download says so; once it holds rows it keeps it.
TEST_F(DirectConnectTest, aFirstDownloadSaysWhenItSetsTheOpeningBalanceToMatchTheStatement) {
  const qint64 account = addLinkedAccount(addConnection());
  // The currency is set outright because the expected message below is compared word for word,
  // with its dollar signs.
  insert(QStringLiteral("UPDATE Accounts SET CurrencyID = ? WHERE ID = ?"),
         {currencyId(QStringLiteral("USD")), account});
  server.ledgerBalance = QStringLiteral("1000.00");
  QList<qint64> ids;
  ASSERT_TRUE(ImportDirectConnect(account, QStringLiteral("Checking"), ids))
      << errorMessages().join(u'\n').toStdString();
  // 1000.00 - (-42.17 + 1500.00 - 250.00)
  EXPECT_DOUBLE_EQ(
      value(QStringLiteral("SELECT InitialBalance FROM Accounts WHERE ID = ?"), {account}).toDouble(),
      -207.83);
  // The texts are joined into one string, so a second message would make the comparison fail as
  // surely as a wrong word would.
  QStringList said;
  for (const auto& m : prompts->messages()) said << m.text;
  EXPECT_EQ(said.join(u'|').toStdString(),
            "The opening balance of \"Checking\" was changed from $ 0.00 to $ -207.83, so that "
            "the account's balance agrees with the statement's closing balance of $ 1,000.00.");

  // The account now holds three rows. A different closing balance must therefore leave the opening
  // balance at -207.83 and add no message to the one already there.
  server.ledgerBalance = QStringLiteral("900.00");
  ASSERT_TRUE(ImportDirectConnect(account, QStringLiteral("Checking"), ids));
  EXPECT_EQ(prompts->messages().size(), 1);
  EXPECT_DOUBLE_EQ(
      value(QStringLiteral("SELECT InitialBalance FROM Accounts WHERE ID = ?"), {account}).toDouble(),
      -207.83);
}

// A reply read past damage in its markup (after the repeats that let its stray end tags
// through) is stored, and the end says how it was read, in the words of a damaged file.
TEST_F(DirectConnectTest, aDamagedStatementIsStoredAndSaysHowItWasRead) {
  const qint64 account = addLinkedAccount(addConnection());
  // This reply stays damaged however often it is asked for, unlike unbalancedReplies, which spoils
  // a set number of replies and then lets a whole one through.
  server.hostile = OfxServer::Hostile::UnbalancedTags;
  QList<qint64> ids;
  ASSERT_TRUE(ImportDirectConnect(account, QStringLiteral("Checking"), ids))
      << errorMessages().join(u'\n').toStdString();
  EXPECT_EQ(ids.size(), 3);
  // The download succeeded, so the note about the damage goes to the prompts as a message and not
  // to the error window.
  EXPECT_TRUE(host.errors.isEmpty());
  QStringList said;
  for (const auto& m : prompts->messages()) said << m.text;
  // The remarks stand in one message, separated by semicolons: two end tags without a start, and
  // one list without an end that was closed by the element around it.
  EXPECT_EQ(said.join(u'|').toStdString(),
            "The file is damaged, and its transactions were read as follows: the end tag "
            "</STMTTRN> closes nothing and was passed over; the end tag </BANKACCTFROM> closes "
            "nothing and was passed over; <BANKTRANLIST> has no end tag and was taken to end "
            "with </STMTRS>. Compare them with the institution's statement.");
}

TEST_F(DirectConnectTest, aDownloadedInvestmentStatementStoresItsTradesAndSecurities) {
  // The account type given to the link decides which statement is asked for. INVESTMENT has to
  // lead to an investment statement request, which is checked on the last request below.
  const qint64 account = addLinkedAccount(addConnection(), QStringLiteral("Brokerage"),
                                          QStringLiteral("INVESTMENT"), QStringLiteral("2002"));
  insert(QStringLiteral("UPDATE Accounts SET Type = 6 WHERE ID = ?"), {account});
  Platform::Clock::setNow(QDateTime(QDate(2025, 3, 15), QTime(10, 0)));
  QList<qint64> ids;
  ASSERT_TRUE(ImportDirectConnect(account, QStringLiteral("Brokerage"), ids))
      << errorMessages().join(u'\n').toStdString();
  EXPECT_TRUE(server.requests().last().contains("<INVSTMTRQ>"));
  // The server's one buy: 10 shares at 185.25 with 4.95 of commission, a total of 1,857.45.
  ASSERT_EQ(ids.size(), 1);
  EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Transactions WHERE AccountID = ? AND "
                                 "InvestmentTransaction = 1"),
                  {account}),
            1);
  // Quantity, price and fee are checked apart, because the total alone would not show a commission
  // folded into the price: 10 x 185.25 + 4.95 = 1857.45.
  EXPECT_DOUBLE_EQ(value(QStringLiteral("SELECT InvestmentQuantity FROM Transactions WHERE ID = ?"),
                         {ids[0]}).toDouble(), 10);
  EXPECT_DOUBLE_EQ(value(QStringLiteral("SELECT InvestmentPrice FROM Transactions WHERE ID = ?"),
                         {ids[0]}).toDouble(), 185.25);
  EXPECT_DOUBLE_EQ(value(QStringLiteral("SELECT InvestmentFee FROM Transactions WHERE ID = ?"),
                         {ids[0]}).toDouble(), 4.95);
  // The inner join finds a row only if the security was stored too and the trade points to it, so
  // this covers both in one query.
  EXPECT_EQ(value(QStringLiteral("SELECT i.Symbol FROM Transactions t JOIN Investments i ON "
                                 "i.ID = t.InvestmentID WHERE t.ID = ?"),
                  {ids[0]}).toString(),
            u"ORCH");
  // Downloaded again, nothing comes in twice.
  QList<qint64> again;
  // Trades are recognised on a second download just as bank transactions are.
  ASSERT_TRUE(ImportDirectConnect(account, QStringLiteral("Brokerage"), again));
  EXPECT_TRUE(again.isEmpty());
}

TEST_F(DirectConnectTest, aRefusedStatementNamesTheAccountAndChangesNothing) {
  const qint64 account = addLinkedAccount(addConnection());
  // A known last date is planted first. Had the refused download moved it, the next request would
  // start too late and could skip what was never received.
  db->SQLExecuteSafe(QStringLiteral("UPDATE Accounts SET OfxLastDate = '2025-01-01' WHERE ID = ?"),
                     {account}, Data::CommitFlag::No);
  server.hostile = OfxServer::Hostile::TransactionError;
  QList<qint64> ids;
  EXPECT_FALSE(ImportDirectConnect(account, QStringLiteral("My checking"), ids));
  EXPECT_TRUE(ids.isEmpty());
  ASSERT_EQ(host.errors.size(), 1);
  const QString m = host.errors[0].message;
  // A statement's message carries the account name given by the caller, in brackets, where the
  // profile's message has the general connection text.
  EXPECT_TRUE(m.startsWith(u"The following error occurred while connecting to your financial "
                           u"institution (My checking):\n\n"))
      << m.toStdString();
  EXPECT_TRUE(m.contains(u"OFX server error (2000)"));
  // The number in brackets closes the message. A refused sign-on ends in (2) in the test that
  // follows, a refused statement in (3).
  EXPECT_TRUE(m.endsWith(u" (3)"));
  EXPECT_EQ(host.errors[0].method, u"ImportExport.OfxImport.GetStatement");
  // The count runs over the whole table, so a row stored under a wrong account would be noticed as
  // well.
  EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Transactions")), 0);
  EXPECT_EQ(value(QStringLiteral("SELECT OfxLastDate FROM Accounts WHERE ID = ?"), {account})
                .toString(),
            u"2025-01-01");
}

// A server's own status text reaches the error window as every server's text does: its first
// 200 characters, with escapes, bidi overrides and line separators blanked; for the profile as
// for a statement.
TEST_F(DirectConnectTest, aServersStatusMessageIsQuotedShortAndBlanked) {
  const qint64 account = addLinkedAccount(addConnection());
  server.hostile = OfxServer::Hostile::SignonError;
  // In UTF-8, which carries every character.
  server.dialect = OfxServer::Dialect::Xml;
  // An escape character opens two terminal sequences, a bidi override and two separators sit
  // between the words, and 1,048,576 letters follow, so that both the blanking and the cut are put
  // to work.
  server.signonMessage = QStringLiteral("\x1b[2J\x1b[31mCall us\u202Egnp.exe\u2028now\u2029") +
                         QString(1 << 20, u'x');
  // Each blanked character becomes one space. The two spaces after the bracket are the ordinary
  // separator and the first escape. The printable rest of a sequence, such as "[2J", stays.
  const QString quoted =
      QStringLiteral("OFX server error (15500)  [2J [31mCall us gnp.exe now ") + QString(200, u'x');
  // The limit counts the program's own prefix too: 54 characters come before the first x, so 146
  // of them fit into the 200, and an ellipsis marks the cut.
  const QString excerpt = quoted.left(200) + QChar(0x2026);
  // The requests are held as functions so that the loop can empty the error list before it runs
  // each one.
  const struct {
    const char* what;
    std::function<bool()> request;
    QString message;
  } cases[] = {
      {"profile", [&] { return askProfile(server.url(), QStringLiteral("102")).ok; },
       ConnectionErrorText() + QStringLiteral("\n\n") + excerpt},
      {"statement",
       [&] {
         QList<qint64> ids;
         return ImportDirectConnect(account, QStringLiteral("Checking"), ids);
       },
       QStringLiteral("The following error occurred while connecting to your financial "
                      "institution (Checking):\n\n") +
           excerpt + QStringLiteral(" (2)")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Without this the second case would still see the error of the first and the count of one
    // would fail.
    host.errors.clear();
    EXPECT_FALSE(c.request());
    ASSERT_EQ(host.errors.size(), 1);
    EXPECT_EQ(host.errors[0].message.toStdString(), c.message.toStdString());
  }
}

TEST_F(DirectConnectTest, unbalancedRepliesAreAskedAgainAtMostFiveTimes) {
  const qint64 account = addLinkedAccount(addConnection());
  // Two spoiled replies and then a whole one: three requests in all, no error shown, and the three
  // transactions stored as usual.
  server.unbalancedReplies = 2;
  QList<qint64> ids;
  EXPECT_TRUE(ImportDirectConnect(account, QStringLiteral("Checking"), ids));
  EXPECT_EQ(server.requests().size(), 3);
  EXPECT_TRUE(host.errors.isEmpty());
  EXPECT_EQ(ids.size(), 3);

  // More spoiled replies than the program is willing to ask for, so that its own limit ends the
  // attempts and not the server.
  server.unbalancedReplies = 9;
  EXPECT_FALSE(ImportDirectConnect(account, QStringLiteral("Checking"), ids));
  // The server's list keeps growing, so the three requests from before are counted in. This call
  // adds its first try and kMaxTagRepeats repeats.
  EXPECT_EQ(server.requests().size(), 3 + 1 + kMaxTagRepeats);
  ASSERT_EQ(host.errors.size(), 1);
  // Only after the last repeat is the failure shown, and then once, not once for each try.
  EXPECT_TRUE(host.errors[0].message.contains(u"unbalanced element tag"));
}

TEST_F(DirectConnectTest, brokenServersAndPlainAddressesEndInOneMessage) {
  const struct {
    OfxServer::Hostile hostile;
    bool plainAddress;
  } cases[] = {{OfxServer::Hostile::HttpError, false},
               {OfxServer::Hostile::NotOfx, false},
               {OfxServer::Hostile::Drop, false},
               {OfxServer::Hostile::Huge, false},
               {OfxServer::Hostile::None, true}};
  server.hugeBytes = qint64(20) << 20;  // past the 16 MiB a reply may hold
  for (const auto& c : cases) {
    host.errors.clear();
    server.hostile = c.hostile;
    // Requests of earlier cases stay in the server's list, so the plain address is judged by the
    // difference and not by an empty list.
    const qsizetype before = server.requests().size();
    QString url = server.url();
    // Only the scheme changes. The address is turned down before anything is sent, so the user
    // name and password never leave the program unencrypted.
    if (c.plainAddress) url.replace(QStringLiteral("https://"), QStringLiteral("http://"));
    EXPECT_FALSE(askProfile(url, QStringLiteral("102")).ok) << int(c.hostile);
    // Each kind of failure has to end in exactly one message, with neither silence nor a second
    // window on top.
    EXPECT_EQ(host.errors.size(), 1) << int(c.hostile);
    if (c.plainAddress) {
      EXPECT_EQ(server.requests().size(), before);
    }
  }
}

TEST_F(DirectConnectTest, aServerThatNeverAnswersEndsAtTheTimeOut) {
  // The time limit is a preference in seconds; the smallest whole one keeps the test short while
  // the server holds the connection without answering.
  Preferences::OFXTimeoutSeconds = 1;
  server.hostile = OfxServer::Hostile::Hang;
  EXPECT_FALSE(askProfile(server.url(), QStringLiteral("102")).ok);
  ASSERT_EQ(host.errors.size(), 1);
}

// The user's own Cancel of the wait, while setting up a connection, is said plainly: no error
// window with a report to send.
TEST_F(DirectConnectTest, aCancelledWaitForTheBankIsSaidAsACancelNotAnError) {
  server.hostile = OfxServer::Hostile::Hang;
  // askProfile does not return while the server hangs, so the Escape key has to come from a timer
  // that fires during the wait. It repeats every 50 ms because the progress window may not be up
  // at the first tick.
  QTimer cancel;
  QObject::connect(&cancel, &QTimer::timeout, [] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->objectName() == QLatin1String("DirectConnectProgress") && w->isVisible())
        QTest::keyClick(w, Qt::Key_Escape);
  });
  cancel.start(50);
  EXPECT_FALSE(askProfile(server.url(), QStringLiteral("102")).ok);
  // The timer is stopped before the checks so that no later tick presses Escape in another window.
  cancel.stop();
  EXPECT_TRUE(host.errors.isEmpty());
  ASSERT_EQ(prompts->messages().size(), 1);
  EXPECT_EQ(prompts->messages()[0].text,
            u"The connection to your financial institution was cancelled before it answered.");
}

TEST_F(DirectConnectTest, anAccountsBillPayPayeesAndPaymentsGoThroughItsConnection) {
  const qint64 account = addLinkedAccount(addConnection(QStringLiteral("211")));
  QStringList l[11];
  // The lists are appended to: one entry there already stays first.
  for (QStringList& list : l) list << QStringLiteral("old");
  ASSERT_TRUE(GetPayees(account, l[0], l[1], l[2], l[3], l[4], l[5], l[6], l[7], l[8], l[9], l[10]));
  // The arrays run side by side: the same index in each list belongs to the same payee, with
  // identifiers in the first, names in the second and cities in the sixth.
  ASSERT_EQ(l[1], (QStringList{"old", "Electric Company"}));
  EXPECT_EQ(l[0][1], u"P1");
  EXPECT_EQ(l[5][1], u"Springfield");
  EXPECT_TRUE(server.requests().last().contains("<REFRESH>Y"));

  // The name holds an ampersand and what looks like an end tag. The return value is the identifier
  // the bank gave the new payee.
  EXPECT_EQ(AddOfxPayee(account, QStringLiteral("Water & Sewer </NAME><X>"),
                        QStringLiteral("2 Elm"), {}, {}, QStringLiteral("Springfield"),
                        QStringLiteral("IL"), QStringLiteral("62701"), {},
                        QStringLiteral("2175550199"), QStringLiteral("W-9")),
            u"P2");
  const QByteArray add = server.requests().last();
  // The characters with a meaning in markup are escaped, so the typed text cannot close the NAME
  // element and add one of its own.
  EXPECT_TRUE(add.contains("<NAME>Water &amp; Sewer &lt;/NAME&gt;&lt;X&gt;</NAME>")) << add.constData();
  EXPECT_TRUE(ModifyOfxPayee(account, QStringLiteral("P2"), QStringLiteral("Water Board"), {}, {},
                             {}, QStringLiteral("Springfield"), QStringLiteral("IL"),
                             QStringLiteral("62701"), {}, {}, QStringLiteral("W-9")));

  // The typed amount in the user's form reaches the bank as a plain number.
  ASSERT_TRUE(PayBillOnline(account, QStringLiteral("p2"), QStringLiteral("W-9"),
                            QStringLiteral("March"), QStringLiteral("1,234.56"),
                            QDate(2024, 3, 5)));
  // The payment is the last request because the payee list is asked for before it, to find the
  // payee's details.
  const QByteArray pay = server.requests().last();
  EXPECT_TRUE(pay.contains("<TRNAMT>1234.56")) << pay.constData();
  EXPECT_TRUE(pay.contains("<DTDUE>20240305"));
  EXPECT_TRUE(pay.contains("<PAYEELSTID>p2"));
  EXPECT_TRUE(pay.contains("<NAME>Water Board"));

  // Again lists side by side, with the payment's server identifier in the last one; that is the
  // value that changing and cancelling a payment need.
  QStringList p[7];
  ASSERT_TRUE(GetOnlinePayments(account, p[0], p[1], p[2], p[3], p[4], p[5], p[6]));
  ASSERT_EQ(p[6], QStringList{"PMT1"});
  EXPECT_EQ(p[3], QStringList{"25.00"});
  EXPECT_EQ(p[4], QStringList{"02/01/2025 12:00:00 AM"});
  EXPECT_EQ(p[5], QStringList{"WILLPROCESSON"});
  EXPECT_EQ(p[2], QStringList{"ACCT-PMT1"});
  // In OFX a token of 0 asks for everything from the beginning, not just for what changed since an
  // earlier exchange.
  EXPECT_TRUE(server.requests().last().contains("<TOKEN>0"));
  EXPECT_TRUE(ModifyOnlineBill(account, QStringLiteral("PMT1"), QStringLiteral("P2"),
                               QStringLiteral("W-9"), {}, QStringLiteral("40"),
                               QDate(2024, 12, 31)));
  EXPECT_TRUE(server.requests().last().contains("<SRVRTID>PMT1"));
  EXPECT_TRUE(CancelOnlinePayment(account, QStringLiteral("PMT1")));
  EXPECT_TRUE(DeleteOfxPayee(account, QStringLiteral("P2")));
  // One check covers all the calls above, since the error list is never emptied in this test.
  EXPECT_TRUE(host.errors.isEmpty()) << errorMessages().join(u'\n').toStdString();

  // A payee the bank does not list is paid nothing.
  const qsizetype sent = server.requests().size();
  EXPECT_FALSE(PayBillOnline(account, QStringLiteral("P9"), {}, {}, QStringLiteral("1"),
                             QDate(2024, 3, 5)));
  EXPECT_EQ(server.requests().size(), sent + 1);  // the payee list only
}

TEST_F(DirectConnectTest, anAccountWithoutBillPayAddressAsksNothingAndSaysNothing) {
  const qint64 connection = addConnection();
  // There is no WHERE clause, so every connection in the test's file loses its bill-pay address.
  db->SQLExecuteSafe(QStringLiteral("UPDATE OFXConnections SET BillPayURL = ''"),
                     Data::CommitFlag::No);
  const qint64 linked = addLinkedAccount(connection);
  const qint64 unlinked = insert(QStringLiteral("INSERT INTO Accounts (Name, Type) VALUES ('Cash', 0)"));
  // A connection without the address and an account without a connection are treated alike: the
  // call fails quietly before anything is sent.
  for (qint64 account : {linked, unlinked}) {
    QStringList l[11];
    // AddOfxPayee returns an identifier and so cannot return false; "-1" is its answer when no
    // payee was added.
    EXPECT_EQ(AddOfxPayee(account, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}), u"-1");
    EXPECT_FALSE(DeleteOfxPayee(account, QStringLiteral("P1")));
    EXPECT_FALSE(GetPayees(account, l[0], l[1], l[2], l[3], l[4], l[5], l[6], l[7], l[8], l[9], l[10]));
    EXPECT_FALSE(PayBillOnline(account, QStringLiteral("P1"), {}, {}, QStringLiteral("1"), QDate(2024, 1, 1)));
    EXPECT_FALSE(CancelOnlinePayment(account, QStringLiteral("PMT1")));
    EXPECT_TRUE(l[0].isEmpty());
  }
  EXPECT_TRUE(server.requests().isEmpty());
  EXPECT_TRUE(host.errors.isEmpty());
}

TEST_F(DirectConnectTest, aValueWithAControlCharacterIsNeverSent) {
  const qint64 account = addLinkedAccount(addConnection());
  // The line break stops the request before it is sent. The answer "-1" is the same as for an
  // account without bill pay, but here the error is reported, because the user typed something
  // that can be put right.
  EXPECT_EQ(AddOfxPayee(account, QStringLiteral("Two\nlines"), {}, {}, {}, {}, {}, {}, {}, {}, {}),
            u"-1");
  EXPECT_TRUE(server.requests().isEmpty());
  ASSERT_EQ(host.errors.size(), 1);
  EXPECT_EQ(host.errors[0].method, u"ImportExport.OfxImport.AddPayee");
}

}  // namespace
