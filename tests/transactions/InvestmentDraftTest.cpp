// The investment transaction's rules as tables per action (fields used, totals, what must be
// filled in, the side of the amount) and its recording against a real data file: new and
// edited rows, transfers to accounts of other currencies, the status of the viewing side, and
// a failure that leaves nothing behind.
#include <gtest/gtest.h>

#include <limits>

#include "FormTestSupport.h"
#include "core/strings/Strings.h"
#include "entities/investments/Prices.h"
#include "transactions/AmountText.h"
#include "transactions/InvestmentDraft.h"
#include "transactions/TransferRate.h"
#include "ui/AmountFormat.h"

namespace {

using namespace Transactions;
using Platform::Currency;

// Expected figures go through the same conversion as the inputs, so a comparison is between two
// money values and not between doubles that differ in their last bits.
Currency money(double v) { return Currency::fromDouble(v); }

// Each row names the six field states of one action, and the loop compares them one at a time so
// that a failure names the field. The last state is about what the transfer chooser offers:
// reinvested dividends and shares moved in or out get no accounts there. Misc income and expense
// keep the security and the transfer but have no fee, which is why a fee typed for them must not
// reach the total.
TEST(InvestmentRulesTest, eachActionUsesItsFields) {
  // dividend, quantity, price, fee, security, accounts offered as transfer
  const struct {
    int action;
    InvestmentFieldStates used;
  } table[] = {
      {Buy, {false, true, true, true, true, true}},
      {Sell, {false, true, true, true, true, true}},
      {Dividend, {true, false, false, true, true, true}},
      {ReinvestDividend, {true, true, true, true, true, false}},
      {ZuzorOell, {false, true, true, true, true, true}},
      {CoverShort, {false, true, true, true, true, true}},
      {Withdrawal, {false, false, false, false, false, true}},
      {Deposit, {false, false, false, false, false, true}},
      {MiscIncome, {false, false, false, false, true, true}},
      {MiscExpense, {false, false, false, false, true, true}},
      {SharesIn, {false, true, true, true, true, false}},
      {SharesOut, {false, true, true, true, true, false}},
  };
  for (const auto& row : table) {
    SCOPED_TRACE(row.action);
    const InvestmentFieldStates s = EnabledInvestmentFields(row.action);
    EXPECT_EQ(s.dividend, row.used.dividend);
    EXPECT_EQ(s.quantity, row.used.quantity);
    EXPECT_EQ(s.price, row.used.price);
    EXPECT_EQ(s.fee, row.used.fee);
    EXPECT_EQ(s.security, row.used.security);
    EXPECT_EQ(s.transferOffersAccounts, row.used.transferOffersAccounts);
    // ActionHasSecurity must agree with the security column of the table: the two cash actions go
    // without one and the other ten need it. The save path leaves InvestmentID empty on the same
    // condition.
    EXPECT_EQ(ActionHasSecurity(row.action), row.action != Withdrawal && row.action != Deposit);
  }
  EXPECT_EQ(InvestmentActionCaption(ZuzorOell), QStringLiteral("Short sell"));
  EXPECT_EQ(InvestmentActionCaption(SharesOut), QStringLiteral("Shares out"));
}

// Bought or received shares cost price times quantity plus the fee, 10 x 5 + 1 = 51, while sold or
// delivered shares bring 10 x 5 - 1 = 49. A reinvested dividend pays for its own shares, so 50 -
// 50 - 0 = 0, and a fee of 1 takes it to -1. A plain dividend is 30 - 2 = 28 whatever price and
// quantity hold, and misc income, which uses none of these fields, comes to 0.
TEST(InvestmentRulesTest, theTotalFollowsTheActionAndCountsOnlyTheFieldsItUses) {
  // dividend 30 is typed in every case: only the dividend actions count it.
  const struct {
    int action;
    double dividend, price, quantity, fee, total;
  } table[] = {
      {Buy, 0, 10, 5, 1, 51},
      {Sell, 0, 10, 5, 1, 49},
      {CoverShort, 0, 10, 5, 1, 51},
      {SharesIn, 0, 10, 5, 1, 51},
      {SharesOut, 0, 10, 5, 1, 49},
      {ZuzorOell, 0, 10, 5, 1, 49},
      {ReinvestDividend, 50, 10, 5, 0, 0},
      {ReinvestDividend, 50, 10, 5, 1, -1},
      {Dividend, 30, 0, 0, 2, 28},
      {Buy, 30, 10, 5, 1, 51},
      {Dividend, 30, 10, 5, 2, 28},
      {MiscIncome, 30, 10, 5, 2, 0},
  };
  for (const auto& r : table) {
    SCOPED_TRACE(testing::Message() << r.action << " " << r.dividend << " " << r.fee);
    EXPECT_EQ(InvestmentTotal(r.action, money(r.dividend), money(r.price), money(r.quantity),
                              money(r.fee)),
              money(r.total));
  }
  // Four places, half away from zero.
  EXPECT_EQ(PriceTimesQuantity(money(0.3333), money(0.5)), money(0.1667));
  // The exact product is -0.0061728, so rounding gives -0.0062 where cutting off at four places
  // would give -0.0061.
  EXPECT_EQ(PriceTimesQuantity(money(12.3456), money(-0.0005)), money(-0.0062));
  // 1234.5678 x 1000 has no digits past the fourth place, so nothing may be rounded even though
  // the product is much larger than its factors.
  EXPECT_EQ(PriceTimesQuantity(money(1234.5678), money(1000)), money(1234567.8));
}

// Without a transfer the column is the brokerage's own side: a buy takes money out, a sale brings
// it in. With an account as the transfer the amount moves to the opposite column. The plain
// Withdrawal and Deposit actions are the exception and keep their column in both cases, so a
// single rule that swaps the sides would break them.
TEST(InvestmentRulesTest, theAmountsSideTurnsForATransferToAnAccount) {
  const struct {
    int action;
    const char* plain;
    const char* transfer;
  } table[] = {
      {Buy, "Withdrawal", "Deposit"},           {ReinvestDividend, "Withdrawal", "Deposit"},
      {CoverShort, "Withdrawal", "Deposit"},    {MiscExpense, "Withdrawal", "Deposit"},
      {SharesIn, "Withdrawal", "Deposit"},      {Sell, "Deposit", "Withdrawal"},
      {Dividend, "Deposit", "Withdrawal"},      {ZuzorOell, "Deposit", "Withdrawal"},
      {MiscIncome, "Deposit", "Withdrawal"},    {SharesOut, "Deposit", "Withdrawal"},
      {Withdrawal, "Withdrawal", "Withdrawal"}, {Deposit, "Deposit", "Deposit"},
  };
  for (const auto& r : table) {
    EXPECT_EQ(InvestmentAmountColumn(r.action, false), QLatin1String(r.plain)) << r.action;
    EXPECT_EQ(InvestmentAmountColumn(r.action, true), QLatin1String(r.transfer)) << r.action;
  }
}

// The complete draft the other tests start from, with a total that fits its parts: 10 x 12.5 + 5 =
// 130. A test then changes the one thing it is about, so a value altered here shifts the expected
// figures of both the validation and the saving tests. The ids 1 and 7 belong to no stored rows;
// draft() replaces them before anything is written to a file.
InvestmentDraft buy() {
  InvestmentDraft d;
  d.accountId = 1;
  d.action = Buy;
  d.securityId = 7;
  d.securityText = QStringLiteral("Fund");
  d.date = QDate(2026, 3, 2);
  d.quantity = AmountEntry::of(10);
  d.price = AmountEntry::of(12.5);
  d.fee = AmountEntry::of(5);
  d.total = AmountEntry::of(130);
  return d;
}

// Covers the way from stored columns to the texts of the editor. Nothing is looked up in a data
// file: the two rows are built by hand, one typical buy and one with odd values, and an all-empty
// row closes the test.
TEST(InvestmentRulesTest, aStoredRowFillsTheEditorFromItsValuesAlone) {
  using Transactions::StoredInvestmentRow;
  // Inside this test the name hides the buy() helper above.
  StoredInvestmentRow buy;
  buy.date = QDate(2025, 4, 2);
  buy.action = Transactions::Buy;
  buy.securityId = 7;
  buy.quantity = 1000;
  buy.price = 12.5;
  buy.fee = 0;  // a zero shows as an empty field
  buy.withdrawal = 12500;
  buy.deposit = 3;  // not read when a withdrawal is stored
  buy.categoryId = 0;
  buy.memo = "m";
  const Transactions::InvestmentFill f = Transactions::FillFromStoredRow(buy);
  EXPECT_EQ(f.quantity, UI::FormatAmount(Platform::Currency::fromDouble(1000), true, 4));
  // A thousand is used because it is large enough to be grouped. The second half of the condition
  // matters in a locale without a separator, where contains() of an empty string is true and the
  // check would fail for no reason.
  EXPECT_FALSE(f.quantity.contains(UI::GetThousandsSeparator()) &&
               !UI::GetThousandsSeparator().isEmpty());
  EXPECT_EQ(f.price, UI::FormatAmount(Platform::Currency::fromDouble(12.5), true, 4));
  EXPECT_TRUE(f.fee.isEmpty());
  EXPECT_TRUE(f.dividend.isEmpty());  // NULL
  EXPECT_EQ(f.total, UI::FormatAmount(Platform::Currency::fromDouble(12500), true, 4));
  // A stored category of 0 means no transfer, and a row without a rate leaves rateText without a
  // value, which differs from an empty text.
  EXPECT_EQ(f.transferId, 0);
  EXPECT_FALSE(f.rateText);
  EXPECT_EQ(f.securityId, 7);

  StoredInvestmentRow cash;
  cash.action = 42;  // no such action
  cash.deposit = -5;
  cash.rate = 0.85;
  cash.categoryId = 12;
  const Transactions::InvestmentFill c = Transactions::FillFromStoredRow(cash);
  // The unknown code 42 falls back to Buy, so the editor still opens with a valid action.
  EXPECT_EQ(c.action, Transactions::Buy);
  // With no withdrawal stored the deposit is read, and its minus sign is kept.
  EXPECT_EQ(c.total, UI::FormatAmount(Platform::Currency::fromDouble(-5), true, 4));
  EXPECT_EQ(c.transferId, 12);
  EXPECT_EQ(c.rateText, Transactions::RateText(0.85));
  // Both amounts NULL: a formatted zero.
  EXPECT_EQ(Transactions::FillFromStoredRow({}).total,
            UI::FormatAmount(Platform::Currency(), true, 4));
}

// Every case edits a fresh copy of the valid buy and names the field and message expected back; a
// case without a field must pass. The cases also fix which fields are left alone: a withdrawal
// passes without security and quantity, and misc income passes with nothing but its total.
TEST(InvestmentRulesTest, whatMustBeFilledInIsCheckedBeforeRecording) {
  using F = InvestmentProblem::Field;
  const QString blank = Strings::kFieldCantBeBlank();
  const struct {
    const char* what;
    std::function<void(InvestmentDraft&)> edit;
    std::optional<F> field;
    QString message;
  } table[] = {
      {"a complete buy", [](InvestmentDraft&) {}, std::nullopt, {}},
      {"no quantity", [](InvestmentDraft& d) { d.quantity = {}; }, F::Quantity,
       QString(blank).replace("%1", "Quantity")},
      {"no price", [](InvestmentDraft& d) { d.price = {}; }, F::Price,
       QString(blank).replace("%1", "Price")},
      {"no total", [](InvestmentDraft& d) { d.total = {}; }, F::Total,
       QString(blank).replace("%1", "Total")},
      {"a fee that is no number",
       [](InvestmentDraft& d) {
         // The unreadable flag chooses the message. An entry of {} in the cases above has no value
         // either and is reported as blank, whereas this one is reported as not being a number.
         d.fee = {.value = std::nullopt, .unreadable = true, .text = {}};
       },
       F::Fee, Strings::kTheAmountMustBeANumber()},
      {"no security", [](InvestmentDraft& d) { d.securityId = -1, d.securityText.clear(); },
       F::Security, QString(blank).replace("%1", "Investment")},
      {"an unknown security",
       [](InvestmentDraft& d) { d.securityId = -1, d.securityText = "Fnud"; }, F::Security,
       Strings::kInvestmentDoesNotExist().arg("Fnud")},
      {"a withdrawal needs no security",
       [](InvestmentDraft& d) { d.action = Withdrawal, d.securityId = -1, d.quantity = {}; },
       std::nullopt,
       {}},
      {"a dividend without dividend",
       [](InvestmentDraft& d) { d.action = Dividend, d.quantity = {}, d.price = {}; }, F::Dividend,
       QString(blank).replace("%1", "Dividend")},
      {"a dividend",
       [](InvestmentDraft& d) { d.action = Dividend, d.dividend = AmountEntry::of(3); },
       std::nullopt,
       {}},
      {"misc income with nothing but its total",
       [](InvestmentDraft& d) { d.action = MiscIncome, d.quantity = d.price = {}; },
       std::nullopt,
       {}},
      // Shares, price and their product must be amounts the money type holds.
      {"1e300 shares at 1e-300",
       [](InvestmentDraft& d) {
         // The two multiply to about 1, so a check of the product alone would accept them. Each
         // factor has to be tested by itself, and the quantity is the one reported although the
         // price is out of range as well.
         d.quantity = AmountEntry::of(1e300), d.price = AmountEntry::of(1e-300);
         d.total = AmountEntry::of(0);
       },
       F::Quantity, Strings::kTheAmountIsTooLarge().arg("1e+300", largestAmountText())},
      {"a price that rounds to nothing",
       [](InvestmentDraft& d) { d.price = AmountEntry::of(1e-300), d.total = AmountEntry::of(5); },
       F::Price, Investments::PriceOutOfRangeMessage("1e-300")},
      {"a price typed below a ten-thousandth, as the form reads it",
       [](InvestmentDraft& d) { d.price = {Currency(), false, false, "0.00001"}; }, F::Price,
       Investments::PriceOutOfRangeMessage("0.00001")},
      {"shares typed below a ten-thousandth",
       [](InvestmentDraft& d) { d.quantity = {Currency(), false, false, "1e-9"}; }, F::Quantity,
       QStringLiteral("The number of shares \u201c1e-9\u201d cannot be stored: it must be 0 or a "
                      "number from 0.0001 to %1.")
           .arg(largestAmountText())},
      {"shares at the type's end",
       [](InvestmentDraft& d) {
         // With four places the largest count is 922,337,203,685,477.5807, which lies above the
         // whole number the message gives as the limit. The very end of the type is therefore
         // refused and not taken as the last valid value.
         d.quantity.value = Currency::fromCount(std::numeric_limits<qint64>::max());
       },
       F::Quantity,
       QStringLiteral("The number of shares \u201c%1\u201d cannot be stored: it must be 0 or a "
                      "number from 0.0001 to %2.")
           .arg(UI::FormatAmount(Currency::fromCount(std::numeric_limits<qint64>::max()), true, 4),
                largestAmountText())},
      {"a product beyond the type",
       [](InvestmentDraft& d) {
         // Each factor fits, but 1e9 x 1e6 = 1e15 is past the limit, so the problem lands on the
         // total even though the total typed is a harmless 130. In ten-thousandths the product is
         // 1e19, more than a qint64 holds, hence the __int128 in the expected text.
         d.quantity = AmountEntry::of(1e9), d.price = AmountEntry::of(1e6);
       },
       F::Total,
       Strings::kTheAmountIsTooLarge().arg(ExactAmountText(__int128(1000000000000000LL) * 10000),
                                           largestAmountText())},
      {"a shown rate of 0", [](InvestmentDraft& d) { d.rateVisible = true; }, F::Rate,
       Strings::kTheRateMustBeANumberAboveZero()},
      {"a shown rate",
       [](InvestmentDraft& d) { d.rateVisible = true, d.rate = 0.9; },
       std::nullopt,
       {}},
  };
  for (const auto& c : table) {
    SCOPED_TRACE(c.what);
    InvestmentDraft d = buy();
    c.edit(d);
    const auto problem = ValidateInvestmentDraft(d);
    // Fatal on purpose: the lines below read *c.field, which has a value only if this comparison
    // held.
    ASSERT_EQ(problem.has_value(), c.field.has_value());
    if (problem) {
      EXPECT_EQ(problem->field, *c.field);
      EXPECT_EQ(problem->message, c.message);
    }
  }
}

// ---- Recording on a real file ------------------------------------------------------------------

class InvestmentSaveTest : public FormTest::FormTest {
 protected:
  // The base goes first because the rows below are written to the data file it provides. The
  // brokerage starts with a last date of 2026-05-01, later than the draft's 2026-03-02, so that a
  // test can tell whether saving moved it.
  void SetUp() override {
    FormTest::SetUp();
    brokerage =
        insert(QStringLiteral("INSERT INTO Accounts (Name, Type, CurrencyID, "
                              "LastTransactionDate) VALUES ('Brokerage', 6, ?, '2026-05-01')"),
               {currencyId("USD")});
    bank = account(QStringLiteral("Checking"));
    euroBank = account(QStringLiteral("Euro savings"), QStringLiteral("EUR"));
    income = category(QStringLiteral("Dividends"));
    fund = insert(QStringLiteral("INSERT INTO Investments (Name, Price) VALUES ('Fund', 12.5)"));
  }
  // The valid buy with real ids. The viewing account equals the row's own account, which makes the
  // cleared mark go to Status; tests of the other side change viewingAccountId.
  InvestmentDraft draft() {
    InvestmentDraft d = buy();
    d.accountId = brokerage;
    d.viewingAccountId = brokerage;
    d.securityId = fund;
    return d;
  }
  // A column name cannot be bound as an SQL parameter, so it is put into the text while the id is
  // bound. That works for the literals used here and not for names taken from input.
  QVariant column(qint64 id, const char* name) {
    return value(QStringLiteral("SELECT %1 FROM Transactions WHERE ID = ?").arg(name), {id});
  }
  // The check is an EXPECT because gtest's fatal ASSERT macros need a function returning void.
  // After a failed save the test therefore goes on with whatever id the result holds.
  qint64 save(const InvestmentDraft& d) {
    const SaveResult r = SaveInvestmentTransaction(*db, d);
    EXPECT_TRUE(r.saved);
    return r.transactionId;
  }

