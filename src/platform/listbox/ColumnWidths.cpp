// Parsing of column width texts and the column layout.
#include "platform/listbox/ColumnWidths.h"

#include <algorithm>
#include <cmath>

namespace Platform {

namespace {

// Reads one term ("40", "2*", "*", "20%", "12.5%") into `out`; false when it is not one.
bool addTerm(const QString& term, double sign, WidthExpression& out) {
  const QString t = term.trimmed();
  if (t.isEmpty()) return false;
  const QChar last = t.back();
  if (last == u'*' || last == u'%') {
    const QString number = t.left(t.size() - 1).trimmed();
    double value = 1;
    if (!number.isEmpty()) {
      bool ok = false;
      value = number.toDouble(&ok);
      if (!ok) return false;
    } else if (last == u'%') {
      return false;
    }
    (last == u'*' ? out.stars : out.percent) += sign * value;
    return true;
  }
  bool ok = false;
  const double value = t.toDouble(&ok);
  if (!ok) return false;
  out.pixels += sign * value;
  return true;
}

}  // namespace

WidthExpression WidthExpression::parse(const QString& text) {
  WidthExpression out;
  const QString t = text.trimmed();
  if (t.isEmpty()) {
    out.stars = 1;
    return out;
  }
  WidthExpression bad;
  bad.stars = 1;
  bad.valid = false;
  // Terms joined by + and -, each with its own sign.
  double sign = 1;
  QString term;
  bool pendingOperator = false;
  for (const QChar c : t) {
    if (c == u'+' || c == u'-') {
      if (!term.trimmed().isEmpty()) {
        if (!addTerm(term, sign, out)) return bad;
        term.clear();
        sign = 1;
      }
      if (c == u'-') sign = -sign;
      pendingOperator = true;
      continue;
    }
    term += c;
    if (!c.isSpace()) pendingOperator = false;
  }
  if (pendingOperator || !addTerm(term, sign, out)) return bad;
  return out;
}

QStringList splitColumnWidths(const QString& widthsText) {
  QStringList parts = widthsText.split(u',');
  for (QString& p : parts) p = p.trimmed();
  if (parts.size() == 1 && parts.front().isEmpty()) parts.clear();
  return parts;
}

std::vector<int> layoutColumnWidths(const QStringList& widths, const QStringList& minimums,
                                    const QStringList& maximums, int count, int total) {
  std::vector<int> result(std::max(count, 0), 0);
  if (count <= 0) return result;
  total = std::max(total, 0);

  std::vector<WidthExpression> expr(count);
  std::vector<double> minimum(count, 0.0), maximum(count, -1.0);
  for (int i = 0; i < count; ++i) {
    expr[i] = WidthExpression::parse(i < widths.size() ? widths[i] : QString());
    if (i < minimums.size() && !minimums[i].trimmed().isEmpty())
      minimum[i] = std::max(0.0, WidthExpression::parse(minimums[i]).fixedWidth(total));
    if (i < maximums.size() && !maximums[i].trimmed().isEmpty())
      maximum[i] = std::max(0.0, WidthExpression::parse(maximums[i]).fixedWidth(total));
  }

  double fixedSum = 0, starSum = 0;
  for (int i = 0; i < count; ++i) {
    fixedSum += std::max(0.0, expr[i].fixedWidth(total));
    starSum += std::max(0.0, expr[i].stars);
  }
  const double unit = starSum > 0 ? std::max(0.0, total - fixedSum) / starSum : 0.0;

  int lastStar = -1;
  int used = 0;
  for (int i = 0; i < count; ++i) {
    double w = std::max(0.0, expr[i].fixedWidth(total)) + std::max(0.0, expr[i].stars) * unit;
    w = std::max(w, minimum[i]);
    if (maximum[i] >= 0) w = std::min(w, maximum[i]);
    result[i] = static_cast<int>(std::floor(w + 1e-9));
    used += result[i];
    if (expr[i].stars > 0 && (maximum[i] < 0 || result[i] < maximum[i])) lastStar = i;
  }
  // Share columns fill the list exactly: what rounding left goes to the last of them.
  if (lastStar >= 0 && used < total && fixedSum + 1e-9 < total) {
    int extra = total - used;
    if (maximum[lastStar] >= 0) extra = std::min(extra, int(maximum[lastStar]) - result[lastStar]);
    if (extra > 0 && extra < count + 1) result[lastStar] += extra;
  }
  return result;
}

}  // namespace Platform
