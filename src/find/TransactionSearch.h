// The transaction search behind the find window: a criteria value and an open data file in,
// typed result rows and their total in the base currency out. Four passes: the transactions
// and split lines that match, then the transfers among them as the other account sees them.
// Every value of the criteria reaches SQL as a bound parameter; "%" and "_" typed into the
// payee and memo texts keep their LIKE meaning.
#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

#include "platform/currency/Currency.h"

namespace Data {
class CWDatabase;
}

namespace Find {

using Platform::Currency;

// One criterion per member; an empty optional is a criterion whose check box is off.
struct SearchCriteria {
  struct Amount {
    Currency from;
    std::optional<Currency> to;  // none: the first amount alone is searched
    bool withdrawal = true;      // the type popup: withdrawal or deposit
  };
  struct Payee {
    QString text;           // matched anywhere in the payee's name
    bool blankRow = false;  // the "<Blank>" row: also transactions with payee 0
  };
  struct Category {
    std::optional<qint64> id;  // category, or an account for a transfer; none: nothing selected
    bool blankRow = false;     // the "<Blank>" row: category 0 alone
  };
  struct Dates {
    QDate start;
    QDate end;
  };

  std::optional<qint64> accountId;
  std::optional<Dates> dates;
  std::optional<Amount> amount;
  std::optional<Payee> payee;
  std::optional<Category> category;
  std::optional<QString> number;
  std::optional<QString> memo;
  std::optional<QList<qint64>> tagIds;  // every one of them must be carried
  // 0 uncleared, 1 cleared, 2 reconciled; the inner empty optional: no radio button chosen.
  std::optional<std::optional<int>> status;
};

// Why a search did not start, in the order the criteria are checked.
enum class CriteriaProblem {
  None,
  CategoryBlank,
  PayeeBlank,
  TagsBlank,  // the window then puts the focus into the tag field
  NoStatus,
  EndBeforeStart,  // focus: the end date
  AmountRange,     // focus: the first amount
  NothingChosen,
};
CriteriaProblem checkCriteria(const SearchCriteria& criteria);
// The message the window shows for a problem; empty for None.
QString problemMessage(CriteriaProblem problem);

enum class FoundKind {
  Transaction,        // a transaction as recorded
  SplitLine,          // a split line of a transaction not listed itself
  TransferSide,       // a transfer as the account it goes to sees it
  TransferSideSplit,  // a split line that moves money to an account, as that account sees it
};

// What an account writes before and after its amounts: one for every row of the account.
struct AmountAffixes {
  QString prefix;
  QString suffix;
};

struct FoundRow {
  FoundKind kind = FoundKind::Transaction;
  // The seen-from account's decimals for the amount (beside the kind: a search at 300,000
  // transactions holds a third of a million rows).
  int amountDecimals = 2;
  qint64 transactionId = 0;
  qint64 splitId = 0;  // 0 on whole transactions
  // The account the row is seen from: the Account column and the account whose status
  // mark-cleared sets. The transaction's own account on direct rows, the other side on
  // transfer-side rows.
  qint64 accountId = 0;
  qint64 recordingAccountId = 0;  // the transaction's own AccountID
  QDate date;
  // Signed as the seen-from account sees it, in that account's currency; none when the row
  // holds neither a withdrawal nor a deposit.
  std::optional<Currency> amount;
  qint64 currencyId = 0;
  // The row's share of the total, in the base currency.
  double baseAmount = 0;
  QString number;
  QString payee;
  QString category;  // category or other account; "Split" for a transaction with split lines
  QString memo;
  QString account;  // the seen-from account's display name
  // The amount in the seen-from account's format, made when the row is shown: a long result
  // formats none of the rows nobody looks at. Empty without an amount.
  QString amountText() const;
  // The seen-from account's prefix and suffix for the amount, shared by its rows; none
  // without an amount.
  std::shared_ptr<const AmountAffixes> amountAffixes;
};

struct SearchResult {
  CriteriaProblem problem = CriteriaProblem::None;
  std::vector<FoundRow> rows;  // newest first; rows of one day keep the order of the passes
  Currency total;              // in the base currency
};

// Runs one search. A failing query is shown and raised by the data layer's safe wrappers.
SearchResult searchTransactions(Data::CWDatabase& db, const SearchCriteria& criteria);

// The same search with its rows where they were found, each written once: a long result is
// not moved into its order.
struct FoundSearch {
  CriteriaProblem problem = CriteriaProblem::None;
  std::vector<FoundRow> rows;        // in the order the passes found them
  std::vector<quint32> newestFirst;  // the places of `rows` in SearchResult's order
  Currency total;                    // in the base currency, as SearchResult's
};
FoundSearch searchTransactionsAsFound(Data::CWDatabase& db, const SearchCriteria& criteria);
// The rows put in their order.
SearchResult inOrder(FoundSearch&& found);

// The rows again as the file holds them now, each read by its kind. A split line or transfer
// side that is gone comes back as its transaction's own row; a row whose transaction is gone
// comes back as nothing.
std::vector<std::optional<FoundRow>> rereadFoundRows(Data::CWDatabase& db,
                                                     const std::vector<FoundRow>& rows);

// The ids as one JSON array text, bound to "IN (SELECT value FROM json_each(?))".
QString idArray(const QList<qint64>& ids);

// The total of rows in the base currency: a search's, and the same rows' again after a change.
Currency foundTotal(const std::vector<FoundRow>& rows);

// "Total: " and the total in the base currency's format.
QString totalText(Data::CWDatabase& db, Currency total, qint64 baseDecimals);

}  // namespace Find
