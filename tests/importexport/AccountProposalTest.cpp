// The account proposed for a statement, as a table over the states a user meets: every kind of
// statement, every kind of current account and none (the Overview shown), files with and
// without an account of the statement's kind, and numbers that match an account of the kind,
// of another kind, or none; in the wizard's account order and the demo file's.
#include <gtest/gtest.h>

#include "data/AccountTypes.h"
#include "importexport/AccountProposal.h"

namespace {

using ImportExport::AccountNumbersMatch;
using ImportExport::AccountTypesFor;
using ImportExport::ProposalAccount;
using ImportExport::ProposeAccount;
using ImportExport::StatementKind;

// The demo file's open accounts in the chooser's order (by display name).
const QList<ProposalAccount> kDemo = {
    {79, Data::kInvestment, "5555"},  // Brokerage 5555
    {70, Data::kBank, "1234"},        // Checking 1234
    {72, Data::kBank, ""},            // Emergency fund
    {80, Data::kBank, "2468"},        // Euro checking 2468
    {77, Data::kOtherAsset, ""},      // House
    {76, Data::kLoan, ""},            // Loan to Sam
    {75, Data::kLoan, "0077"},        // Mortgage 0077
    {71, Data::kBank, "9876"},        // Savings 9876
    {78, Data::kOtherLiability, ""},  // Taxes owed
    {73, Data::kCreditCard, "4321"},  // Visa 4321
    {74, Data::kCash, ""},            // Wallet
};
// A file the wizard made: Card, Checking, Savings, without numbers.
const QList<ProposalAccount> kWizard = {
    {1, Data::kCreditCard, ""}, {2, Data::kBank, ""}, {3, Data::kBank, ""}};

// Every statement the choosers and the link window meet (the OFX bank statement stands for
// checking, savings, money market and credit line alike: the reader names them all Bank).
const StatementKind kKinds[] = {StatementKind::Bank,       StatementKind::Card,
                                StatementKind::Investment, StatementKind::Cash,
                                StatementKind::OtherAsset, StatementKind::OtherLiability,
                                StatementKind::Loan,       StatementKind::CsvFile};

const char* nameOf(StatementKind k) {
  switch (k) {
    case StatementKind::Unknown: return "unknown";
    case StatementKind::Bank: return "bank";
    case StatementKind::Card: return "card";
    case StatementKind::Investment: return "investment";
    case StatementKind::Cash: return "cash";
    case StatementKind::OtherAsset: return "other asset";
    case StatementKind::OtherLiability: return "other liability";
    case StatementKind::Loan: return "loan";
    case StatementKind::CsvFile: return "CSV";
  }
  return "";
}

// The cases of the issue, each by hand: the account a user's Return must file the rows in.
TEST(AccountProposalTest, theStatementsKindDecidesBeforeTheCurrentAccountAndAnyNumber) {
  const struct {
    const char* what;
    const QList<ProposalAccount>& accounts;
    StatementKind kind;
    const char* number;
    qint64 current;
    qint64 proposed;
  } cases[] = {
      {"checking statement, Visa current", kDemo, StatementKind::Bank, "55550000", 73, 70},
      {"card statement, Checking current", kDemo, StatementKind::Card, "99998888", 70, 73},
      {"bank statement ending like the Visa, Brokerage current", kDemo, StatementKind::Bank,
       "000044321", 79, 70},
      {"bank statement of the Euro account, Visa current", kDemo, StatementKind::Bank,
       "DE-0000-2468", 73, 80},
      {"masked online number of Savings", kDemo, StatementKind::Bank, "xxxx9876", 70, 71},
      {"bank statement, Savings current", kDemo, StatementKind::Bank, "", 71, 71},
      {"QIF Cash, Brokerage current", kDemo, StatementKind::Cash, "", 79, 74},
      {"QIF Oth A", kDemo, StatementKind::OtherAsset, "", 79, 77},
      {"QIF Oth L", kDemo, StatementKind::OtherLiability, "", -1, 78},
      {"QIF Invst, Checking current", kDemo, StatementKind::Investment, "", 70, 79},
      {"online mortgage by its number", kDemo, StatementKind::Loan, "xx0077", 70, 75},
      {"CSV, Brokerage current", kDemo, StatementKind::CsvFile, "", 79, 70},
      {"CSV, Wallet current", kDemo, StatementKind::CsvFile, "", 74, 74},
      {"CSV, Visa current", kDemo, StatementKind::CsvFile, "", 73, 73},
      {"wizard file, Overview, checking statement", kWizard, StatementKind::Bank, "123", -1, 2},
      {"wizard file, Savings current, card statement", kWizard, StatementKind::Card, "", 3, 1},
      {"wizard file, Overview, CSV", kWizard, StatementKind::CsvFile, "", -1, 1},
      {"wizard file, investment statement", kWizard, StatementKind::Investment, "", 2, -1},
      {"wizard file, QIF Cash", kWizard, StatementKind::Cash, "", 1, -1},
      {"unknown kind", kDemo, StatementKind::Unknown, "1234", 70, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(ProposeAccount(c.kind, QString::fromLatin1(c.number), c.accounts, c.current),
              c.proposed);
  }
}

// The whole table: whatever the state, the proposal is an account of the statement's kind,
// none when the file has none; a number of the kind wins, then the current account, then the
// first listed; a number of another kind's account changes nothing.
TEST(AccountProposalTest, everyStateProposesAnAccountOfTheStatementsKindOrNone) {
  const struct {
    const char* name;
    const QList<ProposalAccount>& accounts;
  } files[] = {{"demo", kDemo}, {"wizard", kWizard}};
  enum class Number { None, OtherKinds, OwnKinds };
  for (const auto& file : files) {
    for (const StatementKind kind : kKinds) {
      const QList<qint64> types = AccountTypesFor(kind);
      for (const bool withKind : {true, false}) {
        QList<ProposalAccount> accounts;
        for (const ProposalAccount& a : file.accounts)
          if (withKind || !types.contains(a.type)) accounts << a;
        // An account of another kind always has a number to match; the wizard's have none.
        for (ProposalAccount& a : accounts)
          if (!types.contains(a.type) && a.number.isEmpty())
            a.number = QString::number(4000 + a.id);
        QList<ProposalAccount> ofKind;
        for (const ProposalAccount& a : accounts)
          if (types.contains(a.type)) ofKind << a;
        // One current account of each type the file has, and none.
        QList<qint64> currents{-1};
        QList<qint64> typesSeen;
        for (const ProposalAccount& a : accounts)
          if (!typesSeen.contains(a.type)) typesSeen << a.type, currents << a.id;
        for (const Number number : {Number::None, Number::OtherKinds, Number::OwnKinds}) {
          QString statementNumber;
          qint64 matched = -1;
          if (number == Number::OtherKinds) {
            for (const ProposalAccount& a : accounts)
              if (!types.contains(a.type)) {
                statementNumber = QStringLiteral("99-") + a.number;
                break;
              }
          } else if (number == Number::OwnKinds) {
            if (ofKind.isEmpty()) continue;
            // The last of the kind, so that the match is not also the first listed.
            ofKind.last().number = QStringLiteral("7777");
            for (ProposalAccount& a : accounts)
              if (a.id == ofKind.last().id) a.number = QStringLiteral("7777");
            matched = ofKind.last().id;
            statementNumber = QStringLiteral("xxxx7777");
          }
          for (const qint64 current : currents) {
            SCOPED_TRACE(std::string(file.name) + ", " + nameOf(kind) +
                         (withKind ? ", with" : ", without") + " an account of the kind, number " +
                         statementNumber.toStdString() + ", current " + std::to_string(current));
            const qint64 proposed = ProposeAccount(kind, statementNumber, accounts, current);
            if (ofKind.isEmpty()) {
              EXPECT_EQ(proposed, -1);
              continue;
            }
            bool currentOfKind = false;
            for (const ProposalAccount& a : ofKind) currentOfKind |= a.id == current;
            const qint64 expected = matched != -1   ? matched
                                    : currentOfKind ? current
                                                    : ofKind.first().id;
            EXPECT_EQ(proposed, expected);
          }
        }
      }
    }
  }
}

TEST(AccountProposalTest, numbersMatchWholeOrByTheirLastFourDigits) {
  const struct {
    const char* stored;
    const char* statement;
    bool match;
  } cases[] = {{"1234", "1234", true},           {"1234", "99991234", true},
               {"5555-1234", "66661234", true},  {"4111 2222 3333 4444", "xxxx4444", true},
               {"abc", "ABC", true},             {"12-34", "1234", true},
               {"1234", "12345", false},         {"234", "1234", false},
               {"", "", false},                  {"", "1234", false},
               {"ab12", "cd12", false},          {"12ab", "34ab", false}};
  for (const auto& c : cases)
    EXPECT_EQ(AccountNumbersMatch(QString::fromLatin1(c.stored), QString::fromLatin1(c.statement)),
              c.match)
        << c.stored << " / " << c.statement;
}

}  // namespace
