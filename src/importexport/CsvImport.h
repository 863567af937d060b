// The CSV importer: a bank's or another program's comma-separated statement read into
// transaction values (RFC 4180 records, the user's column mapping, sign markers, dates in the
// chosen order) and stored through the shared resolver inside one transaction of the driver.
#pragma once

#include <QChar>
#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "importexport/ImportEnd.h"
#include "importexport/ImportReading.h"
#include "platform/currency/Currency.h"

namespace Data {
class CWDatabase;
}

namespace ImportExport::CSVImport {

// The date rules every reader shares.
using ImportExport::DateNumbers;
using ImportExport::DateOrder;
using ImportExport::DateOrderFit;
using ImportExport::GetCorrectCentury;
using ImportExport::dateNumbers;
using ImportExport::dateOrderFromTag;
using ImportExport::readDate;

// The user's choices, with the columns as 1-based numbers (0: not mapped).
struct Options {
  bool fromBank = false;
  QString delimiter = QStringLiteral(",");  // "tab", "space" or the character itself
  int dateColumn = 1;
  int numberColumn = 2;
  int withdrawalColumn = 3;
  int depositColumn = 3;
  int payeeColumn = 4;
  int memoColumn = 5;
  int categoryColumn = 6;
  qint64 startRow = 1;  // 1-based; 0 and 1 keep every record
  bool depositByNumber = false;
  QString depositText;
  DateOrder dateOrder = DateOrder::MonthDayYear;
  // The encoding the user chose for the file ("windows-1251"); empty: the one guessed.
  QString encoding;
  bool oneAmountColumn() const { return withdrawalColumn == depositColumn; }
};

QChar delimiterChar(const QString& delimiter);

// Records of a decoded file, read one at a time: fields split at the delimiter; a quote at a
// field's start (blanks before it allowed) opens a quoted part, where delimiters and line
// breaks are text and "" is one quote; after it closes, the field's further text is kept and
// its quotes dropped ("x" "y" reads x y). A quote anywhere else is text as written. CR, LF and
// CRLF end a record outside quotes. Leading empty fields stay; a record of blanks only is left
// out. Each record carries the 1-based number of the physical line it starts on. A field is
// kept up to the readers' length cap, and a record up to kMaxFields fields (the mapping offers
// far fewer columns).
struct Record {
  int line = 0;
  QStringList fields;
  int cutFields = 0;  // fields longer than the cap, kept up to it
};

class RecordReader {
 public:
  static constexpr qsizetype kMaxFields = 1024;
  enum class Next { Record, Unclosed, End };
  // The text must outlive the reader.
  RecordReader(QStringView text, QChar delimiter);
  // Record: the next record that is not blank. Unclosed: a quoted field opened at
  // record.line runs to the end of the text; that record is given no fields, and reading goes
  // on at the next line, each quoted field from then on ending at its line's end. End: no more.
  Next next(Record& record);

 private:
  Next readOne(Record& record);
  QStringView mText;
  QChar mDelimiter;
  qsizetype mPos = 0;
  int mLine = 1;
  bool mLineMode = false;
};

// Every record of a text, as the reader gives them; an unclosed quote's record is left out.
QList<Record> splitRecords(QStringView text, QChar delimiter);

// Reduces an amount text to digits, minus signs and at most one decimal mark, the user's.
QString CleanAmount(const QString& text, QChar decimalPoint);

// An amount cell: sign markers (a trailing "-", parentheses, a "CR" or "DR" suffix) read first,
// the file's grouping separator dropped when the file's decimal separator is known (else the
// marks the account's currency shows to group, see unsettledMark), then CleanAmount and a
// strict read. Empty text gives 0 with ok; unreadable text gives not ok.
struct AmountCell {
  bool ok = true;
  Platform::Currency amount;
  bool guessed = false;  // its mark was taken as the decimal mark on a guess
};
AmountCell readAmount(const QString& cell, std::optional<QChar> fileDecimal, QChar decimalPoint,
                      std::optional<int> currencyDecimals = std::nullopt);

// The user's choices that decide how amounts read.
struct Options;
// What a preview says of the file's amounts before the account is known: the first amount
// whose decimal mark neither the file nor a currency of no or two decimals settles, and how it
// reads (see unsettledAmountNote); empty when every amount reads one way.
QString amountReadingNote(QStringView text, const Options& options);

// How each of the three orders reads the date column from the first row on. A cell that no
// order reads (a heading's "Date", a blank) says nothing of the order and is left out; its row
// is skipped whatever the order.
QList<DateOrderFit> fitDateOrders(QStringView text, const Options& options);

struct Report {
  qint64 accountId = -1;  // -1: nothing stored (open failure, cancel, database failure)
  QList<qint64> newIds;   // the committed rows, in file order; empty after a rollback
  int stored = 0;
  int beforeStartDate = 0;
  int skipped = 0;          // date or amount unreadable
  QList<int> skippedLines;  // 1-based line numbers, first ones
  int unclosedQuotes = 0;   // records whose quoted field never closes, skipped
  QList<int> unclosedQuoteLines;  // the lines the quotes opened on, first ones
  int cutRows = 0;          // rows with a field longer than the cap, stored with it cut
  QList<int> cutRowLines;
  // Amounts whose decimal mark neither the file nor the account's currency settles.
  MarkGuesses markGuesses;
  QString error;
  bool errorShown = false;  // the data layer has shown the failure already
  // What a finished import says about rows it skipped or cut; empty when none.
  QString problemsMessage() const;
};

struct Settings {
  bool dontClearImportedTransaction = false;
  bool dontCategorizeImportedTransactions = false;
  QChar decimalPoint = u'.';  // the user's
};

// Reads the file and stores every record into accountId in one transaction, committed at the
// end or rolled back on a database failure. The committed ids of a bank file are appended to
// appList after the commit.
Report importFile(Data::CWDatabase& db, const QString& path, const Options& options,
                  qint64 accountId, const std::optional<QDateTime>& startDate,
                  const Settings& settings, QList<qint64>* appList = nullptr);

}  // namespace ImportExport::CSVImport
