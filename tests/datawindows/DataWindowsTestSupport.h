// Fixtures of the data-file window tests: an open data file as the application's, windows gone
// afterwards, waiting for timers, and pictures of windows when CW_SHOT_DIR names a folder.
#pragma once

#include <QWidget>
#include <functional>
#include <memory>

#include "TestSupport.h"
#include "UiTestSupport.h"
#include "data/CWDatabase.h"

namespace DataWindowsTest {

class WindowTest : public UiTest::WindowTest {
 protected:
  void afterWindowsClosed() override;
  // A data file with the schema and its settings row, made the application's open file.
  Data::CWDatabase& openDataFile(const QString& name, const QString& key = {});
  // Runs events until the condition holds or the time is up; answers the condition.
  static bool waitUntil(const std::function<bool()>& condition, int milliseconds = 5000);
  // Saves a picture of the widget as CW_SHOT_DIR/name.png when that variable is set.
  static void shot(QWidget* widget, const QString& name);
  // The widget's top-left corner in its window's coordinates.
  static QPoint windowPos(const QWidget* widget);

  std::unique_ptr<Data::CWDatabase> database;
};

}  // namespace DataWindowsTest
