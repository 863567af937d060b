// How the main windows learn of an import, on a real file: by the added rows when rows alone
// went into accounts they list and mark as imported into already, in full when the import
// changed an account, a category or a security besides, marked another account, or stored rows
// it does not list, and not at all when nothing of it stayed.
#include <gtest/gtest.h>

#include <functional>

#include "ImportTestSupport.h"
#include "importexport/ImportEnd.h"
#include "importexport/ImportFrame.h"

namespace {

using namespace ImportExport;

class ImportFrameTest : public ImportTest::ImportFileTest {};

TEST_F(ImportFrameTest, onlyRowsIntoListedAccountsGoTheAddedRowsWay) {
  const qint64 checking = account("Checking");
  db->SQLExecuteSafe(QStringLiteral("INSERT INTO Investments (Name, Symbol, Price, PriceHistory) "
                                    "VALUES ('Fund', 'FND', 10, '2025-01-02=10;')"),
                     false);
  const qint64 savings = account("Savings");
  // The session's imported rows: the sidebar marks their accounts.
  QList<qint64> imported{row(checking, "2025-03-01", 1, {})};
  auto addRow = [&] { imported << row(checking, "2025-03-02", 9, {}); };
  struct Case {
    const char* what;
    std::function<void()> change;
    bool listed;
    qsizetype kept;
    ImportRefresh want;
  };
  const Case cases[] = {
      {"nothing stayed", [] {}, true, 0, ImportRefresh::None},
      {"rows into an account", addRow, true, 1, ImportRefresh::AddedRows},
      {"rows and the account's last date", [&] {
         addRow();
         db->SQLExecuteSafe(
             QStringLiteral("UPDATE Accounts SET LastTransactionDate = '2025-03-02'"), false);
       },
       true, 1, ImportRefresh::AddedRows},
      {"rows the import does not list", addRow, false, 1, ImportRefresh::Full},
      {"rows into an account not marked before", [&] { imported << row(savings, "2025-03-02", 9, {}); },
       true, 1, ImportRefresh::Full},
      {"a category made for the rows", [&] {
         category("Groceries");
         addRow();
       },
       true, 1, ImportRefresh::Full},
      {"an opening balance set, no rows", [&] {
         db->SQLExecuteSafe(QStringLiteral("UPDATE Accounts SET InitialBalance = 1000 WHERE ID = ?"),
                            {checking}, false);
       },
       true, 0, ImportRefresh::Full},
      {"a price in the security's history", [&] {
         db->SQLExecuteSafe(QStringLiteral("UPDATE Investments SET PriceHistory = PriceHistory "
                                           "|| '2025-01-03=10;'"),
                            false);
         addRow();
       },
       true, 1, ImportRefresh::Full},
      {"a new security", [&] {
         db->SQLExecuteSafe(QStringLiteral("INSERT INTO Investments (Name) VALUES ('Other')"),
                            false);
       },
       true, 0, ImportRefresh::Full},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const FileShape before = ReadFileShape(*db, imported);
    c.change();
    EXPECT_EQ(RefreshAfterImport(before, ReadFileShape(*db, imported), c.listed, c.kept), c.want);
  }
}

// The rows handed on are those still in the file: the duplicates window may have taken some.
TEST_F(ImportFrameTest, theKeptIdsLeaveOutRowsTakenOutSince) {
  const qint64 checking = account("Checking");
  const qint64 a = row(checking, "2025-03-02", 9, {});
  const qint64 gone = row(checking, "2025-03-03", 8, {});
  const qint64 b = row(checking, "2025-03-04", 7, {});
  db->SQLExecuteSafe(QStringLiteral("DELETE FROM Transactions WHERE ID = ?"), {gone}, false);
  EXPECT_EQ(KeptIds(*db, {b, gone, a}), (QList<qint64>{a, b}));
  EXPECT_EQ(CountKept(*db, {b, gone, a}), 2);
  EXPECT_TRUE(KeptIds(*db, {}).isEmpty());
}

}  // namespace
