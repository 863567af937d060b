// The hit shapes of a pie chart read from its image-map text (one area element per line; the
// shape, the coordinates and the link taken by position between the double quotes), and the
// hit test that finds the sector under a point of the picture.
#pragma once

#include <QList>
#include <QString>

namespace Reporting {

struct Poly {
  qint64 sector = 0;
  QList<double> x;
  QList<double> y;

  // "x1,y1,x2,y2,...": appends the vertices; an odd count throws std::out_of_range.
  void setCoords(const QString& coords);
  // "a?sector=N" sets the sector; any other link leaves it.
  void setSector(const QString& link);
  bool contains(double px, double py) const;
};

struct rect2 {
  qint64 bottom = 0, left = 0, right = 0, sector = 0, top = 0;

  // "left,top,right,bottom[,...]"; fewer than four values throws std::out_of_range.
  void setCoords(const QString& coords);
  // "a?sector=N" or "a?x=N" sets the sector; any other link leaves it.
  void setSector(const QString& link);
  bool contains(qint64 px, qint64 py) const;
};

// Empties both lists, then appends one shape per "poly" or "rect" line (the name in any case)
// with at least six double quotes. A malformed coordinate list throws std::out_of_range after
// the shapes of the earlier lines were appended.
void ParsePieChart(const QString& imageMap, QList<Poly>& polys, QList<rect2>& rects);

// The sector of the first rectangle, then of the first polygon, that holds the point; -1 when
// none does.
qint64 FindPieChartSector(qint64 x, qint64 y, const QList<Poly>& polys, const QList<rect2>& rects);

// The leading decimal number of a text (sign, digits, fraction); 0 when it starts otherwise.
double LenientNumber(const QString& text);

}  // namespace Reporting
