// Loading and saving all settings through the table: defaults, round trips, values that do not
// read as their type, and the keys written only under conditions.
#include <QSet>

#include "PreferencesTestSupport.h"
#include "data/DemoFile.h"
#include "data/preferences/Preferences.h"
#include "data/preferences/SettingsTable.h"
#include "platform/services/Clock.h"
#include "platform/sqlite/SQLiteDatabase.h"

namespace {

using namespace Preferences;
using namespace Preferences::Types;
using PreferencesTest::PreferencesFileTest;

// Gives a setting's live value in the text form of the preferences file, so that tests can compare
// any type with a plain string. The two placeholders keep a mistyped key and a date without a
// value apart, and neither looks like a stored value.
QString currentText(const char* key) {
  const Setting* s = findSetting(QString::fromLatin1(key));
  if (!s) return QStringLiteral("<no such setting>");
  return settingText(*s).value_or(QStringLiteral("<no date>"));
}

// Compares the live variable with the table's default. The pointer type found by the visit picks
// the alternative read from the default, so both must be of the same type: std::get throws
// otherwise. The test of the table's keys checks that the two indexes agree.
bool holdsDefault(const Setting& s) {
  return std::visit(
      [&s](auto* variable) {
        using T = std::remove_pointer_t<decltype(variable)>;
        return *variable == std::get<T>(s.defaultValue);
      },
      variableOf(s));
}

TEST(PreferencesTable, keysAreUniqueAndFitTheFileFormat) {
  QSet<QString> seen;
  for (const Setting& s : allSettings()) {
    EXPECT_FALSE(s.key.isEmpty());
    // The file is split at line breaks and then at the first "=", so a key holding either
    // character could never be found again.
    EXPECT_FALSE(s.key.contains(u'=') || s.key.contains(u' ') || s.key.contains(u'\n'))
        << s.key.toStdString();
    // Keys match without regard to case, so two that differ only in case would share the first
    // matching line. The folded form catches such pairs.
    EXPECT_FALSE(seen.contains(s.key.toCaseFolded())) << "duplicate key " << s.key.toStdString();
    seen.insert(s.key.toCaseFolded());
    // The default is of the variable's own type.
    EXPECT_EQ(s.variable.index(), s.defaultValue.index()) << s.key.toStdString();
  }
  // Numbered keys are the ones stored; the names without the number are no settings.
  for (const char* key : {"LastFile25", "DataFolder25", "BackupFolder25", "BudgetTxRange2",
                          "OverviewTxRange2", "DateColumnIndex4", "ClearedBalanceColumnIndex4"})
    EXPECT_NE(findSetting(QString::fromLatin1(key)), nullptr) << key;
  for (const char* key : {"LastFile", "DataFolder", "BudgetTxRange", "DateColumnIndex"})
    EXPECT_EQ(findSetting(QString::fromLatin1(key)), nullptr) << key;
}

TEST(PreferencesTable, bothCheckPresetsStartAtTheFactoryLayout) {
  struct Item {
    const char* name;
    qint64 left, top;
  };
  const Item factory[] = {
      {"Date", 386, 62},       {"Payee", 68, 95},      {"Amount", 489, 93},
      {"AmountText", 26, 119}, {"Memo", 44, 172},      {"PayeeAddress", 263, 143},
      {"StubDate", 0, 0},      {"StubPayee", 0, 20},   {"StubMemo", 0, 40},
      {"StubAmount", 0, 60},   {"StubCategory", 0, 80}};
  // Moves one position in each preset off its factory place, so that the call below has something
  // to restore in both.
  StandardCheckDateLeft2 = 1;
  StandardCheckStubCategoryTop = 2;
  StandardCheckBottomMargin = 10.5;
  SetFactoryCheckLayout();
  for (const Item& item : factory)
    for (const char* suffix : {"", "2"}) {
      // The first arg fills only %1 and leaves %2 and %3 for the calls below: "Date" gives
      // "StandardCheckDate%2%3", and "Left" with "2" then gives "StandardCheckDateLeft2".
      const QString name = QStringLiteral("StandardCheck%1%2%3").arg(item.name);
      EXPECT_EQ(currentText(name.arg("Left", suffix).toLatin1()), QString::number(item.left))
          << item.name << suffix;
      EXPECT_EQ(currentText(name.arg("Top", suffix).toLatin1()), QString::number(item.top))
          << item.name << suffix;
    }
  EXPECT_EQ(StandardCheckBottomMargin, 10.5);  // a calibration value, not a position
  // This test has no fixture to reset the settings, and it has changed the margin. The next test
  // reads the defaults from the live variables, so they must be put back here.
  ResetAllToDefaults();
  EXPECT_EQ(StandardCheckBottomMargin2, 45.36);
}

TEST(PreferencesTable, defaultsAreTheCataloguesValues) {
  const std::pair<const char*, const char*> expected[] = {
      {"TextColor", "&h00333333"},
      {"BackColor2", "&h00F9F9F9"},
      {"DebitColor", "&h00800000"},
      {"CreditColorDark", "&h0000A000"},
      {"BackColorDark2", "&h00000000"},
      {"TextSize", "0"},
      {"TextBold", "False"},
      {"PayeeColumnWidth", "114"},
      {"MemoColumnWidth", "184"},
      {"BudgetTxRange2", "1"},
      {"OverviewTxRange2", "1"},
      {"ForceLightAppearance", "True"},
      {"StandardCheckBottomMargin", "45.36"},
      {"PrintFontSize", "9"},
      {"CheckFont", "Arial"},
      {"CheckType", "1"},
      {"MainWindowWidth", "-999999999"},
      {"InvoicesSplitterPos", "-999999999"},
      {"FindWindowHeight", "-999999999"},
      {"NotesWindowMaximized", "False"},
      {"AmountColumnIndex4", "3"},
      {"UpdateUnpackLimitMB", "512"},
      {"ClearedBalanceColumnIndex4", "9"},
      {"UseTransactionForm", "True"},
      {"OverviewStart", "True"},
      {"ImportCSVDelimiter", ","},
      {"ImportCSVPayee", "4"},
      {"ImportCSVCredit", "3"},
      {"ImportCSVDateFormat", "mmddyy"},
      {"ImportCSVIsACreditText", "Credit"},
      {"BackupDays", "180"},
      {"LastUpdateCheck", "1990-01-01"},
      {"OFXAppVer", "2600"},
      {"RegisterTxRangeStartDate", "<no date>"}};
  for (const auto& [key, text] : expected) EXPECT_EQ(currentText(key), text) << key;
  // Families: every stored frame starts unset, every folder expanded.
  for (const Setting& s : allSettings()) {
    const QString& k = s.key;
    // "Window" in the key keeps other sizes and positions out of this check, such as
    // PayeeColumnWidth with its 114 or the check layout's Left and Top keys.
    if (k.contains(QLatin1String("Window")) &&
        (k.endsWith(QLatin1String("Left")) || k.endsWith(QLatin1String("Top")) ||
         k.endsWith(QLatin1String("Width")) || k.endsWith(QLatin1String("Height")))) {
      // std::get throws when the variable is not an Integer, so a frame key of another type fails
      // the test as well.
      EXPECT_EQ(*std::get<Integer*>(s.variable), -999999999) << k.toStdString();
    }
    if (k.endsWith(QLatin1String("Expanded"))) {
      EXPECT_TRUE(*std::get<Boolean*>(s.variable)) << k.toStdString();
    }
  }
}

TEST_F(PreferencesFileTest, withoutAFileEverySettingKeepsItsValueAndLastShareBecomesToday) {
  // A fixed clock makes the expected LastShare a constant, 2025-03-10.
  Platform::Clock::setNow(QDateTime(QDate(2025, 3, 10), QTime(9, 0)));
  DataFolder = QStringLiteral("/start-up/data");  // what the start-up set before the load
  host.state.LastFile = QStringLiteral("/somewhere/Home.cwd");
  LoadOptions();
  // Settings with a rule of their own may get a value without a file, so only the plain ones are
  // held to their defaults. DataFolder25 is left out because the test itself has changed it.
  for (const Setting& s : allSettings())
    if (s.rule == Rule::Plain && s.key != QLatin1String("DataFolder25")) {
      EXPECT_TRUE(holdsDefault(s)) << s.key.toStdString();
    }
  EXPECT_EQ(DataFolder, "/start-up/data");
  EXPECT_EQ(host.state.LastFile, "/somewhere/Home.cwd");
  EXPECT_EQ(LastShare, "2025-03-10");
  EXPECT_TRUE(ForceLightAppearance);
}

// A value unlike the default, of the setting's type.
void assignOtherValue(const Setting& s, int i) {
  static const QSet<QString> columnOrder = {
      "DateColumnIndex4",   "NumberColumnIndex4",   "PayeeColumnIndex4",
      "AmountColumnIndex4", "CategoryColumnIndex4", "TagColumnIndex4",
      "MemoColumnIndex4",   "BalanceColumnIndex4",  "ClearedColumnIndex4"};
  // One overload for each type a setting can have. A new type in the variant does not compile here
  // until it gets its own overload.
  struct Other {
    const Setting& s;
    int i;
    void operator()(Boolean* v) const { *v = !std::get<Boolean>(s.defaultValue); }
    // Odd i gives a negative number and even i a positive one: 1 gives -1000010, 2 gives 2000013.
    // Column positions are mirrored instead, so the amount's 3 becomes 5, and nine different
    // positions from 0 to 8 stay nine different positions.
    void operator()(Integer* v) const {
      // The column order must stay a valid order, or the load replaces it.
      if (columnOrder.contains(s.key))
        *v = 8 - std::get<Integer>(s.defaultValue);
      else
        *v = (i % 2 ? -1 : 1) * (1000003LL * i + 7);
    }
    void operator()(Double* v) const { *v = 12.25 + i / 100.0; }
    void operator()(Color* v) const { *v = 0x00102030u + Color(i); }
    void operator()(Date* v) const { *v = QDate(2024, 1, 1).addDays(i); }
    // The text holds "=", blanks and accented letters, so the round trip also covers a value with
    // the separator in it and the file's UTF-8 coding.
    void operator()(Text* v) const { *v = QStringLiteral("value %1 = \u00E9t\u00E9 / x").arg(i); }
  };
  std::visit(Other{s, i}, variableOf(s));
}

TEST_F(PreferencesFileTest, everySettingRoundTripsAndAFreshFileListsTheKeysInTableOrder) {
  // LastFile25 is written only while a data file is open. Without a main database its line would
  // be absent, and the list of keys could not equal the table.
  Platform::SQLiteDatabase db;
  db.setDatabaseFile(tempPath("Home.cwd"));
  host.mainDatabase = &db;
  int i = 0;
  // i goes up for each setting that gets a value, so neighbours of one type differ and a value
  // loaded into the wrong variable shows. A user name would empty the last file, which is why that
  // setting is skipped.
  for (const Setting& s : allSettings())
    if (s.rule != Rule::CloudUser) assignOtherValue(s, ++i);  // its rule has its own test
  host.state.LastFile = QStringLiteral("/data/x=y/My File.cwd");
  QStringList expected;
  // Taken before the save, as the reset below wipes the variables. value() throws for a date
  // without a value, so each date needs one by now.
  for (const Setting& s : allSettings()) expected.append(settingText(s).value());

  SaveOptions();
  QStringList keys;
  // Takes the text before the first "=", so a value with "=" in it does not disturb the key.
  for (const QString& line : prefsLines()) keys.append(line.section(u'=', 0, 0));
  QStringList tableKeys;
  for (const Setting& s : allSettings()) tableKeys.append(s.key);
  EXPECT_EQ(keys, tableKeys);

  ResetAllToDefaults();
  // The last file is held in the host's state. It is emptied too, so that only the load can bring
  // it back.
  host.state.LastFile.clear();
  LoadOptions();
  int n = 0;
  for (const Setting& s : allSettings()) {
    if (s.rule != Rule::CloudUser) {
      EXPECT_EQ(settingText(s).value(), expected[n]) << s.key.toStdString();
    }
    // Counts the skipped setting as well, since expected has an entry for each row of the table.
    ++n;
  }
  EXPECT_EQ(host.state.LastFile, "/data/x=y/My File.cwd");
}

TEST_F(PreferencesFileTest, aValueThatDoesNotReadAsItsTypeKeepsTheDefault) {
  // Every setting at once: the load goes on past each one.
  QByteArray contents;
  // "zz?" has no number at its start and is neither a boolean nor a date, so only text settings
  // can take it.
  for (const Setting& s : allSettings()) contents += s.key.toUtf8() + "=zz?\n";
  writePrefs(contents);
  LoadOptions();
  for (const Setting& s : allSettings()) {
    if (std::holds_alternative<Text*>(s.variable))
      EXPECT_EQ(*std::get<Text*>(variableOf(s)), "zz?") << s.key.toStdString();
    else
      EXPECT_TRUE(holdsDefault(s)) << s.key.toStdString();
  }
}

TEST_F(PreferencesFileTest, loadReadsEachTypesTextForm) {
  struct Case {
    const char* line;
    const char* key;
    const char* loaded;
  };
  // The second column is the setting looked at, which need not be the one on the line:
  // BudgetTxRange is no setting, and BudgetTxRange2 must keep its 1. The word "yes" is tried on a
  // default of False and one of True, to show that an unreadable boolean keeps the default and
  // does not turn into False. Whole numbers are cut toward zero, so 2.9 loads as 2.
  const Case cases[] = {
      {"TextBold=TRUE", "TextBold", "True"},
      {"TextBold=yes", "TextBold", "False"},
      {"ForceLightAppearance=false", "ForceLightAppearance", "False"},
      {"ForceLightAppearance=yes", "ForceLightAppearance", "True"},
      {"ForceLightAppearance=", "ForceLightAppearance", "True"},
      {"TextSize=2.9", "TextSize", "2"},
      {"TextSize=-1", "TextSize", "-1"},
      {"TextSize=7px", "TextSize", "7"},
      {"BackupDays=abc", "BackupDays", "180"},
      {"BackupDays=", "BackupDays", "180"},
      {"BackupDays=0", "BackupDays", "0"},
      {"BackColor=&h00F9F9F9", "BackColor", "&h00F9F9F9"},
      {"BackColor=16382457", "BackColor", "&h00F9F9F9"},
      {"TextColor=", "TextColor", "&h00333333"},
      {"StandardCheckDateLeft=10.7", "StandardCheckDateLeft", "10"},
      {"StandardCheckBottomMargin=45.36", "StandardCheckBottomMargin", "45.36"},
      {"MainWindowLeft=-999999999", "MainWindowLeft", "-999999999"},
      {"RegisterTxRangeEndDate=2024-03-31", "RegisterTxRangeEndDate", "2024-03-31"},
      {"RegisterTxRangeEndDate=2024-02-30", "RegisterTxRangeEndDate", "<no date>"},
      {"CheckFont= Helvetica", "CheckFont", " Helvetica"},
      {"BudgetTxRange=5", "BudgetTxRange2", "1"},
  };
  for (const Case& c : cases) {
    // Several cases expect the default, which a value left by the case before would hide.
    ResetAllToDefaults();
    // A later line shows that the load went on.
    writePrefs(QByteArray(c.line) + "\nOverviewChartSubtotal=2\n");
    LoadOptions();
    EXPECT_EQ(currentText(c.key), QString::fromLatin1(c.loaded)) << c.line;
    EXPECT_EQ(OverviewChartSubtotal, 2) << c.line;
  }
}

TEST_F(PreferencesFileTest, saveWritesTheCommonFormsAndNoLineForAMissingDate) {
  CreditColor = 0x00A000;
  RegisterTxRangeStartDate = QDate(2024, 3, 5);
  SaveOptions();
  const QStringList lines = prefsLines();
  for (const char* line :
       {"TextColor=&h00333333", "CreditColor=&h0000A000", "TextBold=False",
        "ForceLightAppearance=True", "MainWindowLeft=-999999999", "StandardCheckBottomMargin=45.36",
        "RegisterTxRangeStartDate=2024-03-05", "CheckFont=Arial"})
    EXPECT_TRUE(lines.contains(QString::fromLatin1(line))) << line;
  // The end date has had no value since the fixture's reset, and the file is new, so no line for
  // it may appear.
  for (const QString& line : lines)
    EXPECT_FALSE(line.startsWith(QLatin1String("RegisterTxRangeEndDate="))) << line.toStdString();
}

TEST_F(PreferencesFileTest, aDateWithoutADateLeavesItsLineAsItWas) {
  writePrefs("RegisterTxRangeEndDate=2020-01-31\n");
  LoadOptions();
  EXPECT_EQ(RegisterTxRangeEndDate, QDate(2020, 1, 31));
  // Emptying the date does not remove its line. The next load would therefore bring 2020-01-31
  // back.
  RegisterTxRangeEndDate = QDate();
  SaveOptions();
  EXPECT_TRUE(prefsLines().contains("RegisterTxRangeEndDate=2020-01-31"));
}

TEST_F(PreferencesFileTest, lastFileIsWrittenOnlyWhileADataFileOtherThanTheDemoIsOpen) {
  struct Case {
    const char* openFile;  // nullptr: no data file open
    bool markedAsDemo;
    const char* expectedLine;
    const char* password = nullptr;  // set on the open file after it is made
  };
  const Case cases[] = {
      {nullptr, false, "LastFile25=/old/Old.cwd"},
      {"Demo Database.cwd", true, "LastFile25=/old/Old.cwd"},
      {"demo database.CWD", true, "LastFile25=/old/Old.cwd"},
      // A password set on the demo keeps it the demo.
      {"Demo Database.cwd", true, "LastFile25=/old/Old.cwd", "secret"},
      // Only the demo's mark makes the name the demo's: a user's own file of that name counts.
      {"Demo Database.cwd", false, "LastFile25=%1"},
      {"Home.cwd", false, "LastFile25=%1"},
  };
  for (const Case& c : cases) {
    // The file starts with this one line and new keys are added after it, so the first line read
    // back below is LastFile25, kept or rewritten.
    writePrefs("LastFile25=/old/Old.cwd\n");
    Platform::SQLiteDatabase db;
    const QString path = c.openFile ? tempPath(QString::fromUtf8(c.openFile)) : QString();
    if (c.openFile) {
      // Several cases share a file name. Without the removal, a demo mark or password from an
      // earlier case could reach the next one.
      QFile::remove(path);
      db.setDatabaseFile(path);
      ASSERT_TRUE(db.CreateDatabaseFile());
      if (c.markedAsDemo) {
        ASSERT_TRUE(Data::MarkAsDemoFile(db));
      }
      if (c.password) {
        ASSERT_TRUE(db.Encrypt(QString::fromUtf8(c.password)));
      }
    }
    // The database lives for one round of the loop, so the host's pointer is set back to null
    // before the round ends.
    host.mainDatabase = c.openFile ? &db : nullptr;
    host.state.LastFile = path;
    SaveOptions();
    const QString expected = QString::fromLatin1(c.expectedLine);
    // Only a pattern with %1 takes the path; the others expect the old line word for word.
    EXPECT_EQ(prefsLines().first(),
              expected.contains(QLatin1String("%1")) ? expected.arg(path) : expected)
        << (c.openFile ? c.openFile : "none");
    host.mainDatabase = nullptr;
  }
}

TEST_F(PreferencesFileTest, theCloudUserRuleKeepsEitherTheUserOrTheLastFile) {
  Platform::SQLiteDatabase db;
  db.setDatabaseFile(QStringLiteral("/files/Home.cwd"));
  host.mainDatabase = &db;
  host.state.LastFile = QStringLiteral("/files/Home.cwd");

  // A user name empties the last file, even with a local file open.
  LastCloudUsername = QStringLiteral("me@example.com");
  SaveOptions();
  QStringList lines = prefsLines();
  EXPECT_TRUE(lines.contains("LastCloudUsername=me@example.com"));
  EXPECT_TRUE(lines.contains("LastFile25="));
  ResetAllToDefaults();
  host.state.LastFile.clear();
  LoadOptions();
  EXPECT_EQ(LastCloudUsername, "me@example.com");
  EXPECT_EQ(host.state.LastFile, QString());

  // A last file without a user empties the user name.
  LastCloudUsername.clear();
  host.state.LastFile = QStringLiteral("/files/Home.cwd");
  SaveOptions();
  lines = prefsLines();
  EXPECT_TRUE(lines.contains("LastCloudUsername="));
  EXPECT_TRUE(lines.contains("LastFile25=/files/Home.cwd"));

  // Neither: the user line stays as it was.
  writePrefs("LastCloudUsername=old@example.com\n");
  // With no open file and no user name, neither half of the rule applies. The empty variable must
  // not overwrite the stored name.
  host.mainDatabase = nullptr;
  host.state.LastFile.clear();
  SaveOptions();
  EXPECT_TRUE(prefsLines().contains("LastCloudUsername=old@example.com"));
}

TEST_F(PreferencesFileTest, linesNoSettingUsesStayInPlaceThroughSaves) {
  const QStringList foreign = {"BudgetTxRange=5", "DateColumnIndex=3", "SomeOldSetting=a=b",
                               "note"};
  writePrefs(
      "BudgetTxRange=5\nTextSize=2\nDateColumnIndex=3\nSomeOldSetting=a=b\nnote\n"
      "TextSize=1\n");
  LoadOptions();
  EXPECT_EQ(BudgetTxRange, 1);
  EXPECT_EQ(TextSize, 2);  // the first line of a key counts
  SaveOptions();
  // The second save works on a file that already has a line for each setting written. It must not
  // add a line twice or move one.
  SaveOptions();
  const QStringList lines = prefsLines();
  // Only the first TextSize line belongs to the setting, so the later TextSize=1 stays. The other
  // settings' lines come after these six.
  EXPECT_EQ(lines.mid(0, 6), QStringList({"BudgetTxRange=5", "TextSize=2", "DateColumnIndex=3",
                                          "SomeOldSetting=a=b", "note", "TextSize=1"}));
  for (const QString& line : foreign) EXPECT_EQ(lines.count(line), 1) << line.toStdString();
}

TEST_F(PreferencesFileTest, linesTheProgramDoesNotSetAreKeptByteForByte) {
  // A line without "=", bytes that are no UTF-8, a hand editor's line ends and byte-order mark.
  const QByteArray foreign("\xEF\xBB\xBF# my notes\r\nCity=Z\xFC\xFErich\r\nTextSize=2\r\n\nOld=1");
  writePrefs(foreign);
  LoadOptions();
  TextSize = 3;
  SaveOptions();
  const QByteArray after = readPrefs();
  EXPECT_TRUE(
      after.startsWith("\xEF\xBB\xBF# my notes\r\nCity=Z\xFC\xFErich\r\nTextSize=3\r\n\nOld=1\n"))
      << after.left(60).toStdString();
}

TEST_F(PreferencesFileTest, loadSettingReadsOneKeyByItsRule) {
  // Without a file there is nothing to read: the answer is false and the default stays.
  EXPECT_FALSE(LoadSetting("ForceLightAppearance"));
  EXPECT_TRUE(ForceLightAppearance);
  writePrefs("ForceLightAppearance=FALSE\n");
  EXPECT_TRUE(LoadSetting("ForceLightAppearance"));
  EXPECT_FALSE(ForceLightAppearance);
  EXPECT_FALSE(LoadSetting("NoSuchSetting"));
}

TEST_F(PreferencesFileTest, backupDaysTextKeepsTheStoredValueWhenItHoldsNoNumber) {
  struct Case {
    const char* text;
    bool taken;
    qint64 days;
  };
  const Case cases[] = {{"30", true, 30},   {"0", true, 0},   {"12x", true, 12}, {"", false, 45},
                        {"abc", false, 45}, {" ", false, 45}, {" 7", true, 7}};
  for (const Case& c : cases) {
    // 45 is not the default of 180, so a refused text is seen to keep the stored value and not to
    // fall back to the default.
    BackupDays = 45;
    EXPECT_EQ(SetBackupDaysFromText(QString::fromLatin1(c.text)), c.taken) << c.text;
    EXPECT_EQ(BackupDays, c.days) << c.text;
  }
}

TEST_F(PreferencesFileTest, theAdvancedFileIsNeverWritten) {
  SaveOptions();
  EXPECT_FALSE(QFileInfo::exists(advancedPath()));
}

}  // namespace
