// The reports page's report panel: its four pages (prompt, summary preview, chart, detail
// preview), the output and back buttons in their four places, and their handlers.
#include <QComboBox>
#include <QPainter>
#include <QStackedWidget>
#include <QToolTip>
#include <limits>

#include "app/App.h"
#include "app/menus/MenuWindows.h"
#include "core/strings/Strings.h"
#include "data/CWDatabase.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/pages/ButtonBarRoom.h"
#include "mainwindow/pages/ReportsPage.h"
#include "mainwindow/pages/ReportsRowRoom.h"
#include "platform/anchors/RowRoom.h"
#include "platform/reportkit/Document.h"
#include "platform/reportkit/Preview.h"
#include "platform/shapes/Shapes.h"
#include "reports/ReportDrillDown.h"
#include "ui/AppShell.h"
#include "ui/DateTexts.h"
#include "ui/ItemWindows.h"
#include "ui/PageCodes.h"
#include "ui/WindowOpening.h"
#include "ui/controls/Labels.h"
#include "ui/controls/MyBevelButton.h"

using namespace Platform;

namespace {

// The panel's rectangle in the design; its pages fill it.
const QRect kPanel(230, 199, 866, 531);

// A page of the panel and its layout, in the panel's design size.
AnchorLayout* panelPage(QStackedWidget* panel, QWidget* page) {
  panel->addWidget(page);
  return new AnchorLayout(page, kPanel.size());
}

// A preview of the report panel, as both previews are set: a white background that the colour
// scheme switches on, focus and tab settings, and the frame its host draws.
ReportKit::PreviewCC* preview(const char* name, bool focusRing) {
  auto* p = new ReportKit::PreviewCC();
  p->setObjectName(QLatin1String(name));
  p->setBackgroundColor(QColor(QRgb(0xFFFFFF)));
  p->HasBackgroundColor = false;
  p->setFocusPolicy(focusRing ? Qt::ClickFocus : Qt::NoFocus);
  p->DoubleRows = false;
  p->searchIndex = 0;
  // At Normal a report never runs past the pane, however wide the sidebar is.
  Pages::FillZoomRows(*p, true);
  return p;
}

// The chart and prompt pages' framed panels in the current appearance, until the window's colour
// pass gives them theirs.
void framedPanel(Rectangle* panel) {
  const bool dark = UI::shell().IsBlackMode();
  panel->FillColor(QColor(QRgb(dark ? 0x1B1B1B : 0xFFFFFF)));
  panel->BorderColor(QColor(QRgb(dark ? 0x4C4C4C : 0xD6D6D6)));
}

Label* chartLabel(const QString& text, int points, bool bold, QWidget* parent) {
  auto* label = new Label(text, parent);
  label->TextSize(points);
  label->Bold(bold);
  label->setAlignment(Qt::AlignCenter);
  return label;
}

void frame(QPainter& g, const QWidget* w) {
  g.setPen(QColor(QRgb(UI::shell().IsBlackMode() ? 0x4C4C4C : 0xD6D6D6)));
  g.drawRect(0, 0, w->width() - 1, w->height() - 1);
}

}  // namespace

