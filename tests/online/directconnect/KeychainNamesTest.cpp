// Every name the program gives a keychain item, with what a crafted data file (or a setting) can
// put into its parts: a Direct Connect login, organisation and FiId, the earlier naming by login
// alone, the bank-connection service's account of a data file, the aggregator's client id. The
// store below reads names as the system's does, as C strings, so a zero reaches the user's own
// item; no such name is read, written or removed, and the user is asked as for a login with no
// password.
#include <gtest/gtest.h>

#include "DirectConnectFixture.h"
#include "app/App.h"
#include "data/DataFiles.h"
#include "mainwindow/MainWindowLife.h"
#include "online/AggregatorPlaid.h"

namespace {

namespace K = Platform::Keychain;

// Items kept in memory under their names cut at the first zero, as a C string reads them; every
// call is counted.
class CStringStore : public K::MemoryBackend {
 public:
  std::optional<QByteArray> find(const QString& service, const QString& account) override {
    ++calls;
    return MemoryBackend::find(cut(service), cut(account));
  }
  void store(const QString& service, const QString& account, const QByteArray& data) override {
    ++calls;
    MemoryBackend::store(cut(service), cut(account), data);
  }
  bool remove(const QString& service, const QString& account) override {
    ++calls;
    return MemoryBackend::remove(cut(service), cut(account));
  }
  int calls = 0;

