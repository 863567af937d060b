// Reading a forecast's rows from the data file.
#include "forecast/ForecastEntries.h"

#include <QHash>
#include <optional>

#include "core/strings/Strings.h"
#include "data/CWDatabase.h"
#include "scheduling/ReminderRecurrence.h"
#include "transactions/TransferRate.h"

namespace Forecast {

namespace {

// A daily reminder over a long range stays well inside this; a rule that somehow never ends
// cannot fill memory.
constexpr int kMaxOccurrencesPerReminder = 20000;

bool isNull(const QVariant& v) { return v.isNull() || !v.isValid(); }

QDate dateOf(const QVariant& v) {
  if (isNull(v)) return {};
  if (v.typeId() == QMetaType::QDate) return v.toDate();
  if (v.typeId() == QMetaType::QDateTime) return v.toDateTime().date();
  return QDate::fromString(v.toString().left(10), Qt::ISODate);
}

struct SplitLine {
  QVariant withdrawal, deposit;
  QString memo;
};

// Units of the account's currency per unit of another account's; nothing when they agree or
// no rate is known.
class Conversion {
 public:
  Conversion(Data::CWDatabase& db, qint64 accountId) : mDb(db) { mCode = code(accountId); }
  std::optional<double> rateFrom(qint64 otherAccount) {
    const auto found = mRates.constFind(otherAccount);
    if (found != mRates.constEnd()) return *found;
    std::optional<double> rate;
    const QString other = code(otherAccount);
    if (!other.isEmpty() && !mCode.isEmpty() && other != mCode)
      rate = Transactions::ProposedRate(mDb, mCode, other);
    mRates.insert(otherAccount, rate);
    return rate;
  }