void ReportsPage::buildPanel() {
  const QString email = QStringLiteral("Email");
  // The four places of the output buttons, the same on every output page.
  const QRect place1(233, 210, 170, 22), place2(407, 210, 112, 22), place3(524, 210, 112, 22),
      place4(645, 210, 112, 22);
  auto output = [](AnchorLayout* in, const QRect& container, const QString& caption,
                   const char* name, const QRect& place) {
    MyBevelButton* b = Pages::OutputButton(caption, name);
    Pages::PlaceIn(in, b, container, place, AnchorLT);
    b->hide();
    return b;
  };

  // Detail preview (panel value 3), created first.
  auto* detailPage = new QWidget();
  detailPage->setObjectName(QStringLiteral("ReportPanelDetail"));
  AnchorLayout* detail = panelPage(ReportPanel, detailPage);
  const QRect detailRect(230, 209, 866, 521);
  DetailPreviewCC = preview("DetailPreviewCC", true);
  Pages::PlaceIn(detail, DetailPreviewCC, kPanel, detailRect, AnchorAll);
  connect(DetailPreviewCC, &ReportKit::PreviewCC::Paint, this,
          [this](QPainter* g, const QRect&) { DetailPreviewCC_Paint(*g); });
  connect(DetailPreviewCC, &ReportKit::PreviewCC::ObjectSelected, this,
          &ReportsPage::DetailPreviewCC_ObjectSelected);
  connect(DetailPreviewCC, &ReportKit::PreviewCC::ReportDone, this,
          &ReportsPage::DetailPreviewCC_ReportDone);
  auto* inDetail = new AnchorLayout(DetailPreviewCC, detailRect.size());
  ReportBackButton = output(inDetail, detailRect, Strings::kBack(), "ReportBackButton", place1);
  btnSaveReport3 = output(inDetail, detailRect, Strings::kSaveReport(), "btnSaveReport3", place1);
  btnExportReport3 = output(inDetail, detailRect, Strings::kExport(), "btnExportReport3", place3);
  btnPrintReport3 = output(inDetail, detailRect, Strings::kPrint(), "btnPrintReport3", place2);
  btnEmailReport3 = output(inDetail, detailRect, email, "btnEmailReport3", place4);

  // Chart (panel value 2).
  Rectangle1 = new Rectangle();
  Rectangle1->setObjectName(QStringLiteral("Rectangle1"));
  Rectangle1->BorderWidth(1);
  framedPanel(Rectangle1);
  AnchorLayout* inChart = panelPage(ReportPanel, Rectangle1);
  ReportChartCanvas = new Canvas();
  ReportChartCanvas->setObjectName(QStringLiteral("ReportChartCanvas"));
  ReportChartCanvas->setFocusPolicy(Qt::NoFocus);
  ReportChartCanvas->setMouseTracking(true);
  Pages::PlaceIn(inChart, ReportChartCanvas, kPanel, QRect(261, 324, 805, 332), AnchorAll);
  ReportChartCanvas->onPaint = [this](QPainter& g) { ReportChartCanvas_Paint(g); };
  ReportChartCanvas->installEventFilter(this);
  // The chart functions write the title, date range and totals; until a chart is drawn they
  // show nothing.
  ExpensesChartLabel = new AmpersandSafeLabel(QString(), Rectangle1);
  ExpensesChartLabel->setObjectName(QStringLiteral("ExpensesChartLabel"));
  {
    QFont f = ExpensesChartLabel->font();
    f.setPixelSize(22);
    f.setBold(true);
    f.setUnderline(true);
    ExpensesChartLabel->setFont(f);
    ExpensesChartLabel->setAlignment(Qt::AlignCenter);
  }
  Pages::PlaceIn(inChart, ExpensesChartLabel, kPanel, QRect(261, 264, 805, 39), AnchorLTR);
  ExpensesChartDateLabel = chartLabel(QString(), 16, false, Rectangle1);
  ExpensesChartDateLabel->setObjectName(QStringLiteral("ExpensesChartDateLabel"));
  Pages::PlaceIn(inChart, ExpensesChartDateLabel, kPanel, QRect(261, 300, 805, 24), AnchorLTR);
  ExpensesChartTotalLabel = chartLabel(QString(), 18, true, Rectangle1);
  ExpensesChartTotalLabel->setObjectName(QStringLiteral("ExpensesChartTotalLabel"));
  Pages::PlaceIn(inChart, ExpensesChartTotalLabel, kPanel, QRect(261, 655, 805, 24), AnchorLRB);
  ExpensesChartTotalLabel2 = chartLabel(QString(), 18, true, Rectangle1);
  ExpensesChartTotalLabel2->setObjectName(QStringLiteral("ExpensesChartTotalLabel2"));
  Pages::PlaceIn(inChart, ExpensesChartTotalLabel2, kPanel, QRect(261, 676, 805, 24), AnchorLRB);
  ExpensesChartTotalLabel3 = chartLabel(QString(), 18, true, Rectangle1);
  ExpensesChartTotalLabel3->setObjectName(QStringLiteral("ExpensesChartTotalLabel3"));
  Pages::PlaceIn(inChart, ExpensesChartTotalLabel3, kPanel, QRect(261, 697, 805, 24), AnchorLRB);
  btnSaveReport2 = output(inChart, kPanel, Strings::kSaveReport(), "btnSaveReport2", place1);
  btnPrintReport2 = output(inChart, kPanel, Strings::kPrint(), "btnPrintReport2", place2);
  btnEmailReport2 = output(inChart, kPanel, email, "btnEmailReport2", place4);
  btnExportReport2 = output(inChart, kPanel, Strings::kExport(), "btnExportReport2", place3);

  // Prompt (panel value 0).
  Rectangle2 = new Rectangle();
  Rectangle2->setObjectName(QStringLiteral("Rectangle2"));
  Rectangle2->BorderWidth(1);
  framedPanel(Rectangle2);
  AnchorLayout* inPrompt = panelPage(ReportPanel, Rectangle2);
  lblGenerateReport =
      chartLabel(Strings::kChooseYourReportOptionsAndClickGenerate(), 16, true, Rectangle2);
  lblGenerateReport->setObjectName(QStringLiteral("lblGenerateReport"));
  lblGenerateReport->setWordWrap(true);
  Pages::PlaceIn(inPrompt, lblGenerateReport, kPanel, QRect(230, 219, 866, 459), AnchorAll);

  // Summary preview (panel value 1).
  auto* summaryPage = new QWidget();
  summaryPage->setObjectName(QStringLiteral("ReportPanelSummary"));
  AnchorLayout* summary = panelPage(ReportPanel, summaryPage);
  const QRect summaryRect(230, 209, 867, 521);
  SummaryPreviewCC = preview("SummaryPreviewCC", false);
  Pages::PlaceIn(summary, SummaryPreviewCC, kPanel, summaryRect, AnchorAll);
  connect(SummaryPreviewCC, &ReportKit::PreviewCC::Paint, this,
          [this](QPainter* g, const QRect&) { SummaryPreviewCC_Paint(*g); });
  connect(SummaryPreviewCC, &ReportKit::PreviewCC::ObjectSelected, this,
          &ReportsPage::SummaryPreviewCC_ObjectSelected);
  connect(SummaryPreviewCC, &ReportKit::PreviewCC::ReportDone, this,
          &ReportsPage::SummaryPreviewCC_ReportDone);
  auto* inSummary = new AnchorLayout(SummaryPreviewCC, summaryRect.size());
  btnSaveReport = output(inSummary, summaryRect, Strings::kSaveReport(), "btnSaveReport", place1);
  btnPrintReport = output(inSummary, summaryRect, Strings::kPrint(), "btnPrintReport", place2);
  btnExportReport = output(inSummary, summaryRect, Strings::kExport(), "btnExportReport", place3);
  btnEmailReport = output(inSummary, summaryRect, email, "btnEmailReport", place4);
  ReportBackButton2 = output(inSummary, summaryRect, Strings::kBack(), "ReportBackButton2", place1);

  // The stack holds the pages in creation order; the panel's values name them in this order.
  ReportPanel->removeWidget(Rectangle2);
  ReportPanel->removeWidget(summaryPage);
  ReportPanel->removeWidget(Rectangle1);
  ReportPanel->removeWidget(detailPage);
  ReportPanel->addWidget(Rectangle2);
  ReportPanel->addWidget(summaryPage);
  ReportPanel->addWidget(Rectangle1);
  ReportPanel->addWidget(detailPage);
  ReportPanel->setCurrentIndex(kPromptPanel);

  connect(btnSaveReport, &MyBevelButton::Action, this, &ReportsPage::btnSaveReport_Action);
  connect(btnSaveReport2, &MyBevelButton::Action, this, &ReportsPage::btnSaveReport2_Action);
  // A generated detail report shows its Save report as the menu's Save report saves it.
  connect(btnSaveReport3, &MyBevelButton::Action, this, &ReportsPage::btnSaveReport_Action);
  connect(btnPrintReport, &MyBevelButton::Action, this, &ReportsPage::btnPrintReport_Action);
  connect(btnPrintReport2, &MyBevelButton::Action, this, &ReportsPage::btnPrintReport2_Action);
  connect(btnPrintReport3, &MyBevelButton::Action, this, &ReportsPage::btnPrintReport3_Action);
  connect(btnExportReport, &MyBevelButton::Action, this, &ReportsPage::btnExportReport_Action);
  connect(btnExportReport2, &MyBevelButton::Action, this, &ReportsPage::btnExportReport2_Action);
  connect(btnExportReport3, &MyBevelButton::Action, this, &ReportsPage::btnExportReport3_Action);
  connect(btnExportReport, &MyBevelButton::Open, this, &ReportsPage::btnExportReport_Open);
  connect(btnExportReport2, &MyBevelButton::Open, this, &ReportsPage::btnExportReport2_Open);
  connect(btnExportReport3, &MyBevelButton::Open, this, &ReportsPage::btnExportReport3_Open);
  connect(btnEmailReport, &MyBevelButton::Action, this, &ReportsPage::btnEmailReport_Action);
  connect(btnEmailReport2, &MyBevelButton::Action, this, &ReportsPage::btnEmailReport2_Action);
  connect(btnEmailReport3, &MyBevelButton::Action, this, &ReportsPage::btnEmailReport3_Action);
  connect(btnEmailReport, &MyBevelButton::Open, this, &ReportsPage::btnEmailReport_Open);
  connect(btnEmailReport2, &MyBevelButton::Open, this, &ReportsPage::btnEmailReport2_Open);
  connect(btnEmailReport3, &MyBevelButton::Open, this, &ReportsPage::btnEmailReport3_Open);
  connect(ReportBackButton, &MyBevelButton::Action, this, &ReportsPage::ReportBackButton_Action);
  connect(ReportBackButton, &MyBevelButton::Open, this, &ReportsPage::ReportBackButton_Open);
  connect(ReportBackButton2, &MyBevelButton::Action, this, &ReportsPage::ReportBackButton2_Action);
  connect(ReportBackButton2, &MyBevelButton::Open, this, &ReportsPage::ReportBackButton2_Open);

  // The previews' layouts place the output buttons as designed; the fit corrects them each
  // time they do, and when the preview's content changes the room it leaves them.
  inSummary->SetAfterPlacing([this] { fitOutputRow(SummaryPreviewCC); });
  inDetail->SetAfterPlacing([this] { fitOutputRow(DetailPreviewCC); });
  inChart->SetAfterPlacing([this] { fitChartOutputRow(); });
  for (ReportKit::PreviewCC* p : {SummaryPreviewCC, DetailPreviewCC}) {
    p->installEventFilter(this);
    connect(p, &ReportKit::PreviewCC::PageCountShown, this, [this, p] { fitOutputRow(p); });
    connect(p, &ReportKit::PreviewCC::ReportDone, this, [this, p] { fitOutputRow(p); });
  }
}

