/*
 * Builds the totals header on a 478 by 86 design grid and can hide its rollover column. The
 * constructor creates the labels without text, so whoever fills the header supplies captions as
 * well as amounts.
 */
#include "mainwindow/BudgetTitle.h"

#include "platform/anchors/AnchorLayout.h"

ccBudgetTitle::ccBudgetTitle(QWidget* parent) : QWidget(parent) {
  auto* layout = new Platform::AnchorLayout(this, QSize(478, 86));
  RoundRectangle1 = new Platform::RoundRectangle(this);
  RoundRectangle1->setObjectName(QStringLiteral("RoundRectangle1"));
  layout->Place(RoundRectangle1, QRect(0, 0, 478, 86), Platform::AnchorAll);
  // Four columns of amounts (budgeted, actual, rollover, difference) under their captions, in
  // rows of income, expense and difference.
  Platform::Label** columns[4][3] = {
      {&lblBudgetedIncome, &lblBudgetedExpense, &lblBudgetedDifference},
      {&lblActualIncome, &lblActualExpense, &lblActualDifference},
      {&lblRolloverIncome, &lblRolloverExpense, &lblRolloverDifference},
      {&lblDifferenceIncome, &lblDifferenceExpense, &lblDifferenceDifference}};
  Platform::Label** captions[6] = {&lbl1, &lbl2, &lbl3, &lbl4, &lbl5, &lbl6};
  for (int i = 0; i < 6; ++i) {
    *captions[i] = new Platform::Label(QString(), this);
    (*captions[i])->setObjectName(QStringLiteral("lbl%1").arg(i + 1));
    // The first four captions head the amount columns; the last two stand left of the second and
    // third rows. So i = 2 gives x 280, as column c = 2 has, and i = 5 gives y 62, level with r =
    // 2.
    const QRect r = i < 4 ? QRect(88 + i * 96, 4, 92, 18) : QRect(4, 42 + (i - 4) * 20, 80, 18);
    layout->Place(*captions[i], r, Platform::AnchorLT);
  }
  for (int c = 0; c < 4; ++c) {
    for (int r = 0; r < 3; ++r) {
      *columns[c][r] = new Platform::Label(QString(), this);
      (*columns[c][r])->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
      layout->Place(*columns[c][r], QRect(88 + c * 96, 22 + r * 20, 92, 18), Platform::AnchorLT);
    }
  }
}

void ccBudgetTitle::HideRollover(bool hide) {
  // lbl3 is this column's caption; the difference column is not moved into the gap.
  for (Platform::Label* l : {lblRolloverIncome, lblRolloverExpense, lblRolloverDifference, lbl3})
    l->setVisible(!hide);
}
