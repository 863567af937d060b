#include "importexport/CsvImport.h"

#include <QLocale>

#include "data/AccountTypes.h"
#include "data/CWDatabase.h"
#include "data/CWDatabaseException.h"
#include "importexport/ImportLimits.h"
#include "importexport/ImportReading.h"
#include "importexport/ImportResolver.h"
#include "importexport/ImportRowStore.h"
#include "importexport/ImportStatement.h"
#include "platform/sqlite/DatabaseRecord.h"
#include "platform/sqlite/RecordSet.h"

namespace ImportExport::CSVImport {

using Platform::Currency;

namespace {

// A database failure already shown by its wrapper, or a payee that could not be had.
struct RunFailure {
  QString message;
};

// The amount cells of the records from the first row on, in the file's order, each with its line,
// until `take` says it has seen enough.
template <typename Take>
void eachAmountCell(QStringView text, const Options& options, Take take) {
  RecordReader reader(text, delimiterChar(options.delimiter));
  Record r;
  for (RecordReader::Next got; (got = reader.next(r)) != RecordReader::Next::End;) {
    if (got != RecordReader::Next::Record || r.line < options.startRow) continue;
    for (int column : {options.withdrawalColumn, options.depositColumn})
      if (column > 0 && column <= r.fields.size() && !r.fields[column - 1].trimmed().isEmpty())
        if (!take(r.fields[column - 1], r.line)) return;
  }
}

// The file's decimal separator, as its amount cells decide it.
std::optional<QChar> fileDecimalOf(QStringView text, const Options& options) {
  DecimalSeparatorDetector decimal;
  eachAmountCell(text, options, [&](const QString& cell, int) {
    decimal.add(cell);
    return !decimal.decided();
  });
  return decimal.result();
}

// One record's values; nothing when its date or an amount cannot be read.
std::optional<ImportRow> readRow(const Record& r, const Options& options,
                                 std::optional<QChar> fileDecimal,
                                 std::optional<int> currencyDecimals, MarkGuesses& guesses,
                                 const Settings& settings, int thisYear) {
  auto field = [&](int column) -> std::optional<QString> {
    if (column <= 0 || column > r.fields.size()) return std::nullopt;
    return r.fields[column - 1];
  };
  const auto dateText = field(options.dateColumn);
  const auto date = dateText ? readDate(*dateText, options.dateOrder, thisYear) : std::nullopt;
  if (!date) return std::nullopt;
  ImportRow row;
  row.line = r.line;
  row.date = *date;
  row.number = field(options.numberColumn).value_or(QString()).trimmed();
  row.payee = field(options.payeeColumn).value_or(QString()).trimmed();
  row.memo = field(options.memoColumn).value_or(QString()).trimmed();
  row.amount = Currency();
  for (const bool withdrawal : {false, true}) {
    const auto cell = field(withdrawal ? options.withdrawalColumn : options.depositColumn);
    if (!cell) continue;
    const AmountCell a = readAmount(*cell, fileDecimal, settings.decimalPoint, currencyDecimals);
    if (!a.ok) return std::nullopt;
    // One amount column is read as both sides: its amount counts once.
    if (a.guessed && !(withdrawal && options.oneAmountColumn())) guesses.note(*cell, r.line);
    if (a.amount == Currency()) continue;
    Currency amount = a.amount;
    if (options.depositByNumber) {
      if (row.number.compare(options.depositText, Qt::CaseInsensitive) != 0 && amount > Currency())
        amount = -amount;
    } else if (withdrawal && !options.oneAmountColumn() && amount > Currency()) {
      amount = -amount;
    }
    row.amount = amount;
  }
  row.category = field(options.categoryColumn).value_or(QString()).trimmed();
  row.status = settings.dontClearImportedTransaction ? RowStatus::Uncleared : RowStatus::Cleared;
  return row;
}

void noteLine(QList<int>& lines, int line) {
  if (lines.size() < 10) lines << line;
}

}  // namespace

QString Report::problemsMessage() const {
  auto joined = [](const QList<int>& lines) {
    QStringList texts;
    for (int l : lines) texts << QString::number(l);
    return texts.join(QStringLiteral(", "));
  };
  QStringList parts;
  if (unclosedQuotes == 1)
    parts << QStringLiteral("The quoted field opened at line %1 never closes; that row was "
                            "skipped.")
                 .arg(unclosedQuoteLines.value(0));
  else if (unclosedQuotes > 1)
    parts << QStringLiteral("%1 quoted fields never close; their rows were skipped, the first at "
                            "line(s) %2.")
                 .arg(unclosedQuotes)
                 .arg(joined(unclosedQuoteLines));
  if (skipped > 0)
    parts << QStringLiteral("%1 row(s) of the file could not be read (a date or an amount that "
                            "is not one) and were skipped; the first at line(s) %2.")
                 .arg(skipped)
                 .arg(joined(skippedLines));
  if (cutRows > 0)
    parts << QStringLiteral("%1 row(s) had a field longer than %2 characters, stored cut to that "
                            "length; the first at line(s) %3.")
                 .arg(cutRows)
                 .arg(QLocale().toString(qint64(kMaxImportTextLength)))
                 .arg(joined(cutRowLines));
  return parts.join(u'\n');
}

Report importFile(Data::CWDatabase& db, const QString& path, const Options& options,
                  qint64 accountId, const std::optional<QDateTime>& startDate,
                  const Settings& settings, QList<qint64>* appList) {
  Report report;
  ImportFile file = readImportTextAs(path, options.encoding);
  if (!file.ok) {
    report.error = file.error;
    return report;
  }
  file.bytes = QByteArray();  // the decoded text is all that is read from here on
  const QStringView text = file.decoded.text;
  const QChar delimiter = delimiterChar(options.delimiter);

  // The amount cells decide the file's decimal separator before the first row is stored; where
  // they do not, the account's currency does what it can.
  const std::optional<QChar> fileDecimal = fileDecimalOf(text, options);
  const std::optional<int> currencyDecimals = accountCurrencyDecimals(db, accountId);
  MarkGuesses guesses;

  try {
    Data::Transaction guard(db);
    // Each record becomes a row and goes to the store at once: the import holds the file's text
    // and one record, never a list of the file's rows.
    ImportStatement statement;
    statement.fromBank = options.fromBank;
    ImportRowStore store(db, ResolverFlags::csv(options.fromBank),
                         ResolverSettings{settings.dontCategorizeImportedTransactions});
    const int thisYear = QDate::currentDate().year();  // each ask reads the time zone anew
    RecordReader reader(text, delimiter);
    Record r;
    for (RecordReader::Next got; (got = reader.next(r)) != RecordReader::Next::End;) {
      if (r.line < options.startRow) continue;
      if (got == RecordReader::Next::Unclosed) {
        ++report.unclosedQuotes;
        noteLine(report.unclosedQuoteLines, r.line);
        continue;
      }
      const std::optional<ImportRow> row =
          readRow(r, options, fileDecimal, currencyDecimals, guesses, settings, thisYear);
      if (!row) {
        ++report.skipped;
        noteLine(report.skippedLines, r.line);
        continue;
      }
      const ResolveResult result = store.store(*row, statement, accountId, startDate);
      if (result.outcome == ResolveOutcome::NoPayee)
        throw RunFailure{QStringLiteral("The payee \"%1\" could not be stored.").arg(row->payee)};
      if (result.outcome == ResolveOutcome::BeforeStartDate) ++report.beforeStartDate;
      if (result.stored()) ++report.stored;
      if (r.cutFields > 0) {
        ++report.cutRows;
        noteLine(report.cutRowLines, r.line);
      }
    }
    guard.commit();
    report.newIds = store.newIds();
    if (appList) *appList << store.appIds();
  } catch (const Data::CWDatabaseException& e) {
    report = Report{};
    report.error = QString::fromUtf8(e.what());
    report.errorShown = true;
    return report;
  } catch (const RunFailure& f) {
    // The data layer has shown why the payee could not be added.
    report = Report{};
    report.error = f.message;
    report.errorShown = true;
    return report;
  }
  report.accountId = accountId;
  report.markGuesses = guesses;
  return report;
}

QString amountReadingNote(QStringView text, const Options& options) {
  if (fileDecimalOf(text, options)) return {};
  QString note;
  eachAmountCell(text, options, [&](const QString& cell, int line) {
    // Grouping in a currency of two decimals, a decimal mark in one of three.
    if (unsettledMark(cell, 2).decimal || !unsettledMark(cell, 3).guessed) return true;
    note = unsettledAmountNote(cell, line);
    return false;
  });
  return note;
}

QList<DateOrderFit> fitDateOrders(QStringView text, const Options& options) {
  QList<DateOrderFit> fits;
  QList<DateOrder> orders;
  for (const QString& tag : dateOrders()) {
    DateOrderFit f;
    f.order = tag;
    fits << f;
    orders << dateOrderFromTag(tag).value_or(DateOrder::MonthDayYear);
  }
  if (options.dateColumn <= 0) return fits;
  const int thisYear = QDate::currentDate().year();
  RecordReader reader(text, delimiterChar(options.delimiter));
  Record r;
  for (RecordReader::Next got; (got = reader.next(r)) != RecordReader::Next::End;) {
    if (got != RecordReader::Next::Record || r.line < options.startRow) continue;
    if (options.dateColumn > r.fields.size()) continue;
    const QString cell = r.fields[options.dateColumn - 1].trimmed();
    bool reads[3] = {false, false, false};
    bool any = false;
    for (qsizetype o = 0; o < orders.size(); ++o)
      any |= reads[o] = readDate(cell, orders[o], thisYear).has_value();
    if (!any) continue;
    for (qsizetype o = 0; o < fits.size(); ++o) {
      DateOrderFit& f = fits[o];
      ++f.dates;
      if (reads[o] || f.unreadable++ > 0) continue;
      f.firstLine = r.line;
      f.firstText = cell;
    }
  }
  return fits;
}

}  // namespace ImportExport::CSVImport
