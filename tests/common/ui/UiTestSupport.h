// Fixtures of the UI tests: an isolated test whose windows are all gone afterwards.
#pragma once

#include <QPalette>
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

// The application's palette dark (a dark window, base and buttons with white text) while it
// lives, for looking at windows in dark appearance; the palette before comes back after.
class ScopedDarkPalette {
 public:
  ScopedDarkPalette();
  ~ScopedDarkPalette();
  ScopedDarkPalette(const ScopedDarkPalette&) = delete;
  ScopedDarkPalette& operator=(const ScopedDarkPalette&) = delete;

 private:
  QPalette mBefore;
};

// Drags a splitter sideways by `dx` in `steps` moves, as a user's hand does.
void dragSplitter(QWidget* splitter, int dx, int steps = 1);

}  // namespace UiTest
