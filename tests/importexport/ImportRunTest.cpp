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
        db->SQLExecuteSafe(QStringLiteral("DELETE FROM Transactions WHERE ID = %1").arg(id),
                           Data::CommitFlag::No);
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
    db->SQLExecuteSafe(
        QStringLiteral("DELETE FROM Transactions WHERE ID IN (%1, %2)").arg(copy).arg(other),
        Data::CommitFlag::No);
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
    // Two statements into two accounts, and a third into the first again: each account counted.
    ImportRun run(*db, resolveAll());
    const qint64 a = row(checking, "2025-05-05", 5, {});
    const qint64 b = row(savings, "2025-05-06", {}, 6);
    const qint64 c = row(checking, "2025-05-07", 7, {});
    run.stored(checking, {a}, 1, DuplicateCheck::None);
    run.stored(savings, {b}, 1, DuplicateCheck::None);
    run.stored(checking, {c}, 1, DuplicateCheck::None);
    EXPECT_EQ(ImportEndText(run.finish()).toStdString(),
              "3 transactions imported: 2 into Checking and 1 into Savings");
    db->SQLExecuteSafe(
        QStringLiteral("DELETE FROM Transactions WHERE ID IN (%1, %2, %3)").arg(a).arg(b).arg(c),
        Data::CommitFlag::No);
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

