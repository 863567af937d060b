// The rules the program keeps on a connection to a data file (its functions, the triggers that
// end a waiting pair of an import with its row, no trusted schema, the page cache), on every
// connection it makes: at open, after a password change reconnects, after the cloud's working
// copy takes the open file's place, after a restore, and on the lent read connections. A copy
// deleted and the same bill typed again (given the copy's id) then is never the import's copy.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "DataFilesTestSupport.h"
#include "data/Deletes.h"
#include "data/LentRead.h"
#include "data/PasswordChange.h"
#include "data/UndecidedPairsTable.h"

namespace {

const QString kKey = QStringLiteral("pairs key");

class ConnectionRulesTest : public DataTest::DataFilesTest {
 protected:
  // A file with an account, the row it held and the import's copy of it (the file's highest id)
  // whose pair waits, as the duplicates window closed by its title bar leaves it.
  void makeFile(const QString& path, const QString& key) {
    createDataFile(path, key);
    auto db = connect(path, key);
    ASSERT_TRUE(db);
    db->SQLExecuteSafe(QStringLiteral("UPDATE Hollenmark SET OriginalFilename = ?"),
                       {QFileInfo(path).fileName()}, Data::CommitFlag::No);
    account = DataTest::insertRow(*db, "Accounts", {{"Name", "Checking"}, {"Type", 0}});
    held = typeBill(*db);
    copy = typeBill(*db);
    Data::Transaction marking(*db);
    Data::PrepareUndecidedPairs(*db, true);
    db->SQLExecuteSafe(QStringLiteral("INSERT INTO ImportUndecidedPairs (AccountID, NewID, "
                                      "ExistingID, NewMark) SELECT ?, ?, ?, %1 FROM "
                                      "Transactions t WHERE t.ID = ?")
                           .arg(Data::UndecidedPairMark(QStringLiteral("t"))),
                       {account, copy, held, copy}, Data::CommitFlag::No);
    marking.commit();
  }
  qint64 typeBill(Data::CWDatabase& db) {
    return DataTest::insertRow(db, "Transactions",
                               {{"AccountID", account},
                                {"TransactionDate", "2025-03-01"},
                                {"Withdrawal", 20},
                                {"Memo", "power bill"}});
  }
  // The pairs that would be offered: those that still stand.
  static QList<std::pair<qint64, qint64>> waiting(Data::CWDatabase& db) {
    QList<std::pair<qint64, qint64>> out;
    for (auto rs = db.SQLSelectSafe(QStringLiteral("SELECT NewID, ExistingID FROM "
                                                   "ImportUndecidedPairs p WHERE ") +
                                    Data::UndecidedPairStands(QStringLiteral("p")));
         !rs->AfterLastRow(); rs->MoveNext())
      out.append({rs->IdxField(1).IntegerValue(), rs->IdxField(2).IntegerValue()});
    return out;
  }
  // What a connection holds: its own triggers, whether it trusts the schema, and each function
  // of the program's statements, called.
  static std::string rulesOf(Data::CWDatabase& db) {
    QStringList out;
    for (auto rs = db.SQLSelectSafe(QStringLiteral(
             "SELECT sql FROM sqlite_temp_master WHERE type = 'trigger' ORDER BY name"));
         !rs->AfterLastRow(); rs->MoveNext())
      out << rs->IdxField(1).StringValue();
    out << QStringLiteral("trusted_schema %1")
               .arg(db.SelectValue(QStringLiteral("PRAGMA trusted_schema")).toInt());
    for (const char* call :
         {"cw_currency_sum(1)", "cw_currency_sum(1, 2)", "cw_currency_part(1)",
          "cw_currency_part(1, 2)", "cw_grouped_part(1, 2, 3, 1)", "cw_exact_sum(1)", "cw_currency_count(1.5)",
          "cw_holdings_sum(0, 1, 2)", "cw_name_key('Ab')", "cw_day_cmp('2025-01-02', '2025-01-01')"})
      out << QStringLiteral("%1 %2").arg(
                 QLatin1String(call),
                 db.SQLSelect(QStringLiteral("SELECT ") + QLatin1String(call)) ? "called"
                                                                               : "missing");
    db.clearError();
    return out.join(QLatin1Char('\n')).toStdString();
  }

