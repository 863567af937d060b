// The no-figure-cut rule: the columns' roles and widths in, the widths out (GiveTextsTheRest,
// a pure function), and the list's fitter, which measures the columns (ColumnMeasure.h), asks
// the rule and applies its widths, now and whenever the list's width changes.
#include "ui/FigureWidths.h"

#include <QEvent>
#include <QHeaderView>
#include <QFontMetricsF>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/listbox/ColumnWidths.h"
#include "ui/controls/CustomListBox.h"

namespace UI {

namespace {

const char* const kFitterName = "cwColumnFitter";

// What a list keeps of the rule: its columns' roles, the designed expressions and the ones the
// rule wrote (so that fitting again starts from the design), the measures of its columns; and
// it fits the list again when its width changes (a window resized, the sidebar's splitter
// moved).
class ColumnFitter : public QObject {
 public:
  explicit ColumnFitter(CustomListBox* list)
      : QObject(list), mList(list), mViewport(list->viewport()) {
    setObjectName(QLatin1String(kFitterName));
    // The viewport, not the list: its size is the columns' room, and it changes after the
    // list's own layout (a scroll bar shown or hidden included).
    mViewport->installEventFilter(this);
    // A column the user drags takes its room from the others as it goes, by the rule: the
    // list has taken the drag's width as the column's (and the user's) before this runs.
    mHeaderViewport = list->header()->viewport();
    mHeaderViewport->installEventFilter(this);
    QObject::connect(list->header(), &QHeaderView::sectionResized, this, [this] {
      if (mDragging) fit();
    });
  }
  static const ColumnFitter* find(const CustomListBox& list) {
    return static_cast<const ColumnFitter*>(
        list.findChild<QObject*>(QLatin1String(kFitterName), Qt::FindDirectChildrenOnly));
  }
  static ColumnFitter& of(CustomListBox& list) {
    auto* fitter = static_cast<ColumnFitter*>(
        list.findChild<QObject*>(QLatin1String(kFitterName), Qt::FindDirectChildrenOnly));
    return fitter ? *fitter : *new ColumnFitter(&list);
  }

  ColumnRoles roles;
  QStringList designed, fitted;
  ColumnMeasures measures;
  QHash<int, int> textNeeds;
  QList<ColumnRoom> rooms;
  bool dragging() const { return mDragging; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == mHeaderViewport) {
      if (event->type() == QEvent::MouseButtonPress) mDragging = true;
      if (event->type() == QEvent::MouseButtonRelease) mDragging = false;
      return false;
    }
    if (watched == mViewport && event->type() == QEvent::Resize) fit();
    return false;
  }

 private:
  void fit() {
    if (mFitting) return;
    // A list being taken apart is a list no longer: its viewport still reports its resizes.
    auto* list = qobject_cast<CustomListBox*>(mList);
    if (!list) return;
    mFitting = true;
    KeepTextsWhole(*list, ColumnRoles(roles));
    mFitting = false;
  }

  QObject* mList;
  QObject* mViewport;
  QObject* mHeaderViewport;
  bool mFitting = false;
  bool mDragging = false;
};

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

// The least a text keeps before a column the user sized takes more: its heading (its shortest
// where it yields), and its `least` where it has one, no more than it needs.
int textLeast(const ColumnRoom& c) {
  const int heading = std::max(0, c.heading);
  const int own = yields(c) ? std::min(heading, c.shortest) : heading;
  return std::max(own, std::min(c.need, c.least));
}

}  // namespace

