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

}  // namespace Data
