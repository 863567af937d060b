// The bank-connection setup tests run inside the real App object, on the offscreen platform,
// apart from the window tests whose tear-down closes every top-level widget.
#include <gtest/gtest.h>

#include "OffscreenScreen.h"
#include "app/App.h"
#include "platform/sqlite/SQLiteDatabase.h"

int main(int argc, char** argv) {
  TestSupport::UseOffscreenPlatform();
  ::testing::InitGoogleTest(&argc, argv);
  App app(argc, argv);
  Platform::SQLiteDatabase::setKeyDerivationIterations(1000);
  return RUN_ALL_TESTS();
}
