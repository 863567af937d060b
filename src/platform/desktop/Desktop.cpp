#include "platform/desktop/Desktop.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QProcess>

namespace Platform::Desktop {

namespace {

class SystemHandler : public Handler {
 public:
  bool openAddress(const QUrl& address) override { return QDesktopServices::openUrl(address); }

  bool launchDetached(const QString& program, const QStringList& arguments,
                      const QString& workingFolder, QString* error) override {
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    process.setWorkingDirectory(workingFolder);
    if (process.startDetached()) return true;
    if (error) *error = process.errorString();
    return false;
  }

  void quitApplication(int code) override { QCoreApplication::exit(code); }
};

SystemHandler gSystem;
Handler* gHandler = nullptr;

}  // namespace

Handler& handler() { return gHandler ? *gHandler : gSystem; }

void setHandler(Handler* h) { gHandler = h; }

}  // namespace Platform::Desktop
