// Marking register rows cleared or uncleared, with the balances the register keeps brought up to
// date by the marked transactions alone.
#include <QHash>
#include <algorithm>
#include <vector>

#include "data/Balances.h"
#include "data/CWDatabase.h"
#include "data/TransactionAccounts.h"
#include "platform/sqlite/SqlValues.h"
#include "ui/AppShell.h"
#include "ui/controls/CustomListBox.h"
#include "ui/controls/RegisterListBox.h"
#include "ui/register/RegisterFill.h"
#include "ui/register/RegisterModel.h"

namespace UI {

namespace {

// The transaction a register row's tag names: its own id, or a split line's transaction.
qint64 transactionOfTag(const QVariant& tag) {
  if (tag.typeId() == QMetaType::LongLong || tag.typeId() == QMetaType::Int)
    return tag.toLongLong();
  const QString text = tag.toString();
  const qsizetype semicolon = text.indexOf(QLatin1Char(';'));
  return Platform::textToInteger(semicolon >= 0 ? text.left(semicolon) : text);
}

// The register's kept tally over a change of some transactions' rows: what their rows add is
// read before the write and again after it, so the sorts that follow walk the balances in memory
// instead of reading the account again. A change over much of the register reads the whole
// account once after it instead.
class TallyChange {
 public:
  // Before the write.
  TallyChange(Data::CWDatabase& db, const Register::RegisterModel* model, qint64 accountId,
              std::vector<qint64> ids)
      : mDb(db), mIds(std::move(ids)) {
    if (!model || accountId <= 0 || mIds.empty() ||
        !model->fillBalances(accountId, db.ChangeStamp(), mTally))
      return;
    std::sort(mIds.begin(), mIds.end());
    mIds.erase(std::unique(mIds.begin(), mIds.end()), mIds.end());
    // Each part reads its rows through the ids: past a quarter of the rows one whole read is
    // the cheaper.
    mWhole = mIds.size() * 4 > size_t(model->size());
    if (!mWhole) mBefore = Data::ReadTallyPart(db, mTally, mIds);
    mStanding = true;
  }
  // After the write, inside its transaction: the tally as the file now stands, with its stamp.
  void written(Register::FillBalances& tally, std::pair<qint64, qint64>& stamp) {
    if (!mStanding) return;
    if (mWhole) {
      tally = Data::ReadAccountTally(mDb, mTally.accountId, false);
    } else {
      tally = mTally;
      if (!Data::ChangeInAccountTally(tally, mBefore, Data::ReadTallyPart(mDb, mTally, mIds)))
        return;
    }
    stamp = mDb.ChangeStamp();
  }

