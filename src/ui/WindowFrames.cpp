// Remembered frames put on windows and read from them.
#include "ui/WindowFrames.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace Preferences {

namespace {

// Takes the width and height rather than right() and bottom(), which QRect puts one pixel short:
// left 10 with width 300 has right() 309.
Frame frameOf(const QRect& r) { return {r.left(), r.top(), r.width(), r.height()}; }

// Maximized, minimized or full screen: the frame it has is not the user's.
bool awayFromFrame(const QWidget& window) {
  return (window.windowState() &
          (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen)) != 0;
}

}  // namespace

Frame MainScreenAvailableArea() {
  const QList<QScreen*> screens = QGuiApplication::screens();
  if (screens.isEmpty()) return {};
  return frameOf(screens.first()->availableGeometry());
}

bool RestoreStoredFrame(QWidget& window, const QString& prefix, WindowStateFlags* state) {
  const WindowFrameSettings settings = FrameSettingsOf(prefix);
  // The window's minimum size goes into the choice, so it must be set on the window before this
  // call.
  const auto frame = StoredFrameToApply(settings, window.minimumWidth(), window.minimumHeight(),
                                        MainScreenAvailableArea());
  if (frame)
    window.setGeometry(int(frame->left), int(frame->top), int(frame->width), int(frame->height));
  // Done after the geometry is set, so that the stored frame is what the window goes back to when
  // it is restored. It does not depend on the frame: a window can be maximized here while the
  // function returns false.
  if (settings.Maximized && *settings.Maximized) {
    // Adds the flag to the state the window already has instead of replacing it.
    window.setWindowState(window.windowState() | Qt::WindowMaximized);
    if (state) state->Event_Maximize();
  }
  return frame.has_value();
}

std::optional<Frame> NormalFrameOf(const QWidget& window) {
  const QRect normal = window.normalGeometry();
  // normalGeometry() means something only for a top-level window, so a child widget gives nothing.
  if (!window.isWindow() || !normal.isValid()) return std::nullopt;
  return frameOf(normal);
}

void StoreFrameOf(const QWidget& window, const QString& prefix, const WindowStateFlags& state) {
  // geometry() leaves out the title bar and borders, as setGeometry() does in RestoreStoredFrame,
  // so a frame does not drift by their size from one opening to the next.
  StoreWindowFrame(FrameSettingsOf(prefix), frameOf(window.geometry()), state,
                   NormalFrameOf(window));
}

void StoreFrameOf(const QWidget& window, const QString& prefix, const WindowStateFlags& state,
                  const QRect& geometry) {
  StoreWindowFrame(FrameSettingsOf(prefix), frameOf(geometry), state, NormalFrameOf(window));
}

void StoreUsersFrameOf(const QWidget& window, const QString& prefix, const WindowStateFlags& state,
                       const QSize& opened) {
  StoreUsersWindowFrame(FrameSettingsOf(prefix), frameOf(window.geometry()), state,
                        NormalFrameOf(window), opened.width(), opened.height());
}

void StoreFrameOf(const QWidget& window, const QString& prefix) {
  // The state is read from the window at this moment, so call this before anything restores or
  // minimizes it on the way to closing.
  StoreFrameInSettings(
      FrameSettingsOf(prefix),
      FrameToStore(frameOf(window.geometry()), awayFromFrame(window), NormalFrameOf(window)));
}

}  // namespace Preferences
