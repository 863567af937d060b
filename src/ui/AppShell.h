// What the UI helpers call on the application object and its main window, which live above
// this library: the open data file, the reset before another file opens, and the main
// window's page switching, refresh and set-up. The application installs its shell at
// start-up; tests install their own. Without one, nothing is open and the calls do nothing.
#pragma once

#include <QString>
#include <QWidget>
#include <memory>
#include <optional>

#include "data/DataFiles.h"

namespace Data {
class CWDatabase;
}

namespace UI {

class AppShell {
 public:
  virtual ~AppShell() = default;

  // App.IsBlackMode: the appearance is dark. By default, a dark window colour.
  virtual bool IsBlackMode() const;
  // App.MainDatabase: the open data file, or null. By default the host's data file.
  virtual Data::CWDatabase* MainDatabase() const;
  virtual void SetMainDatabase(std::shared_ptr<Data::CWDatabase> database);
  // App.ResetApp: closes what is open before another data file opens; false when a window
  // stayed open or the cloud copy could not be written back.
  virtual bool ResetApp(bool skipCloudSync);
  // App.LastAddedCategoryID: the id of the category the category editor recorded last.
  virtual qint64 LastAddedCategoryID() const { return 0; }
  // Data.OpenDatabaseFile for the main window: opens a data file, or restores a backup into
  // the data folder and opens the copy; null when nothing was opened. By default the data
  // layer's, with MainWindowPointer as the window.
  virtual std::shared_ptr<Data::CWDatabase> OpenDatabaseFile(const QString& nativePath,
                                                             const QString& password);
  // The two halves of a restore (Data.PrepareRestore and Data.RestorePrepared), so that what
  // it asks is asked before ResetApp closes the open file. By default the data layer's.
  virtual std::optional<Data::PreparedRestore> PrepareRestore(const QString& nativePath);
  virtual std::shared_ptr<Data::CWDatabase> RestorePrepared(const Data::PreparedRestore& prepared);

  // App.MainWindowPointer and what is asked of it.
  virtual QWidget* MainWindowPointer() const { return nullptr; }
  virtual void SwitchPage(qint64 page, qint64 id, qint64 id2, bool fromHistory);
  virtual void RefreshWindowContents(bool refillSidebar, bool refreshPage);
  virtual void InitiateLoadedFile() {}
  virtual qint64 CurrentPage() const { return -1; }
  virtual qint64 CurrentAccountID() const { return -1; }
};

AppShell& shell();
// Installs a shell (not owned); nullptr restores the one that has nothing open.
void setShell(AppShell* shell);

}  // namespace UI
