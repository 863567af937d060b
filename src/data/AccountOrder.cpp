/*
 * Sorts account ids by a text key of type code and name, building each entry's key once before the
 * sort.
 */
#include "data/AccountOrder.h"

#include <QHash>
#include <algorithm>

#include "data/AccountTypes.h"
#include "data/CWDatabase.h"

namespace Data {

QString AccountListKey(qint64 type, const QString& fullName) {
  // Type 2 and "Visa" give "2Visa", so the type weighs before the name.
  return QString::number(type) + fullName;
}

bool ListedBefore(const QString& a, const QString& b) {
  return QString::compare(a, b, Qt::CaseInsensitive) < 0;
}

QList<qint64> InListOrder(CWDatabase& db, const QList<qint64>& ids) {
  QHash<qint64, qint64> types;
  // A NULL Type fails the <> test as well, so that account is left out.
  RecordSetPtr rs =
      db.SQLSelectSafe(QStringLiteral("SELECT ID, Type FROM Accounts WHERE Type <> ") +
                       QString::number(kCategoryType));
  // Without a record set the map stays empty, and so does the result.
  for (; rs && !rs->AfterLastRow(); rs->MoveNext())
    types.insert(rs->IdxField(1).IntegerValue(), rs->IdxField(2).IntegerValue());
  struct Keyed {
    qint64 id;
    QString key;
  };
  QList<Keyed> keyed;
  for (qint64 id : ids)
    if (const auto it = types.constFind(id); it != types.constEnd())
      keyed.append({id, AccountListKey(*it, db.GenerateAccountName(id, true))});
  std::stable_sort(keyed.begin(), keyed.end(),
                   [](const Keyed& a, const Keyed& b) { return ListedBefore(a.key, b.key); });
  QList<qint64> out;
  out.reserve(keyed.size());
  for (const Keyed& k : keyed) out << k.id;
  return out;
}

}  // namespace Data
