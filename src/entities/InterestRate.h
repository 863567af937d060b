// An account's yearly interest rate in percent, read as a person types it and held to a range
// a rate can have: a sign or a figure dropped unnoticed would store another rate than typed.
#pragma once

#include <QString>
#include <optional>

namespace Entities {

constexpr double kLowestInterestRate = 0.0;
constexpr double kHighestInterestRate = 100.0;

// The rate the text shows: the locale's decimal separator, or the other of "." and "," where it
// cannot be the locale's thousands grouping (three digits after it); a "%" after the figure; a
// leading "+" or "-"; blanks around. Nothing for an empty text or one that is no number.
std::optional<double> ReadRateText(const QString& text);

enum class RateCheck { Ok, NotANumber, OutOfRange };
// An empty text is no rate (0); any other must read as a rate within the range.
RateCheck CheckRateText(const QString& text);
// The message of a refused rate, naming the field and the range.
QString RateRefusal();

}  // namespace Entities
