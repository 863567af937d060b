/*
 * Finds the checks that wait to be printed, puts checks back in line and settles which account and
 * which first number a run begins with. No separate list is kept: the text in Number and an amount
 * above zero make a check queued, so overwriting the marker takes it out and Requeue brings it
 * back.
 */
#include "checks/CheckQueue.h"

#include <algorithm>
#include <numeric>

#include "checks/CheckLayout.h"
#include "core/strings/Strings.h"
#include "core/text/ValueText.h"
#include "data/AccountOrder.h"
#include "data/AccountTypes.h"
#include "data/CWDatabase.h"
#include "data/CheckNumbering.h"
#include "platform/currency/Currency.h"

namespace Checks {

QList<qint64> QueuedCheckIds(Data::CWDatabase& db, qint64 accountId) {
  // The marker is compared here rather than in SQL, whose case folding stops at A to Z.
  auto rs = db.SQLSelectSafe(QStringLiteral("SELECT ID, Number, Withdrawal FROM Transactions "
                                            "WHERE AccountID = ? ORDER BY TransactionDate"),
                             {accountId});
  QList<qint64> ids;
  for (; rs && !rs->AfterLastRow(); rs->MoveNext()) {
    if (!IsQueuedNumber(rs->Field(QStringLiteral("Number")).StringValue())) continue;
    const auto amount =
        Platform::Currency::fromDouble(rs->Field(QStringLiteral("Withdrawal")).DoubleValue());
    if (amount > Platform::Currency()) ids.append(rs->Field(QStringLiteral("ID")).IntegerValue());
  }
  return ids;
}

void Requeue(Data::CWDatabase& db, const QList<qint64>& ids) {
  if (ids.isEmpty()) return;
  // The updates below leave the commit to this transaction, so the marker reaches all the checks
  // or none.
  Data::Transaction transaction(db);
  for (const qint64 id : ids)
    db.SQLExecuteSafe(QStringLiteral("UPDATE Transactions SET Number = ? WHERE ID = ?"),
                      {Strings::kPrintCheck(), id}, Data::CommitFlag::No);
  transaction.commit();
}

int ProposedAccountRow(const QList<ListedAccount>& listed, qint64 currentAccount) {
  if (listed.isEmpty()) return -1;
  // Holds row numbers, not accounts: the search follows the sidebar while its result is still a
  // row of the chooser. With an order of 2, 0, 1, row 2 is tried first.
  QList<int> order(listed.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(),
                   [&](int a, int b) { return Data::ListedBefore(listed[a].key, listed[b].key); });
  const auto first = [&](auto&& fits) {
    for (int r : order)
      if (listed[r].type != Data::kInvestment && fits(listed[r])) return r;
    return -1;
  };
  // The first view on the Accounts page or the Overview has no current account.
  int row = first([&](const ListedAccount& a) {
    return a.id == currentAccount && (a.type == Data::kBank || a.queued);
  });
  if (row < 0) row = first([](const ListedAccount& a) { return a.queued; });
  if (row < 0) row = first([](const ListedAccount&) { return true; });
  // Only a list made up of investment accounts comes here without a row.
  return row < 0 ? order.first() : row;
}

qint64 NextPrintNumber(Data::CWDatabase& db, qint64 accountId) {
  return db.GetNextCheckNum(accountId);
}

FirstNumber ReadFirstNumber(const QString& typed, const Data::CheckNumbering& numbering) {
  // A number beyond 64 bits reads as the type's end, which is past the last number too.
  const auto read = Text::leadingInteger(typed);
  // Tested from the cheapest rule on: "0" ends here, the type's maximum at the next line, and only
  // a number within range is looked up among those held.
  if (!read || *read < 1) return {};
  if (*read > Data::CheckNumbering::LastNumber()) return {FirstNumber::Verdict::PastTheEnd, *read};
  if (numbering.Holds(*read)) return {FirstNumber::Verdict::Held, *read};
  return {FirstNumber::Verdict::Fine, *read};
}

}  // namespace Checks
