// What a data file's own schema may call: a view or a trigger the file brings calls none of the
// SQL functions the program adds, with any number of arguments: the real opener refuses such a
// file, and on a connection to it the reads and a row the program adds still cannot call them; and SQLite opens only the very file the opener checked, even
// when its name is given to another file, a link or a pipe while its password is asked for.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QElapsedTimer>
#include <QFile>

#include "DataFilesTestSupport.h"
#include "data/Balances.h"
#include "data/Holdings.h"
#include "data/LentRead.h"
#include "data/NameMatch.h"
#include "platform/sqlite/DatabaseRecord.h"

namespace {

class SchemaCallsTest : public DataTest::DataFilesTest {
 protected:
  QString filePath(const QString& name) const { return tempPath(QStringLiteral("files/") + name); }

  // A data file with an account and one of its rows, then `crafted` run on it.
  QString craftedFile(const QString& name, const QStringList& crafted) {
    const QString path = filePath(name);
    createDataFile(path);
    auto db = connect(path);
    EXPECT_TRUE(db);
    if (!db) return path;
    db->SQLExecuteSafe(
        QStringLiteral("INSERT INTO Accounts (ID, Name, Type) VALUES (1, 'Cash', 0)"),
        Data::CommitFlag::Yes);
    db->SQLExecuteSafe(QStringLiteral("INSERT INTO Transactions (AccountID, TransactionDate, "
                                      "Deposit, Status) VALUES (1, '2026-01-02', 5, 1)"),
                       Data::CommitFlag::Yes);
    for (const QString& sql : crafted) {
      db->SQLExecute(sql);
      EXPECT_FALSE(db->Error()) << sql.toStdString() << ": " << db->ErrorMessage().toStdString();
    }
    return path;
  }

