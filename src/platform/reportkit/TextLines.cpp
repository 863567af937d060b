/*
 * Breaks styled text into lines with Qt's text layout; WrappedLines and LineStep share
 * LineBreakFont, so line count times step fits the font the breaks were made with.
 */
#include "platform/reportkit/TextLines.h"

#include <QFontMetricsF>
#include <QTextLayout>
#include <algorithm>

#include "platform/reportkit/Template.h"

namespace ReportKit {

QFont LineBreakFont(const StyleSet& style) {
  QFont font(style.TextFont());
  // Qt refuses a pixel size of 0, so small sizes are raised to 1.
  font.setPixelSize(std::max(1, qRound(style.TextSize())));
  font.setBold(style.TextBold());
  font.setItalic(style.TextItalic());
  return font;
}

QStringList WrappedLines(const QString& text, const StyleSet& style, double width) {
  const QFont font = LineBreakFont(style);
  QTextOption option;
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  QStringList lines;
  QString whole = text;
  // Pairs go first; otherwise "\r\n" would become two breaks.
  whole.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
  for (const QString& paragraph : whole.split(QLatin1Char('\n'))) {
    // Blank lines keep their place: "a\n\nb" gives three lines, and an empty text gives one.
    if (paragraph.isEmpty()) {
      lines << QString();
      continue;
    }
    QTextLayout layout(paragraph, font);
    layout.setTextOption(option);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
      line.setLineWidth(std::max(1.0, width));
      QString part = paragraph.mid(line.textStart(), line.textLength());
      while (!part.isEmpty() && part.back().isSpace()) part.chop(1);
      lines << part;
    }
    layout.endLayout();
  }
  return lines;
}

double LineStep(const StyleSet& style) { return QFontMetricsF(LineBreakFont(style)).height(); }

}  // namespace ReportKit
