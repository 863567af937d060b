/*
 * Turns one imported transaction into a Transactions row, or into an outcome that says why none
 * was written. resolve first runs admit, which may rewrite the record and drop it for its date or
 * a known online id, then settles the payee before the category, because the remembered category
 * is looked up by payee, and writes the row last. wouldStore stops after admit, so it foresees
 * neither NoPayee nor LeftOut. Caches, matcher and stored ids carry over from record to record, so
 * the records of one run belong in one resolver.
 */
#include "importexport/ImportResolver.h"

#include "data/CWDatabase.h"
#include "platform/sqlite/SqlValues.h"

namespace ImportExport {

// With fromBank false no filters run and stored ids go to neither list; csv leaves addToRunList at
// its default, so its rows still reach the run's list.
ResolverFlags ResolverFlags::qif(bool fromBank) {
  ResolverFlags f;
  f.applyFilters = fromBank;
  f.filterCategoryOnlyWhenNone = true;
  f.ownAccountRuleBeforeFilters = true;
  f.savePayeeMemory = true;
  f.addToRunList = fromBank;
  f.addToAppList = fromBank;
  return f;
}

ResolverFlags ResolverFlags::csv(bool fromBank) {
  ResolverFlags f;
  f.applyFilters = fromBank;
  f.filterCategoryOnlyWhenNone = true;
  f.addToAppList = fromBank;
  return f;
}

// filterCategoryOnlyWhenNone stays false, so what the filter lookup returns replaces the category
// a record brings.
ResolverFlags ResolverFlags::ofx() {
  ResolverFlags f;
  f.ofxTextRules = true;
  f.markDownloaded = true;
  f.knownIds = MatcherProfile::ofx();
  f.weighHeldRows = true;
  return f;
}

ResolverFlags ResolverFlags::aggregator() {
  ResolverFlags f;
  f.markDownloaded = true;
  f.fallbackCategory = true;
  f.knownIds = MatcherProfile::aggregator();
  f.knownIdsByAmount = false;
  return f;
}

ResolverFlags ResolverFlags::forInvestmentRows() const {
  ResolverFlags f = *this;
  f.applyFilters = false;
  f.savePayeeMemory = false;
  f.ofxTextRules = false;
  f.knownIdsByAmount = false;
  f.addToRunList = true;
  return f;
}

QString StripHtml(const QString& text) {
  // Most texts hold no character reference at all, though many an "&".
  qsizetype amp = text.indexOf(u'&');
  // Steps over each "&" that no "#" follows: "AT&T" ends the search with -1 and comes back
  // unchanged.
  while (amp >= 0 && (amp + 1 >= text.size() || text[amp + 1] != u'#'))
    amp = text.indexOf(u'&', amp + 1);
  if (amp < 0) return text;
  QString out = text;
  out.replace(QStringLiteral("&#39;"), QStringLiteral("'"));
  // Coming second, this pass decodes one level only: "&#38;#39;" becomes "&#39;" and stays so,
  // where the other order would give an apostrophe.
  out.replace(QStringLiteral("&#38;"), QStringLiteral("&"));
  return out;
}

namespace {

// The columns of an imported row, by their place in ImportResolver::columnNames().
enum Column { Date, Number, Payee, Category, Withdrawal, Deposit, Rate, Memo, Status, Status2,
              Account, OnlineId, Downloaded };

// The two writers of a row, by column place.
struct RecordRow {
  Platform::DatabaseRecord& record;
  const QStringList& names;
  void setText(int c, const QString& v) { record.Column(names[c], v); }
  void setInteger(int c, qint64 v) { record.IntegerColumn(names[c], v); }
  void setDouble(int c, double v) { record.DoubleColumn(names[c], v); }
  void setNull(int c) { record.NullColumn(names[c]); }
};
struct InserterRow {
  Platform::RowInserter& row;
  void setText(int c, const QString& v) { row.setText(c, v); }
  void setInteger(int c, qint64 v) { row.setInteger(c, v); }
  void setDouble(int c, double v) { row.setDouble(c, v); }
  void setNull(int c) { row.setNull(c); }
};

// Every column the resolver writes, for both writers.
template <class Row>
void setColumns(Row& row, const ImportedTransaction& t, qint64 payee, qint64 category,
                bool status2, qint64 accountId, bool withOnlineId, bool markDownloaded) {
  // A time is present when the format gave one or when admit set midnight for a start date; the
  // column then holds a date with a time, not a day alone.
  if (t.time) {
    const QDateTime at(t.date, *t.time);
    if (at.isValid()) row.setText(Date, Platform::sqlDateTime(at));
    else row.setNull(Date);
  } else if (t.date.isValid()) {
    row.setText(Date, Platform::sqlDate(t.date));
  } else {
    row.setNull(Date);
  }
  row.setText(Number, t.number);
  row.setInteger(Payee, payee);
  if (!t.hasSplitLines) row.setInteger(Category, category);
  // Zero counts as a withdrawal, so one of the two columns is set for each row: -12.50 gives
  // Withdrawal 12.5, and 12.50 gives Deposit 12.5.
  if (t.amount.count() <= 0) row.setDouble(Withdrawal, (-t.amount).toDouble());
  else row.setDouble(Deposit, t.amount.toDouble());
  if (t.rate != 0) row.setDouble(Rate, t.rate);
  row.setText(Memo, t.memo);
  row.setInteger(Status, t.cleared ? 1 : 0);
  row.setInteger(Status2, status2 ? 1 : 0);
  row.setInteger(Account, accountId);
  if (withOnlineId) row.setText(OnlineId, t.onlineId);
  if (markDownloaded) row.setInteger(Downloaded, 1);
}

}  // namespace

ImportResolver::ImportResolver(Data::CWDatabase& db, ResolverFlags flags,
                               ResolverSettings settings, QList<qint64>* appList,
                               QList<qint64>* runList)
    : mDb(db),
      mFlags(std::move(flags)),
      mSettings(settings),
      mAppList(appList ? appList : &mAppIds),
      mRunList(runList ? runList : &mNewIds),
      mPayees(db) {
  if (mFlags.knownIds) mMatcher.emplace(mDb, *mFlags.knownIds);
  // The order must match the Column enum, since both writers go by position. The online id keeps
  // its place even with an empty name, so that Downloaded keeps its index; resolve fills that
  // place only when knownIds is set.
  mColumnNames = {QStringLiteral("TransactionDate"), QStringLiteral("Number"),
                  QStringLiteral("PayeeID"),         QStringLiteral("CategoryID"),
                  QStringLiteral("Withdrawal"),      QStringLiteral("Deposit"),
                  QStringLiteral("Rate"),            QStringLiteral("Memo"),
                  QStringLiteral("Status"),          QStringLiteral("Status2"),
                  QStringLiteral("AccountID"),
                  mFlags.knownIds ? mFlags.knownIds->ownIdColumn : QString(),
                  QStringLiteral("PlaidTransactionID")};
}

// The order matters: the text rules can turn the amount's sign, and the known-id test may compare
// that amount. The changes to t stay for the caller to store.
std::optional<ResolveOutcome> ImportResolver::admit(ImportedTransaction& t, qint64 accountId,
                                                    const std::optional<QDateTime>& startDate,
                                                    bool& sharedId) {
  // 1. Start date.
  if (startDate) {
    // The comparison is with midnight: a start of 5 March 10:00 leaves out a record of 5 March,
    // while a start of 5 March 00:00 keeps it.
    t.time = QTime(0, 0);
    if (*startDate > QDateTime(t.date, *t.time)) return ResolveOutcome::BeforeStartDate;
  }

  // 2. The OFX texts.
  if (mFlags.ofxTextRules) {
    t.payee = StripHtml(t.payee);
    t.memo = StripHtml(t.memo);
    if (t.payee.isEmpty() && !t.memo.isEmpty()) {
      t.payee = t.memo;
      t.memo.clear();
    }
    // A "DEBIT" of 25.00 becomes -25.00; an amount already below zero is not turned again.
    if (t.unsignedAmounts && t.number.compare(u"debit", Qt::CaseInsensitive) == 0 &&
        t.amount.count() > 0)
      t.amount = -t.amount;
    // A "credit" below zero takes money out, so its label changes and the amount keeps its sign.
    if (t.number.compare(u"credit", Qt::CaseInsensitive) == 0 && t.amount.count() < 0)
      t.number = QStringLiteral("Debit");
  }

  // 3. Already stored by an earlier import.
  if (alreadyStored(t, accountId, sharedId)) return ResolveOutcome::AlreadyStored;
  return std::nullopt;
}

bool ImportResolver::wouldStore(ImportedTransaction t, qint64 accountId,
                                const std::optional<QDateTime>& startDate) {
  bool sharedId = false;
  return !admit(t, accountId, startDate, sharedId);
}

ResolveResult ImportResolver::resolve(ImportedTransaction t, qint64 accountId,
                                      const std::optional<QDateTime>& startDate) {
  ResolveResult r;
  bool sharedId = false;
  if (const std::optional<ResolveOutcome> out = admit(t, accountId, startDate, sharedId)) {
    r.outcome = *out;
    return r;
  }

  // 4. Filters.
  qint64 category = t.categoryId;
  // Clearing the account's own id here lets a filter supply a category, since with
  // filterCategoryOnlyWhenNone the filters are asked for one only at -1.
  if (mFlags.ownAccountRuleBeforeFilters && category == accountId) category = -1;
  qint64 payee = -1;
  if (mFlags.applyFilters) {
    if (!mFilters) mFilters = std::make_unique<ImportFilters>(mDb);
    payee = mFilters->lookup(t.payee, t.memo, false, true);
    if (!mFlags.filterCategoryOnlyWhenNone || category == -1)
      category = mFilters->lookup(t.payee, t.memo, true, false);
  }

  // 5. Payee.
  if (t.payee.isEmpty()) {
    // An empty payee text gives 0 even where a filter named a payee.
    payee = 0;
  } else if (payee == -1) {
    payee = mPayees.findOrAdd(t.payee);
    // A payee made just now remembers no category.
    if (payee != -1 && mPayees.added()) mRememberedCategories.insert(payee, -1);
  }
  if (payee == -1) {
    r.outcome = ResolveOutcome::NoPayee;
    return r;
  }

  // 6. Remembered category.
  if (category == -1 && !mSettings.dontCategorizeImportedTransactions) {
    // Only -1 gets here: a caller that passes 0 has settled on no category and gets neither the
    // remembered nor the fallback one.
    category = rememberedCategory(payee);
    if (category == -1 && mFlags.fallbackCategory) category = t.fallbackCategoryId;
  }

  // 7. Own account.
  if (category == accountId) category = -1;
  // Up to here -1 means none; the row stores 0. The own-account test follows the lookups because a
  // filter or the payee's memory can name that account too.
  if (category == -1) category = 0;
  // Comparing with the cached value skips the write when nothing changes. The hash must change
  // along with the database, or the next record of this payee would get the old category.
  if (mFlags.savePayeeMemory && category != 0 && payee != 0 && rememberedCategory(payee) != category) {
    mDb.SaveLastPayeeCategoryToDB(payee, category);
    mRememberedCategories.insert(payee, category);
  }

  // 8-9. The row: one list of columns, written through the record when the caller adds
  // columns of its own, else through the run's prepared statement.
  const bool withOnlineId = mFlags.knownIds && !t.onlineId.isEmpty() &&
                            t.onlineId.compare(u"none", Qt::CaseInsensitive) != 0;
  const bool status2 = t.cleared && isAccount(category);
  if (t.extraColumns) {
    Platform::DatabaseRecord record;
    RecordRow row{record, columnNames()};
    setColumns(row, t, payee, category, status2, accountId, withOnlineId, mFlags.markDownloaded);
    // Runs after setColumns so that the caller's columns can replace the row's own; false ends
    // here, before the insert and the lists.
    if (!t.extraColumns(record)) {
      r.outcome = ResolveOutcome::LeftOut;
      return r;
    }
    mDb.InsertRecordSafe(QStringLiteral("Transactions"), record, false);
  } else {
    if (!mRows)
      mRows = std::make_unique<Platform::RowInserter>(mDb, QStringLiteral("Transactions"),
                                                      columnNames());
    InserterRow row{*mRows};
    setColumns(row, t, payee, category, status2, accountId, withOnlineId, mFlags.markDownloaded);
    mDb.InsertRowSafe(*mRows);
  }
  if (mMatcher && mFlags.knownIds && !t.onlineId.isEmpty()) mMatcher->noteStored(t.onlineId, accountId);

  // 10. The lists.
  r.transactionId = mDb.LastRowID();
  r.payeeId = payee;
  r.categoryId = category;
  r.sharedOnlineId = sharedId;
  if (mFlags.weighHeldRows) mStoredHere.insert(r.transactionId);
  if (mFlags.addToRunList) *mRunList << r.transactionId;
  if (mFlags.addToAppList) *mAppList << r.transactionId;
  return r;
}

bool ImportResolver::alreadyStored(const ImportedTransaction& t, qint64 accountId, bool& sharedId) {
  if (!mMatcher) return false;
  const std::optional<Platform::Currency> amount =
      mFlags.knownIdsByAmount ? std::optional<Platform::Currency>(t.amount) : std::nullopt;
  if (!mFlags.weighHeldRows) return mMatcher->isKnown(t.onlineId, accountId, amount);
  const QList<HeldRow> held = mMatcher->heldRows(t.onlineId, accountId, amount, mStoredHere);
  if (held.isEmpty()) return false;
  IncomingRecord incoming{t.investmentAction, std::nullopt};
  // The security is looked up only after a row with this id was found, and only for a record that
  // has an action.
  if (incoming.action && t.existingSecurity) incoming.security = t.existingSecurity();
  for (const HeldRow& row : held)
    if (IsSameBankRow(row, incoming)) return true;
  sharedId = true;
  return false;
}

qint64 ImportResolver::rememberedCategory(qint64 payeeId) {
  if (const auto it = mRememberedCategories.constFind(payeeId); it != mRememberedCategories.constEnd())
    return *it;
  const qint64 category = mDb.GetLastPayeeCategoryId(payeeId);
  // A -1 is cached too, so a payee without a remembered category is asked about once.
  mRememberedCategories.insert(payeeId, category);
  return category;
}

bool ImportResolver::isAccount(qint64 id) {
  if (const auto it = mIsAccount.constFind(id); it != mIsAccount.constEnd()) return *it;
  const bool account = mDb.IsAccountId(id);
  mIsAccount.insert(id, account);
  return account;
}

}  // namespace ImportExport
