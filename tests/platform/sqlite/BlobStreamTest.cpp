// Incremental BLOB reading and writing on a real encrypted file: a value filled chunk by chunk
// reads back byte for byte, a NULL value does not open, and a device that gives more or fewer
// bytes than the value holds is refused.
#include <gtest/gtest.h>

#include <QBuffer>

#include "TestSupport.h"
#include "platform/sqlite/BlobStream.h"
#include "platform/sqlite/SQLiteDatabase.h"

namespace {

using namespace Platform;

class BlobStreamTest : public TestSupport::IsolatedTest {
 protected:
  void SetUp() override {
    IsolatedTest::SetUp();
    db.setDatabaseFile(tempPath(QStringLiteral("blobs.cwd")));
    db.setEncryptionKey(QStringLiteral("secret"));
    ASSERT_TRUE(db.CreateDatabaseFile());
    db.SQLExecute(QStringLiteral("CREATE TABLE Docs (ID INTEGER PRIMARY KEY, Data BLOB)"));
    // Both rows start with Data as NULL. The tests give row 1 a value of a set length first, while
    // row 2 stays NULL for the handle that must not open.
    db.SQLExecute(QStringLiteral("INSERT INTO Docs (ID) VALUES (1), (2)"));
    ASSERT_FALSE(db.Error());
  }
  SQLiteDatabase db;
};

TEST_F(BlobStreamTest, aValueWrittenInChunksReadsBackWhole) {
  QByteArray bytes(2500, Qt::Uninitialized);
  // The pattern does not line up with chunks of 1000: byte 1000 is 1000 % 251 = 247, not 0, so a
  // chunk written at the wrong offset shows in the comparison.
  for (int i = 0; i < bytes.size(); ++i) bytes[i] = char(i % 251);
  // Incremental writing cannot change a value's length in SQLite, so all 2500 bytes are reserved
  // before the handle opens.
  ASSERT_TRUE(Blob::SetZeroBlob(db, QStringLiteral("Docs"), QStringLiteral("Data"), 1, bytes.size()));
  QList<qint64> progress;
  {
    // The block ends the writing handle before the value is read back.
    BlobStream blob(db, QStringLiteral("Docs"), QStringLiteral("Data"), 1, true);
    ASSERT_TRUE(blob.isOpen());
    EXPECT_EQ(blob.size(), 2500);
    QBuffer in(&bytes);
    in.open(QIODevice::ReadOnly);
    EXPECT_EQ(Blob::WriteFrom(blob, in, 1000, [&](qint64 done) { progress << done; }),
              Blob::CopyResult::Ok);
  }
  // The callback gets the running total, not the chunk's size: the last chunk has 500 bytes and
  // reports 2500.
  EXPECT_EQ(progress, (QList<qint64>{1000, 2000, 2500}));
  EXPECT_EQ(db.SelectValue(QStringLiteral("SELECT Data FROM Docs WHERE ID = 1")).toByteArray(), bytes);

  BlobStream blob(db, QStringLiteral("Docs"), QStringLiteral("Data"), 1, false);
  QByteArray back;
  QBuffer out(&back);
  out.open(QIODevice::WriteOnly);
  EXPECT_EQ(Blob::ReadTo(blob, out, 1000), Blob::CopyResult::Ok);
  EXPECT_EQ(back, bytes);
  // A read-only handle writes nothing.
  EXPECT_FALSE(blob.write("x", 1, 0));
  EXPECT_TRUE(db.Error());
}

TEST_F(BlobStreamTest, aNullValueDoesNotOpenAndLengthsMustMatch) {
  BlobStream none(db, QStringLiteral("Docs"), QStringLiteral("Data"), 2, false);
  EXPECT_FALSE(none.isOpen());
  EXPECT_TRUE(db.Error());
  QByteArray sink;
  QBuffer out(&sink);
  out.open(QIODevice::WriteOnly);
  EXPECT_EQ(Blob::ReadTo(none, out), Blob::CopyResult::NoValue);

  struct Case {
    int valueSize;
    int given;
  };
  // Each turn reserves a fresh value of 10 bytes. In chunks of 4, a device with 11 bytes has one
  // left over and one with 9 ends a byte short; both must be refused.
  for (const Case c : {Case{10, 11}, Case{10, 9}}) {
    SCOPED_TRACE(c.given);
    ASSERT_TRUE(Blob::SetZeroBlob(db, QStringLiteral("Docs"), QStringLiteral("Data"), 1, c.valueSize));
    BlobStream blob(db, QStringLiteral("Docs"), QStringLiteral("Data"), 1, true);
    QByteArray bytes(c.given, 'a');
    QBuffer in(&bytes);
    in.open(QIODevice::ReadOnly);
    EXPECT_EQ(Blob::WriteFrom(blob, in, 4), Blob::CopyResult::LengthMismatch);
  }
}

}  // namespace
