// The download of an offered release with its progress window, the checks of the archive and
// of the installer it holds, and the hand-over to the installer.
#include "app/UpdateDownload.h"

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
#include "platform/zip/ZipArchive.h"
#include "ui/WindowOpening.h"

namespace UpdateDownload {

int Percent(qint64 received, qint64 total) {
  if (total <= 0) return -1;
  return int(std::clamp<qint64>(received * 100 / total, 0, 100));
}

QString MegabytesText(qint64 bytes) {
  // Hundredths of a megabyte, rounded half away from zero, in integers to keep it exact.
  constexpr qint64 kMB = 1048576;
  const qint64 hundredths = (bytes * 100 + (bytes >= 0 ? kMB / 2 : -kMB / 2)) / kMB;
  QString text = QString::number(hundredths / 100);
  const qint64 rest = std::abs(hundredths % 100);
  if (rest != 0) {
    text += QLatin1Char('.') + QStringLiteral("%1").arg(rest, 2, 10, QLatin1Char('0'));
    while (text.endsWith(QLatin1Char('0'))) text.chop(1);
  }
  return text;
}

QString SizeText(qint64 received, qint64 total) {
  QString text = MegabytesText(received) + QStringLiteral(" MB");
  if (total > 0) text += QStringLiteral(" / ") + MegabytesText(total) + QStringLiteral(" MB");
  return text;
}

}  // namespace UpdateDownload

namespace {

const QString kWhere = QStringLiteral("cAutoUpdate.FileReceived");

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

}  // namespace

void cAutoUpdate::startDownload() {
  const QString log = Data::GetLogFolder();
  if (log.isEmpty()) return;
  SaveItem = QDir(log).filePath(AppSettings::UpdateArchiveName());
  removeItem(SaveItem);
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
  SendToFile(url, file, UpdateCheck::RequestOptions());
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

  const QString folder = QFileInfo(SaveItem.isEmpty() ? file : SaveItem).absolutePath();
  const QString archive = SaveItem.isEmpty() ? file : SaveItem;
  const QString name = AppSettings::UpdateInstallerName();
  const QString installer = QDir(folder).filePath(name);
  removeItem(installer);

  // Nothing from the archive is unpacked before it proves to be the maker's.
  const auto check =
      Platform::Crypto::VerifyFile(archive, Platform::Crypto::SignatureFromBase64(UpdateSignature),
                                   Preferences::UpdateSigningKey);
  if (check != Platform::Crypto::SignatureCheck::Valid) {
    app().ShowError(QStringLiteral("Error launching update."), qint64(check), kWhere);
    return;
  }

  const quint64 limit = quint64(std::max<qint64>(Preferences::UpdateUnpackLimitMB, 0)) << 20;
  const Platform::Zip::ExtractResult unpacked = Platform::Zip::ExtractAll(archive, folder, limit);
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
