// The pie chart's image map read into hit shapes, and the hit test on them.
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/charts/PieChart.h"
#include "reports/PieChartMap.h"

namespace {

using Reporting::FindPieChartSector;
using Reporting::ParsePieChart;
using Reporting::Poly;
using Reporting::rect2;

QString area(const char* shape, const char* coords, const char* link) {
  return QStringLiteral("<area shape=\"%1\" coords=\"%2\" href=\"%3\">")
      .arg(QLatin1StringView(shape), QLatin1StringView(coords), QLatin1StringView(link));
}

TEST(PieChartMapTest, linesOfEveryEndingAndShapesByPositionAreRead) {
  QList<Poly> polys;
  QList<rect2> rects;
  const QString text = area("poly", "0,0,10,0,10,10", "a?sector=3&x=1") + "\r\n" +
                       area("RECT", "10.9,20,30,40,99", "a?x=5") + "\r" +
                       // other attribute names, values taken by position
                       "<area a=\"Poly\" b=\"1,1,2,2\" c=\"a?sector=2.9\">\n" +
                       area("circle", "1,1,5", "a?sector=1") + "\n" +
                       "<area shape=\"poly\" coords=\"1,2\">\n" +  // five quotes: skipped
                       area("poly", "0,0,1,1", "a?x=5") + "\n" + area("rect", "1,2,3,4", "b");
  ParsePieChart(text, polys, rects);
  ASSERT_EQ(polys.size(), 3);
  ASSERT_EQ(rects.size(), 2);
  EXPECT_EQ(polys[0].sector, 3);
  EXPECT_EQ(polys[0].x, (QList<double>{0, 10, 10}));
  EXPECT_EQ(polys[1].sector, 2);
  EXPECT_EQ(polys[2].sector, 0);  // "a?x=" names no polygon's sector
  EXPECT_EQ(rects[0].left, 10);
  EXPECT_EQ(rects[0].bottom, 40);
  EXPECT_EQ(rects[0].sector, 5);
  EXPECT_EQ(rects[1].sector, 0);  // an unknown link still gives a shape that can be hit
  EXPECT_EQ(FindPieChartSector(2, 3, polys, rects), 0);

  // A second parse replaces the first; an empty text leaves nothing to hit.
  ParsePieChart(area("rect", "0,0,1,1", "a?sector=12"), polys, rects);
  EXPECT_TRUE(polys.isEmpty());
  ASSERT_EQ(rects.size(), 1);
  EXPECT_EQ(rects[0].sector, 12);
  ParsePieChart(QString(), polys, rects);
  EXPECT_TRUE(polys.isEmpty() && rects.isEmpty());
  EXPECT_EQ(FindPieChartSector(0, 0, polys, rects), -1);
}

TEST(PieChartMapTest, pointsOnEdgesFollowTheCrossingRuleAndRectanglesComeFirst) {
  QList<Poly> polys;
  QList<rect2> rects;
  for (const char* coords : {"0,0,10,0,10,10,0,10", "0,10,10,10,10,0,0,0"}) {
    ParsePieChart(area("poly", coords, "a?sector=1"), polys, rects);
    for (auto [x, y] : {std::pair{5, 5}, {10, 5}, {5, 10}, {10, 10}})
      EXPECT_EQ(FindPieChartSector(x, y, polys, rects), 1) << coords << " " << x << "," << y;
    for (auto [x, y] : {std::pair{0, 5}, {5, 0}, {0, 0}, {10, 0}, {0, 10}})
      EXPECT_EQ(FindPieChartSector(x, y, polys, rects), -1) << coords << " " << x << "," << y;
  }
  ParsePieChart(area("rect", "10,20,30,40", "a?sector=4"), polys, rects);
  for (auto [x, y] : {std::pair{10, 20}, {30, 40}, {20, 30}})
    EXPECT_EQ(FindPieChartSector(x, y, polys, rects), 4);
  for (auto [x, y] : {std::pair{9, 30}, {31, 30}, {20, 19}, {20, 41}})
    EXPECT_EQ(FindPieChartSector(x, y, polys, rects), -1);

  // The polygon's line first, the rectangle still wins; of two polygons the first.
  ParsePieChart(area("poly", "0,0,50,0,50,50,0,50", "a?sector=2") + "\n" +
                    area("poly", "0,0,60,0,60,60,0,60", "a?sector=8") + "\n" +
                    area("rect", "0,0,20,20", "a?sector=7"),
                polys, rects);
  EXPECT_EQ(FindPieChartSector(10, 10, polys, rects), 7);
  EXPECT_EQ(FindPieChartSector(30, 30, polys, rects), 2);
  EXPECT_EQ(FindPieChartSector(55, 55, polys, rects), 8);
  // Polygons of no or one vertex are never hit.
  ParsePieChart(area("poly", "5,5", "a?sector=1"), polys, rects);
  EXPECT_EQ(FindPieChartSector(5, 5, polys, rects), -1);
}

TEST(PieChartMapTest, aMalformedCoordinateListStopsTheParseKeepingEarlierShapes) {
  QList<Poly> polys;
  QList<rect2> rects;
  const QString text = area("poly", "0,0,1,0,1,1", "a?sector=1") + "\n" +
                       area("poly", "0,0,1", "a?sector=2") + "\n" +
                       area("rect", "0,0,1,1", "a?sector=3");
  EXPECT_THROW(ParsePieChart(text, polys, rects), std::out_of_range);
  EXPECT_EQ(polys.size(), 1);
  EXPECT_TRUE(rects.isEmpty());
  EXPECT_THROW(ParsePieChart(area("rect", "0,0,1", "a?sector=3"), polys, rects), std::out_of_range);
}

TEST(PieChartMapTest, theChartLayersMapFindsEachSectorWhereItIsDrawn) {
  Charts::PieChartOptions o;
  o.canvas = QSize(400, 300);
  o.values = {50, 30, 20};
  o.labels = {QStringLiteral("A: -50"), QStringLiteral("B: -30"), QStringLiteral("C: -20")};
  const Charts::PieChart chart = Charts::PieChart::draw(o);
  QList<Poly> polys;
  QList<rect2> rects;
  ParsePieChart(chart.imageMapText(), polys, rects);
  ASSERT_FALSE(polys.isEmpty());
  // Every point of the picture: the parsed shapes answer as the layer's own shapes do.
  int hits = 0;
  for (int y = 0; y < chart.image().height(); y += 7)
    for (int x = 0; x < chart.image().width(); x += 7) {
      const std::optional<int> own = chart.sectorAt(QPoint(x, y));
      const qint64 parsed = FindPieChartSector(x, y, polys, rects);
      ASSERT_EQ(parsed, own ? *own : -1) << x << "," << y;
      hits += parsed >= 0;
    }
  EXPECT_GT(hits, 100);
  // The ring centre is a hole.
  EXPECT_EQ(FindPieChartSector(400, 300, polys, rects), -1);
}

}  // namespace
