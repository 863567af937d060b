// Reading the spark reply for rates and crossing its quotes through the base.
#include "entities/currencies/RateReply.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <cmath>

namespace Currencies {

namespace {

const QString kDollar = QStringLiteral("USD");

bool isCode(const QString& code) {
  static const QRegularExpression three(QStringLiteral("^[A-Z]{3}$"));
  return three.match(code).hasMatch();
}

// The code a symbol asks for: "USDEUR" asks for EUR.
QString codeOfSymbol(const QString& symbol) { return symbol.mid(kDollar.size()); }

// A member that must be an object or array when it is there at all.
enum class Shape { Missing, Null, Wrong, Fine };
Shape shapeOf(const QJsonValue& v, bool wantArray) {
  if (v.isUndefined()) return Shape::Missing;
  if (v.isNull()) return Shape::Null;
  return (wantArray ? v.isArray() : v.isObject()) ? Shape::Fine : Shape::Wrong;
}

}  // namespace

bool IsUsableRate(double rate) {
  return std::isfinite(rate) && rate >= kLowestRate && rate <= kHighestRate;
}

QString RateRangeMessage(const QLocale& locale) {
  return QStringLiteral("The rate must be a number from %1 to %2.")
      .arg(locale.toString(kLowestRate, 'f', 9), locale.toString(kHighestRate, 'f', 0));
}

std::optional<QList<Quote>> ParseSparkReply(const QByteArray& body, const QStringList& batch,
                                            int* refused) {
  QJsonParseError error;
  const QJsonDocument doc = QJsonDocument::fromJson(body, &error);
  if (error.error != QJsonParseError::NoError || !doc.isObject()) return std::nullopt;
  QList<Quote> quotes;
  const QJsonValue spark = doc.object().value(QStringLiteral("spark"));
  // A missing or null part is an empty answer; one of the wrong kind a failure.
  const Shape sparkShape = shapeOf(spark, false);
  if (sparkShape == Shape::Wrong) return std::nullopt;
  if (sparkShape != Shape::Fine) return quotes;
  const QJsonValue result = spark.toObject().value(QStringLiteral("result"));
  const Shape resultShape = shapeOf(result, true);
  if (resultShape == Shape::Wrong) return std::nullopt;
  if (resultShape != Shape::Fine) return quotes;
  QStringList asked;
  for (const QString& symbol : batch) asked << codeOfSymbol(symbol);
  for (const QJsonValue element : result.toArray()) {
    if (!element.isObject()) return std::nullopt;
    const QJsonObject entry = element.toObject();
    // A result that names its symbol answers for that symbol's code only.
    QString symbolCode;
    const QJsonValue symbol = entry.value(QStringLiteral("symbol"));
    if (symbol.isString()) {
      QString s = symbol.toString();
      if (s.endsWith(QLatin1String("=X"))) s.chop(2);
      symbolCode = codeOfSymbol(s);
    }
    const QJsonValue response = entry.value(QStringLiteral("response"));
    if (shapeOf(response, true) != Shape::Fine) return std::nullopt;
    for (const QJsonValue r : response.toArray()) {
      if (!r.isObject()) return std::nullopt;
      const QJsonValue meta = r.toObject().value(QStringLiteral("meta"));
      if (!meta.isObject()) continue;  // null or missing: passed over
      const QJsonValue currency = meta.toObject().value(QStringLiteral("currency"));
      const QJsonValue price = meta.toObject().value(QStringLiteral("regularMarketPrice"));
      if (!currency.isString()) continue;
      const QString code = currency.toString();
      if (!isCode(code) || !asked.contains(code)) continue;
      if (!symbolCode.isEmpty() && symbolCode != code) continue;
      if (price.isUndefined() || price.isNull()) continue;  // no quote at all
      // A price that is text, negative, too small or too large is refused, and counted.
      if (!price.isDouble() || !IsUsableRate(price.toDouble())) {
        if (refused) ++*refused;
        continue;
      }
      quotes.append({code, price.toDouble()});
    }
  }
  return quotes;
}

std::optional<QHash<QString, double>> RatesAgainstBase(const QString& baseCode,
                                                       const QList<Quote>& quotes, int* refused) {
  QHash<QString, double> rates;
  const auto take = [&](const QString& code, double rate) {
    if (IsUsableRate(rate))
      rates.insert(code, rate);
    else if (refused)
      ++*refused;
  };
  if (baseCode == kDollar) {
    for (const Quote& q : quotes) take(q.code, q.price);
    return rates;
  }
  std::optional<double> basePrice;
  for (const Quote& q : quotes)
    if (q.code == baseCode) {
      basePrice = q.price;
      break;
    }
  if (!basePrice || !std::isfinite(*basePrice) || !(*basePrice > 0.0)) return std::nullopt;
  const double reciprocal = 1.0 / *basePrice;
  for (const Quote& q : quotes) take(q.code, q.price * reciprocal);
  return rates;
}

QString RefusedRatesMessage(int refused) {
  return (refused == 1 ? QStringLiteral("1 downloaded rate was refused")
                       : QStringLiteral("%1 downloaded rates were refused").arg(refused)) +
         QStringLiteral(" and the rate left as it was. ") + RateRangeMessage();
}

}  // namespace Currencies
