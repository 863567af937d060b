// The chart layer: the pie's image map and hit test against what is drawn, the sector order
// with its "Other" sector, the line chart's nearest point and hover legend, and pixels where a
// colour is what the user reads.
#include <gtest/gtest.h>

#include <QDir>
#include <QPainter>
#include <cmath>
#include <numeric>

#include "platform/charts/LineChart.h"
#include "platform/charts/PieChart.h"

namespace {

using namespace Charts;

constexpr double kPi = 3.14159265358979323846;

QPoint pointAt(QPointF centre, double radius, double degrees) {
  const double a = degrees * kPi / 180.0;
  return QPointF(centre.x() + radius * std::sin(a), centre.y() - radius * std::cos(a)).toPoint();
}

QColor pixel(const QImage& image, QPoint p) { return QColor(image.pixel(p)); }

// Three sectors of 90, 90 and 180 degrees, without labels, on a 60 by 60 canvas: the ring is
// centred at (60, 60) with radii 20 and 10, the first sector starting at 110 degrees.
PieChartOptions smallPie() {
  PieChartOptions o;
  o.canvas = QSize(60, 60);
  o.values = {-25.0, -25.0, -50.0};
  return o;
}

TEST(PieChartTest, imageMapOfAKnownPieIsTheGoldenText) {
  PieChartOptions o = smallPie();
  o.values = {-1.0, -3.0};
  o.startAngle = 0;
  const PieChart chart = PieChart::draw(o);
  // Sector 0 from twelve o'clock to three, sector 1 on round to twelve: outer arc clockwise,
  // inner arc back, one vertex every five degrees at most.
  const QString golden = QStringLiteral(
      "<area shape=\"poly\" coords=\""
      "60,40,62,40,63,40,65,41,67,41,68,42,70,43,71,44,73,45,74,46,75,47,76,49,77,50,78,52,"
      "79,53,79,55,80,57,80,58,80,60,70,60,70,59,70,58,70,57,69,57,69,56,69,55,68,54,68,54,"
      "67,53,66,52,66,52,65,51,64,51,63,51,63,50,62,50,61,50,60,50"
      "\" href=\"a?sector=0\">\n"
      "<area shape=\"poly\" coords=\""
      "80,60,80,62,80,63,79,65,79,67,78,68,77,70,76,71,75,73,74,74,73,75,71,76,70,77,68,78,"
      "67,79,65,79,63,80,62,80,60,80,58,80,57,80,55,79,53,79,52,78,50,77,49,76,47,75,46,74,"
      "45,73,44,71,43,70,42,68,41,67,41,65,40,63,40,62,40,60,40,58,40,57,41,55,41,53,42,52,"
      "43,50,44,49,45,47,46,46,47,45,49,44,50,43,52,42,53,41,55,41,57,40,58,40,60,40,60,50,"
      "59,50,58,50,57,50,57,51,56,51,55,51,54,52,54,52,53,53,52,54,52,54,51,55,51,56,51,57,"
      "50,57,50,58,50,59,50,60,50,61,50,62,50,63,51,63,51,64,51,65,52,66,52,66,53,67,54,68,"
      "54,68,55,69,56,69,57,69,57,70,58,70,59,70,60,70,61,70,62,70,63,70,63,69,64,69,65,69,"
      "66,68,66,68,67,67,68,66,68,66,69,65,69,64,69,63,70,63,70,62,70,61,70,60"
      "\" href=\"a?sector=1\">\n");
  EXPECT_EQ(chart.imageMapText(), golden);
  EXPECT_EQ(chart.image().size(), QSize(120, 120));
}

TEST(PieChartTest, hitTestAnswersTheSectorUnderThePointOrNothing) {
  const PieChart chart = PieChart::draw(smallPie());
  const QPointF centre(60, 60);
  // Sectors: 0 from 110 to 200 degrees, 1 from 200 to 290, 2 from 290 to 470 (110).
  struct Case {
    const char* what;
    QPoint point;
    std::optional<int> sector;
  };
  const Case cases[] = {
      {"the centre, in the hole", QPoint(60, 60), std::nullopt},
      {"inside the inner edge", pointAt(centre, 8, 155), std::nullopt},
      {"just inside the inner edge", pointAt(centre, 11.5, 155), 0},
      {"middle of sector 0", pointAt(centre, 15, 155), 0},
      {"just inside the outer edge", pointAt(centre, 18.5, 245), 1},
      {"outside the outer edge", pointAt(centre, 22, 245), std::nullopt},
      {"sector 1 side of the 200-degree edge", pointAt(centre, 15, 203), 1},
      {"sector 0 side of the 200-degree edge", pointAt(centre, 15, 197), 0},
      {"sector 2 side of the 290-degree edge", pointAt(centre, 15, 293), 2},
      {"sector 2 side of the start", pointAt(centre, 15, 107), 2},
      {"the picture's corner", QPoint(0, 0), std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(chart.sectorAt(c.point), c.sector);
  }
}

TEST(PieChartTest, labelBoxesHitTheirSectorAndCarryItsTitle) {
  PieChartOptions o;
  o.canvas = QSize(400, 300);
  o.values = {-500.0, -300.0, -200.0, -100.0};
  o.labels = {QStringLiteral("Food: -500.00"), QStringLiteral("Rent: -300.00"),
              QStringLiteral("Fun: -200.00"), QStringLiteral("Fuel: -100.00")};
  const PieChart chart = PieChart::draw(o);
  const QStringList lines = chart.imageMapText().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  ASSERT_EQ(lines.size(), 8);
  for (int k = 0; k < 4; ++k) {
    SCOPED_TRACE(k);
    const QStringList pieces = lines[4 + k].split(QLatin1Char('"'));
    ASSERT_GE(pieces.size(), 7);
    EXPECT_EQ(pieces[1], QStringLiteral("rect"));
    EXPECT_EQ(pieces[5], QStringLiteral("a?sector=%1").arg(k));
    const QStringList c = pieces[3].split(QLatin1Char(','));
    const QPoint middle((c[0].toInt() + c[2].toInt()) / 2, (c[1].toInt() + c[3].toInt()) / 2);
    EXPECT_EQ(chart.sectorAt(middle), k);
    EXPECT_EQ(chart.titleOf(k), o.labels[k]);
  }
  EXPECT_EQ(chart.titleOf(4), QString());
}

// A ring whose small sectors all stand on one side, in a chart too low for their labels there
// (a report's expenses chart at a small window): the labels nearest the vertical axis cross to
// the other side, so no two boxes overlap and every box stays in the picture. Fifteen stand on
// the right and one on the left; the 400 px picture holds fewer than fifteen a side.
TEST(PieChartTest, labelsCrossToTheOtherSideWhereOneSideCannotHoldThem) {
  PieChartOptions o;
  o.canvas = QSize(400, 200);
  o.startAngle = 180;
  o.values = {-1500.0};
  o.labels = {QStringLiteral("Home: -1,500.00")};
  for (int k = 0; k < 15; ++k) {
    o.values.append(-100.0);
    o.labels.append(QStringLiteral("Small %1: -100.00").arg(k));
  }
  const PieChart chart = PieChart::draw(o);
  const QList<QRectF> boxes = chart.labelBoxes();
  ASSERT_EQ(boxes.size(), 16);
  const QRectF picture(0, 0, 800, 400);
  int onLeft = 0;
  for (qsizetype i = 0; i < boxes.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(picture.contains(boxes[i])) << boxes[i].top() << " " << boxes[i].bottom();
    if (boxes[i].center().x() < 400) ++onLeft;
    for (qsizetype j = i + 1; j < boxes.size(); ++j)
      EXPECT_FALSE(boxes[i].intersects(boxes[j])) << "and " << j;
  }
  EXPECT_GT(onLeft, 1);
}

// A label reads as its sector's only outside the ring and with no other label's line through
// it. A 400 by 200 picture, the ring's centre at (200, 100), 33 out, the gap 4.
TEST(PieChartTest, labelsStandClearOfTheRingAndOfTheOtherLabelsLines) {
  const QSizeF picture(400, 200);
  const QPointF centre(200, 100);
  const PieLabelPlace upperRight{QRectF(260, 20, 100, 20), QPointF(225, 80), QPointF(260, 30)};
  struct Case {
    const char* state;
    QList<PieLabelPlace> labels;
    bool clear;
  };
  const Case cases[] = {
      {"beside the ring", {upperRight}, true},
      {"a box over the ring", {{QRectF(210, 90, 100, 20), QPointF(233, 100), QPointF(210, 100)}},
       false},
      // 33 + 4 from the centre: the gap's air, and a pixel less.
      {"a box the gap away", {{QRectF(237, 90, 100, 20), QPointF(233, 100), QPointF(237, 100)}},
       true},
      {"a box a pixel nearer", {{QRectF(236, 90, 100, 20), QPointF(233, 100), QPointF(236, 100)}},
       false},
      // From (225, 80) to (300, 30) the line passes (262, 55), inside the box under it.
      {"a line through another box",
       {{QRectF(300, 20, 80, 20), QPointF(225, 80), QPointF(300, 30)},
        {QRectF(250, 44, 80, 20), QPointF(230, 85), QPointF(250, 54)}},
       false},
      {"the same boxes, the line clear of the lower",
       {{QRectF(300, 20, 80, 20), QPointF(225, 70), QPointF(300, 30)},
        {QRectF(250, 60, 80, 20), QPointF(230, 85), QPointF(250, 70)}},
       true},
      {"a box past the picture", {{QRectF(340, 20, 100, 20), QPointF(225, 80), QPointF(340, 30)}},
       false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.state);
    EXPECT_EQ(PieLabelsClear(k.labels, picture, centre, 33), k.clear);
  }
}

// A chart as narrow as a page narrowed by the sidebar gives the overview's: its long labels at
// 18 do not fit right of the ring, so the picture's edge pushes them back over it; fitted, the
// type steps down, the labels too wide for the room beside the ring take two lines or end in
// "…", then the smallest sectors' labels go, until every label stands clear.
TEST(PieChartTest, aNarrowChartFitsItsLabelsClearOfTheRing) {
  PieChartOptions o;
  o.canvas = QSize(190, 150);
  const char* names[] = {"Home:Mortgage interest", "Food:Groceries", "Home:Furniture",
                         "Healthcare:Prescriptions", "Automobile:Parking", "Entertainment:Books",
                         "Charitable donation", "Entertainment:Movies", "Travel:Flights",
                         "Bills:Electric", "Automobile:Service", "Personal care"};
  double amount = -1200;
  for (const char* name : names) {
    o.values << amount;
    o.labels << QString::fromLatin1(name);
    amount *= 0.8;
  }
  EXPECT_FALSE(PieChart::draw(o).labelsClear());
  const PieChart fitted = PieChart::drawFitted(o, 10);
  EXPECT_TRUE(fitted.labelsClear());
  QList<int> labelled;
  for (const QRectF& box : fitted.labelBoxes())
    if (const auto sector = fitted.sectorAt(box.center().toPoint())) labelled << *sector;
  // "Entertainment:Movies" is too wide to stand whole beside the ring at the least type: the
  // short "Travel:Flights" of a smaller sector keeps its label all the same.
  EXPECT_TRUE(labelled.contains(8));
  EXPECT_TRUE(labelled.contains(0)) << "the biggest sector";
  for (int k = 0; k < fitted.sectorCount(); ++k)
    EXPECT_EQ(fitted.titleOf(k), o.labels[k]) << "sector " << k << " keeps its tooltip";
}

// The demo's month of spending, as the overview draws it: 23 categories, biggest first.
PieChartOptions demoMonth(QSize canvas) {
  PieChartOptions o;
  o.canvas = canvas;
  const std::pair<double, const char*> sectors[] = {{-2025.72, "Education"},
                                                    {-1622.34, "Home:Furniture"},
                                                    {-1504.34, "Food:Groceries"},
                                                    {-935.77, "Home:Mortgage interest"},
                                                    {-793.33, "Travel:Hotels"},
                                                    {-780.75, "Food:Dining out"},
                                                    {-767.08, "Home:Repairs"},
                                                    {-655.68, "Automobile:Service"},
                                                    {-540.46, "Clothing"},
                                                    {-513.71, "Automobile:Fuel"},
                                                    {-479.66, "Healthcare:Physician"},
                                                    {-209.09, "Travel:Flights"},
                                                    {-176.33, "Bills:Electric"},
                                                    {-152.97, "Bills:Gas"},
                                                    {-132.73, "Healthcare:Prescriptions"},
                                                    {-127.99, "Automobile:Parking"},
                                                    {-115.15, "Gifts"},
                                                    {-104.56, "Entertainment:Books"},
                                                    {-73.14, "Bills:Phone"},
                                                    {-38.90, "Charitable donation"},
                                                    {-29.77, "Entertainment:Movies"},
                                                    {-18.94, "Personal care"},
                                                    {-4.40, "Bank charge"}};
  for (const auto& [amount, name] : sectors) {
    o.values << amount;
    o.labels << QString::fromLatin1(name);
  }
  return o;
}

// A label as drawn is its text, that text broken over two lines, or either with lines ending
// in "…" that keep the start of what they stand for, the first line at least four letters.
::testing::AssertionResult drawnFrom(const QString& shown, const QString& label) {
  const QStringList lines = shown.split(u'\n');
  bool reads = lines.size() <= 2;
  qsizetype from = 0;
  for (qsizetype i = 0; i < lines.size() && reads; ++i) {
    QString line = lines[i];
    const bool cut = line.endsWith(QChar(0x2026));
    if (cut) line.chop(1);
    const qsizetype at = label.indexOf(line, from);
    // The first line from the label's start, the second after the blank or colon it broke at.
    reads = !line.isEmpty() && !(i == 0 && cut && line.size() < 4) &&
            (i == 0 ? at == 0 : at > 0 && (label[at - 1] == u' ' || label[at - 1] == u':'));
    from = at + line.size();
  }
  if (reads && !shown.contains(QChar(0x2026))) reads = from == label.size();
  if (reads) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "\"" << qPrintable(shown) << "\" for \"" << qPrintable(label) << "\"";
}

// Whatever its room, a fitted pie's labels stand clear of the ring and of one another's lines,
// in type no smaller than the least asked; a sector's label is left out only once every
// smaller sector's is, so the biggest keep theirs longest; each label drawn reads as its own
// text; and every sector keeps its title for the tooltip. The rooms are the overview's chart
// as measured on the narrowed page at 1024 Larger (227 and 235 wide, 152 high), at 820 fr_FR
// Larger (185 by 133) and normal (313 by 309), at 1366 (524 by 309) and maximized (527 by
// 303), and a chart lower than any page gives (400 by 90).
TEST(PieChartTest, aFittedPieLabelsItsBiggestSectorsFirstInTypeThatReads) {
  constexpr int kLeast = 16;
  PieChartOptions wide;
  wide.values = {-900, -800, -120, -100, -90, -80, -70};
  wide.labels = {QStringLiteral("Household:Mortgage interest and fees"),
                 QStringLiteral("Transport"),
                 QStringLiteral("Tea"),
                 QStringLiteral("Gas"),
                 QStringLiteral("Fun"),
                 QStringLiteral("Pet"),
                 QStringLiteral("Toy")};
  PieChartOptions reportLabels = demoMonth({});
  for (qsizetype k = 0; k < reportLabels.labels.size(); ++k)
    reportLabels.labels[k] += QStringLiteral(": %1").arg(reportLabels.values[k], 0, 'f', 2);
  const std::pair<const char*, PieChartOptions> sets[] = {
      {"demo", demoMonth({})}, {"one long label", wide}, {"with amounts", reportLabels}};
  const QSize canvases[] = {{227, 152}, {235, 152}, {185, 133}, {313, 309},
                            {524, 309}, {527, 303}, {400, 90}};
  for (const auto& [name, set] : sets)
    for (const QSize canvas : canvases) {
      SCOPED_TRACE(testing::Message()
                   << name << " at " << canvas.width() << "x" << canvas.height());
      PieChartOptions o = set;
      o.canvas = canvas;
      const PieChart chart = PieChart::drawFitted(o, kLeast);
      EXPECT_TRUE(chart.labelsClear());
      EXPECT_GE(chart.labelFontSize(), kLeast);
      QList<int> bySize(o.values.size());
      std::iota(bySize.begin(), bySize.end(), 0);
      std::stable_sort(bySize.begin(), bySize.end(),
                       [&](int a, int b) { return std::abs(o.values[a]) > std::abs(o.values[b]); });
      EXPECT_FALSE(chart.shownLabel(bySize[0]).isEmpty()) << "the biggest sector";
      for (qsizetype i = 1; i < bySize.size(); ++i)
        if (!chart.shownLabel(bySize[i]).isEmpty())
          EXPECT_FALSE(chart.shownLabel(bySize[i - 1]).isEmpty())
              << qPrintable(o.labels[bySize[i]]) << " labelled, bigger "
              << qPrintable(o.labels[bySize[i - 1]]) << " not";
      for (int k = 0; k < chart.sectorCount(); ++k) {
        if (!chart.shownLabel(k).isEmpty())
          EXPECT_TRUE(drawnFrom(chart.shownLabel(k), o.labels[k]));
        EXPECT_EQ(chart.titleOf(k), o.labels[k]);
      }
    }
}

// On the narrowed page's chart the month's fourth biggest sector, whose name is wider than
// the room beside the ring, keeps its label as smaller sectors with short names do: the
// fitting shortens it rather than leaving it out.
TEST(PieChartTest, aLabelTooWideForTheRoomBesideTheRingIsShortenedNotLeftOut) {
  const PieChartOptions o = demoMonth({227, 152});
  ASSERT_FALSE(PieChart::draw(o).labelsClear());
  const PieChart chart = PieChart::drawFitted(o, 16);
  const QString mortgage = chart.shownLabel(3);
  EXPECT_NE(mortgage, o.labels[3]) << "it is too wide whole";
  EXPECT_TRUE(mortgage.startsWith(QStringLiteral("Home:"))) << qPrintable(mortgage);
  EXPECT_TRUE(chart.labelsClear());
}

TEST(PieChartTest, sectorsTakeThePaletteInOrderAndTheHoleStaysClear) {
  PieChartOptions o;
  o.canvas = QSize(300, 300);
  for (int k = 0; k < 6; ++k) o.values.append(-10.0);
  const PieChart chart = PieChart::draw(o);
  const QPointF centre(300, 300);
  const double ring = (100 + 50) / 2.0;
  for (int k = 0; k < 6; ++k) {
    SCOPED_TRACE(k);
    const QColor seen = pixel(chart.image(), pointAt(centre, ring, 110 + 60 * k + 30));
    EXPECT_EQ(seen.rgb(), expensesPalette()[k % 5].rgb());
  }
  EXPECT_EQ(qAlpha(chart.image().pixel(300, 300)), 0);
  EXPECT_EQ(expensesPalette().size(), 25);
  EXPECT_EQ(expensesPalette()[0].rgb(), QColor(0xEB7847).rgb());

  // The hover picture lifts one sector on a copy; the base picture is left as drawn.
  const QImage base = chart.image().copy();
  const QImage hover = chart.highlighted(2);
  const QPoint inSector2 = pointAt(centre, ring, 110 + 120 + 30);
  EXPECT_NE(hover.pixel(inSector2), base.pixel(inSector2));
  EXPECT_EQ(hover.pixel(pointAt(centre, ring, 110 + 30)), base.pixel(pointAt(centre, ring, 140)));
  EXPECT_EQ(chart.image(), base);
}

TEST(PieChartTest, noExpensesGiveAnEmptyPictureWithoutAreas) {
  PieChartOptions o = smallPie();
  o.values = {};
  const PieChart none = PieChart::draw(o);
  EXPECT_EQ(none.imageMapText(), QString());
  EXPECT_EQ(none.sectorAt(QPoint(60, 45)), std::nullopt);
  EXPECT_EQ(none.image().size(), QSize(120, 120));
  o.values = {0.0, 0.0};
  EXPECT_TRUE(PieChart::draw(o).imageMap().isEmpty());
}

TEST(PieChartTest, sectorOrderPutsTheBiggestExpenseFirstAndGathersThePastTwentyThird) {
  auto amounts = [](int n) {
    QList<double> out;
    for (int i = 0; i < n; ++i) out.append(-double((i * 7) % n + 1));
    return out;
  };
  for (int n : {0, 1, 23, 24, 30}) {
    SCOPED_TRACE(n);
    const QList<double> a = amounts(n);
    const PieSectorOrder order = orderPieSectors(a);
    EXPECT_EQ(order.singles.size(), std::min(n, 23));
    EXPECT_EQ(order.other.size(), std::max(0, n - 23));
    QList<int> all = order.singles + order.other;
    for (int i = 1; i < all.size(); ++i) EXPECT_LE(a[all[i - 1]], a[all[i]]);
  }
  // A refund (a positive net total) comes last; with 24 entries it is the one in "Other".
  QList<double> a = amounts(23);
  a.insert(5, 12.0);
  EXPECT_EQ(orderPieSectors(a).other, QList<int>{5});
}

LineChartOptions yearOfMonths() {
  LineChartOptions o;
  o.canvas = QSize(500, 300);
  o.dates = monthEnds(QDate(2025, 3, 7), 12);
  for (const QDate& d : o.dates) o.xLabels.append(QLocale::c().monthName(d.month()).left(3));
  LineDataSet debt{{}, QColor(0xC0392B), QStringLiteral("Liabilities"), false, std::nullopt};
  LineDataSet assets{{}, QColor(0x27AE60), QStringLiteral("Assets"), false, std::nullopt};
  LineDataSet net{{}, QColor(0x27AE60), QStringLiteral("Net worth"), true, QColor(Qt::black)};
  for (int i = 0; i < 12; ++i) {
    debt.values.append(-20000 + 500 * i);
    assets.values.append(50000 + 1000 * i);
    net.values.append(30000 + 1500 * i);
  }
  o.dataSets = {debt, assets, net};
  o.numberFormat.thousandsSeparator = QStringLiteral(",");
  o.legendAt = QPoint(110, 90);
  return o;
}

TEST(LineChartTest, monthEndsAreTheLastDaysUpToTheCurrentMonth) {
  const QList<QDate> ends = monthEnds(QDate(2024, 3, 15), 3);
  EXPECT_EQ(ends, (QList<QDate>{QDate(2024, 1, 31), QDate(2024, 2, 29), QDate(2024, 3, 31)}));
  EXPECT_EQ(monthEnds(QDate(2025, 1, 1), 2),
            (QList<QDate>{QDate(2024, 12, 31), QDate(2025, 1, 31)}));
}

TEST(LineChartTest, plotAreaAndTheNearestPoint) {
  const LineChart chart = LineChart::draw(yearOfMonths());
  EXPECT_EQ(chart.image().size(), QSize(1000, 600));
  EXPECT_EQ(chart.plotArea(), QRect(120, 16, 1000 - 150, 600 - 110));
  for (int i = 0; i < 12; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(chart.nearestIndex(chart.xCoor(i)), i);
  }
  // Halfway between two points the column past the middle belongs to the later one.
  const int middle = (chart.xCoor(3) + chart.xCoor(4)) / 2;
  EXPECT_EQ(chart.nearestIndex(middle - 1), 3);
  EXPECT_EQ(chart.nearestIndex(middle + 1), 4);
  EXPECT_EQ(chart.nearestIndex(0), 0);
  EXPECT_EQ(chart.nearestIndex(5000), 11);
  EXPECT_LE(chart.axisMinimum(), -20000);
  EXPECT_GE(chart.axisMaximum(), 61000);
}

TEST(LineChartTest, trackLineDrawsDotsInTheirColoursOnACopyAndNothingOutsideThePlot) {
  const LineChart chart = LineChart::draw(yearOfMonths());
  const QImage base = chart.image().copy();
  const QRect plot = chart.plotArea();
  EXPECT_EQ(chart.trackLine(plot.left() - 1), base);
  EXPECT_EQ(chart.trackLine(plot.right() + 1), base);
  EXPECT_EQ(chart.trackLine(chart.xCoor(2), plot.top() - 1), base);

  // Left half: value boxes right of the line; the net worth's dot and box are black.
  const int i = 2;
  const int xc = chart.xCoor(i);
  const QImage hover = chart.trackLine(xc + 3, plot.center().y());
  EXPECT_EQ(chart.image(), base);
  const int assetsY = chart.yCoor(50000 + 1000 * i);
  const int netY = chart.yCoor(30000 + 1500 * i);
  const int debtY = chart.yCoor(-20000 + 500 * i);
  EXPECT_EQ(pixel(hover, QPoint(xc, assetsY)).rgb(), QColor(0x27AE60).rgb());
  EXPECT_EQ(pixel(hover, QPoint(xc, netY)).rgb(), QColor(Qt::black).rgb());
  EXPECT_EQ(pixel(hover, QPoint(xc, debtY)).rgb(), QColor(0xC0392B).rgb());
  EXPECT_EQ(pixel(hover, QPoint(xc + 7, assetsY - 8)).rgb(), QColor(0x27AE60).rgb());
  EXPECT_NE(pixel(hover, QPoint(xc - 12, assetsY - 8)).rgb(), QColor(0x27AE60).rgb());
  // The date box sits under the plot area, black.
  EXPECT_EQ(pixel(hover, QPoint(xc, plot.bottom() + 8)).rgb(), QColor(Qt::black).rgb());

  // Right half: value boxes left of the line.
  const int j = 10;
  const int xr = chart.xCoor(j);
  const QImage right = chart.trackLine(xr);
  const int ay = chart.yCoor(50000 + 1000 * j);
  EXPECT_EQ(pixel(right, QPoint(xr - 7, ay - 8)).rgb(), QColor(0x27AE60).rgb());
}

TEST(LineChartTest, hoverValuesTakeTheWindowsAmountText) {
  LineChartOptions o = yearOfMonths();
  const LineChart plain = LineChart::draw(o);
  QList<double> asked;
  o.valueText = [&](double v) {
    asked.append(v);
    return QStringLiteral("$%1").arg(v, 0, 'f', 2);
  };
  const LineChart chart = LineChart::draw(o);
  const QImage hover = chart.trackLine(chart.xCoor(5));
  EXPECT_EQ(asked, (QList<double>{-20000 + 2500, 50000 + 5000, 30000 + 7500}));
  EXPECT_NE(hover, plain.trackLine(plain.xCoor(5)));
}

TEST(LineChartTest, dateBoxStaysInsideThePicture) {
  LineChartOptions o = yearOfMonths();
  o.canvas = QSize(200, 200);
  const LineChart chart = LineChart::draw(o);
  const QRect plot = chart.plotArea();
  for (int x : {plot.left(), plot.right()}) {
    SCOPED_TRACE(x);
    const QImage hover = chart.trackLine(x);
    const int row = plot.bottom() + 6 + 4;
    const QColor black(Qt::black);
    const bool atLeft = x == plot.left();
    EXPECT_EQ(pixel(hover, QPoint(atLeft ? 0 : hover.width() - 1, row)).rgb(), black.rgb());
  }
}

TEST(ChartStyleTest, numberTexts) {
  NumberFormat grouped;
  grouped.thousandsSeparator = QStringLiteral(",");
  struct Case {
    double value;
    QString significant;
  };
  const Case cases[] = {
      {123456.78, "123,500"}, {-2345.67, "-2,346"},   {12.3456, "12.35"}, {0, "0"},
      {0.5, "0.5"},           {-0.00001, "-0.00001"}, {1000, "1,000"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(formatSignificant(c.value, 4, grouped), c.significant);
  }
  EXPECT_EQ(formatNumber(-1234567.891, 2, grouped), QStringLiteral("-1,234,567.89"));
  EXPECT_EQ(formatNumber(-1234567.891, 0, NumberFormat{}), QStringLiteral("-1234568"));
  EXPECT_EQ(formatNumber(-0.001, 2, grouped), QStringLiteral("0.00"));
}

// The axes of every chart (the reports' and the forecast's) group as the locale does: its
// blank mark is kept, not taken for no grouping.
TEST(ChartStyleTest, aLocalesMarksGroupAndSplitAxisFigures) {
  struct Case {
    QString group, decimal, text;
  };
  const Case cases[] = {
      {QString(QChar(0x202F)), ",", QStringLiteral("12\u202F345,5")},
      {".", ",", "12.345,5"},
      {",", ".", "12,345.5"},
      {"", ".", "12345.5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.toStdString());
    EXPECT_EQ(formatNumber(12345.5, 1, localeNumberFormat(c.group, c.decimal)), c.text);
  }
}

// Renders both charts at the reports page's size, light and dark, with their hover pictures;
// with CW_CHART_SHOTS set to a folder they are written there to be looked at.
TEST(ChartPicturesTest, pieAndLineChartLightAndDark) {
  const QString folder = qEnvironmentVariable("CW_CHART_SHOTS");
  for (bool dark : {false, true}) {
    const QColor window = dark ? QColor(0x1E1E1E) : QColor(0xF5F5F5);
    PieChartOptions pie;
    pie.canvas = QSize(805, 332);
    QList<double> amounts;
    for (int i = 0; i < 30; ++i) amounts.append(-std::round(4000.0 / (1 + i) + 10 * i));
    const PieSectorOrder order = orderPieSectors(amounts);
    double other = 0;
    for (int i : order.singles) {
      pie.values.append(amounts[i]);
      pie.labels.append(QStringLiteral("Category %1: %2").arg(i).arg(amounts[i], 0, 'f', 2));
    }
    for (int i : order.other) other += amounts[i];
    pie.values.append(other);
    pie.labels.append(QStringLiteral("Other: %1").arg(other, 0, 'f', 2));
    const PieChart pieChart = PieChart::draw(pie);
    EXPECT_EQ(pieChart.sectorCount(), 24);

    LineChartOptions line = yearOfMonths();
    line.canvas = QSize(805, 332);
    if (dark) {
      line.axisColour = QColor(0xAAAAAA);
      line.textColour = QColor(0xAAAAAA);
    }
    const LineChart lineChart = LineChart::draw(line);

    // Ten years of days: many more points than pixel columns.
    LineChartOptions daily = line;
    daily.dates.clear();
    daily.xLabels.clear();
    for (LineDataSet& set : daily.dataSets) set.values.clear();
    for (QDate d(2015, 1, 1); d <= QDate(2024, 12, 31); d = d.addDays(1)) {
      const int i = int(daily.dates.size());
      daily.dates.append(d);
      daily.xLabels.append(QLocale::c().toString(d, QStringLiteral("MMM yy")));
      daily.dataSets[0].values.append(-250000 + 60.0 * i + 3000 * std::sin(i / 45.0));
      daily.dataSets[1].values.append(320000 + 95.0 * i + 8000 * std::sin(i / 30.0));
      daily.dataSets[2].values.append(daily.dataSets[0].values.last() +
                                      daily.dataSets[1].values.last());
    }
    const LineChart dailyChart = LineChart::draw(daily);

    const struct {
      const char* name;
      QImage picture;
    } shots[] = {
        {"line-daily", dailyChart.trackLine(dailyChart.plotArea().center().x())},
        {"pie", pieChart.image()},
        {"pie-hover", pieChart.highlighted(1)},
        {"line", lineChart.image()},
        {"line-hover", lineChart.trackLine(lineChart.xCoor(8))},
    };
    for (const auto& shot : shots) {
      // As the canvas shows it: the picture scaled to half over the window's colour.
      QImage screen(805, 332, QImage::Format_RGB32);
      screen.fill(window);
      QPainter p(&screen);
      p.setRenderHint(QPainter::SmoothPixmapTransform);
      p.drawImage(screen.rect(), shot.picture);
      p.end();
      if (!folder.isEmpty())
        screen.save(QDir(folder).filePath(
            QStringLiteral("%1-%2.png").arg(shot.name, dark ? "dark" : "light")));
    }
  }
}

}  // namespace
