// Where the password of a Direct Connect login is kept: one keychain item per login at an
// institution and the hosts its requests go to, so a connection whose addresses now point
// elsewhere finds no password and the user is asked.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace Data {

class CWDatabase;

inline QString kDirectConnectKeychainService() { return QStringLiteral("Coinwick Direct Connect"); }

// The distinct hosts of the addresses (lower case, sorted, joined with ","); an address without
// a host adds none.
QString ConnectionHosts(const QStringList& urls);
// The keychain account of a login whose requests go to these addresses.
QString ConnectionKeychainAccount(const QString& user, const QString& fiOrg, const QString& fiId,
                                  const QStringList& urls);
// The account an earlier edition named the item by: the login alone.
QString LoginKeychainAccount(const QString& user, const QString& fiOrg, const QString& fiId);
// That account, where it names this login's earlier item and no other: nothing when a FiId
// holding a blank would spell the item of another login's hosts, or a separator in a field would
// spell another login's earlier item.
std::optional<QString> EarlierKeychainAccount(const QString& user, const QString& fiOrg,
                                              const QString& fiId);

// The longest password a sign-on carries (the protocol's own limit); a longer one a file holds
// is no password and is never kept or sent.
inline constexpr qsizetype kMaxConnectionPasswordLength = 171;

// The hosts of the addresses as a question names them: each host alone, in its ASCII form,
// joined with ", ".
QString ShownConnectionHosts(const QStringList& urls);

// A file opened (upgraded or not) keeps no Direct Connect password of its own once the keychain
// holds it: a password left in an account or a connection row moves into the item of the
// connection's hosts and its column is emptied. Where that item already holds another password
// the kept one stays; a password longer than any is not kept. An item an earlier edition named
// by the login alone stays where it is: only the user, asked at the first request that would
// send it, moves it to a host, since the file alone does not say the host is the one the
// password was given for. Without a keychain nothing changes. The answer is what the user is to
// be told (empty when nothing): the opener shows it with the opened file.
QString MoveConnectionPasswordsToKeychain(CWDatabase& db);

// The password an earlier edition kept for the login alone; nothing when there is none (or an
// empty or overlong one) or no keychain.
std::optional<QString> FindEarlierConnectionPassword(const QString& user, const QString& fiOrg,
                                                     const QString& fiId);
// The question the request asks before it sends that password to these addresses' hosts.
QString EarlierConnectionPasswordQuestion(const QString& user, const QString& fiOrg,
                                          const QStringList& urls);
// The user agreed: the earlier password moves into the item of these hosts; the earlier item goes
// only once the new one holds it. Raises Platform::Keychain::KeychainException.
void MoveEarlierConnectionPassword(const QString& user, const QString& fiOrg, const QString& fiId,
                                   const QStringList& urls, const QString& password);
// The item of the hosts was found holding this password: an earlier item holding the same (a
// move stopped between storing and deleting) is removed, so it is never offered again.
void ForgetMovedEarlierConnectionPassword(const QString& user, const QString& fiOrg,
                                          const QString& fiId, const QString& password);

}  // namespace Data
