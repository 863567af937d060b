// The real engine's tests run inside the App object. QtWebEngine's own library trips
// AddressSanitizer's new/delete type check, so this executable turns that check off; the
// engine's sandbox cannot run as root, where CI runs the tests.
#include <gtest/gtest.h>
#include <unistd.h>

#include "OffscreenScreen.h"
#include "app/App.h"
#include "platform/sqlite/SQLiteDatabase.h"

extern "C" const char* __asan_default_options() {
  return "new_delete_type_mismatch=0:detect_leaks=0";
}

int main(int argc, char** argv) {
  TestSupport::UseOffscreenPlatform();
  if (geteuid() == 0) qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
  ::testing::InitGoogleTest(&argc, argv);
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  App app(argc, argv);
  Platform::SQLiteDatabase::setKeyDerivationIterations(1000);
  return RUN_ALL_TESTS();
}
