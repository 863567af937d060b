#include "importexport/QifImportStore.h"

#include <QDateTime>
#include <algorithm>

#include "core/text/NameCompare.h"
#include "data/AccountTypes.h"
#include "data/CWDatabase.h"
#include "data/FileNotice.h"
#include "importexport/QifExport.h"
#include "platform/text/ReplyExcerpt.h"

namespace ImportExport::QIFImport {

using Text::NameKey;

namespace {

// A key text of a split amount back to money; what is no number reads 0.
Currency keyAmount(const QString& text) { return readAmount(text, QChar(u'.')).value_or(Currency()); }

QString inner(const QString& bracketed) { return bracketed.mid(1, bracketed.size() - 2); }

// An account the file lists as "Savings 9876" is the parent that its sub-accounts' names
// begin with as "Savings:", the way the export writes a parent before ":".
QString withoutLastFour(const QString& name) {
  const qsizetype n = name.size();
  if (n < 6 || name[n - 5] != u' ' || name[n - 6] == u' ') return name;
  for (qsizetype i = n - 4; i < n; ++i)
    if (name[i].unicode() < u'0' || name[i].unicode() > u'9') return name;
  return name.left(n - 5);
}

}  // namespace

Store::Store(Data::CWDatabase& db, const Options& options, const Settings& settings,
             Report& report)
    : mDb(db),
      mOptions(options),
      mSettings(settings),
      mReport(report),
      // Both kinds of row go to the report's lists in storing order, as the flags say.
      mRows(db, ResolverFlags::qif(options.importFilter),
            ResolverSettings{settings.dontCategorizeImportedTransactions}, &report.appIds,
            &report.newIds),
      mCategories(db) {
  mStatement.unsignedAmounts = false;
  // An investment register's records are trades whatever the account, on the file's days.
  mStatement.tradesInAnyAccount = true;
  mStatement.tradeDaysOnly = true;
  // A split line may name an account in brackets, added when the run does not know it.
  mRows.setCategorySettler([this](const QString& text) { return settleCategory(text); });
  mBaseCurrency = mDb.SelectValue(QStringLiteral(
                                      "SELECT ID FROM Currencies WHERE BaseCurrency = '1' LIMIT 1"))
                      .toLongLong();
}

void Store::loadCategories() {
  mCategories.load();
  mKnownFields.clear();
}

void Store::loadAccounts() {
  mAccounts.clear();
  mParentNames.clear();
  mKnownFields.clear();
  Data::RecordSetPtr rs = mDb.SQLSelectSafe(
      QStringLiteral("SELECT ID, Type FROM Accounts WHERE Type <> ? ORDER BY ID"),
      {qint64(Data::kCategoryType)});
  QList<qint64> ids;
  for (; !rs->AfterLastRow(); rs->MoveNext()) {
    ids << rs->Field(QStringLiteral("ID")).IntegerValue();
    mAccountTypes.insert(ids.back(), int(rs->Field(QStringLiteral("Type")).IntegerValue()));
  }
  for (qint64 id : ids) {
    const QString key = NameKey(mDb.GenerateAccountName(id, false));
    if (!mAccounts.contains(key)) mAccounts.insert(key, id);
    const QString parentKey = NameKey(mDb.GenerateAccountName(id, true));
    if (!mParentNames.contains(parentKey)) mParentNames.insert(parentKey, id);
  }
}

// A sub-account's name is its parent's, ":" and its own, the parent without its last four
// digits (as the export writes it); the parent when that names a known account, else -1.
qint64 Store::parentOf(const QString& name, QString* leaf) const {
  const qsizetype colon = name.lastIndexOf(u':');
  if (colon <= 0 || colon == name.size() - 1) return -1;
  const QString parent = name.left(colon);
  qint64 id = mParentNames.value(NameKey(parent), -1);
  if (id == -1) id = accountId(parent);
  if (id != -1) *leaf = name.mid(colon + 1);
  return id;
}

qint64 Store::accountId(const QString& name) const { return mAccounts.value(NameKey(name), -1); }

qint64 Store::categoryId(const QString& field) const {
  if (const auto it = mKnownFields.constFind(field); it != mKnownFields.constEnd()) return *it;
  const qint64 id =
      IsAccount(field) ? accountId(inner(field)) : mCategories.id(field);
  // A name once found keeps its id for the run; one not found yet may be added later.
  if (id != -1) mKnownFields.insert(field, id);
  return id;
}

qint64 Store::accountType(qint64 id) {
  if (const auto it = mAccountTypes.constFind(id); it != mAccountTypes.constEnd()) return *it;
  return mDb.GetAccountType(id);
}

void Store::addAccount(const QString& name, qint64 type, const QString& description) {
  if (accountId(name) != -1) return;
  // "Savings:Emergency fund" is the sub-account of Savings when the run knows Savings, so that
  // it reads back under the name the file gave it; otherwise the name is kept whole.
  QString leaf;
  const qint64 parent = parentOf(name, &leaf);
  Platform::DatabaseRecord row;
  row.IntegerColumn(QStringLiteral("Type"), type);
  row.Column(QStringLiteral("Name"), parent == -1 ? name : leaf);
  if (parent != -1) row.IntegerColumn(QStringLiteral("ParentCategoryID"), parent);
  row.Column(QStringLiteral("Notes"), description);
  row.IntegerColumn(QStringLiteral("CurrencyID"), mBaseCurrency);
  // As an account made in the account window: the overview's cash flow counts bank and cash.
  row.BooleanColumn(QStringLiteral("IncludeInCashFlow"), type == Data::kBank || type == Data::kCash);
  mDb.InsertRecordSafe(QStringLiteral("Accounts"), row, false);
  const qint64 id = mDb.LastRowID();
  // More than rows changed: the main windows show the whole file again once it is committed.
  Data::tellWholeFileChanged(mDb, true);
  mAccounts.insert(NameKey(name), id);
  for (const QString& key : {NameKey(name), NameKey(withoutLastFour(name))})
    if (!mParentNames.contains(key)) mParentNames.insert(key, id);
  mAccountTypes.insert(id, int(type));
  mAddedAccounts.insert(id);
  mReport.accountsAdded << mDb.GenerateAccountName(id, false);
}

void Store::addCategory(const QString& name, const QString& parentPath, bool isExpense) {
  mCategories.add(name, parentPath, isExpense);
}

void Store::addSymbolPrice(const QString& symbol, Currency price, const QDate& date) {
  if (price.count() == 0) return;
  mRows.recordPrice(securities().byExactSymbol(symbol), price, date);
}

void Store::writePrices() { mRows.writePrices(); }

qint64 Store::settleCategory(const QString& text) {
  qint64 id = categoryId(text);
  if (id != -1 || text.isEmpty()) return id;
  if (IsAccount(text)) {
    addAccount(inner(text), Data::kBank, QString());
    return categoryId(text);
  }
  return mCategories.settle(text);
}

// ---- Transfer keys -------------------------------------------------------------------------

Store::TransferKey Store::turnedKey(const QString& foldedAccount, Currency amount) {
  return {foldedAccount, -amount.count()};
}

int Store::keyCount(const QString& account, Currency amount, const QDate& date) const {
  const auto it = mTransferKeys.constFind({account.toCaseFolded(), amount.count()});
  if (it == mTransferKeys.constEnd()) return 0;
  const qint64 day = date.toJulianDay();
  int n = 0;
  for (qint64 recorded : *it) n += recorded >= day - 6 && recorded <= day + 6;
  return n;
}

void Store::addMirrorKeys(const TransferKey& key, const QDate& date) {
  mTransferKeys[key].append(date.toJulianDay());
}

bool Store::singleRowIsDuplicate(const Register& reg, QIFRecordState& record, const QDate& date,
                                 qint64 actionCode) {
  if (!IsAccount(record.category)) return false;
  // The amount the other side looks for is the one read, before a trade turns it.
  const Currency read = record.amount;
  const int matches = keyCount(record.category, read, date);
  bool duplicate = false;
  if (matches > 0) {
    if (reg.accountType != Data::kInvestment) {
      duplicate = true;
    } else {
      const qint64 other = categoryId(record.category);
      if (other == -1 || accountType(other) != Data::kInvestment) {
        duplicate = true;
      } else if (actionCode == 0 || actionCode == 1 || actionCode == 4 || actionCode == 5) {
        // A trade between two investment accounts is stored on both sides.
        if (matches % 2 == 1) record.amount = -record.amount;
      } else {
        duplicate = true;
      }
    }
  }
  if (!duplicate) addMirrorKeys(turnedKey(reg.ownKey, read), date);
  return duplicate;
}

bool Store::splitsAreDuplicates(const Register& reg, QIFRecordState& record, const QDate& date) {
  const QString own = u'[' + reg.accountName + u']';
  std::optional<Currency> total;  // the record's new transfer splits, as the other side sees them
  QSet<QString> matched;
  for (qsizetype i = record.splitParts.size() - 1; i >= 0; --i) {
    const QString cat = splitValue(record.splitParts[i], u'C');
    if (!IsAccount(cat)) continue;
    const Currency a = keyAmount(splitValue(record.splitParts[i], u'A'));
    Currency sameAccountSum = a;
    bool sameAccount = false;
    for (qsizetype k = i - 1; k >= 0; --k) {
      if (splitValue(record.splitParts[k], u'C').compare(cat, Qt::CaseInsensitive) != 0) continue;
      sameAccount = true;
      sameAccountSum += keyAmount(splitValue(record.splitParts[k], u'A'));
    }
    bool duplicate = false;
    if (sameAccount) {
      if (keyCount(cat, sameAccountSum, date) > 0) {
        duplicate = true;
        matched.insert(cat.toCaseFolded());
      }
    } else if (keyCount(cat, a, date) > 0) {
      duplicate = true;
    }
    if (matched.contains(cat.toCaseFolded())) duplicate = true;
    if (duplicate) {
      record.splitParts.removeAt(i);
      record.splitTags.removeAt(i);
      record.amount -= a;
      if (record.splitParts.isEmpty()) return true;
      continue;
    }
    if (cat.compare(own, Qt::CaseInsensitive) == 0) {
      for (SplitLine& l : record.splitParts[i])
        if (l.marker == u'C' && l.value == cat) {
          l.value.clear();
          break;
        }
    }
    total = total.value_or(Currency()) - a;
    addMirrorKeys(turnedKey(reg.ownKey, a), date);
  }
  if (total) addMirrorKeys({reg.ownKey, total->count()}, date);
  return false;
}

// ---- Records -------------------------------------------------------------------------------

void Store::storeRecord(Register& reg, QIFRecordState& record, const QDate& date,
                        qint64 actionCode) {
  if (reg.accountId == -1) reg.accountId = accountId(reg.accountName);
  if (reg.ownKey.isEmpty()) reg.ownKey = (u'[' + reg.accountName + u']').toCaseFolded();
  // An account the run found already has its opening balance: reading a file back, or one
  // that gives another figure, must not add a second one.
  if (reg.accountId != -1 && !mAddedAccounts.contains(reg.accountId) && isOpeningRecord(record)) {
    if (const auto held = heldOpening(reg.accountId)) {
      if (*held == record.amount)
        ++mReport.openingsAlreadyHeld;
      else
        mReport.openingsKept.append(
            {mDb.GenerateAccountName(reg.accountId, false), record.amount, *held});
      return;
    }
  }
  const bool duplicate = record.splitParts.isEmpty()
                             ? singleRowIsDuplicate(reg, record, date, actionCode)
                             : splitsAreDuplicates(reg, record, date);
  if (duplicate) return;
  qint64 category = settleCategory(record.category);
  if (mOptions.importFilter) record.cleared = !mSettings.dontClearImportedTransaction;
  if (reg.accountType == Data::kInvestment) {
    storeInvestment(reg, record, date, actionCode, category);
    return;
  }
  if (record.splitParts.size() == 1) {
    const SplitEntry& only = record.splitParts.front();
    if (hasSplitLine(only, u'C')) {
      for (const SplitLine& l : only)
        if (l.marker == u'C') {
          category = categoryId(l.value);
          break;
        }
    }
    record.splitParts.clear();
  }
  storeTransaction(reg, record, date, category);
}

bool Store::isOpeningRecord(const QIFRecordState& record) {
  if (record.memo.compare(QStringView(QIFExport::kOpeningMemo), Qt::CaseInsensitive) == 0)
    return true;
  return record.namesOwnAccount && record.splitParts.isEmpty() &&
         record.payee.compare(u"Opening Balance", Qt::CaseInsensitive) == 0;
}

std::optional<Currency> Store::heldOpening(qint64 accountId) {
  const Currency initial =
      mDb.ReadAccountStart(accountId).value_or(Data::CWDatabase::AccountStart()).initial;
  if (initial.count() != 0) return initial;
  Data::RecordSetPtr rs = mDb.SQLSelectSafe(
      QStringLiteral("SELECT ifnull(Deposit, 0) - ifnull(Withdrawal, 0) AS Amount FROM "
                     "Transactions WHERE AccountID = ? AND Memo = ? COLLATE NOCASE LIMIT 1"),
      {accountId, QString::fromUtf16(QIFExport::kOpeningMemo)});
  if (rs->AfterLastRow()) return std::nullopt;
  return Currency::fromDouble(rs->Field(QStringLiteral("Amount")).DoubleValue());
}

void Store::storeTransaction(const Register& reg, const QIFRecordState& record, const QDate& date,
                             qint64 categoryId) {
  ImportRow row = cashRow(record, date);
  row.categoryId = categoryId;
  storeRow(reg, row);
}

void Store::storeRow(const Register& reg, const ImportRow& row) {
  std::optional<QDateTime> start;
  if (reg.startDate) start = QDateTime(*reg.startDate, QTime(0, 0));
  const ResolveResult r = mRows.store(row, mStatement, reg.accountId, start);
  if (r.outcome == ResolveOutcome::NoPayee)
    throw StoreFailure{QStringLiteral("The payee \"%1\" could not be stored.")
                           .arg(Platform::ReplyExcerpt(row.payee))};
  if (!r.stored()) return;
  ++mReport.stored;
  mReport.noteStoredInto(reg.accountId);
}

// A record of an investment register as a trade: the file names its security by name (else
// symbol), signs its shares itself, names its commission, and its dividends are their size.
void Store::storeInvestment(const Register& reg, const QIFRecordState& record, const QDate& date,
                            qint64 actionCode, qint64 categoryId) {
  ImportRow row;
  row.date = date;
  row.memo = record.memo;
  row.amount = record.amount;
  // No payee; a transfer of the account to itself is none.
  row.categoryId = categoryId == reg.accountId ? 0 : categoryId;
  ImportTrade& trade = row.trade.emplace();
  trade.action = actionCode;
  trade.security = record.securityName;
  trade.securityKey = SecurityKey::NameOrSymbol;
  trade.quantity = record.quantity.toDouble();
  trade.quantityAsGiven = true;
  trade.price = record.price;
  trade.commission = record.commission;
  trade.dividendAsSize = true;
  if (record.price.count() != 0) trade.priceToRecord = record.price;
  trade.status = record.cleared ? RowStatus::Cleared : RowStatus::Uncleared;
  storeRow(reg, row);
}

}  // namespace ImportExport::QIFImport