namespace {

// The output buttons, place by place where the row's rule put them; one it has no room for takes
// none, rather than lie over the toolbar.
void placeOutputRow(const std::vector<std::vector<MyBevelButton*>>& places,
                    const ReportsRowRoom::FittedOutputs& fitted) {
  for (size_t i = 0; i < places.size(); ++i)
    for (MyBevelButton* b : places[i]) {
      // Through the preview's layout, which would put them back at their design.
      const QRect at(fitted.lefts[i], b->y(), fitted.widths[i], b->height());
      if (auto* layout = qobject_cast<Platform::AnchorLayout*>(b->parentWidget()->layout()))
        layout->SetCurrentGeometry(b, at);
      else
        b->setGeometry(at);
    }
}

}  // namespace

void ReportsPage::fitOutputRow(ReportKit::PreviewCC* preview) {
  // Each place in its order with its buttons (Save report and Back share the first).
  const bool summary = preview == SummaryPreviewCC;
  const std::vector<std::vector<MyBevelButton*>> places =
      summary ? std::vector<std::vector<MyBevelButton*>>{{btnSaveReport, ReportBackButton2},
                                                          {btnPrintReport},
                                                          {btnExportReport},
                                                          {btnEmailReport}}
              : std::vector<std::vector<MyBevelButton*>>{{btnSaveReport3, ReportBackButton},
                                                          {btnPrintReport3},
                                                          {btnExportReport3},
                                                          {btnEmailReport3}};
  if (!preview || places[0][0] == nullptr) return;
  const ReportsRowRoom::FittedOutputs fitted = fitOutputPlaces(
      places, preview->width(), preview->pageTextToolbarWidth(), preview->leastToolbarWidth());
  preview->setHostButtonsWidth(fitted.toolbarLeft);
}

