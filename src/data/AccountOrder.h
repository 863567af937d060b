// The order in which the sidebar lists accounts, which is what "the first account" means
// wherever a chooser falls back to one (an import's account, a bill's account, the account a
// window opens on): kinds as the sidebar groups them, in the order of their type codes (bank
// accounts, credit cards, cash, loans, other assets, other liabilities, investments), then the
// full name without digits, letter case ignored. A chooser still lists its rows by name; only
// the row it falls back to follows this order.
#pragma once

#include <QList>
#include <QString>

namespace Data {

class CWDatabase;

// The key the sidebar sorts an account's row by.
QString AccountListKey(qint64 type, const QString& fullName);
// Whether a row with key `a` comes before one with key `b`.
bool ListedBefore(const QString& a, const QString& b);

// The accounts with these ids in the sidebar's order (ids of equal keys keep their order); an
// id that names no account or a category is left out.
QList<qint64> InListOrder(CWDatabase& db, const QList<qint64>& ids);

}  // namespace Data
