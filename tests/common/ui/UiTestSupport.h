// Fixtures of the UI tests: an isolated test whose windows are all gone afterwards.
#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QPalette>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <string>

#include "TestSupport.h"

class CustomListBox;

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
// A hand-laid form at the text size the user chose: every label, chooser, text field, check
// box and radio button in `pointSize` points, and each of its controls whole inside it: a
// caption as wide as its text and, right-aligned, drawing it clear of the form's left margin, a
// field as tall as its line, a chooser as wide as its widest row unless a control stands beside
// it or it reaches the right edge of a form as wide as the screen; a wrapped note may keep the
// normal size in a form near the screen's height. At 0, the normal size, the design's own
// layout stands.
testing::AssertionResult FormWholeAtTextSize(const QWidget& form, int pointSize);
// The same for a form laid out for `freeArea` (another screen's, or beside a small owner).
testing::AssertionResult FormWholeAtTextSize(const QWidget& form, int pointSize,
                                             const QRect& freeArea);

class ScopedDarkPalette {
 public:
  ScopedDarkPalette();
  ~ScopedDarkPalette();
  ScopedDarkPalette(const ScopedDarkPalette&) = delete;
  ScopedDarkPalette& operator=(const ScopedDarkPalette&) = delete;

 private:
  QPalette mBefore;
};

// Waits until the main window has done with its last size change: the timer that marks the
// end of a drag of its size (a maximize, a restore) has fired and the program has laid the
// window out for it. A window never resized has nothing to wait for.
inline bool resizeSettled(QWidget* mainWindow) {
  const auto* timer = mainWindow->findChild<QTimer*>(QStringLiteral("ResizedTimer"));
  const bool settled = QTest::qWaitFor([&] { return !timer || !timer->isActive(); }, 10000);
  QCoreApplication::processEvents();
  return settled;
}

// Counts the paint events one widget receives while it lives.
class PaintCount : public QObject {
 public:
  explicit PaintCount(QWidget* w) : mWidget(w) { w->installEventFilter(this); }
  ~PaintCount() override {
    if (mWidget) mWidget->removeEventFilter(this);
  }
  int count = 0;

 protected:
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Paint) ++count;
    return false;
  }

 private:
  QPointer<QWidget> mWidget;
};

// Tab from the focused control until `field` (or a control in it) has the focus, as a person
// goes on through a form; false when twelve Tabs do not reach it.
bool tabTo(QWidget* field);
// The keys typed one at a time into the focused control, each taking effect before the next.
void typeKeys(const QString& keys);

// Drags a splitter sideways by `dx` in `steps` moves, as a user's hand does.
void dragSplitter(QWidget* splitter, int dx, int steps = 1);

// A picture of the window as drawn, written as `name`.png into the folder CW_SHOTS names, for a
// person to look at; nothing without it.
void shotIfAsked(QWidget* window, const QString& name);

// A list's columns as it lays them out, and those widths as a test's message reads them.
QList<int> columnWidths(const CustomListBox& list);
std::string widthsText(const QList<int>& widths);

}  // namespace UiTest
