// The codes of Accounts.Type: what kind of account a row is, categories included (10). The
// data file stores the numbers; the code names them.
#pragma once

#include <QtGlobal>

namespace Data {

enum AccountType : qint64 {
  kBank = 0,
  kCreditCard = 1,
  kCash = 2,
  kLoan = 3,
  kOtherAsset = 4,
  kOtherLiability = 5,
  kInvestment = 6,
  kCategoryType = 10,
};

// The account types proper, 0 bank to 6 investment: the kinds with a folder and a total.
inline constexpr int kAccountTypeCount = kInvestment + 1;

}  // namespace Data

// The condition a row of Accounts meets when it is an account and no category, as a literal
// that joins a query's own: "SELECT ID FROM Accounts WHERE " CW_NOT_CATEGORY " ORDER BY ID".
#define CW_NOT_CATEGORY "Type <> 10"
// The condition a row of Accounts meets when it is a category.
#define CW_IS_CATEGORY "Type = 10"