 private:
  QString code(qint64 account) {
    const qint64 currency = mDb.GetAccountCurrencyId(account);
    return currency > 0 ? mDb.GetCurrencyCode(currency) : QString();
  }
  Data::CWDatabase& mDb;
  QString mCode;
  QHash<qint64, std::optional<double>> mRates;
};

}  // namespace

QList<QDate> OccurrenceDates(const QDate& first, const QString& repeat, const QDate& until,
                             const QDate& endDate) {
  QList<QDate> out;
  Scheduling::ForEachOccurrence(
      first, repeat, until, endDate, [&](const QDate& d) { out << d; }, kMaxOccurrencesPerReminder);
  return out;
}

std::vector<ForecastRow> ReminderRows(Data::CWDatabase& db, qint64 accountId, const QDate& endDate,
                                      qint64 baseDecimals) {
  std::vector<ForecastRow> out;
  if (!endDate.isValid()) return out;
  // Every split line of a reminder that names the account, read once for the whole fill.
  QHash<qint64, QList<SplitLine>> linesInAccount;
  {
    auto s = db.SQLSelectSafe(
        QStringLiteral("SELECT ReminderID, Withdrawal, Deposit, Memo FROM Splits WHERE "
                       "ReminderID IS NOT NULL AND ReminderID <> 0 AND CategoryID = ? ORDER BY "
                       "ReminderID, ID"),
        {accountId});
    for (int r = 0; r < s->RecordCount(); ++r)
      linesInAccount[s->at(r, 0).toLongLong()].append(
          {s->at(r, 1), s->at(r, 2), s->at(r, 3).toString()});
  }
  Conversion conversion(db, accountId);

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
    const bool split = isNull(categoryValue);
    const qint64 categoryId = split ? 0 : categoryValue.toLongLong();
    const QList<SplitLine> lines = split ? linesInAccount.value(id) : QList<SplitLine>();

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
    // Only the reminders that touch the account are walked.
    const QList<QDate> dates =
        OccurrenceDates(first, rs->Field(QStringLiteral("Repeat")).StringValue(), endDate,
                        dateOf(rs->Field(QStringLiteral("EndDate")).Value()));
    if (dates.isEmpty()) continue;

    ForecastRow shape;
    shape.kind = RowKind::Reminder;
    shape.reminderId = id;
    shape.payee = db.GetPayeeName(rs->Field(QStringLiteral("PayeeID")).IntegerValue());
    shape.number = rs->Field(QStringLiteral("Number")).StringValue();
    shape.memo = rs->Field(QStringLiteral("Memo")).StringValue();
    shape.decimals = -1;
    auto place = [&](ForecastRow row, Currency amount) {
      row.amount = RoundToShown(amount, -1, baseDecimals);
      row.deposit = amount.count() > 0 || (amount.count() == 0 && row.deposit);
      for (const QDate& d : dates) {
        row.date = d;
        out.push_back(row);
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
      bool lending = false;
      {
        auto l = db.SQLSelectSafe(QStringLiteral("SELECT LendingLoan FROM Accounts WHERE ID = ?"),
                                  {loanAccount});
        if (l->RecordCount() > 0) lending = l->IdxField(1).BooleanValue();
      }
      shape.category = db.GenerateAccountOrCategoryName(owner);
      shape.deposit = !lending;
      Currency projected;
      for (const QDate& d : dates) {
        const Currency interest =
            lending ? db.GetLendingLoanInterestPayment(loanAccount, perYear, projected)
                    : db.GetLoanInterestPayment(loanAccount, perYear, projected);
        const Currency principal = payment - interest;
        Currency part = escrow;
        if (accountId == loanAccount)
          part = principal;
        else if (accountId == interestCategory)
          part = interest;
        projected += principal;
        ForecastRow row = shape;
        row.date = d;
        const Currency signedPart = lending ? -part : part;
        row.amount = RoundToShown(signedPart, -1, baseDecimals);
        out.push_back(std::move(row));
      }
      continue;
    }

    // From another account, the amount is in that account's currency.
    const double rate = owner != accountId ? conversion.rateFrom(owner).value_or(1.0) : 1.0;
    auto converted = [&](double value) { return Currency::fromDouble(value * rate); };

    if (!lines.isEmpty()) {
      // Every line of the split that names the account is a transfer of its own.
      shape.category = db.GenerateCategoryName(owner);
      for (const SplitLine& line : lines) {
        ForecastRow row = shape;
        row.memo = line.memo;
        const bool withdrawn = !isNull(line.withdrawal);
        row.deposit = withdrawn;
        place(row, withdrawn ? converted(line.withdrawal.toDouble())
                             : converted(-line.deposit.toDouble()));
      }
      continue;
    }
    if (split)
      shape.category = Strings::kSplit2();
    else if (categoryId == accountId)
      shape.category = db.GenerateCategoryName(owner);
    else
      shape.category = db.GenerateCategoryName(categoryId);
    const QVariant withdrawal = rs->Field(QStringLiteral("Withdrawal")).Value();
    const double deposit = rs->Field(QStringLiteral("Deposit")).DoubleValue();
    const bool into = !split && categoryId == accountId;  // a transfer into the account
    if (!isNull(withdrawal)) {
      shape.deposit = into;
      place(shape, into ? converted(withdrawal.toDouble()) : converted(-withdrawal.toDouble()));
    } else {
      shape.deposit = !into;
      place(shape, into ? converted(-deposit) : converted(deposit));
    }
  }
  return out;
}

Currency OpeningBalance(Data::CWDatabase& db, qint64 accountId) {
  return db.GetAccountStart(accountId).initial;
}

ForecastResult BuildForecast(Data::CWDatabase& db, qint64 accountId, const QDate& endDate,
                             qint64 baseDecimals) {
  ForecastResult result;
  History history = ReadHistory(db, accountId, baseDecimals);
  result.rows = std::move(history.rows);
  std::vector<ForecastRow> reminders = ReminderRows(db, accountId, endDate, baseDecimals);
  result.rows.insert(result.rows.end(), std::make_move_iterator(reminders.begin()),
                     std::make_move_iterator(reminders.end()));
  SortRows(result.rows);
  result.start = history.opening;
  result.balances = RunningBalances(result.rows, result.start);
  return result;
}

}  // namespace Forecast
