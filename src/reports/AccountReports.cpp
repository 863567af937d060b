#include "reports/AccountReports.h"

#include <sqlite3.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <tuple>

#include "core/strings/Strings.h"
#include "core/text/Csv.h"
#include "data/CWDatabase.h"
#include "data/preferences/Preferences.h"
#include "platform/listbox/SortKeys.h"
#include "platform/reportkit/DBWrapper.h"
#include "platform/sqlite/SQLiteDatabase.h"
#include "reports/ReportTemplates.h"
#include "ui/AccountFigures.h"
#include "ui/AmountFormat.h"
#include "ui/DateTexts.h"
#include "ui/NameCaches.h"
#include "ui/controls/RegisterRowOrder.h"

namespace Reporting {

using Platform::Currency;
using ReportKit::TemplatePatch;

namespace {

constexpr int kCreditCard = 1;
constexpr int kInvestment = 6;

QString caption(const QString& english) { return QStringLiteral("\"data\":\"") + english + u'"'; }

// A caption patch whose value goes in as JSON string content: localized texts and report values
// can hold quotes too, and must not change the template's structure.
void addCaption(TemplatePatch& patch, const QString& english, const QString& value) {
  patch.replace(caption(english), caption(ReportKit::Json::stringContent(value)));
}

}  // namespace

// ---- Account detail -------------------------------------------------------------------------

std::vector<AccountDetailRow> AccountDetailRows(const std::vector<Register::RegisterRow>& rows) {
  using Register::RowKind;
  std::vector<AccountDetailRow> out;
  out.reserve(rows.size());
  QHash<qint64, QString> dates;
  for (const Register::RegisterRow& r : rows) {
    AccountDetailRow d;
    if (r.kind == RowKind::BalanceOnly || r.kind == RowKind::BlankEntry) {
      if (r.hasBalance) d.balance = UI::FormatAmount(r.balance, false, r.decimals);
      out.push_back(std::move(d));
      continue;
    }
    if (r.date.isValid()) {
      auto it = dates.find(r.date.toJulianDay());
      if (it == dates.end()) it = dates.insert(r.date.toJulianDay(), UI::SafeShortDate(r.date));
      d.date = *it;
    }
    d.number = r.number;
    d.payee = r.payee;
    d.category = r.category;
    d.tags = r.tags;
    d.memo = r.memo;
    if (r.hasWithdrawal) d.withdrawal = UI::FormatAmount(r.withdrawal, false, r.decimals);
    if (r.hasDeposit) d.deposit = UI::FormatAmount(r.deposit, false, r.decimals);
    const bool projected = r.kind == RowKind::Projected;
    if (!projected)
      d.cleared = r.status == 2   ? QStringLiteral("R")
                  : r.status == 1 ? QStringLiteral("C")
                                  : QString();
    if (r.hasBalance) d.balance = UI::FormatAmount(r.balance, false, projected ? -1 : r.decimals);
    // Only a recorded transaction has an id the drill-down can open.
    if (!projected && r.transactionId > 0) d.transactionId = QString::number(r.transactionId);
    out.push_back(std::move(d));
  }
  return out;
}

namespace {

QStringList detailColumns() {
  return {QStringLiteral("DateDisplay"), QStringLiteral("Num"),          QStringLiteral("Payee"),
          QStringLiteral("Debit"),       QStringLiteral("Credit"),       QStringLiteral("Category"),
          QStringLiteral("Tag"),         QStringLiteral("Memo"),         QStringLiteral("Balance"),
          QStringLiteral("C"),           QStringLiteral("TransactionID")};
}

// The account detail's template for the staged rows, handed over to the kit.
std::shared_ptr<ReportKit::DBWrapper> handOverDetail(bool outputOnly, QString& templateText,
                                                     const QString& title,
                                                     const ReportContext& context) {
  TemplatePatch patch;
  AddColourPatch(patch, context.dark);
  addCaption(patch, QStringLiteral("Account Detail"), title);
  addCaption(patch, QStringLiteral("Date"), Strings::kDate());
  addCaption(patch, QStringLiteral("Balance"), Strings::kBalance());
  addCaption(patch, QStringLiteral("Payee"), Strings::kPayee());
  addCaption(patch, QStringLiteral("Tags"), Strings::kTags());
  addCaption(patch, QStringLiteral("Withdrawal"), Strings::kWithdrawal());
  addCaption(patch, QStringLiteral("Deposit"), Strings::kDeposit());
  addCaption(patch, QStringLiteral("Category"), Strings::kCategory());
  addCaption(patch, QStringLiteral("Memo"), Strings::kMemo());
  AddTextSizePatch(patch, 'A');
  HandOver h =
      HandOverToKit(patch.apply(TemplateText(Templates::AccountDetail())), context, outputOnly);
  templateText = h.templateText;
  return h.wrapper;
}

}  // namespace

std::shared_ptr<ReportKit::DBWrapper> AccountDetail(bool outputOnly, QString& templateText,
                                                    const std::vector<Register::RegisterRow>& rows,
                                                    const QString& title,
                                                    const ReportContext& context) {
  {
    StagingTable table(context.staging, QStringLiteral("AccountDetail"), detailColumns());
    for (const AccountDetailRow& r : AccountDetailRows(rows)) {
      int c = 0;
      for (const QString* text :
           {&r.date, &r.number, &r.payee, &r.withdrawal, &r.deposit, &r.category, &r.tags, &r.memo,
            &r.balance, &r.cleared, &r.transactionId})
        table.bind(c++, *text);
      table.insertRow();
    }
    table.commit();
  }
  return handOverDetail(outputOnly, templateText, title, context);
}

std::vector<Register::RegisterRow> AccountHistoryRows(Data::CWDatabase& db, qint64 accountId,
                                                      const QDate& start, const QDate& end) {
  Register::BuildOptions o;
  o.accountId = accountId;
  o.startDate = start;
  o.endDate = end;
  std::vector<Register::RegisterRow> rows = Register::BuildRegisterRows(db, o);
  // Oldest first, as a statement reads; the newest row carries the balance at the period's end.
  std::erase_if(rows, [](const Register::RegisterRow& r) {
    return r.kind == Register::RowKind::Projected || r.kind == Register::RowKind::BlankEntry ||
           r.kind == Register::RowKind::BalanceOnly;
  });
  Register::SortRows(rows, Register::SortKey::Date, false);
  const Currency closing = db.GetAccountBalance(accountId, false, end);
  Register::ComputeBalances(rows, false, closing, closing);
  return rows;
}

// ---- Account history ------------------------------------------------------------------------

namespace {

// The account history's rows as the report needs them and no more: the texts each row shows
// (indexes into one table of UTF-8 texts, each distinct text held and formatted once), the
// figures of the balance walk and the keys of the date order.
struct HistoryTexts {
  std::vector<QByteArray> texts{QByteArray()};  // 0: the empty text

