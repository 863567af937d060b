// OverviewPage: the dashboard's upper area, a viewport over a taller container of the period's
// figures and expenses chart that scrolls with a scroll bar and the mouse wheel, and the period
// button above it, and the bills-due and budget cards below them.
#pragma once

#include "mainwindow/pages/MainWindowPage.h"

class MyBevelButton;
class QPainter;
class QScrollBar;
class CustomListBox;
namespace Platform {
class Canvas;
class Label;
}  // namespace Platform

// The overview's container of figures and the expenses chart. The overview pane fills it; it
// raises Paint to its window after painting its background.
class OverviewContainerControl : public QWidget {
  Q_OBJECT

 public:
  explicit OverviewContainerControl(QWidget* parent = nullptr);
  bool HasBackgroundColor = false;
  QColor BackgroundColor = QColor(QRgb(0xFFFFFF));
  std::function<void(QPainter& g)> onPaint;

 protected:
  void paintEvent(QPaintEvent* event) override;
};

class OverviewPage : public MainWindowPage {
  Q_OBJECT

 public:
  // The container's height, 110 points taller than the canvas of the design.
  static constexpr int kContainerHeight = 426;

  OverviewPage(MainWindow* window, QWidget* parent);
  void Build() override;

  MyBevelButton* btnOverviewPeriod = nullptr;
  Platform::Canvas* cnvOverview = nullptr;
  OverviewContainerControl* OverviewContainerControl1 = nullptr;
  QScrollBar* scrollOverview = nullptr;
  // The cards: the bills due with their list, and the budget with its list. Their handlers are
  // the window's, which knows them by the same names.
  Platform::Canvas* cnvBillsDue = nullptr;
  Platform::Label* lblBillsDue = nullptr;
  CustomListBox* lstReminders = nullptr;
  Platform::Label* lblBillsDueSmall = nullptr;
  Platform::Canvas* cnvBudget = nullptr;
  CustomListBox* lstBudget = nullptr;
  Platform::Label* lblBudgetLeft = nullptr;
  Platform::Label* lblBudgetSmall = nullptr;

  void BuildCards();
  void btnOverviewPeriod_Action();
  void btnOverviewPeriod_Open();
  bool cnvOverview_MouseWheel(int x, int y, int deltaX, int deltaY);
  void cnvOverview_Paint(QPainter& g);
  void OverviewContainerControl1_Paint(QPainter& g);
  void scrollOverview_ValueChanged();

  // Sizes the viewport to the page area (half of its height less 40, at most 426), shows the
  // scroll bar while the viewport is lower than the container's contents, and shares the rest
  // of the page between the bills-due and budget cards below it.
  void ResizeOverviewScreen();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
};
