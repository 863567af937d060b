#include "data/FileNotice.h"

#include <QHash>
#include <utility>

#include "data/CWDatabase.h"
#include "data/TransactionAccounts.h"
#include "platform/services/Clock.h"
#include "platform/services/Host.h"

namespace Data {

void PendingFileChange::add(const PendingFileChange& other) {
  if (empty()) changesBefore = other.changesBefore;
  accounts.unite(other.accounts);
  transactions.unite(other.transactions);
  if (other.onlyAdded && !other.added.isEmpty())
    added.append(other.added);
  else if (!other.accounts.isEmpty() || !other.transactions.isEmpty())
    onlyAdded = false;
  whole = whole || other.whole;
  refillSidebar = refillSidebar || other.refillSidebar;
  told += other.told;
}

Platform::FileChange PendingFileChange::change() const {
  if (whole) return Platform::FileChange::Whole(refillSidebar);
  if (onlyAdded && !added.isEmpty())
    return Platform::FileChange::Accounts(accounts.values(), added, changesBefore);
  return Platform::FileChange::Accounts(accounts.values());
}

namespace {

struct Batch {
  int depth = 0;
  PendingFileChange gathered;
  QList<qint64> changesBefore;  // the file's change stamp when the outermost began
  std::function<void()> eachChange;
};

Batch& batch() {
  static Batch b;
  return b;
}

// What was told inside each file's open transaction, sent at its commit.
struct Held {
  PendingFileChange change;
  bool stamped = false;  // the transaction wrote the file's last-change stamp
};
QHash<const CWDatabase*, Held>& held() {
  static QHash<const CWDatabase*, Held> h;
  return h;
}

// The file's last change, as the overview shows it and the next open dates the file by.
void stampLastChange(CWDatabase& db, bool inTransaction) {
  static const QString sql =
      QStringLiteral("UPDATE Hollenmark SET LastUpdateDate = ? WHERE ID = 1");
  const QVariantList now = {
      Platform::Clock::now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))};
  if (inTransaction) {
    // Part of the change itself: it stands or goes with it.
    db.SQLExecuteSafe(sql, now, CommitFlag::No);
    return;
  }
  // The change stands already; a stamp that cannot be written loses no data.
  db.SQLExecute(sql, now);
  db.clearError();
}

// The accounts the change's transactions move now join those told.
PendingFileChange resolved(CWDatabase& db, PendingFileChange change) {
  if (!change.whole && !change.transactions.isEmpty())
    change.accounts.unite(AccountsMovedBy(db, change.transactions.values()));
  change.transactions.clear();
  return change;
}

QList<qint64> stampOf(const Platform::SQLiteDatabase* db) {
  if (!db || !db->IsConnected()) return {};
  const auto [changes, version] = db->ChangeStamp();
  return {changes, version};
}

FileNoticeSink& sink() {
  static FileNoticeSink s;
  return s;
}

void send(const PendingFileChange& change, const Platform::MainWindowFace* except) {
  if (change.empty()) return;
  if (sink())
    sink()(change.change(), except);
  else
    Platform::tellMainWindows(change.change(), except);
}

// Into the batch when one lasts, else sent.
void pass(const PendingFileChange& change, const Platform::MainWindowFace* except) {
  if (change.empty()) return;
  if (Batch& b = batch(); b.depth > 0) {
    b.gathered.add(change);
    if (b.eachChange)
      for (int i = 0; i < change.told; ++i) b.eachChange();
    return;
  }
  send(change, except);
}

void told(CWDatabase& db, PendingFileChange change,
          const Platform::MainWindowFace* except = nullptr) {
  if (change.empty()) return;
  change.told = 1;
  // Inside the file's own transaction the change stands only once it is committed.
  if (db.InSafeTransaction() || db.InCompositeScope()) {
    Held& h = held()[&db];
    if (!h.stamped) {
      stampLastChange(db, true);
      h.stamped = true;
    }
    h.change.add(change);
    return;
  }
  stampLastChange(db, false);
  pass(resolved(db, std::move(change)), except);
}

}  // namespace

FileNoticeSink setFileNoticeSink(FileNoticeSink s) { return std::exchange(sink(), std::move(s)); }

void tellAccountsTouched(CWDatabase& db, const QSet<qint64>& accounts,
                         const Platform::MainWindowFace* except) {
  PendingFileChange c;
  c.accounts = accounts;
  c.onlyAdded = false;
  told(db, std::move(c), except);
}

void tellTransactionsChanging(CWDatabase& db, const QList<qint64>& ids) {
  if (ids.isEmpty()) return;
  PendingFileChange c;
  c.accounts = AccountsMovedBy(db, ids);
  c.transactions = QSet<qint64>(ids.cbegin(), ids.cend());
  c.onlyAdded = false;
  told(db, std::move(c));
}

void tellTransactionsAdded(CWDatabase& db, const QSet<qint64>& accounts, const QList<qint64>& ids,
                           const QList<qint64>& changesBefore) {
  PendingFileChange c;
  c.accounts = accounts;
  c.transactions = QSet<qint64>(ids.cbegin(), ids.cend());
  c.added = ids;
  c.onlyAdded = !ids.isEmpty();
  c.changesBefore = changesBefore;
  told(db, std::move(c));
}

void tellWholeFileChanged(CWDatabase& db, bool refillSidebar,
                          const Platform::MainWindowFace* except) {
  PendingFileChange c;
  c.whole = true;
  c.refillSidebar = refillSidebar;
  c.onlyAdded = false;
  told(db, std::move(c), except);
}

FileNoticeBatch::FileNoticeBatch(std::function<void()> eachChange)
    : mPreviousEachChange(batch().eachChange) {
  if (batch().depth++ == 0) {
    batch().gathered = {};
    batch().changesBefore = stampOf(Platform::host().MainDatabaseHandle());
  }
  if (eachChange) batch().eachChange = std::move(eachChange);
}

FileNoticeBatch::~FileNoticeBatch() {
  Batch& b = batch();
  b.eachChange = std::move(mPreviousEachChange);
  if (--b.depth > 0) return;
  PendingFileChange gathered = std::exchange(b.gathered, {});
  // The stamp before the batch's first write: balances that stood then sum the additions on.
  gathered.changesBefore = std::exchange(b.changesBefore, {});
  try {
    send(gathered, nullptr);
  } catch (const CWDatabaseException&) {
    // Already shown by the wrapper; what was written stays written.
  }
}

namespace FileNoticeDetail {

void transactionEnded(CWDatabase& db, bool committed) {
  auto& h = held();
  const auto at = h.find(&db);
  if (at == h.end()) return;
  PendingFileChange change = std::move(at.value().change);
  h.erase(at);
  if (!committed) return;
  try {
    pass(resolved(db, std::move(change)), nullptr);
  } catch (const CWDatabaseException&) {
    // A window's reading failed, shown by the wrapper; the commit stands.
  }
}

}  // namespace FileNoticeDetail

}  // namespace Data
