// Column widths from the texts a report shows. The drawing elides what does not fit its item,
// so the room a column can give is decided here, before any page is laid out.
#include "platform/reportkit/ColumnFit.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QSet>
#include <QScreen>
#include <algorithm>
#include <cmath>

#include "platform/reportkit/DBWrapper.h"
#include "platform/reportkit/Document.h"
#include "platform/reportkit/Template.h"
#include "platform/reportkit/TextLines.h"

namespace ReportKit {

namespace {

constexpr double kEpsilon = 0.01;
// Beyond the advances a cell's text is drawn with a little air, so a whole text never
// touches the next column.
constexpr double kAir = 1.0;
// The scales a report is seen at: the preview's zoom rows, the fits of the Reports page's
// widths, print and PDF.
constexpr double kScales[] = {0.5, 0.55, 0.6,  0.62, 0.65, 0.7,  0.75, 0.8, 0.85,
                              0.9, 1.0,  1.05, 1.1,  1.15, 1.2,  1.25, 1.3, 1.4,
                              1.5, 1.6,  1.75, 1.9,  2.0,  2.25, 2.5,  3.0, 4.17};
// Where a column holds many texts only the longest are measured: a text of far fewer
// characters is not its widest.
constexpr int kMeasuredTexts = 64;

double screenDpi() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  const double dpi = screen ? screen->logicalDotsPerInchY() : 72.0;
  return dpi > 0 ? dpi : 72.0;
}

QFont fontAt(const StyleSet& style, double pixelSize, double dpi) {
  QFont font(style.TextFont());
  font.setPointSizeF(pixelSize * 72.0 / dpi);
  font.setBold(style.TextBold());
  font.setItalic(style.TextItalic());
  font.setUnderline(style.TextUnderline());
  return font;
}

bool isCell(const ItemDef& item) {
  return item.visible && !item.wrapLines &&
         (item.kind == ItemKind::Text || item.kind == ItemKind::Field) &&
         item.position.width() > 2 && item.position.height() > 2;
}

bool over(const QRectF& item, const Column& c) {
  return std::abs(item.left() - c.left) < 0.5 && std::abs(item.right() - (c.left + c.width)) < 0.5;
}

}  // namespace

std::vector<Column> fitColumns(std::vector<Column> columns) {
  const auto least = [](const Column& c) {
    return c.least < 0 ? c.need : std::min(c.least, c.need);
  };
  double deficit = 0, spare = 0, below = 0;
  for (const Column& c : columns) {
    deficit += std::max(0.0, c.need - c.width);
    spare += std::max(0.0, c.width - c.need);
    below += std::max(0.0, std::min(c.width, c.need) - least(c));
  }
  // Where the room beyond the needs cannot make every text whole, a column that gives way is
  // no longer one to make whole: its heading goes short before another's cells do.
  const bool givingWay = deficit > spare + kEpsilon && below >= kEpsilon;
  std::vector<double> wanted;
  if (givingWay) deficit = 0;
  for (const Column& c : columns) {
    wanted.push_back(givingWay ? least(c) : c.need);
    if (givingWay) deficit += std::max(0.0, wanted.back() - c.width);
  }
  if (deficit < kEpsilon || spare + (givingWay ? below : 0) < kEpsilon) return columns;
  const double given = std::min(deficit, spare);
  const double givenBelow = givingWay ? std::min(deficit - given, below) : 0;
  std::vector<double> gaps;
  for (size_t i = 1; i < columns.size(); ++i)
    gaps.push_back(columns[i].left - (columns[i - 1].left + columns[i - 1].width));
  // The cut columns are filled from the least short up: a long text that cannot be whole takes
  // no room a shorter one needs to be.
  std::vector<size_t> cut;
  for (size_t i = 0; i < columns.size(); ++i)
    if (wanted[i] > columns[i].width) cut.push_back(i);
  std::sort(cut.begin(), cut.end(), [&](size_t a, size_t b) {
    return wanted[a] - columns[a].width < wanted[b] - columns[b].width;
  });
  std::vector<double> widths;
  for (const Column& c : columns) widths.push_back(c.width);
  double left = given + givenBelow;
  for (size_t k = 0; k < cut.size(); ++k) {
    const size_t i = cut[k];
    const double take = std::min(wanted[i] - widths[i], left / double(cut.size() - k));
    widths[i] += take;
    left -= take;
  }
  for (size_t i = 0; i < columns.size(); ++i) {
    const Column& c = columns[i];
    if (c.need < c.width && spare >= kEpsilon) widths[i] -= (c.width - c.need) * given / spare;
    if (givenBelow > 0 && std::min(c.width, c.need) > least(c))
      widths[i] -= (std::min(c.width, c.need) - least(c)) * givenBelow / below;
  }
  for (size_t i = 0; i < columns.size(); ++i) columns[i].width = widths[i];
  for (size_t i = 1; i < columns.size(); ++i)
    columns[i].left = columns[i - 1].left + columns[i - 1].width + gaps[i - 1];
  return columns;
}

