// The keychain layer: one item per service and account, bytes kept exactly, replaced in place
// and removed; the same rules hold for the memory backend that tests of windows use. The real
// store runs under tests/with-private-keyring.sh (its own ctest entry), where the Secret
// Service's collection is counted over D-Bus to see that a replaced password is no second item
// and that a name the store would read as another is never asked for.
#include <gtest/gtest.h>

#include <QProcess>
#include <QRegularExpression>

#include "platform/keychain/Keychain.h"

namespace {

namespace K = Platform::Keychain;

bool underPrivateKeyring() { return qEnvironmentVariableIsSet("CW_TEST_SECRET_SERVICE"); }

// The items of the Secret Service's default collection, or -1 when it cannot be asked.
int secretServiceItems() {
  QProcess p;
  p.start(QStringLiteral("gdbus"),
          {"call", "--session", "--dest", "org.freedesktop.secrets", "--object-path",
           "/org/freedesktop/secrets/aliases/default", "--method",
           "org.freedesktop.DBus.Properties.Get", "org.freedesktop.Secret.Collection", "Items"});
  if (!p.waitForFinished(30000) || p.exitCode() != 0) return -1;
  return int(QString::fromUtf8(p.readAllStandardOutput()).count(QLatin1String("/org/freedesktop/")));
}

// The rules every backend keeps, checked on whichever is installed.
void checkItemRules(const std::function<int()>& itemCount) {
  for (const auto& [s, a] : {std::pair{"Coinwick Test", "me@example.com"},
                             std::pair{"Coinwick Test", "other@example.com"},
                             std::pair{"Coinwick Test 2", "me@example.com"}})
    K::DeleteGenericPassword(s, a);
  const int before = itemCount();

  EXPECT_EQ(K::FindGenericPassword("Coinwick Test", "me@example.com"), std::nullopt);
  EXPECT_FALSE(K::DeleteGenericPassword("Coinwick Test", "me@example.com"));

  const QByteArray bytes("p\xC3\xA4ss \x00\x01\xFF end", 14);
  K::StoreGenericPassword("Coinwick Test", "me@example.com", "first");
  K::StoreGenericPassword("Coinwick Test", "me@example.com", bytes);  // replaces it
  K::StoreGenericPassword("Coinwick Test", "other@example.com", "other");
  K::StoreGenericPassword("Coinwick Test 2", "me@example.com", "");
  EXPECT_EQ(itemCount(), before + 3);

  EXPECT_EQ(K::FindGenericPassword("Coinwick Test", "me@example.com"), bytes);
  EXPECT_EQ(K::FindGenericPassword("Coinwick Test", "other@example.com"), QByteArray("other"));
  // An empty password is an item that holds nothing, not a missing one.
  EXPECT_EQ(K::FindGenericPassword("Coinwick Test 2", "me@example.com"), QByteArray());
  EXPECT_EQ(K::FindGenericPassword("Coinwick Test 2", "other@example.com"), std::nullopt);

  EXPECT_TRUE(K::DeleteGenericPassword("Coinwick Test", "me@example.com"));
  EXPECT_EQ(K::FindGenericPassword("Coinwick Test", "me@example.com"), std::nullopt);
  EXPECT_EQ(K::FindGenericPassword("Coinwick Test", "other@example.com"), QByteArray("other"));
  EXPECT_EQ(itemCount(), before + 2);
  K::DeleteGenericPassword("Coinwick Test", "other@example.com");
  K::DeleteGenericPassword("Coinwick Test 2", "me@example.com");
  EXPECT_EQ(itemCount(), before);
}

// What a crafted data file can put into a name, each after the text of the user's own item: the
// store reads names as C strings, so the zero would reach that item. No such name is looked up,
// stored or deleted, as service or as account; a name of other letters, marks and emoji is kept.
void checkRefusedNames(const std::function<int()>& itemCount) {
  const QString service = QStringLiteral("Coinwick Test");
  const QString own = QStringLiteral("ann@Org/123 bank.example");
  const QString kept = QString::fromUtf8("Fräulein \u200F👨\u200D👩\u200D👧 ann");
  K::DeleteGenericPassword(service, own);
  K::DeleteGenericPassword(service, kept);
  const int before = itemCount();
  K::StoreGenericPassword(service, own, "own-pass");
  const struct {
    const char* what;
    QString text;
  } attacks[] = {{"zero", QString(QChar(0)) + u'x'},
                 {"zero at the end", QString(QChar(0))},
                 {"C0 control", QStringLiteral("\x01")},
                 {"escape", QStringLiteral("\x1b[0m")},
                 {"new line", QStringLiteral("\nx")},
                 {"tab", QStringLiteral("\t")},
                 {"DEL", QStringLiteral("\x7f")},
                 {"C1 control", QStringLiteral("\u0085")},
                 {"line separator", QStringLiteral("\u2028")},
                 {"paragraph separator", QStringLiteral("\u2029")},
                 {"half a pair, high", QString(QChar(0xD83D))},
                 {"half a pair, low", QString(QChar(0xDE00)) + u'x'}};
  for (const auto& attack : attacks) {
    SCOPED_TRACE(attack.what);
    const QString name = own + attack.text;
    EXPECT_FALSE(K::IsKeychainName(name));
    for (const auto& [s, a] : {std::pair{service, name}, std::pair{name, own}}) {
      EXPECT_EQ(K::FindGenericPassword(s, a), std::nullopt);
      EXPECT_THROW(K::StoreGenericPassword(s, a, "crafted"), K::KeychainException);
      EXPECT_FALSE(K::DeleteGenericPassword(s, a));
    }
    EXPECT_EQ(K::FindGenericPassword(service, own), QByteArray("own-pass"));
  }
  EXPECT_EQ(itemCount(), before + 1);

  EXPECT_TRUE(K::IsKeychainName(kept));
  K::StoreGenericPassword(service, kept, "kept");
  EXPECT_EQ(K::FindGenericPassword(service, kept), QByteArray("kept"));
  EXPECT_TRUE(K::DeleteGenericPassword(service, kept));
  K::DeleteGenericPassword(service, own);
  EXPECT_EQ(itemCount(), before);
}

TEST(KeychainLayer, theSecretServiceKeepsOneItemPerServiceAndAccount) {
  if (!underPrivateKeyring()) GTEST_SKIP() << "runs under tests/with-private-keyring.sh";
  ASSERT_GE(secretServiceItems(), 0);
  checkItemRules(secretServiceItems);
}

TEST(KeychainLayer, theSecretServiceIsNeverAskedForANameWithAControlCharacter) {
  if (!underPrivateKeyring()) GTEST_SKIP() << "runs under tests/with-private-keyring.sh";
  ASSERT_GE(secretServiceItems(), 0);
  checkRefusedNames(secretServiceItems);
}

TEST(KeychainLayer, theMemoryBackendKeepsTheSameRulesAndCanBeUnavailable) {
  K::MemoryBackend memory;
  K::setBackend(&memory);
  checkItemRules([&] { return int(memory.items.size()); });
  checkRefusedNames([&] { return int(memory.items.size()); });

  memory.available = false;
  try {
    K::StoreGenericPassword("Coinwick Test", "me@example.com", "secret");
    ADD_FAILURE() << "an unavailable store must raise";
  } catch (const K::KeychainException& e) {
    EXPECT_TRUE(e.unavailable);
    EXPECT_TRUE(e.Message.contains(QLatin1String("no password is remembered")));
  }
  EXPECT_THROW(K::FindGenericPassword("Coinwick Test", "me@example.com"), K::KeychainException);
  EXPECT_TRUE(memory.items.isEmpty());
  K::setBackend(nullptr);
}

}  // namespace
