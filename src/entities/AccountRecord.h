// The account editor's logic: the layout each account type gets, the signed opening balance
// and how it shows, the form's checks, and the writes of a save and a delete. Everything here
// works on a data file given to it, so it runs without a window.
#pragma once

#include <QList>
#include <QString>
#include <functional>
#include <optional>

#include "data/AccountTypes.h"
#include "data/CWDatabase.h"

namespace Entities {

// The account type codes, by their names here too.
using AccountType = Data::AccountType;
using enum Data::AccountType;

// What the editor shows for a type. The window is 447 high with neither optional row, and
// each shown row (interest, credit limit) adds one row step of 34.
struct AccountTypeLayout {
  QString balanceCaption;  // without the colon
  bool routingEnabled = true;
  bool interestShown = false;
  bool creditLimitShown = false;
  bool lenderShown = false;
  bool parentEnabled = true;
  int rowsShown = 0;
  int height = 447;
};
inline constexpr int kAccountRowStep = 34;
inline constexpr int kAccountBaseHeight = 447;
AccountTypeLayout AccountTypeLayoutFor(qint64 type);

// The stored opening balance from the typed one: owed amounts of credit cards (unless typed
// with "+"), loans (unless the user is the lender) and other liabilities are stored negative.
double SignedOpeningBalance(qint64 type, double typed, bool typedWithPlus, bool lendingLoan);
// The number the opening-balance field's text reads as for a stored balance: for the owed
// types the magnitude (owed amounts show unsigned, a balance in the user's favour with "+"),
// for the others the balance itself.
double DisplayedOpeningBalance(qint64 type, double stored, bool lendingLoan);
// The field's text: the displayed number in the currency's decimals, a leading "-" of an owed
// type turned into "+", no sign for a lent amount.
QString DisplayOpeningBalanceText(qint64 type, double stored, bool lendingLoan, qint64 decimals);

// The form as the Record reads it, amounts already signed by the type's rules.
struct AccountDraft {
  qint64 id = -1;  // -1 new
  QString name;    // as typed
  QString number;
  QString routingNumber;
  QString website;
  QString notes;
  qint64 type = kBank;
  QVariant currencyId;
  double initialBalance = 0;
  double interest = 0;
  double creditLimit = 0;
  bool lendingLoan = false;
  bool closed = false;
  std::optional<qint64> parentId;  // none: no parent
};

// The amounts a Record derives from the three amount fields' values.
struct AccountAmounts {
  double initialBalance = 0;
  double interest = 0;
  double creditLimit = 0;
};
AccountAmounts DeriveAccountAmounts(qint64 type, double balance, bool balanceTypedWithPlus,
                                    double interest, double creditLimit,
                                    bool lendingShownAndChecked);

enum class AccountCheck { Ok, BlankName, ReservedName, Duplicate };
// The checks in their order, on the trimmed name and number (letter case ignored); the
// duplicate test looks for another account (not a category) with the same name, number and
// parent. The failure's message is AccountCheckMessage.
AccountCheck CheckAccountDraft(Data::CWDatabase& db, const AccountDraft& draft);
QString AccountCheckMessage(AccountCheck check);

// Writes the account in one transaction: the new row (answering its id), or the edited row
// with the closed state carried down to its sub-accounts or up to its parent. A failure has
// been shown, rolls everything back and raises Data::CWDatabaseException.
qint64 SaveAccount(Data::CWDatabase& db, const AccountDraft& draft);

// Deletes the accounts in one transaction, in the order given. One in use (its transactions,
// a reminder, a budget item, a split's category or a sub-account name it) stays, after
// inUse(id) was told. The references that do not keep an account are cleared with it
// (payee memory, import filters, loan links of reminders, budget transfers, its attachments,
// saved reports' account lists). After the commit every main window showing a deleted
// account shows none (-1). Answers the deleted ids; a failure has been shown, rolls back and
// raises Data::CWDatabaseException.
QList<qint64> DeleteAccounts(Data::CWDatabase& db, const QList<qint64>& ids,
                             const std::function<void(qint64)>& inUse);

// Every main window whose register shows one of the deleted accounts shows none
// (-1) from now on, so its next refresh does not fill a register of a row that is gone.
void MainWindowsLeave(const QList<qint64>& deletedIds);

// The references of a deleted account or category that cannot keep it: cleared, or their rows
// removed where they mean nothing without it. Joins the caller's transaction.
void ClearReferencesTo(Data::CWDatabase& db, qint64 id);
// A saved report's id list without the ids, or nothing when none of them was in it.
std::optional<QString> IdListWithout(const QString& list, const QList<qint64>& ids);

}  // namespace Entities
