#include "platform/charts/Bands.h"

#include <QThread>
#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <mutex>
#include <numeric>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace Charts {

namespace {

// More threads than this gain little on a picture of a few megabytes and take cores from the
// rest of the program.
constexpr int kMostThreads = 6;
// Bands per thread: enough that a band of many shapes does not keep the others waiting.
constexpr int kBandsPerThread = 3;
// Rows of a band, at least, and the pixels below which a picture is drawn in one band.
constexpr int kLeastRows = 48;
constexpr qint64 kLeastPixels = 256 * 1024;
// The background and the parts of the list given out; a drawing that publishes more keeps the
// rest for its last part.
constexpr int kMostParts = 8;
// The published count's flag: no part comes after those published.
constexpr int kClosed = 1 << 16;
// How long a helper that has drawn waits awake for the next drawing before it sleeps.
constexpr std::chrono::microseconds kStayAwake(300);

// A part of one band: not taken, being drawn, drawn, or given up with the drawing.
enum : int { kOpen, kRunning, kDrawn, kSkipped };

// Waits for a condition on the counters of a run that other threads move on: a few looks
// first, since the wait is mostly for a band a few microseconds from its end, then asleep.
// Yielding in a loop instead only takes the processor from the thread being waited for on a
// busy machine. The sleep is on a condition under a lock, not the standard library's wait on
// the atomic itself: that one was seen here to sleep through the change it waited for, a
// chart's drawing standing still until the process was interrupted. Every change is stored in
// the one order of all sequentially consistent operations, before the sleepers are counted.
class Waits {
 public:
  template <typename Done>
  int await(const std::atomic<int>& value, Done done) {
    for (int i = 0; i < 64; ++i) {
      const int v = value.load(std::memory_order_acquire);
      if (done(v)) return v;
    }
    std::unique_lock lock(mMutex);
    mSleepers.fetch_add(1);
    for (;;) {
      const int v = value.load();
      if (done(v)) {
        mSleepers.fetch_sub(1);
        return v;
      }
      mChanged.wait(lock);
    }
  }

  // After a change: a sleeper counted before it is woken; one that counts itself after it
  // sees the change before it sleeps.
  void changed() {
    if (mSleepers.load() == 0) return;
    { const std::lock_guard lock(mMutex); }
    mChanged.notify_all();
  }

 private:
  std::mutex mMutex;
  std::condition_variable mChanged;
  std::atomic<int> mSleepers{0};
};

// A picture's rows in one colour. Most of a chart's background is never drawn on again, so
// where the processor can, the pixels go straight to memory rather than through the cache: that
// saves reading every line in before it is written, half of the fill's memory traffic.
void fillRows(uchar* bits, qsizetype stride, int width, int top, int bottom, QRgb colour) {
  const size_t bytes = size_t(width) * sizeof(QRgb);
#if defined(__SSE2__)
  const __m128i four = _mm_set1_epi32(int(colour));
  for (int y = top; y < bottom; ++y) {
    uchar* at = bits + y * stride;
    uchar* const end = at + bytes;
    // Up to the first 16-byte boundary, and the tail, by the pixel.
    while (at < end && (reinterpret_cast<quintptr>(at) & 15) != 0) {
      std::memcpy(at, &colour, sizeof colour);
      at += sizeof colour;
    }
    for (; at + 64 <= end; at += 64) {
      _mm_stream_si128(reinterpret_cast<__m128i*>(at), four);
      _mm_stream_si128(reinterpret_cast<__m128i*>(at + 16), four);
      _mm_stream_si128(reinterpret_cast<__m128i*>(at + 32), four);
      _mm_stream_si128(reinterpret_cast<__m128i*>(at + 48), four);
    }
    for (; at + 16 <= end; at += 16) _mm_stream_si128(reinterpret_cast<__m128i*>(at), four);
    for (; at < end; at += sizeof colour) std::memcpy(at, &colour, sizeof colour);
  }
  // The streamed pixels are seen by whatever draws over them next, on any thread.
  _mm_sfence();
#else
  const bool uniform = (colour & 0xff) * 0x01010101u == colour;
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
#endif
}

}  // namespace

// One run's bands, shared with the helpers that may come late. The work is handed out as
// (part, band) pairs in the order of the parts, so a band's part is taken only after its part
// before; a thread that takes one waits at most for its publication (the list being made) and
// for the band's part before, which some thread is drawing.
struct BandWork {
  struct Part {
    std::vector<BandedDrawing::Entry> entries;
    // The bands by the rows their operations cover, most first, so that the costly bands do
    // not come last.
    std::vector<int> order;
  };

