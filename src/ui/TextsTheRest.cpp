// The no-figure-cut rule itself: the columns' roles and widths in, the widths out, a pure
// function in named steps, one for each tier of what the texts are given.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numeric>
#include <utility>
#include <vector>

#include "ui/FigureWidths.h"

namespace UI {

namespace {

// Takes `amount` off the widths of `from`, each giving by what it has to spare (`spare`), what
// the division leaves from the first that still has some. Answers what was taken (no more than
// they spare together).
template <typename Spare>
qint64 takeBack(QList<int>& widths, const std::vector<qsizetype>& from, qint64 amount,
                const Spare& spare) {
  std::vector<qint64> own(from.size());
  qint64 pool = 0;
  for (size_t k = 0; k < from.size(); ++k) pool += own[k] = std::max<qint64>(0, spare(from[k]));
  amount = std::min(std::max<qint64>(0, amount), pool);
  qint64 off = 0;
  for (size_t k = 0; k < from.size(); ++k) {
    const qint64 part = pool > 0 ? amount * own[k] / pool : 0;
    widths[from[k]] -= int(part);
    own[k] -= part;
    off += part;
  }
  for (size_t k = 0; k < from.size() && off < amount; ++k) {
    const qint64 more = std::min(own[k], amount - off);
    widths[from[k]] -= int(more);
    off += more;
  }
  return amount;
}

bool yields(const ColumnRoom& c) { return c.shares <= 0 && c.shortest > 0; }

// A column the user sized (or dragged now): it takes its room from the texts to its right.
bool sizedByTheUser(const ColumnRoom& c) {
  return c.kind != ColumnRoom::Text && c.floor >= 0 && !c.givesFirst;
}

// A text's heading, or its shortest where it yields: what a drag never takes; right of a
// column the user sized, its heading's first letter and "…".
int headingLeast(const ColumnRoom& c, bool rightOfASized) {
  const int heading = std::max(0, c.heading);
  const int least = yields(c) ? std::min(heading, c.shortest) : heading;
  return rightOfASized && c.shortHeading > 0 ? std::min(least, c.shortHeading) : least;
}

// One run of the rule: the widths as they are given, the room left and the texts' wants.
class TextsFit {
 public:
  TextsFit(const QList<ColumnRoom>& columns, int available)
      : c(columns),
        widths(columns.size(), 0),
        room(std::max(0, available)),
        extra(size_t(columns.size()), 0),
        lent(size_t(columns.size()), 0) {
    for (qsizetype i = 0; i < c.size(); ++i)
      if (sizedByTheUser(c[i])) {
        firstSized = i;
        break;
      }
    for (const ColumnRoom& room : c) {
      cellsDecide = cellsDecide || room.cellsDecide;
      roomBeyondWholeMoves = roomBeyondWholeMoves || room.cellsDecide || room.roomBeyondWholeMoves;
    }
    headingsBeforeCells = roomBeyondWholeMoves;
  }

  QList<int> run() {
    share();
    keepTheRowsFirstLetters();
    return widths;
  }

 private:
  QList<int> share() {
    placeKeptAndWhole();
    if (texts.empty()) return widths;
    takeBackTheLeasts();
    if (shortOfTheHeadings()) {
      shareTheHeadings();
      // With nothing to read the headings stay cut alike.
      if (nothingToRead()) return widths;
      // However short the headings were, a column with nothing to show keeps no more than its
      // first letter and "…" beside a cut payee (a card's deposits at the larger text).
      for (const qsizetype i : texts) extra[size_t(i)] = std::max(0, c[i].need - widths[i]);
      giveTheEmptiesRoom();
      return widths;
    }
    giveTheHeadings();
    if (extras <= room) {
      giveEveryTextWhole();
      return widths;
    }
    giveTheLeasts();
    giveTheClaims();
    shareWithTheFiguresHeadings();
    giveTheEmptiesRoom();
    // What the empty columns gave may bring a text within reach of the figures' headings.
    makeWholeWithTheFiguresHeadings();
    // Room that showed nothing, once it is where it makes something whole, may open a trade
    // that makes more whole again (a figure's heading whole by it leaves the memo it had made
    // whole its own room to trade): the three go on while they change the widths. Each makes
    // more cells whole, so they end; the bound only guards that.
    // A text read first short of its claim holds back the others' steps short of whole; where
    // it weighs by the cells instead (one long account name cut in one row beside the tags of
    // many) and that leaves fewer cells cut, that layout stands.
    // (A figure's heading it cuts beyond those the held trade cuts keeps the held one: such a
    // heading yields only for a text it makes whole.)
    const TradeState start = state();
    tradeWhileItMakesMoreWhole();
    const TradeState held = state();
    const qint64 cutHeld = cellsCut(), headingsHeld = figuresHeadingsCut();
    restore(start);
    claimWeighsCells = true;
    tradeWhileItMakesMoreWhole();
    claimWeighsCells = false;
    if (cellsCut() >= cutHeld || figuresHeadingsCut() > headingsHeld) restore(held);
    settleWhatShowsNothing();
    return widths;
  }

  void tradeWhileItMakesMoreWhole() {
    for (int round = 0; round < 8; ++round) {
      const QList<int> before = widths;
      tradeByCells();
      // A trade may leave a text short by less than what the figures' headings hold.
      makeWholeWithTheFiguresHeadings();
      if (!roomBeyondWholeMoves) break;
      giveWhatShowsNothingWhereItMakesSomethingWhole();
      if (widths == before) break;
    }
  }

  struct TradeState {
    QList<int> widths;
    qint64 room;
    std::vector<qint64> extra, lent;
    qint64 extras, headings;
  };
  TradeState state() const { return {widths, room, extra, lent, extras, headings}; }
  void restore(const TradeState& s) {
    widths = s.widths;
    room = s.room;
    extra = s.extra;
    lent = s.lent;
    extras = s.extras;
    headings = s.headings;
  }

  // The cells the widths cut, of the texts whose cells are known, and the figures' headings cut.
  qint64 cellsCut() const {
    qint64 cut = figuresHeadingsCut();
    for (qsizetype i = 0; i < c.size(); ++i)
      if (c[i].kind == ColumnRoom::Text) {
        for (const int cell : c[i].cells) cut += cell > widths[i] ? 1 : 0;
        if (!c[i].cells.isEmpty() && c[i].heading > widths[i]) ++cut;
      }
    return cut;
  }
  qint64 figuresHeadingsCut() const {
    qint64 cut = 0;
    for (qsizetype i = 0; i < c.size(); ++i)
      if (c[i].kind == ColumnRoom::Whole && c[i].floor < 0 && c[i].shortHeading > 0) {
        const int need = c[i].most > 0 ? std::min(c[i].need, c[i].most) : c[i].need;
        if (widths[i] < need) ++cut;
      }
    return cut;
  }

  // Last, a text whose rows' first letters lie past its width takes them: from what the texts
  // that yield hold above their shortest and the figures' headings beyond their cells, then
  // beyond the list, which scrolls sideways.
  void keepTheRowsFirstLetters() {
    std::vector<qsizetype> yielding = figuresHeadings();
    for (const qsizetype i : texts)
      if (yields(c[i])) yielding.push_back(i);
    for (const qsizetype i : texts) {
      const qint64 lack = c[i].rowsFirstLetters - widths[i];
      if (lack <= 0) continue;
      std::vector<qsizetype> others;
      for (const qsizetype k : yielding)
        if (k != i) others.push_back(k);
      takeBack(widths, others, lack, [&](qsizetype k) { return yieldingRoom(k); });
      widths[i] = c[i].rowsFirstLetters;
    }
  }

