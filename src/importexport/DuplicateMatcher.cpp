#include "importexport/DuplicateMatcher.h"

#include <sqlite3.h>

#include <QDate>
#include <QHash>
#include <QSet>
#include <algorithm>
#include <cstring>
#include <optional>

#include "data/CWDatabase.h"
#include "data/TransactionAccounts.h"
#include "platform/services/Yield.h"

namespace ImportExport {

namespace {

double columnOr0(sqlite3_stmt* st, int column) {
  return sqlite3_column_type(st, column) == SQLITE_NULL ? 0.0 : sqlite3_column_double(st, column);
}

// Deposit when Withdrawal is NULL, else minus Withdrawal.
double ownSide(sqlite3_stmt* st, int withdrawal, int deposit) {
  if (sqlite3_column_type(st, withdrawal) == SQLITE_NULL) return columnOr0(st, deposit);
  return -sqlite3_column_double(st, withdrawal);
}

// What leaves the other account arrives in this one: Withdrawal, else minus Deposit.
double otherSide(sqlite3_stmt* st, int withdrawal, int deposit) {
  if (sqlite3_column_type(st, withdrawal) == SQLITE_NULL) return -columnOr0(st, deposit);
  return sqlite3_column_double(st, withdrawal);
}

// "yyyy-MM-dd", written by hand for the years of four digits: two days for every new row.
QString dayText(const QDate& day) {
  int year = 0, month = 0, dayOfMonth = 0;
  day.getDate(&year, &month, &dayOfMonth);
  if (year < 1 || year > 9999) return day.toString(u"yyyy-MM-dd");
  char16_t text[10];
  auto put = [&](int at, int value, int width) {
    for (int i = at + width - 1; i >= at; --i, value /= 10) text[i] = char16_t(u'0' + value % 10);
  };
  put(0, year, 4);
  text[4] = u'-';
  put(5, month, 2);
  text[7] = u'-';
  put(8, dayOfMonth, 2);
  return QString(reinterpret_cast<const QChar*>(text), 10);
}

// A day of the database's DATE() ("yyyy-MM-dd") as the number yyyyMMdd, in the text's order;
// -1 for NULL or any other form.
int dayNumber(const unsigned char* text, int size) {
  if (!text || size != 10 || text[4] != '-' || text[7] != '-') return -1;
  int v = 0;
  for (const int k : {0, 1, 2, 3, 5, 6, 8, 9}) {
    if (text[k] < '0' || text[k] > '9') return -1;
    v = v * 10 + (text[k] - '0');
  }
  return v;
}

// The same number of a day of the years dayText writes in four digits; -1 for others.
int dayNumber(const QDate& day) {
  int year = 0, month = 0, dayOfMonth = 0;
  day.getDate(&year, &month, &dayOfMonth);
  if (!day.isValid() || year < 1 || year > 9999) return -1;
  return year * 10000 + month * 100 + dayOfMonth;
}

// The day of a stored date text, as QDate::fromString of its first ten characters in the ISO
// form reads it; the program's own "yyyy-MM-dd" is read by hand.
QDate storedDay(const char* text, int size) {
  const auto digit = [text](int k) { return text[k] >= '0' && text[k] <= '9'; };
  if (size >= 10 && text[4] == '-' && text[7] == '-' && digit(0) && digit(1) && digit(2) &&
      digit(3) && digit(5) && digit(6) && digit(8) && digit(9)) {
    const auto number = [text](int k, int n) {
      int v = 0;
      for (int i = k; i < k + n; ++i) v = v * 10 + (text[i] - '0');
      return v;
    };
    const int year = number(0, 4);
    if (year >= 1) return QDate(year, number(5, 2), number(8, 2));
  }
  return QDate::fromString(QString::fromUtf8(text, size).left(10), Qt::ISODate);
}

QString withoutId(const QString& column) {
  if (column.isEmpty()) return {};
  return QStringLiteral(" AND (%1 IS NULL OR %1 = '')").arg(column);
}

}  // namespace

DuplicateMatcher::DuplicateMatcher(Data::CWDatabase& db, MatcherProfile profile)
    : mDb(db), mProfile(std::move(profile)) {}

// Each search also asks the database for the amount it compares, so that rows of another
// amount are passed over before their dates are worked out; the first row of equal amount in
// the database's order is the same either way.
QString DuplicateMatcher::searchSql(int number) const {
  const QString rows = QStringLiteral("SELECT ID, Withdrawal, Deposit FROM Transactions WHERE ");
  const QString own = QStringLiteral(
      " AND (CASE WHEN Withdrawal IS NULL THEN IFNULL(Deposit, 0) ELSE -Withdrawal END) = ?");
  const QString other = QStringLiteral(
      " AND (CASE WHEN Withdrawal IS NULL THEN -IFNULL(Deposit, 0) ELSE Withdrawal END) = ?");
  const QString byNumber = QStringLiteral(" AND ltrim(Number,0) = ?");
  // The rows of the account and the amount lead (their index holds both), the days follow.
  const QString inWindow =
      QStringLiteral(" AND DATE(TransactionDate) <= ? AND DATE(TransactionDate) >= ?");
  const QString accountRows = rows + QStringLiteral("AccountID = ? AND ID != ?") + own;
  const QString transferRows = rows + QStringLiteral("CategoryID = ? AND ID != ?") + other;
  switch (number) {
    case 1:
      return accountRows + byNumber + withoutId(mProfile.ownIdColumn);
    case 2:
      return transferRows + byNumber + withoutId(mProfile.otherIdColumn);
    case 3:
      return accountRows + inWindow + withoutId(mProfile.ownIdColumn);
    case 4:
      return transferRows + inWindow + withoutId(mProfile.otherIdColumn);
    default:
      return QStringLiteral(
                 "SELECT Splits.TransactionID, Splits.Withdrawal, Splits.Deposit, Splits.ID FROM "
                 "Transactions JOIN Splits ON Transactions.ID = Splits.TransactionID WHERE "
                 "Splits.CategoryID = ? AND Transactions.ID != ? AND (CASE WHEN "
                 "Splits.Withdrawal IS NULL THEN -IFNULL(Splits.Deposit, 0) ELSE "
                 "Splits.Withdrawal END) = ? AND DATE(Transactions.TransactionDate) <= ? AND "
                 "DATE(Transactions.TransactionDate) >= ?") +
             withoutId(mProfile.splitIdColumn.isEmpty()
                           ? QString()
                           : QStringLiteral("Splits.") + mProfile.splitIdColumn);
  }
}

bool DuplicateMatcher::numberSearch(int number, qint64 accountId, qint64 newId,
                                    const QString& numberText, double amount,
                                    const QSet<qint64>& excluded, MatchResult& result) const {
  bool found = false;
  QString& sql = mSearchSql[number];
  if (sql.isEmpty()) sql = searchSql(number);
  mDb.SQLStepSafe(sql, {accountId, newId, amount, numberText}, [&](sqlite3_stmt* st) {
    if (found) return;
    const qint64 id = sqlite3_column_int64(st, 0);
    if (excluded.contains(id)) return;
    const double candidate = number == 1 ? ownSide(st, 1, 2) : otherSide(st, 1, 2);
    if (candidate != amount) return;
    found = true;
    result.existingId = id;
  });
  if (!found) return false;
  result.search = number;
  result.kind = MatchKind::PairedByNumber;
  return true;
}

// The copy's day is the one DATE() reads from the new row's text; the rows of the account that
// could hold it are found by the account's date index: a text of that day, with a time or a
// zone (which moves it by less than a day), lies from the day before to the second day after.
// A date stored in another form (a number, a text starting otherwise) is outside that text's
// order and read by an arm of its own, as readRowsAround tells them. The candidates come in
// the order of their ids, the database's order the search had on the amount's index.
QString DuplicateMatcher::exactCopySql() const {
  const QString rest =
      QStringLiteral(
          " AND ID != ?2 AND +(CASE WHEN Withdrawal IS NULL THEN IFNULL(Deposit, 0) ELSE "
          "-Withdrawal END) = ?3 AND DATE(TransactionDate) = DATE(?4) AND IFNULL(PayeeID, 0) = ?5 "
          "AND IFNULL(Memo, '') = ?6 AND IFNULL(Number, '') = ?7") +
      withoutId(mProfile.ownIdColumn);
  const QString texts[] = {
      QStringLiteral(" AND TransactionDate >= DATE(?4, '-1 day') AND TransactionDate < "
                     "DATE(?4, '+2 days')"),
      QStringLiteral(" AND TransactionDate < '0-'"), QStringLiteral(" AND TransactionDate >= ':'")};
  QStringList arms;
  for (const QString& text : texts)
    arms << QStringLiteral("SELECT ID FROM Transactions WHERE AccountID = ?1") + text + rest;
  return arms.join(QStringLiteral(" UNION ALL ")) + QStringLiteral(" ORDER BY 1");
}

bool DuplicateMatcher::exactCopySearch(qint64 accountId, qint64 newId, const QVariantList& fields,
                                       const QSet<qint64>& excluded, const QSet<qint64>& taken,
                                       MatchResult& result) const {
  if (mExactSql.isEmpty()) mExactSql = exactCopySql();
  bool found = false;
  mDb.SQLStepSafe(mExactSql, QVariantList{accountId, newId} + fields, [&](sqlite3_stmt* st) {
    if (found) return;
    const qint64 id = sqlite3_column_int64(st, 0);
    if (excluded.contains(id) || taken.contains(id)) return;
    found = true;
    result.existingId = id;
  });
  return found;
}

// Searches 3 to 5 as one statement, their rows in the searches' order.
QString DuplicateMatcher::windowSql() const {
  return QStringLiteral("SELECT 3, ID, Withdrawal, Deposit, 0 FROM (") + searchSql(3) +
         QStringLiteral(") UNION ALL SELECT 4, ID, Withdrawal, Deposit, 0 FROM (") + searchSql(4) +
         QStringLiteral(") UNION ALL SELECT 5, * FROM (") + searchSql(5) + u')';
}

bool DuplicateMatcher::windowSearch(qint64 accountId, qint64 newId, const QString& firstDay,
                                    const QString& lastDay, double amount,
                                    const QSet<qint64>& excluded, MatchResult& result) const {
  QVariantList params;
  for (int arm = 0; arm < 3; ++arm) params << accountId << newId << amount << lastDay << firstDay;
  bool found = false;
  if (mWindowSql.isEmpty()) mWindowSql = windowSql();
  mDb.SQLStepSafe(mWindowSql, params, [&](sqlite3_stmt* st) {
    if (found) return;
    const int number = sqlite3_column_int(st, 0);
    const qint64 id = sqlite3_column_int64(st, 1);
    if (excluded.contains(id)) return;
    const double candidate = number == 3 ? ownSide(st, 2, 3) : otherSide(st, 2, 3);
    if (candidate != amount) return;
    found = true;
    result.existingId = id;
    result.splitId = number == 5 ? sqlite3_column_int64(st, 4) : 0;
    result.search = number;
  });
  if (!found) return false;
  result.kind = result.search <= 4 ? MatchKind::PairedInWindow : MatchKind::PairedSplitLine;
  return true;
}

// The searches between two yields share one read transaction: outside one every statement
// would take and drop the file's lock on its own. It ends before each yield, so that nothing
// run meanwhile joins it.
class DuplicateMatcher::Reading {
 public:
  explicit Reading(Data::CWDatabase& db) : mDb(db) { begin(); }
  ~Reading() { end(); }
  void begin() {
    if (!mTransaction && !mDb.InTransaction()) mTransaction.emplace(mDb);
  }
  void end() {
    if (!mTransaction) return;
    mTransaction->commit();
    mTransaction.reset();
  }

