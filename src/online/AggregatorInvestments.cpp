/*
 * Turns an investment type name from the aggregator into an action code with a signed cash amount,
 * then writes that plan into a transaction row's investment columns. PlanInvestment comes first,
 * since SetInvestmentColumns takes the plan it returns, and the plan's action decides which
 * columns get filled. The cash amount itself isn't written here, apart from the dividend figure,
 * so the caller has to store plan.amount. Neither function keeps state between calls.
 */
#include "online/AggregatorInvestments.h"

#include <initializer_list>

namespace CWConnect {

namespace {

struct NameGroup {
  qint64 action;
  bool toWithdrawal;
  // Refers to an array the compiler creates for the braces. That array lives as long as kGroups
  // because the groups are plain aggregates; a constructor taking the list would leave it
  // dangling.
  std::initializer_list<const char*> names;
};

// The aggregator's type names, tested group by group in this order.
const NameGroup kGroups[] = {
    {0, true,
     {"ADJUSTED_BUY", "BUY", "BUY_ACCRUED_INTEREST", "BUY_OPTION", "BUY_TO_CLOSE", "BUY_TO_COVER",
      "BUY_TO_OPEN", "CAPITAL_GAINS_REINVESTED", "REINVEST_LONG_TERM_CAPITAL_GAINS",
      "REINVEST_SHORT_TERM_CAPITAL_GAINS", "AUTOMATIC_INVESTMENT", "INTEREST_REINVESTMENT"}},
    {1, false,
     {"ADJUSTED_SELL", "SELL", "SELL_ACCRUED_INTEREST", "SELL_OPTION", "SELL_TO_CLOSE",
      "SELL_TO_OPEN"}},
    {4, false, {"SHORT_SELL"}},
    {2, false,
     {"DIVIDEND_PAYMENT", "FEDERAL_TAX_FREE_DIVIDEND", "MMF_DIVIDEND", "STATE_TAX_FREE_DIVIDEND",
      "STOCK_DIVIDEND", "TAX_FREE_DIVIDEND"}},
    {3, false, {"DIVIDEND_REINVESTMENT", "MMF_REIN"}},
    {6, true,
     {"ACCOUNT_FEE", "ACCOUNT_MAINTENANCE_FEE", "ACH_OUT", "ADJUSTED_DEBIT", "ADMINISTRATIVE_FEE",
      "ATM_FEE", "ATM_WITHDRAWAL", "ATM_WITHDRAWAL_FEE", "BILL_PAY", "BILL_PAY_OUT", "CHARGE",
      "CHECK", "CHECK_BOOK_REORDER_FEE", "FEDEX_FEE", "FOREIGN_TAX", "FUND_EXPENSE",
      "LOAN_PAYMENT", "LOAN_WITHDRAWAL", "MARGIN_INTEREST_EXPENSE", "MISCELLANEOUS_EXPENSE",
      "MORTALITY_AND_EXPENSE_RISK_CHARGE", "NSF_FEE", "ORDER_OUT_FEE", "OTHER_ANNUITY_FEE",
      "PENALTY", "PRINCIPAL_PAYMENT", "REORGANIZATION_CHARGE", "RETURNED_CHECK_FEE", "RTQ_FEE",
      "STATE_TAX_WITHHELD", "SURRENDER_CHARGE", "TRANSFER_CASH_OUT", "WIRE_FEE", "WIRE_FUNDS_OUT",
      "WITHDRAWAL", "BAD_CHECK", "DISTRIBUTIONS_OUT", "MMF_TRANSACTION", "MISC_JRL_CASH_TO_MARGIN",
      "STOCK_FUND_OPTION_JOURNAL_CASH_TO_MARGIN", "DEFERRED_COMPENSATION_CONTRIBUTION",
      "DEFERRED_COMPENSATION_DISTRIBUTION", "MONEY_FUNDS_JOURNAL_CASH_TO_MARGIN", "DVP",
      "STOCK_OPTION_WITHHOLDING", "RVP", "STAX", "BOND_MATURES"}},
    {7, false,
     {"ADJUSTED_CREDIT", "ANNUITY_CREDIT", "ATM_WITHDRAWAL_FEE_CREDIT", "BILL_PAY_IN",
      "CHARGE_CREDIT", "CREDIT_IN_LIEU_OF_FRACTIONAL_SHARE", "DEATH_BENEFIT_PAYOUT", "DEPOSIT",
      "DIRECT_DEPOSIT", "FED_TAX_WITHHELD", "FEDERAL_TAX_FREE_INTEREST_INCOME",
      "FOREIGN_TAX_CREDIT", "INTEREST_INCOME", "MISC_CREDIT", "MISCELLANEOUS_INCOME", "PAYOUT",
      "STATE_TAX_FREE_INTEREST_INCOME", "TRANSFER_CASH_IN", "WIRE_FUNDS_IN", "401K_CONTRIBUTION",
      "401K_EMPLOYER_CONTRIBUTION", "529_PLAN_CONTRIBUTION", "CAPITAL_GAINS_RECEIVED",
      "BALANCE_FORWARD", "EDUCATIONAL_PLAN_CONTRIBUTION", "IRA_CONTRIBUTION", "IRA_DISTRIBUTION",
      "IRA_NON_QUALIFIED_DISTRIBUTION", "GENERIC_CONTRIBUTION", "TENDERED", "MMF_IN", "MMF_LIQ",
      "MMF_SWEEP", "SWEEP", "SEP_CONTRIBUTION", "SIMPLE_PLAN_CONTRIBUTION",
      "STOCK_FUND_OPTION_JOURNAL_MARGIN_TO_CASH", "MONEY_FUNDS_JOURNAL_MARGIN_TO_CASH",
      "SHORT_TERM_CAPITAL_GAINS_DISTRIBUTION", "ROLLOVER_CONTRIBUTION", "ROLLOVER_TO_QUAL",
      "ROTH_CONTRIBUTION", "ESOP_ALLOCATION", "EXCESS_CONTRIBUTION", "LOAN_DISTRIBUTION",
      "LONG_TERM_CAPITAL_GAINS_DISTRIBUTION", "MISC_JRL_MARGIN_TO_CASH",
      "FRACTIONAL_SHARE_LIQUIDATION", "RETURN_OF_CAPITAL", "1035_EXCHANGE", "ACCUMULATION",
      "BOND_CALL", "CAPITAL_CALLS"}},
    {10, false, {"SHARES_IN", "TRANSFER_SHARES_IN"}},
    {11, false, {"ORDER_OUT", "SHARES_OUT", "TRANSFER_SHARES_OUT"}},
};

}  // namespace

// Walks the groups in order and returns at the first equal name, so a name listed in two groups
// would get the earlier action.
InvestmentPlan PlanInvestment(const QString& typeName, Currency amount) {
  for (const NameGroup& group : kGroups)
    for (const char* name : group.names)
      if (typeName.compare(QLatin1String(name), Qt::CaseInsensitive) == 0) {
        InvestmentPlan plan{group.action, amount, true};
        // Flips the sign just when the amount isn't negative yet: BUY with 250.00 gives -250.00,
        // and BUY with -250.00 stays as it is. Groups without the flag keep the sign they came
        // with.
        if (group.toWithdrawal && amount.count() >= 0) plan.amount = -amount;
        return plan;
      }
  // An unmatched name with -12.50 becomes action 6, with 0.00 it becomes action 7. Neither needs a
  // security.
  return InvestmentPlan{amount.count() >= 0 ? 7 : 6, amount, false};
}

// Fills the record in memory; saving it is left to the caller.
void SetInvestmentColumns(Platform::DatabaseRecord& row, const InvestmentPlan& plan,
                          qint64 securityId, Currency price, double quantity) {
  row.BooleanColumn(QStringLiteral("InvestmentTransaction"), true);
  // With an id of 0 or less the InvestmentID column is left untouched, so no row points at a
  // security that doesn't exist.
  if (plan.needsSecurity() && securityId > 0)
    row.IntegerColumn(QStringLiteral("InvestmentID"), securityId);
  row.IntegerColumn(QStringLiteral("InvestmentAction"), plan.action);
  if (plan.action == 2) {
    // The dividend column takes the magnitude: -3.20 is written as 3.20, while plan.amount keeps
    // its sign.
    const Currency dividend = plan.amount.count() < 0 ? -plan.amount : plan.amount;
    row.DoubleColumn(QStringLiteral("InvestmentDividend"), dividend.toDouble());
  }
  switch (plan.action) {
    case 0: case 1: case 3: case 10: case 11:
      row.DoubleColumn(QStringLiteral("InvestmentQuantity"), quantity);
      row.DoubleColumn(QStringLiteral("InvestmentPrice"), price.toDouble());
      row.DoubleColumn(QStringLiteral("InvestmentFee"), 0);
      break;
    default:
      break;
  }
}

}  // namespace CWConnect
