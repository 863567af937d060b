// The password change of the open file: setting, changing and removing the key, the question
// before stored sign-ins go with it, and a failed re-key that leaves file, key and sign-ins alone.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include "DataTestSupport.h"
#include "data/PasswordChange.h"

using Data::PasswordChangeOutcome;

namespace {

// Runs password changes on a real data file and checks the outcome from three sides: the returned
// result, the key held by the open connection, and whether a fresh connection can open the file
// with a given key. A test first calls open, which makes the file with one service password in it,
// and may then add stored sign-ins. The change helper passes a callback that counts the questions
// asked, so a test can also prove that no question came. An empty key stands for an unprotected
// file throughout.
class PasswordChangeTest : public DataTest::DataFileTest {
 protected:
  // Must run before the other helpers, since they use db. An empty key gives an unprotected file.
  void open(const QString& key) {
    db = makeSchemaFile(QStringLiteral("pw.cwd"), key);
    db->SQLExecuteSafe(
        QStringLiteral("INSERT INTO Hollenmark (ID, connect_password) VALUES (1, 'svc')"),
        Data::CommitFlag::No);
  }
  // Puts a secret in three different tables, since removing the key has to clear them all. The
  // payee with the empty password is a row that holds no secret.
  void storeLogins() {
    db->SQLExecuteSafe(
        QStringLiteral("INSERT INTO OFXConnections (Name, Password) VALUES ('Bank', 'ofx-secret')"),
        Data::CommitFlag::No);
    db->SQLExecuteSafe(
        QStringLiteral("INSERT INTO Payees (Name, Password) VALUES ('Power', 'web-secret')"),
        Data::CommitFlag::No);
    db->SQLExecuteSafe(QStringLiteral("INSERT INTO Payees (Name, Password) VALUES ('Water', '')"),
                       Data::CommitFlag::No);
    db->SQLExecuteSafe(
        QStringLiteral("INSERT INTO Accounts (Name, OfxPassword) VALUES ('Card', 'acct-secret')"),
        Data::CommitFlag::No);
  }
  // The change with the caller's answer to the sign-ins question, counting how often it was
  // asked.
  Data::PasswordChangeResult change(const QString& key, bool mayClear = true) {
    // The callback runs only if the data layer decides to ask, so the counter stays unchanged when
    // a key is set or when there is nothing to lose.
    return Data::ChangeDataFilePassword(*db, key, [this, mayClear] {
      ++asked;
      return mayClear;
    });
  }
  int asked = 0;
  QString value(const QString& sql) { return db->SelectValue(sql).toString(); }
  // Whether a fresh connection opens the file with the key.
  bool opensWith(const QString& key) {
    // A second connection is needed because db already has the file open and would not show which
    // key the file itself now takes.
    Data::CWDatabase other;
    other.setDatabaseFile(db->DatabaseFile());
    other.setEncryptionKey(key);
    return other.Connect();
  }
  std::unique_ptr<Data::CWDatabase> db;
};

TEST_F(PasswordChangeTest, setsChangesAndRemovesTheKey) {
  open({});
  // The blanks around the key belong to it: the connection keeps them and the file opens with
  // them, so the key may not be trimmed on the way.
  EXPECT_EQ(change(QStringLiteral(" new pw ")).outcome, PasswordChangeOutcome::Changed);
  EXPECT_EQ(db->EncryptionKey(), QStringLiteral(" new pw "));
  EXPECT_TRUE(opensWith(QStringLiteral(" new pw ")));
  EXPECT_FALSE(opensWith({}));
  // Setting a key leaves the service password in place; it goes only when protection is removed,
  // further down.
  EXPECT_EQ(value(QStringLiteral("SELECT connect_password FROM Hollenmark")),
            QStringLiteral("svc"));

  EXPECT_EQ(change(QStringLiteral("other")).outcome, PasswordChangeOutcome::Changed);
  EXPECT_TRUE(opensWith(QStringLiteral("other")));
  EXPECT_FALSE(opensWith(QStringLiteral(" new pw ")));
  // Giving the current key again counts as a change, not as an error, and the file still opens
  // with it.
  EXPECT_EQ(change(QStringLiteral("other")).outcome, PasswordChangeOutcome::Changed);
  EXPECT_TRUE(opensWith(QStringLiteral("other")));

  // No stored sign-ins: no question; the service password goes with the protection.
  EXPECT_EQ(change({}).outcome, PasswordChangeOutcome::Changed);
  EXPECT_TRUE(db->EncryptionKey().isEmpty());
  EXPECT_TRUE(opensWith({}));
  // A null QString equals an empty one, so this shows that the password is gone but not whether
  // the column is NULL or empty text.
  EXPECT_EQ(value(QStringLiteral("SELECT connect_password FROM Hollenmark")), QString());
  EXPECT_EQ(asked, 0);

  // An unprotected file stays unprotected.
  EXPECT_EQ(change({}).outcome, PasswordChangeOutcome::Changed);
  EXPECT_TRUE(opensWith({}));
  // The data layer asks and shows nothing itself.
  EXPECT_TRUE(prompts->asked.isEmpty());
  EXPECT_TRUE(host.errors.isEmpty());
}

TEST_F(PasswordChangeTest, removingThePasswordAsksBeforeStoredSignInsGo) {
  open(QStringLiteral("k"));
  storeLogins();
  ASSERT_TRUE(Data::HasStoredPasswords(*db));

  EXPECT_EQ(change({}, false).outcome, PasswordChangeOutcome::Declined);
  // The question was put once, and the refusal has to leave everything as it was: the key, the
  // file's protection, the sign-ins and the service password.
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(db->EncryptionKey(), QStringLiteral("k"));
  EXPECT_TRUE(opensWith(QStringLiteral("k")));
  EXPECT_EQ(value(QStringLiteral("SELECT Password FROM OFXConnections")),
            QStringLiteral("ofx-secret"));
  EXPECT_EQ(value(QStringLiteral("SELECT connect_password FROM Hollenmark")),
            QStringLiteral("svc"));
  // A caller without an answer keeps them too.
  EXPECT_EQ(Data::ChangeDataFilePassword(*db, {}, {}).outcome, PasswordChangeOutcome::Declined);
  EXPECT_EQ(db->EncryptionKey(), QStringLiteral("k"));

  EXPECT_EQ(change({}).outcome, PasswordChangeOutcome::Changed);
  // One question for the refusal and one for this change. The call without a callback in between
  // could not raise the counter.
  EXPECT_EQ(asked, 2);
  EXPECT_TRUE(opensWith({}));
  EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM OFXConnections WHERE Password <> ''")),
            QStringLiteral("0"));
  EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM Payees WHERE Password <> ''")),
            QStringLiteral("0"));
  EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM Accounts WHERE OfxPassword <> ''")),
            QStringLiteral("0"));
  EXPECT_EQ(value(QStringLiteral("SELECT connect_password FROM Hollenmark")), QString());
  // Only the passwords are cleared; the rows that held them stay.
  EXPECT_EQ(value(QStringLiteral("SELECT Name FROM OFXConnections")), QStringLiteral("Bank"));

  // The plaintext file holds none of the secrets anywhere, free pages included.
  db->Close();
  QFile file(tempPath(QStringLiteral("pw.cwd")));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  // Searches the raw bytes, because a query would not show old content left behind in pages the
  // database no longer uses.
  const QByteArray bytes = file.readAll();
  EXPECT_FALSE(bytes.contains("ofx-secret"));
  EXPECT_FALSE(bytes.contains("web-secret"));
  EXPECT_FALSE(bytes.contains("acct-secret"));
}

