// The investment transaction's rules and its save.
#include "transactions/InvestmentDraft.h"

#include <QDateTime>
#include <QTime>
#include <cmath>
#include <limits>

#include "core/strings/Strings.h"
#include "data/CWDatabase.h"
#include "data/FileNotice.h"
#include "data/TransactionAccounts.h"
#include "entities/investments/Prices.h"
#include "transactions/AmountText.h"
#include "transactions/TransferRate.h"
#include "ui/AmountFormat.h"
#include "ui/register/RegisterRows.h"

namespace Transactions {

using Platform::Currency;

// Decides which figures an investment action uses, computes its total, checks an entry and writes
// it as one row of the Transactions table. EnabledInvestmentFields is the shared base: the total,
// the checks and the stored values consult it, so a figure the action does not use counts as zero
// or is skipped. Money is computed on whole counts of ten-thousandths in 128-bit integers and
// narrowed to Currency only at the end. A caller validates the draft first and then saves; the
// save repeats only the storage limits. FillFromStoredRow goes the other way, turning a stored row
// back into form text.
QString InvestmentActionCaption(int action) { return Register::InvestmentActionName(action); }

// Actions differ only in what they switch on over the struct's defaults, so a code the switch does
// not list enables no figure and no security.
InvestmentFieldStates EnabledInvestmentFields(int action) {
  InvestmentFieldStates s;
  switch (action) {
    case Buy:
    case Sell:
    case ZuzorOell:
    case CoverShort:
    case SharesIn:
    case SharesOut:
      s.quantity = s.price = s.fee = s.security = true;
      break;
    case Dividend:
      // A dividend is paid by a security, so its chooser is open whatever came before.
      s.dividend = s.fee = s.security = true;
      break;
    case ReinvestDividend:
      s.dividend = s.quantity = s.price = s.fee = s.security = true;
      break;
    case MiscIncome:
    case MiscExpense:
      s.security = true;
      break;
    default:  // the cash withdrawal and deposit
      break;
  }
  // Set after the switch, so it also covers the cash actions and codes that fall to the default
  // case.
  s.transferOffersAccounts =
      action != ReinvestDividend && action != SharesIn && action != SharesOut;
  return s;
}

// Every code other than the two cash actions counts as having a security. ValidateInvestmentDraft
// then demands one, and InvestmentRowValues stores null for the cash actions even if the draft
// still carries an id.
bool ActionHasSecurity(int action) { return action != Withdrawal && action != Deposit; }

namespace {

// price x quantity in ten-thousandths, exact, half away from zero.
__int128 exactProduct(Currency price, Currency quantity) {
  // Both count ten-thousandths, so their product counts 10^-8: back to 10^-4.
  const __int128 product = __int128(price.count()) * __int128(quantity.count());
  // Rounding works on the magnitude so that both signs round alike: 0.0001 x 0.5 is 1 x 5000 =
  // 5000, plus 5000 and divided by 10000 gives 1, or 0.0001; with one factor negative the result
  // is -0.0001. Adding 5000 to a negative product would round it towards zero instead.
  const __int128 magnitude = product < 0 ? -product : product;
  const __int128 scaled = (magnitude + 5000) / 10000;
  return product < 0 ? -scaled : scaled;
}

// Narrows an exact count to Currency, or gives nothing when it does not fit in 64 bits. The test
// must come before the cast, which would otherwise lose the high bits unnoticed.
std::optional<Currency> held(__int128 count) {
  if (count > std::numeric_limits<qint64>::max() || count < std::numeric_limits<qint64>::min())
    return std::nullopt;
  return Currency::fromCount(qint64(count));
}


// A value the money type cannot hold as it was given: at the type's end (a saturated figure),
// or 0 where something else was typed.
bool notHeld(const AmountEntry& e) {
  // An entry without a value is not a storage problem; blank, unreadable and too large entries are
  // told apart by ValidateInvestmentDraft.
  if (!e.value) return false;
  return e.value->atEnd() || (e.value->count() == 0 && NamesAmountBelowSmallest(e.text));
}

}  // namespace

// True for text such as 0.00001, a nonzero number that becomes a count of 0. A typed 0, a blank or
// text that is no number gives false. The user's locale is tried first and the C locale only if
// that fails.
bool NamesAmountBelowSmallest(const QString& typed) {
  const QString t = typed.trimmed();
  if (t.isEmpty()) return false;
  bool ok = false;
  double v = QLocale().toDouble(t, &ok);
  if (!ok) v = QLocale::c().toDouble(t, &ok);
  return ok && v != 0.0 && Currency::fromDouble(v).count() == 0;
}

AmountEntry AmountEntry::of(double v) {
  AmountEntry e;
  // The bound lies just under the largest 64-bit count divided by 10000, so the conversion below
  // stays in range. NaN and infinity are turned away here too. Both flags are set, which is why
  // validation asks about tooLarge before unreadable.
  if (!std::isfinite(v) || std::fabs(v) >= 9.2233720368547e14) {
    e.tooLarge = true;
    e.unreadable = true;
    e.text = QString::number(v);
    return e;
  }
  e.value = Currency::fromDouble(v);
  // Keeps the number as text when it vanished in the conversion, because notHeld can tell it from
  // a real zero only by the text.
  if (e.value->count() == 0 && v != 0.0) e.text = QString::number(v);
  return e;
}

namespace {

// Finds the first figure that cannot be stored: the price, then the quantity, then their product.
// Both ValidateInvestmentDraft and SaveInvestmentTransaction call it, so the form and the save
// refuse the same drafts.
std::optional<InvestmentProblem> heldProblem(const InvestmentDraft& d) {
  using F = InvestmentProblem::Field;
  const InvestmentFieldStates used = EnabledInvestmentFields(d.action);
  if (used.price && notHeld(d.price)) {
    // An entry set by the program may have no text, so the message then quotes the value itself.
    const QString typed =
        d.price.text.isEmpty() ? UI::FormatAmount(*d.price.value, true, 4) : d.price.text;
    return InvestmentProblem{F::Price, Investments::PriceOutOfRangeMessage(typed)};
  }
  if (used.quantity && notHeld(d.quantity)) {
    const QString typed = d.quantity.text.isEmpty()
                              ? UI::FormatAmount(*d.quantity.value, true, 4)
                              : d.quantity.text;
    return InvestmentProblem{
        F::Quantity,
        QStringLiteral("The number of shares \u201c%1\u201d cannot be stored: it must be 0 or a "
                       "number from 0.0001 to %2.")
            .arg(typed.trimmed(), Transactions::largestAmountText())};
  }
  if (used.price && used.quantity && d.price.value && d.quantity.value &&
      !PriceTimesQuantity(*d.price.value, *d.quantity.value))
    return InvestmentProblem{
        // The product is quoted through ExactAmountText because it is too large for Currency and
        // its formatter.
        F::Total, Strings::kTheAmountIsTooLarge().arg(
                      ExactAmountText(exactProduct(*d.price.value, *d.quantity.value)),
                      Transactions::largestAmountText())};
  return std::nullopt;
}

}  // namespace

std::optional<Currency> PriceTimesQuantity(Currency price, Currency quantity) {
  return held(exactProduct(price, quantity));
}

// Gives the signed total as an exact count. Buying 10 at 5 with a fee of 1 gives 50 + 1 = 51, and
// selling the same gives 50 - 1 = 49. Reinvesting a dividend of 100 in 4 shares at 24 with a fee
// of 1 gives 100 - 96 - 1 = 3.
__int128 InvestmentTotalCount(int action, Currency dividend, Currency price, Currency quantity,
                              Currency fee) {
  const InvestmentFieldStates used = EnabledInvestmentFields(action);
  // Figures the action does not use are zeroed first, so a value left over from another action
  // cannot enter the total.
  if (!used.dividend) dividend = Currency();
  if (!used.price) price = Currency();
  if (!used.quantity) quantity = Currency();
  if (!used.fee) fee = Currency();
  if (action != Buy && action != CoverShort && action != SharesIn) fee = -fee;
  if (action == ReinvestDividend) price = -price;
  // Summed exactly, so a total beyond the money type is refused, never wrapped or clamped.
  return exactProduct(price, quantity) + dividend.count() + fee.count();
}

// The total as money, or nothing when the exact sum does not fit.
std::optional<Currency> InvestmentTotal(int action, Currency dividend, Currency price,
                                        Currency quantity, Currency fee) {
  return held(InvestmentTotalCount(action, dividend, price, quantity, fee));
}

QString ExactAmountText(__int128 count, const QLocale& locale) {
  const bool negative = count < 0;
  // The cast to unsigned comes before the negation, so even the lowest 128-bit value has a valid
  // magnitude.
  unsigned __int128 m = negative ? -(unsigned __int128)count : (unsigned __int128)count;
  QString digits;
  do {
    // Digits come out lowest first, hence the prepend. Padding to five leaves one digit before the
    // decimal point: a count of 5 becomes 00005 and prints as 0.0005 where the point is a dot.
    digits.prepend(QChar(u'0' + int(m % 10)));
    m /= 10;
  } while (m > 0);
  while (digits.size() < 5) digits.prepend(u'0');
  QString whole = digits.left(digits.size() - 4);
  // Separators go in from the right, so an insertion does not shift the positions still to come:
  // 1234567 is cut at 4, then at 1, giving 1,234,567 with a comma as separator.
  for (qsizetype at = whole.size() - 3; at > 0; at -= 3) whole.insert(at, locale.groupSeparator());
  return (negative ? QStringLiteral("-") : QString()) + whole + locale.decimalPoint() +
         digits.right(4);
}

// Returns the first problem found, or nothing when the draft may be saved. The order matters:
// security, blanks, unreadable amounts, storage limits, then the rate, so heldProblem sees only
// amounts that were readable.
std::optional<InvestmentProblem> ValidateInvestmentDraft(const InvestmentDraft& d) {
  using F = InvestmentProblem::Field;
  const auto blank = [](const QString& name) {
    return Strings::kFieldCantBeBlank().replace(QStringLiteral("%1"), name);
  };
  if (ActionHasSecurity(d.action) && d.securityId < 0) {
    if (d.securityText.trimmed().isEmpty())
      return InvestmentProblem{F::Security, blank(Strings::kInvestment())};
    // A name that matches no security is never replaced by another one.
    return InvestmentProblem{F::Security,
                             Strings::kInvestmentDoesNotExist().arg(d.securityText.trimmed())};
  }
  const InvestmentFieldStates used = EnabledInvestmentFields(d.action);
  // Only these four actions insist on quantity, price and total; a dividend insists on its
  // dividend alone.
  const bool trade =
      d.action == Buy || d.action == Sell || d.action == SharesIn || d.action == SharesOut;
  struct Required {
    bool needed;
    const AmountEntry& entry;
    F field;
    QString name;
  };
  const Required required[] = {
      {trade, d.quantity, F::Quantity, Strings::kQuantity()},
      {trade, d.price, F::Price, Strings::kPrice()},
      {trade, d.total, F::Total, Strings::kTotal()},
      {d.action == Dividend, d.dividend, F::Dividend, Strings::kDividend()}};
  for (const Required& r : required)
    if (r.needed && r.entry.isEmpty()) return InvestmentProblem{r.field, blank(r.name)};
  const struct {
    bool used;
    const AmountEntry& entry;
    F field;
  } amounts[] = {{used.dividend, d.dividend, F::Dividend},
                 {used.quantity, d.quantity, F::Quantity},
                 {used.price, d.price, F::Price},
                 {used.fee, d.fee, F::Fee},
                 {true, d.total, F::Total}};
  for (const auto& a : amounts) {
    // Text left in a field the action does not use cannot block the entry. The total is checked
    // for every action.
    if (!a.used) continue;
    if (a.entry.tooLarge)
      return InvestmentProblem{a.field, MoneyText::TooLargeMessage(a.entry.text)};
    if (a.entry.unreadable) return InvestmentProblem{a.field, Strings::kTheAmountMustBeANumber()};
  }
  if (auto problem = heldProblem(d)) return problem;
  // Written as not greater than zero, so that NaN fails as well. A hidden rate is not checked, and
  // InvestmentRowValues stores it as null.
  if (d.rateVisible && (!d.rate || !std::isfinite(*d.rate) || !(*d.rate > 0.0)))
    return InvestmentProblem{F::Rate, Strings::kTheRateMustBeANumberAboveZero()};
  return std::nullopt;
}

// Names the column that receives the total. A transfer to another account swaps the side: a
// purchase is a withdrawal by itself but a deposit when the other account pays. The two cash
// actions ignore the transfer.
QString InvestmentAmountColumn(int action, bool transferToAccount) {
  static const QString withdrawal = QStringLiteral("Withdrawal");
  static const QString deposit = QStringLiteral("Deposit");
  switch (action) {
    case Withdrawal:
      return withdrawal;
    case Deposit:
      return deposit;
    case Buy:
    case ReinvestDividend:
    case CoverShort:
    case MiscExpense:
    case SharesIn:
      return transferToAccount ? deposit : withdrawal;
    default:  // sell, dividend, short sell, misc income, shares out
      return transferToAccount ? withdrawal : deposit;
  }
}

// Builds the column and value pairs shared by the insert and the update. An edit therefore
// rewrites every column listed, and the nulls and zeros matter: they clear what an earlier action
// or side left in the row.
QList<QPair<QString, QVariant>> InvestmentRowValues(const InvestmentDraft& d,
                                                    bool transferToAccount) {
  const InvestmentFieldStates used = EnabledInvestmentFields(d.action);
  const auto amount = [](bool isUsed, const AmountEntry& e) {
    return QVariant(isUsed ? e.orZero().toDouble() : 0.0);
  };
  QDate date = d.date;
  // A year typed short is moved to this millennium: 24 becomes 2024. The leap year pattern repeats
  // within 2000 years, so 29 February survives the shift.
  if (date.isValid() && date.year() < 1000) date = date.addYears(2000);
  const QString column = InvestmentAmountColumn(d.action, transferToAccount);
  const QVariant total(d.total.orZero().toDouble());
  QList<QPair<QString, QVariant>> row = {
      {QStringLiteral("AccountID"), d.accountId},
      {QStringLiteral("InvestmentTransaction"), true},
      {QStringLiteral("TransactionDate"), QDateTime(date, QTime(0, 0))},
      {QStringLiteral("InvestmentAction"), qint64(d.action)},
      {QStringLiteral("InvestmentID"),
       ActionHasSecurity(d.action) ? QVariant(d.securityId) : QVariant()},
      {QStringLiteral("InvestmentDividend"), amount(used.dividend, d.dividend)},
      {QStringLiteral("InvestmentQuantity"), amount(used.quantity, d.quantity)},
      {QStringLiteral("InvestmentPrice"), amount(used.price, d.price)},
      {QStringLiteral("InvestmentFee"), amount(used.fee, d.fee)},
      {QStringLiteral("Withdrawal"), column == QLatin1String("Withdrawal") ? total : QVariant()},
      {QStringLiteral("Deposit"), column == QLatin1String("Deposit") ? total : QVariant()},
      {QStringLiteral("Memo"), d.memo.trimmed()},
      {QStringLiteral("CategoryID"), qint64(d.transferId > 0 ? d.transferId : 0)},
      {QStringLiteral("PayeeID"), qint64(0)},
      {QStringLiteral("Rate"), d.rateVisible && d.rate ? QVariant(*d.rate) : QVariant()},
  };
  return row;
}

// Writes the draft inside one composite scope, so the row, its status and the account's last date
// are kept or dropped together. Any failure gives a result whose saved flag is not set.
SaveResult SaveInvestmentTransaction(Data::CWDatabase& db, const InvestmentDraft& d) {
  SaveResult result;
  // Shares, price and their product the money type cannot hold are never written.
  if (heldProblem(d)) return result;
  // The change stamp is taken before the scope opens and anything is written, so it describes the
  // file as it was before this save.
  QList<qint64> changesBefore;
  if (db.IsConnected()) {
    const auto [changes, version] = db.ChangeStamp();
    changesBefore = {changes, version};
  }
  try {
    Data::CompositeScope scope(db);
    // The transfer id may name a category instead of an account; only an account swaps the amount
    // column.
    const bool transferToAccount = d.transferId > 0 && db.IsAccountId(d.transferId);
    const QList<QPair<QString, QVariant>> values = InvestmentRowValues(d, transferToAccount);
    QStringList columns;
    QVariantList params;
    for (const auto& [column, value] : values) {
      columns << column;
      params << value;
    }
    qint64 id = -1;
    if (d.isNew()) {
      columns << QStringLiteral("Status") << QStringLiteral("Status2");
      // The status columns are written here only for a new row. An edit leaves them out of the
      // update and goes through SetTransactionStatus for the viewed side.
      params << qint64(d.cleared ? 1 : 0) << qint64(0);
      QStringList marks;
      for (qsizetype i = 0; i < columns.size(); ++i) marks << QStringLiteral("?");
      db.SQLExecuteSafe(QStringLiteral("INSERT INTO Transactions (") +
                            columns.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (") +
                            marks.join(QStringLiteral(", ")) + QStringLiteral(")"),
                        params, Data::CommitFlag::No);
      // Read straight after the insert, before another statement can change the last row id.
      id = db.LastRowID();
      db.SaveLastAccountTransactionDateToDB(d.accountId, d.date);
    } else {
      id = d.itemId.trimmed().toLongLong();
      // An update that matches no row succeeds silently in SQL, so the row is looked up first.
      if (db.SQLSelectSafe(QStringLiteral("SELECT 1 FROM Transactions WHERE ID = ?"), {id})
              ->AfterLastRow()) {
        db.ReportAndRaise(QStringLiteral("The transaction to edit is no longer in the file."),
                          QStringLiteral("SaveInvestmentTransaction"), QString(), false);
      }
      // Collected before the update and united with the accounts found after it: a row moved from
      // one account to another touches both.
      result.touchedAccounts = Data::AccountsMovedBy(db, {id});
      // The notice reads what it moves now and, at the commit, what it moves then.
      Data::tellTransactionsChanging(db, {id});
      // The status of the side the register showed, before the row's account can change.
      if (!d.reconciledShown)
        db.SetTransactionStatus(
            QString::number(id), d.viewingAccountId,
            d.cleared ? Data::CWDatabase::kStatusCleared : Data::CWDatabase::kStatusUncleared);
      QStringList sets;
      for (const QString& c : columns) sets << c + QStringLiteral(" = ?");
      // The id goes last because its placeholder, in the WHERE clause, follows those of the
      // columns.
      params << id;
      db.SQLExecuteSafe(QStringLiteral("UPDATE Transactions SET ") +
                            sets.join(QStringLiteral(", ")) + QStringLiteral(" WHERE ID = ?"),
                        params, Data::CommitFlag::No);
    }
    result.touchedAccounts.unite(Data::AccountsMovedBy(db, {id}));
    // Told to the main windows when the save is committed.
    if (d.isNew()) Data::tellTransactionsAdded(db, {}, {id}, changesBefore);
    // A fresh result is returned, so the accounts gathered so far are not reported for a save that
    // did not happen.
    if (!scope.commit()) return SaveResult{};
    result.saved = true;
    result.added = d.isNew();
    result.transactionId = id;
  } catch (const Data::CWDatabaseException&) {
    // Shown by the wrapper; the scope has rolled the save back.
    return SaveResult{};
  }
  return result;
}

InvestmentFill FillFromStoredRow(const StoredInvestmentRow& row) {
  const auto text = [](double v) { return UI::FormatAmount(Currency::fromDouble(v), true, 4); };
  // Missing and zero figures are both shown as a blank field. The total does not pass through
  // here, so a zero total is shown as a number.
  const auto orEmpty = [&](const std::optional<double>& v) {
    const double value = v.value_or(0);
    return Currency::fromDouble(value).count() == 0 ? QString() : text(value);
  };
  InvestmentFill f;
  f.date = row.date;
  // An action code outside the known range opens as Buy.
  f.action = row.action >= 0 && row.action < kInvestmentActionCount ? row.action : Buy;
  f.securityId = row.securityId;
  f.dividend = orEmpty(row.dividend);
  f.quantity = orEmpty(row.quantity);
  f.price = orEmpty(row.price);
  f.fee = orEmpty(row.fee);
  // The withdrawal wins whenever it is present, even if it is zero; the deposit is read only when
  // the withdrawal is null.
  f.total = text(row.withdrawal ? *row.withdrawal : row.deposit.value_or(0));
  f.memo = row.memo;
  f.transferId = row.categoryId > 0 ? row.categoryId : 0;
  if (row.rate) f.rateText = RateText(*row.rate);
  return f;
}

}  // namespace Transactions
