// The reports page's option row and its handlers: the type and period choosers, Customize,
// Generate report and Reset, and the saved reports in the type chooser.
#include "mainwindow/pages/ReportsPage.h"

#include <QComboBox>
#include <QMouseEvent>
#include <QStyleOptionComboBox>
#include <QStackedWidget>
#include <algorithm>
#include <array>

#include "app/App.h"
#include "app/menus/MenuWindows.h"
#include "core/strings/Strings.h"
#include "data/CWDatabase.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/pages/ReportsRowRoom.h"
#include "platform/anchors/RowRoom.h"
#include "platform/prompts/Prompts.h"
#include "platform/reportkit/Preview.h"
#include "platform/services/Clock.h"
#include "platform/shapes/Shapes.h"
#include "platform/sqlite/RecordSet.h"
#include "platform/timer/Timer.h"
#include "ui/Choosers.h"
#include "ui/DatePrompts.h"
#include "ui/DateTexts.h"
#include "ui/PageCodes.h"
#include "ui/WindowOpening.h"
#include "ui/controls/ElidingPopupMenu.h"
#include "ui/controls/Labels.h"
#include "ui/controls/MyBevelButton.h"

using namespace Platform;

namespace {

ReportsPage::ChartRedrawer& chartRedrawer() {
  static ReportsPage::ChartRedrawer redrawer;
  return redrawer;
}

ReportsPage::ReportBuilder& reportBuilder() {
  static ReportsPage::ReportBuilder builder;
  return builder;
}

ReportsPage::CustomizeWindow& customizeWindow() {
  static ReportsPage::CustomizeWindow window;
  return window;
}

ReportsPage::ReportStarter& detailReportStarter() {
  static ReportsPage::ReportStarter starter;
  return starter;
}

ReportsPage::ReportStarter& summaryReportStarter() {
  static ReportsPage::ReportStarter starter;
  return starter;
}

// The report period codes of the period chooser.
enum PeriodCode : int {
  kThisMonth = 0,
  kLastMonth = 1,
  kLast3Months = 2,
  kLast6Months = 3,
  kLast9Months = 4,
  kLast12Months = 5,
  kCustomDateRange = 6,
  kYearToDate = 7,
  kLastYear = 8,
  kToday = 9,
  kCustomDay = 10,
  kThisYear = 11,
  kTwoDateRanges = 12,
  kThisWeek = 13,
  kLastWeek = 14,
};

// The width a menu needs to show its current text whole.
int menuWidthNeeded(const QComboBox& menu) {
  QStyleOptionComboBox option;
  option.initFrom(&menu);
  option.currentText = menu.currentText();
  const QSize text(menu.fontMetrics().horizontalAdvance(option.currentText) + 2, menu.height());
  return menu.style()->sizeFromContents(QStyle::CT_ComboBox, &option, text, &menu).width();
}

// The least a menu of the row shows its text in: its arrow and frame, and its text's first three
// letters and "…".
int menuLeast(const QComboBox& menu) {
  const QString start = menu.currentText().left(3) + QChar(0x2026);
  return menuWidthNeeded(menu) - menu.fontMetrics().horizontalAdvance(menu.currentText()) +
         menu.fontMetrics().horizontalAdvance(start);
}

// A choice button of the option row: focusable, plain caption unless bold.
MyBevelButton* optionButton(const QString& caption, const char* name, bool bold) {
  MyBevelButton* b = Pages::CommandButton(caption, name);
  b->setFocusPolicy(Qt::StrongFocus);
  if (!bold) {
    QObject::connect(b, &MyBevelButton::Open, b, [b] {
      QFont f = b->font();
      f.setBold(false);
      b->setFont(f);
    });
  }
  return b;
}

QList<QPair<qint64, QString>> budgetsOfFile(Data::CWDatabase& db) {
  QList<QPair<qint64, QString>> budgets;
  auto rs = db.SQLSelectSafe(QStringLiteral("SELECT ID, Name FROM Budgets ORDER BY UPPER(Name)"));
  for (; !rs->AfterLastRow(); rs->MoveNext())
    budgets.append({rs->Field(QStringLiteral("ID")).IntegerValue(),
                    rs->Field(QStringLiteral("Name")).StringValue()});
  rs->Close();
  return budgets;
}

}  // namespace

void ReportsPage::SetReportBuilder(ReportBuilder builder) { reportBuilder() = std::move(builder); }

void ReportsPage::SetChartRedrawer(ChartRedrawer redrawer) {
  chartRedrawer() = std::move(redrawer);
}

void ReportsPage::RedrawChart() {
  // Only a chart shown is drawn again: a redraw never brings back one that was cleared.
  if (ReportPanel->currentIndex() != kChartPanel || mReportChartPic.isNull()) return;
  if ((mReportType == Reports::kExpensesChart || mReportType == Reports::kNetWorthTrendChart) &&
      chartRedrawer()) {
    // The new chart has no track line until the pointer moves over it again.
    mReportChartHover = QImage();
    chartRedrawer()(*this);
  }
  ReportChartCanvas->repaint();
}

