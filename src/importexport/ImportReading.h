// The steps every file importer takes before it parses its format, and the reading rules its
// values share: the file read once and decoded with one encoding, its lines split at CR, LF or
// CRLF, the decimal separator decided once for the file, amounts read into the money type and
// written as key texts, and dates in the three orders with one century rule.
#pragma once

#include <QByteArray>
#include <QChar>
#include <QDate>
#include <QList>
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
// The same in the encoding the user chose ("windows-1251"); an empty one is guessed.
ImportFile readImportTextAs(const QString& path, QStringView encoding,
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

// Only "0" to "9": other scripts' digits are no part of an amount or a date in a file.
bool asciiDigit(QChar c);

// An amount as a file writes it: currency signs, blanks, letters and parentheses dropped
// ("(1,234.56)" is +1234.56), the file's decimal separator when it is known (else the
// rightmost "." or ","), the other one dropped as grouping. Nothing for a text that is no
// number once cleaned ("45.00-"); a text without digits reads 0.
std::optional<Platform::Currency> readAmount(QStringView value, std::optional<QChar> fileDecimal);

// The decimal mark of one amount of a file whose amounts do not settle it, by the decimal places
// of the currency it goes into (nothing: not known). A last "." or "," before exactly three
// final digits cannot be a decimal mark of a currency with fewer than three decimals, so there
// it groups thousands ("120,000" yen is 120000, as are dollars); with three or more decimals,
// or no currency known, it stays the decimal mark, and that is a guess the import says. Any
// other last mark is the decimal mark, as before.
struct UnsettledMark {
  std::optional<QChar> decimal;  // nothing: every mark of the amount groups
  bool guessed = false;
};
UnsettledMark unsettledMark(QStringView amount, std::optional<int> currencyDecimals);

// The same read by the currency too where the file does not settle its decimal mark; guessed
// (when given) is set when the amount's mark was taken as its decimal mark on a guess.
std::optional<Platform::Currency> readAmount(QStringView value, std::optional<QChar> fileDecimal,
                                             std::optional<int> currencyDecimals,
                                             bool* guessed);

// The one text form of amounts in transfer keys and price histories: an optional "-", the
// digits, and "." with the fraction only when it is not zero.
QString amountKeyText(Platform::Currency amount);
// The key text with its sign turned.
QString negatedAmountText(const QString& text);

enum class DateOrder { MonthDayYear, DayMonthYear, YearMonthDay };
// "mmddyy", "ddmmyy", "yymmdd"; nothing for another text.
std::optional<DateOrder> dateOrderFromTag(QStringView tag);

// The century for a short year: 1900 when yy is above the current year - 1999, else 2000.
// Without a year given, the current year is the program clock's.
qint64 GetCorrectCentury(qint64 yy, int currentYear);
qint64 GetCorrectCentury(qint64 yy);

// The three date numbers of a date field, in the field's order.
struct DateNumbers {
  qint64 n1 = 0, n2 = 0, n3 = 0;
};
DateNumbers dateNumbers(QStringView field);
// The date from a field in the given order; invalid (month 0, 31 February...) gives nothing. A
// year of fewer than four digits takes its century from currentYear (else the clock's year).
std::optional<QDate> readDate(QStringView field, DateOrder order, int currentYear);
std::optional<QDate> readDate(QStringView field, DateOrder order);

// How well each order reads a file's dates (each importer finds its own dates).
struct DateOrderFit {
  QString order;
  int dates = 0;       // dates in the file
  int unreadable = 0;  // of them, those that make no day in this order
  int firstLine = 0;   // 1-based line of the first of them; 0 for none
  QString firstText;
};
// The three orders' tags, in the popup's order.
const QStringList& dateOrders();

// The order to propose for a file: the first of preferred (the user's own order first) that
// reads every date, else the first of the three that does; when none does, the one that reads
// the most. Empty when the file has no date: any order will do.
QString proposeDateOrder(const QList<DateOrderFit>& fits, const QStringList& preferred);

// What the end says of the file's dates: when it is read in another order than the user's
// because its dates called for it, the order used and the user's dates it cannot read ("The
// dates were read as Month/Day/Year: 7 of the 10 are no Day/Month/Year date, the first
// "6/17/97" on line 433."); when the order used, the user's own or not, leaves some unread,
// how many, the first, and that their records were not imported ("1 of the 2 dates is no
// Month/Day/Year date: "19/12/18" on line 4; its record was not imported."). Empty when the
// order used reads every date and the user's does too, or is the user's. The names are the
// orders as the popup shows them.
QString dateOrderNote(const QList<DateOrderFit>& fits, const QString& usersOrder,
                      const QString& usedOrder, const QString& usersName, const QString& usedName);

}  // namespace ImportExport