 private:
  Data::CWDatabase& mDb;
  std::optional<Data::Transaction> mTransaction;
};

// The new rows, read in one go. What only an exact copy's search asks for (the stored day,
// memo and number) stays in the database's UTF-8, in one buffer: few rows reach that search.
struct DuplicateMatcher::NewRows {
  struct Text {
    qsizetype at = -1, size = 0;  // at -1: NULL
  };
  struct Row {
    QDate date;
    qint64 number = 0;  // CAST(Number AS INTEGER): 0 for none, or a word
    double amount = 0;
    qint64 payeeId = 0;
    Text dateText, memo, numberText;
    // dayNumber of DATE() of the text an exact copy's search binds; -1 when unknown.
    int copyDay = -1;
  };
  QByteArray texts;
  QHash<qint64, Row> rows;
  QSet<qint64> ids;
  // The rows of one import are one run of ids, mostly: then a range of ids stands for the
  // list (idRange), else a JSON list.
  bool idRange = false;
  QVariantList params;

  explicit NewRows(const QList<qint64>& newIds) : ids(newIds.begin(), newIds.end()) {
    const auto [lowest, highest] = std::minmax_element(newIds.cbegin(), newIds.cend());
    idRange = *highest - *lowest + 1 == qint64(ids.size());
    if (idRange) {
      params = {*lowest, *highest};
      return;
    }
    params = {Data::IdArrayText(newIds)};
  }
  // The condition that leaves the new rows out, on the id column named.
  QString notNew(QLatin1StringView id) const {
    return idRange ? QStringLiteral(" AND %1 NOT BETWEEN ? AND ?").arg(id)
                   : QStringLiteral(" AND %1 NOT IN (SELECT value FROM json_each(?))").arg(id);
  }
  // Up to the first NUL, as the texts were always read.
  Text keep(const unsigned char* text) {
    Text kept;
    if (!text) return kept;
    kept.at = texts.size();
    kept.size = qsizetype(std::strlen(reinterpret_cast<const char*>(text)));
    texts.append(reinterpret_cast<const char*>(text), kept.size);
    return kept;
  }
  QString textOf(const Text& kept) const {
    return kept.at < 0 ? QString() : QString::fromUtf8(texts.constData() + kept.at, kept.size);
  }
  void read(Data::CWDatabase& db) {
    rows.reserve(ids.size());
    const QString columns = QStringLiteral(
        "SELECT ID, TransactionDate, CAST(Number AS INTEGER), Withdrawal, Deposit, "
        "IFNULL(PayeeID, 0), IFNULL(Memo, ''), IFNULL(Number, ''), "
        "DATE(CAST(TransactionDate AS TEXT)) FROM Transactions WHERE ");
    db.SQLStepSafe(idRange ? columns + QStringLiteral("ID BETWEEN ? AND ?")
                           : columns + QStringLiteral("ID IN (SELECT value FROM json_each(?))"),
                   params, [&](sqlite3_stmt* st) {
                     Row r;
                     r.dateText = keep(sqlite3_column_text(st, 1));
                     if (r.dateText.at >= 0)
                       r.date = storedDay(texts.constData() + r.dateText.at,
                                          int(r.dateText.size));
                     r.number = sqlite3_column_int64(st, 2);
                     r.amount = ownSide(st, 3, 4);
                     r.payeeId = sqlite3_column_int64(st, 5);
                     r.memo = keep(sqlite3_column_text(st, 6));
                     r.numberText = keep(sqlite3_column_text(st, 7));
                     // The day DATE() reads from the text as it is bound: up to a NUL.
                     if (r.dateText.at >= 0 && r.dateText.size == sqlite3_column_bytes(st, 1))
                       r.copyDay = dayNumber(sqlite3_column_text(st, 8), sqlite3_column_bytes(st, 8));
                     rows.insert(sqlite3_column_int64(st, 0), r);
                   });
  }
};

bool DuplicateMatcher::anyOtherRow(qint64 accountId, const NewRows& fresh) const {
  const QString sql =
      QStringLiteral("SELECT EXISTS (SELECT 1 FROM Transactions WHERE AccountID = ?") +
      fresh.notNew(QLatin1StringView("ID")) +
      QStringLiteral(") OR EXISTS (SELECT 1 FROM Transactions WHERE CategoryID = ?") +
      fresh.notNew(QLatin1StringView("ID")) +
      QStringLiteral(") OR EXISTS (SELECT 1 FROM Transactions JOIN Splits ON Transactions.ID = "
                     "Splits.TransactionID WHERE Splits.CategoryID = ?") +
      fresh.notNew(QLatin1StringView("Transactions.ID")) + u')';
  QVariantList params;
  for (int k = 0; k < 3; ++k) params << accountId << fresh.params;
  return mDb.SelectValue(sql, params).toBool();
}

// The rows searches 3 to 5 and the exact copy's could meet in the days around the new rows:
// a search that none of them could answer is not asked, so that each new row asks the database
// only where a pair may stand. The rows are those whose date as the database reads it (DATE())
// lies within the days, whatever form it is stored in; the amounts are those windowSql's arms
// meet from 7 days before the first new row to 3 after the last, the gate of every search by
// date. Only the new rows' amounts are ever asked about, so only theirs are kept.
struct DuplicateMatcher::RowsAround {
  enum Search : quint8 { Own = 1, Transfer = 2, SplitLine = 4 };
  struct Row {
    int day = -1;  // dayNumber of its DATE(); -1: any day, as its form is not known
    qint64 payeeId = 0;
    quint8 searches = 0;  // the searches that may take it: Own also the exact copy's
  };
  QSet<double> wanted;  // the new rows' amounts
  QSet<double> amounts;
  QHash<double, std::vector<Row>> byAmount;  // each by its day, once read
  // Only the days around each new row are read: an amount met elsewhere between the first and
  // the last is asked of the database when a row of it in the window would let a search run.
  QVariantList spanParams;  // the days and texts of the whole span, for metInSpan
  mutable QHash<double, bool> metBeyond;

