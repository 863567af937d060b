// The one step from an imported transaction's values to its Transactions row, shared by every
// importer: the start-date cut, the OFX text rules, the known-id test, import filters, the
// payee, the remembered category, the own-account rule, Status and Status2, and the row. The
// flags carry the importers' differences. It writes inside the driver's transaction and never
// begins, commits or rolls back.
#pragma once

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

#include "data/PayeeNames.h"
#include "importexport/DuplicateMatcher.h"
#include "importexport/ImportFilters.h"
#include "platform/currency/Currency.h"
#include "platform/sqlite/DatabaseRecord.h"
#include "platform/sqlite/RowInserter.h"

namespace Data {
class CWDatabase;
}

namespace ImportExport {

// An empty payee text is payee 0 for every importer; the aggregator's records put the memo in
// its place before, and the reversed amounts of its accounts are the store's.
struct ResolverFlags {
  bool applyFilters = true;
  bool filterCategoryOnlyWhenNone = false;  // QIF, CSV: only when the record has none
  bool ownAccountRuleBeforeFilters = false;  // QIF
  bool savePayeeMemory = false;              // QIF
  bool ofxTextRules = false;       // entities of the payee and memo, memo as payee, debit/credit
  bool markDownloaded = false;     // PlaidTransactionID 1
  bool fallbackCategory = false;   // the record's own category after the remembered one
  // Stage K before storing, and the column the online id is stored in.
  std::optional<MatcherProfile> knownIds;
  bool knownIdsByAmount = true;  // else the id alone says "already stored"
  // A held row is weighed (IsSameBankRow), not only its id: a row of the same run, or a trade
  // of another action or security, is stored all the same.
  bool weighHeldRows = false;
  // Where a stored row's id goes: the run's list (its duplicates check, the caller's report)
  // and the application's list of imported rows.
  bool addToRunList = true;
  bool addToAppList = true;

  static ResolverFlags qif(bool fromBank);
  static ResolverFlags csv(bool fromBank);
  static ResolverFlags ofx();
  static ResolverFlags aggregator();
  // The same importer's investment rows (QIF, OFX): no filters, no payee memory and no text
  // rules (the caller gives no payee and sets the category), the known-id test without amounts;
  // every one is in the run's list.
  ResolverFlags forInvestmentRows() const;
};

struct ResolverSettings {
  bool dontCategorizeImportedTransactions = false;
};

struct ImportedTransaction {
  QDate date;
  std::optional<QTime> time;  // only where the format has one
  QString number;
  QString payee;
  QString memo;
  Platform::Currency amount;  // > 0 into the account
  // OFX: the statement writes no signs, so a "debit" above zero goes out; where its amounts
  // carry both signs the bank's own sign stands.
  bool unsignedAmounts = true;
  qint64 categoryId = -1;     // -1 none
  qint64 fallbackCategoryId = -1;
  double rate = 0;
  bool cleared = false;
  QString onlineId;
  bool hasSplitLines = false;  // the caller writes them; the row then has no CategoryID
  // A trade's action, and the security it would be filed under without adding one (none: cash,
  // or one the file does not hold); asked only of a record whose id a row holds.
  std::optional<qint64> investmentAction;
  std::function<std::optional<qint64>()> existingSecurity;
  // Columns of a kind the resolver does not know (investment rows), set last, once the record
  // is known to be new and its payee and category are settled: they may replace the row's own.
  // False leaves the record out (LeftOut); it may also raise, to stop the import.
  std::function<bool(Platform::DatabaseRecord&)> extraColumns;
};

enum class ResolveOutcome { Stored, BeforeStartDate, AlreadyStored, NoPayee, LeftOut };

struct ResolveResult {
  ResolveOutcome outcome = ResolveOutcome::Stored;
  qint64 transactionId = 0;
  qint64 payeeId = 0;
  qint64 categoryId = 0;
  // Stored although a row holds its online id: the row is another transaction (IsSameBankRow).
  bool sharedOnlineId = false;
  bool stored() const { return outcome == ResolveOutcome::Stored; }
  // The old Boolean answer: false only when no payee could be had.
  bool ok() const { return outcome != ResolveOutcome::NoPayee; }
};

// "&#39;" → "'", then "&#38;" → "&", one pass each.
QString StripHtml(const QString& text);

class ImportResolver {
 public:
  // The lists a stored row's id goes to, as addToRunList and addToAppList say: the caller's
  // when given, else the resolver's own (read through newIds() and appIds()).
  ImportResolver(Data::CWDatabase& db, ResolverFlags flags, ResolverSettings settings,
                 QList<qint64>* appList = nullptr, QList<qint64>* runList = nullptr);

  // startDate: records dated before it are left out (its time of day counts; the record's is
  // set to midnight first).
  ResolveResult resolve(ImportedTransaction t, qint64 accountId,
                        const std::optional<QDateTime>& startDate = std::nullopt);
  // Whether resolve would store the record now, by the same start date, texts and known-id
  // test, without writing anything.
  bool wouldStore(ImportedTransaction t, qint64 accountId,
                  const std::optional<QDateTime>& startDate = std::nullopt);

  // Ids stored by this run, in storing order: those of the run list, and those for the
  // application's list of imported rows (which a driver hands on once it has committed).
  const QList<qint64>& newIds() const { return *mRunList; }
  const QList<qint64>& appIds() const { return *mAppList; }
  // The columns every imported row may set, in the order both of the row's writers use: no
  // online id column (empty) for an importer without known ids.
  const QStringList& columnNames() const { return mColumnNames; }

 private:
  // The payee's remembered category and whether an id is an account, read once per run.
  qint64 rememberedCategory(qint64 payeeId);
  bool isAccount(qint64 id);
  // Steps 1 to 3, which only read: the start date, the texts the flags rewrite (in t) and the
  // known-id test. The outcome that leaves the record out, or none for a record to store.
  std::optional<ResolveOutcome> admit(ImportedTransaction& t, qint64 accountId,
                                      const std::optional<QDateTime>& startDate, bool& sharedId);
  // Stage K: whether the record is one the account holds; sharedId: rows hold its id but none
  // is the same bank row.
  bool alreadyStored(const ImportedTransaction& t, qint64 accountId, bool& sharedId);

  Data::CWDatabase& mDb;
  ResolverFlags mFlags;
  ResolverSettings mSettings;
  QList<qint64> mNewIds, mAppIds;  // the lists when the caller gives none
  QList<qint64>* mAppList;
  QList<qint64>* mRunList;
  std::unique_ptr<ImportFilters> mFilters;  // read at the first record that asks
  std::optional<DuplicateMatcher> mMatcher;
  QStringList mColumnNames;
  // What the run has read or written; only this run writes meanwhile.
  Data::PayeeNames mPayees;
  QHash<qint64, qint64> mRememberedCategories;
  QHash<qint64, bool> mIsAccount;
  std::unique_ptr<Platform::RowInserter> mRows;  // the run's new rows
  QSet<qint64> mStoredHere;                      // the same, for stage K
};

}  // namespace ImportExport
