// The one step from an imported transaction's values to its Transactions row, shared by every
// importer: the start-date cut, the OFX text rules, the known-id test, import filters, the
// payee, the remembered category, the own-account rule, Status and Status2, and the row. The
// flags carry the importers' differences. It writes inside the driver's transaction and never
// begins, commits or rolls back.
#pragma once

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "importexport/DuplicateMatcher.h"
#include "importexport/ImportFilters.h"
#include "platform/currency/Currency.h"
#include "platform/sqlite/DatabaseRecord.h"

namespace Data {
class CWDatabase;
}

namespace ImportExport {

struct ResolverFlags {
  bool applyFilters = true;
  bool filterCategoryOnlyWhenNone = false;  // QIF, CSV: only when the record has none
  bool ownAccountRuleBeforeFilters = false;  // QIF
  bool emptyPayeeIsNoPayee = true;           // payee 0; else looked up and made like any name
  bool savePayeeMemory = false;              // QIF
  bool ofxTextRules = false;       // entities of the payee and memo, memo as payee, debit/credit
  bool reverseAmount = false;      // the aggregator
  bool markDownloaded = false;     // PlaidTransactionID 1
  bool fallbackCategory = false;   // the record's own category after the remembered one
  // Stage K before storing, and the column the online id is stored in. Investment rows,
  // stored apart, ask the matcher without an amount.
  std::optional<MatcherProfile> knownIds;
  bool knownIdsByAmount = true;
  bool addToRunList = true;
  bool addToAppList = true;

  static ResolverFlags qif(bool fromBank);
  static ResolverFlags csv(bool fromBank);
  static ResolverFlags ofx();
  static ResolverFlags aggregator();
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
  // Columns of a kind the resolver does not know (investment rows), set once the record is
  // known to be new and its payee and category are settled; it may raise to refuse the record.
  std::function<void(Platform::DatabaseRecord&)> extraColumns;
};

enum class ResolveOutcome { Stored, BeforeStartDate, AlreadyStored, NoPayee };

struct ResolveResult {
  ResolveOutcome outcome = ResolveOutcome::Stored;
  qint64 transactionId = 0;
  qint64 payeeId = 0;
  qint64 categoryId = 0;
  bool stored() const { return outcome == ResolveOutcome::Stored; }
  // The old Boolean answer: false only when no payee could be had.
  bool ok() const { return outcome != ResolveOutcome::NoPayee; }
};

// "&#39;" → "'", then "&#38;" → "&", one pass each.
QString StripHtml(const QString& text);

class ImportResolver {
 public:
  ImportResolver(Data::CWDatabase& db, ResolverFlags flags, ResolverSettings settings,
                 QList<qint64>* appList = nullptr);

  // startDate: records dated before it are left out (its time of day counts; the record's is
  // set to midnight first).
  ResolveResult resolve(ImportedTransaction t, qint64 accountId,
                        const std::optional<QDateTime>& startDate = std::nullopt);

  // Ids stored by this run, in storing order.
  const QList<qint64>& newIds() const { return mNewIds; }

 private:
  // The payee's remembered category and whether an id is an account, read once per run.
  qint64 rememberedCategory(qint64 payeeId);
  bool isAccount(qint64 id);

  Data::CWDatabase& mDb;
  ResolverFlags mFlags;
  ResolverSettings mSettings;
  QList<qint64>* mAppList;
  std::unique_ptr<ImportFilters> mFilters;  // read at the first record that asks
  std::optional<DuplicateMatcher> mMatcher;
  QList<qint64> mNewIds;
  // What the run has read or written, by payee text and id; only this run writes meanwhile.
  QHash<QString, qint64> mPayeeIds;
  QHash<qint64, qint64> mRememberedCategories;
  QHash<qint64, bool> mIsAccount;
};

}  // namespace ImportExport
