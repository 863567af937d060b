#include "installer/Installation.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextStream>

#include "app/UpdateCheck.h"
#include "platform/crypto/DetachedSignature.h"
#include "platform/zip/ZipArchive.h"

namespace Installer {

Places Places::ofThisUser() {
  Places p;
  p.home = QDir::homePath();
  if (p.home.isEmpty() || !QFileInfo(p.home).isDir() || p.home == QDir::rootPath()) p.home.clear();
  p.systemFolder = QStringLiteral("/opt");
  p.dataHome = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
  const QString dir = QCoreApplication::applicationDirPath();
  p.resources = QDir(dir).filePath(QStringLiteral("resources"));
  p.helper = QCoreApplication::applicationFilePath();
  return p;
}

QString Places::userFolder() const {
  return home.isEmpty() ? QString() : QDir(home).filePath(QStringLiteral("Applications"));
}
QString Places::archive() const { return QDir(resources).filePath(ArchiveName()); }
QString Places::signature() const { return QDir(resources).filePath(SignatureName()); }

namespace {

constexpr qint64 kArchiveLimit = qint64(512) << 20;

// Everyone may read and run what an all-users copy holds; a per-user copy is its owner's.
void setModes(const QString& bundle, bool forAllUsers) {
  using P = QFile::Permission;
  const QFile::Permissions owner = P::ReadOwner | P::WriteOwner | P::ReadUser | P::WriteUser;
  const QFile::Permissions others =
      forAllUsers ? QFile::Permissions(P::ReadGroup | P::ReadOther) : QFile::Permissions();
  const QFile::Permissions run = P::ExeOwner | P::ExeUser |
                                 (forAllUsers ? QFile::Permissions(P::ExeGroup | P::ExeOther)
                                              : QFile::Permissions());
  QFile::setPermissions(bundle, owner | others | run);
  QDirIterator it(bundle, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                  QDirIterator::Subdirectories);
  const QString program = QDir(bundle).filePath(ProgramName());
  while (it.hasNext()) {
    const QFileInfo item(it.next());
    if (item.isSymLink()) continue;
    const bool runnable = item.isDir() || item.absoluteFilePath() == program ||
                          (item.permissions() & P::ExeOwner);
    QFile::setPermissions(item.absoluteFilePath(), owner | others | (runnable ? run : QFile::Permissions()));
  }
}

}  // namespace

QString InstallInto(const QString& archive, const QString& signature, const QString& folder,
                    bool forAllUsers) {
  QByteArray bytes;
  {
    QFile file(archive);
    if (!file.open(QIODevice::ReadOnly)) return QStringLiteral("Can't find application archive.");
    if (file.size() > kArchiveLimit) return QStringLiteral("The application archive is too large.");
    bytes = file.readAll();
  }
  QByteArray signatureText;
  {
    QFile file(signature);
    if (file.open(QIODevice::ReadOnly)) signatureText = file.read(64 * 1024);
  }
  // Nothing is unpacked before the archive proves to be the maker's.
  const auto check = Platform::Crypto::VerifyBytes(
      bytes, Platform::Crypto::SignatureFromBase64(QString::fromLatin1(signatureText)),
      UpdateCheck::SigningKey());
  if (check != Platform::Crypto::SignatureCheck::Valid)
    return QStringLiteral("The application archive's signature does not check: ") +
           Platform::Crypto::Describe(check);

  if (!QDir().mkpath(folder))
    return QStringLiteral("Error creating the folder ") + QDir::toNativeSeparators(folder);
  // Staged inside the target folder, so the bundle moves into place by a rename.
  QTemporaryDir staging(QDir(folder).filePath(QStringLiteral(".") + BundleName() +
                                              QStringLiteral(".staging-XXXXXX")));
  if (!staging.isValid())
    return QStringLiteral("Error creating a folder in ") + QDir::toNativeSeparators(folder);
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::ReadOnly);
  const Platform::Zip::ExtractResult unpacked =
      Platform::Zip::ExtractAll(buffer, archive, staging.path(), quint64(kArchiveLimit) * 4);
  if (!unpacked.ok()) return unpacked.output;
  const QString staged = QDir(staging.path()).filePath(BundleName());
  const QFileInfo stagedInfo(staged);
  if (!stagedInfo.isDir() || stagedInfo.isSymLink())
    return QStringLiteral("The application archive holds no ") + BundleName();
  setModes(staged, forAllUsers);

  const QString target = QDir(folder).filePath(BundleName());
  const QString previous = QDir(staging.path()).filePath(QStringLiteral("previous"));
  const QFileInfo targetInfo(target);
  const bool hadCopy = targetInfo.exists() || targetInfo.isSymLink();
  if (hadCopy && !QDir().rename(target, previous))
    return QStringLiteral("Error moving the installed copy aside: ") +
           QDir::toNativeSeparators(target);
  if (!QDir().rename(staged, target)) {
    if (hadCopy) QDir().rename(previous, target);
    return QStringLiteral("Error moving the new copy into place: ") +
           QDir::toNativeSeparators(target);
  }
  // The staging folder, and the earlier copy in it, go when `staging` does.
  return {};
}

void RemoveCopy(const QString& folder) {
  if (folder.isEmpty()) return;
  const QFileInfo copy(QDir(folder).filePath(BundleName()));
  if (copy.isSymLink())
    QFile::remove(copy.filePath());
  else if (copy.isDir())
    QDir(copy.filePath()).removeRecursively();
}

