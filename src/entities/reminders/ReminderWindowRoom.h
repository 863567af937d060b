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

// One control of the content as the narrowing sees it, in the content's coordinates: where it
// stands, the least width it may take (its place's own width where it never gives way), the
// box that holds it (an index into the same list, -1 for the content itself), the page of a
// stack it lies on (-1 for none: controls of two pages never show together, so they never meet)
// and whether it hangs on its box's right edge (it moves with it, whatever narrows beside it).
struct Piece {
  QRect at;
  int least = 0;
  int box = -1;
  int page = -1;
  bool hangs = false;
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
// no strip gives anything more.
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
  std::function<int(std::vector<QRect>&, int, int)> narrowLevel =
      [&](std::vector<QRect>& places, int level, int want) -> int {
    std::vector<int> members;
    for (int i = 0; i < n; ++i)
      if (pieces[size_t(i)].box == level) members.push_back(i);
    // What each box's own controls can give, and what it gave so far.
    std::vector<int> capacity(size_t(n), 0), narrowed(size_t(n), 0);
    for (const int i : members)
      if (holds[size_t(i)]) {
        std::vector<QRect> trial = places;
        capacity[size_t(i)] = narrowLevel(trial, i, INT_MAX / 4);
      }
    const auto moves = [&](int i, int x) {
      return pieces[size_t(i)].hangs || places[size_t(i)].left() >= x;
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
          if (!moving && c.right() >= x) {
            ++count;
            most = std::min<long long>(most, holds[size_t(i)]
                                                 ? capacity[size_t(i)] - narrowed[size_t(i)]
                                                 : c.width() - pieces[size_t(i)].least);
          }
          // The content, or the box, keeps its margins beyond its widest row and before its
          // first.
          if (!moving && c.right() < x) most = std::min<long long>(most, edgeRight - c.right());
          if (moving) most = std::min<long long>(most, c.left() - edgeLeft);
          if (moving || c.right() >= x) continue;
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
        } else if (places[size_t(i)].right() >= bestX) {
          places[size_t(i)].setRight(places[size_t(i)].right() - best);
          narrowed[size_t(i)] += best;
        }
      }
      given += best;
    }
    for (const int i : members)
      if (holds[size_t(i)] && narrowed[size_t(i)] > 0) narrowLevel(places, i, narrowed[size_t(i)]);
    return given;
  };
  out.given = narrowLevel(out.places, -1, lack);
  return out;
}

// The same down the content: a strip across it closed where it crosses only controls that may
// grow shorter and blanks taller than `leastGap` between controls one above the other.
inline Narrowed LoweredBy(std::vector<Piece> pieces, int lack, int leastGap) {
  const auto turn = [](const QRect& r) { return QRect(r.y(), r.x(), r.height(), r.width()); };
  for (Piece& p : pieces) {
    p.at = turn(p.at);
    p.hangs = false;
  }
  Narrowed out = NarrowedBy(pieces, lack, leastGap);
  for (QRect& r : out.places) r = turn(r);
  return out;
}

}  // namespace ReminderWindowRoom
