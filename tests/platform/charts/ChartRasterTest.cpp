// The charts' own drawing against QPainter's: the same shapes and texts drawn both ways must
// differ at most by anti-aliasing at their edges, nothing missing, moved or spilt.
#include <gtest/gtest.h>

#include <atomic>

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <new>
#include <thread>
#include <vector>

#include "platform/charts/AreaFill.h"
#include "platform/charts/Bands.h"
#include "platform/charts/ChartStyle.h"
#include "platform/charts/ChartText.h"
#include "platform/charts/PieChart.h"

namespace {

using namespace Charts;

QImage canvas(QColor background = QColor(0xFAFAFA)) {
  QImage image(160, 120, QImage::Format_ARGB32_Premultiplied);
  image.fill(background);
  return image;
}

struct Difference {
  int largest = 0;      // per channel, 0 to 255
  int beyondEdges = 0;  // pixels that differ by more than anti-aliasing does
};

Difference compare(const QImage& a, const QImage& b, int edgeTolerance) {
  Difference d;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) {
      const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
      const int most = std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                 std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q))});
      d.largest = std::max(d.largest, most);
      if (most > edgeTolerance) ++d.beyondEdges;
    }
  return d;
}

QPainterPath pathOf(const QList<QPolygonF>& outlines) {
  QPainterPath path;
  for (const QPolygonF& o : outlines) path.addPolygon(o);
  path.closeSubpath();
  return path;
}

TEST(AreaFillTest, shapesMatchQPainterUpToTheirEdges) {
  struct Case {
    const char* what;
    QList<QPolygonF> outlines;
    QColor colour;
  };
  const Case cases[] = {
      {"a thin ring sector", ringSectorOutline(QPointF(80, 60), 55, 27, 100, 7), QColor(0xEB7847)},
      {"a wide ring sector", ringSectorOutline(QPointF(80, 60), 55, 27, 200, 130),
       QColor(0xB3ECFC)},
      {"a whole ring and its hole", ringSectorOutline(QPointF(80.5, 60.25), 50, 25, 0, 360),
       QColor(0xA4CD98)},
      {"a rounded box at a fraction of a pixel",
       {roundedRectOutline(QRectF(10.3, 20.6, 120.4, 31.5), 10)},
       QColor(0xF1A6E8)},
      {"a round-capped thick line",
       {thickLineOutline(QPointF(15, 100), QPointF(140, 30), 10, Qt::RoundCap)},
       QColor(0x27AE60)},
      {"a half-transparent box past the left and top edges",
       {roundedRectOutline(QRectF(-30.5, -12.25, 90, 60), 10)},
       QColor(0, 0, 255, 128)},
      {"a box past the right and bottom edges",
       {roundedRectOutline(QRectF(120.5, 90.5, 90, 60), 10)},
       QColor(0xC0392B)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QImage ours = canvas(), theirs = canvas();
    AreaFill fill(ours);
    for (const QPolygonF& o : c.outlines) fill.addPolygon(o);
    fill.fill(c.colour);
    EXPECT_TRUE(fill.isEmpty());
    QPainter p(&theirs);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath path = pathOf(c.outlines);
    path.setFillRule(Qt::WindingFill);
    p.fillPath(path, c.colour);
    p.end();
    const Difference d = compare(ours, theirs, 48);
    EXPECT_EQ(d.beyondEdges, 0) << "largest difference " << d.largest;
  }
}

TEST(AreaFillTest, piecesOfOneFillCountOnceWhereTheyOverlap) {
  // Two overlapping squares in a half-transparent colour: the overlap is no darker than either.
  QImage image = canvas(Qt::white);
  AreaFill fill(image);
  fill.addPolygon(QPolygonF(QRectF(10, 10, 60, 60)));
  fill.addPolygon(QPolygonF(QRectF(40, 40, 60, 60)));
  fill.fill(QColor(0, 0, 0, 128));
  EXPECT_EQ(image.pixel(20, 20), image.pixel(55, 55));
  EXPECT_EQ(image.pixel(90, 90), image.pixel(55, 55));
  EXPECT_EQ(image.pixel(5, 5), QColor(Qt::white).rgba());
  EXPECT_EQ(image.pixel(80, 20), QColor(Qt::white).rgba());
  // A fill starts empty again: a second fill of nothing leaves the picture.
  const QImage before = image.copy();
  fill.fill(Qt::red);
  EXPECT_EQ(image, before);
}

TEST(AreaFillTest, straightLinesMatchQPainterSquareCappedPens) {
  struct Case {
    const char* what;
    QPointF from, to;
    double width;
    Qt::PenCapStyle cap;
  };
  const Case cases[] = {
      {"flat", QPointF(10, 50.5), QPointF(150, 50.5), 2, Qt::SquareCap},
      {"upright", QPointF(80.3, 5), QPointF(80.3, 115), 2, Qt::SquareCap},
      {"shallow", QPointF(5, 20), QPointF(155, 48), 2, Qt::SquareCap},
      {"steep, drawn upwards", QPointF(70, 115), QPointF(95, 3), 2, Qt::SquareCap},
      {"diagonal and thick", QPointF(20, 20), QPointF(100, 100), 10, Qt::SquareCap},
      {"short and thick, flat caps", QPointF(60, 60), QPointF(66, 63), 10, Qt::FlatCap},
      {"running out of the picture", QPointF(-20, 30), QPointF(190, 140), 3, Qt::SquareCap},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QImage ours = canvas(), theirs = canvas();
    fillLine(ours, c.from, c.to, c.width, c.cap, QColor(0xB3, 0xB3, 0xB3));
    QPainter p(&theirs);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0xB3, 0xB3, 0xB3), c.width, Qt::SolidLine, c.cap));
    p.drawLine(c.from, c.to);
    p.end();
    const Difference d = compare(ours, theirs, 40);
    EXPECT_EQ(d.beyondEdges, 0) << "largest difference " << d.largest;
  }
}