  const QList<ColumnRoom>& c;
  QList<int> widths;
  qint64 room;
  std::vector<qsizetype> texts;
  // What each text needs beyond the width it has, and all of that together.
  std::vector<qint64> extra;
  qint64 extras = 0;
  // What the figures' headings lent each text to make it whole.
  std::vector<qint64> lent;
  qint64 headings = 0;
  qsizetype firstSized = -1;
  // ColumnRoles::cellsDecide.
  bool cellsDecide = false;
  // ColumnRoles::roomBeyondWholeMoves, or cellsDecide.
  bool roomBeyondWholeMoves = false;
  // Where room moves to make something whole, a figure's heading reads whole before a text
  // keeps room for its cells beyond what it keeps before the headings.
  bool headingsBeforeCells = false;
  // Whether a text read first short of its claim holds back another's step short of whole only
  // where the same room would make as many of its own cells whole.
  bool claimWeighsCells = false;

  bool rightOfASized(qsizetype i) const { return firstSized >= 0 && i > firstSized; }
  int headingLeastOf(qsizetype i) const { return headingLeast(c[i], rightOfASized(i)); }
  // The least a text keeps before a column the user sized takes more: its heading (its
  // shortest where it yields, its heading's first letter and "…" right of a column the user
  // sized), and its `least` where it has one, no more than it needs.
  int textLeast(qsizetype i) const {
    return std::max(headingLeastOf(i), std::min(c[i].need, c[i].least));
  }
  // A text right of a column the user sized that may go under its heading for it.
  bool givesForADrag(qsizetype i) const {
    return !yields(c[i]) && rightOfASized(i) && c[i].shortHeading > 0 &&
           c[i].shortHeading < c[i].heading;
  }

  qint64 weightOf(qsizetype i) const { return qint64(std::max(1, c[i].width)); }
  // What a yielding heading has above its shortest: a text's, or a figure's beyond its cells.
  qint64 yieldingRoom(qsizetype i) const {
    return widths[i] - (c[i].kind == ColumnRoom::Text ? c[i].shortest : c[i].shortHeading);
  }
  // The figures whose headings are wider than their cells: that room yields as a memo's
  // heading does (a mostly empty withdrawal beside cut payees), never a figure's own.
  std::vector<qsizetype> figuresHeadings() const {
    std::vector<qsizetype> out;
    for (qsizetype i = 0; i < c.size(); ++i)
      if (c[i].kind == ColumnRoom::Whole && c[i].floor < 0 && c[i].shortHeading > 0 &&
          widths[i] > c[i].shortHeading)
        out.push_back(i);
    return out;
  }

  // Divides `amount` among `among` by their weights; what the division leaves goes to the last.
  template <typename Weight>
  void shareOut(const std::vector<qsizetype>& among, qint64 amount, const Weight& weight) {
    qint64 weights = 0, given = 0;
    for (const qsizetype i : among) weights += weight(i);
    for (const qsizetype i : among) {
      const qint64 part = amount * weight(i) / weights;
      widths[i] += int(part);
      given += part;
    }
    widths[among.back()] += int(amount - given);
  }

  // Kept columns keep their widths and whole ones take their needs (up to their bounds).
  void placeKeptAndWhole() {
    for (qsizetype i = 0; i < c.size(); ++i) {
      if (c[i].kind == ColumnRoom::Text) {
        texts.push_back(i);
        continue;
      }
      const int need = c[i].most > 0 ? std::min(c[i].need, c[i].most) : c[i].need;
      widths[i] = std::max(0, c[i].kind == ColumnRoom::Kept ? c[i].width : need);
      room -= widths[i];
    }
  }

  // What the texts lack of their headings comes back from the columns the user sized (a
  // dragged column takes its room from the texts, down to their headings, never from a #
  // beside it); what they lack beyond that of their least from the columns that give way by
  // their part (a register's #) first, then from those the user sized.
  void takeBackTheLeasts() {
    qint64 lackOfHeadings = -room;
    for (const qsizetype i : texts) lackOfHeadings += headingLeastOf(i);
    // A drag takes first from the figures to its right that have nothing to show.
    if (lackOfHeadings > 0 && firstSized >= 0) {
      const qint64 lent = lendTheEmpties(lackOfHeadings, firstSized);
      room += lent;
      lackOfHeadings -= lent;
      // Then from what the figures' headings take beyond their cells.
      const qint64 headingsLent = takeBack(widths, figuresHeadings(), lackOfHeadings,
                                           [&](qsizetype i) { return yieldingRoom(i); });
      room += headingsLent;
      lackOfHeadings -= headingsLent;
    }
    if (lackOfHeadings > 0) {
      std::vector<qsizetype> sized;
      for (qsizetype i = 0; i < c.size(); ++i)
        if (c[i].kind != ColumnRoom::Text && c[i].floor >= 0 && !c[i].givesFirst)
          sized.push_back(i);
      room += takeBack(widths, sized, lackOfHeadings,
                       [&](qsizetype i) { return widths[i] - c[i].floor; });
    }
    qint64 lack = -room;
    for (const qsizetype i : texts) lack += textLeast(i);
    for (const bool first : {true, false}) {
      std::vector<qsizetype> sized;
      for (qsizetype i = 0; i < c.size(); ++i)
        if (c[i].kind != ColumnRoom::Text && c[i].floor >= 0 && c[i].givesFirst == first)
          sized.push_back(i);
      if (lack <= 0 || sized.empty()) continue;
      const qint64 taken =
          takeBack(widths, sized, lack, [&](qsizetype i) { return widths[i] - c[i].floor; });
      room += taken;
      lack -= taken;
    }
  }

  bool shortOfTheHeadings() {
    headings = 0;
    for (const qsizetype i : texts) headings += std::max(0, c[i].heading);
    return room < headings;
  }

  // A list too narrow even for the headings shares its room by them, each heading ending in
  // "…", rather than run past its edge. The headings that yield give way first, down to their
  // first letter and "…", then the figures with nothing to show as far, then the headings right
  // of a column the user sized, then the others by what they have above their least. None goes
  // under its least: below those the list scrolls sideways, so no text vanishes without "…".
  // Where no text has anything to show (a register with no rows yet), none is read before the
  // others: after those that yield, every heading gives alike (headingsAlike).
  void shareTheHeadings() {
    std::vector<qsizetype> yielding, forTheDrag, others;
    for (const qsizetype i : texts) {
      widths[i] = std::max(0, c[i].heading);
      (yields(c[i]) ? yielding : givesForADrag(i) ? forTheDrag : others).push_back(i);
    }
    qint64 lack = headings - room;
    lack -= takeBack(widths, yielding, lack, [&](qsizetype i) { return yieldingRoom(i); });
    if (lack <= 0) {
      // What the yielding headings keep above their shortest still goes to the leasts and
      // claims of the texts read first, as with room to spare: no width jumps at the
      // headings' room (a drag there would take the memo's and tags' room back from the
      // category beside it).
      room = 0;
      for (const qsizetype i : texts) extra[size_t(i)] = std::max(0, c[i].need - widths[i]);
      giveTheLeasts();
      giveTheClaims();
      shareWithTheFiguresHeadings();
      return;
    }
    if (nothingToRead()) {
      headingsAlike(lack, forTheDrag, others);
      return;
    }
    const qint64 lent = lendTheEmpties(lack, -1);
    room += lent;
    lack -= lent;
    // Then the figures' headings give what they take beyond their cells.
    const qint64 headingsLent =
        takeBack(widths, figuresHeadings(), lack, [&](qsizetype i) { return yieldingRoom(i); });
    room += headingsLent;
    lack -= headingsLent;
    lack -= takeBack(widths, forTheDrag, lack,
                     [&](qsizetype i) { return widths[i] - c[i].shortHeading; });
    if (lack <= 0) {
      // Every text has its heading: a payee still under its least takes what the figures'
      // headings hold beyond their cells after that.
      room = 0;
      for (const qsizetype i : texts) extra[size_t(i)] = std::max(0, c[i].need - widths[i]);
      giveTheLeasts();
      return;
    }
    if (others.empty()) return;
    qint64 left = room;
    for (const qsizetype i : yielding) left -= widths[i];
    for (const qsizetype i : forTheDrag) left -= widths[i];
    shareByHeadingsAboveTheLeasts(others, left);
  }

