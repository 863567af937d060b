// The register's columns by the rule alone, over every kind of register (an account's, an
// investment's, All transactions) in every room a new user meets, with the normal and the
// larger text: no text or heading is cut while the list leaves room unused or another column
// holds room beyond the widest cell it shows whole that would make it whole (but for the heading
// of a column with nothing to show beside an account's payees: it gives way to them).
#include <gtest/gtest.h>

#include <QStringList>

#include "RegisterRoomsMeasured.h"
#include "ui/FigureWidths.h"

namespace {

struct MeasuredCase {
  std::string name;
  int available = 0;
  QList<UI::ColumnRoom> columns;
};

QList<MeasuredCase> measuredCases() {
  QList<MeasuredCase> cases;
  for (const QString& line :
       QString::fromUtf8(kRegisterRoomsMeasured).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
    if (line.startsWith(QLatin1String("# "))) {
      const qsizetype colon = line.lastIndexOf(QLatin1Char(':'));
      cases.append({line.mid(2, colon - 2).toStdString(), line.mid(colon + 1).trimmed().toInt(), {}});
      continue;
    }
    const QStringList halves = line.split(QLatin1Char('|'));
    const QStringList f = halves[0].split(QLatin1Char(' '), Qt::SkipEmptyParts);
    EXPECT_EQ(f.size(), 17) << line.toStdString();
    if (f.size() != 17 || cases.isEmpty()) continue;
    UI::ColumnRoom r;
    r.kind = UI::ColumnRoom::Kind(f[0].toInt());
    r.width = f[1].toInt();
    r.need = f[2].toInt();
    r.heading = f[3].toInt();
    r.shares = f[4].toDouble();
    r.most = f[5].toInt();
    r.least = f[6].toInt();
    r.claim = f[7].toInt();
    r.shortest = f[8].toInt();
    r.floor = f[9].toInt();
    r.givesFirst = f[10].toInt() != 0;
    r.wholeFirst = f[11].toInt() != 0;
    r.cellsDecide = f[12].toInt() != 0;
    r.emptyShortest = f[13].toInt();
    r.shortHeading = f[14].toInt();
    r.narrowest = f[15].toInt();
    r.roomBeyondWholeMoves = f[16].toInt() != 0;
    for (const QString& run : halves.value(1).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
      const QStringList wn = run.split(QLatin1Char('x'));
      for (int n = 0; n < wn.value(1).toInt(); ++n) r.cells.append(wn[0].toInt());
    }
    cases.last().columns.append(r);
  }
  return cases;
}

// What a width shows whole of a text: its widest cell no wider, its heading one of its cells.
int widestShown(const UI::ColumnRoom& c, int width) {
  int shown = c.heading <= width ? std::max(0, c.heading) : 0;
  for (const int cell : c.cells)
    if (cell <= width) return std::max(shown, cell);
  return shown;
}

// The least a text keeps for another: its heading (its first letter and "…" where it yields)
// and its own least (a payee's ten characters, an investment's actions whole).
int leastOf(const UI::ColumnRoom& c) {
  const int heading = std::max(0, c.heading);
  const int byHeading = c.shares <= 0 && c.shortest > 0 ? std::min(heading, c.shortest) : heading;
  return std::max(byHeading, std::min(c.need, c.least));
}

// Each fault of the widths: a column cut by less than what the others hold showing nothing, a
// figure wider than its widest figure and heading, room unused beside a cut.
QStringList faultsOf(const QList<UI::ColumnRoom>& c, const QList<int>& widths, int available) {
  QStringList faults;
  const auto measured = [&](qsizetype i) {
    return c[i].kind == UI::ColumnRoom::Text && !c[i].cells.isEmpty();
  };
  const auto blank = [&](qsizetype i) {
    if (!measured(i)) return 0;
    return std::max(0, widths[i] - std::max(widestShown(c[i], widths[i]), leastOf(c[i])));
  };
  bool cellsDecide = false;
  for (const UI::ColumnRoom& k : c) cellsDecide = cellsDecide || k.cellsDecide;
  const auto lacks = [&](qsizetype i) {
    // In an account's register a column with nothing to show gives its heading's room to the
    // payees and categories.
    if (!cellsDecide && c[i].emptyShortest > 0) return 0;
    if (c[i].kind == UI::ColumnRoom::Whole) {
      if (c[i].floor >= 0 || c[i].shortHeading <= 0) return 0;
      return std::max(0, (c[i].most > 0 ? std::min(c[i].need, c[i].most) : c[i].need) - widths[i]);
    }
    if (!measured(i)) return 0;
    int next = c[i].heading > widths[i] ? c[i].heading : 0;
    for (const int cell : c[i].cells)
      if (cell > widths[i] && (next == 0 || cell < next)) next = cell;
    return next > 0 ? next - widths[i] : 0;
  };
  bool anyCut = false;
  int used = 0;
  for (qsizetype i = 0; i < c.size(); ++i) {
    used += widths[i];
    if (c[i].kind == UI::ColumnRoom::Whole && widths[i] > c[i].need)
      faults << QStringLiteral("figure %1 is %2 wide for %3").arg(i).arg(widths[i]).arg(c[i].need);
    const int lack = lacks(i);
    if (lack <= 0) continue;
    anyCut = true;
    int pool = 0;
    for (qsizetype k = 0; k < c.size(); ++k)
      if (k != i) pool += blank(k);
    if (pool >= lack)
      faults << QStringLiteral("column %1 lacks %2 beside %3 that show nothing").arg(i).arg(lack).arg(pool);
  }
  if (anyCut && used < available)
    faults << QStringLiteral("%1 of %2 used beside a cut").arg(used).arg(available);
  return faults;
}

std::string widthsText(const QList<int>& widths) {
  QStringList out;
  for (const int w : widths) out << QString::number(w);
  return out.join(QLatin1Char(' ')).toStdString();
}

TEST(RegisterRoomTable, noTextIsCutWhileTheListHoldsRoomThatWouldShowItWhole) {
  const QList<MeasuredCase> cases = measuredCases();
  ASSERT_EQ(cases.size(), 39);
  for (const MeasuredCase& m : cases) {
    SCOPED_TRACE(m.name);
    const QList<int> widths = UI::GiveTextsTheRest(m.columns, m.available);
    ASSERT_EQ(widths.size(), m.columns.size());
    const QStringList faults = faultsOf(m.columns, widths, m.available);
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QStringLiteral("; ")).toStdString() << " in "
                                  << widthsText(widths);
  }
}

}  // namespace
