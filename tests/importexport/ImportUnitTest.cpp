// An import's rows and the duplicates window's question about them are one unit: the rows and
// their pairs commit together, the pairs wait in the file until the user answers, and a program
// killed (SIGKILL) at any step between the store and the answer leaves, once the file is opened
// and the same file imported again, each row once. The end counts the rows that stayed, in
// the accounts they went to.
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>

#include "ImportTestSupport.h"
#include "data/DataFiles.h"
#include "data/Deletes.h"
#include "data/Schema.h"
#include "importexport/DuplicateResolving.h"
#include "importexport/ImportRun.h"
#include "importexport/UndecidedPairs.h"

namespace {

using namespace ImportExport;

// The user's answer in the duplicates window: every listed pair ticked, or none.
ShowDuplicatePairs answering(Data::CWDatabase& db, bool tickAll, int* shown = nullptr) {
  return [&db, tickAll, shown](qint64 accountId, const QList<qint64>& newIds,
                               const QList<qint64>& existingIds,
                               const std::optional<QList<qint64>>& splitIds) {
    if (shown) ++*shown;
    std::vector<DuplicatePair> pairs;
    for (qsizetype i = 0; i < newIds.size(); ++i)
      pairs.push_back({newIds[i], existingIds[i],
                       splitIds ? std::optional((*splitIds)[i]) : std::nullopt, tickAll});
    ResolveDuplicates(db, accountId, pairs, false);
  };
}

class ImportUnitTest : public ImportTest::ImportFileTest {
 protected:
  StoreResult storeRows(qint64 accountId, const QList<std::pair<const char*, double>>& rows) {
    StoreResult r;
    r.accountId = accountId;
    for (const auto& [day, amount] : rows) r.ids << row(accountId, day, amount, {});
    return r;
  }
  qint64 rowsIn(Data::CWDatabase& file, qint64 accountId) {
    return file.SelectValue("SELECT count(*) FROM Transactions WHERE AccountID = ?", {accountId})
        .toLongLong();
  }
};

// While the window waits, the rows and their pairs are in the file for any other reader, with
// no transaction open; a window that never answers (the program ended) leaves them waiting;
// the next offer asks again, and the user's answer, ticked or not, ends the question.
TEST_F(ImportUnitTest, theRowsAndTheirPairsCommitTogetherAndWaitForTheAnswer) {
  const qint64 savings = account("Savings");
  const qint64 held = row(savings, "2025-03-01", 20, {});
  struct Case {
    const char* what;
    bool tickAll;
    qint64 rowsAfter;  // the held row, the new one, and the copy unless ticked
    std::string removed;  // what the answer says it removed, and where
  };
  const Case cases[] = {
      {"the user confirms the copy", true, 2,
       "1 copy an earlier import left was removed from Savings"},
      {"the user keeps both", false, 3, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ImportStatement statement;
    statement.accountId = savings;
    qint64 copy = 0;
    int asked = 0;
    ImportRun run(*db, [&](qint64 accountId, const QList<qint64>& newIds,
                           const QList<qint64>& existingIds,
                           const std::optional<QList<qint64>>&) {
      ++asked;
      EXPECT_EQ(accountId, savings);
      EXPECT_EQ(newIds, QList<qint64>{copy});
      EXPECT_EQ(existingIds, QList<qint64>{held});
      EXPECT_FALSE(db->InTransaction());
      Data::CWDatabase other;
      other.setDatabaseFile(db->DatabaseFile());
      ASSERT_TRUE(other.Connect());
      EXPECT_EQ(rowsIn(other, savings), 3);
      const QList<UndecidedPairs> waiting = ReadUndecided(other);
      ASSERT_EQ(waiting.size(), 1);
      EXPECT_EQ(waiting[0].newIds, QList<qint64>{copy});
      EXPECT_EQ(waiting[0].existingIds, QList<qint64>{held});
      EXPECT_FALSE(waiting[0].splitIds.has_value());
      // No answer: as a program that ends here.
    });
    run.import(statement, [&](const ImportStatement&, const AccountChoice& choice) {
      StoreResult r = storeRows(choice.accountId, {{"2025-03-01", 20}, {"2025-05-09", 7}});
      copy = r.ids[0];
      return r;
    });
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(ImportEndText(run.end()).toStdString(), "2 transactions imported into Savings");
    ASSERT_EQ(ReadUndecided(*db).size(), 1);

    int shown = 0;
    EXPECT_EQ(EarlierCopiesRemovedText(OfferUndecided(*db, answering(*db, c.tickAll, &shown)))
                  .toStdString(),
              c.removed);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(rowsIn(*db, savings), c.rowsAfter);
    EXPECT_TRUE(ReadUndecided(*db).isEmpty());
    OfferUndecided(*db, answering(*db, c.tickAll, &shown));
    EXPECT_EQ(shown, 1);  // answered once is never asked again
    db->SQLExecuteSafe("DELETE FROM Transactions WHERE ID <> ?", {held}, Data::CommitFlag::No);
  }

  // Pairs whose new row went meanwhile are not asked, and no longer kept.
  const qint64 gone = row(savings, "2025-03-01", 20, {});
  {
    Data::Transaction marking(*db);
    MarkUndecided(*db, {savings, {gone}, {held}, QList<qint64>{0}});
    marking.commit();
  }
  db->SQLExecuteSafe("DELETE FROM Transactions WHERE ID = ?", {gone}, Data::CommitFlag::No);
  int shown = 0;
  OfferUndecided(*db, answering(*db, true, &shown));
  EXPECT_EQ(shown, 0);
  EXPECT_EQ(db->SelectValue("SELECT count(*) FROM ImportUndecidedPairs").toInt(), 0);
}

// A file that never had an undecided pair is read, offered and answered without one being
// made, so files of older editions stay as they were.
TEST_F(ImportUnitTest, aFileWithoutPairsGetsNoTable) {
  const qint64 savings = account("Savings");
  EXPECT_TRUE(ReadUndecided(*db).isEmpty());
  OfferUndecided(*db, answering(*db, true));
  ResolveDuplicates(*db, savings, {}, false);
  EXPECT_EQ(db->SelectValue("SELECT count(*) FROM sqlite_master WHERE name = "
                            "'ImportUndecidedPairs'")
                .toInt(),
            0);
}

// The window of the first statement took out all of its rows; the next statement's rows are
// given the very ids that freed. The end counts what stayed of each statement, where it went.
TEST_F(ImportUnitTest, theEndCountsEachStatementsRowsThatStayedWhereTheyWent) {
  const qint64 a = account("A");
  const qint64 b = account("B");
  row(a, "2025-02-01", 30, {});
  row(a, "2025-02-02", 40, {});
  ImportRun::Hooks hooks;
  hooks.showDuplicates = answering(*db, true);
  ImportRun run(*db, hooks);
  QList<qint64> first, second;
  ImportStatement toA, toB;
  toA.accountId = a;
  toA.check = DuplicateCheck::Ofx;
  toB.accountId = b;
  toB.check = DuplicateCheck::Ofx;
  run.import(toA, [&](const ImportStatement&, const AccountChoice& choice) {
    StoreResult r = storeRows(choice.accountId, {{"2025-02-01", 30}, {"2025-02-02", 40}});
    first = r.ids;
    return r;
  });
  run.import(toB, [&](const ImportStatement&, const AccountChoice& choice) {
    StoreResult r = storeRows(choice.accountId, {{"2025-02-03", 50}, {"2025-02-04", 60}});
    second = r.ids;
    return r;
  });
  ASSERT_EQ(second, first);  // the fault needs the ids given again
  const ImportOutcome o = run.end();
  EXPECT_EQ(o.imported, 2);
  EXPECT_EQ(o.alreadyHeld, 2);
  EXPECT_EQ(o.accounts, QStringList{"B"});
  EXPECT_EQ(ImportEndText(o).toStdString(), "2 transactions imported into B");
}

// ---- The pairs are the import's own ---------------------------------------------------------

class UndecidedPairsTest : public ImportUnitTest {
 protected:
  // A unit whose window is never answered: its pairs wait, as after a crash or the title bar's
  // close. Answers the new rows.
  QList<qint64> importUnanswered(qint64 accountId,
                                 const QList<std::pair<const char*, double>>& rows) {
    ImportStatement statement;
    statement.accountId = accountId;
    ImportRun run(*db, ShowDuplicatePairs([](qint64, const QList<qint64>&, const QList<qint64>&,
                                             const std::optional<QList<qint64>>&) {}));
    QList<qint64> ids;
    run.import(statement, [&](const ImportStatement&, const AccountChoice& choice) {
      StoreResult r = storeRows(choice.accountId, rows);
      ids = r.ids;
      return r;
    });
    return ids;
  }
  QList<std::pair<qint64, qint64>> waiting() {
    QList<std::pair<qint64, qint64>> out;
    for (const UndecidedPairs& p : ReadUndecided(*db))
      for (qsizetype i = 0; i < p.newIds.size(); ++i) out.append({p.newIds[i], p.existingIds[i]});
    return out;
  }
  QList<qint64> idsIn(qint64 accountId) {
    QList<qint64> out;
    for (auto rs = db->SQLSelectSafe("SELECT ID FROM Transactions WHERE AccountID = ? ORDER BY ID",
                                     {accountId});
         !rs->AfterLastRow(); rs->MoveNext())
      out << rs->IdxField(1).IntegerValue();
    return out;
  }
};

// Another window's answer into the same account — an import whose offer was closed, a run that
// does not offer — clears its own pairs only: the first import's wait, are asked next, and each
// row stays once.
TEST_F(UndecidedPairsTest, anAnswerClearsThePairsItAnsweredAndNoOther) {
  const qint64 savings = account("Savings");
  const qint64 h1 = row(savings, "2025-03-01", 20, {});
  const qint64 h2 = row(savings, "2025-03-05", 30, {});
  for (const bool offers : {true, false}) {
    SCOPED_TRACE(offers ? "the offer closed by the title bar" : "a run that does not offer");
    const QList<qint64> first = importUnanswered(savings, {{"2025-03-01", 20}});
    ImportRun::Hooks hooks;
    hooks.offersUndecided = offers;
    int asked = 0;
    hooks.showDuplicates = [&](qint64 accountId, const QList<qint64>& newIds,
                               const QList<qint64>& existingIds,
                               const std::optional<QList<qint64>>& splitIds) {
      // The waiting pairs come first; closed unanswered. The run's own are answered.
      if (++asked == 1 && offers) return;
      answering(*db, true)(accountId, newIds, existingIds, splitIds);
    };
    ImportRun second(*db, hooks);
    ImportStatement statement;
    statement.accountId = savings;
    second.import(statement, [&](const ImportStatement&, const AccountChoice& choice) {
      return storeRows(choice.accountId, {{"2025-03-05", 30}});
    });
    EXPECT_EQ(asked, offers ? 2 : 1);
    EXPECT_EQ(waiting(), (QList<std::pair<qint64, qint64>>{{first[0], h1}}));
    int shown = 0;
    OfferUndecided(*db, answering(*db, true, &shown));
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(idsIn(savings), (QList<qint64>{h1, h2}));
    EXPECT_TRUE(waiting().isEmpty());
  }
}

// A pair ends with either of its rows, in the statement that deletes, moves or renumbers it;
// the row then typed into the account is given the freed id and is never taken for the
// import's copy. A row changed or replaced by another writer of the file is no longer the
// import's either.
TEST_F(UndecidedPairsTest, aPairEndsWithItsRowAndARowGivenItsIdIsNeverTheCopy) {
  const qint64 savings = account("Savings");
  const qint64 other = account("Other");
  struct Case {
    const char* what;
    std::function<void(Data::CWDatabase&, qint64 copy, qint64 held)> end;
    bool outside;  // by a connection of another program, without this one's triggers
    bool reopened = false;  // after the file was opened again, as the program opens it
  };
  const Case cases[] = {
      {"the copy deleted in the register",
       [](Data::CWDatabase& f, qint64 copy, qint64) {
         Data::Transaction t(f);
         Data::DeleteTransactionFromDB(f, copy);
         t.commit();
       },
       false},
      {"the copy deleted in the register of the file opened again",
       [](Data::CWDatabase& f, qint64 copy, qint64) {
         Data::Transaction t(f);
         Data::DeleteTransactionFromDB(f, copy);
         t.commit();
       },
       false, true},
      {"the copy deleted by set, as Find and the archive do",
       [](Data::CWDatabase& f, qint64 copy, qint64) {
         f.SQLExecuteSafe("DELETE FROM Transactions WHERE ID IN (SELECT value FROM json_each(?))",
                          {QStringLiteral("[%1]").arg(copy)}, Data::CommitFlag::Yes);
       },
       false},
      {"the copy moved to another account and back",
       [other, savings](Data::CWDatabase& f, qint64 copy, qint64) {
         for (const qint64 to : {other, savings})
           f.SQLExecuteSafe("UPDATE Transactions SET AccountID = ? WHERE ID = ?", {to, copy},
                            Data::CommitFlag::Yes);
       },
       false},
      {"the held row deleted",
       [](Data::CWDatabase& f, qint64, qint64 held) {
         Data::Transaction t(f);
         Data::DeleteTransactionFromDB(f, held);
         t.commit();
       },
       false},
      {"the copy edited elsewhere",
       [](Data::CWDatabase& f, qint64 copy, qint64) {
         f.SQLExecuteSafe("UPDATE Transactions SET Memo = 'mine' WHERE ID = ?", {copy},
                          Data::CommitFlag::Yes);
       },
       true},
      {"the copy replaced elsewhere by a row of its id",
       [](Data::CWDatabase& f, qint64 copy, qint64) {
         f.SQLExecuteSafe("DELETE FROM Transactions WHERE ID = ?", {copy}, Data::CommitFlag::Yes);
         f.SQLExecuteSafe(
             "INSERT INTO Transactions (ID, AccountID, TransactionDate, "
             "Withdrawal) SELECT ?, AccountID, '2025-03-01', 21 FROM Transactions "
             "LIMIT 1",
             {copy}, Data::CommitFlag::Yes);
       },
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    db->SQLExecuteSafe("DELETE FROM Transactions", Data::CommitFlag::Yes);
    const qint64 held = row(savings, "2025-03-01", 20, {});
    const qint64 copy = importUnanswered(savings, {{"2025-03-01", 20}})[0];
    ASSERT_EQ(waiting(), (QList<std::pair<qint64, qint64>>{{copy, held}}));
    if (c.reopened) {
      // The settings row a file the program made holds.
      db->SQLExecuteSafe("INSERT OR REPLACE INTO Hollenmark (ID, SchemaVersion) VALUES (1, ?)",
                         {Data::kSchemaVersion}, Data::CommitFlag::Yes);
      const QString path = db->DatabaseFile();
      db->Close();
      db = Data::CWDatabase::LoadDatabase(path, nullptr, false, {}, {});
      ASSERT_TRUE(db);
    }
    if (c.outside) {
      Data::CWDatabase elsewhere;
      elsewhere.setDatabaseFile(db->DatabaseFile());
      ASSERT_TRUE(elsewhere.Connect());
      c.end(elsewhere, copy, held);
    } else {
      c.end(*db, copy, held);
    }
    // The user types the row again; the freed id is given to it.
    const qint64 typed =
        DataTest::insertRow(*db, "Transactions",
                            {{"AccountID", savings}, {"TransactionDate", "2025-03-01"},
                             {"Withdrawal", 20}});
    if (QString(c.what).startsWith("the copy deleted")) {
      ASSERT_EQ(typed, copy);  // the fault needs the id given again
    }
    EXPECT_TRUE(waiting().isEmpty());
    const QList<qint64> before = idsIn(savings);
    int shown = 0;
    OfferUndecided(*db, answering(*db, true, &shown));
    EXPECT_EQ(shown, 0);
    EXPECT_EQ(idsIn(savings), before);
  }
}

// A row given another id is the same row: its pair follows it, and is asked and answered as
// before; given another id and moved to another account at once, the pair ends.
TEST_F(UndecidedPairsTest, aPairFollowsItsRowsToTheIdsTheyAreGiven) {
  const qint64 savings = account("Savings");
  const qint64 other = account("Other");
  struct Case {
    const char* what;
    QStringList statements;  // ?1 the copy's id, ?2 the held row's
    qint64 copyBy, heldBy;   // what each id then is, added to it
    bool stands;
  };
  const Case cases[] = {
      {"the copy renumbered", {"UPDATE Transactions SET ID = ?1 + 100 WHERE ID = ?1"}, 100, 0,
       true},
      {"the held row renumbered", {"UPDATE Transactions SET ID = ?2 + 100 WHERE ID = ?2"}, 0, 100,
       true},
      {"both renumbered through negated ids, as the cloud's ids come",
       {"UPDATE Transactions SET ID = -(ID + 200) WHERE ID IN (?1, ?2)",
        "UPDATE Transactions SET ID = -ID WHERE ID < 0"},
       200, 200, true},
      {"the two swapping their ids",
       {"UPDATE Transactions SET ID = -ID WHERE ID IN (?1, ?2)",
        "UPDATE Transactions SET ID = CASE ID WHEN -?1 THEN ?2 ELSE ?1 END WHERE ID < 0"},
       0, 0, true},
      {"the copy renumbered into another account",
       {QStringLiteral("UPDATE Transactions SET ID = ?1 + 100, AccountID = %1 WHERE ID = ?1")
            .arg(other)},
       100, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    db->SQLExecuteSafe("DELETE FROM Transactions", Data::CommitFlag::Yes);
    const qint64 held = row(savings, "2025-03-01", 20, {});
    const qint64 copy = importUnanswered(savings, {{"2025-03-01", 20}})[0];
    for (const QString& sql : c.statements)
      db->SQLExecuteSafe(sql, {copy, held}, Data::CommitFlag::Yes);
    const bool swapped = QString(c.what).contains("swapping");
    const qint64 copyNow = swapped ? held : copy + c.copyBy;
    const qint64 heldNow = swapped ? copy : held + c.heldBy;
    if (!c.stands) {
      EXPECT_TRUE(waiting().isEmpty());
      continue;
    }
    EXPECT_EQ(waiting(), (QList<std::pair<qint64, qint64>>{{copyNow, heldNow}}));
    int shown = 0;
    OfferUndecided(*db, answering(*db, true, &shown));
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(idsIn(savings), QList<qint64>{heldNow});
    EXPECT_TRUE(waiting().isEmpty());
  }
}

// The pairs of a file written before each pair kept its new row's mark, in the table as it was
// then: each pair whose two rows stand in its account is asked at the next open, the others
// end; none is lost without a word.
TEST_F(UndecidedPairsTest, pairsOfTheEarlierTableAreKeptWhileTheirRowsStand) {
  const qint64 savings = account("Savings");
  const qint64 other = account("Other");
  struct Case {
    const char* what;
    // What the earlier program's file went through, ?1 the copy and ?2 the held row.
    QStringList before;
    bool stands;
  };
  const Case cases[] = {
      {"both rows in the account", {}, true},
      {"the held row the other side of a transfer into it",
       {QStringLiteral("UPDATE Transactions SET AccountID = %1, CategoryID = %2 WHERE ID = ?2 AND "
                       "?1 IS NOT NULL")
            .arg(other)
            .arg(savings)},
       true},
      {"the held row a split line into it",
       {QStringLiteral("UPDATE Transactions SET AccountID = %1 WHERE ID = ?2 AND ?1 IS NOT NULL")
            .arg(other),
        QStringLiteral("INSERT INTO Splits (TransactionID, CategoryID, Withdrawal) SELECT ?2, %1, "
                       "20 WHERE ?1 IS NOT NULL")
            .arg(savings)},
       true},
      {"the held row in another account",
       {QStringLiteral("UPDATE Transactions SET AccountID = %1 WHERE ID = ?2 AND ?1 IS NOT NULL")
            .arg(other)},
       false},
      {"the copy in another account",
       {QStringLiteral("UPDATE Transactions SET AccountID = %1 WHERE ID = ?1 AND ?2 IS NOT NULL")
            .arg(other)},
       false},
      {"the copy gone", {"DELETE FROM Transactions WHERE ID = ?1 AND ?2 IS NOT NULL"}, false},
      {"the held row gone", {"DELETE FROM Transactions WHERE ID = ?2 AND ?1 IS NOT NULL"}, false},
      {"a pair of a row with itself", {"UPDATE ImportUndecidedPairs SET NewID = ?2 WHERE NewID = ?1"},
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const QString path = db->DatabaseFile();
    db->SQLExecuteSafe("DELETE FROM Transactions", Data::CommitFlag::Yes);
    db->SQLExecuteSafe("DELETE FROM Splits", Data::CommitFlag::Yes);
    db->SQLExecuteSafe("DROP TABLE IF EXISTS ImportUndecidedPairs", Data::CommitFlag::Yes);
    // The settings row a file the program made holds.
    db->SQLExecuteSafe("INSERT OR REPLACE INTO Hollenmark (ID, SchemaVersion) VALUES (1, ?)",
                       {Data::kSchemaVersion}, Data::CommitFlag::Yes);
    QList<qint64> ids;
    for (int i = 0; i < 4; ++i) ids << row(savings, "2025-03-01", 20 + i % 2, {});
    db->Close();
    {
      // The earlier program: its table, two pairs as it wrote them ((3, 1) and (4, 2)), and
      // what happened to the rows then, with none of this program's triggers.
      Platform::SQLiteDatabase earlier;
      earlier.setDatabaseFile(path);
      ASSERT_TRUE(earlier.Connect());
      earlier.SQLExecute("CREATE TABLE ImportUndecidedPairs (ID INTEGER PRIMARY KEY, AccountID "
                         "INTEGER NOT NULL, NewID INTEGER NOT NULL, ExistingID INTEGER NOT NULL, "
                         "SplitID INTEGER)");
      for (const auto& [n, e] : {std::pair{2, 0}, std::pair{3, 1}})
        earlier.SQLExecute("INSERT INTO ImportUndecidedPairs (AccountID, NewID, ExistingID) "
                           "VALUES (?, ?, ?)",
                           {savings, ids[n], ids[e]});
      ASSERT_FALSE(earlier.Error()) << earlier.ErrorMessage().toStdString();
      for (const QString& sql : c.before) {
        earlier.SQLExecute(sql, {ids[2], ids[0]});
        ASSERT_FALSE(earlier.Error()) << earlier.ErrorMessage().toStdString();
      }
    }
    db = Data::CWDatabase::LoadDatabase(path, nullptr, false, {}, {});
    ASSERT_TRUE(db);
    QList<std::pair<qint64, qint64>> expected;
    if (c.stands) expected.append({ids[2], ids[0]});
    expected.append({ids[3], ids[1]});
    EXPECT_EQ(waiting(), expected);
    // Marked with the row as it stands: a copy edited since is no longer the import's.
    db->SQLExecuteSafe("UPDATE Transactions SET Memo = 'mine' WHERE ID = ?", {ids[3]},
                       Data::CommitFlag::Yes);
    expected.removeLast();
    EXPECT_EQ(waiting(), expected);
  }
  EXPECT_TRUE(host.errors.isEmpty());
}

// Pairs a file holds that no import makes: each listed once, a row never paired with itself,
// and of the pairs ticked as copies (or all ticked by the user) none keeps a row another
// removes — one row of each copy stays.
TEST_F(UndecidedPairsTest, pairsNoImportMakesLeaveOneRowOfEachCopy) {
  const qint64 savings = account("Savings");
  struct Case {
    const char* what;
    int rows;
    QList<std::pair<int, int>> pairs;  // indexes into the rows
    int copies = 1;                    // how many times the file holds each pair
    int listed;
    QList<bool> ticks;
    int rowsAfter;
  };
  const Case cases[] = {
      {"a row paired with itself", 1, {{0, 0}}, 1, 0, {}, 1},
      {"a pair and its mirror", 2, {{0, 1}, {1, 0}}, 1, 2, {true, false}, 1},
      {"a cycle of three", 3, {{0, 1}, {1, 2}, {2, 0}}, 1, 3, {true, false, false}, 2},
      {"a chain left by two imports", 3, {{1, 0}, {2, 1}}, 1, 2, {true, false}, 2},
      {"one pair written 200,000 times", 2, {{1, 0}}, 200000, 1, {true}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    db->SQLExecuteSafe("DELETE FROM Transactions", Data::CommitFlag::Yes);
    QList<qint64> ids;
    for (int i = 0; i < c.rows; ++i) ids << row(savings, "2025-03-01", 20, {});
    {
      Data::Transaction marking(*db);
      UndecidedPairs p{savings, {}, {}, std::nullopt};
      for (const auto& [n, e] : c.pairs) {
        p.newIds << ids[n];
        p.existingIds << ids[e];
      }
      MarkUndecided(*db, p);
      if (c.copies > 1)
        db->SQLExecuteSafe(
            "WITH RECURSIVE n(i) AS (SELECT 2 UNION ALL SELECT i + 1 FROM n WHERE i < ?) INSERT "
            "INTO ImportUndecidedPairs (AccountID, NewID, ExistingID, SplitID, NewMark) SELECT "
            "p.AccountID, p.NewID, p.ExistingID, p.SplitID, p.NewMark FROM n, "
            "ImportUndecidedPairs p WHERE p.ID = (SELECT min(ID) FROM ImportUndecidedPairs)",
            {c.copies}, Data::CommitFlag::No);
      marking.commit();
    }
    int shown = 0;
    QList<bool> ticks;
    OfferUndecided(*db, [&](qint64 accountId, const QList<qint64>& newIds,
                            const QList<qint64>& existingIds,
                            const std::optional<QList<qint64>>& splitIds) {
      ++shown;
      EXPECT_EQ(newIds.size(), c.listed);
      // As the window reads the pairs' rows: every one an exact copy of the others.
      QList<PairedRows> sides;
      for (qsizetype i = 0; i < newIds.size(); ++i) {
        const PairedRow fresh{newIds[i], savings, "2025-03-01", -20, 0, {}, {}};
        PairedRow kept = fresh;
        kept.id = existingIds[i];
        sides.append({fresh, kept, 0});
      }
      ticks = ExactCopyTicks(savings, sides);
      // Escape resolves the ticked pairs; a user who ticks every one gets the same rows.
      answering(*db, true)(accountId, newIds, existingIds, splitIds);
    });
    EXPECT_EQ(shown, c.listed > 0 ? 1 : 0);
    EXPECT_EQ(ticks, c.ticks);
    EXPECT_EQ(idsIn(savings).size(), c.rowsAfter);
    EXPECT_TRUE(waiting().isEmpty());
  }
}

// A table of the pairs' name in another shape (a view, other columns) is made again, and the
// earlier edition's is brought to today's: an import that finds copies stores them and asks,
// and the next open reads it.
TEST_F(UndecidedPairsTest, aTableOfAnotherShapeIsMadeAgainAndTheImportGoesOn) {
  const qint64 savings = account("Savings");
  const char* shapes[] = {
      "CREATE VIEW ImportUndecidedPairs AS SELECT 1 AS ID",
      "CREATE TABLE ImportUndecidedPairs (ID INTEGER PRIMARY KEY, Note TEXT)",
      "CREATE TABLE ImportUndecidedPairs (ID INTEGER PRIMARY KEY, AccountID INTEGER NOT NULL, "
      "NewID INTEGER NOT NULL, ExistingID INTEGER NOT NULL, SplitID INTEGER)",
      "CREATE TABLE ImportUndecidedPairs (ID INTEGER PRIMARY KEY, AccountID TEXT NOT NULL, "
      "NewID INTEGER NOT NULL, ExistingID INTEGER NOT NULL, SplitID INTEGER, NewMark VARCHAR "
      "CHECK (0) NOT NULL)",
  };
  for (const char* shape : shapes) {
    SCOPED_TRACE(shape);
    db->SQLExecuteSafe("DELETE FROM Transactions", Data::CommitFlag::Yes);
    if (const QString type = db->SelectValue("SELECT type FROM sqlite_master WHERE name = "
                                             "'ImportUndecidedPairs'")
                                 .toString();
        !type.isEmpty())
      db->SQLExecuteSafe("DROP " + type + " ImportUndecidedPairs", Data::CommitFlag::Yes);
    db->SQLExecuteSafe(shape, Data::CommitFlag::Yes);
    EXPECT_TRUE(waiting().isEmpty());
    const qint64 held = row(savings, "2025-03-01", 20, {});
    ImportStatement statement;
    statement.accountId = savings;
    int asked = 0;
    ImportRun run(*db, ShowDuplicatePairs([&](qint64, const QList<qint64>&, const QList<qint64>&,
                                              const std::optional<QList<qint64>>&) { ++asked; }));
    QList<qint64> copy;
    run.import(statement, [&](const ImportStatement&, const AccountChoice& choice) {
      StoreResult r = storeRows(choice.accountId, {{"2025-03-01", 20}});
      copy = r.ids;
      return r;
    });
    EXPECT_EQ(ImportEndText(run.end()).toStdString(), "1 transaction imported into Savings");
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(waiting(), (QList<std::pair<qint64, qint64>>{{copy[0], held}}));
  }
  EXPECT_TRUE(host.errors.isEmpty());
}

// ---- Killed ---------------------------------------------------------------------------------

// The writer's steps: every COMMIT it starts and every duplicates window it opens.
struct WriterRun {
  QStringList steps;
  QString end;
};

WriterRun runWriter(const QString& file, const char* kind, const QString& importFile,
                    qint64 chosen, const QString& stop, bool offers = true) {
  QProcess writer;
  writer.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  QStringList args{file, QString::fromLatin1(kind), importFile, QString::number(chosen), stop};
  if (!offers) args << QStringLiteral("no-offer");
  writer.start(QStringLiteral(CW_IMPORT_WRITER), args);
  EXPECT_TRUE(writer.waitForStarted(10000));
  QByteArray out;
  const QByteArray mark = "at " + stop.toUtf8() + "\n";
  while (writer.state() == QProcess::Running && !out.contains(mark) && !out.contains("done\n") &&
         writer.waitForReadyRead(60000))
    out += writer.readAll();
  if (out.contains(mark)) writer.kill();
  EXPECT_TRUE(writer.waitForFinished(60000));
  out += writer.readAll();
  WriterRun run;
  for (const QByteArray& line : out.split('\n')) {
    if (line.startsWith("at ")) run.steps << QString::fromUtf8(line.mid(3));
    if (line.startsWith("end: ")) run.end = QString::fromUtf8(line.mid(5));
  }
  if (stop == QLatin1String("-")) {
    EXPECT_TRUE(out.contains("done\n")) << out.constData();
  }
  return run;
}

class ImportKillTest : public ImportUnitTest {
 protected:
  // Each row of the file once in each account: the count and the sum of hand arithmetic.
  void expectOnce(Data::CWDatabase& file, const QList<std::tuple<qint64, int, double>>& accounts) {
    for (const auto& [id, rows, sum] : accounts) {
      EXPECT_EQ(rowsIn(file, id), rows) << id;
      EXPECT_NEAR(file.SelectValue("SELECT total(IFNULL(Deposit, 0) - IFNULL(Withdrawal, 0)) "
                                   "FROM Transactions WHERE AccountID = ?",
                                   {id})
                      .toDouble(),
                  sum, 1e-9)
          << id;
    }
  }
  // The second import of the file killed at each of its steps; after each, the file opened
  // (its waiting pairs offered, the user confirming them) and the file imported once more, or
  // imported at once, which offers the waiting pairs first, or first imported by a run that
  // does not offer them (a download of the last edition) and answers its own window, then
  // opened and imported again.
  // `once`: each account's id, its rows and their sum once, and its name as the end says it.
  void killAtEveryStep(const char* kind, const QString& importFile, qint64 chosen,
                       const QStringList& expectedSteps,
                       const QList<std::tuple<qint64, int, double>>& once,
                       const QStringList& names) {
    db->Close();
    const QString master = tempPath(QStringLiteral("master.cwk"));
    ASSERT_TRUE(QFile::copy(db->DatabaseFile(), master));
    const QString path = tempPath(QStringLiteral("run.cwk"));
    const auto fresh = [&] {
      QFile::remove(path);
      QFile::remove(path + QStringLiteral("-journal"));
      ASSERT_TRUE(QFile::copy(master, path));
    };
    fresh();
    const WriterRun whole = runWriter(path, kind, importFile, chosen, QStringLiteral("-"));
    EXPECT_EQ(whole.steps, expectedSteps);
    EXPECT_EQ(whole.end.toStdString(), "No new transactions: every row was imported before");
    enum class Next { Open, Import, OtherRunThenOpen };
    for (const QString& step : whole.steps) {
      for (const Next next : {Next::Open, Next::Import, Next::OtherRunThenOpen}) {
        const bool openFirst = next != Next::Import;
        SCOPED_TRACE(step.toStdString() + (next == Next::Open     ? ", opened"
                                           : next == Next::Import ? ", imported at once"
                                                                  : ", another run first"));
        fresh();
        runWriter(path, kind, importFile, chosen, step);
        if (next == Next::OtherRunThenOpen)
          runWriter(path, kind, importFile, chosen, QStringLiteral("-"), false);
        {
          Data::CWDatabase opened;
          opened.setDatabaseFile(path);
          ASSERT_TRUE(opened.Connect());
          EXPECT_EQ(opened.SelectValue("PRAGMA integrity_check").toString(), "ok");
          if (openFirst) {
            OfferUndecided(opened, answering(opened, true));
            expectOnce(opened, once);
          }
        }
        // Each account's rows.
        const auto rows = [&] {
          Data::CWDatabase file;
          file.setDatabaseFile(path);
          EXPECT_TRUE(file.Connect());
          QList<int> each;
          for (const auto& [id, count, sum] : once)
            each << file.SelectValue("SELECT count(*) FROM Transactions WHERE AccountID = ?", {id})
                        .toInt();
          return each;
        };
        const QList<int> rowsBefore = rows();
        const WriterRun again = runWriter(path, kind, importFile, chosen, QStringLiteral("-"));
        // Copies the kill left, which the import took out at its start, are said at its end
        // with the accounts they were in.
        const QList<int> rowsAfter = rows();
        int removed = 0;
        QStringList from, each;
        for (qsizetype i = 0; i < rowsAfter.size(); ++i) {
          const int gone = rowsBefore[i] - rowsAfter[i];
          removed += gone;
          if (gone <= 0) continue;
          from << names[i];
          each << QStringLiteral("%1 from %2").arg(gone).arg(names[i]);
        }
        std::string end = "No new transactions: every row was imported before";
        if (removed > 0)
          end += removed == 1 ? "; 1 copy an earlier import left was removed"
                              : "; " + std::to_string(removed) +
                                    " copies an earlier import left were removed";
        if (from.size() == 1) end += " from " + from[0].toStdString();
        if (from.size() == 2) end += ": " + each.join(QStringLiteral(" and ")).toStdString();
        EXPECT_EQ(again.end.toStdString(), end);
        Data::CWDatabase after;
        after.setDatabaseFile(path);
        ASSERT_TRUE(after.Connect());
        expectOnce(after, once);
        EXPECT_TRUE(ReadUndecided(after).isEmpty());
      }
    }
  }
};

// A bank's QIF file imported a second time into the account chosen for it.
TEST_F(ImportKillTest, aBanksQifImportedAgainAndKilledAtEachStepLeavesEachRowOnce) {
  const qint64 checking = account("Checking");
  const QString qif = write(QStringLiteral("bank.qif"),
                            QStringLiteral("!Type:Bank\nD01/05/2025\nT-19.78\nPCafe\n^\n"
                                           "D01/10/2025\nT150.00\nPPayroll\n^\n"
                                           "D01/12/2025\nT-5.00\nPFee\n^\n"));
  db->Close();
  EXPECT_EQ(
      runWriter(db->DatabaseFile(), "qif", qif, checking, QStringLiteral("-")).end.toStdString(),
      "3 transactions imported into Checking");
  ASSERT_TRUE(db->Connect());
  killAtEveryStep("qif", qif, checking,
                  {"commit 1", "window 1", "commit 2"},  // the rows, the answer
                  {{checking, 3, -19.78 + 150 - 5}}, {"Checking"});
}

// An OFX file of two statements, each for an account that holds its rows, entered by hand.
TEST_F(ImportKillTest, anOfxFileOfTwoStatementsKilledAtEachStepLeavesEachRowOnce) {
  const qint64 a = DataTest::insertRow(*db, "Accounts",
                                       {{"Name", "A"}, {"Type", 0}, {"LastFourDigits", "1111"}});
  const qint64 b = DataTest::insertRow(*db, "Accounts",
                                       {{"Name", "B"}, {"Type", 0}, {"LastFourDigits", "2222"}});
  row(a, "2024-01-05", 19.78, {});
  row(a, "2024-01-10", {}, 150);
  row(b, "2024-01-07", 42, {});
  row(b, "2024-01-15", 8.5, {});
  const auto statement = [](const char* number, const char* rows) {
    return QStringLiteral("<STMTTRNRS><TRNUID>1<STATUS><CODE>0<SEVERITY>INFO</STATUS><STMTRS>"
                          "<CURDEF>USD<BANKACCTFROM><BANKID>1<ACCTID>%1<ACCTTYPE>CHECKING"
                          "</BANKACCTFROM><BANKTRANLIST><DTSTART>20240101<DTEND>20240131\r\n%2"
                          "</BANKTRANLIST></STMTRS></STMTTRNRS>\r\n")
        .arg(QString::fromLatin1(number), QString::fromLatin1(rows));
  };
  const QString ofx = write(
      QStringLiteral("two.ofx"),
      QStringLiteral("OFXHEADER:100\r\nDATA:OFXSGML\r\nVERSION:102\r\nCHARSET:1252\r\n\r\n<OFX>"
                     "\r\n<SIGNONMSGSRSV1><SONRS><STATUS><CODE>0<SEVERITY>INFO</STATUS></SONRS>"
                     "</SIGNONMSGSRSV1>\r\n<BANKMSGSRSV1>") +
          statement("1111",
                    "<STMTTRN><TRNTYPE>DEBIT<DTPOSTED>20240105<TRNAMT>-19.78<FITID>F1<NAME>Cafe"
                    "</STMTTRN>\r\n<STMTTRN><TRNTYPE>DEP<DTPOSTED>20240110<TRNAMT>150.00"
                    "<FITID>F2<NAME>Payroll</STMTTRN>\r\n") +
          statement("2222",
                    "<STMTTRN><TRNTYPE>DEBIT<DTPOSTED>20240107<TRNAMT>-42.00<FITID>G1<NAME>"
                    "Grocer</STMTTRN>\r\n<STMTTRN><TRNTYPE>DEBIT<DTPOSTED>20240115<TRNAMT>-8.50"
                    "<FITID>G2<NAME>Bus</STMTTRN>\r\n") +
          QStringLiteral("</BANKMSGSRSV1>\r\n</OFX>\r\n"));
  killAtEveryStep("ofx", ofx, -1,
                  {"commit 1", "window 1", "commit 2", "commit 3", "window 2", "commit 4"},
                  {{a, 2, -19.78 + 150}, {b, 2, -42 - 8.5}}, {"A 1111", "B 2222"});
}

}  // namespace
