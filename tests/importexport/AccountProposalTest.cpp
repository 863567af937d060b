// The account proposed for a statement, as a table over the states a user meets: every kind of
// statement, every kind of current account and none (the Overview shown), files with and
// without an account of the statement's kind, and numbers that match an account of the kind,
// of another kind, or none; in the wizard's account order and the demo file's.
#include <gtest/gtest.h>

#include <algorithm>

#include "data/AccountOrder.h"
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
    {79, Data::kInvestment, "5555", "Brokerage", ""},
    {70, Data::kBank, "1234", "Checking", ""},
    {72, Data::kBank, "", "Emergency fund", ""},
    {80, Data::kBank, "2468", "Euro checking", ""},
    {77, Data::kOtherAsset, "", "House", ""},
    {76, Data::kLoan, "", "Loan to Sam", ""},
    {75, Data::kLoan, "0077", "Mortgage", ""},
    {71, Data::kBank, "9876", "Savings", ""},
    {78, Data::kOtherLiability, "", "Taxes owed", ""},
    {73, Data::kCreditCard, "4321", "Visa", ""},
    {74, Data::kCash, "", "Wallet", ""},
};
// A file the wizard made: the card first, then checking and savings, without numbers; the
// chooser lists them by name, so the card comes first there too.
const QList<ProposalAccount> kWizard = {{1, Data::kCreditCard, "", "Amex card", ""},
                                        {2, Data::kBank, "", "Checking", ""},
                                        {3, Data::kBank, "", "Savings", ""}};

// The first of the kind's accounts as the sidebar lists them: bank accounts before cards and
// cash, then by name.
qint64 firstInSidebar(const QList<ProposalAccount>& ofKind) {
  const ProposalAccount* first = nullptr;
  for (const ProposalAccount& a : ofKind)
    if (!first || a.type < first->type ||
        (a.type == first->type && a.name.compare(first->name, Qt::CaseInsensitive) < 0))
      first = &a;
  return first ? first->id : -1;
}

// Every statement the choosers and the link window meet (the OFX bank statement stands for
// checking, savings, money market and credit line alike: the reader names them all Bank).
const StatementKind kKinds[] = {StatementKind::Bank,       StatementKind::Card,
                                StatementKind::Investment, StatementKind::Cash,
                                StatementKind::OtherAsset, StatementKind::OtherLiability,
                                StatementKind::Loan,       StatementKind::CsvFile};

QList<ProposalAccount> reversed(QList<ProposalAccount> accounts) {
  std::reverse(accounts.begin(), accounts.end());
  return accounts;
}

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
      {"wizard file, Overview, CSV", kWizard, StatementKind::CsvFile, "", -1, 2},
      {"wizard file, Overview, Savings current, CSV", kWizard, StatementKind::CsvFile, "", 3, 3},
      {"wizard file, Amex current, CSV", kWizard, StatementKind::CsvFile, "", 1, 1},
      {"demo, Overview, CSV", kDemo, StatementKind::CsvFile, "", -1, 70},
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
// first the sidebar lists; a number of another kind's account changes nothing. Each file is
// tried in the chooser's order and turned round, which must not change the proposal.
TEST(AccountProposalTest, everyStateProposesAnAccountOfTheStatementsKindOrNone) {
  const struct {
    const char* name;
    QList<ProposalAccount> accounts;
  } files[] = {{"demo", kDemo},
               {"wizard", kWizard},
               {"demo reversed", reversed(kDemo)},
               {"wizard reversed", reversed(kWizard)}};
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
            // One that the sidebar does not list first, when the kind has several.
            const qint64 first = firstInSidebar(ofKind);
            ProposalAccount* target = &ofKind.last();
            for (ProposalAccount& a : ofKind)
              if (a.id != first) target = &a;
            target->number = QStringLiteral("7777");
            for (ProposalAccount& a : accounts)
              if (a.id == target->id) a.number = QStringLiteral("7777");
            matched = target->id;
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
                                                    : firstInSidebar(ofKind);
            EXPECT_EQ(proposed, expected);
          }
        }
      }
    }
  }
}

// The currency counts as the kind does: the demo's accounts keep dollars but Euro checking,
// which keeps euros. An online account's money goes to an account of its currency first; one
// of another currency is not proposed, whatever its number; with none of the currency nothing
// is; a service or an account that names no currency leaves the choice to the kind.
TEST(AccountProposalTest, theOnlineAccountsCurrencyCountsAsItsKindDoes) {
  QList<ProposalAccount> demo = kDemo;
  for (ProposalAccount& a : demo) a.currency = a.id == 80 ? "EUR" : "USD";
  QList<ProposalAccount> checkingLinked;
  for (const ProposalAccount& a : demo)
    if (a.id != 70) checkingLinked << a;
  QList<ProposalAccount> noCurrency = demo;
  for (ProposalAccount& a : noCurrency)
    if (a.id == 80) a.currency.clear();
  const struct {
    const char* what;
    const QList<ProposalAccount>& accounts;
    const char* number;
    const char* currency;
    qint64 proposed;
  } cases[] = {
      {"USD checking, demo's Checking linked", checkingLinked, "xxxx1234", "USD", 72},
      {"USD checking", demo, "xxxx1234", "USD", 70},
      {"USD, Euro checking's number", demo, "xxxx2468", "USD", 70},
      {"EUR, Checking's number", demo, "xxxx1234", "EUR", 80},
      {"EUR, no number", demo, "", "EUR", 80},
      {"eur in small letters", demo, "", "eur", 80},
      {"GBP: no account of the currency", demo, "xxxx1234", "GBP", -1},
      {"the service names no currency", demo, "xxxx2468", "", 80},
      {"Euro checking names no currency", noCurrency, "xxxx2468", "USD", 80},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(ProposeAccount(StatementKind::Bank, QString::fromLatin1(c.number), c.accounts, -1,
                             QString::fromLatin1(c.currency)),
              c.proposed);
  }
  EXPECT_TRUE(ImportExport::CurrencyFits(u"USD", u" usd "));
  EXPECT_TRUE(ImportExport::CurrencyFits(u"", u"EUR"));
  EXPECT_FALSE(ImportExport::CurrencyFits(u"USD", u"EUR"));
}

// The sidebar's order, which "the first account" means: the kinds in the sidebar's folder
// order, then full names with letter case ignored.
TEST(AccountProposalTest, theSidebarsOrderIsKindThenNameWhateverTheCase) {
  const struct {
    qint64 type;
    const char* name;
  } inOrder[] = {
      {Data::kBank, "abc"},           {Data::kBank, "checking"},       {Data::kBank, "Savings"},
      {Data::kBank, "Savings:Trip"},  {Data::kCreditCard, "Amex"},     {Data::kCreditCard, "visa"},
      {Data::kCash, "Wallet"},        {Data::kLoan, "Mortgage"},       {Data::kOtherAsset, "House"},
      {Data::kOtherLiability, "Tax"}, {Data::kInvestment, "Brokerage"}};
  const int n = int(std::size(inOrder));
  for (int i = 0; i < n; ++i) {
    for (int j = 0; j < n; ++j) {
      const QString a = Data::AccountListKey(inOrder[i].type, QString::fromLatin1(inOrder[i].name));
      const QString b = Data::AccountListKey(inOrder[j].type, QString::fromLatin1(inOrder[j].name));
      EXPECT_EQ(Data::ListedBefore(a, b), i < j) << inOrder[i].name << " / " << inOrder[j].name;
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
