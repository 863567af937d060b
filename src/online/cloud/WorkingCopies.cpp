#include "online/cloud/WorkingCopies.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "app/App.h"
#include "core/strings/Strings.h"
#include "data/preferences/Preferences.h"
#include "online/cloud/CloudTexts.h"
#include "online/cloud/CloudWindows.h"
#include "online/cloud/ProgressWindows.h"
#include "online/cloud/Tracking.h"
#include "platform/files/ReplacingFile.h"
#include "platform/keychain/Keychain.h"
#include "platform/prompts/Prompts.h"
#include "platform/services/Yield.h"
#include "platform/sqlite/SQLiteDatabase.h"

namespace CWCloud {

namespace {

std::unique_ptr<SQLiteDatabase> connect(const QString& path, const QString& key, bool readOnly) {
  auto db = std::make_unique<SQLiteDatabase>();
  db->setDatabaseFile(path);
  db->setEncryptionKey(key);
  db->setReadOnly(readOnly);
  if (!db->Connect()) return nullptr;
  return db;
}

// Asks for the password the working copy still has until it opens or the user gives up.
std::optional<QString> askPreviousPassword(const QString& workingCopy) {
  Platform::msgBox(Texts::PasswordChangedElsewhere());
  Platform::PasswordRequest request;
  request.fileName = QFileInfo(workingCopy).fileName();
  request.title = Texts::PreviousPasswordTitle();
  for (;;) {
    const std::optional<QString> typed = Platform::prompts().password(request);
    if (!typed) return std::nullopt;
    if (!typed->isEmpty() && KeyOpening(workingCopy, {*typed})) return typed;
    Platform::msgBox(Strings::kIncorrectPassword());
    Platform::yieldToBackground();
  }
}

PasswordCatchUp failed(const QString& text) { return {PasswordCatchUp::Step::Failed, text}; }

}  // namespace

std::optional<QString> KeyOpening(const QString& path, const QStringList& keys) {
  QStringList tried;
  for (const QString& key : keys) {
    if (key.isEmpty() || tried.contains(key)) continue;
    tried.append(key);
    if (connect(path, key, true)) return key;
    Platform::yieldToBackground();
  }
  return std::nullopt;
}

CachedCopy CheckCachedCopy(const QString& path, const QStringList& keys) {
  const std::optional<QString> key = KeyOpening(path, keys);
  if (!key) return CachedCopy::Unreadable;
  auto db = connect(path, *key, true);
  if (!db) return CachedCopy::Unreadable;
  return HasUnsyncedChanges(*db) ? CachedCopy::Unsynced : CachedCopy::Clean;
}

QString RememberedCloudPassword() {
  if (!Preferences::RememberCloudPassword) return {};
  try {
    return app().KeychainGetPassword(kKeychainItem(), kKeychainItem());
  } catch (const Platform::Keychain::KeychainException&) {
    // No keychain: nothing is remembered.
    return {};
  }
}

PasswordCatchUp CatchUpWithNewPassword(const QString& username, const QString& password,
                                       const QString& workingCopy) {
  // The download proves the typed password with the service before the working copy takes it,
  // and is the fresh copy should the working copy hold nothing of its own. It is written beside
  // the working copy, so it can take that one's place by a rename.
  QTemporaryDir folder(QFileInfo(workingCopy).absoluteDir().filePath(QStringLiteral(".signin-XXXXXX")));
  if (!folder.isValid()) return failed(Texts::CannotWrite(folder.errorString()));
  const QString fresh = folder.filePath(QStringLiteral("fresh.cwd"));
  {
    winCloudDownload download(username, password);
    download.Target = fresh;
    RunProgressWindow(download);
    if (download.Error) return failed(download.Result);
  }
  if (!QFile::exists(fresh)) return failed(Strings::kNoCloudDataWasFound());

  std::optional<QString> old = KeyOpening(workingCopy, {RememberedCloudPassword()});
  if (!old) old = askPreviousPassword(workingCopy);
  if (!old) return failed(Texts::KeptWithPreviousPassword());
  auto db = connect(workingCopy, *old, false);
  if (!db) return failed(Texts::CannotOpen());
  if (HasUnsyncedChanges(*db)) {
    // Its changes go to the service with the sync that follows.
    if (!db->Encrypt(password)) return failed(Texts::CannotWrite(db->ErrorMessage()));
    return {PasswordCatchUp::Step::SyncNow, {}};
  }
  db->Close();
  db.reset();
  if (Platform::CopyWholeFile(fresh, workingCopy) != QFileDevice::NoError)
    return failed(Texts::CannotWrite(workingCopy));
  return {PasswordCatchUp::Step::Done, {}};
}

}  // namespace CWCloud
