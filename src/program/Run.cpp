#include "program/Run.h"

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

#if defined(__SANITIZE_ADDRESS__)
// The web engine's own library frees one of its objects at the end of every page by a size
// other than the one it was made with, whatever the order the view, page and profile go in;
// in a build with AddressSanitizer that check would end the program whenever a bank's page
// closes. Only that check is off, and only in an executable that runs the program (this
// object is linked only where Run is called).
extern "C" const char* __asan_default_options() { return "new_delete_type_mismatch=0"; }
#endif

namespace Program {

int Run(int argc, char** argv, const std::function<void()>& beforeLoop) {
  // The file types exist before the application object and any window.
  MainFileTypes::_Initialize();
  // Most runs show no web page: the graphics driver loads with the first one.
  Platform::WebView::DeferEngineGraphics();
  App application(argc, argv);
  InstallProgramWindows();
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
  if (beforeLoop) beforeLoop();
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

}  // namespace Program
