/*
 * Moves passwords out of a data file's connection and account rows into keychain items, and
 * carries items named by the login alone over to names that also hold the hosts. Every item name
 * is built by the functions at the top, so a store and a later lookup meet only when they pass the
 * same login fields and hosts. For an item under the older name the order is find, ask, then move;
 * the forget step clears the duplicate an interrupted move leaves.
 */
#include "data/ConnectionKeychain.h"

#include <QCoreApplication>
#include <QHash>
#include <QUrl>
#include <algorithm>

#include "data/CWDatabase.h"
#include "platform/http/Hosts.h"
#include "platform/keychain/Keychain.h"
#include "platform/text/ReplyExcerpt.h"

namespace Data {

QString ConnectionHosts(const QStringList& urls) {
  QStringList hosts;
  for (const QString& url : urls) {
    // Read as the request reads it, so the host named is the host contacted.
    const QString host = QUrl(url).host().toLower();
    if (!host.isEmpty() && !hosts.contains(host)) hosts.append(host);
  }
  // Sorted so that the order of the addresses does not change the item's name: b.test then a.test
  // gives "a.test,b.test", as the reverse does.
  std::sort(hosts.begin(), hosts.end());
  return hosts.join(QLatin1Char(','));
}

QString LoginKeychainAccount(const QString& user, const QString& fiOrg, const QString& fiId) {
  return user + QLatin1Char('@') + fiOrg + QLatin1Char('/') + fiId;
}

// The name is refused when it could be split in a second way. A FiId of "7 a.test" would spell the
// current name of FiId "7" at host a.test. An "@" in the user is allowed, since the last "@" is
// the one that splits.
std::optional<QString> EarlierKeychainAccount(const QString& user, const QString& fiOrg,
                                              const QString& fiId) {
  // Read back as login, then the organisation after the last "@", then the FiId after the one
  // "/": each split is the only one, and as a FiId ends the name, one without a blank never
  // ends in the hosts of a current name.
  const auto holds = [](const QString& field, QStringView chars) {
    return std::any_of(chars.begin(), chars.end(), [&](QChar c) { return field.contains(c); });
  };
  if (holds(user, u"/") || holds(fiOrg, u"@/") || holds(fiId, u"@/ ")) return std::nullopt;
  return LoginKeychainAccount(user, fiOrg, fiId);
}

// A change of path within an address keeps the name; a changed, added or dropped host makes
// another one, and the old item is no longer found.
QString ConnectionKeychainAccount(const QString& user, const QString& fiOrg, const QString& fiId,
                                  const QStringList& urls) {
  // Hosts hold no space, so the last space always starts the hosts, whatever the login holds.
  return LoginKeychainAccount(user, fiOrg, fiId) + QLatin1Char(' ') + ConnectionHosts(urls);
}

// Text for a person, in the order of the addresses and unsorted, so it must not serve as part of
// an item's name.
QString ShownConnectionHosts(const QStringList& urls) {
  QStringList hosts;
  for (const QString& url : urls) {
    const QString host = Platform::ShownHost(QUrl(url));
    if (!host.isEmpty() && !hosts.contains(host)) hosts.append(host);
  }
  return hosts.join(QStringLiteral(", "));
}

namespace {

QString tr(const char* text) { return QCoreApplication::translate("ConnectionKeychain", text); }

QString anotherPasswordKept() {
  return tr("This data file held a password for “%1” at %2 (sent to %3) other than the one this "
            "computer keeps for it. The kept password is used, and the file’s was removed from "
            "the file.");
}
QString overlongPassword() {
  return tr("This data file held a password for “%1” at %2 longer than %3 characters, longer "
            "than any password. It was not kept, and it was removed from the file: you are asked "
            "for the password when it is needed.");
}
QString earlierPasswordQuestion() {
  return tr("This computer keeps a password for “%1” at %2 from an earlier version, which was "
            "never sent to %3. Send it to %3?");
}

// One row of OFXConnections held in memory, so that the record set is gone before the loop below
// updates the same table.
struct Connection {
  qint64 id = 0;
  QString user, fiOrg, fiId, password;
  QStringList urls;
};

}  // namespace

QString MoveConnectionPasswordsToKeychain(CWDatabase& db) {
  QList<Connection> connections;
  {
    auto rs = db.SQLSelect(QStringLiteral(
        "SELECT ID, IFNULL(User, ''), IFNULL(FiOrg, ''), IFNULL(FiId, ''), IFNULL(Password, ''), "
        "IFNULL(BankURL, ''), IFNULL(CreditCardURL, ''), IFNULL(InvestmentURL, ''), "
        "IFNULL(BillPayURL, '') FROM OFXConnections"));
    // A failed read ends the move before anything is written, so the passwords stay in the file.
    if (!rs || db.Error()) return {};
    for (int r = 0; r < rs->RecordCount(); ++r) {
      Connection c;
      c.id = rs->at(r, 0).toLongLong();
      c.user = rs->at(r, 1).toString();
      c.fiOrg = rs->at(r, 2).toString();
      c.fiId = rs->at(r, 3).toString();
      c.password = rs->at(r, 4).toString();
      // All four addresses count towards the item's name, as the password may go to each of them;
      // an empty one adds no host.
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
        // The same test as the NOT EXISTS of the UPDATE below: the connection exists and has a
        // login. If the two differed, a password could be emptied that the loop was still to move.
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

  const QString service = kDirectConnectKeychainService();
  QStringList notes;
  // The try surrounds the whole loop, so the first keychain failure ends it. Connections already
  // done stay moved, the others keep their columns for a later run, and the notes gathered so far
  // are still returned.
  try {
    for (const Connection& c : connections) {
      if (c.user.isEmpty()) continue;
      QString held = c.password;
      // The account's password is only the fallback for a connection row that has none.
      if (held.isEmpty()) held = accountPasswords.value(c.id);
      if (held.isEmpty()) continue;
      // A password of 171 UTF-16 units is still kept and one of 172 is not. This branch never
      // touches the keychain, yet goes on to the emptying below.
      if (held.size() > kMaxConnectionPasswordLength) {
        notes << overlongPassword().arg(Platform::ReplyExcerpt(c.user),
                                        Platform::ReplyExcerpt(c.fiOrg),
                                        QString::number(kMaxConnectionPasswordLength));
      } else {
        const QString account = ConnectionKeychainAccount(c.user, c.fiOrg, c.fiId, c.urls);
        // No item can have that name: the password stays in the file, as without a keychain.
        if (!Platform::Keychain::IsKeychainName(account)) continue;
        // Looked up before storing, so that a password already kept is never overwritten by the
        // file's.
        const std::optional<QByteArray> kept =
            Platform::Keychain::FindGenericPassword(service, account);
        if (!kept)
          Platform::Keychain::StoreGenericPassword(service, account, held.toUtf8());
        else if (*kept != held.toUtf8())
          notes << anotherPasswordKept().arg(
                       Platform::ReplyExcerpt(c.user), Platform::ReplyExcerpt(c.fiOrg),
                       ShownConnectionHosts(c.urls));
      }
      // The column is emptied only once the keychain holds the password (or it was none).
      if (!c.password.isEmpty())
        db.SQLExecute(QStringLiteral("UPDATE OFXConnections SET Password = '' WHERE ID = ?"),
                      {c.id});
      if (accountPasswords.contains(c.id))
        db.SQLExecute(
            QStringLiteral("UPDATE Accounts SET OfxPassword = '' WHERE OFXConnectionID = ?"),
            {c.id});
    }
  } catch (const Platform::Keychain::KeychainException&) {
    // No keychain: the passwords stay where they are, on this computer alone.
  }
  // One message, however many connections a file holds.
  if (notes.isEmpty()) return {};
  // Four notes give the first three and an ellipsis as a paragraph of its own.
  constexpr qsizetype kMostNotes = 3;
  QString text = QStringList(notes.mid(0, kMostNotes)).join(QStringLiteral("\n\n"));
  if (notes.size() > kMostNotes) text += QStringLiteral("\n\n") + QChar(0x2026);
  return text;
}

std::optional<QString> FindEarlierConnectionPassword(const QString& user, const QString& fiOrg,
                                                     const QString& fiId) {
  const std::optional<QString> account = EarlierKeychainAccount(user, fiOrg, fiId);
  if (!account) return std::nullopt;
  try {
    const std::optional<QByteArray> earlier =
        Platform::Keychain::FindGenericPassword(kDirectConnectKeychainService(), *account);
    // A coarse bound in bytes before decoding: 4 * 171 = 684 is more than 171 UTF-16 units can
    // take in UTF-8, so no valid password is lost here. The exact length is tested on the decoded
    // text.
    if (!earlier || earlier->isEmpty() || earlier->size() > 4 * kMaxConnectionPasswordLength)
      return std::nullopt;
    const QString password = QString::fromUtf8(*earlier);
    if (password.size() > kMaxConnectionPasswordLength) return std::nullopt;
    return password;
  } catch (const Platform::Keychain::KeychainException&) {
    // A keychain that fails counts as no earlier password, so the caller has nothing to offer.
    return std::nullopt;
  }
}

QString EarlierConnectionPasswordQuestion(const QString& user, const QString& fiOrg,
                                          const QStringList& urls) {
  // The three texts are filled in by one call, so a "%2" inside a user name stays as it is.
  return earlierPasswordQuestion().arg(Platform::ReplyExcerpt(user), Platform::ReplyExcerpt(fiOrg),
                                       ShownConnectionHosts(urls));
}

void MoveEarlierConnectionPassword(const QString& user, const QString& fiOrg, const QString& fiId,
                                   const QStringList& urls, const QString& password) {
  const std::optional<QString> earlier = EarlierKeychainAccount(user, fiOrg, fiId);
  // Nothing is stored either in this case; FindEarlierConnectionPassword gives no password for
  // such a login.
  if (!earlier) return;
  const QString service = kDirectConnectKeychainService();
  Platform::Keychain::StoreGenericPassword(
      service, ConnectionKeychainAccount(user, fiOrg, fiId, urls), password.toUtf8());
  // Kept for these hosts now: the earlier item would only be offered again.
  Platform::Keychain::DeleteGenericPassword(service, *earlier);
}

void ForgetMovedEarlierConnectionPassword(const QString& user, const QString& fiOrg,
                                          const QString& fiId, const QString& password) {
  const std::optional<QString> earlierAccount = EarlierKeychainAccount(user, fiOrg, fiId);
  // An empty password proves no match, so it must not remove an item.
  if (password.isEmpty() || !earlierAccount) return;
  const QString service = kDirectConnectKeychainService();
  // A failure is swallowed because the password in use is already found; the duplicate merely
  // stays until another call.
  try {
    const std::optional<QByteArray> earlier =
        Platform::Keychain::FindGenericPassword(service, *earlierAccount);
    // Another password is still the user's to send elsewhere, and stays.
    if (earlier && *earlier == password.toUtf8())
      Platform::Keychain::DeleteGenericPassword(service, *earlierAccount);
  } catch (const Platform::Keychain::KeychainException&) {
  }
}

}  // namespace Data
