// A seeded, realistic data file for benchmarks, load tests and the demo data file: accounts of
// every type in two currencies with their exchange rates, a category tree, payees, tags,
// securities, reminders, a budget, and years (or weeks) of transactions with splits, tags and
// transfers between the currencies. The same seed and options always give the same file, so a
// failure can be replayed.
#pragma once

#include <QDate>
#include <QList>
#include <QString>

namespace Bench {

struct DataGeneratorOptions {
  quint32 seed = 20250307;
  int transactions = 100000;
  int years = 20;
  // The day of the newest regular transaction; a few post-dated rows lie up to a month after it.
  QDate lastDay = QDate(2025, 3, 7);
  // Encryption key of the file; empty for a plaintext file.
  QString key;

  // The first day of transactions; invalid: `years` before lastDay.
  QDate firstDay;
  // Whether a few cheques are dated after lastDay.
  bool postDated = true;
  // The reminders' next date; invalid: five days after lastDay.
  QDate reminderDate;
  // Attachments on random transactions, and transfers between budget categories.
  int attachments = 25;
  bool budgetTransfers = true;
  // Start the file as the program starts a new one (its seed currencies, settings row, Number
  // presets and default categories), the generator's categories joining those of the same
  // name; otherwise the generator writes its own currencies and category tree.
  bool newFileSeed = false;
  // The reports' data besides: weekly price histories of the securities, reminders of every
  // recurrence (some automatic, loans among them), a monthly budget with rollover and its
  // transfers and an annual one over every expense category, tags on one transaction in twenty
  // more, and accounts in two more currencies. Written after the rest from a random stream of
  // its own: every row made without it stays as it is, and no transaction is added.
  bool richData = false;
};

struct GeneratedDataFile {
  QString path;
  qint64 baseCurrencyId = 0;     // USD
  qint64 foreignCurrencyId = 0;  // EUR, with a rate that moves over the years

  // Accounts by role (Accounts.Type in brackets).
  qint64 checking = 0;       // [0] the main account: salary, bills, checks
  qint64 savings = 0;        // [0]
  qint64 emergencyFund = 0;  // [0] a sub-account of savings
  qint64 creditCard = 0;     // [1]
  qint64 cash = 0;           // [2]
  qint64 mortgage = 0;       // [3] owed, with interest
  qint64 loanToFamily = 0;   // [3] lent (LendingLoan), with interest
  qint64 house = 0;          // [4]
  qint64 taxesOwed = 0;      // [5]
  qint64 brokerage = 0;      // [6] buys, sales, dividends, reinvestments, share transfers
  qint64 euroChecking = 0;   // [0] in the foreign currency
  qint64 closedAccount = 0;  // [0] closed, with old rows

  QList<qint64> accountIds;   // every account
  QList<qint64> categoryIds;  // every category, parents before their children
  qint64 groceries = 0;       // a busy expense category
  qint64 salary = 0;          // the income category of the pay cheques
  QList<qint64> payeeIds;
  QList<qint64> tagIds;
  QList<qint64> investmentIds;
  QList<qint64> reminderIds;
  qint64 budgetId = 0;
  // With richData: every budget (the household one first), and the pound and yen accounts.
  QList<qint64> budgetIds;
  QList<qint64> foreignAccountIds;

  int transactionCount = 0;
  int splitCount = 0;           // split lines of transactions
  int transactionTagCount = 0;  // TransactionTags rows of transactions and their split lines
};

// Writes a new data file at path (replacing one that is there) with the current schema. The
// new-file seed needs the Strings texts and reports through the platform host.
// Returns the ids of what it made; path is empty when the file could not be written.
GeneratedDataFile generateDataFile(const QString& path, const DataGeneratorOptions& options = {});

}  // namespace Bench
