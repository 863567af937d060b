// The application object: the open data file, the application state the Parts read and write,
// and the two error entries (ShowError and the unhandled-exception event).
#pragma once

#include <QApplication>
#include <QList>
#include <QPointer>
#include <memory>
#include <exception>

#include "app/menus/AppMenus.h"
#include "data/CWDatabase.h"
#include "platform/services/Host.h"

class App : public QApplication, public Platform::AppState, public Platform::Host {
  Q_OBJECT

 public:
  App(int& argc, char** argv);
  ~App() override;

  // The open data file, or null while none is open.
  std::shared_ptr<Data::CWDatabase> MainDatabase;
  // The open main windows, first to last.
  QList<QPointer<QWidget>> MainWindows;

  // Shows the error window with the message and code and waits until it is closed.
  void ShowError(const QString& message, qint64 code, const QString& where) override;
  // Reports an exception no handler caught; always true, so the application goes on.
  bool Event_UnhandledException(const std::exception* error);

  QString GetVersion() const;
  QString GetOSVersion() const;
  // The report text of an error, line by line.
  QString BuildErrorReport(const QString& message, qint64 code, const QString& where) const;

  bool notify(QObject* receiver, QEvent* event) override;

  // Platform::Host
  Platform::AppState& State() override { return *this; }
  Platform::SQLiteDatabase* MainDatabaseHandle() const override { return MainDatabase.get(); }
  QList<QObject*> MainWindowObjects() const override;

  // ---- Menus: the menu bar, the application's enabling step, the menu commands ----------------
  // (src/app/menus/)

  // The application's one menu bar, built on first use.
  Menus::AppMenus mMenus;
  // The application's enabling step, run before a menu opens and before a shortcut is matched.
  void Event_EnableMenuItems();
};

// The one application object.
App& app();