  void keep(double amount, bool gate, const Row& row) {
    if (!wanted.contains(amount)) return;
    if (gate) amounts.insert(amount);
    if (row.searches) byAmount[amount].push_back(row);
  }
  void sortByDay() {
    for (std::vector<Row>& rows : byAmount)
      std::sort(rows.begin(), rows.end(), [](const Row& x, const Row& y) { return x.day < y.day; });
  }
  // The rows of that amount of an unknown day, then those from the day first on.
  template <typename Take>
  bool anyFrom(double amount, int first, Take take) const {
    const auto it = byAmount.constFind(amount + 0.0);
    if (it == byAmount.constEnd()) return false;
    const std::vector<Row>& rows = *it;
    for (auto r = rows.begin(); r != rows.end() && r->day < 0; ++r)
      if (take(*r)) return true;
    const auto from = std::lower_bound(rows.begin(), rows.end(), first,
                                       [](const Row& x, int day) { return x.day < day; });
    for (auto r = from; r != rows.end(); ++r)
      if (take(*r)) return true;
    return false;
  }
  // Whether a row of that amount lies within the days from first to last that search 3, 4
  // or 5 may take (days of -1: not known, so it may).
  bool mayPairInWindow(double amount, int first, int last) const {
    if (first < 0 || last < 0) return true;
    bool any = false;
    anyFrom(amount, first, [&](const Row& row) {
      if (row.day >= 0 && row.day > last) return true;  // past the window: stop
      any = row.searches != 0;
      return any;
    });
    return any;
  }
  // Whether an own row of that amount, day and payee may be the copy exactCopySearch asks for.
  bool mayBeCopy(double amount, int day, qint64 payeeId) const {
    if (day < 0) return true;
    bool any = false;
    anyFrom(amount, day, [&](const Row& row) {
      if (row.day >= 0 && row.day > day) return true;
      any = (row.searches & Own) && row.payeeId == payeeId;
      return any;
    });
    return any;
  }
};

namespace {

// The day DATE() reads from a text of the program's own form "yyyy-MM-dd" of a day that
// exists: the text itself. Any other text is left to the database.
bool isPlainDay(const unsigned char* text, int size) {
  const int number = dayNumber(text, size);
  if (number < 10000) return false;
  const int year = number / 10000, month = number / 100 % 100, day = number % 100;
  return month >= 1 && month <= 12 && day >= 1 && day <= QDate(year, month, 1).daysInMonth();
}

}  // namespace

namespace {

QString idFree(const QString& column) {
  return column.isEmpty() ? QStringLiteral("1")
                          : QStringLiteral("(%1 IS NULL OR %1 = '')").arg(column);
}

}  // namespace

// One side's arm of the rows around: 1 the account's own rows, 2 the transfers into it. Its
// columns: the side, the amount as it meets the account, the day's columns, the payee, whether
// no earlier download's id is on it, and the gate's column.
QString DuplicateMatcher::aroundArm(int side, const QString& dayColumns,
                                    const QString& gate) const {
  return side == 1
             ? QStringLiteral("SELECT 1, CASE WHEN Withdrawal IS NULL THEN IFNULL(Deposit, 0) "
                              "ELSE -Withdrawal END, %1, IFNULL(PayeeID, 0), %2, %3 FROM "
                              "Transactions WHERE AccountID = ?")
                   .arg(dayColumns, idFree(mProfile.ownIdColumn), gate)
             : QStringLiteral("SELECT 2, CASE WHEN Withdrawal IS NULL THEN -IFNULL(Deposit, 0) "
                              "ELSE Withdrawal END, %1, 0, %2, %3 FROM Transactions WHERE "
                              "CategoryID = ?")
                   .arg(dayColumns, idFree(mProfile.otherIdColumn), gate);
}

// The texts of the program's form (a year's four digits and a dash) in one run's texts, on
// each side's date index. The day's second column is NULL where DATE() is the text itself or
// none: a text of ten.
QString DuplicateMatcher::runRowsSql(const NewRows& fresh) const {
  QStringList arms;
  for (int side = 1; side <= 2; ++side)
    arms << aroundArm(side,
                      QStringLiteral("TransactionDate, CASE WHEN length(TransactionDate) = 10 THEN "
                                     "NULL ELSE DATE(TransactionDate) END"),
                      QStringLiteral("1")) +
                QStringLiteral(" AND TransactionDate >= ? AND TransactionDate < ? AND "
                               "substr(TransactionDate, 5, 1) = '-'") +
                fresh.notNew(QLatin1StringView("ID"));
  return arms.join(QStringLiteral(" UNION ALL "));
}

// The rows around the new rows, but the new ones: of the account, of a transfer into it and
// of a split line into it, with what the searches ask beside the amount and the days (an
// earlier download's id), and whether they are among the gate's amounts (in the texts from the
// day before the first day to the second after the last, or a date stored in another form than
// the program's text). The days around the new rows are read as runs of days, each row once,
// through the account's date index; DATE() is worked out only for a text not of the form
// "yyyy-MM-dd" (a time, a zone).
void DuplicateMatcher::readRowsAround(qint64 accountId, const NewRows& fresh,
                                      RowsAround& around) const {
  std::vector<QDate> dates;
  dates.reserve(size_t(fresh.rows.size()));
  for (const NewRows::Row& r : std::as_const(fresh.rows)) {
    if (!r.date.isValid()) continue;
    dates.push_back(r.date);
    around.wanted.insert(r.amount + 0.0);
  }
  if (dates.empty()) return;
  std::sort(dates.begin(), dates.end());
  dates.erase(std::unique(dates.begin(), dates.end()), dates.end());
  const QString first = dayText(dates.front().addDays(-7)), last = dayText(dates.back().addDays(3));
  // Any text of a day from first to last, with a time or a zone (which moves it by less than a
  // day), lies from the day before first to the second day after last.
  const QString textFrom = dayText(dates.front().addDays(-8)),
                textBefore = dayText(dates.back().addDays(5));
  around.spanParams = {textFrom, textBefore, last, first};
  // The days of the new rows, each with the 7 days before and 3 after, as runs: two runs whose
  // texts would meet are one, so that no row is read twice.
  struct Run {
    QDate from, to;
  };
  std::vector<Run> runs;
  for (const QDate& day : dates) {
    const QDate from = day.addDays(-7), to = day.addDays(3);
    if (!runs.empty() && from <= runs.back().to.addDays(3)) runs.back().to = to;
    else runs.push_back({from, to});
  }
  const QString runSql = runRowsSql(fresh);
  struct Unsure {
    QByteArray text, from, to;
    double amount;
    RowsAround::Row row;
  };
  std::vector<Unsure> unsure;
  for (const Run& run : runs) {
    const QByteArray from = dayText(run.from).toUtf8(), to = dayText(run.to).toUtf8();
    QVariantList params;
    for (int side = 0; side < 2; ++side)
      params << accountId << dayText(run.from.addDays(-1)) << dayText(run.to.addDays(2))
             << fresh.params;
    mDb.SQLStepSafe(runSql, params, [&](sqlite3_stmt* st) {
      const double amount = sqlite3_column_double(st, 1) + 0.0;
      if (!around.wanted.contains(amount)) return;
      // The day as DATE() reads it, compared as the database compares texts.
      QByteArray day;
      const auto* text = sqlite3_column_text(st, 2);
      const int size = sqlite3_column_bytes(st, 2);
      if (sqlite3_column_type(st, 3) != SQLITE_NULL) {
        day = QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(st, 3)),
                         sqlite3_column_bytes(st, 3));
      } else if (isPlainDay(text, size)) {
        day = QByteArray::fromRawData(reinterpret_cast<const char*>(text), size);
      }
      RowsAround::Row row;
      row.payeeId = sqlite3_column_int64(st, 4);
      row.searches = sqlite3_column_int(st, 5) ? quint8(sqlite3_column_int(st, 0)) : 0;
      if (day.isNull()) {
        // A text of ten that is no day of the form (a day past the month's end, say).
        unsure.push_back({QByteArray(reinterpret_cast<const char*>(text), size), from, to,
                          amount, row});
        return;
      }
      if (day < from || day > to) return;
      row.day = dayNumber(reinterpret_cast<const unsigned char*>(day.constData()),
                          int(day.size()));
      around.keep(amount, true, row);
    });
  }
  for (const Unsure& u : unsure) {
    // As the database reads the text: up to a NUL.
    const QVariant read = mDb.SelectValue(QStringLiteral("SELECT DATE(?)"),
                                          {QString::fromUtf8(u.text.constData())});
    const QByteArray day = read.isNull() ? QByteArray() : read.toString().toUtf8();
    if (day.isNull() || day < u.from || day > u.to) continue;
    RowsAround::Row row = u.row;
    row.day = dayNumber(reinterpret_cast<const unsigned char*>(day.constData()), int(day.size()));
    around.keep(u.amount, true, row);
  }

  // A date stored in another form than the program's text, read by its DATE() over the whole
  // span: a number, a text starting otherwise ('0' would be read as the number 0 against the
  // column's numeric affinity; '0-' stays a text), and a text of another form among the
  // program's. The first two are the gate's; the last only within the span's texts.
  const QString days = QStringLiteral(" AND DATE(%1) <= ? AND DATE(%1) >= ?");
  const QString odd[] = {QStringLiteral(" AND TransactionDate < '0-'"),
                         QStringLiteral(" AND TransactionDate >= ':'"),
                         QStringLiteral(" AND TransactionDate >= '0-' AND TransactionDate < ':' "
                                        "AND substr(TransactionDate, 5, 1) <> '-'")};
  QStringList arms;
  QVariantList params;
  for (int side = 1; side <= 2; ++side)
    for (int form = 0; form < 3; ++form) {
      // The gate's column: 1, or whether the text lies within the span's texts.
      arms << aroundArm(side, QStringLiteral("DATE(TransactionDate)"),
                        form < 2 ? QStringLiteral("1")
                                 : QStringLiteral("TransactionDate >= ? AND TransactionDate < ?")) +
                  odd[form] + fresh.notNew(QLatin1StringView("ID")) +
                  days.arg(QStringLiteral("TransactionDate"));
      if (form == 2) params << textFrom << textBefore;
      params << accountId << fresh.params << last << first;
    }
  // The split lines into the account are read by their category, whatever their dates.
  arms << QStringLiteral("SELECT 4, CASE WHEN Splits.Withdrawal IS NULL THEN "
                         "-IFNULL(Splits.Deposit, 0) ELSE Splits.Withdrawal END, "
                         "DATE(Transactions.TransactionDate), 0, ") +
              idFree(mProfile.splitIdColumn.isEmpty()
                         ? QString()
                         : QStringLiteral("Splits.") + mProfile.splitIdColumn) +
              QStringLiteral(", 1 FROM Transactions JOIN Splits ON Transactions.ID = "
                             "Splits.TransactionID WHERE Splits.CategoryID = ?") +
              fresh.notNew(QLatin1StringView("Transactions.ID")) +
              days.arg(QStringLiteral("Transactions.TransactionDate"));
  params << accountId << fresh.params << last << first;
  mDb.SQLStepSafe(arms.join(QStringLiteral(" UNION ALL ")), params, [&](sqlite3_stmt* st) {
    // "+ 0.0" makes a negative zero the zero it equals.
    const double amount = sqlite3_column_double(st, 1) + 0.0;
    RowsAround::Row row;
    row.day = dayNumber(sqlite3_column_text(st, 2), sqlite3_column_bytes(st, 2));
    row.payeeId = sqlite3_column_int64(st, 3);
    row.searches = sqlite3_column_int(st, 4) ? quint8(sqlite3_column_int(st, 0)) : 0;
    around.keep(amount, sqlite3_column_int(st, 5) != 0, row);
  });
  around.sortByDay();
}

