// The import of one linked account from the bank-connection service: its posted transaction
// records become downloaded rows of the account (investment actions included), a record the
// file already holds by its aggregator id is left alone, and an account that held nothing
// before its first download gets the opening balance that brings it to the reported balance.
// The storing never begins, commits or rolls back; ImportLinkedAccount owns the transaction.
#pragma once

#include <QDate>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>

#include "importexport/ImportResolver.h"
#include "importexport/ImportRowStore.h"
#include "importexport/ImportRun.h"
#include "online/AggregatorInvestments.h"
#include "online/AggregatorRecords.h"
#include "online/ConnectLinkRules.h"

namespace Data {
class CWDatabase;
}

namespace CWConnect {

// What the import takes of the preferences and the clock, read once per account.
struct AggregatorSettings {
  bool markCleared = true;  // not DontClearImportedTransaction
  bool dontCategorize = false;
  QStringList reverseAmountAccounts;  // ConnectReverseAmounts: full names without digits
  QDate today;
  // The first day the download asked for: records dated before it are left out and counted.
  std::optional<QDate> startDate;
  static AggregatorSettings fromPreferences();
};

struct AggregatorImportReport {
  // False when there was no transaction record: nothing was written.
  bool handled = false;
  int stored = 0;
  int alreadyStored = 0;  // the aggregator id is on a row of the file
  int notPosted = 0;
  // Records whose date, amount, price or quantity is no number: left out, never stored as 0.
  int unreadable = 0;
  int noPayee = 0;         // the payee could not be added (shown by the data layer)
  int beforeStartDate = 0;  // dated before the settings' start date
  int unknownActions = 0;  // investment type names kept as cash
  bool openingBalanceSet = false;
};

// The values of a posted record (a pending one is Pending); nothing when its date or one of
// its numbers does not read.
std::optional<ImportExport::ImportRow> ReadAggregatorEntry(const AggregatorTransaction& record);
// Every record as a row of the account's statement: a pending one Pending with the day it
// names, one whose date or a number does not read without its date and amount.
QList<ImportExport::ImportRow> AggregatorRows(const AggregatorTransactions& records);

// The first open category whose YodleeCategoryID is the code; 0 when there is none.
qint64 GetYodleeCategory(Data::CWDatabase& db, qint64 code);

// The balance the first account record with the online id reports; nothing when none matches
// or its balance is empty or no number.
std::optional<Currency> ReportedBalance(const AggregatorAccounts& accounts,
                                        const QString& onlineAccountId);

// Sets InitialBalance so that the account's balance, plus for an investment account its
// holdings at current prices (unless countHoldings is false), equals the reported balance.
// Without a reported balance the opening balance stays as it is.
void SetImportedOpeningBalance(Data::CWDatabase& db, qint64 accountId,
                               std::optional<Currency> reported, bool countHoldings = true);

// Stores the records of one account, run by run, through one row store and its look-ups per
// account: the service's own rules (reversed amounts, category codes, type names) first.
class AggregatorStore {
 public:
  AggregatorStore(Data::CWDatabase& db, qint64 accountId, const AggregatorSettings& settings,
                  AggregatorImportReport& report);

  // One posted record: true when it was stored or is already held; false when no payee could
  // be had. Appends the new row's id to newIds and to App.ImportedTransactionIDs. A security
  // that cannot be added raises ImportExport::SecurityCreationFailed; database failures raise.
  bool AddTransactionToDB(const ImportExport::ImportRow& entry, QList<qint64>& newIds);

 private:
  qint64 yodleeCategory(qint64 code);

  Data::CWDatabase& mDb;
  qint64 mAccountId;
  AggregatorSettings mSettings;
  AggregatorImportReport& mReport;
  bool mReverse = false;
  bool mInvestmentAccount = false;
  ImportExport::ImportRowStore mRows;
  ImportExport::ImportStatement mStatement;  // the service's trades are rows of its own
  QHash<qint64, qint64> mCategoryCodes;
};

// The posted records of one account into the open transaction, then its opening balance when
// it was empty before. Catches nothing.
AggregatorImportReport ParseYodleeTransactions(Data::CWDatabase& db,
                                               const AggregatorTransactions& transactions,
                                               const AggregatorAccounts& accounts,
                                               QList<qint64>& newIds, qint64 accountId,
                                               const QString& onlineAccountId,
                                               const AggregatorSettings& settings);
AggregatorImportReport ParseYodleeTransactions(Data::CWDatabase& db,
                                               const QList<ImportExport::ImportRow>& rows,
                                               const AggregatorAccounts& accounts,
                                               QList<qint64>& newIds, qint64 accountId,
                                               const QString& onlineAccountId,
                                               const AggregatorSettings& settings);

// What the download of one linked account ended with.
struct LinkedAccountImport {
  AggregatorImportReport report;
  bool failed = false;    // rolled back: nothing of this account was kept
  QString failureMessage;  // shown once already
  QList<qint64> newIds;    // the rows kept, in storing order
  std::optional<QDate> nextDownloadStart;  // the YodleeLastDate written
  // The duplicate scan's pairs, index by index: new row, the row it may repeat, its split line.
  QList<qint64> pairedNewIds;
  QList<qint64> pairedExistingIds;
  QList<qint64> pairedSplitIds;
};

// The import of one account, as the download runs it through the import driver (ImportRun):
// inside one transaction it reads the account's online id, stores the records and moves
// YodleeLastDate to a week before the newest new row (or before today); tells the change notice
// the rows it added, whose accounts are read at the commit; commits; then the driver pairs the
// new rows with rows entered by hand (kept here: the caller has no window). A failure (a
// security that cannot be added, a database error) rolls the whole account back, keeps
// YodleeLastDate, is shown once and is reported in the result, so the download goes on with the
// next account.
LinkedAccountImport ImportLinkedAccount(Data::CWDatabase& db,
                                        const AggregatorTransactions& transactions,
                                        const AggregatorAccounts& accounts, qint64 accountId,
                                        const AggregatorSettings& settings =
                                            AggregatorSettings::fromPreferences());

// That import's two steps for the driver: the account as the link names it with the records as
// its rows, and the store of those rows alone (no pairing), its result in `out`.
ImportExport::ImportStatement LinkedAccountStatement(qint64 accountId, const QString& onlineId,
                                                     const AggregatorAccounts& accounts,
                                                     const AggregatorTransactions& records);
LinkedAccountImport StoreLinkedAccount(Data::CWDatabase& db,
                                       const QList<ImportExport::ImportRow>& rows,
                                       const AggregatorAccounts& accounts, qint64 accountId,
                                       const AggregatorSettings& settings);
ImportExport::StoreResult StoreLinkedAccountUnit(Data::CWDatabase& db,
                                                 const ImportExport::ImportStatement& statement,
                                                 const AggregatorAccounts& accounts,
                                                 qint64 accountId,
                                                 const AggregatorSettings& settings,
                                                 LinkedAccountImport& out);

}  // namespace CWConnect
