// Reading the spark reply for securities.
#include "entities/investments/PriceReply.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cmath>

namespace Investments {

// At least half a ten-thousandth, and below the money type's end.
bool IsUsablePrice(double x) { return std::isfinite(x) && x >= 0.00005 && x < 922337203685477.0; }

// The walk goes spark, result, response, meta, and two outcomes must stay apart: an empty list
// means a readable reply without quotes, while nullopt makes the caller end its run. A value of
// the wrong type on the way down to the response entries returns nullopt at once, so quotes
// already gathered from the same reply are dropped with it.
std::optional<QList<SecurityQuote>> ParseSecuritySparkReply(const QByteArray& body,
                                                            int* refused) {
  QList<SecurityQuote> quotes;
  if (body.trimmed().isEmpty()) return quotes;  // an empty answer brings nothing
  QJsonParseError error;
  const QJsonDocument doc = QJsonDocument::fromJson(body, &error);
  if (error.error != QJsonParseError::NoError || !doc.isObject()) return std::nullopt;
  const QJsonValue spark = doc.object().value(QStringLiteral("spark"));
  if (spark.isUndefined() || spark.isNull()) return quotes;
  if (!spark.isObject()) return std::nullopt;
  const QJsonValue result = spark.toObject().value(QStringLiteral("result"));
  if (result.isUndefined() || result.isNull()) return quotes;
  if (!result.isArray()) return std::nullopt;
  for (const QJsonValue element : result.toArray()) {
    if (!element.isObject()) return std::nullopt;
    const QJsonValue response = element.toObject().value(QStringLiteral("response"));
    if (response.isUndefined() || response.isNull()) continue;
    if (!response.isArray()) return std::nullopt;
    for (const QJsonValue r : response.toArray()) {
      if (!r.isObject()) return std::nullopt;
      const QJsonValue meta = r.toObject().value(QStringLiteral("meta"));
      // From here on a fault costs one entry only: a meta that is missing or no object is passed
      // over, and the entries after it are still read.
      if (!meta.isObject()) continue;
      const QJsonValue symbol = meta.toObject().value(QStringLiteral("symbol"));
      const QJsonValue price = meta.toObject().value(QStringLiteral("regularMarketPrice"));
      if (!symbol.isString() || price.isUndefined() || price.isNull()) continue;
      // A text, negative, tiny or too large price is refused, and counted for the message.
      if (!price.isDouble() || !IsUsablePrice(price.toDouble())) {
        // The count is added to, never reset, so a caller can pass the same variable for several
        // replies and get their sum.
        if (refused) ++*refused;
        continue;
      }
      // The symbol is kept as it was sent; ApplyQuotes trims and upper-cases it when matching.
      quotes.append({symbol.toString(), price.toDouble()});
    }
  }
  return quotes;
}

}  // namespace Investments
