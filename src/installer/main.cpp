// Install Coinwick 2025: the installer program. With the helper's arguments (as pkexec runs
// it) it does the all-users steps as administrator and shows no window.
#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTextStream>
#include <QTranslator>

#include "installer/InstallerWindow.h"
#include "platform/release/Release.h"

int main(int argc, char** argv) {
  if (argc > 1 && QByteArray(argv[1]).startsWith("--")) {
    QCoreApplication app(argc, argv);
    QStringList arguments = app.arguments();
    arguments.removeFirst();
    QTextStream out(stdout);
    // The archive is the one beside this program, the folder the system's.
    return Installer::RunHelper(arguments, Installer::Places::ofThisUser(), out);
  }
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Install Coinwick 2025"));
  QApplication::setApplicationVersion(Platform::Release::VersionText());
  Installer::winMain::Options options;
  options.places = Installer::Places::ofThisUser();
  QTranslator translator;
  if (translator.load(QLocale(), QStringLiteral("installer"), QStringLiteral("_"),
                      options.places.resources))
    QApplication::installTranslator(&translator);
  Installer::winMain window(options);
  window.show();
  return app.exec();
}