  // ColumnRoles::headingsAlikeWithoutText, and no text with anything to read.
  bool nothingToRead() const {
    for (const qsizetype i : texts)
      if (!c[i].empty) return false;
    return !texts.empty();
  }

  // With nothing to read in any text, a figure with nothing to show has no more claim to its
  // heading than a payee has: the headings that do not yield give `lack` by what each holds
  // above its first letter and "…" (a figure's above its cells), so that they end cut alike
  // rather than some whole beside others at their first letter.
  void headingsAlike(qint64 lack, const std::vector<qsizetype>& forTheDrag,
                     const std::vector<qsizetype>& others) {
    std::vector<qsizetype> givers;
    std::vector<int> floors(size_t(c.size()), 0);
    for (qsizetype i = 0; i < c.size(); ++i) {
      if (c[i].kind != ColumnRoom::Whole || c[i].floor >= 0) continue;
      const int floor = c[i].emptyShortest > 0 ? c[i].emptyShortest : c[i].shortHeading;
      if (floor <= 0 || widths[i] <= floor) continue;
      floors[size_t(i)] = floor;
      givers.push_back(i);
    }
    for (const std::vector<qsizetype>* texts : {&forTheDrag, &others})
      for (const qsizetype i : *texts) {
        // One without a short heading keeps its heading.
        floors[size_t(i)] =
            c[i].shortHeading > 0 ? std::max(leastOf(i), c[i].shortHeading) : widths[i];
        if (widths[i] > floors[size_t(i)]) givers.push_back(i);
      }
    std::sort(givers.begin(), givers.end());
    const qint64 fromFigures = [&] {
      qint64 before = 0;
      for (const qsizetype i : givers)
        if (c[i].kind != ColumnRoom::Text) before += widths[i];
      takeBack(widths, givers, lack, [&](qsizetype i) { return widths[i] - floors[size_t(i)]; });
      qint64 after = 0;
      for (const qsizetype i : givers)
        if (c[i].kind != ColumnRoom::Text) after += widths[i];
      return before - after;
    }();
    room += fromFigures;
  }

  // The others share what is left by their headings; one whose part is under its least takes
  // its least and the rest share what that leaves. Without room for the leasts each takes its
  // least all the same.
  void shareByHeadingsAboveTheLeasts(std::vector<qsizetype> pending, qint64 left) {
    for (bool settled = false; !settled && !pending.empty();) {
      settled = true;
      qint64 weights = 0;
      for (const qsizetype i : pending) weights += widths[i];
      for (auto it = pending.begin(); it != pending.end(); ++it) {
        const qint64 part = weights > 0 ? std::max<qint64>(0, left) * widths[*it] / weights : 0;
        if (part >= leastOf(*it)) continue;
        widths[*it] = leastOf(*it);
        left -= widths[*it];
        pending.erase(it);
        settled = false;
        break;
      }
    }
    if (pending.empty()) return;
    left = std::max<qint64>(0, left);
    qint64 weights = 0, given = 0;
    for (const qsizetype i : pending) weights += widths[i];
    for (const qsizetype i : pending) {
      const qint64 part = weights > 0 ? left * widths[i] / weights : 0;
      widths[i] = int(part);
      given += part;
    }
    widths[pending.back()] += int(left - given);
  }

  // The narrowest a text goes in any room (no wider than its heading).
  int leastOf(qsizetype i) const { return std::max(0, std::min(c[i].heading, c[i].narrowest)); }

  // The figures with nothing to show right of `after` give up to `amount` of their room, down
  // to their headings' first letter and "…". Answers what they gave.
  qint64 lendTheEmpties(qint64 amount, qsizetype after) {
    std::vector<qsizetype> givers;
    for (qsizetype i = after + 1; i < c.size(); ++i)
      if (c[i].kind != ColumnRoom::Text && c[i].emptyShortest > 0 && widths[i] > c[i].emptyShortest)
        givers.push_back(i);
    return takeBack(widths, givers, amount,
                    [&](qsizetype i) { return widths[i] - c[i].emptyShortest; });
  }

  // Every heading first; what is left goes by what the texts need beyond their headings.
  void giveTheHeadings() {
    for (const qsizetype i : texts) {
      widths[i] = std::max(0, c[i].heading);
      room -= widths[i];
      extra[size_t(i)] = std::max(0, c[i].need - widths[i]);
      extras += extra[size_t(i)];
    }
  }

  // Room for all: each text whole, and the spare to the columns with shares by their shares
  // (where none has one, to those wider than their headings by their designed widths, or to
  // all).
  void giveEveryTextWhole() {
    // A bounded figure (a register's # holding a long reference) reads whole too where what
    // the texts, all whole, leave spare holds it: its bound only keeps it from squeezing them.
    // Short of that it stays at its bound: a wider cut reference reads no better.
    for (qsizetype i = 0; i < c.size(); ++i)
      if (c[i].kind == ColumnRoom::Whole && c[i].most > 0 && c[i].need > widths[i] &&
          c[i].need - widths[i] <= room - extras) {
        room -= c[i].need - widths[i];
        widths[i] = c[i].need;
      }
    std::vector<qsizetype> readFirst, longer;
    for (const qsizetype i : texts) {
      widths[i] += int(extra[size_t(i)]);
      if (c[i].shares > 0) readFirst.push_back(i);
      if (extra[size_t(i)] > 0) longer.push_back(i);
    }
    const std::vector<qsizetype>& takers = !readFirst.empty() ? readFirst
                                           : !longer.empty()  ? longer
                                                              : texts;
    // Shares in thousandths, so that "2*" takes twice what "*" does.
    const auto sharesOf = [&](qsizetype i) {
      return qint64(std::llround(std::max(0.0, c[i].shares) * 1000));
    };
    qint64 shares = 0;
    for (const qsizetype i : takers) shares += sharesOf(i);
    if (shares > 0)
      shareOut(takers, room - extras, sharesOf);
    else
      shareOut(takers, room - extras, [&](qsizetype i) { return weightOf(i); });
  }