void ReportsPage::SetDrillDownReports(ReportStarter detail, ReportStarter summary) {
  detailReportStarter() = std::move(detail);
  summaryReportStarter() = std::move(summary);
}

bool ReportsPage::ShowDrillDownDetail(const Reporting::SummaryRequest& request) {
  return showDrillDown(true, request);
}

bool ReportsPage::ShowDrillDownSummary(const Reporting::SummaryRequest& request) {
  return showDrillDown(false, request);
}

bool ReportsPage::showDrillDown(bool detail, const Reporting::SummaryRequest& request) {
  const ReportStarter& start = detail ? detailReportStarter() : summaryReportStarter();
  if (!start) {
    Menus::ReportNotAvailable(detail ? Strings::kIncomeVsExpenseDetail()
                                     : Strings::kIncomeVsExpenseSummary());
    return false;
  }
  Window()->SwitchPage(PageNavigation::kReports, -1, -1, false);
  UI::WaitCursorScope wait;
  if (!start(*this, request)) return false;
  ReportKit::PreviewCC* preview = detail ? DetailPreviewCC : SummaryPreviewCC;
  preview->ctlViewer->viewport()->setCursor(Qt::PointingHandCursor);
  preview->vScroll->setValue(0);
  preview->hScroll->setValue(0);
  ReportPanel->setCurrentIndex(detail ? kDetailPanel : kSummaryPanel);
  (detail ? ReportBackButton : ReportBackButton2)->show();
  (detail ? btnSaveReport3 : btnSaveReport)->hide();
  const std::array<MyBevelButton*, 3> shown =
      detail ? std::array{btnPrintReport3, btnEmailReport3, btnExportReport3}
             : std::array{btnPrintReport, btnEmailReport, btnExportReport};
  for (MyBevelButton* b : shown) b->show();
  mReportType = int(detail ? Reports::kIncomeVsExpenseDetail : Reports::kIncomeVsExpenseSummary);
  showChoicesOf(mReportType, request.dateRanges);
  return true;
}

// The bar above a report opened from another page names that report and its period: the
// period entry whose ranges are the report's, else the custom range holding its dates. Set
// quietly, so nothing is rebuilt and no date window opens.
void ReportsPage::showChoicesOf(int type, const QStringList& ranges) {
  if (const int index = ReportTypePopup->findData(type); index >= 0) {
    const QSignalBlocker quiet(ReportTypePopup);
    ReportTypePopup->setCurrentIndex(index);
  }
  // The row is fitted to the new texts, as a change by the user fits it.
  fitOptionRow();
  if (ranges.size() != 1) return;
  const auto [first, last] = Reporting::SplitDateRange(ranges.front());
  if (!first.isValid() || !last.isValid()) return;
  const QDate today = Platform::Clock::now().date();
  int index = -1;
  for (int i = 0; i < ReportPeriodPopup->count() && index < 0; ++i) {
    const int code = ReportPeriodPopup->itemData(i).toInt();
    if (code != kCustomDateRange && Reporting::DateRangesForPeriod(code, today, {}) == ranges)
      index = i;
  }
  if (index < 0) {
    index = ReportPeriodPopup->findData(int(kCustomDateRange));
    if (index < 0) return;
    mCustomStart = first;
    mCustomEnd = last;
  }
  {
    const QSignalBlocker quiet(ReportPeriodPopup);
    ReportPeriodPopup->setCurrentIndex(index);
  }
  fitOptionRow();
}

bool ReportsPage::ShowRowDetail(const Reporting::SummaryRequest& request) {
  if (!detailReportStarter() || !detailReportStarter()(*this, request)) return false;
  DetailPreviewCC->vScroll->setValue(0);
  DetailPreviewCC->hScroll->setValue(0);
  ReportPanel->setCurrentIndex(kDetailPanel);
  ReportBackButton->show();
  return true;
}

void ReportsPage::SetCustomizeWindow(CustomizeWindow window) {
  customizeWindow() = std::move(window);
}

ReportsPage::ReportsPage(MainWindow* window, QWidget* parent) : MainWindowPage(window, 2, parent) {}

ReportFilterState& ReportsPage::Filters() { return Window()->ReportFilters; }

void ReportsPage::Build() {
  buildOptionRow();
  buildPanel();
  LoadSavedReportTimer = new Timer(this, 1);
  LoadSavedReportTimer->setObjectName(QStringLiteral("LoadSavedReportTimer"));
  LoadSavedReportTimer->onAction = [this](Timer*) { LoadSavedReport(); };
}

