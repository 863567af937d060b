#include "data/ConnectionKeychain.h"

#include <QHash>
#include <QSet>
#include <QUrl>
#include <algorithm>

#include "data/CWDatabase.h"
#include "platform/keychain/Keychain.h"

namespace Data {

QString ConnectionHosts(const QStringList& urls) {
  QStringList hosts;
  for (const QString& url : urls) {
    // Read as the request reads it, so the host named is the host contacted.
    const QString host = QUrl(url).host().toLower();
    if (!host.isEmpty() && !hosts.contains(host)) hosts.append(host);
  }
  std::sort(hosts.begin(), hosts.end());
  return hosts.join(QLatin1Char(','));
}

QString LoginKeychainAccount(const QString& user, const QString& fiOrg, const QString& fiId) {
  return user + QLatin1Char('@') + fiOrg + QLatin1Char('/') + fiId;
}

QString ConnectionKeychainAccount(const QString& user, const QString& fiOrg, const QString& fiId,
                                  const QStringList& urls) {
  // Hosts hold no space, so the last space always starts the hosts, whatever the login holds.
  return LoginKeychainAccount(user, fiOrg, fiId) + QLatin1Char(' ') + ConnectionHosts(urls);
}

namespace {

struct Connection {
  qint64 id = 0;
  QString user, fiOrg, fiId, password;
  QStringList urls;
};

QString loginKey(const Connection& c) { return LoginKeychainAccount(c.user, c.fiOrg, c.fiId); }

}  // namespace

void MoveConnectionPasswordsToKeychain(CWDatabase& db) {
  QList<Connection> connections;
  {
    auto rs = db.SQLSelect(QStringLiteral(
        "SELECT ID, IFNULL(User, ''), IFNULL(FiOrg, ''), IFNULL(FiId, ''), IFNULL(Password, ''), "
        "IFNULL(BankURL, ''), IFNULL(CreditCardURL, ''), IFNULL(InvestmentURL, ''), "
        "IFNULL(BillPayURL, '') FROM OFXConnections"));
    if (!rs || db.Error()) return;
    for (int r = 0; r < rs->RecordCount(); ++r) {
      Connection c;
      c.id = rs->at(r, 0).toLongLong();
      c.user = rs->at(r, 1).toString();
      c.fiOrg = rs->at(r, 2).toString();
      c.fiId = rs->at(r, 3).toString();
      c.password = rs->at(r, 4).toString();
      for (int u = 5; u <= 8; ++u) c.urls.append(rs->at(r, u).toString());
      connections.append(c);
    }
  }
  // The per-account passwords of older editions, by the connection the upgrade made of them.
  QHash<qint64, QString> accountPasswords;
  bool strayAccountPasswords = false;
  {
    auto rs = db.SQLSelect(QStringLiteral(
        "SELECT IFNULL(OFXConnectionID, 0), OfxPassword FROM Accounts "
        "WHERE IFNULL(OfxPassword, '') <> ''"));
    if (rs && !db.Error())
      for (int r = 0; r < rs->RecordCount(); ++r) {
        const qint64 id = rs->at(r, 0).toLongLong();
        const bool linked = std::any_of(connections.begin(), connections.end(),
                                        [&](const Connection& c) {
                                          return c.id == id && !c.user.isEmpty();
                                        });
        if (linked)
          accountPasswords.insert(id, rs->at(r, 1).toString());
        else
          strayAccountPasswords = true;
      }
  }
  // An account password without a login is read by nothing.
  if (strayAccountPasswords)
    db.SQLExecute(QStringLiteral(
        "UPDATE Accounts SET OfxPassword = '' WHERE IFNULL(OfxPassword, '') <> '' AND NOT EXISTS "
        "(SELECT 1 FROM OFXConnections c WHERE c.ID = Accounts.OFXConnectionID AND "
        "IFNULL(c.User, '') <> '')"));

  QHash<QString, QSet<QString>> hostsOfLogin;
  for (const Connection& c : connections)
    if (!c.user.isEmpty()) hostsOfLogin[loginKey(c)].insert(ConnectionHosts(c.urls));

  const QString service = kDirectConnectKeychainService();
  QSet<QString> loginsDone;
  try {
    for (const Connection& c : connections) {
      if (c.user.isEmpty()) continue;
      const QString login = loginKey(c);
      std::optional<QByteArray> earlier;
      const bool firstOfLogin = !loginsDone.contains(login);
      if (firstOfLogin) earlier = Platform::Keychain::FindGenericPassword(service, login);
      QString held = c.password;
      if (held.isEmpty()) held = accountPasswords.value(c.id);
      // The login's item of an earlier edition goes to the one place the file sends it.
      if (earlier && hostsOfLogin.value(login).size() == 1) held = QString::fromUtf8(*earlier);
      if (!held.isEmpty()) {
        const QString account = ConnectionKeychainAccount(c.user, c.fiOrg, c.fiId, c.urls);
        if (!Platform::Keychain::FindGenericPassword(service, account))
          Platform::Keychain::StoreGenericPassword(service, account, held.toUtf8());
        if (!c.password.isEmpty())
          db.SQLExecute(QStringLiteral("UPDATE OFXConnections SET Password = '' WHERE ID = ?"),
                        {c.id});
        if (accountPasswords.contains(c.id))
          db.SQLExecute(
              QStringLiteral("UPDATE Accounts SET OfxPassword = '' WHERE OFXConnectionID = ?"),
              {c.id});
      }
      if (firstOfLogin) {
        if (earlier) Platform::Keychain::DeleteGenericPassword(service, login);
        loginsDone.insert(login);
      }
    }
  } catch (const Platform::Keychain::KeychainException&) {
    // No keychain: the passwords stay where they are, on this computer alone.
  }
}

}  // namespace Data
