// The transfer rate decisions, on the data file alone.
#include "transactions/TransferRate.h"

#include <algorithm>
#include <cmath>

#include "core/strings/Strings.h"
#include "data/AccountTypes.h"
#include "data/CWDatabase.h"
#include "transactions/InlineForm.h"
#include "ui/controls/Labels.h"

namespace Transactions {

namespace {

// The found flag separates a missing Accounts row from a row whose type or currency ID is 0.
struct AccountCurrency {
  bool found = false;
  qint64 type = 0;
  qint64 currencyId = 0;
};

AccountCurrency accountCurrency(Data::CWDatabase& db, qint64 id) {
  AccountCurrency out;
  Data::RecordSetPtr rs =
      db.SQLSelectSafe(QStringLiteral("SELECT Type, CurrencyID FROM Accounts WHERE ID = ?"), {id});
  if (rs->AfterLastRow()) return out;
  out.found = true;
  out.type = rs->Field(QStringLiteral("Type")).IntegerValue();
  out.currencyId = rs->Field(QStringLiteral("CurrencyID")).IntegerValue();
  return out;
}

// Answers nothing for an unknown code and for a rate that is 0, negative or not finite, so
// ProposedRate never divides by 0.
std::optional<double> currencyRate(Data::CWDatabase& db, const QString& code) {
  Data::RecordSetPtr rs =
      db.SQLSelectSafe(QStringLiteral("SELECT Rate FROM Currencies WHERE Code = ?"), {code});
  if (rs->AfterLastRow()) return std::nullopt;
  const double rate = rs->Field(QStringLiteral("Rate")).DoubleValue();
  if (!std::isfinite(rate) || rate <= 0) return std::nullopt;
  return rate;
}

}  // namespace

// The result starts as Hide, so each early return of the untouched value hides the field. The
// currency codes are filled in only for Show.
RateDecision DecideRate(Data::CWDatabase& db, qint64 accountId, bool hasSelection,
                        qint64 selectedTag) {
  RateDecision out;
  if (!hasSelection) return out;
  // Tested before the lookups, so -1 is never searched for as an account ID, which would find no
  // row and hide the field.
  if (selectedTag == -1) {
    out.action = RateDecision::Action::Keep;
    return out;
  }
  const AccountCurrency source = accountCurrency(db, accountId);
  const AccountCurrency chosen = accountCurrency(db, selectedTag);
  if (!source.found || !chosen.found || chosen.type == Data::kCategoryType) return out;
  if (chosen.currencyId == source.currencyId) return out;
  out.action = RateDecision::Action::Show;
  out.targetCode = db.GetCurrencyCode(chosen.currencyId);
  out.sourceCode = db.GetCurrencyCode(source.currencyId);
  return out;
}

std::optional<double> ProposedRate(Data::CWDatabase& db, const QString& targetCode,
                                   const QString& sourceCode) {
  const std::optional<double> target = currencyRate(db, targetCode);
  const std::optional<double> source = currencyRate(db, sourceCode);
  if (!target || !source) return std::nullopt;
  // With a target rate of 0.8 and a source rate of 1.6 the proposal is 0.5. Two usable rates can
  // still give a quotient that overflows to infinity or underflows to 0, hence the second check.
  const double rate = *target / *source;
  if (!std::isfinite(rate) || rate <= 0) return std::nullopt;
  return rate;
}

QString RateText(double rate, const QLocale& locale) {
  // The options are set on a copy, as the caller's locale is const. Without group separators
  // 1234.5 is not written as 1,234.5 in an English locale.
  QLocale plain = locale;
  plain.setNumberOptions(QLocale::OmitGroupSeparator);
  // Ten significant digits read back as the same rate for every stored rate in practice.
  return plain.toString(rate, 'g', 10);
}

std::optional<double> ParseRate(const QString& text, const QLocale& locale) {
  bool ok = false;
  const double rate = locale.toDouble(text.trimmed(), &ok);
  // Empty text fails the conversion itself; 0 and -1.5 convert but are refused here.
  if (!ok || !std::isfinite(rate) || rate <= 0) return std::nullopt;
  return rate;
}

// Takes the source code first, while ProposedRate and the callback of ApplyRateDecision take the
// target first. Both are plain strings, so a swapped pair compiles and only shows in the caption.
QString RateCaption(const QString& sourceCode, const QString& targetCode) {
  return Strings::kRate() + QStringLiteral(" (") + sourceCode + QStringLiteral("/") + targetCode +
         QStringLiteral(")");
}

void SetRateCaption(ColonLabel& label, const QString& sourceCode, const QString& targetCode,
                    bool inlineHost) {
  label.SetText(RateCaption(sourceCode, targetCode));
  if (inlineHost) RemoveCaptionColon(label);
}

// Example: credit left 100, split button 300 to 320, design 60, figure 80, caption 110, least
// deposit 70. The caption gains 24 over the split column, so 86 is wanted; the row has 189 and
// allows 119. The rate gets 86 from 210, the deposit 103 and the caption 110.
RateRowPlaces PlaceRateRow(int creditLeft, int splitLeft, int splitRight, int designRate,
                           int figureNeed, int captionNeed, int creditLeast) {
  // The design's gaps: 7 after the deposit, 4 before the split button.
  constexpr int kAfterCredit = 7, kBeforeSplit = 4;
  const int overSplit = kBeforeSplit + std::max(0, splitRight - splitLeft);
  const int wanted = std::max({designRate, figureNeed, captionNeed - overSplit});
  // The design's width stays while the row has it, whatever the deposit keeps.
  const int row = std::max(0, splitLeft - kBeforeSplit - kAfterCredit - creditLeft);
  // With a least deposit of 150 in a row of 189, only 39 would be left, so the design width of 60
  // holds and the deposit shrinks to 129.
  const int most = std::max(std::min(designRate, row), row - std::max(0, creditLeast));
  const int rate = std::min(wanted, most);
  RateRowPlaces out;
  out.rateWidth = std::max(0, rate);
  out.rateLeft = splitLeft - kBeforeSplit - out.rateWidth;
  out.creditWidth = std::max(0, out.rateLeft - kAfterCredit - creditLeft);
  out.captionWidth = out.rateWidth + overSplit;
  return out;
}

}  // namespace Transactions
