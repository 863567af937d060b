// ReportsPage: the option row (report type and period choosers, Customize, Generate report and
// Reset) and below it the report panel of four pages: the prompt, the summary preview, the chart
// and the detail preview, each output page with Save, Print, Export and Email in the same four
// places and a Back button where a drill-down brought the user. The filters the report covers
// are the window's ReportFilterState.
//
// Every handler acts on this page's own window, never on the application's current one, so
// two workspaces on one file never act on each other's reports.
#pragma once

#include <QDate>
#include <QImage>
#include <array>
#include <vector>

#include "mainwindow/pages/MainWindowPage.h"
#include "mainwindow/pages/ReportFilterState.h"
#include "mainwindow/pages/ReportsRowRoom.h"
#include "reports/CashFlowSummary.h"
#include "reports/ReportCharts.h"
#include "reports/ReportPeriods.h"
#include "reports/ReportRequest.h"

class AmpersandSafeLabel;
class ColonLabel;
class MyBevelButton;
class QComboBox;
class QPainter;
class QStackedWidget;
namespace Platform {
class Canvas;
class Label;
class Rectangle;
class Timer;
}  // namespace Platform
namespace ReportKit {
class GroupItem;
class Item;
class PreviewCC;
}  // namespace ReportKit

class ReportsPage : public MainWindowPage {
  Q_OBJECT

 public:
  // ReportPanel's values.
  enum PanelPage { kPromptPanel = 0, kSummaryPanel = 1, kChartPanel = 2, kDetailPanel = 3 };

  ReportsPage(MainWindow* window, QWidget* parent);
  void Build() override;

  ReportFilterState& Filters();

  // ---- The option row, in creation order ----
  QComboBox* ReportTypePopup = nullptr;
  ColonLabel* ReportTypeLabel = nullptr;
  ColonLabel* TimePeriodLabel = nullptr;
  QComboBox* ReportPeriodPopup = nullptr;
  MyBevelButton* btnGenerateReport = nullptr;
  QStackedWidget* ReportPanel = nullptr;
  MyBevelButton* btnCustomizeReport = nullptr;
  MyBevelButton* btnResetReport = nullptr;

  // ---- The report panel's pages ----
  ReportKit::PreviewCC* DetailPreviewCC = nullptr;
  MyBevelButton* ReportBackButton = nullptr;
  MyBevelButton* btnSaveReport3 = nullptr;
  MyBevelButton* btnExportReport3 = nullptr;
  MyBevelButton* btnPrintReport3 = nullptr;
  MyBevelButton* btnEmailReport3 = nullptr;
  Platform::Rectangle* Rectangle1 = nullptr;
  Platform::Canvas* ReportChartCanvas = nullptr;
  AmpersandSafeLabel* ExpensesChartLabel = nullptr;
  Platform::Label* ExpensesChartDateLabel = nullptr;
  Platform::Label* ExpensesChartTotalLabel = nullptr;
  Platform::Label* ExpensesChartTotalLabel2 = nullptr;
  Platform::Label* ExpensesChartTotalLabel3 = nullptr;
  MyBevelButton* btnSaveReport2 = nullptr;
  MyBevelButton* btnPrintReport2 = nullptr;
  MyBevelButton* btnEmailReport2 = nullptr;
  MyBevelButton* btnExportReport2 = nullptr;
  Platform::Rectangle* Rectangle2 = nullptr;
  Platform::Label* lblGenerateReport = nullptr;
  ReportKit::PreviewCC* SummaryPreviewCC = nullptr;
  MyBevelButton* btnSaveReport = nullptr;
  MyBevelButton* btnPrintReport = nullptr;
  MyBevelButton* btnExportReport = nullptr;
  MyBevelButton* btnEmailReport = nullptr;
  MyBevelButton* ReportBackButton2 = nullptr;
  // Loads a saved report chosen in the type chooser once the chooser's change has ended.
  Platform::Timer* LoadSavedReportTimer = nullptr;

