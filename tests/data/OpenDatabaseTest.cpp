// Opening data files: the password loop with scripted prompts, the cloud-password mismatch,
// the schema version check, the modification date, and restoring backups into the data folder
// (with recorded names that try to leave it).
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QSet>
#include <QTemporaryDir>
#include <optional>

#include "DataFilesTestSupport.h"
#include "PlantedFiles.h"
#include "core/strings/Strings.h"
#include "platform/keychain/Keychain.h"
#include "ui/Openers.h"

using Platform::ScriptedPrompts;

namespace {

// Opens, restores and refuses data files and checks four things: the connection returned, the
// questions asked, the errors shown and what is left on disk. Most tests go through the UI
// functions, whose prompts are scripted: answers are queued in `prompts` before an open, and
// `prompts->asked` and `host.errors` are read after it. Both records grow until cleared, so a test
// with several opens clears them in between. A null connection means nothing was opened. The
// helpers make backups, older schemas and marked contents; OpenFailureTest further down builds on
// them.
class OpenDatabaseTest : public DataTest::DataFilesTest {
 protected:
  // These files lie beside the data folder, not in it; restored backups go to dataFolder()
  // instead.
  QString filePath(const QString& name) const { return tempPath(QStringLiteral("files/") + name); }
  Platform::AppState& state() { return host.state; }

  // Keeps the order in which things were asked, so tests may rely on first() and on positions in
  // the list.
  QList<ScriptedPrompts::Asked> ofKind(ScriptedPrompts::Kind kind) const {
    QList<ScriptedPrompts::Asked> out;
    for (const auto& a : prompts->asked)
      if (a.kind == kind) out.append(a);
    return out;
  }
  int passwordPrompts() const { return int(ofKind(ScriptedPrompts::Kind::Password).size()); }
  QStringList messageTexts() const {
    QStringList out;
    for (const auto& a : ofKind(ScriptedPrompts::Kind::Message)) out.append(a.text);
    return out;
  }

