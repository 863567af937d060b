// The categories of one import run by their full names (levels joined by ":"), as every file
// importer reads a category text: each level is a name, names that fold alike (Text::NameKey:
// letter case and blanks around it do not count) are one name, and the lowest id among
// categories whose full names fold alike answers. Categories a file names that the data file lacks are added on
// demand, missing parent levels first. Writes join the driver's transaction.
//
// The names are kept as a tree of folded levels, each level's key made once from its parent's
// place, so a path of n levels costs n keys to find or add, never a key of the whole path per
// level.
#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringView>

namespace Data {
class CWDatabase;
}

namespace ImportExport {

class ImportCategories {
 public:
  explicit ImportCategories(Data::CWDatabase& db) : mDb(db) {}

  // Every category of the data file, closed ones included; what was known before is dropped.
  void load();
  // -1 when no category has the full name.
  qint64 id(const QString& fullName) const;
  // Adds the category under parentPath ("" at the top) unless its full name is known; parent
  // levels that are missing are added first, with the same expense flag.
  void add(const QString& name, const QString& parentPath, bool isExpense);
  // The id of a full name, its missing levels added as expense categories; -1 for "".
  qint64 settle(const QString& fullName);

  // How many categories the run has added to the data file, parent levels included.
  int added() const { return mAdded; }

  // How many level keys the run has made; it grows with the levels read, not their square.
  qint64 levelKeysMade() const { return mLevelKeys; }

 private:
  static constexpr int kTop = -1;
  // The place of a level below a parent place, -1 when it is not known; make() adds it.
  int child(int parent, QStringView level) const;
  int make(int parent, QStringView level);
  // The place of each level of a path in turn below from; -1 once a level is not known.
  int walk(int from, QStringView path) const;
  int walkMaking(int from, QStringView path);
  // Every level of the path below from, each missing one added as a category.
  int settleBelow(int from, QStringView path, bool isExpense);
  qint64 insert(QStringView name, qint64 parentId, bool isExpense);

  Data::CWDatabase& mDb;
  struct Level {
    int parent;
    QString key;
    bool operator==(const Level&) const = default;
    friend size_t qHash(const Level& l, size_t seed = 0) { return qHashMulti(seed, l.parent, l.key); }
  };
  QHash<Level, int> mPlaces;  // a level below its parent's place → its place
  QList<qint64> mIds;         // per place: the lowest category id of that full name, or -1
  mutable qint64 mLevelKeys = 0;
  int mAdded = 0;
};

}  // namespace ImportExport