  // Too little for all: each text its least, those read first first (from the spare and then
  // from the yielding headings, as their claims do), so that a payee reads at all beside a long
  // category. One read first still short of it takes what the figures with nothing to show hold
  // above their first letter and "…", then what the figures' headings hold beyond their cells:
  // a payee of ten characters reads better than "Withdrawal" whole beside it, and the figures
  // themselves stay whole. Only that lack is taken, so once every text has its least the
  // headings read whole before the texts grow past it.
  void giveTheLeasts() {
    std::vector<qsizetype> yieldingTexts;
    for (const qsizetype i : texts)
      if (yields(c[i])) yieldingTexts.push_back(i);
    for (const bool readFirst : {true, false})
      for (const qsizetype i : texts) {
        if ((c[i].shares > 0) != readFirst) continue;
        const qint64 want = std::min<qint64>(extra[size_t(i)], std::max(0, c[i].least - widths[i]));
        const qint64 take = std::min<qint64>(room, want);
        qint64 taken = readFirst ? takeBack(widths, yieldingTexts, want - take,
                                            [&](qsizetype k) { return yieldingRoom(k); })
                                 : 0;
        if (readFirst && want > take + taken) {
          taken += lendTheEmpties(want - take - taken, -1);
          taken += takeBack(widths, figuresHeadings(), want - take - taken,
                            [&](qsizetype k) { return yieldingRoom(k); });
        }
        widths[i] += int(take + taken);
        extra[size_t(i)] -= take + taken;
        room -= take;
      }
  }

  // Divides `amount` among `pending` for what each still wants: one that wants less than its
  // part takes it whole, the others share what is left by their weights. Answers what was
  // given.
  qint64 fill(std::vector<qsizetype> pending, qint64 amount, std::vector<qint64>& want) {
    qint64 wanted = 0;
    for (const qsizetype i : pending) wanted += want[size_t(i)];
    if (wanted <= amount) {
      for (const qsizetype i : pending) widths[i] += int(std::exchange(want[size_t(i)], 0));
      return wanted;
    }
    const qint64 all = amount;
    for (bool settled = false; !settled;) {
      settled = true;
      qint64 weights = 0;
      for (const qsizetype i : pending) weights += weightOf(i);
      for (auto it = pending.begin(); it != pending.end(); ++it) {
        if (want[size_t(*it)] * weights > amount * weightOf(*it)) continue;
        widths[*it] += int(want[size_t(*it)]);
        amount -= std::exchange(want[size_t(*it)], 0);
        pending.erase(it);
        settled = false;
        break;
      }
    }
    if (!pending.empty()) {
      const std::vector<int> was(widths.begin(), widths.end());
      shareOut(pending, amount, [&](qsizetype i) { return weightOf(i); });
      for (const qsizetype i : pending) want[size_t(i)] -= widths[i] - was[size_t(i)];
    }
    return all;
  }

  // The claims of those read first, from the spare and then from the yielding headings, down
  // to their shortest.
  void giveTheClaims() {
    std::vector<qsizetype> claimers, yielding;
    std::vector<qint64> want(size_t(c.size()), 0);
    qint64 pool = 0;
    for (const qsizetype i : texts) {
      if (c[i].shares > 0 && c[i].claim > 0) {
        want[size_t(i)] = std::max<qint64>(0, std::min(c[i].need, c[i].claim) - widths[i]);
        if (want[size_t(i)] > 0) claimers.push_back(i);
      } else if (c[i].shares <= 0 && c[i].shortest > 0 && widths[i] > c[i].shortest) {
        yielding.push_back(i);
        pool += widths[i] - c[i].shortest;
      }
    }
    if (claimers.empty()) return;
    std::vector<qint64> claimed = want;
    const qint64 given = fill(claimers, room + pool, want);
    for (const qsizetype i : claimers) extra[size_t(i)] -= claimed[size_t(i)] - want[size_t(i)];
    const qint64 taken = std::max<qint64>(0, given - room);
    room = std::max<qint64>(0, room - given);
    // What the claims took beyond the spare comes off the yielding headings by their room.
    takeBack(widths, yielding, taken, [&](qsizetype i) { return yieldingRoom(i); });
  }

  // The texts read first still cut take the room of the columns with nothing to show (a memo,
  // tags, a card's deposits), down to their headings' first letter and "…".
  void giveTheEmptiesRoom() {
    std::vector<qsizetype> cut, givers;
    qint64 pool = 0;
    for (const qsizetype i : texts)
      if (c[i].shares > 0 && extra[size_t(i)] > 0) cut.push_back(i);
    for (qsizetype i = 0; i < c.size(); ++i)
      if (c[i].emptyShortest > 0 && widths[i] > c[i].emptyShortest) {
        givers.push_back(i);
        pool += widths[i] - c[i].emptyShortest;
      }
    if (cut.empty() || pool <= 0) return;
    const qint64 given = fill(cut, pool, extra);
    takeBack(widths, givers, given, [&](qsizetype i) { return widths[i] - c[i].emptyShortest; });
  }

  // The tiers share the spare; then what the figures' headings take beyond their cells makes
  // whole the texts it can, the nearest to whole first (a memo 3 short beside a withdrawal's
  // blank heading). A heading cut for a text that stays cut reads no better, so none is.
  void shareWithTheFiguresHeadings() {
    shareByTiers();
    makeWholeWithTheFiguresHeadings();
  }

  void makeWholeWithTheFiguresHeadings() {
    const std::vector<qsizetype> figures = figuresHeadings();
    qint64 pool = 0;
    for (const qsizetype i : figures) pool += yieldingRoom(i);
    if (pool <= 0) return;
    // A heading that yielded to the claims is short of its texts too.
    std::vector<qsizetype> cut;
    std::vector<qint64> short_(size_t(c.size()), 0);
    bool claimShort = false;
    for (const qsizetype i : texts) {
      extra[size_t(i)] = std::max(0, c[i].need - widths[i]);
      short_[size_t(i)] = std::max(0, lentUpTo(i) - widths[i]);
      // (One with nothing to show is short of its heading alone.)
      if (short_[size_t(i)] > 0 && c[i].emptyShortest <= 0) cut.push_back(i);
      claimShort = claimShort || underItsClaim(i);
    }
    // While one read first is short of its claim, those that yield come after the others.
    const auto after = [&](qsizetype i) { return claimShort && yields(c[i]); };
    std::stable_sort(cut.begin(), cut.end(), [&](qsizetype a, qsizetype b) {
      if (after(a) != after(b)) return after(b);
      return short_[size_t(a)] < short_[size_t(b)];
    });
    for (const qsizetype i : cut) {
      const qint64 lend = short_[size_t(i)];
      if (lend > pool) continue;
      takeBack(widths, figures, lend, [&](qsizetype k) { return yieldingRoom(k); });
      pool -= lend;
      lent[size_t(i)] += lend;
      widths[i] += int(lend);
      extra[size_t(i)] -= lend;
    }
  }

  // How wide the figures' headings lend a text to: its need. Where the headings come first,
  // only a text whose widest cell is within what it keeps before them (a memo's long receipts
  // end in "…" beside a whole "Withdrawal", never the other way round), or up to its widest
  // cell within its claim for one read first whose few cells past it would stay cut anyway:
  // one long payee must not turn the heading's room away from the many payees it read whole
  // beside (0: none).
  int lentUpTo(qsizetype i) const { return headingsBeforeCells ? wholeWithinKept(i) : c[i].need; }
  // The widest a text shows whole within what it keeps before the headings: its need where
  // that is within; for one read first whose cells past its claim are the few (one long payee
  // among many), its widest cell (or heading) within the claim (0: none). Where most run past
  // it (an investment's long security names) the heading reads whole first, and where the
  // cells decide no claim holds: the trade by cells weighs such a text's rows.
  int wholeWithinKept(qsizetype i) const {
    const int kept = keptBeforeTheHeadings(i);
    if (c[i].need <= kept) return c[i].need;
    if (cellsDecide || c[i].shares <= 0 || c[i].claim <= 0) return 0;
    const auto past =
        std::find_if(c[i].cells.begin(), c[i].cells.end(), [&](int cell) { return cell <= kept; });
    const qsizetype beyond = past - c[i].cells.begin(), within = c[i].cells.end() - past;
    if (within <= beyond) return 0;
    return std::max(c[i].heading <= kept ? std::max(0, c[i].heading) : 0, *past);
  }