  // A backup file holding a payee, with the recorded name of its data file.
  QString makeBackupFile(const QString& name, const QVariant& original, const QString& key = {},
                         qint64 version = Data::kSchemaVersion) {
    // A backup has the same format as a data file and differs by its extension, so the same helper
    // creates it. A null `original` leaves the recorded name NULL.
    const QString path = QDir(backupFolder()).filePath(name);
    createDataFile(path, key, version);
    auto db = connect(path, key);
    db->SQLExecuteSafe(QStringLiteral("UPDATE Hollenmark SET OriginalFilename = ?"), {original},
                       Data::CommitFlag::Yes);
    // This payee marks the content: through payeeOf() a test can tell a restored file from the one
    // that stood there before.
    db->SQLExecuteSafe(QStringLiteral("INSERT INTO Payees (Name) VALUES ('From backup')"),
                       Data::CommitFlag::Yes);
    // The connection closes on return, so tests that compare the backup's bytes start from a
    // finished file.
    return path;
  }
  // Takes a file of the current schema back to version 64 (before the last upgrade step).
  static void makeVersion64(const QString& path, const QString& key = {}) {
    auto db = connect(path, key);
    // Lowering the version number alone would leave a file that says 64 but has the shape of 65,
    // and the upgrade tests would then pass without an upgrade.
    for (const char* sql : {"DROP TABLE BudgetTransfers", "DROP INDEX Transactions_Index",
                            "ALTER TABLE Hollenmark DROP COLUMN LastAccountId",
                            "ALTER TABLE SavedReports DROP COLUMN BudgetID",
                            "UPDATE Hollenmark SET SchemaVersion = 64"})
      db->SQLExecuteSafe(QLatin1String(sql), Data::CommitFlag::Yes);
  }
  static bool hasTable(Data::CWDatabase& db, const QString& table) {
    return db.SelectValue(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name = ?"),
                          {table})
               .toInt() == 1;
  }
  // Reads through a connection of its own. The answer is empty both when the file does not open
  // with the key and when it holds no payee.
  QString payeeOf(const QString& path, const QString& key = {}) {
    auto db = connect(path, key);
    return db ? db->SelectValue(QStringLiteral("SELECT Name FROM Payees")).toString() : QString();
  }
};

TEST_F(OpenDatabaseTest, aPlaintextFileOpensWithoutAPromptAndBecomesTheLastFile) {
  const QString path = filePath(QStringLiteral("Household.cwd"));
  // The 3 is an unusual number of decimal places, so finding it in the program's state below shows
  // that it was read from this file.
  createDataFile(path, {}, Data::kSchemaVersion, 3);

  auto db = UI::OpenDatabaseFile(nullptr, path, QString());
  ASSERT_TRUE(db);
  EXPECT_TRUE(prompts->asked.isEmpty());
  EXPECT_TRUE(host.errors.isEmpty());
  EXPECT_EQ(state().LastFile, path);
  EXPECT_EQ(state().BaseDecimalPlaces, 3);
  // SQLite keeps this setting for a connection and not in the file, so it shows that the returned
  // connection itself was set up.
  EXPECT_EQ(db->SelectValue(QStringLiteral("PRAGMA cache_size")).toLongLong(), 2000000);
}

TEST_F(OpenDatabaseTest, aMissingFileOpensNothingAndSaysNothing) {
  // The marker shows that a file that is not there does not become the last file, unlike one whose
  // password prompt is cancelled.
  state().LastFile = QStringLiteral("before");
  EXPECT_FALSE(UI::OpenDatabaseFile(nullptr, filePath(QStringLiteral("Nowhere.cwd")), QString()));
  EXPECT_FALSE(UI::OpenDatabaseFile(nullptr, QString(), QString()));
  EXPECT_TRUE(prompts->asked.isEmpty());
  EXPECT_TRUE(host.errors.isEmpty());
  EXPECT_EQ(state().LastFile, QStringLiteral("before"));
}

TEST_F(OpenDatabaseTest, aProtectedFileAsksUntilThePasswordIsRight) {
  const QString path = filePath(QStringLiteral("Secret.cwd"));
  createDataFile(path, QStringLiteral("right"));
  // Wrong in three ways: another word, nothing at all, and the right word in other letter case.
  // Each uses up one prompt and brings one message, hence four prompts and three messages.
  for (const char* wrong : {"wrong", "", "Right"}) prompts->answerPassword(QLatin1String(wrong));
  prompts->answerPassword(QStringLiteral("right"));

  auto db = UI::OpenDatabaseFile(nullptr, path, QString());
  ASSERT_TRUE(db);
  EXPECT_EQ(passwordPrompts(), 4);
  // The prompt is given the bare file name, not the whole path.
  EXPECT_EQ(ofKind(ScriptedPrompts::Kind::Password).first().passwordRequest.fileName,
            QStringLiteral("Secret.cwd"));
  EXPECT_EQ(messageTexts(), QStringList(3, Strings::kIncorrectPassword()));
  EXPECT_EQ(db->EncryptionKey(), QStringLiteral("right"));

  // The right password given up front needs no prompt.
  prompts->asked.clear();
  EXPECT_TRUE(UI::OpenDatabaseFile(nullptr, path, QStringLiteral("right")));
  EXPECT_TRUE(prompts->asked.isEmpty());
}

TEST_F(OpenDatabaseTest, cancellingThePromptOpensNothingButTheFileIsStillTheLastFile) {
  const QString path = filePath(QStringLiteral("Secret.cwd"));
  createDataFile(path, QStringLiteral("right"));
  // No value means the prompt was cancelled. An empty string would be an attempt with an empty
  // password.
  prompts->answerPassword(std::nullopt);
  // The password handed in is tried first without a word. After it fails comes one prompt, and
  // cancelling that ends the open.
  EXPECT_FALSE(UI::OpenDatabaseFile(nullptr, path, QStringLiteral("stale")));
  EXPECT_EQ(passwordPrompts(), 1);
  EXPECT_TRUE(messageTexts().isEmpty()) << "the automatic first attempt shows no message";
  EXPECT_EQ(state().LastFile, path);
}

// The cloud password is tried first and fails in silence. If the next password typed is right, the
// file opens and keeps its key. If it is wrong, the mismatch message is shown, and the right
// password typed after that also re-keys the file to the cloud password. So a file's key changes
// only once the user has been told that the two differ.
TEST_F(OpenDatabaseTest, aCloudPasswordMismatchReKeysOnlyAfterTheMismatchWasShown) {
  state().CloudSignedInTemp = true;
  state().CloudPasswordTemp = QStringLiteral("cloud");

  // The old local password typed first: the file keeps its key.
  const QString kept = filePath(QStringLiteral("Kept.cwd"));
  createDataFile(kept, QStringLiteral("local"));
  prompts->answerPassword(QStringLiteral("local"));
  ASSERT_TRUE(UI::OpenDatabaseFile(nullptr, kept, QStringLiteral("cloud")));
  EXPECT_TRUE(messageTexts().isEmpty());
  EXPECT_TRUE(connect(kept, QStringLiteral("local")));

  // A wrong password first: the mismatch is shown, then the right one re-keys to the cloud's.
  prompts->asked.clear();
  const QString rekeyed = filePath(QStringLiteral("Rekeyed.cwd"));
  createDataFile(rekeyed, QStringLiteral("local"));
  prompts->answerPassword(QStringLiteral("guess"));
  prompts->answerPassword(QStringLiteral("local"));
  auto db = UI::OpenDatabaseFile(nullptr, rekeyed, QStringLiteral("cloud"));
  ASSERT_TRUE(db);
  // The mismatch message takes the place of the one for an incorrect password; the two are not
  // both shown.
  EXPECT_EQ(messageTexts(),
            QStringList{Strings::kYourLocalPasswordDoesNotMatchYourCoinwickCloudPassword()});
  EXPECT_EQ(db->EncryptionKey(), QStringLiteral("cloud"));
  // Closes the open connection, so the two checks below go by the key the file on disk has now.
  db.reset();
  EXPECT_TRUE(connect(rekeyed, QStringLiteral("cloud")));
  EXPECT_FALSE(connect(rekeyed, QStringLiteral("local")));
  EXPECT_TRUE(host.errors.isEmpty());
}

TEST_F(OpenDatabaseTest, aNewerSchemaIsRefusedWithBothVersionsAndTheFileUnchanged) {
  const QString path = filePath(QStringLiteral("Future.cwd"));
  // One version above the supported 65, the nearest that must be refused.
  createDataFile(path, {}, 66);
  // The bytes are taken before the open and compared after it, because refusing a file must not
  // write to it.
  const QByteArray before = contents(path);

  EXPECT_FALSE(UI::OpenDatabaseFile(nullptr, path, QString()));
  ASSERT_EQ(host.errors.size(), 1);
  EXPECT_EQ(lastError().message,
            QStringLiteral("The specified file cannot be opened because its schema version appears "
                           "to be newer than the schema version supported by your copy of "
                           "Coinwick.\n\nFile's Version:  66 - Supported Version:  65"));
  EXPECT_EQ(lastError().code, 0);
  EXPECT_EQ(lastError().method, QStringLiteral("Data.CWDatabase.LoadDatabase"));
  EXPECT_EQ(contents(path), before);
}

TEST_F(OpenDatabaseTest, anUnreadableSettingsRowIsReportedAndOpensNothing) {
  struct Case {
    const char* name;
    const char* damage;
  };
  // Three ways to leave the version unreadable: no row, no value, no table. They end in the same
  // message, and none may pass as an old file to upgrade.
  for (const Case& c : {Case{"NoRow.cwd", "DELETE FROM Hollenmark"},
                        Case{"NoVersion.cwd", "UPDATE Hollenmark SET SchemaVersion = NULL"},
                        Case{"NoTable.cwd", "DROP TABLE Hollenmark"}}) {
    const QString path = filePath(QLatin1String(c.name));
    createDataFile(path);
    // The connection is a temporary that closes at the end of this statement, so the damage is in
    // the file before the open under test.
    connect(path)->SQLExecuteSafe(QLatin1String(c.damage), Data::CommitFlag::Yes);
    host.errors.clear();
    EXPECT_FALSE(UI::OpenDatabaseFile(nullptr, path, QString())) << c.name;
    ASSERT_EQ(host.errors.size(), 1) << c.name;
    EXPECT_EQ(lastError().message, QStringLiteral("Error opening database, please try again."));
    EXPECT_EQ(lastError().method, QStringLiteral("Data.CWDatabase.LoadDatabase"));
  }
}

// A view or trigger of the file's own that calls one of the program's functions is refused at
// open, once, before any read meets it; a name that only looks like one opens.
TEST_F(OpenDatabaseTest, aFileWhoseOwnSchemaCallsTheProgramsFunctionsIsRefusedOnceAtOpen) {
  // The cases show what counts as a call: the function's name followed by an opening bracket, even
  // in quotes, in other letter case or with a comment between. The message gives the name in small
  // letters. A column called cw_note, or a text that contains "cw_x(", is no call, and such a file
  // opens.
  const struct {
    const char* name;
    // Statements parted by a bar and run in order, so none of them may contain a bar, the SQL
    // operator || included.
    const char* schema;
    const char* said;  // nullptr: the file opens
  } cases[] = {
      {"View.cwd",
       "ALTER TABLE Transactions RENAME TO T0|"
       "CREATE VIEW Transactions AS SELECT *, cw_currency_sum(1) AS zz FROM T0",
       "view \u201CTransactions\u201D calls the program's function cw_currency_sum()."},
      {"Quoted.cwd",
       "CREATE VIEW Spaced AS SELECT \"CW_Exact_Sum\" /* x */ (ID) FROM Accounts",
       "view \u201CSpaced\u201D calls the program's function cw_exact_sum()."},
      {"Trigger.cwd",
       "CREATE TRIGGER Named AFTER INSERT ON Payees BEGIN "
       "UPDATE Payees SET Name = cw_name_key(NEW.Name) WHERE ID = NEW.ID; END",
       "trigger \u201CNamed\u201D calls the program's function cw_name_key()."},
      {"Column.cwd", "CREATE VIEW Plain AS SELECT ID AS cw_note, 'cw_x(' AS y FROM Accounts",
       nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QString path = filePath(QLatin1String(c.name));
    createDataFile(path);
    {
      // The inner block closes this connection before the file is opened under test.
      auto db = connect(path);
      for (const QString& sql : QString::fromUtf8(c.schema).split(u'|'))
        db->SQLExecuteSafe(sql, Data::CommitFlag::Yes);
    }
    host.errors.clear();
    const std::unique_ptr<Data::CWDatabase> opened = UI::OpenDatabaseFile(nullptr, path, QString());
    if (!c.said) {
      EXPECT_TRUE(opened);
      EXPECT_TRUE(host.errors.isEmpty());
      continue;
    }
    EXPECT_FALSE(opened);
    ASSERT_EQ(host.errors.size(), 1);
    // Just the end of the message is compared: which object it is and which function it calls.
    EXPECT_TRUE(lastError().message.endsWith(QString::fromUtf8(c.said)))
        << lastError().message.toStdString();
    EXPECT_EQ(lastError().method, QStringLiteral("Data.CWDatabase.LoadDatabase"));
  }
}

// The date the file had before the open, set as a backup tool or a copy may leave it.
void dateFile(const QString& path, const QDateTime& date) {
  // ReadWrite leaves the contents as they are; WriteOnly alone would empty the file.
  QFile f(path);
  // A failed ASSERT returns from this helper only. The calling test is marked as failed but runs
  // on.
  ASSERT_TRUE(f.open(QIODevice::ReadWrite));
  ASSERT_TRUE(f.setFileTime(date, QFileDevice::FileModificationTime));
}

// The later of two dates wins. A stamp of 2024-11-02 moves a file dated 2024-01-05 forward, but
// leaves one dated 2025-02-01 as it is. A file without a stamp keeps its own date, even when the
// open writes to it.
TEST_F(OpenDatabaseTest, theModificationDateComesFromTheSettingsRowWhenItHasOne) {
  const QString stamped = filePath(QStringLiteral("Stamped.cwd"));
  createDataFile(stamped);
  connect(stamped)->SQLExecuteSafe(
      QStringLiteral("UPDATE Hollenmark SET LastUpdateDate = '2024-11-02 14:03:27'"),
      Data::CommitFlag::Yes);
  // This comes after the stamp is written, since that write itself moved the file's date to the
  // present.
  dateFile(stamped, QDateTime(QDate(2024, 1, 5), QTime(8, 0, 0)));
  auto db = UI::OpenDatabaseFile(nullptr, stamped, QString());
  ASSERT_TRUE(db);
  EXPECT_EQ(QFileInfo(stamped).lastModified(), QDateTime(QDate(2024, 11, 2), QTime(14, 3, 27)));
  db.reset();

  // A stamp older than the file's date (a change it holds came after the stamp) never sets the
  // date back before that change, whatever the open itself wrote.
  const QDateTime later(QDate(2025, 2, 1), QTime(10, 0, 0));
  dateFile(stamped, later);
  ASSERT_TRUE(UI::OpenDatabaseFile(nullptr, stamped, QString()));
  EXPECT_EQ(QFileInfo(stamped).lastModified(), later);
  // Opens once more and uses the connection, because setting a file's date must leave a working
  // connection with its settings in place.
  db = UI::OpenDatabaseFile(nullptr, stamped, QString());
  EXPECT_EQ(db->SelectValue(QStringLiteral("SELECT SchemaVersion FROM Hollenmark")).toInt(), 65)
      << "connected again after the date was set";
  EXPECT_EQ(db->SelectValue(QStringLiteral("PRAGMA cache_size")).toLongLong(), 2000000);

  const QString plain = filePath(QStringLiteral("Plain.cwd"));
  createDataFile(plain);
  const QDateTime earlier(QDate(2023, 1, 5), QTime(8, 0, 0));
  {
    // The block closes this handle before the open, so nothing but the open can touch the date
    // afterwards.
    QFile f(plain);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    f.setFileTime(earlier, QFileDevice::FileModificationTime);
  }
  // A file made without the register's look-up indexes gets them; they change no date.
  auto opened = UI::OpenDatabaseFile(nullptr, plain, QString());
  ASSERT_TRUE(opened);
  EXPECT_EQ(QFileInfo(plain).lastModified(), earlier);
  // There must be one index for each look-up statement. Transactions_Index is left out of the
  // count because it is not one of them.
  EXPECT_EQ(opened
                ->SelectValue(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = "
                                             "'index' AND name != 'Transactions_Index'"))
                .toInt(),
            Data::schemaLookupIndexStatements().size());
}

TEST_F(OpenDatabaseTest, anEncryptedFileWithADateOpensOnOneConnectionSoItsKeyIsDerivedOnce) {
  const QString path = filePath(QStringLiteral("Stamped secret.cwd"));
  createDataFile(path, QStringLiteral("pw"));
  connect(path, QStringLiteral("pw"))
      ->SQLExecuteSafe(
          QStringLiteral("UPDATE Hollenmark SET LastUpdateDate = '2024-11-02 14:03:27'"),
          Data::CommitFlag::Yes);
  dateFile(path, QDateTime(QDate(2024, 1, 5), QTime(8, 0, 0)));
  // The counter covers the whole process and includes the connections made above, so the
  // difference is what counts.
  const qint64 before = Platform::SQLiteDatabase::connectionsOpened();
  auto db = UI::OpenDatabaseFile(nullptr, path, QStringLiteral("pw"));
  ASSERT_TRUE(db);
  // One connection serves to test the password, read the stamp and work on afterwards. A second
  // one would have to derive the key from the password again.
  EXPECT_EQ(Platform::SQLiteDatabase::connectionsOpened() - before, 1);
  EXPECT_EQ(QFileInfo(path).lastModified(), QDateTime(QDate(2024, 11, 2), QTime(14, 3, 27)));
  // The connection must still read the encrypted file after the file's date was changed.
  EXPECT_TRUE(db->SelectValue(QStringLiteral("SELECT count(*) FROM Payees")).isValid());
}

TEST_F(OpenDatabaseTest, aBackupIsRestoredIntoTheDataFolderUnderItsRecordedName) {
  // The backup's own name carries a time, while the restored file takes the name recorded inside
  // the backup.
  const QString backup = makeBackupFile(QStringLiteral("Household 2025-03-07 09.05.31.cwb"),
                                        QStringLiteral("Household.cwd"));
  const QByteArray before = contents(backup);

  auto db = UI::OpenDatabaseFile(nullptr, backup, QString());
  ASSERT_TRUE(db);
  const QString restored = QDir(dataFolder()).filePath(QStringLiteral("Household.cwd"));
  EXPECT_EQ(db->DatabaseFile(), restored);
  // The restored copy becomes the last file, not the backup, so the next start does not restore
  // again.
  EXPECT_EQ(state().LastFile, restored);
  EXPECT_EQ(payeeOf(restored), QStringLiteral("From backup"));
  EXPECT_EQ(contents(backup), before) << "the backup stays as it was";
  EXPECT_TRUE(prompts->asked.isEmpty());
}

TEST_F(OpenDatabaseTest, restoringOverAnExistingFileAsksFirst) {
  const QString backup =
      makeBackupFile(QStringLiteral("Household.cwb"), QStringLiteral("Household.cwd"));
  const QString existing = QDir(dataFolder()).filePath(QStringLiteral("Household.cwd"));
  createDataFile(existing);

  // First No, then Yes further down: the same restore is tried twice against the same existing
  // file.
  prompts->answerNo();
  EXPECT_FALSE(UI::OpenDatabaseFile(nullptr, backup, QString()));
  EXPECT_EQ(messageTexts(), QStringList{Strings::kFileAlreadyExistsReplace()});
  const Platform::MessageRequest asked =
      ofKind(ScriptedPrompts::Kind::Message).first().messageRequest;
  EXPECT_EQ(asked.defaultButton, 0);
  EXPECT_EQ(asked.explanation, QStringLiteral("\u201CHousehold.cwd\u201D"))
      << "names the file it replaces";
  // The existing file was made without a payee, so an empty answer means it is still the old one.
  EXPECT_EQ(payeeOf(existing), QString()) << "No keeps the existing file";

  prompts->answerYes();
  ASSERT_TRUE(UI::OpenDatabaseFile(nullptr, backup, QString()));
  EXPECT_EQ(payeeOf(existing), QStringLiteral("From backup"));
  // Replacing must not leave the old file behind under a temporary name.
  EXPECT_FALSE(QFileInfo::exists(existing + QStringLiteral(".tmp")));
}

// The data layer asks nobody: the questions are its caller's. Given none, a protected file is
// not opened and a backup replaces no data file, and nothing is asked or shown; given the
// caller's, each is asked there, with the reason for asking again.
TEST_F(OpenDatabaseTest, theDataLayerAsksOnlyThroughItsCallersQuestions) {
  const QString secret = filePath(QStringLiteral("Secret.cwd"));
  createDataFile(secret, QStringLiteral("right"));
  const QString backup =
      makeBackupFile(QStringLiteral("Household.cwb"), QStringLiteral("Household.cwd"));
  const QString existing = QDir(dataFolder()).filePath(QStringLiteral("Household.cwd"));
  createDataFile(existing);

  // The empty braces give no questions at all. The data layer must take that as a cancelled prompt
  // and as a No to replacing.
  EXPECT_FALSE(Data::OpenDatabaseFile(nullptr, secret, QString(), {}));
  EXPECT_FALSE(Data::OpenDatabaseFile(nullptr, backup, QString(), {}));
  EXPECT_TRUE(prompts->asked.isEmpty());
  EXPECT_EQ(payeeOf(existing), QString());

  QStringList asked;
  Data::OpenQuestions ask;
  // Notes the file's name and the reason for asking as a number: 0 the first time, 1 after a wrong
  // password.
  ask.password = [&](const QString& fileName, Data::OpenQuestions::Retry why) {
    asked << fileName + QStringLiteral(" %1").arg(int(why));
    // The entry was added just before, so the size is 1 at the first question, which gets the
    // wrong answer, and 2 at the second.
    return std::optional<QString>(asked.size() < 2 ? QStringLiteral("wrong")
                                                   : QStringLiteral("right"));
  };
  // The question receives the target's path; the name alone is noted, so the list does not depend
  // on the temporary folder.
  ask.replace = [&](const QString& target) {
    asked << QFileInfo(target).fileName();
    return true;
  };
  EXPECT_TRUE(Data::OpenDatabaseFile(nullptr, secret, QString(), ask));
  EXPECT_TRUE(Data::OpenDatabaseFile(nullptr, backup, QString(), ask));
  // One list for both kinds of question also pins their order. The backup is not protected, so it
  // adds just the question about replacing.
  EXPECT_EQ(asked, (QStringList{"Secret.cwd 0", "Secret.cwd 1", "Household.cwd"}));
  EXPECT_EQ(payeeOf(existing), QStringLiteral("From backup"));
  EXPECT_TRUE(prompts->asked.isEmpty());
}

TEST_F(OpenDatabaseTest, theRecordedNameGetsTheDataExtensionWhenItHasNone) {
  struct Case {
    const char* recorded;
    const char* restored;
  };
  // The extension is recognised in any letter case, so "Budget.CWD" stays as it is. It needs its
  // dot, so "xcwd" counts as a name without one and becomes "xcwd.cwd".
  for (const Case& c : {Case{"Household", "Household.cwd"}, Case{"Budget.CWD", "Budget.CWD"},
                        Case{"xcwd", "xcwd.cwd"}}) {
    const QString backup = makeBackupFile(QStringLiteral("b.cwb"), QLatin1String(c.recorded));
    auto db = UI::OpenDatabaseFile(nullptr, backup, QString());
    ASSERT_TRUE(db) << c.recorded;
    EXPECT_EQ(QFileInfo(db->DatabaseFile()).fileName(), QLatin1String(c.restored));
    // The cases use the same backup path, so the file has to go before the next one is made.
    QFile::remove(backup);
  }
}

TEST_F(OpenDatabaseTest, aRecordedNameThatIsNoPlainFileNameInTheDataFolderIsRefused) {
  const QString outside = tempPath(QStringLiteral("outside"));
  // The folder outside has to exist. Otherwise a restore that left the data folder would fail for
  // want of a folder, and the test would pass for the wrong reason.
  QDir().mkpath(outside);
  QDir().mkpath(dataFolder());
  // A link at the recorded name that points out of the data folder.
  ASSERT_TRUE(QFile::link(outside + QStringLiteral("/victim.cwd"),
                          QDir(dataFolder()).filePath(QStringLiteral("Linked.cwd"))));

  // Paths upwards, an absolute path, a subfolder, a backslash, the two dot names, empty text and
  // NULL are no plain names. A zero character would cut the name short for system calls, which
  // would see "a". The last is a plain name, but a link of that name leads out of the folder.
  const QList<QVariant> names{QStringLiteral("../../x.cwd"),
                              QStringLiteral("../outside/x.cwd"),
                              outside + QStringLiteral("/x.cwd"),
                              QStringLiteral("sub/x.cwd"),
                              QStringLiteral("..\\x.cwd"),
                              QStringLiteral(".."),
                              QStringLiteral("."),
                              QString(),
                              QVariant(),
                              QStringLiteral("a") + QChar(0) + QStringLiteral("b.cwd"),
                              QStringLiteral("Linked.cwd")};
  for (const QVariant& name : names) {
    const QString backup = makeBackupFile(QStringLiteral("Crafted.cwb"), name);
    host.errors.clear();
    // Set anew for each name, to show that a refused restore leaves the last file alone.
    state().LastFile = QStringLiteral("before");
    EXPECT_FALSE(UI::OpenDatabaseFile(nullptr, backup, QString())) << name.toString().toStdString();
    ASSERT_EQ(host.errors.size(), 1) << name.toString().toStdString();
    EXPECT_EQ(lastError().method, QStringLiteral("Data.OpenDatabaseFile"));
    EXPECT_EQ(state().LastFile, QStringLiteral("before"));
    QFile::remove(backup);
  }
  // Hidden entries are listed too, so a temporary file left outside would also be noticed. The
  // link's target does not exist, so writing through the link would make it appear here.
  EXPECT_EQ(QDir(outside).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
            QStringList{});
  // The link points to nothing, and Qt lists such a link only with the System filter. It must be
  // the one thing in the folder: neither replaced nor joined by a restored file.
  EXPECT_EQ(QDir(dataFolder())
                .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System),
            QStringList{QStringLiteral("Linked.cwd")});
  EXPECT_FALSE(QFileInfo::exists(tempPath(QStringLiteral("x.cwd"))));
}

