// How windows apply and store their remembered frames, splitter positions and folder flags. The
// rules are plain arithmetic on the settings; the windows supply their own sizes and the main
// screen's available area (ui/WindowFrames.h reads them from the windows).
#pragma once

#include <QMargins>
#include <QString>
#include <Qt>
#include <array>
#include <optional>

#include "data/preferences/Preferences.h"

namespace Preferences {

// What an Integer geometry setting holds until something was stored.
inline constexpr qint64 kUnsetGeometry = -999999999;

// A rectangle in points, screen coordinates, in the settings' 64-bit range.
struct Frame {
  qint64 left = 0;
  qint64 top = 0;
  qint64 width = 0;
  qint64 height = 0;
  bool operator==(const Frame&) const = default;
};

struct Position {
  qint64 left = 0;
  qint64 top = 0;
  bool operator==(const Position&) const = default;
};

// The settings of one window, found by its prefix ("AccountsWindow"); a key the window does not
// have is null (DuplicatesWindow has no Maximized, TransactionWindow only Left and Top).
struct WindowFrameSettings {
  qint64* Left = nullptr;
  qint64* Top = nullptr;
  qint64* Width = nullptr;
  qint64* Height = nullptr;
  bool* Maximized = nullptr;
};
WindowFrameSettings FrameSettingsOf(const QString& prefix);

// A window's maximized and minimized state, following its events.
struct WindowStateFlags {
  bool mMaximized = false;
  bool mMinimized = false;
  void Event_Maximize() { mMaximized = true, mMinimized = false; }
  void Event_Minimize() { mMaximized = false, mMinimized = true; }
  void Event_Restore() { mMaximized = false, mMinimized = false; }
  void Event_Resized() { mMaximized = false; }
  // A window-state change event, by the window's new state.
  void StateChanged(Qt::WindowStates now) {
    if (now & Qt::WindowMinimized)
      Event_Minimize();
    else if (now & Qt::WindowMaximized)
      Event_Maximize();
    else
      Event_Restore();
  }
  // A resize: the one that comes with maximizing or minimizing is part of it; a later one by
  // the user ends it.
  void Resized(Qt::WindowStates now) {
    if (!(now & (Qt::WindowMaximized | Qt::WindowMinimized))) Event_Resized();
  }
};

// A sized window at open: the stored frame when one is stored (Width not the marker), it is at
// least the window's minimum size and lies wholly inside the available area; else nothing, and
// the window keeps its designed frame. Maximizing afterwards is the caller's, by Maximized.
std::optional<Frame> StoredFrameToApply(const WindowFrameSettings& settings, qint64 minimumWidth,
                                        qint64 minimumHeight, const Frame& available);
// A window without a size (TransactionWindow, the reconcile start dialog): the stored position
// when one is stored (Left not the marker) and the window of its own size fits there.
std::optional<Position> StoredPositionToApply(const WindowFrameSettings& settings, qint64 width,
                                              qint64 height, const Frame& available);

// The frame a closing window stores, the one rule of every window: the frame it has, unless it
// is away from it (maximized, minimized or full screen); then the normal frame it would be
// restored to when one is known, else nothing and what is stored stays. A maximized frame
// stored as a normal one would open the next time as wide as the screen without being
// maximized.
std::optional<Frame> FrameToStore(const Frame& frame, bool away,
                                  const std::optional<Frame>& normal);

// At close: windows with a Maximized key store the frame by that rule, away while their state
// says maximized or minimized, and always their maximized state. The others keep no state and
// store what they are given every time.
void StoreWindowFrame(const WindowFrameSettings& settings, const Frame& frame,
                      const WindowStateFlags& state, const std::optional<Frame>& normal = {});
// A window that opens at the size the user left it but at a size of the program's own without
// one (fitted to a small owner, or to its texts) stores a frame only once the user sized it: the
// frame to store (`toStore`) when its size is not the one it `opened` at, else nothing, and the
// size the user gave earlier stays. Stored, a size chosen for a small owner came back over the
// owner grown since, as if the user had chosen it.
std::optional<Frame> UsersFrameToStore(const std::optional<Frame>& toStore, qint64 openedWidth,
                                       qint64 openedHeight);
// StoreWindowFrame with the frame passed through UsersFrameToStore; the maximized state always.
void StoreUsersWindowFrame(const WindowFrameSettings& settings, const Frame& frame,
                           const WindowStateFlags& state, const std::optional<Frame>& normal,
                           qint64 openedWidth, qint64 openedHeight);
// Stores the frame in the settings as it is; nothing when there is none.
void StoreFrameInSettings(const WindowFrameSettings& settings, const std::optional<Frame>& frame);

// A stored frame moved and shrunk onto the available area, never refused; a size below 1 takes
// the current one.
Frame FitFrameToArea(Frame stored, qint64 currentWidth, qint64 currentHeight,
                     const Frame& available);
// The main window's first activation: the stored frame moved and shrunk onto the available
// area (a width or height below 1 takes the window's current one); nothing when no frame is
// stored. Maximizing afterwards is the caller's, by MainWindowMaximized.
std::optional<Frame> MainWindowFrameToApply(qint64 currentWidth, qint64 currentHeight,
                                            const Frame& available);
// The main window's closing: the frame unless maximized, minimized or full screen, then the
// normal frame it would be restored to when one is known, else what is stored stays; the
// maximized state always.
void StoreMainWindowFrame(const Frame& frame, const WindowStateFlags& state, bool fullScreen,
                          const std::optional<Frame>& normal = {});

// The main window's stored frame (its whole frame, title bar and border included) put on it at
// its first activation with the border the window manager has given it by then: the inside it
// gets (the frame's place is the stored one), and whether the frame waits to be put on again
// by the border the window manager gives later (none given yet), a window maximized at once
// too: its restore takes it.
struct StoredFrameOnWindow {
  Frame inside;
  bool again = false;
};
StoredFrameOnWindow MainWindowStoredFrameOn(const Frame& stored, const QMargins& border);
// The normal frame a main window closing maximized stores: the stored frame still waiting for
// the border (`pending`) as it is; else the rectangle it would be restored to (its inside) with
// the border it had while normal; nothing when it has none.
std::optional<Frame> MainWindowNormalFrame(const std::optional<Frame>& pending,
                                           const std::optional<Frame>& normalInside,
                                           const QMargins& normalBorder);

// A splitter's position at the first resize: the stored one unless unset, else the designed
// one; the sidebar's is then raised to its minimum before-area.
qint64 ShortcutsSplitterPositionToApply(qint64 designedPosition, qint64 minimumBefore);
std::optional<qint64> StoredSplitterPosition(qint64 stored);
// What a splitter's position is stored as at closing: the marker when the window is narrower
// or the position lies left of it, so that an impossible position never comes back.
qint64 SplitterPositionToStore(qint64 position, qint64 windowWidth);

// Keeps the four budget folder flags while a builder expands the folders for its own figures,
// and puts them back when it ends, also through an exception.
class KeepBudgetFolderFlags {
 public:
  KeepBudgetFolderFlags();
  ~KeepBudgetFolderFlags();
  KeepBudgetFolderFlags(const KeepBudgetFolderFlags&) = delete;
  KeepBudgetFolderFlags& operator=(const KeepBudgetFolderFlags&) = delete;

 private:
  std::array<bool, 4> mSaved;
};

}  // namespace Preferences
