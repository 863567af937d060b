/*
 * Works out the least width each laying of the head needs, takes the first in table order that
 * fits the window, and places the figures, help button, buttons and list top by it. All is
 * measured from the design rectangles in Head, which are only read; the rows a laying adds become
 * shifts down for what stands below. LayHead and SizeBesideOwner both go through LeastWidth, so
 * the laying chosen and the limit on the window's size rest on the same sums.
 */
#include "reconcile/ReconcileHead.h"

#include <algorithm>
#include <span>

#include "reconcile/ReconcileButtonRow.h"
#include "reconcile/ReconcileColumns.h"

namespace Reconcile {

namespace {

// Index of the first finishing button; the six before it keep to the left.
constexpr int kFinishFrom = 6;

int rightMargin(const Head& h) { return h.design.width() - (h.list.right() + 1); }

int gapAfter(const Head& h, size_t i) { return h.faces[i].gapAfter >= 0 ? h.faces[i].gapAfter : 6; }

// What the buttons from `from` to `to` (one past the last) need with their captions whole.
int rowNeed(const Head& h, size_t from, size_t to) {
  // Padding is left out, as it may give way: only captions, their ends and the gaps between
  // buttons count, with no gap after the last.
  int need = 0;
  for (size_t i = from; i < to; ++i) {
    need += h.faces[i].caption + h.faces[i].ends;
    if (i + 1 < to) need += gapAfter(h, i);
  }
  return need;
}

// The blank the design leaves between two figure boxes, and between a row of them and the row
// of buttons below.
int figureGap(const Head& h) { return h.figures[1].left() - h.figures[0].right() - 1; }
// A second row stands one box height plus the design's blank lower: boxes 40 high ending 10 above
// the buttons give 50, which keeps that blank above the moved buttons.
int figurePitch(const Head& h) {
  return h.figures[0].height() + (h.buttons[0].top() - h.figures[0].bottom() - 1);
}

}  // namespace

int LeastWidth(const Head& h, const HeadLaying& laying) {
  const int margin = rightMargin(h);
  // firstRow counts boxes, so the last one on that row has an index one less; the clamp keeps it
  // within the five.
  const int last = std::clamp(laying.firstRow, 1, 5) - 1;
  int least = h.figures[size_t(last)].right() + 1;
  least = std::max(least, laying.helpAtDesign ? h.help.right() + 1
                                              : h.figures[size_t(last)].right() + 1 + figureGap(h) +
                                                    h.help.width());
  const int left = h.list.left();
  if (laying.buttonsInTwo)
    least = std::max({least, left + rowNeed(h, 0, kFinishFrom), left + rowNeed(h, kFinishFrom, 8)});
  else
    least = std::max(least, left + rowNeed(h, 0, 8));
  least = std::max(least, h.hideCleared.left() + h.hideClearedLeast);
  return least + margin;
}

int LeastWidth(const Head& h) {
  // Each laying is tried, as nothing here binds a later one to need less than those before it.
  int least = LeastWidth(h, kHeadLayings[0]);
  for (const HeadLaying& laying : kHeadLayings) least = std::min(least, LeastWidth(h, laying));
  return least;
}

HeadPlaces LayHead(const Head& h, int width) {
  HeadPlaces out;
  out.laying = int(std::size(kHeadLayings)) - 1;
  out.fits = false;
  for (size_t k = 0; k < std::size(kHeadLayings); ++k)
    if (LeastWidth(h, kHeadLayings[k]) <= width) {
      out.laying = int(k);
      out.fits = true;
      break;
    }
  const HeadLaying& laying = kHeadLayings[size_t(out.laying)];
  const int left = h.list.left();
  const int right = width - rightMargin(h);

  const int first = std::clamp(laying.firstRow, 1, 5);
  const int down = first < 5 ? figurePitch(h) : 0;
  for (size_t i = 0; i < 5; ++i)
    out.figures[i] =
        int(i) < first ? h.figures[i] : h.figures[i - size_t(first)].translated(0, figurePitch(h));
  out.help = laying.helpAtDesign
                 ? h.help
                 : QRect(QPoint(right - h.help.width(), h.help.top()), h.help.size());

  const int pitch = h.selectAll.top() - h.buttons[0].top();
  // endsFrom counts within the part placed, not over all eight: 6 in a part of six leaves none for
  // the right end, 0 marks the whole part for it.
  const auto place = [&](size_t from, size_t to, size_t endsFrom, int shift) {
    const std::vector<ButtonPlace> row =
        ButtonRow(std::span(h.faces).subspan(from, to - from), endsFrom, left, right);
    for (size_t i = from; i < to; ++i)
      out.buttons[i] = QRect(row[i - from].left, h.buttons[i].top() + shift, row[i - from].width,
                             h.buttons[i].height());
  };
  if (laying.buttonsInTwo) {
    place(0, kFinishFrom, kFinishFrom, down);
    // The finishing buttons keep their design's line under the others: at the list's right end.
    place(kFinishFrom, 8, 0, down + pitch);
  } else {
    place(0, 8, kFinishFrom, down);
  }
  const int below = down + (laying.buttonsInTwo ? pitch : 0);
  out.selectAll = h.selectAll.translated(0, below);
  out.hideCleared = h.hideCleared.translated(0, below);
  out.hideCleared.setWidth(
      std::max(h.hideClearedLeast, std::min(h.hideCleared.width(), right - h.hideCleared.left())));
  out.listTop = h.list.top() + below;
  return out;
}

int LeastHeight(const Head& h, int width) {
  const int foot = h.design.height() - (h.list.bottom() + 1);
  return std::min(h.design.height(), LayHead(h, width).listTop + h.listLeast + foot);
}

QSize SizeBesideOwner(const Head& h, const QSize& wanted, const QSize& owner, const QSize& room) {
  // The width is settled first, as the height depends on the rows the head takes at that width.
  const int width = ExtentBesideOwner(LeastWidth(h), wanted.width(), owner.width(), room.width());
  return {width,
          ExtentBesideOwner(LeastHeight(h, width), wanted.height(), owner.height(), room.height())};
}

}  // namespace Reconcile
