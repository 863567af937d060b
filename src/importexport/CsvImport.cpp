#include "importexport/CsvImport.h"

#include "data/AccountTypes.h"
#include "data/CWDatabase.h"
#include "data/CWDatabaseException.h"
#include "importexport/ImportReading.h"
#include "importexport/ImportResolver.h"
#include "platform/sqlite/DatabaseRecord.h"
#include "platform/sqlite/RecordSet.h"

namespace ImportExport::CSVImport {

using Platform::Currency;

std::optional<DateOrder> dateOrderFromTag(QStringView tag) {
  if (tag.compare(u"mmddyy", Qt::CaseInsensitive) == 0) return DateOrder::MonthDayYear;
  if (tag.compare(u"ddmmyy", Qt::CaseInsensitive) == 0) return DateOrder::DayMonthYear;
  if (tag.compare(u"yymmdd", Qt::CaseInsensitive) == 0) return DateOrder::YearMonthDay;
  return std::nullopt;
}

QChar delimiterChar(const QString& delimiter) {
  if (delimiter.compare(u"tab", Qt::CaseInsensitive) == 0) return u'\t';
  if (delimiter.compare(u"space", Qt::CaseInsensitive) == 0) return u' ';
  return delimiter.isEmpty() ? QChar(u',') : delimiter.front();
}

QList<Record> splitRecords(QStringView text, QChar delimiter) {
  QList<Record> out;
  Record record;
  QString field;
  bool quoted = false;
  int line = 1;
  record.line = 1;
  auto endRecord = [&] {
    record.fields << field;
    field.clear();
    bool blank = true;
    for (const QString& f : record.fields)
      if (!f.trimmed().isEmpty()) blank = false;
    if (!blank) out << record;
    record = Record{line, {}};
  };
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    const bool lineEnd = c == u'\r' || c == u'\n';
    const bool crlf = c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n';
    if (quoted) {
      if (c == u'"' && i + 1 < text.size() && text[i + 1] == u'"') {
        field += u'"';
        ++i;
      } else if (c == u'"') {
        quoted = false;
      } else {
        field += c;
        if (lineEnd) {
          if (crlf) field += text[++i];
          ++line;
        }
      }
    } else if (c == u'"') {
      quoted = true;  // also inside a field, so "x" "y" reads x y
    } else if (lineEnd) {
      if (crlf) ++i;
      ++line;
      endRecord();
    } else if (c == delimiter) {
      record.fields << field;
      field.clear();
    } else {
      field += c;
    }
  }
  if (!field.isEmpty() || !record.fields.isEmpty()) endRecord();
  return out;
}

qint64 GetCorrectCentury(qint64 yy, int currentYear) {
  return yy > currentYear - 1999 ? 1900 : 2000;
}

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

bool asciiDigit(QChar c) { return c.unicode() >= u'0' && c.unicode() <= u'9'; }

}  // namespace