TEST_F(OpenDatabaseTest, theKindOfAFileGoesByItsExtensionOnly) {
  // "cwd" elsewhere in a backup's name does not make it a data file: it is restored, and the
  // backup itself is never opened in place or upgraded.
  const QString backup =
      makeBackupFile(QStringLiteral("cwd archive.cwb"), QStringLiteral("Archive.cwd"));
  const QByteArray before = contents(backup);
  auto db = UI::OpenDatabaseFile(nullptr, backup, QString());
  ASSERT_TRUE(db);
  EXPECT_EQ(state().LastFile, QDir(dataFolder()).filePath(QStringLiteral("Archive.cwd")));
  EXPECT_EQ(contents(backup), before);

  for (const char* name : {"a.cwd", "A.CWD", "a.Cwd"})
    EXPECT_TRUE(Data::IsDataFileName(QLatin1String(name)));
  // The last extension decides and must match whole: "a.cwd.cwb" is a backup, and "acwd" and
  // "a.cwdx" are no data files.
  for (const char* name : {"cwd notes.cwb", "a.cwd.cwb", "acwd", "a.cwdx"})
    EXPECT_FALSE(Data::IsDataFileName(QLatin1String(name))) << name;
  EXPECT_TRUE(Data::IsBackupFileName(QStringLiteral("B.CWB")));
}

