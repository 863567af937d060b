// The data migrations of the schema upgrade. Row-by-row ones walk a query and write each
// changed row back through its record set; the rest are single UPDATE statements.
#include "data/SchemaMigrations.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <functional>

#include "data/AccountTypes.h"
#include "data/CWDatabase.h"
#include "platform/services/Yield.h"

namespace Data::SchemaMigrations {

namespace {

const QString kId = QStringLiteral("ID");
const QString kType = QStringLiteral("Type");
const QString kOfxUser = QStringLiteral("OfxUser");

// The walk and the write-backs share one record set: visit gets it on the current row and must
// leave it there, since the loop moves it on.
void forEachRow(CWDatabase& db, const QString& sql, const std::function<void(RecordSet&)>& visit) {
  RecordSetPtr rs = db.SQLSelectSafe(sql);
  Platform::Yielder yielder;
  for (; !rs->AfterLastRow(); rs->MoveNext()) {
    visit(*rs);
    yielder.step();
  }
}

// One edit and write-back of the current row.
void writeRow(CWDatabase& db, RecordSet& rs, const std::function<void()>& setFields) {
  EditSafe(rs, db);
  setFields();
  UpdateSafe(rs, db, false);
}

bool hasText(RecordSet& rs, const QString& field) {
  return !rs.Field(field).StringValue().isEmpty();
}
qint64 integer(RecordSet& rs, const QString& field) { return rs.Field(field).IntegerValue(); }
bool boolean(RecordSet& rs, const QString& field) { return rs.Field(field).BooleanValue(); }

void execute(CWDatabase& db, const QString& sql, const QVariantList& params = {}) {
  db.SQLExecuteSafe(sql, params, Data::CommitFlag::No);
}

// The leading number of a text, 0 when it has none, with any fraction cut off.
qint64 numericValue(const QString& text) {
  // Takes blanks, a sign and digits with an optional fraction, and stops there: "2.9 weeks" gives
  // 2, "-3.7" gives -3, ".5" and "abc" give 0, and "1e3" gives 1, as no exponent is read.
  static const QRegularExpression number(QStringLiteral(R"(^\s*([+-]?(?:\d+(?:\.\d*)?|\.\d+)))"));
  const auto m = number.match(text);
  if (!m.hasMatch()) return 0;
  const double value = std::trunc(m.captured(1).toDouble());
  constexpr double kLimit = 1e15;  // far beyond any count a recurrence holds
  // Clamped before the cast, as converting a double beyond qint64's range is undefined. The limit
  // also leaves room for upgradedRecurrence: 1e15 times 365 is 3.65e17, well under the 9.2e18 a
  // qint64 holds.
  return qint64(std::clamp(value, -kLimit, kLimit));
}

QString joined(std::initializer_list<qint64> fields) {
  QStringList parts;
  for (qint64 f : fields) parts.append(QString::number(f));
  return parts.join(QLatin1Char(','));
}

QString serviceType(qint64 accountType) {
  if (accountType == kInvestment) return QStringLiteral("INVESTMENT");
  if (accountType == kCreditCard) return QStringLiteral("CREDITCARD");
  return QStringLiteral("BANKING");
}

}  // namespace

void clpAndIskDecimals(CWDatabase& db) {
  RecordSetPtr clp = db.SQLSelectSafe(
      QStringLiteral("SELECT ID, Decimals, Prefix FROM Currencies WHERE Code = 'CLP'"));
  if (clp->RecordCount() > 0) {
    writeRow(db, *clp, [&] {
      clp->Field(QStringLiteral("Decimals")).setIntegerValue(2);
      clp->Field(QStringLiteral("Prefix")).setStringValue(QStringLiteral("Ch$"));
    });
  }
  RecordSetPtr isk =
      db.SQLSelectSafe(QStringLiteral("SELECT ID, Decimals FROM Currencies WHERE Code = 'ISK'"));
  if (isk->RecordCount() > 0)
    writeRow(db, *isk, [&] { isk->Field(QStringLiteral("Decimals")).setIntegerValue(2); });
}

// Fills OfxAccountNumber from LastFourDigits for accounts with an OfxUser, replacing what it held.
// Dashes and spaces go first: "12-34 567" becomes "1234567". OfxRoutingNumber is written only from
// a routing number that has text, so an empty one doesn't wipe it.
void ofxAccountNumbers(CWDatabase& db) {
  forEachRow(db,
             QStringLiteral("SELECT ID, Type, OfxUser, LastFourDigits, RoutingNumber, "
                            "OfxAccountNumber, OfxRoutingNumber FROM Accounts"),
             [&](RecordSet& rs) {
               if (integer(rs, kType) == 10 || !hasText(rs, kOfxUser)) return;
               writeRow(db, rs, [&] {
                 QString number = rs.Field(QStringLiteral("LastFourDigits")).StringValue();
                 number.remove(QLatin1Char('-')).remove(QLatin1Char(' '));
                 rs.Field(QStringLiteral("OfxAccountNumber")).setStringValue(number.trimmed());
                 if (hasText(rs, QStringLiteral("RoutingNumber")))
                   rs.Field(QStringLiteral("OfxRoutingNumber"))
                       .setStringValue(rs.Field(QStringLiteral("RoutingNumber")).StringValue());
               });
             });
}

// A transfer is known by its CategoryID holding an account's id, hence the test for each row.
// Reconciled2 is only set here, not cleared. This has to run before statusCodes, which turns
// Reconciled2 into Status2; afterwards the change would not reach Status2.
void reconciledTransfers(CWDatabase& db) {
  // A transfer reconciled before its other side had a state of its own counts as reconciled
  // there too.
  forEachRow(db, QStringLiteral("SELECT ID, CategoryID, Reconciled, Reconciled2 FROM Transactions"),
             [&](RecordSet& rs) {
               if (!boolean(rs, QStringLiteral("Reconciled"))) return;
               if (!db.IsAccountId(integer(rs, QStringLiteral("CategoryID")))) return;
               writeRow(db, rs,
                        [&] { rs.Field(QStringLiteral("Reconciled2")).setBooleanValue(true); });
             });
}

void ofxBankAccountType(CWDatabase& db) {
  forEachRow(
      db, QStringLiteral("SELECT ID, Type, OfxUser, OfxBankAccountType FROM Accounts"),
      [&](RecordSet& rs) {
        if (integer(rs, kType) != 0 || !hasText(rs, kOfxUser)) return;
        writeRow(db, rs, [&] {
          rs.Field(QStringLiteral("OfxBankAccountType")).setStringValue(QStringLiteral("CHECKING"));
        });
      });
}

void ofxAppCode(CWDatabase& db) {
  forEachRow(db, QStringLiteral("SELECT ID, Type, OfxUser, OfxAppCode FROM Accounts"),
             [&](RecordSet& rs) {
               if (integer(rs, kType) == 10 || !hasText(rs, kOfxUser)) return;
               writeRow(db, rs, [&] {
                 rs.Field(QStringLiteral("OfxAppCode")).setStringValue(QStringLiteral("SSPY;2252"));
               });
             });
}

// abs(x) = 0 matches 0 and also a text that is no number, such as an empty one, since SQLite's abs
// gives 0.0 for it. Order matters for the amounts: with both sides 0 the first statement empties
// Deposit, the next then finds Deposit NULL and leaves Withdrawal at 0, so the row keeps one
// amount. With Withdrawal 0 and Deposit 40, Withdrawal becomes NULL; left at 0 it would hide the
// deposit from the amount indexes, which read Deposit only where Withdrawal is NULL.
void zerosBecomeNull(CWDatabase& db) {
  // clang-format off
  static const char* const kStatements[] = {
      "UPDATE Accounts SET ParentCategoryID = NULL WHERE ParentCategoryID IS NOT NULL AND abs(ParentCategoryID) = 0",
      "UPDATE Transactions SET Rate = NULL WHERE Rate IS NOT NULL AND abs(Rate) = 0",
      "UPDATE Transactions SET Deposit = NULL WHERE Withdrawal IS NOT NULL AND abs(Deposit) = 0",
      "UPDATE Transactions SET Withdrawal = NULL WHERE Deposit IS NOT NULL AND abs(Withdrawal) = 0",
      "UPDATE Splits SET Rate = NULL WHERE Rate IS NOT NULL AND abs(Rate) = 0",
      "UPDATE Splits SET Deposit = NULL WHERE Withdrawal IS NOT NULL AND abs(Deposit) = 0",
      "UPDATE Splits SET Withdrawal = NULL WHERE Deposit IS NOT NULL AND abs(Withdrawal) = 0",
      "UPDATE Reminders SET Deposit = NULL WHERE Withdrawal IS NOT NULL AND abs(Deposit) = 0",
      "UPDATE Reminders SET Withdrawal = NULL WHERE Deposit IS NOT NULL AND abs(Withdrawal) = 0",
      "UPDATE Reminders SET EndDate = NULL WHERE EndDate IS NOT NULL AND EndDate = ''",
      "UPDATE Reminders SET Repeat = NULL WHERE Repeat IS NOT NULL AND Repeat = ''",
      "UPDATE Transactions SET CategoryID = NULL WHERE CategoryID IS NOT NULL AND abs(CategoryID) = 0",
      "UPDATE Reminders SET CategoryID = NULL WHERE CategoryID IS NOT NULL AND abs(CategoryID) = 0",
      "UPDATE Transactions SET InvestmentID = NULL WHERE InvestmentID IS NOT NULL AND abs(InvestmentID) = 0",
  };
  // clang-format on
  for (const char* sql : kStatements) execute(db, QString::fromLatin1(sql));
}

void cashFlowAccounts(CWDatabase& db) {
  forEachRow(db, QStringLiteral("SELECT ID, Type, IncludeInCashFlow FROM Accounts"),
             [&](RecordSet& rs) {
               const qint64 type = integer(rs, kType);
               if (type == kCategoryType) return;
               // Written for every account that is no category, so a value stored before is
               // replaced: true for bank and cash accounts, false for the others.
               writeRow(db, rs, [&] {
                 rs.Field(QStringLiteral("IncludeInCashFlow"))
                     .setBooleanValue(type == kBank || type == kCash);
               });
             });
}

// Folds three flags into one code for each side: 2 reconciled, 1 cleared, 0 neither, with
// reconciled winning. Cleared counts for both sides, so a row with Cleared and Reconciled but not
// Reconciled2 gets Status 2 and Status2 1. The flags are not in today's Transactions table, so
// this needs a file that still has those columns.
void statusCodes(CWDatabase& db) {
  forEachRow(
      db,
      QStringLiteral(
          "SELECT ID, Cleared, Reconciled, Reconciled2, Status, Status2 FROM Transactions"),
      [&](RecordSet& rs) {
        const bool cleared = boolean(rs, QStringLiteral("Cleared"));
        const qint64 status = boolean(rs, QStringLiteral("Reconciled")) ? 2 : cleared ? 1 : 0;
        const qint64 status2 = boolean(rs, QStringLiteral("Reconciled2")) ? 2 : cleared ? 1 : 0;
        writeRow(db, rs, [&] {
          rs.Field(QStringLiteral("Status")).setIntegerValue(status);
          rs.Field(QStringLiteral("Status2")).setIntegerValue(status2);
        });
      });
  // This pass comes second because a split takes the Status just written to its transaction; run
  // first, it would copy the old value.
  forEachRow(
      db, QStringLiteral("SELECT ID, TransactionID, Status FROM Splits"), [&](RecordSet& rs) {
        RecordSetPtr owner =
            db.SQLSelectSafe(QStringLiteral("SELECT Status FROM Transactions WHERE ID = ?"),
                             {rs.Field(QStringLiteral("TransactionID")).Value()});
        // A reminder's split has no transaction: it starts uncleared.
        const qint64 status =
            owner->RecordCount() > 0 ? integer(*owner, QStringLiteral("Status")) : 0;
        writeRow(db, rs, [&] { rs.Field(QStringLiteral("Status")).setIntegerValue(status); });
      });
}

void ofxLastDate(CWDatabase& db) {
  forEachRow(db, QStringLiteral("SELECT ID, OfxUser, OfxLastDate FROM Accounts"),
             [&](RecordSet& rs) {
               if (!hasText(rs, kOfxUser)) return;
               writeRow(db, rs, [&] {
                 rs.Field(QStringLiteral("OfxLastDate"))
                     .setStringValue(QStringLiteral("1990-01-01 00:00:00"));
               });
             });
}

// Takes the first budget the query returns, with no order asked for, or 0 when the file has none.
// The ID column's type turns '1' into a number, so the quoted text finds row 1.
void currentBudget(CWDatabase& db) {
  RecordSetPtr budgets = db.SQLSelectSafe(QStringLiteral("SELECT ID From Budgets"));
  const qint64 id = budgets->RecordCount() > 0 ? integer(*budgets, kId) : 0;
  execute(db, QStringLiteral("UPDATE Hollenmark SET BudgetId = ? WHERE ID = '1'"), {id});
}

// Handles one part of the accounts at a time: true writes the kBank accounts and skips the rest,
// false the other way round. With false a kCreditCard account gets CREDITCARD.
void ofxServiceType(CWDatabase& db, bool bankAccounts) {
  forEachRow(
      db, QStringLiteral("SELECT ID, Type, OfxUser, OfxAccountServiceType FROM Accounts"),
      [&](RecordSet& rs) {
        const qint64 type = integer(rs, kType);
        if ((type == kBank) != bankAccounts || !hasText(rs, kOfxUser)) return;
        writeRow(db, rs, [&] {
          rs.Field(QStringLiteral("OfxAccountServiceType")).setStringValue(serviceType(type));
        });
      });
}

// Has to run before ofxConnections, which copies OfxFiVer into the connection it makes; later the
// 102 would reach the account alone.
void ofxFiVer(CWDatabase& db) {
  forEachRow(db, QStringLiteral("SELECT ID, OfxUser, OfxFiVer FROM Accounts"), [&](RecordSet& rs) {
    if (!hasText(rs, kOfxUser)) return;
    writeRow(db, rs,
             [&] { rs.Field(QStringLiteral("OfxFiVer")).setStringValue(QStringLiteral("102")); });
  });
}

// Turns the old "count,unit" text, its units being days, weeks, months and years from 0 to 3, into
// one whose first number tells the kind. "2,1" becomes "0,14", every 14 days; "3,2" for a reminder
// on the 31st becomes "2,2,31"; "3,3" becomes "0,1095". A NULL becomes "4". A text may be
// converted only once: the result "0,1", read again as 0 weeks, would turn into "0,0".
QString upgradedRecurrence(const QString& repeat, bool isNull, const QDate& reminderDate) {
  if (isNull) return QStringLiteral("4");
  const QStringList fields = repeat.split(QLatin1Char(','));
  if (fields.size() < 2) return repeat;  // no unit to convert by
  const qint64 count = numericValue(fields[0]);
  switch (numericValue(fields[1])) {
    case 0:
      return joined({0, count});
    case 1:
      return joined({0, count * 7});
    case 2: {
      // The monthly form has no interval for 5 months or for more than 6, so these fall back to
      // days at 30 a month: 5 gives 150 and 12 gives 360.
      if (count > 6 || count == 5) return joined({0, count * 30});
      // The interval is a code, not a count: 1 month is 0, 2 is 1, 3 is 2, 4 is 3 and 6 is 4. A
      // count of 0 or less also ends as 0.
      const qint64 interval = count == 2 ? 1 : count == 3 ? 2 : count == 4 ? 3 : count == 6 ? 4 : 0;
      // A reminder without a date has no day of its own; the first is as good as any.
      const qint64 day = reminderDate.isValid() ? reminderDate.day() : 1;
      return joined({2, interval, day});
    }
    case 3:
      // A count of 1 or less is the single "3" with nothing after it; 2 years become 730 days.
      return count > 1 ? joined({0, count * 365}) : QStringLiteral("3");
    default:
      return repeat;
  }
}

// Each reminder is written, so none keeps a NULL Repeat. An empty Repeat becomes "4" only if
// zerosBecomeNull has made it NULL before; otherwise it passes through unchanged.
void reminderRecurrence(CWDatabase& db) {
  forEachRow(db, QStringLiteral("SELECT ID, Repeat, ReminderDate FROM Reminders"),
             [&](RecordSet& rs) {
               auto field = rs.Field(QStringLiteral("Repeat"));
               const QString repeat =
                   upgradedRecurrence(field.StringValue(), field.IsNull(),
                                      rs.Field(QStringLiteral("ReminderDate")).DateValue());
               writeRow(db, rs, [&] { rs.Field(QStringLiteral("Repeat")).setStringValue(repeat); });
             });
}

// Types 2 and 3 become 0 and 1 with the word tax-related in Categories, which replaces the
// categories stored there. The type is read anew for each test; a 2 that has just become 0 doesn't
// match 3, so a row is converted at most once.
void savedReportTypes(CWDatabase& db) {
  const QString taxRelated = QStringLiteral("tax-related");
  forEachRow(db, QStringLiteral("SELECT ID, Type, Subtotal, Categories FROM SavedReports"),
             [&](RecordSet& rs) {
               auto type = [&] { return integer(rs, kType); };
               if (integer(rs, QStringLiteral("Subtotal")) == 1)
                 writeRow(db, rs, [&] { rs.Field(QStringLiteral("Subtotal")).setIntegerValue(0); });
               if (type() == 2) {
                 writeRow(db, rs, [&] {
                   rs.Field(kType).setIntegerValue(0);
                   rs.Field(QStringLiteral("Categories")).setStringValue(taxRelated);
                 });
               }
               if (type() == 3) {
                 writeRow(db, rs, [&] {
                   rs.Field(kType).setIntegerValue(1);
                   rs.Field(QStringLiteral("Categories")).setStringValue(taxRelated);
                 });
               }
             });
}

// Gives each account with an OfxUser a row of its own in OFXConnections, even when two accounts
// share a user. OfxUser stays filled, so a second run would add another connection, with the
// emptied password, and point the account at it; a file may go through this only once.
void ofxConnections(CWDatabase& db) {
  forEachRow(
      db,
      QStringLiteral("SELECT ID, Name, OfxUser, OfxPassword, OfxBankUrl, OfxCreditCardUrl, "
                     "OfxInvestmentUrl, OfxBillPayUrl, OfxFiOrg, OfxFiId, OfxFiBrokerId, OfxFiVer "
                     "FROM Accounts"),
      [&](RecordSet& rs) {
        if (!hasText(rs, kOfxUser)) return;
        auto text = [&](const char* field) {
          return rs.Field(QString::fromLatin1(field)).StringValue();
        };
        const QString user = text("OfxUser");
        DatabaseRecord connection;
        connection.Column(QStringLiteral("Name"),
                          text("Name") + QStringLiteral(" Direct Connection"));
        connection.Column(QStringLiteral("User"), user);
        // Bound like every value, so the password never appears in a statement's text.
        connection.Column(QStringLiteral("Password"), text("OfxPassword"));
        connection.Column(QStringLiteral("BankURL"), text("OfxBankUrl"));
        connection.Column(QStringLiteral("CreditCardURL"), text("OfxCreditCardUrl"));
        connection.Column(QStringLiteral("InvestmentURL"), text("OfxInvestmentUrl"));
        connection.Column(QStringLiteral("BillPayURL"), text("OfxBillPayUrl"));
        connection.Column(QStringLiteral("FiOrg"), text("OfxFiOrg"));
        connection.Column(QStringLiteral("FiId"), text("OfxFiId"));
        connection.Column(QStringLiteral("FiBrokerId"), text("OfxFiBrokerId"));
        connection.Column(QStringLiteral("FiVer"), text("OfxFiVer"));
        connection.Column(QStringLiteral("ClientUId"), db.GetOFXClientId(user));
        // The new row's id is read by LastRowID just below, so no other insert on this connection
        // may come between the two.
        db.InsertRecordSafe(QStringLiteral("OFXConnections"), connection, false);
        // The password lives on in the connection alone: the account's old column is emptied.
        execute(db,
                QStringLiteral("UPDATE Accounts SET OFXConnectionID = ?, OfxPassword = '' WHERE ID = ?"),
                {db.LastRowID(), integer(rs, kId)});
      });
}

// Has to run after zerosBecomeNull, which turns a transaction's category 0 into NULL: here NULL
// goes back to 0 except where split lines exist, so a split transaction ends with NULL and the
// others with 0. In the reverse order all those zeros would end as NULL.
void missingIdsBecomeZero(CWDatabase& db) {
  execute(db, QStringLiteral(
                  "UPDATE Transactions SET PayeeID = 0 WHERE PayeeID IS NULL OR PayeeID < 1"));
  // NULL < 1 is not true in SQL, so NULL categories pass this statement and are left to the next,
  // which tells split transactions apart.
  execute(db, QStringLiteral("UPDATE Transactions SET CategoryID = 0 WHERE CategoryID < 1"));
  // Only a split transaction keeps a NULL category: its lines carry the categories.
  execute(db, QStringLiteral(
                  "UPDATE Transactions SET CategoryID = 0 WHERE CategoryID IS NULL AND NOT EXISTS "
                  "(SELECT 1 FROM Splits WHERE Splits.TransactionID = Transactions.ID)"));
  execute(db, QStringLiteral(
                  "UPDATE Splits SET CategoryID = 0 WHERE CategoryID IS NULL OR CategoryID < 1"));
}

}  // namespace Data::SchemaMigrations
