// The base of the program's windows other than the main window. Opening one (its first show)
// opens its controls, runs the derived window's Open handler and then title-cases the title
// that handler left; a title set later is shown as set. Escape is Cancel (EscapeTarget);
// Return presses its default button. An empty title stays empty on screen
// (the platform would show the program's name instead).
#pragma once

#include <QDialog>
#include <QList>

namespace Platform {
class AnchorLayout;
}

namespace UI {

// A push button of a window as Escape weighs it.
struct EscapeCandidate {
  bool marked = false;       // made the window's cancel button
  bool readsCancel = false;  // its caption is Cancel
  bool usable = false;       // shown and enabled
};
inline constexpr int kEscapeClosesWindow = -1, kEscapeDoesNothing = -2;
// What Escape presses in a window: its marked cancel button, else the button that reads Cancel
// (a bar's Cancel that the window gave no other caption), else its close box where it has one
// (kEscapeClosesWindow), else nothing. Answers the index of the button pressed.
int EscapeTarget(const QList<EscapeCandidate>& buttons, bool closeBox);

}  // namespace UI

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