// Whether the gate's amounts of the whole span hold this one, beyond the days read: a row of it
// in the gate's texts from 7 days before the first new row to 3 after the last.
bool DuplicateMatcher::metInSpan(qint64 accountId, const NewRows& fresh,
                                 const RowsAround& around, double amount) const {
  const auto cached = around.metBeyond.constFind(amount + 0.0);
  if (cached != around.metBeyond.constEnd()) return *cached;
  const QString texts = QStringLiteral(
      " AND (TransactionDate < '0-' OR TransactionDate >= ':' OR (TransactionDate >= ? AND "
      "TransactionDate < ?)) AND DATE(TransactionDate) <= ? AND DATE(TransactionDate) >= ?");
  const QString sql =
      QStringLiteral("SELECT EXISTS (SELECT 1 FROM Transactions WHERE (CASE WHEN Withdrawal IS "
                     "NULL THEN IFNULL(Deposit, 0) ELSE -Withdrawal END) = ? AND AccountID = ?") +
      fresh.notNew(QLatin1StringView("ID")) + texts +
      QStringLiteral(") OR EXISTS (SELECT 1 FROM Transactions WHERE (CASE WHEN Withdrawal IS "
                     "NULL THEN -IFNULL(Deposit, 0) ELSE Withdrawal END) = ? AND CategoryID = ?") +
      fresh.notNew(QLatin1StringView("ID")) + texts +
      QStringLiteral(") OR EXISTS (SELECT 1 FROM Transactions JOIN Splits ON Transactions.ID = "
                     "Splits.TransactionID WHERE (CASE WHEN Splits.Withdrawal IS NULL THEN "
                     "-IFNULL(Splits.Deposit, 0) ELSE Splits.Withdrawal END) = ? AND "
                     "Splits.CategoryID = ?") +
      fresh.notNew(QLatin1StringView("Transactions.ID")) +
      QStringLiteral(" AND DATE(Transactions.TransactionDate) <= ? AND "
                     "DATE(Transactions.TransactionDate) >= ?)");
  QVariantList params;
  for (int side = 0; side < 2; ++side) params << amount << accountId << fresh.params << around.spanParams;
  params << amount << accountId << fresh.params << around.spanParams.mid(2);
  const bool met = mDb.SelectValue(sql, params).toBool();
  around.metBeyond.insert(amount + 0.0, met);
  return met;
}

