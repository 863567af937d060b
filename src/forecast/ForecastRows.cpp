// Order, running balance and chart series of a forecast's rows.
#include "forecast/ForecastRows.h"

#include <QHash>
#include <QLocale>
#include <algorithm>
#include <cmath>
#include <limits>

#include "ui/ScreenFit.h"

namespace Forecast {

Currency RoundToShown(Currency amount, qint64 decimals, qint64 baseDecimals) {
  const qint64 shown = decimals < 0 ? baseDecimals : decimals;
  if (shown >= 4 || shown < 0) return amount;
  qint64 unit = 1;
  for (qint64 i = shown; i < 4; ++i) unit *= 10;
  // An amount already beyond the type is no figure to round; one that rounds past its end is
  // beyond it too, and stays at the end so that it shows so.
  if (amount.atEnd()) return amount;
  const __int128 count = amount.count();
  const __int128 half = unit / 2;
  const __int128 rounded =
      count >= 0 ? (count + half) / unit * unit : -((-count + half) / unit * unit);
  constexpr qint64 most = std::numeric_limits<qint64>::max();
  constexpr qint64 least = std::numeric_limits<qint64>::min();
  if (rounded >= most) return Currency::fromCount(most);
  if (rounded <= least) return Currency::fromCount(least);
  return Currency::fromCount(qint64(rounded));
}

bool RowBefore(const ForecastRow& a, const ForecastRow& b) {
  if (a.date != b.date) return a.date < b.date;
  if (a.deposit != b.deposit) return a.deposit;
  bool aNumeric = false, bNumeric = false;
  const double an = a.number.trimmed().toDouble(&aNumeric);
  const double bn = b.number.trimmed().toDouble(&bNumeric);
  if (aNumeric != bNumeric) return !aNumeric;
  if (aNumeric && an != bn) return an < bn;
  if (!aNumeric) {
    const int c = a.number.compare(b.number, Qt::CaseInsensitive);
    if (c != 0) return c < 0;
  }
  return a.transactionId < b.transactionId;
}

namespace {

// The number's value as QString::toDouble reads it; plain digits, the usual cheque number,
// are read here without the general parser.
bool numberValue(const QString& number, double& value) {
  const qsizetype n = number.size();
  if (n == 0) return false;
  // A number starts with a sign, a digit, a point, a space or "inf"/"nan"; "ATM" or "EFT"
  // never does.
  const char16_t lead = number[0].unicode();
  if (((lead >= u'a' && lead <= u'z') || (lead >= u'A' && lead <= u'Z')) && lead != u'i' &&
      lead != u'I' && lead != u'n' && lead != u'N')
    return false;
  if (n <= 15) {
    qint64 digits = 0;
    qsizetype i = 0;
    for (; i < n; ++i) {
      const char16_t c = number[i].unicode();
      if (c < u'0' || c > u'9') break;
      digits = digits * 10 + (c - u'0');
    }
    if (i == n) {
      value = double(digits);
      return true;
    }
  }
  bool numeric = false;
  value = number.trimmed().toDouble(&numeric);
  return numeric;
}

}  // namespace

void SortRows(std::vector<ForecastRow>& rows) {
  // The keys are read once per row, so a long register compares numbers, not number texts:
  // the texts that are not numbers are ranked once in the order their comparison gives.
  struct Key {
    qint64 day;
    bool withdrawal;
    bool numeric;
    double number;
    int rank;
    qint64 transactionId;
    size_t index;
  };
  std::vector<Key> keys;
  keys.reserve(rows.size());
  // Each distinct text gets a provisional id here and its rank below.
  QHash<QString, int> texts;
  QStringList distinct;
  for (size_t i = 0; i < rows.size(); ++i) {
    double n = 0;
    const bool numeric = numberValue(rows[i].number, n);
    int id = 0;
    if (!numeric) {
      auto found = texts.constFind(rows[i].number);
      if (found == texts.constEnd()) {
        found = texts.insert(rows[i].number, int(distinct.size()));
        distinct << rows[i].number;
      }
      id = *found;
    }
    keys.push_back({rows[i].date.toJulianDay(), !rows[i].deposit, numeric, numeric ? n : 0.0, id,
                    rows[i].transactionId, i});
  }
  if (distinct.size() > 1) {
    std::vector<int> byText(size_t(distinct.size()));
    for (size_t i = 0; i < byText.size(); ++i) byText[i] = int(i);
    std::sort(byText.begin(), byText.end(), [&distinct](int a, int b) {
      return distinct[a].compare(distinct[b], Qt::CaseInsensitive) < 0;
    });
    std::vector<int> rankOf(byText.size());
    int rank = 0;
    for (size_t i = 0; i < byText.size(); ++i) {
      if (i > 0 && distinct[byText[i]].compare(distinct[byText[i - 1]], Qt::CaseInsensitive) != 0)
        ++rank;
      rankOf[size_t(byText[i])] = rank;
    }
    for (Key& k : keys)
      if (!k.numeric) k.rank = rankOf[size_t(k.rank)];
  }
  std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) {
    if (a.day != b.day) return a.day < b.day;
    if (a.withdrawal != b.withdrawal) return !a.withdrawal;
    if (a.numeric != b.numeric) return !a.numeric;
    if (a.numeric && a.number != b.number) return a.number < b.number;
    if (!a.numeric && a.rank != b.rank) return a.rank < b.rank;
    return a.transactionId < b.transactionId;
  });
  // The rows moved into their places in the vector they are in, cycle by cycle.
  std::vector<bool> placed(rows.size(), false);
  for (size_t start = 0; start < keys.size(); ++start) {
    if (placed[start] || keys[start].index == start) continue;
    ForecastRow held = std::move(rows[start]);
    size_t at = start;
    while (keys[at].index != start) {
      rows[at] = std::move(rows[keys[at].index]);
      placed[at] = true;
      at = keys[at].index;
    }
    rows[at] = std::move(held);
    placed[at] = true;
  }
}

