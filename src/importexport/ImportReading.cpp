#include "importexport/ImportReading.h"

#include <QFile>
#include <limits>

#include "platform/files/RegularFile.h"

namespace ImportExport {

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
      if (i + 1 < n && text[i + 1] == u'\n') {
        crlf = true;
        ++i;
      } else {
        cr = true;
      }
      start = i + 1;
    }
  }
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

QList<QStringView> lineViews(QStringView text, qsizetype maxLineLength) {
  QList<QStringView> out;
  qsizetype cut = 0;
  walkLines(text, maxLineLength, cut, [&out](QStringView line) { out << line; });
  return out;
}

ImportFile readImportText(const QString& path, QStringView declaredCharset, qint64 maxBytes) {
  ImportFile out;
  QFile file;
  Platform::RegularFile opened = Platform::RegularFile::Open(path);
  if (!opened.HandTo(file, QIODevice::ReadOnly)) {
    out.error = opened.WhyNot(path);
    return out;
  }
  if (file.size() > maxBytes) {
    out.error = QStringLiteral("The file is larger than %1 MB.").arg(maxBytes / (1024 * 1024));
    return out;
  }
  out.bytes = file.readAll();
  if (file.error() != QFileDevice::NoError) {
    out.error = file.errorString();
    out.bytes.clear();
    return out;
  }
  out.decoded = Platform::decodeFileText(out.bytes, declaredCharset);
  out.ok = true;
  return out;
}

ImportFile readImportFile(const QString& path, QStringView declaredCharset, qint64 maxBytes) {
  ImportFile out = readImportText(path, declaredCharset, maxBytes);
  if (out.ok) out.lines = splitLines(out.decoded.text);
  return out;
}

QChar rightmostSeparator(QStringView amount) {
  const qsizetype point = amount.lastIndexOf(u'.'), comma = amount.lastIndexOf(u',');
  return comma > point ? QChar(u',') : QChar(u'.');
}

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
        if (decimals < 4) {
          fraction = fraction * 10 + d;
          ++decimals;
        } else if (d != 0) {
          return std::nullopt;  // a fifth decimal the type cannot hold
        }
      } else {
        if (whole > (kMax / 10000 - d) / 10) return std::nullopt;
        whole = whole * 10 + d;
      }
    } else if (c == decimalPoint && !inFraction) {
      inFraction = true;
    } else if (c == grouping && !inFraction && i > 0 && t[i - 1].isDigit() &&
               i + 1 < t.size() && t[i + 1].isDigit()) {
      continue;
    } else {
      return std::nullopt;
    }
  }
  if (!anyDigit) return std::nullopt;
  while (decimals < 4) {
    fraction *= 10;
    ++decimals;
  }
  if (whole == kMax / 10000 && fraction > kMax % 10000) return std::nullopt;
  const qint64 count = whole * 10000 + fraction;
  return Platform::Currency::fromCount(negative ? -count : count);
}

}  // namespace ImportExport