MatchResult DuplicateMatcher::pairOne(qint64 newId, qint64 accountId, const NewRows& fresh,
                                      const RowsAround& around, QSet<qint64>& copiesTaken) const {
  MatchResult result;
  result.newId = newId;
  const auto it = fresh.rows.constFind(newId);
  if (it == fresh.rows.constEnd()) return result;
  const NewRows::Row& r = *it;
  const bool amountMet = r.date.isValid() && around.amounts.contains(r.amount + 0.0);
  // A copy lies on the row's own day, so only an amount met in the days around it can have
  // one. It is what the number search (or without a number, the window's) finds.
  if (amountMet && around.mayBeCopy(r.amount, r.copyDay, r.payeeId) &&
      exactCopySearch(accountId, newId,
                      {r.amount, fresh.textOf(r.dateText), r.payeeId, fresh.textOf(r.memo),
                       fresh.textOf(r.numberText)},
                      fresh.ids, copiesTaken, result)) {
    result.exactCopy = true;
    result.search = r.number != 0 ? 1 : 3;
    result.kind = result.search == 1 ? MatchKind::PairedByNumber : MatchKind::PairedInWindow;
    copiesTaken.insert(result.existingId);
    return result;
  }
  // No stored number loses its leading zeros down to "0": a new row without a number (or
  // with a word) can pair by its date only.
  if (r.number != 0) {
    const QString number = QString::number(r.number);
    if (numberSearch(1, accountId, newId, number, r.amount, fresh.ids, result) ||
        numberSearch(2, accountId, newId, number, r.amount, fresh.ids, result))
      return result;
  }
  if (r.date.isValid() &&
      around.mayPairInWindow(r.amount, dayNumber(r.date.addDays(-7)),
                             dayNumber(r.date.addDays(3))) &&
      (amountMet || metInSpan(accountId, fresh, around, r.amount)))
    windowSearch(accountId, newId, dayText(r.date.addDays(-7)), dayText(r.date.addDays(3)),
                 r.amount, fresh.ids, result);
  return result;
}

