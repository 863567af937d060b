// The CSV reader's steps that need no data file: records one at a time, dates in the three
// orders, and amount cells.
#include "importexport/CsvImport.h"

#include <algorithm>

#include "importexport/ImportLimits.h"
#include "importexport/ImportReading.h"

namespace ImportExport::CSVImport {

using Platform::Currency;

QChar delimiterChar(const QString& delimiter) {
  if (delimiter.compare(u"tab", Qt::CaseInsensitive) == 0) return u'\t';
  if (delimiter.compare(u"space", Qt::CaseInsensitive) == 0) return u' ';
  return delimiter.isEmpty() ? QChar(u',') : delimiter.front();
}

RecordReader::RecordReader(QStringView text, QChar delimiter)
    : mText(text), mDelimiter(delimiter) {}

RecordReader::Next RecordReader::next(Record& record) {
  while (mPos < mText.size()) {
    const Next got = readOne(record);
    if (got == Next::Unclosed) return got;
    bool blank = true;
    for (const QString& f : record.fields)
      if (!f.trimmed().isEmpty()) blank = false;
    if (!blank) return Next::Record;
  }
  return Next::End;
}

// One record from mPos on. A quoted field that reaches the end of the text unclosed gives
// Unclosed with its opening line; reading goes on at the line after that one, and from then on
// a quoted field ends at its line's end, so that the damage never takes more than its line and
// no text is read twice.
RecordReader::Next RecordReader::readOne(Record& record) {
  enum class State { Plain, Quoted, AfterQuote };
  record.line = mLine;
  record.fields.clear();
  record.cutFields = 0;
  QString field;
  bool fieldCut = false;
  bool onlyBlanks = true;  // nothing but blanks in the field so far
  State state = State::Plain;
  int quoteLine = 0;
  qsizetype afterQuoteLine = -1;  // where the line of the opening quote ends
  const qsizetype n = mText.size();
  auto add = [&](QChar c) {
    // Room for a usual field at its first character, not a new block every few.
    if (field.isNull()) field.reserve(32);
    if (field.size() < kMaxImportTextLength) field += c;
    else fieldCut = true;
  };
  // A run of characters that are text wherever they stand goes in at once.
  auto addRun = [&](QStringView run) {
    if (field.isNull()) field.reserve(std::clamp<qsizetype>(run.size(), 32, kMaxImportTextLength));
    const qsizetype room = kMaxImportTextLength - field.size();
    if (run.size() <= room) {
      field += run;
    } else {
      field += run.first(room);
      fieldCut = true;
    }
  };
  auto endField = [&] {
    if (record.fields.size() < kMaxFields) record.fields << field;
    if (fieldCut) ++record.cutFields;
    field.clear();
    fieldCut = false;
    onlyBlanks = true;
    state = State::Plain;
  };
  auto unclosed = [&](qsizetype resumeAt) {
    record.line = quoteLine;
    record.fields.clear();
    mPos = resumeAt;
    mLine = quoteLine + 1;
    mLineMode = true;
    return Next::Unclosed;
  };
  qsizetype i = mPos;
  while (i < n) {
    const QChar c = mText[i];
    const bool lineEnd = c == u'\r' || c == u'\n';
    const qsizetype endLength = c == u'\r' && i + 1 < n && mText[i + 1] == u'\n' ? 2 : 1;
    if (state == State::Quoted) {
      if (c == u'"' && i + 1 < n && mText[i + 1] == u'"') {
        add(u'"');
        i += 2;
        continue;
      }
      if (c == u'"') {
        state = State::AfterQuote;
      } else if (lineEnd) {
        if (mLineMode) return unclosed(i + endLength);
        if (afterQuoteLine < 0) afterQuoteLine = i + endLength;
        add(c);
        if (endLength == 2) add(mText[i + 1]);
        ++mLine;
        i += endLength;
        continue;
      } else {
        add(c);
      }
      ++i;
      continue;
    }
    if (c == mDelimiter) {
      endField();
    } else if (lineEnd) {
      endField();
      ++mLine;
      mPos = i + endLength;
      return Next::Record;
    } else if (c == u'"' && state == State::Plain && onlyBlanks) {
      state = State::Quoted;
      quoteLine = mLine;
      afterQuoteLine = -1;
    } else if (c == u'"' && state == State::AfterQuote) {
      // "x" "y": the quotes of a quoted field's further parts are dropped.
    } else {
      qsizetype end = i + 1;
      while (end < n) {
        const QChar d = mText[end];
        if (d == mDelimiter || d == u'\r' || d == u'\n' || d == u'"') break;
        ++end;
      }
      const QStringView run = mText.sliced(i, end - i);
      if (onlyBlanks)
        for (QChar d : run)
          if (d != u' ') {
            onlyBlanks = false;
            break;
          }
      addRun(run);
      i = end;
      continue;
    }
    ++i;
  }
  if (state == State::Quoted) return unclosed(afterQuoteLine < 0 ? n : afterQuoteLine);
  endField();
  mPos = n;
  return Next::Record;
}

QList<Record> splitRecords(QStringView text, QChar delimiter) {
  QList<Record> out;
  RecordReader reader(text, delimiter);
  Record r;
  for (RecordReader::Next got; (got = reader.next(r)) != RecordReader::Next::End;)
    if (got == RecordReader::Next::Record) out << r;
  return out;
}

QString CleanAmount(const QString& text, QChar decimalPoint) {
  if (text.trimmed().isEmpty()) return text;
  // The digits and minus signs in their order; the last '.' or ',' is the decimal mark, the
  // others group digits and go.
  const qsizetype lastMark = std::max(text.lastIndexOf(u'.'), text.lastIndexOf(u','));
  QString out;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    if (!asciiDigit(c) && c != u'-' && i != lastMark) continue;
    if (out.isNull()) out.reserve(text.size());
    out += i == lastMark ? decimalPoint : c;
  }
  return out;
}

AmountCell readAmount(const QString& cell, std::optional<QChar> fileDecimal, QChar decimalPoint,
                      std::optional<int> currencyDecimals) {
  QString t = cell.trimmed();
  if (t.isEmpty()) return {};
  bool negative = false;
  auto markerSuffix = [&](QStringView marker) {
    if (t.size() > marker.size() && t.endsWith(marker, Qt::CaseInsensitive)) {
      t.chop(marker.size());
      t = t.trimmed();
      return true;
    }
    return false;
  };
  if (markerSuffix(u"DR")) negative = true;
  else markerSuffix(u"CR");
  if (t.endsWith(u'-')) {
    negative = true;
    t.chop(1);
  }
  const qsizetype open = t.indexOf(u'(');
  if (open >= 0 && t.endsWith(u')')) {
    negative = true;
    t.remove(t.size() - 1, 1);
    t.remove(open, 1);
  }
  if (negative && t.contains(u'-')) return {false, {}};  // two signs: no reading is sure
  bool guessed = false;
  if (fileDecimal) {
    t.remove(*fileDecimal == u'.' ? u',' : u'.');
  } else {
    const UnsettledMark mark = unsettledMark(t, currencyDecimals);
    if (!mark.decimal) t.remove(u'.').remove(u',');
    guessed = mark.guessed;
  }
  const QString cleaned = CleanAmount(t, decimalPoint);
  if (cleaned.trimmed().isEmpty()) return {false, {}};
  const auto money = parseMoney(cleaned, decimalPoint);
  if (!money) return {false, {}};
  return {true, negative ? -*money : *money, guessed};
}

}  // namespace ImportExport::CSVImport
