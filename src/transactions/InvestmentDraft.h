// One investment transaction as plain values, and the rules the investment form follows: the
// fields each action uses, the total it proposes, what must be filled in before it is
// recorded, and the columns of the one Transactions row it writes. The form only binds its
// widgets to these, so every rule is tested without a window.
#pragma once

#include <QDate>
#include <QList>
#include <QLocale>
#include <QPair>
#include <QString>
#include <QVariant>
#include <optional>

#include "platform/currency/Currency.h"
#include "transactions/TransactionDraft.h"

namespace Data {
class CWDatabase;
}

namespace Transactions {

// The action codes stored in Transactions.InvestmentAction; the action chooser's row index is
// the code.
enum InvestmentAction : int {
  Buy = 0,
  Sell = 1,
  Dividend = 2,
  ReinvestDividend = 3,
  ZuzorOell = 4,  // short sell
  CoverShort = 5,
  Withdrawal = 6,
  Deposit = 7,
  MiscIncome = 8,
  MiscExpense = 9,
  SharesIn = 10,
  SharesOut = 11,
};
inline constexpr int kInvestmentActionCount = 12;

// The chooser's caption of an action (localized); empty for a code outside 0 to 11.
QString InvestmentActionCaption(int action);

// The fields an action uses. The security is used by every action but the cash withdrawal
// and deposit; the transfer chooser offers accounts except for the actions that move no cash.
struct InvestmentFieldStates {
  bool dividend = false;
  bool quantity = false;
  bool price = false;
  bool fee = false;
  bool security = false;
  bool transferOffersAccounts = false;
};
InvestmentFieldStates EnabledInvestmentFields(int action);

// The stored row has no security for these actions.
bool ActionHasSecurity(int action);

// price x quantity, brought back to four decimals half away from zero; nothing when that is
// beyond the money type.
std::optional<Platform::Currency> PriceTimesQuantity(Platform::Currency price, Platform::Currency quantity);

// The total proposed for the action: price x quantity + dividend + fee, the fee subtracted
// unless the action buys (buy, cover short, shares in) and price x quantity subtracted for a
// reinvested dividend. Fields the action does not use count as 0. Nothing when the total is
// beyond the money type.
std::optional<Platform::Currency> InvestmentTotal(int action, Platform::Currency dividend,
                                                  Platform::Currency price,
                                                  Platform::Currency quantity,
                                                  Platform::Currency fee);
// The same total exactly, in ten-thousandths, however large.
__int128 InvestmentTotalCount(int action, Platform::Currency dividend, Platform::Currency price,
                              Platform::Currency quantity, Platform::Currency fee);
// An exact count of ten-thousandths in the locale's form with grouping and four decimals, for
// a figure the money type cannot hold.
QString ExactAmountText(__int128 count, const QLocale& locale = QLocale());

// An amount field: empty, a number, or a text that reads as no number (or as one beyond the
// money type, kept as typed for the message).
struct AmountEntry {
  std::optional<Platform::Currency> value;
  bool unreadable = false;
  bool tooLarge = false;
  QString text;
  bool isEmpty() const { return !value && !unreadable; }
  Platform::Currency orZero() const { return value.value_or(Platform::Currency()); }
  // A value as a field would hold it: beyond the money type it is too large, and one that is
  // not 0 but rounds to 0 keeps its text for the check to refuse.
  static AmountEntry of(double v);
};

// A typed amount that names a number other than 0 which the money type holds as 0 (below half
// a ten-thousandth, "1e-300"): kept as typed, for the check to refuse.
bool NamesAmountBelowSmallest(const QString& typed);

struct InvestmentDraft {
  QString itemId = QStringLiteral("-1");  // "-1" for a new entry
  qint64 accountId = -1;                  // the investment account the row belongs to
  // The account of the register the entry is seen from: its side's status is the one the
  // cleared box shows.
  qint64 viewingAccountId = 0;
  int action = Buy;
  qint64 securityId = -1;  // the chosen security, -1 when the typed name matches none
  QString securityText;    // the security chooser's text, trimmed
  QDate date;
  AmountEntry quantity, price, fee, dividend, total;
  qint64 transferId = 0;  // the transfer chooser's row: an account, a category, or 0 for none
  bool rateVisible = false;
  std::optional<double> rate;  // the shown rate when it reads as a finite number above 0
  QString memo;
  bool cleared = false;
  bool reconciledShown = false;

  bool isNew() const { return itemId.trimmed() == QStringLiteral("-1"); }
};

// A stored investment row as the editor reads it (a NULL number as nothing).
struct StoredInvestmentRow {
  QDate date;
  int action = Buy;
  qint64 securityId = 0;
  std::optional<double> dividend, quantity, price, fee, withdrawal, deposit, rate;
  QString memo;
  qint64 categoryId = 0;
};

// What the editor shows for a stored row, decided from the row alone: amounts as four-decimal
// texts without grouping, a zero quantity, price, fee or dividend as an empty field, the total
// from the withdrawal when it is stored, else the deposit, with its stored sign.
struct InvestmentFill {
  QDate date;
  int action = Buy;  // a code outside 0 to 11 shows as a buy
  qint64 securityId = 0;
  QString dividend, quantity, price, fee, total;
  QString memo;
  qint64 transferId = 0;  // 0: no category or transfer
  std::optional<QString> rateText;
};
InvestmentFill FillFromStoredRow(const StoredInvestmentRow& row);

// What stops the draft from being recorded, with the field the user must correct; nothing
// when it can be recorded. The shares, the price and their product must be amounts the money
// type holds: a price or a number of shares that is not 0 but rounds to 0, one at the type's
// end, or a product beyond it is refused, as the security editor refuses such a price.
struct InvestmentProblem {
  enum class Field { Security, Quantity, Price, Fee, Dividend, Total, Rate } field;
  QString message;
};
std::optional<InvestmentProblem> ValidateInvestmentDraft(const InvestmentDraft& draft);

// The column of the amount: a transfer to an account swaps the side of the actions that move
// cash in or out of the account; the withdrawal and deposit actions keep theirs.
QString InvestmentAmountColumn(int action, bool transferToAccount);

// The columns of the row as recorded, in their order: the amount in one of Withdrawal and
// Deposit with NULL in the other, NULL for the security of the actions without one and for a
// hidden rate, 0 for the amounts the action does not use. Status columns are not among them.
QList<QPair<QString, QVariant>> InvestmentRowValues(const InvestmentDraft& draft,
                                                    bool transferToAccount);

// Writes the draft as one Transactions row inside one database transaction; a draft the check
// above refuses is not written (the form has said why). (a new row with
// its status and the account's last transaction date; an edit with the viewing side's status
// unless reconciled). A failure has been shown by the wrapper; nothing is left of the save.
SaveResult SaveInvestmentTransaction(Data::CWDatabase& db, const InvestmentDraft& draft);

}  // namespace Transactions
