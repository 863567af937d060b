// Fuzz target: the CSV and QIF readers over any bytes, after the one decoding of a file. CSV:
// records one at a time with each delimiter, their fields kept within the caps, lines only
// going forward, a text without quotes read line for line, and the date and amount readers and
// the decimal separator on every field. QIF: the capped lines, every line code into a record
// with the register and investment readers, the price and fraction readers, and amounts that
// come back from their key text.
#include <QByteArray>
#include <QStringList>
#include <cstdint>
#include <cstdlib>

#include "importexport/CsvImport.h"
#include "importexport/ImportLimits.h"
#include "importexport/ImportReading.h"
#include "importexport/QifReading.h"
#include "platform/text/FileText.h"

namespace {

using namespace ImportExport;

void readCsv(QStringView text, QChar delimiter) {
  CSVImport::RecordReader reader(text, delimiter);
  CSVImport::Record r;
  DecimalSeparatorDetector decimal;
  int lastLine = 0;
  qsizetype records = 0;
  const bool quoteFree = !text.contains(u'"');
  const QList<QStringView> lines = lineViews(text, text.size() + 1);
  qsizetype nextLine = 0;
  for (CSVImport::RecordReader::Next got;
       (got = reader.next(r)) != CSVImport::RecordReader::Next::End;) {
    if (r.line < lastLine || r.line < 1 || ++records > text.size() + 1) std::abort();
    lastLine = r.line;
    if (got == CSVImport::RecordReader::Next::Unclosed) {
      if (quoteFree || !r.fields.isEmpty()) std::abort();
      continue;
    }
    if (r.fields.size() > CSVImport::RecordReader::kMaxFields) std::abort();
    for (const QString& f : r.fields) {
      if (f.size() > kMaxImportTextLength) std::abort();
      decimal.add(f);
      (void)CSVImport::readAmount(f, decimal.result(), u'.');
      (void)CSVImport::readAmount(f, std::nullopt, u',');
      for (auto order : {CSVImport::DateOrder::MonthDayYear, CSVImport::DateOrder::DayMonthYear,
                         CSVImport::DateOrder::YearMonthDay})
        if (const auto d = CSVImport::readDate(f, order, 2025); d && !d->isValid()) std::abort();
    }
    if (!quoteFree) continue;
    // Without quotes a record is its line, split at every delimiter; blank lines give none.
    QList<QStringView> fields;
    do {
      if (nextLine >= lines.size()) std::abort();
      fields = lines[nextLine++].split(delimiter);
    } while (std::all_of(fields.begin(), fields.end(),
                         [](QStringView f) { return f.trimmed().isEmpty(); }));
    if (r.line != nextLine) std::abort();
    const qsizetype kept = std::min<qsizetype>(fields.size(), CSVImport::RecordReader::kMaxFields);
    if (r.fields.size() != kept) std::abort();
    for (qsizetype i = 0; i < kept; ++i)
      if (r.fields[i] != fields[i].left(kMaxImportTextLength)) std::abort();
  }
}

void readQif(QStringView text) {
  using namespace QIFImport;
  const QList<QStringView> lines = lineViews(text);
  for (QStringView l : lines)
    if (l.size() > kMaxImportTextLength) std::abort();
  const auto decimal = detectDecimalSeparator(amountTexts(lines));
  for (const qint64 type : {qint64(0), qint64(6)}) {
    QIFRecordState record;
    for (QStringView raw : lines) {
      const QStringView l = raw.trimmed();
      if (l.isEmpty()) continue;
      if (l.front() == u'^') {
        (void)recordDate(record.dateText, u"mmddyy");
        (void)recordDate(record.dateText, u"yymmdd");
        (void)investmentAction(record.actionName, record.amount, record.category);
        record.reset();
        continue;
      }
      ApplyQIFLineCode(record, l.front(), l.mid(1), type, QStringLiteral("Account"), decimal);
      (void)readPrice(l.mid(1), decimal);
      (void)GetDoubleFromFraction(l.mid(1));
      if (const auto a = readAmount(l.mid(1), decimal); a && std::llabs(a->count()) < 1000000000000000LL) {
        // Eleven whole digits and four decimals read back exactly from their key text.
        if (readAmount(amountKeyText(*a), QChar(u'.')) != a) std::abort();
        if (readAmount(negatedAmountText(amountKeyText(*a)), QChar(u'.')) != -*a) std::abort();
      }
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
  const QString text = Platform::decodeFileText(bytes).text;
  const QChar delimiter = size == 0 ? QChar(u',') : QChar(u",;\t| "[data[0] % 5]);
  readCsv(text, delimiter);
  readQif(text);
  return 0;
}