 private:
  Data::CWDatabase& mDb;
  std::vector<qint64> mIds;
  Register::FillBalances mTally, mBefore;
  bool mStanding = false, mWhole = false;
};

// After the commit: the model keeps the tally while the file is as the marks left it.
void keepTally(Register::RegisterModel* model, const Register::FillBalances& tally,
               std::pair<qint64, qint64> stamp) {
  Data::CWDatabase* db = shell().MainDatabase();
  if (model && db && stamp.first >= 0 && db->ChangeStamp() == stamp)
    model->setFillBalances(tally, stamp);
}

}  // namespace

void MarkTransactionCleared(qint64 row, bool cleared, bool restoreOnError, CustomListBox& list,
                            qint64 column, qint64 accountId) {
  const int r = int(row), col = int(column);
  if (list.CellTag(r, col).toString() == QLatin1String("R") && cleared) return;
  Register::RegisterModel* model = ModelOf(list);
  // A click has already toggled the box; the row still shows its value when the click did.
  const int source = list.RowSource(r);
  Data::CWDatabase* db = shell().MainDatabase();
  if (!db) return;
  try {
    TallyChange change(*db, model, accountId, {transactionOfTag(list.RowTag(r))});
    db->SetTransactionStatus(list.RowTag(r).toString(), accountId, cleared ? 1 : 0);
    Register::FillBalances tally;
    std::pair<qint64, qint64> stamp{-1, -1};
    change.written(tally, stamp);
    if (!restoreOnError) {
      if (list.Cell(r, col) == QLatin1String("R")) {
        list.CellType(r, col, 2);
        list.Cell(r, col, QString());
        list.CellTag(r, col, QString());
      }
      list.CellCheck(r, col, cleared);
    }
    list.CellTag(r, col, cleared ? QStringLiteral("C") : QString());
    // The value the row shows changes with it, so the list goes on showing the model.
    if (model && source >= 0 && source < model->size()) {
      model->changeStatus(source, cleared ? 1 : 0);
      list.RowSource(r, source);
    }
    keepTally(model, tally, stamp);
  } catch (const Data::CWDatabaseException&) {
    if (restoreOnError) list.CellCheck(r, col, !cleared);
    if (model && source >= 0 && source < model->size()) list.RowSource(r, source);
  }
}

ClearedMarks StoreTransactionsCleared(const std::vector<int>& rows,
                                      const std::vector<qint64>& sides, bool cleared,
                                      const CustomListBox& list, int column) {
  ClearedMarks marks{{}, cleared, column, {}, {-1, -1}};
  Data::CWDatabase* db = shell().MainDatabase();
  if (!db || rows.size() != sides.size()) return marks;
  // Transaction ids by side, split-line ids apart: a split line keeps its own status whatever
  // the side.
  QHash<qint64, QList<qint64>> bySide;
  QList<qint64> splits;
  marks.rows.reserve(rows.size());
  // A row drawn from the model is judged by its value: no cell is made for each row.
  const auto* registerList = qobject_cast<const RegisterListBox*>(&list);
  const Register::RegisterModel* model = registerList ? registerList->Model : nullptr;
  const auto reconciled = [&](int r) {
    const int source = model && list.RowFromSource(r) ? list.RowSource(r) : -1;
    if (source >= 0 && source < model->size()) return model->row(source).status == 2;
    return list.CellTagRef(r, column).toString() == QLatin1String("R");
  };
  for (size_t i = 0; i < rows.size(); ++i) {
    const int r = rows[i];
    if (r < 0 || r >= list.RowCount()) continue;
    if (cleared && reconciled(r)) continue;
    const QVariant tagValue = list.RowTagRef(r);
    // A transaction's tag is its id; a split line's names its transaction and line.
    if (tagValue.typeId() == QMetaType::LongLong || tagValue.typeId() == QMetaType::Int) {
      bySide[sides[i]].append(tagValue.toLongLong());
      marks.rows.push_back(r);
      continue;
    }
    const QString tag = tagValue.toString();
    const qsizetype semicolon = tag.indexOf(QLatin1Char(';'));
    if (semicolon >= 0)
      splits.append(Platform::textToInteger(tag.mid(semicolon + 1)));
    else
      bySide[sides[i]].append(Platform::textToInteger(tag));
    marks.rows.push_back(r);
  }
  std::vector<qint64> transactions;
  transactions.reserve(marks.rows.size());
  for (const int r : marks.rows) transactions.push_back(transactionOfTag(list.RowTagRef(r)));
  // The tally is one account's: marks over rows of several sides leave it to be read again.
  const bool oneSide = !sides.empty() && std::all_of(sides.begin(), sides.end(), [&](qint64 side) {
    return side == sides.front();
  });
  TallyChange change(*db, model, oneSide ? sides.front() : 0, std::move(transactions));
  const qint64 status = cleared ? 1 : 0;
  // The column as CWDatabase::StatusField picks it: Status2 for a transfer seen from its
  // target account.
  for (auto it = bySide.cbegin(); it != bySide.cend(); ++it) {
    const QString ids = Data::IdArrayText(it.value());
    db->SQLExecuteSafe(QStringLiteral("UPDATE Transactions SET Status = ? WHERE ID IN (SELECT "
                                      "value FROM json_each(?)) AND (? = 0 OR AccountID = ?)"),
                       {status, ids, it.key(), it.key()}, Data::CommitFlag::No);
    if (it.key() != 0)
      db->SQLExecuteSafe(QStringLiteral("UPDATE Transactions SET Status2 = ? WHERE ID IN (SELECT "
                                        "value FROM json_each(?)) AND AccountID IS NOT ?"),
                         {status, ids, it.key()}, Data::CommitFlag::No);
  }
  if (!splits.isEmpty())
    db->SQLExecuteSafe(
        QStringLiteral("UPDATE Splits SET Status = ? WHERE ID IN (SELECT value FROM json_each(?))"),
        {status, Data::IdArrayText(splits)}, Data::CommitFlag::No);
  change.written(marks.tally, marks.tallyStamp);
  return marks;
}

void ShowTransactionsCleared(const ClearedMarks& marks, CustomListBox& list) {
  Register::RegisterModel* model = ModelOf(list);
  const int col = marks.column;
  for (const int r : marks.rows) {
    if (r >= list.RowCount()) continue;
    const int source = list.RowSource(r);
    const bool inModel = model && source >= 0 && source < model->size();
    if (inModel) model->changeStatus(source, marks.cleared ? 1 : 0);
    // A row drawn from the model shows its new status from there.
    if (inModel && list.RowFromSource(r)) continue;
    if (list.Cell(r, col) == QLatin1String("R")) {
      list.CellType(r, col, 2);
      list.Cell(r, col, QString());
    }
    list.CellCheck(r, col, marks.cleared);
    list.CellTag(r, col, marks.cleared ? QStringLiteral("C") : QString());
    if (inModel) list.RowSource(r, source);
  }
  keepTally(model, marks.tally, marks.tallyStamp);
  list.viewport()->update();
}

}  // namespace UI