TEST_F(PasswordChangeTest, aFailedReKeyKeepsFileKeyAndSignIns) {
  open(QStringLiteral("k"));
  storeLogins();
  // No further database may be attached, so the export to the plaintext copy fails.
  sqlite3_limit(db->handle(), SQLITE_LIMIT_ATTACHED, 0);

  const Data::PasswordChangeResult result = change({});
  EXPECT_EQ(result.outcome, PasswordChangeOutcome::Failed);
  // The reason comes back in the result, while the host is shown nothing; presenting it is left to
  // the caller.
  EXPECT_FALSE(result.error.isEmpty());
  EXPECT_TRUE(host.errors.isEmpty());
  EXPECT_EQ(db->EncryptionKey(), QStringLiteral("k"));
  EXPECT_TRUE(opensWith(QStringLiteral("k")));
  EXPECT_FALSE(opensWith({}));
  // Removing the key includes clearing the sign-ins, so a failure has to leave them readable again
  // along with the old key.
  EXPECT_EQ(value(QStringLiteral("SELECT Password FROM OFXConnections")),
            QStringLiteral("ofx-secret"));
  EXPECT_EQ(value(QStringLiteral("SELECT Password FROM Payees WHERE Name = 'Power'")),
            QStringLiteral("web-secret"));
  EXPECT_EQ(value(QStringLiteral("SELECT OfxPassword FROM Accounts")),
            QStringLiteral("acct-secret"));
  EXPECT_EQ(value(QStringLiteral("SELECT connect_password FROM Hollenmark")),
            QStringLiteral("svc"));
  // A transaction left open would make the next password change be refused as another task's.
  EXPECT_FALSE(db->InTransaction());
}

TEST_F(PasswordChangeTest, anAbsentServicePasswordBecomesTheEmptyText) {
  // The key is part of the file name, giving "null k.cwd" and "null .cwd", so the protected and
  // the unprotected run each get a file of their own.
  for (const QString& key : {QStringLiteral("k"), QString()}) {
    db = makeSchemaFile(QStringLiteral("null %1.cwd").arg(key), key);
    db->SQLExecuteSafe(QStringLiteral("INSERT INTO Hollenmark (ID) VALUES (1)"),
                       Data::CommitFlag::No);
    ASSERT_TRUE(
        db->SelectValue(QStringLiteral("SELECT connect_password FROM Hollenmark")).isNull());
    EXPECT_EQ(change({}).outcome, PasswordChangeOutcome::Changed);
    // Keeps the QVariant, because isNull can tell NULL from empty text where the string from
    // value() cannot.
    const QVariant after =
        db->SelectValue(QStringLiteral("SELECT connect_password FROM Hollenmark"));
    EXPECT_FALSE(after.isNull()) << key.toStdString();
    EXPECT_EQ(after.toString(), QString());
  }
}

TEST_F(PasswordChangeTest, refusesWhileAnotherTaskHoldsATransaction) {
  open(QStringLiteral("k"));
  db->BeginTransactionSafe();
  EXPECT_EQ(
      change(QStringLiteral("x")).error,
      QStringLiteral("Another task is changing the data file. Try again when it has finished."));
  // The refusal neither commits nor rolls back the transaction it met; that stays with the task
  // that began it.
  EXPECT_TRUE(db->InTransaction());
  db->RollbackTransactionSafe();
  EXPECT_EQ(db->EncryptionKey(), QStringLiteral("k"));
}

}  // namespace
