// The first number typed for a print run, as a table over what a user types and what the
// account already holds: a whole number is taken, a held one and one past the last number are
// refused, whatever else is read as the window reads every text (its leading whole number).
#include <gtest/gtest.h>

#include "checks/CheckQueue.h"
#include "data/CheckNumbering.h"

namespace {

using Checks::FirstNumber;
using Checks::ReadFirstNumber;
using Verdict = Checks::FirstNumber::Verdict;

TEST(FirstNumberTest, aHeldNumberOrOnePastTheLastIsRefusedAndTheRestReadAsTyped) {
  // The demo's checking account up to 1025, a typed-in 2147483646, a bank's reference, a check
  // stored with leading zeros, and the type's last number that an import put there.
  const Data::CheckNumbering numbering(
      {"1025", "1024", "ATM", "2147483646", "987654321012", "0042", "9223372036854775807"});
  const struct {
    const char* typed;
    Verdict verdict;
    qint64 number;
  } cases[] = {
      {"1026", Verdict::Fine, 1026},
      {" 1030 ", Verdict::Fine, 1030},
      {"1001.9", Verdict::Fine, 1001},
      {"1025", Verdict::Held, 1025},
      {"1024", Verdict::Held, 1024},
      {"1025.5", Verdict::Held, 1025},
      {"42", Verdict::Held, 42},
      {"2147483646", Verdict::Held, 2147483646},
      {"2147483647", Verdict::Fine, 2147483647},
      {"987654321012", Verdict::Held, 987654321012},
      {"9223372036854775806", Verdict::Fine, 9223372036854775806},
      {"9223372036854775807", Verdict::PastTheEnd, 9223372036854775807},
      {"9223372036854775808", Verdict::PastTheEnd, 9223372036854775807},
      {"99999999999999999999999", Verdict::PastTheEnd, 9223372036854775807},
      {"", Verdict::NotAWholeNumber, 0},
      {"abc", Verdict::NotAWholeNumber, 0},
      {"0", Verdict::NotAWholeNumber, 0},
      {"-1025", Verdict::NotAWholeNumber, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    const FirstNumber read = ReadFirstNumber(QString::fromLatin1(c.typed), numbering);
    EXPECT_EQ(read.verdict, c.verdict);
    EXPECT_EQ(read.number, c.number);
  }
  // An account with no numbered row takes any whole number up to the last.
  const Data::CheckNumbering empty(QStringList{});
  EXPECT_EQ(ReadFirstNumber(QStringLiteral("1"), empty).verdict, Verdict::Fine);
  EXPECT_EQ(ReadFirstNumber(QStringLiteral("9223372036854775806"), empty).verdict, Verdict::Fine);
  EXPECT_EQ(ReadFirstNumber(QStringLiteral("9223372036854775808"), empty).verdict,
            Verdict::PastTheEnd);
}

}  // namespace
