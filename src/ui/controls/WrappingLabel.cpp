/*
 * Breaks plain text into lines that fit a width, and uses that one routine both for the height a
 * layout asks for and for painting. The two agree because both wrap at the width inside the
 * margins and step by the font's line spacing. Nothing is cached, so a new text, font or width
 * counts at the next call.
 */
#include "ui/controls/WrappingLabel.h"

#include <QFontMetrics>
#include <QPainter>
#include <QTextLayout>
#include <algorithm>

QStringList WrappedLines(const QString& text, const QFont& font, int width) {
  QStringList lines;
  QTextOption option;
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  for (const QString& paragraph : text.split(u'\n')) {
    QTextLayout layout(paragraph, font);
    layout.setTextOption(option);
    layout.beginLayout();
    const qsizetype before = lines.size();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
      // The width can be zero or negative, as when the margins exceed the label; one pixel is the
      // least laid out.
      line.setLineWidth(std::max(1, width));
      QString shown = paragraph.mid(line.textStart(), line.textLength());
      while (!shown.isEmpty() && shown.back().isSpace()) shown.chop(1);
      lines << shown;
    }
    layout.endLayout();
    // Each paragraph gives at least one line, so "a\n\nb" takes three.
    if (lines.size() == before) lines << QString();
  }
  return lines;
}

WrappingLabel::WrappingLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {
  setTextFormat(Qt::PlainText);
  QSizePolicy policy = sizePolicy();
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
}

QStringList WrappingLabel::Lines() const { return WrappedLines(text(), font(), contentsRect().width()); }

int WrappingLabel::heightForWidth(int width) const {
  const QMargins m = contentsMargins();
  return int(WrappedLines(text(), font(), width - m.left() - m.right()).size()) *
             QFontMetrics(font()).lineSpacing() +
         m.top() + m.bottom();
}

void WrappingLabel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setPen(palette().color(foregroundRole()));
  const QRect area = contentsRect();
  const int step = QFontMetrics(font()).lineSpacing();
  const QStringList lines = Lines();
  // One line keeps the label's alignment; several read from the left, as a paragraph does.
  const Qt::Alignment horizontal =
      lines.size() == 1 ? alignment() & Qt::AlignHorizontal_Mask : Qt::AlignLeft;
  int top = area.top();
  // Text taller than the area starts at its top instead of above it. Two lines of 20 in a height
  // of 60 start 10 down.
  if (alignment() & Qt::AlignVCenter)
    top += std::max(0, (area.height() - int(lines.size()) * step) / 2);
  for (const QString& line : lines) {
    painter.drawText(QRect(area.left(), top, area.width(), step),
                     horizontal | Qt::AlignVCenter | Qt::TextSingleLine, line);
    top += step;
  }
}