void ReportsPage::fitChartOutputRow() {
  if (!Rectangle1 || !btnSaveReport2) return;
  // The chart's row has no page toolbar: the panel's width is the buttons' own.
  fitOutputPlaces({{btnSaveReport2}, {btnPrintReport2}, {btnExportReport2}, {btnEmailReport2}},
                  Rectangle1->width(), 0, 0);
}

ReportsRowRoom::FittedOutputs ReportsPage::fitOutputPlaces(
    const std::vector<std::vector<MyBevelButton*>>& places, int width, int pageTextToolbar,
    int leastToolbar) {
  // The design's row is 3 in, 170 and three of 112, ending 3 before the toolbar.
  ReportsRowRoom::OutputButtons row;
  row.designed = {3, {170, 112, 112, 112}, {4, 5, 9, 3}};
  row.leastLeft = 3;
  row.leastGap = 3;
  row.ends = 10;
  // Each place's caption, whole and at its least (the widest of the buttons that share it),
  // measured on the captions the buttons were given, not as a narrower row last showed them.
  for (const std::vector<MyBevelButton*>& place : places) {
    int caption = 0, leastCaption = 0;
    for (const MyBevelButton* b : place) {
      const QString whole = ReportsRowRoom::WholeCaptionOf(*b);
      const QFontMetrics metrics = b->fontMetrics();
      caption = std::max(caption, metrics.horizontalAdvance(whole));
      leastCaption =
          std::max(leastCaption, metrics.horizontalAdvance(ReportsRowRoom::LeastCaption(whole)));
    }
    row.captions.push_back(caption);
    row.leastCaptions.push_back(leastCaption);
  }
  const ReportsRowRoom::FittedOutputs fitted =
      ReportsRowRoom::FitOutputs(row, width, pageTextToolbar, leastToolbar);
  for (size_t i = 0; i < places.size(); ++i)
    for (MyBevelButton* b : places[i])
      ReportsRowRoom::ShowCaptionIn(*b, ReportsRowRoom::WholeCaptionOf(*b), fitted.captions[i]);
  placeOutputRow(places, fitted);
  return fitted;
}