  // Last, what a text holds beyond the cells it shows whole (its heading one of them, never
  // under its least) shows nothing more where it is: it goes where it makes something whole, a
  // cut heading (a figure's or a text's) first, then a text's next cells, the nearest first,
  // from several texts at once (an account column 26 points past all but its one long name
  // beside "Withdr…"). Where it makes nothing whole it stays.
  void giveWhatShowsNothingWhereItMakesSomethingWhole() {
    // What a text holds beyond what it shows whole; for another's cells (not a heading) where
    // the headings come first, beyond its own heading too.
    bool forCells = false;
    const auto blank = [&](qsizetype i) -> qint64 {
      if (c[i].kind != ColumnRoom::Text || c[i].cells.isEmpty()) return 0;
      int shown = c[i].heading <= widths[i] ? std::max(0, c[i].heading) : 0;
      const auto it = std::find_if(c[i].cells.begin(), c[i].cells.end(),
                                   [&](int cell) { return cell <= widths[i]; });
      if (it != c[i].cells.end()) shown = std::max(shown, *it);
      int kept = std::max(shown, textLeast(i));
      if (forCells && headingsBeforeCells && !cellsDecide) kept = std::max(kept, c[i].heading);
      return std::max<qint64>(0, widths[i] - kept);
    };
    // What the column lacks to show its next thing whole (0: nothing it can take).
    const auto want = [&](qsizetype k) -> qint64 {
      // Where the cells do not decide, a column with nothing to show gives way to the texts
      // read first as it is designed to.
      if (!cellsDecide && c[k].emptyShortest > 0) return 0;
      if (c[k].kind == ColumnRoom::Whole) {
        if (c[k].floor >= 0 || c[k].shortHeading <= 0) return 0;
        const int need = c[k].most > 0 ? std::min(c[k].need, c[k].most) : c[k].need;
        return std::max(0, need - widths[k]);
      }
      if (c[k].kind != ColumnRoom::Text || c[k].cells.isEmpty()) return 0;
      int next = c[k].heading > widths[k] ? c[k].heading : 0;
      for (const int cell : c[k].cells)
        if (cell > widths[k] && (next == 0 || cell < next)) next = cell;
      return next > 0 ? next - widths[k] : 0;
    };
    // A cut heading before a text's next cells: a column that does not say what it is reads
    // worst. Where the cells do not decide between every text, a payee or category short of
    // its claim comes before the memos and tags: they are read first.
    const auto rank = [&](qsizetype k) {
      if (c[k].kind == ColumnRoom::Whole || c[k].heading > widths[k]) return 2;
      return !cellsDecide && underItsClaim(k) ? 1 : 0;
    };
    for (;;) {
      qsizetype best = -1;
      qint64 bestWant = 0;
      for (qsizetype k = 0; k < c.size(); ++k) {
        const qint64 w = want(k);
        if (w <= 0) continue;
        if (best >= 0 && rank(best) != rank(k)) {
          if (rank(best) > rank(k)) continue;
        } else if (best >= 0 && w >= bestWant) {
          continue;
        }
        forCells = rank(k) < 2;
        qint64 pool = 0;
        for (const qsizetype i : texts)
          if (i != k) pool += blank(i);
        if (w <= pool) {
          best = k;
          bestWant = w;
        }
      }
      if (best < 0) return;
      forCells = rank(best) < 2;
      std::vector<qsizetype> holders;
      for (const qsizetype i : texts)
        if (i != best) holders.push_back(i);
      // (takeBack reads every blank before it narrows any.)
      const qint64 given = takeBack(widths, holders, bestWant, blank);
      widths[best] += int(given);
      // A figure's heading whole again by that room no longer lends what it lent the texts:
      // that room is theirs to trade.
      qint64 back = c[best].kind == ColumnRoom::Whole ? given : 0;
      for (size_t i = 0; i < lent.size() && back > 0; ++i) {
        const qint64 off = std::min(lent[i], back);
        lent[i] -= off;
        back -= off;
      }
    }
  }

  // Room that makes nothing whole where the steps above left it, in a figure's heading cut
  // beyond its cells or in a payee or category cut beyond what it shows whole, goes to the one
  // of them whose next whole thing lies nearest above what it shows whole: the heading's
  // room to a category a few points short of its next names, a category's room past its last
  // whole names to a heading nearer to whole than its longer names are. So the widths move
  // with the list's: each grows toward what it makes whole next, rather than a heading grown
  // almost whole giving all of it back a point further on (or a category its width). Only
  // between the headings and the texts, and only what makes nothing whole at once: what the
  // steps above made whole and shared stands.
  void settleWhatShowsNothing() {
    if (!headingsBeforeCells || cellsDecide) return;
    struct Part {
      qsizetype column;
      bool heading;
      qint64 blank, gap;
    };
    // Where a memo or tags still have more to show, the steps above pass them what shows
    // nothing: it stays as they left it.
    for (const qsizetype i : texts)
      if (c[i].shares <= 0 && !c[i].cells.isEmpty() && c[i].emptyShortest <= 0 &&
          c[i].cells.first() > widths[i])
        return;
    std::vector<Part> parts;
    for (const qsizetype i : texts) {
      if (c[i].shares <= 0 || c[i].cells.isEmpty() || c[i].emptyShortest > 0 ||
          widths[i] >= c[i].need)
        continue;
      int shown = c[i].heading <= widths[i] ? std::max(0, c[i].heading) : 0;
      const auto whole = std::find_if(c[i].cells.begin(), c[i].cells.end(),
                                      [&](int cell) { return cell <= widths[i]; });
      if (whole != c[i].cells.end()) shown = std::max(shown, *whole);
      const int kept = std::max(shown, textLeast(i));
      if (kept > widths[i]) continue;
      // What it shows whole next: a wider cell, or its heading.
      int next = c[i].heading > kept ? c[i].heading : 0;
      for (const int cell : c[i].cells)
        if (cell > kept && (next == 0 || cell < next)) next = cell;
      if (next <= 0) continue;
      parts.push_back({i, false, widths[i] - kept, next - kept});
    }
    if (parts.empty()) return;
    for (qsizetype i = 0; i < c.size(); ++i) {
      if (c[i].kind != ColumnRoom::Whole || c[i].floor >= 0 || c[i].shortHeading <= 0 ||
          c[i].emptyShortest > 0)
        continue;
      const int need = c[i].most > 0 ? std::min(c[i].need, c[i].most) : c[i].need;
      if (widths[i] < c[i].shortHeading || widths[i] >= need) continue;
      parts.push_back({i, true, widths[i] - c[i].shortHeading, need - c[i].shortHeading});
    }
    // The nearest to its next whole thing (the leftmost of those alike) takes what the others
    // of the other kind hold, where that leaves it short of it.
    const auto nearest =
        std::min_element(parts.begin(), parts.end(), [](const Part& a, const Part& b) {
          return a.gap < b.gap || (a.gap == b.gap && a.column < b.column);
        });
    qint64 moved = 0;
    for (const Part& p : parts)
      if (p.heading != nearest->heading) moved += p.blank;
    if (moved <= 0 || nearest->blank + moved >= nearest->gap) return;
    for (const Part& p : parts)
      if (p.heading != nearest->heading) widths[p.column] -= int(p.blank);
    widths[nearest->column] += int(moved);
  }