TEST(ChartTextTest, textsAreDrawnAsQPainterDrawsThemInAnyColourAgain) {
  const QFont font = chartFont(18, true);
  struct Case {
    QRectF box;
    int flags;
    QString text;
    QColor colour;
  };
  const Case cases[] = {
      {QRectF(10.25, 8.5, 140.3, 29), Qt::AlignCenter, QStringLiteral("Fuel: -100.00"), Qt::black},
      {QRectF(0, 40.75, 110, 22), Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("-300,000"),
       QColor(0xAAAAAA)},
      {QRectF(30.6, 80, 60, 22), Qt::AlignHCenter | Qt::AlignTop, QStringLiteral("Jun 24"),
       QColor(0, 0, 0, 128)},
      // Wider than its box: clipped as QPainter clips it.
      {QRectF(100, 90, 40, 22), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Net worth"),
       QColor(0x27AE60)},
      // Ligatures, kerned capitals and accents: the width is still the whole text's advance.
      {QRectF(5, 120, 300, 30), Qt::AlignCenter,
       QStringLiteral("Office coffee, AVAST Tea & Ångström: -$1,234.56 (Yes)"), Qt::black},
  };
  // Drawn as met, then laid out into a mask, then from the mask kept.
  for (int round = 0; round < 3; ++round) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.text.toStdString());
      QImage ours = canvas(), theirs = canvas();
      ChartText text(ours, font);
      text.draw(c.box, c.flags, c.text, c.colour);
      QPainter p(&theirs);
      p.setFont(font);
      p.setPen(c.colour);
      p.drawText(c.box, c.flags, c.text);
      p.end();
      const Difference d = compare(ours, theirs, 2);
      EXPECT_EQ(d.beyondEdges, 0) << "largest difference " << d.largest;
      EXPECT_DOUBLE_EQ(text.width(c.text), QFontMetricsF(font, &theirs).horizontalAdvance(c.text));
    }
  }
}