TEST_F(OpenDatabaseTest, aProtectedBackupAsksForItsPasswordOnceForEachFile) {
  const QString backup = makeBackupFile(QStringLiteral("Secret.cwb"), QStringLiteral("Secret.cwd"),
                                        QStringLiteral("pw"));
  prompts->answerPassword(QStringLiteral("pw"));
  prompts->answerPassword(QStringLiteral("pw"));
  // The password handed in is not tried on a backup, so there are two prompts: one to read the
  // backup, and one to open the restored copy, which has the same key.
  auto db = UI::OpenDatabaseFile(nullptr, backup, QStringLiteral("ignored for a backup"));
  ASSERT_TRUE(db);
  const auto asked = ofKind(ScriptedPrompts::Kind::Password);
  ASSERT_EQ(asked.size(), 2);
  // The two requests name different files, which is how the user can tell the second prompt from a
  // repeat of the first.
  EXPECT_EQ(asked[0].passwordRequest.fileName, QStringLiteral("Secret.cwb"));
  EXPECT_EQ(asked[1].passwordRequest.fileName, QStringLiteral("Secret.cwd"));
  EXPECT_EQ(payeeOf(db->DatabaseFile(), QStringLiteral("pw")), QStringLiteral("From backup"));
}

TEST_F(OpenDatabaseTest, anOlderDataFileIsUpgradedBeforeItOpens) {
  const QString path = filePath(QStringLiteral("Old.cwd"));
  createDataFile(path);
  makeVersion64(path);

  auto db = UI::OpenDatabaseFile(nullptr, path, QString());
  ASSERT_TRUE(db);
  EXPECT_TRUE(host.errors.isEmpty());
  EXPECT_EQ(db->SelectValue(QStringLiteral("SELECT SchemaVersion FROM Hollenmark")).toInt(), 65);
  // The table shows that the upgrade step really ran and did not just raise the number.
  EXPECT_TRUE(hasTable(*db, QStringLiteral("BudgetTransfers")));
}

TEST_F(OpenDatabaseTest, anOlderBackupIsRestoredUnchangedAndOnlyTheCopyIsUpgraded) {
  const QString backup = makeBackupFile(QStringLiteral("Old.cwb"), QStringLiteral("Old.cwd"));
  makeVersion64(backup);
  // Taken after the schema was set back, so the comparison covers what the restore does and not
  // the test's own changes.
  const QByteArray before = contents(backup);

  auto db = UI::OpenDatabaseFile(nullptr, backup, QString());
  ASSERT_TRUE(db);
  EXPECT_EQ(contents(backup), before);
  // The backup still says 64 while the restored copy says 65: the upgrade ran on the copy.
  EXPECT_EQ(settingsValue(backup, QStringLiteral("SchemaVersion")).toInt(), 64);
  EXPECT_EQ(db->SelectValue(QStringLiteral("SELECT SchemaVersion FROM Hollenmark")).toInt(), 65);
  EXPECT_EQ(QFileInfo(db->DatabaseFile()).fileName(), QStringLiteral("Old.cwd"));
}

}  // namespace

namespace {

// Adds writing raw bytes, for files that no database call would make. The base fixture's tests are
// not run again for this class, as only its helpers are inherited.
class OpenFailureTest : public OpenDatabaseTest {
 protected:
  // Without an offset the file is replaced by the bytes. With one, the bytes overwrite in place
  // and the rest of the file stays.
  static void writeBytes(const QString& path, const QByteArray& bytes, qint64 at = -1) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(at < 0 ? QIODevice::WriteOnly : QIODevice::ReadWrite));
    if (at >= 0) f.seek(at);
    f.write(bytes);
  }
};

