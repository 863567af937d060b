/*
 * Measures single characters and reduces them to a few numbers that bound a text's width from its
 * length. The functions share no state; AsciiAdvancesOf covers just the characters
 * IsPrintableAscii accepts.
 */
#include "ui/FontAdvances.h"

#include <QFontMetricsF>
#include <algorithm>
#include <limits>

namespace UI {

bool IsPrintableAscii(QStringView text) {
  // An empty text passes; tabs, line breaks and surrogate halves fail.
  for (const QChar c : text)
    if (c.unicode() < u' ' || c.unicode() > u'~') return false;
  return true;
}

LengthBounds LengthBoundsOf(const QFont& font) {
  const QFontMetricsF metrics(font);
  LengthBounds out;
  const qreal zero = metrics.horizontalAdvance(QLatin1Char('0'));
  out.digitsAsWide = true;
  for (char digit = '1'; digit <= '9' && out.digitsAsWide; ++digit)
    out.digitsAsWide = metrics.horizontalAdvance(QLatin1Char(digit)) == zero;
  // Starting from maxWidth lets characters beyond ASCII count towards the widest.
  qreal narrowest = std::numeric_limits<qreal>::max(), widest = metrics.maxWidth();
  for (char c = ' '; c <= '~'; ++c) {
    const qreal advance = metrics.horizontalAdvance(QLatin1Char(c));
    narrowest = std::min(narrowest, advance);
    widest = std::max(widest, advance);
  }
  // Advances of 3 and 12 give 0.25; a zero advance gives 0, which also avoids dividing by zero.
  out.narrowestPart = widest > 0 && narrowest > 0 ? std::clamp(narrowest / widest, 0.0, 1.0) : 0.0;
  return out;
}

AsciiAdvances AsciiAdvancesOf(const QFont& font) {
  AsciiAdvances out{std::numeric_limits<qreal>::max(), 0};
  for (const bool bold : {false, true})
    for (const bool italic : {false, true}) {
      QFont styled = font;
      // Overrides the caller's own weight, so a bold font still gets its plain style measured.
      styled.setBold(bold);
      styled.setItalic(italic);
      const QFontMetricsF metrics(styled);
      for (char c = ' '; c <= '~'; ++c) {
        const qreal advance = metrics.horizontalAdvance(QLatin1Char(c));
        out.narrowest = std::min(out.narrowest, advance);
        out.widest = std::max(out.widest, advance);
      }
    }
  if (out.narrowest > out.widest) out.narrowest = 0;
  return out;
}

}  // namespace UI
