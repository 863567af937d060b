// The budget editor as the new-file wizard needs it: a new budget with its name and one monthly
// amount per expense category. The full editor (periods, months, rollover, excluded accounts,
// the expandable grid) grows here in place.
#pragma once

#include "ui/ButtonResultWindow.h"

class ColonLabel;
class QLineEdit;
class QTableWidget;
class RecordButtonsContainer;

class BudgetWindow : public ButtonResultWindow {
  Q_OBJECT

 public:
  // itemId -1: a new budget; existingBudgetId: a budget whose amounts it starts from, or -1.
  BudgetWindow(qint64 itemId, qint64 existingBudgetId, QWidget* parent = nullptr);

  qint64 mItemId = -1;
  qint64 mExistingBudgetID = -1;

  ColonLabel* NameLabel;
  QLineEdit* NameField;
  QTableWidget* BudgetList;
  RecordButtonsContainer* RecordButtonsContainer1;

  // Checks the form and records it; true when the budget was stored.
  bool SaveBudget();

 protected:
  void Open() override;

 private:
  void PopulateBudgetList();
  void record(qint64 result);
};
