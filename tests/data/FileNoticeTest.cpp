// The change notice of the data file: what a writer tells reaches the main windows once the
// change stands (at once outside a transaction, at the outermost commit inside one, never after
// a rollback), and once for all a batch heard, its additions kept only while every change added.
#include <gtest/gtest.h>

#include <functional>

#include "DataTestSupport.h"
#include "data/FileNotice.h"
#include "platform/services/Clock.h"
#include "platform/services/MainWindows.h"

namespace {

using Platform::FileChange;

// Tells changes through the functions of FileNotice.h and checks what a recording main window then
// hears. SetUp makes the fixture's file the host's main database and registers the window, so that
// a word told on db can reach window.told. Most tests run a table of cases against that one file
// and window, looking at window.told before the open transaction or batch ends and again after it.
// They clear window.told before each case, while rows that a case commits stay in the file.
class FileNoticeTest : public DataTest::DataFileTest {
 protected:
  void SetUp() override {
    DataFileTest::SetUp();
    db = makeSchemaFile(QStringLiteral("n.cwd"));
    host.mainDatabase = db.get();
    host.mainWindows = {&window};
  }
  void TearDown() override {
    // The host holds plain pointers to the fixture's members, so both are taken back before those
    // members go.
    host.mainWindows.clear();
    host.mainDatabase = nullptr;
    DataFileTest::TearDown();
  }
  // Writes a row and tells nothing, so the file changes without a notice.
  void write() {
    db->SQLExecuteSafe(QStringLiteral("INSERT INTO Tags (Name) VALUES ('t')"),
                       Data::CommitFlag::No);
  }
  std::unique_ptr<Data::CWDatabase> db;
  Platform::RecordingMainWindow window;
};

TEST_F(FileNoticeTest, aChangeIsHeardOnceItStandsAndNeverAfterARollback) {
  struct Case {
    const char* what;
    std::function<void(Data::CWDatabase&, std::function<void()>)> run;
    int heardBeforeEnd;  // what the window had heard when the write's last step began
    int heard;
  };
  const auto tell = [](Data::CWDatabase& d) { Data::tellAccountsTouched(d, {5}); };
  const Case cases[] = {
      {"outside a transaction", [&](Data::CWDatabase& d, auto) { tell(d); }, 1, 1},
      {"inside one, committed",
       [&](Data::CWDatabase& d, std::function<void()> beforeEnd) {
         Data::Transaction t(d);
         tell(d);
         beforeEnd();
         t.commit();
       },
       0, 1},
      {"inside one, rolled back",
       [&](Data::CWDatabase& d, std::function<void()> beforeEnd) {
         Data::Transaction t(d);
         tell(d);
         beforeEnd();
         t.rollback();
       },
       0, 0},
      {"inside an inner scope, heard at the outer commit",
       [&](Data::CWDatabase& d, std::function<void()> beforeEnd) {
         // The inner commit succeeds yet the window hears nothing, because the outer scope still
         // decides: the callback sees 0, and the outer commit brings the count to 1.
         Data::CompositeScope outer(d);
         {
           Data::CompositeScope inner(d);
           tell(d);
           ASSERT_TRUE(inner.commit());
         }
         beforeEnd();
         ASSERT_TRUE(outer.commit());
       },
       0, 1},
      {"inside an inner scope whose outer rolls back",
       [&](Data::CWDatabase& d, std::function<void()> beforeEnd) {
         // The outer scope ends without a commit, which undoes the inner scope's work although its
         // commit had answered true, so the word is dropped.
         Data::CompositeScope outer(d);
         {
           Data::CompositeScope inner(d);
           tell(d);
           ASSERT_TRUE(inner.commit());
         }
         beforeEnd();
       },
       0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    window.told.clear();
    int heardBeforeEnd = -1;
    c.run(*db, [&] { heardBeforeEnd = int(window.told.size()); });
    // The case outside a transaction never calls back, so -1 remains and the count after the run
    // is taken: 1, as the word was passed on at once.
    if (heardBeforeEnd < 0) heardBeforeEnd = int(window.told.size());
    EXPECT_EQ(heardBeforeEnd, c.heardBeforeEnd);
    ASSERT_EQ(window.told.size(), c.heard);
    if (c.heard) {
      EXPECT_EQ(window.told[0].accounts, QList<qint64>{5});
    }
  }
  EXPECT_FALSE(db->InTransaction());
}

TEST_F(FileNoticeTest, aBatchTellsOnceWhatItHeardAndCountsEachChange) {
  struct Case {
    const char* what;
    std::function<void()> writes;
    QList<qint64> accounts;
    QList<qint64> added;
    bool whole;
  };
  const Case cases[] = {
      {"additions alone keep their ids",
       [&] {
         // Account 3 is told twice and appears once: {3} and {7, 3} give {3, 7}, while the ids 40
         // and 41 are joined.
         Data::tellTransactionsAdded(*db, {3}, {40});
         Data::Transaction t(*db);
         Data::tellTransactionsAdded(*db, {7, 3}, {41});
         t.commit();
       },
       {3, 7}, {40, 41}, false},
      {"an edit among them leaves the accounts only",
       [&] {
         // With an edit among the changes, the added ids no longer describe all that happened, so
         // 40 is dropped and its account 3 stays beside 9.
         Data::tellTransactionsAdded(*db, {3}, {40});
         Data::tellAccountsTouched(*db, {9});
       },
       {3, 9}, {}, false},
      {"a whole change makes the sum whole",
       [&] {
         Data::tellTransactionsAdded(*db, {3}, {40});
         Data::tellWholeFileChanged(*db, true);
       },
       {}, {}, true},
      {"a rolled-back change is not in it",
       [&] {
         Data::tellTransactionsAdded(*db, {3}, {40});
         Data::Transaction t(*db);
         Data::tellAccountsTouched(*db, {9});
         t.rollback();
       },
       {3}, {40}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    window.told.clear();
    int counted = 0;
    {
      // The callback runs once for a change that stands, and the window is told when the batch
      // goes out of scope. The plain write below is not counted, so two standing changes make 2,
      // and a rolled-back one leaves 1.
      Data::FileNoticeBatch batch([&] { ++counted; });
      write();
      c.writes();
      EXPECT_TRUE(window.told.isEmpty());
    }
    ASSERT_EQ(window.told.size(), 1);
    const FileChange& heard = window.told[0];
    EXPECT_EQ(heard.whole, c.whole);
    // A change of the whole file replaces the details, so accounts and added ids are not compared.
    if (c.whole) {
      EXPECT_TRUE(heard.refillSidebar);
      continue;
    }
    EXPECT_EQ(heard.accounts, c.accounts);
    EXPECT_EQ(heard.added, c.added);
    // The stamp from before the batch's first write: the added rows sum on from there.
    EXPECT_EQ(heard.changesBefore.isEmpty(), c.added.isEmpty());
    // c.what is a char pointer; the std::string makes this compare text and not addresses.
    EXPECT_EQ(counted, c.what == std::string("a rolled-back change is not in it") ? 1 : 2);
  }
}

// A writer names the transactions it writes; the notice reads the accounts they move before the
// change and once it stands, so an edit's old side, a deletion's accounts and an addition's lines
// written after the word are all told.
TEST_F(FileNoticeTest, theAccountsOfTheTransactionsWrittenAreReadBeforeAndAtTheCommit) {
  const auto exec = [&](const char* sql) {
    db->SQLExecuteSafe(QString::fromUtf8(sql), Data::CommitFlag::No);
  };
  // Row 10 has another type and serves as a category, so it is missing from the expected accounts
  // below. Transaction 50 is a transfer between 1 and 2, while 51 is booked on 4 under category
  // 10.
  exec("INSERT INTO Accounts (ID, Name, Type) VALUES (1, 'Checking', 0), (2, 'Savings', 0), "
       "(3, 'Card', 0), (4, 'Loan', 0), (10, 'Food', 10)");
  exec("INSERT INTO Transactions (ID, AccountID, CategoryID, TransactionDate) VALUES "
       "(50, 1, 2, '2026-01-02'), (51, 4, 10, '2026-01-02')");
  struct Case {
    const char* what;
    std::function<void()> inTransaction;
    QList<qint64> accounts;
    QList<qint64> added;
  };
  const Case cases[] = {
      {"an edit moving the transfer from Savings to a split line into Card",
       [&] {
         // The word has to come before the UPDATE, which overwrites CategoryID 2. Read now,
         // transaction 50 gives accounts 1 and 2; read at the commit, it gives 1 and, from its
         // split, 3. Together that is {1, 2, 3}.
         Data::tellTransactionsChanging(*db, {50});
         exec("UPDATE Transactions SET CategoryID = 0 WHERE ID = 50");
         exec("INSERT INTO Splits (TransactionID, CategoryID) VALUES (50, 3), (50, 10)");
       },
       {1, 2, 3}, {}},
      {"a deletion", [&] {
         // After the DELETE there is no row left to read account 4 from, so the early reading is
         // the one that counts.
         Data::tellTransactionsChanging(*db, {51});
         exec("DELETE FROM Transactions WHERE ID = 51");
       },
       {4}, {}},
      {"an addition whose lines follow the word",
       [&] {
         exec("INSERT INTO Transactions (ID, AccountID, TransactionDate) VALUES (60, 4, "
              "'2026-01-03')");
         // No accounts are passed here. At the commit the row gives 4 and the split written after
         // this line gives 2, so the window hears {2, 4}.
         Data::tellTransactionsAdded(*db, {}, {60});
         exec("INSERT INTO Splits (TransactionID, CategoryID) VALUES (60, 2), (60, 10)");
       },
       {2, 4}, {60}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    window.told.clear();
    {
      Data::Transaction t(*db);
      c.inTransaction();
      EXPECT_TRUE(window.told.isEmpty());
      t.commit();
    }
    ASSERT_EQ(window.told.size(), 1);
    EXPECT_EQ(window.told[0].accounts, c.accounts);
    EXPECT_EQ(window.told[0].added, c.added);
  }
}

// The file's last change is stamped by the change itself: in its transaction (gone with its
// rollback), or at once outside one.
TEST_F(FileNoticeTest, theChangeStampsTheFilesLastChangeInItsOwnTransaction) {
  // makeSchemaFile leaves the settings table empty, and the stamp needs a row to be written to.
  db->SQLExecuteSafe(QStringLiteral("INSERT INTO Hollenmark (ID) VALUES (1)"),
                     Data::CommitFlag::Yes);
  Platform::Clock::setNow(QDateTime(QDate(2026, 1, 10), QTime(9, 30, 15)));
  const auto stamp = [&] {
    return db->SelectValue(QStringLiteral("SELECT LastUpdateDate FROM Hollenmark")).toString();
  };
  struct Case {
    const char* what;
    std::function<void()> change;
    const char* stamp;
  };
  const Case cases[] = {
      {"nothing told", [&] { Data::tellAccountsTouched(*db, {}); }, ""},
      {"rolled back",
       [&] {
         Data::Transaction t(*db);
         write();
         // Accounts without added ids are still a change. The check below reads on the same
         // connection, which sees the transaction's own uncommitted stamp; after the rollback it
         // must be gone.
         Data::tellTransactionsAdded(*db, {5}, {});
         EXPECT_EQ(stamp(), QStringLiteral("2026-01-10 09:30:15")) << "inside it already";
         t.rollback();
       },
       ""},
      {"committed",
       [&] {
         Data::CompositeScope scope(*db);
         write();
         Data::tellAccountsTouched(*db, {5});
         Data::tellWholeFileChanged(*db, false);
         ASSERT_TRUE(scope.commit());
       },
       "2026-01-10 09:30:15"},
      {"outside a transaction", [&] { Data::tellWholeFileChanged(*db, true); },
       "2026-01-10 09:30:15"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Back to NULL, so that a stamp left by an earlier case cannot satisfy the next one.
    db->SQLExecuteSafe(QStringLiteral("UPDATE Hollenmark SET LastUpdateDate = NULL"),
                       Data::CommitFlag::Yes);
    c.change();
    EXPECT_EQ(stamp(), QString::fromUtf8(c.stamp));
    EXPECT_FALSE(db->InTransaction());
  }
}

}  // namespace
