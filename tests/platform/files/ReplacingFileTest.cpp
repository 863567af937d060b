// Whole files written to a name the user chose: a link planted under the name is replaced, not
// written through, and a write that does not finish leaves the older file as it was.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "platform/files/ReplacingFile.h"

namespace {

QByteArray contents(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

void writeFile(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}

TEST(ReplacingFileTest, aPlantedLinkIsReplacedAndWhatItPointsToKept) {
  QTemporaryDir dir;
  const QString victim = dir.filePath("victim.cwd");
  writeFile(victim, "the victim's own file");
  const QString name = dir.filePath("Export.csv");
  ASSERT_TRUE(QFile::link(victim, name));

  EXPECT_EQ(Platform::WriteWholeFile(name, "Date,Amount\n"), QFileDevice::NoError);
  EXPECT_EQ(contents(victim), QByteArray("the victim's own file"));
  const QFileInfo written(name);
  EXPECT_FALSE(written.isSymLink());
  EXPECT_EQ(contents(name), QByteArray("Date,Amount\n"));
  struct stat st {};
  ASSERT_EQ(::lstat(QFile::encodeName(name).constData(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  // Nothing is left beside it.
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System).size(), 2);
}

TEST(ReplacingFileTest, anUnfinishedOrImpossibleWriteLeavesTheOlderFileAndNoLeftovers) {
  QTemporaryDir dir;
  const QString name = dir.filePath("Export.pdf");
  writeFile(name, "older");
  {
    Platform::ReplacingFile out(name);
    ASSERT_TRUE(out.open());
    out.write("half of the new one");
  }  // dropped without commit
  {
    Platform::ReplacingFile out(name);
    ASSERT_TRUE(out.open());
    out.write("new");
    out.cancelWriting();
    EXPECT_FALSE(out.commit());
  }
  EXPECT_EQ(contents(name), QByteArray("older"));
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System).size(), 1);

  // A folder under the name, or no folder to write in, fails without touching anything.
  ASSERT_TRUE(QDir(dir.path()).mkpath("folder/inside"));
  EXPECT_NE(Platform::WriteWholeFile(dir.filePath("folder"), "x"), QFileDevice::NoError);
  EXPECT_TRUE(QFileInfo(dir.filePath("folder/inside")).isDir());
  EXPECT_NE(Platform::WriteWholeFile(dir.filePath("no/such/x.csv"), "x"), QFileDevice::NoError);
}

}  // namespace
