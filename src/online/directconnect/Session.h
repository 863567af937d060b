// What Direct Connect keeps while the program runs, owned by the application object and
// deleted with it: the OFX library the requests go through, the passwords typed for logins the
// keychain could not keep, and the institution list once read.
#pragma once

#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>

namespace DirectConnect {

class OfxClient;
class OfxLibrary;

class Session : public QObject {
  Q_OBJECT

 public:
  // The running application's session, made at its first use.
  static Session& current();
  ~Session() override;

  // The library the requests use: the installed one, else the program's own client.
  OfxLibrary& ofxLibrary();
  // Installs a library (not owned); nullptr puts the program's own back.
  void installOfxLibrary(OfxLibrary* library);

  // Passwords typed for logins the keychain could not keep, by keychain account; they last as
  // long as the program runs.
  QHash<QString, QString> typedPasswords;

  // The institution list's file, read at its first use (fileOverride: another file than the
  // bundle's).
  struct InstitutionList {
    bool loaded = false;
    QString text;
    QStringList institutions;
    QString fileOverride;
  };
  InstitutionList institutions;

 private:
  explicit Session(QObject* application);

  std::unique_ptr<OfxClient> mClient;
  OfxLibrary* mInstalled = nullptr;
};

}  // namespace DirectConnect
