// BudgetWindow: the editor of one budget (its name, period, notes, unbudgeted amount, left-out
// accounts, rollover start and the amounts of its categories and accounts in one amount per
// period or twelve monthly ones). It is opened for a new budget, for a new budget that starts
// from another budget's amounts, or for a stored budget, and answers 0 when it saved.
#pragma once

#include <QSize>
#include <QStringList>
#include <optional>

#include "ui/WindowFrames.h"
#include "entities/ItemEditorWindow.h"
#include "entities/budgets/BudgetStore.h"
#include "entities/budgets/BudgetWindowRoom.h"

class ColonCheckBox;
class ColonLabel;
class CustomAmountField;
class CustomDateControl;
class PushButtonDots;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace Platform {
class AnchorLayout;
}
namespace Budgets {
class BudgetGridModel;
class BudgetGridView;
}  // namespace Budgets

class BudgetWindow : public Entities::ItemEditorWindow {
  Q_OBJECT

 public:
  // budgetId -1: a new budget; existingBudgetId: a budget whose amounts it starts from, or -1.
  BudgetWindow(qint64 budgetId, qint64 existingBudgetId, QWidget* parent = nullptr);
  ~BudgetWindow() override;

  qint64 mExistingBudgetID = -1;
  QStringList mExcludeAccounts;
  Preferences::WindowStateFlags mState;

  ColonLabel* NameLabel;
  QLineEdit* NameField;
  ColonLabel* lblPeriod;
  QComboBox* pmPeriod;
  QCheckBox* chkSeparate;
  ColonLabel* BudgetLabel;
  PushButtonDots* btnChooseAccounts;
  PushButtonDots* AddCategoryButton;
  Budgets::BudgetGridView* BudgetList;
  Budgets::BudgetGridModel* Grid;
  ColonCheckBox* RolloverStartCheck;
  CustomDateControl* RolloverStartDateField;
  ColonLabel* UnbudgetedExpensesLabel;
  CustomAmountField* UnbudgetedExpensesField;
  QGroupBox* GroupBox1;
  QLabel* lblIncome;
  QLabel* lblExpense;
  QLabel* lblDifference;
  ColonLabel* NotesLabel;
  QPlainTextEdit* NotesField;
  Platform::AnchorLayout* Layout;

  // Loads the budget's fields (unless refreshOnly) and builds the grid again from the stored
  // amounts in the layout that the separate-months box asks for.
  void PopulateBudgetList(bool refreshOnly);
  // Recomputes the income, expense and difference lines under the grid.
  void UpdateValues();
  // The budget as the window shows it.
  Budgets::BudgetDraft Draft() const;
  // What its controls take at the current text size, for its least size.
  Budgets::EditorRoom::Measures RoomMeasures() const;

  void pmPeriod_Change();
  void chkSeparate_Action();
  void RolloverStartCheck_Action();
  void UnbudgetedExpensesField_LostFocus();
  void AddCategoryButton_Action();
  void btnChooseAccounts_Action();

 protected:
  void PopulateFields() override;
  qint64 HelpPage() const override { return 6; }
  void RecordAction() override;

  void changeEvent(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void done(int result) override;

 private:
  void selectPeriod(qint64 code);
  // The measured least as the window's minimum, within the free room of `owner`'s screen.
  void fitLeast(const QWidget* owner);
  bool mFrameStored = false;
  // The size it opened at, the stored one or the program's: only another one is the user's.
  std::optional<QSize> mOpenedSize;
  bool mAmountRefused = false;  // a typed cell amount was refused since the last record
};
