// The names a file or a path brings, as refusals quote them: cut to their beginning, with their
// controls, bidi overrides and line breaks as blanks, so a name cannot lay out or reorder the
// message that refuses it.
#include <gtest/gtest.h>

#include "DataFilesTestSupport.h"
#include "PlantedFiles.h"
#include "ui/Openers.h"

namespace {

using TestPlant::Kind;

class QuotedNamesTest : public DataTest::DataFilesTest {
 protected:
  QString filePath(const QString& name) const { return tempPath(QStringLiteral("files/") + name); }
};

// An override, an escape sequence and a line break, and how a message shows them.
const QString kCrafted = QStringLiteral("\u202Eevil\x1b[2J\nname");
const QString kShown = QStringLiteral(" evil [2J name");

TEST_F(QuotedNamesTest, aViewsCraftedNameIsQuotedShortAndWithoutItsControls) {
  const QString path = filePath(QStringLiteral("Crafted.cwd"));
  createDataFile(path);
  // 100,000 characters after the controls.
  const QString name = kCrafted + QString(100000, QLatin1Char('x'));
  connect(path)->SQLExecuteSafe(QStringLiteral("CREATE VIEW \"%1\" AS SELECT cw_currency_sum(1) "
                                               "AS zz FROM Accounts")
                                    .arg(name),
                                Data::CommitFlag::Yes);
  EXPECT_FALSE(UI::OpenDatabaseFile(nullptr, path, QString()));
  ASSERT_EQ(host.errors.size(), 1);
  // The first 200 characters: the 14 of the crafted start, then 186 of the x's.
  EXPECT_EQ(lastError().message,
            QStringLiteral("The data file's own view \u201C") + kShown +
                QString(186, QLatin1Char('x')) +
                QStringLiteral("\u2026\u201D calls the program's function cw_currency_sum()."));
}

TEST_F(QuotedNamesTest, aChosenFilesCraftedNameIsQuotedShortAndWithoutItsControls) {
  QDir().mkpath(filePath({}));
  const QString target = filePath(QStringLiteral("target.cwd"));
  ASSERT_TRUE(TestPlant::plant(Kind::Regular, target));
  const QString longName = QString(250, QLatin1Char('L')) + QStringLiteral(".cwd");
  const QString longShown = QString(200, QLatin1Char('L')) + QChar(0x2026);
  const struct {
    Kind kind;
    QString name;
    QString said;  // after the name, quoted twice
  } cases[] = {
      {Kind::SymbolicLink, kCrafted + QStringLiteral(".cwd"),
       "\u201C" + kShown + ".cwd\u201D cannot be opened.\n\n\u201C" + kShown +
           ".cwd\u201D is a symbolic link, not a regular file: open the file it points to."},
      {Kind::NamedPipe, kCrafted + QStringLiteral(".cwb"),
       "\u201C" + kShown + ".cwb\u201D cannot be opened.\n\n\u201C" + kShown +
           ".cwb\u201D is a named pipe, not a regular file, and was left as it is."},
      {Kind::Socket, kCrafted + QStringLiteral(".qif"),
       "\u201C" + kShown + ".qif\u201D cannot be opened.\n\n\u201C" + kShown +
           ".qif\u201D is a socket, not a regular file, and was left as it is."},
      {Kind::Folder, longName,
       "\u201C" + longShown + "\u201D cannot be opened.\n\n\u201C" + longShown +
           "\u201D is a folder, not a regular file, and was left as it is."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(TestPlant::nameOf(c.kind));
    const QString path = filePath(c.name);
    ASSERT_TRUE(TestPlant::plant(c.kind, path, target));
    TestPlant::PipeWatch watch({path});
    EXPECT_EQ(UI::ChosenFileRefusal(path).value_or(QStringLiteral("(none)")), c.said);
    watch.stop();
  }

  // Opening the link as the data file says the same of it.
  prompts->asked.clear();
  EXPECT_FALSE(UI::OpenDatabaseFile(nullptr, filePath(kCrafted + QStringLiteral(".cwd")), {}));
  ASSERT_EQ(prompts->asked.size(), 1);
  EXPECT_EQ(prompts->asked.front().text, cases[0].said);
}

}  // namespace