// ---- Chart ----------------------------------------------------------------------------------

void ReportsPage::ReportChartCanvas_Paint(QPainter& g) {
  // This window's own chart: another workspace's chart never shows here.
  if (mReportChartPic.isNull()) return;
  g.setRenderHint(QPainter::SmoothPixmapTransform);
  const QImage& shown = mReportChartHover.isNull() ? mReportChartPic : mReportChartHover;
  g.drawImage(QRect(QPoint(0, 0), ReportChartCanvas->size()), shown);
}

bool ReportsPage::ReportChartCanvas_MouseDown(int, int) {
  return mReportType != Reports::kNetWorthTrendChart;
}

void ReportsPage::ReportChartCanvas_MouseMove(int x, int y) {
  // Only the window in front shows the chart's tooltip or track line.
  if (mReportChartPic.isNull() || !window()->isActiveWindow()) return;
  // The pictures are twice the canvas size: the hit test and the track line take twice the
  // pointer's position.
  if (mReportType == Reports::kExpensesChart) {
    const qint64 sector =
        Reporting::FindPieChartSector(2 * x, 2 * y, mReportPie.polys, mReportPie.rects);
    ReportChartCanvas->setCursor(sector >= 0 ? Qt::PointingHandCursor : Qt::ArrowCursor);
    const QString title = sector >= 0 && sector < mReportPie.sectorTitles.size()
                              ? mReportPie.sectorTitles[sector]
                              : QString();
    if (title == mLastChartTooltipText) return;
    mLastChartTooltipText = title;
    if (title.isEmpty())
      QToolTip::hideText();
    else
      QToolTip::showText(QCursor::pos() + QPoint(0, 20), title, ReportChartCanvas);
  } else if (mReportType == Reports::kNetWorthTrendChart && mNetWorth.chart.pointCount() > 0) {
    // The legend stays where the pointer left the plot area.
    if (!mNetWorth.chart.plotArea().contains(2 * x, 2 * y)) return;
    mReportChartHover = mNetWorth.chart.trackLine(2 * x, 2 * y);
    ReportChartCanvas->update();
  }
}

