// Where the password of a Direct Connect login is kept: one keychain item per login at an
// institution and the hosts its requests go to, so a connection whose addresses now point
// elsewhere finds no password and the user is asked.
#pragma once

#include <QString>
#include <QStringList>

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

// A file opened (upgraded or not) keeps no Direct Connect password of its own once the keychain
// holds it: a password left in an account or a connection row moves into the connection's item
// and its column is emptied. An item an earlier edition named by the login alone moves to the
// hosts of the file's one connection of that login, and is dropped when several connections of
// the login point at different hosts. Without a keychain nothing changes.
void MoveConnectionPasswordsToKeychain(CWDatabase& db);

}  // namespace Data