namespace {

bool hasControlCharacter(const QString& text) {
  for (const QChar c : text)
    if (c.category() == QChar::Other_Control) return true;
  return false;
}

// One argument of Exec: quoted, with the characters the quoting reserves escaped, then the
// backslashes of a string value doubled and every "%" doubled.
QString execArgument(const QString& path) {
  QString quoted;
  for (const QChar c : path) {
    if (c == u'"' || c == u'`' || c == u'$' || c == u'\\') quoted += u'\\';
    quoted += c;
  }
  quoted = u'"' + quoted + u'"';
  quoted.replace(QStringLiteral("\\"), QStringLiteral("\\\\"));
  quoted.replace(QStringLiteral("%"), QStringLiteral("%%"));
  return quoted;
}

// A string value: backslashes doubled.
QString stringValue(const QString& text) {
  QString v = text;
  v.replace(QStringLiteral("\\"), QStringLiteral("\\\\"));
  return v;
}

QString writeFile(const QString& path, const QByteArray& bytes) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
    return QStringLiteral("Error writing ") + QDir::toNativeSeparators(path);
  return {};
}

// The freedesktop tool refreshes its cache when it is there; without it the files still count
// at the next login.
void runTool(const QString& tool, const QStringList& arguments) {
  const QString program = QStandardPaths::findExecutable(tool);
  if (program.isEmpty()) return;
  QProcess process;
  process.setProcessChannelMode(QProcess::MergedChannels);
  process.start(program, arguments);
  if (process.waitForStarted(10000)) process.waitForFinished(60000);
}

}  // namespace

QString DesktopEntryText(const QString& program, const QString& icon) {
  if (hasControlCharacter(program) || hasControlCharacter(icon)) return {};
  QString text = QStringLiteral(
      "[Desktop Entry]\n"
      "Type=Application\n"
      "Version=1.0\n"
      "Name=Coinwick 2025\n"
      "Comment=Personal finance manager\n");
  text += QStringLiteral("Exec=") + execArgument(program) + QStringLiteral(" %f\n");
  text += QStringLiteral("TryExec=") + stringValue(program) + u'\n';
  if (!icon.isEmpty()) text += QStringLiteral("Icon=") + stringValue(icon) + u'\n';
  text += QStringLiteral(
      "Terminal=false\n"
      "Categories=Office;Finance;\n"
      "MimeType=application/x-coinwick-data;application/x-coinwick-backup;\n");
  return text;
}

QString MimePackageText() {
  return QStringLiteral(
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
      "  <mime-type type=\"application/x-coinwick-data\">\n"
      "    <comment>Coinwick Data</comment>\n"
      "    <glob pattern=\"*.cwd\"/>\n"
      "  </mime-type>\n"
      "  <mime-type type=\"application/x-coinwick-backup\">\n"
      "    <comment>Coinwick Backup</comment>\n"
      "    <glob pattern=\"*.cwb\"/>\n"
      "  </mime-type>\n"
      "</mime-info>\n");
}

QString RegisterDesktop(const QString& dataHome, const QString& folder, bool dock) {
  if (dataHome.isEmpty()) return {};
  const QString mime = QDir(dataHome).filePath(QStringLiteral("mime"));
  QString error = writeFile(QDir(mime).filePath(QStringLiteral("packages/") + MimePackageName()),
                            MimePackageText().toUtf8());
  if (!error.isEmpty()) return error;
  runTool(QStringLiteral("update-mime-database"), {mime});
  if (!dock) return {};
  const QString bundle = QDir(folder).filePath(BundleName());
  const QString iconFile = QDir(bundle).filePath(QStringLiteral("AppIcon.svg"));
  const QString entry = DesktopEntryText(QDir(bundle).filePath(ProgramName()),
                                         QFileInfo::exists(iconFile) ? iconFile : QString());
  if (entry.isEmpty())
    return QStringLiteral("The folder's name cannot go into a desktop entry: ") +
           QDir::toNativeSeparators(folder);
  const QString applications = QDir(dataHome).filePath(QStringLiteral("applications"));
  error = writeFile(QDir(applications).filePath(DesktopEntryName()), entry.toUtf8());
  if (!error.isEmpty()) return error;
  runTool(QStringLiteral("update-desktop-database"), {applications});
  return {};
}

int RunHelper(const QStringList& arguments, const QString& systemFolder, QTextStream& out) {
  if (arguments == QStringList{QStringLiteral("--check")}) return 0;
  if (arguments.size() == 3 && arguments[0] == QLatin1String("--system-install")) {
    const QString error = InstallInto(arguments[1], arguments[2], systemFolder, true);
    if (error.isEmpty()) return 0;
    out << error;
    return 1;
  }
  out << "Unknown request.";
  return 2;
}

PrivilegedRunner PkexecRunner(const QString& helper) {
  return [helper](const QStringList& arguments) {
    HelperRun run;
    const QString pkexec = QStandardPaths::findExecutable(QStringLiteral("pkexec"));
    if (pkexec.isEmpty()) {
      run.output = QStringLiteral("pkexec is not installed.");
      return run;
    }
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(pkexec, QStringList{helper} + arguments);
    if (!process.waitForStarted(30000)) {
      run.output = process.errorString();
      return run;
    }
    // The administrator may take a while to answer the password prompt.
    process.waitForFinished(-1);
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.output = QString::fromLocal8Bit(process.readAll().left(1024));
    return run;
  };
}

}  // namespace Installer
