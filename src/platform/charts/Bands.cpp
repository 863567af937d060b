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
  std::optional<QRgb> background;  // premultiplied
  const std::vector<BandedDrawing::Entry>* entries = nullptr;
  int threads = 1;
  uchar* bits = nullptr;
  int rows = 0, bandRows = 0, bands = 0;
  // Per band: 0 untouched, 1 background being filled, 2 background filled.
  std::unique_ptr<std::atomic<int>[]> filled;
  std::atomic<bool> ready{false};
  std::atomic<int> nextFill{0};
  std::atomic<int> next{0};
  std::atomic<int> finished{0};

  static std::shared_ptr<BandWork> start(QImage& image, const std::optional<QColor>& background,
                                         const std::vector<BandedDrawing::Entry>& entries) {
    auto work = std::make_shared<BandWork>();
    work->image = &image;
    if (background) work->background = qPremultiply(background->rgba());
    work->entries = &entries;
    work->rows = image.width() > 0 ? std::max(0, image.height()) : 0;
    work->bits = work->rows > 0 ? image.bits() : nullptr;  // detached here, before any band
    work->threads = qint64(image.height()) * image.width() < kLeastPixels ? 1 : bandThreads();
    const int wanted = work->threads * kBandsPerThread;
    work->bandRows = std::max(kLeastRows, (work->rows + wanted - 1) / wanted);
    work->bands = (work->rows + work->bandRows - 1) / work->bandRows;
    work->filled = std::make_unique<std::atomic<int>[]>(size_t(std::max(1, work->bands)));
    for (int i = 1; i < work->threads; ++i)
      helpers().start([work] {
        work->fillWhileListed();
        work->drawBands();
      });
    return work;
  }

  // A band's background, by the first thread to come to it.
  bool tryFill(int band) {
    int untouched = 0;
    if (!filled[size_t(band)].compare_exchange_strong(untouched, 1)) return false;
    if (background) {
      const int top = band * bandRows, bottom = std::min(rows, top + bandRows);
      fillRows(bits, image->bytesPerLine(), image->width(), top, bottom, *background);
    }
    filled[size_t(band)].store(2, std::memory_order_release);
    filled[size_t(band)].notify_all();
    return true;
  }

  void awaitFill(int band) {
    if (tryFill(band)) return;
    for (int state = filled[size_t(band)].load(std::memory_order_acquire); state != 2;
         state = filled[size_t(band)].load(std::memory_order_acquire))
      filled[size_t(band)].wait(state);
  }

  // While the list is being made, the helpers fill the bands' background (and take the first
  // writes to fresh memory off the drawing thread), then poll briefly for the list.
  void fillWhileListed() {
    while (!ready.load(std::memory_order_acquire)) {
      const int band = nextFill.fetch_add(1);
      if (band >= bands) break;
      tryFill(band);
    }
    for (int i = 0; i < 4000 && !ready.load(std::memory_order_acquire); ++i)
      QThread::yieldCurrentThread();
    while (!ready.load(std::memory_order_acquire)) ready.wait(false, std::memory_order_acquire);
  }

  void giveOut() {
    ready.store(true, std::memory_order_release);
    ready.notify_all();
  }

  // A helper that comes late finds every band taken and touches nothing but the counters.
  void drawBands() {
    for (int band = next.fetch_add(1); band < bands; band = next.fetch_add(1)) {
      awaitFill(band);
      {
        const int top = band * bandRows, bottom = std::min(rows, top + bandRows);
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

  // No run: every band is kept from the helpers, or waited for where one is filling it.
  void abandon() {
    next.store(bands);  // nothing left to draw for a helper that wakes now
    giveOut();
    for (int band = 0; band < bands; ++band) {
      int untouched = 0;
      if (filled[size_t(band)].compare_exchange_strong(untouched, 2)) continue;
      for (int state = filled[size_t(band)].load(std::memory_order_acquire); state != 2;
           state = filled[size_t(band)].load(std::memory_order_acquire))
        filled[size_t(band)].wait(state);
    }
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

BandedDrawing::BandedDrawing(QImage& image, std::optional<QColor> background)
    : mImage(image), mBackground(background) {
  Q_ASSERT(image.format() == QImage::Format_ARGB32_Premultiplied);
  mWork = BandWork::start(mImage, mBackground, mEntries);
}

BandedDrawing::~BandedDrawing() {
  if (mWork) mWork->abandon();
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
  work->giveOut();
  work->drawBands();
  work->awaitBands();
  mEntries.clear();
}

}  // namespace Charts
