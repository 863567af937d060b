// A chart picture drawn in horizontal bands side by side: the drawing is first listed as
// operations, each with the rows it can touch, then every band runs the list on its own rows
// only, the background included, so each pixel is written while its rows are warm and the
// bands share out over a few threads. A pixel's result is the same whichever band draws it.
//
// The list may be given out in parts while it is still being made: the background needs no
// list and is filled at once, and each part published is drawn band by band while the next is
// laid out, a band's parts in the order listed. The thread that draws works through the bands
// with the helpers and never waits for a part nobody has taken, so a chart drawn on a report
// worker (or on every worker at once) cannot be held up by a busy or missing helper.
#pragma once

#include <QColor>
#include <QImage>
#include <QPainter>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace Charts {

class Band {
 public:
  Band(QImage& image, uchar* bits, int top, int bottom);
  ~Band();
  Band(const Band&) = delete;
  Band& operator=(const Band&) = delete;

  // The whole picture, as an object of this band's own (its pixels are the picture's); only the
  // band's rows may be written.
  QImage& image() { return mWhole; }
  int top() const { return mTop; }
  int bottom() const { return mBottom; }  // excluded
  // A painter on the band's rows in picture coordinates, for what only QPainter draws; an
  // operation restores the state it changes.
  QPainter& painter();

 private:
  QImage mWhole;
  uchar* mBits;
  int mTop, mBottom;
  std::optional<QImage> mRows;
  std::optional<QPainter> mPainter;
};

struct BandWork;

class BandedDrawing {
 public:
  using Operation = std::function<void(Band&)>;
  // The picture must be Format_ARGB32_Premultiplied and outlive the drawing; the background
  // goes under everything listed.
  explicit BandedDrawing(QImage& image, std::optional<QColor> background = std::nullopt);
  ~BandedDrawing();
  BandedDrawing(const BandedDrawing&) = delete;
  BandedDrawing& operator=(const BandedDrawing&) = delete;

  QImage& image() const { return mImage; }
  // An operation that writes rows from top to bottom (excluded) only.
  void add(int top, int bottom, Operation operation);
  // Gives the operations listed so far to the bands, which may start on them at once; what is
  // listed after comes after them in every band. A drawing given up before it runs still
  // waits, when it ends, for what a band has started.
  void publish();
  // Draws the background and the operations in the order listed, and starts an empty list.
  // The calling thread does `meanwhile` (if any) once the list is out, before it joins the
  // bands.
  void run(const std::function<void()>& meanwhile = {});

 private:
  QImage& mImage;
  std::optional<QColor> mBackground;
  struct Entry {
    int top, bottom;
    Operation operation;
  };
  std::vector<Entry> mEntries;
  // The bands of the next run, given to the helpers when the drawing was made.
  std::shared_ptr<BandWork> mWork;
  friend struct BandWork;
};

// The threads that draw a chart's bands, the calling one included.
int bandThreads();

}  // namespace Charts
