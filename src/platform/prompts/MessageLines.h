// How a message's text breaks into lines for its box: at the places the language allows, except
// inside a path (a file, a folder, an address), which must read as one piece so that the user can
// find or type it: a path that would not end on the line it starts on begins a line of its own,
// and one longer than a whole line breaks only after its separators.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace Platform {

struct TextSpan {
  qsizetype start = 0;
  qsizetype length = 0;
};

// Every place where one of paths stands in text, in order and not overlapping (a longer path
// wins where two start at the same place).
QList<TextSpan> PathSpans(const QString& text, const QStringList& paths);

// The width a line of text takes, in the unit of `width` below.
using TextAdvance = std::function<int(const QString&)>;

// The lines of text at most `width` wide; the text's own line ends are kept. Spaces where a line
// breaks are dropped. A word or a path's part longer than a line is broken where it must.
QStringList MessageLines(const QString& text, const QList<TextSpan>& paths, int width,
                         const TextAdvance& advance);

// The line width to lay text at: `width`, or wider up to `widest` as far as a path with the marks
// that end it (a full stop) needs to stand whole on a line; never narrower than `width`.
int MessageLineWidth(const QString& text, const QList<TextSpan>& paths, int width, int widest,
                     const TextAdvance& advance);

}  // namespace Platform