// A picture big enough to be drawn in bands on several threads, with every kind of shape
// crossing the bands' edges: drawn in bands it must be the picture drawn straight, however the
// rows are shared out (a text may be drawn from its mask in one and by QPainter in the other).
TEST(BandedDrawingTest, bandsDrawThePictureDrawnStraight) {
  const QSize size(900, 700);
  const QFont font = chartFont(18, true);
  const QString label = QStringLiteral("Across the bands: -1,234.56");
  // Accents above and tails below, at every height against the bands' edges.
  const QString accented = QStringLiteral("\u00c9pargne \u00c5ngstr\u00f6m: \u00fdgpq -1,234.56");
  const auto sheen = [](int row) { return qRgb(200, 100 + row % 50, 30); };
  const auto leaning = [](QPainter& p) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(450, 350);
    p.rotate(-45);
    p.setPen(QPen(QColor(0x27AE60), 7, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(-300, 0), QPointF(300, 0));
    p.restore();
  };
  // Three rounds: the text met first (by the bands, each drawing its rows of it), then laid out
  // into a mask, then from the mask.
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    QImage banded(size, QImage::Format_ARGB32_Premultiplied);
    BandedDrawing drawing(banded, QColor(0x202124));
    {
      AreaFill fill(drawing);
      for (const QPolygonF& o : ringSectorOutline(QPointF(450, 350), 330, 160, 20, 300))
        fill.addPolygon(o);
      fill.fill(QColor(0xEB7847));
      // Given out in parts, as the charts do: each band still draws them in the order listed.
      drawing.publish();
      fill.addPolygon(roundedRectOutline(QRectF(100.5, 40.25, 300, 600), 10));
      fill.fill(sheen);
      drawing.publish();
      for (const auto& [from, to, width, cap, colour] :
           {std::tuple(QPointF(20, 10), QPointF(880, 690), 10.0, Qt::SquareCap, QColor(Qt::white)),
            std::tuple(QPointF(30, 690), QPointF(870, 30.5), 2.0, Qt::FlatCap, QColor(0xB3B3B3))}) {
        const auto [top, bottom] = lineRows(from, to, width);
        drawing.add(top, bottom, [=](Band& band) {
          fillLine(band.image(), from, to, width, cap, colour, band.top(), band.bottom());
        });
      }
      // Short thick pieces as a dense line is made of, some across every band's edge.
      for (double y = 0; y < 700; y += 6.75) {
        const QPointF from(600, y), to(604, y + 1.5);
        const auto [top, bottom] = lineRows(from, to, 10);
        drawing.add(top, bottom, [=](Band& band) {
          fillLine(band.image(), from, to, 10, Qt::SquareCap, Qt::white, band.top(), band.bottom());
        });
      }
      ChartText text(drawing, font);
      for (double y : {55.5, 118.25, 290.0})
        text.draw(QRectF(500.25, y, 300, 40), Qt::AlignCenter, label, Qt::white);
      for (double y = 380; y < 680; y += 7.3)
        text.draw(QRectF(20.5, y, 420, 24), Qt::AlignCenter, accented, Qt::black);
      drawing.add(0, size.height(), [&](Band& band) { leaning(band.painter()); });
    }
    drawing.run();
    QImage straight(size, QImage::Format_ARGB32_Premultiplied);
    straight.fill(QColor(0x202124));
    {
      AreaFill fill(straight);
      for (const QPolygonF& o : ringSectorOutline(QPointF(450, 350), 330, 160, 20, 300))
        fill.addPolygon(o);
      fill.fill(QColor(0xEB7847));
      fill.addPolygon(roundedRectOutline(QRectF(100.5, 40.25, 300, 600), 10));
      fill.fill(sheen);
      fillLine(straight, QPointF(20, 10), QPointF(880, 690), 10, Qt::SquareCap, Qt::white);
      fillLine(straight, QPointF(30, 690), QPointF(870, 30.5), 2, Qt::FlatCap, QColor(0xB3B3B3));
      for (double y = 0; y < 700; y += 6.75)
        fillLine(straight, QPointF(600, y), QPointF(604, y + 1.5), 10, Qt::SquareCap, Qt::white);
      ChartText text(straight, font);
      for (double y : {55.5, 118.25, 290.0})
        text.draw(QRectF(500.25, y, 300, 40), Qt::AlignCenter, label, Qt::white);
      for (double y = 380; y < 680; y += 7.3)
        text.draw(QRectF(20.5, y, 420, 24), Qt::AlignCenter, accented, Qt::black);
      QPainter p(&straight);
      leaning(p);
    }
    const Difference d = compare(banded, straight, 2);
    EXPECT_EQ(d.beyondEdges, 0) << "largest difference " << d.largest;
  }
}

// Charts drawn on more threads at once than the bands have helpers, as report workers do,
// all finish with the picture one thread alone draws.
TEST(BandedDrawingTest, chartsDrawnOnManyThreadsAtOnceFinishAlike) {
  PieChartOptions options;
  options.canvas = QSize(800, 500);
  for (int i = 0; i < 30; ++i) {
    options.values.append(-1000.0 / (1 + i));
    options.labels.append(QStringLiteral("Category %1").arg(i + 1));
  }
  // Drawn thrice, the labels come from their masks, as in every drawing after.
  QImage alone;
  for (int i = 0; i < 3; ++i) alone = PieChart::draw(options).image();
  std::vector<QImage> pictures(size_t(3 * bandThreads() + 2));
  std::vector<std::thread> threads;
  for (QImage& picture : pictures)
    threads.emplace_back([&picture, &options] {
      for (int i = 0; i < 3; ++i) picture = PieChart::draw(options).image();
    });
  for (std::thread& t : threads) t.join();
  for (const QImage& picture : pictures) EXPECT_EQ(picture, alone);
}

