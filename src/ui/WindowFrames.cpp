// Remembered frames put on windows and read from them.
#include "ui/WindowFrames.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace Preferences {

namespace {

Frame frameOf(const QRect& r) { return {r.left(), r.top(), r.width(), r.height()}; }

}  // namespace

Frame MainScreenAvailableArea() {
  const QList<QScreen*> screens = QGuiApplication::screens();
  if (screens.isEmpty()) return {};
  return frameOf(screens.first()->availableGeometry());
}

bool RestoreStoredFrame(QWidget& window, const QString& prefix, WindowStateFlags* state) {
  const WindowFrameSettings settings = FrameSettingsOf(prefix);
  const auto frame = StoredFrameToApply(settings, window.minimumWidth(), window.minimumHeight(),
                                        MainScreenAvailableArea());
  if (frame)
    window.setGeometry(int(frame->left), int(frame->top), int(frame->width), int(frame->height));
  if (settings.Maximized && *settings.Maximized) {
    window.setWindowState(window.windowState() | Qt::WindowMaximized);
    if (state) state->Event_Maximize();
  }
  return frame.has_value();
}

std::optional<Frame> NormalFrameOf(const QWidget& window) {
  const QRect normal = window.normalGeometry();
  if (!window.isWindow() || !normal.isValid()) return std::nullopt;
  return frameOf(normal);
}

void StoreFrameOf(const QWidget& window, const QString& prefix, const WindowStateFlags& state) {
  StoreWindowFrame(FrameSettingsOf(prefix), frameOf(window.geometry()), state,
                   NormalFrameOf(window));
}

void StoreFrameOf(const QWidget& window, const QString& prefix) {
  const bool away = (window.windowState() &
                     (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen)) != 0;
  StoreFrameInSettings(FrameSettingsOf(prefix),
                       FrameToStore(frameOf(window.geometry()), away, NormalFrameOf(window)));
}

}  // namespace Preferences