  quint32 add(QByteArray utf8) {
    texts.push_back(std::move(utf8));
    return quint32(texts.size() - 1);
  }
  quint32 add(const QString& text) { return text.isEmpty() ? 0 : add(text.toUtf8()); }
  const QByteArray& operator[](quint32 i) const { return texts[i]; }
};

struct HistoryRow {
  qint64 transactionId = 0;
  qint64 splitId = 0;                               // split lines
  qint64 day = std::numeric_limits<qint64>::min();  // Julian day; the least for no date
  qint64 numberKey = 0;                             // the check number's part of the order
  Currency withdrawal, deposit, balance;            // the withdrawal held negated
  quint32 date = 0, number = 0, payee = 0, category = 0, tags = 0, memo = 0;
  quint32 withdrawalText = 0, depositText = 0, balanceText = 0;
  qint8 status = 0;
  bool hasWithdrawal = false, hasDeposit = false;
  bool withdrawalMovesCash = true, depositMovesCash = true;

  Currency effect() const {
    Currency e;
    if (hasWithdrawal && withdrawalMovesCash) e += withdrawal;
    if (hasDeposit && depositMovesCash) e += deposit;
    return e;
  }
};

struct HistoryRows {
  HistoryTexts texts;
  std::vector<HistoryRow> rows;  // oldest first, balances walked, figures formatted
};

// What one read of the data file shares between its rows: names by id, texts by their bytes,
// dates by their stored text, each looked up or made once.
class HistoryReader {
 public:
  HistoryReader(Data::CWDatabase& db, HistoryTexts& texts) : mDb(db), mTexts(texts) {}

