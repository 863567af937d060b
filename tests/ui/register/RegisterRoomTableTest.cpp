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

// One column as the measured tables give it (RegisterRoomsMeasured.h).
UI::ColumnRoom roomOf(const QString& line) {
  const QStringList halves = line.split(QLatin1Char('|'));
  const QStringList f = halves[0].split(QLatin1Char(' '), Qt::SkipEmptyParts);
  EXPECT_EQ(f.size(), 17) << line.toStdString();
  if (f.size() != 17) return {};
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
  return r;
}

QList<MeasuredCase> measuredCases(const char* table = kRegisterRoomsMeasured) {
  QList<MeasuredCase> cases;
  for (const QString& line :
       QString::fromUtf8(table).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
    if (line.startsWith(QLatin1String("# "))) {
      const qsizetype colon = line.lastIndexOf(QLatin1Char(':'));
      cases.append({line.mid(2, colon - 2).toStdString(), line.mid(colon + 1).trimmed().toInt(), {}});
      continue;
    }
    if (cases.isEmpty()) continue;
    cases.last().columns.append(roomOf(line));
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


// Checking and All transactions on the trials' wider screens. All transactions at 1920: one
// account name ("Savings:Emergency fund", 208) is cut whatever the payees give, and held the
// tags to their heading while ten points of the payees' (two rows of 368) make twelve tags of
// 77 to 80 whole ("Reimbursable", "Business", "Vacation"): 101 + 52 + 358 + 112 + 78 + 208 +
// 80 + 124 + 22 + 126 = 1261. At 1440 the payees' cut rows are all past their thirty
// characters, and the account's room goes to the memos' 25 receipts and the tags' heading
// rather than to 54 tags at 83 points and the memos cut. Checking at 1440 is short by 74 of
// every cell whole: the tags give it (four rows cut), 1048 - 967 = 81.
TEST(RegisterRoomTable, aTextReadFirstCutInOneRowHoldsNoOtherCutInMany) {
  const QList<MeasuredCase> cases = measuredCases(kRegisterRoomsWiderScreens);
  ASSERT_EQ(cases.size(), 8);
  // Checking: date, #, payee, withdrawal, deposit, category, tags, memo, balance, C; All
  // transactions the same with the account last.
  constexpr int kPayee = 2, kTags = 6, kMemo = 7, kAccount = 10;
  const struct {
    const char* name;
    int column, least;
  } atLeast[] = {
      {"All transactions, normal text, 1920x1080, first window", kTags, 80},
      {"All transactions, normal text, 1920x1080, first window", kPayee, 358},
      {"All transactions, normal text, 1920x1080, first window", kAccount, 121},
      {"All transactions, normal text, 1440x900, first window", kMemo, 124},
      {"All transactions, normal text, 1440x900, first window", kTags, 49},
      {"Checking, normal text, 1440x900, first window", kTags, 81},
      {"Checking, normal text, 1440x900, first window", kMemo, 124},
  };
  for (const MeasuredCase& m : cases) {
    SCOPED_TRACE(m.name);
    const QList<int> widths = UI::GiveTextsTheRest(m.columns, m.available);
    ASSERT_EQ(widths.size(), m.columns.size());
    const QStringList faults = faultsOf(m.columns, widths, m.available);
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QStringLiteral("; ")).toStdString() << " in "
                                  << widthsText(widths);
    int used = 0;
    for (const int w : widths) used += w;
    EXPECT_LE(used, m.available) << widthsText(widths);
    for (const auto& k : atLeast)
      if (m.name == k.name)
        EXPECT_GE(widths[k.column], k.least) << k.column << " in " << widthsText(widths);
  }
}


// Reconcile over the card in a 1022-point window at the large bold text (measured): five rows'
// "Healthcare:Prescriptions" lack 39 points, which neither the payees (whole but for one row
// within 12 points) nor the withdrawals' heading (32 points beyond its figures) hold alone.
// Together they do: the payees give up to their next whole cell, the heading the rest.
const char* const kReconcileCard[] = {
    "1 0 129 0 0 0 0 0 0 -1 0 0 0 0 129 0 0 |",
    "1 0 24 0 0 61 0 0 0 24 1 0 0 24 24 0 0 |",
    "2 149 247 72 1 0 131 376 0 -1 0 0 0 0 41 66 1 | 247x1 235x1 230x1 226x3 225x1 219x1 "
    "214x3 212x1 205x1 204x4 199x3 198x1 197x1 195x2 193x2 190x2 184x4 179x2 178x3 175x2 "
    "171x3 169x2 168x2 165x2 163x2 162x2 161x1 160x1 154x1 153x3 151x1 144x1 141x1 138x1 "
    "132x5 131x1 124x2 121x1 117x1 105x1 102x1",
    "1 0 131 0 0 0 0 0 0 -1 0 0 0 0 90 0 0 |",
    "1 0 102 0 0 0 0 0 0 -1 0 0 0 0 102 0 0 |",
    "2 141 275 106 1 0 0 376 0 -1 0 0 0 0 41 63 1 | 275x5 236x3 235x2 221x5 184x6 180x12 "
    "170x26 166x1 159x2 155x1 149x1 98x2 89x7 59x1",
    "2 105 163 57 0 0 0 0 40 -1 0 0 0 0 40 40 1 | 163x1 135x1 104x1 103x3 101x1 91x2 58x7 "
    "55x1 0x57",
    "2 184 162 73 0 0 0 0 46 -1 0 0 0 0 46 46 1 | 162x5 149x1 0x68",
    "0 0 0 0 0 0 0 0 0 -1 0 0 0 0 0 0 0 |",
    "1 0 22 0 0 0 0 0 0 -1 0 0 0 0 22 0 0 |",
};

TEST(RegisterRoomTable, aTextAndAFiguresHeadingGiveTogetherWhereTogetherTheyMakeATextWhole) {
  constexpr int kPayee = 2, kWithdrawal = 3, kCategory = 5;
  struct Case {
    const char* name;
    int column;           // whose cells change (-1: none)
    const char *from, *to;  // a run of its measured cells and what stands in its place
    int payee, withdrawal, category;  // the widths that follow (-1: the category cut)
  };
  const QList<Case> cases = {
      // 247 - 235 = 12 from the payees (one row cut), 39 - 12 = 27 from the heading, which
      // keeps 95 of its 131 (its figures take 90).
      {"as measured", -1, "", "", 235, 95, 275},
      // Eleven payees cut to make whole the categories' ten rows over 227 (where the tiers
      // leave them, the heading whole): the payees keep their room, the categories stay cut.
      {"the payees would cut more rows than they make whole", kPayee, "247x1", "247x11", 247, -1,
       -1},
      // 54 short: the heading's 32 and the payees down to 225 (six rows cut) for five rows.
      {"together they cost more rows than they make whole", kCategory, "275x5", "290x5", 247, 122,
       236},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    QList<UI::ColumnRoom> columns;
    for (qsizetype i = 0; i < qsizetype(std::size(kReconcileCard)); ++i) {
      QString line = QString::fromUtf8(kReconcileCard[i]);
      if (i == k.column) {
        ASSERT_TRUE(line.contains(QLatin1String(k.from)));
        line.replace(QLatin1String(k.from), QLatin1String(k.to));
        // The widest cell is the column's need.
        if (line.section(QLatin1Char('|'), 1).trimmed().startsWith(QLatin1String(k.to))) {
          QStringList f = line.section(QLatin1Char('|'), 0, 0).split(QLatin1Char(' '));
          f[2] = QString::fromLatin1(k.to).section(QLatin1Char('x'), 0, 0);
          line = f.join(QLatin1Char(' ')) + QLatin1Char('|') + line.section(QLatin1Char('|'), 1);
        }
      }
      columns.append(roomOf(line));
    }
    const QList<int> widths = UI::GiveTextsTheRest(columns, 968);
    ASSERT_EQ(widths.size(), columns.size());
    EXPECT_EQ(widths[kPayee], k.payee) << widthsText(widths);
    if (k.category < 0) {
      EXPECT_LT(widths[kCategory], 275) << widthsText(widths);
    } else {
      EXPECT_EQ(widths[kWithdrawal], k.withdrawal) << widthsText(widths);
      EXPECT_EQ(widths[kCategory], k.category) << widthsText(widths);
    }
    int used = 0;
    for (const int w : widths) used += w;
    EXPECT_EQ(used, 968) << widthsText(widths);
  }
}

// A card's register where the texts' headings hardly fit (the larger text in a maximized small
// window): its deposits column shows nothing in any row and keeps only its heading's first letter
// and "…" while the payees are cut, whichever way the headings were short, and keeps its width
// where the user sized it. Date 128, payee (read first, heading 80, widest 200), deposits (its
// heading 100, nothing below it, "D…" 30), memo (yields, heading 60, "M…" 20, widest 150).
TEST(RegisterRoomTable, anEmptyFiguresColumnGivesItsRoomToCutPayeesWhereTheHeadingsHardlyFit) {
  const auto card = [](bool depositSized) {
    QList<UI::ColumnRoom> c(4);
    c[0] = {UI::ColumnRoom::Whole, 0, 128};
    c[1] = {UI::ColumnRoom::Text, 100, 200, 80, 1.0};
    c[2] = {UI::ColumnRoom::Whole, 0, 100};
    if (depositSized)
      c[2].floor = 100;
    else
      c[2].emptyShortest = c[2].shortHeading = 30;
    c[3] = {UI::ColumnRoom::Text, 100, 150, 60, 0.0, 0, 0, 0, 20};
    for (const int text : {1, 3}) {
      c[text].roomBeyondWholeMoves = true;
      c[text].shortHeading = 20;
    }
    return c;
  };
  const struct {
    const char* name;
    int available;
    bool depositSized;
    QList<int> widths;
  } cases[] = {
      // 222 beside the figures: both headings, the payee the 82 left, the deposits' 70 above
      // "D…" the 38 it still lacks.
      {"room for the headings", 450, false, {128, 200, 62, 60}},
      // 120 for headings of 140: the memo's gives 20 of its 40 above "M…", then the deposits'
      // 70 go to the payee, still 50 short.
      {"the memo's heading yields", 348, false, {128, 150, 30, 40}},
      // 72 for 140: the memo gives 40, the deposits 28 for the payee's heading, then their
      // other 42 for its names.
      {"the deposits lend for the headings", 300, false, {128, 122, 30, 20}},
      // A width the user gave the deposits stays: the memo's heading yields for the payee's.
      {"the user sized the deposits", 348, true, {128, 80, 100, 40}},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    EXPECT_EQ(UI::GiveTextsTheRest(card(k.depositSized), k.available), k.widths);
  }
}

}  // namespace
