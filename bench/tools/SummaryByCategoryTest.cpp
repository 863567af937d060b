// The benchmark's summary process on a small file: its CSV holds each category's total over the
// range in the base currency, exact, and a file it cannot open ends it with a failure and no
// figures.
#include <gtest/gtest.h>

#include <QProcess>
#include <QStringList>

#include "TestSupport.h"
#include "data/AccountTypes.h"
#include "data/CWDatabase.h"

// Readable failure messages for texts and lists of texts.
inline void PrintTo(const QString& text, std::ostream* os) {
  *os << '"' << text.toStdString() << '"';
}

namespace {

class SummaryByCategoryTest : public TestSupport::IsolatedTest {
 protected:
  void SetUp() override {
    IsolatedTest::SetUp();
    path = tempPath(QStringLiteral("summary.cwd"));
    db = Data::CWDatabase::CreateNewDatabase(path);
    ASSERT_TRUE(db);
  }

  qint64 exec(const QString& sql, const QVariantList& params = {}) {
    db->SQLExecuteSafe(sql, params, Data::CommitFlag::No);
    return db->LastRowID();
  }
  qint64 currency(double rate, bool base) {
    return exec(QStringLiteral("INSERT INTO Currencies (Name, Code, Decimals, Rate, BaseCurrency)"
                               " VALUES ('C', 'C', 2, ?, ?)"),
                {rate, base ? 1 : 0});
  }
  qint64 account(qint64 currencyId) {
    return exec(QStringLiteral("INSERT INTO Accounts (Name, Type, CurrencyID) VALUES ('A', 0, ?)"),
                {currencyId});
  }
  qint64 category(bool expense) {
    return exec(QStringLiteral("INSERT INTO Accounts (Name, Type, Expense) VALUES ('C', %1, ?)")
                    .arg(Data::kCategoryType),
                {expense});
  }
  qint64 row(qint64 accountId, const char* when, double deposit, double withdrawal,
             const QVariant& categoryId) {
    return exec(QStringLiteral("INSERT INTO Transactions (AccountID, TransactionDate, Deposit, "
                               "Withdrawal, CategoryID, Status) VALUES (?, ?, ?, ?, ?, 0)"),
                {accountId, QString::fromLatin1(when), deposit ? QVariant(deposit) : QVariant(),
                 withdrawal ? QVariant(withdrawal) : QVariant(), categoryId});
  }
  void split(qint64 transaction, qint64 categoryId, double withdrawal) {
    exec(QStringLiteral("INSERT INTO Splits (TransactionID, CategoryID, Withdrawal) VALUES (?, ?, "
                        "?)"),
         {transaction, categoryId, withdrawal});
  }

  // The tool's exit code; its output in out, its messages in err.
  int run(const QStringList& arguments) {
    QProcess p;
    p.start(QStringLiteral(CW_SUMMARY_TOOL), arguments);
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit) return -1;
    out = QString::fromUtf8(p.readAllStandardOutput());
    err = QString::fromUtf8(p.readAllStandardError());
    return p.exitCode();
  }

  QString path;
  std::unique_ptr<Data::CWDatabase> db;
  QString out, err;
};

TEST_F(SummaryByCategoryTest, PrintsEachCategorysTotalOverTheRangeInTheBaseCurrency) {
  exec(QStringLiteral("DELETE FROM Currencies"));
  const qint64 checking = account(currency(1, true));
  const qint64 savings = account(currency(1, true));
  const qint64 euros = account(currency(2, false));  // 2 euros to the base unit
  const qint64 food = category(true), salary = category(false), rent = category(true),
               fees = category(true);
  row(checking, "2024-03-01 23:59:00", 0, 12.5, food);  // the first day at any hour counts
  row(checking, "2024-03-31 08:00:00", 1000, 0, salary);
  row(checking, "2024-04-01 00:00:00", 0, 50, food);  // the day after: not counted
  row(checking, "2024-02-29 00:00:00", 0, 9, rent);   // the day before: not counted
  row(euros, "2024-03-15 00:00:00", 0, 10, food);     // 10 euros: 5 in the base currency
  const qint64 splitRow = row(checking, "2024-03-10 00:00:00", 0, 50, QVariant());
  split(splitRow, food, 30);
  split(splitRow, rent, 20);
  row(checking, "2024-03-12 00:00:00", 0, 0.25, fees);  // under one unit: the sign is kept
  // Both sides of a transfer of 200 from checking to savings.
  row(checking, "2024-03-20 00:00:00", 0, 200, savings);
  row(savings, "2024-03-20 00:00:00", 200, 0, checking);
  db.reset();  // committed and closed, as a file a user saved

  ASSERT_EQ(run({path, QStringLiteral("2024-03-01"), QStringLiteral("2024-03-31")}), 0)
      << err.toStdString();
  QStringList lines = out.split(u'\n', Qt::SkipEmptyParts);
  ASSERT_FALSE(lines.isEmpty());
  EXPECT_EQ(lines.takeFirst(), QStringLiteral("\"account\",\"balance\""));
  lines.sort();
  const auto line = [](qint64 key, const char* total) {
    return QStringLiteral("\"cat:%1\",\"%2\"").arg(key).arg(QLatin1String(total));
  };
  QStringList expected = {
      line(food, "-47.5000"),  // 12.50 + 5 + 30
      line(salary, "1000.0000"),  line(rent, "-20.0000"),     line(fees, "-0.2500"),
      line(savings, "-200.0000"), line(checking, "200.0000"),
  };
  expected.sort();
  EXPECT_EQ(lines, expected);
}

TEST_F(SummaryByCategoryTest, AFileItCannotOpenEndsItWithAFailureAndNoFigures) {
  db.reset();
  for (const QString& file : {tempPath(QStringLiteral("missing.cwd")), tempPath(QString())}) {
    EXPECT_EQ(run({file, QStringLiteral("2024-01-01"), QStringLiteral("2024-12-31")}), 1)
        << file.toStdString();
    EXPECT_TRUE(out.isEmpty()) << out.toStdString();
    EXPECT_FALSE(err.isEmpty());
  }
  EXPECT_EQ(run({path}), 2);
  EXPECT_TRUE(out.isEmpty());
}

}  // namespace