std::vector<Currency> RunningBalances(const std::vector<ForecastRow>& rows, Currency start) {
  std::vector<Currency> out;
  out.reserve(rows.size());
  // Summed exactly, wider than the type, as the account's balance sums its rows (an amount
  // beyond the type counts as the end it was read at), and each figure taken by the balance's
  // rule: a stretch past the end says so, and the rows after it come back to the balance.
  Platform::RunningBalance running = Platform::RunningBalance::fromExact(start.count());
  constexpr qint64 most = std::numeric_limits<qint64>::max();
  for (const ForecastRow& row : rows) {
    const Currency effect = row.effect();
    // A withdrawal read at the type's end takes its column's end off, as the balance takes it:
    // one ten-thousandth short of the lowest count.
    if (!row.deposit && effect.count() == std::numeric_limits<qint64>::min())
      running.add(Currency::fromCount(-most));
    else
      running.add(effect);
    out.push_back(running.shown());
  }
  return out;
}

QString DayMonthFormat(const QString& shortDateFormat) {
  // Fields (runs of one pattern letter) and the literal text between them; quoted text is
  // literal whatever its letters.
  struct Chunk {
    QString text;
    bool field;
    QChar letter;
  };
  QList<Chunk> chunks;
  const QString& f = shortDateFormat;
  for (qsizetype i = 0; i < f.size();) {
    const QChar c = f[i];
    if (c.isLetter() && c != u'\'') {
      qsizetype j = i;
      while (j < f.size() && f[j] == c) ++j;
      chunks.append({f.mid(i, j - i), true, c});
      i = j;
      continue;
    }
    qsizetype j = i;
    while (j < f.size() && !(f[j].isLetter())) {
      if (f[j] == u'\'') {
        const qsizetype close = f.indexOf(u'\'', j + 1);
        j = close < 0 ? f.size() : close + 1;
      } else {
        ++j;
      }
    }
    if (j == i) ++j;
    if (!chunks.isEmpty() && !chunks.last().field)
      chunks.last().text += f.mid(i, j - i);
    else
      chunks.append({f.mid(i, j - i), false, QChar()});
    i = j;
  }
  qsizetype year = -1;
  for (qsizetype i = 0; i < chunks.size(); ++i)
    if (chunks[i].field && chunks[i].letter == u'y') year = i;
  if (year < 0) return shortDateFormat;
  qsizetype fieldsAfter = 0, fieldsBefore = 0;
  for (qsizetype i = 0; i < chunks.size(); ++i)
    if (chunks[i].field && i != year) (i < year ? fieldsBefore : fieldsAfter)++;
  if (fieldsAfter + fieldsBefore == 0) return shortDateFormat;
  // A year in front goes with the mark after it; a year behind with the marks on both sides.
  qsizetype from = year, to = year + 1;
  if (to < chunks.size() && !chunks[to].field) ++to;
  if (fieldsAfter == 0) {
    if (from > 0 && !chunks[from - 1].field) --from;
  } else if (fieldsBefore > 0) {
    // A year in the middle: the marks on either side become one.
    to = year + 1;
    if (from > 0 && !chunks[from - 1].field) --from;
  }
  QString out;
  for (qsizetype i = 0; i < chunks.size(); ++i)
    if (i < from || i >= to) out += chunks[i].text;
  return out;
}

