// The entry's fields taking their room from the list's columns.
#include "ui/EntryFieldRoom.h"

#include <QHash>
#include <algorithm>
#include <functional>

namespace UI {

namespace {

// The widest cell a text shows (its need where its cells are not known).
int widestCell(const ColumnRoom& r) { return r.cells.isEmpty() ? r.need : r.cells.first(); }

// What a column gives down to while nothing it shows is cut the more: its blank beside its
// widest text, heading included.
int wholeFloor(const ColumnRoom& r, int width) {
  return r.kind == ColumnRoom::Kept ? width : std::max(r.need, r.narrowest);
}

// What a column gives down to while it shows every cell it showed: a figure's heading down to
// its first letter and "…" (never under its cells), a text's down to its widest cell.
int blankFloor(const ColumnRoom& r, int width) {
  switch (r.kind) {
    case ColumnRoom::Whole:
      return r.shortHeading > 0 ? r.shortHeading : width;
    case ColumnRoom::Text:
      return std::max({widestCell(r), r.shortHeading, r.narrowest});
    case ColumnRoom::Kept:
      break;
  }
  return width;
}

// What a text yielding its heading gives down to.
int yieldFloor(const ColumnRoom& r) {
  const int shortest = r.shortest > 0 ? r.shortest : r.emptyShortest > 0 ? r.emptyShortest
                                                                          : r.shortHeading;
  return std::max(shortest, r.narrowest);
}

// And at the last, as a list too narrow for them gives it: its first letters and "…".
int narrowestFloor(const ColumnRoom& r) {
  return std::max(r.narrowest > 0 ? r.narrowest : r.shortHeading, 1);
}

}  // namespace

QList<int> EntryFieldsTakeRoom(const QList<ColumnRoom>& rooms, const QList<int>& plain,
                               const QList<EntryField>& given, int available) {
  // A field whose taking of the texts' room depends on the list is decided here, from the list
  // as it stands: alone, without the texts, would it push the list sideways past what it held?
  QList<EntryField> fields = given;
  for (EntryField& f : fields) {
    if (!f.fromTextsWhereScrolls) continue;
    f.fromTextsWhereScrolls = false;
    if (f.fromTexts || !f.must || f.width <= 0) continue;
    const QList<int> alone = EntryFieldsTakeRoom(rooms, plain, {f}, available);
    qint64 used = 0, before = 0;
    for (const int width : alone) used += width;
    for (const int width : plain) before += width;
    f.fromTexts = used > std::max<qint64>(available, before);
  }
  QList<int> w = plain;
  const int count = int(std::min(rooms.size(), w.size()));
  // The widths the fields took: no column goes back under its field's.
  QHash<int, int> held;
  const auto floorOf = [&](int c, const std::function<int(const ColumnRoom&, int)>& floor) {
    return std::max(floor(rooms[c], w[c]), held.value(c, 0));
  };
  // Takes up to `wanted` for `to` from the columns `floor` lets give, the most above its floor
  // first, a point at a time; answers what it took.
  const auto take = [&](int to, int wanted, const std::function<bool(const ColumnRoom&)>& gives,
                        const std::function<int(const ColumnRoom&, int)>& floor) {
    int taken = 0;
    while (taken < wanted) {
      int best = -1, most = 0;
      for (int c = 0; c < count; ++c) {
        if (c == to || !gives(rooms[c])) continue;
        const int room = w[c] - floorOf(c, floor);
        if (room > most) {
          best = c;
          most = room;
        }
      }
      if (best < 0) break;
      --w[best];
      ++taken;
    }
    w[to] += taken;
    return taken;
  };
  const auto any = [](const ColumnRoom& r) { return r.kind != ColumnRoom::Kept; };
  // The room that shows nothing beside `to`: each column's beyond its widest whole text,
  // heading included.
  const auto blankRoom = [&](int to) {
    int room = 0;
    for (int c = 0; c < count; ++c)
      if (c != to && rooms[c].kind != ColumnRoom::Kept)
        room += std::max(0, w[c] - floorOf(c, wholeFloor));
    return room;
  };
  const auto figures = [](const ColumnRoom& r) { return r.kind == ColumnRoom::Whole; };
  const auto yields = [](const ColumnRoom& r) {
    return r.kind == ColumnRoom::Text && r.shares <= 0;
  };
  // The texts read first, and a text the user sized, where the entry's texts show their start.
  const bool fromTexts =
      std::any_of(fields.begin(), fields.end(), [](const EntryField& f) { return f.fromTexts; });
  const auto readFirst = [](const ColumnRoom& r) {
    return (r.kind == ColumnRoom::Text && r.shares > 0) ||
           (r.kind == ColumnRoom::Kept && r.floor >= 0);
  };
  // Down to its least (its heading at the least, no more than it needs); one the user sized
  // down to its heading.
  const auto leastFloor = [](const ColumnRoom& r, int width) {
    if (r.kind == ColumnRoom::Kept) return std::min(width, r.floor);
    return std::max({r.heading, std::min(r.need, r.least), r.narrowest});
  };
  const auto texts = [](const ColumnRoom& r) { return r.kind == ColumnRoom::Text; };
  // And, at the last, a text the user sized down to its first letters.
  const auto textsAndSized = [](const ColumnRoom& r) {
    return r.kind == ColumnRoom::Text || (r.kind == ColumnRoom::Kept && r.floor >= 0 && r.narrowest > 0);
  };
  // The fields that must read whole first, then the texts typed (the one nearest to whole
  // first: a category short by a few letters reads whole before a long payee takes the room),
  // then those offering values; else in the order given.
  QList<EntryField> ordered = fields;
  const auto typedLack = [&](const EntryField& f) {
    return f.typed - (f.column >= 0 && f.column < count ? w[f.column] : 0);
  };
  std::stable_sort(ordered.begin(), ordered.end(), [&](const EntryField& a, const EntryField& b) {
    if (a.must != b.must) return a.must;
    if ((a.typed > 0) != (b.typed > 0)) return a.typed > 0;
    return a.typed > 0 && typedLack(a) < typedLack(b);
  });
  for (const EntryField& f : std::as_const(ordered)) {
    if (f.column < 0 || f.column >= count) continue;
    int lacks = f.width - w[f.column];
    if (lacks <= 0) {
      held.insert(f.column, std::max(held.value(f.column, 0), f.width));
      continue;
    }
    int unused = 0;
    for (const int width : std::as_const(w)) unused += width;
    unused = std::max(0, available - unused);
    // A field that may scroll its text takes only room that shows nothing, never a text's
    // heading: what it holds is for values no row shows, and a heading cut for it reads as a
    // fault. And only enough to read whole: a few points more would leave it cut all the same.
    // But where the list already cuts the payees or categories, their field takes the figures'
    // room beyond their cells: an empty figure field keeps room for its column's figures, not
    // for its heading, beside a name being typed that is cut. (An investment's figure fields
    // read whole and hold their columns: its texts do not take.)
    const bool typedIn = !fromTexts && rooms[f.column].kind == ColumnRoom::Text &&
                         rooms[f.column].shares > 0 && w[f.column] < rooms[f.column].need;
    // A text being typed that its field cuts is a text that shows, whatever its column's rows
    // (a new payee longer than every listed one, a category typed over a column that had
    // nothing to show): it takes such room up to its own width.
    const int typedLacks = fromTexts ? 0 : std::min(lacks, f.typed - w[f.column]);
    const bool readsWhole = unused + blankRoom(f.column) >= lacks;
    if (!f.must && !readsWhole) {
      if (!typedIn && typedLacks <= 0) continue;
      int wanted = typedIn ? lacks : typedLacks;
      const int fromUnused = std::min(unused, wanted);
      w[f.column] += fromUnused;
      wanted -= fromUnused;
      if (typedLacks > 0) {
        wanted -= take(f.column, wanted, any, wholeFloor);
        // A text typed is read before the memos and tags beside it, which yield their room to
        // the payees as they do without the entry: their room beyond their widest cell, then
        // down to their shortest, before a figure's heading is cut for it.
        wanted -= take(f.column, wanted, yields, blankFloor);
        wanted -= take(f.column, wanted, yields, [](const ColumnRoom& r, int) { return yieldFloor(r); });
      }
      take(f.column, wanted, figures, blankFloor);
      held.insert(f.column, f.width);
      continue;
    }
    const int fromUnused = std::min(unused, lacks);
    w[f.column] += fromUnused;
    lacks -= fromUnused;
    // Room that shows nothing first, then the headings' beyond the cells.
    lacks -= take(f.column, lacks, any, wholeFloor);
    if (!f.must) {
      held.insert(f.column, f.width);
      continue;
    }
    // Tags and memos the list cuts already give down to their shortest before a figure's
    // heading: a heading cut by the entry beside a text that ends in "…" anyway reads as a
    // fault; the text cut a little more does not. (The payees and categories keep theirs: their
    // fields are the ones a person types in.)
    const auto cutAlready = [&](const ColumnRoom& r) {
      const qsizetype c = &r - rooms.constData();
      return c < plain.size() && plain[c] < r.need;
    };
    lacks -= take(f.column, lacks,
                  [&](const ColumnRoom& r) { return yields(r) && cutAlready(r); },
                  [](const ColumnRoom& r, int) { return yieldFloor(r); });
    if (fromTexts) {
      // The texts whose fields show their start give down to their least before a figure's
      // heading gives way: a heading cut beside a text holding more than its least reads as a
      // fault, a security ending in "…" does not.
      lacks -= take(f.column, lacks, texts, blankFloor);
      lacks -= take(f.column, lacks, readFirst, leastFloor);
    }
    lacks -= take(f.column, lacks, any, blankFloor);
    lacks -= take(f.column, lacks, yields, [](const ColumnRoom& r, int) { return yieldFloor(r); });
    // Never the texts read first: the payee and category fields over them are the ones a person
    // types in, and each keeps at least the room its column had without the entry.
    lacks -= take(f.column, lacks, yields, [](const ColumnRoom& r, int) { return narrowestFloor(r); });
    // Where their fields show their start, the texts read first go down to their first letters
    // before the list grows sideways.
    if (fromTexts)
      lacks -= take(f.column, lacks, textsAndSized,
                    [](const ColumnRoom& r, int) { return narrowestFloor(r); });
    // Past every text's least the list scrolls sideways to the rest.
    w[f.column] += std::max(0, lacks);
    held.insert(f.column, f.width);
  }
  return w;
}

}  // namespace UI
