// The application object: the open data file, the application state the Parts read and write,
// and the two error entries (ShowError and the unhandled-exception event).
#pragma once

#include <QApplication>
#include <QList>
#include <QPointer>
#include <exception>
#include <memory>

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

  // ---- Update check and download, web pages and share prompt, keychain ----------------------
  // (UpdateCheck.cpp, UpdateDownload.cpp, WebPages.cpp, Keychain.cpp)

  // Whether the maker's pages open in the user's language; set by every update check whose
  // request succeeded.
  bool TranslateURLs = false;
  // Set just before the application quits to start the update installer.
  bool ClosingForUpdate = false;

  // Asks the update server (forced, or at most once per calendar day), offers a newer release;
  // showResult also reports "up to date" and failed requests. Does nothing without an update host.
  void CheckUpdate(bool showResult, bool force);

  // The language code of the running localization ("en" in English); with a language, that
  // localization's code.
  QString kLanguage(const QString& language = {}) const;
  // The two language rules for the maker's addresses: the language as first path segment, or
  // as a "lang" query parameter.
  QString TranslateURL(const QString& address) const;
  QString TranslateURL2(const QString& address) const;
  // The maker's pages in the default browser; nothing happens without the web-site address.
  void OpenAddingTransfers();
  void OpenFeedback();
  void OpenForgotPassword();
  void OpenHelpManual(qint64 page);
  void OpenMailingList();
  void OpenMicrosoftMoneyImport();
  void OpenReminderOptions();
  void OpenSupport();
  // Share messages: a new mail, or the networks' share pages.
  void OpenShareEmail();
  void OpenShareFacebook();
  void OpenShareLinkedIn();
  void OpenShareTwitter();
  // Shows the share prompt when 30 days have passed since the last one.
  void CheckShowShare();

  // The user's secret store, one password per (service, account). Get answers "" when there is
  // no item; a store that cannot be reached raises Platform::Keychain::KeychainException.
  QString KeychainGetPassword(const QString& service, const QString& account);
  void KeychainSetPassword(const QString& service, const QString& account, const QString& password);
  void KeychainDeleteItem(const QString& service, const QString& account);

 private:
  void openSitePage(const QString& path, bool pathRule);
};

// The one application object.
App& app();