QString DateDisplay(const QDate& date, const QString& shortDateFormat, bool withYear) {
  const QString format = withYear ? shortDateFormat : DayMonthFormat(shortDateFormat);
  return QLocale().toString(date, format);
}

Charts::NumberFormat AxisNumberFormat(const QString& groupMark, const QString& decimalMark) {
  return Charts::localeNumberFormat(groupMark, decimalMark);
}

int FirstWindowHeight(int design, int listDesign, int listWanted, int room) {
  const int wanted = design + std::max(0, listWanted - listDesign);
  return std::max(design, std::min(wanted, room));
}

DayRange ChartRange(const std::vector<ForecastRow>& rows, const QDate& start, const QDate& end) {
  if (start.isValid() && end.isValid() && start <= end) return {start, end};
  // The rows are in date order; the ends are still looked for, so a row out of place cannot
  // cut the range short.
  DayRange range;
  for (const ForecastRow& row : rows) {
    if (!row.date.isValid()) continue;
    if (!range.first.isValid() || row.date < range.first) range.first = row.date;
    if (!range.last.isValid() || row.date > range.last) range.last = row.date;
  }
  return range;
}

void Thin(ChartSeries& s) {
  while (s.balances.size() > kMaxChartPoints) {
    for (qsizetype i = s.balances.size() - 2; i >= 1; i -= 3) {
      s.dates.removeAt(i);
      s.labels.removeAt(i);
      s.balances.removeAt(i);
      s.zeros.removeAt(i);
    }
  }
}

ChartSeries DaySeries(const std::vector<ForecastRow>& rows, const std::vector<Currency>& balances,
                      Currency start, const QDate& first, const QDate& last,
                      const QString& shortDateFormat) {
  ChartSeries s;
  if (!first.isValid() || !last.isValid() || last < first) return s;
  // The balance before the range: after the latest row dated before it.
  Currency carry = start;
  size_t i = 0;
  while (i < rows.size() && rows[i].date < first) carry = balances[i++];
  const qint64 days = first.daysTo(last);
  // A day label alone cannot tell one year's December from the next one's.
  const bool withYear = first.year() != last.year();
  s.dates.reserve(days + 1);
  for (QDate d = first; d <= last; d = d.addDays(1)) {
    while (i < rows.size() && rows[i].date == d) carry = balances[i++];
    s.dates << d;
    s.labels << DateDisplay(d, shortDateFormat, withYear);
    s.balances << carry.toDouble();
    s.zeros << 0.0;
  }
  Thin(s);
  return s;
}

int FirstWindowWidth(int design, int listWanted, int room) {
  return UI::FirstLength(design, listWanted, room);
}

}  // namespace Forecast
