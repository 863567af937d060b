/*
 * Turns the image-map text of a drawn pie into hit shapes and answers which sector lies under a
 * point. ParsePieChart cuts each line at its double quotes and gives the coordinates and the link
 * to a new shape, which reads its numbers through LenientNumber. FindPieChartSector then tests the
 * filled lists, which the caller owns and passes to both.
 */
#include "reports/PieChartMap.h"

#include <QRegularExpression>
#include <cmath>
#include <stdexcept>

namespace Reporting {

namespace {

// Drops the fraction towards zero. The limits sit just inside the range of qint64, as converting a
// double beyond that range is undefined.
qint64 truncated(double v) {
  if (!std::isfinite(v)) return 0;
  if (v >= 9.2e18) return std::numeric_limits<qint64>::max();
  if (v <= -9.2e18) return std::numeric_limits<qint64>::min();
  return qint64(std::trunc(v));
}

const QString& at(const QStringList& values, qsizetype i) {
  if (i < 0 || i >= values.size()) throw std::out_of_range("image map coordinate list too short");
  return values[i];
}

bool startsWith(const QString& text, QLatin1StringView prefix) {
  return text.startsWith(prefix, Qt::CaseInsensitive);
}

}  // namespace

double LenientNumber(const QString& text) {
  static const QRegularExpression number(QStringLiteral("^[+-]?(\\d+(\\.\\d*)?|\\.\\d+)"));
  const QRegularExpressionMatch m = number.match(text);
  return m.hasMatch() ? m.captured(0).toDouble() : 0.0;
}

// An empty text splits into one empty piece, so it throws too. Both numbers of a pair are read
// before either is appended, which keeps x and y equally long.
void Poly::setCoords(const QString& coords) {
  const QStringList values = coords.split(u',');
  for (qsizetype k = 0; k < values.size(); k += 2) {
    const double vx = LenientNumber(at(values, k));
    const double vy = LenientNumber(at(values, k + 1));
    x.append(vx);
    y.append(vy);
  }
}

void Poly::setSector(const QString& link) {
  if (startsWith(link, QLatin1StringView("a?sector=")))
    sector = truncated(LenientNumber(link.mid(9)));
}

bool Poly::contains(double px, double py) const {
  bool inside = false;
  const qsizetype n = std::min(x.size(), y.size());
  for (qsizetype i = 0, j = n - 1; i < n; j = i++) {
    // Counts the edges crossed to the left of the point; an odd count means inside. A vertex level
    // with the point counts as on the larger-y side, so level edges are skipped and the division
    // never meets zero. In the square 0,0,10,0,10,10,0,10 the point 5,5 has the edge at x 0 on its
    // left but not the one at 10: inside.
    if ((y[i] < py && y[j] >= py) || (y[j] < py && y[i] >= py)) {
      const double crossing = (py - y[i]) / (y[j] - y[i]) * (x[j] - x[i]) + x[i];
      if (px > crossing) inside = !inside;
    }
  }
  return inside;
}

void rect2::setCoords(const QString& coords) {
  const QStringList values = coords.split(u',');
  left = truncated(LenientNumber(at(values, 0)));
  top = truncated(LenientNumber(at(values, 1)));
  right = truncated(LenientNumber(at(values, 2)));
  bottom = truncated(LenientNumber(at(values, 3)));
}

void rect2::setSector(const QString& link) {
  if (startsWith(link, QLatin1StringView("a?sector=")))
    sector = truncated(LenientNumber(link.mid(9)));
  else if (startsWith(link, QLatin1StringView("a?x=")))
    sector = truncated(LenientNumber(link.mid(4)));
}

bool rect2::contains(qint64 px, qint64 py) const {
  return left <= px && px <= right && top <= py && py <= bottom;
}

void ParsePieChart(const QString& imageMap, QList<Poly>& polys, QList<rect2>& rects) {
  polys.clear();
  rects.clear();
  QString text = imageMap;
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
  for (const QString& line : text.split(u'\n')) {
    const QStringList pieces = line.split(u'"');
    // Six quotes make seven pieces, with the quoted values at 1, 3 and 5: shape="poly"
    // coords="0,0,9,0,9,9" href="a?sector=2" gives the shape, the coordinates and the link.
    if (pieces.size() < 7) continue;
    if (pieces[1].compare(QLatin1StringView("poly"), Qt::CaseInsensitive) == 0) {
      Poly p;
      p.setCoords(pieces[3]);
      p.setSector(pieces[5]);
      polys.append(std::move(p));
    } else if (pieces[1].compare(QLatin1StringView("rect"), Qt::CaseInsensitive) == 0) {
      rect2 r;
      r.setCoords(pieces[3]);
      r.setSector(pieces[5]);
      rects.append(r);
    }
  }
}

qint64 FindPieChartSector(qint64 x, qint64 y, const QList<Poly>& polys, const QList<rect2>& rects) {
  for (const rect2& r : rects)
    if (r.contains(x, y)) return r.sector;
  for (const Poly& p : polys)
    if (p.contains(double(x), double(y))) return p.sector;
  return -1;
}

}  // namespace Reporting
