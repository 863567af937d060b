// The stacking tests run inside the real App object on the display the window-manager script
// gives them, with the window manager they are about; they never run offscreen.
#include <gtest/gtest.h>

#include "WindowStack.h"
#include "app/App.h"
#include "platform/sqlite/SQLiteDatabase.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
#ifdef CW_PICTURES
  // The picture makers' executable makes pictures only, into /tmp unless a folder is named.
  if (GTEST_FLAG_GET(filter) == "*") GTEST_FLAG_SET(filter, "*.picture_*");
  if (qEnvironmentVariableIsEmpty("CW_WINDOW_PICTURES")) qputenv("CW_WINDOW_PICTURES", "/tmp");
#else
  // The pictures are made only when asked for.
  if (qEnvironmentVariableIsEmpty("CW_WINDOW_PICTURES") && GTEST_FLAG_GET(filter) == "*")
    GTEST_FLAG_SET(filter, "-*.picture_*");
#endif
  qputenv("QT_QPA_PLATFORM", "xcb");
  App app(argc, argv);
  Platform::SQLiteDatabase::setKeyDerivationIterations(1000);
  if (!WindowStack::waitForWindowManager()) {
    fprintf(stderr, "No window manager runs on the display: run through with-window-manager.sh\n");
    return 1;
  }
  return RUN_ALL_TESTS();
}
