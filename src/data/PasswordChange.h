// Setting, changing or removing the password of the open data file. The password is the file's
// encryption key, so a file without one keeps no other password either: removing it also
// clears the sign-ins stored in the file, after the user agreed. Nothing here asks or shows:
// the caller gives the answer and tells what went wrong.
#pragma once

#include <QString>
#include <functional>

namespace Data {

class CWDatabase;

enum class PasswordChangeOutcome {
  Changed,   // the file opens with the new password only; the connection's key is the new one
  Declined,  // the user kept the stored sign-ins: nothing changed
  Failed,    // the file, its key and its stored sign-ins are as they were
};

struct PasswordChangeResult {
  PasswordChangeOutcome outcome = PasswordChangeOutcome::Failed;
  QString error;  // why it failed, for the user
  qint64 code = 0;
};

// Whether the file holds a stored sign-in password of a bank connection, a payee's website or an
// account's direct connection. The bank-connection service's password, which the file keeps
// only while it is protected, is cleared without asking.
bool HasStoredPasswords(CWDatabase& database);

// Re-keys the open file with the new password ("" removes the protection) and checks that it
// opens with it. An empty password with stored sign-ins first takes mayClearStoredSignIns's
// answer whether they may go; without one they stay and nothing changes.
PasswordChangeResult ChangeDataFilePassword(CWDatabase& database, const QString& newPassword,
                                            const std::function<bool()>& mayClearStoredSignIns);

}  // namespace Data