  qint64 account = 0, held = 0, copy = 0;
};

// Each way a connection to the file is made again, then the copy deleted in the register and the
// bill typed again: no pair stands, and the typed row and the held one stay.
TEST_F(ConnectionRulesTest, everyConnectionMadeAgainEndsAPairWithItsDeletedRow) {
  const QString folder = dataFolder();
  const QString path = QDir(folder).filePath(QStringLiteral("Household.cwd"));
  struct Case {
    const char* what;
    QString key;  // the file's key before
    // Makes the connection again; answers the one the user goes on with.
    std::function<std::unique_ptr<Data::CWDatabase>(std::unique_ptr<Data::CWDatabase>)> again;
  };
  const auto changePassword = [](const QString& to) {
    return [to](std::unique_ptr<Data::CWDatabase> db) {
      EXPECT_EQ(Data::ChangeDataFilePassword(*db, to, [] { return true; }).outcome,
                Data::PasswordChangeOutcome::Changed);
      return db;
    };
  };
  const Case cases[] = {
      {"the file opened", {}, [](std::unique_ptr<Data::CWDatabase> db) { return db; }},
      {"a password set", {}, changePassword(kKey)},
      {"the password removed", kKey, changePassword({})},
      {"the password changed", kKey, changePassword(QStringLiteral("other key"))},
      {"the cloud's working copy connected in the open file's place", kKey,
       [&](std::unique_ptr<Data::CWDatabase> db) {
         const QString working = QDir(folder).filePath(QStringLiteral("Cloud.cwd"));
         QFile::remove(working);
         EXPECT_TRUE(QFile::copy(path, working));
         db->Close();
         db->setDatabaseFile(working);
         db->setEncryptionKey(kKey);
         EXPECT_TRUE(db->Connect());
         return db;
       }},
      {"a backup restored over it", {},
       [&](std::unique_ptr<Data::CWDatabase> db) {
         const QString backup = tempPath(QStringLiteral("saved/Household 2025-03-07 09.05.31.cwb"));
         QDir().mkpath(QFileInfo(backup).absolutePath());
         QFile::remove(backup);
         EXPECT_TRUE(QFile::copy(path, backup));
         db.reset();
         Data::OpenQuestions ask;
         ask.replace = [](const QString&) { return true; };
         return Data::OpenDatabaseFile(nullptr, backup, QString(), ask);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const QString& f : QDir(folder).entryList(QDir::Files | QDir::Hidden))
      QFile::remove(QDir(folder).filePath(f));
    makeFile(path, c.key);
    std::unique_ptr<Data::CWDatabase> db =
        Data::CWDatabase::LoadDatabase(path, nullptr, false, c.key, {});
    ASSERT_TRUE(db);
    const std::string rules = rulesOf(*db);
    const qint64 cache = db->SelectValue(QStringLiteral("PRAGMA cache_size")).toLongLong();
    ASSERT_EQ(waiting(*db), (QList<std::pair<qint64, qint64>>{{copy, held}}));
    db = c.again(std::move(db));
    ASSERT_TRUE(db && db->IsConnected());
    EXPECT_EQ(rulesOf(*db), rules);
    EXPECT_EQ(db->SelectValue(QStringLiteral("PRAGMA cache_size")).toLongLong(), cache);
    ASSERT_EQ(waiting(*db), (QList<std::pair<qint64, qint64>>{{copy, held}}));

    {
      Data::Transaction deleting(*db);
      Data::DeleteTransactionFromDB(*db, copy);
      deleting.commit();
    }
    ASSERT_EQ(typeBill(*db), copy);  // the fault needs the id given again
    EXPECT_TRUE(waiting(*db).isEmpty());
    EXPECT_EQ(db->SelectValue(QStringLiteral("SELECT count(*) FROM Transactions")).toInt(), 2);
  }
  EXPECT_TRUE(host.errors.isEmpty());
}

// The lent read connections and a report's hold the same rules as the main one.
TEST_F(ConnectionRulesTest, theLentReadConnectionsHoldTheMainConnectionsRules) {
  const QString path = tempPath(QStringLiteral("lent.cwd"));
  makeFile(path, {});
  auto db = Data::CWDatabase::LoadDatabase(path, nullptr, false, {}, {});
  ASSERT_TRUE(db);
  const std::string rules = rulesOf(*db);
  ASSERT_NE(rules.find("cw_undecided_row_moved"), std::string::npos);
  Data::LentRead lent(*db, 2, Data::Lending{2});
  ASSERT_EQ(lent.size(), 2);
  std::vector<std::string> seen(2);
  EXPECT_TRUE(lent.run([&](int part, Data::CWDatabase& c) { seen[part] = rulesOf(c); }));
  EXPECT_EQ(seen, (std::vector<std::string>{rules, rules}));
}

}  // namespace
