// Every test executable's main: a QApplication on the offscreen platform, then GoogleTest.
#include <gtest/gtest.h>

#include <QApplication>

#include "platform/sqlite/SQLiteDatabase.h"

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  ::testing::InitGoogleTest(&argc, argv);
  QApplication app(argc, argv);
  // Encrypted test files need no production-strength key derivation.
  Platform::SQLiteDatabase::setKeyDerivationIterations(1000);
  return RUN_ALL_TESTS();
}