QList<MatchResult> DuplicateMatcher::check(QList<qint64>& newIds, QList<qint64>& existingIds,
                                           qint64 accountId, QList<qint64>* splitIds,
                                           const Progress& progress) {
  QList<MatchResult> results;
  if (newIds.isEmpty()) return results;
  Reading reading(mDb);
  NewRows fresh(newIds);
  results.reserve(newIds.size());
  // Every search and the copy's look for a row of the account, a transfer into it or a split
  // line into it that is not a new one: without any, nothing pairs (a first import), and one
  // query says so instead of a walk over the new rows.
  if (!anyOtherRow(accountId, fresh)) {
    reading.end();
    for (const qint64 id : std::as_const(newIds)) {
      MatchResult unpaired;
      unpaired.newId = id;
      results << unpaired;
    }
    newIds.clear();
    return results;
  }
  fresh.read(mDb);
  // Every row searches 3 to 5 could meet in the days around any new row, in one statement: a
  // row whose amount is not among them has nothing to pair with by its date.
  RowsAround around;
  readRowsAround(accountId, fresh, around);

  // From the last row: the pairs are prepended in the rows' order.
  QSet<qint64> copiesTaken;
  const qsizetype total = newIds.size();
  for (qsizetype n = total - 1; n >= 0; --n) {
    const MatchResult result = pairOne(newIds[n], accountId, fresh, around, copiesTaken);
    if (result.search != 0) {
      existingIds.prepend(result.existingId);
      if (splitIds) splitIds->prepend(result.splitId);
    } else {
      newIds.removeAt(n);
    }
    results.prepend(result);
    if (n % 256 == 0) {
      reading.end();
      if (progress) progress(int(total - n), int(total));
      Platform::yieldToBackground();
      if (n > 0) reading.begin();
    }
  }
  return results;
}

