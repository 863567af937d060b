#include "online/ConnectDownloadRun.h"

#include <QCoreApplication>
#include <QDate>
#include <QJsonDocument>
#include <algorithm>

#include "app/App.h"
#include "core/strings/Strings.h"
#include "data/CWDatabase.h"
#include "data/FileNotice.h"
#include "data/OpeningBalance.h"
#include "online/ConnectSetupRows.h"
#include "platform/services/Clock.h"
#include "platform/services/Yield.h"
#include "ui/DateTexts.h"

namespace CWConnect {

using Platform::Currency;

namespace {

bool sameText(const QString& a, QLatin1String b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

bool isBill(const CWConnect::Record& entry) { return sameText(entry.value(QStringLiteral("type")), QLatin1String("bill")); }

Currency openingBalanceOf(Data::CWDatabase& db, qint64 accountId) {
  return db.ReadAccountStart(accountId).value_or(Data::CWDatabase::AccountStart()).initial;
}

// An account changed twice in one run (its online balance, then its first rows) is said once,
// from the figure it had before the run.
void noteOpeningBalance(QList<ImportExport::OfxImport::OpeningBalanceSet>& list,
                        const ImportExport::OfxImport::OpeningBalanceSet& change) {
  const auto same = [&](const ImportExport::OfxImport::OpeningBalanceSet& o) {
    return o.accountId == change.accountId;
  };
  const auto it = std::find_if(list.begin(), list.end(), same);
  if (it == list.end()) {
    if (change.after != change.before) list << change;
    return;
  }
  it->after = change.after;
  it->closing = change.closing;
  if (it->after == it->before) list.erase(it);
}

// Reminders that have split lines: a bill amount would no longer match them.
bool hasSplitLines(Data::CWDatabase& db, qint64 reminderId) {
  auto rs = db.SQLSelectSafe(QStringLiteral("SELECT 1 FROM Splits WHERE ReminderID = ? LIMIT 1"),
                             {reminderId});
  return rs->RecordCount() > 0;
}

void applyBill(Data::CWDatabase& db, const QString& onlineId, Currency amount,
               OnlineBalancesResult& out) {
  auto linked = db.SQLSelectSafe(
      QStringLiteral("SELECT ID, Description, AccountID FROM Reminders "
                     "WHERE YodleeAccountID = ? COLLATE NOCASE"),
      {onlineId});
  for (; !linked->AfterLastRow(); linked->MoveNext()) {
    const qint64 id = linked->IdxField(1).IntegerValue();
    if (hasSplitLines(db, id)) {
      out.splitRemindersKept << linked->IdxField(2).StringValue();
      continue;
    }
    // An amount due arrives negative: the reminder withdraws it.
    if (amount < Currency())
      db.SQLExecuteSafe(
          QStringLiteral("UPDATE Reminders SET Withdrawal = ?, Deposit = NULL WHERE ID = ?"),
          {(-amount).toDouble(), id}, Data::CommitFlag::No);
    else
      db.SQLExecuteSafe(
          QStringLiteral("UPDATE Reminders SET Deposit = ?, Withdrawal = NULL WHERE ID = ?"),
          {amount.toDouble(), id}, Data::CommitFlag::No);
    if (const qint64 account = linked->IdxField(3).IntegerValue(); account > 0)
      out.touchedAccounts.insert(account);
  }
}

void applyAccount(Data::CWDatabase& db, const QString& onlineId, Currency balance,
                  OnlineBalancesResult& out) {
  // The first linked account only, closed ones included; a read that fails links nothing.
  auto linked = db.SQLSelect(
      QStringLiteral("SELECT ID FROM Accounts WHERE YodleeAccountID = ? COLLATE NOCASE LIMIT 1"),
      {onlineId});
  if (!linked || linked->RecordCount() == 0) return;
  const qint64 id = linked->IdxField(1).IntegerValue();
  // A count that cannot be read counts as "holds rows": the opening balance stays. So does an
  // opening balance the user gave: only a zero one is the service's to fill before rows come.
  if (Data::AccountHasEntries(db, id) || openingBalanceOf(db, id) != Currency()) return;
  const Data::OpeningBalanceChange change = Data::SetOpeningBalanceToMatch(db, id, balance);
  noteOpeningBalance(out.openingBalances, {id, change.before, change.after, balance});
  out.touchedAccounts.insert(id);
}

}  // namespace

QString DownloadRow::KindTag() const {
  return kind == Kind::Reminder ? QStringLiteral("reminder") : QStringLiteral("account");
}

QString DownloadRow::LinkKey() const { return KindTag() + u';' + QString::number(id); }

QList<DownloadRow> LinkedDownloadRows(Data::CWDatabase& db) {
  QList<DownloadRow> rows;
  if (auto accounts = db.SQLSelect(QStringLiteral(
          "SELECT ID FROM Accounts WHERE YodleeAccountID IS NOT NULL AND "
          "(Closed = 0 OR Closed IS NULL)"))) {
    for (; !accounts->AfterLastRow(); accounts->MoveNext()) {
      DownloadRow row;
      row.id = accounts->IdxField(1).IntegerValue();
      rows << row;
    }
    for (DownloadRow& row : rows) {
      try {
        row.text = db.GenerateAccountName(row.id, false);
      } catch (const Data::CWDatabaseException&) {
        // Shown by the data layer; the row keeps no name rather than the window failing.
      }
    }
  }
  if (auto reminders = db.SQLSelect(QStringLiteral(
          "SELECT ID, Description FROM Reminders WHERE YodleeAccountID IS NOT NULL"))) {
    for (; !reminders->AfterLastRow(); reminders->MoveNext()) {
      DownloadRow row;
      row.kind = DownloadRow::Kind::Reminder;
      row.id = reminders->IdxField(1).IntegerValue();
      row.text = reminders->IdxField(2).StringValue();
      rows << row;
    }
  }
  return rows;
}

bool SameOnlineId(const QString& a, const QString& b) {
  if (a.size() != b.size()) return false;
  for (qsizetype i = 0; i < a.size(); ++i) {
    char16_t x = a[i].unicode(), y = b[i].unicode();
    if (x >= u'a' && x <= u'z') x -= 32;
    if (y >= u'a' && y <= u'z') y -= 32;
    if (x != y) return false;
  }
  return true;
}

std::optional<Currency> OnlineBalanceValue(const QString& text) {
  if (text.trimmed().isEmpty()) return Currency();
  return ReadServiceMoney(text);
}

std::optional<Currency> OnlineReconcileBalance(const QList<CWConnect::Record>& accounts,
                                               const QString& onlineId) {
  for (const CWConnect::Record& entry : accounts) {
    const QString type = entry.value(QStringLiteral("type"));
    if (type.isEmpty() || isBill(entry)) continue;
    if (SameOnlineId(entry.value(QStringLiteral("id")), onlineId))
      return OnlineBalanceValue(entry.value(QStringLiteral("balance")));
  }
  return std::nullopt;
}

OnlineBalancesResult ApplyOnlineBalances(Data::CWDatabase& db,
                                         const QList<CWConnect::Record>& accounts) {
  OnlineBalancesResult out;
  try {
    Data::CompositeScope scope(db);
    Platform::Yielder yielder(50);
    for (const CWConnect::Record& entry : accounts) {
      yielder.step();
      // A balance that is no number writes nothing, rather than 0.
      const std::optional<Currency> value =
          OnlineBalanceValue(entry.value(QStringLiteral("balance")));
      const QString id = entry.value(QStringLiteral("id"));
      if (!value || id.isEmpty()) continue;
      if (isBill(entry))
        applyBill(db, id, *value, out);
      else
        applyAccount(db, id, *value, out);
    }
    // Accounts and reminders, no transaction: told by account, and heard once committed.
    Data::tellAccountsTouched(db, out.touchedAccounts);
    if (!scope.commit()) out.failed = true;
  } catch (const Data::CWDatabaseException&) {
    out.failed = true;
  }
  if (out.failed) {
    out.touchedAccounts.clear();
    out.splitRemindersKept.clear();
    out.openingBalances.clear();
  }
  return out;
}

QString ShownServiceError(const ServiceClients::Socket& client) {
  const QJsonDocument doc = QJsonDocument::fromJson(client.ErrorMessage.toUtf8());
  if (!doc.isObject() && !client.ErrorMessage.startsWith(u'{')) return client.ShownError();
  QString said;
  // An error object with only its code still names it.
  for (const char* name : {"errorMessage", "error", "result", "errorCode"})
    if (const auto member = ServiceClients::Member(doc.object(), QLatin1String(name))) {
      said = Platform::ReplyExcerpt(ServiceClients::ValueText(*member));
      break;
    }
  return Strings::kServiceReplyNotUnderstood().arg(said);
}

QString DownloadFromDate(const QString& storedLastDate, const QDate& today) {
  if (!storedLastDate.trimmed().isEmpty()) return storedLastDate;
  return today.addYears(-1).toString(QStringLiteral("yyyy-MM-dd"));
}

QString StartDateNote(const QString& account, const QDate& from, const QDate& today,
                      const AggregatorImportReport& report, bool firstDownload) {
  if (report.stored > 0 || !from.isValid()) return {};
  if (today.isValid() && today < from)
    return QCoreApplication::translate(
               "ConnectDownloadRun",
               "\u201c%1\u201d brought nothing: its download starts on %2, a day after today.")
        .arg(account, UI::SafeShortDate(from));
  // The first download asks from the day chosen at the link: when nothing at all came, that
  // day is why.
  const bool nothingCame = report.beforeStartDate == 0 && report.alreadyStored == 0 &&
                           report.notPosted == 0 && report.unreadable == 0 &&
                           report.noPayee == 0;
  if (firstDownload && nothingCame)
    return QCoreApplication::translate("ConnectDownloadRun",
                                       "\u201c%1\u201d brought nothing: its first download "
                                       "starts on %2, and no transaction came from that day on.")
        .arg(account, UI::SafeShortDate(from));
  if (report.beforeStartDate <= 0 || report.alreadyStored > 0 || report.notPosted > 0) return {};
  return (report.beforeStartDate == 1
              ? QCoreApplication::translate("ConnectDownloadRun",
                                            "\u201c%1\u201d brought nothing new: the one "
                                            "transaction that came is dated before %2, the day "
                                            "its download starts.")
              : QCoreApplication::translate("ConnectDownloadRun",
                                            "\u201c%1\u201d brought nothing new: the %3 "
                                            "transactions that came are dated before %2, the "
                                            "day its download starts."))
      .arg(account, UI::SafeShortDate(from), QString::number(report.beforeStartDate));
}

AggregatorAccounts AggregatorAccountsOf(const QList<CWConnect::Record>& records) {
  AggregatorAccounts out;
  for (const CWConnect::Record& r : records) {
    AggregatorAccount a;
    a.id = r.value(QStringLiteral("id"));
    a.name = r.value(QStringLiteral("name"));
    a.owner = r.value(QStringLiteral("owner"));
    a.number = r.value(QStringLiteral("number"));
    a.type = r.value(QStringLiteral("type"));
    a.providerAccountId = r.value(QStringLiteral("providerAccountId"));
    a.balance = r.value(QStringLiteral("balance"));
    out << a;
  }
  return out;
}

AggregatorTransactions AggregatorTransactionsOf(
    const QList<CWConnect::Record>& records) {
  AggregatorTransactions out;
  for (const CWConnect::Record& r : records) {
    AggregatorTransaction t;
    t.id = r.value(QStringLiteral("id"));
    t.date = r.value(QStringLiteral("date"));
    t.number = r.value(QStringLiteral("number"));
    t.payee = r.value(QStringLiteral("payee"));
    t.amount = r.value(QStringLiteral("amount"), QStringLiteral("0"));
    t.memo = r.value(QStringLiteral("memo"));
    t.status = r.value(QStringLiteral("status"));
    t.action = r.value(QStringLiteral("action"));
    t.price = r.value(QStringLiteral("price"));
    t.quantity = r.value(QStringLiteral("quantity"));
    t.symbol = r.value(QStringLiteral("symbol"));
    t.investmentTransaction =
        r.value(QStringLiteral("investmentTransaction"), QStringLiteral("false"));
    t.categoryID = r.value(QStringLiteral("categoryID"));
    t.baseType = r.value(QStringLiteral("baseType"));
    out << t;
  }
  return out;
}

ConnectDownloadRun::ConnectDownloadRun(Data::CWDatabase& db, CWConnect::Client& client,
                                       QList<DownloadRow> rows)
    : mDb(db), mClient(client), mRows(std::move(rows)) {}

void ConnectDownloadRun::SignIn() {
  if (!mNotices) mNotices.emplace();
  mState = State::SigningIn;
  mRow = -1;
  Message.clear();
  mClient.Login(app().ConnectUsername, app().ConnectPassword);
}

ConnectDownloadRun::Step ConnectDownloadRun::fail(const QString& message) {
  mClient.Cancel();
  // The account under way is named: nothing of it was stored. An empty message is the data
  // layer's, which has shown it.
  if (mState == State::Importing && mRow >= 0 && mRow < mRows.size())
    Failures << accountFailure(mRows[mRow].text, message.isEmpty() ? notStored() : message);
  else
    Failures << (message.isEmpty() ? QCoreApplication::translate(
                                         "ConnectDownloadRun",
                                         "The online balances could not be stored.")
                                   : message);
  mState = State::Failed;
  Message = message;
  return Step::Failed;
}

QString ConnectDownloadRun::notStored() {
  return QCoreApplication::translate("ConnectDownloadRun", "its transactions could not be stored");
}

QString ConnectDownloadRun::accountFailure(const QString& account, const QString& reason) {
  return QCoreApplication::translate("ConnectDownloadRun", "\u201c%1\u201d: %2").arg(account, reason);
}

ConnectDownloadRun::Step ConnectDownloadRun::PollLogin() {
  if (!outcome()) return Step::Waiting;
  if (mClient.Error) {
    if (mClient.ErrorMessage.compare(QLatin1String("Coinwick Connect Sign In Invalid"),
                                     Qt::CaseInsensitive) == 0) {
      // The service's own refusal, shown as it stands.
      Message = mClient.ErrorMessage;
      mState = State::Idle;
      return Step::Refused;
    }
    return fail(ShownServiceError(mClient));
  }
  mState = State::Accounts;
  mClient.Accounts(app().ConnectUsername, app().ConnectPassword);
  return Step::Went;
}

ConnectDownloadRun::Step ConnectDownloadRun::PollAccounts() {
  if (!outcome()) return Step::Waiting;
  if (mClient.Error) return fail(ShownServiceError(mClient));
  const CWConnect::Records read = mClient.GetAccounts();
  if (!read.ok()) return fail(read.error);
  mAccounts = read.list;
  if (Reconcile) {
    ReconcileBalance = OnlineReconcileBalance(mAccounts, ReconcileYodleeAccountID);
    mState = State::Finished;
    return Step::Reconciled;
  }
  const OnlineBalancesResult balances = ApplyOnlineBalances(mDb, mAccounts);
  if (balances.failed) return fail({});
  SplitRemindersKept = balances.splitRemindersKept;
  OpeningBalances = balances.openingBalances;
  mState = State::Downloading;
  mRow = -1;
  return Step::Went;
}

ConnectDownloadRun::Step ConnectDownloadRun::Download() {
  mState = State::Downloading;
  for (++mRow; mRow < mRows.size(); ++mRow) {
    const DownloadRow& row = mRows[mRow];
    if (!row.checked) continue;
    AccountLine = Strings::kConnectingTo() + u' ' + row.text + QStringLiteral("...");
    if (onAccountLine) onAccountLine(AccountLine);
    if (row.kind == DownloadRow::Kind::Reminder) continue;
    // An account that cannot be read is passed over like an unchecked row.
    auto account = mDb.SQLSelect(
        QStringLiteral("SELECT YodleeAccountID, YodleeLastDate FROM Accounts WHERE ID = ?"),
        {row.id});
    if (!account || account->RecordCount() == 0) continue;
    const QString onlineId = account->IdxField(1).StringValue();
    const QString from =
        DownloadFromDate(account->IdxField(2).StringValue(), Platform::Clock::today());
    mFrom = QDate::fromString(from, QStringLiteral("yyyy-MM-dd"));
    mFirstDownload = IsLinksFirstDownload(mDb, row.id, mFrom);
    mOnlineId = onlineId;
    mState = State::Importing;
    mClient.Transactions(app().ConnectUsername, app().ConnectPassword, onlineId, from);
    return Step::Went;
  }
  mRow = int(mRows.size());
  AccountLine.clear();
  mState = State::Finished;
  return Step::Finished;
}

ConnectDownloadRun::Step ConnectDownloadRun::PollImport() {
  if (!outcome()) return Step::Waiting;
  if (mClient.Error) return fail(ShownServiceError(mClient));
  const CWConnect::Records read = mClient.GetTransactions();
  if (!read.ok()) return fail(read.error);
  AggregatorSettings settings = AggregatorSettings::fromPreferences();
  // What the service sends from before the day asked for is no part of this download.
  if (mFrom.isValid()) settings.startDate = mFrom;
  const qint64 accountId = mRows[mRow].id;
  const Currency openingBefore = openingBalanceOf(mDb, accountId);
  const AggregatorAccounts online = AggregatorAccountsOf(mAccounts);
  const AggregatorTransactions records = AggregatorTransactionsOf(read.list);
  if (!mImport) mImport = std::make_unique<ImportExport::ImportRun>(mDb, ImportHooks);
  mLastImport = {};
  // The duplicates window, when the new rows have likely twins, opens before the next account
  // is asked for.
  mImport->import(
      LinkedAccountStatement(accountId, mOnlineId, online, records),
      [&](const ImportExport::ImportStatement& statement, const ImportExport::AccountChoice&) {
        return StoreLinkedAccountUnit(mDb, statement, online, accountId, settings, mLastImport);
      });
  if (mLastImport.failed) {
    // Shown once by the import, and rolled back with its last date kept: the accounts after it
    // are still asked for, and the run ends as not completed.
    ++FailedAccounts;
    Failures << accountFailure(mRows[mRow].text, mLastImport.failureMessage.isEmpty()
                                                     ? notStored()
                                                     : mLastImport.failureMessage);
    mState = State::Downloading;
    return Step::Went;
  }
  const AggregatorImportReport& r = mLastImport.report;
  if (const QString note =
          StartDateNote(mRows[mRow].text, mFrom, Platform::Clock::today(), r, mFirstDownload);
      !note.isEmpty())
    StartDateNotes << note;
  Totals.stored += r.stored;
  Totals.alreadyStored += r.alreadyStored;
  Totals.notPosted += r.notPosted;
  Totals.unreadable += r.unreadable;
  Totals.noPayee += r.noPayee;
  Totals.beforeStartDate += r.beforeStartDate;
  if (r.openingBalanceSet)
    noteOpeningBalance(OpeningBalances,
                       {accountId, openingBefore, openingBalanceOf(mDb, accountId),
                        ReportedBalance(online, mOnlineId).value_or(Currency())});
  mState = State::Downloading;
  return Step::Went;
}

void ConnectDownloadRun::Abandon() {
  // What was committed before is shown now.
  mNotices.reset();
  if (mState == State::Finished || mState == State::Failed) return;
  mClient.Cancel();
  mState = State::Failed;
}

ImportExport::ImportOutcome ConnectDownloadRun::End() {
  // The main windows show what the run stored before its end page says it.
  mNotices.reset();
  ImportExport::ImportOutcome outcome;
  if (mImport) outcome = mImport->finish();
  // Every failure of the run is named, the refresh's and the sign-in's as the accounts'.
  outcome.failures = Failures;
  outcome.failed = outcome.failed || !Failures.isEmpty();
  if (ImportHooks.showEnd) ImportHooks.showEnd(outcome);
  return outcome;
}

QString ConnectDownloadRun::Summary() const {
  return (Totals.stored == 1 ? Strings::kDownloadSummaryOne() : Strings::kDownloadSummary())
      .arg(Totals.stored)
      .arg(Totals.alreadyStored)
      .arg(Totals.notPosted)
      .arg(Totals.unreadable)
      .arg(Totals.noPayee)
      .arg(Totals.beforeStartDate);
}

}  // namespace CWConnect