TEST_F(OpenFailureTest, eachKindOfUnopenableFileHasItsOwnMessageAndOnlyAnEncryptedOneAsks) {
  // A plaintext data file whose first page is damaged.
  const QString damaged = filePath(QStringLiteral("Damaged.cwd"));
  createDataFile(damaged);
  // An SQLite file starts with a header of 100 bytes, and the first page's type follows it.
  // Spoiling that one byte leaves the header whole, so the file is still known as a plaintext
  // database, though a damaged one.
  writeBytes(damaged, QByteArray(1, '\xFF'), 100);
  const QString text = filePath(QStringLiteral("Notes.cwd"));
  // The text has no database header and is shorter than one page, so it cannot be an encrypted
  // file either, and asking for a password would be pointless.
  writeBytes(text, "These are my notes, not a data file.\n");
  const QString pages = filePath(QStringLiteral("Pages.cwd"));
  // Exactly one page of 4096 bytes. By its size alone it could be encrypted, so it is treated like
  // the protected file below.
  writeBytes(pages, QByteArray(4096, 'z'));
  const QString protectedFile = filePath(QStringLiteral("Protected.cwd"));
  createDataFile(protectedFile, QStringLiteral("pw"));

  struct Case {
    QString path;
    QString message;  // empty: a password is asked for
  };
  const Case cases[] = {
      {damaged, QStringLiteral("The data file is damaged and cannot be opened.")},
      {text, QStringLiteral("The file is not a Coinwick data file and cannot be opened.")},
      {pages, QString()},  // whole pages of noise may be an encrypted file
      {protectedFile, QString()},
  };
  for (const Case& c : cases) {
    host.errors.clear();
    prompts->asked.clear();
    EXPECT_FALSE(UI::OpenDatabaseFile(nullptr, c.path, QString())) << c.path.toStdString();
    // No password is scripted, so the open ends after its one prompt, and giving up there is not
    // an error.
    if (c.message.isEmpty()) {
      EXPECT_EQ(passwordPrompts(), 1) << c.path.toStdString();
      EXPECT_TRUE(host.errors.isEmpty());
    } else {
      EXPECT_EQ(passwordPrompts(), 0) << c.path.toStdString();
      ASSERT_EQ(host.errors.size(), 1) << c.path.toStdString();
      EXPECT_TRUE(lastError().message.startsWith(c.message)) << lastError().message.toStdString();
      EXPECT_EQ(lastError().method, QStringLiteral("Data.CWDatabase.LoadDatabase"));
    }
  }
}

TEST_F(OpenFailureTest, aFileAnotherProgramHoldsLockedSaysSoInsteadOfAskingForAPassword) {
  // The open would otherwise wait through the whole usual timeout. The setting is shared by the
  // connections of the program, so the test has to put it back.
  Platform::SQLiteDatabase::setBusyTimeout(50);
  const QString path = filePath(QStringLiteral("Locked.cwd"));
  createDataFile(path, QStringLiteral("pw"));
  auto holder = connect(path, QStringLiteral("pw"));
  ASSERT_TRUE(holder);
  // An exclusive transaction keeps other connections from reading as well. To the open this could
  // look like a wrong key, and the test requires that it does not.
  holder->SQLExecute(QStringLiteral("BEGIN EXCLUSIVE"));
  holder->SQLExecute(QStringLiteral("INSERT INTO Payees (Name) VALUES ('x')"));
  ASSERT_FALSE(holder->Error());

  EXPECT_FALSE(UI::OpenDatabaseFile(nullptr, path, QString()));
  // Put back before the ASSERT below, which could leave the test early.
  Platform::SQLiteDatabase::setBusyTimeout(5000);
  EXPECT_EQ(passwordPrompts(), 0);
  ASSERT_EQ(host.errors.size(), 1);
  EXPECT_TRUE(lastError().message.startsWith(QStringLiteral("The data file is in use")));
  // Ends the transaction and drops the inserted payee, so the lock does not outlast the check.
  holder->SQLExecute(QStringLiteral("ROLLBACK"));
}

TEST_F(OpenFailureTest, aPasswordGivenForAnUnprotectedFileIsNotNeeded) {
  const QString path = filePath(QStringLiteral("Plain.cwd"));
  createDataFile(path);
  auto db = UI::OpenDatabaseFile(nullptr, path, QStringLiteral("cloud password"));
  ASSERT_TRUE(db);
  // The password that was not needed must not be taken as the file's key; the file stays
  // unprotected.
  EXPECT_TRUE(db->EncryptionKey().isEmpty());
  EXPECT_TRUE(prompts->asked.isEmpty());
}

TEST_F(OpenDatabaseTest, aDamagedBackupIsRefusedBeforeAnyoneIsAskedToReplaceTheFile) {
  const QString backup =
      makeBackupFile(QStringLiteral("Household.cwb"), QStringLiteral("Household.cwd"));
  {
    auto db = connect(backup);
    // One transaction around the inserts, since otherwise each of the 3000 would be committed to
    // disk by itself.
    db->BeginTransactionSafe();
    for (int i = 0; i < 3000; ++i)
      db->SQLExecuteSafe(QStringLiteral("INSERT INTO Transactions (Memo) VALUES (?)"),
                         {QStringLiteral("row %1 of the history").arg(i)}, Data::CommitFlag::No);
    db->CommitTransactionSafe();
  }
  // The last page, a page of the transactions, gets a page type that does not exist.
  const qint64 size = QFileInfo(backup).size();
  {
    QFile f(backup);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    // Steps back one page of 4096 bytes from the end, to the first byte of the last page, which
    // holds its type. The header and the settings row stay readable, so opening the backup is not
    // enough to find the damage.
    f.seek(size - 4096);
    f.write(QByteArray(1, '\x7F'));
  }
  const QString existing = QDir(dataFolder()).filePath(QStringLiteral("Household.cwd"));
  createDataFile(existing);
  const QByteArray before = contents(existing);

  // The Yes is there in case the question does come: the replacement would then go ahead, and the
  // comparison of the bytes below would catch it too.
  prompts->answerYes();
  EXPECT_FALSE(UI::OpenDatabaseFile(nullptr, backup, QString()));
  EXPECT_EQ(messageTexts(), QStringList()) << "nobody was asked to replace the file";
  ASSERT_EQ(host.errors.size(), 1);
  EXPECT_TRUE(lastError().message.startsWith(
      QStringLiteral("The backup is damaged and cannot be restored.")));
  EXPECT_EQ(contents(existing), before);
}

TEST_F(OpenDatabaseTest, anOverLongRecordedNameGetsThePlainNameMessage) {
  // With 300 characters the name is longer than the 255 bytes that common file systems take, and
  // the refusal must come from the check of the name, not from a failed write.
  const QString backup = makeBackupFile(QStringLiteral("Long.cwb"), QString(300, QLatin1Char('n')));
  EXPECT_FALSE(UI::OpenDatabaseFile(nullptr, backup, QString()));
  ASSERT_EQ(host.errors.size(), 1);
  EXPECT_TRUE(lastError().message.startsWith(
      QStringLiteral("Error restoring backup: the data file name recorded in the backup is not a "
                     "plain file name")));
  // The longest name the folder takes still restores.
  const QString longest = QString(243, QLatin1Char('m')) + QStringLiteral(".cwd");
  // Both backups are made at the same path, so the first has to go before the second is made.
  QFile::remove(backup);
  const QString fits = makeBackupFile(QStringLiteral("Long.cwb"), longest);
  auto db = UI::OpenDatabaseFile(nullptr, fits, QString());
  ASSERT_TRUE(db);
  EXPECT_EQ(QFileInfo(db->DatabaseFile()).fileName(), longest);
}

// A recorded name with a control character would become a file name nobody can type or read
// back in a list; it is refused as any other name that is no plain file name.
TEST_F(OpenDatabaseTest, aRecordedNameWithAControlCharacterGetsThePlainNameMessage) {
  // A line end, an escape sequence, a tab, the line separator U+2028 and the delete character. The
  // characters after the \x escapes are no hex digits on purpose, because such digits would be
  // read as part of the escape.
  const QString names[] = {QStringLiteral("Bad\nName.cwd"), QStringLiteral("Bad\x1b[2JName.cwd"),
                           QStringLiteral("Tab\tName.cwd"), QStringLiteral("Bad\u2028Name.cwd"),
                           QStringLiteral("Del\x7fName.cwd")};
  for (const QString& name : names) {
    host.errors.clear();
    const QString backup = makeBackupFile(QStringLiteral("Control.cwb"), name);
    EXPECT_FALSE(UI::OpenDatabaseFile(nullptr, backup, QString())) << name.toStdString();
    ASSERT_EQ(host.errors.size(), 1) << name.toStdString();
    EXPECT_TRUE(lastError().message.startsWith(
        QStringLiteral("Error restoring backup: the data file name recorded in the backup is not "
                       "a plain file name")))
        << name.toStdString();
    // A refusal must not leave even an empty file in the data folder.
    EXPECT_EQ(QDir(dataFolder()).entryList(QDir::Files), QStringList()) << name.toStdString();
    QFile::remove(backup);
  }
}

