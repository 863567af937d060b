// The cloud working copies already on this computer: which of the passwords the program knows
// opens one, whether it holds changes not synced yet, and bringing one whose cloud password was
// changed on another computer to the new password without losing what it holds.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace CWCloud {

// The first of the keys that opens the file (tried read-only, in order); nothing when none does.
std::optional<QString> KeyOpening(const QString& path, const QStringList& keys);

enum class CachedCopy { Clean, Unsynced, Unreadable };
// What a data file of the cloud folder holds, read with the first of the keys that opens it.
CachedCopy CheckCachedCopy(const QString& path, const QStringList& keys);

// The cloud password remembered in the keychain; empty when none is, or there is no keychain.
QString RememberedCloudPassword();

// The sign-in's answer for a working copy that does not open with the password just typed.
struct PasswordCatchUp {
  enum class Step {
    SyncNow,  // re-keyed to the new password, its unsynced changes kept: sync it
    Done,     // it held nothing unsynced and is now a fresh copy of the cloud data
    Failed,   // left as it was; `outcome` says why
  };
  Step step = Step::Failed;
  QString outcome;
};
// Proves the password with the service (a download beside the working copy), then opens the
// working copy with the remembered password or the previous one the user types, and re-keys it
// in place, or replaces it by the download when it held nothing unsynced.
PasswordCatchUp CatchUpWithNewPassword(const QString& username, const QString& password,
                                       const QString& workingCopy);

}  // namespace CWCloud