QList<int> GiveTextsTheRest(const QList<ColumnRoom>& columns, int available) {
  QList<int> widths(columns.size(), 0);
  qint64 room = std::max(0, available);
  std::vector<qsizetype> texts;
  for (qsizetype i = 0; i < columns.size(); ++i) {
    const ColumnRoom& c = columns[i];
    if (c.kind == ColumnRoom::Text) {
      texts.push_back(i);
      continue;
    }
    const int need = c.most > 0 ? std::min(c.need, c.most) : c.need;
    widths[i] = std::max(0, c.kind == ColumnRoom::Kept ? c.width : need);
    room -= widths[i];
  }
  if (texts.empty()) return widths;
  {
    // What the texts lack of their least comes back from the columns that give way by their
    // part (a register's #) first, then from those the user sized.
    qint64 lack = -room;
    for (const qsizetype i : texts) lack += textLeast(columns[i]);
    for (const bool first : {true, false}) {
      std::vector<qsizetype> sized;
      for (qsizetype i = 0; i < columns.size(); ++i)
        if (columns[i].kind != ColumnRoom::Text && columns[i].floor >= 0 &&
            columns[i].givesFirst == first)
          sized.push_back(i);
      if (lack <= 0 || sized.empty()) continue;
      const qint64 taken =
          takeBack(widths, sized, lack, [&](qsizetype i) { return widths[i] - columns[i].floor; });
      room += taken;
      lack -= taken;
    }
  }
  // Every heading first; what is left is shared by what the texts need beyond their headings.
  // A list too narrow even for the headings shares its room by them, each heading ending in
  // "…", rather than run past its edge.
  qint64 headings = 0;
  for (const qsizetype i : texts) headings += std::max(0, columns[i].heading);
  if (room < headings) {
    // The headings that yield give way first, down to their first letter and "…".
    std::vector<qsizetype> yielding, others;
    for (const qsizetype i : texts) {
      widths[i] = std::max(0, columns[i].heading);
      (yields(columns[i]) ? yielding : others).push_back(i);
    }
    const qint64 taken = takeBack(widths, yielding, headings - room, [&](qsizetype i) {
      return widths[i] - columns[i].shortest;
    });
    if (headings - taken <= room) return widths;
    qint64 othersHeadings = 0, left = room;
    for (const qsizetype i : others) othersHeadings += widths[i];
    for (const qsizetype i : yielding) left -= widths[i];
    if (left >= 0 && !others.empty()) {
      // The others share what is left by their headings.
      qint64 given = 0;
      for (const qsizetype i : others) {
        const qint64 part = othersHeadings > 0 ? left * widths[i] / othersHeadings : 0;
        widths[i] = int(part);
        given += part;
      }
      widths[others.back()] += int(left - given);
      return widths;
    }
    qint64 given = 0;
    for (const qsizetype i : texts) {
      const qint64 part =
          headings > 0 ? std::max<qint64>(0, room) * std::max(0, columns[i].heading) / headings : 0;
      widths[i] = int(part);
      given += part;
    }
    widths[texts.back()] += int(std::max<qint64>(0, room) - given);
    return widths;
  }
  qint64 extras = 0;
  std::vector<qint64> extra(size_t(columns.size()), 0);
  for (const qsizetype i : texts) {
    const ColumnRoom& c = columns[i];
    widths[i] = std::max(0, c.heading);
    room -= widths[i];
    extra[size_t(i)] = std::max(0, c.need - widths[i]);
    extras += extra[size_t(i)];
  }
  if (room <= 0) return widths;
  const auto weightOf = [&](qsizetype i) { return qint64(std::max(1, columns[i].width)); };
  // Divides `amount` among `among` by their weights; what the division leaves goes to the last.
  const auto shareOut = [&](const std::vector<qsizetype>& among, qint64 amount,
                            const auto& weight) {
    qint64 weights = 0, given = 0;
    for (const qsizetype i : among) weights += weight(i);
    for (const qsizetype i : among) {
      const qint64 part = amount * weight(i) / weights;
      widths[i] += int(part);
      given += part;
    }
    widths[among.back()] += int(amount - given);
  };
  if (extras <= room) {
    std::vector<qsizetype> readFirst, longer;
    for (const qsizetype i : texts) {
      widths[i] += int(extra[size_t(i)]);
      if (columns[i].shares > 0) readFirst.push_back(i);
      if (extra[size_t(i)] > 0) longer.push_back(i);
    }
    const std::vector<qsizetype>& takers = !readFirst.empty() ? readFirst
                                           : !longer.empty()  ? longer
                                                              : texts;
    // Shares in thousandths, so that "2*" takes twice what "*" does.
    const auto sharesOf = [&](qsizetype i) {
      return qint64(std::llround(std::max(0.0, columns[i].shares) * 1000));
    };
    qint64 shares = 0;
    for (const qsizetype i : takers) shares += sharesOf(i);
    if (shares > 0)
      shareOut(takers, room - extras, sharesOf);
    else
      shareOut(takers, room - extras, weightOf);
    return widths;
  }
  // Too little for all: each text its least, those read first first (from the spare and then
  // from the yielding headings, as their claims do), so that a payee reads at all beside a long
  // category; then the columns read first (those the design gives a share of the spare)
  // before the others; within each, a column that needs less than its part takes only that,
  // and the others share what is left, until every remaining one needs more than its part.
  std::vector<qsizetype> yieldingTexts;
  for (const qsizetype i : texts)
    if (yields(columns[i])) yieldingTexts.push_back(i);
  const auto yieldingRoom = [&](qsizetype i) { return widths[i] - columns[i].shortest; };
  for (const bool readFirst : {true, false})
    for (const qsizetype i : texts) {
      if ((columns[i].shares > 0) != readFirst) continue;
      const qint64 want =
          std::min<qint64>(extra[size_t(i)], std::max(0, columns[i].least - widths[i]));
      const qint64 take = std::min<qint64>(room, want);
      const qint64 taken =
          readFirst ? takeBack(widths, yieldingTexts, want - take, yieldingRoom) : 0;
      widths[i] += int(take + taken);
      extra[size_t(i)] -= take + taken;
      room -= take;
    }
  // Divides `amount` among `among` for what each still wants: one that wants less than its part
  // takes it whole, the others share what is left by their weights. Answers what was given.
  const auto fill = [&](std::vector<qsizetype> pending, qint64 amount, std::vector<qint64>& want) {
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
      shareOut(pending, amount, weightOf);
      for (const qsizetype i : pending) want[size_t(i)] -= widths[i] - was[size_t(i)];
    }
    return all;
  };
  // The claims of those read first, from the spare and then from the yielding headings.
  {
    std::vector<qsizetype> claimers, yielding;
    std::vector<qint64> want(size_t(columns.size()), 0);
    qint64 pool = 0;
    for (const qsizetype i : texts) {
      const ColumnRoom& c = columns[i];
      if (c.shares > 0 && c.claim > 0) {
        want[size_t(i)] = std::max<qint64>(0, std::min(c.need, c.claim) - widths[i]);
        if (want[size_t(i)] > 0) claimers.push_back(i);
      } else if (c.shares <= 0 && c.shortest > 0 && widths[i] > c.shortest) {
        yielding.push_back(i);
        pool += widths[i] - c.shortest;
      }
    }
    if (!claimers.empty()) {
      std::vector<qint64> claimed = want;
      const qint64 given = fill(claimers, room + pool, want);
      for (const qsizetype i : claimers) extra[size_t(i)] -= claimed[size_t(i)] - want[size_t(i)];
      const qint64 taken = std::max<qint64>(0, given - room);
      room = std::max<qint64>(0, room - given);
      // What the claims took beyond the spare comes off the yielding headings by their room.
      takeBack(widths, yielding, taken,
               [&](qsizetype i) { return widths[i] - columns[i].shortest; });
    }
  }
  std::vector<qsizetype> first, then;
  for (const qsizetype i : texts) (columns[i].shares > 0 ? first : then).push_back(i);
  for (const std::vector<qsizetype>* tier : {&first, &then}) {
    // Those that ask for it read whole first, the ones that need least before the others, each
    // taking no more than half of what is left: two long names cut alike keep the other half
    // between them rather than one of them whole and the other's every row cut.
    std::vector<qsizetype> asking, pending;
    for (const qsizetype i : *tier) (columns[i].wholeFirst ? asking : pending).push_back(i);
    std::stable_sort(asking.begin(), asking.end(), [&](qsizetype a, qsizetype b) {
      return extra[size_t(a)] < extra[size_t(b)];
    });
    for (const qsizetype i : asking) {
      if (2 * extra[size_t(i)] <= room) {
        widths[i] += int(extra[size_t(i)]);
        room -= std::exchange(extra[size_t(i)], 0);
      } else {
        pending.push_back(i);
      }
    }
    if (asking.empty()) pending = *tier;
    if (!pending.empty() && room > 0) room -= fill(pending, room, extra);
    if (room <= 0) break;
  }
  return widths;
}

