// The charts' texts: each drawn as QPainter::drawText(rect, flags, text) draws it, from a
// coverage mask that is laid out and rendered once per text, font, box size and position within
// a pixel, then blended in the pen's colour at the box's whole-pixel place. A redraw of a chart
// (another window, a new total, dark mode) lays out none of its labels again. The widths are
// kept the same way. Both caches are shared by the threads that draw and bounded.
#pragma once

#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QRectF>
#include <QString>
#include <array>
#include <memory>
#include <utility>
#include <vector>

namespace Charts {

class BandedDrawing;
struct TextAdvances;

class ChartText {
 public:
  // The picture must be Format_ARGB32_Premultiplied and outlive this object.
  ChartText(QImage& target, const QFont& font);
  // Each text becomes an operation of the drawing, blended when it runs.
  ChartText(BandedDrawing& drawing, const QFont& font);
  ~ChartText();
  ChartText(const ChartText&) = delete;
  ChartText& operator=(const ChartText&) = delete;

  const QFont& font() const { return mFont; }
  double height() const { return mHeight; }
  double ascent() const { return mAscent; }
  // QFontMetricsF::horizontalAdvance of the text; a text of Latin words and figures is added up
  // from its words and figures measured once, kerned where they meet.
  double width(const QString& text) const;
  // A see-through colour is drawn by QPainter itself.
  void draw(const QRectF& rect, int flags, const QString& text, const QColor& colour);

  struct Mask {
    int left = 0, top = 0;  // from the box's whole-pixel corner
    int width = 0, height = 0;
    std::vector<uchar> alpha;
    // The stretches of covered pixels, row by row: those of row y are runs[rowRuns[y]] up to
    // runs[rowRuns[y + 1]].
    struct Run {
      int x, end;
    };
    std::vector<Run> runs;
    std::vector<int> rowRuns;
  };

 private:
  std::shared_ptr<const Mask> renderMask(const QRectF& local, int flags, const QString& text);
  double composedWidth(const QString& text) const;
  // The picture rows a text drawn by QPainter may write, from its top up to its bottom.
  std::pair<int, int> inkRows(const QRectF& rect, int flags, const QString& text) const;
  void drawByPainter(const QRectF& rect, int flags, const QString& text, const QColor& colour);

  QImage& mTarget;
  BandedDrawing* mDrawing = nullptr;
  QFont mFont;
  // Made once: a new label's width is measured with it rather than with metrics made anew.
  QFontMetricsF mMetrics;
  QString mFontKey;
  // The font's parts of widths, shared by every object of that font; none for a font whose
  // spacing is set.
  std::shared_ptr<TextAdvances> mAdvances;
  double mHeight = 0;
  double mAscent = 0;
  // The pen's colour at each coverage, for the pen they were worked out for.
  std::shared_ptr<std::array<QRgb, 256>> mShades;
  QRgb mShadesOf = 0;
  QImage mScratch;
  std::unique_ptr<QPainter> mScratchPainter;
};

}  // namespace Charts