QStringList DuplicateMatcher::knownSql(bool withAmount, bool withdrawal, bool rows) const {
  // The amount on the side that meets the account: the row's own, else the other.
  auto condition = [&](const QString& table, bool sameSide) {
    if (!withAmount) return QString();
    return QStringLiteral(" AND %1%2 = ?")
        .arg(table, withdrawal == sameSide ? QStringLiteral("Withdrawal")
                                           : QStringLiteral("Deposit"));
  };
  // Naming the rows: the id, and for the account's own the trade it records.
  const QString own =
      rows ? QStringLiteral(
                 "ID, CASE WHEN InvestmentTransaction = '1' THEN InvestmentAction END, "
                 "InvestmentID, (SELECT ifnull(Name, '') = '' AND ifnull(Symbol, '') "
                 "= '' FROM Investments WHERE Investments.ID = InvestmentID)")
           : QStringLiteral("1");
  const QString other = rows ? QStringLiteral("ID, NULL, NULL, NULL") : QStringLiteral("1");
  const QString split =
      rows ? QStringLiteral("Transactions.ID, NULL, NULL, NULL") : QStringLiteral("1");
  return {
      QStringLiteral("SELECT %2 FROM Transactions WHERE UPPER(%1) = UPPER(?) AND AccountID = ?")
              .arg(mProfile.ownIdColumn, own) +
          condition({}, true),
      QStringLiteral("SELECT %2 FROM Transactions WHERE UPPER(%1) = UPPER(?) AND CategoryID = ?")
              .arg(mProfile.otherIdColumn, other) +
          condition({}, false),
      QStringLiteral("SELECT %2 FROM Transactions JOIN Splits ON Transactions.ID = "
                     "Splits.TransactionID WHERE UPPER(Splits.%1) = UPPER(?)")
              .arg(mProfile.splitIdColumn, split) +
          // The id leads the look-up ("+" keeps the account's split lines from being walked).
          (mProfile.splitKnownInAccountOnly ? QStringLiteral(" AND +Splits.CategoryID = ?")
                                            : QString()) +
          condition(QStringLiteral("Splits."), false),
  };
}

bool IsSameBankRow(const HeldRow& held, const IncomingRecord& incoming) {
  // A bank sends each row of a statement once: a second with the id is another transaction.
  if (held.storedByThisStatement) return false;
  // Only trades tell more than their id; a re-sent one keeps its action and security.
  if (!held.action || !incoming.action) return true;
  if (*held.action != *incoming.action) return false;
  return held.securityNameless || held.security == incoming.security;
}

namespace {

// Look-ups of one account asked one by one before its ids are read at once.
constexpr int kLookupsBeforeReading = 64;

// With the process's seed: no file can pick ids of one hash, and the seeded hash is quick.
size_t idHash(QByteArrayView id) { return qHash(id, QHashSeed::globalSeed()); }

// The database's UPPER (ASCII letters only) of an id as the database holds it, in UTF-8, and
// the key it is known by: its hash. Two ids of one hash are told apart by the database.
size_t knownKey(QStringView text) {
  // An id of a bank is short ASCII as a rule: its UTF-8 is its letters, written on the stack.
  char ascii[64];
  if (text.size() <= qsizetype(sizeof ascii)) {
    qsizetype k = 0;
    for (; k < text.size(); ++k) {
      const char16_t c = text[k].unicode();
      if (c >= 0x80) break;
      ascii[k] = char(c >= u'a' && c <= u'z' ? c - 32 : c);
    }
    if (k == text.size()) return idHash(QByteArrayView(ascii, k));
  }
  QByteArray out = text.toUtf8();
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = char(c - 32);
  return idHash(QByteArrayView(out));
}

}  // namespace

void DuplicateMatcher::noteStored(QStringView onlineId, qint64 accountId) {
  const auto it = mKnownIds.find(accountId);
  if (it != mKnownIds.end() && it->read && !onlineId.isEmpty())
    it->noted.insert(knownKey(onlineId));
}

bool DuplicateMatcher::mayBeKnown(QStringView onlineId, qint64 accountId) const {
  KnownIds& known = mKnownIds[accountId];
  if (!known.read && ++known.asked > kLookupsBeforeReading) {
    // Every id the three look-ups below could meet, whatever its amount or row: an id outside
    // them is not known, one inside is asked about as before. Each scan reads only its index.
    std::vector<size_t> ids;
    const QString sql =
        QStringLiteral("SELECT UPPER(%1) FROM Transactions WHERE UPPER(%1) > '' AND +AccountID = ? "
                       "UNION ALL SELECT UPPER(%2) FROM Transactions WHERE UPPER(%2) > '' AND "
                       "+CategoryID = ? UNION ALL SELECT UPPER(%3) FROM Splits WHERE UPPER(%3) > ''")
            .arg(mProfile.ownIdColumn, mProfile.otherIdColumn, mProfile.splitIdColumn);
    mDb.SQLStepSafe(sql, {accountId, accountId}, [&](sqlite3_stmt* st) {
      ids.push_back(idHash(QByteArrayView(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)),
                                          sqlite3_column_bytes(st, 0))));
    });
    std::sort(ids.begin(), ids.end());
    known.stored = std::move(ids);
    known.read = true;
  }
  return !known.read || known.mayHold(knownKey(onlineId));
}

