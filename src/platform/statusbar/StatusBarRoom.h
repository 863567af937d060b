// How a status bar's parts share its width and what each shows of its text: each part its share
// in percent; a part whose text needs less lends the rest to one that needs more. A text's
// blanks at its outer end (before a left-aligned text, after a right-aligned one) are a margin,
// not words: they give way before any part's letters do, and a text is cut with "…" only when
// its letters alone do not fit.
#pragma once

#include <QFont>
#include <QList>
#include <QString>

namespace Platform::StatusBarRoom {

struct Part {
  double percent = 0;
  int whole = 0;    // the width its whole text takes, its insets included; 0 for no text
  int letters = 0;  // the same without the blanks at its outer end
};

// Each part's width in a bar `total` wide, left to right; the last ends at the bar's end. With
// `first`, that part's text reads whole before any other's: the others give it their room, as
// much as it needs, and share what it leaves.
QList<int> Widths(int total, const QList<Part>& parts, qsizetype first = -1);

// Which of a part's forms (its text, then the same facts in fewer words) the bar shows, and
// whether the other parts give way to it: the first form that reads whole beside the others'
// letters; else the first that reads whole with the others giving way; else the last, cut.
struct Reading {
  qsizetype form = 0;
  bool othersGiveWay = false;
};
Reading ReadableForm(int total, const QList<Part>& parts, qsizetype part, const QList<Part>& forms);

// The blanks at a text's outer end for that alignment (0 left, 1 centred, 2 right): the leading
// ones of a left-aligned text, the trailing ones of a right-aligned one, none of a centred one.
qsizetype OuterBlanks(const QString& text, int alignment);
QString WithoutOuterBlanks(const QString& text, int alignment);

// The text in `room`: whole where it fits, else with as many of its outer blanks as fit beside
// its letters, else its letters cut with "…".
QString TextIn(const QString& text, int alignment, int room, const QFont& font);

}  // namespace Platform::StatusBarRoom
