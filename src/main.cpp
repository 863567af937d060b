// The finance application: one running program per application-data folder, the file named on
// the command line as its open-document event, or a new-document event without one.
#include <QDir>
#include <QFileInfo>
#include <QTimer>

#include "app/App.h"
#include "app/FileTypes.h"
#include "app/Launch.h"
#include "app/SingleInstance.h"
#include "app/menus/MainMenuBar.h"
#include "data/DataFiles.h"
#include "mainwindow/MainWindow.h"
#include "online/CoinwickConnectFIWindow.h"
#include "platform/webview/EngineStart.h"
#include "program/ProgramWindows.h"
#include "program/MemorySteps.h"
#include "program/StartReport.h"

#if defined(__SANITIZE_ADDRESS__)
// The web engine's own library frees one of its objects at the end of every page by a size
// other than the one it was made with, whatever the order the view, page and profile go in;
// in a build with AddressSanitizer that check would end the program whenever a bank's page
// closes. Only that check is off, and only in this executable.
extern "C" const char* __asan_default_options() { return "new_delete_type_mismatch=0"; }
#endif

int main(int argc, char** argv) {
  // The file types exist before the application object and any window.
  MainFileTypes::_Initialize();
  // Most runs show no web page: the graphics driver loads with the first one.
  Platform::WebView::DeferEngineGraphics();
  App application(argc, argv);
  Program::InstallProgramWindows();
  // Only the program itself shows pages on the web engine; tests give the windows a fake. As
  // root the engine would end the program as it starts: the user is told instead.
  CoinwickConnectFIWindow::PageMaker() = &Platform::WebView::MakeEnginePage;

  QString file;
  const QStringList arguments = QCoreApplication::arguments();
  for (qsizetype i = 1; i < arguments.size(); ++i) {
    if (!arguments[i].startsWith(QLatin1Char('-'))) {
      file = QFileInfo(arguments[i]).absoluteFilePath();
      break;
    }
  }

  SingleInstance instance(Data::GetAppDataFolder());
  if (const auto status = Launch::TakeOverOrHandOver(instance, file)) return *status;
  Launch::ListenForLaterStarts(instance, application);

  // The main windows and the one menu bar they show.
  application.MainWindowFactory = [] { return new MainWindow(); };
  application.EnableMenuItems = [] { MainMenuBar::Shared().UpdateMenus(); };

  application.Event_Open();
  Program::ReportStartWhenSettled();
  Program::RunMemoryStepsWhenAsked();
  // The document event runs inside the event loop, so what it raises is reported like any
  // other event's exception.
  QTimer::singleShot(0, &application, [&application, file] {
    if (file.isEmpty())
      application.Event_NewDocument();
    else
      application.Event_OpenDocument(file);
  });
  return application.exec();
}
