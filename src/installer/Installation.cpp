/*
 * Installs the application's bundle from a signed archive, removes an installed copy, and
 * registers the file types and the desktop entry. InstallInto reads the archive into memory,
 * checks its signature, unpacks it into a staging folder, compares versions, sets the modes and
 * swaps the copies by renaming. For an all-users copy, PkexecRunner starts a helper program
 * through pkexec, and RunHelper answers the arguments such a program is given, taking its paths
 * from Places. InstallInto and RegisterDesktop answer with an error text that is empty on success.
 */
#include "installer/Installation.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextStream>
#include <QVersionNumber>
#include <optional>

#include "platform/crypto/DetachedSignature.h"
#include "platform/files/RegularFile.h"
#include "platform/release/Release.h"
#include "platform/zip/ZipArchive.h"

namespace Installer {

Places Places::ofThisUser() {
  Places p;
  p.home = QDir::homePath();
  // A home that is empty, no folder or the root itself counts as none; userFolder() then answers
  // an empty path, which RemoveCopy ignores.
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

// 512 MiB (512 times 2^20 bytes), the most that is read of an archive into memory.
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
  // With owner, others and run together this is 0755 for an all-users copy and 0700 for a per-user
  // one; files that are not runnable get 0644 or 0600.
  QFile::setPermissions(bundle, owner | others | run);
  QDirIterator it(bundle, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                  QDirIterator::Subdirectories);
  const QString program = QDir(bundle).filePath(ProgramPath());
  while (it.hasNext()) {
    const QFileInfo item(it.next());
    // Changing the mode of a link would change its target, which may lie outside the bundle.
    if (item.isSymLink()) continue;
    // Folders need the execute bit to be entered. The main program gets it even if the archive
    // carried none, and other files keep being runnable when their owner bit says so.
    const bool runnable = item.isDir() || item.absoluteFilePath() == program ||
                          (item.permissions() & P::ExeOwner);
    QFile::setPermissions(item.absoluteFilePath(), owner | others | (runnable ? run : QFile::Permissions()));
  }
}

enum class Reading { Read, NotARegularFile, TooLarge };

// A regular file's bytes, at most `limit` of them. A link is not followed, and a pipe or a
// device is refused before anything is read: neither has an end to wait for, and their size
// says nothing. Only limit + 1 bytes are ever read, whatever the file claims.
Reading readRegularFile(const QString& path, qint64 limit, QByteArray& bytes) {
  bytes.clear();
  Platform::RegularFile opened = Platform::RegularFile::Open(path);
  if (!opened.isOpen()) return Reading::NotARegularFile;
  if (opened.size() > limit) return Reading::TooLarge;
  const int fd = opened.fd();
  const struct stat& st = opened.status();
  // One byte more than the stated size leaves room for the read that finds the end: a file of 100
  // bytes gets 101, and after 100 bytes the next read returns 0 without the buffer growing.
  bytes.resize(qsizetype(st.st_size) + 1);
  qint64 got = 0;
  for (;;) {
    // Reached when the file holds more than its stated size. The buffer grows to at most limit +
    // 1: with a limit of 64 and 11 bytes got, min(65, 4118) gives 65.
    if (got == bytes.size()) {
      if (got > limit) break;
      bytes.resize(qsizetype(std::min<qint64>(limit + 1, got * 2 + 4096)));
    }
    const ssize_t n = ::read(fd, bytes.data() + got, size_t(bytes.size() - got));
    // A signal interrupted the call before it read anything, so it is tried again.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    got += n;
  }
  bytes.resize(qsizetype(got));
  // The one byte beyond the limit is enough to tell that the file is too large, without reading
  // the rest.
  return got > limit ? Reading::TooLarge : Reading::Read;
}

// The version a bundle's version file names: three numbers "major.minor.bug", nothing else; none
// when the file is missing, no regular file or holds anything other.
std::optional<QVersionNumber> bundleVersion(const QString& bundle) {
  QByteArray bytes;
  if (readRegularFile(QDir(bundle).filePath(VersionPath()), 64, bytes) != Reading::Read)
    return std::nullopt;
  // At most nine digits a part, so that toInt cannot overflow: 999999999 fits a 32-bit int, while
  // ten digits might not.
  static const QRegularExpression form(QStringLiteral("^([0-9]{1,9})\\.([0-9]{1,9})\\.([0-9]{1,9})$"));
  // Trimming lets the file end in a newline.
  const QRegularExpressionMatch m = form.match(QString::fromLatin1(bytes).trimmed());
  if (!m.hasMatch()) return std::nullopt;
  return QVersionNumber(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
}

}  // namespace

// Every step that can fail for the archive's sake comes before the installed copy is touched; up
// to then an error leaves that copy in place, and the staging folder is deleted on return. The
// answer is empty on success, else the text to show.
QString InstallInto(const QString& archive, const QString& signature, const QString& folder,
                    bool forAllUsers) {
  QByteArray bytes;
  switch (readRegularFile(archive, kArchiveLimit, bytes)) {
    case Reading::NotARegularFile:
      return QStringLiteral("Can't find application archive.");
    case Reading::TooLarge:
      return QStringLiteral("The application archive is too large.");
    case Reading::Read:
      break;
  }
  // A signature that is no regular file, or longer than any signature, checks as none.
  QByteArray signatureText;
  if (readRegularFile(signature, 64 * 1024, signatureText) != Reading::Read) signatureText.clear();
  // Nothing is unpacked before the archive proves to be the maker's.
  const auto check = Platform::Crypto::VerifyBytes(
      bytes, Platform::Crypto::SignatureFromBase64(QString::fromLatin1(signatureText)),
      Platform::Release::SigningKey());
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
  // The buffer hands ExtractAll the very array the signature was checked against.
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::ReadOnly);
  const Platform::Zip::ExtractResult unpacked =
      Platform::Zip::ExtractAll(buffer, archive, staging.path(), quint64(kArchiveLimit) * 4);
  if (!unpacked.ok()) return unpacked.output;
  const QString staged = QDir(staging.path()).filePath(BundleName());
  // The bundle must be a real folder: isDir() also holds for a link to one, so links are refused
  // separately.
  const QFileInfo stagedInfo(staged);
  if (!stagedInfo.isDir() || stagedInfo.isSymLink())
    return QStringLiteral("The application archive holds no ") + BundleName();
  const QString target = QDir(folder).filePath(BundleName());
  // As the update check does: a signed release older than the installed one never replaces it.
  const std::optional<QVersionNumber> offered = bundleVersion(staged);
  if (!offered) return QStringLiteral("The application archive names no version.");
  const QFileInfo installedInfo(target);
  // Only a real folder has its version compared. An equal version is installed again, and a copy
  // whose version cannot be read is replaced. The comparison goes number by number, so 1.10.0 is
  // newer than 1.9.5.
  if (installedInfo.isDir() && !installedInfo.isSymLink()) {
    const std::optional<QVersionNumber> installed = bundleVersion(target);
    if (installed && *offered < *installed)
      return QStringLiteral("The application archive holds version %1, older than the installed "
                            "copy's version %2, so it was not installed.")
          .arg(offered->toString(), installed->toString());
  }
  // Set while still staged, so the copy has its final modes from the moment it appears under its
  // own name.
  setModes(staged, forAllUsers);

