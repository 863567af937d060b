// Making the demo file from the seeded generator, written beside its target and renamed over it.
#include "make-demo-file/DemoFileMaker.h"

#include <sqlite3.h>

#include <QFile>
#include <QHash>
#include <QList>
#include <cmath>

#include "data/DemoFile.h"
#include "datagen/DataGenerator.h"
#include "platform/sqlite/SQLiteDatabase.h"

namespace DemoFile {

namespace {

double cents(double value) { return std::round(value * 100) / 100; }

// The generator's brokerage trades at random: left so, the demo would sell shares it never
// bought and show negative holdings. Walked in the register's order, a sale (short sales
// included, which a household's demo has no use for) takes at most the whole shares held, a
// sale of nothing becomes a purchase, and a cover without a short position a purchase too.
bool keepHoldingsSound(Platform::SQLiteDatabase& db) {
  struct Trade {
    qint64 id, security;
    int action;
    double quantity, price, fee;
  };
  QList<Trade> trades;
  const bool read = db.SQLStep(
      QStringLiteral("SELECT ID, InvestmentID, InvestmentAction, InvestmentQuantity, "
                     "InvestmentPrice, COALESCE(InvestmentFee, 0) FROM Transactions "
                     "WHERE InvestmentID IS NOT NULL ORDER BY TransactionDate, ID"),
      {}, [&trades](sqlite3_stmt* row) {
        trades.append({sqlite3_column_int64(row, 0), sqlite3_column_int64(row, 1),
                       sqlite3_column_int(row, 2), sqlite3_column_double(row, 3),
                       sqlite3_column_double(row, 4), sqlite3_column_double(row, 5)});
      });
  if (!read) return false;
  enum { kBuy = 0, kSell = 1, kReinvest = 3, kShortSell = 4, kCover = 5, kSharesIn = 10,
         kSharesOut = 11 };
  QHash<qint64, double> held;
  db.BeginTransaction();
  for (Trade t : trades) {
    double& shares = held[t.security];
    const bool takes = t.action == kSell || t.action == kShortSell || t.action == kSharesOut;
    const bool adds = t.action == kBuy || t.action == kReinvest || t.action == kCover ||
                      t.action == kSharesIn;
    if (!takes && !adds) continue;
    int action = t.action == kShortSell ? kSell : t.action == kCover ? kBuy : t.action;
    double quantity = t.quantity;
    if (takes && quantity > shares) {
      if (shares >= 1) {
        quantity = std::floor(shares);
      } else {
        action = kBuy;
      }
    }
    shares += action == kSell || action == kSharesOut ? -quantity : quantity;
    if (action == t.action && quantity == t.quantity) continue;
    double amount = 0;  // signed: a deposit is positive
    if (action == kBuy) amount = -cents(quantity * t.price + t.fee);
    if (action == kSell) amount = cents(quantity * t.price - t.fee);
    if (action == kSharesOut) amount = -cents(quantity * t.price);
    db.SQLExecute(QStringLiteral("UPDATE Transactions SET InvestmentAction = ?, "
                                 "InvestmentQuantity = ?, Withdrawal = ?, Deposit = ? WHERE ID = ?"),
                  {action, quantity, amount < 0 ? QVariant(-amount) : QVariant(),
                   amount >= 0 ? QVariant(amount) : QVariant(), t.id});
    if (db.Error()) {
      db.Rollback();
      return false;
    }
  }
  db.Commit();
  return !db.Error();
}

// The generator books a row's money by its sign; the investment editor books a share move's
// value by its action: shares in as paid (Withdrawal), shares out as received (Deposit), unless
// it is a transfer with an account. Booked the generator's way, the portfolio would count shares
// moved in at no cost and take their sales' money off the basis, below zero.
bool bookShareMovesAsTheEditor(Platform::SQLiteDatabase& db) {
  const QString notTransfer = QStringLiteral(
      " AND NOT EXISTS (SELECT 1 FROM Accounts a WHERE a.ID = Transactions.CategoryID AND "
      "IFNULL(a.Type, 0) <> 10)");
  db.SQLExecute(QStringLiteral("UPDATE Transactions SET Withdrawal = Deposit, Deposit = NULL "
                               "WHERE InvestmentAction = 10 AND Deposit IS NOT NULL") +
                notTransfer);
  if (db.Error()) return false;
  db.SQLExecute(QStringLiteral("UPDATE Transactions SET Deposit = Withdrawal, Withdrawal = NULL "
                               "WHERE InvestmentAction = 11 AND Withdrawal IS NOT NULL") +
                notTransfer);
  return !db.Error();
}

}  // namespace

bool MakeDemoFile(const QString& path) {
  const QString temp = path + QStringLiteral(".tmp");
  Bench::DataGeneratorOptions options;
  options.seed = 20120520;
  options.firstDay = FirstDay();
  options.lastDay = LastDay();
  options.transactions = 320;
  options.postDated = false;
  options.reminderDate = RemindersDue();
  options.attachments = 0;
  options.budgetTransfers = false;
  options.newFileSeed = true;
  const Bench::GeneratedDataFile made = Bench::generateDataFile(temp, options);
  if (made.path.isEmpty()) return false;

  Platform::SQLiteDatabase db;
  db.setDatabaseFile(temp);
  bool ok = db.Connect() && keepHoldingsSound(db) && bookShareMovesAsTheEditor(db) &&
            Data::MarkAsDemoFile(db);
  // The page cache pragma of a new file is per connection; nothing else to keep.
  db.Close();
  if (!ok) {
    QFile::remove(temp);
    return false;
  }
  // A bundle resource: every user of a shared installation reads it, as the reference
  // database; the copy the Demo button makes in a user's data folder is private again.
  if (!QFile::setPermissions(temp, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser |
                                       QFile::WriteUser | QFile::ReadGroup | QFile::ReadOther)) {
    QFile::remove(temp);
    return false;
  }
  QFile::remove(path);
  return QFile::rename(temp, path);
}

}  // namespace DemoFile
