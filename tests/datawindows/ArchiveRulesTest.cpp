// The archive dialog's rules: default date, suggested name, the extension of a chosen path and
// the refusal of the open file as target.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "TestSupport.h"
#include "datawindows/ArchiveRules.h"

using namespace ArchiveDialog;

namespace {

// The day of the month given has no influence: the result is the day before the first of that
// month. 15 March 2025 gives 28 February, 1 January steps back into the previous year, and 31
// March 2024 lands on the leap day.
TEST(ArchiveRulesTest, theDefaultDateIsTheLastDayOfThePreviousMonth) {
  EXPECT_EQ(DefaultArchiveDate(QDate(2025, 3, 15)), QDate(2025, 2, 28));
  EXPECT_EQ(DefaultArchiveDate(QDate(2025, 1, 1)), QDate(2024, 12, 31));
  EXPECT_EQ(DefaultArchiveDate(QDate(2024, 3, 31)), QDate(2024, 2, 29));
}

TEST(ArchiveRulesTest, namesAndPaths) {
  const QDate date(2025, 2, 28);
  EXPECT_EQ(SuggestedArchiveName(QStringLiteral("Household.cwd"), date),
            QStringLiteral("Household Archive 2025-02-28.cwd"));
  // Only one extension is taken off, ignoring case. The lower-case ".cwd" is what remains in the
  // expected name, so of the two it is the first, ".CWD", that goes.
  EXPECT_EQ(SuggestedArchiveName(QStringLiteral("My.CWD.cwd"), date),
            QStringLiteral("My.cwd Archive 2025-02-28.cwd"));
  EXPECT_EQ(SuggestedArchiveName(QStringLiteral("Household"), date),
            QStringLiteral("Household Archive 2025-02-28.cwd"));

  // The ending is compared without regard to case and without its dot, so "mycwd" gets nothing
  // added. Surrounding blanks go when an extension is appended, yet a path that already has its
  // ending comes back exactly as chosen, trailing blank included.
  struct Case {
    QString chosen, path;
  } cases[] = {
      {QStringLiteral("/d/Old"), QStringLiteral("/d/Old.cwd")},
      {QStringLiteral("/d/Old.CWD"), QStringLiteral("/d/Old.CWD")},
      {QStringLiteral("/d/mycwd"), QStringLiteral("/d/mycwd")},
      {QStringLiteral("  /d/Old  "), QStringLiteral("/d/Old.cwd")},
      {QStringLiteral("/d/Old.cwd "), QStringLiteral("/d/Old.cwd ")},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ArchiveTargetPath(c.chosen), c.path) << c.chosen.toStdString();
}

TEST(ArchiveRulesTest, theOpenFileIsRecognisedThroughLinksAndRelativeParts) {
  QTemporaryDir dir;
  const QString open = dir.filePath(QStringLiteral("Household.cwd"));
  // The temporary QFile creates an empty file and closes it at the end of the statement. File and
  // "sub" have to exist on disk for the link and the ".." path to lead anywhere.
  QFile(open).open(QIODevice::WriteOnly);
  QDir(dir.path()).mkdir(QStringLiteral("sub"));
  const QString link = dir.filePath(QStringLiteral("link.cwd"));
  ASSERT_TRUE(QFile::link(open, link));
  EXPECT_TRUE(IsOpenDataFile(open, open));
  EXPECT_TRUE(IsOpenDataFile(dir.filePath(QStringLiteral("sub/../Household.cwd")), open));
  EXPECT_TRUE(IsOpenDataFile(link, open));
  EXPECT_FALSE(IsOpenDataFile(dir.filePath(QStringLiteral("Other.cwd")), open));
  EXPECT_FALSE(IsOpenDataFile(open, QString()));
}

}  // namespace
