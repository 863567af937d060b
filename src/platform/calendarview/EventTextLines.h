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

}  // namespace Platform
