// The payee auto-fill of the transaction form.
#include "transactions/PayeeAutoFill.h"

#include "ui/AmountFormat.h"

namespace Transactions {

// Proposes values only for fields the user left empty; an unset member of the result means that
// field stays as it is. An empty or unknown payee proposes nothing.
AutoFill payeeAutoFill(Data::CWDatabase& db, const AutoFillFields& f, qint64 accountId,
                       bool autoFillPreference) {
  AutoFill out;
  if (f.payeeText.isEmpty()) return out;
  const qint64 payee = db.GetPayeeID(f.payeeText);
  if (payee == -1) return out;
  // Filled before the preference is tested, so the category is proposed even with auto-fill turned
  // off.
  if (f.categoryEmpty) out.categoryId = db.GetLastPayeeCategoryId(payee);
  if (!autoFillPreference) return out;
  if (f.number.isEmpty()) {
    const QString number = db.GetLastPayeeNumber(payee);
    if (!number.isEmpty()) out.number = number;
  }
  if (f.memo.isEmpty()) {
    const QString memo = db.GetLastPayeeMemo(payee);
    if (!memo.isEmpty()) out.memo = memo;
  }
  if (f.withdrawal.isEmpty() && f.deposit.isEmpty()) {
    const Platform::Currency amount = Platform::Currency::fromDouble(db.GetLastPayeeAmount(payee));
    // The sign picks the field and is then dropped: a last amount of -45.20 goes to withdrawal as
    // 45.20, a positive one to deposit, and 0 fills neither.
    if (amount.count() != 0) {
      const int decimals = accountId > 0 ? db.GetAccountDecimalPlaces(accountId) : 2;
      const QString text = UI::FormatAmount(amount.count() < 0 ? -amount : amount, true, decimals);
      (amount.count() < 0 ? out.withdrawal : out.deposit) = text;
    }
  }
  if (f.tagsEmpty) {
    const QString tags = db.GetLastPayeeTags(payee);
    // Pieces that are not positive whole numbers are skipped: "3, x,,7" gives 3 and 7.
    for (const QString& piece : tags.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
      bool ok = false;
      const qint64 id = piece.trimmed().toLongLong(&ok);
      if (ok && id > 0) out.tagIds.append(id);
    }
  }
  return out;
}

}  // namespace Transactions
