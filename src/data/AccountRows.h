// An account's rows as the register, the account history, the forecast and reconcile read them:
// its own transactions, the transfers and categorised transactions other accounts send to it, and
// the split lines filed to it, each read by one statement and handed over as a plain row, with
// the balance passes' sums (data/Balances.h) added from the same row. The reader applies the
// investment cash rule (data/CashRule.h) to each own row by the type of the account it is
// recorded in, so the sums are the passes' for every kind of account, a read over several
// accounts counts each row as its own account does, and no caller reads the balance again. The
// callers map the rows to their own shape; what only one of them shows (tags, attachments,
// names) they read themselves.
#pragma once

#include <sqlite3.h>

#include <QDate>
#include <QString>
#include <QVariantList>
#include <optional>
#include <utility>
#include <vector>

#include "data/AccountTypes.h"
#include "data/Balances.h"
#include "data/CashRule.h"
#include "data/LentRead.h"

namespace Data {

// Which of the account's rows a read is for.
struct AccountRowsQuery {
  qint64 accountId = 0;  // 0: the own rows of every open account
  bool includeSubAccounts = false;
  QDate start, end;  // invalid: no bound
  // The start tested on the dates as stored, which the accounts' indexes order (a date stored
  // as ISO text, as the program stores every one), rather than by a date function on every row
  // of the account: for a read of an account's latest rows.
  bool startAsStored = false;
  qint64 txId = -1;  // -1: every transaction
  // With txId -1 and not empty: these transactions only (at most a few thousand).
  std::vector<qint64> txIds;
  // With txIds: the transactions whose transfers in and whose split lines are read, when the
  // caller knows them apart (of txIds; an empty list reads none).
  std::optional<std::vector<qint64>> incomingTxIds, lineTxIds;
  // Of the viewed side's status: every row, none reconciled, or the uncleared only (by the
  // status rules, NotReconciledSql and UnclearedSql).
  enum class Statuses : quint8 { All, NoReconciled, Uncleared } statuses = Statuses::All;
  // Own rows: the line count of an uncategorised one.
  bool splitCounts = false;
  // The type of the one account read (Accounts.Type), which sets the investment cash rule: the
  // own rows of an investment account are read with whether each moves its cash (AccountRow::
  // movesCash, by InvestmentCashSql), and those that move none are left out of the sums, as the
  // balance passes leave them. -1 when not known: each own row is then judged by the type of the
  // account it is recorded in, as it is in a read over several accounts whatever this says, so
  // every row counts as it does in its own account's read and balance.
  qint64 accountType = -1;
  // The investment accounts of the file, when found for the read (InvestmentAccounts): the rule
  // then tests each own row's account against them; not found, the statement finds them.
  std::optional<std::vector<qint64>> investmentAccounts;
  // Whether the read is over several accounts: every open one, or one with its sub-accounts.
  bool severalAccounts() const { return accountId == 0 || includeSubAccounts; }
  // Whether the own rows' investment actions are those of an investment account
  // (InvestmentRowMovesCash) in a read of one account: false only for an account known to be
  // none.
  bool investmentAccount() const { return accountType == -1 || accountType == kInvestment; }
  // Whether the reader reads the cash rule of each own row: unless one account of a type known
  // to be no investment account is read, whose rows all move its cash.
  bool cashRule() const { return severalAccounts() || investmentAccount(); }
  // Only what the sums and the rows' ids and kinds need (amounts, rates, statuses, categories):
  // the other values read as none, spared to a read of the figures alone.
  bool figuresOnly = false;
};

// One row read, valid while its statement is on it: the texts are the statement's values.
struct AccountRow {
  enum class Kind : quint8 { Own, Incoming, Line };
  Kind kind = Kind::Own;
  qint64 transactionId = 0;  // a line's transaction; 0 when it is missing
  qint64 lineId = 0;         // lines
  qint64 accountId = 0;      // the account the transaction is recorded in
  qint64 payeeId = 0;
  qint64 categoryId = 0;  // own rows
  bool hasCategory = false;
  bool hasTransaction = true;  // false: a line whose transaction is missing (no row to show)
  bool hasWithdrawal = false, hasDeposit = false;
  double withdrawal = 0, deposit = 0;  // as stored (0 for none)
  double rate = 1.0;                   // of a transfer or line; none reads as 1
  qint64 status = 0;                   // as stored on the viewed side (NULL reads as 0)
  bool reconciled = false;  // the viewed side's status is 2 as Statuses::NoReconciled tests it
  sqlite3_value* date = nullptr;
  sqlite3_value* number = nullptr;
  sqlite3_value* memo = nullptr;
  // An investment row's figures, read only for one.
  bool investment = false;
  qint64 security = 0, action = 0;
  double quantity = 0, price = 0;
  int splitCount = 0;  // AccountRowsQuery::splitCounts
  // Whether an own row moves its account's cash, as the cash rule of the account it is recorded
  // in reads it (AccountRowsQuery::cashRule); every row moves all it holds otherwise.
  bool movesCash = true;

