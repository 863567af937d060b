// The First Aid run as a state machine: wait for a free connection, compact, then four checks
// over whole tables, one row per step, each removal committed on its own.
#include "data/FirstAid.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>

#include "core/strings/Strings.h"
#include "data/DataFiles.h"
#include "platform/services/Clock.h"
#include "platform/services/Host.h"

namespace Data {

namespace {

// NULL and 0 both mean "no reference". A negative id counts as set, so it is looked up like any
// other.
bool isSet(Platform::DatabaseField field) { return !field.IsNull() && field.IntegerValue() != 0; }

// Keeps out signs and spaces, which toInt() would accept: "+1" or " 5" must not pass as a month.
// An empty text passes, so the caller checks the length first.
bool isDigits(QStringView text) {
  for (QChar c : text)
    if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
  return true;
}

}  // namespace

FirstAid::FirstAid(CWDatabase& database)
    : mDb(database), mBackupMaker(&FirstAid::MakeSafetyBackup) {}

// Waiting counts as running, so the window's timer keeps calling step() until the other job's
// transaction ends.
bool FirstAid::isRunning() const {
  return mPhase != Phase::Idle && mPhase != Phase::Finished && mPhase != Phase::Stopped;
}

// Touches no data; the work begins with the next step(). Clearing mBackupFile makes each run take
// its own copy before its first removal.
void FirstAid::start() {
  mErrors = 0;
  mProgress = 0;
  mMax = 1;
  mRows.reset();
  mErrorMessage.clear();
  mBackupFile.clear();
  mPhase = Phase::WaitingForTransaction;
}

bool FirstAid::step(int budgetMs) {
  if (!isRunning()) return false;
  QElapsedTimer clock;
  clock.start();
  try {
    // The clock is read only after a step, so even a budget of 0 does one. A step is not cut
    // short: compacting a large file can far outlast the budget.
    while (advance() && clock.elapsed() < budgetMs) {
    }
  } catch (const CWDatabaseException& e) {
    // The wrapper has shown it already.
    stop(e.Message);
  } catch (const Platform::RuntimeException& e) {
    Platform::host().ShowError(
        QStringLiteral("Unhandled Exception: ") + e.TypeName() + QStringLiteral(" - ") + e.Message,
        e.ErrorNumber, e.Stack.join(QLatin1Char('\n')));
    stop(e.Message);
  } catch (const std::exception& e) {
    const QString message = QString::fromUtf8(e.what());
    Platform::host().ShowError(QStringLiteral("Unhandled Exception: ") +
                                   Platform::dottedTypeName(typeid(e)) + QStringLiteral(" - ") +
                                   message,
                               0, QString());
    stop(message);
  }
  return isRunning();
}

// Needs start() first, otherwise step() answers false at once and nothing runs.
void FirstAid::runToEnd() {
  while (step(1000)) {
    // A transaction left open by someone else would never end here.
    if (mDb.InTransaction()) {
      // step() also answers true when its budget ran out, so only an open transaction tells a
      // blocked run from a slow one.
      stop(QStringLiteral("a transaction is open on the data file"));
      return;
    }
  }
}

// Removals already committed stay, and mErrors still counts them. mRows is null afterwards, so a
// caller must not touch the current row once this has run.
void FirstAid::stop(const QString& message) {
  mRows.reset();
  mErrorMessage = message.isEmpty() ? QStringLiteral("Unknown error") : message;
  mPhase = Phase::Stopped;
}

// One step of the run; false when this slice should end (the run ended, or it must wait).
bool FirstAid::advance() {
  // Another job's open transaction is its own to commit or roll back, also one begun between two
  // slices: wait for it rather than have a removal join it.
  if (isRunning() && mDb.InTransaction()) return false;
  switch (mPhase) {
    case Phase::WaitingForTransaction:
      mPhase = Phase::Compacting;
      return true;
    case Phase::Compacting:
      // SQLite refuses VACUUM inside a transaction; the test at the top of advance() ensures none
      // is open here.
      mDb.SQLExecuteSafe(QStringLiteral("VACUUM"), CommitFlag::Yes);
      beginCheck(Phase::TransactionsWithoutAccount);
      return true;
    case Phase::TransactionsWithoutAccount:
    case Phase::TransactionsWithBadDate:
    case Phase::SplitsWithoutOwner:
    case Phase::TagLinksWithoutOwner:
      // No result set (the table is absent) is treated like one read to its end: the run moves on
      // to the next check.
      if (!mRows || mRows->AfterLastRow()) {
        // The order matters, because each check can orphan rows for a later one. If transaction 7
        // goes for its bad date, its split is found ownerless in the third check, and that split's
        // tag link in the fourth.
        switch (mPhase) {
          case Phase::TransactionsWithoutAccount:
            beginCheck(Phase::TransactionsWithBadDate);
            break;
          case Phase::TransactionsWithBadDate:
            beginCheck(Phase::SplitsWithoutOwner);
            break;
          case Phase::SplitsWithoutOwner:
            beginCheck(Phase::TagLinksWithoutOwner);
            break;
          default:
            mRows.reset();
            mPhase = Phase::Finished;
            return false;
        }
        return true;
      }
      handleRow();
      // handleRow() may have stopped the run for want of a safety copy, so the phase is asked
      // again.
      return isRunning();
    case Phase::Idle:
    case Phase::Finished:
    case Phase::Stopped:
      return false;
  }
  return false;
}

void FirstAid::beginCheck(Phase phase) {
  mPhase = phase;
  mProgress = 0;
  mRows.reset();
  switch (phase) {
    case Phase::TransactionsWithoutAccount:
      mRows = mDb.SQLSelectSafe(QStringLiteral("SELECT ID, AccountID FROM Transactions"));
      break;
    case Phase::TransactionsWithBadDate:
      mRows = mDb.SQLSelectSafe(QStringLiteral("SELECT ID, TransactionDate FROM Transactions"));
      break;
    case Phase::SplitsWithoutOwner:
      // A file without the table skips the check.
      mRows = mDb.SQLSelect(QStringLiteral("SELECT ID, TransactionID, ReminderID FROM Splits"));
      if (mRows) mMax = mRows->RecordCount();
      break;
    case Phase::TagLinksWithoutOwner:
      mRows = mDb.SQLSelect(
          QStringLiteral("SELECT ID, TransactionID, ReminderID, SplitID FROM TransactionTags"));
      if (mRows) mMax = mRows->RecordCount();
      break;
    default:
      break;
  }
}

void FirstAid::handleRow() {
  if (mPhase == Phase::TransactionsWithoutAccount || mPhase == Phase::TransactionsWithBadDate)
    mMax = mRows->RecordCount();
  // A failed removal has already dropped mRows, so moving on would use a null pointer. Removed and
  // kept rows both count as progress.
  if (rowIsBroken() && !removeRow()) return;
  ++mProgress;
  mRows->MoveNext();
}

bool FirstAid::rowIsBroken() {
  RecordSet& rs = *mRows;
  switch (mPhase) {
    case Phase::TransactionsWithoutAccount: {
      const auto account = rs.Field(QStringLiteral("AccountID"));
      // An unset account is broken without a lookup.
      return !isSet(account) || missing("Accounts", account.IntegerValue());
    }
    case Phase::TransactionsWithBadDate:
      return !IsUsableTransactionDate(rs.Field(QStringLiteral("TransactionDate")).Value());
    case Phase::SplitsWithoutOwner: {
      const auto transaction = rs.Field(QStringLiteral("TransactionID"));
      const auto reminder = rs.Field(QStringLiteral("ReminderID"));
      // One dangling reference is enough: a split whose transaction exists but whose reminder 3 is
      // gone is removed.
      if (isSet(transaction) && missing("Transactions", transaction.IntegerValue())) return true;
      if (isSet(reminder) && missing("Reminders", reminder.IntegerValue())) return true;
      // What remains is a split that names no owner: NULL and 0 is broken, while NULL and an
      // existing reminder 5 is kept.
      const bool noTransaction = transaction.IsNull() || transaction.IntegerValue() < 1;
      const bool noReminder = reminder.IsNull() || reminder.IntegerValue() < 1;
      return noTransaction && noReminder;
    }
    case Phase::TagLinksWithoutOwner: {
      const auto transaction = rs.Field(QStringLiteral("TransactionID"));
      const auto reminder = rs.Field(QStringLiteral("ReminderID"));
      const auto split = rs.Field(QStringLiteral("SplitID"));
      // Unlike a split, a link with all three columns NULL or 0 is kept; only a reference to a row
      // that is gone breaks it.
      return (isSet(transaction) && missing("Transactions", transaction.IntegerValue())) ||
             (isSet(reminder) && missing("Reminders", reminder.IntegerValue())) ||
             (isSet(split) && missing("Splits", split.IntegerValue()));
    }
    default:
      return false;
  }
}

// The table name is put into the SQL text because SQLite cannot bind identifiers, so pass literals
// only. Each call queries afresh and therefore sees rows removed earlier in the run.
bool FirstAid::missing(const char* table, qint64 id) {
  // A lookup that fails is shown and ends the run: it must not remove the row by itself.
  auto rs = mDb.SQLSelectSafe(
      QStringLiteral("SELECT ID FROM %1 WHERE ID = ?").arg(QLatin1String(table)), {id});
  return rs->RecordCount() == 0;
}

bool FirstAid::removeRow() {
  // Removals are for good, so the file is copied before the first one.
  if (mBackupFile.isEmpty()) {
    // One copy serves all removals of the run. An empty maker counts as a failed copy, so nothing
    // is removed without one.
    mBackupFile = mBackupMaker ? mBackupMaker(mDb) : QString();
    if (mBackupFile.isEmpty()) {
      stop(Strings::kFirstAidCouldNotBackUp());
      return false;
    }
  }
  // The transaction must end within this step: left open, it would make advance() wait on the
  // run's own work. The delete's false leaves the commit to the line below it, and mErrors rises
  // only once that has succeeded.
  Transaction transaction(mDb);
  DeleteRecordSafe(*mRows, mDb, false);
  transaction.commit();
  ++mErrors;
  return true;
}

bool FirstAid::IsUsableTransactionDate(const QVariant& stored) {
  if (stored.isNull()) return false;
  const QString text = stored.toString();
  // Unpadded dates fail here: "2024-2-9" has only 8 characters.
  if (text.size() < 10) return false;
  const QStringView view(text);
  const QStringView year = view.mid(0, 4), month = view.mid(5, 2), day = view.mid(8, 2);
  if (!isDigits(year) || !isDigits(month) || !isDigits(day)) return false;
  // Digits alone are not enough: "2024-02-30" gets this far and is refused, while "2024/02/29
  // 10:00" passes.
  return QDate(year.toInt(), month.toInt(), day.toInt()).isValid();
}

// An empty answer, for want of a folder or because the copy failed, makes removeRow() stop the run
// before it deletes anything.
QString FirstAid::MakeSafetyBackup(CWDatabase& database) {
  const QString folder = GetBackupFolder();
  if (folder.isEmpty()) return {};
  const QString target = QDir(folder).filePath(
      AutomatedBackupName(QFileInfo(database.DatabaseFile()).fileName(), Platform::Clock::now()));
  return MakeBackup(&database, target) ? target : QString();
}

}  // namespace Data