QList<ColumnRoom> ColumnRooms(const ColumnRoles& roles, const ColumnsAsTheyStand& now) {
  const int count = int(now.designed.size());
  QList<ColumnRoom> rooms(count);
  for (int c = 0; c < count; ++c) {
    rooms[c] = {ColumnRoom::Kept, now.hidden[c] ? 0 : now.designed[c]};
    // A text the user sized gives back down to its heading what the other texts lack.
    if (now.chosen[c] && !now.hidden[c] && roles.isText(c) && now.headings.contains(c))
      rooms[c].floor = std::min(rooms[c].width, now.headings.value(c));
  }
  for (const auto& [c, need] : now.needs) {
    if (roles.isText(c)) {
      const double shares = roles.readFirst.isEmpty() || roles.readFirst.contains(c) ? 1.0 : 0.0;
      rooms[c] = {ColumnRoom::Text, std::max(1, now.designed[c]), need, now.headings.value(c),
                  shares, 0, roles.least.value(c), roles.claim.value(c), roles.yields.value(c)};
      rooms[c].wholeFirst = roles.wholeBeforeCut;
      continue;
    }
    // A width the user chose for it stays where it is no narrower than its texts; a column
    // with a bound takes no more than it, or its heading where that is wider.
    const int most = roles.atMost.contains(c) ? std::max(roles.atMost.value(c), now.headings.value(c)) : 0;
    rooms[c] = {ColumnRoom::Whole, 0, now.chosen[c] ? std::max(need, now.designed[c]) : need, 0, 0,
                now.chosen[c] ? 0 : most};
    // One that gives way does so at the width the user left it too: a stored width is no
    // reason for a bank's word to cut the payees.
    if (roles.givesBack.contains(c)) {
      rooms[c].floor = std::min(most > 0 ? std::min(need, most) : need,
                                std::max(roles.givesBack.value(c), now.headings.value(c)));
      rooms[c].givesFirst = true;
    } else if (now.chosen[c])
      rooms[c].floor = need;
  }
  return rooms;
}

