// Expanding reminders into the entries their occurrences would make.
#include "scheduling/ProjectedReminders.h"

#include <QHash>

#include "core/strings/Strings.h"
#include "data/CWDatabase.h"
#include "scheduling/ReminderRecurrence.h"

namespace Scheduling {

namespace {

using Platform::Currency;

// A daily reminder over a long range stays well inside this; a rule that somehow never ends
// cannot fill memory.
constexpr int kMaxOccurrencesPerReminder = 20000;

bool isNull(const QVariant& v) { return v.isNull() || !v.isValid(); }

// Accepts a date, a date-time or text. Of text only the first ten characters are read, so
// "2024-03-05 00:00:00" gives 5 March 2024. Null or unreadable input gives an invalid date, which
// skips the reminder when it is the first date and means no end when it is the end date.
QDate dateOf(const QVariant& v) {
  if (isNull(v)) return {};
  if (v.typeId() == QMetaType::QDate) return v.toDate();
  if (v.typeId() == QMetaType::QDateTime) return v.toDateTime().date();
  return QDate::fromString(v.toString().left(10), Qt::ISODate);
}

// The amounts stay QVariant because null must remain distinct from zero: whether the withdrawal is
// null decides the side of the entry.
struct SplitLine {
  QVariant withdrawal, deposit;
  QString memo;
};

}  // namespace

QList<QDate> ProjectedDates(const QDate& first, const QString& repeat, const QDate& until,
                            const QDate& endDate) {
  QList<QDate> out;
  // The cap is passed explicitly because the walk's default of 5000 would cut a daily reminder off
  // after less than fourteen years.
  ForEachOccurrence(
      first, repeat, until, endDate, [&](const QDate& d) { out << d; }, kMaxOccurrencesPerReminder);
  return out;
}

std::vector<ProjectedEntry> ProjectReminders(Data::CWDatabase& db, qint64 accountId,
                                             const QDate& endDate, const ProjectionRules& rules) {
  std::vector<ProjectedEntry> out;
  if (!endDate.isValid()) return out;
  // Every split line of a reminder that names the account, in their order, read once.
  QHash<qint64, QList<SplitLine>> linesInAccount;
  {
    // One query serves all reminders. The sort by ID within a reminder matters beyond display, as
    // it decides which line survives when only the first is kept.
    auto s = db.SQLSelectSafe(
        QStringLiteral("SELECT ReminderID, Withdrawal, Deposit, Memo FROM Splits WHERE "
                       "ReminderID IS NOT NULL AND ReminderID <> 0 AND CategoryID = ? ORDER BY "
                       "ReminderID, ID"),
        {accountId});
    for (int r = 0; r < s->RecordCount(); ++r)
      linesInAccount[s->at(r, 0).toLongLong()].append(
          {s->at(r, 1), s->at(r, 2), s->at(r, 3).toString()});
  }

  auto rs = db.SQLSelectSafe(QStringLiteral("SELECT * FROM Reminders ORDER BY ID"));
  for (rs->MoveFirst(); !rs->AfterLastRow(); rs->MoveNext()) {
    const bool transaction = rs->Field(QStringLiteral("TransactionReminder")).BooleanValue();
    const bool loan = rs->Field(QStringLiteral("LoanReminder")).BooleanValue();
    if (!transaction && !loan) continue;  // a memo reminder moves no money
    const QDate first = dateOf(rs->Field(QStringLiteral("ReminderDate")).Value());
    if (!first.isValid() || first > endDate) continue;
    const qint64 id = rs->Field(QStringLiteral("ID")).IntegerValue();
    const qint64 owner = rs->Field(QStringLiteral("AccountID")).IntegerValue();
    const QVariant categoryValue = rs->Field(QStringLiteral("CategoryID")).Value();
    // A null category marks a split reminder. Its lines are looked up by reminder id, and the list
    // stays empty when none names this account.
    const bool split = isNull(categoryValue);
    const qint64 categoryId = split ? 0 : categoryValue.toLongLong();
    QList<SplitLine> lines = split ? linesInAccount.value(id) : QList<SplitLine>();
    // With lines of 40 and 60 both naming the account, this leaves just the 40 unless the rules
    // ask for each line.
    if (!rules.everySplitLine && lines.size() > 1) lines.resize(1);

    // Seen from its own paying account, a loan reminder is not divided: it takes the ordinary path
    // further down and shows its stored withdrawal or deposit.
    const bool loanSide = loan && owner != accountId;
    qint64 loanAccount = 0, interestCategory = 0, escrowCategory = 0;
    if (loanSide) {
      loanAccount = rs->Field(QStringLiteral("LoanAccountID")).IntegerValue();
      interestCategory = rs->Field(QStringLiteral("LoanInterestCategoryID")).IntegerValue();
      escrowCategory = rs->Field(QStringLiteral("LoanEscrowCategoryID")).IntegerValue();
      if (accountId != loanAccount && accountId != interestCategory && accountId != escrowCategory)
        continue;
    } else if (owner != accountId && categoryId != accountId && lines.isEmpty()) {
      continue;
    }
    // Only the reminders that concern the account are stepped.
    const QList<QDate> dates =
        ProjectedDates(first, rs->Field(QStringLiteral("Repeat")).StringValue(), endDate,
                       dateOf(rs->Field(QStringLiteral("EndDate")).Value()));
    if (dates.isEmpty()) continue;

    ProjectedEntry shape;
    shape.reminderId = id;
    shape.owner = owner;
    shape.payee = db.GetPayeeName(rs->Field(QStringLiteral("PayeeID")).IntegerValue());
    shape.number = rs->Field(QStringLiteral("Number")).StringValue();
    shape.memo = rs->Field(QStringLiteral("Memo")).StringValue();
    // The entry is taken by value, so setting the date changes a copy and the caller's entry can
    // serve as a template for every date.
    const auto place = [&](ProjectedEntry entry) {
      for (const QDate& d : dates) {
        entry.date = d;
        out.push_back(entry);
      }
    };

    if (loanSide) {
      // The principal, interest or escrow part of each payment; each payment's interest is on
      // what is owed after the principal already projected.
      const Currency payment =
          Currency::fromDouble(rs->Field(QStringLiteral("LoanPayment")).DoubleValue());
      const Currency escrow =
          Currency::fromDouble(rs->Field(QStringLiteral("LoanEscrow")).DoubleValue());
      const qint64 perYear = rs->Field(QStringLiteral("LoanPaymentsPerYear")).IntegerValue();
      // Stays false, an ordinary borrowed loan, when the account row is not found.
      bool lending = false;
      {
        auto l = db.SQLSelectSafe(QStringLiteral("SELECT LendingLoan FROM Accounts WHERE ID = ?"),
                                  {loanAccount});
        if (l->RecordCount() > 0) lending = l->IdxField(1).BooleanValue();
      }
      shape.category = db.GenerateAccountOrCategoryName(owner);
      shape.deposit = !lending;
      shape.loanPart = true;
      // Must live outside the loop and grow on each date, even when only interest or escrow is
      // wanted, because the next interest depends on it. With a payment of 500 and interest of
      // 100, the principal is 400, and the next date's interest is asked for with 400 already
      // paid.
      Currency principalPaid;
      for (const QDate& d : dates) {
        const Currency interest =
            lending ? db.GetLendingLoanInterestPayment(loanAccount, perYear, principalPaid)
                    : db.GetLoanInterestPayment(loanAccount, perYear, principalPaid);
        // Escrow is not subtracted, so the payment amount is taken as principal plus interest
        // alone.
        const Currency principal = payment - interest;
        // Escrow is the fallback because the earlier check let through only the loan account, the
        // interest category and the escrow category.
        Currency part = escrow;
        if (accountId == loanAccount)
          part = principal;
        else if (accountId == interestCategory)
          part = interest;
        principalPaid += principal;
        ProjectedEntry entry = shape;
        entry.date = d;
        // The sign follows the side set above: positive as a deposit for a borrowed loan, negative
        // as a withdrawal for a lending one.
        entry.amount = lending ? -part : part;
        out.push_back(std::move(entry));
      }
      continue;
    }

    // From another account, the amount is in that account's currency.
    const double rate = owner != accountId && rules.rateFrom ? rules.rateFrom(owner) : 1.0;
    // The rate is applied before the value becomes a Currency: 80 at a rate of 1.25 gives 100. The
    // loan parts above do not pass through here.
    const auto converted = [&](double value) { return Currency::fromDouble(value * rate); };

    if (!lines.isEmpty()) {
      // A split line that names the account is a transfer of its own.
      shape.category = db.GenerateCategoryName(owner);
      // Entries are grouped by line: all dates of one line are placed before the next line begins.
      for (const SplitLine& line : lines) {
        ProjectedEntry entry = shape;
        entry.memo = line.memo;
        // The line is written from the owner's view, so the sides swap here: a withdrawal of 50
        // arrives as a deposit of +50, and a deposit of 50 becomes -50 on the withdrawal side.
        entry.deposit = !isNull(line.withdrawal);
        entry.amount = entry.deposit ? converted(line.withdrawal.toDouble())
                                     : converted(-line.deposit.toDouble());
        place(entry);
      }
      continue;
    }
    const bool into = !split && categoryId == accountId;  // a transfer into the account
    // A split that gets this far has no line naming the account, so the account is the owner and
    // sees the whole amount as a single entry.
    if (split)
      shape.category = Strings::kSplit2();
    else if (into)
      shape.category = db.GenerateCategoryName(owner);
    else
      shape.category = db.GenerateCategoryName(categoryId);
    const QVariant withdrawal = rs->Field(QStringLiteral("Withdrawal")).Value();
    const double deposit = rs->Field(QStringLiteral("Deposit")).DoubleValue();
    // A stored withdrawal takes precedence over a deposit. At a rate of 1, a withdrawal of 75 is
    // -75 for the owner and a deposit of +75 for the account it is transferred to; the other
    // branch mirrors this for deposits.
    if (!isNull(withdrawal)) {
      shape.deposit = into;
      shape.amount = into ? converted(withdrawal.toDouble()) : converted(-withdrawal.toDouble());
    } else {
      shape.deposit = !into;
      shape.amount = into ? converted(-deposit) : converted(deposit);
    }
    place(shape);
  }
  return out;
}

}  // namespace Scheduling
