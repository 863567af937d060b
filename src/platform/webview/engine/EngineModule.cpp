// The one entry of the engine's module: the program finds it by name once the module is open.
#include "platform/webview/EngineStart.h"
#include "platform/webview/engine/EnginePage.h"

extern "C" __attribute__((visibility("default"))) Platform::WebView::WebPage*
coinwick_make_engine_page(QObject* parent) {
  return new Platform::WebView::EnginePage(parent);
}
