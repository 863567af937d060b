// The "open" step of the shared controls: each does its own work once, before the window that
// holds it runs its own open handler, and then tells its owner through an Open signal. A
// control opens with its window (HighContrastFriendlyWindow opens every control under it
// first) or, outside such a window, when it is first shown.
#pragma once

class QWidget;

class OpenableControl {
 public:
  virtual ~OpenableControl() = default;
  // Runs the control's open work the first time only.
  void runOpen() {
    if (mOpened) return;
    mOpened = true;
    doOpen();
  }
  bool hasOpened() const { return mOpened; }

 protected:
  virtual void doOpen() = 0;

 private:
  bool mOpened = false;
};

// Opens every control under root that has not opened yet: a container's children before the
// container, siblings in the order they were created.
void openControlsUnder(QWidget* root);
