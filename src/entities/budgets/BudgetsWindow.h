// BudgetsWindow: every budget of the open data file by name, with Add, Edit and Delete; the
// editor is the budget window, and a delete takes each budget's items and transfers with it.
#pragma once

#include "entities/ItemListWindow.h"

class BudgetsWindow : public Entities::ItemListWindow {
  Q_OBJECT

 public:
  explicit BudgetsWindow(QWidget* parent = nullptr);

  CustomListBox* BudgetList;

  void PopulateList() override { PopulateBudgetList(); }
  void PopulateBudgetList();
  // Opens the budget editor (-1 for a new budget) and, once it saved, refills the list with
  // that budget selected.
  void OpenBudget(qint64 id);

 protected:
  void AddItem() override { OpenBudget(-1); }
  void EditItem(qint64 id) override { OpenBudget(id); }
  void DeleteSelected() override;
};
