// ccBudgetTitle: the container of the budget page's totals header, with the budgeted, actual,
// rollover and difference amounts of income, expense and their difference, and its captions.
// The budget page fills it; the main window holds one hidden instance.
#pragma once

#include <QWidget>

#include "platform/shapes/Shapes.h"

class ccBudgetTitle : public QWidget {
  Q_OBJECT

 public:
  explicit ccBudgetTitle(QWidget* parent = nullptr);

  Platform::Label* lblBudgetedIncome = nullptr;
  Platform::Label* lblBudgetedExpense = nullptr;
  Platform::Label* lblBudgetedDifference = nullptr;
  Platform::Label* lblActualIncome = nullptr;
  Platform::Label* lblActualExpense = nullptr;
  Platform::Label* lblActualDifference = nullptr;
  Platform::Label* lblRolloverIncome = nullptr;
  Platform::Label* lblRolloverExpense = nullptr;
  Platform::Label* lblRolloverDifference = nullptr;
  Platform::Label* lblDifferenceIncome = nullptr;
  Platform::Label* lblDifferenceExpense = nullptr;
  Platform::Label* lblDifferenceDifference = nullptr;
  Platform::Label* lbl1 = nullptr;
  Platform::Label* lbl2 = nullptr;
  Platform::Label* lbl3 = nullptr;
  Platform::Label* lbl4 = nullptr;
  Platform::Label* lbl5 = nullptr;
  Platform::Label* lbl6 = nullptr;
  Platform::RoundRectangle* RoundRectangle1 = nullptr;

  // Hides (true) or shows the rollover amounts.
  void HideRollover(bool hide);
};
