// The keychain layer: one item per service and account, bytes kept exactly, replaced in place
// and removed; the same rules hold for the memory backend that tests of windows use. The real
// store runs under tests/with-private-keyring.sh (its own ctest entry), where the Secret
// Service's collection is counted over D-Bus to see that a replaced password is no second item.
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

TEST(KeychainLayer, theSecretServiceKeepsOneItemPerServiceAndAccount) {
  if (!underPrivateKeyring()) GTEST_SKIP() << "runs under tests/with-private-keyring.sh";
  ASSERT_GE(secretServiceItems(), 0);
  checkItemRules(secretServiceItems);
}

TEST(KeychainLayer, theMemoryBackendKeepsTheSameRulesAndCanBeUnavailable) {
  K::MemoryBackend memory;
  K::setBackend(&memory);
  checkItemRules([&] { return int(memory.items.size()); });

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
