// A password an earlier edition kept for a login alone, in the desktop's own keychain (a private
// Secret Service), and data files another could have made: opened as the user opens a file and
// downloaded from the local OFX server, the password goes only to a host the user confirmed, and
// no open ever loses it.
#include <gtest/gtest.h>

#include "../../../mainwindow/WindowLifeFixture.h"
#include "HttpsTestServer.h"
#include "OfxServer.h"
#include "core/strings/Strings.h"
#include "datawindows/EnterPasswordWindow.h"
#include "online/directconnect/AccountOperations.h"
#include "online/directconnect/OfxLibrary.h"
#include "platform/keychain/Keychain.h"
#include "platform/services/Clock.h"
#include "ui/WindowOpening.h"
#include "ui/controls/ButtonBars.h"
#include "ui/controls/CustomPasswordControl.h"

namespace {

const QString kService = QStringLiteral("Coinwick Direct Connect");
const QString kEarlier = QStringLiteral("ann@Org/123");
const QByteArray kPassword = "s3cret-pass";

class KeychainMoveTest : public ProgramWindowsTest {
 protected:
  void SetUp() override {
    ProgramWindowsTest::SetUp();
    if (!qEnvironmentVariableIsSet("CW_TEST_SECRET_SERVICE"))
      GTEST_SKIP() << "runs under tests/with-private-keyring.sh";
    Platform::Keychain::setBackend(nullptr);
    Preferences::OFXCertificateAuthorities = TestSupport::TestPki::instance()->caCertificatePath;
    Preferences::OFXTimeoutSeconds = 20;
    DirectConnect::library().TryProfileAgainClientUId = false;
    server.user = QStringLiteral("ann");
    server.password = QString::fromUtf8(kPassword);
    server.fiOrg = QStringLiteral("Org");
    server.fiId = QStringLiteral("123");
    ASSERT_TRUE(server.start());
    Platform::Clock::setNow(QDateTime(QDate(2025, 3, 15), QTime(10, 0)));
    for (const QString& account : {kEarlier, QStringLiteral("ann@Org/123 127.0.0.1"),
                                   QStringLiteral("ann@Org/123 localhost")})
      Platform::Keychain::DeleteGenericPassword(kService, account);
    Platform::Keychain::StoreGenericPassword(kService, kEarlier, kPassword);
  }
  void TearDown() override {
    Platform::Clock::reset();
    DirectConnect::setLibrary(nullptr);
    ProgramWindowsTest::TearDown();
  }
  static std::optional<QByteArray> kept(const QString& account) {
    return Platform::Keychain::FindGenericPassword(kService, account);
  }
  // A data file someone else made: a connection of ann at Org/123 to each address, with a
  // linked checking account each, and no password of its own.
  QString craftedFile(const QStringList& urls, const QString& fiId = QStringLiteral("123")) {
    const QString path = makeDataFile(QStringLiteral("Crafted.cwd"));
    Data::CWDatabase file;
    file.setDatabaseFile(path);
    EXPECT_TRUE(file.Connect());
    for (int i = 0; i < urls.size(); ++i) {
      const QString url = urls[i];
      file.SQLExecuteSafe(
          QStringLiteral("INSERT INTO OFXConnections (Name, User, Password, BankURL, "
                         "CreditCardURL, InvestmentURL, BillPayURL, FiOrg, FiId, FiVer) VALUES "
                         "('Bank', 'ann', '', ?, ?, ?, ?, 'Org', ?, '102')"),
          {url, url, url, url, fiId}, Data::CommitFlag::Yes);
      const qint64 connection = file.LastRowID();
      file.SQLExecuteSafe(
          QStringLiteral("INSERT INTO Accounts (Name, Type, OFXConnectionID, OfxAccountNumber, "
                         "OfxRoutingNumber, OfxBankAccountType, OfxAccountServiceType, CurrencyID) "
                         "VALUES (?, 0, ?, '1001', '021000021', 'CHECKING', 'BANKING', "
                         "(SELECT ID FROM Currencies WHERE BaseCurrency = 1))"),
          {QStringLiteral("Online %1").arg(i + 1), connection}, Data::CommitFlag::Yes);
    }
    file.Close();
    return path;
  }
  qint64 accountNamed(const QString& name) {
    return app().MainDatabase->SelectValue(QStringLiteral("SELECT ID FROM Accounts WHERE Name = ?"),
                                           {name})
        .toLongLong();
  }
  bool download(const QString& account) {
    QList<qint64> ids;
    return DirectConnect::ImportDirectConnect(accountNamed(account), account, ids);
  }
  int passwordsSent() const {
    int n = 0;
    for (const QByteArray& r : server.requests()) n += r.contains("<USERPASS>" + kPassword);
    return n;
  }
  // The password window as the user meets it: what it names, and the password typed (none:
  // Cancel).
  void answerPasswordWindow() {
    handler = std::make_unique<UI::ScopedModalHandler>([this](QWidget* shown) {
      auto* prompt = qobject_cast<EnterPasswordWindow*>(shown);
      ASSERT_TRUE(prompt) << shown->metaObject()->className();
      passwordWindows << prompt->FilenameLabel->text();
      const QString shots = qEnvironmentVariable("CW_SHOTS");
      if (!shots.isEmpty())
        prompt->grab().save(shots + QStringLiteral("/password-%1.png").arg(passwordWindows.size()));
      if (!typed) return prompt->OKCancelButtonsContainer1->CancelButton()->click();
      QTest::keyClicks(prompt->PasswordField->PasswordField(), *typed);
      prompt->OKCancelButtonsContainer1->OKButton()->click();
    });
  }
  static QString question(const char* host) {
    return QString::fromUtf8("This computer keeps a password for “ann” at Org from an earlier "
                             "version, which was never sent to %1. Send it to %1?")
        .arg(QLatin1String(host));
  }