DateNumbers dateNumbers(QStringView field) {
  QList<QStringView> parts;
  qsizetype start = 0;
  for (qsizetype i = 0; i < field.size() && parts.size() < 4; ++i) {
    const QChar c = field[i];
    const bool last = i == field.size() - 1;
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
  if (QString::number(y).size() < 4) y += GetCorrectCentury(y, currentYear);
  if (y > 9999 || m < 1 || m > 12 || d < 1 || d > 31) return std::nullopt;
  const QDate date{int(y), int(m), int(d)};
  if (!date.isValid()) return std::nullopt;
  return date;
}

QString CleanAmount(const QString& text, QChar decimalPoint) {
  if (text.trimmed().isEmpty()) return text;
  QString kept;
  for (QChar c : text)
    if (asciiDigit(c) || c == u'-' || c == u'.' || c == u',') kept += c;
  QString out;
  bool markPlaced = false;
  for (qsizetype i = kept.size() - 1; i >= 0; --i) {
    const QChar c = kept[i];
    if (c == u'.' || c == u',') {
      if (!markPlaced) out.prepend(decimalPoint);
      markPlaced = true;
    } else {
      out.prepend(c);
    }
  }
  return out;
}

AmountCell readAmount(const QString& cell, std::optional<QChar> fileDecimal, QChar decimalPoint) {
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
  if (fileDecimal) t.remove(*fileDecimal == u'.' ? u',' : u'.');
  const QString cleaned = CleanAmount(t, decimalPoint);
  if (cleaned.trimmed().isEmpty()) return {false, {}};
  const auto money = parseMoney(cleaned, decimalPoint);
  if (!money) return {false, {}};
  return {true, negative ? -*money : *money};
}

namespace {

// A database failure already shown by its wrapper, or a payee that could not be had.
struct RunFailure {
  QString message;
};

class Run {
 public:
  Run(Data::CWDatabase& db, const Options& options, const Settings& settings, qint64 accountId)
      : mDb(db),
        mOptions(options),
        mSettings(settings),
        mAccountId(accountId),
        mResolver(db, ResolverFlags::csv(options.fromBank),
                  ResolverSettings{settings.dontCategorizeImportedTransactions}),
        mThisYear(QDate::currentDate().year()) {
    Data::RecordSetPtr rs = db.SQLSelectSafe(
        QStringLiteral("SELECT ID FROM Accounts WHERE Type = ?"), {qint64(Data::kCategoryType)});
    QList<qint64> ids;
    for (; !rs->AfterLastRow(); rs->MoveNext()) ids << rs->Field(QStringLiteral("ID")).IntegerValue();
    for (qint64 id : ids) mCategories.insert(db.GenerateCategoryName(id).toLower(), id);
  }

  qint64 categoryId(const QString& fullName) const {
    return mCategories.value(fullName.toLower(), -1);
  }

  void addCategory(const QString& name, const QString& parentPath) {
    const QString full = parentPath.isEmpty() ? name : parentPath + u':' + name;
    if (categoryId(full) != -1) return;
    const qint64 parent = parentPath.isEmpty() ? -1 : categoryId(parentPath);
    Platform::DatabaseRecord row;
    row.IntegerColumn(QStringLiteral("Type"), Data::kCategoryType);
    row.Column(QStringLiteral("Name"), name);
    if (parent != -1) row.IntegerColumn(QStringLiteral("ParentCategoryID"), parent);
    row.BooleanColumn(QStringLiteral("Expense"), true);
    mDb.InsertRecordSafe(QStringLiteral("Accounts"), row, false);
    mCategories.insert(full.toLower(), mDb.LastRowID());
  }

  qint64 settleCategory(const QString& text) {
    qint64 id = categoryId(text);
    if (id != -1 || text.isEmpty()) return id;
    const QStringList levels = text.split(u':');
    for (qsizetype k = 0; k < levels.size(); ++k)
      addCategory(levels[k], levels.mid(0, k).join(u':'));
    return categoryId(text);
  }

  // One record; false when its date or an amount cannot be read.
  bool store(const Record& r, std::optional<QChar> fileDecimal,
             const std::optional<QDateTime>& startDate, Report& report) {
    auto field = [&](int column) -> std::optional<QString> {
      if (column <= 0 || column > r.fields.size()) return std::nullopt;
      return r.fields[column - 1];
    };
    const auto dateText = field(mOptions.dateColumn);
    const auto date = dateText ? readDate(*dateText, mOptions.dateOrder, mThisYear) : std::nullopt;
    if (!date) return false;
    ImportedTransaction t;
    t.date = *date;
    t.number = field(mOptions.numberColumn).value_or(QString()).trimmed();
    t.payee = field(mOptions.payeeColumn).value_or(QString()).trimmed();
    t.memo = field(mOptions.memoColumn).value_or(QString()).trimmed();
    for (const bool withdrawal : {false, true}) {
      const auto cell = field(withdrawal ? mOptions.withdrawalColumn : mOptions.depositColumn);
      if (!cell) continue;
      const AmountCell a = readAmount(*cell, fileDecimal, mSettings.decimalPoint);
      if (!a.ok) return false;
      if (a.amount == Currency()) continue;
      Currency amount = a.amount;
      if (mOptions.depositByNumber) {
        if (t.number.compare(mOptions.depositText, Qt::CaseInsensitive) != 0 && amount > Currency())
          amount = -amount;
      } else if (withdrawal && !mOptions.oneAmountColumn() && amount > Currency()) {
        amount = -amount;
      }
      t.amount = amount;
    }
    t.categoryId = settleCategory(field(mOptions.categoryColumn).value_or(QString()).trimmed());
    t.cleared = !mSettings.dontClearImportedTransaction;
    const ResolveResult result = mResolver.resolve(t, mAccountId, startDate);
    if (result.outcome == ResolveOutcome::NoPayee)
      throw RunFailure{QStringLiteral("The payee \"%1\" could not be stored.").arg(t.payee)};
    if (result.outcome == ResolveOutcome::BeforeStartDate) ++report.beforeStartDate;
    if (result.stored()) ++report.stored;
    return true;
  }

  const QList<qint64>& newIds() const { return mResolver.newIds(); }

 private:
  Data::CWDatabase& mDb;
  const Options& mOptions;
  const Settings& mSettings;
  qint64 mAccountId;
  ImportResolver mResolver;
  int mThisYear;  // asked once: each ask reads the time zone anew
  QHash<QString, qint64> mCategories;  // full name in lower case
};

}  // namespace

Report importFile(Data::CWDatabase& db, const QString& path, const Options& options,
                  qint64 accountId, const std::optional<QDateTime>& startDate,
                  const Settings& settings, QList<qint64>* appList) {
  Report report;
  const ImportFile file = readImportFile(path);
  if (!file.ok) {
    report.error = file.error;
    return report;
  }
  QList<Record> records = splitRecords(file.decoded.text, delimiterChar(options.delimiter));
  records.removeIf([&](const Record& r) { return r.line < options.startRow; });

  QStringList amounts;
  for (const Record& r : records)
    for (int column : {options.withdrawalColumn, options.depositColumn})
      if (column > 0 && column <= r.fields.size() && !r.fields[column - 1].trimmed().isEmpty())
        amounts << r.fields[column - 1];
  const std::optional<QChar> fileDecimal = detectDecimalSeparator(amounts);

  try {
    Data::Transaction guard(db);
    Run run(db, options, settings, accountId);
    for (const Record& r : records) {
      if (run.store(r, fileDecimal, startDate, report)) continue;
      ++report.skipped;
      if (report.skippedLines.size() < 10) report.skippedLines << r.line;
    }
    guard.commit();
    report.newIds = run.newIds();
  } catch (const Data::CWDatabaseException& e) {
    report = Report{};
    report.error = QString::fromUtf8(e.what());
    return report;
  } catch (const RunFailure& f) {
    report = Report{};
    report.error = f.message;
    return report;
  }
  report.accountId = accountId;
  if (options.fromBank && appList) *appList << report.newIds;
  return report;
}

}  // namespace ImportExport::CSVImport
