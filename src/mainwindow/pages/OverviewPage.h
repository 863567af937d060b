// OverviewPage: the dashboard's upper area, a viewport over a taller container of the period's
// figures and expenses chart that scrolls with a scroll bar and the mouse wheel, and the period
// button above it, and the bills-due and budget cards below them.
#pragma once

#include <optional>

#include "entities/budgets/BudgetDrillDown.h"
#include "entities/budgets/BudgetEngine.h"
#include "mainwindow/overview/OverviewFigures.h"
#include "mainwindow/pages/MainWindowPage.h"
#include "mainwindow/pages/OverviewPageLayout.h"
#include "platform/charts/PieChart.h"
#include "platform/shapes/Shapes.h"
#include "reports/CashFlowSummary.h"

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

// The expenses pie's canvas: it reports the pointer's moves, leaving and presses to its page.
class OverviewPieCanvas : public Platform::Canvas {
  Q_OBJECT

 public:
  explicit OverviewPieCanvas(QWidget* parent = nullptr);
  std::function<void(QPoint at)> onMouseMove;
  std::function<void()> onMouseExit;
  std::function<void(QPoint at)> onMouseUp;

 protected:
  void mouseMoveEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
};

class OverviewPage : public MainWindowPage {
  Q_OBJECT

 public:
  // The container's height, 110 points taller than the canvas of the design.
  static constexpr int kContainerHeight = 426;
  // The chart title's place on the pie's canvas as designed: one line of its type.
  static constexpr int kChartTitleTop = 29;
  static constexpr int kChartTitleHeight = 25;
  // The least type of the pie's labels, in picture pixels: the picture shows at half its size,
  // so 16 is 8 pixels on the screen, capitals some 6 high, one step under the designed 18 and
  // the least at which this bold type's letters stay apart; smaller, a label no longer reads
  // and is better shortened or left to its tooltip.
  static constexpr int kLeastPieFontSize = 16;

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

  // The cash-flow panel inside the container.
  Platform::Label* lblIncomeSmall = nullptr;
  Platform::Label* lblIncome = nullptr;
  Platform::Label* lblExpenseSmall = nullptr;
  Platform::Label* lblExpense = nullptr;
  Platform::Label* lblDifferenceSmall = nullptr;
  Platform::Label* lblDifference = nullptr;
  MyBevelButton* btnChooseAccounts = nullptr;
  MyBevelButton* btnChooseCategories = nullptr;
  OverviewPieCanvas* cnvExpense = nullptr;
  Platform::Label* lblExpensesByCategory = nullptr;
  // In the pie's place while the period holds no spending, so an empty chart says why.
  Platform::Label* lblNoExpenses = nullptr;

  // What the last refresh read and computed, kept for the fill, the chart and the drill-downs.
  Overview::Selection mSelection;
  QDate mStart, mEnd;
  Overview::CashFlowFigures mCashFlow;
  std::optional<Platform::Currency> mNetWorth;  // nothing: beyond the money type
  std::vector<Overview::ExpenseSlice> mSlices;
  // What the kept totals were read for: the file, its change stamp, the period and grouping.
  struct TotalsOf {
    const void* file = nullptr;
    std::pair<qint64, qint64> stamp;
    QDate start, end;
    qint64 grouping = -1;
    bool operator==(const TotalsOf&) const = default;
  };
  std::optional<TotalsOf> mTotalsOf;
  Charts::PieChart mPie;
  std::optional<int> mHoverSector;
  Budgets::BudgetResult mBudget;
  std::vector<Budgets::BudgetRow> mBudgetRows;
  Platform::Currency mBillsDue;
  // The pie's sectors: the slices shown one each, then those gathered as "Other".
  QList<int> mPieSingles, mPieOther;
  // The request the last drill-down or report command made.
  std::optional<Reporting::SummaryRequest> mLastRequest;
  std::optional<Budgets::BudgetDrillDown> mLastDrillDown;
  // The period button's whole caption; the button may show it shortened.
  QString mPeriodCaption;

  // Reads the choices, the period, the amounts, the chart and the net worth. With `keptTotals`
  // the chart's totals and the period's amounts of the last refresh are drawn again where
  // nothing of the file, the period or the grouping has changed since (a change of the
  // window's size, say); otherwise, and always without it, they are read again.
  void RefreshOverviewPage(bool keptTotals);
  // Writes everything that depends on the period and the current budget: the period caption,
  // the bills due, the budget list and what is left, the headings and their colours.
  void PopulateOverviewPage();
  // Both, in that order, on every main window showing the overview.
  static void RefreshEveryOverview();

