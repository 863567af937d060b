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

}  // namespace

// One run's bands, shared with the helpers that may come late.
struct BandWork {
  QImage* image = nullptr;
  const std::optional<QColor>* background = nullptr;
  const std::vector<BandedDrawing::Entry>* entries = nullptr;
  int threads = 1;
  // Set before the list is given out.
  uchar* bits = nullptr;
  int rows = 0, bandRows = 0, bands = 0;
  std::atomic<bool> ready{false};
  std::atomic<int> next{0};
  std::atomic<int> finished{0};

  static std::shared_ptr<BandWork> start(QImage& image, const std::optional<QColor>& background,
                                         const std::vector<BandedDrawing::Entry>& entries) {
    auto work = std::make_shared<BandWork>();
    work->image = &image;
    work->background = &background;
    work->entries = &entries;
    work->threads = qint64(image.height()) * image.width() < kLeastPixels ? 1 : bandThreads();
    for (int i = 1; i < work->threads; ++i)
      helpers().start([work] {
        work->awaitList();
        work->drawBands();
      });
    return work;
  }

  void awaitList() {
    // Briefly polled, as the list is mostly complete within a fraction of a millisecond.
    for (int i = 0; i < 4000 && !ready.load(std::memory_order_acquire); ++i)
      QThread::yieldCurrentThread();
    while (!ready.load(std::memory_order_acquire)) ready.wait(false, std::memory_order_acquire);
  }

  void giveOut(uchar* pixels, int height) {
    bits = pixels;
    rows = height;
    const int wanted = threads * kBandsPerThread;
    bandRows = std::max(kLeastRows, (rows + wanted - 1) / wanted);
    bands = (rows + bandRows - 1) / bandRows;
    ready.store(true, std::memory_order_release);
    ready.notify_all();
  }

  // A helper that comes late finds every band taken and touches nothing but the counters.
  void drawBands() {
    for (int band = next.fetch_add(1); band < bands; band = next.fetch_add(1)) {
      const qsizetype stride = image->bytesPerLine();
      const int top = band * bandRows, bottom = std::min(rows, top + bandRows);
      if (*background)
        fillRows(bits, stride, image->width(), top, bottom,
                 qPremultiply(background->value().rgba()));
      {
        Band b(*image, bits, top, bottom);
        for (const BandedDrawing::Entry& e : *entries)
          if (e.top < bottom && top < e.bottom) e.operation(b);
      }
      if (finished.fetch_add(1) + 1 == bands) finished.notify_all();
    }
  }

  void awaitBands() {
    // Only bands already being drawn are left: their threads wait for nothing.
    for (int done = finished.load(); done < bands; done = finished.load()) finished.wait(done);
  }
};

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
  mWork = BandWork::start(mImage, mBackground, mEntries);
}

BandedDrawing::~BandedDrawing() {
  // Helpers called for a run that never came leave with nothing to draw.
  if (mWork) mWork->giveOut(nullptr, 0);
}

void BandedDrawing::add(int top, int bottom, Operation operation) {
  top = std::max(top, 0);
  bottom = std::min(bottom, mImage.height());
  if (top < bottom) mEntries.push_back({top, bottom, std::move(operation)});
}

void BandedDrawing::run() {
  std::shared_ptr<BandWork> work = std::move(mWork);
  mWork.reset();
  if (!work) work = BandWork::start(mImage, mBackground, mEntries);
  const int rows = mImage.width() > 0 ? mImage.height() : 0;
  work->giveOut(rows > 0 ? mImage.bits() : nullptr, std::max(0, rows));
  work->drawBands();
  work->awaitBands();
  mEntries.clear();
}

}  // namespace Charts
