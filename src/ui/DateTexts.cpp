// Short dates with four-digit years, SQL dates, the day-month order, month names and caption
// casing.
#include "ui/DateTexts.h"

#include <QCoreApplication>

#include "core/strings/Strings.h"
#include "core/text/CaseBlind.h"
#include "platform/format/DateFormat.h"
#include "platform/services/NilObjectException.h"
#include "platform/services/OutOfBoundsException.h"
#include "platform/sqlite/SqlValues.h"

namespace UI {

namespace {

void requireDate(const QDate& date) {
  if (!date.isValid()) throw Platform::NilObjectException(QStringLiteral("No date"));
}

// 1996 is a leap year, so the month and day of any date exist in it. A local date rather than
// a shared scratch one, since report threads call this too.
QDate scratchDate(const QDate& date) { return QDate(1996, date.month(), date.day()); }

}  // namespace

QString SafeShortDate(const QDate& date) {
  requireDate(date);
  const QString scratch = Platform::systemShortDate(scratchDate(date));
  QString result;
  if (scratch.contains(QLatin1String("1996"))) {
    result = Platform::systemShortDate(date);
  } else {
    result = scratch;
    const qsizetype at = result.indexOf(QLatin1String("96"));
    if (at >= 0) result.replace(at, 2, QString::number(date.year()));
  }
  if (result.trimmed().isEmpty()) result = Platform::sqlDate(date);
  return result;
}

QString SafeSQLDate(const QDate& date) {
  requireDate(date);
  return Platform::sqlDate(date);
}

bool EuroDateFormat() {
  QString text = Platform::systemShortDate(QDate(2006, 12, 31));
  auto replaceFirst = [&text](QLatin1String what, QLatin1String with) {
    const qsizetype at = text.indexOf(what);
    if (at >= 0) text.replace(at, what.size(), with);
  };
  replaceFirst(QLatin1String("2006"), QLatin1String("YYYY"));
  replaceFirst(QLatin1String("06"), QLatin1String("YY"));
  replaceFirst(QLatin1String("12"), QLatin1String("MM"));
  replaceFirst(QLatin1String("31"), QLatin1String("DD"));
  // Positions counted from 1, 0 when absent, as the rule compares them.
  const qsizetype day = text.indexOf(QLatin1String("DD")) + 1;
  const qsizetype month = text.indexOf(QLatin1String("MM")) + 1;
  return day < month;
}

QString GetMonthName(qint64 month) {
  switch (month) {
    case 0:
      return QString();
    case 1:
      return Strings::kJanuary();
    case 2:
      return Strings::kFebruary();
    case 3:
      return Strings::kMarch();
    case 4:
      return Strings::kApril();
    case 5:
      return Strings::kMay();
    case 6:
      return Strings::kJune();
    case 7:
      return Strings::kJuly();
    case 8:
      return Strings::kAugust();
    case 9:
      return Strings::kSeptember();
    case 10:
      return Strings::kOctober();
    case 11:
      return Strings::kNovember();
    case 12:
      return Strings::kDecember();
    default:
      throw Platform::OutOfBoundsException(QStringLiteral("Month %1 out of bounds").arg(month));
  }
}

QString kTitleCase(const QString& language) {
  static const struct {
    const char* source;
    const char* comment;
  } kText = QT_TRANSLATE_NOOP3("UI", "No", "kTitleCase");
  return Strings::lookupIn("UI", kText.comment, kText.source, language);
}

namespace {

// A word starts after white space or punctuation (apostrophes excepted, so "don't" stays one
// word); digits belong to the word, so "2nd" keeps its letters lower case.
QString titleCased(const QString& text) {
  QString out = text;
  bool wordStart = true;
  for (QChar& c : out) {
    if (c.isLetter()) {
      c = wordStart ? c.toUpper() : c.toLower();
      wordStart = false;
    } else if (c.isDigit()) {
      wordStart = false;
    } else if (c != u'\'' && c != QChar(0x2019)) {
      wordStart = true;
    }
  }
  return out;
}

QString firstRaised(const QString& text) {
  const qsizetype first = text.size() > 1 && text.front().isHighSurrogate() ? 2 : 1;
  return text.left(first).toUpper() + text.mid(first);
}

}  // namespace

QString SmartTitleCase(const QString& caption) {
  if (caption.isEmpty()) return caption;
  QString out = Text::equals(kTitleCase(), u"yes") ? titleCased(caption) : firstRaised(caption);
  static const struct {
    QLatin1String found, written;
  } kFixedForms[] = {
      {QLatin1String("pdf"), QLatin1String("PDF")},
      {QLatin1String("qif"), QLatin1String("QIF")},
      {QLatin1String("qmtf"), QLatin1String("QMTF")},
      {QLatin1String("csv"), QLatin1String("CSV")},
      {QLatin1String("ofx"), QLatin1String("OFX")},
      {QLatin1String("qfx"), QLatin1String("QFX")},
      {QLatin1String("qbo"), QLatin1String("QBO")},
      {QLatin1String("coinwick"), QLatin1String("Coinwick")},
  };
  for (const auto& form : kFixedForms) out.replace(form.found, form.written, Qt::CaseInsensitive);
  if (Text::equals(out, u"ok")) out = QStringLiteral("OK");
  return out;
}

}  // namespace UI
