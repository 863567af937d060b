// A folder held by its descriptor: files made through it stay in it when its name is swapped
// for a link, a link planted inside is never written through, and a database opened through it
// is opened through it, never through the folder's name read back.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "platform/files/HeldFolder.h"
#include "platform/sqlite/SQLiteDatabase.h"

namespace {

mode_t modeOf(const QString& path) {
  struct stat st {};
  return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode & 07777 : 0;
}

TEST(HeldFolder, whatIsMadeThroughItStaysInTheFolderThatWasChecked) {
  QTemporaryDir dir;
  const QString name = dir.filePath("Scratch");
  const QString aside = dir.filePath("aside");
  const QString elsewhere = dir.filePath("elsewhere");
  ASSERT_TRUE(QDir().mkpath(elsewhere));
  std::unique_ptr<Platform::HeldFolder> folder = Platform::HeldFolder::OpenPrivate(name);
  ASSERT_TRUE(folder);
  EXPECT_EQ(modeOf(name), mode_t(0700));
  // Checked, then swapped for a link to another folder.
  ASSERT_TRUE(QFile::rename(name, aside));
  ASSERT_TRUE(QFile::link(elsewhere, name));

  const QString made = folder->CreateFile("reply-1");
  ASSERT_FALSE(made.isEmpty());
  EXPECT_EQ(modeOf(QDir(aside).filePath("reply-1")), mode_t(0600));
  {
    Platform::SQLiteDatabase db;
    db.setDatabaseFile(folder->Path() + QStringLiteral("/copy-1.cwd"));
    ASSERT_TRUE(db.CreateDatabaseFile());
    db.SQLExecute(QStringLiteral("CREATE TABLE t (a)"));
    EXPECT_FALSE(db.Error()) << db.ErrorMessage().toStdString();
    // Opened by the path through the descriptor, not by the folder's name read back.
    EXPECT_TRUE(db.SelectValue(QStringLiteral("SELECT file FROM pragma_database_list"))
                    .toString()
                    .startsWith(QStringLiteral("/proc/self/fd/")));
    db.Close();
  }
  EXPECT_TRUE(QFileInfo(QDir(aside).filePath("copy-1.cwd")).isFile());
  EXPECT_TRUE(QDir(elsewhere).isEmpty());

  // A name taken, a link planted in the folder, a name that would leave it: nothing is made.
  ASSERT_TRUE(QFile::link(QDir(elsewhere).filePath("planted"), QDir(aside).filePath("link")));
  for (const char* refused : {"reply-1", "link", "../escape", ""})
    EXPECT_TRUE(folder->CreateFile(QString::fromLatin1(refused)).isEmpty()) << refused;
  EXPECT_TRUE(QDir(elsewhere).isEmpty());
  EXPECT_FALSE(QFileInfo::exists(dir.filePath("escape")));

  // Removing through it removes in it: the link itself, never what it names.
  folder->Remove(made);
  folder->Remove(QStringLiteral("link"));
  EXPECT_FALSE(QFileInfo::exists(QDir(aside).filePath("reply-1")));
  EXPECT_FALSE(QFileInfo(QDir(aside).filePath("link")).isSymLink());
  EXPECT_TRUE(QFileInfo(elsewhere).isDir());
}

// "." and ".." name no entry of the folder: given them, alone or ending a path, it removes
// nothing, neither itself nor what holds it.
TEST(HeldFolder, removingDotOrDotDotRemovesNothing) {
  QTemporaryDir dir;
  const QString name = dir.filePath("Scratch");
  std::unique_ptr<Platform::HeldFolder> folder = Platform::HeldFolder::OpenPrivate(name);
  ASSERT_TRUE(folder);
  ASSERT_FALSE(folder->CreateFile("reply-1").isEmpty());
  QFile beside(dir.filePath("beside.cwd"));
  ASSERT_TRUE(beside.open(QIODevice::WriteOnly));
  beside.close();
  for (const QString& given : {QStringLiteral("."), QStringLiteral(".."), name + "/.", name + "/..",
                               folder->Path() + "/..", folder->Path() + "/."}) {
    folder->Remove(given);
    EXPECT_TRUE(QFileInfo::exists(QDir(name).filePath("reply-1"))) << given.toStdString();
    EXPECT_TRUE(QFileInfo::exists(beside.fileName())) << given.toStdString();
  }
}

}  // namespace