  TestServers::OfxServer server;
  std::unique_ptr<UI::ScopedModalHandler> handler;
  QStringList passwordWindows;
  std::optional<QString> typed;
};

TEST_F(KeychainMoveTest, aKeptPasswordGoesToTheHostOfAFileOnlyWhenTheUserSaysSo) {
  app().LastFile = craftedFile({server.url()});
  startWindow();
  ASSERT_TRUE(app().MainDatabase);
  // Opening moves nothing: the file alone does not say its host is the one the password was for.
  EXPECT_EQ(kept(kEarlier), kPassword);
  EXPECT_FALSE(kept(QStringLiteral("ann@Org/123 127.0.0.1")));

  // The download asks first, No the default; No sends nothing, and the password question that
  // follows names the host too.
  answerPasswordWindow();
  prompts->answerNo();
  EXPECT_FALSE(download(QStringLiteral("Online 1")));
  EXPECT_TRUE(server.requests().isEmpty());
  const auto messages = prompts->messages();
  ASSERT_FALSE(messages.isEmpty());
  EXPECT_EQ(messages.first().text, question("127.0.0.1"));
  EXPECT_EQ(messages.first().messageRequest.defaultButton, 1);
  EXPECT_EQ(passwordWindows, QStringList{QString::fromUtf8("“ann” at Org, sent to 127.0.0.1")});
  EXPECT_EQ(kept(kEarlier), kPassword);

  // Yes: it goes there, and is kept for that host from now on, asked no more.
  prompts->answerYes();
  EXPECT_TRUE(download(QStringLiteral("Online 1")));
  EXPECT_EQ(passwordsSent(), 1);
  EXPECT_EQ(kept(QStringLiteral("ann@Org/123 127.0.0.1")), kPassword);
  EXPECT_FALSE(kept(kEarlier));
  const qsizetype asked = prompts->asked.size();
  EXPECT_TRUE(download(QStringLiteral("Online 1")));
  EXPECT_EQ(prompts->asked.size(), asked);
  EXPECT_EQ(passwordWindows.size(), 1);
  EXPECT_EQ(passwordsSent(), 2);
}

TEST_F(KeychainMoveTest, oneLoginOnTwoHostsKeepsItsPasswordThroughTheOpen) {
  const QString port = QString::number(QUrl(server.url()).port());
  app().LastFile =
      craftedFile({server.url(), QStringLiteral("https://localhost:%1/ofx").arg(port)});
  answerPasswordWindow();
  startWindow();
  ASSERT_TRUE(app().MainDatabase);
  EXPECT_EQ(kept(kEarlier), kPassword);

  // Confirmed for one host, it is kept there; the other host asks for it, naming itself.
  prompts->answerYes();
  EXPECT_TRUE(download(QStringLiteral("Online 1")));
  EXPECT_EQ(kept(QStringLiteral("ann@Org/123 127.0.0.1")), kPassword);
  EXPECT_TRUE(passwordWindows.isEmpty());
  typed = QString::fromUtf8(kPassword);
  EXPECT_TRUE(download(QStringLiteral("Online 2")));
  EXPECT_EQ(passwordWindows, QStringList{QString::fromUtf8("“ann” at Org, sent to localhost")});
  EXPECT_EQ(kept(QStringLiteral("ann@Org/123 localhost")), kPassword);
  EXPECT_EQ(passwordsSent(), 2);
}

// The user's own item for ann at Org/123 on localhost, and a file whose FiId holds a blank and
// that host: its earlier naming spells the user's item. Its download never offers that password
// as an earlier version's, never sends it, and no look-up of the file's connection removes the
// item, whether the file's own item is empty or holds the same password.
TEST_F(KeychainMoveTest, aFileWhoseFiIdSpellsAnotherItemNeverReachesIt) {
  const QString own = QStringLiteral("ann@Org/123 localhost");
  const QString files = QStringLiteral("ann@Org/123 localhost 127.0.0.1");
  Platform::Keychain::DeleteGenericPassword(kService, kEarlier);
  Platform::Keychain::DeleteGenericPassword(kService, files);
  Platform::Keychain::StoreGenericPassword(kService, own, kPassword);
  server.fiId = QStringLiteral("123 localhost");
  app().LastFile = craftedFile({server.url()}, QStringLiteral("123 localhost"));
  answerPasswordWindow();
  startWindow();
  ASSERT_TRUE(app().MainDatabase);
  EXPECT_EQ(kept(own), kPassword);

  // Yes to whatever is asked: only the password window comes, and Cancel sends nothing.
  prompts->answerYes();
  EXPECT_FALSE(download(QStringLiteral("Online 1")));
  for (const auto& m : prompts->messages()) EXPECT_NE(m.text, question("127.0.0.1"));
  EXPECT_EQ(passwordWindows, QStringList{QString::fromUtf8("“ann” at Org, sent to 127.0.0.1")});
  EXPECT_EQ(passwordsSent(), 0);
  EXPECT_EQ(kept(own), kPassword);
  EXPECT_FALSE(kept(files));

  // The file's connection kept the same password for its own host: its downloads leave the
  // user's item where it is.
  Platform::Keychain::StoreGenericPassword(kService, files, kPassword);
  EXPECT_TRUE(download(QStringLiteral("Online 1")));
  EXPECT_TRUE(download(QStringLiteral("Online 1")));
  EXPECT_EQ(passwordsSent(), 2);
  EXPECT_EQ(kept(own), kPassword);
  Platform::Keychain::DeleteGenericPassword(kService, own);
  Platform::Keychain::DeleteGenericPassword(kService, files);
}

// The user's own item for ann at Org/123 on localhost, and a file whose FiId is that FiId and
// host, a zero and more: the system's store reads names as C strings and would take its item for
// the user's. Its download asks for the password as for a login with none kept, Cancel sends
// nothing, and the user's item keeps its password.
TEST_F(KeychainMoveTest, aFileWhoseFiIdHoldsAZeroIsAskedForItsOwnPassword) {
  const QString own = QStringLiteral("ann@Org/123 localhost");
  Platform::Keychain::DeleteGenericPassword(kService, kEarlier);
  Platform::Keychain::StoreGenericPassword(kService, own, kPassword);
  app().LastFile =
      craftedFile({server.url()}, QStringLiteral("123 localhost") + QChar(0) + QStringLiteral("x"));
  answerPasswordWindow();
  startWindow();
  ASSERT_TRUE(app().MainDatabase);

  EXPECT_FALSE(download(QStringLiteral("Online 1")));
  EXPECT_EQ(passwordWindows, QStringList{QString::fromUtf8("“ann” at Org, sent to 127.0.0.1")});
  ASSERT_FALSE(prompts->messages().isEmpty());
  EXPECT_EQ(prompts->messages().last().text,
            Strings::kTheBankLoginHasNoPassword().arg(QStringLiteral("ann"),
                                                      QStringLiteral("Org")));
  EXPECT_TRUE(server.requests().isEmpty());
  EXPECT_EQ(kept(own), kPassword);
  Platform::Keychain::DeleteGenericPassword(kService, own);
}

}  // namespace
