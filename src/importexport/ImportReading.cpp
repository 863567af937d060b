/*
 * Reads an import file into bytes, decoded text and lines, and turns the amounts and dates written
 * in such text into Currency values and QDates. Each reading step stops at the first failure and
 * passes its error on, so decoding and splitting run on a complete read only. Amounts are read in
 * two ways: parseMoney refuses text it does not understand, while readAmount drops stray
 * characters and may have to guess the decimal mark. Dates are cut into three numbers first and
 * given a meaning by a DateOrder afterwards, so one text can be tried in several orders. Failed
 * conversions come back as nullopt.
 */
#include "importexport/ImportReading.h"

#include <QFile>
#include <QVarLengthArray>
#include <cmath>
#include <iterator>
#include <limits>

#include "platform/files/RegularFile.h"
#include "platform/services/Clock.h"

namespace ImportExport {

// Narrower than QChar::isDigit, which also accepts the digits of other scripts; subtracting u'0'
// gives a digit's value only for these ten.
bool asciiDigit(QChar c) { return c.unicode() >= u'0' && c.unicode() <= u'9'; }

QString lineEndsName(LineEnds ends) {
  switch (ends) {
    case LineEnds::None:
      return QStringLiteral("none");
    case LineEnds::LF:
      return QStringLiteral("LF");
    case LineEnds::CRLF:
      return QStringLiteral("CRLF");
    case LineEnds::CR:
      return QStringLiteral("CR");
    case LineEnds::Mixed:
      return QStringLiteral("mixed");
  }
  return {};
}

namespace {

// Each line of the text to `take`, cut to the cap; the kinds of line end seen.
template <typename Take>
LineEnds walkLines(QStringView text, qsizetype maxLineLength, qsizetype& cutLines, Take take) {
  bool lf = false, crlf = false, cr = false;
  qsizetype start = 0;
  const qsizetype n = text.size();
  // Uses `start` by reference, so it must run before `start` moves past the line end. What exceeds
  // the cap is dropped, not carried into a further line.
  auto line = [&](qsizetype end) {
    qsizetype length = end - start;
    if (length > maxLineLength) {
      length = maxLineLength;
      ++cutLines;
    }
    take(text.sliced(start, length));
  };
  for (qsizetype i = 0; i < n; ++i) {
    const QChar c = text[i];
    if (c == u'\n') {
      lf = true;
      line(i);
      start = i + 1;
    } else if (c == u'\r') {
      line(i);
      // The LF of a CRLF pair is consumed here; otherwise the main loop would meet it again and
      // report an extra empty line. "a\r\nb\rc" gives a, b and c, and the kind Mixed.
      if (i + 1 < n && text[i + 1] == u'\n') {
        crlf = true;
        ++i;
      } else {
        cr = true;
      }
      start = i + 1;
    }
  }
  // Text after the last line end is still a line, but a final line end opens no new one: "a\n"
  // gives one line, "a\n\n" gives "a" and an empty line, and empty text gives none.
  if (start < n) line(n);
  const int kinds = int(lf) + int(crlf) + int(cr);
  return kinds == 0   ? LineEnds::None
         : kinds > 1 ? LineEnds::Mixed
         : lf        ? LineEnds::LF
         : crlf      ? LineEnds::CRLF
                     : LineEnds::CR;
}

}  // namespace

TextLines splitLines(QStringView text, qsizetype maxLineLength) {
  TextLines out;
  out.ends = walkLines(text, maxLineLength, out.cutLines,
                       [&out](QStringView line) { out.lines << line.toString(); });
  return out;
}

// The views point into `text`, so the caller must keep its characters alive and unchanged while
// using them. Unlike splitLines, this does not tell the caller how many lines were cut.
QList<QStringView> lineViews(QStringView text, qsizetype maxLineLength) {
  QList<QStringView> out;
  qsizetype cut = 0;
  walkLines(text, maxLineLength, cut, [&out](QStringView line) { out << line; });
  return out;
}

namespace {

// The file's bytes, or why it was not read.
ImportFile readImportBytes(const QString& path, qint64 maxBytes) {
  ImportFile out;
  QFile file;
  Platform::RegularFile opened = Platform::RegularFile::Open(path);
  if (!opened.HandTo(file, QIODevice::ReadOnly)) {
    out.error = opened.WhyNot(path);
    return out;
  }
  // Checked before readAll, so an oversized file is refused without being loaded; a file of
  // exactly maxBytes passes.
  if (file.size() > maxBytes) {
    out.error = QStringLiteral("The file is larger than %1 MB.").arg(maxBytes / (1024 * 1024));
    return out;
  }
  out.bytes = file.readAll();
  // readAll can return the part read before an error. Those bytes are cleared so that a truncated
  // file cannot pass for a whole one.
  if (file.error() != QFileDevice::NoError) {
    out.error = file.errorString();
    out.bytes.clear();
    return out;
  }
  out.ok = true;
  return out;
}

}  // namespace

ImportFile readImportText(const QString& path, QStringView declaredCharset, qint64 maxBytes) {
  ImportFile out = readImportBytes(path, maxBytes);
  if (out.ok) out.decoded = Platform::decodeFileText(out.bytes, declaredCharset);
  return out;
}

ImportFile readImportTextAs(const QString& path, QStringView encoding, qint64 maxBytes) {
  ImportFile out = readImportBytes(path, maxBytes);
  if (out.ok) out.decoded = Platform::decodeFileTextAs(out.bytes, encoding);
  return out;
}

ImportFile readImportFile(const QString& path, QStringView declaredCharset, qint64 maxBytes) {
  ImportFile out = readImportText(path, declaredCharset, maxBytes);
  if (out.ok) out.lines = splitLines(out.decoded.text);
  return out;
}

// With both marks present, the later one is the decimal: "1.234,56" gives the comma. With neither,
// both positions are -1 and the point is returned.
QChar rightmostSeparator(QStringView amount) {
  const qsizetype point = amount.lastIndexOf(u'.'), comma = amount.lastIndexOf(u',');
  return comma > point ? QChar(u',') : QChar(u'.');
}

// Collects two grades of evidence. An amount with both marks settles the matter and ends the
// search; one or two digits after a single mark, as in "12,5", is weaker, so later amounts are
// still checked for both marks. "1.234" proves nothing, since its mark may be grouping.
void DecimalSeparatorDetector::add(QStringView raw) {
  if (mBoth) return;
  if (raw.contains(u'.') && raw.contains(u',')) {
    mBoth = rightmostSeparator(raw);
    return;
  }
  if (mFinalDigits) return;
  const QStringView a = raw.trimmed();
  const qsizetype at = qMax(a.lastIndexOf(u'.'), a.lastIndexOf(u','));
  if (at < 0) return;
  qsizetype digits = 0;
  for (qsizetype i = at + 1; i < a.size() && a[i].isDigit(); ++i) ++digits;
  // The digits must end the value (a trailing sign or currency may follow only blanks).
  if (digits >= 1 && digits <= 2 && (at + 1 + digits == a.size() || !a[at + 1 + digits].isDigit()))
    mFinalDigits = a[at];
}

std::optional<QChar> detectDecimalSeparator(const QStringList& amounts) {
  DecimalSeparatorDetector detector;
  for (const QString& a : amounts) {
    detector.add(a);
    if (detector.decided()) break;
  }
  return detector.result();
}

// Strict reading in whole ten-thousandths, without a double. With a decimal point, "1,234.5" gives
// whole 1234 and fraction 5, padded to 5000, hence the count 12345000.
std::optional<Platform::Currency> parseMoney(QStringView text, QChar decimalPoint) {
  const QStringView t = text.trimmed();
  const QChar grouping = decimalPoint == u',' ? QChar(u'.') : QChar(u',');
  qsizetype i = 0;
  bool negative = false;
  if (i < t.size() && (t[i] == u'-' || t[i] == u'+')) negative = t[i++] == u'-';
  constexpr qint64 kMax = std::numeric_limits<qint64>::max();
  qint64 whole = 0;
  qint64 fraction = 0;
  int decimals = 0;
  bool anyDigit = false, inFraction = false;
  for (; i < t.size(); ++i) {
    const QChar c = t[i];
    if (c >= u'0' && c <= u'9') {
      const int d = c.unicode() - u'0';
      anyDigit = true;
      if (inFraction) {
        // The type holds four decimals. Further zeros lose nothing and are accepted, so "1.50000"
        // reads as 1.5 while "1.00001" is refused.
        if (decimals < 4) {
          fraction = fraction * 10 + d;
          ++decimals;
        } else if (d != 0) {
          return std::nullopt;  // a fifth decimal the type cannot hold
        }
      } else {
        // Tests before multiplying, so `whole` never exceeds kMax / 10000 and neither this step
        // nor the later scaling by 10000 can overflow.
        if (whole > (kMax / 10000 - d) / 10) return std::nullopt;
        whole = whole * 10 + d;
      }
    } else if (c == decimalPoint && !inFraction) {
      inFraction = true;
    } else if (c == grouping && !inFraction && i > 0 && t[i - 1].isDigit() &&
               i + 1 < t.size() && t[i + 1].isDigit()) {
      // A grouping mark counts only between two digits and before the decimal mark. Group sizes
      // are not checked: "1,2,3" reads as 123.
      continue;
    } else {
      return std::nullopt;
    }
  }
  // Refuses empty text, a lone sign and a lone decimal mark; "5." and ".5" have a digit and pass.
  if (!anyDigit) return std::nullopt;
  while (decimals < 4) {
    fraction *= 10;
    ++decimals;
  }
  // At the largest whole part only fractions up to 5807 still fit in 64 bits. The same limit
  // applies to negative amounts, so negating the count below is always defined.
  if (whole == kMax / 10000 && fraction > kMax % 10000) return std::nullopt;
  const qint64 count = whole * 10000 + fraction;
  return Platform::Currency::fromCount(negative ? -count : count);
}

using Platform::Currency;

namespace {

// Digits, "-" and at most one decimal point ".", by the decimal mark given (0: none, every
// separator groups). Every amount line passes here, so the text is built on the stack.
using NumberText = QVarLengthArray<char16_t, 48>;
// With a decimal comma, "$1.234,56" becomes "1234.56"; with `decimal` 0, "1,234" becomes "1234".
// Letters are dropped too, so no exponent reaches the later conversion.
NumberText cleanNumber(QStringView value, char16_t decimal) {
  NumberText kept;
  for (QChar c : value)
    if (asciiDigit(c) || c == u'-' || c == u'.' || c == u',') kept.append(c.unicode());
  // The rightmost decimal separator stays; every other separator is grouping.
  qsizetype point = -1;
  if (decimal != 0)
    for (qsizetype i = kept.size() - 1; i >= 0 && point < 0; --i)
      if (kept[i] == decimal) point = i;
  NumberText out;
  for (qsizetype i = 0; i < kept.size(); ++i) {
    const char16_t c = kept[i];
    if (c == u'.' || c == u',') {
      if (i == point) out.append(u'.');
    } else {
      out.append(c);
    }
  }
  return out;
}

// "-ddd" or "-ddd.dddd" with few enough digits to be exact in ten-thousandths, read without a
// double: a double's rounding gives the same count there.
std::optional<Currency> exactCount(const NumberText& text) {
  // Expects cleanNumber's output with a minus in front at most; readAmount checks that first,
  // because any other character would be added up as a digit. Here nullopt means that the caller
  // should try the double, not that the text is no number.
  qsizetype i = 0;
  const bool negative = !text.isEmpty() && text[0] == u'-';
  if (negative) ++i;
  // The digits are counted before they are added up, so no count of them can overflow.
  qint64 whole = 0;
  int wholeDigits = 0;
  for (; i < text.size() && text[i] != u'.'; ++i, ++wholeDigits) {
    // Eleven whole digits and four decimals give a count below 10^15, well inside the range where
    // a double still holds every integer.
    if (wholeDigits == 11) return std::nullopt;
    whole = whole * 10 + (text[i] - u'0');
  }
  if (wholeDigits == 0) return std::nullopt;
  qint64 fraction = 0;
  int fractionDigits = 0;
  if (i < text.size()) {
    for (++i; i < text.size(); ++i, ++fractionDigits) {
      if (fractionDigits == 4) return std::nullopt;
      fraction = fraction * 10 + (text[i] - u'0');
    }
    if (fractionDigits == 0) return std::nullopt;
  }
  for (int d = fractionDigits; d < 4; ++d) fraction *= 10;
  const qint64 count = whole * 10000 + fraction;
  return Currency::fromCount(negative ? -count : count);
}

}  // namespace

// Judges one amount on its own when the file's decimal mark is unknown. "12.50" settles on the
// point. "1,234" is ambiguous: without currency decimals the comma is taken as decimal and marked
// as a guess, giving 1.234.
UnsettledMark unsettledMark(QStringView amount, std::optional<int> currencyDecimals) {
  const qsizetype at = qMax(amount.lastIndexOf(u'.'), amount.lastIndexOf(u','));
  if (at < 0) return {};
  qsizetype digits = 0;
  while (at + 1 + digits < amount.size() && asciiDigit(amount[at + 1 + digits])) ++digits;
  bool final = true;
  for (qsizetype i = at + 1 + digits; i < amount.size() && final; ++i)
    final = !asciiDigit(amount[i]);
  if (digits != 3 || !final) return {amount[at], false};
  // A currency with fewer than three decimals cannot have three digits after its decimal mark, so
  // the mark must be grouping: "1,234" then reads as 1234.
  if (currencyDecimals && *currencyDecimals < 3) return {};
  return {amount[at], true};
}

// A known file mark rules out guessing; otherwise unsettledMark decides from this value alone. The
// cleaned text goes through exactCount first, and through a double only when that declines, for
// example with more than four decimals.
std::optional<Currency> readAmount(QStringView value, std::optional<QChar> fileDecimal,
                                   std::optional<int> currencyDecimals, bool* guessed) {
  char16_t decimal = 0;
  bool guess = false;
  if (fileDecimal) {
    decimal = fileDecimal->unicode();
  } else {
    const UnsettledMark mark = unsettledMark(value, currencyDecimals);
    if (mark.decimal) decimal = mark.decimal->unicode();
    guess = mark.guessed;
  }
  const NumberText cleaned = cleanNumber(value, decimal);
  bool anyDigit = false;
  for (char16_t c : cleaned) anyDigit = anyDigit || asciiDigit(QChar(c));
  // Text without a digit, such as a blank field, is a success with a default Currency. A caller
  // that must tell blank from zero has to look at the text itself.
  if (!anyDigit) return Currency();
  // A sign anywhere but in front ("45.00-", "1-2") makes no number.
  for (qsizetype i = 1; i < cleaned.size(); ++i)
    if (cleaned[i] == u'-') return std::nullopt;
  std::optional<Currency> out = exactCount(cleaned);
  if (!out) {
    bool ok = false;
    const double v = QStringView(cleaned.constData(), cleaned.size()).toDouble(&ok);
    // The bound lies just under the largest amount a 64-bit count of ten-thousandths can hold,
    // about 9.22e14, so the conversion stays in range.
    if (!ok || !std::isfinite(v) || std::fabs(v) > 9.0e14) return std::nullopt;
    out = Currency::fromDouble(v);
  }
  // Set to true on a guess but never reset, so one flag can gather the result over many amounts;
  // the caller must initialise it.
  if (guessed && guess) *guessed = true;
  return out;
}

std::optional<Currency> readAmount(QStringView value, std::optional<QChar> fileDecimal) {
  return readAmount(value, fileDecimal, std::nullopt, nullptr);
}

// Gives each count one spelling, without grouping or trailing zeros, so equal amounts have equal
// texts: -12345000 becomes "-1234.5".
QString amountKeyText(Currency amount) {
  const qint64 count = amount.count();
  // Negating as unsigned also works for the smallest qint64, whose positive value does not fit the
  // signed type.
  quint64 magnitude = count < 0 ? quint64(0) - quint64(count) : quint64(count);
  // Written backwards from the last digit: this is every split amount's and transfer's text.
  char16_t buffer[32];
  char16_t* const end = buffer + std::size(buffer);
  char16_t* p = end;
  quint64 fraction = magnitude % 10000;
  magnitude /= 10000;
  if (fraction != 0) {
    int digits = 4;
    // `digits` remembers how many places remain, which keeps the leading zeros: for count 10050
    // the fraction 50 shrinks to 5 with three places left, and the text is "1.005".
    while (fraction % 10 == 0) {
      fraction /= 10;
      --digits;
    }
    for (; digits > 0; --digits, fraction /= 10) *--p = char16_t(u'0' + fraction % 10);
    *--p = u'.';
  }
  // Runs at least once, so an amount below one still gets its "0" before the point.
  do {
    *--p = char16_t(u'0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  if (count < 0) *--p = u'-';
  return QString(reinterpret_cast<const QChar*>(p), end - p);
}

QString negatedAmountText(const QString& text) {
  return text.startsWith(u'-') ? text.mid(1) : u'-' + text;
}

// The tags must match those in dateOrders(); a new order needs an entry in both.
std::optional<DateOrder> dateOrderFromTag(QStringView tag) {
  if (tag.compare(u"mmddyy", Qt::CaseInsensitive) == 0) return DateOrder::MonthDayYear;
  if (tag.compare(u"ddmmyy", Qt::CaseInsensitive) == 0) return DateOrder::DayMonthYear;
  if (tag.compare(u"yymmdd", Qt::CaseInsensitive) == 0) return DateOrder::YearMonthDay;
  return std::nullopt;
}

// Returns the century to add, not the full year. The window reaches one year ahead: in 2024 the
// limit is 25, so 25 becomes 2025 and 26 becomes 1926.
qint64 GetCorrectCentury(qint64 yy, int currentYear) {
  return yy > currentYear - 1999 ? 1900 : 2000;
}

qint64 GetCorrectCentury(qint64 yy) { return GetCorrectCentury(yy, Platform::Clock::today().year()); }

namespace {

// Leading blanks skipped, then digits up to the first other character; empty reads 0.
qint64 leadingNumber(QStringView part) {
  qsizetype i = 0;
  while (i < part.size() && part[i] == u' ') ++i;
  qint64 n = 0;
  for (; i < part.size() && part[i].isDigit() && part[i].unicode() < 128; ++i) {
    if (n > 100000000000LL) break;  // far beyond any date part; keeps the value finite
    n = n * 10 + (part[i].unicode() - u'0');
  }
  return n;
}

}  // namespace

// Any character but an ASCII digit or a blank separates parts, so "12/31'04" gives 12, 31 and 4.
// Blanks stay inside a part, where leadingNumber skips them in front and stops at them later: in
// "2024-01-02 10:30" the third part is "02 10" and reads as 2.
DateNumbers dateNumbers(QStringView field) {
  QList<QStringView> parts;
  qsizetype start = 0;
  for (qsizetype i = 0; i < field.size() && parts.size() < 4; ++i) {
    const QChar c = field[i];
    const bool last = i == field.size() - 1;
    // Tested before the separator, so the last character always closes a part. A separator in that
    // place stays in the part and leadingNumber ignores it.
    if (last) {
      parts << field.mid(start, i - start + 1);
    } else if (!asciiDigit(c) && c != u' ') {
      parts << field.mid(start, i - start);
      start = i + 1;
    }
  }
  DateNumbers n;
  if (parts.size() > 0) n.n1 = leadingNumber(parts[0]);
  if (parts.size() > 1) n.n2 = leadingNumber(parts[1]);
  if (parts.size() > 2) n.n3 = leadingNumber(parts[2]);
  return n;
}

std::optional<QDate> readDate(QStringView field, DateOrder order, int currentYear) {
  const DateNumbers n = dateNumbers(field);
  qint64 y = 0, m = 0, d = 0;
  switch (order) {
    case DateOrder::MonthDayYear:
      m = n.n1, d = n.n2, y = n.n3;
      break;
    case DateOrder::DayMonthYear:
      d = n.n1, m = n.n2, y = n.n3;
      break;
    case DateOrder::YearMonthDay:
      y = n.n1, m = n.n2, d = n.n3;
      break;
  }
  // Goes by the length of the number, not of the text, so "04" counts as 4 and becomes 2004. Three
  // digits get a century as well: 103 is above the limit in 2024 and becomes 2003.
  if (QString::number(y).size() < 4) y += GetCorrectCentury(y, currentYear);
  // Must come before the casts to int, since leadingNumber can return values too large for one.
  // Days a month lacks, such as 31 February, are left to isValid.
  if (y > 9999 || m < 1 || m > 12 || d < 1 || d > 31) return std::nullopt;
  const QDate date{int(y), int(m), int(d)};
  if (!date.isValid()) return std::nullopt;
  return date;
}

std::optional<QDate> readDate(QStringView field, DateOrder order) {
  return readDate(field, order, Platform::Clock::today().year());
}

const QStringList& dateOrders() {
  static const QStringList orders{QStringLiteral("mmddyy"), QStringLiteral("ddmmyy"),
                                  QStringLiteral("yymmdd")};
  return orders;
}

// An empty result means there are no dates to judge by. An order that reads every date wins, the
// preferred ones being tried first: for a file holding 25/12/2004, a preferred "mmddyy" gives way
// to "ddmmyy".
QString proposeDateOrder(const QList<DateOrderFit>& fits, const QStringList& preferred) {
  if (fits.isEmpty() || fits.front().dates == 0) return {};
  for (const QString& order : preferred + dateOrders())
    for (const DateOrderFit& f : fits)
      if (f.order == order && f.unreadable == 0) return order;
  // No order reads every date, so the one with the fewest failures is taken; on a tie the earlier
  // entry in `fits` stays.
  const DateOrderFit* best = &fits.front();
  for (const DateOrderFit& f : fits)
    if (f.unreadable < best->unreadable) best = &f;
  return best->order;
}

// Builds the closing message about dates; empty means nothing to tell. It speaks when the order
// used left dates unread, or when it read them all but differs from the user's order, which would
// not have.
QString dateOrderNote(const QList<DateOrderFit>& fits, const QString& usersOrder,
                      const QString& usedOrder, const QString& usersName, const QString& usedName) {
  const DateOrderFit *used = nullptr, *users = nullptr;
  for (const DateOrderFit& f : fits) {
    if (f.order == usedOrder) used = &f;
    if (f.order == usersOrder) users = &f;
  }
  if (!used) return {};
  if (used->unreadable == 0) {
    // The window turned to the file's order as it was named: the end says so, and why, for a
    // user who chose their own order before naming the file and did not see it turn.
    if (usersOrder == usedOrder || !users || users->unreadable == 0) return {};
    const QString read = QStringLiteral("The dates were read as %1: ").arg(usedName);
    if (users->unreadable == users->dates)
      return read + QStringLiteral("none of them is a %1 date.").arg(usersName);
    // The text comes from the file and may itself contain "%1" or "%2". Passing the strings in one
    // arg call fills the places in a single pass, so such text is not taken for a placeholder.
    const QString first = QStringLiteral("\"%1\" on line %2")
                              .arg(users->firstText, QString::number(users->firstLine));
    return read + (users->unreadable == 1
                       ? QStringLiteral("1 of the %1 is no %2 date, %3.")
                             .arg(QString::number(users->dates), usersName, first)
                       : QStringLiteral("%1 of the %2 are no %3 date, the first %4.")
                             .arg(QString::number(users->unreadable),
                                  QString::number(users->dates), usersName, first));
  }
  // The order the file was read in, the user's own or not, leaves these dates unread: their
  // records were skipped, and the end says so beside the rows it counts.
  const QString first =
      QStringLiteral("\"%1\" on line %2").arg(used->firstText, QString::number(used->firstLine));
  // The single date comes first because it would also match the test for none readable, whose
  // wording is plural.
  if (used->dates == 1)
    return QStringLiteral("The file's one date, %1, is no %2 date; its record was not imported.")
        .arg(first, usedName);
  if (used->unreadable == used->dates)
    return QStringLiteral(
               "None of the %1 dates is a %2 date, the first %3; their records were not "
               "imported.")
        .arg(QString::number(used->dates), usedName, first);
  if (used->unreadable == 1)
    return QStringLiteral("1 of the %1 dates is no %2 date: %3; its record was not imported.")
        .arg(QString::number(used->dates), usedName, first);
  return QStringLiteral(
             "%1 of the %2 dates are no %3 date, the first %4; their records were not imported.")
      .arg(QString::number(used->unreadable), QString::number(used->dates), usedName, first);
}

}  // namespace ImportExport
