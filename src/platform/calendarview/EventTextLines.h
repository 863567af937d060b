// The lines an event's text takes in a day cell of the calendar: broken at blanks only, a word
// wider than the cell cut and marked with "…", and the cell's last line marked so when the text
// goes on. Drawing and the cell layout both ask this, so what is drawn is what was counted.
#pragma once

#include <QFontMetrics>
#include <QString>
#include <QStringList>
#include <functional>

namespace Platform {

// A text's width in pixels, as the font it is drawn in gives it.
using TextAdvance = std::function<int(const QString&)>;

// The text's lines at the width, at most maxLines of them (0: as many as the text needs). An
// empty or blank text has none.
QStringList EventTextLines(const QString& text, const TextAdvance& advance, int width,
                           int maxLines = 0);
QStringList EventTextLines(const QString& text, const QFontMetrics& metrics, int width,
                           int maxLines = 0);

// The text size events are drawn at in a day `width` wide for their text: the largest from
// `designed` down to `least` at which every title's first word shows its first letter and "…"
// (a word of one letter whole), so a narrow day shows each event's first letters rather than
// "…" alone; `least` where not even that size does. `advance` measures a text at a size.
using SizedAdvance = std::function<int(const QString&, int size)>;
int EventTextSizeFor(const QStringList& titles, const SizedAdvance& advance, int width,
                     int designed, int least);

}  // namespace Platform
