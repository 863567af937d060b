// The rules by which windows use their remembered frames and splitter positions.
#include "data/preferences/WindowGeometry.h"

#include <algorithm>
#include <limits>

#include "data/preferences/SettingsTable.h"

namespace Preferences {

using namespace Types;

namespace {

// Edited files can hold any 64-bit number: right and bottom edges must not overflow.
qint64 edge(qint64 start, qint64 extent) {
  qint64 sum = 0;
  // A sum that overflows is clamped: start 100 with the largest 64-bit extent gives the largest
  // value, which then fails the comparisons with an ordinary area's edge instead of wrapping to a
  // negative number that would pass.
  if (!__builtin_add_overflow(start, extent, &sum)) return sum;
  return extent > 0 ? std::numeric_limits<qint64>::max() : std::numeric_limits<qint64>::min();
}

// Returns a pointer to the live setting, so storing through it changes the setting itself. A key
// that exists with another type gives null, just like an unknown key.
template <typename T>
T* settingVariable(const QString& key) {
  const Setting* s = findSetting(key);
  if (!s) return nullptr;
  T* const* variable = std::get_if<T*>(&s->variable);
  return variable ? *variable : nullptr;
}

}  // namespace

// The prefix "AccountsWindow" looks up "AccountsWindowLeft" and so on. The order of the entries
// must match the members of WindowFrameSettings, since they are filled by position.
WindowFrameSettings FrameSettingsOf(const QString& prefix) {
  return {settingVariable<Integer>(prefix + QLatin1String("Left")),
          settingVariable<Integer>(prefix + QLatin1String("Top")),
          settingVariable<Integer>(prefix + QLatin1String("Width")),
          settingVariable<Integer>(prefix + QLatin1String("Height")),
          settingVariable<Boolean>(prefix + QLatin1String("Maximized"))};
}

std::optional<Frame> StoredFrameToApply(const WindowFrameSettings& settings, qint64 minimumWidth,
                                        qint64 minimumHeight, const Frame& available) {
  if (!settings.Left || !settings.Top || !settings.Width || !settings.Height) return std::nullopt;
  // Width alone decides whether a frame was stored; the other three values are not compared with
  // the marker.
  if (*settings.Width == kUnsetGeometry) return std::nullopt;
  const Frame frame{*settings.Left, *settings.Top, *settings.Width, *settings.Height};
  if (frame.height < minimumHeight) return std::nullopt;
  if (frame.width < minimumWidth) return std::nullopt;
  if (frame.left < available.left) return std::nullopt;
  if (frame.top < available.top) return std::nullopt;
  // Touching the edge is allowed. In an area from 0 to 1440, a frame 500 wide fits at left 940
  // (right edge 1440) but is refused at 941.
  if (edge(frame.left, frame.width) > edge(available.left, available.width)) return std::nullopt;
  if (edge(frame.top, frame.height) > edge(available.top, available.height)) return std::nullopt;
  return frame;
}

std::optional<Position> StoredPositionToApply(const WindowFrameSettings& settings, qint64 width,
                                              qint64 height, const Frame& available) {
  if (!settings.Left || !settings.Top) return std::nullopt;
  // Left carries the marker test here because such a window may have no Width setting.
  if (*settings.Left == kUnsetGeometry) return std::nullopt;
  const Position position{*settings.Left, *settings.Top};
  if (position.left < available.left) return std::nullopt;
  if (position.top < available.top) return std::nullopt;
  if (edge(position.left, width) > edge(available.left, available.width)) return std::nullopt;
  if (edge(position.top, height) > edge(available.top, available.height)) return std::nullopt;
  return position;
}

namespace {
// A frame worth restoring: a size, not the marker.
bool usable(const std::optional<Frame>& f) {
  // The size must be positive, but left and top may be negative, as on a screen left of or above
  // the main one.
  return f && f->width > 0 && f->height > 0 && f->left != kUnsetGeometry &&
         f->top != kUnsetGeometry;
}

// Null members are skipped, so a window with only some of the keys stores just those. An empty
// frame leaves all four settings untouched.
void storeFrame(const WindowFrameSettings& settings, const std::optional<Frame>& stored) {
  if (!stored) return;
  if (settings.Left) *settings.Left = stored->left;
  if (settings.Top) *settings.Top = stored->top;
  if (settings.Width) *settings.Width = stored->width;
  if (settings.Height) *settings.Height = stored->height;
}
}  // namespace

std::optional<Frame> FrameToStore(const Frame& frame, bool away,
                                  const std::optional<Frame>& normal) {
  if (!away) return frame;
  return usable(normal) ? normal : std::nullopt;
}

void StoreWindowFrame(const WindowFrameSettings& settings, const Frame& frame,
                      const WindowStateFlags& state, const std::optional<Frame>& normal) {
  // Without a Maximized key, away is false whatever the state says, and the frame is stored as
  // given.
  const bool away = settings.Maximized && (state.mMaximized || state.mMinimized);
  storeFrame(settings, FrameToStore(frame, away, normal));
  if (settings.Maximized) *settings.Maximized = state.mMaximized;
}

std::optional<Frame> UsersFrameToStore(const std::optional<Frame>& toStore, qint64 openedWidth,
                                       qint64 openedHeight) {
  // Only the size is compared. A window opened at 600 by 400 and merely moved stores nothing, not
  // even its new place; at 640 by 400 the whole frame is stored.
  if (!toStore || (toStore->width == openedWidth && toStore->height == openedHeight))
    return std::nullopt;
  return toStore;
}

void StoreUsersWindowFrame(const WindowFrameSettings& settings, const Frame& frame,
                           const WindowStateFlags& state, const std::optional<Frame>& normal,
                           qint64 openedWidth, qint64 openedHeight) {
  const bool away = settings.Maximized && (state.mMaximized || state.mMinimized);
  // FrameToStore runs first, so for a maximized window the size compared with the opened one is
  // that of its normal frame, not the maximized size.
  storeFrame(settings,
             UsersFrameToStore(FrameToStore(frame, away, normal), openedWidth, openedHeight));
  if (settings.Maximized) *settings.Maximized = state.mMaximized;
}

void StoreFrameInSettings(const WindowFrameSettings& settings, const std::optional<Frame>& frame) {
  storeFrame(settings, frame);
}

Frame FitFrameToArea(Frame f, qint64 currentWidth, qint64 currentHeight, const Frame& available) {
  // The right and bottom tests compare with the area's own edges, so an area that does not start
  // at 0 (a panel on the left or on top) is measured where it lies.
  const qint64 right = edge(available.left, available.width);
  const qint64 bottom = edge(available.top, available.height);
  // Missing sizes are filled in first, because the edge tests below add them to left and top.
  if (f.height <= 0) f.height = currentHeight;
  if (f.width <= 0) f.width = currentWidth;
  if (f.left > right) f.left = available.left;
  if (f.left < available.left) f.left = available.left;
  if (f.top > bottom) f.top = available.top;
  // A frame that sticks out takes the area's full width and is not shifted: in an area from 0 to
  // 1440, left 1000 and width 500 become 0 and 1440.
  if (edge(f.left, f.width) > right) {
    f.left = available.left;
    f.width = available.width;
  }
  // Top is raised before the bottom is tested, since raising it lowers the bottom edge. In an area
  // with top 25 and height 875, a frame at top 0 with height 880 would then end at 905, past 900,
  // so it takes the area's height.
  if (f.top < available.top) f.top = available.top;
  if (edge(f.top, f.height) > bottom) {
    f.top = available.top;
    f.height = available.height;
  }
  return f;
}

std::optional<Frame> MainWindowFrameToApply(qint64 currentWidth, qint64 currentHeight,
                                            const Frame& available) {
  if (MainWindowWidth == kUnsetGeometry) return std::nullopt;
  return FitFrameToArea({MainWindowLeft, MainWindowTop, MainWindowWidth, MainWindowHeight},
                        currentWidth, currentHeight, available);
}

void StoreMainWindowFrame(const Frame& frame, const WindowStateFlags& state, bool fullScreen,
                          const std::optional<Frame>& normal) {
  // Full screen comes as its own argument because WindowStateFlags does not record it. With no
  // usable normal frame, the four stored values stay.
  if (const auto stored =
          FrameToStore(frame, state.mMinimized || state.mMaximized || fullScreen, normal)) {
    MainWindowLeft = stored->left;
    MainWindowTop = stored->top;
    MainWindowWidth = stored->width;
    MainWindowHeight = stored->height;
  }
  MainWindowMaximized = state.mMaximized;
}

StoredFrameOnWindow MainWindowStoredFrameOn(const Frame& stored, const QMargins& border) {
  StoredFrameOnWindow on;
  // With borders of 1 left, 28 top, 1 right and 1 bottom, the frame 100, 50, 800, 600 gives the
  // inside 101, 78, 798, 571. The lower limit of 1 keeps a tiny stored frame from yielding a zero
  // or negative size.
  on.inside = {stored.left + border.left(), stored.top + border.top(),
               std::max<qint64>(1, stored.width - border.left() - border.right()),
               std::max<qint64>(1, stored.height - border.top() - border.bottom())};
  // Maximized too: the frame it would be restored to is the one the user left, not the frame
  // taken as its inside.
  on.again = border.isNull();
  return on;
}

std::optional<Frame> MainWindowNormalFrame(const std::optional<Frame>& pending,
                                           const std::optional<Frame>& normalInside,
                                           const QMargins& normalBorder) {
  // Never restored since, the window's restore rectangle is the stored frame taken as its
  // inside: the stored frame is still the user's.
  if (pending) return pending;
  if (!normalInside) return std::nullopt;
  // Reverses the subtraction in MainWindowStoredFrameOn: with the same borders the inside becomes
  // the whole frame again, so repeated closing and opening does not make the window creep or
  // shrink.
  return Frame{normalInside->left - normalBorder.left(), normalInside->top - normalBorder.top(),
               normalInside->width + normalBorder.left() + normalBorder.right(),
               normalInside->height + normalBorder.top() + normalBorder.bottom()};
}

qint64 ShortcutsSplitterPositionToApply(qint64 designedPosition, qint64 minimumBefore) {
  const qint64 position =
      ShortcutsSplitterPos != kUnsetGeometry ? ShortcutsSplitterPos : designedPosition;
  // The minimum applies to the designed position as well as to the stored one.
  return position < minimumBefore ? minimumBefore : position;
}

std::optional<qint64> StoredSplitterPosition(qint64 stored) {
  if (stored == kUnsetGeometry) return std::nullopt;
  return stored;
}

qint64 SplitterPositionToStore(qint64 position, qint64 windowWidth) {
  // In a window 1000 wide, 300 and 1000 are kept, while 1200 and -1 become the marker, which
  // StoredSplitterPosition later reads as nothing stored.
  return position < 0 || windowWidth < position ? kUnsetGeometry : position;
}

KeepBudgetFolderFlags::KeepBudgetFolderFlags()
    : mSaved{BudgetIncomeExpanded, BudgetExpensesExpanded, BudgetTransfersExpanded,
             BudgetSummaryExpanded} {}

// The order must match the constructor's list. Any change made to these four flags during the
// object's life is discarded here.
KeepBudgetFolderFlags::~KeepBudgetFolderFlags() {
  BudgetIncomeExpanded = mSaved[0];
  BudgetExpensesExpanded = mSaved[1];
  BudgetTransfersExpanded = mSaved[2];
  BudgetSummaryExpanded = mSaved[3];
}

}  // namespace Preferences