  QImage* image = nullptr;
  std::optional<QRgb> background;  // premultiplied
  uchar* bits = nullptr;
  int threads = 1;
  int rows = 0, bandRows = 0, bands = 0;
  // Part 0 is the background; a part is published once its slot is set.
  std::array<std::unique_ptr<const Part>, kMostParts> parts;
  std::atomic<int> published{1};  // with kClosed once the list is complete
  std::atomic<bool> abandoned{false};
  std::unique_ptr<std::atomic<int>[]> states;  // per part and band
  std::atomic<int> next{0};
  std::atomic<int> settled{0};
  Waits waits;

  static std::shared_ptr<BandWork> start(QImage& image, const std::optional<QColor>& background);

  std::atomic<int>& state(int part, int band) { return states[size_t(part * bands + band)]; }

  // Takes the entries unless the slots are all but used up, when they wait for the last part.
  void publish(std::vector<BandedDrawing::Entry>& entries, bool last) {
    const int count = published.load(std::memory_order_relaxed) & ~kClosed;
    if (!last && count + 1 >= kMostParts) return;
    if (!entries.empty()) {
      auto part = std::make_unique<Part>();
      std::vector<qint64> cost(size_t(bands), 0);
      for (const BandedDrawing::Entry& e : entries)
        for (int band = e.top / bandRows; band < bands && band * bandRows < e.bottom; ++band)
          cost[size_t(band)] +=
              std::min(e.bottom, (band + 1) * bandRows) - std::max(e.top, band * bandRows);
      part->order.resize(size_t(bands));
      std::iota(part->order.begin(), part->order.end(), 0);
      std::stable_sort(part->order.begin(), part->order.end(),
                       [&cost](int a, int b) { return cost[size_t(a)] > cost[size_t(b)]; });
      part->entries = std::exchange(entries, {});
      parts[size_t(count)] = std::move(part);
      published.store(count + 1 + (last ? kClosed : 0));
      waits.changed();
    } else if (last) {
      published.fetch_or(kClosed);
      waits.changed();
    }
  }

  // Takes and draws what is left to draw, until the parts published run out.
  void drawParts() {
    for (;;) {
      const int item = next.fetch_add(1);
      const int part = item / std::max(1, bands);
      if (bands == 0 || part >= kMostParts) return;
      const int state = waits.await(published, [part, this](int v) {
        return (v & ~kClosed) > part || (v & kClosed) || abandoned.load();
      });
      if ((state & ~kClosed) <= part || abandoned.load()) return;
      const int band = part == 0 ? item % bands : parts[size_t(part)]->order[size_t(item % bands)];
      draw(part, band);
    }
  }

  void draw(int part, int band) {
    std::atomic<int>& mine = state(part, band);
    int open = kOpen;
    if (!mine.compare_exchange_strong(open, kRunning)) return;  // given up
    const auto settle = [&](int how) {
      mine.store(how);
      settled.fetch_add(1);
      waits.changed();
    };
    bool skip = abandoned.load();
    try {
      if (!skip && part > 0) {
        const int before = waits.await(state(part - 1, band), [](int v) { return v >= kDrawn; });
        skip = before == kSkipped || abandoned.load();
      }
      const int top = band * bandRows, bottom = std::min(rows, top + bandRows);
      if (!skip && part == 0) {
        if (background)
          fillRows(bits, image->bytesPerLine(), image->width(), top, bottom, *background);
      } else if (!skip) {
        std::optional<Band> b;
        for (const BandedDrawing::Entry& e : parts[size_t(part)]->entries)
          if (e.top < bottom && top < e.bottom) {
            if (!b) b.emplace(*image, bits, top, bottom);
            e.operation(*b);
          }
      }
    } catch (...) {
      // An operation that fails on the calling thread leaves the band settled, so that the
      // drawing given up waits for no band.
      settle(kSkipped);
      throw;
    }
    settle(skip ? kSkipped : kDrawn);
  }

  // The calling thread's end of a run: every published part is taken, so each settles.
  void awaitParts() {
    const int total = (published.load(std::memory_order_acquire) & ~kClosed) * bands;
    waits.await(settled, [total](int v) { return v >= total; });
  }

  // No run: nothing more is handed out, nothing not begun begins, and what a band began is
  // waited for.
  void abandon() {
    abandoned.store(true);
    next.store(kMostParts * std::max(1, bands));
    published.fetch_or(kClosed);
    waits.changed();
    for (int part = 0; part < kMostParts; ++part)
      for (int band = 0; band < bands; ++band) {
        int open = kOpen;
        if (state(part, band).compare_exchange_strong(open, kSkipped)) {
          waits.changed();
          continue;
        }
        waits.await(state(part, band), [](int v) { return v >= kDrawn; });
      }
  }
};