// Drawings one after another, each in several parts, on a few threads at once: every one ends,
// its pixels whole. A wake-up lost between a band's end and the thread waiting for it left a
// chart standing still until the process was interrupted.
TEST(BandedDrawingTest, manyShortDrawingsInPartsEachEnd) {
  constexpr int kRounds = 400;
  const auto drawMany = [](QRgb colour) {
    QImage picture(640, 480, QImage::Format_ARGB32_Premultiplied);
    for (int round = 0; round < kRounds; ++round) {
      BandedDrawing drawing(picture, QColor(Qt::black));
      for (int part = 0; part < 4; ++part) {
        for (int top = 0; top < 480; top += 40)
          drawing.add(top, top + 40, [colour, part, top](Band& band) {
            if (part == 3 && top >= band.top() && top < band.bottom())
              band.image().setPixel(0, top, colour);
          });
        drawing.publish();
      }
      drawing.run();
      if (picture.pixel(0, 440) != colour) return false;
    }
    return true;
  };
  std::vector<std::thread> threads;
  std::atomic<int> whole{0};
  for (int t = 0; t < 3; ++t)
    threads.emplace_back([&, t] { whole += drawMany(qRgb(10 * t, 200, 30)) ? 1 : 0; });
  for (std::thread& t : threads) t.join();
  EXPECT_EQ(whole.load(), 3);
}

// A drawing given up before it runs (an early return, an exception in the layout) leaves its
// helpers nothing to write once the picture is gone, and what was never given out never runs;
// the sanitizers see any write that comes late.
TEST(BandedDrawingTest, aDrawingNeverRunLeavesThePictureAlone) {
  for (int i = 0; i < 40; ++i) {
    auto picture = std::make_unique<QImage>(1200, 800, QImage::Format_ARGB32_Premultiplied);
    picture->fill(Qt::black);
    const bool partGivenOut = i % 2 == 1;
    {
      BandedDrawing drawing(*picture, QColor(Qt::white));
      if (partGivenOut) {
        drawing.add(0, 800, [](Band& band) {
          for (int y = band.top(); y < band.bottom(); ++y)
            std::fill_n(reinterpret_cast<QRgb*>(band.image().scanLine(y)), band.image().width(),
                        qRgb(255, 0, 0));
        });
        drawing.publish();
      }
      drawing.add(0, 800, [](Band&) { FAIL() << "an operation not given out ran"; });
    }
    // Each band was left alone, filled, or (its part given out) filled and drawn on, in full.
    for (int y = 0; y < picture->height(); y += 20) {
      const QRgb left = picture->pixel(0, y);
      EXPECT_EQ(left, picture->pixel(1199, y)) << y;
      if (!partGivenOut) {
        EXPECT_NE(left, qRgb(255, 0, 0)) << y;
      }
    }
    picture.reset();
  }
}

// An operation that fails on the drawing's own thread (out of memory) ends the run with its
// error, leaves no helper writing into the picture after it, and keeps no band from the next
// drawing: a picture of one band and one of many.
TEST(BandedDrawingTest, aFailingOperationEndsTheRunAndReleasesTheBands) {
  for (const QSize size : {QSize(300, 200), QSize(1200, 800)}) {
    SCOPED_TRACE(size.width());
    for (int i = 0; i < 10; ++i) {
      auto picture = std::make_unique<QImage>(size, QImage::Format_ARGB32_Premultiplied);
      const auto caller = std::this_thread::get_id();
      bool failed = false;
      try {
        BandedDrawing drawing(*picture, QColor(Qt::white));
        drawing.add(0, size.height(), [caller](Band&) {
          if (std::this_thread::get_id() == caller) throw std::bad_alloc();
        });
        drawing.run();
      } catch (const std::bad_alloc&) {
        failed = true;
      }
      // One band is the calling thread's own.
      if (size.width() == 300) {
        EXPECT_TRUE(failed);
      }
      picture.reset();
    }
    QImage after(size, QImage::Format_ARGB32_Premultiplied);
    BandedDrawing drawing(after, QColor(Qt::red));
    drawing.run();
    EXPECT_EQ(after.pixel(size.width() - 1, size.height() - 1), QColor(Qt::red).rgba());
  }
}

}  // namespace