TEST_F(OpenDatabaseTest, openingAFileSweepsWhatAnInterruptedJobLeftAndPutsASetAsideFileBack) {
  const QString path = filePath(QStringLiteral("Household.cwd"));
  createDataFile(path);
  connect(path)->SQLExecuteSafe(QStringLiteral("INSERT INTO Payees (Name) VALUES ('Mine')"),
                                Data::CommitFlag::Yes);
  // An interrupted restore of an earlier version left the file set aside, with no file under its
  // name; interrupted re-keys, copies and archives left their copies.
  ASSERT_TRUE(QFile::rename(path, path + QStringLiteral(".tmp")));
  const QString folder = QFileInfo(path).absolutePath();
  // Leftovers are known by the form of their names: six letters or digits, or a job's word and
  // eight hex digits, in some cases with a journal or a further ending. Archives, copies and new
  // files are swept under other files' names too, as long as they start with a dot.
  const QStringList stale{QStringLiteral("Household.cwd.rekey-0badc0de"),
                          QStringLiteral(".Household.cwd.Ab12Cd"),
                          QStringLiteral(".Household.cwd.archive-12345678"),
                          QStringLiteral(".Old years.cwd.archive-9abcdef0"),
                          QStringLiteral("..Old years.cwd.archive-9abcdef0.xY12z3"),
                          QStringLiteral(".Household.cwd.copy-0badc0de"),
                          QStringLiteral(".Household.cwd.copy-0badc0de-journal"),
                          QStringLiteral(".Copy of it.cwd.copy-1234abcd"),
                          QStringLiteral(".Copy of it.cwd.copy-1234abcd-journal"),
                          QStringLiteral(".Home.cwd.new-89abcdef"),
                          QStringLiteral(".Home.cwd.new-89abcdef-journal"),
                          QStringLiteral(".Home.cwd.new-89abcdef.rekey-01234567")};
  // Near misses that have to stay: "notes" where hex digits belong, seven characters in place of
  // six, no dot in front, a backup, and the re-key copy of another data file, which opening this
  // one does not touch.
  const QStringList kept{QStringLiteral("Household.cwd.rekey-notes.txt"),
                         QStringLiteral("Other.cwd.rekey-0badc0de"),
                         QStringLiteral(".Household.cwd.toolong"),
                         QStringLiteral(".Copy of it.cwd.copy-notes"),
                         QStringLiteral("Home.cwd.new-89abcdef"),
                         QStringLiteral("Household 2025-03-07 09.05.31.cwb")};
  for (const QString& name : stale + kept) {
    QFile f(QDir(folder).filePath(name));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("left over");
  }

  auto db = UI::OpenDatabaseFile(nullptr, path, QString());
  ASSERT_TRUE(db);
  EXPECT_EQ(db->SelectValue(QStringLiteral("SELECT Name FROM Payees")).toString(),
            QStringLiteral("Mine"));
  QStringList expected = kept;
  // The file is expected under its own name again and the name ending in ".tmp" is not, so it was
  // moved back and not copied.
  expected.append(QStringLiteral("Household.cwd"));
  expected.sort();
  // The Hidden filter is needed because names that start with a dot would otherwise be missing
  // from the list.
  QStringList found = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
  found.sort();
  EXPECT_EQ(found, expected);
}

// What someone who can write into the data file's folder puts under a stray's name (a
// super-journal's, a copy's) is removed only when it is a regular file: a pipe there neither
// holds the open nor goes, and nothing else that is not a regular file goes either; each is
// named once, and the file opens.
TEST_F(OpenDatabaseTest, aStrayThatIsNoRegularFileHoldsNoOpenAndIsLeftAndNamedOnce) {
  using TestPlant::Kind;
  // For each kind of file: whether the sweep removes the name, and what is said when it does not.
  const struct {
    Kind kind;
    bool removed;
    const char* said;  // empty: nothing is said
  } cases[] = {
      {Kind::Regular, true, ""},
      // A second name of another file: only this name goes, the file keeps its bytes.
      {Kind::HardLink, true, ""},
      {Kind::NamedPipe, false, "is a named pipe, not a regular file, and was left as it is."},
      {Kind::SymbolicLink, false, "is a symbolic link, not a regular file, and was left as it is."},
      {Kind::Socket, false, "is a socket, not a regular file, and was left as it is."},
  };
  for (const auto& c : cases) {
    // Two forms of stray name, a super-journal's and a temporary copy's, have to follow the same
    // rule.
    for (const QString& stray :
         {QStringLiteral("Household.cwd-mj0A1B2C9D3"), QStringLiteral(".Household.cwd.Ab12Cd")}) {
      SCOPED_TRACE(std::string(TestPlant::nameOf(c.kind)) + " at " + stray.toStdString());
      // A new folder for each combination, removed at the end of the round, so nothing planted is
      // met twice.
      QTemporaryDir folder;
      const QString path = folder.filePath(QStringLiteral("Household.cwd"));
      createDataFile(path);
      const QString other = folder.filePath(QStringLiteral("Other.cwd"));
      // The links point to this file. Its unchanged bytes show that removing a stray neither
      // follows a link nor harms a file's second name.
      ASSERT_TRUE(TestPlant::plant(Kind::Regular, other, {}, "the user's data"));
      const QString planted = folder.filePath(stray);
      ASSERT_TRUE(TestPlant::plant(c.kind, planted, other, QByteArray()));
      // The type is noted before the open, so that "left as it is" can be checked: the same kind
      // of thing must still stand there. A type of 0 means nothing is at the name.
      const mode_t before = TestPlant::typeAt(planted);
      host.errors.clear();

      // Opening a named pipe for reading normally waits until someone writes to it, which could
      // hang the program. The watch spans just the open and tells whether it waited.
      TestPlant::PipeWatch watch({planted});
      auto db = UI::OpenDatabaseFile(nullptr, path, QString());
      watch.stop();
      EXPECT_FALSE(watch.held()) << "the open waited on the pipe";
      EXPECT_TRUE(db);
      EXPECT_EQ(TestPlant::typeAt(planted), c.removed ? mode_t(0) : before);
      EXPECT_EQ(contents(other), QByteArray("the user's data"));
      QStringList shown;
      for (const auto& e : host.errors) shown << e.message;
      const QStringList said{QStringLiteral("\u201C%1\u201D ").arg(stray) + QLatin1String(c.said)};
      // The first character of `said` tells whether a message is expected. Comparing whole lists
      // also catches a message that is shown twice.
      EXPECT_EQ(shown, *c.said ? said : QStringList{}) << shown.join(u'|').toStdString();
    }
  }
  // Nor does a pipe under the data file's own name, the last file of the next start, say.
  QTemporaryDir folder;
  // Here the pipe bears the name of the data file itself, so nothing can open, and the refusal
  // must still come at once.
  const QString pipe = folder.filePath(QStringLiteral("Household.cwd"));
  ASSERT_TRUE(TestPlant::plant(Kind::NamedPipe, pipe));
  host.errors.clear();
  prompts->asked.clear();
  TestPlant::PipeWatch watch({pipe});
  EXPECT_FALSE(UI::OpenDatabaseFile(nullptr, pipe, QString()));
  watch.stop();
  EXPECT_FALSE(watch.held()) << "the open waited on the pipe";
  // Said in words before the data layer is reached, as File > Open says it: no error code.
  EXPECT_TRUE(host.errors.isEmpty());
  EXPECT_EQ(messageTexts(),
            QStringList{QStringLiteral(
                "\u201CHousehold.cwd\u201D cannot be opened.\n\n\u201CHousehold.cwd\u201D "
                "is a named pipe, not a regular file, and was left as it is.")});
}