  // ---- State ----
  bool mBackToBudget = false;
  bool mBackToOverview = false;
  bool mBackToOverview2 = false;
  // The chart of the report last generated; null while none is held.
  QImage mReportChartPic;
  // The type of the report last generated; -1 before the first and once it is taken off.
  int mReportType = -1;
  // The request of the report last generated (its categories as checked, transfers included),
  // for redraws, drill-down, saving and e-mail; type -1 before the first.
  Reporting::ReportRequest mReport;
  // The request of the summary or date comparison last started in the summary preview, whoever
  // started it, for the drill-down of its rows.
  Reporting::SummaryRequest mSummaryShown;
  bool mSummaryShownIsComparison = false;
  // The chart state of this page: the pie's figures, ids, shapes and titles, and the net-worth
  // series, so a redraw in one window never draws another's.
  Reporting::ExpensesChartState mReportPie;
  Reporting::NetWorthChartState mNetWorth;
  // The net-worth chart with the pointer's track line; null until the pointer was on the plot.
  QImage mReportChartHover;
  // The sector title the chart's tooltip shows; empty while none is shown.
  QString mLastChartTooltipText;
  QString mReportName;
  // Guards raised around code that presses or selects on the page.
  bool mDontResetReportPage = false;
  // Whether the page has been shown since the window was made: its first showing starts its
  // choices, every later one keeps them.
  bool mShownBefore = false;
  bool mDontResetReportName = false;
  bool mNoCustomDateRangePopup = false;
  // The saved report chosen in the type chooser.
  QString TimerSavedReportName;
  qint64 TimerSavedReportID = -1;
  // The dates of the custom periods, kept for the report and offered again next time.
  QDate mCustomStart, mCustomEnd, mCustomStart2, mCustomEnd2;

  // ---- The option row's handlers ----
  void ReportTypePopup_Open();
  void ReportTypePopup_Change();
  bool ReportTypePopup_MouseDown(int x, int y);
  void ReportPeriodPopup_Open();
  void ReportPeriodPopup_Change();
  bool ReportPeriodPopup_MouseDown(int x, int y);
  void btnGenerateReport_Open();
  void btnGenerateReport_Action();
  void btnCustomizeReport_Open();
  void btnCustomizeReport_Action();
  void btnResetReport_Open();
  void btnResetReport_Action();

  // ---- The report panel's handlers ----
  void ReportChartCanvas_Paint(QPainter& g);
  bool ReportChartCanvas_MouseDown(int x, int y);
  void ReportChartCanvas_MouseMove(int x, int y);
  void ReportChartCanvas_MouseUp(int x, int y);
  void ReportChartCanvas_MouseExit();
  void btnSaveReport_Action();
  void btnSaveReport2_Action();
  void btnPrintReport_Action();
  void btnPrintReport2_Action();
  void btnPrintReport3_Action();
  void btnExportReport_Action();
  void btnExportReport2_Action();
  void btnExportReport3_Action();
  void btnExportReport_Open();
  void btnExportReport2_Open();
  void btnExportReport3_Open();
  void btnEmailReport_Action();
  void btnEmailReport2_Action();
  void btnEmailReport3_Action();
  void btnEmailReport_Open();
  void btnEmailReport2_Open();
  void btnEmailReport3_Open();
  void ReportBackButton_Action();
  void ReportBackButton_Open();
  void ReportBackButton2_Action();
  void ReportBackButton2_Open();
  void SummaryPreviewCC_ObjectSelected(ReportKit::Item* item, ReportKit::GroupItem* group);
  void SummaryPreviewCC_Paint(QPainter& g);
  void SummaryPreviewCC_ReportDone();
  void DetailPreviewCC_ObjectSelected(ReportKit::Item* item, ReportKit::GroupItem* group);
  void DetailPreviewCC_Paint(QPainter& g);
  void DetailPreviewCC_ReportDone();

  // ---- Operations other parts of the window call ----
  // Hides the filter lists; the filter state has none on screen, so there is nothing to hide.
  void CloseReportPopups();
  // The report periods: the comparison set, the as-of set or the full set; the period chosen
  // before is chosen again without asking for dates.
  void PopulateReportPeriods(bool comparison, bool asOf);
  // The saved reports of the data file behind a separator in the type chooser.
  void PopulateSavedReportList();
  // Asks for the dates of a custom period just chosen.
  void HandleChange();
  void LoadSavedReport();
  // The reports page was shown: the four filter lists refilled from the open data file, then,
  // without a saved report, the options and filters back to their start while the report last
  // shown stays on screen.
  void PageShown(qint64 savedReportId);
  // keepChecks: the choices made in the lists stay (Refill); otherwise every row unchecked.
  void RefillFilterLists(bool keepChecks = false);
  // The report type code and period code chosen, or -1.
  int SelectedReportType() const;
  int SelectedPeriod() const;
  // The account of a transaction a detail report shows, for its drill-down; -1 when unknown.
  static qint64 AccountOfTransaction(qint64 transactionId);

