// The categories of one import run by their full names (levels joined by ":"), as every file
// importer reads a category text: each level is a name, names that fold alike (Text::NameKey:
// letter case and blanks around it do not count) are one name, and the lowest id among
// categories whose full names fold alike answers. Categories a file names that the data file lacks are added on
// demand, missing parent levels first. Writes join the driver's transaction.
#pragma once

#include <QHash>
#include <QString>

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

 private:
  Data::CWDatabase& mDb;
  QHash<QString, qint64> mIds;  // NameKey of the full name
};

}  // namespace ImportExport
