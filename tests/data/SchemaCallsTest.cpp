// What a data file's own schema may call: no object of the file's (a table's CHECK, DEFAULT or
// generated column, an index, a view, a trigger) calls one of the SQL functions the program adds,
// with any number of arguments: the real opener refuses such a file, while a file that only
// names things like them opens whole, and on a connection to it the reads and a row the program
// adds still cannot call them; and SQLite opens only the very file the opener checked, even
// when its name is given to another file, a link or a pipe while its password is asked for.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QElapsedTimer>
#include <QFile>
#include <QSet>

#include "DataFilesTestSupport.h"
#include "data/Balances.h"
#include "data/Holdings.h"
#include "data/LentRead.h"
#include "data/NameMatch.h"
#include "data/SchemaScan.h"
#include "platform/sqlite/DatabaseRecord.h"
#include "ui/Openers.h"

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
    db.reset();
    // Written as anyone may write a file: on a plain connection, without the program's functions.
    sqlite3* plain = nullptr;
    EXPECT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &plain), SQLITE_OK);
    // Its own functions under the program's names, as a file's maker may have.
    for (const QString& name : Data::ProgramFunctionNames())
      sqlite3_create_function_v2(
          plain, name.toUtf8().constData(), -1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
          [](sqlite3_context* ctx, int, sqlite3_value**) { sqlite3_result_int(ctx, 1); }, nullptr,
          nullptr, nullptr);
    for (const QString& sql : crafted) {
      char* error = nullptr;
      EXPECT_EQ(sqlite3_exec(plain, sql.toUtf8().constData(), nullptr, nullptr, &error), SQLITE_OK)
          << sql.toStdString() << ": " << (error ? error : "");
      sqlite3_free(error);
    }
    sqlite3_close(plain);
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
    {"cw_grouped_part", ""},
    {"cw_grouped_part", "1, 2, 3, 1"},
    {"cw_grouped_part", "1, 2, 3, 1, 2"},
    {"cw_grouped_part", "1, 2, 3, 4, 5, 6"},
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

