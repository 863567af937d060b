// The steps after a reader stored its units, on a real file: each unit's rows checked in their
// account as its check says, the pairs handed to the window's hook, and what the end says of
// the rows that stayed after the window resolved some.
#include <gtest/gtest.h>

#include "ImportTestSupport.h"
#include "importexport/ImportRun.h"

namespace {

using namespace ImportExport;

class ImportRunTest : public ImportTest::ImportFileTest {
 protected:
  // The hook as a user who resolves every pair the window lists: the new side is deleted.
  ImportRun::ShowDuplicates resolveAll() {
    return [this](qint64 accountId, const QList<qint64>& newIds, const QList<qint64>& existing,
                  const std::optional<QList<qint64>>& splitIds) {
      shown << Shown{accountId, newIds, existing, splitIds.has_value()};
      for (const qint64 id : newIds)
        db->SQLExecuteSafe(QStringLiteral("DELETE FROM Transactions WHERE ID = %1").arg(id), false);
    };
  }
  struct Shown {
    qint64 accountId;
    QList<qint64> newIds, existingIds;
    bool withSplitIds;
  };
  QList<Shown> shown;
};

TEST_F(ImportRunTest, eachUnitIsCheckedAsItsCheckSaysAndTheEndCountsWhatStayed) {
  const qint64 checking = account("Checking");
  const qint64 card = account("Card");
  // Held before: a payment of the card, and one with an online id (left to stage K by OFX).
  const qint64 heldPay = row(card, "2025-03-01", 20, {}, {{"PayeeID", 3}});
  row(checking, "2025-03-02", 9, {}, {{"FiTId", "F1"}});

  struct Case {
    const char* what;
    DuplicateCheck check;
    qint64 account;
    int shownPairs;  // 0: the hook is not called
    const char* end;
  };
  const Case cases[] = {
      {"general: the copy is resolved", DuplicateCheck::General, card, 1,
       "1 transaction imported into Card"},
      {"none: nothing is checked", DuplicateCheck::None, card, 0,
       "2 transactions imported into Card"},
      {"OFX: a row with an online id is not paired", DuplicateCheck::Ofx, checking, 0,
       "2 transactions imported into Checking"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    shown.clear();
    const double amount = c.account == card ? 20 : 9;
    const qint64 copy = row(c.account, c.account == card ? "2025-03-01" : "2025-03-02", amount,
                            {}, {{"PayeeID", 3}});
    const qint64 other = row(c.account, "2025-04-20", 55, {});
    ImportRun run(*db, resolveAll());
    run.stored(c.account, {copy, other}, 2, c.check);
    ASSERT_EQ(shown.size(), c.shownPairs ? 1 : 0);
    if (c.shownPairs) {
      EXPECT_EQ(shown[0].accountId, c.account);
      EXPECT_EQ(shown[0].newIds, QList<qint64>{copy});
      EXPECT_EQ(shown[0].existingIds, QList<qint64>{heldPay});
      EXPECT_EQ(shown[0].withSplitIds, c.check == DuplicateCheck::Ofx);
    }
    EXPECT_EQ(ImportEndText(run.finish()).toStdString(), c.end);
    db->SQLExecuteSafe(QStringLiteral("DELETE FROM Transactions WHERE ID IN (%1, %2)")
                           .arg(copy)
                           .arg(other),
                       false);
  }
}

// Units of one run: several statements, one whose rows all went again, one into several
// accounts; rows left out as held before, a cancelled chooser, a failure.
TEST_F(ImportRunTest, theEndSumsEveryUnitAndSaysWhyNothingCameIn) {
  const qint64 checking = account("Checking");
  const qint64 savings = account("Savings");
  const qint64 held = row(savings, "2025-03-01", {}, 100, {{"Memo", "pay"}});
  {
    ImportRun run(*db, resolveAll());
    const qint64 a = row(checking, "2025-03-05", 5, {});
    const qint64 b = row(checking, "2025-03-06", 6, {});
    run.stored(checking, {a, b}, 2, DuplicateCheck::General);
    const qint64 again = row(savings, "2025-03-01", {}, 100, {{"Memo", "pay"}});
    run.stored(savings, {again}, 1, DuplicateCheck::General);
    run.stored(savings, {}, 0, DuplicateCheck::General);  // a statement of no rows
    run.cancelled();  // a later statement's chooser
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0].existingIds, QList<qint64>{held});
    const ImportOutcome o = run.finish();
    EXPECT_EQ(o.imported, 2);
    EXPECT_EQ(o.alreadyHeld, 1);
    EXPECT_EQ(o.accounts, QStringList{"Checking"});
    EXPECT_EQ(ImportEndText(o).toStdString(), "2 transactions imported into Checking");
  }
  {
    ImportRun run(*db, resolveAll());
    const qint64 again = row(savings, "2025-03-02", {}, 100, {{"Memo", "pay"}});
    run.stored(savings, {again}, 1, DuplicateCheck::General);
    run.alreadyHeld(3);
    EXPECT_EQ(ImportEndText(run.finish()).toStdString(),
              "No new transactions: every row was imported before");
  }
  {
    ImportRun run(*db, resolveAll());
    run.stored(QList<qint64>{checking, savings}, 7);
    EXPECT_EQ(shown.size(), 2);  // the pairs of the runs above, none more
    EXPECT_EQ(ImportEndText(run.finish()).toStdString(),
              "7 transactions imported into Checking and Savings");
  }
  for (const bool cancelled : {true, false}) {
    ImportRun run(*db, resolveAll());
    cancelled ? run.cancelled() : run.failed();
    EXPECT_EQ(ImportEndText(run.finish()).toStdString(),
              cancelled ? "Import cancelled: nothing was imported"
                        : "Import stopped: nothing was imported");
  }
  EXPECT_EQ(db->SelectValue("SELECT count(*) FROM Transactions WHERE AccountID = ?", {savings})
                .toInt(),
            1);
}

}  // namespace