  // A text the figures' headings made whole that gives room to another is whole no more: what
  // they lent it goes back to them first, to the headings from the left, each up to its need.
  void giveBackToTheHeadings(qsizetype i) {
    qint64 back = std::exchange(lent[size_t(i)], 0);
    widths[i] -= int(back);
    for (qsizetype k = 0; k < c.size() && back > 0; ++k) {
      if (c[k].kind != ColumnRoom::Whole || c[k].floor >= 0 || c[k].shortHeading <= 0) continue;
      const qint64 more = std::min<qint64>(back, std::max(0, c[k].need - widths[k]));
      widths[k] += int(more);
      back -= more;
    }
    widths[i] += int(back);
  }

  // How many figures' headings cut read whole again when `back` goes back to them as
  // giveBackToTheHeadings gives it.
  int headingsWholeAgain(qint64 back) const {
    int whole = 0;
    for (qsizetype k = 0; k < c.size() && back > 0; ++k) {
      if (c[k].kind != ColumnRoom::Whole || c[k].floor >= 0 || c[k].shortHeading <= 0) continue;
      const qint64 short_ = std::max(0, c[k].need - widths[k]);
      if (short_ == 0) continue;
      if (back >= short_) ++whole;
      back -= std::min(back, short_);
    }
    return whole;
  }

  // What a text keeps before a figure's heading reads whole: its heading, its least, and where
  // it is read first its claim, no more than it needs.
  int keptBeforeTheHeadings(qsizetype i) const {
    int kept = std::max(std::max(0, c[i].heading), std::min(c[i].need, c[i].least));
    if (c[i].shares > 0 && c[i].claim > 0) kept = std::max(kept, std::min(c[i].need, c[i].claim));
    return kept;
  }

  // A text read first that is cut short of its claim.
  bool underItsClaim(qsizetype i) const {
    return c[i].shares > 0 && c[i].claim > 0 && widths[i] < std::min(c[i].need, c[i].claim);
  }

  // The texts whose cells are known then pass room between them while a move makes more of
  // their cells whole than it cuts, the move that gains most first (the shortest of those
  // alike): a few points a text holds beyond the cells it shows whole make another's whole. A
  // heading counts as one of its column's cells: room that shows no more whole rows where it
  // is reads the heading beside it whole. None goes under its least, and one that yields takes
  // only its whole texts or its heading while one read first is short of its claim (where the
  // claim weighs by the cells, only while that room would make as many of its own whole). Between
  // those read first and the others the cells decide too: one long account name in one row
  // gives way to the memos of many.
  void tradeByCells() {
    std::vector<qsizetype> traders;
    for (const qsizetype i : texts)
      if (!c[i].cells.isEmpty()) traders.push_back(i);
    if (traders.size() < 2) return;
    std::vector<std::vector<int>> rising(size_t(c.size()));
    for (const qsizetype i : traders) {
      std::vector<int>& r = rising[size_t(i)];
      r.assign(c[i].cells.rbegin(), c[i].cells.rend());
      if (cellsDecide && c[i].heading > 0)
        r.insert(std::upper_bound(r.begin(), r.end(), c[i].heading), c[i].heading);
    }
    // How many of its cells (its heading one of them) a text cuts at `width`.
    const auto cutAt = [&](qsizetype i, qint64 width) {
      const std::vector<int>& r = rising[size_t(i)];
      return qint64(r.end() - std::upper_bound(r.begin(), r.end(), width));
    };
    // What a text holds of its own: not what the figures' headings lent to make it whole.
    const auto own = [&](qsizetype i) { return widths[i] - lent[size_t(i)]; };
    // The narrowest a text goes for another: its least; where the cells do not decide between
    // every text, one read first its claim too, but not for another read first short of its
    // own (between those the cells decide).
    const auto floorOf = [&](qsizetype i, qsizetype to, qint64 width) {
      int floor = int(std::min<qint64>(width, textLeast(i)));
      // Where the headings come first, none gives its own heading's room for another's cells
      // (where the cells decide, a heading is one of them and is weighed as they are).
      if (headingsBeforeCells && !cellsDecide) floor = int(std::max<qint64>(floor, std::min<qint64>(width, c[i].heading)));
      if (!cellsDecide && c[i].shares > 0 && c[i].claim > 0 && !underItsClaim(to))
        floor = int(std::max<qint64>(floor, std::min<qint64>(width, c[i].claim)));
      return floor;
    };
    // Each move cuts fewer cells than before, so the moves end.
    for (;;) {
      // A text that gives hands back first what the figures' headings lent it: the headings
      // that reads whole count as cells it makes whole.
      std::vector<qint64> headingsBack(size_t(c.size()), 0);
      if (cellsDecide)
        for (const qsizetype i : traders)
          headingsBack[size_t(i)] = headingsWholeAgain(lent[size_t(i)]);
      std::vector<qsizetype> claimShort;
      for (const qsizetype i : texts)
        if (underItsClaim(i)) claimShort.push_back(i);
      // A text read first short of its claim holds back another's step short of whole only
      // where the same room would make as many of its own cells whole: one long account name
      // cut in one row does not keep the tags of many cut (its cells unknown, it always does).
      const auto heldBack = [&](qsizetype to, qint64 by, qint64 made) {
        if (!yields(c[to])) return false;
        for (const qsizetype k : claimShort) {
          if (k == to) continue;
          if (!claimWeighsCells || c[k].cells.isEmpty()) return true;
          if (cutAt(k, widths[k]) - cutAt(k, widths[k] + by) >= made) return true;
        }
        return false;
      };
      qsizetype bestFrom = -1, bestTo = -1;
      qint64 bestGain = 0, bestBy = 0, bestFromHeadings = 0;
      bool bestKeepsTheLoan = false;
      // What the figures' headings hold beyond their cells may join a text's own room where
      // neither alone makes another text whole (a payee giving 12 points, one row cut, with a
      // withdrawal's heading giving 27): a heading whole now that would go cut counts as a cell.
      const std::vector<qsizetype> figures = figuresHeadings();
      qint64 headingsPool = 0;
      qint64 headingsWholeNow = 0;
      for (const qsizetype k : figures) {
        headingsPool += yieldingRoom(k);
        if (widths[k] >= (c[k].most > 0 ? std::min(c[k].need, c[k].most) : c[k].need))
          ++headingsWholeNow;
      }
      for (const qsizetype to : traders) {
        const qint64 cutNow = cutAt(to, widths[to]);
        if (cutNow == 0) continue;
        const std::vector<int>& steps = rising[size_t(to)];
        // Only for a text whose widest cell is within what it keeps before the headings (a
        // category within its thirty characters), or for one read first up to its widest cell
        // within its claim: room it then holds is its own to keep, never room it could pass on
        // to make more whole elsewhere than the giver lost.
        const int wholeTo = wholeWithinKept(to);
        const qint64 lendable = wholeTo > 0 ? headingsPool : 0;
        for (const qsizetype from : traders) {
          if (from == to) continue;
          const qint64 spare = own(from) - floorOf(from, to, own(from));
          // Where the cells decide, a text may also pass on what a heading lent it, keeping it
          // out of the heading, where that makes another text whole and more cells whole: never
          // to a text that stays cut.
          const qint64 spareKeeping =
              cellsDecide && lent[size_t(from)] > 0
                  ? widths[from] - floorOf(from, to, widths[from])
                  : 0;
          if (spare <= 0 && spareKeeping <= 0) continue;
          const qint64 cutBefore = cutAt(from, widths[from]);
          for (auto it = std::upper_bound(steps.begin(), steps.end(), widths[to]);
               it != steps.end(); ++it) {
            if (std::next(it) != steps.end() && *std::next(it) == *it) continue;
            const qint64 by = *it - widths[to];
            const qint64 together = lent[size_t(from)] == 0 && spare > 0 ? spare + lendable : 0;
            if (by > std::max({spare, spareKeeping, together})) break;
            const qint64 made = cutNow - cutAt(to, *it);
            if (std::next(it) != steps.end() && !(cellsDecide && *it == c[to].heading) &&
                heldBack(to, by, made))
              continue;
            const auto consider = [&](qint64 gain, bool keeps, qint64 fromHeadings = 0) {
              if (gain > bestGain || (gain == bestGain && gain > 0 && by < bestBy)) {
                bestFrom = from;
                bestTo = to;
                bestGain = gain;
                bestBy = by;
                bestKeepsTheLoan = keeps;
                bestFromHeadings = fromHeadings;
              }
            };
            if (by <= spare)
              consider(made - (cutAt(from, own(from) - by) - cutBefore) + headingsBack[size_t(from)],
                       false);
            if (by <= spareKeeping && cutAt(to, *it) == 0)
              consider(made - (cutAt(from, widths[from] - by) - cutBefore), true);
            // Together, for a text they make whole: the text gives down to the widest cell it
            // still shows whole at the least it must give, the headings the rest.
            if (by <= together && *it == wholeTo) {
              const qint64 least = std::max<qint64>(0, by - lendable);
              const qint64 at = own(from) - least;
              const std::vector<int>& r = rising[size_t(from)];
              const auto whole = std::upper_bound(r.begin(), r.end(), at);
              const qint64 keeps = std::max<qint64>(
                  floorOf(from, to, own(from)), whole == r.begin() ? 0 : *std::prev(whole));
              const qint64 fromText = std::min(by, own(from) - keeps);
              if (fromText < by && fromText >= least)
                consider(made - (cutAt(from, own(from) - fromText) - cutBefore) - headingsWholeNow,
                         false, by - fromText);
            }
          }
        }
      }
      if (bestGain <= 0) break;
      if (bestFromHeadings > 0) {
        takeBack(widths, figures, bestFromHeadings, [&](qsizetype k) { return yieldingRoom(k); });
        lent[size_t(bestTo)] += bestFromHeadings;
        widths[bestFrom] -= int(bestBy - bestFromHeadings);
        widths[bestTo] += int(bestBy);
        continue;
      }
      if (bestKeepsTheLoan)
        lent[size_t(bestFrom)] = 0;
      else
        giveBackToTheHeadings(bestFrom);
      widths[bestFrom] -= int(bestBy);
      widths[bestTo] += int(bestBy);
    }
  }