  const QString previous = QDir(staging.path()).filePath(QStringLiteral("previous"));
  const QFileInfo targetInfo(target);
  // exists() follows a link and is false for one whose target is gone, hence the second test; such
  // a link occupies the name too.
  const bool hadCopy = targetInfo.exists() || targetInfo.isSymLink();
  // A rename cannot replace a folder that has contents, so the installed copy first moves into the
  // staging folder, on the same file system.
  if (hadCopy && !QDir().rename(target, previous))
    return QStringLiteral("Error moving the installed copy aside: ") +
           QDir::toNativeSeparators(target);
  if (!QDir().rename(staged, target)) {
    // The new copy did not get into place, so the earlier one goes back under its name before
    // staging is deleted.
    if (hadCopy) QDir().rename(previous, target);
    return QStringLiteral("Error moving the new copy into place: ") +
           QDir::toNativeSeparators(target);
  }
  // The staging folder, and the earlier copy in it, go when `staging` does.
  return {};
}

void RemoveCopy(const QString& folder) {
  // An empty path would make QDir mean the current folder, and a bundle lying there would be
  // removed.
  if (folder.isEmpty()) return;
  const QFileInfo copy(QDir(folder).filePath(BundleName()));
  // Tested before isDir(), which follows links: just the link is deleted, and the folder it points
  // to stays.
  if (copy.isSymLink())
    QFile::remove(copy.filePath());
  else if (copy.isDir())
    QDir(copy.filePath()).removeRecursively();
}

namespace {

// Used for paths that go into a desktop entry, where each key takes one line: a newline in a
// folder's name would end the value and begin another line.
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
    // This escaping must come before the doubling below, since the two are undone in the reverse
    // order. A path /a$b becomes "/a\$b" in quotes here and "/a\\$b" after the doubling; a
    // backslash in the path ends up as four.
    if (c == u'"' || c == u'`' || c == u'$' || c == u'\\') quoted += u'\\';
    quoted += c;
  }
  quoted = u'"' + quoted + u'"';
  quoted.replace(QStringLiteral("\\"), QStringLiteral("\\\\"));
  // A single percent sign would begin a field code in Exec.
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
  // QSaveFile writes to a temporary file and renames it on commit, so a failed write leaves an
  // earlier file at this path whole. A folder that could not be made shows up as a failed open.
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
  // Best effort: no result is reported. The limits of 10 and 60 seconds keep a hanging tool from
  // blocking the caller for good; the QProcess destructor kills one that is still running.
  if (process.waitForStarted(10000)) process.waitForFinished(60000);
}

}  // namespace

