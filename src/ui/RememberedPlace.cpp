// Remembered places of the tool windows, else over their owner.
#include "ui/RememberedPlace.h"

#include <QDialog>
#include <QGuiApplication>
#include <QMainWindow>
#include <QScreen>
#include <QWidget>

#include "ui/ScreenFit.h"
#include "ui/WindowFrames.h"

namespace UI {

// `size` is the window's inside, so the border comes off the owner's frame before the two are
// compared. Under an 800×600 owner frame with borders 4, 30, 4, 6 the limit is 792×564: a
// resizable 700×900 window becomes 700×564, unless its least height is larger.
QRect FreshFrameOverOwner(const QSize& size, const QMargins& border, const QRect& available,
                          const QSize& least, const QSize& most, const std::optional<QRect>& owner,
                          bool ownerNormal) {
  const QSize own = owner && ownerNormal
                        ? SizeOverOwner(size, owner->size().shrunkBy(border), least, most)
                        : size;
  return OpeningFrame(own, std::nullopt, border, available, least, owner);
}

void OpenAtOrOverOwner(QWidget& window, const std::optional<QRect>& stored, const QWidget* owner) {
  const QScreen* main = QGuiApplication::primaryScreen();
  if (!stored || !main) {
    // A child widget or an already maximized or full-screen window keeps its geometry; the stored
    // path below makes no such check.
    if (!window.isWindow() || (window.windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)))
      return;
    const std::optional<OwnerPlace> place = OwnerPlaceFor(window, owner);
    if (!place) return;
    const bool ownerNormal =
        owner && !(owner->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen));
    window.setGeometry(FreshFrameOverOwner(window.size(), place->border, place->available,
                                           window.minimumSize(), window.maximumSize(),
                                           place->owner, ownerNormal));
    ReadFrameOnceFramed(window);
    return;
  }
  // The stored rectangle's size wins over window.size() inside OpeningFrame. The main screen's
  // area is used whatever screen the owner is on, as the stored place was checked against that
  // one.
  window.setGeometry(OpeningFrame(window.size(), stored, NormalFrameBeside(owner),
                                  main->availableGeometry(), window.minimumSize()));
  ReadFrameOnceFramed(window);
}

bool OpenWhereLeftElseOverOwner(QWidget& window, const QString& prefix,
                                Preferences::WindowStateFlags* state, const QWidget* owner) {
  const Preferences::WindowFrameSettings settings = Preferences::FrameSettingsOf(prefix);
  const auto frame =
      Preferences::StoredFrameToApply(settings, window.minimumWidth(), window.minimumHeight(),
                                      Preferences::MainScreenAvailableArea());
  std::optional<QRect> stored;
  // The stored rectangle is the window's inside: its title bar stands above it.
  if (frame)
    stored = QRect(int(frame->left), int(frame->top), int(frame->width), int(frame->height));
  OpenAtOrOverOwner(window, stored, owner);
  // Maximizing comes after placing: a window already maximized would be skipped by the placing
  // without a stored frame, and would have no fresh normal frame to return to. It happens even
  // when no stored frame was usable, and the result is then still false.
  if (settings.Maximized && *settings.Maximized) {
    window.setWindowState(window.windowState() | Qt::WindowMaximized);
    if (state) state->Event_Maximize();
  }
  return frame.has_value();
}

QRect StoredFrameOverOwner(const QRect& stored, const QMargins& border, const QRect& available,
                           const QSize& least, const QSize& most,
                           const std::optional<QRect>& owner, bool withinOwner) {
  // A size kept below the window's least (before it had one) opens at the least.
  const QRect lifted(stored.topLeft(), stored.size().expandedTo(least));
  // Only here does the stored corner count. A stored 300×200 with a least size of 400×150 opens as
  // 400×200 from that corner, moved or shrunk if its frame would leave the area.
  if (!owner) return OpeningFrame(lifted.size(), lifted, border, available, least);
  const QSize size = withinOwner
                         ? SizeOverOwner(lifted.size(), owner->size().shrunkBy(border), least, most)
                         : lifted.size();
  // Passing no stored frame drops the old corner, so the owner's centre decides the place; the
  // size is still cut to the screen's room.
  return OpeningFrame(size, std::nullopt, border, available, least, owner);
}

void OpenAtStoredSizeOverOwner(QWidget& window, const QRect& stored, const QWidget* owner) {
  if (!window.isWindow()) return;
  const std::optional<OwnerPlace> place = OwnerPlaceFor(window, owner);
  // There is no place only when no screen is found. A hidden owner still gives one, with its owner
  // rectangle empty, which leads to the stored corner.
  if (!place) return;
  // As the opening fit keeps a fresh dialog within a small main window.
  const bool withinOwner = place->owner && qobject_cast<const QMainWindow*>(owner) &&
                           qobject_cast<const QDialog*>(&window);
  window.setGeometry(StoredFrameOverOwner(stored, place->border, place->available,
                                          window.minimumSize(), window.maximumSize(),
                                          place->owner, withinOwner));
  ReadFrameOnceFramed(window);
}

}  // namespace UI