  quint32 bytes(sqlite3_stmt* st, int c) {
    const int n = sqlite3_column_bytes(st, c);
    if (n == 0) return 0;  // NULL too
    const auto* chars = reinterpret_cast<const char*>(sqlite3_column_text(st, c));
    const QByteArray key = QByteArray::fromRawData(chars, n);
    const auto it = mBytes.constFind(key);
    if (it != mBytes.cend()) return *it;
    // The text as the register reads it: decoded, so a malformed sequence shows as it does there.
    const quint32 i = mTexts.add(QString::fromUtf8(chars, n).toUtf8());
    mBytes.insert(QByteArray(chars, n), i);
    return i;
  }
  quint32 payee(qint64 id) { return named(mPayees, id, UI::GetCachedPayee); }
  quint32 category(qint64 id) { return named(mCategories, id, UI::GetCachedCategory); }
  quint32 text(const QString& t) {
    if (t.isEmpty()) return 0;
    const QByteArray utf8 = t.toUtf8();
    const auto it = mBytes.constFind(utf8);
    if (it != mBytes.cend()) return *it;
    const quint32 i = mTexts.add(utf8);
    mBytes.insert(utf8, i);
    return i;
  }
  // The tag names of an owner joined as the register joins them.
  quint32 tags(const QHash<qint64, QList<qint64>>& byOwner, qint64 owner) {
    const auto found = byOwner.constFind(owner);
    if (found == byOwner.cend()) return 0;
    QString joined;
    for (const qint64 id : *found) {
      if (!joined.isEmpty()) joined += QStringLiteral(", ");
      joined += UI::GetCachedTag(id);
    }
    return text(joined);
  }
  // The stored date as the register reads it.
  qint64 day(sqlite3_stmt* st, int c) {
    if (sqlite3_column_type(st, c) == SQLITE_NULL) return std::numeric_limits<qint64>::min();
    const auto* chars = reinterpret_cast<const char*>(sqlite3_column_text(st, c));
    const int n = sqlite3_column_bytes(st, c);
    const QByteArray key = QByteArray::fromRawData(chars, n);
    const auto it = mDays.constFind(key);
    if (it != mDays.cend()) return *it;
    const QDate date = Register::StoredDate(chars, n);
    const qint64 day = date.isValid() ? date.toJulianDay() : std::numeric_limits<qint64>::min();
    mDays.insert(QByteArray(chars, n), day);
    return day;
  }
  // The date order's key of a check number: texts that are no number first, then numbers by
  // their whole value.
  qint64 numberKey(quint32 number) {
    if (mNumberKeys.size() <= number) mNumberKeys.resize(mTexts.texts.size() + 1, kUnread);
    qint64& key = mNumberKeys[number];
    if (key == kUnread) {
      double value = 0;
      const bool numeric =
          RegisterRowOrder::readsAsNumber(QString::fromUtf8(mTexts[number]), &value);
      key =
          numeric ? Platform::orderedDouble(std::trunc(value)) : std::numeric_limits<qint64>::min();
    }
    return key;
  }