void ReportsPage::buildOptionRow() {
  ReportTypePopup = new ElidingPopupMenu();
  ReportTypePopup->setObjectName(QStringLiteral("ReportTypePopup"));
  Place(ReportTypePopup, QRect(281, 162, 235, 20), AnchorLT);
  ReportTypeLabel = new ColonLabel(Strings::kReport());
  ReportTypeLabel->setObjectName(QStringLiteral("ReportTypeLabel"));
  ReportTypeLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  Place(ReportTypeLabel, QRect(230, 161, 46, 20), AnchorLT);
  TimePeriodLabel = new ColonLabel(Strings::kPeriod());
  TimePeriodLabel->setObjectName(QStringLiteral("TimePeriodLabel"));
  TimePeriodLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  Place(TimePeriodLabel, QRect(520, 161, 70, 20), AnchorLT);
  ReportPeriodPopup = new ElidingPopupMenu();
  ReportPeriodPopup->setObjectName(QStringLiteral("ReportPeriodPopup"));
  Place(ReportPeriodPopup, QRect(595, 162, 160, 20), AnchorLT);
  for (QComboBox* popup : {ReportTypePopup, ReportPeriodPopup}) {
    popup->setFocusPolicy(Qt::StrongFocus);
    popup->installEventFilter(this);
  }

  // The design puts Reset at 1102, past the right edge of the 1110-point window; the three
  // buttons share the row's end instead, so all three show at the design width.
  // Made in the row's order: a row that gave way before the page had its size stands its
  // buttons at one place, where the keys take them in the order they were made.
  btnCustomizeReport = optionButton(Strings::kCustomize(), "btnCustomizeReport", false);
  Place(btnCustomizeReport, QRect(762, 162, 104, 22), AnchorLT);
  connect(btnCustomizeReport, &MyBevelButton::Open, this, &ReportsPage::btnCustomizeReport_Open);
  connect(btnCustomizeReport, &MyBevelButton::Action, this,
          &ReportsPage::btnCustomizeReport_Action);
  btnGenerateReport = optionButton(Strings::kGenerateReport(), "btnGenerateReport", true);
  Place(btnGenerateReport, QRect(871, 162, 140, 22), AnchorLT);
  connect(btnGenerateReport, &MyBevelButton::Open, this, &ReportsPage::btnGenerateReport_Open);
  connect(btnGenerateReport, &MyBevelButton::Action, this, &ReportsPage::btnGenerateReport_Action);
  ReportPanel = new QStackedWidget();
  ReportPanel->setObjectName(QStringLiteral("ReportPanel"));
  Place(ReportPanel, QRect(230, 199, 866, 531), AnchorAll);
  btnResetReport = optionButton(Strings::kReset(), "btnResetReport", false);
  Place(btnResetReport, QRect(1016, 162, 80, 22), AnchorLT);
  connect(btnResetReport, &MyBevelButton::Open, this, &ReportsPage::btnResetReport_Open);
  connect(btnResetReport, &MyBevelButton::Action, this, &ReportsPage::btnResetReport_Action);

  const std::array<QWidget*, 6> row = {ReportTypePopup,    TimePeriodLabel,   ReportPeriodPopup,
                                       btnCustomizeReport, btnGenerateReport, btnResetReport};
  const int top = Layout()->DesignRect(ReportTypePopup).y();
  for (size_t i = 0; i < row.size(); ++i) mRowTops[i] = Layout()->DesignRect(row[i]).y() - top;
  mPanelTop = Layout()->DesignRect(ReportPanel).y() - top;

  ReportTypePopup_Open();
  ReportPeriodPopup_Open();
  connect(ReportTypePopup, &QComboBox::currentIndexChanged, this,
          &ReportsPage::ReportTypePopup_Change);
  connect(ReportPeriodPopup, &QComboBox::currentIndexChanged, this,
          &ReportsPage::ReportPeriodPopup_Change);
  // A new choice has its own text to show whole.
  for (QComboBox* popup : {ReportTypePopup, ReportPeriodPopup})
    connect(popup, &QComboBox::currentIndexChanged, this, &ReportsPage::fitOptionRow);
  // The page's layout places the row as designed; the fit corrects it each time, and only then.
  Layout()->SetAfterPlacing([this] { fitOptionRow(); });
  // The first type is chosen from the start, with its periods and subtotal kinds.
  ReportTypePopup_Change();
}

bool ReportsPage::eventFilter(QObject* watched, QEvent* event) {
  if ((watched == SummaryPreviewCC || watched == DetailPreviewCC) &&
      event->type() == QEvent::Show)
    fitOutputRow(static_cast<ReportKit::PreviewCC*>(watched));
  if (event->type() == QEvent::MouseButtonPress) {
    if (watched == ReportTypePopup) ReportTypePopup_MouseDown(0, 0);
    if (watched == ReportPeriodPopup) ReportPeriodPopup_MouseDown(0, 0);
  }
  if (watched == static_cast<QObject*>(ReportChartCanvas)) {
    bool& claimed = mChartClaimed;
    const auto at = [event] { return static_cast<QMouseEvent*>(event)->position().toPoint(); };
    switch (event->type()) {
      case QEvent::MouseButtonPress:
        claimed = ReportChartCanvas_MouseDown(at().x(), at().y());
        return claimed;
      case QEvent::MouseMove:
        ReportChartCanvas_MouseMove(at().x(), at().y());
        break;
      case QEvent::MouseButtonRelease:
        if (claimed) ReportChartCanvas_MouseUp(at().x(), at().y());
        claimed = false;
        break;
      case QEvent::Leave:
        ReportChartCanvas_MouseExit();
        break;
      default:
        break;
    }
  }
  return MainWindowPage::eventFilter(watched, event);
}

