#include "ui/ScreenFit.h"

#include <QApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace UI {

std::optional<QSize> SizeOnScreen(const QSize& own, const QMargins& border, const QRect& available,
                                  const QSize& least) {
  if (available.isEmpty()) return std::nullopt;
  const int roomWidth = available.width() - border.left() - border.right();
  const int roomHeight = available.height() - border.top() - border.bottom();
  const auto fitted = [](int now, int room, int low) {
    if (now <= room) return now;
    return std::min(now, std::max({room, low, 1}));  // below its least it stays at its least
  };
  const QSize size(fitted(own.width(), roomWidth, least.width()),
                   fitted(own.height(), roomHeight, least.height()));
  if (size == own) return std::nullopt;
  return size;
}

namespace {

QMargins frameAround(const QWidget& w) {
  const QRect frame = w.frameGeometry();
  const QRect own = w.geometry();
  return QMargins(own.left() - frame.left(), own.top() - frame.top(), frame.right() - own.right(),
                  frame.bottom() - own.bottom());
}

// The frame the window manager will draw: that of a window it has framed already (it frames
// them alike), else none.
QMargins expectedFrame(const QWidget& window) {
  for (const QWidget* other : QApplication::topLevelWidgets())
    if (other != &window && other->isVisible() && !frameAround(*other).isNull())
      return frameAround(*other);
  return {};
}

}  // namespace

void FitOnScreenBeforeShow(QWidget& window, const QWidget* owner) {
  if (window.isVisible() || !window.isWindow()) return;
  if (window.windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) return;
  const QScreen* screen = owner && owner->screen() ? owner->screen() : window.screen();
  if (!screen) screen = QGuiApplication::primaryScreen();
  if (!screen) return;
  const QRect available = screen->availableGeometry();
  const QMargins border = expectedFrame(window);
  const auto size = SizeOnScreen(window.size(), border, available, window.minimumSize());
  if (!size) return;
  window.resize(*size);
  // A dialog places itself over its owner, kept within the area, as it is shown; a plain
  // window placed where it stands could keep its title bar off the screen.
  if (qobject_cast<QDialog*>(&window) && !window.testAttribute(Qt::WA_Moved)) return;
  const int spareX =
      std::max(0, available.width() - size->width() - border.left() - border.right());
  const int spareY =
      std::max(0, available.height() - size->height() - border.top() - border.bottom());
  window.move(available.left() + spareX / 2, available.top() + spareY / 2);
}

}  // namespace UI
