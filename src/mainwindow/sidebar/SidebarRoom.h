// How wide the sidebar grows by itself for its names, as a function of the window's room, its
// names and the file's pages: the names' width, no less than designed, up to what the
// registers leave at their least (a share of the window where none was measured) and what the
// page that needs most leaves at its stated least, and never past the least room the pages
// keep. The page shown plays no part: going from page to page leaves the sidebar where it is,
// and a page short of room cuts its own long texts (a register's payees down to ten
// characters) before the names end in "…". A name that would end in "…" beside the pages at
// their least takes none of their room (NamesCounted).
#pragma once

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <limits>
#include <map>
#include <vector>

#include "mainwindow/FirstSize.h"

namespace SidebarRoom {

struct Room {
  int designed = 0;  // the sidebar's designed width
  int share = 0;     // the share of the window it may take while no register was measured
  int widest = 0;    // the widest it may be, the pages keeping their least area
  // The widest it may be beside the file's registers at their least (their figures whole, their
  // payees and categories ten characters, the other texts their headings' first letter and
  // "…"), the same on every page (0: none measured).
  int besideThePages = 0;
  // The narrowest it gives itself: its button bar in sight, and every balance whole beside its
  // name's start, the pages permitting.
  int least = 0;
  // The widest it may be with every page tab whole beside it (0: not measured): the navigation
  // reads whole before the sidebar keeps room beyond its least.
  int besideTheTabs = 0;
  // The narrowest it gives the tabs: its button bar in sight, and every balance whole beside
  // its name's first letter (0: as `least`).
  int leastBesideTabs = 0;
  // The widest it may be beside the page that needs most at its least, the registers among
  // them (BesideEveryPage; 0: no page states one).
  int besideEveryPage = 0;
  // The same beside every page but the registers (0: none states one): what a width kept over
  // a change of the file holds to, the registers' measure of the file's new rows aside.
  int besideOtherPages = 0;
};

// The widest the page tabs leave it: they read whole before it keeps room beyond its least, and
// beyond it down to every balance whole beside its names' first letters (their least), and it
// gives way to them no further (no bound where they were not measured).
inline int TabsLeast(const Room& r) {
  return r.leastBesideTabs > 0 ? std::min(r.least, r.leastBesideTabs) : r.least;
}
inline int TabsBound(const Room& r) {
  return r.besideTheTabs > 0 ? std::max(TabsLeast(r), r.besideTheTabs)
                             : std::numeric_limits<int>::max();
}

// What a page of two panes and a bar between them needs in its panel at its least: the panel's
// room outside the panes and the bar (`panel` wide, the panes from `left` to `right` with the
// bar `bar` wide, at the panel's present size), and each pane at its least.
inline int SplitPageLeast(int panel, int left, int right, int bar, int beforeLeast,
                          int afterLeast) {
  return panel - (right - left - bar) + beforeLeast + afterLeast;
}

// The least room a drag of the sidebar's bar leaves after it (`after`: the room after it now)
// for the page shown, which needs `pageLeast` in its panel (`panel` wide now; 0: no least
// stated): what lies beside the panel stays as it is. A panel already narrower than that (a
// narrow window at a large text) holds the bar where it stands; and the sidebar may always go
// back to its own least (`sidebarLeastAfter`: the room after the bar with the sidebar there).
inline int AfterBarLeast(int after, int panel, int pageLeast, int sidebarLeastAfter) {
  if (pageLeast <= 0) return 0;
  return std::min(after - panel + std::min(pageLeast, panel), sidebarLeastAfter);
}

// The least room a drag of the sidebar's bar leaves after it (`after` now, beside a sidebar
// `width` wide) for the page tabs (`tabs`: their whole width; 0: not measured), the navigation
// bar spanning the bar (`bar` wide) and the room after it: the tabs' whole width, so that a drag
// stops before a caption ends in "…", as far as the sidebar going back to the tabs' least
// (`least`, TabsLeast) leaves. Taken from the bar's place rather than the navigation bar's
// width, which lags behind the bar while the window lays out.
inline int TabsAfterBarLeast(int tabs, int bar, int after, int width, int least) {
  if (tabs <= 0) return 0;
  return std::max(0, std::min(tabs - bar, after + width - least));
}

// What a page stating its least right of the sidebar (`besideSidebar`: a register's columns at
// their least and their margins) needs in its panel, `outside` of that room lying beside the
// panel: the register keeps what it states however the panel sits under the bar.
inline int LeastInPanel(int besideSidebar, int outside) {
  return besideSidebar > 0 ? std::max(1, besideSidebar - outside) : 0;
}

// The user's drag of the sidebar's bar, as its bound is taken while the pointer holds the bar.
struct Drag {
  int after = 0;         // the room after the bar now
  int bar = 0;           // the bar's width
  int sidebar = 0;       // the sidebar's width now
  int panel = 0;         // the pages' panel's width now
  int pageLeast = 0;     // what the page shown needs in its panel (0: it states none)
  int sidebarLeast = 0;  // the sidebar's own least
  int tabs = 0;          // the page tabs' whole width (0: not measured)
  int tabsLeast = 0;     // the sidebar's least beside the tabs (TabsLeast)
  int floor = 0;         // the least room after the bar in any window
};

// The least room the drag leaves after the bar: the layout's own floor, the page shown at its
// least (the page in view is what the user drags against; a page that states none leaves it to
// the rest), and the page tabs whole; the sidebar may always go back to its own least.
inline int DragAfterLeast(const Drag& d) {
  const int sidebarLeastAfter = d.after + d.sidebar - d.sidebarLeast;
  return std::max({d.floor, AfterBarLeast(d.after, d.panel, d.pageLeast, sidebarLeastAfter),
                   TabsAfterBarLeast(d.tabs, d.bar, d.after, d.sidebar, d.tabsLeast)});
}

// The widest the sidebar may be by itself beside every page: what the room it shares with the
// pages (`room`) leaves beside the page that needs most at its least (`needs`, each what lies
// right of the sidebar; 0 for a page that states none). One bound for every page, whichever is
// shown, so that going from page to page leaves the sidebar as it is; 0 where none states one.
inline int BesideEveryPage(int room, std::initializer_list<int> needs) {
  const int most = std::max(needs);
  return most > 0 ? std::max(1, room - most) : 0;
}

// What a page's list of texts beside figures (the reminders' descriptions) needs at its least
// more than its texts' heading (`heading`, what the page states its least with): its texts ten
// characters (`tenCharacters`), as the registers' payees, or its widest text where that is
// narrower (`widest`). The sidebar grows for its names only as far as that leaves, so that the
// descriptions give way no further than the registers' payees do beside the same sidebar.
inline int TextsLeastPastHeading(int heading, int tenCharacters, int widest) {
  return std::max(0, std::min(tenCharacters, widest) - heading);
}

// The widest the sidebar may be in room `r`: the window's bound, and beside every page.
inline int WidestBeside(const Room& r) {
  return r.besideEveryPage > 0 ? std::min(r.widest, r.besideEveryPage) : r.widest;
}

// The widest a width kept in the same window may stay at: the window's bound, and beside
// every page but the registers. The registers measured again with the file's new rows (a first
// import's wide figures) are a change of the file, which never narrows it (KeptWidth).
inline int HoldBound(const Room& r) {
  return r.besideOtherPages > 0 ? std::min(r.widest, r.besideOtherPages) : r.widest;
}

// Beside registers measured, the room they leave at their least bounds the names: a share of
// the window would cut them beside a register with room to spare.
inline int GrowthBound(const Room& r) {
  const int bound = r.besideThePages > 0 ? r.besideThePages : std::max(r.designed, r.share);
  return std::max(r.designed, std::min(r.widest, bound));
}

// The sidebar's width for names `names` wide (each at its indent beside its balance): their
// width, no less than designed, up to its growth bound, and no wider than the registers leave
// it at their least: the names end in "…" only once the registers' long texts have given way.
// Below its designed width it goes only as far as its names and buttons need.
inline int Width(const Room& r, int names) {
  int width = std::min(std::max(r.designed, names), GrowthBound(r));
  if (r.besideThePages > 0) width = std::min(width, r.besideThePages);
  width = std::min(width, WidestBeside(r));
  return std::min(std::max(width, std::max(r.least, std::min(r.designed, names))), TabsBound(r));
}

// The widest the sidebar goes for its names in room `r`: a row needing more stays cut there.
inline int NamesBound(const Room& r) { return Width(r, std::numeric_limits<int>::max()); }

// The names' width the sidebar counts in room `r`: their widest (`names`) where it reads whole
// within the bound; else the widest of the rows' needs (`needs`, each row's, a closed folder's as
// noted; `unnoted`: what a closed folder's rows beyond its note need at most) that the bound
// makes whole. A name that stays cut at the bound takes no room from the pages: widening for it
// would cut their texts and leave it cut all the same. Without the rows' needs, `names`.
inline int NamesCounted(const Room& r, int names, const std::vector<int>& needs, int unnoted = 0) {
  if (needs.empty()) return names;
  const int bound = NamesBound(r);
  if (names <= bound) return names;
  int counted = std::min(unnoted, bound);
  for (const int need : needs)
    if (need <= bound) counted = std::max(counted, need);
  return counted;
}

// The narrowest the sidebar gives itself: its buttons in sight (`buttons`), and every balance
// whole beside its name's start (`balances`, its scroll bar included; 0: no balance shown), as
// far as the pages leave it (`widest`).
inline int LeastWidth(int buttons, int balances, int widest) {
  return balances > 0 ? std::max(buttons, std::min(widest, balances)) : buttons;
}

// What the list's frame takes of its width: its border, and its scroll bar where its rows run
// past what it shows (`rowsHeight` of them in `sight`), whether or not the bar is in view yet:
// rows just added show it only once the list lays them out, and a width taken before would
// leave the balances short by the bar.
inline int FrameWidth(int border, int scrollBar, int rowsHeight, int sight) {
  return border + (rowsHeight > sight ? scrollBar : 0);
}

// Whether a width kept (`kept` as KeptWidth below; 0: none) holds by itself: the sidebar's own
// rows need what they needed when it took it (`grown` 0). It then comes back as far as the
// window allows (`widest`), up to every balance whole (`least`), whatever the pages leave beside
// the registers, so they need no measure for it (a start again at the size of the last quit);
// and no wider than the page tabs leave it (`tabs`, TabsBound).
inline bool KeptHolds(int kept, int grown) { return kept > 0 && grown == 0; }
inline int HeldWidth(int kept, int widest, int least,
                     int tabs = std::numeric_limits<int>::max()) {
  return std::min(std::max(std::min(kept, widest), least), tabs);
}

// What the window lets a sidebar grow to by itself: beside the file's registers at their least
// (the pages then cut nothing more than they do without a drag), up to the least page area
// where none was measured, and never under its own least.
inline int DragBound(const Room& r) {
  const int widest = WidestBeside(r);
  const int pages = r.besideThePages > 0 ? std::min(widest, r.besideThePages) : widest;
  return std::max(r.least, pages);
}

// How far short of the names a drag may end and still be taken as aimed at their edge: the
// handle's width, as the pointer grips it anywhere along it.
constexpr int kDragShortOfTheNames = 7;

// A width the user dragged the sidebar to (`dragged`, in a window `dragWindow` wide; 0: not
// known, a drag stored before that was kept) in the window's room now (`window` wide). In the
// window it was dragged in, or a wider one, it stays as the user left it, past DragBound too:
// the user gave the pages that room. A narrower window takes what it lacks from the drag first,
// down to what it lets the sidebar grow to without one, so the pages keep the room they had at
// the drag where the window allows it. In every window the page tabs read whole before the drag
// keeps more than the least (TabsBound): a drag stops there (TabsAfterBarLeast), and one kept
// from before, or the tabs grown since (a badge, the text size), gives way to them. Where the
// drag left every balance whole (`balancesWhole`), no narrower than they need now (`least`, as Room: a scroll bar come with a
// shorter window; the tabs' least where they lack room, TabsBound), as without a drag; a drag
// narrower than the balances keeps them given way.
// The drag itself stays as the user left it: the sidebar comes back to it as the window grows.
// A drag back that ends just short of the width the sidebar would take without it for its
// names (`names` as Width; 0: not known), within the handle's width, was aimed at their edge:
// it leaves them whole where the pages have room, in this run and the next, and its balances
// too where that width is their least (short of it they would all give way). A drag further in
// is the user's: it narrows the sidebar down to its least, whatever the names want, and the
// names give way; the width the sidebar chose by itself is no floor for it.
inline int DraggedWidth(const Room& r, int dragged, int dragWindow, int window, bool balancesWhole,
                        int names = 0) {
  const int lost = dragWindow > 0 ? std::max(0, dragWindow - window) : dragged;
  const int allowed = std::max(DragBound(r), dragged - lost);
  const int clipped = std::min({dragged, allowed, r.widest, TabsBound(r)});
  const int held = balancesWhole ? std::max(clipped, std::min(r.least, TabsBound(r))) : clipped;
  if (names <= 0) return held;
  const int own = Width(r, names);
  return held < own && held >= own - kDragShortOfTheNames ? own : held;
}

// The width a drag that widened the sidebar was aimed at: where the window's bound stopped the
// bar (`stood`, the sidebar's width there; the bar's right edge at `barEnd`) while the pointer
// went on past it (pressed at `pressedAt`, released at `releasedAt`, all in the screen's x), the
// user asked for the pointer's width. A pointer still on the bar, or a drag inwards, asked for
// the width the bar stands at.
inline int AimedDragWidth(int stood, int pressedAt, int releasedAt, int barEnd) {
  if (releasedAt <= pressedAt || releasedAt <= barEnd) return stood;
  return stood + releasedAt - barEnd;
}

// The drag a window `window` wide holds, where it was made in one `dragWindow` wide (0: not
// known) and stood at `stood`, aimed at `aimed`: in that window, or a narrower one, where it
// stood; a wider one gives it what it has more, up to the width aimed at, and no less than the
// width the sidebar takes by itself there (`ownHere`, 0: not known), so that a drag outwards
// never leaves the sidebar narrower than a grown window would give it without one.
inline int DragForWindow(int stood, int aimed, int dragWindow, int window, int ownHere = 0) {
  if (dragWindow <= 0 || window <= dragWindow || aimed <= stood) return stood;
  return std::max(std::min(aimed, stood + window - dragWindow), ownHere);
}

// A drag made at another text size or weight than now: the sidebar is measured again at the
// new text, and the drag keeps the user's departure from the width the sidebar took by itself
// where it was made (`ownThen`) beside the width it takes by itself now (`ownNow`; either 0:
// not known, the drag as it was). A drag ending within the handle's width short of that width
// was aimed at it (as DraggedWidth has it): at the new text it is the width the sidebar takes
// by itself there, every balance whole as that width keeps them. A drag outwards that the window
// stopped short of the pointer (`aim`, as AimedDragWidth; 0: none) keeps the same departure at
// the new text beside the width it stands at, for a grown window to give (DragForWindow).
struct DragAtText {
  int width = 0;
  bool aimed = false;
  int aim = 0;
};
inline DragAtText DragAtOtherText(int dragged, int ownThen, int ownNow, int aim = 0) {
  const int past = aim > dragged ? aim - dragged : 0;
  const auto at = [past](int width, bool aimed) {
    return DragAtText{width, aimed, past > 0 ? width + past : 0};
  };
  if (ownThen <= 0 || ownNow <= 0) return at(dragged, false);
  if (dragged <= ownThen && dragged >= ownThen - kDragShortOfTheNames) return at(ownNow, true);
  return at(std::max(1, dragged + ownNow - ownThen), false);
}

// How far past the width a drag stood at it was aimed (AimedDragWidth), as a start again takes
// it back beside the drag's width (`stored`: what the last quit kept; none below 1, and no more
// than `most`, a window's width, where the file was edited by hand).
inline int AimPast(int stood, int aim) { return aim > stood ? aim - stood : 0; }
inline int AimRestored(int stood, long long stored, int most) {
  if (stored <= 0 || stood <= 0 || most <= 0) return 0;
  return stood + static_cast<int>(std::min<long long>(stored, most));
}

// The width of a drag restored with its bar stored at `stored` (the window's x where the drag
// left it), where the window holds the sidebar `held` wide with its bar at `at`: the drag as the
// user left it, which a narrower hold gives way to without making it narrower (a quit where the
// page tabs held it, at a larger text). A stored place past the window (`window` wide) is none.
inline int StoredDragWidth(int held, long long stored, int at, int window) {
  if (stored < 0 || stored > window) return held;
  return std::max(1, held + static_cast<int>(stored) - at);
}

// The width the sidebar keeps when the file changes in a window of the same size (`kept`, 0:
// none kept; `widest` as HoldBound). Only its own rows move it: wider by what they need more
// than when it took that width (`grown`: an account added or renamed longer, a balance grown a
// digit), as far as it wants (`wanted`), and up to every balance whole (`least` as Room);
// narrower by what they need less (a long name renamed short, closed or deleted), down to what
// it wants now and no further, so that no row keeps room it no longer needs. A category, a
// payee or an entry changes only the registers' room, and a register measured again with a new
// file's first rows, shorter or wider than foreseen, leaves it as it was: the pages do not
// shift and no balance leaves it.
inline int KeptWidth(int wanted, int kept, int widest, int grown, int least) {
  if (kept <= 0) return wanted;
  const int held = std::min(kept, widest);
  if (grown < 0) return std::max(std::min(held, std::max(wanted, held + grown)), least);
  return std::max(held, std::min(wanted, std::max(held + grown, least)));
}

// Whether a width the sidebar took in one room (`kept`) holds in another (`now`): the same
// window width, text size and file, and the registers measured in both or in neither. A measure
// taken again (a new file's first rows) is no change of the room: the width stays while the
// window keeps its size, as it stays over a quit and a start again.
struct KeptRoom {
  int window = 0, textSize = -1, pages = 0;
  const void* file = nullptr;
  bool bold = false;
};
inline bool SameRoomElsewhere(const KeptRoom& kept, const KeptRoom& now) {
  return kept.textSize == now.textSize && kept.file == now.file &&
         (kept.pages > 0) == (now.pages > 0) && kept.bold == now.bold;
}
inline bool SameRoom(const KeptRoom& kept, const KeptRoom& now) {
  return kept.window == now.window && SameRoomElsewhere(kept, now);
}

// The width kept from the last quit (`width` in a window `windowWidth` wide, either unset below
// 1) for a window `window` wide now: kept only in a window as wide; 0 for none.
inline int WidthAtQuit(int width, int windowWidth, int window) {
  return width > 0 && windowWidth > 0 && windowWidth == window ? width : 0;
}

// Where the registers' room was measured: the file, and the size and weight of the lists' text
// there. Their least grows with the text: a measure taken at another size is none for this one.
struct MeasuredOn {
  const void* file = nullptr;
  int textSize = -1;
  bool bold = false;
};
inline bool MeasuredHere(const MeasuredOn& taken, const MeasuredOn& now) {
  return taken.file == now.file && taken.textSize == now.textSize && taken.bold == now.bold;
}
// Whether the registers' last measure (taken on `taken`, if `measured`) stands `now`, its rows
// as FirstSize::MeasureAgain has them.
inline bool MeasureStands(bool measured, const MeasuredOn& taken, const MeasuredOn& now,
                          bool foundRows, bool changedSince) {
  return !FirstSize::MeasureAgain(measured && MeasuredHere(taken, now), foundRows, changedSince);
}

// The width the sidebar took by itself (or had at the last quit, `window` then the main
// window's width), the room it took it in and what its rows needed then (`names`).
// `elsewhere`: the widths it took by itself in the other window widths of this run, on the
// file and text it took them at, so that a window shrunk and grown back, or restored from
// maximized, finds the width it had at that size (kept over the file's changes since, as
// KeptWidth has it) instead of the one a fresh start would choose there.
struct Kept {
  int window = 0, textSize = -1, pages = 0, width = 0, names = 0;
  const void* file = nullptr;
  bool bold = false;
  bool rows = true;  // whether the registers have rows (as far as known)
  std::vector<Kept> elsewhere;
  // Each row's need and what a closed folder's rows beyond its note need (TreeNeeds), for the
  // names counted as the room has them (NamesCounted; none: `names` as it is).
  std::vector<int> needs;
  int unnoted = 0;
};
inline KeptRoom RoomOf(const Kept& k) { return {k.window, k.textSize, k.pages, k.file, k.bold}; }

// The width kept in a window as wide as `now`'s earlier in the run (`elsewhere`, Kept), in
// the same room but for its width; none where there is none.
inline const Kept* KeptThere(const std::vector<Kept>& elsewhere, const Kept& now) {
  for (const Kept& k : elsewhere)
    if (SameRoom(RoomOf(k), RoomOf(now))) return &k;
  return nullptr;
}
// The width kept in the widest window narrower than `now`'s earlier in the run, in the same
// room but for its width, less what its rows needed more there than now (a scroll bar the
// shorter window showed); 0: none. A window grown never narrows the sidebar, nor keeps room
// its rows no longer need.
inline int KeptNarrower(const std::vector<Kept>& elsewhere, const Kept& now) {
  int window = 0, width = 0;
  for (const Kept& k : elsewhere)
    if (k.window < now.window && k.window > window && SameRoomElsewhere(RoomOf(k), RoomOf(now))) {
      window = k.window;
      width = k.width - std::max(0, k.names - now.names);
    }
  return width;
}
// `kept` noted for its window in place of the one noted there, the last few sizes only; widths
// of another file or text dropped.
inline void NoteKept(std::vector<Kept>& elsewhere, const Kept& kept) {
  constexpr size_t kSizes = 8;
  std::vector<Kept> out;
  if (kept.width > 0) {
    out.push_back(kept);
    out.back().elsewhere.clear();
  }
  for (Kept& k : elsewhere)
    if (out.size() < kSizes && k.window != kept.window &&
        SameRoomElsewhere(RoomOf(k), RoomOf(kept)))
      out.push_back(std::move(k));
  elsewhere = std::move(out);
}

// Whether the width of the last quit (`quit`) can be the one the sidebar takes by itself for
// its rows now (`names`) in room `r`: never wider than they, its designed width or its balances
// need. A wider one was taken for rows gone since (a long name deleted in that run, or the file
// made anew without it): only a drag is kept as the user left it.
inline bool QuitWidthStands(int quit, int names, const Room& r) {
  return quit <= std::max({r.designed, names, r.least});
}

// Beside registers with no rows (a file the setup just made) a width of the last quit that cuts
// the names (`quit` under `names`) stands only where the rule cuts them as far (`ruled`, Width
// beside those registers as they show, their headings alone, the names as it counts them), and
// none wider than the rule goes beside them (`bound`, NamesBound there): the width stored may be
// another file's, the one quit with (the demo's beside its registers). One that holds the names
// whole stands without a measure.
inline bool QuitWidthStandsWithoutRows(int quit, int names, int ruled, int bound) {
  return quit >= names || (quit >= ruled && quit <= bound);
}

// The width the sidebar takes by itself (no drag) in the room now (`now()`, its width unset, in
// a main window `window` wide): the width of the last quit in a window as wide on the same file
// and text (its size and weight as `atQuit` has them) where it stands for its rows now
// (QuitWidthStands), then the width kept in the same room, or in a window as wide earlier in
// the run (`kept.elsewhere`), while its rows need the same (HeldWidth), else its names' width
// beside the registers at their least, never under the width kept (KeptWidth, Width).
// `roomHere(besideThePages)` is the room now, the registers measured only where asked; `kept`
// takes the width chosen in the room as it stands after.
inline int Follow(Kept& kept, Kept& atQuit, const std::function<Kept()>& now, int window,
                  const std::function<Room(bool)>& roomHere) {
  Kept here = now();
  std::vector<Kept> elsewhere = std::move(kept.elsewhere);
  NoteKept(elsewhere, kept);
  // A window come back to a width it had in this run: the width kept there.
  if (!SameRoom(RoomOf(kept), RoomOf(here)))
    if (const Kept* before = KeptThere(elsewhere, here)) kept = *before;
  if (const int quit = WidthAtQuit(atQuit.width, atQuit.window, window);
      quit > 0 && atQuit.file == here.file && here.file && atQuit.textSize == here.textSize &&
      atQuit.bold == here.bold) {
    // Only at the text it was taken at: a window come back to the quit's width after the text
    // changed has the rule choose again, as a fresh start at that text would.
    // Against the names as they are, and beside registers with no rows the width the rule
    // gives there: the window's share would count a long name as cut that they leave whole,
    // and keep another file's width beside room that shows nothing.
    const auto standsWithoutRows = [&] {
      const Room beside = roomHere(true);
      return QuitWidthStandsWithoutRows(
          quit, here.names,
          Width(beside, NamesCounted(beside, here.names, here.needs, here.unnoted)),
          NamesBound(beside));
    };
    if (QuitWidthStands(quit, here.names, roomHere(false)) &&
        (here.rows || quit >= here.names || standsWithoutRows())) {
      kept = here;
      kept.width = quit;
    }
    atQuit = {};
  }
  const int held = SameRoom(RoomOf(kept), RoomOf(here)) ? kept.width : 0;
  const int grown = here.names - kept.names;
  int width = 0;
  if (KeptHolds(held, grown)) {
    const Room room = roomHere(false);
    width = HeldWidth(held, HoldBound(room), room.least, TabsBound(room));
  } else {
    const Room room = roomHere(true);
    // The names as the room counts them: one that stays cut takes no room from the pages.
    const int names = NamesCounted(room, here.names, here.needs, here.unnoted);
    width = KeptWidth(Width(room, names), held, HoldBound(room), grown, room.least);
    // A window grown keeps at least what a narrower one kept (a maximize, the window grown
    // by the user's drag of its edge), as far as it holds there.
    if (held <= 0)
      width = std::max(width, std::min(KeptNarrower(elsewhere, here), HoldBound(room)));
    width = std::min(width, TabsBound(room));
  }
  kept = now();
  kept.width = width;
  kept.elsewhere = std::move(elsewhere);
  return width;
}

// The window width at which names `names` wide read whole (the sidebar's designed width
// `designed` at the least) beside a page that needs `page` (the splitter included); with no
// page measured (0), in a sidebar that takes at most `shareTenths` tenths of the window.
inline int WindowWidthForNames(int designed, int names, int shareTenths, int page) {
  const int sidebar = std::max(designed, names);
  if (page > 0) return sidebar + page;
  return shareTenths > 0 ? (sidebar * 10 + shareTenths - 1) / shareTenths : sidebar;
}

// What a saved report's row asks of the sidebar (`need`: its name at its indent; a name the
// user typed, of any length, beside no balance): its name's width as far as the registers keep
// every text they show whole beside it (`besideWholeRegisters`: the sidebar's widest beside them
// with their payees and categories whole, less its frame; 0: not measured). Beyond it the name
// ends in "…" before a register cuts a payee for it; an account's name, beside its balance,
// still takes the registers down to their least (Width).
inline int SavedReportNeed(int need, int besideWholeRegisters) {
  return besideWholeRegisters > 0 ? std::min(need, besideWholeRegisters) : need;
}

// The width the sidebar's tree needs, its folders open or closed: each row's own need (its
// name at its indent beside its balance), and for a closed folder what its rows needed when it
// was last open (`folded`, by the folder's key), so that closing a folder leaves the sidebar as
// wide as the tree and opening it again finds it so. Each open folder's rows are noted there as
// they stand now (a folder within a closed one keeps its note). Beside the widest, each row's
// need (`needs`), a closed folder's as its note keeps them: its kFoldedNeeds widest (the widest
// under the folder's own key, the others under FoldedKey), and what its rows beyond those need
// at most (`unnoted`), so that a name cut at the sidebar's bound counts as it does open.
struct TreeRow {
  int depth = 0;
  bool folder = false, open = false;
  long long key = 0;
  int need = 0;
};
struct TreeNeeds {
  int widest = 0;
  std::vector<int> needs;
  int unnoted = 0;
};
constexpr int kFoldedNeeds = 8;
// A folder's key (its kind and id, within 56 bits) for the note of rank `rank` (0: the widest,
// under the key itself; kFoldedNeeds: what the rows beyond the note need at most).
inline long long FoldedKey(long long key, int rank) {
  return rank == 0 ? key : key ^ (static_cast<long long>(rank) << 56);
}
inline TreeNeeds TreeNeedsOf(const std::vector<TreeRow>& rows, std::map<long long, int>& folded) {
  struct Open {
    long long key;
    int depth;
    std::vector<int> needs;
    int unnoted = 0;
  };
  std::vector<Open> open;
  TreeNeeds tree;
  const auto note = [&folded](long long key, std::vector<int> needs, int unnoted) {
    std::sort(needs.begin(), needs.end(), std::greater<>());
    needs.erase(std::unique(needs.begin(), needs.end()), needs.end());
    if (needs.size() > size_t(kFoldedNeeds)) unnoted = std::max(unnoted, needs[kFoldedNeeds]);
    for (int rank = 0; rank < kFoldedNeeds; ++rank)
      if (size_t(rank) < needs.size())
        folded[FoldedKey(key, rank)] = needs[size_t(rank)];
      else if (rank == 0)
        folded[key] = 0;
      else
        folded.erase(FoldedKey(key, rank));
    if (unnoted > 0)
      folded[FoldedKey(key, kFoldedNeeds)] = unnoted;
    else
      folded.erase(FoldedKey(key, kFoldedNeeds));
  };
  const auto close = [&] {
    Open done = std::move(open.back());
    open.pop_back();
    if (!open.empty()) {
      open.back().needs.insert(open.back().needs.end(), done.needs.begin(), done.needs.end());
      open.back().unnoted = std::max(open.back().unnoted, done.unnoted);
    }
    note(done.key, std::move(done.needs), done.unnoted);
  };
  for (const TreeRow& row : rows) {
    while (!open.empty() && open.back().depth >= row.depth) close();
    std::vector<int> needs{row.need};
    int unnoted = 0;
    if (row.folder && !row.open)
      if (const auto it = folded.find(row.key); it != folded.end()) {
        for (int rank = 0; rank < kFoldedNeeds; ++rank)
          if (const auto n = folded.find(FoldedKey(row.key, rank)); n != folded.end())
            needs.push_back(n->second);
        if (const auto n = folded.find(FoldedKey(row.key, kFoldedNeeds)); n != folded.end())
          unnoted = n->second;
      }
    for (const int need : needs) tree.widest = std::max(tree.widest, need);
    tree.needs.insert(tree.needs.end(), needs.begin(), needs.end());
    tree.unnoted = std::max(tree.unnoted, unnoted);
    if (!open.empty()) {
      open.back().needs.insert(open.back().needs.end(), needs.begin(), needs.end());
      open.back().unnoted = std::max(open.back().unnoted, unnoted);
    }
    if (row.folder && row.open) open.push_back({row.key, row.depth, {}, 0});
  }
  while (!open.empty()) close();
  return tree;
}
inline int TreeNeed(const std::vector<TreeRow>& rows, std::map<long long, int>& folded) {
  return TreeNeedsOf(rows, folded).widest;
}

}  // namespace SidebarRoom