int ReportsPage::SelectedReportType() const {
  const QVariant tag = ReportTypePopup->currentData();
  return tag.isValid() && ReportTypePopup->currentIndex() < Reports::BuiltInReportTypes().size()
             ? tag.toInt()
             : -1;
}

int ReportsPage::SelectedPeriod() const {
  const QVariant tag = ReportPeriodPopup->currentData();
  return tag.isValid() ? tag.toInt() : -1;
}

// ---- The type chooser -----------------------------------------------------------------------

bool ReportsPage::event(QEvent* event) {
  // The row is fitted as the layout places it (see Build); a page shown again may have been
  // given new texts while hidden.
  const bool handled = MainWindowPage::event(event);
  if (event->type() == QEvent::Show) fitOptionRow();
  return handled;
}

void ReportsPage::fitOptionRow() {
  if (!btnResetReport || !ReportPanel) return;
  // Every place is worked out from the design's place at this size, so a second pass (the
  // layout may or may not have run before it) gives the same row.
  const auto designed = [this](QWidget* w) { return Layout()->GeometryAt(w, size()); };
  // The row in its order as a row gives way (Platform::RowRoom): the menus' and buttons'
  // captions their texts (down to their first letters and "…", so that no button leaves a row
  // with room for it so), the label's whole; the design's widths beyond them their padding; the
  // gaps the design's.
  using Platform::RowRoom::Control;
  const auto button = [](const MyBevelButton* b, int design, int gap) {
    const QString whole = ReportsRowRoom::WholeCaptionOf(*b);
    const QFontMetrics metrics = b->fontMetrics();
    constexpr int kEnds = 12;
    return ReportsRowRoom::Button(metrics.horizontalAdvance(whole),
                                  metrics.horizontalAdvance(ReportsRowRoom::LeastCaption(whole)),
                                  kEnds, design, gap);
  };
  const auto menu = [](const QComboBox* m, int design, int gap) {
    const int need = menuWidthNeeded(*m);
    return Control{need, std::min(need, menuLeast(*m)), 0, std::max(0, design - need), gap};
  };
  const int labelNeed = TimePeriodLabel->sizeHint().width();
  const std::array<QWidget*, 6> widgets = {ReportTypePopup,    TimePeriodLabel,   ReportPeriodPopup,
                                           btnCustomizeReport, btnGenerateReport, btnResetReport};
  const std::array<Control, 6> row = {
      menu(ReportTypePopup, 235, 4),
      Control{labelNeed, labelNeed, 0, std::max(0, 70 - labelNeed), 5},
      menu(ReportPeriodPopup, 160, 7),
      button(btnCustomizeReport, 104, 5),
      button(btnGenerateReport, 140, 5),
      button(btnResetReport, 80, 0)};
  constexpr size_t kButtonsFrom = 3;
  // The type chooser never leaves the first line, so its design's top is the row's.
  const QRect type = designed(ReportTypePopup);
  const QRect panel = designed(ReportPanel);
  const int panelTop = type.y() + mPanelTop;
  const int left = type.x();
  const int secondLeft = designed(ReportTypeLabel).x();
  // The second line a button's height and a gap below the first; the panel as far below it.
  const int step = designed(btnGenerateReport).height() + 6;
  // The panel's least: its chart page's title, date and totals above and below the chart.
  constexpr int kPanelLeast = 200;
  const ReportsRowRoom::OptionRows fitted = ReportsRowRoom::FitOptionRows(
      row, kButtonsFrom, panel.right() + 1 - left, panel.right() + 1 - secondLeft,
      panel.bottom() + 1 - panelTop, step, kPanelLeast);
  // One the row has no room for at all takes none, rather than lie past the page's edge.
  int x = left;
  for (size_t i = 0; i < widgets.size(); ++i) {
    const bool second = fitted.wrapped && i >= kButtonsFrom;
    const Platform::RowRoom::Fitted& line = second ? fitted.second : fitted.first;
    const size_t at = second ? i - kButtonsFrom : i;
    if (second && at == 0) x = secondLeft;
    const QRect d = designed(widgets[i]);
    const int width = int(at) < line.shown ? line.widths[at] : 0;
    // Through the page's layout, which would put it back at its design: only the design's
    // height and the type chooser's top and left are read back above, never a fitted place.
    Layout()->SetCurrentGeometry(
        widgets[i], QRect(x, type.y() + mRowTops[i] + (second ? step : 0), width, d.height()));
    if (int(at) < line.shown) x += width + row[i].gapAfter;
  }
  const int top = panelTop + (fitted.wrapped ? step : 0);
  if (panel.y() != top)
    Layout()->SetCurrentGeometry(ReportPanel,
                                 QRect(panel.x(), top, panel.width(), panel.bottom() + 1 - top));
  for (MyBevelButton* b : {btnCustomizeReport, btnGenerateReport, btnResetReport}) {
    const size_t i = size_t(std::find(widgets.begin(), widgets.end(), b) - widgets.begin());
    const bool second = fitted.wrapped && i >= kButtonsFrom;
    const Platform::RowRoom::Fitted& line = second ? fitted.second : fitted.first;
    ReportsRowRoom::ShowCaptionIn(*b, ReportsRowRoom::WholeCaptionOf(*b),
                                  line.captions[second ? i - kButtonsFrom : i]);
  }
}

