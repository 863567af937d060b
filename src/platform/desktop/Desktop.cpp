// The desktop services through Qt: addresses by QDesktopServices, programs by QProcess with an
// argument list.
#include "platform/desktop/Desktop.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QProcess>

#include "platform/prompts/Prompts.h"

namespace Platform::Desktop {

namespace {

// Carries out desktop requests through a replaceable handler. Calls go by handler(), which gives
// the one set by setHandler or, while none is set, gSystem. openAsked adds a message to the user
// when opening fails.
class SystemHandler : public Handler {
 public:
  bool openAddress(const QUrl& address) override { return QDesktopServices::openUrl(address); }

  bool launchDetached(const QString& program, const QStringList& arguments,
                      const QString& workingFolder, QString* error) override {
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    process.setWorkingDirectory(workingFolder);
    // The started program outlives this local QProcess, which is still needed on failure for its
    // error text.
    if (process.startDetached()) return true;
    if (error) *error = process.errorString();
    return false;
  }

  // Tells the event loop to end and returns, so the caller's remaining code still runs.
  void quitApplication(int code) override { QCoreApplication::exit(code); }
};

SystemHandler gSystem;
Handler* gHandler = nullptr;

}  // namespace

Handler& handler() { return gHandler ? *gHandler : gSystem; }

void setHandler(Handler* h) { gHandler = h; }

QString ShownTarget(const QUrl& address) {
  if (address.isLocalFile()) return QDir::toNativeSeparators(address.toLocalFile());
  // toDisplayString leaves out a password held in the address.
  return address.toDisplayString();
}

QString NoProgramCouldOpenText(const QUrl& address) {
  // The target goes in after translation, so the text looked up is the same for every address.
  return QCoreApplication::translate("Strings", "No program on this computer could open %1.")
      .arg(ShownTarget(address));
}

bool openAsked(const QUrl& address) {
  if (openAddress(address)) return true;
  Platform::msgBox(NoProgramCouldOpenText(address), QStringList{ShownTarget(address)}, {},
                   Platform::MessageIcon::Warning);
  return false;
}

}  // namespace Platform::Desktop