  // Every function the program adds, added to the connection the way the program adds them,
  // and then the reads that use them run: what the sidebar and the budgets read at open.
  static void runProgramReads(Data::CWDatabase& db) {
    Data::nameMatches(db, QStringLiteral("Name"));
    Data::addExactSum(db);
    // A read the file's schema makes fail fails here; whether it is said is the window's.
    try {
      Data::GetHoldingsValue(db, 1, QDate(2026, 3, 1));
    } catch (const std::exception&) {
    }
    try {
      Data::ReadAccountTally(db, 1, false);
    } catch (const std::exception&) {
    }
  }
};

// Each function with no, one, its own and too many arguments.
struct Call {
  const char* function;
  const char* arguments;
};
const Call kCalls[] = {
    {"cw_currency_sum", ""},
    {"cw_currency_sum", "1"},
    {"cw_currency_sum", "1, 2"},
    {"cw_currency_sum", "1, 2, 3, 4"},
    {"cw_currency_part", ""},
    {"cw_currency_part", "1"},
    {"cw_currency_part", "1, 2"},
    {"cw_currency_part", "1, 2, 3, 4"},
    {"cw_exact_sum", ""},
    {"cw_exact_sum", "1"},
    {"cw_exact_sum", "1, 2, 3"},
    {"cw_currency_count", ""},
    {"cw_currency_count", "1"},
    {"cw_currency_count", "1, 2, 3"},
    {"cw_holdings_sum", ""},
    {"cw_holdings_sum", "1"},
    {"cw_holdings_sum", "1, 2, 3"},
    {"cw_holdings_sum", "1, 2, 3, 4, 5"},
    {"cw_name_key", ""},
    {"cw_name_key", "'x'"},
    {"cw_name_key", "1, 2, 3"},
    {"cw_day_cmp", ""},
    {"cw_day_cmp", "'2026-01-02'"},
    {"cw_day_cmp", "'2026-01-02', '2026-01-02'"},
    {"cw_day_cmp", "1, 2, 3"},
};

QString callOf(const Call& c) {
  return QStringLiteral("%1(%2)").arg(QLatin1String(c.function), QLatin1String(c.arguments));
}

TEST_F(SchemaCallsTest, aViewOfTheFileCallsNoFunctionOfTheProgram) {
  int file = 0;
  for (const Call& c : kCalls) {
    SCOPED_TRACE(callOf(c).toStdString());
    // The register's table is a view of the file's own making that calls the function.
    const QString path = craftedFile(
        QStringLiteral("View%1.cwd").arg(++file),
        {QStringLiteral("ALTER TABLE Transactions RENAME TO Kept"),
         QStringLiteral(
             "CREATE VIEW Transactions AS SELECT Kept.*, (SELECT %1) AS Crafted FROM Kept")
             .arg(callOf(c))});
    // The opener refuses the file, once; behind it SQLite refuses the call itself.
    host.errors.clear();
    EXPECT_FALSE(Data::OpenDatabaseFile(nullptr, path, QString(), {}));
    EXPECT_EQ(host.errors.size(), 1);
    auto db = connect(path);
    ASSERT_TRUE(db);
    runProgramReads(*db);
    db->SelectValue(QStringLiteral("SELECT Crafted FROM Transactions"));
    EXPECT_TRUE(db->Error());
    EXPECT_TRUE(db->ErrorMessage().contains(QStringLiteral("unsafe use")) ||
                db->ErrorMessage().contains(QStringLiteral("wrong number of arguments")))
        << db->ErrorMessage().toStdString();
  }
}

TEST_F(SchemaCallsTest, aTriggerOfTheFileCallsNoFunctionOfTheProgramWhenARowIsAdded) {
  int file = 0;
  for (const Call& c : kCalls) {
    SCOPED_TRACE(callOf(c).toStdString());
    const QString path = craftedFile(
        QStringLiteral("Trigger%1.cwd").arg(++file),
        {QStringLiteral("CREATE TRIGGER Crafted AFTER INSERT ON Transactions BEGIN SELECT %1; END")
             .arg(callOf(c))});
    // The opener refuses the file, once; behind it SQLite refuses the call itself.
    host.errors.clear();
    EXPECT_FALSE(Data::OpenDatabaseFile(nullptr, path, QString(), {}));
    EXPECT_EQ(host.errors.size(), 1);
    auto db = connect(path);
    ASSERT_TRUE(db);
    runProgramReads(*db);
    Platform::DatabaseRecord row;
    row.IntegerColumn(QStringLiteral("AccountID"), 1);
    row.Column(QStringLiteral("TransactionDate"), QStringLiteral("2026-01-03"));
    row.DoubleColumn(QStringLiteral("Withdrawal"), 2);
    db->InsertRecord(QStringLiteral("Transactions"), row);
    EXPECT_TRUE(db->Error());
    EXPECT_EQ(db->SelectValue(QStringLiteral("SELECT count(*) FROM Transactions")).toInt(), 1);
  }
}

// The program's own statements keep every function: the balance of a file with no crafted
// schema reads as before, with trusted schema off.
TEST_F(SchemaCallsTest, theProgramsOwnReadsStillCallItsFunctions) {
  const QString path = craftedFile(QStringLiteral("Plain.cwd"), {});
  auto db = Data::OpenDatabaseFile(nullptr, path, QString(), {});
  ASSERT_TRUE(db);
  EXPECT_EQ(db->SelectValue(QStringLiteral("PRAGMA trusted_schema")).toInt(), 0);
  EXPECT_EQ(Data::ReadAccountTally(*db, 1, false).balance, Platform::Currency::fromDouble(5));
  Data::addExactSum(*db);
  EXPECT_EQ(db->SelectValue(QStringLiteral("SELECT cw_exact_sum(cw_currency_count(Deposit)) IS "
                                           "NOT NULL FROM Transactions"))
                .toInt(),
            1);
  EXPECT_FALSE(db->Error()) << db->ErrorMessage().toStdString();
}

// ---- The file SQLite opens is the file checked ------------------------------------------------

// What takes the data file's name while its password is asked for.
enum class Swap { None, OtherFile, LinkToOther, NamedPipe, Removed };

TEST_F(SchemaCallsTest, theFileOpenedIsTheOneCheckedWhateverTakesItsNameMeanwhile) {
  const struct {
    Swap swap;
    bool opens;
  } cases[] = {{Swap::None, true},
               {Swap::OtherFile, false},
               {Swap::LinkToOther, false},
               {Swap::NamedPipe, false},
               {Swap::Removed, false}};
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.swap));
    const QString path = filePath(QStringLiteral("Secret%1.cwd").arg(++n));
    const QString other = filePath(QStringLiteral("Other%1.cwd").arg(n));
    createDataFile(path, QStringLiteral("pw"));
    createDataFile(other, QStringLiteral("pw"));
    {
      auto o = connect(other, QStringLiteral("pw"));
      ASSERT_TRUE(o);
      o->SQLExecuteSafe(QStringLiteral("INSERT INTO Payees (Name) VALUES ('Other')"),
                        Data::CommitFlag::Yes);
    }
    const QByteArray native = QFile::encodeName(path);
    Data::OpenQuestions ask;
    int asked = 0;
    ask.password = [&](const QString&, Data::OpenQuestions::Retry) -> std::optional<QString> {
      if (++asked > 1) return std::nullopt;
      switch (c.swap) {
        case Swap::None:
          break;
        case Swap::OtherFile:
          ::rename(QFile::encodeName(other).constData(), native.constData());
          break;
        case Swap::LinkToOther:
          ::unlink(native.constData());
          ::symlink(QFile::encodeName(other).constData(), native.constData());
          break;
        case Swap::NamedPipe:
          ::unlink(native.constData());
          ::mkfifo(native.constData(), 0600);
          break;
        case Swap::Removed:
          ::unlink(native.constData());
          break;
      }
      return QStringLiteral("pw");
    };
    QElapsedTimer waited;
    waited.start();
    auto db = Data::OpenDatabaseFile(nullptr, path, QString(), ask);
    EXPECT_EQ(bool(db), c.opens);
    EXPECT_EQ(asked, 1);
    if (db) {
      EXPECT_EQ(db->SelectValue(QStringLiteral("SELECT count(*) FROM Payees")).toInt(), 0);
    } else {
      EXPECT_FALSE(host.errors.isEmpty());
    }
    host.errors.clear();
    // Nothing was made under the name of a file that went.
    if (c.swap == Swap::Removed) {
      EXPECT_FALSE(QFileInfo::exists(path));
    }
  }
}

}  // namespace
