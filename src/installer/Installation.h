// The installation steps without a window: where the program goes, checking the carried
// archive's signature, unpacking it beside the installed copy and putting it in place by a
// rename, removing a copy, the desktop entry and the file types of data files and backups, and
// the privileged helper that does the all-users steps as administrator.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class QTextStream;

namespace Installer {

inline QString BundleName() { return QStringLiteral("Coinwick 2025.app"); }
inline QString ArchiveName() { return QStringLiteral("Coinwick 2025.zip"); }
// The archive's detached signature (base64), beside it.
inline QString SignatureName() { return QStringLiteral("Coinwick 2025.zip.sig"); }
// The program's name, and where it is inside the bundle. The bundle is laid out as the build
// folder is: the program in "bin", its "Resources" beside that folder, where it reads them.
inline QString ProgramName() { return QStringLiteral("Coinwick 2025"); }
inline QString ProgramPath() { return QStringLiteral("bin/Coinwick 2025"); }
inline QString ResourcesPath() { return QStringLiteral("Resources"); }
inline QString IconPath() { return QStringLiteral("Resources/AppIcon.svg"); }
// The release's version inside the bundle ("25.0.14"), as the build writes it.
inline QString VersionPath() { return QStringLiteral("Resources/Version.txt"); }
inline QString DesktopEntryName() { return QStringLiteral("coinwick-2025.desktop"); }
inline QString MimePackageName() { return QStringLiteral("coinwick-2025.xml"); }

// The folders the installer works with; tests point them all into a temporary root.
struct Places {
  QString home;          // the user's home folder; empty when there is none
  QString systemFolder;  // the all-users folder, "/opt"
  QString dataHome;      // the user's data folder for the desktop entry and the file types
  QString resources;     // the installer's own resources: licence, icon, archive
  QString helper;        // the program that does the all-users steps as administrator
  // This user's places, the installer's resources beside its program.
  static Places ofThisUser();
  // The user's folder of programs, "<home>/Applications"; empty without a home folder.
  QString userFolder() const;
  QString archive() const;
  QString signature() const;
};

// Checks the archive (a regular file of at most 512 MiB, never a link, a pipe or a device)
// against its signature with the built-in key, unpacks it into a staging
// folder inside `folder` and renames the bundle into place; the earlier copy stays until the
// new one is whole, and is gone afterwards. An archive that names no version, or one older than
// the installed copy's, is refused before the copy is touched: the archive's folder is the
// user's, so an older signed release could be put there. forAllUsers makes the files readable
// by everyone.
// Answers an empty text on success, else what went wrong.
QString InstallInto(const QString& archive, const QString& signature, const QString& folder,
                    bool forAllUsers);

// Removes folder/BundleName when it is a folder of its own (never through a link).
void RemoveCopy(const QString& folder);

// The desktop entry that starts the program at `program`, with its file types. Empty when the
// path cannot be written into an entry (a control character in it).
QString DesktopEntryText(const QString& program, const QString& icon);
// The shared-mime-info package of the data file and backup types.
QString MimePackageText();

// Registers the file types in dataHome and, with dock set, writes the desktop entry of the
// program installed in `folder`; answers an empty text or what failed.
QString RegisterDesktop(const QString& dataHome, const QString& folder, bool dock);

// The privileged helper, run through pkexec with fixed arguments: "--check" (the rights
// request alone) or "--system-install", which installs the archive beside the helper's own
// program (places.archive()) into places.systemFolder; it takes no path from its caller, so
// no other archive, an older release among them, can be put in place as administrator.
// Writes nothing on success; answers the exit code.
int RunHelper(const QStringList& arguments, const Places& places, QTextStream& out);

// How the window runs the helper with administrator rights: the exit code (126 and 127 when
// the request was dismissed or refused, -1 when it could not start) and what it wrote.
struct HelperRun {
  int exitCode = -1;
  QString output;
  bool pkexecMissing = false;  // there is no pkexec to ask for the rights with
};
using PrivilegedRunner = std::function<HelperRun(const QStringList& arguments)>;
// pkexec with the helper program.
PrivilegedRunner PkexecRunner(const QString& helper);

}  // namespace Installer
