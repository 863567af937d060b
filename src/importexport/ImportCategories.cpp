/*
 * Turns category paths such as "Food:Fruit" into row ids and writes the rows a path lacks. Lookups
 * go level by level through mPlaces, and the place they end at indexes mIds, where -1 marks a name
 * that has no category row of its own. load() has to run first, or categories the data file holds
 * would look missing and be inserted again. add() and settle() look a path up before they write,
 * and put each new id into mIds so that later rows of the run find it.
 */
#include "importexport/ImportCategories.h"

#include "core/text/NameCompare.h"
#include "data/AccountTypes.h"
#include "data/CWDatabase.h"
#include "data/FileNotice.h"
#include "platform/sqlite/DatabaseRecord.h"
#include "platform/sqlite/RecordSet.h"

namespace ImportExport {

using Text::NameKey;

void ImportCategories::load() {
  mPlaces.clear();
  mIds.clear();
  Data::RecordSetPtr rs = mDb.SQLSelectSafe(
      QStringLiteral("SELECT ID FROM Accounts WHERE Type = ? ORDER BY ID"),
      {qint64(Data::kCategoryType)});
  QList<qint64> ids;
  for (; !rs->AfterLastRow(); rs->MoveNext()) ids << rs->Field(QStringLiteral("ID")).IntegerValue();
  // In id order, so the first of names that fold alike keeps the place.
  for (qint64 id : ids) {
    // A child may come before its parent: with row 5 "Food:Fruit" and row 9 "Food", row 5 makes
    // the places of both levels, and Food's stays at -1 until row 9 fills it.
    const int place = walkMaking(kTop, mDb.GenerateCategoryName(id));
    if (mIds[place] == -1) mIds[place] = id;
  }
}

int ImportCategories::child(int parent, QStringView level) const {
  ++mLevelKeys;
  return mPlaces.value(Level{parent, NameKey(level.toString())}, -1);
}

int ImportCategories::make(int parent, QStringView level) {
  ++mLevelKeys;
  Level key{parent, NameKey(level.toString())};
  if (const auto it = mPlaces.constFind(key); it != mPlaces.constEnd()) return *it;
  // The list's length before the append is the new place, which keeps places and mIds indexes in
  // step.
  const int place = int(mIds.size());
  mIds.append(-1);
  mPlaces.insert(std::move(key), place);
  return place;
}

int ImportCategories::walk(int from, QStringView path) const {
  int place = from;
  qsizetype start = 0;
  while (true) {
    const qsizetype colon = path.indexOf(u':', start);
    place = child(place, path.sliced(start, (colon < 0 ? path.size() : colon) - start));
    // A missing level must end the walk here: -1 is also kTop, so another round would look for the
    // next level at the top.
    if (place < 0 || colon < 0) return place;
    start = colon + 1;
  }
}

int ImportCategories::walkMaking(int from, QStringView path) {
  int place = from;
  qsizetype start = 0;
  while (true) {
    const qsizetype colon = path.indexOf(u':', start);
    place = make(place, path.sliced(start, (colon < 0 ? path.size() : colon) - start));
    if (colon < 0) return place;
    start = colon + 1;
  }
}

// from must be kTop or a place that has an id; with -1 there, the first missing level would be
// written without a parent.
int ImportCategories::settleBelow(int from, QStringView path, bool isExpense) {
  int place = from;
  qint64 parentId = from == kTop ? -1 : mIds[from];
  qsizetype start = 0;
  while (true) {
    const qsizetype colon = path.indexOf(u':', start);
    const QStringView level = path.sliced(start, (colon < 0 ? path.size() : colon) - start);
    place = make(place, level);
    if (mIds[place] == -1) mIds[place] = insert(level, parentId, isExpense);
    parentId = mIds[place];
    if (colon < 0) return place;
    start = colon + 1;
  }
}

qint64 ImportCategories::insert(QStringView name, qint64 parentId, bool isExpense) {
  Platform::DatabaseRecord row;
  row.IntegerColumn(QStringLiteral("Type"), Data::kCategoryType);
  row.Column(QStringLiteral("Name"), name.toString());
  if (parentId != -1) row.IntegerColumn(QStringLiteral("ParentCategoryID"), parentId);
  row.BooleanColumn(QStringLiteral("Expense"), isExpense);
  mDb.InsertRecordSafe(QStringLiteral("Accounts"), row, false);
  // Read straight after the insert, before another one can replace it.
  const qint64 id = mDb.LastRowID();
  ++mAdded;
  // More than rows changed: the main windows show the whole file again once it is committed.
  Data::tellWholeFileChanged(mDb, true);
  return id;
}

qint64 ImportCategories::id(const QString& fullName) const {
  const int place = walk(kTop, fullName);
  return place < 0 ? -1 : mIds[place];
}

void ImportCategories::add(const QString& name, const QString& parentPath, bool isExpense) {
  int parent = kTop;
  if (!parentPath.isEmpty()) {
    parent = walk(kTop, parentPath);
    // Known in full: nothing to add.
    if (parent >= 0) {
      const int known = walk(parent, name);
      if (known >= 0 && mIds[known] != -1) return;
    }
    if (parent < 0 || mIds[parent] == -1) parent = settleBelow(kTop, parentPath, isExpense);
  } else if (const int known = walk(kTop, name); known >= 0 && mIds[known] != -1) {
    return;
  }
  // The name as one row, however many levels its text names.
  const int place = walkMaking(parent, name);
  // For a new "Fruit:Fresh" only the place of Fresh gets the id; a new place for Fruit keeps -1.
  mIds[place] = insert(name, parent == kTop ? -1 : mIds[parent], isExpense);
}

qint64 ImportCategories::settle(const QString& fullName) {
  if (fullName.isEmpty()) return -1;
  if (const qint64 known = id(fullName); known != -1) return known;
  return mIds[settleBelow(kTop, fullName, true)];
}

}  // namespace ImportExport