// The driver over the values the readers fill: which account each unit goes to (the link, the
// number, else the chooser, or the store's own chooser), what the store and the check do with
// it, and the one end the window's hook is shown.
TEST_F(ImportRunTest, theDriverRunsEachReadersValueInOneOrderAndEndsOnce) {
  const qint64 checking = account("Checking");
  const qint64 card = account("Card");
  db->SQLExecuteSafe(
      QStringLiteral("UPDATE Accounts SET LastFourDigits = '00123456' WHERE ID = %1").arg(checking),
      Data::CommitFlag::No);
  // Held before in each account: a payment the same rows repeat.
  const qint64 heldChecking = row(checking, "2025-03-01", 20, {}, {{"PayeeID", 3}});
  const qint64 heldCard = row(card, "2025-03-01", 20, {}, {{"PayeeID", 3}});

  enum class Store { NewRows, Copies, Fails, Raises, Cancels };
  struct Case {
    const char* what;
    ImportStatement statement;
    std::optional<qint64> chooserAnswer;  // nothing: the chooser is cancelled
    Store store;
    bool chooserAsked;  // once, by the driver or by the store
    qint64 storedInto;  // the account the store is handed; -1 none, -2: the store never ran
    int pairsShown;
    const char* end;
  };
  ImportStatement ofxByNumber;
  ofxByNumber.kind = StatementKind::Bank;
  ofxByNumber.accountNumber = "0012 3456";  // blanks aside, the stored number
  ofxByNumber.check = DuplicateCheck::Ofx;
  ImportStatement ofxUnknown = ofxByNumber;
  ofxUnknown.accountNumber = "999";
  ImportStatement csv;
  csv.kind = StatementKind::CsvFile;
  ImportStatement otherProgram = csv;
  otherProgram.fromBank = false;
  otherProgram.check = DuplicateCheck::None;
  ImportStatement qif;
  qif.choosesWithinStore = true;
  ImportStatement download;
  download.accountId = card;
  download.accountNumber = "online-7";
  download.check = DuplicateCheck::Aggregator;
  ImportStatement directConnect;
  directConnect.accountId = checking;
  directConnect.check = DuplicateCheck::None;
  const Case cases[] = {
      {"OFX: the number names the account", ofxByNumber, card, Store::NewRows, false, checking, 1,
       "1 transaction imported into Checking 00123456"},
      {"OFX: an unknown number asks", ofxUnknown, card, Store::NewRows, true, card, 1,
       "1 transaction imported into Card"},
      {"CSV: cancelled at the chooser", csv, std::nullopt, Store::NewRows, true, -2, 0,
       "Import cancelled: nothing was imported"},
      {"CSV: every row there before", csv, card, Store::Copies, true, card, 1,
       "No new transactions: every row was imported before"},
      {"CSV of another program: never checked", otherProgram, card, Store::Copies, true, card, 0,
       "1 transaction imported into Card"},
      {"QIF: chosen within its store", qif, checking, Store::NewRows, true, -1, 1,
       "1 transaction imported into Checking 00123456"},
      {"QIF: its chooser cancelled", qif, std::nullopt, Store::Cancels, true, -1, 0,
       "Import cancelled: nothing was imported"},
      {"download: the linked account", download, std::nullopt, Store::NewRows, false, card, 1,
       "1 transaction imported into Card"},
      {"Direct Connect: a store that fails", directConnect, std::nullopt, Store::Fails, false,
       checking, 0, "Import stopped: nothing was imported"},
      {"Direct Connect: a database failure", directConnect, std::nullopt, Store::Raises, false,
       checking, 0, "Import stopped: nothing was imported"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    shown.clear();
    int asked = 0, ends = 0;
    QString endText;
    ImportRun::Hooks hooks;
    hooks.chooseAccount = [&](const ImportStatement& s) -> std::optional<AccountChoice> {
      ++asked;
      EXPECT_EQ(s.accountNumber, c.statement.accountNumber);
      if (!c.chooserAnswer) return std::nullopt;
      return AccountChoice{*c.chooserAnswer, {}};
    };
    hooks.showDuplicates = resolveAll();
    hooks.showEnd = [&](const ImportOutcome& o) {
      ++ends;
      endText = ImportEndText(o);
    };
    ImportRun run(*db, hooks);
    qint64 handed = -2;
    QList<qint64> added;
    run.import(c.statement, [&](const ImportStatement&, const AccountChoice& choice) {
      handed = choice.accountId;
      StoreResult r;
      qint64 into = choice.accountId;
      if (c.statement.choosesWithinStore) {
        const std::optional<AccountChoice> chosen = run.hooks().chooseAccount(c.statement);
        if (!chosen) {
          r.outcome = StoreResult::Outcome::Cancelled;
          return r;
        }
        into = chosen->accountId;
      }
      // A write the data layer refuses raises once it has shown why.
      if (c.store == Store::Raises)
        db->SQLExecuteSafe(QStringLiteral("INSERT INTO NoSuchTable (ID) VALUES (1)"),
                           Data::CommitFlag::No);
      if (c.store == Store::Fails) {
        r.outcome = StoreResult::Outcome::Failed;
        return r;
      }
      // A copy of the held payment; new rows add one of a day and amount the account lacks.
      added << row(into, "2025-03-01", 20, {}, {{"PayeeID", 3}});
      if (c.store == Store::NewRows) added << row(into, "2025-06-30", 77, {});
      r.accountId = into;
      r.ids = added;
      return r;
    });
    EXPECT_EQ(handed, c.storedInto);
    EXPECT_EQ(asked, c.chooserAsked ? 1 : 0);
    ASSERT_EQ(shown.size(), c.pairsShown);
    if (c.pairsShown) {
      const qint64 into = shown[0].accountId;
      EXPECT_EQ(shown[0].existingIds, QList<qint64>{into == card ? heldCard : heldChecking});
      EXPECT_EQ(shown[0].withSplitIds, c.statement.check == DuplicateCheck::Ofx ||
                                           c.statement.check == DuplicateCheck::Aggregator);
    }
    const ImportOutcome outcome = run.end();
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(endText.toStdString(), c.end);
    EXPECT_EQ(ImportEndText(outcome), endText);
    for (const qint64 id : std::as_const(added))
      db->SQLExecuteSafe(QStringLiteral("DELETE FROM Transactions WHERE ID = %1").arg(id),
                         Data::CommitFlag::No);
  }
}

// A run of several units goes on past one that failed, and the end names what failed where
// the run said it would (a download's account).
TEST_F(ImportRunTest, aFailedUnitIsNamedAndTheNextStillComesIn) {
  const qint64 savings = account("Savings");
  ImportStatement linked;
  linked.accountId = savings;
  ImportRun run(*db, resolveAll());
  run.import(linked, [](const ImportStatement&, const AccountChoice&) {
    StoreResult r;
    r.outcome = StoreResult::Outcome::Failed;
    r.failure = QStringLiteral("\u201cSavings\u201d: its transactions could not be stored");
    return r;
  });
  run.import(linked, [&](const ImportStatement&, const AccountChoice& choice) {
    StoreResult r;
    r.accountId = choice.accountId;
    r.ids = {row(choice.accountId, "2025-05-05", {}, 12, {})};
    r.alreadyHeld = 2;
    return r;
  });
  const ImportOutcome o = run.end();
  EXPECT_TRUE(o.failed);
  EXPECT_EQ(o.failures, QStringList{"\u201cSavings\u201d: its transactions could not be stored"});
  EXPECT_EQ(o.imported, 1);
  EXPECT_EQ(o.alreadyHeld, 2);
  EXPECT_EQ(ImportEndText(o).toStdString(), "1 transaction imported into Savings");
}

}  // namespace
