// The quote service's spark reply for exchange rates, read without trusting it: a quote counts
// only for a three-letter code its batch asked for and with a price that is a usable rate; and
// the rates against the base that the quotes give. No file, window or network here.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <optional>

namespace Currencies {

// A rate the program can convert with: every amount the money type holds, converted by it or
// by its inverse, stays a number, so a finite rate from kLowestRate to kHighestRate. Typed,
// downloaded and stored rates are held to it.
inline constexpr double kLowestRate = 1e-9;
inline constexpr double kHighestRate = 1e9;
bool IsUsableRate(double rate);
// The message for a typed rate outside that range.
QString RateRangeMessage(const QLocale& locale = QLocale());

struct Quote {
  QString code;        // the currency priced
  double price = 0.0;  // units of it per US dollar
};

// The quotes of one reply, in its order; nothing when the reply is not the spark JSON
// (not JSON, or a member on the path of another type). A batch whose reply has no "spark" or
// no "result" (or null there) gives no quotes. Quotes for codes the batch did not ask for,
// without a price or with a price that is not a usable rate are left out.
// refused, when given, grows by the quotes of asked codes left out for their price (no
// number, or not a usable rate).
std::optional<QList<Quote>> ParseSparkReply(const QByteArray& body, const QStringList& batch,
                                            int* refused = nullptr);

// The rate of each quoted code against the base: its price x (1 / the base's price), or the
// price itself when the base is the US dollar. Nothing when the base is not the dollar and no
// usable quote for it came. A code quoted twice takes the later price.
// A rate that is not usable is left out and counted in refused.
std::optional<QHash<QString, double>> RatesAgainstBase(const QString& baseCode,
                                                       const QList<Quote>& quotes,
                                                       int* refused = nullptr);
// What the download says when quotes were refused.
QString RefusedRatesMessage(int refused);

}  // namespace Currencies