void ReportsPage::ReportTypePopup_Open() {
  using namespace Reports;
  const struct {
    QString text;
    int type;
  } types[] = {{Strings::kIncomeVsExpenseSummary(), kIncomeVsExpenseSummary},
               {Strings::kIncomeVsExpenseDetail(), kIncomeVsExpenseDetail},
               {UI::SmartTitleCase(Strings::kDateComparison()), kDateComparison},
               {UI::SmartTitleCase(Strings::kAccountHistory()), kAccountHistory},
               {UI::SmartTitleCase(Strings::kTransactionHistory()), kTransactionHistory},
               {UI::SmartTitleCase(Strings::kBalanceSheet()), kBalanceSheet},
               {UI::SmartTitleCase(Strings::kExpensesChart()), kExpensesChart},
               {UI::SmartTitleCase(Strings::kNetWorthTrendChart()), kNetWorthTrendChart},
               {UI::SmartTitleCase(Strings::kBudgetReport()), kBudgetReport}};
  for (const auto& t : types) ReportTypePopup->addItem(t.text, t.type);
}

void ReportsPage::PopulateSavedReportList() {
  const int builtIn = int(Reports::BuiltInReportTypes().size());
  const QSignalBlocker quiet(ReportTypePopup);
  while (ReportTypePopup->count() > builtIn) ReportTypePopup->removeItem(builtIn);
  const auto& db = app().MainDatabase;
  if (!db) return;
  auto rs =
      db->SQLSelectSafe(QStringLiteral("SELECT ID, Name FROM SavedReports ORDER BY UPPER(Name)"));
  if (rs->RecordCount() > 0) ReportTypePopup->insertSeparator(builtIn);
  for (; !rs->AfterLastRow(); rs->MoveNext())
    ReportTypePopup->addItem(rs->Field(QStringLiteral("Name")).StringValue(),
                             rs->Field(QStringLiteral("ID")).IntegerValue());
  rs->Close();
}

void ReportsPage::ReportTypePopup_Change() {
  const int index = ReportTypePopup->currentIndex();
  if (index < 0) return;
  const int builtIn = int(Reports::BuiltInReportTypes().size());
  if (index > builtIn) {
    // A saved report: loaded once this change has ended.
    TimerSavedReportName = ReportTypePopup->currentText();
    TimerSavedReportID = ReportTypePopup->currentData().toLongLong();
    LoadSavedReportTimer->RunMode(1);
    return;
  }
  const int type = ReportTypePopup->currentData().toInt();
  std::optional<QList<QPair<qint64, QString>>> budgets;
  if (app().MainDatabase) budgets = budgetsOfFile(*app().MainDatabase);
  Filters().ApplyReportType(type, budgets);
  TimePeriodLabel->setEnabled(Filters().PeriodEnabled);
  ReportPeriodPopup->setEnabled(Filters().PeriodEnabled);
  PopulateReportPeriods(type == Reports::kDateComparison, type == Reports::kBalanceSheet);
}

bool ReportsPage::ReportTypePopup_MouseDown(int, int) {
  CloseReportPopups();
  return false;
}

void ReportsPage::LoadSavedReport() {
  ReportTypePopup->setCurrentIndex(0);
  Window()->SwitchPage(PageNavigation::kReports, -1, TimerSavedReportID, false);
}

void ReportsPage::RefillFilterLists(bool keepChecks) {
  const auto& db = app().MainDatabase;
  QList<QPair<qint64, QString>> accounts, categories, payees, tags;
  if (db) {
    auto rows = [](QComboBox& popup) {
      QList<QPair<qint64, QString>> list;
      for (int i = 0; i < popup.count(); ++i)
        list.append({popup.itemData(i).toLongLong(), popup.itemText(i)});
      return list;
    };
    QComboBox chooser;
    UI::PopulateAccountPopup(&chooser, nullptr, false, false, true, false, false, false);
    accounts = rows(chooser);
    chooser.clear();
    // The categories, then every account again as a transfer target, so a report can be
    // limited to transfers.
    UI::PopulateCategoryPopup(&chooser, true, nullptr, true, true, false, false);
    const QList<QPair<qint64, QString>> withTransfers = rows(chooser);
    // The chooser puts the transfer accounts first, and they are the accounts listed above.
    const qsizetype transfers = std::min(accounts.size(), withTransfers.size());
    categories = withTransfers.mid(transfers) + withTransfers.first(transfers);
    auto byName = [&db](const QString& sql) {
      QList<QPair<qint64, QString>> list;
      auto rs = db->SQLSelectSafe(sql);
      for (; !rs->AfterLastRow(); rs->MoveNext())
        list.append({rs->Field(QStringLiteral("ID")).IntegerValue(),
                     rs->Field(QStringLiteral("Name")).StringValue()});
      rs->Close();
      return list;
    };
    payees = byName(QStringLiteral("SELECT ID, Name FROM Payees ORDER BY UPPER(Name)"));
    tags = byName(QStringLiteral("SELECT ID, Name FROM Tags ORDER BY Name"));
  }
  if (keepChecks)
    Filters().RefillLists(accounts, categories, payees, tags);
  else
    Filters().FillLists(accounts, categories, payees, tags);
}

