#include "platform/charts/ChartText.h"

#include <QFontMetricsF>
#include <QHash>
#include <QMutex>
#include <QPainter>
#include <cmath>
#include <memory>
#include <vector>

#include "platform/charts/AreaFill.h"
#include "platform/charts/Bands.h"

namespace Charts {

// The advances a text's width is made of, for one font: its words, its single characters and
// what each pair of neighbours adds to their two advances (kerning).
struct TextAdvances {
  QHash<QString, double> words;
  QHash<char16_t, double> characters;
  QHash<quint32, double> pairs;
  // Each character's ink from the baseline: its highest and lowest pixel rows.
  QHash<char16_t, std::pair<double, double>> ink;
};

namespace {

// Entries of each cache before it starts afresh: the labels of a few dozen charts.
constexpr qsizetype kMaxEntries = 1024;

struct MaskKey {
  QString font, text;
  int flags = 0;
  double x = 0, y = 0, width = 0, height = 0;
  bool operator==(const MaskKey&) const = default;
};

size_t qHash(const MaskKey& k, size_t seed = 0) {
  return qHashMulti(seed, k.font, k.text, k.flags, k.x, k.y, k.width, k.height);
}

struct Caches {
  QMutex mutex;
  QHash<MaskKey, std::shared_ptr<const ChartText::Mask>> masks;
  QHash<QString, double> widths;
  QHash<QString, std::shared_ptr<TextAdvances>> advances;
};

Caches& caches() {
  static Caches c;
  return c;
}

// Characters that never join a word of letters: an amount's figures and signs, measured one by
// one with their neighbours' kerning, so that a label with a new amount shapes nothing new.
bool isFigure(QChar c) {
  return (c >= u'0' && c <= u'9') || QStringView(u" .,-+()$%'").contains(c);
}

// A text of Latin letters, figures and signs shapes as its words and figures do apart, kerned
// pair by pair where they meet; any other script, or a mark that joins its letter, is shaped
// whole.
bool composesFromParts(const QString& text) {
  for (QChar c : text) {
    const char16_t u = c.unicode();
    if (u < 0x20 || (u >= 0x7f && u < 0xa0) || u >= 0x250) return false;
  }
  return true;
}


}  // namespace

ChartText::ChartText(QImage& target, const QFont& font)
    : mTarget(target), mFont(font), mMetrics(font, &target), mFontKey(font.key()) {
  mHeight = mMetrics.height();
  mAscent = mMetrics.ascent();
  // Spacing and capitals set on the font change the advances of words put side by side.
  if (font.letterSpacing() == 0 && font.wordSpacing() == 0 &&
      font.capitalization() == QFont::MixedCase) {
    Caches& c = caches();
    QMutexLocker lock(&c.mutex);
    std::shared_ptr<TextAdvances>& advances = c.advances[mFontKey];
    if (!advances) advances = std::make_shared<TextAdvances>();
    mAdvances = advances;
  }
}

ChartText::ChartText(BandedDrawing& drawing, const QFont& font) : ChartText(drawing.image(), font) {
  mDrawing = &drawing;
}

ChartText::~ChartText() = default;

void ChartText::drawByPainter(const QRectF& rect, int flags, const QString& text,
                              const QColor& colour) {
  if (!mDrawing) {
    QPainter p(&mTarget);
    p.setFont(mFont);
    p.setPen(colour);
    p.drawText(rect, flags, text);
    return;
  }
  const auto [top, bottom] = inkRows(rect, flags, text);
  mDrawing->add(top, bottom,
                [rect, flags, text, colour, font = mFont](Band& band) {
                  QPainter& p = band.painter();
                  const QFont before = p.font();
                  const QPen pen = p.pen();
                  if (!(before == font)) p.setFont(font);
                  p.setPen(colour);
                  p.drawText(rect, flags, text);
                  p.setPen(pen);
                });
}

std::pair<int, int> ChartText::inkRows(const QRectF& rect, int flags, const QString& text) const {
  // A text that fits its box may reach a little past it (overhangs, accents).
  const double margin = std::ceil(mHeight / 3) + 2;
  const int wraps = Qt::TextWordWrap | Qt::TextWrapAnywhere | Qt::TextExpandTabs;
  if (!mAdvances || (flags & wraps) || !composesFromParts(text))
    return {int(std::floor(rect.top() - margin)), int(std::ceil(rect.bottom() + margin)) + 1};
  // One line of Latin text: its rows are those of its characters' ink about its baseline, so
  // that it reaches fewer bands, each of which lays it out anew.
  double high = 0, low = 0;
  {
    Caches& c = caches();
    QMutexLocker lock(&c.mutex);
    for (QChar ch : text) {
      auto it = mAdvances->ink.constFind(ch.unicode());
      if (it == mAdvances->ink.constEnd()) {
        const QRectF box = mMetrics.boundingRect(ch);
        it = mAdvances->ink.insert(ch.unicode(), {box.top(), box.bottom()});
      }
      high = std::min(high, it->first);
      low = std::max(low, it->second);
    }
  }
  const double lineTop = (flags & Qt::AlignBottom)    ? rect.bottom() - mHeight
                         : (flags & Qt::AlignVCenter) ? rect.top() + (rect.height() - mHeight) / 2
                                                      : rect.top();
  const double baseline = lineTop + mAscent;
  // Two rows more each way for the edges' antialiasing and the line's rounding.
  return {int(std::floor(baseline + high)) - 2, int(std::ceil(baseline + low)) + 3};
}

std::shared_ptr<const ChartText::Mask> ChartText::renderMask(const QRectF& local, int flags,
                                                             const QString& text) {
  // QPainter clips a text wider or taller than its box to the box; one that fits may reach a
  // little past it (overhangs, accents).
  const double margin = std::ceil(mHeight / 3) + 2;
  const QRectF bounds = local.adjusted(-margin, -margin, margin, margin);
  const QRect box(QPoint(int(std::floor(bounds.left())), int(std::floor(bounds.top()))),
                  QPoint(int(std::ceil(bounds.right())), int(std::ceil(bounds.bottom()))));
  auto mask = std::make_shared<Mask>();
  if (box.isEmpty()) return mask;
  // One canvas per object for the texts laid out anew, cleared where each is drawn.
  if (mScratch.width() < box.width() || mScratch.height() < box.height()) {
    mScratchPainter.reset();
    mScratch =
        QImage(std::max(box.width(), mScratch.width()), std::max(box.height(), mScratch.height()),
               QImage::Format_ARGB32_Premultiplied);
    mScratch.fill(Qt::transparent);
  }
  if (!mScratchPainter) {
    mScratchPainter = std::make_unique<QPainter>(&mScratch);
    mScratchPainter->setFont(mFont);
    mScratchPainter->setPen(Qt::black);
  }
  const QRect area(0, 0, box.width(), box.height());
  QPainter& p = *mScratchPainter;
  p.resetTransform();
  p.setCompositionMode(QPainter::CompositionMode_Source);
  p.fillRect(area, Qt::transparent);
  p.setCompositionMode(QPainter::CompositionMode_SourceOver);
  p.translate(-box.left(), -box.top());
  p.drawText(local, flags, text);
  // Kept trimmed to the pixels the glyphs cover.
  int x0 = area.width(), y0 = area.height(), x1 = -1, y1 = -1;
  const uchar* bits = mScratch.constBits();
  const qsizetype stride = mScratch.bytesPerLine();
  for (int y = 0; y < area.height(); ++y) {
    const QRgb* line = reinterpret_cast<const QRgb*>(bits + y * stride);
    for (int x = 0; x < area.width(); ++x)
      if (qAlpha(line[x])) {
        x0 = std::min(x0, x);
        x1 = std::max(x1, x);
        y0 = std::min(y0, y);
        y1 = y;
      }
  }
  if (x1 < 0) return mask;
  mask->left = box.left() + x0;
  mask->top = box.top() + y0;
  mask->width = x1 - x0 + 1;
  mask->height = y1 - y0 + 1;
  mask->alpha.resize(size_t(mask->width) * size_t(mask->height));
  mask->rowRuns.reserve(size_t(mask->height) + 1);
  for (int y = 0; y < mask->height; ++y) {
    const QRgb* line = reinterpret_cast<const QRgb*>(bits + (y0 + y) * stride) + x0;
    uchar* alpha = mask->alpha.data() + size_t(y) * size_t(mask->width);
    mask->rowRuns.push_back(int(mask->runs.size()));
    for (int x = 0; x < mask->width; ++x) {
      alpha[x] = uchar(qAlpha(line[x]));
      if (!alpha[x]) continue;
      if (!mask->runs.empty() && mask->runs.back().end == x &&
          mask->rowRuns.back() < int(mask->runs.size()))
        mask->runs.back().end = x + 1;
      else
        mask->runs.push_back({x, x + 1});
    }
  }
  mask->rowRuns.push_back(int(mask->runs.size()));
  return mask;
}

double ChartText::width(const QString& text) const {
  const QString key = mFontKey + QChar(0x1f) + text;
  Caches& c = caches();
  {
    QMutexLocker lock(&c.mutex);
    const auto it = c.widths.constFind(key);
    if (it != c.widths.constEnd()) return *it;
  }
  const double w = mAdvances && composesFromParts(text) ? composedWidth(text)
                                                         : mMetrics.horizontalAdvance(text);
  QMutexLocker lock(&c.mutex);
  if (c.widths.size() >= kMaxEntries) c.widths.clear();
  c.widths.insert(key, w);
  return w;
}

double ChartText::composedWidth(const QString& text) const {
  TextAdvances& a = *mAdvances;
  Caches& c = caches();
  QMutexLocker lock(&c.mutex);
  // Bounded as the other caches, each table on its own.
  if (a.words.size() >= kMaxEntries) a.words.clear();
  if (a.pairs.size() >= kMaxEntries) a.pairs.clear();
  const auto character = [&](QChar ch) {
    auto it = a.characters.constFind(ch.unicode());
    if (it == a.characters.constEnd())
      it = a.characters.insert(ch.unicode(), mMetrics.horizontalAdvance(QString(ch)));
    return *it;
  };
  const auto pair = [&](QChar left, QChar right) {
    const quint32 key = quint32(left.unicode()) << 16 | right.unicode();
    auto it = a.pairs.constFind(key);
    if (it == a.pairs.constEnd())
      it = a.pairs.insert(key, mMetrics.horizontalAdvance(QString(left) + right) -
                                   character(left) - character(right));
    return *it;
  };
  double width = 0;
  QChar before;
  for (qsizetype i = 0, n = text.size(); i < n;) {
    qsizetype end = i + 1;
    double part = 0;
    if (isFigure(text[i])) {
      part = character(text[i]);
    } else {
      while (end < n && !isFigure(text[end])) ++end;
      const QString word = text.mid(i, end - i);
      auto it = a.words.constFind(word);
      if (it == a.words.constEnd()) it = a.words.insert(word, mMetrics.horizontalAdvance(word));
      part = *it;
    }
    if (!before.isNull()) width += pair(before, text[i]);
    width += part;
    before = text[end - 1];
    i = end;
  }
  return width;
}

void ChartText::draw(const QRectF& rect, int flags, const QString& text, const QColor& colour) {
  if (text.isEmpty() || colour.alpha() == 0) return;
  if (colour.alpha() != 255) {
    // QPainter blends a see-through pen's glyphs its own way; none of the charts uses one.
    drawByPainter(rect, flags, text, colour);
    return;
  }
  // The mask is the same for every box of this size at this place within a pixel.
  const QPointF corner(std::floor(rect.left()), std::floor(rect.top()));
  const QRectF local(rect.topLeft() - corner, rect.size());
  const MaskKey key{mFontKey, text, flags, local.x(), local.y(), local.width(), local.height()};
  Caches& c = caches();
  std::shared_ptr<const Mask> mask;
  bool seen = false;
  {
    QMutexLocker lock(&c.mutex);
    const auto it = c.masks.constFind(key);
    if (it != c.masks.constEnd()) {
      seen = true;
      mask = *it;
    }
  }
  if (!seen) {
    // A text met once is drawn by QPainter itself, as cheap as before; the mask pays from the
    // second drawing on.
    {
      QMutexLocker lock(&c.mutex);
      if (c.masks.size() >= kMaxEntries) c.masks.clear();
      c.masks.insert(key, nullptr);
    }
    drawByPainter(rect, flags, text, colour);
    return;
  }
  if (!mask) {
    mask = renderMask(local, flags, text);
    QMutexLocker lock(&c.mutex);
    if (c.masks.size() >= kMaxEntries) c.masks.clear();
    c.masks.insert(key, mask);
  }

  // The pen is opaque here: a covered share takes that share of it, the rest of the picture.
  const QRgb pen = colour.rgba();
  if (!mShades || pen != mShadesOf) {
    mShades = std::make_shared<std::array<QRgb, 256>>();
    for (uint a = 0; a < 256; ++a) (*mShades)[a] = ByteMul(pen, a);
    mShadesOf = pen;
  }
  const int ox = int(corner.x()) + mask->left, oy = int(corner.y()) + mask->top;
  const QRgb pen255 = (*mShades)[255];
  const auto blit = [mask, shades = mShades, full = pen255, ox, oy](QImage& target, int rowBegin,
                                                                    int rowEnd) {
    const int x0 = std::max(0, ox), x1 = std::min(target.width(), ox + mask->width);
    const int y0 = std::max({0, oy, rowBegin});
    const int y1 = std::min({target.height(), oy + mask->height, rowEnd});
    uchar* bits = target.bits();
    const qsizetype stride = target.bytesPerLine();
    for (int y = y0; y < y1; ++y) {
      QRgb* line = reinterpret_cast<QRgb*>(bits + y * stride);
      const int my = y - oy;
      const uchar* alpha = mask->alpha.data() + size_t(my) * size_t(mask->width) - ox;
      // Only the covered stretches, each pixel taking its share of the pen (all of it at 255).
      for (int r = mask->rowRuns[size_t(my)]; r < mask->rowRuns[size_t(my) + 1]; ++r) {
        const int from = std::max(x0, ox + mask->runs[size_t(r)].x);
        const int to = std::min(x1, ox + mask->runs[size_t(r)].end);
        for (int x = from; x < to; ++x) {
          const uint a = alpha[x];
          line[x] = a == 255 ? full : (*shades)[a] + ByteMul(line[x], 255 - a);
        }
      }
    }
  };
  if (!mDrawing) {
    blit(mTarget, 0, mTarget.height());
    return;
  }
  mDrawing->add(oy, oy + mask->height,
                [blit](Band& band) { blit(band.image(), band.top(), band.bottom()); });
}

}  // namespace Charts
