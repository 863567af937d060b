// Reading register rows from the data file, their order, running balances and search.
#include "ui/register/RegisterRows.h"

#include <QHash>
#include <QSet>
#include <QStringList>
#include <algorithm>

#include "core/strings/Strings.h"
#include "data/CWDatabase.h"
#include "ui/AmountFormat.h"
#include "ui/ListUtilities.h"
#include "ui/NameCaches.h"
#include "ui/DateTexts.h"

namespace Register {

QVariant RegisterRow::rowTag() const {
  switch (kind) {
    case RowKind::Own:
    case RowKind::Incoming:
      return QVariant(transactionId);
    case RowKind::SplitLine:
      return QString::number(transactionId) + QLatin1Char(';') + QString::number(splitId);
    case RowKind::Projected:
      return QStringLiteral("reminder;") + QString::number(reminderId);
    case RowKind::BalanceOnly:
    case RowKind::BlankEntry:
      break;
  }
  return {};
}

namespace {

// Column positions of one record set, looked up once.
struct Cols {
  int id, account, date, number, payee, category, withdrawal, deposit, memo, status, status2,
      rate, invest, investId, action, quantity, price;
  explicit Cols(const Data::RecordSet& rs) {
    id = rs.columnIndex(QStringLiteral("ID"));
    account = rs.columnIndex(QStringLiteral("AccountID"));
    date = rs.columnIndex(QStringLiteral("TransactionDate"));
    number = rs.columnIndex(QStringLiteral("Number"));
    payee = rs.columnIndex(QStringLiteral("PayeeID"));
    category = rs.columnIndex(QStringLiteral("CategoryID"));
    withdrawal = rs.columnIndex(QStringLiteral("Withdrawal"));
    deposit = rs.columnIndex(QStringLiteral("Deposit"));
    memo = rs.columnIndex(QStringLiteral("Memo"));
    status = rs.columnIndex(QStringLiteral("Status"));
    status2 = rs.columnIndex(QStringLiteral("Status2"));
    rate = rs.columnIndex(QStringLiteral("Rate"));
    invest = rs.columnIndex(QStringLiteral("InvestmentTransaction"));
    investId = rs.columnIndex(QStringLiteral("InvestmentID"));
    action = rs.columnIndex(QStringLiteral("InvestmentAction"));
    quantity = rs.columnIndex(QStringLiteral("InvestmentQuantity"));
    price = rs.columnIndex(QStringLiteral("InvestmentPrice"));
  }
};

const QVariant& cell(const Data::RecordSet& rs, int row, int column) {
  static const QVariant kNull;
  return column < 0 ? kNull : rs.at(row, column);
}
bool isNull(const QVariant& v) { return v.isNull() || !v.isValid(); }
qint64 integer(const QVariant& v) { return isNull(v) ? 0 : v.toLongLong(); }
QString text(const QVariant& v) { return isNull(v) ? QString() : v.toString(); }

QDate dateOf(const QVariant& v) {
  if (isNull(v)) return {};
  if (v.typeId() == QMetaType::QDate) return v.toDate();
  if (v.typeId() == QMetaType::QDateTime) return v.toDateTime().date();
  const QString s = v.toString();
  return QDate::fromString(s.left(10), Qt::ISODate);
}

QString investmentActionName(qint64 code) {
  switch (code) {
    case 0: return Strings::kBuy();
    case 1: return Strings::kSell();
    case 2: return Strings::kDividend();
    case 3: return Strings::kReinvestDividend();
    case 4: return Strings::kZuzorOell();
    case 5: return Strings::kCoverShort();
    case 6: return Strings::kWithdrawal();
    case 7: return Strings::kDeposit();
    case 8: return Strings::kMiscIncome();
    case 9: return Strings::kMiscExpense();
    case 10: return Strings::kSharesIn();
    case 11: return Strings::kSharesOut();
    default: return {};
  }
}

// A condition on the status of the viewed side; a NULL status is uncleared.
QString statusFilter(const QString& column, const BuildOptions& o) {
  if (o.hideCleared) return QStringLiteral(" AND IFNULL(%1,0) NOT IN (1,2)").arg(column);
  if (o.hideReconciled) return QStringLiteral(" AND IFNULL(%1,0) != 2").arg(column);
  return {};
}

QString dateFilter(const BuildOptions& o, QVariantList& params, const QString& column) {
  QString sql;
  if (o.startDate.isValid()) {
    sql += QStringLiteral(" AND DATE(%1) >= ?").arg(column);
    params << o.startDate.toString(Qt::ISODate);
  }
  if (o.endDate.isValid()) {
    sql += QStringLiteral(" AND DATE(%1) <= ?").arg(column);
    params << o.endDate.toString(Qt::ISODate);
  }
  return sql;
}

QString joinTagNames(const QList<qint64>& ids) {
  QString out;
  for (qint64 id : ids) {
    if (!out.isEmpty()) out += QStringLiteral(", ");
    out += UI::GetCachedTag(id);
  }
  return out;
}

// Tags of transactions or split lines by owner id, in the database's order.
QHash<qint64, QList<qint64>> tagsBy(Data::CWDatabase& db, const QString& ownerColumn,
                                   const QString& where, const QVariantList& params) {
  QHash<qint64, QList<qint64>> out;
  auto rs = db.SQLSelectSafe(QStringLiteral("SELECT %1, TagID FROM TransactionTags WHERE %1 IS "
                                            "NOT NULL%2 ORDER BY ID")
                                 .arg(ownerColumn, where),
                             params);
  for (int r = 0; r < rs->RecordCount(); ++r)
    out[rs->at(r, 0).toLongLong()].append(rs->at(r, 1).toLongLong());
  return out;
}

void setAmounts(RegisterRow& row, const QVariant& w, const QVariant& d, double rate,
                bool reverse) {
  // reverse: the receiving side's view, where what left the other account came in here.
  if (!isNull(d)) {
    const double v = d.toDouble() * rate;
    if (reverse) {
      row.hasWithdrawal = true;
      row.withdrawal = Currency::fromDouble(-v);
    } else {
      row.hasDeposit = true;
      row.deposit = Currency::fromDouble(v);
    }
  } else if (!isNull(w)) {
    const double v = w.toDouble() * rate;
    if (reverse) {
      row.hasDeposit = true;
      row.deposit = Currency::fromDouble(v);
    } else {
      row.hasWithdrawal = true;
      row.withdrawal = Currency::fromDouble(-v);
    }
  }
}

void ownRows(Data::CWDatabase& db, const BuildOptions& o, std::vector<RegisterRow>& out) {
  QVariantList params;
  QString sql = QStringLiteral("SELECT * FROM Transactions WHERE ");
  const bool severalAccounts = o.accountId == 0 || o.includeSubAccounts;
  if (o.accountId == 0) {
    sql += QStringLiteral("AccountID IN (SELECT ID FROM Accounts WHERE Type != 10 AND "
                          "(Closed IS NULL OR Closed = 0))");
  } else if (o.includeSubAccounts) {
    sql += QStringLiteral("(AccountID = ? OR AccountID IN (SELECT ID FROM Accounts WHERE "
                          "ParentCategoryID = ?))");
    params << o.accountId << o.accountId;
  } else {
    sql += QStringLiteral("AccountID = ?");
    params << o.accountId;
  }
  sql += dateFilter(o, params, QStringLiteral("TransactionDate"));
  if (o.txId != -1) {
    sql += QStringLiteral(" AND ID = ?");
    params << o.txId;
  }
  sql += statusFilter(QStringLiteral("Status"), o);
  auto rs = db.SQLSelectSafe(sql, params);
  const Cols c(*rs);

  // The split counts, tags and attachments of these rows, each read in one pass.
  QString owners;
  QVariantList ownerParams;
  if (o.txId != -1) {
    owners = QStringLiteral(" AND TransactionID = ?");
    ownerParams << o.txId;
  }
  QHash<qint64, int> splitCounts;
  {
    auto s = db.SQLSelectSafe(QStringLiteral("SELECT TransactionID, COUNT(ID) FROM Splits WHERE "
                                             "TransactionID IS NOT NULL%1 GROUP BY TransactionID")
                                  .arg(owners),
                              ownerParams);
    for (int r = 0; r < s->RecordCount(); ++r)
      splitCounts.insert(s->at(r, 0).toLongLong(), s->at(r, 1).toInt());
  }
  const auto tags = tagsBy(db, QStringLiteral("TransactionID"), owners, ownerParams);
  QSet<qint64> attached;
  {
    auto a = db.SQLSelectSafe(
        QStringLiteral("SELECT DISTINCT TransactionID FROM Attachments WHERE TransactionID IS "
                       "NOT NULL%1")
            .arg(owners),
        ownerParams);
    for (int r = 0; r < a->RecordCount(); ++r) attached.insert(a->at(r, 0).toLongLong());
  }

  const qint64 registerDecimals = UI::GetCachedDecimalPlaces(o.accountId);
  out.reserve(out.size() + size_t(rs->RecordCount()));
  for (int r = 0; r < rs->RecordCount(); ++r) {
    RegisterRow row;
    row.kind = RowKind::Own;
    row.transactionId = integer(cell(*rs, r, c.id));
    row.accountId = integer(cell(*rs, r, c.account));
    row.date = dateOf(cell(*rs, r, c.date));
    row.number = text(cell(*rs, r, c.number));
    row.payee = UI::GetCachedPayee(integer(cell(*rs, r, c.payee)));
    row.decimals = registerDecimals;
    if (severalAccounts) {
      row.accountName = UI::GetCachedAccount(row.accountId);
      row.decimals = UI::GetCachedDecimalPlaces(row.accountId);
    }
    const QVariant& category = cell(*rs, r, c.category);
    const qint64 categoryId = integer(category);
    if (isNull(category)) {
      const int count = splitCounts.value(row.transactionId);
      if (count > 0) {
        row.isSplit = true;
        row.splitCount = count;
        row.category = QString::number(count) + QLatin1Char(' ') + Strings::kSplits();
        row.tags = Strings::kSplit2();
      } else {
        row.category = UI::GetCachedCategory(0);
      }
    } else {
      if (o.excludeTransfers && UI::GetCachedIsAccountID(categoryId)) continue;
      row.category = UI::GetCachedCategory(categoryId);
      row.tags = joinTagNames(tags.value(row.transactionId));
    }
    const QVariant& w = cell(*rs, r, c.withdrawal);
    const QVariant& d = cell(*rs, r, c.deposit);
    setAmounts(row, w, d, 1.0, false);
    if (attached.contains(row.transactionId) && !o.forReconcile) row.picture = Picture::Paperclip;
    if (integer(cell(*rs, r, c.invest)) != 0) {
      const qint64 action = integer(cell(*rs, r, c.action));
      row.number = investmentActionName(action);
      row.payee = UI::GetCachedInvestment(integer(cell(*rs, r, c.investId))) +
                  QStringLiteral(": ") +
                  UI::FormatAmount(Currency::fromDouble(cell(*rs, r, c.quantity).toDouble()), true, 4) +
                  QStringLiteral(" @ ") +
                  UI::FormatAmount(Currency::fromDouble(cell(*rs, r, c.price).toDouble()), true, 4);
      if (isNull(d)) {
        row.hasDeposit = false;
        row.hasWithdrawal = true;
        row.withdrawal = Currency::fromDouble(-(isNull(w) ? 0.0 : w.toDouble()));
      }
      // Only the cash the action moves counts towards the balance.
      if (!isNull(category) && UI::GetCachedIsAccountID(categoryId) && action != 6 &&
          action != 7) {
        if (row.hasWithdrawal)
          row.withdrawalMovesCash = false;
        else
          row.depositMovesCash = false;
      }
      if (action == 3 || action == 10) row.withdrawalMovesCash = false;
      if (action == 11) row.depositMovesCash = false;
    }
    const qint64 status = integer(cell(*rs, r, c.status));
    row.status = status == 2 ? 2 : status == 1 ? 1 : 0;
    row.memo = text(cell(*rs, r, c.memo));
    if (UI::CheckImportedTransactionIDs(row.transactionId)) row.picture = Picture::DownArrow;
    out.push_back(std::move(row));
  }
}

void otherAccountRows(Data::CWDatabase& db, const BuildOptions& o, std::vector<RegisterRow>& out) {
  const qint64 decimals = UI::GetCachedDecimalPlaces(o.accountId);
  {  // transfers and categorised transactions recorded elsewhere
    QVariantList params{o.accountId};
    QString sql = QStringLiteral("SELECT * FROM Transactions WHERE CategoryID = ?");
    sql += dateFilter(o, params, QStringLiteral("TransactionDate"));
    if (o.txId != -1) {
      sql += QStringLiteral(" AND ID = ?");
      params << o.txId;
    }
    sql += statusFilter(QStringLiteral("Status2"), o);
    auto rs = db.SQLSelectSafe(sql, params);
    const Cols c(*rs);
    QVariantList tagParams{o.accountId};
    const auto tags = tagsBy(db, QStringLiteral("TransactionID"),
                             QStringLiteral(" AND TransactionID IN (SELECT ID FROM Transactions "
                                            "WHERE CategoryID = ?)"),
                             tagParams);
    for (int r = 0; r < rs->RecordCount(); ++r) {
      RegisterRow row;
      row.kind = RowKind::Incoming;
      row.transactionId = integer(cell(*rs, r, c.id));
      row.accountId = integer(cell(*rs, r, c.account));
      row.date = dateOf(cell(*rs, r, c.date));
      row.number = text(cell(*rs, r, c.number));
      row.payee = UI::GetCachedPayee(integer(cell(*rs, r, c.payee)));
      row.tags = joinTagNames(tags.value(row.transactionId));
      row.category = UI::GetCachedCategory(row.accountId);
      const QVariant& rate = cell(*rs, r, c.rate);
      setAmounts(row, cell(*rs, r, c.withdrawal), cell(*rs, r, c.deposit),
                 isNull(rate) ? 1.0 : rate.toDouble(), true);
      const qint64 status = integer(cell(*rs, r, c.status2));
      row.status = status == 2 ? 2 : status == 1 ? 1 : 0;
      row.memo = text(cell(*rs, r, c.memo));
      row.decimals = decimals;
      out.push_back(std::move(row));
    }
  }
  {  // split lines sent to this account or category
    QVariantList params{o.accountId};
    QString sql = QStringLiteral(
        "SELECT S.ID, S.Withdrawal, S.Deposit, S.Memo, S.Rate, S.Status, T.ID, T.AccountID, "
        "T.TransactionDate, T.Number, T.PayeeID FROM Splits S JOIN Transactions T ON T.ID = "
        "S.TransactionID WHERE S.CategoryID = ? AND S.TransactionID IS NOT NULL");
    sql += dateFilter(o, params, QStringLiteral("T.TransactionDate"));
    if (o.txId != -1) {
      sql += QStringLiteral(" AND S.TransactionID = ?");
      params << o.txId;
    }
    sql += statusFilter(QStringLiteral("S.Status"), o);
    sql += QStringLiteral(" ORDER BY S.ID");
    auto rs = db.SQLSelectSafe(sql, params);
    QVariantList tagParams{o.accountId};
    const auto tags = tagsBy(db, QStringLiteral("SplitID"),
                             QStringLiteral(" AND SplitID IN (SELECT ID FROM Splits WHERE "
                                            "CategoryID = ?)"),
                             tagParams);
    for (int r = 0; r < rs->RecordCount(); ++r) {
      RegisterRow row;
      row.kind = RowKind::SplitLine;
      row.splitId = rs->at(r, 0).toLongLong();
      row.transactionId = rs->at(r, 6).toLongLong();
      row.accountId = integer(rs->at(r, 7));
      row.date = dateOf(rs->at(r, 8));
      row.number = text(rs->at(r, 9));
      row.payee = UI::GetCachedPayee(integer(rs->at(r, 10)));
      row.category = UI::GetCachedCategory(row.accountId);
      row.tags = joinTagNames(tags.value(row.splitId));
      const QVariant& rate = rs->at(r, 4);
      setAmounts(row, rs->at(r, 1), rs->at(r, 2), isNull(rate) ? 1.0 : rate.toDouble(), true);
      const qint64 status = integer(rs->at(r, 5));
      row.status = status == 2 ? 2 : status == 1 ? 1 : 0;
      row.memo = text(rs->at(r, 3));
      row.decimals = decimals;
      out.push_back(std::move(row));
    }
  }
}

}  // namespace

std::vector<RegisterRow> BuildRegisterRows(Data::CWDatabase& db, const BuildOptions& given) {
  BuildOptions o = given;
  if (o.hideCleared) o.hideReconciled = true;
  UI::CacheDatabaseScope scope(db);
  UI::ResetCachedItems();
  std::vector<RegisterRow> rows;
  ownRows(db, o, rows);
  if (o.accountId == 0 || o.includeSubAccounts) o.excludeTransfers = true;
  if (!o.excludeTransfers) otherAccountRows(db, o, rows);
  return rows;
}

// ---- Order ------------------------------------------------------------------------------------

namespace {

int compareText(const QString& a, const QString& b) {
  return a.compare(b, Qt::CaseInsensitive);
}

// Check numbers: empty first, then numbers by value, then other texts.
int compareNumbers(const QString& a, const QString& b) {
  if (a.isEmpty() != b.isEmpty()) return a.isEmpty() ? -1 : 1;
  bool okA = false, okB = false;
  const double va = a.trimmed().toDouble(&okA);
  const double vb = b.trimmed().toDouble(&okB);
  if (okA && okB) return va < vb ? -1 : va > vb ? 1 : 0;
  if (okA != okB) return okA ? -1 : 1;
  return compareText(a, b);
}

QString statusKey(const RegisterRow& r) {
  return r.status == 2 ? QStringLiteral("R") : r.status == 1 ? QStringLiteral("C") : QString();
}

int compareKey(const RegisterRow& a, const RegisterRow& b, SortKey key) {
  switch (key) {
    case SortKey::Date: {
      if (a.date != b.date) return a.date < b.date ? -1 : 1;
      // On one date, deposits before withdrawals, then by check number.
      if (a.hasDeposit != b.hasDeposit) return a.hasDeposit ? -1 : 1;
      return 0;
    }
    case SortKey::Number: return compareNumbers(a.number, b.number);
    case SortKey::Payee: return compareText(a.payee, b.payee);
    case SortKey::Category: return compareText(a.category, b.category);
    case SortKey::Memo: return compareText(a.memo, b.memo);
    case SortKey::Tags: return compareText(a.tags, b.tags);
    case SortKey::Account: return compareText(a.accountName, b.accountName);
    case SortKey::Withdrawal: {
      const Currency x = a.hasWithdrawal ? a.withdrawal : Currency();
      const Currency y = b.hasWithdrawal ? b.withdrawal : Currency();
      return x < y ? -1 : x > y ? 1 : 0;
    }
    case SortKey::Deposit: {
      const Currency x = a.hasDeposit ? a.deposit : Currency();
      const Currency y = b.hasDeposit ? b.deposit : Currency();
      return x < y ? -1 : x > y ? 1 : 0;
    }
    case SortKey::Cleared: return statusKey(a).compare(statusKey(b));
    case SortKey::None: return 0;
  }
  return 0;
}

qint64 tieId(const RegisterRow& r) {
  return r.kind == RowKind::Projected ? r.reminderId : r.transactionId;
}

}  // namespace

void SortRows(std::vector<RegisterRow>& rows, SortKey key, bool descending) {
  // Recorded rows sorted by the key; projected rows kept apart in date order at the far end.
  auto less = [key](const RegisterRow& a, const RegisterRow& b) {
    if (a.isProjected() != b.isProjected()) return !a.isProjected();
    int order = a.isProjected() ? compareKey(a, b, SortKey::Date) : compareKey(a, b, key);
    if (order == 0 && key == SortKey::Date && !a.isProjected())
      order = compareNumbers(a.number, b.number);
    if (order != 0) return order < 0;
    if (tieId(a) != tieId(b)) return tieId(a) < tieId(b);
    return a.splitId < b.splitId;
  };
  std::stable_sort(rows.begin(), rows.end(), less);
  if (descending) std::reverse(rows.begin(), rows.end());
}

void ComputeBalances(std::vector<RegisterRow>& rows, bool descending, Currency balance,
                     Currency projectedStart) {
  const int n = int(rows.size());
  // Visit from the newest end of the recorded rows outward.
  Currency running = balance;
  bool first = true;
  Currency newerEffect;
  for (int k = 0; k < n; ++k) {
    RegisterRow& r = rows[size_t(descending ? k : n - 1 - k)];
    if (r.isProjected()) continue;
    if (!first) running -= newerEffect;
    r.balance = running;
    r.hasBalance = true;
    newerEffect = r.effect();
    first = false;
  }
  // Projected rows continue from the balance over all dates, away from the recorded rows.
  Currency projected = projectedStart;
  for (int k = 0; k < n; ++k) {
    RegisterRow& r = rows[size_t(descending ? n - 1 - k : k)];
    if (!r.isProjected()) continue;
    projected += r.effect();
    r.balance = projected;
    r.hasBalance = true;
  }
}

bool RowMatchesSearch(const QStringList& cells, const QString& given, int withdrawalColumn,
                      int depositColumn, const QString& sep) {
  const QString search = given.trimmed();
  if (search.isEmpty()) return true;
  QString bareSearch = search;
  if (!sep.isEmpty()) bareSearch.remove(sep);
  bareSearch = bareSearch.trimmed();
  for (int c = 0; c < cells.size(); ++c) {
    if (c == withdrawalColumn || c == depositColumn) {
      QString t = cells[c].trimmed();
      if (!sep.isEmpty()) t.remove(sep);
      if (t.contains(bareSearch, Qt::CaseInsensitive)) return true;
    } else if (cells[c].trimmed().contains(search, Qt::CaseInsensitive)) {
      return true;
    }
  }
  return false;
}

}  // namespace Register