void ReportsPage::ReportChartCanvas_MouseUp(int x, int y) {
  if (mReportType != Reports::kExpensesChart) return;
  const qint64 sector =
      Reporting::FindPieChartSector(2 * x, 2 * y, mReportPie.polys, mReportPie.rects);
  if (sector < 0) return;
  // The pie's own snapshot: the filters may have changed since it was drawn.
  Reporting::SummaryRequest chart;
  chart.dateRanges = mReport.dateRanges;
  chart.subtotal = int(mReport.subtotal);
  chart.accounts = mReport.accounts;
  chart.payees = mReport.payees;
  chart.categories = mReport.filteredCategories;
  chart.tagIds = mReport.tagIds;
  // The title label keeps its text as given (it never doubles "&"), so it is the title itself.
  const QString title = ExpensesChartLabel->text();
  Data::CWDatabase* db = app().MainDatabase.get();
  const Reporting::SummaryRequest detail = Reporting::DetailRequestForSector(
      sector, mReportPie.sectorIds, mReportPie.otherIds, chart, title,
      [db](qint64 parent, qint64 id) { return db && db->IsChildOfCategory(parent, id); });
  const UI::WaitCursorScope busy;
  // The chart, its type and the back flags stay: Back shows the chart page again.
  ShowRowDetail(detail);
}

void ReportsPage::ReportChartCanvas_MouseExit() {
  if (mLastChartTooltipText.isEmpty()) return;
  mLastChartTooltipText.clear();
  QToolTip::hideText();
}

// ---- Output buttons -------------------------------------------------------------------------

void ReportsPage::btnSaveReport_Action() { Window()->OpenSaveReport(); }
void ReportsPage::btnSaveReport2_Action() { btnSaveReport_Action(); }
void ReportsPage::btnPrintReport_Action() { Window()->HandlePrint(); }
void ReportsPage::btnPrintReport2_Action() { btnPrintReport_Action(); }
void ReportsPage::btnPrintReport3_Action() { btnPrintReport_Action(); }

void ReportsPage::exportMenu(QWidget* under, bool chart) {
  const QString dots = QStringLiteral("...");
  const std::optional<int> chosen = Pages::PopupUnder(
      under, {{UI::SmartTitleCase(Strings::kExportSpreadsheet()) + dots, 0, !chart},
              {UI::SmartTitleCase(Strings::kExportPDF()) + dots, 1}});
  if (!chosen) return;
  if (*chosen == 0)
    Window()->FileExportCSVMenuHandler();
  else
    Window()->HandleExportPDF();
}

void ReportsPage::emailMenu(QWidget* under, bool noSpreadsheet) {
  const QString dots = QStringLiteral("...");
  const std::optional<int> chosen = Pages::PopupUnder(
      under, {{UI::SmartTitleCase(Strings::kEmailSpreadsheet()) + dots, 0, !noSpreadsheet},
              {UI::SmartTitleCase(QStringLiteral("Email PDF")) + dots, 1}});
  if (!chosen) return;
  const bool spreadsheet = *chosen == 0;
  Window()->EmailShownPage(
      spreadsheet,
      Strings::kReport() + (spreadsheet ? QStringLiteral(".csv") : QStringLiteral(".pdf")), false);
}

void ReportsPage::btnExportReport_Action() { exportMenu(btnExportReport, false); }
void ReportsPage::btnExportReport2_Action() { exportMenu(btnExportReport2, true); }
void ReportsPage::btnExportReport3_Action() { exportMenu(btnExportReport3, false); }
void ReportsPage::btnExportReport_Open() {
  btnExportReport->setText(Pages::MenuCaption(btnExportReport->text()));
}
void ReportsPage::btnExportReport2_Open() {
  btnExportReport2->setText(Pages::MenuCaption(btnExportReport2->text()));
}
void ReportsPage::btnExportReport3_Open() {
  btnExportReport3->setText(Pages::MenuCaption(btnExportReport3->text()));
}
void ReportsPage::btnEmailReport_Action() { emailMenu(btnEmailReport, false); }
void ReportsPage::btnEmailReport2_Action() { emailMenu(btnEmailReport2, true); }
// A balance sheet has no spreadsheet, also when a drill-down shows transactions after it.
void ReportsPage::btnEmailReport3_Action() {
  emailMenu(btnEmailReport3, mReportType == Reports::kBalanceSheet);
}
void ReportsPage::btnEmailReport_Open() {
  btnEmailReport->setText(Pages::MenuCaption(btnEmailReport->text()));
}
void ReportsPage::btnEmailReport2_Open() {
  btnEmailReport2->setText(Pages::MenuCaption(btnEmailReport2->text()));
}
void ReportsPage::btnEmailReport3_Open() {
  btnEmailReport3->setText(Pages::MenuCaption(btnEmailReport3->text()));
}

