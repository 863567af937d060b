// The keychain operations against a real Secret Service (gnome-keyring in a private D-Bus
// session, see tests/with-private-keyring.sh), and without any: then nothing is remembered,
// the caller hears so, and no file appears in its place.
#include <gtest/gtest.h>

#include <QDirIterator>

#include "TestSupport.h"
#include "app/App.h"
#include "platform/keychain/Keychain.h"

namespace {

// Only the presence of the variable counts; setting it to an empty value enables these tests as
// well.
bool underPrivateKeyring() { return qEnvironmentVariableIsSet("CW_TEST_SECRET_SERVICE"); }
bool withoutSecretService() { return qEnvironmentVariableIsSet("CW_TEST_NO_SECRET_SERVICE"); }

class KeychainTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!underPrivateKeyring()) GTEST_SKIP() << "runs under tests/with-private-keyring.sh";
    // The keyring outlives a single test, so the items used here are removed first. This relies on
    // deleting an absent item being harmless, which the first test checks.
    for (const auto& [s, a] :
         {std::pair{"CoinwickCloud", "CoinwickCloud"}, std::pair{"A", "B"}, std::pair{"B", "A"}})
      app().KeychainDeleteItem(s, a);
  }
  // Asks the platform layer directly, because KeychainGetPassword answers an empty string both for
  // an absent item and for a stored empty password.
  static bool exists(const QString& service, const QString& account) {
    return Platform::Keychain::FindGenericPassword(service, account).has_value();
  }
};

TEST_F(KeychainTest, getAndDeleteOfAnAbsentItemChangeNothing) {
  EXPECT_EQ(app().KeychainGetPassword("CoinwickCloud", "CoinwickCloud"), QString());
  EXPECT_FALSE(exists("CoinwickCloud", "CoinwickCloud"));
  EXPECT_NO_THROW(app().KeychainDeleteItem("CoinwickCloud", "CoinwickCloud"));
}

TEST_F(KeychainTest, aStoredPasswordReadsBackExactlyAndIsReplacedOrDeleted) {
  // Characters of one to three UTF-8 bytes, so that a lossy conversion on the way in or out would
  // show. The byte comparison below pins the stored form to UTF-8.
  const QString password = QStringLiteral("pässwörd € 密码");
  app().KeychainSetPassword("CoinwickCloud", "CoinwickCloud", password);
  EXPECT_EQ(app().KeychainGetPassword("CoinwickCloud", "CoinwickCloud"), password);
  EXPECT_EQ(*Platform::Keychain::FindGenericPassword("CoinwickCloud", "CoinwickCloud"),
            password.toUtf8());

  app().KeychainSetPassword("CoinwickCloud", "CoinwickCloud", password);  // the same: no change
  EXPECT_EQ(app().KeychainGetPassword("CoinwickCloud", "CoinwickCloud"), password);
  app().KeychainSetPassword("CoinwickCloud", "CoinwickCloud", "second");
  EXPECT_EQ(app().KeychainGetPassword("CoinwickCloud", "CoinwickCloud"), QStringLiteral("second"));

  app().KeychainDeleteItem("CoinwickCloud", "CoinwickCloud");
  EXPECT_FALSE(exists("CoinwickCloud", "CoinwickCloud"));
  EXPECT_EQ(app().KeychainGetPassword("CoinwickCloud", "CoinwickCloud"), QString());
}

TEST_F(KeychainTest, serviceAndAccountAreTwoAttributesAndAnEmptyPasswordReadsEmpty) {
  // The same two names in swapped roles: a lookup that ignored which one is the service would find
  // this item under B, A.
  app().KeychainSetPassword("A", "B", "ab");
  EXPECT_FALSE(exists("B", "A"));
  EXPECT_EQ(app().KeychainGetPassword("B", "A"), QString());
  app().KeychainSetPassword("B", "A", "");
  // An empty password is still a stored item; only this existence check tells it from no item at
  // all, since both read back as empty.
  EXPECT_TRUE(exists("B", "A"));
  EXPECT_EQ(app().KeychainGetPassword("B", "A"), QString());
  EXPECT_EQ(app().KeychainGetPassword("A", "B"), QStringLiteral("ab"));
}

class KeychainUnavailableTest : public TestSupport::IsolatedTest {
 protected:
  void SetUp() override {
    if (!withoutSecretService())
      GTEST_SKIP() << "runs with no session bus (CW_TEST_NO_SECRET_SERVICE, see CMakeLists)";
    IsolatedTest::SetUp();
  }
  static QStringList filesUnderHome() {
    // Hidden is needed because Files alone skips dot files, a likely place for a password written
    // as a fallback.
    QStringList out;
    QDirIterator it(QDir::homePath(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) out << it.next();
    return out;
  }
};

TEST_F(KeychainUnavailableTest, nothingIsRememberedTheCallerHearsSoAndNoFileTakesItsPlace) {
  const QStringList before = filesUnderHome();
  // A try block instead of EXPECT_THROW, because the caught exception is examined and then handed
  // to the unhandled-error handler.
  try {
    app().KeychainSetPassword("CoinwickCloud", "CoinwickCloud", "secret");
    FAIL() << "storing without a secret service must raise";
  } catch (const Platform::Keychain::KeychainException& e) {
    EXPECT_TRUE(e.Message.contains("no password is remembered")) << e.Message.toStdString();
    // Uncaught by the cloud window, it reaches the unhandled-error report, which says so.
    EXPECT_TRUE(app().Event_UnhandledException(&e));
    // Fatal, because first() below needs an entry. Exactly one error may be shown, with the
    // exception's type name ahead of its message.
    ASSERT_EQ(prompts->errors().size(), 1);
    EXPECT_TRUE(prompts->errors().first().errorRequest.message.startsWith(
        "Unhandled Exception: KeychainException - "))
        << prompts->errors().first().errorRequest.message.toStdString();
  }
  // Reading raises too. With a working service an absent item reads as empty, so the caller can
  // tell "nothing stored" from "no service".
  EXPECT_THROW(app().KeychainGetPassword("CoinwickCloud", "CoinwickCloud"),
               Platform::Keychain::KeychainException);
  // Comparing the lists finds only files that were added or removed. The loop below reads the
  // contents as well, so a password written into an existing file is also noticed.
  EXPECT_EQ(filesUnderHome(), before);
  for (const QString& f : filesUnderHome()) {
    QFile file(f);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_FALSE(file.readAll().contains("secret")) << f.toStdString();
  }
}

}  // namespace
