// What the program asks of the desktop: open an address (a web page, a "mailto:" message)
// with the user's default handler, saying so where none could; start another program detached;
// and quit. The default does it for real; tests install a handler that records the requests.
#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

namespace Platform::Desktop {

class Handler {
 public:
  virtual ~Handler() = default;
  // False when no program of the system could open it.
  virtual bool openAddress(const QUrl& address) = 0;
  // Starts program with the arguments (no shell), detached from this process. False with
  // the reason in error when it could not be started.
  virtual bool launchDetached(const QString& program, const QStringList& arguments,
                              const QString& workingFolder, QString* error) = 0;
  // Ends the application's event loop with the code.
  virtual void quitApplication(int code) = 0;
};

Handler& handler();
// Installs a handler (not owned); nullptr restores the real desktop.
void setHandler(Handler* h);

inline bool openAddress(const QUrl& address) { return handler().openAddress(address); }

// Opens what the user asked to open (a folder, a file, a web page, a message to write). Where no
// program of the system could, the user is told so in a message over the window they are in,
// naming what was to be opened; false then.
bool openAsked(const QUrl& address);
// How that message names it: a local file by its path, anything else by its address.
QString ShownTarget(const QUrl& address);
QString NoProgramCouldOpenText(const QUrl& address);

// Records what was asked; launches succeed unless launchFails.
class RecordingHandler : public Handler {
 public:
  RecordingHandler() : mPrevious(&handler()) { setHandler(this); }
  ~RecordingHandler() override { setHandler(mPrevious); }

  struct Launch {
    QString program;
    QStringList arguments;
    QString workingFolder;
  };
  bool openAddress(const QUrl& address) override {
    addresses.append(address);
    return !openFails;
  }
  bool launchDetached(const QString& program, const QStringList& arguments,
                      const QString& workingFolder, QString* error) override {
    launches.append({program, arguments, workingFolder});
    if (launchFails && error) *error = QStringLiteral("launch refused");
    return !launchFails;
  }
  void quitApplication(int code) override { quits.append(code); }

  QList<QUrl> addresses;
  QList<Launch> launches;
  QList<int> quits;
  bool launchFails = false;
  bool openFails = false;  // as on a system with no program for the address

 private:
  Handler* mPrevious;
};

}  // namespace Platform::Desktop