namespace {

// A style's metrics at every scale, made once for all the texts of a column.
class ScaledMetrics {
 public:
  explicit ScaledMetrics(const StyleSet& style) {
    const double dpi = screenDpi();
    const double size = style.TextSize();
    mMetrics.reserve(std::size(kScales));
    for (const double scale : kScales) mMetrics.emplace_back(fontAt(style, size * scale, dpi));
  }
  double need(const QString& text) const {
    if (text.isEmpty()) return 0;
    double widest = 0;
    for (size_t i = 0; i < mMetrics.size(); ++i)
      widest = std::max(widest, mMetrics[i].horizontalAdvance(text) / kScales[i]);
    return widest + kAir;
  }

 private:
  std::vector<QFontMetricsF> mMetrics;
};

// The distinct texts of a field's cells, the longest first, at most kMeasuredTexts of them. A
// text cell's length is counted on its stored bytes, so only the texts taken are decoded: a
// column of many rows is not made into as many strings.
QStringList longestTexts(const DataTable& rows, int col, const QString& format) {
  const int count = rows.rowCount();
  std::vector<int> lengths(size_t(std::max(0, count)), 0);
  std::vector<QString> numbers;  // the texts of cells that hold no text, formatted once
  constexpr qsizetype kLongestCounted = 1 << 16;
  int longest = 0;
  for (int r = 0; r < count; ++r) {
    qsizetype length = rows.textLength(r, col);
    if (length < 0) {
      QString text = fieldText(rows.value(r, col), format);
      length = text.size();
      if (length > 0) {
        if (numbers.empty()) numbers.resize(size_t(count));
        numbers[size_t(r)] = std::move(text);
      }
    }
    lengths[size_t(r)] = int(std::min(length, kLongestCounted));
    longest = std::max(longest, lengths[size_t(r)]);
  }
  if (longest == 0) return {};
  // The rows by length, longest first, in row order among equals (a counting sort).
  std::vector<int> starts(size_t(longest) + 2, 0);
  for (const int length : lengths) ++starts[size_t(longest - length) + 1];
  for (size_t i = 1; i < starts.size(); ++i) starts[i] += starts[i - 1];
  std::vector<int> order(lengths.size());
  for (int r = 0; r < count; ++r) order[size_t(starts[size_t(longest - lengths[size_t(r)])]++)] = r;

  QStringList texts;
  QSet<QString> seen;
  for (const int r : order) {
    if (lengths[size_t(r)] == 0 || texts.size() >= kMeasuredTexts) break;
    const QString text = !numbers.empty() && !numbers[size_t(r)].isNull()
                             ? numbers[size_t(r)]
                             : rows.value(r, col).toString();
    if (!seen.contains(text)) {
      seen.insert(text);
      texts << text;
    }
  }
  return texts;
}

}  // namespace

double textNeed(const QString& text, const StyleSet& style) {
  return ScaledMetrics(style).need(text);
}

