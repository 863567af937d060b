// Making the demo file from the seeded generator, written beside its target and renamed over it.
#include "make-demo-file/DemoFileMaker.h"

#include <QFile>

#include "data/DemoFile.h"
#include "datagen/DataGenerator.h"
#include "platform/sqlite/SQLiteDatabase.h"

namespace DemoFile {

bool MakeDemoFile(const QString& path) {
  const QString temp = path + QStringLiteral(".tmp");
  Bench::DataGeneratorOptions options;
  options.seed = 20120520;
  options.firstDay = FirstDay();
  options.lastDay = LastDay();
  options.transactions = 320;
  options.postDated = false;
  options.reminderDate = RemindersDue();
  options.attachments = 0;
  options.budgetTransfers = false;
  options.newFileSeed = true;
  const Bench::GeneratedDataFile made = Bench::generateDataFile(temp, options);
  if (made.path.isEmpty()) return false;

  Platform::SQLiteDatabase db;
  db.setDatabaseFile(temp);
  bool ok = db.Connect() && Data::MarkAsDemoFile(db);
  // The page cache pragma of a new file is per connection; nothing else to keep.
  db.Close();
  if (!ok) {
    QFile::remove(temp);
    return false;
  }
  // A bundle resource: every user of a shared installation reads it, as the reference
  // database; the copy the Demo button makes in a user's data folder is private again.
  if (!QFile::setPermissions(temp, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser |
                                       QFile::WriteUser | QFile::ReadGroup | QFile::ReadOther)) {
    QFile::remove(temp);
    return false;
  }
  QFile::remove(path);
  return QFile::rename(temp, path);
}

}  // namespace DemoFile
