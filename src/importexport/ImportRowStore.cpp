/*
 * Stores the rows an importer has read, as cash transactions or as investment trades, with their
 * splits, tags and security prices. route picks the way for each row; both ways build an
 * ImportedTransaction and hand it to an ImportResolver, which decides whether it is new and writes
 * it. Splits and tags follow a cash row's insert, while a trade's columns are added through a
 * callback before its insert. Prices only gather in memory, so writePrices has to be called after
 * the last row and before the caller commits.
 */
#include "importexport/ImportRowStore.h"

#include <cmath>

#include "core/text/NameCompare.h"
#include "data/AccountTypes.h"
#include "data/CWDatabase.h"
#include "data/FileNotice.h"
#include "importexport/ImportCategories.h"
#include "importexport/ImportSecurities.h"
#include "importexport/ImportReading.h"
#include "platform/sqlite/DatabaseRecord.h"
#include "platform/sqlite/SqlValues.h"

namespace ImportExport {

using Platform::Currency;

namespace {

void say(RowSkip* skip, RowSkip why) {
  if (skip) *skip = why;
}

ResolveResult leftOut() {
  ResolveResult r;
  r.outcome = ResolveOutcome::LeftOut;
  return r;
}

}  // namespace

// mCash and, later, mTrades get the same two list pointers, so the ids of cash rows and trades
// land together in storing order.
ImportRowStore::ImportRowStore(Data::CWDatabase& db, ResolverFlags flags, ResolverSettings settings,
                               QList<qint64>* appList, QList<qint64>* runList)
    : mDb(db),
      mFlags(std::move(flags)),
      mSettings(settings),
      mAppList(appList ? appList : &mOwnApp),
      mRunList(runList ? runList : &mOwnRun),
      mCash(db, mFlags, settings, mAppList, mRunList) {}

ImportRowStore::~ImportRowStore() = default;

// The actions listed here must come with a quantity and a price: tradeTransaction turns a row away
// without them, and writeTradeColumns then reads both. 4 and 5 are absent because their share
// columns are optional.
bool ImportRowStore::MovesShares(qint64 action) {
  return action == 0 || action == 1 || action == 3 || action == 10 || action == 11;
}

bool ImportRowStore::intoInvestmentAccount(qint64 accountId) {
  if (accountId != mInvestmentAccount) {
    mInvestmentAccount = accountId;
    mIsInvestmentAccount = mDb.GetAccountType(accountId) == Data::kInvestment;
  }
  return mIsInvestmentAccount;
}

ImportRowStore::Route ImportRowStore::route(const ImportRow& row, const ImportStatement& statement,
                                            qint64 accountId, RowSkip* skip) {
  // Resets skip so that a reason from an earlier row cannot linger. The date and amount are
  // checked here once; the code behind the Cash and Trade routes dereferences both.
  say(skip, RowSkip::None);
  if (!row.date) {
    say(skip, RowSkip::Undated);
    return Route::LeftOut;
  }
  if (!row.amount) {
    say(skip, RowSkip::Unreadable);
    return Route::LeftOut;
  }
  // A trade in an account of another type is stored as a plain cash row, unless the statement
  // takes trades anywhere.
  if (row.trade && (statement.tradesInAnyAccount || intoInvestmentAccount(accountId)))
    return Route::Trade;
  return Route::Cash;
}

ResolveResult ImportRowStore::store(const ImportRow& row, const ImportStatement& statement,
                                    qint64 accountId, const std::optional<QDateTime>& startDate,
                                    RowSkip* skip) {
  switch (route(row, statement, accountId, skip)) {
    case Route::LeftOut:
      return leftOut();
    case Route::Trade:
      return storeTrade(row, *row.trade, statement, accountId, startDate, skip);
    case Route::Cash:
      break;
  }
  const ResolveResult r = mCash.resolve(cashTransaction(row, statement), accountId, startDate);
  if (r.stored()) {
    linkTags(row.tags, QStringLiteral("TransactionID"), r.transactionId);
    writeSplits(row, r.transactionId);
  }
  return r;
}

bool ImportRowStore::wouldStore(const ImportRow& row, const ImportStatement& statement,
                                qint64 accountId, const std::optional<QDateTime>& startDate) {
  switch (route(row, statement, accountId, nullptr)) {
    case Route::LeftOut:
      return false;
    case Route::Cash:
      // The false leaves a category text unsettled; the tests behind this answer do not read the
      // category.
      return mCash.wouldStore(cashTransaction(row, statement, false), accountId, startDate);
    case Route::Trade:
      break;
  }
  // Stays null when tradeTransaction returns nothing, so the test of t must come first in the
  // return below.
  ImportResolver* resolver = nullptr;
  const std::optional<ImportedTransaction> t =
      tradeTransaction(row, *row.trade, statement, nullptr, false, resolver);
  // A kind that moves no shares or cash is left out as its columns are written.
  return t && row.trade->action != -1 && resolver->wouldStore(*t, accountId, startDate);
}

ImportedTransaction ImportRowStore::cashTransaction(const ImportRow& row,
                                                    const ImportStatement& statement,
                                                    bool settleCategory) {
  ImportedTransaction t;
  t.date = *row.date;
  t.number = row.number;
  t.payee = row.payee;
  t.memo = row.memo;
  t.amount = *row.amount;
  t.unsignedAmounts = statement.unsignedAmounts;
  // An id the reader settled wins over the category text, even when it is -1.
  if (row.categoryId)
    t.categoryId = *row.categoryId;
  else if (!row.category.isEmpty() && settleCategory)
    t.categoryId = settle(row.category);
  t.fallbackCategoryId = row.fallbackCategoryId;
  t.cleared = row.status == RowStatus::Cleared;
  t.onlineId = row.onlineId;
  t.hasSplitLines = !row.splits.isEmpty();
  return t;
}

qint64 ImportRowStore::settle(const QString& category) {
  // A caller's mSettle replaces the built-in lookup entirely; otherwise the categories are loaded
  // at the first text to settle, then reused.
  if (mSettle) return mSettle(category);
  if (!mCategories) {
    mCategories = std::make_unique<ImportCategories>(mDb);
    mCategories->load();
  }
  return mCategories->settle(category);
}

void ImportRowStore::writeSplits(const ImportRow& row, qint64 transactionId) {
  for (const ImportSplitLine& line : row.splits) {
    // An empty text and one that settles to -1 are both stored as 0.
    qint64 category = line.category.isEmpty() ? 0 : settle(line.category);
    if (category == -1) category = 0;
    Platform::DatabaseRecord out;
    out.Column(QStringLiteral("Memo"), line.memo);
    out.IntegerColumn(QStringLiteral("CategoryID"), category);
    if (line.amount.count() <= 0)
      out.DoubleColumn(QStringLiteral("Withdrawal"), (-line.amount).toDouble());
    else
      out.DoubleColumn(QStringLiteral("Deposit"), line.amount.toDouble());
    out.IntegerColumn(QStringLiteral("TransactionID"), transactionId);
    mDb.InsertRecordSafe(QStringLiteral("Splits"), out, false);
    // The split's id is read as an argument, before linkTags inserts rows of its own and LastRowID
    // moves on.
    linkTags(line.tags, QStringLiteral("SplitID"), mDb.LastRowID());
  }
}

qint64 ImportRowStore::tagId(const QString& name) {
  // Cached under the name's key, so spellings with the same key share one tag, found or added
  // under the first spelling met.
  const QString key = Text::NameKey(name);
  if (const auto it = mTags.constFind(key); it != mTags.constEnd()) return *it;
  qint64 id = mDb.GetTagID(name);
  if (id == -1) id = mDb.AddTagToDB(name, false);
  mTags.insert(key, id);
  return id;
}

void ImportRowStore::linkTags(const QStringList& names, const QString& column, qint64 id) {
  for (const QString& name : names) {
    const qint64 tag = tagId(name);
    if (tag == -1) continue;
    Platform::DatabaseRecord out;
    out.IntegerColumn(QStringLiteral("TagID"), tag);
    out.IntegerColumn(column, id);
    mDb.InsertRecordSafe(QStringLiteral("TransactionTags"), out, false);
  }
}

ImportSecurities& ImportRowStore::securities() {
  // mSecurityDay is handed over at the first use, so it has to be set before a trade needs a
  // security.
  if (!mSecurities) mSecurities = std::make_unique<ImportSecurities>(mDb, mSecurityDay);
  return *mSecurities;
}

void ImportRowStore::recordPrice(qint64 securityId, Currency price, const QDate& date) {
  // The stored history is read once per security, however many trades it has; later prices are
  // added to the copy in mPrices.
  auto it = mPrices.find(securityId);
  if (it == mPrices.end()) {
    PriceHistory h;
    h.history = mDb.SelectValue(QStringLiteral("SELECT PriceHistory FROM Investments WHERE ID = ?"),
                                {securityId})
                    .toString();
    // Each entry has the form day=price, and the history need not be in date order, so all are
    // compared. Comparing as text finds the latest because the day comes first, which relies on
    // day texts that sort by date. The empty piece after the last semicolon never wins.
    for (const QString& entry : h.history.split(u';'))
      if (entry > h.latest) h.latest = entry;
    it = mPrices.insert(securityId, h);
  }
  // The entry goes at the end of the history; one of a later day sets the current price.
  const QString entry = Platform::sqlDate(date) + u'=' + amountKeyText(price);
  it->history += entry + u';';
  if (entry > it->latest) it->latest = entry;
}

void ImportRowStore::writePrices() {
  for (auto it = mPrices.cbegin(); it != mPrices.cend(); ++it) {
    const QStringList latest = it->latest.split(u'=');
    const Currency price = readAmount(latest.value(1), QChar(u'.')).value_or(Currency());
    mDb.SQLExecuteSafe(
        QStringLiteral(
            "UPDATE Investments SET PriceHistory = ?, PriceDate = ?, Price = ? WHERE ID = ?"),
        {it->history, latest.value(0), price.toDouble(), it.key()}, Data::CommitFlag::No);
  }
  // Gives one notice for the whole batch, and none without prices. The clearing below makes a
  // second call do nothing and a later recordPrice read the history afresh.
  if (!mPrices.isEmpty()) Data::tellWholeFileChanged(mDb, true);
  mPrices.clear();
}

std::optional<qint64> ImportRowStore::securityOf(const ImportTrade& trade, bool withSymbol,
                                                 bool add) {
  // With add false a security is only looked for, as the known-id test needs; add true is for a
  // row being written and may create one.
  ImportSecurities& s = securities();
  switch (trade.securityKey) {
    case SecurityKey::Symbol:
      if (trade.security.isEmpty() && !trade.securityUniqueId.isEmpty())
        return add ? s.byUniqueId(trade.securityUniqueId, trade.securityName)
                   : s.existingByUniqueId(trade.securityUniqueId, trade.securityName);
      return add ? s.bySymbol(trade.security) : s.existingBySymbol(trade.security);
    case SecurityKey::SymbolOrNone:
      if (trade.security.isEmpty()) return std::nullopt;
      return add ? s.bySymbol(trade.security) : s.existingBySymbol(trade.security);
    case SecurityKey::NameOrSymbol:
      // No importer that weighs held rows names its securities so.
      if (add) return s.byNameOrSymbol(trade.security, withSymbol);
      break;
  }
  return std::nullopt;
}

std::optional<ImportedTransaction> ImportRowStore::tradeTransaction(
    const ImportRow& row, const ImportTrade& trade, const ImportStatement& statement,
    RowSkip* skip, bool settleCategory, ImportResolver*& resolver) {
  // Checked before a resolver is chosen, so a trade without its share numbers is left out before
  // its category is settled.
  if (MovesShares(trade.action) && (!trade.quantity || !trade.price)) {
    say(skip, RowSkip::Unreadable);
    return std::nullopt;
  }
  ImportedTransaction t;
  resolver = &mCash;
  // Trades stored as rows go through mCash with payee, filters and category; the others use the
  // investment preset and carry no payee and no number.
  if (statement.tradesAsRows) {
    t = cashTransaction(row, statement, settleCategory);
  } else {
    if (!mTrades)
      mTrades = std::make_unique<ImportResolver>(mDb, mFlags.forInvestmentRows(), mSettings,
                                                 mAppList, mRunList);
    resolver = mTrades.get();
    t.date = *row.date;
    // The investment preset has no text rules: the memo's entities are undone here.
    t.memo = mFlags.ofxTextRules ? StripHtml(row.memo) : row.memo;
    t.amount = *row.amount;
    // No payee, so no remembered category: the one the reader settled, else none.
    t.categoryId = row.categoryId && *row.categoryId != -1 ? *row.categoryId : 0;
    t.onlineId = row.onlineId;
  }
  t.cleared = trade.status == RowStatus::Cleared;
  t.investmentAction = trade.action;
  // Holds trade by reference, so the row must outlive the resolve or wouldStore call that gets t.
  t.existingSecurity = [this, &trade] {
    // Cash in and out name no security.
    if (trade.action == 6 || trade.action == 7) return std::optional<qint64>();
    return securityOf(trade, true, false);
  };
  return t;
}

ResolveResult ImportRowStore::storeTrade(const ImportRow& row, const ImportTrade& trade,
                                         const ImportStatement& statement, qint64 accountId,
                                         const std::optional<QDateTime>& startDate, RowSkip* skip) {
  ImportResolver* resolver = nullptr;
  std::optional<ImportedTransaction> t =
      tradeTransaction(row, trade, statement, skip, true, resolver);
  if (!t) return leftOut();
  // The investment columns, for a row that is new and dated on or after the start.
  t->extraColumns = [&](Platform::DatabaseRecord& out) {
    // The resolver calls this after its start-date and known-id tests, so UnknownAction is
    // reported only for a row that passed them.
    if (trade.action == -1) {
      say(skip, RowSkip::UnknownAction);
      return false;
    }
    writeTradeColumns(out, row, trade, statement);
    return true;
  };
  return resolver->resolve(*t, accountId, startDate);
}

void ImportRowStore::writeTradeColumns(Platform::DatabaseRecord& out, const ImportRow& row,
                                       const ImportTrade& trade, const ImportStatement& statement) {
  const qint64 action = trade.action;
  const Currency total = *row.amount;
  // With a start date, setColumns wrote the day with a midnight time; this puts the day alone in
  // its place.
  if (statement.tradeDaysOnly) out.DateColumn(QStringLiteral("TransactionDate"), *row.date);
  if (!statement.tradesAsRows) out.NullColumn(QStringLiteral("Number"));
  out.BooleanColumn(QStringLiteral("InvestmentTransaction"), true);
  out.IntegerColumn(QStringLiteral("InvestmentAction"), action);
  // Cash in and out name no security.
  const qint64 security = action == 6 || action == 7 ? -1 : securityOf(trade, true).value_or(-1);
  if (security != -1) out.IntegerColumn(QStringLiteral("InvestmentID"), security);
  if (trade.priceToRecord && !trade.security.isEmpty())
    recordPrice(security != -1 ? security : securityOf(trade, false).value_or(-1),
                *trade.priceToRecord, *row.date);
  if (action == 2) {
    const Currency size = total.count() < 0 ? -total : total;
    out.DoubleColumn(QStringLiteral("InvestmentDividend"),
                     (trade.dividendAsSize ? size : total).toDouble());
  }
  // A short sale and a cover move shares too, where the source gives them: without them the
  // holdings would lose them.
  const bool shortOrCover = action == 4 || action == 5;
  // Past this line quantity and price are both present: tradeTransaction refused share-moving
  // trades without them, and 4 and 5 are tested here.
  if (!MovesShares(action) && !(shortOrCover && trade.quantity && trade.price)) return;
  const double shares = trade.quantityAsGiven ? *trade.quantity : std::fabs(*trade.quantity);
  const Currency unitPrice = *trade.price;
  out.DoubleColumn(QStringLiteral("InvestmentQuantity"), shares);
  out.DoubleColumn(QStringLiteral("InvestmentPrice"), unitPrice.toDouble());
  // The fee the source names, else what the total holds beyond the shares' worth.
  Currency fee;
  if (trade.commission || trade.fees) {
    // Either part may be missing and counts as 0: a commission of 9.95 alone gives a fee of 9.95.
    fee = trade.commission.value_or(Currency()) + trade.fees.value_or(Currency());
  } else {
    // A buy pays the shares' worth and the fee; a sale brings their worth less the fee.
    const Currency worth = Currency::fromDouble(std::fabs(shares * unitPrice.toDouble()));
    const Currency magnitude = total.count() < 0 ? -total : total;
    // 10 shares at 12.50 are worth 125: a buy with a total of -130 gives 130 - 125 = 5, and a sale
    // that brings 120 gives 125 - 120 = 5.
    fee = action == 1 || action == 4 ? worth - magnitude : magnitude - worth;
    // A sale that brings 126 for the same shares would give -1; the fee is then 0.
    if (fee.count() < 0) fee = Currency();
  }
  out.DoubleColumn(QStringLiteral("InvestmentFee"), fee.toDouble());
}

}  // namespace ImportExport
