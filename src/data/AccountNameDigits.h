// An account's name as choosers and headings show it: with its last four digits after it,
// unless the name already ends in them (a bank connection names an account
// "Checking 1234 (Pat Doe) - xxxx1234"), where adding them again would read "xxxx1234 1234".
#pragma once

#include <QString>

namespace Data {

inline QString NameWithLastFour(const QString& name, const QString& lastFour) {
  if (lastFour.isEmpty()) return name;
  // Ending in them as a number of its own: "1234" and "xxxx1234" do, "51234" does not.
  const qsizetype before = name.size() - lastFour.size() - 1;
  if (name.endsWith(lastFour) && (before < 0 || !name.at(before).isDigit())) return name;
  return name + QLatin1Char(' ') + lastFour;
}

}  // namespace Data