void ReportsPage::PageShown(qint64 savedReportId) {
  // Coming back to the page keeps every choice, so the boxes still say what the report below
  // them shows; only the first showing starts them.
  const bool first = !mShownBefore;
  mShownBefore = true;
  RefillFilterLists(!first);
  if (savedReportId == -1 && first) {
    mDontResetReportPage = true;
    btnResetReport->Push();
    mDontResetReportPage = false;
  } else if (savedReportId == -1) {
    CloseReportPopups();
    mBackToBudget = mBackToOverview = mBackToOverview2 = false;
  }
  // A saved report's settings are applied and generated by the saved reports once they exist.
}

// ---- The period chooser ---------------------------------------------------------------------

void ReportsPage::PopulateReportPeriods(bool comparison, bool asOf) {
  const int before = SelectedPeriod();
  struct Period {
    QString text;
    int code;
  };
  QList<Period> periods;
  if (asOf) {
    periods = {{Strings::kToday(), kToday}, {Strings::kCustomDay(), kCustomDay}};
  } else if (comparison) {
    periods = {{Strings::kLast3Months(), kLast3Months},
               {Strings::kLast6Months(), kLast6Months},
               {Strings::kLast9Months(), kLast9Months},
               {Strings::kLast12Months(), kLast12Months},
               {Strings::kCustomDateRange(), kCustomDateRange},
               {Strings::kTwoDateRanges(), kTwoDateRanges}};
  } else {
    periods = {
        {Strings::kThisMonth(), kThisMonth},     {Strings::kLastMonth(), kLastMonth},
        {Strings::kThisWeek(), kThisWeek},       {Strings::kLastWeek(), kLastWeek},
        {Strings::kLast3Months(), kLast3Months}, {Strings::kLast6Months(), kLast6Months},
        {Strings::kLast9Months(), kLast9Months}, {Strings::kLast12Months(), kLast12Months},
        {Strings::kYearToDate(), kYearToDate},   {Strings::kThisYear(), kThisYear},
        {Strings::kLastYear(), kLastYear},       {Strings::kCustomDateRange(), kCustomDateRange}};
  }
  {
    const QSignalBlocker quiet(ReportPeriodPopup);
    ReportPeriodPopup->clear();
    for (const Period& p : periods) ReportPeriodPopup->addItem(UI::SmartTitleCase(p.text), p.code);
    ReportPeriodPopup->setCurrentIndex(-1);
  }
  // The period chosen before stays chosen where the new set has it, without asking for dates.
  int index = before >= 0 ? ReportPeriodPopup->findData(before) : -1;
  mNoCustomDateRangePopup = true;
  ReportPeriodPopup->setCurrentIndex(index >= 0 ? index : 0);
  mNoCustomDateRangePopup = false;
}

void ReportsPage::ReportPeriodPopup_Open() {}

void ReportsPage::ReportPeriodPopup_Change() { HandleChange(); }

bool ReportsPage::ReportPeriodPopup_MouseDown(int, int) {
  CloseReportPopups();
  return false;
}

void ReportsPage::HandleChange() {
  if (ReportPeriodPopup->currentIndex() < 0 || mNoCustomDateRangePopup) return;
  const QDateTime now = Platform::Clock::now();
  auto seeded = [&now](const QDate& d) {
    return QDateTime(d.isValid() ? d : now.date(), now.time());
  };
  bool confirmed = true;
  switch (SelectedPeriod()) {
    case kCustomDateRange: {
      QDateTime start = seeded(mCustomStart), end = seeded(mCustomEnd);
      confirmed = UI::OpenDateRangeWindow(start, end);
      if (confirmed) {
        mCustomStart = start.date();
        mCustomEnd = end.date();
      }
      break;
    }
    case kCustomDay: {
      QDateTime day = seeded(mCustomEnd);
      confirmed = UI::OpenDateWindow(day);
      if (confirmed) mCustomEnd = day.date();
      break;
    }
    case kTwoDateRanges: {
      QDateTime s1 = seeded(mCustomStart), e1 = seeded(mCustomEnd);
      QDateTime s2 = seeded(mCustomStart2), e2 = seeded(mCustomEnd2);
      confirmed = UI::OpenTwoDateRangesWindow(s1, e1, s2, e2);
      if (confirmed) {
        mCustomStart = s1.date();
        mCustomEnd = e1.date();
        mCustomStart2 = s2.date();
        mCustomEnd2 = e2.date();
      }
      break;
    }
    default:
      break;
  }
  // A period without the dates it needs is not kept: the first row, always a fixed period.
  if (!confirmed) {
    mNoCustomDateRangePopup = true;
    ReportPeriodPopup->setCurrentIndex(0);
    mNoCustomDateRangePopup = false;
  }
}

