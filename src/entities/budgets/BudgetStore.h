// A budget as its editor holds it (a draft), read from and written to the data file: its row
// of Budgets and its items in BudgetItems. The budget window and the budgets list work through
// these functions, and tests use them without any window.
#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

#include "platform/currency/Currency.h"

namespace Data {
class CWDatabase;
}

namespace Budgets {

using Platform::Currency;

// Budget period codes of Budgets.Period.
enum PeriodCode : qint64 { Monthly = 0, Weekly = 1, BiWeekly = 2, Annually = 3 };

// January to December; with one amount per period only the first counts.
using MonthAmounts = std::array<Currency, 12>;

// The three groups of the editor's grid.
enum class Folder { Income, Expense, Transfer };

// A category or account the grid offers, with the group it belongs in.
struct BudgetCandidate {
  qint64 id = 0;
  QString name;  // full name of a category, display name of an account
  Folder folder = Folder::Expense;
};

// One stored item of a budget.
struct StoredItem {
  qint64 itemId = -1;
  qint64 categoryId = 0;
  MonthAmounts amounts{};
};

// One category row of the editor: its stored item (-1 for none yet) and its amounts.
struct BudgetItemDraft {
  qint64 itemId = -1;
  qint64 categoryId = 0;
  MonthAmounts amounts{};
};

struct BudgetDraft {
  qint64 id = -1;  // -1: a new budget (a copy included)
  QString name;
  QString notes;
  double unbudgetedExpenses = 0;
  bool separateMonths = false;
  QStringList excludeAccounts;  // account ids as decimal text
  qint64 period = Monthly;
  std::optional<QDate> rolloverStart;
  std::vector<BudgetItemDraft> items;
};

// The fields of a budget's row; a budget without a row (a new one, -1) reads as empty, monthly.
BudgetDraft LoadBudgetFields(Data::CWDatabase& db, qint64 budgetId);
// The items of a budget in stored order; with separateMonths false only Amount is read.
std::vector<StoredItem> LoadBudgetItems(Data::CWDatabase& db, qint64 budgetId, bool separateMonths);
// Every category (closed ones included) and every open account, investment accounts and
// sub-accounts included, each in its group, each group in name order. Rows are pairs of id and
// name, so an account and a category of one name are both offered.
std::vector<BudgetCandidate> BudgetCandidates(Data::CWDatabase& db);

enum class BudgetCheck { Ok, BlankName, RolloverTooLate, DuplicateName };
// A rollover start must lie in a calendar month before today's.
bool RolloverStartAllowed(const QDate& start, const QDate& today);
// The checks of a save, in their order: a name, a rollover start at least one month back, and
// no other budget of the same name (trimmed, letter case ignored in any script).
BudgetCheck CheckBudgetDraft(Data::CWDatabase& db, const BudgetDraft& draft, const QDate& today);

// An item is kept while one of its amounts that count is above zero.
bool HasAmounts(const BudgetItemDraft& item, bool separateMonths);

// Writes the budget and its items in one transaction and answers the budget's id. New rows
// with amounts become items; stored items with amounts are updated (Amount2 to Amount12 only
// with separate months), those without are deleted. A database failure has been shown, rolls
// everything back and raises Data::CWDatabaseException.
qint64 SaveBudget(Data::CWDatabase& db, const BudgetDraft& draft);

// The budget the budget window recorded last (-1 before any), for the windows that opened it.
qint64& LastRecordedBudgetId();

// Deletes the budgets with their items and transfers in one transaction; only after it has
// committed, every main window that showed one of them shows none. Raises as SaveBudget does,
// and then no window has been touched.
void DeleteBudgets(Data::CWDatabase& db, const QList<qint64>& ids);

}  // namespace Budgets
