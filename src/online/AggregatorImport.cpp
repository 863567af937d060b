/*
 * Turns the records an online aggregator delivers for a linked account into import rows and stores
 * them in the data file. ImportLinkedAccount packs the rows into a statement and hands it to an
 * import run, which calls back into StoreLinkedAccountUnit and so StoreLinkedAccount. That one
 * opens the composite scope around ParseYodleeTransactions, where an AggregatorStore adds the rows
 * one by one and counts their outcomes in the report. Rows, opening balance and next download date
 * are committed together or not at all. The ids of stored rows also go to the application's
 * ImportedTransactionIDs, which a failed import must cut back to its former length.
 */
#include "online/AggregatorImport.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "data/CWDatabase.h"
#include "data/FileNotice.h"
#include "data/OpeningBalance.h"
#include "data/preferences/Preferences.h"
#include "importexport/ImportSecurities.h"
#include "platform/prompts/Prompts.h"
#include "platform/services/Clock.h"
#include "platform/services/Host.h"
#include "platform/services/MainWindows.h"
#include "platform/services/Yield.h"

namespace CWConnect {

// The preference is worded the other way round, so it is negated here. `startDate` is not set from
// the preferences. `today` is read once, so one import works with a single day even when it runs
// past midnight.
AggregatorSettings AggregatorSettings::fromPreferences() {
  AggregatorSettings s;
  s.markCleared = !Preferences::DontClearImportedTransaction;
  s.dontCategorize = Preferences::DontCategorizeImportedTransactions;
  s.reverseAmountAccounts = Preferences::ConnectReverseAmounts;
  s.today = Platform::Clock::today();
  return s;
}

namespace {

bool sameText(const QString& a, QStringView b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// A number the service left out is 0.
std::optional<Currency> serviceMoney(const QString& text) {
  if (text.trimmed().isEmpty()) return Currency();
  return ReadServiceMoney(text);
}

std::optional<double> serviceQuantity(const QString& text) {
  if (text.trimmed().isEmpty()) return 0.0;
  bool ok = false;
  const double q = text.trimmed().toDouble(&ok);
  if (!ok || !std::isfinite(q)) return std::nullopt;
  return q;
}

// The service's day, "yyyy-MM-dd". The plain form is read by hand (the format parser is slow
// for every record of a long download); anything else goes to it.
QDate serviceDay(QStringView text) {
  // -1 marks a character that is no digit, which the caller takes as "not the plain form".
  auto digits = [&](qsizetype from, qsizetype count) {
    int value = 0;
    for (qsizetype i = from; i < from + count; ++i) {
      const char16_t c = text[i].unicode();
      if (c < u'0' || c > u'9') return -1;
      value = value * 10 + (c - u'0');
    }
    return value;
  };
  if (text.size() == 10 && text[4] == u'-' && text[7] == u'-') {
    const int year = digits(0, 4), month = digits(5, 2), day = digits(8, 2);
    // Only the digits are checked here. A day that does not exist, such as 30 February, comes out
    // as an invalid QDate, which the caller tests for.
    if (year > 0 && month >= 0 && day >= 0) return QDate(year, month, day);
  }
  return QDate::fromString(text.toString(), QStringLiteral("yyyy-MM-dd"));
}

}  // namespace

// Gives no row when the date or the amount cannot be read, or for an investment its price or
// quantity. An amount left empty counts as 0 and does not refuse the record.
std::optional<ImportExport::ImportRow> ReadAggregatorEntry(const AggregatorTransaction& record) {
  ImportExport::ImportRow e;
  const QDate day = serviceDay(QStringView(record.date).trimmed());
  const auto amount = serviceMoney(record.amount);
  if (!day.isValid() || !amount) return std::nullopt;
  e.date = day;
  e.amount = *amount;
  e.number = record.number;
  e.memo = record.memo;
  // A record without a payee takes its memo as one, since a row without a payee may be turned away
  // at storing (NoPayee).
  e.payee = record.payee.isEmpty() ? record.memo : record.payee;
  e.onlineId = record.id;
  e.status = sameText(record.status, u"posted") ? ImportExport::RowStatus::Cleared
                                                : ImportExport::RowStatus::Pending;
  // Only a positive amount is turned: a debit of 50.00 becomes -50.00, and one already sent as
  // -50.00 keeps its sign.
  if (sameText(record.investmentTransaction, u"true")) {
    // The service signs a bank record's debit but not an investment's; whatever its type name
    // and whichever account it is filed in, a debit is money out.
    if (sameText(record.baseType, u"debit") && e.amount->count() > 0) e.amount = -*e.amount;
    ImportExport::ImportTrade& trade = e.trade.emplace();
    trade.typeName = record.action;
    trade.security = record.symbol;
    trade.price = serviceMoney(record.price);
    trade.quantity = serviceQuantity(record.quantity);
    if (!trade.price || !trade.quantity) return std::nullopt;
  }
  bool ok = false;
  const qint64 code = record.categoryID.trimmed().toLongLong(&ok);
  // Text that is no number becomes code 0, for which GetYodleeCategory finds no category.
  e.categoryCode = ok ? code : 0;
  return e;
}

// Gives one row per record, in the records' order. What cannot be stored stays in the list as a
// marked row, so that ParseYodleeTransactions can count it.
QList<ImportExport::ImportRow> AggregatorRows(const AggregatorTransactions& records) {
  QList<ImportExport::ImportRow> rows;
  rows.reserve(records.size());
  for (const AggregatorTransaction& record : records) {
    if (!sameText(record.status, u"posted")) {
      // A pending record is stored once it posts, perhaps with its date: the next download
      // must still reach back to it.
      ImportExport::ImportRow& pending = rows.emplace_back();
      pending.status = ImportExport::RowStatus::Pending;
      // Only the first ten characters are read, so a time behind the day does no harm. A pending
      // row without a readable day is still counted, but cannot hold back the next download's
      // start.
      const QDate day = QDate::fromString(record.date.left(10), QStringLiteral("yyyy-MM-dd"));
      if (day.isValid()) pending.date = day;
      continue;
    }
    // An unreadable posted record leaves a Cleared row without date and amount; this combination
    // is what ParseYodleeTransactions counts as unreadable.
    if (std::optional<ImportExport::ImportRow> row = ReadAggregatorEntry(record))
      rows.append(std::move(*row));
    else
      rows.emplace_back().status = ImportExport::RowStatus::Cleared;  // no date, no amount
  }
  return rows;
}

qint64 GetYodleeCategory(Data::CWDatabase& db, qint64 code) {
  // Categories without a code of the aggregator carry 0: no code finds none of them.
  if (code == 0) return 0;
  // Closed categories are passed over, and a NULL in Closed counts as open. Fields are numbered
  // from 1 here, and 0 is returned when no category carries the code.
  auto rs = db.SQLSelectSafe(QStringLiteral("SELECT ID FROM Accounts WHERE YodleeCategoryID = ? "
                                            "AND (Closed IS NULL OR Closed = 0)"),
                             {code});
  return rs->RecordCount() > 0 ? rs->IdxField(1).IntegerValue() : 0;
}

// The first account with this id decides. No such account and an unreadable balance both give no
// value, and the opening balance is then left alone.
std::optional<Currency> ReportedBalance(const AggregatorAccounts& accounts,
                                        const QString& onlineAccountId) {
  for (const AggregatorAccount& a : accounts) {
    if (a.id != onlineAccountId) continue;
    return ReadServiceMoney(a.balance);
  }
  return std::nullopt;
}

// Sets the opening balance so that the account agrees with what the service reported. For an
// investment account with `countHoldings`, the holdings are taken off first: 1000.00 reported and
// 150.00 in holdings leave 850.00 for the cash side. An account id that is not in the file changes
// nothing.
void SetImportedOpeningBalance(Data::CWDatabase& db, qint64 accountId,
                               std::optional<Currency> reported, bool countHoldings) {
  if (!reported) return;
  auto account = db.SQLSelectSafe(QStringLiteral("SELECT Type FROM Accounts WHERE ID = ?"),
                                  {accountId});
  if (account->RecordCount() == 0) return;
  // Type 6 is the code that TypeFolderText calls the investment folder.
  const bool investment = countHoldings && account->IdxField(1).IntegerValue() == 6;
  if (!investment) {
    Data::SetOpeningBalanceToMatch(db, accountId, *reported);
    return;
  }
  // Holdings at each security's current price; a security without one adds nothing.
  Currency holdings;
  auto rows = db.SQLSelectSafe(
      QStringLiteral("SELECT t.InvestmentAction, t.InvestmentQuantity, (SELECT Price FROM "
                     "Investments WHERE ID = t.InvestmentID AND Price IS NOT NULL) FROM "
                     "Transactions t WHERE t.AccountID = ? AND t.InvestmentTransaction = '1'"),
      {accountId});
  for (; !rows->AfterLastRow(); rows->MoveNext()) {
    // The action code decides the direction: one group adds the trade's value, the other takes it
    // away, and any other code leaves the sum alone. At a price of 25.00, 10 units under action 0
    // and 4 under action 1 come to 250.00 - 100.00 = 150.00.
    const qint64 action = rows->IdxField(1).IntegerValue();
    const double quantity = rows->IdxField(2).DoubleValue();
    const Currency price = Currency::fromDouble(rows->IdxField(3).DoubleValue());
    const double value = quantity * price.toDouble();
    if (action == 0 || action == 3 || action == 5 || action == 10)
      holdings = Currency::fromDouble(holdings.toDouble() + value);
    else if (action == 1 || action == 4 || action == 11)
      holdings = Currency::fromDouble(holdings.toDouble() - value);
  }
  // The cash balance takes what the holdings do not make up.
  Data::SetOpeningBalanceToMatch(db, accountId, Currency::saturatingSub(*reported, holdings));
}

// The row store writes the new ids straight into the application's ImportedTransactionIDs, not
// into a list of its own. The counts go to the caller's report, which must therefore outlive this
// object.
AggregatorStore::AggregatorStore(Data::CWDatabase& db, qint64 accountId,
                                 const AggregatorSettings& settings,
                                 AggregatorImportReport& report)
    : mDb(db),
      mAccountId(accountId),
      mSettings(settings),
      mReport(report),
      mRows(db, ImportExport::ResolverFlags::aggregator(),
            ImportExport::ResolverSettings{settings.dontCategorize},
            &Platform::host().State().ImportedTransactionIDs) {
  mRows.setSecurityDay(settings.today);
  mStatement.tradesAsRows = true;
  const QString name = db.GenerateAccountName(accountId, true);
  // The preference names accounts by their full name, compared without regard to case, so an
  // account whose name has changed no longer matches its entry.
  for (const QString& reversed : settings.reverseAmountAccounts)
    if (sameText(reversed, name)) mReverse = true;
  // Only used to decide whether an unknown investment type is worth counting.
  mInvestmentAccount = db.GetAccountType(accountId) == 6;
}

// A code without a category is remembered as 0 too, so each code is looked up once per store. A
// category changed while the store lives is not noticed.
qint64 AggregatorStore::yodleeCategory(qint64 code) {
  if (const auto it = mCategoryCodes.constFind(code); it != mCategoryCodes.constEnd()) return *it;
  const qint64 id = GetYodleeCategory(mDb, code);
  mCategoryCodes.insert(code, id);
  return id;
}

// Works on a copy, so the caller's row keeps its amount and status. The amount must be present, as
// ParseYodleeTransactions checks beforehand. False is returned only for a row without a payee; a
// duplicate, a row before the start date or one left out counts as dealt with.
bool AggregatorStore::AddTransactionToDB(const ImportExport::ImportRow& entry,
                                         QList<qint64>& newIds) {
  ImportExport::ImportRow row = entry;
  if (mReverse) row.amount = -*row.amount;
  // The Cleared status set at reading only meant that the record had posted; what is stored
  // follows the user's setting instead.
  row.status =
      mSettings.markCleared ? ImportExport::RowStatus::Cleared : ImportExport::RowStatus::Uncleared;
  row.fallbackCategoryId = yodleeCategory(entry.categoryCode);

  std::optional<InvestmentPlan> plan;
  if (row.trade) {
    // The service sends an investment record's amount without its sign; the type says which
    // way the cash went, also when the record is filed in an account of another kind.
    plan = PlanInvestment(row.trade->typeName, *row.amount);
    // The plan's amount replaces the one from above, so the reversal of signs has to come before
    // PlanInvestment and not after it.
    row.amount = plan->amount;
    ImportExport::ImportTrade& trade = *row.trade;
    trade.action = plan->action;
    trade.securityKey = ImportExport::SecurityKey::SymbolOrNone;
    // Its quantity as sent, no fee, a dividend's size, cleared as the settings say; a short
    // sale's shares are not taken from its record.
    trade.quantityAsGiven = true;
    trade.commission = Currency();
    trade.dividendAsSize = true;
    trade.status = row.status;
    if (plan->action == 4) trade.quantity.reset();
  }

  std::optional<QDateTime> start;
  // The start date is taken from its first minute, midnight.
  if (mSettings.startDate) start = QDateTime(*mSettings.startDate, QTime(0, 0));
  const ImportExport::ResolveResult r = mRows.store(row, mStatement, mAccountId, start);
  // Every outcome but Stored returns from the switch, so the lines below it see only rows that
  // were really added. A row left out is counted nowhere.
  switch (r.outcome) {
    case ImportExport::ResolveOutcome::AlreadyStored:
      ++mReport.alreadyStored;
      return true;
    case ImportExport::ResolveOutcome::NoPayee:
      ++mReport.noPayee;
      return false;
    case ImportExport::ResolveOutcome::BeforeStartDate:
      ++mReport.beforeStartDate;
      return true;
    case ImportExport::ResolveOutcome::LeftOut:
      return true;
    case ImportExport::ResolveOutcome::Stored:
      break;
  }
  ++mReport.stored;
  // In an account of another kind the type is not counted when unknown; there the plan still
  // supplies the amount.
  if (plan && mInvestmentAccount && !plan->known) ++mReport.unknownActions;
  newIds << r.transactionId;
  return true;
}

// Converts the records and goes on with the overload below, so both ways in store and count alike.
AggregatorImportReport ParseYodleeTransactions(Data::CWDatabase& db,
                                               const AggregatorTransactions& transactions,
                                               const AggregatorAccounts& accounts,
                                               QList<qint64>& newIds, qint64 accountId,
                                               const QString& onlineAccountId,
                                               const AggregatorSettings& settings) {
  return ParseYodleeTransactions(db, AggregatorRows(transactions), accounts, newIds, accountId,
                                 onlineAccountId, settings);
}

AggregatorImportReport ParseYodleeTransactions(Data::CWDatabase& db,
                                               const QList<ImportExport::ImportRow>& rows,
                                               const AggregatorAccounts& accounts,
                                               QList<qint64>& newIds, qint64 accountId,
                                               const QString& onlineAccountId,
                                               const AggregatorSettings& settings) {
  AggregatorImportReport report;
  const std::optional<Currency> reported = ReportedBalance(accounts, onlineAccountId);
  // Asked before the loop: once rows are stored, an account that was empty can no longer be told
  // from one that had entries.
  const bool wasEmpty = !Data::AccountHasEntries(db, accountId);
  // `handled` stays false here, which makes StoreLinkedAccount leave the next download date as it
  // is.
  if (rows.isEmpty()) return report;

  AggregatorStore store(db, accountId, settings, report);
  Platform::Yielder yielder(50);
  bool handedOver = false;
  for (const ImportExport::ImportRow& row : rows) {
    yielder.step();
    if (row.status == ImportExport::RowStatus::Pending) {
      ++report.notPosted;
      continue;
    }
    if (!row.date || !row.amount) {
      ++report.unreadable;
      continue;
    }
    // Set for each row passed on, whatever its outcome, so duplicates and rows without a payee
    // count as well.
    handedOver = true;
    store.AddTransactionToDB(row, newIds);
  }
  // Done after the loop, since the opening balance has to be matched with the new rows already in
  // place. An account that had entries before keeps its opening balance.
  if (handedOver && wasEmpty && reported) {
    SetImportedOpeningBalance(db, accountId, reported);
    report.openingBalanceSet = true;
  }
  report.handled = true;
  return report;
}

// Stores one account's rows as a unit. A refused commit, a security that could not be created and
// a database failure all end in `out.failed`, and the cleanup after the try block serves all
// three.
LinkedAccountImport StoreLinkedAccount(Data::CWDatabase& db,
                                       const QList<ImportExport::ImportRow>& rows,
                                       const AggregatorAccounts& accounts, qint64 accountId,
                                       const AggregatorSettings& settings) {
  LinkedAccountImport out;
  QList<qint64>& appIds = Platform::host().State().ImportedTransactionIDs;
  // The list may hold ids of earlier imports, so its length is kept and a failure removes only
  // what was added behind it.
  const qsizetype appIdsBefore = appIds.size();
  std::optional<QString> securityMessage;
  // The file's change stamp before the rows: a register whose balances stood then sums them on.
  QList<qint64> changesBefore;
  if (db.IsConnected()) {
    const auto [changes, version] = db.ChangeStamp();
    changesBefore = {changes, version};
  }
  // The scope lives inside the try block, so it has ended before a catch body or the cleanup below
  // runs.
  try {
    Data::CompositeScope scope(db);
    auto online = db.SQLSelectSafe(
        QStringLiteral("SELECT YodleeAccountID FROM Accounts WHERE ID = ?"), {accountId});
    const QString onlineId =
        online->RecordCount() > 0 ? online->IdxField(1).StringValue() : QString();
    QList<qint64> ids;
    out.report = ParseYodleeTransactions(db, rows, accounts, ids, accountId, onlineId, settings);
    // Without rows there is nothing to learn about the service's newest record, so the stored date
    // stays.
    if (out.report.handled) {
      QDate newest;
      if (!ids.isEmpty()) {
        QStringList list;
        for (qint64 id : ids) list << QString::number(id);
        newest = QDate::fromString(
            db.SelectValue(QStringLiteral("SELECT MAX(DATE(TransactionDate)) FROM Transactions "
                                          "WHERE ID IN (%1)")
                               .arg(list.join(u',')))
                .toString(),
            QStringLiteral("yyyy-MM-dd"));
      }
      // With the newest new row on the 20th the next download starts on the 13th; a record still
      // pending from the 10th moves it back to the 10th. When nothing new was stored, the count
      // starts from today. Records fetched again through this overlap are met by the duplicate
      // check and counted as alreadyStored.
      QDate next = (newest.isValid() ? newest : settings.today).addDays(-7);
      // A pending record is stored once it posts, perhaps with its date: the next download
      // must still reach back to it.
      for (const ImportExport::ImportRow& row : rows)
        if (row.status == ImportExport::RowStatus::Pending && row.date && *row.date < next)
          next = *row.date;
      out.nextDownloadStart = next;
      // Not committed on its own: the date may only move forward together with the rows, or a
      // rollback would leave a gap in the downloads.
      db.SQLExecuteSafe(QStringLiteral("UPDATE Accounts SET YodleeLastDate = ? WHERE ID = ?"),
                        {out.nextDownloadStart->toString(QStringLiteral("yyyy-MM-dd")), accountId},
                        Data::CommitFlag::No);
    }
    // Told to the main windows at the commit, which reads the accounts the rows move then. A
    // new opening balance is no added row: the account's register is read again.
    Data::tellTransactionsAdded(db, {}, ids, changesBefore);
    // Must come before the commit, as the notice above does, because the commit is what passes
    // them on.
    if (out.report.openingBalanceSet) Data::tellAccountsTouched(db, {accountId});
    // The ids reach the caller only once the rows are committed.
    if (scope.commit()) out.newIds = ids;
    else out.failed = true;
  } catch (const ImportExport::SecurityCreationFailed& e) {
    // The message is only kept here and shown further down, unlike that of a database failure.
    out.failed = true;
    securityMessage = e.Message;
  } catch (const Data::CWDatabaseException& e) {
    out.failed = true;  // the data layer has shown it
    out.failureMessage = e.Message;
  }
  if (out.failed) {
    // The rows are gone with the rollback; their ids must not name other rows later.
    appIds.remove(appIdsBefore, appIds.size() - appIdsBefore);
    out.nextDownloadStart.reset();
    out.newIds.clear();
    // Shown after the scope has ended, so no transaction stays open while the message waits for an
    // answer.
    if (securityMessage) {
      out.failureMessage = *securityMessage;
      Platform::msgBox(*securityMessage);
    }
    return out;
  }

  return out;
}

// Pending and unreadable rows go along in the statement, since StoreLinkedAccount needs them for
// its counts and for the next download date.
ImportExport::ImportStatement LinkedAccountStatement(qint64 accountId, const QString& onlineId,
                                                     const AggregatorAccounts& accounts,
                                                     const AggregatorTransactions& records) {
  ImportExport::ImportStatement statement;
  statement.rows = AggregatorRows(records);
  statement.accountId = accountId;
  statement.accountNumber = onlineId;
  statement.balance = ReportedBalance(accounts, onlineId);
  statement.check = ImportExport::DuplicateCheck::Aggregator;
  return statement;
}

// Translates the outcome of StoreLinkedAccount into the result the import run expects. `out` is
// replaced as a whole, so pairs written to it before this call would be lost.
ImportExport::StoreResult StoreLinkedAccountUnit(Data::CWDatabase& db,
                                                 const ImportExport::ImportStatement& statement,
                                                 const AggregatorAccounts& accounts,
                                                 qint64 accountId,
                                                 const AggregatorSettings& settings,
                                                 LinkedAccountImport& out) {
  out = StoreLinkedAccount(db, statement.rows, accounts, accountId, settings);
  ImportExport::StoreResult result;
  result.accountId = accountId;
  // A failed result carries the message but no ids, as the rows were rolled back.
  if (out.failed) {
    result.outcome = ImportExport::StoreResult::Outcome::Failed;
    result.failure = out.failureMessage;
    return result;
  }
  result.ids = out.newIds;
  result.alreadyHeld = out.report.alreadyStored;
  return result;
}

// Both callbacks write into the same `out`: the storing one fills it, and the other adds the pairs
// of new and existing rows. It is declared before `run`, so it outlives the callback that refers
// to it.
LinkedAccountImport ImportLinkedAccount(Data::CWDatabase& db,
                                        const AggregatorTransactions& transactions,
                                        const AggregatorAccounts& accounts, qint64 accountId,
                                        const AggregatorSettings& settings) {
  LinkedAccountImport out;
  // Without a window the pairs are kept for the caller.
  ImportExport::ImportRun run(
      db, [&out](qint64, const QList<qint64>& newIds, const QList<qint64>& existingIds,
                 const std::optional<QList<qint64>>& splitIds) {
        out.pairedNewIds = newIds;
        out.pairedExistingIds = existingIds;
        out.pairedSplitIds = splitIds.value_or(QList<qint64>());
      });
  // Stays empty when the query gives nothing or the account is not found.
  QString onlineId;
  if (auto rs = db.SQLSelect(QStringLiteral("SELECT YodleeAccountID FROM Accounts WHERE ID = ?"),
                             {accountId});
      rs && rs->RecordCount() > 0)
    onlineId = rs->IdxField(1).StringValue();
  // The rows go to the account in `choice`, which need not be `accountId`; StoreLinkedAccount
  // therefore reads the online id again for the account it is given.
  run.import(LinkedAccountStatement(accountId, onlineId, accounts, transactions),
             [&](const ImportExport::ImportStatement& statement,
                 const ImportExport::AccountChoice& choice) {
               return StoreLinkedAccountUnit(db, statement, accounts, choice.accountId, settings,
                                             out);
             });
  return out;
}

}  // namespace CWConnect
