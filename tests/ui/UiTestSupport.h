// Fixtures of the UI tests: an isolated test whose windows are all gone afterwards.
#pragma once

#include <QWidget>

#include "TestSupport.h"

namespace UiTest {

class WindowTest : public TestSupport::IsolatedTest {
 protected:
  void TearDown() override;
  // Lets deferred deletes and posted events run.
  static void settle();
};

}  // namespace UiTest
