// The data-file browser's listing (hidden items and journals left out, anything else kept) and
// the cloud working copy's name, which never leaves its folder.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "DataTestSupport.h"
#include "data/FileListing.h"

namespace {

// Fills a folder with files of known names and times and compares what ListFolderForBrowser
// returns, then checks how a cloud user's name becomes a file name and a path. The listing test
// has to create the folder before it calls touch, which does not make it. The name test compares
// strings and needs no files.
class FileListingTest : public DataTest::DataFileTest {
 protected:
  void touch(const QString& name, const QDateTime& modified) {
    QFile f(QDir(folder()).filePath(name));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("x");
    f.close();
    // Closing and opening again means that no pending write can renew the modification time after
    // it has been set. ReadWrite keeps the content, where WriteOnly would empty the file.
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.setFileTime(modified, QFileDevice::FileModificationTime));
  }
  QString folder() const { return tempPath(QStringLiteral("list")); }
  QStringList names(const QList<Data::ListedFile>& files) {
    QStringList out;
    for (const auto& f : files) out << f.name;
    return out;
  }
};

TEST_F(FileListingTest, listsVisibleItemsExceptJournals) {
  QDir().mkpath(folder());
  const QDateTime base(QDate(2024, 3, 5), QTime(14, 7, 9));
  touch(QStringLiteral("b.cwd"), base);
  touch(QStringLiteral("A.cwd"), base.addDays(2));
  touch(QStringLiteral("notes.txt"), base.addDays(1));
  touch(QStringLiteral("b.cwd-journal"), base);
  touch(QStringLiteral("old.cwd-JOURNAL"), base);
  touch(QStringLiteral(".hidden.cwd"), base);
  QDir(folder()).mkdir(QStringLiteral("Sub"));

  auto files = Data::ListFolderForBrowser(folder());
  QStringList listed = names(files);
  // The order of the listing is not under test. sort puts capitals before small letters, hence
  // A.cwd, Sub, b.cwd, notes.txt.
  listed.sort();
  EXPECT_EQ(listed, (QStringList{QStringLiteral("A.cwd"), QStringLiteral("Sub"),
                                 QStringLiteral("b.cwd"), QStringLiteral("notes.txt")}));
  for (const auto& f : files) {
    if (f.name != QStringLiteral("b.cwd")) continue;
    EXPECT_EQ(f.modified, QStringLiteral("2024-03-05 14:07:09"));
    EXPECT_EQ(f.path, QDir(folder()).filePath(QStringLiteral("b.cwd")));
  }

  EXPECT_TRUE(Data::ListFolderForBrowser(tempPath(QStringLiteral("missing"))).isEmpty());
}

TEST_F(FileListingTest, cloudUserNamesBecomePlainFileNamesInsideTheCloudFolder) {
  const QString longName(300, QLatin1Char('x'));
  // A leading dot, slashes, backslashes, control characters and the percent sign are written as %
  // and two hex digits. In "../../etc/passwd" the first dot becomes %2E and the slashes %2F, which
  // leaves a single file name. The percent sign is covered because a user named "a%5Cb" would
  // otherwise share the file of "a\b".
  struct Case {
    QString user, file;
  } cases[] = {
      {QStringLiteral("alice@example.com"), QStringLiteral("alice@example.com.cwd")},
      {QStringLiteral("Bob Smith"), QStringLiteral("Bob Smith.cwd")},
      {QStringLiteral("../../etc/passwd"), QStringLiteral("%2E.%2F..%2Fetc%2Fpasswd.cwd")},
      {QStringLiteral(".."), QStringLiteral("%2E..cwd")},
      {QStringLiteral("a\\b"), QStringLiteral("a%5Cb.cwd")},
      {QStringLiteral("50%"), QStringLiteral("50%25.cwd")},
      {QStringLiteral("tab\there"), QStringLiteral("tab%09here.cwd")},
      {QStringLiteral("   "), QString()},
      {QString(), QString()},
  };
  const QString cloud = tempPath(QStringLiteral("cloud"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.user.toStdString());
    EXPECT_EQ(Data::CloudWorkingCopyName(c.user), c.file);
    const QString path = Data::CloudWorkingCopyPath(cloud, c.user);
    // A blank name has no file, so the path must be empty too and not the folder itself.
    if (c.file.isEmpty()) {
      EXPECT_TRUE(path.isEmpty());
    } else {
      EXPECT_EQ(path, QDir(cloud).filePath(c.file));
    }
  }
  // 300 characters exceed the usual limit of 255 for a file name, so 64 characters and the
  // extension replace it. The added y must change the result, which rules out simply cutting the
  // name short.
  const QString hashed = Data::CloudWorkingCopyName(longName);
  EXPECT_EQ(hashed.size(), 64 + 4);
  EXPECT_TRUE(hashed.endsWith(QStringLiteral(".cwd")));
  EXPECT_NE(hashed, Data::CloudWorkingCopyName(longName + QLatin1Char('y')));
}

}  // namespace
