// The reminder window's room at the text size chosen: its boxes hold what their controls grew to,
// and the window shows its whole content where the screen has room for it, scrolling the rest.
#pragma once

#include <QRect>
#include <QSize>
#include <algorithm>
#include <climits>
#include <functional>
#include <vector>

namespace ReminderWindowRoom {

// A box grown by what the bounds of its controls went past their design's on the right and at
// the foot, so the margins it kept around them stay; never smaller.
inline QRect GrownToHold(const QRect& box, const QRect& before, const QRect& after) {
  return box.adjusted(0, 0, std::max(0, after.right() - before.right()),
                      std::max(0, after.bottom() - before.bottom()));
}

// The window's size for a content of `content` where the screen leaves `room` inside the window
// manager's frame: the content whole where it fits; else as much of it as the room holds, with
// a scroll bar (`bar` wide) along the side it scrolls, taken from the other side's room.
inline QSize WindowSize(const QSize& content, const QSize& room, int bar) {
  int width = std::min(content.width(), room.width());
  int height = std::min(content.height(), room.height());
  // A scroll bar on one side can make the other side scroll too.
  for (int pass = 0; pass < 2; ++pass) {
    const bool scrollsDown = content.height() > height;
    const bool scrollsAcross = content.width() > width;
    width = std::min(content.width() + (scrollsDown ? bar : 0), room.width());
    height = std::min(content.height() + (scrollsAcross ? bar : 0), room.height());
  }
  return {width, height};
}

// The room the content gives way to beside its owner (both the content's, without the window's
// frame and strip of buttons): the owner's where it is smaller than the screen's, so that a
// window opened from a small owner on a large screen is no larger than it: the content re-lays
// for it as for a screen that small (kReLayings) and scrolls down what it still lacks, taking
// more of the screen only where no laying of it fits the owner across.
inline QSize RoomBeside(const QSize& screen, const QSize& owner) { return screen.boundedTo(owner); }

// How the content re-lays where the screen, or a smaller owner, is short of its width even once
// every field, caption and blank gave what it can, the first that fits taken: the week's days in
// fewer columns, then the month's, then each kind's captions above their fields (CaptionsAbove)
// with the month's days in as many columns as then fit. The first is the design's (seven and
// eight, the captions beside their fields), kept wherever the owner holds it.
struct ReLaying {
  int week;
  int month;
  bool captionsAbove = false;
};
inline constexpr ReLaying kReLayings[] = {{7, 8},       {4, 8},       {4, 6},      {4, 4},
                                          {4, 8, true}, {4, 6, true}, {4, 4, true}};

// Boxes laid out row by row (`cells`, in reading order) re-laid in `columns` columns: box i in
// column i % columns of row i / columns, the first at the first box's place, each column as wide
// as its widest box and `gap` after the one before, each row `pitch` below the one above; every
// box keeps its size.
inline std::vector<QRect> InColumns(const std::vector<QRect>& cells, int columns, int pitch,
                                    int gap) {
  std::vector<QRect> out;
  if (cells.empty() || columns <= 0) return out;
  std::vector<int> widths(size_t(columns), 0);
  for (size_t i = 0; i < cells.size(); ++i)
    widths[i % size_t(columns)] = std::max(widths[i % size_t(columns)], cells[i].width());
  std::vector<int> lefts(size_t(columns), cells.front().left());
  for (size_t c = 1; c < size_t(columns); ++c) lefts[c] = lefts[c - 1] + widths[c - 1] + gap;
  for (size_t i = 0; i < cells.size(); ++i)
    out.push_back(QRect(lefts[i % size_t(columns)],
                        cells.front().top() + int(i / size_t(columns)) * pitch, cells[i].width(),
                        cells[i].height()));
  return out;
}

// A control of a page as the captions' re-lay sees it: where it stands, whether it is a caption
// (drawn from its right edge, before the control it names), the width of its text, and whether
// it widens (a field) or keeps its width (a button) where its row ends at the page's right edge.
struct RowPiece {
  QRect at;
  bool caption = false;
  int text = 0;
  bool widens = true;
};

// The page with each caption above the control it names instead of beside it: the controls
// standing side by side in one row (their heights overlapping) become columns from the row's
// first left, each as wide as its control or its caption's text, whichever is wider, and `gap`
// after the one before; the captions take a line of their own at the row's top, as high as its
// highest, and the controls stand `below` under it; every row lower moves down by the lines
// added above it. The last control of a row that ended at the page's right edge ends at the new
// one (the widest row's end), a field by widening, a button by moving. The captions' new places
// are their texts' (to be drawn from their left).
inline std::vector<QRect> CaptionsAbove(const std::vector<RowPiece>& pieces, int gap, int below) {
  const size_t n = pieces.size();
  std::vector<QRect> out(n);
  std::vector<size_t> order(n);
  for (size_t i = 0; i < n; ++i) order[i] = i;
  std::sort(order.begin(), order.end(), [&](size_t a, size_t b) {
    return pieces[a].at.top() < pieces[b].at.top() ||
           (pieces[a].at.top() == pieces[b].at.top() && pieces[a].at.left() < pieces[b].at.left());
  });
  std::vector<std::vector<size_t>> rows;
  int rowBottom = INT_MIN;
  for (const size_t i : order) {
    if (rows.empty() || pieces[i].at.top() > rowBottom) {
      rows.emplace_back();
      rowBottom = INT_MIN;
    }
    rows.back().push_back(i);
    rowBottom = std::max(rowBottom, pieces[i].at.bottom());
  }
  int oldRight = INT_MIN;
  for (const RowPiece& p : pieces) oldRight = std::max(oldRight, p.at.right());
  int shift = 0, newRight = INT_MIN;
  std::vector<size_t> lasts;
  for (std::vector<size_t>& row : rows) {
    std::sort(row.begin(), row.end(),
              [&](size_t a, size_t b) { return pieces[a].at.left() < pieces[b].at.left(); });
    int top = INT_MAX, left = INT_MAX, line = 0;
    for (const size_t i : row) {
      top = std::min(top, pieces[i].at.top());
      left = std::min(left, pieces[i].at.left());
      if (pieces[i].caption) line = std::max(line, pieces[i].at.height());
    }
    const int down = line > 0 ? line + below : 0;
    int cursor = left;
    for (size_t k = 0; k < row.size(); ++k) {
      const RowPiece& p = pieces[row[k]];
      if (p.caption) {
        out[row[k]] = QRect(cursor, top + shift, p.text, p.at.height());
        int wide = p.text;
        if (k + 1 < row.size() && !pieces[row[k + 1]].caption) {
          const RowPiece& named = pieces[row[++k]];
          out[row[k]] = QRect(QPoint(cursor, named.at.top() + shift + down), named.at.size());
          wide = std::max(wide, named.at.width());
        }
        cursor += wide + gap;
      } else {
        out[row[k]] = QRect(QPoint(cursor, p.at.top() + shift + down), p.at.size());
        cursor += p.at.width() + gap;
      }
      newRight = std::max(newRight, out[row[k]].right());
    }
    if (pieces[row.back()].at.right() >= oldRight - 1) lasts.push_back(row.back());
    shift += down;
  }
  for (const size_t i : lasts) {
    if (pieces[i].caption) continue;
    if (pieces[i].widens)
      out[i].setRight(newRight);
    else
      out[i].moveRight(newRight);
  }
  return out;
}

// A row of two fields with the second's caption standing between them (a chooser of names, then
// "Number:" and its box), within the span from the first's left to the second's right.
struct SharedRow {
  QRect first, caption, second;
};

// The row shared by its fields' needs, the caption standing in its own place: the caption
// (`captionText` wide, drawn from its right) ends `captionGap` before the second and begins at
// least `gap` after the first, so the three never meet. The span from the first's left to the
// second's right is handed out in turn, each taking what is left up to its claim: the first its
// least (`firstLeast`, its name then cut in its own box), the second its least (`secondLeast`,
// what it shows), the first its widest row (`firstNeed`), the second its widest row
// (`secondNeed`), then each its own width as it stands; what is still left stays blank before
// the caption. So the second keeps its widest row whole only where that cuts no name of the
// first, and a span too short cuts the first to its least before the second goes under its own.
inline SharedRow ShareRow(const QRect& first, const QRect& caption, const QRect& second,
                          int firstNeed, int firstLeast, int secondNeed, int secondLeast,
                          int captionText, int gap, int captionGap) {
  SharedRow out{first, caption, second};
  const int beside = gap + captionText + captionGap;
  const int want = std::max(first.width(), firstNeed);
  int left = std::max(0, second.right() + 1 - first.left() - beside);
  int firstWidth = 0, secondWidth = 0;
  const auto claim = [&](int& width, int upTo) {
    const int taken = std::clamp(upTo - width, 0, left);
    width += taken;
    left -= taken;
  };
  // The second never vanishes, however short the span.
  claim(secondWidth, 1);
  claim(firstWidth, std::min(want, firstLeast));
  claim(secondWidth, secondLeast);
  claim(firstWidth, firstNeed);
  claim(secondWidth, secondNeed);
  claim(firstWidth, want);
  claim(secondWidth, second.width());
  const int secondLeft = second.right() + 1 - secondWidth;
  out.first.setWidth(firstWidth);
  out.second.setLeft(secondLeft);
  const int captionRight = secondLeft - captionGap - 1;
  out.caption.setRight(captionRight);
  out.caption.setLeft(std::min(std::max(caption.left(), out.first.right() + 1 + gap),
                               captionRight + 1 - captionText));
  return out;
}

// A row to share as ShareRow shares it, with its fields' needs.
struct RowToShare {
  QRect first, caption, second;
  int firstNeed = 0, firstLeast = 0, secondNeed = 0, secondLeast = 0;
  int captionText = 0, gap = 0, captionGap = 0;
};

inline SharedRow ShareRow(const RowToShare& row) {
  return ShareRow(row.first, row.caption, row.second, row.firstNeed, row.firstLeast, row.secondNeed,
                  row.secondLeast, row.captionText, row.gap, row.captionGap);
}

// How much wider the row's span must be for ShareRow to give its first its widest row whole
// beside the second at its least (never under the one point it always keeps).
inline int ShareRowLack(const RowToShare& row) {
  const int span = row.second.right() + 1 - row.first.left();
  const int need =
      row.firstNeed + row.gap + row.captionText + row.captionGap + std::max(1, row.secondLeast);
  return std::max(0, need - span);
}

// What a row that lacks `lack` across takes: first the blank beside its page (`pageBlank`,
// where a wider page of the same stack leaves one), then the blank beside the box that holds
// the stack (`boxBlank`, where a wider box below leaves one), then the window's width, up to
// what the room beside the owner and on the screen still leaves it (`spare`). Never less than
// nothing, so a window never narrows for a row that lacks nothing.
struct Widening {
  int page = 0;
  int box = 0;
  int window = 0;
};
inline Widening WideningFor(int lack, int pageBlank, int boxBlank, int spare) {
  Widening out;
  out.page = std::clamp(lack, 0, std::max(0, pageBlank));
  out.box = std::clamp(lack - out.page, 0, std::max(0, boxBlank));
  out.window = std::clamp(lack - out.page - out.box, 0, std::max(0, spare));
  return out;
}

// A page `by` wider: the last control of each row (controls side by side, their heights
// overlapping) that ends at the page's widest row's end ends `by` further on, a field by
// widening, a button by moving; every other control keeps its place.
inline std::vector<QRect> WidenedRows(const std::vector<RowPiece>& pieces, int by) {
  std::vector<QRect> out;
  for (const RowPiece& p : pieces) out.push_back(p.at);
  if (by <= 0 || pieces.empty()) return out;
  int pageRight = INT_MIN;
  for (const RowPiece& p : pieces) pageRight = std::max(pageRight, p.at.right());
  for (size_t i = 0; i < pieces.size(); ++i) {
    const QRect& at = pieces[i].at;
    if (pieces[i].caption || at.right() < pageRight - 1) continue;
    bool last = true;
    for (size_t j = 0; j < pieces.size() && last; ++j)
      if (j != i && pieces[j].at.top() <= at.bottom() && at.top() <= pieces[j].at.bottom() &&
          pieces[j].at.left() > at.left())
        last = false;
    if (!last) continue;
    if (pieces[i].widens)
      out[i].setRight(at.right() + by);
    else
      out[i].translate(by, 0);
  }
  return out;
}

// A chooser on a page widened to show its widest row whole (`need`, its frame and arrow with
// it): every control standing right of it (its left past the chooser's right) moves right by
// what the chooser lacks, so the gap before them and their columns stay and none of them
// narrows. Where the page's rows then end past `rowsRight` (the end of the widest rows of its
// stack), the stack grows by as much; the box holding the stack takes that first from the blank
// it leaves beyond the stack (`boxBlank`, over the margin it keeps) and grows by the rest.
struct WidenedChooser {
  std::vector<QRect> places;  // in the order of the page given
  int stackGrows = 0;
  int boxGrows = 0;
};
inline WidenedChooser WidenChooser(const std::vector<QRect>& page, size_t chooser, int need,
                                   int rowsRight, int boxBlank) {
  WidenedChooser out{page};
  if (chooser >= page.size()) return out;
  const QRect at = page[chooser];
  const int lack = need - at.width();
  if (lack <= 0) return out;
  int right = INT_MIN;
  for (size_t i = 0; i < page.size(); ++i) {
    if (i == chooser)
      out.places[i].setWidth(need);
    else if (page[i].left() > at.right())
      out.places[i].translate(lack, 0);
    right = std::max(right, out.places[i].right());
  }
  out.stackGrows = std::max(0, right - rowsRight);
  out.boxGrows = std::max(0, out.stackGrows - std::max(0, boxBlank));
  return out;
}

// One control of the content as the narrowing sees it, in the content's coordinates: where it
// stands, the least width it may take (its place's own width where it never gives way), the
// box that holds it (an index into the same list, -1 for the content itself), the page of a
// stack it lies on (-1 for none: controls of two pages never show together, so they never meet)
// whether it hangs on its box's right edge (it moves with it, whatever narrows beside it), and
// whether it stretches to what hangs there (its right edge moves with it, down to its least).
struct Piece {
  QRect at;
  int least = 0;
  int box = -1;
  int page = -1;
  bool hangs = false;
  bool stretches = false;
};

struct Narrowed {
  std::vector<QRect> places;  // in the order of the pieces given
  int given = 0;              // how much narrower the content became (at most the lack)
};

// The content narrowed by `lack` where it has room to give. Within the content, and within each
// box for what the box gives, a strip is closed down the whole of it where it crosses only
// controls that may narrow (a field wider than its least, a caption wider than its text, a box
// whose own controls can give) and blanks wider than `leastGap` between controls side by side;
// what stands right of the strip, and what hangs on the right edge, moves left by it and what
// crosses it narrows, so columns stay columns and every box keeps its margins around what it
// holds. The strip that narrows the fewest controls is closed first (a field beside shorter rows
// before the fields of every row), the one that gives most of those, until the lack is met or
// no strip gives anything more. The pages of a stack give way each on its own, as much as the
// page that gives least.
inline Narrowed NarrowedBy(const std::vector<Piece>& pieces, int lack, int leastGap) {
  Narrowed out;
  for (const Piece& p : pieces) out.places.push_back(p.at);
  const int n = int(pieces.size());
  const auto inside = [&](int inner, int outer) {
    for (int b = pieces[size_t(inner)].box; b >= 0; b = pieces[size_t(b)].box)
      if (b == outer) return true;
    return false;
  };
  std::vector<bool> holds(size_t(n), false);
  for (const Piece& p : pieces)
    if (p.box >= 0) holds[size_t(p.box)] = true;
  constexpr int kEveryPage = INT_MIN;
  std::function<int(std::vector<QRect>&, int, int, int)> narrowLevel =
      [&](std::vector<QRect>& places, int level, int want, int page) -> int {
    std::vector<int> members;
    for (int i = 0; i < n; ++i)
      if (pieces[size_t(i)].box == level && (page == kEveryPage || pieces[size_t(i)].page == page))
        members.push_back(i);
    // A stack's pages never show together: each gives way on its own, a page narrower than the
    // widest with the blank beyond it first, and the stack gives what its least giving page does.
    if (page == kEveryPage) {
      std::vector<int> pageIds;
      bool stacked = !members.empty();
      int right = INT_MIN;
      for (const int i : members) {
        const int p = pieces[size_t(i)].page;
        if (p < 0) stacked = false;
        if (std::find(pageIds.begin(), pageIds.end(), p) == pageIds.end()) pageIds.push_back(p);
        right = std::max(right, places[size_t(i)].right());
      }
      if (stacked && pageIds.size() > 1) {
        std::vector<int> beyond;
        int most = want;
        for (const int p : pageIds) {
          int pageRight = INT_MIN;
          for (const int i : members)
            if (pieces[size_t(i)].page == p)
              pageRight = std::max(pageRight, places[size_t(i)].right());
          beyond.push_back(right - pageRight);
          std::vector<QRect> trial = places;
          most = std::min<long long>(
              most, (long long)beyond.back() + narrowLevel(trial, level, INT_MAX / 4, p));
        }
        for (size_t k = 0; k < pageIds.size(); ++k)
          if (most > beyond[k]) narrowLevel(places, level, most - beyond[k], pageIds[k]);
        return most;
      }
    }
    // What each box's own controls can give, and what it gave so far.
    std::vector<int> capacity(size_t(n), 0), narrowed(size_t(n), 0);
    for (const int i : members)
      if (holds[size_t(i)]) {
        std::vector<QRect> trial = places;
        capacity[size_t(i)] = narrowLevel(trial, i, INT_MAX / 4, kEveryPage);
      }
    const auto moves = [&](int i, int x) {
      return pieces[size_t(i)].hangs || places[size_t(i)].left() >= x;
    };
    // A control that stretches to what hangs beside it narrows by every strip right of its left.
    const auto crosses = [&](int i, int x) {
      return places[size_t(i)].right() >= x || pieces[size_t(i)].stretches;
    };
    const auto meet = [&](int a, int b) {
      if (pieces[size_t(a)].page >= 0 && pieces[size_t(b)].page >= 0 &&
          pieces[size_t(a)].page != pieces[size_t(b)].page)
        return false;
      const QRect &x = places[size_t(a)], &y = places[size_t(b)];
      return x.top() <= y.bottom() && y.top() <= x.bottom();
    };
    int given = 0;
    while (given < want) {
      int edgeLeft = INT_MAX, edgeRight = INT_MIN;
      for (const int i : members) {
        edgeLeft = std::min(edgeLeft, places[size_t(i)].left());
        edgeRight = std::max(edgeRight, places[size_t(i)].right());
      }
      // How much a strip at x may close, and how many controls it narrows.
      const auto closable = [&](int x, int& count) {
        long long most = want - given;
        count = 0;
        for (const int i : members) {
          const QRect& c = places[size_t(i)];
          const bool moving = moves(i, x);
          if (!moving && crosses(i, x)) {
            ++count;
            most = std::min<long long>(most, holds[size_t(i)]
                                                 ? capacity[size_t(i)] - narrowed[size_t(i)]
                                                 : c.width() - pieces[size_t(i)].least);
          }
          // The content, or the box, keeps its margins beyond its widest row and before its
          // first.
          if (!moving && !crosses(i, x)) most = std::min<long long>(most, edgeRight - c.right());
          if (moving) most = std::min<long long>(most, c.left() - edgeLeft);
          if (moving || crosses(i, x)) continue;
          for (const int j : members)
            if (j != i && moves(j, x) && places[size_t(j)].left() > c.right() && meet(i, j))
              most = std::min<long long>(most, places[size_t(j)].left() - c.right() - 1 - leastGap);
        }
        return int(std::max<long long>(0, most));
      };
      int bestX = -1, best = 0, fewest = INT_MAX;
      for (const int i : members) {
        if (pieces[size_t(i)].hangs) continue;
        const QRect& c = places[size_t(i)];
        for (const int x : {c.left() + 1, c.right(), c.right() + 1 + leastGap}) {
          int count = 0;
          const int d = closable(x, count);
          if (d <= 0) continue;
          if (count < fewest || (count == fewest && (d > best || (d == best && x > bestX)))) {
            fewest = count;
            best = d;
            bestX = x;
          }
        }
      }
      if (best <= 0) break;
      for (const int i : members) {
        if (moves(i, bestX)) {
          places[size_t(i)].translate(-best, 0);
          for (int j = 0; j < n; ++j)
            if (inside(j, i)) places[size_t(j)].translate(-best, 0);
        } else if (crosses(i, bestX)) {
          places[size_t(i)].setRight(places[size_t(i)].right() - best);
          narrowed[size_t(i)] += best;
        }
      }
      given += best;
    }
    for (const int i : members)
      if (holds[size_t(i)] && narrowed[size_t(i)] > 0)
        narrowLevel(places, i, narrowed[size_t(i)], kEveryPage);
    return given;
  };
  out.given = narrowLevel(out.places, -1, lack, kEveryPage);
  return out;
}

// The same down the content: a strip across it closed where it crosses only controls that may
// grow shorter and blanks taller than `leastGap` between controls one above the other.
inline Narrowed LoweredBy(std::vector<Piece> pieces, int lack, int leastGap) {
  const auto turn = [](const QRect& r) { return QRect(r.y(), r.x(), r.height(), r.width()); };
  for (Piece& p : pieces) {
    p.at = turn(p.at);
    p.hangs = false;
    p.stretches = false;
  }
  Narrowed out = NarrowedBy(pieces, lack, leastGap);
  for (QRect& r : out.places) r = turn(r);
  return out;
}

}  // namespace ReminderWindowRoom
