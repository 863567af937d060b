// The ring-shaped pie chart of the expenses charts, drawn on QPainter at twice the canvas size:
// sectors from the start angle clockwise in the order given, each in its palette colour, the
// sector labels laid out around the ring in boxes of their sector's colour with grey lines to
// their sectors, and beside the picture the image map of the same pass (sector outlines and
// label boxes). The object is the chart's state; it belongs to the window or page that drew it.
#pragma once

#include <QColor>
#include <QImage>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSize>
#include <QStringList>
#include <optional>

#include "platform/charts/ChartStyle.h"
#include "platform/charts/ImageMap.h"

namespace Charts {

struct PieChartOptions {
  // The canvas in points; the picture is kScale times as big.
  QSize canvas;
  // One per sector, in sector order; a sector's size follows the size of its value, so the
  // signed totals of spending can be given as they are.
  QList<double> values;
  // One per sector: the label beside it and its tooltip title.
  QStringList labels;
  // One per sector where a sector's tooltip title is not its label (a label left out for want of
  // room keeps its title); none: the labels.
  QStringList titles;
  QList<QColor> colours = expensesPalette();
  // Degrees clockwise from twelve o'clock where the first sector starts.
  double startAngle = 110;
  QColor background = Qt::transparent;
  QColor labelTextColour = Qt::black;
  QColor joinLineColour = QColor(0xB3, 0xB3, 0xB3);
  int labelFontSize = 18;
};

// Which entries become sectors: the amounts sorted ascending (the biggest expense, the most
// negative, first), the first maxSingles of them one sector each and, when there are more, all
// the rest gathered into one last "Other" sector. Indices are into the amounts given.
struct PieSectorOrder {
  QList<int> singles;
  QList<int> other;
};
PieSectorOrder orderPieSectors(const QList<double>& amounts, int maxSingles = 23);

// True when every label box lies inside the picture and no two overlap.
bool PieLabelsFit(const QList<QRectF>& boxes, const QSizeF& picture);

// A label's box and the line that joins it to its sector, in picture pixels.
struct PieLabelPlace {
  QRectF box;
  QPointF lineFrom, lineTo;
};
// True when the labels fit the picture (PieLabelsFit), every box stands clear of the ring
// (`centre`, `outer` radius) and no label's line runs through another label's text: a box the
// picture's edge pushed back over the ring, or a line drawn across a neighbour, reads as a
// label of the wrong sector.
bool PieLabelsClear(const QList<PieLabelPlace>& labels, const QSizeF& picture, QPointF centre,
                    double outer);

class PieChart {
 public:
  PieChart() = default;
  static PieChart draw(const PieChartOptions& options);
  // The same with every label in the picture, apart and clear of the ring and of the other
  // labels' lines (PieLabelsClear): a smaller type, down to leastFontSize, where they are not;
  // then, at that type, a label too wide for the room beside the ring where it stands on two
  // lines, or ending in "…" while it keeps its first letters; then without the smallest
  // sectors' labels, as few as it takes, so the biggest sectors keep theirs longest (every
  // sector keeps its title for the tooltip). Only where even the biggest sector's label cannot
  // stand beside the ring do the labels too wide for it go first.
  static PieChart drawFitted(PieChartOptions options, int leastFontSize);

  const QImage& image() const { return mImage; }
  // The areas as the map parser reads them, one line each.
  QString imageMapText() const { return mMapText; }
  const ImageMap& imageMap() const { return mMap; }
  // The sector under a point of the picture (label boxes count for their sector).
  std::optional<int> sectorAt(QPoint picturePoint) const { return mMap.sectorAt(picturePoint); }
  int sectorCount() const { return int(mSectors.size()); }
  // The label boxes as drawn, in picture pixels, one per labelled sector.
  QList<QRectF> labelBoxes() const;
  // A sector's label as drawn, its lines joined by a line break; empty for one without.
  QString shownLabel(int sector) const;
  // The labels' type size in picture pixels.
  int labelFontSize() const { return mOptions.labelFontSize; }
  // The same with their lines; and whether they stand as PieLabelsClear asks.
  QList<PieLabelPlace> labelPlaces() const;
  bool labelsClear() const;
  // The tooltip text of a sector; empty for a number that is no sector.
  QString titleOf(int sector) const;

  // The hover picture: a copy of the base picture with the sector (and its label) lifted out
  // and outlined. The base picture stays as drawn; an unknown sector gives the base picture.
  QImage highlighted(int sector) const;

 private:
  // `shortenToRoom`: a label the picture's edge would push back over the ring is drawn on two
  // lines or shortened with "…" to the room beside the ring.
  static PieChart draw(const PieChartOptions& options, bool shortenToRoom);
  struct Sector {
    // Degrees clockwise from twelve o'clock.
    double from = 0;
    double span = 0;
    QColor colour;
    QString label;
    QString title;
    // The label as drawn: its text, or two lines of it, or either shortened with "…".
    QStringList lines;
    QRectF labelBox;
    QPointF lineFrom, lineTo;
  };
  QImage mImage;
  ImageMap mMap;
  // The map's text, written while the bands draw.
  QString mMapText;
  QList<Sector> mSectors;
  QPointF mCentre;
  double mOuter = 0;
  double mInner = 0;
  PieChartOptions mOptions;
};

}  // namespace Charts
