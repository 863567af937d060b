// Files beside a data file that SQLite would read into it: a rollback journal, a write-ahead log
// or its index that another user owns or may write, or that is not a regular file, stops the
// open (of a data file, of a backup to restore) with the file named, and nothing is written.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QtEndian>

#include "DataFilesTestSupport.h"
#include "data/DatabaseCopy.h"
#include "ui/Openers.h"

namespace {

class SideFilesTest : public DataTest::DataFilesTest {
 protected:
  QString filePath(const QString& name) const { return tempPath(QStringLiteral("files/") + name); }

  // A rollback journal that puts `file`'s pages into whatever file it is found beside, as
  // SQLite writes one: a header sector, then each page with its number and checksum.
  static QByteArray journalOf(const QString& file) {
    const QByteArray pages = contents(file);
    const int pageSize = qFromBigEndian<quint16>(pages.constData() + 16);
    const quint32 count = quint32(pages.size() / pageSize);
    constexpr int kSector = 512;
    QByteArray out(kSector, '\0');
    const uchar magic[] = {0xd9, 0xd5, 0x05, 0xf9, 0x20, 0xa1, 0x63, 0xd7};
    std::memcpy(out.data(), magic, sizeof magic);
    const quint32 header[] = {count, 0 /* checksum nonce */, count, kSector, quint32(pageSize)};
    for (size_t i = 0; i < std::size(header); ++i) qToBigEndian(header[i], out.data() + 8 + 4 * i);
    for (quint32 page = 0; page < count; ++page) {
      const QByteArray bytes = pages.mid(qsizetype(page) * pageSize, pageSize);
      quint32 sum = 0;  // the nonce plus every 200th byte from the end
      for (int i = pageSize - 200; i > 0; i -= 200) sum += uchar(bytes[i]);
      char number[4], check[4];
      qToBigEndian(page + 1, number);
      qToBigEndian(sum, check);
      out += QByteArray(number, 4) + bytes + QByteArray(check, 4);
    }
    return out;
  }

  // The data file Mine.cwd with no payee, and a journal whose pages add the payee "Mallory".
  QByteArray makeFileAndJournal(const QString& path, const QString& journal) {
    createDataFile(path);
    const QString theirs = filePath(QStringLiteral("theirs.cwd"));
    QDir().mkpath(filePath({}));
    EXPECT_TRUE(QFile::copy(path, theirs));
    connect(theirs)->SQLExecuteSafe(QStringLiteral("INSERT INTO Payees (Name) VALUES ('Mallory')"),
                                    Data::CommitFlag::Yes);
    QFile f(journal);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly) && f.write(journalOf(theirs)) > 0);
    f.close();
    ::chmod(QFile::encodeName(journal).constData(), 0600);
    return contents(path);
  }
};

TEST_F(SideFilesTest, aJournalOfTheUsersOwnIsRolledBackAsSQLiteDoes) {
  // The control: the journal the forged ones copy works, so a refusal below is the check's.
  const QString path = filePath(QStringLiteral("Mine.cwd"));
  makeFileAndJournal(path, path + QStringLiteral("-journal"));
  auto db = UI::OpenDatabaseFile(nullptr, path, QString());
  ASSERT_TRUE(db) << (host.errors.isEmpty() ? "" : lastError().message.toStdString());
  EXPECT_EQ(db->SelectValue(QStringLiteral("SELECT Name FROM Payees")).toString(),
            QStringLiteral("Mallory"));
}

