// The import and export tests run inside the real App object, so menu commands reach their
// windows as in the program; on the offscreen platform.
#include <gtest/gtest.h>

#include "app/App.h"
#include "platform/sqlite/SQLiteDatabase.h"

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  ::testing::InitGoogleTest(&argc, argv);
  App app(argc, argv);
  // Encrypted test files need no production-strength key derivation.
  Platform::SQLiteDatabase::setKeyDerivationIterations(1000);
  return RUN_ALL_TESTS();
}