  // The output buttons of a text report or chart just generated, the back buttons hidden and
  // the drill-down flags cleared.
  void ShowGeneratedState();
  // The common end of a report just built: the views' pointers, the page that shows it with
  // its scroll bars at the top, and the request kept as the page's last report.
  void ShowReportDone(const Reporting::ReportRequest& request);
  // The panel page that shows a report of the type.
  static int PanelForType(int type);

  // The request Generate makes of the page's choices: the filters, the period's date ranges
  // (a date comparison over a custom range split into its months), the stored custom dates
  // and the report name.
  Reporting::ReportRequest GatherRequest() const;
  // Builds the report of the request under the page's report name (transfers left out of its
  // categories when it asks so) and shows it as the page's report; false when it was not built.
  bool GenerateReport(Reporting::ReportRequest request);
  // The custom dates the period chooser stored.
  Reporting::StoredReportDates StoredDates() const;

  // The report builders: builds the report of the request into the page's previews or chart;
  // answers false when it was not built. Until one is set, Generate report says that reports
  // are not available yet.
  using ReportBuilder = std::function<bool(ReportsPage& page, const Reporting::ReportRequest&)>;
  static void SetReportBuilder(ReportBuilder builder);
  // The customize window: edits the filter state handed to it (the enabled flags say which
  // filters apply) and answers true when the user confirmed.
  using CustomizeWindow =
      std::function<bool(ReportsPage& page, ReportFilterState& state, bool onlyOneAccount)>;
  static void SetCustomizeWindow(CustomizeWindow window);
  // Start the income and expense detail or summary of a request on its worker, into the
  // detail or the summary preview.
  using ReportStarter =
      std::function<bool(ReportsPage& page, const Reporting::SummaryRequest& request)>;
  static void SetDrillDownReports(ReportStarter detail, ReportStarter summary);
  // Draws the chart of the report shown again at the chart canvas's current size: the pie
  // from its figures computed afresh, the net-worth trend from the series it kept.
  using ChartRedrawer = std::function<void(ReportsPage& page)>;
  static void SetChartRedrawer(ChartRedrawer redrawer);
  // After the canvas changed size: the chart page's chart drawn again for it (once set) and
  // shown at once; any other panel keeps its chart as it was.
  void RedrawChart();

  // A drill-down from another page (a budget row, the overview): this page shown with the
  // detail (or the summary) of the request in its preview and its Back button; the caller sets
  // the flag Back reads. False when the report did not start (the user was told).
  bool ShowDrillDownDetail(const Reporting::SummaryRequest& request);
  bool ShowDrillDownSummary(const Reporting::SummaryRequest& request);
  // A summary row's drill-down: the detail of the request started in the detail preview, which
  // is shown with its Back button; the back flags stay as they are. False when it did not start.
  bool ShowRowDetail(const Reporting::SummaryRequest& request);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  bool event(QEvent* event) override;

 private:
  bool mChartClaimed = false;
  // The option row's and the panel's tops in the design, from the type chooser's: a row fitted
  // on two lines moves them, and every fit starts again from these.
  std::array<int, 6> mRowTops{};
  int mPanelTop = 0;
  // Keeps the option row whole on a page narrower than the design (a wider sidebar) or with
  // captions longer than their buttons: the buttons take a line of their own below the choosers
  // where the panel has the height (ReportsRowRoom::FitOptionRows), each line giving way after.
  void fitOptionRow();
  // Keeps a preview's page text whole ("Page 1 of N") beside its output buttons: they stand
  // as designed while the toolbar has that room beside them, else as wide as their captions.
  void fitOutputRow(ReportKit::PreviewCC* preview);
  // The chart's output buttons by the same rule, in the chart panel's width.
  void fitChartOutputRow();
  // The output buttons' places fitted to a row of width beside a toolbar that keeps
  // pageTextToolbar where it can and leastToolbar at its least.
  ReportsRowRoom::FittedOutputs fitOutputPlaces(
      const std::vector<std::vector<MyBevelButton*>>& places, int width, int pageTextToolbar,
      int leastToolbar);
  // The drill-downs' one path: the detail (or the summary) started, its panel and Back shown.
  bool showDrillDown(bool detail, const Reporting::SummaryRequest& request);
  void showChoicesOf(int type, const QStringList& ranges);
  // Generate refused with the message; the report of another type than the one chosen goes
  // from the panel first.
  void refused(int type, const QString& message);
  // The prompt in the panel: no report, chart or output button left of the report shown.
  void clearShownReport();
  void buildOptionRow();
  void buildPanel();
  void exportMenu(QWidget* under, bool chart);
  void emailMenu(QWidget* under, bool noSpreadsheet);
  QList<MyBevelButton*> outputButtons() const;
};
