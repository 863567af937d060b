// The find window's first width, chosen for what its list will show: a window opened at its
// design beside a screen with room to spare cut every account and memo of its rows
// ("Checki…", "M…"). The texts are the widest the open file's names can give, read from its
// names alone, never from its transactions; once the user has sized the window, that size holds.
#pragma once

#include <QList>
#include <QMargins>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <optional>

#include "data/preferences/WindowGeometry.h"
#include "find/FoundRows.h"

namespace Data {
class CWDatabase;
}

namespace Find {

// What each of the found rows' columns may show, by column: its candidates for the widest text.
// The memos have none (only the transactions hold them): their heading is their need.
using PossibleTexts = std::array<QStringList, kFoundColumns>;

// The candidates the open file gives: every account's name with its digits after its parents'
// (the account column, and the category column's transfers), every category's full name, the
// longest payees, a date of each month of `year`, a figure of six whole digits in each of its
// accounts' currencies, and the number presets beside a four-digit number. One query each for
// the accounts, their currencies and the payees; a file that cannot be read gives what it gave.
PossibleTexts PossibleFoundTexts(Data::CWDatabase& db, const QStringList& numberPresets, int year);

// How the list draws: a text's width in a column, padding included, and a heading's.
struct ListMeasure {
  std::function<int(const QString& text, int column)> cell;
  std::function<int(int column)> heading;
};

// The room the window has and takes beside its columns.
struct FirstWidthRoom {
  int designed = 0;       // its design, also the least it may be
  int besideColumns = 0;  // its width beside its columns: margins, the list's frame, scroll bar
  int screenRoom = 0;     // its screen's free width less the window manager's frame
};

// The width every column needs with each of its candidates whole, its heading included.
QList<int> PossibleColumnNeeds(const PossibleTexts& texts, const ListMeasure& measure);

// The window's width as it opens: the one the user left it at (`stored`, once it applies) wins;
// else as wide as its columns need with every text whole, beside them its margins, within the
// screen's room less the margin a grown window keeps free, never under its design nor wider
// than the screen allows.
int FirstFindWidth(const PossibleTexts& texts, const ListMeasure& measure,
                   const FirstWidthRoom& room, std::optional<int> stored);

// What Find opens with: the frame the settings hold (the user's, see FindFrameToStore; its
// width the marker while none is), the first width at the text size and file of now, and where
// it is placed: the frame the window manager will draw, the free area of its owner's screen and
// the owner's frame as drawn (none without an owner shown).
struct FindOpening {
  Preferences::Frame stored{0, 0, Preferences::kUnsetGeometry, Preferences::kUnsetGeometry};
  int firstWidth = 0;
  QSize designed, least;
  QMargins border;
  QRect available;
  std::optional<QRect> owner;
};

// The size the user gave Find, from the frame the settings hold: none while none is stored or
// it is under the window's `least` size.
std::optional<QSize> UsersFindSize(const Preferences::Frame& stored, const QSize& least);

// Find's height by its design, before its form grows for the text size.
inline constexpr int kDesignedHeight = 689;

// Where Find opens, as its own rectangle: at the size the user gave it when they gave one (at
// least its least size), else at the first width by its designed height kept within its owner's
// own size, never narrower than the design nor lower than its least; each time centred over its
// owner's frame, shrunk to the free area and moved wholly onto it, never below its least.
QRect FindOpeningFrame(const FindOpening& opening);

// What a closing Find stores: its normal frame (`normal`, as it would be restored from maximized)
// only when the user sized it, that is when its size is not the one it `opened` at; else nothing,
// and the size the user gave earlier stays. A size the program chose is chosen again at the next
// opening, for the text size and the names of then.
std::optional<Preferences::Frame> FindFrameToStore(const QSize& opened,
                                                   const std::optional<Preferences::Frame>& normal);

}  // namespace Find
