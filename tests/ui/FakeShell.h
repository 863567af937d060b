// An application shell for the UI tests: it records what the helpers asked of the
// application and its main window, and opens "data files" as named database objects.
#pragma once

#include <QStringList>
#include <functional>
#include <memory>

#include "data/CWDatabase.h"
#include "ui/AppShell.h"

namespace UiTest {

// Stands in for the application while a UI test runs, registering itself on construction and
// clearing the registration on destruction. Requests such as opening, restoring or switching pages
// are appended as text to one list in call order, which a test can compare as a whole. Public
// fields, set before the call, decide the answers.
class FakeShell : public UI::AppShell {
 public:
  FakeShell() { UI::setShell(this); }
  ~FakeShell() override { UI::setShell(nullptr); }

  // The raw pointer does not own the database: a reset that goes through, or a new main database,
  // may leave it dangling.
  Data::CWDatabase* MainDatabase() const override { return main.get(); }
  void SetMainDatabase(std::shared_ptr<Data::CWDatabase> database) override {
    main = std::move(database);
  }
  bool ResetApp(bool skipCloudSync) override {
    calls << (skipCloudSync ? QStringLiteral("reset skipping cloud") : QStringLiteral("reset"));
    // The request is already recorded, so a refused reset still shows in the list, but the
    // database is kept.
    if (resetAnswer) main.reset();
    return resetAnswer;
  }
  qint64 LastAddedCategoryID() const override { return lastAddedCategoryID; }
  std::shared_ptr<Data::CWDatabase> OpenDatabaseFile(const QString& path,
                                                     const QString& password) override {
    // The quotes make an empty password visible: opening "a" without one records: open a with ''.
    calls << QStringLiteral("open ") + path + QStringLiteral(" with '") + password +
                 QLatin1Char('\'');
    // The data layer wins over a test's own function. Naming the base class avoids virtual
    // dispatch, which would call this override again without end.
    if (useDataLayer) return AppShell::OpenDatabaseFile(path, password);
    if (open) return open(path);
    return named(path);
  }
  std::optional<Data::PreparedRestore> PrepareRestore(const QString& path) override {
    calls << QStringLiteral("prepare ") + path;
    if (useDataLayer) return AppShell::PrepareRestore(path);
    // Tested after the data layer's branch, so this flag has no effect when that layer is in use.
    if (!restoreGoesOn) return std::nullopt;
    return Data::PreparedRestore{path, path, true, nullptr};
  }
  std::shared_ptr<Data::CWDatabase> RestorePrepared(
      const Data::PreparedRestore& prepared) override {
    calls << QStringLiteral("restore ") + prepared.backup;
    if (useDataLayer) return AppShell::RestorePrepared(prepared);
    // The function that answers opens also answers restores, here given the backup's path.
    if (open) return open(prepared.backup);
    return named(prepared.backup);
  }
  QWidget* MainWindowPointer() const override { return mainWindow; }
  void SwitchPage(qint64 page, qint64, qint64, bool) override {
    calls << QStringLiteral("page %1").arg(page);
  }
  void RefreshWindowContents(bool sidebar, bool page) override {
    // Flags are written as numbers: true and false give "refresh 1 0".
    calls << QStringLiteral("refresh %1 %2").arg(sidebar).arg(page);
  }
  void InitiateLoadedFile() override { calls << QStringLiteral("initiate"); }
  qint64 CurrentPage() const override { return currentPage; }
  qint64 CurrentAccountID() const override { return currentAccountID; }

  // A database object that only carries a file name.
  static std::shared_ptr<Data::CWDatabase> named(const QString& path) {
    auto db = std::make_shared<Data::CWDatabase>();
    db->setDatabaseFile(path);
    return db;
  }

  QStringList calls;
  bool resetAnswer = true;
  bool restoreGoesOn = true;  // the restore's checks and question let it go on
  bool useDataLayer = false;  // open through the data layer, not by name
  std::shared_ptr<Data::CWDatabase> main;
  // Empty by default, which selects the named object; a function returning null can play a failed
  // open.
  std::function<std::shared_ptr<Data::CWDatabase>(const QString&)> open;
  QWidget* mainWindow = nullptr;
  qint64 lastAddedCategoryID = 0;
  qint64 currentPage = -1;
  qint64 currentAccountID = -1;
};

}  // namespace UiTest
