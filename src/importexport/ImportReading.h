// The steps every file importer takes before it parses its format: the file read once and
// decoded with one encoding, its lines split at CR, LF or CRLF, the decimal separator decided
// once for the file, and amounts read strictly into the money type.
#pragma once

#include <QByteArray>
#include <QChar>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <optional>

#include "importexport/ImportLimits.h"
#include "platform/currency/Currency.h"
#include "platform/text/FileText.h"

namespace ImportExport {

enum class LineEnds { None, LF, CRLF, CR, Mixed };
// "LF", "CRLF", "CR", "mixed", "none".
QString lineEndsName(LineEnds ends);

struct TextLines {
  QStringList lines;  // a line's position is its index
  LineEnds ends = LineEnds::None;
  qsizetype cutLines = 0;  // lines longer than the cap, kept up to it
};

// A last line without a line end is a line; a line end at the very end adds none.
TextLines splitLines(QStringView text, qsizetype maxLineLength = kMaxImportTextLength);
// The same lines as views into the text, which must outlive them.
QList<QStringView> lineViews(QStringView text, qsizetype maxLineLength = kMaxImportTextLength);

struct ImportFile {
  bool ok = false;
  QString error;  // the system's reason when the file could not be read
  QByteArray bytes;
  Platform::FileText decoded;
  TextLines lines;
};

// Reads the whole file once (refusing one above maxBytes), decodes it and splits its lines.
// declaredCharset: what the format's header names, when it has one.
ImportFile readImportFile(const QString& path, QStringView declaredCharset = {},
                          qint64 maxBytes = 256LL * 1024 * 1024);
// The same without the lines (lines stays empty): for a reader that walks the decoded text.
ImportFile readImportText(const QString& path, QStringView declaredCharset = {},
                          qint64 maxBytes = 256LL * 1024 * 1024);

// The decimal separator of a file, from its amount texts: the first value with both "." and
// "," decides by the rightmost of them; else the first "." or "," followed by one or two final
// digits; else nothing, and each value is read by its own rightmost separator.
std::optional<QChar> detectDecimalSeparator(const QStringList& amounts);
// The same rule fed one value at a time, for a reader that keeps no list of its values.
class DecimalSeparatorDetector {
 public:
  void add(QStringView amount);
  // A value with both separators was seen: no later value changes the answer.
  bool decided() const { return mBoth.has_value(); }
  std::optional<QChar> result() const { return mBoth ? mBoth : mFinalDigits; }

 private:
  std::optional<QChar> mBoth;
  std::optional<QChar> mFinalDigits;
};
// The rightmost "." or "," of a value, else ".".
QChar rightmostSeparator(QStringView amount);

// An amount as the money type: blanks around, an optional leading sign, digits with the other
// separator only between digits as grouping, at most one decimal separator and at most four
// decimals that are not zero. Nothing for anything else ("45.00-", "1.2.3", "", "-",
// "12,5x") and for what the money type cannot hold.
std::optional<Platform::Currency> parseMoney(QStringView text, QChar decimalPoint = u'.');

}  // namespace ImportExport
