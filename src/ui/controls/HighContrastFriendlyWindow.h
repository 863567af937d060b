// The base of the program's windows other than the main window. Opening one (its first show)
// opens its controls, runs the derived window's Open handler and then title-cases the title
// that handler left; a title set later is shown as set. Escape presses the window's cancel
// button when it has one, else closes a window that has a close box; Return presses its
// default button. An empty title stays empty on screen
// (the platform would show the program's name instead).
#pragma once

#include <QDialog>

namespace Platform {
class AnchorLayout;
}

class HighContrastFriendlyWindow : public QDialog {
  Q_OBJECT

 public:
  explicit HighContrastFriendlyWindow(QWidget* parent = nullptr);

  // A hook for high-contrast adjustments; it changes nothing.
  void MakeHighContrastFriendly() {}
  // Runs the open sequence now unless it has run already. Showing the window calls it.
  void runOpen();
  bool hasOpened() const { return mOpened; }

 protected:
  // The derived window's open handler.
  virtual void Open() {}
  // The frame of a resizable window: title bar with close and zoom boxes and no size grip, the
  // design size, a least size and no greatest one; returns the layout that places the window's
  // controls by the design's rectangles.
  Platform::AnchorLayout* SetUpResizableFrame(const QSize& design, const QSize& minimum);
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  // The nearest window of this kind that holds the widget (itself included).
  static const HighContrastFriendlyWindow* owningWindow(const QWidget* widget);
  void keepEmptyTitleEmpty();

  bool mOpened = false;
};
