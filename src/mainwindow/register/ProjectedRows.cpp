// Expanding reminders into projected register rows.
#include "mainwindow/register/ProjectedRows.h"

#include "core/strings/Strings.h"
#include "data/CWDatabase.h"
#include "scheduling/ReminderRecurrence.h"

namespace Register {

namespace {
bool isNull(const QVariant& v) { return v.isNull() || !v.isValid(); }
QDate dateOf(const QVariant& v) {
  if (isNull(v)) return {};
  if (v.typeId() == QMetaType::QDate) return v.toDate();
  if (v.typeId() == QMetaType::QDateTime) return v.toDateTime().date();
  return QDate::fromString(v.toString().left(10), Qt::ISODate);
}
}  // namespace

QDate ProjectionHorizon(qint64 value, const QDate& today) {
  if (value < 1 || value > 3) return {};
  return today.addDays(30 * value);
}

std::vector<RegisterRow> BuildProjectedRows(Data::CWDatabase& db, qint64 accountId,
                                            const QDate& endDate) {
  std::vector<RegisterRow> out;
  if (!endDate.isValid()) return out;
  auto rs = db.SQLSelectSafe(QStringLiteral("SELECT * FROM Reminders"));
  for (rs->MoveFirst(); !rs->AfterLastRow(); rs->MoveNext()) {
    const bool transaction = rs->Field(QStringLiteral("TransactionReminder")).BooleanValue();
    const bool loan = rs->Field(QStringLiteral("LoanReminder")).BooleanValue();
    if (!transaction && !loan) continue;  // memo reminders are never projected
    const qint64 id = rs->Field(QStringLiteral("ID")).IntegerValue();
    const QDate first = dateOf(rs->Field(QStringLiteral("ReminderDate")).Value());
    const QDate endOfRecurrence = dateOf(rs->Field(QStringLiteral("EndDate")).Value());
    const QString repeat = rs->Field(QStringLiteral("Repeat")).StringValue();
    const qint64 owner = rs->Field(QStringLiteral("AccountID")).IntegerValue();
    const QVariant categoryValue = rs->Field(QStringLiteral("CategoryID")).Value();
    const qint64 categoryId = isNull(categoryValue) ? 0 : categoryValue.toLongLong();
    const QVariant withdrawal = rs->Field(QStringLiteral("Withdrawal")).Value();
    const QVariant deposit = rs->Field(QStringLiteral("Deposit")).Value();
    const QString payee = db.GetPayeeName(rs->Field(QStringLiteral("PayeeID")).IntegerValue());
    const QString number = rs->Field(QStringLiteral("Number")).StringValue();
    const QString memo = rs->Field(QStringLiteral("Memo")).StringValue();

    auto base = [&](const QDate& date) {
      RegisterRow row;
      row.kind = RowKind::Projected;
      row.reminderId = id;
      row.accountId = owner;
      row.date = date;
      row.setPayee(payee);
      row.setNumber(number);
      row.setMemo(memo);
      row.picture = Picture::Reminder;
      row.decimals = -1;  // projections use the base currency's decimals
      return row;
    };

    if (loan && owner != accountId) {
      // Seen from the loan's side: the principal, interest or escrow part.
      const qint64 loanAccount = rs->Field(QStringLiteral("LoanAccountID")).IntegerValue();
      const qint64 interestCategory =
          rs->Field(QStringLiteral("LoanInterestCategoryID")).IntegerValue();
      const qint64 escrowCategory =
          rs->Field(QStringLiteral("LoanEscrowCategoryID")).IntegerValue();
      const Currency payment =
          Currency::fromDouble(rs->Field(QStringLiteral("LoanPayment")).DoubleValue());
      const Currency escrow =
          Currency::fromDouble(rs->Field(QStringLiteral("LoanEscrow")).DoubleValue());
      const qint64 perYear = rs->Field(QStringLiteral("LoanPaymentsPerYear")).IntegerValue();
      bool lending = false;
      {
        auto l = db.SQLSelectSafe(QStringLiteral("SELECT LendingLoan FROM Accounts WHERE ID = ?"),
                                  {loanAccount});
        if (l->RecordCount() > 0) lending = l->IdxField(1).BooleanValue();
      }
      const QString ownerName = db.GenerateAccountOrCategoryName(owner);
      Currency principalPaid;
      Scheduling::ForEachOccurrence(first, repeat, endDate, endOfRecurrence, [&](const QDate& d) {
        const Currency interest =
            lending ? db.GetLendingLoanInterestPayment(loanAccount, perYear, principalPaid)
                    : db.GetLoanInterestPayment(loanAccount, perYear, principalPaid);
        const Currency principal = payment - interest;
        Currency part;
        if (loanAccount == accountId)
          part = principal;
        else if (interestCategory == accountId)
          part = interest;
        else if (escrowCategory == accountId)
          part = escrow;
        else
          return;
        RegisterRow row = base(d);
        row.setCategory(ownerName);
        principalPaid += principal;
        row.amountTagged = false;
        if (lending) {
          row.hasWithdrawal = true;
          row.withdrawal = -part;
        } else {
          row.hasDeposit = true;
          row.deposit = part;
        }
        out.push_back(std::move(row));
      });
      continue;
    }

    // A transaction reminder, or a loan payment seen from its paying account.
    struct SplitLine {
      QVariant withdrawal, deposit;
      QString memo;
      bool found = false;
    } split;
    if (isNull(categoryValue)) {
      auto s = db.SQLSelectSafe(
          QStringLiteral("SELECT CategoryID, Withdrawal, Deposit, Memo FROM Splits WHERE "
                         "ReminderID = ? ORDER BY ID"),
          {id});
      for (int r = 0; r < s->RecordCount(); ++r) {
        if (!isNull(s->at(r, 0)) && s->at(r, 0).toLongLong() == accountId) {
          split = {s->at(r, 1), s->at(r, 2), s->at(r, 3).toString(), true};
          break;
        }
      }
    }
    if (owner != accountId && (isNull(categoryValue) || categoryId != accountId) && !split.found)
      continue;
    QString category;
    if (isNull(categoryValue))
      category = Strings::kSplit2();
    else if (categoryId == accountId)
      category = db.GenerateCategoryName(owner);
    else
      category = db.GenerateCategoryName(categoryId);
    RegisterRow shape = base(QDate());
    shape.setCategory(category);
    if (split.found) {
      shape.setMemo(split.memo);
      shape.setCategory(db.GenerateCategoryName(owner));
      if (!isNull(split.withdrawal)) {
        shape.hasDeposit = true;
        shape.deposit = Currency::fromDouble(split.withdrawal.toDouble());
      } else {
        shape.hasWithdrawal = true;
        shape.withdrawal = Currency::fromDouble(-split.deposit.toDouble());
      }
    } else if (!isNull(withdrawal)) {
      if (categoryId == accountId && !isNull(categoryValue)) {
        shape.hasDeposit = true;
        shape.deposit = Currency::fromDouble(withdrawal.toDouble());
      } else {
        shape.hasWithdrawal = true;
        shape.withdrawal = Currency::fromDouble(-withdrawal.toDouble());
      }
    } else {
      if (categoryId == accountId && !isNull(categoryValue)) {
        shape.hasWithdrawal = true;
        shape.withdrawal = Currency::fromDouble(-deposit.toDouble());
      } else {
        shape.hasDeposit = true;
        shape.deposit = Currency::fromDouble(deposit.toDouble());
      }
    }
    Scheduling::ForEachOccurrence(first, repeat, endDate, endOfRecurrence, [&](const QDate& d) {
      RegisterRow row = shape;
      row.date = d;
      out.push_back(std::move(row));
    });
  }
  return out;
}

}  // namespace Register