  // The columns read first (those the design gives a share of the spare) before the others;
  // within each, a column that needs less than its part takes only that, and the others share
  // what is left, until every remaining one needs more than its part.
  void shareByTiers() {
    std::vector<qsizetype> first, then;
    for (const qsizetype i : texts) (c[i].shares > 0 ? first : then).push_back(i);
    for (const std::vector<qsizetype>* tier : {&first, &then}) {
      shareTier(*tier);
      if (room <= 0) break;
    }
  }

  // Those that ask for it read whole first, the ones that need least before the others, each
  // taking no more than half of what is left: two long names cut alike keep the other half
  // between them rather than one of them whole and the other's every row cut.
  void shareTier(const std::vector<qsizetype>& tier) {
    std::vector<qsizetype> asking, pending;
    for (const qsizetype i : tier) (c[i].wholeFirst ? asking : pending).push_back(i);
    std::stable_sort(asking.begin(), asking.end(),
                     [&](qsizetype a, qsizetype b) { return extra[size_t(a)] < extra[size_t(b)]; });
    for (const qsizetype i : asking) {
      if (2 * extra[size_t(i)] <= room) {
        widths[i] += int(extra[size_t(i)]);
        room -= std::exchange(extra[size_t(i)], 0);
      } else {
        pending.push_back(i);
      }
    }
    if (asking.empty()) pending = tier;
    if (!pending.empty() && room > 0) room -= fill(pending, room, extra);
  }
};

}  // namespace

QList<int> GiveTextsTheRest(const QList<ColumnRoom>& columns, int available) {
  return TextsFit(columns, available).run();
}

QList<int> GiveTextsTheRestBesidePictures(const QList<ColumnRoom>& columns, int column,
                                          const PicturesBeforeTexts& pictures, int available,
                                          int* need) {
  if (column < 0 || column >= columns.size() || columns[column].kind != ColumnRoom::Whole) {
    if (need) *need = column >= 0 && column < columns.size() ? columns[column].need : 0;
    return GiveTextsTheRest(columns, available);
  }
  const int none = std::max(0, pictures.noneNeed);
  const int least = std::max(none, pictures.leastNeed);
  const int whole = std::max(least, pictures.wholeNeed);
  QList<ColumnRoom> rooms = columns;
  const int shortHeading = columns[column].shortHeading;
  const auto widthsAt = [&](int n) {
    rooms[column].need = n;
    // Its heading gives way no lower than its cells, which are its need here.
    if (shortHeading > 0) rooms[column].shortHeading = std::min(shortHeading, n);
    if (need) *need = n;
    return GiveTextsTheRest(rooms, available);
  };
  const QList<int> base = widthsAt(none);
  QList<int> widths = base;
  int taken = 0;
  // `from` gives what it holds above `floor`, up to `upTo` taken in all.
  const auto take = [&](int from, int floor, int upTo) {
    const int given = std::clamp(std::min(widths[from] - floor, upTo - taken), 0, upTo);
    widths[from] -= given;
    taken += given;
  };
  // Room that shows nothing: the list's beyond its columns, a text's beyond its widest cell.
  taken = std::clamp(available - std::accumulate(widths.begin(), widths.end(), 0), 0,
                     whole - none);
  for (int c = 0; c < int(widths.size()); ++c)
    if (c != column && columns[c].kind == ColumnRoom::Text)
      take(c, std::max(0, columns[c].need), whole - none);
  // Their least size: what the texts hold above their headings (their shortest where they
  // yield) and leasts, the most first.
  std::vector<int> texts;
  const auto floorOf = [&](int c) {
    const ColumnRoom& r = columns[c];
    const int heading = r.shortest > 0 ? std::min(r.heading, r.shortest) : r.heading;
    return std::max({0, heading, std::min(r.need, r.least)});
  };
  for (int c = 0; c < int(widths.size()); ++c)
    if (c != column && columns[c].kind == ColumnRoom::Text) texts.push_back(c);
  std::stable_sort(texts.begin(), texts.end(), [&](int a, int b) {
    return widths[a] - floorOf(a) > widths[b] - floorOf(b);
  });
  for (const int c : texts)
    if (taken < least - none) take(c, floorOf(c), least - none);
  // Short of that, their least size is a need as any other.
  if (taken < least - none) return widthsAt(least);
  widths[column] += taken;
  // The rule's own widths for that need where they narrow no figure and take no text under
  // what it keeps here (a heading lent to a text that the pictures cut again comes back);
  // else those.
  const QList<int> rule = widthsAt(none + taken);
  bool ruleHolds = true;
  for (int c = 0; c < int(rule.size()) && ruleHolds; ++c) {
    if (c == column) continue;
    if (columns[c].kind == ColumnRoom::Text)
      ruleHolds = rule[c] >= std::min(widths[c], floorOf(c));
    else
      ruleHolds = rule[c] >= base[c];
  }
  if (ruleHolds) return rule;
  if (need) *need = none + taken;
  return widths;
}

QList<int> DragTakesOnlyWhatItAsks(const QList<int>& rule, const QList<int>& before, int column) {
  if (column < 0 || column >= rule.size() || before.size() != rule.size() ||
      rule[column] <= before[column])
    return rule;
  QList<int> widths = rule;
  qint64 grown = 0, narrowed = 0;
  std::vector<qsizetype> gave;
  for (qsizetype i = 0; i < widths.size(); ++i) {
    if (i == column) continue;
    if (widths[i] > before[i]) grown += widths[i] - before[i];
    if (widths[i] < before[i]) {
      narrowed += before[i] - widths[i];
      gave.push_back(i);
    }
  }
  // Widths that add up to more than the list (it scrolls sideways) may leave nothing to give
  // back to: the rule's widths stand.
  if (grown == 0 || grown > narrowed) return rule;
  for (qsizetype i = 0; i < widths.size(); ++i)
    if (i != column) widths[i] = std::min(widths[i], before[i]);
  // Back to those it narrowed, by what each gave; what the division leaves goes to the nearest
  // right of the drag first.
  qint64 given = 0;
  for (const qsizetype i : gave) {
    const qint64 part = grown * (before[i] - rule[i]) / narrowed;
    widths[i] += int(part);
    given += part;
  }
  std::stable_sort(gave.begin(), gave.end(), [&](qsizetype a, qsizetype b) {
    const bool aRight = a > column, bRight = b > column;
    if (aRight != bRight) return aRight;
    return std::abs(a - column) < std::abs(b - column);
  });
  for (const qsizetype i : gave) {
    const qint64 more = std::min<qint64>(before[i] - widths[i], grown - given);
    widths[i] += int(more);
    given += more;
  }
  return widths;
}

QList<ColumnRoom> ColumnRooms(const ColumnRoles& roles, const ColumnsAsTheyStand& now) {
  const int count = int(now.designed.size());
  QList<ColumnRoom> rooms(count);
  // What a column with nothing to show gives its room down to: its heading's first letter and
  // "…", whichever list it is in (a list may name a narrower width).
  const auto emptyShortest = [&](int c) {
    return roles.emptyGives.contains(c) ? roles.emptyGives.value(c) : now.shortHeadings.value(c);
  };
  // A text with nothing to show reads after those that hold something, however its list ranks
  // it (a register's empty category beside cut payees): it yields its heading as a memo does.
  bool anyTextHolds = false;
  for (const auto& [c, need] : now.needs)
    anyTextHolds = anyTextHolds || (roles.isText(c) && !now.empty.contains(c));
  const bool anySized = std::find(now.chosen.begin(), now.chosen.end(), true) != now.chosen.end();
  for (int c = 0; c < count; ++c) {
    rooms[c] = {ColumnRoom::Kept, now.hidden[c] ? 0 : now.designed[c]};
    // A text the user sized gives back down to its heading what the other texts lack.
    if (now.chosen[c] && !now.hidden[c] && roles.isText(c) && now.headings.contains(c)) {
      rooms[c].floor = std::min(rooms[c].width, now.headings.value(c));
      // What an entry's field that must read whole may take it down to (EntryFieldsTakeRoom).
      if (now.scrollsSideways) rooms[c].narrowest = roles.firstLetters.value(c);
    }
  }
  for (const auto& [c, textsNeed] : now.needs) {
    if (roles.isText(c)) {
      const int need = textsNeed;
      const double shares = roles.readFirst.isEmpty() || roles.readFirst.contains(c) ? 1.0 : 0.0;
      rooms[c] = {ColumnRoom::Text,
                  std::max(1, now.designed[c]),
                  need,
                  now.headings.value(c),
                  shares,
                  0,
                  std::max(roles.least.value(c), anySized ? 0 : roles.leastUnsized.value(c)),
                  roles.claim.value(c),
                  roles.yields.value(c)};
      rooms[c].wholeFirst = roles.wholeBeforeCut;
      rooms[c].cellsDecide = roles.cellsDecide;
      rooms[c].roomBeyondWholeMoves = roles.roomBeyondWholeMoves;
      rooms[c].shortHeading = now.shortHeadings.value(c);
      rooms[c].cells = now.cellWidths.value(c);
      rooms[c].empty = roles.headingsAlikeWithoutText && now.empty.contains(c);
      if (now.empty.contains(c) && anyTextHolds && !now.chosen[c]) {
        rooms[c].shares = 0;
        rooms[c].least = 0;
        rooms[c].claim = 0;
        if (!roles.yields.contains(c)) rooms[c].shortest = now.shortHeadings.value(c);
      }
      if (now.scrollsSideways)
        rooms[c].narrowest =
            std::max(rooms[c].shortest > 0 ? rooms[c].shortest : now.shortHeadings.value(c),
                     roles.firstLetters.value(c));
      if (now.scrollsSideways) rooms[c].rowsFirstLetters = roles.rowsFirstLetters.value(c);
      if (now.empty.contains(c)) rooms[c].emptyShortest = emptyShortest(c);
      // One short cell must not cost every cut payee the heading's width
      // (ColumnRoles::shortCellsGive).
      else if (roles.shortCellsGive && !now.chosen[c] && !roles.cellsDecide && now.cells.contains(c) &&
               now.cells.value(c) < now.headings.value(c))
        rooms[c].emptyShortest = std::max(now.cells.value(c), now.shortHeadings.value(c));
      continue;
    }
    // A width the user chose for it stays where it is no narrower than its texts; a column
    // with a bound takes no more than it, or its heading where that is wider.
    const int most =
        roles.atMost.contains(c) ? std::max(roles.atMost.value(c), now.headings.value(c)) : 0;
    const int need = std::max(textsNeed, roles.atLeast.value(c));
    rooms[c] = {
        ColumnRoom::Whole,       0, now.chosen[c] ? std::max(need, now.designed[c]) : need, 0, 0,
        now.chosen[c] ? 0 : most};
    // One that gives way does so at the width the user left it too: a stored width is no
    // reason for a bank's word to cut the payees.
    if (roles.givesBack.contains(c)) {
      rooms[c].floor = std::min(most > 0 ? std::min(need, most) : need,
                                std::max(roles.givesBack.value(c), now.headings.value(c)));
      rooms[c].givesFirst = true;
    } else if (now.chosen[c])
      rooms[c].floor = need;
    if (!now.chosen[c] && now.empty.contains(c)) rooms[c].emptyShortest = emptyShortest(c);
    // Its heading beyond its cells yields as a memo's heading does.
    if (!now.chosen[c] && now.cells.contains(c) && now.shortHeadings.value(c) > 0)
      rooms[c].shortHeading =
          std::max({now.cells.value(c), now.shortHeadings.value(c), roles.atLeast.value(c)});
  }
  return rooms;
}

}  // namespace UI