int KeepTextsWhole(CustomListBox& list, const ColumnRoles& roles) {
  ColumnFitter& fitter = ColumnFitter::of(list);
  fitter.roles = roles;
  const int count = list.ColumnCount();
  QStringList widths, minimums, maximums;
  for (int c = 0; c < count; ++c) {
    widths.append(list.ColumnWidthExpression(c));
    minimums.append(list.ColumnMinWidthExpression(c));
    maximums.append(list.ColumnMaxWidthExpression(c));
  }
  const QStringList design = widths == fitter.fitted ? fitter.designed : widths;
  const int available = list.ColumnsAreaWidth();
  ColumnsAsTheyStand now;
  const std::vector<int> laidOut =
      Platform::layoutColumnWidths(design, minimums, maximums, count, available);
  now.designed = QList<int>(laidOut.begin(), laidOut.end());
  // The texts take whatever room the list has, so a column is hidden only by its maximum or a
  // design of 0 (a share the whole columns crowd out still shows).
  for (int c = 0; c < count; ++c) {
    now.hidden.append(maximums[c].trimmed() == QLatin1String("0") ||
                      (now.designed[c] <= 0 && design.value(c).trimmed() == QLatin1String("0")));
    now.chosen.append(list.ColumnWidthChosen(c));
  }
  // A text column the user sized keeps its width unmeasured (a figure's column stays at least
  // as wide as its texts all the same).
  std::vector<int> measured;
  for (const int c : roles.whole + roles.texts) {
    if (c < 0 || c >= count || now.hidden[c] || (now.chosen[c] && roles.isText(c)) ||
        std::find(measured.begin(), measured.end(), c) != measured.end())
      continue;
    measured.push_back(c);
  }
  // Its heading all the same: it gives back down to it what the other texts lack.
  for (const int c : roles.texts)
    if (c >= 0 && c < count && !now.hidden[c] && now.chosen[c] && roles.isText(c))
      now.headings.insert(c, list.HeadingWidthNeeded(c));
  const std::vector<int> cells = fitter.measures.widest(list, measured);
  int together = 0;
  fitter.textNeeds.clear();
  for (size_t k = 0; k < measured.size(); ++k) {
    const int c = measured[k];
    const int heading = list.HeadingWidthNeeded(c);
    now.headings.insert(c, heading);
    now.needs.append({c, std::max(cells[k], heading)});
    if (!roles.isText(c))
      together += now.needs.back().second;
    else
      fitter.textNeeds.insert(c, now.needs.back().second);
  }
  fitter.rooms = ColumnRooms(roles, now);
  const QList<int> fittedWidths = GiveTextsTheRest(fitter.rooms, available);
  QStringList fitted;
  for (int w : fittedWidths) fitted.append(QString::number(w));
  fitter.designed = design;
  fitter.fitted = fitted;
  if (fitted != widths) {
    std::vector<int> was(static_cast<size_t>(count));
    for (int c = 0; c < count; ++c) was[size_t(c)] = list.ColumnWidthActual(c);
    list.ColumnWidths(fitted.join(QLatin1Char(',')));
    // The rule's widths are no resize by the user: the list does not report them as one (the
    // register would store them as the user's widths). A width the rule left as it was may be
    // the user's drag not yet reported (the drag's scroll bar fits the list again): it still is.
    // A drag the rule held back is reported at the width it shows.
    for (int c = 0; c < count && c < CustomListBox::kTrackedColumns; ++c)
      if (list.mColumnWidths[c] != 0 && list.ColumnWidthActual(c) != was[size_t(c)] &&
          !(now.chosen[c] && fitter.dragging() && list.mColumnWidths[c] != was[size_t(c)]))
        list.mColumnWidths[c] = list.ColumnWidthActual(c);
  }
  return together;
}