// Builds the entry's text from absolute paths, without writing anything. An empty answer means
// that a path holds a control character; an empty icon merely leaves out the Icon line.
QString DesktopEntryText(const QString& program, const QString& icon) {
  if (hasControlCharacter(program) || hasControlCharacter(icon)) return {};
  QString text = QStringLiteral(
      "[Desktop Entry]\n"
      "Type=Application\n"
      "Version=1.0\n"
      "Name=Coinwick 2025\n"
      "Comment=Personal finance manager\n");
  // The field code for the opened file is added after the quoting, as execArgument would have
  // doubled its percent sign.
  text += QStringLiteral("Exec=") + execArgument(program) + QStringLiteral(" %f\n");
  // TryExec is a plain path and not a command line, so it takes the string escaping alone; quotes
  // would count as part of the name.
  text += QStringLiteral("TryExec=") + stringValue(program) + u'\n';
  if (!icon.isEmpty()) text += QStringLiteral("Icon=") + stringValue(icon) + u'\n';
  text += QStringLiteral(
      "Terminal=false\n"
      "Categories=Office;Finance;\n"
      "MimeType=application/x-coinwick-data;application/x-coinwick-backup;\n");
  return text;
}

// The type names must match those in the desktop entry's MimeType line, which is what ties the two
// file patterns to the application.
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

// Writes the file types first and, when dock is set, the desktop entry that refers to them. With
// no data folder there is nothing to write to, and that counts as success.
QString RegisterDesktop(const QString& dataHome, const QString& folder, bool dock) {
  if (dataHome.isEmpty()) return {};
  const QString mime = QDir(dataHome).filePath(QStringLiteral("mime"));
  QString error = writeFile(QDir(mime).filePath(QStringLiteral("packages/") + MimePackageName()),
                            MimePackageText().toUtf8());
  if (!error.isEmpty()) return error;
  // The tool takes the mime folder itself, not the packages folder the file was written to.
  runTool(QStringLiteral("update-mime-database"), {mime});
  if (!dock) return {};
  const QString bundle = QDir(folder).filePath(BundleName());
  const QString iconFile = QDir(bundle).filePath(IconPath());
  // The icon is named only if the installed bundle has it, so the bundle must be in place before
  // this runs.
  const QString entry = DesktopEntryText(QDir(bundle).filePath(ProgramPath()),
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

// Accepts exactly two requests, each a single argument, and takes no path from the arguments: what
// is installed and where comes from places. The exit code is 0 for success, 1 for a failed install
// with its reason on out, and 2 for anything else.
int RunHelper(const QStringList& arguments, const Places& places, QTextStream& out) {
  // Does nothing but succeed, so a caller can find out whether the helper can be started at all.
  if (arguments == QStringList{QStringLiteral("--check")}) return 0;
  if (arguments == QStringList{QStringLiteral("--system-install")}) {
    const QString error =
        InstallInto(places.archive(), places.signature(), places.systemFolder, true);
    if (error.isEmpty()) return 0;
    out << error;
    return 1;
  }
  out << "Unknown request.";
  return 2;
}

// Returns a function that holds its own copy of the helper's path, so it can be called after the
// argument is gone. Each call runs the helper once and blocks until it ends.
PrivilegedRunner PkexecRunner(const QString& helper) {
  return [helper](const QStringList& arguments) {
    HelperRun run;
    const QString pkexec = QStandardPaths::findExecutable(QStringLiteral("pkexec"));
    if (pkexec.isEmpty()) {
      run.output = QStringLiteral("pkexec is not installed.");
      // Flagged apart from the text, so that a caller can tell a system without pkexec from a run
      // that failed.
      run.pkexecMissing = true;
      return run;
    }
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    // The helper's path goes first, as the program pkexec is to run; the arguments follow as
    // separate list items and pass through no shell.
    process.start(pkexec, QStringList{helper} + arguments);
    if (!process.waitForStarted(30000)) {
      run.output = process.errorString();
      return run;
    }
    // The administrator may take a while to answer the password prompt.
    process.waitForFinished(-1);
    // A process that crashed has no exit code of use, so -1 stands for it and cannot be taken for
    // success.
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    // The merged channels carry the helper's error text along with anything pkexec prints; the
    // first 1024 bytes are kept.
    run.output = QString::fromLocal8Bit(process.readAll().left(1024));
    return run;
  };
}

}  // namespace Installer
