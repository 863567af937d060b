// The main window tests (and the picture makers) run inside the real App object, on the
// offscreen platform; the picture makers on the one CW_PICTURES_PLATFORM names, where given
// (xcb, for the screen under a window manager).
#include <gtest/gtest.h>

#include "OffscreenScreen.h"
#include "app/App.h"
#include "platform/sqlite/SQLiteDatabase.h"

int main(int argc, char** argv) {
  TestSupport::UseOffscreenPlatform();
#ifdef CW_PICTURES
  if (const QByteArray platform = qgetenv("CW_PICTURES_PLATFORM"); !platform.isEmpty())
    qputenv("QT_QPA_PLATFORM", platform);
  // The pictures executable makes the pictures only, unless a filter on the command line says
  // which.
  GTEST_FLAG_SET(filter, "*.picture_*");
#endif
  ::testing::InitGoogleTest(&argc, argv);
  App app(argc, argv);
  Platform::SQLiteDatabase::setKeyDerivationIterations(1000);
  return RUN_ALL_TESTS();
}
