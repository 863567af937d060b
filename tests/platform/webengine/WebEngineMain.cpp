// The web view tests' main. QtWebEngine's own library trips AddressSanitizer's new/delete type
// check, so this executable alone turns that check off; the engine's sandbox cannot run as root,
// where CI runs the tests. The pages' graphics context waits for the first page, as in the
// program.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>

#include "platform/webview/EngineStart.h"

extern "C" const char* __asan_default_options() {
  return "new_delete_type_mismatch=0:detect_leaks=0";
}

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  if (geteuid() == 0) qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
  ::testing::InitGoogleTest(&argc, argv);
  Platform::WebView::DeferEngineGraphics();
  QApplication app(argc, argv);
  return RUN_ALL_TESTS();
}