TEST_F(SideFilesTest, aSideFileOfAnotherUserOrThatOthersMayWriteStopsTheOpenAndWritesNothing) {
  const QString path = filePath(QStringLiteral("Mine.cwd"));
  const uid_t other = ::geteuid() + 4242;  // root may give a file away; nobody else is needed
  const QString said = QStringLiteral(
      "The data file cannot be read:\n\u201C%1\u201D beside \u201CMine.cwd\u201D %2: what it "
      "holds would be written into the file, so the file was not opened. Move \u201C%1\u201D "
      "away, then open the file again.");
  struct Case {
    const char* suffix;
    std::function<void(const QString& side)> make;
    const char* why;
  } cases[] = {
      {"-journal",
       [&](const QString& s) {
         ASSERT_EQ(::chown(QFile::encodeName(s).constData(), other, other), 0);
       },
       "belongs to another user"},
      {"-journal", [](const QString& s) { ::chmod(QFile::encodeName(s).constData(), 0666); },
       "can be changed by other users"},
      {"-journal", [](const QString& s) { ::chmod(QFile::encodeName(s).constData(), 0620); },
       "can be changed by other users"},
      {"-journal",
       [](const QString& s) {
         ASSERT_TRUE(QFile::rename(s, s + QStringLiteral(".real")));
         ASSERT_EQ(::symlink(QFile::encodeName(s + QStringLiteral(".real")).constData(),
                             QFile::encodeName(s).constData()),
                   0);
       },
       "is a symbolic link, not a regular file"},
      {"-wal",
       [&](const QString& s) {
         ASSERT_EQ(::chown(QFile::encodeName(s).constData(), other, other), 0);
       },
       "belongs to another user"},
      {"-shm", [](const QString& s) { ::chmod(QFile::encodeName(s).constData(), 0606); },
       "can be changed by other users"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.suffix) + " " + c.why);
    QDir(filePath({})).removeRecursively();
    const QString side = path + QLatin1String(c.suffix);
    const QByteArray before = makeFileAndJournal(path, side);
    c.make(side);
    host.errors.clear();
    EXPECT_FALSE(UI::OpenDatabaseFile(nullptr, path, QString()));
    ASSERT_EQ(host.errors.size(), 1);
    EXPECT_EQ(lastError().message, said.arg(QFileInfo(side).fileName(), QLatin1String(c.why)));
    // Opened again, it still says so: nothing of the side file reached the data file.
    EXPECT_FALSE(UI::OpenDatabaseFile(nullptr, path, QString()));
    EXPECT_EQ(contents(path), before);
    EXPECT_TRUE(QFileInfo(side).isSymLink() || QFileInfo::exists(side));
  }
}

TEST_F(SideFilesTest, aBackupWithAForeignJournalIsNotRestoredAndNoNewFileIsMade) {
  const QString backup = QDir(backupFolder()).filePath(QStringLiteral("Mine.cwb"));
  QDir().mkpath(backupFolder());
  const QByteArray before = makeFileAndJournal(backup, backup + QStringLiteral("-journal"));
  ::chmod(QFile::encodeName(backup + QStringLiteral("-journal")).constData(), 0622);
  EXPECT_FALSE(UI::OpenDatabaseFile(nullptr, backup, QString()));
  ASSERT_EQ(host.errors.size(), 1);
  EXPECT_TRUE(lastError().message.contains(
      QStringLiteral("\u201CMine.cwb-journal\u201D beside \u201CMine.cwb\u201D can be "
                     "changed by other users")))
      << lastError().message.toStdString();
  EXPECT_EQ(contents(backup), before);

  // A new file is not made beside a journal another user left there.
  const QString fresh = filePath(QStringLiteral("New.cwd"));
  QDir().mkpath(filePath({}));
  QFile::copy(backup + QStringLiteral("-journal"), fresh + QStringLiteral("-journal"));
  ::chmod(QFile::encodeName(fresh + QStringLiteral("-journal")).constData(), 0666);
  Data::CWDatabase db;
  db.setDatabaseFile(fresh);
  EXPECT_FALSE(db.CreateDatabaseFile());
  EXPECT_EQ(db.ErrorCode(), 14);  // SQLITE_CANTOPEN
  EXPECT_FALSE(QFileInfo::exists(fresh));
}

}  // namespace