std::optional<int> MeasuredNeed(const CustomListBox& list, int column) {
  const ColumnFitter* fitter = ColumnFitter::find(list);
  if (!fitter || !fitter->textNeeds.contains(column)) return std::nullopt;
  return fitter->textNeeds.value(column);
}

QList<ColumnRoom> RoomsAsLastFitted(const CustomListBox& list) {
  const ColumnFitter* fitter = ColumnFitter::find(list);
  return fitter ? fitter->rooms : QList<ColumnRoom>();
}

int ShortHeadingWidth(const CustomListBox& list, int column) {
  const QString heading = list.Heading(column);
  if (heading.size() <= 2) return list.HeadingWidthNeeded(column);
  QFont font = list.listFont();
  font.setBold(true);
  const QFontMetricsF metrics(font);
  const int whole = int(std::ceil(metrics.horizontalAdvance(heading)));
  const int shortened = int(std::ceil(metrics.horizontalAdvance(heading.left(1) + QChar(0x2026))));
  return list.HeadingWidthNeeded(column) - whole + shortened + 1;
}

int DigitsWidth(const CustomListBox& list, int column, int digits) {
  return list.TextWidthNeeded(QString(std::max(0, digits), QLatin1Char('0')), column,
                              list.HasCustomTextSize ? int(list.CustomTextSize) : 0);
}

}  // namespace UI