namespace {

// The band helpers: a few threads of their own that stay (the report workers' pool may be
// full of threads that draw charts themselves), woken when a drawing starts.
class Helpers {
 public:
  static Helpers& instance() {
    static Helpers* helpers = new Helpers;  // never ends: its threads may be waiting
    return *helpers;
  }

  void call(const std::shared_ptr<BandWork>& work, int count) {
    bool wake = false;
    {
      std::lock_guard lock(mMutex);
      for (int i = 0; i < count; ++i) mQueue.push_back(work);
      mQueued.store(int(mQueue.size()), std::memory_order_relaxed);
      wake = mSleeping > 0;
      while (mStarted < std::min(count, bandThreads() - 1)) {
        QThread* thread = QThread::create([this] { serve(); });
        thread->setObjectName(QStringLiteral("Chart bands"));
        thread->start();
        ++mStarted;
      }
    }
    // Waking a thread costs the waker tens of microseconds on some machines: the drawing's
    // thread wakes one helper, and each helper woken wakes the next.
    if (wake) mWake.notify_one();
  }

 private:
  void serve() {
    std::unique_lock lock(mMutex);
    for (;;) {
      if (mQueue.empty()) {
        // Charts come in runs (a page of them, a window being resized): a helper that has just
        // drawn stays awake a moment, so the next drawing need not wake it.
        lock.unlock();
        const auto until = std::chrono::steady_clock::now() + kStayAwake;
        while (mQueued.load(std::memory_order_relaxed) == 0 &&
               std::chrono::steady_clock::now() < until)
          QThread::yieldCurrentThread();
        lock.lock();
      }
      while (mQueue.empty()) {
        ++mSleeping;
        mWake.wait(lock);
        --mSleeping;
      }
      std::shared_ptr<BandWork> work = std::move(mQueue.front());
      mQueue.pop_front();
      mQueued.store(int(mQueue.size()), std::memory_order_relaxed);
      const bool wakeNext = !mQueue.empty() && mSleeping > 0;
      lock.unlock();
      if (wakeNext) mWake.notify_one();
      work->drawParts();
      work.reset();
      lock.lock();
    }
  }

  std::mutex mMutex;
  std::condition_variable mWake;
  std::deque<std::shared_ptr<BandWork>> mQueue;
  std::atomic<int> mQueued{0};
  int mSleeping = 0;
  int mStarted = 0;
};

}  // namespace

std::shared_ptr<BandWork> BandWork::start(QImage& image, const std::optional<QColor>& background) {
  auto work = std::make_shared<BandWork>();
  work->image = &image;
  if (background) work->background = qPremultiply(background->rgba());
  work->rows = image.width() > 0 ? std::max(0, image.height()) : 0;
  work->bits = work->rows > 0 ? image.bits() : nullptr;  // detached here, before any band
  work->threads = qint64(image.height()) * image.width() < kLeastPixels ? 1 : bandThreads();
  const int wanted = work->threads * kBandsPerThread;
  work->bandRows = std::max(kLeastRows, (work->rows + wanted - 1) / wanted);
  work->bands = (work->rows + work->bandRows - 1) / work->bandRows;
  work->states =
      std::make_unique<std::atomic<int>[]>(size_t(kMostParts) * size_t(std::max(1, work->bands)));
  if (work->threads > 1) Helpers::instance().call(work, work->threads - 1);
  return work;
}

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
  mWork = BandWork::start(mImage, mBackground);
}

BandedDrawing::~BandedDrawing() {
  if (mWork) mWork->abandon();
}

void BandedDrawing::add(int top, int bottom, Operation operation) {
  top = std::max(top, 0);
  bottom = std::min(bottom, mImage.height());
  if (top < bottom) mEntries.push_back({top, bottom, std::move(operation)});
}

void BandedDrawing::publish() {
  if (!mWork) mWork = BandWork::start(mImage, mBackground);
  mWork->publish(mEntries, false);
}

void BandedDrawing::run(const std::function<void()>& meanwhile) {
  std::shared_ptr<BandWork> work = std::move(mWork);
  mWork.reset();
  if (!work) work = BandWork::start(mImage, mBackground);
  try {
    work->publish(mEntries, true);
    if (meanwhile) meanwhile();
    work->drawParts();
  } catch (...) {
    work->abandon();
    throw;
  }
  work->awaitParts();
}

}  // namespace Charts
