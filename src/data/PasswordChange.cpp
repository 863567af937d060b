// The password change of the open data file: stored sign-ins are cleared in the unprotected copy
// that replaces the file, so no plaintext file ever holds them and a protected one never loses
// them.
#include "data/PasswordChange.h"

#include <QVariant>

#include "data/CWDatabase.h"
#include "data/SecretColumns.h"

namespace Data {

namespace {

using PasswordColumn = SecretColumn;
constexpr const auto& kPasswordColumns = kSecretColumns;

bool hasColumn(Platform::SQLiteDatabase& db, const QString& schema, const char* table,
               const char* column) {
  const QVariant n = db.SelectValue(
      QStringLiteral("SELECT count(*) FROM pragma_table_info(?, ?) WHERE name = ? COLLATE NOCASE"),
      {QLatin1String(table), schema, QLatin1String(column)});
  return n.toLongLong() > 0;
}

// Empties every stored sign-in of the file under schema, and the bank-connection service's
// password (NULL included: a file without a password keeps the empty text there). A file
// without one of the tables or columns has nothing stored there.
bool clearSignIns(Platform::SQLiteDatabase& db, const QString& schema) {
  // In a copy, the old values must not stay behind in the pages' free space.
  if (schema != QLatin1String("main")) {
    db.SQLExecute(QStringLiteral("PRAGMA %1.secure_delete = ON").arg(schema));
    if (db.Error()) return false;
  }
  for (const PasswordColumn& pc : kPasswordColumns) {
    if (!hasColumn(db, schema, pc.table, pc.column)) continue;
    const QString column = QLatin1String(pc.column);
    const QString where = pc.askFirst ? column + QStringLiteral(" IS NOT NULL AND ") + column +
                                            QStringLiteral(" <> ''")
                                      : QStringLiteral("ID = 1");
    db.SQLExecute(QStringLiteral("UPDATE %1.%2 SET %3 = '' WHERE ")
                      .arg(schema, QLatin1String(pc.table), column) +
                  where);
    if (db.Error()) return false;
  }
  return true;
}

PasswordChangeResult failure(const QString& message, qint64 code) {
  return {PasswordChangeOutcome::Failed, message, code};
}

}  // namespace

bool HasStoredPasswords(CWDatabase& database) {
  for (const PasswordColumn& pc : kPasswordColumns) {
    if (!pc.askFirst) continue;
    const QVariant n = database.SelectValue(
        QStringLiteral("SELECT count(*) FROM %1 WHERE %2 IS NOT NULL AND %2 <> ''")
            .arg(QLatin1String(pc.table), QLatin1String(pc.column)));
    if (n.toLongLong() > 0) {
      database.clearError();
      return true;
    }
  }
  database.clearError();
  return false;
}

PasswordChangeResult ChangeDataFilePassword(CWDatabase& database, const QString& newPassword,
                                            const std::function<bool()>& mayClearStoredSignIns) {
  if (!database.IsConnected()) return failure(QStringLiteral("No data file is open."), 0);
  if (database.InTransaction())
    return failure(
        QStringLiteral("Another task is changing the data file. Try again when it has finished."),
        0);

  Platform::SQLiteDatabase::CopyStep clearInCopy;
  if (newPassword.isEmpty()) {
    if (HasStoredPasswords(database) && !(mayClearStoredSignIns && mayClearStoredSignIns()))
      return {PasswordChangeOutcome::Declined, {}, 0};
    if (database.EncryptionKey().isEmpty()) {
      // Nothing protects this file: its sign-ins go at once.
      database.SQLExecute(QStringLiteral("BEGIN TRANSACTION"));
      bool cleared = !database.Error() && clearSignIns(database, QStringLiteral("main"));
      if (cleared) {
        database.SQLExecute(QStringLiteral("COMMIT"));
        cleared = !database.Error();
      }
      if (!cleared) {
        const PasswordChangeResult failed = failure(database.ErrorMessage(), database.ErrorCode());
        if (database.InTransaction()) database.SQLExecute(QStringLiteral("ROLLBACK"));
        return failed;
      }
    } else {
      // Only the unprotected copy loses them: until it takes the file's place, the protected
      // file keeps every sign-in, whatever interrupts the change.
      clearInCopy = [](Platform::SQLiteDatabase& db, const QString& alias) {
        return clearSignIns(db, alias);
      };
    }
  }

  bool ok = database.Encrypt(newPassword, clearInCopy);
  QString error = database.ErrorMessage();
  qint64 code = database.ErrorCode();
  // The connection must read the file with the new key before the change counts.
  if (ok &&
      (database.EncryptionKey() != newPassword ||
       !database.SelectValue(QStringLiteral("SELECT count(*) FROM sqlite_master")).isValid())) {
    ok = false;
    error = database.Error() ? database.ErrorMessage()
                             : QStringLiteral("The data file does not open with the new password.");
    code = database.ErrorCode();
  }
  if (ok) return {PasswordChangeOutcome::Changed, {}, 0};
  return failure(error, code);
}

}  // namespace Data
