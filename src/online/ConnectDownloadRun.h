// One download from the bank-connection service, without a window: sign in, take over the
// online opening balances and bill amounts, then per chosen account ask for its transactions
// and import them. Each step either sends one request on the client or reads the outcome of the
// one pending; the download window polls it from its timers and shows what it reports. Every
// account's import is its own transaction (ImportLinkedAccount), so an ending at any point keeps
// what was committed before it and nothing of the account under way.
#pragma once

#include <QDate>
#include <QList>
#include <QSet>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "data/FileNotice.h"
#include "importexport/OfxImport.h"
#include "online/AggregatorImport.h"
#include "online/ConnectClient.h"
#include "platform/currency/Currency.h"

namespace Data {
class CWDatabase;
}

namespace CWConnect {

// A row of the download window's list: a linked account or bill reminder.
struct DownloadRow {
  enum class Kind { Account, Reminder };
  Kind kind = Kind::Account;
  qint64 id = 0;
  QString text;
  bool checked = true;

  // "account;12" or "reminder;7", the refresh window's link key.
  QString LinkKey() const;
  QString KindTag() const;
};

// The open accounts linked to the service, then every linked reminder, in the file's order. A
// read that fails adds no rows of its kind.
QList<DownloadRow> LinkedDownloadRows(Data::CWDatabase& db);

// Online ids compare without regard to ASCII letter case, as SQLite's NOCASE does.
bool SameOnlineId(const QString& a, const QString& b);

// The service's balance text as money: "" is 0; anything but a plain signed decimal is nothing.
std::optional<Platform::Currency> OnlineBalanceValue(const QString& text);

// The balance of the first account (not bill) entry with the online id; nothing when none
// matches or its balance does not read.
std::optional<Platform::Currency> OnlineReconcileBalance(const QList<CWConnect::Record>& accounts,
                                                         const QString& onlineId);

struct OnlineBalancesResult {
  bool failed = false;              // rolled back; the data layer has shown why
  QSet<qint64> touchedAccounts;     // opening balances set, and the accounts of changed bills
  QStringList splitRemindersKept;   // descriptions of linked reminders with split lines
  QList<ImportExport::OfxImport::OpeningBalanceSet> openingBalances;  // the ones changed
};

// Takes over, in one transaction, the online balance as the opening balance of every linked
// account that holds nothing yet, and every bill's amount into its linked reminders.
OnlineBalancesResult ApplyOnlineBalances(Data::CWDatabase& db,
                                         const QList<CWConnect::Record>& accounts);

// What a message shows of the client's failure. A JSON reply that lacked a needed member is
// never shown whole (it may hold a session): only its "errorMessage", "error", "result" or
// "errorCode".
QString ShownServiceError(const ServiceClients::Socket& client);

// The first day to ask for: the stored last date, else a year before today (29 February gives
// 28 February).
QString DownloadFromDate(const QString& storedLastDate, const QDate& today);

// What a download's end says of an account that brought nothing because of the day it was
// asked from: one after today, from which nothing can have come, one after every record that
// came, or, on the account's first download, the day chosen at its link when nothing came at
// all. Empty when it stored something or brought nothing for another reason.
QString StartDateNote(const QString& account, const QDate& from, const QDate& today,
                      const AggregatorImportReport& report, bool firstDownload = false);

// The client's records as the aggregator import reads them.
AggregatorAccounts AggregatorAccountsOf(const QList<CWConnect::Record>& records);
AggregatorTransactions AggregatorTransactionsOf(
    const QList<CWConnect::Record>& records);

class ConnectDownloadRun {
 public:
  enum class State { Idle, SigningIn, Accounts, Downloading, Importing, Finished, Failed };
  // What a step came to.
  enum class Step {
    Waiting,     // the pending request has no outcome yet
    Went,        // done; the next step may follow
    Refused,     // the service refused the sign-in
    Failed,      // the run ended; Message says why (empty when the data layer has said it)
    Finished,    // no row left
    Reconciled,  // the reconcile balance is looked up; nothing was written
  };

  ConnectDownloadRun(Data::CWDatabase& db, CWConnect::Client& client, QList<DownloadRow> rows);

  bool Reconcile = false;
  QString ReconcileYodleeAccountID;
  std::optional<Platform::Currency> ReconcileBalance;

  // Told the account line before a row is passed over or asked for, so a window can show it.
  std::function<void(const QString& line)> onAccountLine;

  // Sends the sign-in with the application's credentials. From here to its end (End, Abandon)
  // what the run writes reaches the main windows as one change, as a file's import does.
  void SignIn();
  Step PollLogin();
  Step PollAccounts();
  // Moves to the next chosen account and asks for its transactions, or finishes.
  Step Download();
  Step PollImport();
  // Ends the run where it stands: the pending request is dropped.
  void Abandon();

  State state() const { return mState; }
  int Row() const { return mRow; }
  const QList<DownloadRow>& Rows() const { return mRows; }
  QString Message;  // the failure, as a message shows it
  QString AccountLine;
  const LinkedAccountImport& LastImport() const { return mLastImport; }
  const QList<CWConnect::Record>& OnlineAccounts() const { return mAccounts; }
  QStringList SplitRemindersKept;
  // The opening balances this run changed, each from its first figure to its last.
  QList<ImportExport::OfxImport::OpeningBalanceSet> OpeningBalances;

  // Accounts whose import failed and was rolled back; the run went on past them.
  int FailedAccounts = 0;
  // What failed in this run, one line each: every account that failed and why, and whatever
  // ended the run early. The end page names them.
  QStringList Failures;
  // What the imports of this run stored and left out, added up.
  AggregatorImportReport Totals;
  // The summary line of the totals.
  QString Summary() const;
  // The accounts that brought nothing because of their start day (StartDateNote).
  QStringList StartDateNotes;

  // The window's side of the import driver each account's download runs through: the
  // duplicates window for an account's new rows, and the end page.
  ImportExport::ImportRun::Hooks ImportHooks;
  // The end of the run through the end hook: what of the rows stayed, and what failed.
  ImportExport::ImportOutcome End();

 private:
  Step fail(const QString& message);
  static QString notStored();
  static QString accountFailure(const QString& account, const QString& reason);
  bool outcome() const { return mClient.Error || mClient.Success; }

  Data::CWDatabase& mDb;
  CWConnect::Client& mClient;
  QList<DownloadRow> mRows;
  QList<CWConnect::Record> mAccounts;
  LinkedAccountImport mLastImport;
  std::unique_ptr<ImportExport::ImportRun> mImport;  // made at the first account's import
  State mState = State::Idle;
  int mRow = -1;
  QDate mFrom;  // the first day asked for of the account under way
  QString mOnlineId;  // and its online id
  bool mFirstDownload = false;  // no row of the account came from the service from mFrom on
  std::optional<Data::FileNoticeBatch> mNotices;  // while the run lasts
};

}  // namespace CWConnect
