#include "importexport/ImportCategories.h"

#include <QStringList>

#include "core/text/NameCompare.h"
#include "data/AccountTypes.h"
#include "data/CWDatabase.h"
#include "platform/sqlite/DatabaseRecord.h"
#include "platform/sqlite/RecordSet.h"

namespace ImportExport {

using Text::NameKey;

namespace {

// Each level is a name of its own: blanks around it and letter case do not count.
QString pathKey(const QString& fullName) {
  QString key;
  qsizetype start = 0;
  while (true) {
    const qsizetype colon = fullName.indexOf(u':', start);
    key += NameKey(fullName.mid(start, colon < 0 ? -1 : colon - start));
    if (colon < 0) return key;
    key += u':';
    start = colon + 1;
  }
}

}  // namespace

void ImportCategories::load() {
  mIds.clear();
  Data::RecordSetPtr rs = mDb.SQLSelectSafe(
      QStringLiteral("SELECT ID FROM Accounts WHERE Type = ? ORDER BY ID"),
      {qint64(Data::kCategoryType)});
  QList<qint64> ids;
  for (; !rs->AfterLastRow(); rs->MoveNext()) ids << rs->Field(QStringLiteral("ID")).IntegerValue();
  // In id order, so the first of names that fold alike keeps the key.
  for (qint64 id : ids) {
    const QString key = pathKey(mDb.GenerateCategoryName(id));
    if (!mIds.contains(key)) mIds.insert(key, id);
  }
}

qint64 ImportCategories::id(const QString& fullName) const {
  return mIds.value(pathKey(fullName), -1);
}

void ImportCategories::add(const QString& name, const QString& parentPath, bool isExpense) {
  const QString full = parentPath.isEmpty() ? name : parentPath + u':' + name;
  if (id(full) != -1) return;
  qint64 parent = parentPath.isEmpty() ? -1 : id(parentPath);
  if (!parentPath.isEmpty() && parent == -1) {
    const QStringList levels = parentPath.split(u':');
    for (qsizetype i = 0; i < levels.size(); ++i)
      add(levels[i], levels.mid(0, i).join(u':'), isExpense);
    parent = id(parentPath);
  }
  Platform::DatabaseRecord row;
  row.IntegerColumn(QStringLiteral("Type"), Data::kCategoryType);
  row.Column(QStringLiteral("Name"), name);
  if (parent != -1) row.IntegerColumn(QStringLiteral("ParentCategoryID"), parent);
  row.BooleanColumn(QStringLiteral("Expense"), isExpense);
  mDb.InsertRecordSafe(QStringLiteral("Accounts"), row, false);
  mIds.insert(pathKey(full), mDb.LastRowID());
}

qint64 ImportCategories::settle(const QString& fullName) {
  if (fullName.isEmpty()) return -1;
  if (const qint64 known = id(fullName); known != -1) return known;
  QString parentPath;
  bool first = true;
  for (const QString& level : fullName.split(u':')) {
    add(level, parentPath, true);
    parentPath = first ? level : parentPath + u':' + level;
    first = false;
  }
  return id(fullName);
}

}  // namespace ImportExport
