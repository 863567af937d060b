// A chooser of names (the accounts of the data file) whose names are longer than its box: the
// box shows the chosen name ending in "…" where it is cut, never sliced at the field's edge,
// and its list opens as wide as its longest entry, within the screen, so every name reads whole
// there.
#pragma once

#include <QString>

class QComboBox;
class QFontMetrics;

namespace UI {

// The width of a chooser's open list for entries `widestEntry` wide (their margins included)
// beside a box `boxWidth` wide, with `frame` for the list's border and scroll bar, on a screen
// whose free area is `screenWidth` wide: as wide as the widest entry, never narrower than the
// box, never wider than the screen.
int ChooserListWidth(int widestEntry, int frame, int boxWidth, int screenWidth);

// The text a field `room` wide shows of `text`: the whole text where it fits, else its start
// ending in "…".
QString ChooserShownText(const QString& text, const QFontMetrics& metrics, int room);

// Makes the chooser keep its entries readable as its rows change: its box draws the chosen
// entry by ChooserShownText and its list opens by ChooserListWidth. An editable chooser draws
// its own text and keeps only the list's width.
void KeepChooserEntriesReadable(QComboBox* box);

// What the box shows of the chosen entry now.
QString ChooserShownText(const QComboBox& box);

}  // namespace UI
