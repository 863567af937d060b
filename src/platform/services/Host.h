// What the lower layers (platform, data) need of the application object, without including it.
// App fills this in at start-up; tests install their own host.
#pragma once

#include <QHash>
#include <QList>
#include <QSet>
#include <QObject>
#include <QPointer>
#include <QString>

namespace Platform {

class SQLiteDatabase;

// The accounts the imported transactions move, held beside their ids
// (Data::ImportMarkedAccounts keeps it).
struct ImportedAccountMarks {
  QString file;  // the data file the ids belong to
  QHash<qint64, QList<qint64>> accountsOf;  // each imported transaction's accounts
  QHash<qint64, int> count;                 // how many imported transactions move each account
  QSet<qint64> marked;
};

// The application state the data layer reads and writes. App derives from it, so App.LastFile
// is `app().LastFile`.
struct AppState {
  QString LastFile;
  QString InitialFilename;
  qint64 BaseDecimalPlaces = 2;
  bool CloudSignedIn = false;
  QString CloudUsername;
  QString CloudPassword;
  bool CloudSignedInTemp = false;
  QString CloudUsernameTemp;
  QString CloudPasswordTemp;
  // Ids of the transactions the importers stored during this run.
  QList<qint64> ImportedTransactionIDs;
  ImportedAccountMarks ImportMarks;
};

class Host {
 public:
  virtual ~Host() = default;

  // Shows the error window and waits until the user closes it.
  virtual void ShowError(const QString& message, qint64 code, const QString& method) = 0;
  virtual AppState& State() = 0;
  // The open data file, or nullptr.
  virtual SQLiteDatabase* MainDatabaseHandle() const = 0;
  // The open main windows, first to last; each has the main window's base
  // (MainWindows.h: Platform::mainWindows, Platform::tellMainWindows).
  virtual QList<QObject*> MainWindowObjects() const = 0;
};

Host& host();
// Installs the host; nullptr restores the built-in one that only records errors.
void setHost(Host* h);

// A host for headless use: keeps state, records every error shown.
class RecordingHost : public Host {
 public:
  struct ShownError {
    QString message;
    qint64 code = 0;
    QString method;
  };
  void ShowError(const QString& message, qint64 code, const QString& method) override {
    errors.append({message, code, method});
  }
  AppState& State() override { return state; }
  SQLiteDatabase* MainDatabaseHandle() const override { return mainDatabase; }
  QList<QObject*> MainWindowObjects() const override {
    QList<QObject*> out;
    for (const auto& w : mainWindows)
      if (w) out.append(w.data());
    return out;
  }

  AppState state;
  SQLiteDatabase* mainDatabase = nullptr;
  QList<QPointer<QObject>> mainWindows;
  QList<ShownError> errors;
};

}  // namespace Platform
