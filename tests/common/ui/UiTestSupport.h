// Fixtures of the UI tests: an isolated test whose windows are all gone afterwards.
#pragma once

#include <QWidget>

#include "TestSupport.h"

namespace UiTest {

class WindowTest : public TestSupport::IsolatedTest {
 protected:
  void TearDown() override;
  // Runs after the windows are gone and before the temporary folder goes.
  virtual void afterWindowsClosed() {}
  // Lets deferred deletes and posted events run.
  static void settle();
};

}  // namespace UiTest
