#include "importexport/ImportRowStore.h"

#include <cmath>

#include "core/text/NameCompare.h"
#include "data/CWDatabase.h"
#include "importexport/ImportCategories.h"
#include "importexport/ImportSecurities.h"
#include "platform/sqlite/DatabaseRecord.h"

namespace ImportExport {

using Platform::Currency;

namespace {

constexpr qint64 kInvestmentAccount = 6;

void say(RowSkip* skip, RowSkip why) {
  if (skip) *skip = why;
}

ResolveResult leftOut() {
  ResolveResult r;
  r.outcome = ResolveOutcome::LeftOut;
  return r;
}

}  // namespace

ImportRowStore::ImportRowStore(Data::CWDatabase& db, ResolverFlags flags, ResolverSettings settings,
                               QList<qint64>* appList, QList<qint64>* runList)
    : mDb(db),
      mFlags(std::move(flags)),
      mSettings(settings),
      mAppList(appList ? appList : &mOwnApp),
      mRunList(runList ? runList : &mOwnRun),
      mCash(db, mFlags, settings, mAppList, mRunList) {}

ImportRowStore::~ImportRowStore() = default;

bool ImportRowStore::MovesShares(qint64 action) {
  return action == 0 || action == 1 || action == 3 || action == 10 || action == 11;
}

bool ImportRowStore::intoInvestmentAccount(qint64 accountId) {
  if (accountId != mInvestmentAccount) {
    mInvestmentAccount = accountId;
    mIsInvestmentAccount = mDb.GetAccountType(accountId) == kInvestmentAccount;
  }
  return mIsInvestmentAccount;
}

ResolveResult ImportRowStore::store(const ImportRow& row, const ImportStatement& statement,
                                    qint64 accountId, const std::optional<QDateTime>& startDate,
                                    RowSkip* skip) {
  say(skip, RowSkip::None);
  if (!row.date) {
    say(skip, RowSkip::Undated);
    return leftOut();
  }
  if (!row.amount) {
    say(skip, RowSkip::Unreadable);
    return leftOut();
  }
  if (row.trade && intoInvestmentAccount(accountId))
    return storeTrade(row, *row.trade, accountId, startDate, skip);

  ImportedTransaction t;
  t.date = *row.date;
  t.number = row.number;
  t.payee = row.payee;
  t.memo = row.memo;
  t.amount = *row.amount;
  t.unsignedAmounts = statement.unsignedAmounts;
  if (row.categoryId)
    t.categoryId = *row.categoryId;
  else if (!row.category.isEmpty())
    t.categoryId = settle(row.category);
  t.cleared = row.status == RowStatus::Cleared;
  t.onlineId = row.onlineId;
  t.hasSplitLines = !row.splits.isEmpty();
  const ResolveResult r = mCash.resolve(t, accountId, startDate);
  if (r.stored()) {
    linkTags(row.tags, QStringLiteral("TransactionID"), r.transactionId);
    writeSplits(row, r.transactionId);
  }
  return r;
}

qint64 ImportRowStore::settle(const QString& category) {
  if (mSettle) return mSettle(category);
  if (!mCategories) {
    mCategories = std::make_unique<ImportCategories>(mDb);
    mCategories->load();
  }
  return mCategories->settle(category);
}

void ImportRowStore::writeSplits(const ImportRow& row, qint64 transactionId) {
  for (const ImportSplitLine& line : row.splits) {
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
    linkTags(line.tags, QStringLiteral("SplitID"), mDb.LastRowID());
  }
}

qint64 ImportRowStore::tagId(const QString& name) {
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

ResolveResult ImportRowStore::storeTrade(const ImportRow& row, const ImportTrade& trade,
                                         qint64 accountId,
                                         const std::optional<QDateTime>& startDate, RowSkip* skip) {
  const qint64 action = trade.action;
  if (MovesShares(action) && (!trade.quantity || !trade.price)) {
    say(skip, RowSkip::Unreadable);
    return leftOut();
  }
  if (!mTrades)
    mTrades = std::make_unique<ImportResolver>(mDb, mFlags.forInvestmentRows(), mSettings, mAppList,
                                               mRunList);
  if (!mSecurities) mSecurities = std::make_unique<ImportSecurities>(mDb);
  const Currency total = *row.amount;
  ImportedTransaction t;
  t.date = *row.date;
  t.memo = StripHtml(row.memo);
  t.amount = total;
  t.categoryId = 0;  // no payee, no category
  t.cleared = true;  // a trade the institution reports has settled
  t.onlineId = row.onlineId;
  // The action, the security and the investment columns, for a row that is new and dated on or
  // after the start.
  t.extraColumns = [&](Platform::DatabaseRecord& out) {
    if (action == -1) {
      say(skip, RowSkip::UnknownAction);
      return false;
    }
    out.NullColumn(QStringLiteral("Number"));
    if (action != 6 && action != 7)
      out.IntegerColumn(QStringLiteral("InvestmentID"), mSecurities->bySymbol(trade.security));
    out.IntegerColumn(QStringLiteral("InvestmentAction"), action);
    if (action == 2) out.DoubleColumn(QStringLiteral("InvestmentDividend"), total.toDouble());
    if (MovesShares(action)) {
      // The action says which way the shares go: the quantity is their number.
      const double shares = std::fabs(*trade.quantity);
      const Currency unitPrice = *trade.price;
      out.DoubleColumn(QStringLiteral("InvestmentQuantity"), shares);
      out.DoubleColumn(QStringLiteral("InvestmentPrice"), unitPrice.toDouble());
      // The fee the source names, else what the total holds beyond the shares' worth.
      Currency fee;
      if (trade.commission || trade.fees) {
        fee = trade.commission.value_or(Currency()) + trade.fees.value_or(Currency());
      } else {
        // A buy pays the shares' worth and the fee; a sale brings their worth less the fee.
        const Currency worth = Currency::fromDouble(std::fabs(shares * unitPrice.toDouble()));
        const Currency magnitude = total.count() < 0 ? -total : total;
        fee = action == 1 ? worth - magnitude : magnitude - worth;
        if (fee.count() < 0) fee = Currency();
      }
      out.DoubleColumn(QStringLiteral("InvestmentFee"), fee.toDouble());
    }
    out.BooleanColumn(QStringLiteral("InvestmentTransaction"), true);
    return true;
  };
  return mTrades->resolve(t, accountId, startDate);
}

}  // namespace ImportExport