// ---- Back buttons ---------------------------------------------------------------------------

void ReportsPage::ReportBackButton_Action() {
  if (mBackToBudget) {
    mBackToBudget = false;
    Window()->SwitchPage(PageNavigation::kBudget, -1, -1, false);
  } else if (mBackToOverview) {
    mBackToOverview = false;
    Window()->SwitchPage(PageNavigation::kOverview, -1, -1, false);
  } else {
    ReportPanel->setCurrentIndex(mReportChartPic.isNull() ? kSummaryPanel : kChartPanel);
  }
  ReportBackButton->hide();
}

void ReportsPage::ReportBackButton_Open() {
  ReportBackButton->setText(QStringLiteral("❮  ") + ReportBackButton->text());
}

void ReportsPage::ReportBackButton2_Action() {
  if (mBackToOverview2) {
    mBackToOverview2 = false;
    Window()->SwitchPage(PageNavigation::kOverview, -1, -1, false);
  }
  ReportBackButton2->hide();
}

void ReportsPage::ReportBackButton2_Open() {
  ReportBackButton2->setText(QStringLiteral("❮  ") + ReportBackButton2->text());
}

void ReportsPage::SummaryPreviewCC_Paint(QPainter& g) { frame(g, SummaryPreviewCC); }

void ReportsPage::DetailPreviewCC_Paint(QPainter& g) { frame(g, DetailPreviewCC); }

void ReportsPage::SummaryPreviewCC_ReportDone() { Pages::SelectZoom(*SummaryPreviewCC); }

void ReportsPage::DetailPreviewCC_ReportDone() { Pages::SelectZoom(*DetailPreviewCC); }

void ReportsPage::SummaryPreviewCC_ObjectSelected(ReportKit::Item* item,
                                                  ReportKit::GroupItem* group) {
  if (!group) return;
  const auto* clicked = dynamic_cast<const ReportKit::TextItem*>(item);
  const auto& db = app().MainDatabase;
  if (!db) return;
  QList<Reporting::RowField> row;
  for (const auto& item : group->Items)
    if (const auto* text = dynamic_cast<const ReportKit::TextItem*>(item.get()))
      row.append({text->FieldName, text->Text});
  const UI::WaitCursorScope wait;
  std::optional<Reporting::SummaryRequest> detail;
  try {
    detail = Reporting::DetailRequestForRow(
        row, mSummaryShown, mSummaryShownIsComparison,
        [&](qint64 parent, qint64 id) { return db->IsChildOfCategory(parent, id); },
        clicked ? clicked->FieldName : QString());
  } catch (const Data::CWDatabaseException&) {
    return;  // the data layer has told the user
  }
  if (detail) ShowRowDetail(*detail);
}

void ReportsPage::DetailPreviewCC_ObjectSelected(ReportKit::Item*, ReportKit::GroupItem* group) {
  if (!group) return;
  for (const char* field : {"CashFlowDetail.TransactionID", "TransactionHistory.TransactionID",
                            "AccountDetail.TransactionID"}) {
    const ReportKit::TextItem* item = group->textItem(QLatin1String(field));
    if (!item) continue;
    bool ok = false;
    const qint64 id = item->Text.toLongLong(&ok);
    if (!ok) return;
    const qint64 account = AccountOfTransaction(id);
    if (account < 0) return;
    // The transaction of the row clicked, in the form window; the report is not regenerated,
    // so the form says so.
    UI::ItemWindowRequest request;
    request.kind = UI::ItemKind::Transaction;
    request.itemId = QString::number(id);
    request.accountId = account;
    request.hideAddMore = true;
    request.parentWindow = Window();
    request.forceForm = true;
    request.showReportNotice = true;
    UI::OpenItemWindow(request);
    return;
  }
}
