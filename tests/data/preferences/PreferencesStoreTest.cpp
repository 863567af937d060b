// The single-key store: reading the first matching line, rewriting the file in normal form,
// and staying silent and harmless when the file or its folder is unusable.
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <csignal>

#include "PreferencesTestSupport.h"
#include "data/preferences/Preferences.h"
#include "data/preferences/PreferencesFile.h"
#include "platform/services/Folders.h"

namespace {

using Preferences::LoadPref;
using Preferences::SavePref;
using PreferencesTest::PreferencesFileTest;

TEST_F(PreferencesFileTest, missingFileReadsEmptyAndTheFirstWriteCreatesOneLine) {
  EXPECT_EQ(LoadPref("TextColor"), QString());
  SavePref("TextColor", "0");
  EXPECT_EQ(readPrefs(), QByteArray("TextColor=0\n"));
  EXPECT_EQ(LoadPref("textcolor"), "0");
}

struct ReadCase {
  const char* contents;
  const char* key;
  const char* expected;
};

TEST_F(PreferencesFileTest, loadPrefReadsTheFirstMatchingLineToItsEnd) {
  const ReadCase cases[] = {
      {"a=1\na=2\n", "a", "1"},
      {"A=1\n", "a", "1"},
      {"a=\n", "a", ""},
      {"note\n", "note", ""},
      {"a = 1\n", "a", ""},
      {"a = 1\n", "a ", " 1"},
      // The value is the rest of the line: paths may contain "=".
      {"a=b=c\n", "a", "b=c"},
      {"DataFolder25=/home/u/x=y/data\n", "DataFolder25", "/home/u/x=y/data"},
      {"x=1\na=2", "a", "2"},
      {"x=1\r\na=2\r\n", "a", "2"},
      {"x=1\ra=2\r", "a", "2"},
      {"x=1\n\na=2\n", "a", "2"},
      {"\xEF\xBB\xBF"
       "a=1\n",
       "a", "1"},
      {"name=Z\xC3\xBCrich \xE2\x82\xAC\n", "name", "Z\u00FCrich \u20AC"},
      {"", "a", ""},
  };
  for (const ReadCase& c : cases) {
    writePrefs(c.contents);
    EXPECT_EQ(LoadPref(c.key), QString::fromUtf8(c.expected)) << c.contents;
  }
}

struct WriteCase {
  const char* before;
  const char* key;
  const char* value;
  const char* after;
};

TEST_F(PreferencesFileTest, savePrefChangesOnlyTheLineItSets) {
  const WriteCase cases[] = {
      {"a=1\nb=2\n", "B", "3", "a=1\nb=3\n"},
      {"a=1\nb=2\n", "c", "4", "a=1\nb=2\nc=4\n"},
      {"a=1\na=2\n", "a", "5", "a=5\na=2\n"},
      {"a=b=c\n", "z", "1", "a=b=c\nz=1\n"},
      {"note\n", "z", "1", "note\nz=1\n"},
      {"a=1\n\nb=2\n", "z", "1", "a=1\n\nb=2\nz=1\n"},
      {"a=1\r\nb=2", "b", "3", "a=1\r\nb=3"},
      {"a=1\r\nb=2", "c", "3", "a=1\r\nb=2\nc=3\n"},
      {"a=1\rb=2\r", "a", "0", "a=0\rb=2\r"},
      {"a=1\n", "a", "x=y", "a=x=y\n"},
      {"a=\xFF\nb=1\n", "b", "2", "a=\xFF\nb=2\n"},
      {"\xEF\xBB\xBF"
       "a=1\n",
       "a", "2",
       "\xEF\xBB\xBF"
       "a=2\n"},
      // A line break in a value must not start a line of its own.
      {"a=1\n", "a", "one\ntwo", "a=one two\n"},
      {"a=1\n", "a", "one\r\ntwo", "a=one  two\n"},
  };
  for (const WriteCase& c : cases) {
    writePrefs(c.before);
    SavePref(c.key, c.value);
    EXPECT_EQ(readPrefs(), QByteArray(c.after)) << c.before << " + " << c.key;
  }
}

TEST_F(PreferencesFileTest, aValueCannotInjectASettingLine) {
  SavePref("LastCloudUsername", "me\nLastFile25=/elsewhere/evil.cwd\rTextSize=2");
  EXPECT_EQ(prefsLines().size(), 1);
  EXPECT_EQ(LoadPref("LastFile25"), QString());
  EXPECT_EQ(LoadPref("TextSize"), QString());
}

TEST_F(PreferencesFileTest, anUnreadableFileIsLeftAsItIs) {
  // A folder where the file should be cannot be read, and must not be replaced.
  ASSERT_TRUE(QDir().mkpath(prefsPath()));
  EXPECT_EQ(LoadPref("TextSize"), QString());
  SavePref("TextSize", "2");
  Preferences::SaveOptions();
  EXPECT_TRUE(QFileInfo(prefsPath()).isDir());
}

TEST_F(PreferencesFileTest, withoutAnApplicationDataFolderNothingIsReadOrWritten) {
  // A file where the root should be: the edition's folder cannot be created.
  writeFile(tempPath("blocker"), "x");
  Platform::Folders::setApplicationDataRootOverride(tempPath("blocker/appdata"));
  EXPECT_EQ(Preferences::PreferencesFilePath(), QString());
  SavePref("TextSize", "2");
  EXPECT_EQ(LoadPref("TextSize"), QString());
  Preferences::TextSize = 2;
  Preferences::SaveOptions();
  Preferences::LoadOptions();
  EXPECT_EQ(Preferences::TextSize, 2);
}

TEST_F(PreferencesFileTest, aFailedRewriteKeepsTheOldFile) {
  writePrefs("TextSize=1\n");
  // Every write past a few bytes fails, for root as for anyone: the file size limit holds for
  // all, where a read-only folder does not stop root.
  struct rlimit before {};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &before), 0);
  struct rlimit tight = before;
  tight.rlim_cur = 4;
  const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &tight), 0);
  SavePref("TextSize", "2");
  Preferences::TextSize = 2;
  Preferences::SaveOptions();
  ::setrlimit(RLIMIT_FSIZE, &before);
  std::signal(SIGXFSZ, oldHandler);
  EXPECT_EQ(readPrefs(), QByteArray("TextSize=1\n"));
  const QString folder = QFileInfo(prefsPath()).absolutePath();
  EXPECT_EQ(
      QDir(folder).entryList(QDir::Files | QDir::Hidden).filter(QStringLiteral("Prefs")).size(), 1)
      << "no half-written copy is left beside it";
}

TEST_F(PreferencesFileTest, thePreferencesFileAndItsFolderArePrivate) {
  const mode_t previousMask = ::umask(022);
  SavePref("TextSize", "2");
  ::umask(previousMask);
  struct stat st {};
  ASSERT_EQ(::stat(QFile::encodeName(prefsPath()).constData(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  ASSERT_EQ(::stat(QFile::encodeName(QFileInfo(prefsPath()).absolutePath()).constData(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
}

}  // namespace