// ---- Customize, Generate, Reset -------------------------------------------------------------

void ReportsPage::CloseReportPopups() {}

void ReportsPage::btnGenerateReport_Open() {
  btnGenerateReport->setText(QStringLiteral("✓  ") +
                             UI::SmartTitleCase(Strings::kGenerateReport()));
}

void ReportsPage::btnCustomizeReport_Open() {
  btnCustomizeReport->setText(QStringLiteral("⚙  ") + UI::SmartTitleCase(Strings::kCustomize()));
}

void ReportsPage::btnResetReport_Open() {
  btnResetReport->setText(QStringLiteral("✕  ") + UI::SmartTitleCase(Strings::kReset()));
}

int ReportsPage::PanelForType(int type) {
  using namespace Reports;
  switch (type) {
    case kExpensesChart:
    case kNetWorthTrendChart:
      return kChartPanel;
    case kIncomeVsExpenseDetail:
    case kTransactionHistory:
    case kAccountHistory:
      return kDetailPanel;
    default:
      return kSummaryPanel;
  }
}

void ReportsPage::ShowGeneratedState() {
  mReportChartPic = QImage();
  ReportBackButton->hide();
  for (MyBevelButton* b : {btnSaveReport, btnPrintReport, btnExportReport, btnEmailReport,
                           btnSaveReport2, btnPrintReport2, btnEmailReport2, btnExportReport2,
                           btnPrintReport3, btnEmailReport3, btnExportReport3})
    b->show();
  btnSaveReport3->hide();
  // A Back button left from a report opened on the overview would lead nowhere now.
  ReportBackButton2->hide();
  mBackToBudget = mBackToOverview = mBackToOverview2 = false;
  if (!mDontResetReportName) mReportName.clear();
}

Reporting::StoredReportDates ReportsPage::StoredDates() const {
  Reporting::StoredReportDates d;
  d.start = mCustomStart;
  d.end = mCustomEnd;
  d.start2 = mCustomStart2;
  d.end2 = mCustomEnd2;
  d.dayEnd = mCustomEnd;
  return d;
}

Reporting::ReportRequest ReportsPage::GatherRequest() const {
  const int type = SelectedReportType();
  Reporting::ReportRequest r = Window()->ReportFilters.Request(type, SelectedPeriod());
  r.dateRanges = Reporting::DateRangesForPeriod(r.period, Platform::Clock::today(), StoredDates());
  if (type == Reports::kDateComparison && r.period == kCustomDateRange && !r.dateRanges.isEmpty()) {
    const auto [start, end] = Reporting::SplitDateRange(r.dateRanges.first());
    r.dateRanges = Reporting::ComparisonMonthRanges(start, end);
  }
  r.startDate = mCustomStart;
  r.endDate = mCustomEnd;
  r.startDate2 = mCustomStart2;
  r.endDate2 = mCustomEnd2;
  r.name = mReportName;
  return r;
}

void ReportsPage::btnGenerateReport_Action() {
  CloseReportPopups();
  const int type = SelectedReportType();
  if (type < 0) return;
  if (const std::optional<QString> missing = Filters().MissingSelection(type)) {
    refused(type, *missing);
    return;
  }
  Reporting::ReportRequest request = GatherRequest();
  if (type == Reports::kDateComparison &&
      request.dateRanges.size() > Reporting::kMaxComparisonColumns) {
    refused(type, Strings::kYouHaveSelectedADateRangeGreaterThanTheMaximumOf12Months());
    return;
  }
  GenerateReport(std::move(request));
}

bool ReportsPage::GenerateReport(Reporting::ReportRequest request) {
  if (!reportBuilder()) {
    Menus::ReportNotAvailable(ReportTypePopup->currentText());
    return false;
  }
  const UI::WaitCursorScope busy;
  ShowGeneratedState();
  mReportChartHover = QImage();
  request.name = mReportName;
  SummaryPreviewCC->DoubleRows = request.type == Reports::kIncomeVsExpenseSummary &&
                                 request.subtotal != Reports::kByParentCategory;
  request.filteredCategories = request.categories;
  if (request.excludeTransfers && app().MainDatabase) {
    request.filteredCategories.clear();
    for (qint64 id : request.categories)
      if (!app().MainDatabase->IsAccountId(id)) request.filteredCategories.append(id);
  }
  if (!reportBuilder()(*this, request)) {
    // Not made (the builder said why): no other report stays under this one's name.
    if (request.type != mReportType) clearShownReport();
    return false;
  }
  ShowReportDone(request);
  return true;
}

