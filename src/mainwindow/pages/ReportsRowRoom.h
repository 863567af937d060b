// How the reports page's rows of buttons give way (its options and each preview's outputs, the
// invoices page's preview's too): a
// button's design spare first, then its caption down to its least, the mark before its word and
// the word's first letter and "…" (a menu's mark after it kept), as the menus beside it do; only
// a row too short for every caption at its least leaves its last buttons out. A button a report
// needs (Generate report, Reset, Email) never leaves a row with room for it cut. The option row
// takes a second line for its buttons before it cuts a chooser's choice or a caption, where the
// report panel below has the height to give.
#pragma once

#include <QFontMetrics>
#include <QString>
#include <QVariant>
#include <algorithm>
#include <limits>
#include <span>
#include <vector>

#include "mainwindow/pages/ButtonBarRoom.h"
#include "platform/anchors/RowRoom.h"

namespace ReportsRowRoom {

// A button `design` wide whose whole caption is `caption` wide and `least` at its least, the
// face's `ends` beside it, `gap` after it (-1: the row's).
inline Platform::RowRoom::Control Button(int caption, int least, int ends, int design,
                                         int gap = -1) {
  return {caption, std::min(caption, least), ends, std::max(0, design - caption - ends), gap};
}

// The option row in `room`: its choosers, then its buttons from `buttonsFrom`. One line while
// every caption and chosen text reads whole in it, its padding given way first. Short of that the
// buttons take a second line of their own (`secondRoom` wide, from the page's left), the panel
// below moving down by `step`, where the panel (`panelHeight` beside one line) keeps its least
// height after it (`panelLeast`): each line then gives way by itself. A panel with no height to
// give keeps the one line, which gives way as every row does.
struct OptionRows {
  Platform::RowRoom::Fitted first;   // the first line: every control, or the choosers
  Platform::RowRoom::Fitted second;  // the buttons where they took a line of their own
  bool wrapped = false;
};
inline bool ReadsWhole(std::span<const Platform::RowRoom::Control> row,
                       const Platform::RowRoom::Fitted& f) {
  if (f.shown < int(row.size())) return false;
  for (size_t i = 0; i < row.size(); ++i)
    if (f.captions[i] < row[i].caption) return false;
  return true;
}
inline OptionRows FitOptionRows(std::span<const Platform::RowRoom::Control> row,
                                size_t buttonsFrom, int room, int secondRoom, int panelHeight,
                                int step, int panelLeast) {
  OptionRows out;
  out.first = Platform::RowRoom::GiveWay(row, 0, room);
  buttonsFrom = std::min(buttonsFrom, row.size());
  if (ReadsWhole(row, out.first) || buttonsFrom == 0 || buttonsFrom == row.size() ||
      panelHeight - step < panelLeast)
    return out;
  out.wrapped = true;
  out.first = Platform::RowRoom::GiveWay(row.first(buttonsFrom), 0, room);
  out.second = Platform::RowRoom::GiveWay(row.subspan(buttonsFrom), 0, secondRoom);
  return out;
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

// A preview's output buttons at the left of its top row, its toolbar after them (the reports'
// previews and the invoice's): each at its design while the toolbar keeps its page text whole
// beside them; short of that they give way as every row of the page does (Button above), the
// toolbar the rule's first so that it stays, the preview's frame its last pixel. Only a preview
// too narrow for every caption at its least leaves its last buttons out.
struct OutputButtons {
  // Its left margin, the buttons' widths and the gap after each (the last one's before the
  // toolbar).
  ButtonBarRoom::OutputRow designed;
  int leastLeft = 0, leastGap = 0;           // short of the design: the left margin, each gap
  std::vector<int> captions, leastCaptions;  // each button's caption whole and at its least
  int ends = 0;                              // the face beside a caption
};
struct FittedOutputs {
  std::vector<int> widths;    // each button's width; 0 for one left out
  std::vector<int> captions;  // the room each caption has (under its whole width it is cut)
  std::vector<int> lefts;     // each button's left edge, from the preview's
  int toolbarLeft = 0;        // where the toolbar starts, from the preview's left edge
};
inline FittedOutputs FitOutputs(const OutputButtons& row, int previewWidth, int pageTextToolbar,
                                int leastToolbar) {
  const size_t count = row.designed.widths.size();
  FittedOutputs out;
  if (ButtonBarRoom::RowWidth(row.designed) + pageTextToolbar <= previewWidth) {
    out.widths = row.designed.widths;
    out.captions.assign(count, std::numeric_limits<int>::max());
    int x = row.designed.left;
    for (size_t i = 0; i < count; ++i) {
      out.lefts.push_back(x);
      x += row.designed.widths[i] +
           (i < row.designed.gapsAfter.size() ? row.designed.gapsAfter[i] : 0);
    }
    out.toolbarLeft = ButtonBarRoom::RowWidth(row.designed);
    return out;
  }
  std::vector<Platform::RowRoom::Control> controls{{pageTextToolbar, leastToolbar, 0, 0}};
  for (size_t i = 0; i < count; ++i) {
    const int caption = std::min(row.captions[i], row.designed.widths[i] - row.ends);
    controls.push_back(
        Button(caption, std::min(caption, row.leastCaptions[i]), row.ends, row.designed.widths[i]));
  }
  const Platform::RowRoom::Fitted fitted =
      Platform::RowRoom::GiveWay(controls, row.leastGap, previewWidth - row.leastLeft - 1);
  const size_t shown = size_t(std::max(0, fitted.shown - 1));
  int x = row.leastLeft;
  for (size_t i = 0; i < count; ++i) {
    const int width = i < shown ? fitted.widths[i + 1] : 0;
    out.widths.push_back(width);
    out.captions.push_back(fitted.captions[i + 1]);
    out.lefts.push_back(x);
    if (i < shown) x += width + row.leastGap;
  }
  out.toolbarLeft = x;
  return out;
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