 private:
  static constexpr qint64 kUnread = std::numeric_limits<qint64>::max();
  template <typename Ask>
  quint32 named(QHash<qint64, quint32>& names, qint64 id, Ask ask) {
    const auto it = names.constFind(id);
    if (it != names.cend()) return *it;
    const quint32 i = text(ask(id));
    names.insert(id, i);
    return i;
  }
  Data::CWDatabase& mDb;
  HistoryTexts& mTexts;
  QHash<QByteArray, quint32> mBytes;
  QHash<QByteArray, qint64> mDays;
  QHash<qint64, quint32> mPayees, mCategories;
  std::vector<qint64> mNumberKeys;
};

QString historyDateFilter(const QDate& start, const QDate& end, QVariantList& params,
                          const QString& column) {
  QString sql;
  if (start.isValid()) {
    sql += QStringLiteral(" AND DATE(%1) >= ?").arg(column);
    params << start.toString(Qt::ISODate);
  }
  if (end.isValid()) {
    sql += QStringLiteral(" AND DATE(%1) <= ?").arg(column);
    params << end.toString(Qt::ISODate);
  }
  return sql;
}

// Tags by owner id, in the order they were given.
QHash<qint64, QList<qint64>> historyTags(Data::CWDatabase& db, const QString& ownerColumn,
                                         const QString& where, const QVariantList& params) {
  QHash<qint64, QList<qint64>> out;
  db.SQLStepSafe(QStringLiteral("SELECT %1, TagID FROM TransactionTags WHERE %1 IS NOT NULL%2 "
                                "ORDER BY ID")
                     .arg(ownerColumn, where),
                 params, [&](sqlite3_stmt* st) {
                   out[sqlite3_column_int64(st, 0)].append(sqlite3_column_int64(st, 1));
                 });
  return out;
}

// An amount of the row, from the viewed side: `reverse` for the receiving side of a transfer or
// split line, where what left the other account came in here.
void historyAmounts(HistoryRow& row, sqlite3_stmt* st, int withdrawal, int deposit, double rate,
                    bool reverse) {
  if (sqlite3_column_type(st, deposit) != SQLITE_NULL) {
    const double v = sqlite3_column_double(st, deposit) * rate;
    if (reverse) {
      row.hasWithdrawal = true;
      row.withdrawal = Currency::fromDouble(-v);
    } else {
      row.hasDeposit = true;
      row.deposit = Currency::fromDouble(v);
    }
  } else if (sqlite3_column_type(st, withdrawal) != SQLITE_NULL) {
    const double v = sqlite3_column_double(st, withdrawal) * rate;
    if (reverse) {
      row.hasDeposit = true;
      row.deposit = Currency::fromDouble(v);
    } else {
      row.hasWithdrawal = true;
      row.withdrawal = Currency::fromDouble(-v);
    }
  }
}

qint8 historyStatus(sqlite3_stmt* st, int c) {
  const qint64 status = sqlite3_column_int64(st, c);
  return status == 2 ? 2 : status == 1 ? 1 : 0;
}

// The rows the register shows for one account in the period (its own transactions, then the
// transfers and split lines other transactions send to it), oldest first with their running
// balances and every text formatted, as AccountHistoryRows and AccountDetailRows make them.
std::shared_ptr<HistoryRows> ReadHistory(Data::CWDatabase& db, qint64 accountId, const QDate& start,
                                         const QDate& end) {
  auto out = std::make_shared<HistoryRows>();
  std::vector<HistoryRow>& rows = out->rows;
  UI::CacheDatabaseScope scope(db);
  UI::ResetCachedItems();
  HistoryReader reader(db, out->texts);

  {  // own rows
    QVariantList params{accountId};
    const QString where = QStringLiteral("AccountID = ?") +
                          historyDateFilter(start, end, params, QStringLiteral("TransactionDate"));
    QHash<qint64, int> splitCounts;
    db.SQLStepSafe(
        QStringLiteral("SELECT TransactionID, COUNT(ID) FROM Splits WHERE TransactionID IS NOT "
                       "NULL AND TransactionID IN (SELECT ID FROM Transactions WHERE %1 AND "
                       "CategoryID IS NULL) GROUP BY TransactionID")
            .arg(where),
        params, [&](sqlite3_stmt* st) {
          splitCounts.insert(sqlite3_column_int64(st, 0), sqlite3_column_int(st, 1));
        });
    const auto tags = historyTags(
        db, QStringLiteral("TransactionID"),
        QStringLiteral(" AND EXISTS (SELECT 1 FROM Transactions WHERE Transactions.ID = "
                       "TransactionTags.TransactionID AND ") +
            where + QLatin1Char(')'),
        params);
    enum {
      kId,
      kDate,
      kNumber,
      kPayee,
      kCategory,
      kW,
      kD,
      kMemo,
      kStatus,
      kInvest,
      kInvestId,
      kAction,
      kQuantity,
      kPrice
    };
    QHash<int, quint32> splitTexts;
    const quint32 noCategory = reader.category(0);
    quint32 splitTag = 0;
    db.SQLStepSafe(
        QStringLiteral("SELECT ID, TransactionDate, Number, PayeeID, CategoryID, Withdrawal, "
                       "Deposit, Memo, Status, InvestmentTransaction, InvestmentID, "
                       "InvestmentAction, InvestmentQuantity, InvestmentPrice FROM Transactions "
                       "WHERE ") +
            where,
        params, [&](sqlite3_stmt* st) {
          HistoryRow row;
          row.transactionId = sqlite3_column_int64(st, kId);
          row.day = reader.day(st, kDate);
          row.number = reader.bytes(st, kNumber);
          row.payee = reader.payee(sqlite3_column_int64(st, kPayee));
          const bool uncategorised = sqlite3_column_type(st, kCategory) == SQLITE_NULL;
          const qint64 categoryId = sqlite3_column_int64(st, kCategory);
          if (uncategorised) {
            const int count = splitCounts.value(row.transactionId);
            if (count > 0) {
              auto it = splitTexts.constFind(count);
              if (it == splitTexts.cend())
                it = splitTexts.insert(
                    count, reader.text(QString::number(count) + u' ' + Strings::kSplits()));
              row.category = *it;
              if (!splitTag) splitTag = reader.text(Strings::kSplit2());
              row.tags = splitTag;
            } else {
              row.category = noCategory;
            }
          } else {
            row.category = reader.category(categoryId);
            row.tags = reader.tags(tags, row.transactionId);
          }
          historyAmounts(row, st, kW, kD, 1.0, false);
          if (sqlite3_column_int64(st, kInvest) != 0) {
            const qint64 action = sqlite3_column_int64(st, kAction);
            row.number = reader.text(Register::InvestmentActionName(action));
            row.payee = reader.text(
                UI::GetCachedInvestment(sqlite3_column_int64(st, kInvestId)) +
                QStringLiteral(": ") +
                UI::FormatAmount(Currency::fromDouble(sqlite3_column_double(st, kQuantity)), true,
                                 4) +
                QStringLiteral(" @ ") +
                UI::FormatAmount(Currency::fromDouble(sqlite3_column_double(st, kPrice)), true, 4));
            if (sqlite3_column_type(st, kD) == SQLITE_NULL) {
              row.hasDeposit = false;
              row.hasWithdrawal = true;
              row.withdrawal = Currency::fromDouble(-sqlite3_column_double(st, kW));
            }
            // Only the cash the action moves counts towards the balance.
            if (!uncategorised && UI::GetCachedIsAccountID(categoryId) && action != 6 &&
                action != 7) {
              if (row.hasWithdrawal)
                row.withdrawalMovesCash = false;
              else
                row.depositMovesCash = false;
            }
            if (action == 3 || action == 10) row.withdrawalMovesCash = false;
            if (action == 11) row.depositMovesCash = false;
          }
          row.status = historyStatus(st, kStatus);
          row.memo = reader.bytes(st, kMemo);
          rows.push_back(row);
        });
  }
  {  // transfers and categorised transactions recorded elsewhere
    QVariantList params{accountId};
    const QString sql = QStringLiteral(
                            "SELECT ID, AccountID, TransactionDate, Number, PayeeID, Withdrawal, "
                            "Deposit, Memo, Status2, Rate FROM Transactions WHERE CategoryID = ?") +
                        historyDateFilter(start, end, params, QStringLiteral("TransactionDate"));
    const auto tags = historyTags(db, QStringLiteral("TransactionID"),
                                  QStringLiteral(" AND TransactionID IN (SELECT ID FROM "
                                                 "Transactions WHERE CategoryID = ?)"),
                                  {accountId});
    enum { kId, kAccount, kDate, kNumber, kPayee, kW, kD, kMemo, kStatus, kRate };
    db.SQLStepSafe(sql, params, [&](sqlite3_stmt* st) {
      HistoryRow row;
      row.transactionId = sqlite3_column_int64(st, kId);
      row.day = reader.day(st, kDate);
      row.number = reader.bytes(st, kNumber);
      row.payee = reader.payee(sqlite3_column_int64(st, kPayee));
      row.tags = reader.tags(tags, row.transactionId);
      row.category = reader.category(sqlite3_column_int64(st, kAccount));
      historyAmounts(
          row, st, kW, kD,
          sqlite3_column_type(st, kRate) == SQLITE_NULL ? 1.0 : sqlite3_column_double(st, kRate),
          true);
      row.status = historyStatus(st, kStatus);
      row.memo = reader.bytes(st, kMemo);
      rows.push_back(row);
    });
  }
  {  // split lines sent to this account
    QVariantList params{accountId};
    const QString sql =
        QStringLiteral(
            "SELECT S.ID, S.Withdrawal, S.Deposit, S.Memo, S.Rate, S.Status, T.ID, "
            "T.AccountID, T.TransactionDate, T.Number, T.PayeeID FROM Splits S LEFT "
            "JOIN Transactions T ON T.ID = S.TransactionID WHERE S.CategoryID = ? AND "
            "S.TransactionID IS NOT NULL") +
        historyDateFilter(start, end, params, QStringLiteral("T.TransactionDate")) +
        QStringLiteral(" ORDER BY S.ID");
    const auto tags =
        historyTags(db, QStringLiteral("SplitID"),
                    QStringLiteral(" AND SplitID IN (SELECT ID FROM Splits WHERE CategoryID = ?)"),
                    {accountId});
    enum { kLine, kW, kD, kMemo, kRate, kStatus, kParent, kAccount, kDate, kNumber, kPayee };
    db.SQLStepSafe(sql, params, [&](sqlite3_stmt* st) {
      // A line whose transaction is missing shows no row.
      if (sqlite3_column_type(st, kParent) == SQLITE_NULL) return;
      HistoryRow row;
      row.splitId = sqlite3_column_int64(st, kLine);
      row.transactionId = sqlite3_column_int64(st, kParent);
      row.day = reader.day(st, kDate);
      row.number = reader.bytes(st, kNumber);
      row.payee = reader.payee(sqlite3_column_int64(st, kPayee));
      row.category = reader.category(sqlite3_column_int64(st, kAccount));
      row.tags = reader.tags(tags, row.splitId);
      historyAmounts(
          row, st, kW, kD,
          sqlite3_column_type(st, kRate) == SQLITE_NULL ? 1.0 : sqlite3_column_double(st, kRate),
          true);
      row.status = historyStatus(st, kStatus);
      row.memo = reader.bytes(st, kMemo);
      rows.push_back(row);
    });
  }

  // The register's date order: day, deposits first, then check numbers, then the transaction
  // and its line; stable, so a transaction recorded in and sent to the account keeps its own
  // row first.
  for (HistoryRow& r : rows) r.numberKey = reader.numberKey(r.number);
  std::stable_sort(rows.begin(), rows.end(), [](const HistoryRow& a, const HistoryRow& b) {
    const auto key = [](const HistoryRow& r) {
      return std::tuple(r.day, r.hasDeposit ? 0 : 1, r.numberKey, r.transactionId, r.splitId);
    };
    return key(a) < key(b);
  });

  // Balances from the period's end backwards: the newest row holds the closing balance.
  Currency running = db.GetAccountBalance(accountId, false, end);
  for (size_t k = rows.size(); k-- > 0;) {
    if (k + 1 < rows.size()) running -= rows[k + 1].effect();
    rows[k].balance = running;
  }

  // Each distinct figure and day formatted once.
  const qint64 decimals = UI::GetCachedDecimalPlaces(accountId);
  QHash<qint64, quint32> figures, days;
  const auto figure = [&](Currency amount) {
    const auto it = figures.constFind(amount.count());
    if (it != figures.cend()) return *it;
    const quint32 i = out->texts.add(UI::FormatAmount(amount, false, decimals));
    figures.insert(amount.count(), i);
    return i;
  };
  for (HistoryRow& r : rows) {
    if (r.day != std::numeric_limits<qint64>::min()) {
      auto it = days.constFind(r.day);
      if (it == days.cend())
        it = days.insert(r.day, out->texts.add(UI::SafeShortDate(QDate::fromJulianDay(r.day))));
      r.date = *it;
    }
    if (r.hasWithdrawal) r.withdrawalText = figure(r.withdrawal);
    if (r.hasDeposit) r.depositText = figure(r.deposit);
    r.balanceText = figure(r.balance);
  }
  return out;
}

const char* clearedText(qint8 status) { return status == 2 ? "R" : status == 1 ? "C" : ""; }

QString historyCsv(const HistoryRows& history) {
  QString out;
  const auto text = [&](quint32 i) { return QString::fromUtf8(history.texts[i]); };
  for (const HistoryRow& r : history.rows)
    out += Text::csvLine({text(r.date), text(r.number), text(r.payee), text(r.category),
                          text(r.tags), text(r.memo), text(r.withdrawalText), text(r.depositText),
                          text(r.balanceText), QString::fromLatin1(clearedText(r.status))});
  return out;
}

}  // namespace

AccountHistoryReport AccountHistory(bool outputOnly, QString& templateText, Data::CWDatabase& db,
                                    qint64 accountId, const QDate& start, const QDate& end,
                                    const QString& title, const ReportContext& context) {
  const std::shared_ptr<HistoryRows> history = ReadHistory(db, accountId, start, end);
  {
    StagingTable table(context.staging, QStringLiteral("AccountDetail"), detailColumns());
    char id[24];
    for (const HistoryRow& r : history->rows) {
      int c = 0;
      for (const quint32 text : {r.date, r.number, r.payee, r.withdrawalText, r.depositText,
                                 r.category, r.tags, r.memo, r.balanceText}) {
        const QByteArray& utf8 = history->texts[text];
        table.bindUtf8(c++, utf8.constData(), int(utf8.size()));
      }
      const char* cleared = clearedText(r.status);
      table.bindUtf8(c++, cleared, int(std::strlen(cleared)));
      // Every row here is a recorded transaction or one of its lines.
      const auto written =
          r.transactionId > 0 ? std::to_chars(id, id + sizeof id, r.transactionId).ptr : id;
      table.bindUtf8(c, id, int(written - id));
      table.insertRow();
    }
    table.commit();
  }
  AccountHistoryReport report;
  report.wrapper = handOverDetail(outputOnly, templateText, title, context);
  report.csv = [history] { return historyCsv(*history); };
  return report;
}

// ---- Accounts -------------------------------------------------------------------------------

QString AccountTypeCaption(int type) {
  switch (type) {
    case 0:
      return Strings::kBankAccounts();
    case 1:
      return Strings::kCreditCards();
    case 2:
      return Strings::kCashAccounts();
    case 3:
      return Strings::kLoanAccounts();
    case 4:
      return Strings::kOtherAssets();
    case 5:
      return Strings::kOtherLiabilities();
    case 6:
      return Strings::kInvestmentAccounts();
    default:
      return QString::number(type);
  }
}

std::shared_ptr<ReportKit::DBWrapper> Accounts(bool outputOnly, QString& templateText,
                                               const ReportContext& context) {
  Data::CWDatabase& db = *context.data;
  UI::AccountFigures figures(db);
  {
    StagingTable table(context.staging, QStringLiteral("Accounts"),
                       {QStringLiteral("Type"), QStringLiteral("Account"),
                        QStringLiteral("Balance"), QStringLiteral("DisplayBalance")});
    auto rs =
        db.SQLSelectSafe(QStringLiteral("SELECT ID, Name, Type FROM Accounts WHERE Type != 10 AND "
                                        "(Closed IS NULL OR Closed = 0) ORDER BY UPPER(Name)"));
    for (; rs && !rs->AfterLastRow(); rs->MoveNext()) {
      const qint64 id = rs->Field(QStringLiteral("ID")).IntegerValue();
      const int type = int(rs->Field(QStringLiteral("Type")).IntegerValue());
      // The shown balance: for an investment account its cash and its holdings at today's
      // prices, as the accounts page shows it.
      Currency value = figures.Balance(id);
      if (type == kInvestment) value += figures.Holdings(id);
      table.insert({AccountTypeCaption(type), rs->Field(QStringLiteral("Name")).StringValue(),
                    value.toDouble() / figures.BaseRate(id), figures.Format(id, value)});
    }
    table.commit();
  }
  TemplatePatch patch;
  patch.replaceEvery(
      QStringLiteral("[with currency symbol]"),
      UI::GetReportFormatString(false, context.baseDecimals, db.GetBaseCurrencyPrefix(),
                                db.GetBaseCurrencySuffix()));
  AddColourPatch(patch, context.dark);
  addCaption(patch, QStringLiteral("Accounts"), Strings::kAccounts());
  AddTextSizePatch(patch, 'B');
  HandOver h =
      HandOverToKit(patch.apply(TemplateText(Templates::AccountsReport())), context, outputOnly);
  templateText = h.templateText;
  return h.wrapper;
}

// ---- Balance sheet --------------------------------------------------------------------------

namespace {

// Holdings counted up to the day, each at its security's current price (no price: nothing).
Currency DatedHoldings(Data::CWDatabase& db, qint64 accountId, const QDate& asOf) {
  auto rs = db.SQLSelectSafe(
      QStringLiteral("SELECT t.InvestmentAction, t.InvestmentQuantity, i.Price FROM Transactions t "
                     "LEFT JOIN Investments i ON i.ID = t.InvestmentID "
                     "WHERE t.AccountID = ? AND t.InvestmentTransaction = '1' "
                     "AND DATE(t.TransactionDate) <= ? ORDER BY t.ID"),
      {accountId, UI::SafeSQLDate(asOf)});
  Currency holdings;
  for (; rs && !rs->AfterLastRow(); rs->MoveNext()) {
    const QVariant price = rs->IdxField(3).Value();
    if (price.isNull()) continue;
    const Currency p = Currency::fromDouble(price.toDouble());
    const double quantity = rs->IdxField(2).DoubleValue();
    switch (rs->IdxField(1).IntegerValue()) {
      case 0:
      case 3:
      case 5:
      case 10:
        holdings = Currency::fromDouble(holdings.toDouble() + quantity * p.toDouble());
        break;
      case 1:
      case 4:
      case 11:
        holdings = Currency::fromDouble(holdings.toDouble() - quantity * p.toDouble());
        break;
      default:
        break;
    }
  }
  return holdings;
}

struct SheetRow {
  int section;  // 0 assets, 1 liabilities, 2 total: the order the report lists them in
  QString account;
  double balance;
  QString display;
};

}  // namespace

std::shared_ptr<ReportKit::DBWrapper> NetWorth(bool outputOnly, QString& templateText,
                                               const QList<qint64>& accountIds,
                                               const QStringList& dateRanges, const QString& title,
                                               const ReportContext& context, QString* csv) {
  Data::CWDatabase& db = *context.data;
  const QString firstRange = dateRanges.value(0);
  const QDate asOf = QDate::fromString(firstRange.section(u':', 1, 1).trimmed(), Qt::ISODate);
  UI::AccountFigures figures(db, asOf);
  const QString basePrefix = db.GetBaseCurrencyPrefix();
  const QString baseSuffix = db.GetBaseCurrencySuffix();

  std::vector<SheetRow> rows;
  Currency netWorth;
  if (!accountIds.isEmpty()) {
    QStringList ids;
    for (const qint64 id : accountIds) ids.append(QString::number(id));
    auto rs = db.SQLSelectSafe(QStringLiteral("SELECT ID, Name, Type FROM Accounts WHERE ID IN "
                                              "(%1) ORDER BY UPPER(Name)")
                                   .arg(ids.join(QLatin1Char(','))));
    for (; rs && !rs->AfterLastRow(); rs->MoveNext()) {
      const qint64 id = rs->Field(QStringLiteral("ID")).IntegerValue();
      const int type = int(rs->Field(QStringLiteral("Type")).IntegerValue());
      Currency value = figures.Balance(id, asOf);
      if (type == kInvestment) value += DatedHoldings(db, id, asOf);
      // A currency without a usable rate counts as the base currency (no division by 0).
      const Currency converted = figures.InBaseCurrency(id, value);
      if ((type == kInvestment ? value : converted) == Currency()) continue;
      const bool liability = type == kCreditCard || (converted < Currency() && type != kInvestment);
      rows.push_back({liability ? 1 : 0, rs->Field(QStringLiteral("Name")).StringValue(),
                      converted.toDouble(), figures.Format(id, value)});
      netWorth = Currency::fromDouble(netWorth.toDouble() + converted.toDouble());
    }
  }
  // Sections in their fixed order whatever their names sort as in the user's language.
  std::stable_sort(rows.begin(), rows.end(),
                   [](const SheetRow& a, const SheetRow& b) { return a.section < b.section; });
  rows.push_back({2, Strings::kNetWorth(), netWorth.toDouble(),
                  UI::FormatAmount(netWorth, false, context.baseDecimals, basePrefix, baseSuffix)});
  {
    StagingTable table(context.staging, QStringLiteral("NetWorth"),
                       {QStringLiteral("Type"), QStringLiteral("Account"),
                        QStringLiteral("Balance"), QStringLiteral("DisplayBalance")});
    const QString sections[] = {Strings::kAssets(), Strings::kLiabilities(), Strings::kTotal()};
    for (const SheetRow& r : rows)
      table.insert({sections[r.section], r.account, r.balance, r.display});
    table.commit();
  }

  TemplatePatch patch;
  patch.replaceEvery(
      QStringLiteral("[with currency symbol]"),
      UI::GetReportFormatString(false, context.baseDecimals, basePrefix, baseSuffix));
  AddColourPatch(patch, context.dark);
  addCaption(patch, QStringLiteral("Balance Sheet"),
             title.isEmpty() ? UI::SmartTitleCase(Strings::kBalanceSheet()) : title);
  patch.replace(QStringLiteral("New Text Item"),
                ReportKit::Json::stringContent(UI::SafeShortDate(asOf)));
  AddTextSizePatch(patch, 'B');
  HandOver h =
      HandOverToKit(patch.apply(TemplateText(Templates::NetWorthReport())), context, outputOnly);
  templateText = h.templateText;
  if (csv) *csv = NetWorthCSV(*context.staging, context.baseDecimals, basePrefix, baseSuffix);
  return h.wrapper;
}

QString NetWorthCSV(Platform::SQLiteDatabase& staging, qint64 baseDecimals,
                    const QString& basePrefix, const QString& baseSuffix) {
  QString out;
  // Staged in the report's order: the sections in their fixed order, accounts by name.
  auto rs = staging.SQLSelect(
      QStringLiteral("SELECT Type, Account, Balance, DisplayBalance FROM NetWorth ORDER BY rowid"));
  if (!rs) {
    throw StagingError(QStringLiteral("The balance sheet's rows could not be read back: %1")
                           .arg(staging.ErrorMessage()));
  }
  Text::CsvOptions options;
  QString previous;
  bool started = false;
  Currency sum;
  for (; !rs->AfterLastRow(); rs->MoveNext()) {
    const QString type = rs->IdxField(1).StringValue();
    if (!started || type != previous) {
      if (started)
        out += Text::csvLine(
            {QString(), UI::FormatAmount(sum, false, baseDecimals, basePrefix, baseSuffix)},
            options);
      started = true;
      sum = Currency();
      out += Text::csvLine({type, QString()}, options);
    }
    out += Text::csvLine({rs->IdxField(2).StringValue(), rs->IdxField(4).StringValue()}, options);
    sum += Currency::fromDouble(rs->IdxField(3).DoubleValue());
    previous = type;
  }
  return out;
}

}  // namespace Reporting