// A backup is read only when it is a regular file: a pipe chosen as the backup holds no
// restore, and a link, a socket or a folder under the backup's name is refused too, said in the
// words File > Open gives (no error code), before anyone is asked anything; the data file and
// what was chosen stay as they were.
TEST_F(OpenDatabaseTest, aBackupThatIsNoRegularFileIsRefusedAtOnceAndLeftAsItIs) {
  using TestPlant::Kind;
  // The planted link points to this backup, which could be restored, so the link is refused for
  // being a link and not for what it leads to.
  const QString good = makeBackupFile(QStringLiteral("Good.cwb"), QStringLiteral("Household.cwd"));
  const QString existing = QDir(dataFolder()).filePath(QStringLiteral("Household.cwd"));
  createDataFile(existing);
  const QByteArray before = contents(existing);
  const struct {
    Kind kind;
    const char* said;
  } cases[] = {
      {Kind::NamedPipe, "is a named pipe, not a regular file, and was left as it is."},
      {Kind::SymbolicLink, "is a symbolic link, not a regular file: open the file it points to."},
      {Kind::Socket, "is a socket, not a regular file, and was left as it is."},
      {Kind::Folder, "is a folder, not a regular file, and was left as it is."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(TestPlant::nameOf(c.kind));
    const QString chosen = QDir(backupFolder()).filePath(QStringLiteral("Chosen.cwb"));
    ASSERT_TRUE(TestPlant::plant(c.kind, chosen, good));
    // Noted before the two calls, to show that neither replaced nor removed what was chosen.
    const mode_t planted = TestPlant::typeAt(chosen);
    host.errors.clear();
    prompts->asked.clear();

    TestPlant::PipeWatch watch({chosen});
    // Given by the system, and prepared as File > Restore prepares it.
    EXPECT_FALSE(UI::OpenDatabaseFile(nullptr, chosen, QString()));
    // The second way into a restore has to refuse with the same words, which is why the message is
    // expected twice below.
    EXPECT_FALSE(UI::PrepareRestore(nullptr, chosen));
    watch.stop();
    EXPECT_FALSE(watch.held()) << "the restore waited on the pipe";
    EXPECT_TRUE(host.errors.isEmpty());
    EXPECT_EQ(passwordPrompts(), 0);
    const QString said =
        QStringLiteral("\u201CChosen.cwb\u201D cannot be opened.\n\n\u201CChosen.cwb\u201D ") +
        QLatin1String(c.said);
    // The texts are joined to plain strings so that a failure prints them readably.
    EXPECT_EQ(messageTexts().join(u'|').toStdString(),
              QStringList(2, said).join(u'|').toStdString());
    EXPECT_EQ(TestPlant::typeAt(chosen), planted);
    // The restore would have gone to this file, so its bytes show that the refusal came before any
    // replacing.
    EXPECT_EQ(contents(existing), before);
    // QFile::remove does not delete folders. The name must be free for the next case, which plants
    // something else there.
    if (c.kind == Kind::Folder)
      QDir(chosen).removeRecursively();
    else
      QFile::remove(chosen);
  }
}

// What the data layer reads by a name it was handed (the copy Save As made, a backup's source,
// the data file it copies) is opened only as the regular file standing there: a link is never
// followed, to a data file or to a pipe, and a pipe holds nothing.
TEST_F(OpenDatabaseTest, theDataLayerReadsOnlyTheRegularFileAtANameNeverThroughALink) {
  using TestPlant::Kind;
  // A whole data file, copied for the regular case and pointed to by a link. That link would open
  // if links were followed.
  const QString real = filePath(QStringLiteral("Real.cwd"));
  createDataFile(real);
  const QString pipe = filePath(QStringLiteral("Fifo.cwd"));
  ASSERT_TRUE(TestPlant::plant(Kind::NamedPipe, pipe));
  const struct {
    const char* name;
    std::optional<Kind> kind;  // none: nothing at the name
    QString pointsTo;
    bool read;
    // A null pointer means the load is not tried for that case and just the copy is checked.
    const char* said;  // what the load says; empty: nothing
  } cases[] = {
      {"Regular.cwd", Kind::Regular, {}, true, ""},
      {"Link.cwd", Kind::SymbolicLink, real, false,
       "is a symbolic link, not a regular file: open the file it points to."},
      {"Link to a pipe.cwd", Kind::SymbolicLink, pipe, false,
       "is a symbolic link, not a regular file: open the file it points to."},
      {"Pipe.cwd",
       Kind::NamedPipe,
       {},
       false,
       "is a named pipe, not a regular file, and was left as it is."},
      {"Folder.cwd",
       Kind::Folder,
       {},
       false,
       "is a folder, not a regular file, and was left as it is."},
      {"Missing.cwd", std::nullopt, {}, false, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QString path = filePath(QLatin1String(c.name));
    // An optional without a value equals no kind, so the case of the missing file passes both
    // branches and nothing is planted.
    if (c.kind == Kind::Regular) {
      ASSERT_TRUE(QFile::copy(real, path));
    } else if (c.kind) {
      ASSERT_TRUE(TestPlant::plant(*c.kind, path, c.pointsTo));
    }
    // For a missing file this is 0, and it must still be 0 afterwards: a failed read may not
    // create the file.
    const mode_t planted = TestPlant::typeAt(path);
    const QString copy = filePath(QStringLiteral("Copy of ") + QLatin1String(c.name));
    host.errors.clear();
    prompts->asked.clear();

    // Both names are watched, because the link to the pipe could be followed and then wait at the
    // other one.
    TestPlant::PipeWatch watch({path, pipe});
    // CopyFileOver answers 0 on success. Something that is not read must also leave no copy
    // behind, not even an empty one.
    EXPECT_EQ(Data::CopyFileOver(path, copy) == 0, c.read);
    EXPECT_EQ(QFileInfo::exists(copy), c.read);
    std::unique_ptr<Data::CWDatabase> loaded;
    if (c.said) loaded = UI::LoadDatabase(path, nullptr, false, QString());
    watch.stop();
    EXPECT_FALSE(watch.held()) << "the read waited on the pipe";
    EXPECT_EQ(TestPlant::typeAt(path), planted);
    if (!c.said) continue;
    // The load and the copy have to agree: what cannot be copied cannot be opened either.
    EXPECT_EQ(bool(loaded), c.read);
    QStringList shown;
    for (const auto& e : host.errors) shown << e.message;
    if (*c.said)
      EXPECT_EQ(shown,
                QStringList{QStringLiteral("The data file cannot be opened.\n\n\u201C%1\u201D ")
                                .arg(QLatin1String(c.name)) +
                            QLatin1String(c.said)});
    else
      EXPECT_EQ(shown, QStringList{});
    EXPECT_EQ(passwordPrompts(), 0);
  }
  // The pipe that the link pointed to is still a pipe after the whole table has run.
  EXPECT_EQ(TestPlant::typeAt(pipe), mode_t(S_IFIFO));
}

TEST_F(OpenDatabaseTest, openingAFilePutsBackWhatAnEarlierVersionsUnfinishedWizardSetAside) {
  const QString path = filePath(QStringLiteral("Household.cwd"));
  const QString folder = QFileInfo(path).absolutePath();
  // The ASSERT inside returns from the lambda only, which it can do because the lambda returns
  // nothing.
  const auto write = [&folder](const QString& name, const QByteArray& bytes) {
    QFile f(QDir(folder).filePath(name));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
  };
  // A missing file reads as empty, so it would show in the comparison of contents below.
  const auto read = [&folder](const QString& name) {
    QFile f(QDir(folder).filePath(name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  };
  createDataFile(path);
  connect(path)->SQLExecuteSafe(QStringLiteral("INSERT INTO Payees (Name) VALUES ('Mine')"),
                                Data::CommitFlag::Yes);
  // The wizard moved the file aside, made its new file under the name and was killed; a second
  // run did the same with the first one's file.
  ASSERT_TRUE(QFile::rename(path, path + QStringLiteral(".replaced")));
  // After two runs the oldest file, the user's own, is under ".replaced", the first run's under
  // ".replaced-1", and the second run's under the file's name.
  write(QStringLiteral("Household.cwd.replaced-1"), "the first run's file");
  write(QStringLiteral("Household.cwd"), "the second run's file");
  // The part after the dash is no number, so this name is not taken for a file set aside and must
  // stay as it is.
  write(QStringLiteral("Household.cwd.replaced-x"), "not the wizard's");

  auto db = UI::OpenDatabaseFile(nullptr, path, QString());
  ASSERT_TRUE(db);
  EXPECT_EQ(db->SelectValue(QStringLiteral("SELECT Name FROM Payees")).toString(),
            QStringLiteral("Mine"));
  // Closes the file first, so that the listing shows what remains once nobody has it open.
  db.reset();
  QStringList found = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
  found.sort();
  EXPECT_EQ(found, (QStringList{QStringLiteral("Household.cwd"),
                                QStringLiteral("Household.cwd.replaced-x"),
                                QStringLiteral("Household.cwd.unfinished"),
                                QStringLiteral("Household.cwd.unfinished-1")}));
  // Nothing was deleted: both unfinished files are kept beside.
  QSet<QByteArray> kept{read(QStringLiteral("Household.cwd.unfinished")),
                        read(QStringLiteral("Household.cwd.unfinished-1"))};
  EXPECT_EQ(kept, (QSet<QByteArray>{"the first run's file", "the second run's file"}));

  // Only the file set aside, no file under its name: it simply goes back.
  ASSERT_TRUE(QFile::rename(path, path + QStringLiteral(".replaced")));
  ASSERT_TRUE(UI::OpenDatabaseFile(nullptr, path, QString()));
  EXPECT_FALSE(QFileInfo::exists(path + QStringLiteral(".replaced")));
  // The names ".unfinished" and ".unfinished-1" are taken from before, so a further file set aside
  // would turn up under this one. None may, as nothing stood in the way.
  EXPECT_FALSE(QFileInfo::exists(path + QStringLiteral(".unfinished-2")));
}

// A file opened keeps no bank password of its own once the keychain holds it: the item is named
// by the login and the hosts the connection's addresses name. An item an earlier edition named by
// the login alone stays where it is whatever the file's hosts (only the user moves it, asked at a
// request); a password the file holds other than the kept one, or longer than any, is what the
// open found for the opener to tell: the data layer itself shows nothing.
TEST_F(OpenDatabaseTest, bankPasswordsTheFileHoldsMoveToTheKeychainItemOfTheirHosts) {
  using Items = QMap<QPair<QString, QString>, QByteArray>;
  const QString service = QStringLiteral("Coinwick Direct Connect");
  // The item's name as expected from the addresses below: scheme, port and path are dropped,
  // letters are made small, and a host named twice counts once. The empty address adds nothing.
  const QString hosted = QStringLiteral("jdoe@Bank/1 ofx.bank.example,pay.bank.example");
  // The shorter name, without hosts, under which an earlier item may stand.
  const QString login = QStringLiteral("jdoe@Bank/1");
  // 171 characters are still moved to the keychain, while 172 are not kept and are reported.
  const QString longest(171, u'p');
  const QString tooLong(172, u'p');
  enum Said { Nothing, AnotherKept, TooLong };
  // One file for each case: what its two password columns and the keychain hold before the open,
  // and what they hold after it.
  struct Case {
    const char* name;
    QString connectionPassword;
    QString accountPassword;
    Items before;
    bool secondHost;  // another connection of the login asks another host
    // False stands for a computer whose keychain cannot be used; the linked passwords then have to
    // stay in the file, or they would be lost.
    bool available;
    Items after;
    const char* columnsAfter;  // connection | linked account | account without a login
    Said said;
  };
  // Where file and keychain differ, the keychain's password stays and the user is told; where they
  // agree, the file's is removed without a word. An item under the login alone does not count as
  // the kept one, so the file's password gets an item of its own beside it.
  const Case cases[] = {
      {"both columns", "pw", "pw", {}, false, true, {{{service, hosted}, "pw"}}, "||", Nothing},
      {"the account's alone", "", "pw", {}, false, true, {{{service, hosted}, "pw"}}, "||",
       Nothing},
      {"the keychain's is kept", "old", "old", {{{service, hosted}, "new"}}, false, true,
       {{{service, hosted}, "new"}}, "||", AnotherKept},
      {"the same as the keychain's", "new", "", {{{service, hosted}, "new"}}, false, true,
       {{{service, hosted}, "new"}}, "||", Nothing},
      {"an earlier item", "", "", {{{service, login}, "pw"}}, false, true,
       {{{service, login}, "pw"}}, "||", Nothing},
      {"an earlier item, two hosts", "", "", {{{service, login}, "pw"}}, true, true,
       {{{service, login}, "pw"}}, "||", Nothing},
      {"the file's own and an earlier item", "mine", "", {{{service, login}, "kept"}}, false, true,
       {{{service, login}, "kept"}, {{service, hosted}, "mine"}}, "||", Nothing},
      {"the longest password", longest, "", {}, false, true,
       {{{service, hosted}, longest.toUtf8()}}, "||", Nothing},
      {"one character too long", tooLong, tooLong, {}, false, true, {}, "||", TooLong},
      {"no keychain", "pw", "pw", {}, false, false, {}, "pw|pw|", Nothing},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    prompts->asked.clear();
    const QString path = filePath(QString::fromLatin1(c.name) + QStringLiteral(".cwd"));
    createDataFile(path);
    {
      auto file = connect(path);
      file->SQLExecuteSafe(
          QStringLiteral("INSERT INTO OFXConnections (ID, User, Password, BankURL, CreditCardURL, "
                         "InvestmentURL, BillPayURL, FiOrg, FiId) VALUES (1, 'jdoe', ?, "
                         "'https://ofx.bank.example/a', 'https://ofx.bank.example:8443/c', '', "
                         "'https://PAY.bank.example/b', 'Bank', '1')"),
          {c.connectionPassword}, Data::CommitFlag::Yes);
      // A second host for the same login must not change what happens to the earlier item: it
      // stays under its old name.
      if (c.secondHost)
        file->SQLExecuteSafe(
            QStringLiteral("INSERT INTO OFXConnections (ID, User, BankURL, FiOrg, FiId) VALUES "
                           "(2, 'jdoe', 'https://elsewhere.example/', 'Bank', '1')"),
            Data::CommitFlag::Yes);
      // The second account has no connection and so no login to file its password under. That
      // password is expected to be gone in each case, even where no keychain is available.
      file->SQLExecuteSafe(
          QStringLiteral("INSERT INTO Accounts (ID, Name, OFXConnectionID, OfxPassword) VALUES "
                         "(1, 'Checking', 1, ?), (2, 'Old card', NULL, 'stray')"),
          {c.accountPassword}, Data::CommitFlag::Yes);
    }
    // Keeps the items in memory, so the test neither reads nor changes the keychain of the
    // computer it runs on.
    Platform::Keychain::MemoryBackend keychain;
    keychain.available = c.available;
    keychain.items = c.before;
    Platform::Keychain::setBackend(&keychain);
    auto db = UI::OpenDatabaseFile(nullptr, path, QString());
    // The backend is a local of this round, so the pointer to it is taken back before the round
    // ends, and before the ASSERT that could end it early.
    Platform::Keychain::setBackend(nullptr);
    ASSERT_TRUE(db);
    EXPECT_EQ(keychain.items, c.after);
    // In SQL, joining text with NULL gives NULL. The expected "||" therefore also shows that
    // cleared columns hold empty text and not NULL.
    EXPECT_EQ(db->SelectValue(QStringLiteral(
                                  "SELECT (SELECT Password FROM OFXConnections WHERE ID = 1) || '|' "
                                  "|| (SELECT OfxPassword FROM Accounts WHERE ID = 1) || '|' || "
                                  "(SELECT OfxPassword FROM Accounts WHERE ID = 2)"))
                  .toString(),
              QString::fromLatin1(c.columnsAfter));
    EXPECT_TRUE(messageTexts().isEmpty()) << messageTexts().join(u'|').toStdString();
    // Taking the note also removes it, so the second call finds none and the opener cannot show it
    // twice.
    const QString note = db->TakeOpeningNote();
    EXPECT_TRUE(db->TakeOpeningNote().isEmpty());
    switch (c.said) {
      case Nothing:
        EXPECT_TRUE(note.isEmpty()) << note.toStdString();
        break;
      case AnotherKept:
        EXPECT_EQ(note, QString::fromUtf8(
                            "This data file held a password for “jdoe” at Bank (sent to "
                            "ofx.bank.example, pay.bank.example) other than the one this computer "
                            "keeps for it. The kept password is used, and the file’s was removed "
                            "from the file."));
        break;
      case TooLong:
        EXPECT_EQ(note, QString::fromUtf8(
                            "This data file held a password for “jdoe” at Bank longer than 171 "
                            "characters, longer than any password. It was not kept, and it was "
                            "removed from the file: you are asked for the password when it is "
                            "needed."));
        break;
    }
    EXPECT_TRUE(host.errors.isEmpty());
  }
}

}  // namespace
