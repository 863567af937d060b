// The generated file's richer data: what it adds is there in the forms the program reads, the
// rows made without it stay byte for byte as they were, and one seed always makes one file.
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QTemporaryDir>

#include "datagen/DataGenerator.h"
#include "platform/sqlite/SQLiteDatabase.h"
#include "scheduling/ReminderRecurrence.h"

namespace {

// Every row of every table, ID order, each value with its storage type.
using Dump = QMap<QString, QList<QStringList>>;

// Reads a whole file into a map that can be compared with ==. Storage types are kept so that the
// number 1 and the text "1" count as different. A table without rows gets no entry, and a failed
// query is reported and skipped over, not dereferenced.
Dump dump(const QString& path) {
  Platform::SQLiteDatabase db;
  db.setDatabaseFile(path);
  EXPECT_TRUE(db.Connect());
  Dump out;
  // SQLite's own tables, such as sqlite_sequence, are left out; they have no ID column to sort by.
  auto tables = db.SQLSelect(QStringLiteral(
      "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite%'"));
  QStringList names;
  for (; tables && !tables->AfterLastRow(); tables->MoveNext())
    names.append(tables->IdxField(1).StringValue());
  for (const QString& table : names) {
    auto rows = db.SQLSelect(QStringLiteral("SELECT * FROM %1 ORDER BY ID").arg(table));
    EXPECT_TRUE(rows) << table.toStdString();
    for (; rows && !rows->AfterLastRow(); rows->MoveNext()) {
      QStringList row;
      // Fields are numbered from 1, so the last index is FieldCount itself. Each cell becomes
      // name=type:value, for instance "Name=QString:Acme".
      for (int c = 1; c <= rows->FieldCount(); ++c) {
        const QVariant v = rows->IdxField(c).Value();
        row.append(rows->ColumnName(c) + QLatin1Char('=') + QString::fromLatin1(v.typeName()) +
                   QLatin1Char(':') + v.toString());
      }
      out[table].append(row);
    }
  }
  return out;
}

// Picks one column out of dumped rows, in row order. The equals sign stops a name from matching a
// longer one that begins the same way, and everything after the first colon is kept, so values
// with colons of their own stay whole. A null comes out as an empty string.
QStringList column(const QList<QStringList>& rows, const QString& name) {
  QStringList out;
  for (const QStringList& row : rows)
    for (const QString& cell : row)
      if (cell.startsWith(name + QLatin1Char('='))) out.append(cell.section(QLatin1Char(':'), 1));
  return out;
}

// Each call to make overwrites the record of the last generated file, so anything needed from an
// earlier one must be copied first. The files live in a temporary folder that goes with the
// fixture.
class GeneratedFileTest : public ::testing::Test {
 protected:
  // Apart from the path, the rich flag is the only thing that differs between calls, so any
  // difference in the data comes from it.
  QString make(const QString& name, bool rich) {
    Bench::DataGeneratorOptions options;
    options.transactions = 2500;
    options.years = 3;
    options.richData = rich;
    const QString path = folder.filePath(name);
    made = Bench::generateDataFile(path, options);
    EXPECT_FALSE(made.path.isEmpty());
    return path;
  }
  QTemporaryDir folder;
  Bench::GeneratedDataFile made;
};

TEST_F(GeneratedFileTest, theRicherDataLeavesEveryEarlierRowAsItWas) {
  const Dump plain = dump(make(QStringLiteral("Plain.cwd"), false));
  // Saved now, because the next call to make replaces it.
  const int plainTransactions = made.transactionCount;
  const Dump rich = dump(make(QStringLiteral("Rich.cwd"), true));
  EXPECT_EQ(made.transactionCount, plainTransactions);
  // Transactions must match as a whole, with nothing added. The other tables may gain rows, as the
  // loop below allows.
  EXPECT_EQ(rich.value(QStringLiteral("Transactions")),
            plain.value(QStringLiteral("Transactions")));
  // Rows are paired by position in ID order, so added rows must have higher IDs than the earlier
  // ones; one put in between would shift all that follow. The size check comes first because it
  // keeps the indexing in range.
  for (auto it = plain.begin(); it != plain.end(); ++it) {
    SCOPED_TRACE(it.key().toStdString());
    const QList<QStringList>& after = rich.value(it.key());
    ASSERT_GE(after.size(), it->size());
    for (int r = 0; r < it->size(); ++r) {
      QStringList before = it->at(r), now = after[r];
      // The column is removed from both sides, since it is present in both files and only its
      // content differs.
      if (it.key() == QLatin1String("Investments")) {
        // The one column the richer data fills in rows that were there.
        now.removeIf([](const QString& c) { return c.startsWith(QLatin1String("PriceHistory=")); });
        before.removeIf(
            [](const QString& c) { return c.startsWith(QLatin1String("PriceHistory=")); });
      }
      EXPECT_EQ(now, before) << r;
    }
  }
}

TEST_F(GeneratedFileTest, oneSeedMakesOneFile) {
  // The two files have different names but the same options. Their rows are compared, not their
  // bytes on disk.
  const Dump first = dump(make(QStringLiteral("One.cwd"), true));
  const Dump second = dump(make(QStringLiteral("Two.cwd"), true));
  EXPECT_EQ(first, second);
}

TEST_F(GeneratedFileTest, theRicherDataIsInTheFormsTheProgramReads) {
  const Dump rich = dump(make(QStringLiteral("Rich.cwd"), true));

  // Price histories: "YYYY-MM-DD=price;" entries, oldest first.
  const QRegularExpression entry(QStringLiteral("^(\\d{4}-\\d\\d-\\d\\d)=(\\d+\\.\\d\\d)$"));
  const QStringList histories =
      column(rich[QStringLiteral("Investments")], QStringLiteral("PriceHistory"));
  // One history for each investment. An investment without one would still give an empty string
  // here and fail the check for the closing semicolon.
  ASSERT_EQ(histories.size(), made.investmentIds.size());
  for (const QString& history : histories) {
    ASSERT_TRUE(history.endsWith(QLatin1Char(';')));
    // The closing semicolon is cut off first, or the split would end in an empty entry that the
    // pattern rejects.
    const QStringList entries = history.chopped(1).split(QLatin1Char(';'));
    EXPECT_GT(entries.size(), 100);
    QDate previous;
    for (const QString& e : entries) {
      const QRegularExpressionMatch m = entry.match(e);
      ASSERT_TRUE(m.hasMatch()) << e.toStdString();
      const QDate d = QDate::fromString(m.captured(1), Qt::ISODate);
      // The first entry has nothing to be compared with. After it each date must be strictly
      // later, so a repeated day fails too, and so does an impossible date that still fits the
      // pattern.
      EXPECT_TRUE(!previous.isValid() || d > previous);
      EXPECT_GT(m.captured(2).toDouble(), 0);
      previous = d;
    }
  }

  // Reminders of every recurrence, read by the recurrence engine.
  const QList<QStringList>& reminders = rich[QStringLiteral("Reminders")];
  QSet<qint64> kinds;
  bool nthWeekday = false, listedDays = false, lastDay = false;
  // Each flag stays set once a single reminder shows its form: a weekly rule with a frequency
  // other than 0, a monthly rule with several days, and a monthly rule with the value 32, which no
  // real day can have.
  for (const QString& repeat : column(reminders, QStringLiteral("Repeat"))) {
    const Scheduling::Recurrence r = Scheduling::Recurrence::parse(repeat);
    kinds.insert(r.kind);
    nthWeekday = nthWeekday || (r.kind == Scheduling::Recurrence::Weekly && r.frequency != 0);
    listedDays = listedDays || (r.kind == Scheduling::Recurrence::Monthly && r.values.size() > 1);
    lastDay = lastDay || (r.kind == Scheduling::Recurrence::Monthly && r.values.contains(32));
  }
  // Comparing sets demands that all five kinds occur and that no other kind does.
  EXPECT_EQ(kinds, (QSet<qint64>{0, 1, 2, 3, 4}));
  EXPECT_TRUE(nthWeekday && listedDays && lastDay);
  EXPECT_GE(column(reminders, QStringLiteral("LoanReminder")).count(QStringLiteral("1")), 3);
  EXPECT_GE(column(reminders, QStringLiteral("AutoRecord")).count(QStringLiteral("1")), 5);
  // Counts the reminders that do have an end date by taking away the blank ones: with 10 reminders
  // of which 8 are blank, 2 remain.
  EXPECT_GE(reminders.size() - column(reminders, QStringLiteral("EndDate")).count(QString()), 2);

  // Three budgets: the household one, monthly with rollover by separate months, annual.
  const QList<QStringList>& budgets = rich[QStringLiteral("Budgets")];
  ASSERT_EQ(budgets.size(), 3);
  EXPECT_EQ(column(budgets, QStringLiteral("Period")),
            (QStringList{QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("3")}));
  // Index 1 is the second budget by ID, the monthly one with rollover. The size check above makes
  // the index valid.
  EXPECT_EQ(column(budgets, QStringLiteral("SeparateMonths"))[1], QStringLiteral("1"));
  EXPECT_FALSE(column(budgets, QStringLiteral("RolloverStartDate"))[1].isEmpty());
  EXPECT_EQ(made.budgetIds.size(), 3);
  // Only transfers of the second budget are counted, and there must be exactly twelve.
  int monthlyTransfers = 0;
  for (const QString& b :
       column(rich[QStringLiteral("BudgetTransfers")], QStringLiteral("BudgetID")))
    if (b.toLongLong() == made.budgetIds[1]) ++monthlyTransfers;
  EXPECT_EQ(monthlyTransfers, 12);

  // Accounts in two more currencies, whose rates are set.
  ASSERT_EQ(made.foreignAccountIds.size(), 2);
  Platform::SQLiteDatabase db;
  db.setDatabaseFile(made.path);
  ASSERT_TRUE(db.Connect());
  // Counts currencies, not accounts, so two accounts in one currency count once. The base currency
  // and currencies without a positive rate are left out. The result is 3 because the two added
  // currencies join one that is already in use.
  EXPECT_EQ(
      db.SelectValue(QStringLiteral("SELECT count(DISTINCT a.CurrencyID) FROM Accounts a "
                                    "JOIN Currencies c ON c.ID = a.CurrencyID "
                                    "WHERE a.Type <> 10 AND c.BaseCurrency = 0 AND c.Rate > 0"))
          .toInt(),
      3);
}

}  // namespace