void ReportsPage::ShowReportDone(const Reporting::ReportRequest& request) {
  using namespace Reports;
  const qint64 type = request.type;
  // The reports whose rows open a detail report or a transaction show the pointing hand.
  const bool clickable = type == kIncomeVsExpenseSummary || type == kIncomeVsExpenseDetail ||
                         type == kTransactionHistory || type == kDateComparison ||
                         type == kAccountHistory;
  for (ReportKit::PreviewCC* preview : {SummaryPreviewCC, DetailPreviewCC})
    preview->ctlViewer->viewport()->setCursor(clickable ? Qt::PointingHandCursor : Qt::ArrowCursor);
  if (type == kExpensesChart) {
    ReportChartCanvas->setCursor(Qt::PointingHandCursor);
    DetailPreviewCC->ctlViewer->viewport()->setCursor(Qt::PointingHandCursor);
  } else {
    ReportChartCanvas->setCursor(Qt::ArrowCursor);
  }
  const int panel = PanelForType(int(type));
  ReportPanel->setCurrentIndex(panel);
  if (panel == kDetailPanel) {
    DetailPreviewCC->vScroll->setValue(0);
    DetailPreviewCC->hScroll->setValue(0);
    btnSaveReport3->show();
  } else if (panel == kSummaryPanel) {
    SummaryPreviewCC->vScroll->setValue(0);
    SummaryPreviewCC->hScroll->setValue(0);
  }
  mReport = request;
  mReportType = int(type);
}

void ReportsPage::btnCustomizeReport_Action() {
  if (!customizeWindow()) {
    Menus::ReportNotAvailable(Strings::kCustomize());
    return;
  }
  ReportFilterState edited = Filters();
  if (!customizeWindow()(*this, edited, SelectedReportType() == Reports::kAccountHistory)) return;
  // The window changes the checks and the choices; which filters apply stays the page's.
  ReportFilterState& state = Filters();
  state.Accounts.SetChecks(edited.Accounts.Checks());
  state.Categories.SetChecks(edited.Categories.Checks());
  state.Payees.SetChecks(edited.Payees.Checks());
  state.Tags.SetChecks(edited.Tags.Checks());
  state.Subtotal.Select(edited.Subtotal.Selected);
  state.Budget.Select(edited.Budget.Selected);
  state.ExcludeTransfers = edited.ExcludeTransfers;
  btnGenerateReport->Push();
}

void ReportsPage::refused(int type, const QString& message) {
  // The report shown stays only under its own name: another type's figures would pass for the
  // report chosen. The choices stay for the user to complete.
  if (type != mReportType) clearShownReport();
  msgBox(message);
}

void ReportsPage::clearShownReport() {
  mReportChartPic = QImage();
  mReportChartHover = QImage();
  for (MyBevelButton* b : outputButtons()) b->hide();
  ReportBackButton->hide();
  ReportBackButton2->hide();
  ReportPanel->setCurrentIndex(kPromptPanel);
  mReportType = -1;
}

void ReportsPage::btnResetReport_Action() {
  CloseReportPopups();
  mBackToBudget = mBackToOverview = mBackToOverview2 = false;
  // Coming back to the page resets the options only: the report shown stays whole, its chart
  // picture and its output buttons with it, so printing it still prints what is seen.
  if (!mDontResetReportPage) {
    mReportChartPic = QImage();
    for (MyBevelButton* b : outputButtons()) b->hide();
    ReportBackButton->hide();
    ReportBackButton2->hide();
    ReportPanel->setCurrentIndex(kPromptPanel);
  }
  // The type first: its choice refills the periods and would keep a period chosen before.
  ReportTypePopup->setCurrentIndex(0);
  Filters().Reset();
  mNoCustomDateRangePopup = true;
  if (ReportPeriodPopup->count() > 0) ReportPeriodPopup->setCurrentIndex(0);
  mNoCustomDateRangePopup = false;
}

QList<MyBevelButton*> ReportsPage::outputButtons() const {
  return {btnSaveReport,  btnPrintReport,  btnExportReport, btnEmailReport,
          btnSaveReport2, btnPrintReport2, btnEmailReport2, btnExportReport2,
          btnSaveReport3, btnPrintReport3, btnEmailReport3, btnExportReport3};
}

qint64 ReportsPage::AccountOfTransaction(qint64 transactionId) {
  const auto& db = app().MainDatabase;
  if (!db) return -1;
  // The id comes from the report's row: bound, never spliced into the statement.
  auto rs = db->SQLSelectSafe(QStringLiteral("SELECT AccountID FROM Transactions WHERE ID = ?"),
                              {QVariant::fromValue(transactionId)});
  const qint64 account =
      rs->AfterLastRow() ? -1 : rs->Field(QStringLiteral("AccountID")).IntegerValue();
  rs->Close();
  return account;
}
