// The download of an offered release with its progress window, the checks of the archive and
// of the installer it holds, and the hand-over to the installer.
#include "app/UpdateDownload.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <algorithm>

#include "app/App.h"
#include "app/AppSettings.h"
#include "app/UpdateCheck.h"
#include "app/windows/DownloadUpdateWindow.h"
#include "data/DataFiles.h"
#include "data/preferences/Preferences.h"
#include "platform/crypto/DetachedSignature.h"
#include "platform/desktop/Desktop.h"
#include "platform/http/Http.h"
#include "platform/files/RegularFile.h"
#include "platform/release/Release.h"
#include "platform/zip/ZipArchive.h"
#include "ui/WindowOpening.h"

namespace {

const QString kWhere = QStringLiteral("cAutoUpdate.FileReceived");

// However steadily it comes, a download that takes longer than this is stopped.
constexpr int kDownloadDeadlineMs = 60 * 60 * 1000;

// The most an archive may be, and unpack to: one setting for both.
qint64 archiveLimit() { return std::max<qint64>(Preferences::UpdateUnpackLimitMB, 0) << 20; }

// True when the signed archive says it is a release for this platform newer than the running
// one; all three numbers must be there.
bool isNewerReleaseForThisPlatform(const QByteArray& release) {
  const QString text = QString::fromUtf8(release);
  const QString platform = AppSettings::UpdatePlatformWord();
  UpdateCheck::Version version;
  qint64* parts[] = {&version.major, &version.minor, &version.bug};
  const char* keys[] = {"major-", "minor-", "bug-"};
  for (int i = 0; i < 3; ++i) {
    const QString value = cAutoUpdate::ParseKey(QLatin1String(keys[i]) + platform, text).trimmed();
    if (value.isEmpty() || !value.front().isDigit()) return false;
    *parts[i] = UpdateCheck::ReadNumber(value);
  }
  return UpdateCheck::IsNewer(UpdateCheck::RunningVersion(), version);
}

// Removes a file, a link (never what it points to) or a folder; unlocks it first.
void removeItem(const QString& path) {
  const QFileInfo info(path);
  if (!info.exists() && !info.isSymLink()) return;
  if (info.isSymLink() || !info.isDir()) {
    QFile::setPermissions(path, QFile::permissions(path) | QFile::WriteOwner | QFile::WriteUser);
    QFile::remove(path);
    return;
  }
  QDir(path).removeRecursively();
}

// A new folder the user alone may enter, in place of whatever carried its name: a folder that
// someone else made or could write into is never used.
bool makePrivateFolder(const QString& path) {
  removeItem(path);
  const QByteArray native = QFile::encodeName(path);
  if (::mkdir(native.constData(), 0700) != 0) return false;
  struct stat st {};
  if (::lstat(native.constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid())
    return false;
  return ::chmod(native.constData(), 0700) == 0;
}

}  // namespace

void cAutoUpdate::startDownload() {
  const QString log = Data::GetLogFolder();
  if (log.isEmpty()) return;
  const QString folder = QDir(log).filePath(UpdateDownload::FolderName());
  if (!makePrivateFolder(folder)) {
    app().ShowError(QStringLiteral("Error downloading update."),
                    Platform::Http::kErrorCannotWriteFile, QStringLiteral("cAutoUpdate.Error"));
    return;
  }
  SaveItem = QDir(folder).filePath(AppSettings::UpdateArchiveName());
  Update(SaveItem);
}

void cAutoUpdate::Update(const QString& file) {
  const QUrl url(UpdateURL);
  if (!UpdateCheck::IsAllowedDownloadUrl(url)) {
    app().ShowError(QStringLiteral("Error downloading update."),
                    UpdateDownload::kDownloadNotFromUpdateHost,
                    QStringLiteral("cAutoUpdate.Error"));
    return;
  }
  delete mUpdateWindow.data();
  mUpdateWindow = new DownloadUpdateWindow;
  Platform::Http::Options options = UpdateCheck::RequestOptions();
  options.maxBodyBytes = archiveLimit();
  options.deadlineMs = kDownloadDeadlineMs;
  SendToFile(url, file, options);
  const qint64 result = UI::OpenWindow(mUpdateWindow, true, false, nullptr);
  if (result == 1) {
    Disconnect();
    if (mUpdateWindow) mUpdateWindow->close();
  }
  delete mUpdateWindow.data();
}

void cAutoUpdate::Event_ReceivingProgressed(qint64 received, qint64 total) {
  if (mUpdateWindow) mUpdateWindow->ShowProgress(received, total);
}

void cAutoUpdate::Event_Error(qint64 errorNumber, const QString& message) {
  Q_UNUSED(message);
  app().ShowError(QStringLiteral("Error downloading update."), errorNumber,
                  QStringLiteral("cAutoUpdate.Error"));
  if (mUpdateWindow) mUpdateWindow->Finished();
}

void cAutoUpdate::Event_FileReceived(const QUrl& url, int status, const QString& file) {
  Q_UNUSED(url);
  Q_UNUSED(status);
  if (mUpdateWindow) mUpdateWindow->Finished();

  const QString archivePath = SaveItem.isEmpty() ? file : SaveItem;
  const QString folder = QFileInfo(archivePath).absolutePath();
  const QString name = AppSettings::UpdateInstallerName();
  const QString installer = QDir(folder).filePath(name);
  removeItem(installer);

  // The archive is read once: the bytes checked are the bytes unpacked, whatever happens to the
  // file meanwhile.
  const qint64 limit = archiveLimit();
  QByteArray bytes;
  {
    QFile archive;
    Platform::RegularFile opened = Platform::RegularFile::Open(archivePath);
    if (opened.isOpen() && opened.size() <= limit && opened.HandTo(archive, QIODevice::ReadOnly))
      bytes = archive.read(limit + 1);
    if (bytes.size() > limit) bytes.clear();
  }
  // Nothing from the archive is unpacked before it proves to be the maker's.
  const auto check = bytes.isEmpty()
                         ? Platform::Crypto::SignatureCheck::Unreadable
                         : Platform::Crypto::VerifyBytes(
                               bytes, Platform::Crypto::SignatureFromBase64(UpdateSignature),
                               Platform::Release::SigningKey());
  if (check != Platform::Crypto::SignatureCheck::Valid) {
    app().ShowError(QStringLiteral("Error launching update."), qint64(check), kWhere);
    return;
  }
  QBuffer signedBytes(&bytes);
  signedBytes.open(QIODevice::ReadOnly);
  // What the reply said travels unsigned; what the signed archive says of itself decides.
  const auto release =
      Platform::Zip::ReadEntry(signedBytes, UpdateDownload::ReleaseEntryName(), quint64(limit));
  if (!release || !isNewerReleaseForThisPlatform(*release)) {
    app().ShowError(QStringLiteral("Error launching update."), UpdateDownload::kNotANewerRelease,
                    kWhere);
    return;
  }

  const Platform::Zip::ExtractResult unpacked =
      Platform::Zip::ExtractAll(signedBytes, archivePath, folder, quint64(limit));
  const QFileInfo found(installer);
  if (!found.isFile() || found.isSymLink()) {
    app().ShowError(
        QStringLiteral("Can't find update installer:") + QStringLiteral("\n\n") + unpacked.output,
        unpacked.exitCode, kWhere);
    return;
  }

  // What starts must be the very file the signed archive holds.
  const QByteArray expected = unpacked.sha256.value(name);
  if (expected.isEmpty() || Platform::Crypto::Sha256OfFile(installer) != expected) {
    app().ShowError(QStringLiteral("Error launching update."),
                    UpdateDownload::kInstallerNotFromArchive, kWhere);
    return;
  }
  QFile::setPermissions(installer, QFile::permissions(installer) | QFile::ExeOwner |
                                       QFile::ExeUser | QFile::ReadOwner | QFile::ReadUser);
  QString why;
  if (!Platform::Desktop::handler().launchDetached(installer, {}, folder, &why)) {
    app().ShowError(QStringLiteral("Error launching update."), UpdateDownload::kLaunchFailed,
                    kWhere);
    return;
  }
  app().ClosingForUpdate = true;
  // The application's own quit: the windows close as they would, so the settings and the open
  // file are kept before the installer replaces the program.
  app().Quit();
}
