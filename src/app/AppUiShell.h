// What the UI helpers reach of the application object and its current main window.
#pragma once

#include "ui/AppShell.h"

// Keeps no state of its own, so nothing here has to be updated when the application changes its
// main window or file.
class AppUiShell : public UI::AppShell {
 public:
  bool IsBlackMode() const override;
  Data::CWDatabase* MainDatabase() const override;
  // Shares ownership: the application keeps the database alive for as long as it holds this
  // pointer, even after the caller drops its own.
  void SetMainDatabase(std::shared_ptr<Data::CWDatabase> database) override;
  bool ResetApp(bool skipCloudSync) override;
  qint64 LastAddedCategoryID() const override;
  std::shared_ptr<Data::CWDatabase> OpenDatabaseFile(const QString& nativePath,
                                                     const QString& password) override;
  QWidget* MainWindowPointer() const override;
  void SwitchPage(qint64 page, qint64 id, qint64 id2, bool fromHistory) override;
  void RefreshWindowContents(bool refillSidebar, bool refreshPage) override;
  void InitiateLoadedFile() override;
  qint64 CurrentPage() const override;
  qint64 CurrentAccountID() const override;
};
