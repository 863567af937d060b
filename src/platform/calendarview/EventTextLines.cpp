#include "EventTextLines.h"

#include <QTextBoundaryFinder>
#include <algorithm>
#include <vector>

namespace Platform {

namespace {

const QChar kEllipsis(0x2026);

// No-break spaces hold their words together.
bool isBlank(QChar c) {
  return c.isSpace() && c != QChar(0x00A0) && c != QChar(0x2007) && c != QChar(0x202F);
}

QStringList wordsOf(const QString& text) {
  QStringList words;
  qsizetype at = 0;
  while (at < text.size()) {
    while (at < text.size() && isBlank(text[at])) ++at;
    qsizetype end = at;
    while (end < text.size() && !isBlank(text[end])) ++end;
    if (end > at) words << text.mid(at, end - at);
    at = end;
  }
  return words;
}

// The longest start of the word that fits with "…" after it, cut between whole characters as
// the reader sees them (an accent stays on its letter, a surrogate pair whole); "…" alone when
// not even one fits.
QString cutWord(const QString& word, const TextAdvance& advance, int width) {
  QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, word);
  qsizetype best = 0;
  for (qsizetype at = graphemes.toNextBoundary(); at > 0 && at < word.size();
       at = graphemes.toNextBoundary()) {
    if (advance(word.left(at) + kEllipsis) > width) break;
    best = at;
  }
  return word.left(best) + kEllipsis;
}

struct Line {
  QStringList words;
  bool cut = false;  // one word, too wide for the line, cut
  QString text() const { return words.join(QLatin1Char(' ')); }
};

}  // namespace

QStringList EventTextLines(const QString& text, const TextAdvance& advance, int width,
                           int maxLines) {
  const QStringList words = wordsOf(text);
  std::vector<Line> lines;
  Line open;
  for (const QString& word : words) {
    Line joined = open;
    joined.words << word;
    if (advance(joined.text()) <= width) {
      open = joined;
      continue;
    }
    if (!open.words.isEmpty()) lines.push_back(open);
    open = Line{{word}, false};
    if (advance(word) > width) {
      lines.push_back(Line{{word}, true});
      open = Line{};
    }
  }
  if (!open.words.isEmpty()) lines.push_back(open);

  QStringList out;
  const bool goesOn = maxLines > 0 && qsizetype(lines.size()) > maxLines;
  const size_t shown = goesOn ? size_t(maxLines) : lines.size();
  for (size_t i = 0; i < shown; ++i) {
    const Line& line = lines[i];
    if (line.cut) {
      out << cutWord(line.words.first(), advance, width);
      continue;
    }
    if (!goesOn || i + 1 < shown) {
      out << line.text();
      continue;
    }
    // The last line the cell has, with more text after it: as many whole words as leave room
    // for "…", or its first word cut when none does.
    QStringList kept = line.words;
    while (!kept.isEmpty() && advance(kept.join(QLatin1Char(' ')) + kEllipsis) > width)
      kept.removeLast();
    out << (kept.isEmpty() ? cutWord(line.words.first(), advance, width)
                           : kept.join(QLatin1Char(' ')) + kEllipsis);
  }
  return out;
}

int EventTextSizeFor(const QStringList& titles, const SizedAdvance& advance, int width,
                     int designed, int least) {
  QStringList starts;
  for (const QString& title : titles) {
    const QStringList words = wordsOf(title);
    if (words.isEmpty()) continue;
    const QString& word = words.first();
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, word);
    const qsizetype first = graphemes.toNextBoundary();
    const QString start = first > 0 && first < word.size() ? word.left(first) + kEllipsis : word;
    if (!starts.contains(start)) starts << start;
  }
  for (int size = designed; size > least; --size) {
    bool fits = true;
    for (const QString& start : starts)
      if (advance(start, size) > width) {
        fits = false;
        break;
      }
    if (fits) return size;
  }
  return std::min(designed, least);
}

QStringList EventTextLines(const QString& text, const QFontMetrics& metrics, int width,
                           int maxLines) {
  return EventTextLines(
      text, [&metrics](const QString& s) { return metrics.horizontalAdvance(s); }, width,
      maxLines);
}

}  // namespace Platform
