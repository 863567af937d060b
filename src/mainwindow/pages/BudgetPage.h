// BudgetPage: the current budget's list of income, expense, transfer and summary folders with
// their categories, the buttons View, New, Edit, Transfer, Export and Period, and the search
// field, with the handlers of their events.
#pragma once

#include "mainwindow/pages/MainWindowPage.h"

class CustomListBox;
class MyBevelButton;
namespace Platform {
class CellGraphics;
class SearchField;
}  // namespace Platform

class BudgetPage : public MainWindowPage {
  Q_OBJECT

 public:
  BudgetPage(MainWindow* window, QWidget* parent);
  void Build() override;

  // Controls, in creation order.
  MyBevelButton* NewBudgetButton = nullptr;
  MyBevelButton* EditBudgetButton = nullptr;
  MyBevelButton* BudgetBtn = nullptr;
  MyBevelButton* BudgetPeriodBtn = nullptr;
  MyBevelButton* btnExportBudget = nullptr;
  Platform::SearchField* sfBudget = nullptr;
  CustomListBox* BudgetList = nullptr;
  MyBevelButton* btnTransferBudget = nullptr;

  void BudgetBtn_Action();
  void BudgetBtn_Open();
  void NewBudgetButton_Action();
  void NewBudgetButton_Open();
  void EditBudgetButton_Action();
  void btnTransferBudget_Action();
  // The budget editor for a budget (-1: a new one, copying copyFrom's amounts when it is not
  // -1); the page follows when it saved.
  void openBudgetEditor(qint64 budgetId, qint64 copyFrom);
  void btnExportBudget_Action();
  void btnExportBudget_Open();
  void BudgetPeriodBtn_Action();
  void BudgetPeriodBtn_Open();
  void sfBudget_TextChanged();
  void sfBudget_Pressed();

  bool BudgetList_CellTextPaint(Platform::CellGraphics& g, int row, int column, int x, int y);
  void BudgetList_EditCopy();
  void BudgetList_Open();
  bool BudgetList_MouseDown(int x, int y);
  bool BudgetList_HeaderContentPaint(Platform::CellGraphics& g, int column);
  bool BudgetList_CellBackgroundPaint(Platform::CellGraphics& g, int row, int column);
  void BudgetList_ExpandRow(int row);
  void BudgetList_CollapseRow(int row);
};
