// Names and properties of accounts, categories, payees, securities and tags by id, each asked
// of the data file once per register fill or report run. The caches are plain memoization:
// whatever the lookup answered (an empty name for an id without a row included) is kept until
// ResetCachedItems. Report threads use them too, so they are guarded by a lock.
#pragma once

#include <QHash>
#include <QString>

namespace Data {
class CWDatabase;
}

namespace UI {

// Account name without its last four digits, after its parents' names joined by ":".
QString GetCachedAccount(qint64 id);
// A category's full path; an account's name with its last four digits.
QString GetCachedCategory(qint64 id);
// False only for an income category.
bool GetCachedCategoryExpense(qint64 id);
// Decimals of the account's currency.
qint64 GetCachedDecimalPlaces(qint64 id);
QString GetCachedInvestment(qint64 id);
bool GetCachedIsAccountID(qint64 id);
QString GetCachedPayee(qint64 id);
// Payee names read together from the file as it is now (a register fill reads them in one walk),
// kept as their lookups would have kept them.
void KeepCachedPayees(const QHash<qint64, QString>& names);
QString GetCachedTag(qint64 id);
// The top-most ancestor through ParentCategoryID; the id itself at the top.
qint64 GetCachedUltimateParentID(qint64 id);

// Empties all nine caches: at the start of every register fill and report run, and when the
// application resets after a data file has closed.
void ResetCachedItems();

// The lookups of a miss run on the open data file, whose connection belongs to the main
// thread. A report thread reads through its own connection: it holds this scope while it
// works, and misses on that thread go to that connection. A miss on another thread without a
// scope raises Platform::RuntimeException; a miss with no data file open raises
// Platform::NilObjectException. A failing query is reported by the lookup and raises
// Data::CWDatabaseException; nothing is stored then.
class CacheDatabaseScope {
 public:
  explicit CacheDatabaseScope(Data::CWDatabase& database);
  ~CacheDatabaseScope();
  CacheDatabaseScope(const CacheDatabaseScope&) = delete;
  CacheDatabaseScope& operator=(const CacheDatabaseScope&) = delete;

 private:
  Data::CWDatabase* mPrevious;
};

}  // namespace UI