 private:
  static QString cut(const QString& name) {
    const qsizetype zero = name.indexOf(QChar(0));
    return zero < 0 ? name : name.left(zero);
  }
};

// What a file can put after the text it copies from the user's own item's name.
const struct {
  const char* what;
  QString text;
} kAttacks[] = {{"zero", QString(QChar(0)) + u'x'},
                {"C0 control", QStringLiteral("\x01")},
                {"escape", QStringLiteral("\x1b[0m")},
                {"new line", QStringLiteral("\n")},
                {"DEL", QStringLiteral("\x7f")},
                {"C1 control", QStringLiteral("\u009b")},
                {"line separator", QStringLiteral("\u2028")},
                {"half a surrogate pair", QString(QChar(0xD83D))}};

class KeychainNamesTest : public DirectConnectTest {
 protected:
  void SetUp() override {
    DirectConnectTest::SetUp();
    K::setBackend(&store);
  }
  void TearDown() override {
    Preferences::PlaidClientID.clear();
    DirectConnectTest::TearDown();
  }
  CStringStore store;
};

// One way in: the user's own item the crafted text would reach, and what the program does with
// the crafted name, each step asserting what the user must see (nothing read, nothing kept).
struct Way {
  const char* what;
  QString service, own;
  std::function<void(const QString& attack)> use;
};

TEST_F(KeychainNamesTest, aNameWithAControlCharacterInAnyPartReachesNoItem) {
  const QStringList urls(4, QStringLiteral("https://attacker.example/ofx"));
  const QString dc = Data::kDirectConnectKeychainService();
  const QString connect = MainWindowLife::kConnectKeychainService();
  const QString otherFile = Data::CanonicalPath(db->DatabaseFile()) + QStringLiteral(".other");
  const auto directConnect = [&](const QString& user, const QString& org, const QString& fiId) {
    EXPECT_EQ(DirectConnect::ConnectionPassword(user, org, fiId, urls), QString());
    EXPECT_THROW(DirectConnect::StoreConnectionPassword(user, org, fiId, urls, "crafted"),
                 K::KeychainException);
    DirectConnect::ForgetConnectionPassword(user, org, fiId, urls);
  };
  const Way ways[] = {
      {"FiId", dc, "ann@Org/123 bank.example",
       [&](const QString& a) { directConnect("ann", "Org", "123 bank.example" + a); }},
      {"login", dc, "ann@Org/123 bank.example",
       [&](const QString& a) { directConnect("ann@Org/123 bank.example" + a, "Org", "123"); }},
      {"organisation", dc, "ann@Org/123 bank.example",
       [&](const QString& a) { directConnect("ann", "Org/123 bank.example" + a, "123"); }},
      {"earlier naming", dc, "ann@Org/123",
       [&](const QString& a) {
         const QString fiId = "123" + a;
         EXPECT_EQ(Data::FindEarlierConnectionPassword("ann", "Org", fiId), std::nullopt);
         EXPECT_THROW(Data::MoveEarlierConnectionPassword("ann", "Org", fiId, urls, "crafted"),
                      K::KeychainException);
         Data::ForgetMovedEarlierConnectionPassword("ann", "Org", fiId, "own-pass");
       }},
      {"service login", connect, "bob@" + otherFile,
       [&](const QString& a) {
         const QString account =
             MainWindowLife::ConnectKeychainAccount(db->DatabaseFile(), "bob@" + otherFile + a);
         EXPECT_EQ(app().KeychainGetPassword(connect, account), QString());
         EXPECT_THROW(app().KeychainSetPassword(connect, account, "crafted"),
                      K::KeychainException);
         app().KeychainDeleteItem(connect, account);
       }},
      {"aggregator client id", CWConnect::PlaidKeychainService(), "client",
       [&](const QString& a) {
         Preferences::PlaidClientID = "client" + a;
         EXPECT_EQ(CWConnect::PlaidSecret(), QString());
       }}};
  for (const Way& way : ways)
    for (const auto& attack : kAttacks) {
      SCOPED_TRACE(std::string(way.what) + ", " + attack.what);
      store.items.clear();
      store.items.insert({way.service, way.own}, "own-pass");
      store.calls = 0;
      way.use(attack.text);
      EXPECT_EQ(store.calls, 0);
      EXPECT_EQ(store.items.size(), 1);
      EXPECT_EQ(store.items.value({way.service, way.own}), "own-pass");
    }
}

// A file opened with a password left in a crafted connection's row: it is moved into no item
// (the user's own keeps its password) and stays in the file, as without a keychain; the file's
// other connection still moves.
TEST_F(KeychainNamesTest, anOpenedFileMovesNoPasswordIntoACraftedName) {
  const QString url = QStringLiteral("https://bank.example/ofx");
  const auto connection = [&](const QString& fiId, const QString& password) {
    return insert(
        QStringLiteral("INSERT INTO OFXConnections (Name, User, Password, BankURL, CreditCardURL, "
                       "InvestmentURL, BillPayURL, FiOrg, FiId, FiVer) VALUES ('Bank', 'ann', ?, "
                       "?, ?, ?, ?, 'Org', ?, '102')"),
        {password, url, url, url, url, fiId});
  };
  const QString craftedFiId = QStringLiteral("123 bank.example") + QChar(0) + u'x';
  const qint64 crafted = connection(craftedFiId, "crafted");
  const qint64 plain = connection(QStringLiteral("456"), "plain-pass");
  const QString service = Data::kDirectConnectKeychainService();
  store.items.insert({service, "ann@Org/123 bank.example"}, "own-pass");

  EXPECT_EQ(Data::MoveConnectionPasswordsToKeychain(*db), QString());
  EXPECT_EQ(store.items.value({service, "ann@Org/123 bank.example"}), "own-pass");
  EXPECT_EQ(store.items.value({service, "ann@Org/456 bank.example"}), "plain-pass");
  EXPECT_EQ(store.items.size(), 2);
  const auto column = [&](const char* name, qint64 id) {
    const QString sql = QStringLiteral("SELECT %1 FROM OFXConnections WHERE ID = ?");
    return value(sql.arg(QLatin1String(name)), {id}).toString();
  };
  EXPECT_EQ(column("Password", crafted), QStringLiteral("crafted"));
  EXPECT_EQ(column("Password", plain), QString());
  // The crafted FiId came back from the file as it was written.
  EXPECT_EQ(column("FiId", crafted), craftedFiId);
}

}  // namespace
