// The change notice of the data file: what a writer tells reaches the main windows once the
// change stands (at once outside a transaction, at the outermost commit inside one, never after
// a rollback), and once for all a batch heard, its additions kept only while every change added.
#include <gtest/gtest.h>

#include <functional>

#include "DataTestSupport.h"
#include "data/FileNotice.h"
#include "platform/services/MainWindows.h"

namespace {

using Platform::FileChange;

class FileNoticeTest : public DataTest::DataFileTest {
 protected:
  void SetUp() override {
    DataFileTest::SetUp();
    db = makeSchemaFile(QStringLiteral("n.cwd"));
    host.mainDatabase = db.get();
    host.mainWindows = {&window};
  }
  void TearDown() override {
    host.mainWindows.clear();
    host.mainDatabase = nullptr;
    DataFileTest::TearDown();
  }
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
         Data::tellTransactionsAdded(*db, {3}, {40});
         Data::Transaction t(*db);
         Data::tellTransactionsAdded(*db, {7, 3}, {41});
         t.commit();
       },
       {3, 7}, {40, 41}, false},
      {"an edit among them leaves the accounts only",
       [&] {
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
      Data::FileNoticeBatch batch([&] { ++counted; });
      write();
      c.writes();
      EXPECT_TRUE(window.told.isEmpty());
    }
    ASSERT_EQ(window.told.size(), 1);
    const FileChange& heard = window.told[0];
    EXPECT_EQ(heard.whole, c.whole);
    if (c.whole) {
      EXPECT_TRUE(heard.refillSidebar);
      continue;
    }
    EXPECT_EQ(heard.accounts, c.accounts);
    EXPECT_EQ(heard.added, c.added);
    // The stamp from before the batch's first write: the added rows sum on from there.
    EXPECT_EQ(heard.changesBefore.isEmpty(), c.added.isEmpty());
    EXPECT_EQ(counted, c.what == std::string("a rolled-back change is not in it") ? 1 : 2);
  }
}

}  // namespace
