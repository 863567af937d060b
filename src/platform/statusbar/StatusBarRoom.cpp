#include "platform/statusbar/StatusBarRoom.h"

#include <QFontMetricsF>
#include <algorithm>
#include <cmath>

namespace Platform::StatusBarRoom {

namespace {

// What the parts with room beyond `needs` can lend, given to those that need more, each taking
// only what it needs while there is enough, in shares of what each lacks or spares; every pixel
// taken is given, so the parts still fill the bar.
void lend(QList<int>& widths, const QList<int>& needs) {
  long long spare = 0, lacking = 0;
  for (qsizetype i = 0; i < widths.size(); ++i) {
    if (needs[i] < widths[i])
      spare += widths[i] - needs[i];
    else
      lacking += needs[i] - widths[i];
  }
  const long long moved = std::min(spare, lacking);
  if (moved <= 0) return;
  QList<int> change(widths.size(), 0);
  long long given = 0, taken = 0;
  for (qsizetype i = 0; i < widths.size(); ++i) {
    if (needs[i] > widths[i]) {
      change[i] = int((needs[i] - widths[i]) * moved / lacking);
      given += change[i];
    } else if (needs[i] < widths[i]) {
      change[i] = -int((widths[i] - needs[i]) * moved / spare);
      taken -= change[i];
    }
  }
  // What the shares' rounding left, a pixel at a time in order.
  for (qsizetype i = 0; i < widths.size() && given < moved; ++i)
    if (needs[i] > widths[i] + change[i]) ++change[i], ++given;
  for (qsizetype i = 0; i < widths.size() && taken < moved; ++i)
    if (needs[i] < widths[i] + change[i]) --change[i], ++taken;
  for (qsizetype i = 0; i < widths.size(); ++i) widths[i] += change[i];
}

constexpr int kAlignLeft = 0, kAlignRight = 2;

}  // namespace

QList<int> Widths(int total, const QList<Part>& parts, qsizetype first) {
  if (first >= 0 && first < parts.size()) {
    const Part& p = parts[first];
    QList<int> shared = Widths(total, parts);
    if (shared[first] < std::min(p.letters, p.whole)) {
      // Its whole text where the bar holds it, else its letters, else the whole bar.
      const int own = std::min(total, p.whole <= total ? p.whole : std::max(0, p.letters));
      QList<Part> others = parts;
      others.removeAt(first);
      QList<int> rest = others.isEmpty() ? QList<int>() : Widths(total - own, others);
      rest.insert(first, own);
      return rest;
    }
    return shared;
  }
  QList<int> widths;
  double left = 0;
  for (const Part& p : parts) {
    const int x0 = int(left * total / 100.0 + 0.5);
    left += p.percent;
    widths.append(int(left * total / 100.0 + 0.5) - x0);
  }
  // Every part's letters before any part's margin.
  QList<int> letters, whole;
  for (const Part& p : parts) {
    letters.append(std::max(0, std::min(p.letters, p.whole)));
    whole.append(std::max(0, p.whole));
  }
  lend(widths, letters);
  lend(widths, whole);
  int x = 0;
  for (qsizetype i = 0; i + 1 < widths.size(); ++i) x += widths[i];
  if (!widths.isEmpty()) widths.last() = std::max(0, total - x);
  return widths;
}

Reading ReadableForm(int total, const QList<Part>& parts, qsizetype part,
                     const QList<Part>& forms) {
  if (part < 0 || part >= parts.size() || forms.isEmpty()) return {};
  QList<Part> with = parts;
  for (qsizetype f = 0; f < forms.size(); ++f) {
    with[part] = {parts[part].percent, forms[f].whole, forms[f].letters};
    const QList<int> widths = Widths(total, with);
    bool whole = true;
    for (qsizetype i = 0; i < with.size(); ++i)
      whole = whole && widths[i] >= std::min(with[i].letters, with[i].whole);
    if (whole) return {f, false};
  }
  for (qsizetype f = 0; f < forms.size(); ++f)
    if (std::min(forms[f].letters, forms[f].whole) <= total) return {f, true};
  return {forms.size() - 1, true};
}

qsizetype OuterBlanks(const QString& text, int alignment) {
  qsizetype n = 0;
  if (alignment == kAlignLeft)
    while (n < text.size() && text.at(n) == QLatin1Char(' ')) ++n;
  else if (alignment == kAlignRight)
    while (n < text.size() && text.at(text.size() - 1 - n) == QLatin1Char(' ')) ++n;
  return n;
}

QString WithoutOuterBlanks(const QString& text, int alignment) {
  const qsizetype n = OuterBlanks(text, alignment);
  return alignment == kAlignLeft ? text.mid(n) : text.left(text.size() - n);
}

QString TextIn(const QString& text, int alignment, int room, const QFont& font) {
  // Measured as the parts' needs are: the advance rounded up to whole pixels.
  const QFontMetricsF exact(font);
  const QFontMetrics metrics(font);
  const auto fits = [&](const QString& t) {
    return int(std::ceil(exact.horizontalAdvance(t))) <= room;
  };
  if (fits(text)) return text;
  const qsizetype blanks = OuterBlanks(text, alignment);
  for (qsizetype dropped = 1; dropped <= blanks; ++dropped) {
    const QString shown =
        alignment == kAlignLeft ? text.mid(dropped) : text.left(text.size() - dropped);
    if (fits(shown)) return shown;
  }
  return metrics.elidedText(WithoutOuterBlanks(text, alignment), Qt::ElideRight, std::max(0, room));
}

}  // namespace Platform::StatusBarRoom
