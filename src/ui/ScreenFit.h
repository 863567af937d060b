// A window that opens larger than its screen's free area: its buttons would sit below the
// screen's edge (a 919×810 budget window on a 1280×720 screen) where no mouse reaches them.
#pragma once

#include <QMargins>
#include <QRect>
#include <QSize>
#include <algorithm>
#include <optional>
#include <vector>

class QWidget;

namespace UI {

// The size a window `own` large, framed by `border`, takes on `available`: shrunk to the area
// with its frame counted, never below `least` (a window that cannot change size keeps it).
// Nothing when it fits as it is.
std::optional<QSize> SizeOnScreen(const QSize& own, const QMargins& border, const QRect& available,
                                  const QSize& least);

// The size a window `own` large opens at over an owner `owner` large (both inside their
// frames): where it can be sized (its `least` under its `most` that way), no larger than the
// owner, never below `least`; a window that cannot change size that way keeps it. Over a small
// owner it covers the owner instead of standing at the screen's corner beside it.
QSize SizeOverOwner(const QSize& own, const QSize& owner, const QSize& least, const QSize& most);

// A window grown past its design for its texts keeps this much of its screen's free area free
// around it, so that it does not open as if maximized.
constexpr int kFreeAreaMargin = 40;

// A window's first width or height for a design of `designed` on an area `room` long: the
// design, or `wanted` where that is more, within the area less the margin; never more than the
// area allows, unless the design itself is more.
inline int FirstLength(int designed, int wanted, int room) {
  const int grown = std::min(wanted, room - kFreeAreaMargin);
  return std::max(std::min(designed, room), grown);
}

// The border to fit a window by on a screen of `scale` device pixels to the point. At a
// fractional scale the frame's border and the window's edges reach the program rounded, each by
// up to a device pixel: a point more on every side, two at the right and bottom, keep the frame
// the window manager draws on the screen. Unchanged at a whole scale or without a frame.
QMargins BorderToFitBy(const QMargins& border, double scale);

// Where a window `size` large within `border` stands on `available`: centred over `over` (its
// owner's frame) when given, else on the area, then moved wholly onto the area, its top left
// corner on the area when it is larger. The window's own top left, its frame's border outside.
QPoint PlaceOnScreen(const QSize& size, const QMargins& border, const QRect& available,
                     const std::optional<QRect>& over);

// Where a window `size` large within `border` opens on `available`, as its own top left. One
// that stands where it was put (`standsAt`, its frame's top left) stays while its whole frame is
// on the area, else it moves onto it as little as it takes; one the toolkit would place is placed
// by PlaceOnScreen, over `over` when given.
QPoint OpeningPlace(const QSize& size, const QMargins& border, const QRect& available,
                    const std::optional<QPoint>& standsAt, const std::optional<QRect>& over);

// Where a window opens on `available`, framed by `border`, as its own rectangle: `stored` (as
// the user last had it) stays where it was while its whole frame, title bar included, is on the
// area, else it is shrunk to the area and moved onto it as little as it takes; without one,
// `size` is shrunk to the area and its frame centred over `over` (its owner's frame) when
// given, else on the area, and moved wholly onto the area. Never below `least`.
QRect OpeningFrame(const QSize& size, const std::optional<QRect>& stored, const QMargins& border,
                   const QRect& available, const QSize& least,
                   const std::optional<QRect>& over = std::nullopt);

// The frame a window is placed by before the window manager has framed any of the program's
// windows: a title bar and borders of a common size, so the title bar is not put above the
// area's top.
QMargins FrameNotYetKnown();

// The border the window manager draws around a shown window, as it last told the platform
// window; none while it has not framed it. The widget's own frame is taken at its last move or
// resize, and stays the bare window when the window manager frames it later without moving it.
QMargins FrameMarginsOf(const QWidget& window);

// The frame a normal window will be drawn with, from the frames of windows already shown, the
// window it opens from first: each one's margins and whether it is a normal window (neither
// maximized nor full screen). A maximized window is framed otherwise (its borders dropped), so
// a framed normal window tells; failing one, a maximized window's title bar, in the borders of
// FrameNotYetKnown(); none tells: FrameNotYetKnown().
struct ShownFrame {
  QMargins margins;
  bool normal = true;
};
QMargins NormalFrameFrom(const std::vector<ShownFrame>& shown);
// The frame a window about to show is fitted and placed by: NormalFrameFrom over the windows
// shown that the window manager has framed and `lastNormal`, a normal window's frame seen
// earlier (ahead of a guess from a maximized one); `lastSeen` where none tells. A maximized
// owner's frame is no normal one's (openbox drops its borders): fitted by it, a tall window
// opened over a maximized owner had its frame run past the screen's bottom.
QMargins ExpectedFrameFrom(std::vector<ShownFrame> shown, const QMargins& lastNormal,
                           const QMargins& lastSeen);
// NormalFrameFrom over `opener`, then the program's other shown windows.
QMargins NormalFrameBeside(const QWidget* opener);

// Has the widget take its frame again from the window manager once it has framed the window,
// called before it shows or from its show event: until the window first moves, the widget keeps
// it as the bare window, its inside where its frame stands, and a window moved by that frame
// lands off by its border and title bar.
void ReadFrameOnceFramed(QWidget& window);

// How a window is placed as it opens: its frame, `border` around it, centred over `over` (its
// owner's frame) or kept at `standsAt` (its frame's top left, where it was put), wholly on
// `available`; `frameOffset` is where its inside begins in the frame it is placed by.
struct OpeningRule {
  QMargins border;
  QPoint frameOffset;
  QRect available;
  std::optional<QPoint> standsAt;
  std::optional<QRect> over;
};
// The corner of its frame a window `size` large is moved to by the rule.
QPoint FrameCornerFor(const OpeningRule& rule, const QSize& size);
// Where a window the rule put at `placedAt` (the corner it was moved to) goes once its size is
// `size`, before the window manager has framed and shown it (`framed`): its place is a function
// of the size it shows at, so one that grows or shrinks after it was placed (its open step, its
// texts' size) is placed by the rule again. Nothing once shown, or once something else moved it
// (it stands at `standsNow`): it then stands where that put it.
std::optional<QPoint> FrameCornerAfterEarlyResize(const OpeningRule& rule, const QPoint& placedAt,
                                                  const QPoint& standsNow, const QSize& size,
                                                  bool framed);
// Whether the window is still placed by the rule it opened by: placed, not yet shown, and moved
// by nothing else since.
bool PlacedByItsOpeningRule(const QWidget& window);

// Shrinks a window not yet shown to the free area of the screen it opens on and places it with
// its whole frame, title bar included, on the area: one that stands where it was put stays
// there if it can, a dialog that belongs to `owner` (`overOwner`) opens over it, any other
// centred.
// With no owner shown, a dialog opens over the place of the window its step began in
// (Platform::OpenerPlace), else centred. Until the window manager shows it, a change of its size
// places it again by the same rule (FrameCornerAfterEarlyResize).
void FitOnScreenBeforeShow(QWidget& window, const QWidget* owner, bool overOwner = true);
// Puts a window at its size (shrunk to the free area of its owner's screen by the frame a
// normal window gets there) with its frame centred over `owner`'s frame as the window manager
// drew it, moved wholly onto the area as little as it takes; centred on the area without an
// owner shown. Before it shows, as it shows, or grown once shown.
void PlaceOverOwner(QWidget& window, const QWidget* owner);
// What a window placed over `owner` is fitted by: the owner's screen's free area (the window's
// own screen without an owner shown), the frame a normal window gets there, and the owner's
// frame as PlaceOverOwner takes it (where the program put it while the window manager has not
// shown it there yet); none where no screen is known.
struct OwnerPlace {
  QRect available;
  QMargins border;
  std::optional<QRect> owner;
};
std::optional<OwnerPlace> OwnerPlaceFor(const QWidget& window, const QWidget* owner);

// The same place for a box that learns its size only as it shows (a message box): its frame
// centred over `over`, on the free area of the screen under it.
void PlaceOverOpener(QWidget& window, const QRect& over);

// A box placed as it shows, once it knows its size: over `owner` (PlaceOverOwner) when it is in
// sight, else over `opener` (PlaceOverOpener) when given, else centred on the free area.
void PlaceBox(QWidget& box, const QWidget* owner, const std::optional<QRect>& opener);

// Where a window stands once its size changed from its frame `was` (as the window manager drew
// it) to `size`, within `border`: its frame's centre kept, so that one opened over its owner
// stays over it, moved wholly onto `available` as little as it takes; never below `least`. Its
// own rectangle.
QRect FrameAfterSizeChange(const QRect& was, const QSize& size, const QMargins& border,
                           const QRect& available, const QSize& least);

// For the scope's life, a shown window whose size the scope changes (an assistant's shorter or
// taller page) keeps its frame's centre where it stood (FrameAfterSizeChange), instead of its
// top edge. Until the window manager has it there, a window opened over it
// (FitOnScreenBeforeShow, PlaceOverOwner) is placed by where it goes, not by the frames the
// window manager reports on the way.
class KeepsItsCentre {
 public:
  explicit KeepsItsCentre(QWidget& window);
  ~KeepsItsCentre();
  KeepsItsCentre(const KeepsItsCentre&) = delete;
  KeepsItsCentre& operator=(const KeepsItsCentre&) = delete;

 private:
  QWidget* mWindow = nullptr;
  std::optional<QRect> mWas;
  QSize mSize;
};

}  // namespace UI