// Every object of a file's schema that SQLite reads an expression of, each calling one of the
// program's functions however the call is spelled: the real opener refuses the file, names the
// object and the function, and writes nothing to it.
TEST_F(SchemaCallsTest, everyKindOfSchemaObjectCallingAFunctionOfTheProgramIsRefused) {
  const struct {
    const char* what;
    QStringList crafted;
    const char* type;
    const char* name;
    const char* function;
  } cases[] = {
      {"generated column",
       {"ALTER TABLE Hollenmark ADD COLUMN Crafted GENERATED ALWAYS AS "
        "(cw_day_cmp('2026-01-02', '2026-01-02'))"},
       "table", "Hollenmark", "cw_day_cmp"},
      {"stored generated column of a new table",
       {"CREATE TABLE Crafted (a TEXT, b INTEGER AS (CW_DAY_CMP(a, a)) STORED)"},
       "table", "Crafted", "cw_day_cmp"},
      {"CHECK", {"CREATE TABLE Crafted (a TEXT CHECK (cw_name_key(a) IS NOT NULL))"}, "table",
       "Crafted", "cw_name_key"},
      {"DEFAULT", {"CREATE TABLE Crafted (a TEXT DEFAULT (\"cw_name_key\"('x')))"}, "table",
       "Crafted", "cw_name_key"},
      {"partial index WHERE",
       {"CREATE INDEX Crafted ON Transactions (ID) WHERE "
        "cw_day_cmp(TransactionDate, '2026-01-01') > 0"},
       "index", "Crafted", "cw_day_cmp"},
      {"index expression", {"CREATE INDEX Crafted ON Payees ([cw_name_key] (Name))"}, "index",
       "Crafted", "cw_name_key"},
      {"view behind a quoted name holding --",
       {"CREATE VIEW Crafted AS SELECT 1 AS \"a--b\", cw_currency_sum(Deposit) FROM Transactions"},
       "view", "Crafted", "cw_currency_sum"},
      {"view behind a quoted name holding /* and a comment holding a quote mark",
       {"CREATE VIEW Crafted AS SELECT 1 AS \"a/*b\", /* it's */ `cw_exact_sum`(2) AS c"},
       "view", "Crafted", "cw_exact_sum"},
      {"view behind a quoted name holding a quote mark",
       {"CREATE VIEW Crafted AS SELECT 1 AS \"it's\", cw_currency_count(3) AS c"}, "view",
       "Crafted", "cw_currency_count"},
      {"view over a view",
       {"CREATE VIEW Inner AS SELECT cw_holdings_sum(1, 2, 3) AS c",
        "CREATE VIEW Outer AS SELECT c FROM Inner"},
       "view", "Inner", "cw_holdings_sum"},
      {"trigger of one column's change",
       {"CREATE TRIGGER Crafted AFTER UPDATE OF Memo ON Transactions BEGIN "
        "SELECT cw_currency_part(1); END"},
       "trigger", "Crafted", "cw_currency_part"},
      {"trigger's WHEN on a delete",
       {"CREATE TRIGGER Crafted BEFORE DELETE ON Payees WHEN cw_name_key(OLD.Name) = 'x' "
        "BEGIN SELECT 1; END"},
       "trigger", "Crafted", "cw_name_key"},
      {"trigger instead of an insert into a view",
       {"CREATE VIEW Shown AS SELECT Name FROM Payees",
        "CREATE TRIGGER Crafted INSTEAD OF INSERT ON Shown BEGIN "
        "INSERT INTO Payees (Name) VALUES (cw_day_cmp(NEW.Name, NEW.Name)); END"},
       "trigger", "Crafted", "cw_day_cmp"},
  };
  int file = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const QString path = craftedFile(QStringLiteral("Kind%1.cwd").arg(++file), c.crafted);
    const QByteArray before = contents(path);
    host.errors.clear();
    EXPECT_FALSE(UI::OpenDatabaseFile(nullptr, path, QString()));
    EXPECT_EQ(host.errors.size(), 1);
    EXPECT_EQ(host.errors.value(0).message.toStdString(),
              QStringLiteral("The data file's own %1 \u201C%2\u201D calls the program's "
                             "function %3().")
                  .arg(QLatin1String(c.type), QLatin1String(c.name), QLatin1String(c.function))
                  .toStdString());
    EXPECT_TRUE(contents(path) == before);
  }
}

