// Whether the web engine may start in this process. Its sandbox does not run as root, and the
// engine then ends the whole program as it starts, unsaved work and window state with it; so
// as root a page is made only when the user has turned the sandbox off himself
// (QTWEBENGINE_DISABLE_SANDBOX=1, or --no-sandbox among QTWEBENGINE_CHROMIUM_FLAGS), and
// otherwise the user is told why.
#pragma once

#include <QByteArray>
#include <QString>

class QObject;

namespace Platform::WebView {

class WebPage;

struct EngineSetting {
  bool asRoot = false;
  QByteArray disableSandbox;  // QTWEBENGINE_DISABLE_SANDBOX
  QByteArray chromiumFlags;   // QTWEBENGINE_CHROMIUM_FLAGS
};

// Why the engine cannot start with these settings; empty when it can.
QString EngineStartProblem(const EngineSetting& setting);
// This process's settings.
EngineSetting ThisProcess();

// The engine's page is a module of its own beside the program, opened with the first page, so
// a run that shows none never maps the engine (tens of MiB resident). It exports one function
// of this type under kEngineModuleFactory.
inline constexpr char kEngineModuleName[] = "coinwick-webengine.so";
inline constexpr char kEngineModuleFactory[] = "coinwick_make_engine_page";
using EnginePageFactory = WebPage* (*)(QObject* parent);

// A page on the engine, or none once the user has been told why none can be shown: the engine
// cannot start, or its module in the program's own folder is missing or cannot be loaded.
WebPage* MakeEnginePage(QObject* parent);
// The same with the module from `folder` (the program's folder for MakeEnginePage).
WebPage* MakeEnginePageFrom(const QString& folder, QObject* parent);

// The engine's library makes the graphics context its pages share as the application object
// is made, and with it loads the system's whole graphics driver (tens of MiB resident, a
// software renderer's more), though most runs never show a page. Called before the application
// object, this leaves that context unmade until PrepareEngineGraphics, which the first page
// calls; without it the library makes the context as before.
void DeferEngineGraphics();
void PrepareEngineGraphics();

}  // namespace Platform::WebView
