// The password change of the open data file: stored sign-ins are cleared before the file loses
// its protection (so no plaintext copy ever holds them) and put back when the re-key fails.
#include "data/PasswordChange.h"

#include <QList>
#include <QVariant>

#include "core/strings/Strings.h"
#include "data/CWDatabase.h"
#include "platform/prompts/Prompts.h"
#include "platform/services/Host.h"

namespace Data {

namespace {

struct PasswordColumn {
  const char* table;
  const char* column;
  bool askFirst;  // a sign-in the user stored deliberately
};

constexpr PasswordColumn kPasswordColumns[] = {
    {"OFXConnections", "Password", true},
    {"Payees", "Password", true},
    {"Accounts", "OfxPassword", true},
    {"Hollenmark", "connect_password", false},
};

struct StoredPassword {
  const PasswordColumn* where;
  qint64 id;
  QVariant value;
};

QList<StoredPassword> storedPasswords(CWDatabase& db, bool askFirstOnly) {
  QList<StoredPassword> out;
  for (const PasswordColumn& pc : kPasswordColumns) {
    if (askFirstOnly && !pc.askFirst) continue;
    // A file without the table or column has nothing stored there.
    auto rs = db.SQLSelect(QStringLiteral("SELECT ID, %2 FROM %1 WHERE %2 IS NOT NULL AND %2 <> ''")
                               .arg(QLatin1String(pc.table), QLatin1String(pc.column)));
    if (!rs) continue;
    for (int row = 0; row < rs->RecordCount(); ++row)
      out.append({&pc, rs->at(row, 0).toLongLong(), rs->at(row, 1)});
  }
  db.clearError();
  return out;
}

void writePasswords(CWDatabase& db, const QList<StoredPassword>& passwords, bool clear) {
  Transaction transaction(db);
  for (const StoredPassword& p : passwords)
    db.SQLExecuteSafe(QStringLiteral("UPDATE %1 SET %2 = ? WHERE ID = ?")
                          .arg(QLatin1String(p.where->table), QLatin1String(p.where->column)),
                      {clear ? QVariant(QString()) : p.value, p.id}, false);
  transaction.commit();
}

void reportFailure(const QString& message, qint64 code) {
  Platform::host().ShowError(
      QStringLiteral("Error changing the password of the data file:\n") + message, code,
      QStringLiteral("Data.ChangeDataFilePassword"));
}

}  // namespace

bool HasStoredPasswords(CWDatabase& database) { return !storedPasswords(database, true).isEmpty(); }

PasswordChangeOutcome ChangeDataFilePassword(CWDatabase& database, const QString& newPassword) {
  if (!database.IsConnected()) {
    reportFailure(QStringLiteral("No data file is open."), 0);
    return PasswordChangeOutcome::Failed;
  }
  if (database.InTransaction()) {
    reportFailure(
        QStringLiteral("Another task is changing the data file. Try again when it has finished."),
        0);
    return PasswordChangeOutcome::Failed;
  }

  QList<StoredPassword> cleared;
  if (newPassword.isEmpty()) {
    if (HasStoredPasswords(database) &&
        !Platform::yesNo(Strings::kRemovingThePasswordClearsStoredPasswords(), {}, false))
      return PasswordChangeOutcome::Declined;
    cleared = storedPasswords(database, false);
    try {
      if (!cleared.isEmpty()) writePasswords(database, cleared, true);
    } catch (const CWDatabaseException&) {
      return PasswordChangeOutcome::Failed;  // shown by the wrapper; rolled back
    }
  }

  bool ok = database.Encrypt(newPassword);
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
  if (ok) return PasswordChangeOutcome::Changed;

  reportFailure(error, code);
  if (!cleared.isEmpty() && database.IsConnected()) {
    try {
      writePasswords(database, cleared, false);
    } catch (const CWDatabaseException&) {
      // Shown by the wrapper.
    }
  }
  return PasswordChangeOutcome::Failed;
}

}  // namespace Data
