#include "platform/prompts/MessageLines.h"

#include <QTextBoundaryFinder>
#include <algorithm>

namespace Platform {

QList<TextSpan> PathSpans(const QString& text, const QStringList& paths) {
  QStringList ordered;
  for (const QString& p : paths)
    if (!p.isEmpty() && !ordered.contains(p)) ordered << p;
  std::sort(ordered.begin(), ordered.end(),
            [](const QString& a, const QString& b) { return a.size() > b.size(); });
  QList<TextSpan> spans;
  for (const QString& p : ordered) {
    for (qsizetype at = text.indexOf(p); at >= 0; at = text.indexOf(p, at + 1)) {
      const bool overlaps = std::any_of(spans.begin(), spans.end(), [&](const TextSpan& s) {
        return at < s.start + s.length && s.start < at + p.size();
      });
      if (!overlaps) spans.append({at, p.size()});
    }
  }
  std::sort(spans.begin(), spans.end(),
            [](const TextSpan& a, const TextSpan& b) { return a.start < b.start; });
  return spans;
}

namespace {

bool isSeparator(QChar c) {
  return c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char('?') ||
         c == QLatin1Char('&');
}

QString rightTrimmed(const QString& s) {
  qsizetype n = s.size();
  while (n > 0 && s.at(n - 1).isSpace()) --n;
  return s.left(n);
}

// One paragraph (no line ends of its own); spans are relative to it.
void layParagraph(const QString& p, const QList<TextSpan>& spans, int width,
                  const TextAdvance& advance, QStringList& out) {
  const qsizetype n = p.size();
  if (n == 0) {
    out << QString();
    return;
  }
  auto inPath = [&](qsizetype b) {
    return std::any_of(spans.begin(), spans.end(),
                       [&](const TextSpan& s) { return s.start < b && b < s.start + s.length; });
  };
  // The places a line may end: the language's, none inside a path but after its separators
  // (never after its leading one, which would stand alone).
  QList<qsizetype> ends;
  QTextBoundaryFinder finder(QTextBoundaryFinder::Line, p);
  for (qsizetype b = finder.toNextBoundary(); b > 0; b = finder.toNextBoundary())
    if (b < n && !inPath(b)) ends << b;
  for (const TextSpan& s : spans) {
    // The language keeps a "/" to the word before it, even after a space; a path is no such mark.
    if (s.start > 0 && p.at(s.start - 1).isSpace()) ends << s.start;
    for (qsizetype b = s.start + 2; b < s.start + s.length; ++b)
      if (isSeparator(p.at(b - 1))) ends << b;
  }
  ends << n;
  std::sort(ends.begin(), ends.end());
  ends.erase(std::unique(ends.begin(), ends.end()), ends.end());

  // For each path, the line end it follows and the one it and its trailing marks reach.
  struct Unit {
    qsizetype from;
    qsizetype to;
  };
  QList<Unit> units;
  for (const TextSpan& s : spans) {
    qsizetype from = 0;
    qsizetype to = n;
    for (qsizetype b : ends) {
      if (b <= s.start) from = b;
      if (b >= s.start + s.length) {
        to = b;
        break;
      }
    }
    units.append({from, to});
  }

  auto fits = [&](qsizetype from, qsizetype to) {
    return advance(rightTrimmed(p.mid(from, to - from))) <= width;
  };
  auto skipSpaces = [&](qsizetype at) {
    while (at < n && p.at(at).isSpace()) ++at;
    return at;
  };

  qsizetype start = 0;
  qsizetype accepted = 0;  // the line so far ends here
  qsizetype i = 0;
  while (i < ends.size()) {
    const qsizetype b = ends[i];
    if (b <= start) {
      ++i;
      continue;
    }
    // A path that would not end on this line begins the next.
    if (accepted > start) {
      const auto unit = std::find_if(units.begin(), units.end(),
                                     [&](const Unit& u) { return u.from == accepted; });
      if (unit != units.end() && !fits(start, unit->to)) {
        out << rightTrimmed(p.mid(start, accepted - start));
        start = accepted = skipSpaces(accepted);
        continue;
      }
    }
    if (fits(start, b)) {
      accepted = b;
      ++i;
      continue;
    }
    if (accepted > start) {
      out << rightTrimmed(p.mid(start, accepted - start));
      start = accepted = skipSpaces(accepted);
      continue;
    }
    // Nothing fits whole: as much as the line holds, one letter at the least.
    QTextBoundaryFinder letters(QTextBoundaryFinder::Grapheme, p);
    letters.setPosition(start);
    qsizetype cut = letters.toNextBoundary();
    for (qsizetype next = letters.toNextBoundary(); next > 0 && next < b && fits(start, next);
         next = letters.toNextBoundary())
      cut = next;
    out << rightTrimmed(p.mid(start, cut - start));
    start = accepted = cut;
  }
  if (start < n) out << rightTrimmed(p.mid(start));
}

}  // namespace

QStringList MessageLines(const QString& text, const QList<TextSpan>& paths, int width,
                         const TextAdvance& advance) {
  QStringList out;
  qsizetype from = 0;
  while (true) {
    qsizetype end = text.indexOf(QLatin1Char('\n'), from);
    if (end < 0) end = text.size();
    QList<TextSpan> local;
    for (const TextSpan& s : paths)
      if (s.start >= from && s.start + s.length <= end) local.append({s.start - from, s.length});
    layParagraph(text.mid(from, end - from), local, width, advance, out);
    if (end >= text.size()) break;
    from = end + 1;
  }
  return out;
}

int MessageLineWidth(const QString& text, const QList<TextSpan>& paths, int width, int widest,
                     const TextAdvance& advance) {
  int needed = width;
  for (const TextSpan& s : paths) {
    qsizetype end = s.start + s.length;
    while (end < text.size() && !text.at(end).isSpace()) ++end;
    needed = std::max(needed, advance(text.mid(s.start, end - s.start)));
  }
  return std::max(width, std::min(needed, widest));
}

}  // namespace Platform
