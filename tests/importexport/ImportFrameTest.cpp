// How the main windows learn of an import, on a real file: by the added rows when rows went
// into accounts they mark as imported into already, in full when the import marked another
// account or stored rows it does not list, and not at all when nothing of it stayed; what an
// import writes besides rows (a category, an account, a security, a price, an opening balance)
// its writer tells, once the unit is committed.
#include <gtest/gtest.h>

#include <QScopeGuard>
#include <functional>

#include "ImportTestSupport.h"
#include "PlantedFiles.h"
#include "app/App.h"
#include "importexport/ImportEnd.h"
#include "data/FileNotice.h"
#include "importexport/ImportCategories.h"
#include "importexport/ImportFrame.h"
#include "importexport/ImportRowStore.h"
#include "importexport/ImportSecurities.h"
#include "platform/files/RegularFile.h"
#include "platform/services/MainWindows.h"

namespace {

using namespace ImportExport;

class ImportFrameTest : public ImportTest::ImportFileTest {};

TEST_F(ImportFrameTest, onlyRowsIntoListedAccountsGoTheAddedRowsWay) {
  const qint64 checking = account("Checking");
  db->SQLExecuteSafe(QStringLiteral("INSERT INTO Investments (Name, Symbol, Price, PriceHistory) "
                                    "VALUES ('Fund', 'FND', 10, '2025-01-02=10;')"),
                     Data::CommitFlag::No);
  const qint64 savings = account("Savings");
  // The session's imported rows: the sidebar marks their accounts.
  QList<qint64>& imported = app().ImportedTransactionIDs;
  imported = {row(checking, "2025-03-01", 1, {})};
  const auto forget = qScopeGuard([&] { imported.clear(); });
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
      {"rows and the account's last date",
       [&] {
         addRow();
         db->SQLExecuteSafe(
             QStringLiteral("UPDATE Accounts SET LastTransactionDate = '2025-03-02'"),
             Data::CommitFlag::No);
       },
       true, 1, ImportRefresh::AddedRows},
      {"rows the import does not list", addRow, false, 1, ImportRefresh::Full},
      {"rows into an account not marked before",
       [&] { imported << row(savings, "2025-03-02", 9, {}); }, true, 1, ImportRefresh::Full},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const FileShape before = ReadFileShape(*db);
    c.change();
    EXPECT_EQ(RefreshAfterImport(before, ReadFileShape(*db), c.listed, c.kept), c.want);
  }
}

// A file to import that is no regular file is refused by the frame in the words File > Open
// uses, as a plain message with no code and no report, before anything is read; the end then
// says nothing was imported. A regular or a missing file goes on to its reader.
TEST_F(ImportFrameTest, aChosenFileThatIsNoRegularFileIsRefusedPlainlyBeforeAnythingIsRead) {
  using TestPlant::Kind;
  app().MainDatabase = std::shared_ptr<Data::CWDatabase>(std::move(db));
  const struct {
    const char* name;
    std::optional<Kind> kind;  // none: nothing there
    const char* said;          // empty: read
  } cases[] = {
      {"pipe.qif", Kind::NamedPipe, "is a named pipe"},
      {"link.ofx", Kind::SymbolicLink, "is a symbolic link"},
      {"folder.csv", Kind::Folder, "is a folder"},
      {"plain.qif", Kind::Regular, ""},
      {"missing.qif", std::nullopt, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QString real = write(QStringLiteral("real.qif"), QStringLiteral("!Type:Bank\n"));
    const QString chosen = tempPath(QLatin1String(c.name));
    if (c.kind) {
      ASSERT_TRUE(TestPlant::plant(*c.kind, chosen, real, "!Type:Bank\n"));
    }
    prompts->asked.clear();
    host.errors.clear();
    ImportFrame frame;
    frame.file = chosen;
    QString end;
    frame.showEnd = [&end](const ImportOutcome& outcome) { end = ImportEndText(outcome); };
    bool read = false;
    RunImportInFrame(frame, [&read](Data::CWDatabase&, ImportRun&) {
      read = true;
      return ImportedRows{};
    });
    EXPECT_TRUE(host.errors.isEmpty());
    if (!*c.said) {
      EXPECT_TRUE(read);
      EXPECT_TRUE(prompts->asked.isEmpty());
      continue;
    }
    EXPECT_FALSE(read);
    ASSERT_EQ(prompts->asked.size(), 1);
    EXPECT_EQ(prompts->asked.front().kind, Platform::ScriptedPrompts::Kind::Message);
    EXPECT_EQ(prompts->asked.front().text, Platform::ChosenFileRefusal(chosen).value_or(QString()));
    EXPECT_TRUE(prompts->asked.front().text.contains(QLatin1String(c.said)));
    EXPECT_EQ(end, QStringLiteral("Import stopped: nothing was imported"));
  }
  app().MainDatabase.reset();
}

TEST_F(ImportFrameTest, whatAnImportWritesBesidesRowsIsToldByItsWriterOnceCommitted) {
  // What the main windows would hear.
  Platform::RecordingMainWindow window;
  const Data::FileNoticeSink before = Data::setFileNoticeSink(
      [&window](const Platform::FileChange& change, const Platform::MainWindowFace*) {
        window.FileChanged(change);
      });
  const qint64 fund = [&] {
    db->SQLExecuteSafe(QStringLiteral("INSERT INTO Investments (Name, Symbol, Price) VALUES "
                                      "('Fund', 'FND', 10)"),
                       Data::CommitFlag::No);
    return db->LastRowID();
  }();
  struct Case {
    const char* what;
    std::function<void()> write;
  };
  const Case cases[] = {
      {"a category", [&] { ImportCategories(*db).settle(QStringLiteral("Food:Bakery")); }},
      {"a security", [&] { ImportSecurities(*db).byNameAndSymbol("Other", "OTH"); }},
      {"a price", [&] {
         ImportRowStore store(*db, ResolverFlags::ofx(), {});
         store.recordPrice(fund, Platform::Currency::fromDouble(11), QDate(2025, 3, 1));
         store.writePrices();
       }},
  };
  // Rolled back first: what it wrote is not there for the committed pass to find.
  for (const bool committed : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.what) + (committed ? ", committed" : ", rolled back"));
      window.told.clear();
      {
        Data::Transaction unit(*db);
        c.write();
        EXPECT_TRUE(window.told.isEmpty());
        if (committed) unit.commit();
      }
      ASSERT_EQ(window.told.size(), committed ? 1 : 0);
      if (committed) {
        EXPECT_TRUE(window.told[0].whole);
        EXPECT_TRUE(window.told[0].refillSidebar);
      }
    }
  }
  Data::setFileNoticeSink(before);
}

// The rows handed on are those still in the file: the duplicates window may have taken some.
TEST_F(ImportFrameTest, theKeptIdsLeaveOutRowsTakenOutSince) {
  const qint64 checking = account("Checking");
  const qint64 a = row(checking, "2025-03-02", 9, {});
  const qint64 gone = row(checking, "2025-03-03", 8, {});
  const qint64 b = row(checking, "2025-03-04", 7, {});
  db->SQLExecuteSafe(QStringLiteral("DELETE FROM Transactions WHERE ID = ?"), {gone},
                     Data::CommitFlag::No);
  EXPECT_EQ(KeptIds(*db, {b, gone, a}), (QList<qint64>{a, b}));
  EXPECT_EQ(CountKept(*db, {b, gone, a}), 2);
  EXPECT_TRUE(KeptIds(*db, {}).isEmpty());
}

}  // namespace
