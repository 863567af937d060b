// The openers of the windows that start a file or assistant task: choosing and opening a data
// file, restoring a backup, the new-file wizard, the importers, the download and setup
// windows, the cloud window, the bank-connection sign-in and the securities manager. Each
// shows its window modally and then does the follow-up: putting the new data file into the
// main window, or refreshing it.
#pragma once

#include <QString>
#include <memory>
#include <optional>

#include "data/DataFiles.h"

class QWidget;

namespace Data {
class CWDatabase;
}

namespace UI {

// Tells what opening the file found (the bank passwords it held, moved to the keychain), once;
// the window that shows the file calls it, and so does whoever opens a file for the user to
// work in.
void ShowOpeningNote(Data::CWDatabase& database);

// What opening a file asks, asked in the program's windows: the password (after telling why the
// one before failed) and "File already exists, replace?" before a restore replaces a data file.
const Data::OpenQuestions& AskingOpenQuestions();
// The data layer's openers with those questions.
std::unique_ptr<Data::CWDatabase> OpenDatabaseFile(QObject* window, const QString& path,
                                                   const QString& password);
std::unique_ptr<Data::CWDatabase> LoadDatabase(const QString& file, QObject* window, bool forBackup,
                                               const QString& password);
std::optional<Data::PreparedRestore> PrepareRestore(QObject* window, const QString& backupPath);
std::unique_ptr<Data::CWDatabase> RestorePrepared(QObject* window,
                                                  const Data::PreparedRestore& prepared);

// The copy-back of a cloud working copy (Data::CopyRemoteFileBack), its failure shown; false
// then.
bool CopyRemoteFileBack(Data::CWDatabase* database);

// recordLastFile: the opened file becomes App.LastFile; startPageWhenNothing: show the start
// page (the welcome window) when nothing gets opened.
void OpenOpenFileWindow(bool recordLastFile, bool startPageWhenNothing);
// backupFile: the backup to restore, or empty to choose one.
void OpenRestoreFileWindow(const QString& backupFile, bool startPageWhenNothing);
// The data-file chooser (restoreMode: for a backup), owned by `owner`; the chosen path, or empty
// when the user chose nothing.
QString ChooseDataFile(bool restoreMode, QWidget* owner);
// What the two openers above do with a chosen file; an empty one opens nothing. A file that
// cannot be opened (ChosenFileRefusal) is said before anything is closed.
void OpenChosenFile(const QString& file, bool recordLastFile, bool startPageWhenNothing);
void OpenChosenBackup(const QString& backup, bool startPageWhenNothing);
// What a restore says once the backup's copy is open: the backup it came from and the data
// file that now holds it, each path on a line of its own.
QString RestoredText(const QString& backup, const QString& dataFile);
// Why a file the user chose cannot be opened, in words: what stands at the name is no regular
// file (a link, a named pipe, a folder, a device), in Platform::ChosenFileRefusal's words.
// Nothing for a regular file, and for a missing or unreadable one, whose open says what the
// system found.
std::optional<QString> ChosenFileRefusal(const QString& path);
// welcome: the welcome window to run the wizard in, or null for a new one.
void OpenWizardWindow(QWidget* welcome);
// file: the file to import, or empty to let the assistant ask. The flag has no effect.
void OpenImportQifWindow(const QString& file, bool unused = false);
void OpenImportCsvWindow(const QString& file, bool unused = false);
void OpenImportOfxWindow(const QString& file);
void OpenImportDirectConnectCoinwickConnectWindow();
void OpenDirectConnectSetupWindow();
void OpenCoinwickConnectSetupWindow();
void OpenCoinwickCloudWindow(bool forFileChoice);
// The bank-connection service's sign-in, modal; true when the service took the sign-in.
bool OpenCoinwickConnectSigninWindow();
void OpenPortfolio();

}  // namespace UI
