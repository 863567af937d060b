#include "platform/charts/Bands.h"

#include <QThread>
#include <QThreadPool>
#include <algorithm>
#include <atomic>
#include <cstring>

namespace Charts {

namespace {

// More threads than this gain little on a picture of a few megabytes and take cores from the
// rest of the program.
constexpr int kMostThreads = 4;
// Bands per thread: enough that a band of many shapes does not keep the others waiting.
constexpr int kBandsPerThread = 3;
// Rows of a band, at least, and the pixels below which a picture is drawn in one band.
constexpr int kLeastRows = 48;
constexpr qint64 kLeastPixels = 256 * 1024;

// The helpers have a pool of their own: the report workers' pool may be full of threads that
// draw charts themselves.
QThreadPool& helpers() {
  static QThreadPool* pool = [] {
    auto* p = new QThreadPool;
    p->setMaxThreadCount(std::max(1, bandThreads() - 1));
    p->setExpiryTimeout(-1);
    return p;
  }();
  return *pool;
}

// A picture's rows in one colour, eight pixels a step where the bytes differ, as memset does
// where they are all the same (clear, white, black).
void fillRows(uchar* bits, qsizetype stride, int width, int top, int bottom, QRgb colour) {
  const bool uniform = (colour & 0xff) * 0x01010101u == colour;
  const size_t bytes = size_t(width) * sizeof(QRgb);
  if (uniform && stride == qsizetype(bytes)) {
    std::memset(bits + top * stride, int(colour & 0xff), bytes * size_t(bottom - top));
    return;
  }
  QRgb block[8];
  std::fill_n(block, 8, colour);
  for (int y = top; y < bottom; ++y) {
    uchar* at = bits + y * stride;
    if (uniform) {
      std::memset(at, int(colour & 0xff), bytes);
      continue;
    }
    uchar* const end = at + bytes;
    for (; at + sizeof block <= end; at += sizeof block) std::memcpy(at, block, sizeof block);
    std::memcpy(at, block, size_t(end - at));
  }
}

struct Work {
  QImage* image = nullptr;
  uchar* bits = nullptr;
  const std::optional<QColor>* background = nullptr;
  const void* entries = nullptr;
  int rows = 0, bandRows = 0, bands = 0;
  std::atomic<int> next{0};
  std::atomic<int> finished{0};
};

}  // namespace

int bandThreads() {
  static const int threads = std::clamp(QThread::idealThreadCount(), 1, kMostThreads);
  return threads;
}

Band::Band(QImage& image, uchar* bits, int top, int bottom)
    : mWhole(bits, image.width(), image.height(), image.bytesPerLine(), image.format()),
      mBits(bits),
      mTop(top),
      mBottom(bottom) {}

Band::~Band() {
  if (mPainter) mPainter->end();
}

QPainter& Band::painter() {
  if (!mPainter) {
    // The band's rows as a picture of their own, so that painters of other bands on other
    // threads never share one.
    const qsizetype stride = mWhole.bytesPerLine();
    mRows.emplace(mBits + mTop * stride, mWhole.width(), mBottom - mTop, stride, mWhole.format());
    mPainter.emplace(&*mRows);
    mPainter->translate(0, -mTop);
  }
  return *mPainter;
}

BandedDrawing::BandedDrawing(QImage& image) : mImage(image) {
  Q_ASSERT(image.format() == QImage::Format_ARGB32_Premultiplied);
}

void BandedDrawing::add(int top, int bottom, Operation operation) {
  top = std::max(top, 0);
  bottom = std::min(bottom, mImage.height());
  if (top < bottom) mEntries.push_back({top, bottom, std::move(operation)});
}

void BandedDrawing::run() {
  const int rows = mImage.height();
  if (rows <= 0 || mImage.width() <= 0) {
    mEntries.clear();
    return;
  }
  auto work = std::make_shared<Work>();
  work->image = &mImage;
  work->bits = mImage.bits();  // detached here, before any band writes
  work->background = &mBackground;
  work->entries = &mEntries;
  work->rows = rows;
  const int threads = qint64(rows) * mImage.width() < kLeastPixels ? 1 : bandThreads();
  const int wanted = threads * kBandsPerThread;
  work->bandRows = std::max(kLeastRows, (rows + wanted - 1) / wanted);
  work->bands = (rows + work->bandRows - 1) / work->bandRows;

  const auto drawBands = [](Work& w) {
    // A helper that comes late finds every band taken and touches nothing but the counter.
    for (int band = w.next.fetch_add(1); band < w.bands; band = w.next.fetch_add(1)) {
      const auto& entries = *static_cast<const std::vector<Entry>*>(w.entries);
      const qsizetype stride = w.image->bytesPerLine();
      const int top = band * w.bandRows, bottom = std::min(w.rows, top + w.bandRows);
      if (*w.background)
        fillRows(w.bits, stride, w.image->width(), top, bottom,
                 qPremultiply(w.background->value().rgba()));
      {
        Band b(*w.image, w.bits, top, bottom);
        for (const Entry& e : entries)
          if (e.top < bottom && top < e.bottom) e.operation(b);
      }
      if (w.finished.fetch_add(1) + 1 == w.bands) w.finished.notify_all();
    }
  };

  const int helpersWanted = std::min(threads, work->bands) - 1;
  for (int i = 0; i < helpersWanted; ++i) helpers().start([work, drawBands] { drawBands(*work); });
  drawBands(*work);
  // Only bands already being drawn are left: their threads wait for nothing.
  for (int done = work->finished.load(); done < work->bands; done = work->finished.load())
    work->finished.wait(done);
  mEntries.clear();
}

}  // namespace Charts
