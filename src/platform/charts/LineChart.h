// The dated line chart of the net-worth and forecast charts, drawn on QPainter at twice the
// canvas size: a plot area with grid, x labels one per point (thinned where they would
// overlap), a y axis scaled to the data, lines of the data sets, and an optional legend. The
// hover legend (track line at the nearest point, its date in a box under the plot area, and per
// named data set a dot with its value) is drawn on a copy of the base picture, never on it.
// The object is the chart's state; it belongs to the window or page that drew it.
#pragma once

#include <QColor>
#include <QDate>
#include <QImage>
#include <QList>
#include <QRect>
#include <QSize>
#include <QStringList>
#include <functional>
#include <optional>

#include "platform/charts/ChartStyle.h"

namespace Charts {

struct LineDataSet {
  QList<double> values;  // one per x value
  QColor colour;         // Qt::transparent hides the set from the hover legend
  QString name;          // empty: no legend entry, no hover dot
  bool dashed = false;
  // The hover dot's and value box's colour when not the line's own (the net worth's black).
  std::optional<QColor> hoverColour;
};

struct LineChartOptions {
  // The canvas in points; the picture is kScale times as big.
  QSize canvas;
  // The x values, one per point, evenly spaced; the hover legend's date comes from them.
  QList<QDate> dates;
  // One per point; an empty list labels every point by nothing.
  QStringList xLabels;
  QList<LineDataSet> dataSets;

  QColor background = Qt::transparent;
  QColor plotBackground = Qt::transparent;
  QColor axisColour = QColor(0xE7, 0xE9, 0xED);
  QColor gridColour = QColor(0xE7, 0xE9, 0xED);
  QColor textColour = Qt::black;
  int axisFontSize = 17;
  int xLabelAngle = 0;  // degrees; the forecast's labels lean at 45
  int lineWidth = 10;
  NumberFormat numberFormat;
  // Room kept above and below the data, as a share of its range.
  double autoScaleExtension = 0.002;

  // A horizontal legend of the named data sets, its top-left corner in picture pixels.
  std::optional<QPoint> legendAt;
  int legendFontSize = 18;

  int hoverFontSize = 18;
  // Picture pixels between the plot area's bottom and the hover date box.
  int dateBoxOffset = 6;
  QString dateFormat = QStringLiteral("MMM dd, yyyy");
  // The hover value's text; unset, four significant digits in the chart's number format. The
  // windows give their amount formatter, since four digits hide the cents.
  std::function<QString(double)> valueText;
};

// The last days of the count months up to and including the month of current, oldest first.
QList<QDate> monthEnds(const QDate& current, int count);

class LineChart {
 public:
  LineChart() = default;
  static LineChart draw(const LineChartOptions& options);

  const QImage& image() const { return mImage; }
  // Left 120, top 16, width 2W - 150, height 2H - 110, in picture pixels; both edges inside.
  QRect plotArea() const { return mPlot; }
  int pointCount() const { return int(mOptions.dates.size()); }
  // What the chart was drawn from: its labels and number format among them.
  const LineChartOptions& options() const { return mOptions; }

  // The index of the point whose column is nearest to a picture x (clamped to the points).
  int nearestIndex(int x) const;
  // Picture column of a point, and picture row of a value.
  int xCoor(int index) const;
  int yCoor(double value) const;
  double axisMinimum() const { return mMinimum; }
  double axisMaximum() const { return mMaximum; }

  // The hover picture for a picture point: the base picture with the hover legend when the
  // point lies inside the plot area (a y left out is not tested), else the base picture alone.
  // `shown` receives the legend's texts as drawn: the date, then one value per data set.
  QImage trackLine(int x, std::optional<int> y = std::nullopt, QStringList* shown = nullptr) const;

 private:
  QImage mImage;
  QRect mPlot;
  double mMinimum = 0;
  double mMaximum = 1;
  LineChartOptions mOptions;
};

}  // namespace Charts