// Files whose schema only names things like the program's functions, or holds what SQLite makes
// of its own, open whole: each object reads as it was made.
TEST_F(SchemaCallsTest, aFileThatOnlyNamesThingsLikeTheProgramsFunctionsOpensWhole) {
  const struct {
    const char* what;
    QStringList crafted;
    const char* read;
    int value;
  } cases[] = {
      {"view named with its columns",
       {"CREATE VIEW cw_recent(a, b) AS SELECT 1, 2"}, "SELECT a + b FROM cw_recent", 3},
      {"trigger adding a row to a table named with its columns",
       {"CREATE TABLE cw_log(a)",
        "CREATE TRIGGER Logged AFTER INSERT ON Payees BEGIN INSERT INTO cw_log(a) "
        "VALUES (NEW.Name); END",
        "INSERT INTO Payees (Name) VALUES ('Shop')"},
       "SELECT count(*) FROM cw_log WHERE a = 'Shop'", 1},
      {"quoted alias",
       {"CREATE VIEW Aliased AS SELECT 4 AS \"cw_currency_sum()\""},
       "SELECT \"cw_currency_sum()\" FROM Aliased", 4},
      {"quoted name holding a quote mark, then a text",
       {"CREATE VIEW Quoted AS SELECT 5 AS \"a'b\", 'cw_day_cmp(' AS c"},
       "SELECT \"a'b\" FROM Quoted WHERE c = 'cw_day_cmp('", 5},
      {"quoted name holding --, then a text over two lines",
       {"CREATE VIEW Dashed AS SELECT 6 AS \"a--'\", 'one\ncw_day_cmp(' AS c"},
       "SELECT \"a--'\" FROM Dashed", 6},
      {"quoted name holding /*, then a text",
       {"CREATE VIEW Starred AS SELECT 7 AS \"a/*\", '*/ cw_name_key(' AS c"},
       "SELECT \"a/*\" FROM Starred", 7},
      {"CHECK, DEFAULT and index of SQLite's own functions",
       {"CREATE TABLE Own (a TEXT DEFAULT (upper('x')) CHECK (length(a) < 9))",
        "CREATE INDEX OwnLower ON Own (lower(a)) WHERE a <> ''",
        "INSERT INTO Own DEFAULT VALUES"},
       "SELECT count(*) FROM Own WHERE a = 'X'", 1},
      {"a counted table and the figures SQLite keeps",
       {"CREATE TABLE Counted (ID INTEGER PRIMARY KEY AUTOINCREMENT, a)",
        "INSERT INTO Counted (a) VALUES (1)", "ANALYZE"},
       "SELECT seq FROM sqlite_sequence WHERE name = 'Counted'", 1},
  };
  int file = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const QString path = craftedFile(QStringLiteral("Named%1.cwd").arg(++file), c.crafted);
    host.errors.clear();
    auto db = UI::OpenDatabaseFile(nullptr, path, QString());
    EXPECT_TRUE(host.errors.isEmpty()) << host.errors.value(0).message.toStdString();
    if (!db) {
      ADD_FAILURE() << "not opened";
      continue;
    }
    EXPECT_EQ(db->SelectValue(QString::fromUtf8(c.read)).toInt(), c.value);
    EXPECT_FALSE(db->Error()) << db->ErrorMessage().toStdString();
  }
}

// An object the scan cannot make again, as SQLite would read it, is no object it can vouch for:
// the file is refused with SQLite's words.
TEST_F(SchemaCallsTest, aSchemaObjectThatCannotBeReadAgainRefusesTheFile) {
  const QString path = craftedFile(
      QStringLiteral("Odd.cwd"),
      {"PRAGMA writable_schema = ON",
       "INSERT INTO sqlite_master (type, name, tbl_name, rootpage, sql) VALUES ('table', 'Odd', "
       "'Odd', 0, 'CREATE VIRTUAL TABLE Odd USING nowhere')"});
  host.errors.clear();
  EXPECT_FALSE(UI::OpenDatabaseFile(nullptr, path, QString()));
  ASSERT_EQ(host.errors.size(), 1);
  EXPECT_EQ(host.errors[0].message.toStdString(),
            "The data file's own table \u201COdd\u201D cannot be read: no such module: nowhere");
}

// The scan knows each function the program adds by the name SQLite has for it, and each is
// added for the program's own statements only.
TEST_F(SchemaCallsTest, theScanKnowsEveryFunctionTheProgramAddsEachForItsOwnStatementsOnly) {
  const QString path = craftedFile(QStringLiteral("Functions.cwd"), {});
  auto db = connect(path);
  ASSERT_TRUE(db);
  runProgramReads(*db);
  sqlite3_stmt* st = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(db->handle(),
                               "SELECT DISTINCT name, flags FROM pragma_function_list "
                               "WHERE name LIKE 'cw\\_%' ESCAPE '\\'",
                               -1, &st, nullptr),
            SQLITE_OK);
  QSet<QString> added;
  while (sqlite3_step(st) == SQLITE_ROW) {
    const QString name = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    added.insert(name);
    EXPECT_TRUE(sqlite3_column_int(st, 1) & SQLITE_DIRECTONLY) << name.toStdString();
  }
  sqlite3_finalize(st);
  const QStringList& known = Data::ProgramFunctionNames();
  EXPECT_EQ(added, QSet<QString>(known.begin(), known.end()));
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