  // 0 uncleared, 1 cleared, 2 reconciled.
  qint8 shownStatus() const { return status == 2 ? 2 : status == 1 ? 1 : 0; }
  // Adds the row to the balance passes' sums as its pass adds it: an own row that moves none of
  // its account's cash adds nothing.
  template <class Sums>
  void addTo(Sums& sums) const {
    const bool cleared = status != 0;
    switch (kind) {
      case Kind::Own:
        if (!movesCash) return;
        return sums.addOwn(hasWithdrawal, withdrawal, hasDeposit, deposit, cleared);
      case Kind::Incoming:
        return sums.addIncoming(hasWithdrawal, withdrawal, hasDeposit, deposit, rate, cleared);
      case Kind::Line:
        return sums.addLine(hasWithdrawal, withdrawal, hasDeposit, deposit, rate, cleared);
    }
  }
  // A text value as QString, NULL and empty alike.
  static QString text(sqlite3_value* v);
};

// What a row moves of its account's cash: the sides it has that move cash, the withdrawal held
// negated. Summed to the money type's end rather than wrapped round it, as every total of user
// amounts is. Any row with the register's side fields will do.
template <class Row>
Platform::Currency MovedCash(const Row& r) {
  using Platform::Currency;
  Currency e;
  if (r.hasWithdrawal && r.withdrawalMovesCash) e = Currency::saturatingAdd(e, r.withdrawal);
  if (r.hasDeposit && r.depositMovesCash) e = Currency::saturatingAdd(e, r.deposit);
  return e;
}

namespace AccountRows {

// The statement of one step and its values.
struct Statement {
  QString sql;
  QVariantList params;
};

// The file's investment accounts, for AccountRowsQuery::investmentAccounts: a read over many
// rows finds them once rather than for each row.
std::vector<qint64> InvestmentAccounts(const ReadConnection& c);

// The own rows' parts: the accounts' condition and the filters after it (dates, transactions,
// statuses), so a caller can plan a read by them.
QString accounts(const AccountRowsQuery& q, QVariantList& params);
QString filters(const AccountRowsQuery& q, QVariantList& params);
// " AND <column> ..." for the transactions the read is for ("" for all), as the filters test the
// ids: for what a caller reads of the same transactions (their tags, say).
QString transactions(const AccountRowsQuery& q, const QString& column, QVariantList& params);
// "SELECT <own columns> FROM Transactions WHERE ".
QString ownSelect(const AccountRowsQuery& q);

// The own rows; `range` bounds their ids, and `walkTable` keeps the accounts' condition from
// their index, so a range walks its part of the table. Given transactions are looked up by their
// ids, not searched for among the account's.
Statement own(const AccountRowsQuery& q, const IdRange& range = {}, bool walkTable = false);
// Transfers and categorised transactions recorded elsewhere.
Statement incoming(const AccountRowsQuery& q);
// Split lines filed to the account, in their ids' order; a line whose transaction is missing
// is read too (it counts towards the balance as the passes count it).
Statement lines(const AccountRowsQuery& q);

// One tag of a transaction or of a split line.
struct OwnerTag {
  qint64 owner, tag;
};
enum class TagOwner : quint8 { Transaction, Line };
// How the tags are read: in the table's order and sorted after, as the register's fill reads the
// whole table or its rows' transactions (by the owner's index, each tag row is looked up in the
// table again, and the fill takes longer), or by the owner's index, as one account's are.
enum class TagOrder : quint8 { Table, Owner };
// The tags of transactions or of split lines for which `where` (" AND ...", over TransactionTags)
// holds: by owner, each owner's in the order they were given.
std::vector<OwnerTag> tags(const ReadConnection& c, TagOwner owner, const QString& where = {},
                           const QVariantList& params = {}, TagOrder order = TagOrder::Table);
// The `where` of the tags of the split lines filed to the account.
QString lineTagsOf(qint64 accountId, QVariantList& params);

// The row a statement of each step is on.
// With `figuresOnly` (AccountRowsQuery::figuresOnly) only the values such a read has are read:
// each value asked of a statement takes the connection's lock.
AccountRow ownRow(sqlite3_stmt* st, const AccountRowsQuery& q);
AccountRow incomingRow(sqlite3_stmt* st, bool figuresOnly = false);
AccountRow lineRow(sqlite3_stmt* st, bool figuresOnly = false);

// Each step on `c`: every row handed to `f` (and added to `sums` when given).
template <class F>
void readOwn(const ReadConnection& c, const AccountRowsQuery& q, const Statement& s, F&& f) {
  c.step(s.sql, s.params, [&](sqlite3_stmt* st) { f(ownRow(st, q)); });
}
template <class F>
void readIncoming(const ReadConnection& c, const Statement& s, F&& f, bool figuresOnly = false) {
  c.step(s.sql, s.params, [&](sqlite3_stmt* st) { f(incomingRow(st, figuresOnly)); });
}
template <class F>
void readLines(const ReadConnection& c, const Statement& s, F&& f, bool figuresOnly = false) {
  c.step(s.sql, s.params, [&](sqlite3_stmt* st) { f(lineRow(st, figuresOnly)); });
}

// The whole account on one connection, the own rows first, then the transfers in, then the
// lines; each row added to `sums` when given before `f` sees it.
template <class Sums, class F>
void readAll(const ReadConnection& c, const AccountRowsQuery& q, Sums* sums, F&& f) {
  const auto each = [&](const AccountRow& row) {
    if (sums) row.addTo(*sums);
    f(row);
  };
  readOwn(c, q, own(q), each);
  if (q.accountId == 0 || q.includeSubAccounts) return;
  readIncoming(c, incoming(q), each, q.figuresOnly);
  readLines(c, lines(q), each, q.figuresOnly);
}
// The same read without sums.
template <class F>
void readAll(const ReadConnection& c, const AccountRowsQuery& q, F&& f) {
  readAll(c, q, static_cast<BalanceSums*>(nullptr), std::forward<F>(f));
}

}  // namespace AccountRows

}  // namespace Data