ItemPositions fittedPositions(const Template& t, const DataTable* rows) {
  const int detail = t.detailBand();
  if (detail < 0) return {};
  const BandDef& band = t.bands[size_t(detail)];

  // The detail's cells left to right; cells that overlap stand in one column that keeps its
  // width, as what shares it is not known here.
  struct Cells {
    Column column;
    std::vector<size_t> items;
    bool fixed = false;
  };
  // A wrapped text between the cells is a column of its own that keeps its width: a cell that
  // grows moves it along instead of printing over it.
  const auto isWrapped = [](const ItemDef& item) {
    return item.visible && item.wrapLines &&
           (item.kind == ItemKind::Text || item.kind == ItemKind::Field) &&
           item.position.width() > 2;
  };
  std::vector<size_t> order;
  for (size_t i = 0; i < band.items.size(); ++i)
    if (isCell(band.items[i]) || isWrapped(band.items[i])) order.push_back(i);
  std::sort(order.begin(), order.end(), [&](size_t a, size_t b) {
    return band.items[a].position.left() < band.items[b].position.left();
  });
  std::vector<Cells> cells;
  for (size_t i : order) {
    const QRectF& p = band.items[i].position;
    if (!cells.empty() && p.left() < cells.back().column.left + cells.back().column.width - 0.5) {
      Cells& last = cells.back();
      const double right = std::max(last.column.left + last.column.width, p.right());
      last.column.width = right - last.column.left;
      last.items.push_back(i);
      last.fixed = true;
      continue;
    }
    cells.push_back({{p.left(), p.width(), 0}, {i}, isWrapped(band.items[i])});
  }
  if (cells.size() < 2) return {};

  static const StyleSet plain;
  const auto styleOf = [](const ItemDef& item) -> const StyleSet& {
    return item.style ? *item.style : plain;
  };
  for (Cells& c : cells) {
    if (c.fixed) {
      c.column.need = c.column.width;
      continue;
    }
    const ItemDef& item = band.items[c.items.front()];
    QStringList texts;
    if (item.kind == ItemKind::Text) {
      texts << item.data;
    } else if (rows) {
      const int col = rows->column(item.fieldName);
      if (col >= 0) texts = longestTexts(*rows, col, item.format);
    }
    double need = 0;
    const ScaledMetrics metrics(styleOf(item));
    for (const QString& text : texts) need = std::max(need, metrics.need(text));
    // A field with nothing in any row of the report (all pages' rows decide, so the pages line
    // up) gives way down to its heading's first letter and "…", never under a total over it.
    const bool empty =
        item.kind == ItemKind::Field && rows && rows->rowCount() > 0 && texts.isEmpty();
    double least = 0;
    // Headings and totals over the column count as its cells, each in its own style.
    for (size_t b = 0; b < t.bands.size(); ++b) {
      if (int(b) == detail || !t.bands[b].visible) continue;
      for (const ItemDef& other : t.bands[b].items) {
        if (!isCell(other) || !over(other.position, c.column)) continue;
        QString text;
        if (other.kind == ItemKind::Text) {
          if (!other.data.contains(QLatin1Char('['))) text = other.data;
        } else if (rows && !other.aggregate.isEmpty()) {
          // A sum is never longer than the sum of the column's sizes with a sign.
          const int col = rows->column(other.fieldName);
          double total = 0;
          for (int r = 0; col >= 0 && r < rows->rowCount(); ++r)
            total += std::abs(rows->number(r, col));
          if (col >= 0) text = fieldText(-total, other.format);
        }
        need = std::max(need, textNeed(text, styleOf(other)));
        if (empty)
          least = std::max(least, textNeed(other.kind == ItemKind::Text && text.size() > 2
                                               ? text.left(1) + QChar(0x2026)
                                               : text,
                                           styleOf(other)));
      }
    }
    c.column.need = need;
    if (empty) c.column.least = least;
  }

  std::vector<Column> before;
  for (const Cells& c : cells) before.push_back(c.column);
  const std::vector<Column> after = fitColumns(before);
  bool moved = false;
  for (size_t i = 0; i < after.size(); ++i)
    moved = moved || std::abs(after[i].left - before[i].left) > kEpsilon ||
            std::abs(after[i].width - before[i].width) > kEpsilon;
  if (!moved) return {};

  ItemPositions positions(t.bands.size());
  for (size_t b = 0; b < t.bands.size(); ++b) {
    positions[b].reserve(t.bands[b].items.size());
    for (const ItemDef& item : t.bands[b].items) {
      QRectF p = item.position;
      for (size_t i = 0; i < before.size(); ++i) {
        const bool mine = int(b) == detail
                              ? std::find(cells[i].items.begin(), cells[i].items.end(),
                                          size_t(&item - band.items.data())) != cells[i].items.end()
                              : isCell(item) && over(p, before[i]);
        if (!mine) continue;
        if (cells[i].fixed) {
          p.moveLeft(p.left() + after[i].left - before[i].left);
        } else {
          p.setLeft(after[i].left);
          p.setWidth(after[i].width);
        }
        break;
      }
      positions[b].push_back(p);
    }
  }
  return positions;
}

ItemPositions fittedHeights(const Template& t, ItemPositions positions) {
  static const StyleSet plain;
  const auto at = [&](size_t b, size_t i) {
    return b < positions.size() && i < positions[b].size() ? positions[b][i]
                                                           : t.bands[b].items[i].position;
  };
  ItemPositions out = positions;
  bool grown = false;
  for (size_t b = 0; b < t.bands.size(); ++b) {
    const BandDef& band = t.bands[b];
    for (size_t i = 0; i < band.items.size(); ++i) {
      const ItemDef& item = band.items[i];
      if (!isCell(item)) continue;
      const QRectF p = at(b, i);
      const double line = LineStep(item.style ? *item.style : plain);
      if (p.height() >= line - kEpsilon) continue;
      // A band of no height of its own is as tall as its items: it grows with the cell.
      double bottom = band.height > 0 ? std::max(band.height, p.bottom()) : p.top() + line;
      for (size_t o = 0; o < band.items.size(); ++o) {
        if (o == i || !isCell(band.items[o])) continue;
        const QRectF q = at(b, o);
        const bool beside = q.right() <= p.left() + 0.5 || p.right() <= q.left() + 0.5;
        if (!beside && q.top() >= p.bottom() - 0.5) bottom = std::min(bottom, q.top());
      }
      const double height = std::min(line, bottom - p.top());
      if (height <= p.height() + kEpsilon) continue;
      if (!grown) {
        out.resize(t.bands.size());
        for (size_t ob = 0; ob < t.bands.size(); ++ob) {
          out[ob].resize(t.bands[ob].items.size());
          for (size_t oi = 0; oi < t.bands[ob].items.size(); ++oi) out[ob][oi] = at(ob, oi);
        }
        grown = true;
      }
      out[b][i].setHeight(height);
    }
  }
  return out;
}

}  // namespace ReportKit
