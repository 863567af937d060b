// Whether a calendar entry's drawn lines show its description faithfully: its words in order,
// broken only at blanks, a word too wide for the cell cut with "…" as its line's end, and the
// last line ending in "…" where words are left out (with everyWord, none may be). Empty when
// they do, else what is wrong.
#pragma once

#include <QString>
#include <QStringList>

namespace CalendarLinesCheck {

inline QString Unfaithful(const QString& description, const QStringList& lines,
                          bool everyWord = false) {
  const QChar ellipsis(0x2026);
  const QStringList words = description.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
  qsizetype next = 0;
  for (qsizetype i = 0; i < lines.size(); ++i) {
    const QString& line = lines[i];
    const bool cut = line.endsWith(ellipsis);
    const QStringList shown =
        (cut ? line.chopped(1) : line).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (shown.isEmpty()) {  // "…" alone stands for a word too wide for even one letter
      if (!cut || next >= words.size()) return QStringLiteral("line %1 \"%2\"").arg(i).arg(line);
      ++next;
      continue;
    }
    for (qsizetype w = 0; w < shown.size(); ++w, ++next) {
      const bool lastOfCut = cut && w == shown.size() - 1;
      if (next >= words.size() || (lastOfCut ? !words[next].startsWith(shown[w])
                                             : words[next] != shown[w]))
        return QStringLiteral("line %1 \"%2\"").arg(i).arg(line);
    }
    // "…" after a whole word says the text goes on: only the last line may say so.
    if (cut && i + 1 < lines.size() && words[next - 1] == shown.last())
      return QStringLiteral("line %1 \"%2\" ends in \"…\" after a whole word").arg(i).arg(line);
  }
  if (next < words.size() && (everyWord || lines.isEmpty() || !lines.last().endsWith(ellipsis)))
    return QStringLiteral("words left out");
  return {};
}

}  // namespace CalendarLinesCheck
