// The colours of the system's selection highlight for lists that draw their own rows, read
// afresh on every call, and a PNG image held in bytes turned into a picture.
#pragma once

#include <QByteArray>
#include <QColor>
#include <QImage>

namespace OSTheme {

QColor GetHighlightColor();
QColor GetHighlightInactiveColor();
QColor GetHighlightTextColor();
QColor GetHighlightInactiveTextColor();
QColor GetWindowBackgroundColor();
bool UseTheme();

// A system colour as an opaque colour of 8-bit components: each component (0.0 to 1.0) times
// 255, the fraction cut off; an invalid colour gives the fallback.
QColor toOpaqueColor(const QColor& system, const QColor& fallback);

}  // namespace OSTheme

namespace UI {

// The picture of PNG bytes; a null image when the bytes are not a readable PNG image.
QImage StringToPic(const QByteArray& data);

}  // namespace UI
