// OFX client identifiers in the settings row.
#include <gtest/gtest.h>

#include <QRegularExpression>

#include "DataTestSupport.h"

namespace {

// Asks for OFX client identifiers by key and checks the text column of the settings row in which
// they are kept, one line for each key: the key, five stars, the identifier. The fixture first
// inserts the settings row with ID 1, which stored() reads back raw after a call. The tests cover
// finding, refusing, resetting and rolling back such lines.
class OfxClientIdTest : public DataTest::DataFileTest {
 protected:
  void SetUp() override {
    DataFileTest::SetUp();
    db = makeSchemaFile(QStringLiteral("o.cwd"));
    db->SQLExecuteSafe(QStringLiteral("INSERT INTO Hollenmark (ID, SchemaVersion) VALUES (1, 65)"),
                       Data::CommitFlag::No);
  }
  QString stored() {
    return db->SelectValue(QStringLiteral("SELECT OfxClientUIds FROM Hollenmark WHERE ID = 1"))
        .toString();
  }
  std::unique_ptr<Data::CWDatabase> db;
};

TEST_F(OfxClientIdTest, aKeyKeepsItsIdentifierWhateverTheLetterCase) {
  const QString id = db->GetOFXClientId(QStringLiteral("jdoe"));
  EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9a-f]{32}$")).match(id).hasMatch());
  EXPECT_EQ(stored(), QStringLiteral("jdoe*****") + id + QLatin1Char('\n'));
  // Other letter case must find the first line and not add a second, so one line end remains.
  EXPECT_EQ(db->GetOFXClientId(QStringLiteral("JDOE")), id);
  EXPECT_EQ(stored().count(QLatin1Char('\n')), 1);
}

TEST_F(OfxClientIdTest, storedLinesInAnyLineEndingAreReadAndLinesWithoutSeparatorNeverMatch) {
  db->SQLExecuteSafe(QStringLiteral("UPDATE Hollenmark SET OfxClientUIds = ?"),
                     {QStringLiteral("a*****111\r\nloose line\r\nb*****222*****x\r\n")},
                     Data::CommitFlag::No);
  // The identifier ends at the next separator: "b*****222*****x" gives 222.
  EXPECT_EQ(db->GetOFXClientId(QStringLiteral("b")), QStringLiteral("222"));
  const QString fresh = db->GetOFXClientId(QStringLiteral("loose line"));
  EXPECT_TRUE(stored().endsWith(QStringLiteral("loose line*****") + fresh + QLatin1Char('\n')));
}

TEST_F(OfxClientIdTest, aKeyThatCouldNotFindItsOwnLineIsRefusedAndNothingIsStored) {
  const QString a = db->GetOFXClientId(QStringLiteral("a"));
  const QString before = stored();
  // These keys would break the line format. A line end would start a second line, and "a*" before
  // the five stars would read as key "a" with a star left over.
  for (const QString& key : {QStringLiteral("x\na*****forged"), QStringLiteral("a\r"),
                             QStringLiteral("a*****b"), QStringLiteral("a*")}) {
    host.errors.clear();
    EXPECT_THROW(db->GetOFXClientId(key), Data::CWDatabaseException) << key.toStdString();
    EXPECT_THROW(db->ResetOFXClientId(key), Data::CWDatabaseException) << key.toStdString();
    ASSERT_EQ(host.errors.size(), 2);
    EXPECT_EQ(lastError().method, QStringLiteral("Data.CWDatabase.ResetOFXClientId"));
    EXPECT_EQ(stored(), before);
  }
  EXPECT_EQ(db->GetOFXClientId(QStringLiteral("a")), a);
  EXPECT_EQ(db->GetOFXClientId(QStringLiteral("a*b")).size(), 32) << "a lone star is fine";
}

TEST_F(OfxClientIdTest, resetRemovesOneLineAndTheNextRequestAppendsANewIdentifier) {
  const QString first = db->GetOFXClientId(QStringLiteral("a"));
  db->GetOFXClientId(QStringLiteral("b"));
  db->ResetOFXClientId(QStringLiteral("A"));
  EXPECT_FALSE(stored().contains(first));
  const QString again = db->GetOFXClientId(QStringLiteral("a"));
  EXPECT_NE(again, first);
  EXPECT_TRUE(stored().startsWith(QStringLiteral("b*****")));
}

TEST_F(OfxClientIdTest, insideACallersTransactionTheStoreWaitsForItsOwner) {
  // The new line belongs to the caller's open transaction, so the rollback takes it away as well.
  db->BeginTransactionSafe();
  db->GetOFXClientId(QStringLiteral("k"));
  EXPECT_TRUE(db->InTransaction());
  db->RollbackTransactionSafe();
  EXPECT_TRUE(stored().isEmpty());
}

TEST(OfxClientUIdTest, generatedIdentifiersAreVersionFourUuids) {
  for (int i = 0; i < 20; ++i) {
    const QString id = Data::CWDatabase::GenerateOFXClientUId();
    ASSERT_EQ(id.size(), 32);
    // In a UUID written without dashes, position 12 holds the version and position 16 the variant,
    // one of 8, 9, a or b.
    EXPECT_EQ(id[12], QLatin1Char('4'));
    EXPECT_TRUE(QStringLiteral("89ab").contains(id[16]));
  }
}

}  // namespace
