// How the reports page's rows of buttons give way (its options and each preview's outputs): a
// button's design spare first, then its caption down to its least, the mark before its word and
// the word's first letter and "…" (a menu's mark after it kept), as the menus beside it do; only
// a row too short for every caption at its least leaves its last buttons out. A button a report
// needs (Generate report, Reset, Email) never leaves a row with room for it cut.
#pragma once

#include <QFontMetrics>
#include <QString>
#include <QVariant>
#include <algorithm>

#include "platform/anchors/RowRoom.h"

namespace ReportsRowRoom {

// A button `design` wide whose whole caption is `caption` wide and `least` at its least, the
// face's `ends` beside it, `gap` after it (-1: the row's).
inline Platform::RowRoom::Control Button(int caption, int least, int ends, int design,
                                         int gap = -1) {
  return {caption, std::min(caption, least), ends, std::max(0, design - caption - ends), gap};
}

// A caption's parts: what comes before its first letter ("✓  "), its words, and a menu's mark
// after them (" ▾").
struct Caption {
  QString lead, words, mark;
};
inline Caption PartsOf(const QString& whole) {
  Caption c;
  qsizetype end = whole.size();
  if (const qsizetype arrow = whole.lastIndexOf(QChar(0x25BE)); arrow > 0) {
    end = arrow;
    while (end > 0 && whole.at(end - 1).isSpace()) --end;
    c.mark = whole.mid(end);
  }
  qsizetype start = 0;
  while (start < end && !whole.at(start).isLetterOrNumber()) ++start;
  c.lead = whole.left(start);
  c.words = whole.mid(start, end - start);
  return c;
}

// The caption at its least: its lead, its first letter and "…", its mark.
inline QString LeastCaption(const QString& whole) {
  const Caption c = PartsOf(whole);
  if (c.words.size() <= 1) return whole;
  return c.lead + c.words.left(1) + QChar(0x2026) + c.mark;
}

// The caption in `room`: whole where it fits, else its words cut with "…" beside its lead and
// mark, never under its least.
inline QString CaptionIn(const QString& whole, const QFontMetrics& metrics, int room) {
  if (metrics.horizontalAdvance(whole) <= room) return whole;
  const Caption c = PartsOf(whole);
  const int beside = metrics.horizontalAdvance(c.lead + c.mark);
  QString words = metrics.elidedText(c.words, Qt::ElideRight, std::max(0, room - beside));
  if (words.isEmpty() || words == QString(QChar(0x2026))) return LeastCaption(whole);
  return c.lead + words + c.mark;
}

// A button's whole caption: the one it was given, where the row has since shown it cut.
template <class Button>
QString WholeCaptionOf(const Button& b) {
  const QVariant shown = b.property("cwShownCaption");
  if (shown.isValid() && shown.toString() == b.text()) return b.property("cwWholeCaption").toString();
  return b.text();
}

// The button showing its whole caption `whole` in `room` (CaptionIn), its tooltip the whole
// caption where it is cut.
template <class Button>
void ShowCaptionIn(Button& b, const QString& whole, int room) {
  const QString shown = CaptionIn(whole, b.fontMetrics(), room);
  b.setProperty("cwWholeCaption", whole);
  b.setProperty("cwShownCaption", shown);
  if (b.text() != shown) b.setText(shown);
  // Only a tip this row gave is taken back.
  if (shown != whole) {
    b.setToolTip(whole.trimmed());
    b.setProperty("cwCutTip", true);
  } else if (b.property("cwCutTip").toBool()) {
    b.setToolTip(QString());
    b.setProperty("cwCutTip", false);
  }
}

}  // namespace ReportsRowRoom