  void lblExpensesByCategory_MouseUp();
  void GenerateReport();
  void btnChooseAccounts_Action();
  void btnChooseCategories_Action();
  void lblBudgetSmall_MouseUp();
  bool lstBudget_MouseDown(int x, int y);
  // A press on a budget row and Return on the selected one open its detail alike.
  void lstBudget_OpenRow(int row);
  bool lstBudget_KeyDown(const QString& key);
  void cnvExpense_Paint(QPainter& g);
  // The part of the pie's canvas the page shows unscrolled, clear of the scroll bar and the
  // frame; the pie is drawn to it so no label lies where the user cannot see it.
  QSize PieArea() const;
  // Draws the pie of the kept slices for the current area.
  void DrawPie();
  // The chart's title as wide as the part of its canvas the page shows, centred over the pie:
  // whole on one line where it fits, else on two, the pie giving up the second line's height.
  // The pie is drawn again when its area changes with it.
  void LayOutChartTitle();
  // The no-expenses text over the pie's area, under the title.
  void LayOutNoExpenses();
  // The title, its menu mark included, as the grouping names it.
  QString mChartTitle;
  // The width of the part of the pie's canvas the page shows.
  int PieWidth() const;
  // The pie sits under its heading: where its picture starts on the canvas, and the sector
  // under a point of the canvas.
  int PieTop() const;
  std::optional<int> PieSectorAt(QPoint canvasPoint) const;
  void cnvExpense_MouseMove(QPoint at);
  void cnvExpense_MouseUp(QPoint at);
  // The categories (or payees) and period the report of a pie sector covers.
  Reporting::SummaryRequest SectorRequest(int sector) const;
  // The overview's period over its counted accounts, categories and payees.
  Reporting::SummaryRequest PeriodRequest() const;

  void BuildCards();
  void BuildCashFlowPanel();
  void btnOverviewPeriod_Action();
  void btnOverviewPeriod_Open();
  // Shows the period's caption whole: the button widens to the left as far as the canvas's left
  // edge, and only a row too narrow even then shortens the caption in the middle with "…".
  void ShowPeriodCaption(const QString& caption);
  void FitPeriodButton();
  bool cnvOverview_MouseWheel(int x, int y, int deltaX, int deltaY);
  void cnvOverview_Paint(QPainter& g);
  void OverviewContainerControl1_Paint(QPainter& g);
  void scrollOverview_ValueChanged();

  // Sizes the viewport to the page area (half of its height less 40, at most 426, grown for its
  // choosers from the cards' blank rows and rows beyond their lists' few: Overview::ShareHeight),
  // shows the scroll bar while the viewport is lower than the container's contents, and shares
  // the rest of the page between the bills-due and budget cards below it.
  void ResizeOverviewScreen();
  // A card's height without its list's rows, the rows' height and the rows the list holds.
  static Overview::CardRoom CardRoom(const QWidget* card, const CustomListBox* list);
  // Lays the cash-flow figures out for a viewport shownHeight high (Overview::LayOutFigures).
  void PlaceFigures(int shownHeight);
  // The chart's canvas beside the figures as wide as ChartLeft gives it, and the pie drawn
  // again where its area changed.
  void PlaceChart();
  // The larger of the two choosers' sizes, which the column keeps room for.
  QSize ChooserSize() const;
  // Sizes the bills-due and budget cards under the canvas, side by side or one over the other
  // (Overview::LayOutCards).
  void PlaceCards();
  // The page's own scroll bar, shown while the cards stand one over the other below its foot
  // (Overview::PageScrollRange), and how far the page is scrolled down.
  QScrollBar* scrollPage = nullptr;
  int mPageOffset = 0;
  // While the page lays its controls out unscrolled.
  bool mPlacingPage = false;
  // Scrolls the page's controls up by `offset`, kept within the range the cards need.
  void ScrollPageTo(int offset);
  // Lays the page's controls out where they stand unscrolled, and back where the scroll has
  // them: code that places a control by the page's layout reads and writes unscrolled places.
  void UnscrollPage();
  void RescrollPage();
  // Scrolls the page so that `control`, on it, shows whole where the page has room for it.
  void ScrollPageToShow(const QWidget* control);
  // The cards' amounts in the largest text that shows them whole (Overview::FittingTextSize).
  void FitCardAmounts();
  // Keeps the heading and the net worth apart in their row (Overview::LayOutHeadingRow).
  void PlaceHeadingRow();
  // The heading's whole text and the text it last showed for it.
  QString mHeadingText, mHeadingShown;
  QRect mWorthDesign;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  bool event(QEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
};