QVariantList DuplicateMatcher::knownParams(QStringView onlineId, qint64 accountId,
                                           std::optional<Platform::Currency> amount) const {
  const QString id = onlineId.toString();
  QVariantList params;
  for (qsizetype k = 0; k < 3; ++k) {
    params << id;
    if (k < 2 || mProfile.splitKnownInAccountOnly) params << accountId;
    if (amount) params << qAbs(amount->toDouble());
  }
  return params;
}

const QString* DuplicateMatcher::knownStatement(QStringView onlineId, qint64 accountId,
                                                std::optional<Platform::Currency> amount,
                                                bool rows) const {
  if (mProfile.ownIdColumn.isEmpty()) return nullptr;
  if (onlineId.isEmpty() || onlineId.compare(u"none", Qt::CaseInsensitive) == 0) return nullptr;
  if (!mayBeKnown(onlineId, accountId)) return nullptr;
  // The three lookups in their order as one statement.
  const bool withdrawal = amount && amount->count() <= 0;
  QString& sql = (rows ? mHeldSql : mKnownSql)[amount.has_value() ? 1 + int(withdrawal) : 0];
  if (sql.isEmpty()) {
    sql = knownSql(amount.has_value(), withdrawal, rows).join(QStringLiteral(" UNION ALL "));
    // Any row of any of them says "known".
    if (!rows) sql = QStringLiteral("SELECT 1 FROM (") + sql + QStringLiteral(") LIMIT 1");
  }
  return &sql;
}

bool DuplicateMatcher::isKnown(QStringView onlineId, qint64 accountId,
                               std::optional<Platform::Currency> amount) const {
  const QString* sql = knownStatement(onlineId, accountId, amount, false);
  if (!sql) return false;
  bool any = false;
  mDb.SQLStepSafe(*sql, knownParams(onlineId, accountId, amount),
                  [&](sqlite3_stmt*) { any = true; });
  return any;
}

QList<HeldRow> DuplicateMatcher::heldRows(QStringView onlineId, qint64 accountId,
                                          std::optional<Platform::Currency> amount,
                                          const QSet<qint64>& storedByThisStatement) const {
  QList<HeldRow> rows;
  const QString* sql = knownStatement(onlineId, accountId, amount, true);
  if (!sql) return rows;
  auto optional = [](sqlite3_stmt* st, int column) {
    return sqlite3_column_type(st, column) == SQLITE_NULL
               ? std::optional<qint64>()
               : std::optional<qint64>(sqlite3_column_int64(st, column));
  };
  mDb.SQLStepSafe(*sql, knownParams(onlineId, accountId, amount), [&](sqlite3_stmt* st) {
    HeldRow& row = rows.emplace_back();
    row.id = sqlite3_column_int64(st, 0);
    row.storedByThisStatement = storedByThisStatement.contains(row.id);
    row.action = optional(st, 1);
    // A trade's security as it is filed; cash in and out name none.
    if (row.action) row.security = optional(st, 2);
    row.securityNameless = row.security && sqlite3_column_int(st, 3) == 1;
  });
  return rows;
}

QStringList DuplicateMatcher::queryPlans(qint64 accountId) const {
  QStringList plans;
  auto plan = [&](const QString& sql, const QVariantList& params) {
    QStringList details;
    mDb.SQLStepSafe(QStringLiteral("EXPLAIN QUERY PLAN ") + sql, params, [&](sqlite3_stmt* st) {
      details << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 3)));
    });
    plans << details.join(QStringLiteral("; "));
  };
  const QString first = QStringLiteral("2024-01-01"), last = QStringLiteral("2024-01-10");
  for (int s = 1; s <= 5; ++s) {
    QVariantList params{accountId, qint64(0), 12.5};
    if (s <= 2) params << QStringLiteral("12");
    else params << last << first;
    plan(searchSql(s), params);
  }
  // The rows around a run of days of new rows.
  const NewRows fresh(QList<qint64>{0});
  QVariantList around;
  for (int side = 0; side < 2; ++side) around << accountId << first << last << fresh.params;
  plan(runRowsSql(fresh), around);
  if (mProfile.ownIdColumn.isEmpty()) return plans;
  const QStringList known = knownSql(true, true);
  for (qsizetype k = 0; k < known.size(); ++k) {
    QVariantList params{QStringLiteral("X")};
    if (k < 2 || mProfile.splitKnownInAccountOnly) params << accountId;
    plan(known[k], params << 1.5);
  }
  return plans;
}

void CheckForDuplicates(Data::CWDatabase& db, QList<qint64>& newIds, QList<qint64>& existingIds,
                        qint64 accountId, const DuplicateMatcher::Progress& progress) {
  DuplicateMatcher(db, MatcherProfile::general())
      .check(newIds, existingIds, accountId, nullptr, progress);
}

void CheckForDuplicatesOFX(Data::CWDatabase& db, QList<qint64>& newIds,
                           QList<qint64>& existingIds, qint64 accountId, QList<qint64>& splitIds,
                           const DuplicateMatcher::Progress& progress) {
  DuplicateMatcher(db, MatcherProfile::ofx())
      .check(newIds, existingIds, accountId, &splitIds, progress);
}

void CheckForDuplicatesYodlee(Data::CWDatabase& db, QList<qint64>& newIds,
                              QList<qint64>& existingIds, qint64 accountId,
                              QList<qint64>& splitIds, const DuplicateMatcher::Progress& progress) {
  DuplicateMatcher(db, MatcherProfile::aggregator())
      .check(newIds, existingIds, accountId, &splitIds, progress);
}

}  // namespace ImportExport
