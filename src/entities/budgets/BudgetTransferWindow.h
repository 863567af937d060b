// BudgetTransferWindow: moves an amount from one item of a budget with rollover to another on
// the day it is recorded. Both choosers offer the budget's items captioned with their
// Difference ("Food:Groceries: +45.00") and keyed by id; the window writes one row of
// BudgetTransfers and answers 0 (Save), 2 (Add more) or 1 (nothing stored).
#pragma once

#include <vector>

#include "entities/budgets/BudgetEngineRows.h"
#include "ui/ButtonResultWindow.h"

class CategoryComboBox;
class ColonLabel;
class CustomAmountField;
class RecordButtonsContainer;
class QComboBox;

class BudgetTransferWindow : public ButtonResultWindow {
  Q_OBJECT

 public:
  explicit BudgetTransferWindow(QWidget* parent = nullptr);

  // Set by the opener before Init.
  qint64 BudgetID = 0;
  std::vector<Budgets::BudgetEngineRow> mRows;

  ColonLabel* lblFrom;
  CategoryComboBox* catFrom;
  ColonLabel* lblTo;
  CategoryComboBox* catTo;
  ColonLabel* lblAmount;
  CustomAmountField* txtAmount;
  RecordButtonsContainer* OKCancelButtonsContainer1;

  // Fills both choosers from the rows.
  void Init();
  // Checks the fields and stores the transfer; false when a message was shown instead.
  bool AddMovement();
  void txtAmount_LostFocus();

  // A chooser row's caption: the item, then ": +" or ": " and its Difference.
  static QString ChooserCaption(const Budgets::BudgetEngineRow& row);

 private:
  void record(qint64 result);
  // The chosen item's id, 0 for an empty chooser; nothing for text that names no item.
  std::optional<qint64> chosenId(QComboBox* chooser);
};

namespace Budgets {

// The budget page's transfer button: checks that a budget with rollover is shown, then runs the
// transfer window for it on the file, again after each Add more. Answers whether a transfer was
// stored (the page then refreshes).
bool RunBudgetTransfers(qint64 budgetId, const std::function<void()>& afterEachTransfer);
// The same with the figures of [start, end], the period the budget page shows.
bool RunBudgetTransfers(qint64 budgetId, const QDate& start, const QDate& end,
                        const std::function<void()>& afterEachTransfer);

}  // namespace Budgets