 public:
  // Public so that the table below can form &InvestmentSaveTest::bank. TEST_F bodies are members
  // of a derived class, and C++ does not let those name a protected member pointer through the
  // base.
  qint64 brokerage = 0, bank = 0, euroBank = 0, income = 0, fund = 0;
};

TEST_F(InvestmentSaveTest, aBuyIsOneRowWithTheAmountOnItsSide) {
  const qint64 id = save(draft());
  EXPECT_EQ(count("SELECT COUNT(*) FROM Transactions"), 1);
  EXPECT_EQ(column(id, "InvestmentTransaction").toInt(), 1);
  EXPECT_EQ(column(id, "InvestmentAction").toInt(), Buy);
  EXPECT_EQ(column(id, "InvestmentID").toLongLong(), fund);
  EXPECT_EQ(column(id, "InvestmentQuantity").toDouble(), 10);
  EXPECT_EQ(column(id, "InvestmentPrice").toDouble(), 12.5);
  EXPECT_EQ(column(id, "InvestmentFee").toDouble(), 5);
  // A field the action does not use is stored as 0, while the unused amount side and the rate
  // below are left without a value. The two kinds of nothing must not be mixed up.
  EXPECT_EQ(column(id, "InvestmentDividend").toDouble(), 0);
  EXPECT_EQ(column(id, "Withdrawal").toDouble(), 130);
  EXPECT_FALSE(column(id, "Deposit").isValid());
  EXPECT_EQ(column(id, "CategoryID").toLongLong(), 0);
  EXPECT_EQ(column(id, "PayeeID").toLongLong(), 0);
  EXPECT_EQ(column(id, "Status").toInt(), 0);
  EXPECT_EQ(column(id, "Status2").toInt(), 0);
  EXPECT_FALSE(column(id, "Rate").isValid());
  // An earlier date still becomes the account's last.
  EXPECT_EQ(value("SELECT LastTransactionDate FROM Accounts WHERE ID = ?", {brokerage}).toString(),
            QStringLiteral("2026-03-02"));
}

// The transfer's nature decides the side: the same dividend goes to Deposit with a category and to
// Withdrawal with a bank account. Each case runs with every field filled in, so what is stored as
// 0 was dropped by the action and not left out by the draft.
TEST_F(InvestmentSaveTest, transfersAndCategoriesChooseTheSideAndFieldsNotUsedStoreZero) {
  const struct {
    const char* what;
    int action;
    qint64 InvestmentSaveTest::*transfer;
    const char* column;
  } table[] = {
      {"buy from the bank", Buy, &InvestmentSaveTest::bank, "Deposit"},
      {"dividend to income", Dividend, &InvestmentSaveTest::income, "Deposit"},
      {"dividend to the bank", Dividend, &InvestmentSaveTest::bank, "Withdrawal"},
      {"withdrawal to the bank", Withdrawal, &InvestmentSaveTest::bank, "Withdrawal"},
      {"deposit from the bank", Deposit, &InvestmentSaveTest::bank, "Deposit"},
  };
  for (const auto& c : table) {
    SCOPED_TRACE(c.what);
    InvestmentDraft d = draft();
    d.action = c.action;
    d.transferId = this->*c.transfer;
    d.dividend = AmountEntry::of(30);  // typed, and used only by the dividend
    d.memo = QStringLiteral("  note  ");
    d.cleared = true;
    const qint64 id = save(d);
    // The stored amount is the draft's total as it stands. For the dividend cases 30 - 5 would
    // give 25, yet 130 is written: saving does not work the total out again.
    EXPECT_EQ(column(id, c.column).toDouble(), 130);
    EXPECT_FALSE(
        column(id, c.column == QLatin1String("Deposit") ? "Withdrawal" : "Deposit").isValid());
    EXPECT_EQ(column(id, "CategoryID").toLongLong(), this->*c.transfer);
    EXPECT_EQ(column(id, "InvestmentDividend").toDouble(), c.action == Dividend ? 30 : 0);
    EXPECT_EQ(column(id, "InvestmentQuantity").toDouble(),
              EnabledInvestmentFields(c.action).quantity ? 10 : 0);
    EXPECT_EQ(column(id, "InvestmentID").isValid(), ActionHasSecurity(c.action));
    EXPECT_EQ(column(id, "Memo").toString(), QStringLiteral("note"));
    EXPECT_EQ(column(id, "Status").toInt(), 1);
  }
}

TEST_F(InvestmentSaveTest, aTransferAcrossCurrenciesKeepsItsRateAndTheBankCountsIt) {
  InvestmentDraft d = draft();
  d.transferId = euroBank;
  d.rateVisible = true;
  d.rate = 0.9;
  const qint64 id = save(d);
  EXPECT_EQ(column(id, "Rate").toDouble(), 0.9);
  // The euro account pays the buy's 130 dollars as 117 euros.
  EXPECT_EQ(db->GetAccountBalance(euroBank, false), money(-117));
  // The dollar account took no part in the transfer, so its balance stays at zero.
  EXPECT_EQ(db->GetAccountBalance(bank, false), money(0));
}

// One draft is saved three times, and each step leans on the row the step before left. The first
// save, a transfer, puts 100 under Withdrawal with a rate; the later ones have to clear what no
// longer applies as well as write the new values.
TEST_F(InvestmentSaveTest, anEditRewritesTheRowAndTheViewingSidesStatus) {
  InvestmentDraft d = draft();
  d.action = MiscIncome;
  d.total = AmountEntry::of(100);
  d.transferId = euroBank;
  d.rateVisible = true;
  d.rate = 0.9;
  const qint64 id = save(d);
  // An item id turns the next save from an insert into an update of that row.
  d.itemId = QString::number(id);

  // Misc income 100 -> 150, seen from the euro account's register and cleared there.
  d.total = AmountEntry::of(150);
  d.transferId = 0;
  d.rateVisible = false;
  // The viewing account is no longer the row's own account, so the cleared mark belongs to Status2
  // and Status has to stay 0.
  d.viewingAccountId = euroBank;
  d.cleared = true;
  save(d);
  EXPECT_EQ(column(id, "Deposit").toDouble(), 150);
  EXPECT_FALSE(column(id, "Withdrawal").isValid());
  EXPECT_FALSE(column(id, "Rate").isValid());
  EXPECT_EQ(column(id, "CategoryID").toLongLong(), 0);
  EXPECT_EQ(column(id, "Status").toInt(), 0);
  EXPECT_EQ(column(id, "Status2").toInt(), 1);

  // Into a withdrawal: no security any more; a reconciled row keeps its status.
  db->SQLExecuteSafe(QStringLiteral("UPDATE Transactions SET Status = 2 WHERE ID = ?"), {id},
                     Data::CommitFlag::No);
  d.action = Withdrawal;
  d.viewingAccountId = brokerage;
  // The flag says that the editor showed a reconciled row. Without it the unticked cleared mark
  // would count as the wish for status 0, and the 2 set above would be lost.
  d.reconciledShown = true;
  d.cleared = false;
  save(d);
  EXPECT_FALSE(column(id, "InvestmentID").isValid());
  EXPECT_EQ(column(id, "Withdrawal").toDouble(), 150);
  EXPECT_FALSE(column(id, "Deposit").isValid());
  EXPECT_EQ(column(id, "Status").toInt(), 2);
  EXPECT_EQ(count("SELECT COUNT(*) FROM Transactions"), 1);
  // An edit leaves the account's last date alone.
  EXPECT_EQ(value("SELECT LastTransactionDate FROM Accounts WHERE ID = ?", {brokerage}).toString(),
            QStringLiteral("2026-03-02"));
}

// The save path keeps the rule too: shares and a price the money type cannot hold write nothing.
TEST_F(InvestmentSaveTest, sharesAndAPriceTheTypeCannotHoldAreNeverWritten) {
  // Counted before the attempts, so the last check shows that neither refused save left a row.
  const qint64 before = value(QStringLiteral("SELECT count(*) FROM Transactions")).toLongLong();
  InvestmentDraft d = draft();
  d.quantity = AmountEntry::of(1e300);
  d.price = AmountEntry::of(1e-300);
  d.total = AmountEntry::of(0);
  EXPECT_FALSE(SaveInvestmentTransaction(*db, d).saved);
  d.quantity = {Currency::fromCount(std::numeric_limits<qint64>::max()), false, false, {}};
  EXPECT_FALSE(SaveInvestmentTransaction(*db, d).saved);
  EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM Transactions")).toLongLong(), before);
}

// Triggers make SQLite itself refuse the write, first for an edit and then for a new row, so the
// failure comes in the middle of the save and not from the validation.
TEST_F(InvestmentSaveTest, aFailedSaveLeavesNothingBehind) {
  const qint64 id = save(draft());
  db->SQLExecuteSafe(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE OF Withdrawal ON "
                                    "Transactions BEGIN SELECT RAISE(ABORT, 'refused'); END"),
                     Data::CommitFlag::No);
  InvestmentDraft d = draft();
  d.itemId = QString::number(id);
  d.total = AmountEntry::of(99);
  d.cleared = true;
  EXPECT_FALSE(SaveInvestmentTransaction(*db, d).saved);
  // Amount and status are both changed in the draft, and both must still hold their old values: a
  // failed edit may not leave half of itself in the row.
  EXPECT_EQ(column(id, "Withdrawal").toDouble(), 130);
  EXPECT_EQ(column(id, "Status").toInt(), 0);
  db->SQLExecuteSafe(QStringLiteral("CREATE TRIGGER refuseNew BEFORE INSERT ON Transactions "
                                    "BEGIN SELECT RAISE(ABORT, 'refused'); END"),
                     Data::CommitFlag::No);
  EXPECT_FALSE(SaveInvestmentTransaction(*db, draft()).saved);
  EXPECT_EQ(count("SELECT COUNT(*) FROM Transactions"), 1);
  // The failed save has to close its transaction too, otherwise later writes would join one that
  // was never finished.
  EXPECT_FALSE(db->InTransaction());
}

}  // namespace
