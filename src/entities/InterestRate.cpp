// Reading and checking typed interest rates.
#include "entities/InterestRate.h"

#include "core/strings/Strings.h"
#include "entities/AmountText.h"
#include "ui/AmountFormat.h"

namespace Entities {

namespace {

// The one separator the text holds, when it holds exactly one "." or "," in all.
std::optional<qsizetype> loneSeparator(const QString& text) {
  std::optional<qsizetype> at;
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text[i] != QLatin1Char('.') && text[i] != QLatin1Char(',')) continue;
    if (at) return std::nullopt;
    at = i;
  }
  return at;
}

}  // namespace

std::optional<double> ReadRateText(const QString& text) {
  QString t = text.trimmed();
  if (t.endsWith(QLatin1Char('%'))) t = t.chopped(1).trimmed();
  if (t.isEmpty()) return std::nullopt;
  const QString point = UI::GetDecimalPoint();
  const QString group = UI::GetThousandsSeparator();
  if (const auto at = loneSeparator(t); at && !point.isEmpty() && t.mid(*at, 1) != point) {
    // "18.9" under a comma locale is 18,9: a rate is no figure to group, unless what follows
    // reads as a group of thousands.
    const QString after = t.mid(*at + 1);
    const bool grouping = t.mid(*at, 1) == group && after.size() == 3;
    if (!grouping) t.replace(*at, 1, point);
  }
  return ReadAmountText(t);
}

RateCheck CheckRateText(const QString& text) {
  if (text.trimmed().isEmpty()) return RateCheck::Ok;
  const std::optional<double> rate = ReadRateText(text);
  if (!rate) return RateCheck::NotANumber;
  if (*rate < kLowestInterestRate || *rate > kHighestInterestRate) return RateCheck::OutOfRange;
  return RateCheck::Ok;
}

QString RateRefusal() {
  return Strings::kFieldMustBeFromTo().arg(Strings::kInterestRate(),
                                           QString::number(kLowestInterestRate),
                                           QString::number(kHighestInterestRate));
}

}  // namespace Entities
