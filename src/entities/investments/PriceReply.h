// The quote service's spark reply for securities, read without trusting it: a quote counts
// only with a text symbol and a price the money type holds. No file, window or network here.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

namespace Investments {

struct SecurityQuote {
  QString symbol;  // as the reply names it
  double price = 0.0;
};

// A price the money type holds and that is not 0 there (at least half a ten-thousandth).
bool IsUsablePrice(double price);

// The quotes of one reply, in its order; nothing when the reply is not the spark JSON (not
// JSON, or a member on the path of another type). No "spark" or no "result" gives no quotes.
// A meta without a text symbol or a price is passed over; one whose price the money type cannot
// hold (text, not above 0, below a ten-thousandth or beyond the type) is refused and counted in
// refused when given.
std::optional<QList<SecurityQuote>> ParseSecuritySparkReply(const QByteArray& body,
                                                            int* refused = nullptr);

}  // namespace Investments
