// The overview's figures on the page: the refresh that reads them, the fill that writes them,
// the expenses pie and the panel's menus, choosers and drill-downs.
#include <QApplication>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QToolTip>
#include <numeric>

#include "app/App.h"
#include "app/menus/MenuWindows.h"
#include "core/money/AmountReading.h"
#include "core/strings/Strings.h"
#include "data/CWDatabase.h"
#include "data/preferences/Preferences.h"
#include "entities/budgets/BudgetColumns.h"
#include "entities/budgets/BudgetDrillDown.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/overview/OverviewChoosers.h"
#include "mainwindow/pages/BudgetPage.h"
#include "mainwindow/pages/MainWindowPage.h"
#include "mainwindow/pages/OverviewPage.h"
#include "mainwindow/pages/OverviewPageLayout.h"
#include "mainwindow/pages/ReportsPage.h"
#include "mainwindow/reminders/ReminderPane.h"
#include "platform/listbox/KeyText.h"
#include "platform/prompts/Prompts.h"
#include "platform/reportkit/Preview.h"
#include "platform/services/Clock.h"
#include "reports/CashFlowSummary.h"
#include "reports/ReportDrillDown.h"
#include "ui/AmountFormat.h"
#include "ui/AppShell.h"
#include "ui/DateTexts.h"
#include "ui/FigureWidths.h"
#include "ui/PageCodes.h"
#include "ui/WindowOpening.h"
#include "ui/controls/CustomListBox.h"
#include "ui/controls/MyBevelButton.h"
#include "ui/register/RegisterRows.h"

using Platform::Currency;

namespace {

// Only an amount below zero takes the debit colour; zero counts as a credit.
QColor amountColour(Currency value) {
  const auto colours = Preferences::AmountColors(UI::shell().IsBlackMode());
  return Preferences::ToQColor(value < Currency() ? colours.debit : colours.credit);
}

// Sums beyond the money type say so (see Currency::saturatingAdd).
QString formatted(Currency value) {
  // With no file open the amount is still written, only without a currency prefix or suffix.
  Data::CWDatabase* db = app().MainDatabase.get();
  return MoneyText::totalText(value, [&](Currency c) {
    return UI::FormatAmount(c, false, -1, db ? db->GetBaseCurrencyPrefix() : QString(),
                            db ? db->GetBaseCurrencySuffix() : QString());
  });
}

void writeAmount(Platform::Label* label, Currency value) {
  label->setText(formatted(value));
  label->TextColor(amountColour(value));
}

// An ordinary space stands before the mark here. The chart's title, which may break onto two
// lines, joins its mark with a no-break space instead.
const QString kMenuMark = QStringLiteral(" \u25BE");

}  // namespace

// ---- Pie canvas -------------------------------------------------------------------------------

OverviewPieCanvas::OverviewPieCanvas(QWidget* parent) : Platform::Canvas(parent) {
  // Without tracking, Qt reports moves only while a button is held, and a sector could not light
  // up under a resting hand.
  setMouseTracking(true);
  // A click on the pie leaves the keyboard focus where it was.
  setFocusPolicy(Qt::NoFocus);
}

void OverviewPieCanvas::mouseMoveEvent(QMouseEvent* event) {
  if (onMouseMove) onMouseMove(event->position().toPoint());
}

void OverviewPieCanvas::leaveEvent(QEvent*) {
  if (onMouseExit) onMouseExit();
}

// Qt sends the release to the widget that took the press, so the point may lie outside the canvas;
// the page's sector test decides whether it counts.
void OverviewPieCanvas::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && onMouseUp) onMouseUp(event->position().toPoint());
}

// ---- Refresh and fill -------------------------------------------------------------------------

void OverviewPage::RefreshOverviewPage(bool keptTotals) {
  // Comes before PopulateOverviewPage where both run: the bills there are filtered by the
  // mSelection loaded here.
  Data::CWDatabase* db = app().MainDatabase.get();
  if (!db) return;
  MainWindow* w = Window();
  const Register::DateRange range =
      Register::ProcessTxRangeSettings(Preferences::OverviewTxRange, 7);
  // Any value other than 1 and 2 is read as 0, so the key below never holds the -1 that an
  // unfilled TotalsOf starts with.
  const qint64 grouping = w->mOverviewChartSubtotal == 1 || w->mOverviewChartSubtotal == 2
                              ? w->mOverviewChartSubtotal
                              : 0;
  // Stamped before the reads: a change made meanwhile is read at the next refresh.
  const TotalsOf now{db, db->ChangeStamp(), range.first.date(), range.last.date(), grouping};
  // An empty mTotalsOf differs from every key, so the first refresh reads the totals even when it
  // is asked to keep them.
  if (!keptTotals || mTotalsOf != now) {
    // Emptied before the reads and set again only after the last one. Should an exception cut them
    // short, the next refresh reads afresh instead of taking half-replaced totals for whole ones.
    mTotalsOf.reset();
    mSelection = Overview::LoadSelection(*db);
    mStart = now.start;
    mEnd = now.end;
    // One call gives both the slices and the cash flow, so the chart and the figures beside it
    // cover the same period and choices.
    Overview::PeriodSpending spending = Overview::Spending(*db, mSelection, mStart, mEnd, grouping);
    mSlices = std::move(spending.slices);
    mCashFlow = spending.cashFlow;
    mTotalsOf = now;
  }
  // Drawn again even from kept totals, because the area may have changed with the window's size.
  // The highlighted sector's number belonged to the old picture and is dropped with it.
  DrawPie();
  mHoverSector.reset();
  lblNoExpenses->setText(Overview::NoExpensesText(Preferences::OverviewTxRange,
                                                  Preferences::OverviewTxRangeStartDate,
                                                  Preferences::OverviewTxRangeEndDate));
  lblNoExpenses->setVisible(mSlices.empty());
  LayOutNoExpenses();
  cnvExpense->update();

  writeAmount(lblIncome, mCashFlow.income);
  writeAmount(lblExpense, mCashFlow.expense);
  writeAmount(lblDifference, mCashFlow.difference());
  // The chart stands beside the figures' widest text.
  PlaceChart();

  // Read at every refresh, kept totals or not: it also depends on today's date and the
  // ShowTodaysBalance preference, which TotalsOf does not hold.
  mNetWorth = Overview::NetWorth(
      *db,
      Overview::NetWorthAsOf(Preferences::OverviewTxRange, Preferences::ShowTodaysBalance,
                             Platform::Clock::today()),
      &w->mAccountBalanceDict);
  w->lblNetWorth->setText(UI::SmartTitleCase(Strings::kNetWorth()) + QStringLiteral(": ") +
                          (mNetWorth ? formatted(*mNetWorth) : MoneyText::beyondAmountText()));
  // A net worth beyond the money type is coloured as zero would be, in the credit colour.
  w->lblNetWorth->TextColor(amountColour(mNetWorth.value_or(Currency())));
  // After the new text is set, since the row is shared out between the heading and the net worth
  // as it now reads.
  PlaceHeadingRow();
}

void OverviewPage::PopulateOverviewPage() {
  Data::CWDatabase* db = app().MainDatabase.get();
  if (!db) return;
  MainWindow* w = Window();
  UI::WaitCursorScope wait;
  const Register::DateRange range =
      Register::ProcessTxRangeSettings(Preferences::OverviewTxRange, 7);
  // Set here as well as in the refresh, because choosing another budget runs this fill alone. The
  // bills, the budget and the later drill-downs all take their period from these two.
  mStart = range.first.date();
  mEnd = range.last.date();

  // Bills due: everything up to the period's end, overdue ones too, of the counted accounts.
  const ReminderPane::ReminderList reminders =
      ReminderPane::LoadReminders(*db, Platform::Clock::today(), mEnd, mSelection.accounts);
  CustomListBox& bills = *w->lstReminders;
  bills.DeleteAllRows();
  bills.ColumnCount(4);
  bills.Heading(0, UI::SmartTitleCase(Strings::kDate()));
  bills.Heading(1, UI::SmartTitleCase(Strings::kDescription()));
  bills.Heading(2, UI::SmartTitleCase(Strings::kAmount()));
  bills.Heading(3, UI::SmartTitleCase(Strings::kDue()));
  bills.HeaderType(-1, Platform::ListBox::HeaderNotSortable);
  for (int c = 0; c < 4; ++c) bills.ColumnSortDirection(c, Platform::ListBox::SortNone);
  bills.SortedColumn(-1);
  bills.ColumnAlignment(2, Platform::ListBox::AlignRight);
  // The designed widths; then the rule of BillColumnRoles in the font in use.
  bills.ColumnWidths(QStringLiteral("88,*,78,82"));
  Pages::ApplyListColours(bills);
  for (const auto& r : reminders.rows) {
    bills.AddRow(QStringList{UI::SafeShortDate(r.date), r.description.trimmed(), r.amountText,
                             ReminderPane::DueText(r.dueDays)});
    const int at = bills.LastIndex();
    bills.RowTag(at, QVariant::fromValue(r.id));
    // The tags carry the plain values behind the shown texts: the date in ISO form and the amount
    // as a number, 0 for a reminder without an amount.
    bills.CellTag(at, 0, r.date.toString(Qt::ISODate));
    bills.CellTag(at, 2, r.amount ? r.amount->toDouble() : 0.0);
  }
  UI::KeepTextsWhole(bills, Overview::BillColumnRoles(UI::DigitsWidth(
                                bills, Overview::kBillDescription, Overview::kBillDescriptionLeast)));
  // The sign is turned so that money going out reads as negative: a withdrawal total of 250.00 is
  // kept as -250.00 and takes the debit colour.
  mBillsDue = -reminders.withdrawalTotal;
  w->lblBillsDue->setText(formatted(mBillsDue) + QLatin1Char(' ') + Strings::kDue());
  w->lblBillsDue->TextColor(amountColour(mBillsDue));

  // Budget: the engine's rows as one flat list, every folder's rows at once.
  mBudget = Budgets::BudgetResult();
  // An id of -1 means no budget is chosen. The result then stays the empty one set above, so
  // nothing of the former budget is left in the list or the amount.
  if (w->CurrentBudgetId != -1)
    mBudget = Budgets::ComputeBudget(*db, w->CurrentBudgetId, mStart, mEnd);
  mBudgetRows = Overview::FlatBudgetRows(mBudget);
  CustomListBox& budget = *w->lstBudget;
  budget.DeleteAllRows();
  budget.Hierarchical(false);
  budget.ColumnCount(3);
  budget.Heading(0, QStringLiteral(" "));
  budget.Heading(1, UI::SmartTitleCase(Strings::kCategory()));
  budget.Heading(2, UI::SmartTitleCase(Strings::kDifference()));
  budget.HeaderType(-1, Platform::ListBox::HeaderNotSortable);
  budget.ColumnAlignment(0, Platform::ListBox::AlignRight);
  budget.ColumnAlignment(2, Platform::ListBox::AlignRight);
  budget.ColumnWidths(QStringLiteral("50,*,110"));
  Pages::ApplyListColours(budget);
  for (size_t i = 0; i < mBudgetRows.size(); ++i) {
    const Budgets::BudgetRow& row = mBudgetRows[i];
    // The first cell gets no text. It carries the used share as a tag, left unset for a row
    // without a percentage.
    budget.AddRow(QStringList{QString(), row.caption,
                              Budgets::BudgetAmountText(row.difference, db->GetBaseCurrencyPrefix(),
                                                        db->GetBaseCurrencySuffix())});
    const int at = budget.LastIndex();
    // The tag is the row's index in mBudgetRows, which lstBudget_OpenRow uses to find the
    // categories again. The list and the vector must therefore always be refilled together.
    budget.RowTag(at, QVariant::fromValue(qint64(i)));
    // The share used, drawn as the budget page draws it.
    if (row.percent) budget.CellTag(at, 0, QVariant::fromValue(*row.percent));
    budget.CellBold(at, 1, row.kind == Budgets::BudgetRowKind::ParentTotal);
    budget.CellTag(at, 2, QVariant::fromValue(row.difference.toDouble()));
  }
  UI::KeepTextsWhole(budget, {{2}, {1}});
  // The cards share the page by what their new texts need, and its height with the area by the
  // rows their lists now hold.
  ResizeOverviewScreen();
  writeAmount(w->lblBudgetLeft, mBudget.left);
  // Runs once both amounts are written and the cards have their new sizes, as the text size
  // depends on both.
  FitCardAmounts();
  // A chosen id whose budget was not found shows the same caption as no choice at all.
  w->lblBudgetSmall->setText((w->CurrentBudgetId != -1 && mBudget.found
                                  ? mBudget.name
                                  : UI::SmartTitleCase(Strings::kNoBudget())) +
                             kMenuMark);

  ShowPeriodCaption(Overview::PeriodName(Preferences::OverviewTxRange,
                                         Preferences::OverviewTxRangeStartDate,
                                         Preferences::OverviewTxRangeEndDate) +
                    kMenuMark);
  const qint64 grouping = w->mOverviewChartSubtotal;
  // The mark stays with the last word when the title breaks.
  mChartTitle = Overview::ChartHeading(grouping) + QStringLiteral("\u00A0\u25BE");
  // The title's height sets where the pie starts, so this may draw the pie again after the refresh
  // has already drawn it.
  LayOutChartTitle();

  // Picked anew at each fill, so a change between dark and light mode reaches these labels with
  // the next one.
  const QColor caption(QRgb(UI::shell().IsBlackMode() ? 0xFFFFFF : 0x333333));
  for (Platform::Label* l : {w->lblBudgetSmall, w->lblBillsDueSmall, lblDifferenceSmall,
                             lblIncomeSmall, lblExpenseSmall, lblExpensesByCategory})
    l->TextColor(caption);
  scrollOverview->setValue(0);
}

void OverviewPage::RefreshEveryOverview() {
  for (const auto& base : app().MainWindows) {
    auto* w = qobject_cast<MainWindow*>(base.data());
    // Windows of another kind and entries already gone come out of the cast as null and are passed
    // over.
    if (!w || w->CurrentPage != PageNavigation::kOverview) continue;
    // Kept totals are refused because TotalsOf names the file, its stamp, the period and the
    // grouping but not the chosen accounts or categories.
    w->RefreshOverviewPage(false);
    w->PopulateOverviewPage();
  }
}

// ---- Panel handlers ---------------------------------------------------------------------------

void OverviewPage::lblExpensesByCategory_MouseUp() {
  const qint64 old = Window()->mOverviewChartSubtotal;
  // Ticks the entry that matches what the chart shows, with the same fallback to 0 as in
  // RefreshOverviewPage.
  const int checked = old == 1 || old == 2 ? int(old) : 0;
  const std::optional<int> chosen = Pages::PopupUnder(
      lblExpensesByCategory, {{Strings::kExpensesByCategory(), 0, true, checked == 0},
                              {Strings::kExpensesByParentCategory(), 1, true, checked == 1},
                              {Strings::kExpensesByPayee(), 2, true, checked == 2}});
  if (!chosen) return;
  // The grouping is shared by all main windows. Each window and the preference get the new value
  // first, and only then are the changed windows redrawn, so no refresh runs while some still hold
  // the old one. Picking the entry every window already has leaves this list empty and redraws
  // nothing.
  QList<MainWindow*> changed;
  for (const auto& base : app().MainWindows)
    if (auto* w = qobject_cast<MainWindow*>(base.data())) {
      if (w->mOverviewChartSubtotal != *chosen) changed << w;
      w->mOverviewChartSubtotal = *chosen;
    }
  Preferences::OverviewChartSubtotal = *chosen;
  // A window on another page picks the grouping up when it next shows the overview.
  for (MainWindow* w : changed) {
    if (w->CurrentPage != PageNavigation::kOverview) continue;
    w->RefreshOverviewPage(false);
    w->PopulateOverviewPage();
  }
}

void OverviewPage::GenerateReport() {
  // The summary of the overview's period and choices; the reports page takes it once it can.
  Reporting::SummaryRequest request = PeriodRequest();
  request.name = Strings::kOverview();
  // Kept before the reports page is asked, so it holds the last request made even if the page does
  // not show it.
  mLastRequest = request;
  ReportsPage& reports = *Window()->reportsPage();
  reports.SummaryPreviewCC->DoubleRows = true;
  // When the summary is not shown, the report's name, the buttons and the way back stay as they
  // were.
  if (!reports.ShowDrillDownSummary(request)) return;
  reports.mReportName = request.name;
  // A summary row opens the detail in the same report, so the detail's viewer and output
  // buttons are made ready now.
  reports.DetailPreviewCC->ctlViewer->viewport()->setCursor(Qt::PointingHandCursor);
  for (MyBevelButton* b :
       {reports.btnPrintReport3, reports.btnExportReport3, reports.btnEmailReport3})
    b->show();
  // This flag goes with the summary report; the details opened straight from a pie sector or a
  // budget row set mBackToOverview instead.
  reports.mBackToOverview2 = true;
}

void OverviewPage::btnChooseAccounts_Action() {
  if (!app().MainDatabase) return;
  // All main windows work on the one open file, so a confirmed choice redraws every overview and
  // not just this one.
  if (Overview::ChooseCashFlowAccounts(*app().MainDatabase)) RefreshEveryOverview();
}

void OverviewPage::btnChooseCategories_Action() {
  if (!app().MainDatabase) return;
  if (Overview::ChooseOverviewCategories(*app().MainDatabase)) RefreshEveryOverview();
}

void OverviewPage::lblBudgetSmall_MouseUp() {
  const auto& db = app().MainDatabase;
  if (!db) return;
  MainWindow* w = Window();
  QList<Pages::PopupItem> items;
  auto rs = db->SQLSelectSafe(QStringLiteral("SELECT ID, Name FROM Budgets ORDER BY UPPER(Name)"));
  for (; !rs->AfterLastRow(); rs->MoveNext()) {
    const qint64 id = rs->Field(QStringLiteral("ID")).IntegerValue();
    // The entry's number is the budget's own ID, so the menu's answer can be taken as the new
    // current budget without looking it up.
    items.append(
        {rs->Field(QStringLiteral("Name")).StringValue(), int(id), true, id == w->CurrentBudgetId});
  }
  // The records are closed before the menu opens, so they are not held while it waits for the
  // user.
  rs->Close();
  if (items.isEmpty()) {
    Platform::msgBox(Strings::kNoItemIsSelected());
    return;
  }
  const std::optional<int> chosen = Pages::PopupUnder(w->lblBudgetSmall, items);
  if (!chosen) return;
  // The choice changes this window's budget and is stored in the file; other open windows keep the
  // one they show.
  w->CurrentBudgetId = *chosen;
  db->SQLExecuteSafe(QStringLiteral("UPDATE Hollenmark SET BudgetId = ? WHERE ID = 1"),
                     {QVariant::fromValue<qint64>(*chosen)}, Data::CommitFlag::Yes);
  // The fill alone is enough: the chart, the cash flow and the net worth do not depend on the
  // budget.
  PopulateOverviewPage();
}

bool OverviewPage::lstBudget_MouseDown(int x, int y) {
  CustomListBox& list = *Window()->lstBudget;
  const int vertical = list.VerticalScrollbarWidth();
  // A press on a scroll bar is handed back as not handled, so the list can scroll. In a list 300
  // wide with a bar of 16, x from 284 on belongs to the bar and 283 still opens a row.
  if (vertical > 0 && x >= list.width() - vertical) return false;
  const int bar = list.HorizontalScrollbarHeight();
  if (bar > 0 && y >= list.height() - bar) return false;
  // A press below the last row ends here too: lstBudget_OpenRow ignores a row outside the list,
  // and the press still counts as handled.
  lstBudget_OpenRow(list.RowFromXY(x, y));
  return true;
}

bool OverviewPage::lstBudget_KeyDown(const QString& key) {
  const int row = Window()->lstBudget->ListIndex();
  // Any key that does not mean opening a row is left to the list; whether a row is selected is
  // part of that test.
  if (Pages::RowKeyOf(Platform::keyCode(key), row >= 0) != Pages::RowKey::Open) return false;
  lstBudget_OpenRow(row);
  return true;
}

void OverviewPage::lstBudget_OpenRow(int row) {
  const CustomListBox& list = *Window()->lstBudget;
  // Both callers pass rows unchecked, so a missing row or one without a tag stops here, and the
  // index from the tag is checked against mBudgetRows in turn.
  if (row < 0 || row >= list.RowCount() || !list.RowTagRef(row).isValid()) return;
  const qint64 index = list.RowTag(row).toLongLong();
  if (index < 0 || index >= qint64(mBudgetRows.size())) return;
  // The detail of the row's categories over the overview's period.
  mLastDrillDown = Budgets::MakeBudgetDrillDown(*app().MainDatabase, Window()->CurrentBudgetId,
                                                mBudgetRows[size_t(index)].ids, mStart, mEnd);
  ReportsPage& reports = *Window()->reportsPage();
  // The way back to the overview is set only once the detail is really shown.
  if (reports.ShowDrillDownDetail(BudgetPage::DetailRequestOf(*mLastDrillDown)))
    reports.mBackToOverview = true;
}

// ---- Pie ----------------------------------------------------------------------------------------

QSize OverviewPage::PieArea() const {
  // The canvas's frame of one pixel on each side is not part of the area.
  QRect view = cnvOverview->rect().adjusted(1, 1, -1, -1);
  // Where the canvas sits with the contents scrolled to the top.
  const QPoint at =
      cnvExpense->mapTo(cnvOverview, QPoint(0, 0)) + QPoint(0, scrollOverview->value());
  // The visible part or the canvas's own height, whichever is less, without the title. With a
  // viewport 300 high, the canvas 20 down and a one-line title, the visible part is 299 - 20 = 279
  // and the pie gets 279 - 54 = 225.
  const int height = std::min(cnvExpense->height(), view.bottom() + 1 - at.y()) - PieTop();
  // At least one pixel each way, so a very small window never asks for an empty picture.
  return {PieWidth(), std::max(1, height)};
}

int OverviewPage::PieWidth() const {
  QRect view = cnvOverview->rect().adjusted(1, 1, -1, -1);
  // Asks isHidden and not isVisible: the latter is also false while the window itself is not yet
  // shown, and the bar's room would then be missed. With the bar at x 480 and the canvas at 200,
  // the width is 480 - 200 = 280.
  if (!scrollOverview->isHidden()) view.setRight(std::min(view.right(), scrollOverview->x() - 1));
  const int at = cnvExpense->mapTo(cnvOverview, QPoint(0, 0)).x();
  return std::max(1, std::min(cnvExpense->width(), view.right() + 1 - at));
}

void OverviewPage::LayOutChartTitle() {
  // Before the label is built or the first fill has named the grouping there is nothing to lay
  // out.
  if (!lblExpensesByCategory || mChartTitle.isEmpty()) return;
  Platform::Label& title = *lblExpensesByCategory;
  const int width = PieWidth();
  const QFontMetrics metrics(title.font());
  // A few pixels each side, so a title that fits does not touch the frame.
  const QStringList lines = Overview::ChartTitleLines(
      mChartTitle, width - 8, 2,
      [&metrics](const QString& text) { return metrics.horizontalAdvance(text); });
  QString text = lines.join(QLatin1Char('\n'));
  // The no-break space has done its work once the lines are split, and the label shows an ordinary
  // space.
  text.replace(QChar(0x00A0), QLatin1Char(' '));
  if (title.text() != text) title.setText(text);
  // Each line after the first adds one line spacing: at a spacing of 18, two lines make 25 + 18 =
  // 43, and the pie starts at 72 instead of 54.
  const QRect place(0, kChartTitleTop, width,
                    kChartTitleHeight + int(lines.size() - 1) * metrics.lineSpacing());
  const bool moved = title.geometry() != place;
  if (moved) title.setGeometry(place);
  // Comes before the early return, since the pie's area can change with the viewport's height
  // while the title stays where it is.
  LayOutNoExpenses();
  if (!moved) return;
  // The picture is the area times kScale, so an equal size means it still fits and need not be
  // drawn again. Without slices there is no picture to compare.
  if (!mSlices.empty() && mPie.image().size() != PieArea() * Charts::kScale) {
    DrawPie();
    mHoverSector.reset();
    cnvExpense->update();
  }
}

void OverviewPage::LayOutNoExpenses() {
  // Centred where the pie would be, a little in from the sides.
  const QSize area = PieArea();
  const QRect place(8, PieTop(), std::max(1, area.width() - 16), area.height());
  if (lblNoExpenses->geometry() != place) lblNoExpenses->setGeometry(place);
}

// QRect's bottom is the last row inside it, hence the 1: a title at 29 and 25 high ends at row 53,
// and the pie starts at 54.
int OverviewPage::PieTop() const { return lblExpensesByCategory->geometry().bottom() + 1; }

std::optional<int> OverviewPage::PieSectorAt(QPoint canvasPoint) const {
  // Undoes the placing in cnvExpense_Paint. At two picture pixels to a canvas pixel and the pie
  // starting at 54, the point (100, 154) becomes (200, 200) in the picture.
  return mPie.sectorAt((canvasPoint - QPoint(0, PieTop())) * Charts::kScale);
}

// Replaces the picture and the two sector lists together, as SectorRequest matches sector numbers
// to slices through those lists. A highlighted sector's number does not outlive the old picture,
// so callers clear mHoverSector afterwards.
void OverviewPage::DrawPie() {
  Charts::PieChartOptions options;
  options.canvas = PieArea();
  // The label boxes are light in either mode, so their text stays dark.
  options.labelTextColour = Qt::black;
  // The biggest sectors one each, the rest gathered as one.
  QList<double> amounts;
  for (const auto& s : mSlices) amounts << s.amount.toDouble();
  const Charts::PieSectorOrder order = Charts::orderPieSectors(amounts);
  for (int i : order.singles) {
    options.values << amounts[i];
    options.labels << mSlices[size_t(i)].caption;
  }
  // The gathered sector is added last, so its number follows the single ones: after five singles,
  // numbered 0 to 4, it is sector 5.
  if (!order.other.isEmpty()) {
    double rest = 0;
    for (int i : order.other) rest += amounts[i];
    options.values << rest;
    options.labels << Strings::kOther();
  }
  mPieSingles = order.singles;
  mPieOther = order.other;
  // Emptied first, so with nothing to draw no earlier pie stays behind; the paint skips a null
  // picture.
  mPie = Charts::PieChart();
  if (options.values.isEmpty()) return;
  // A smaller type where the labels do not fit the area, down to what still reads; then labels
  // on two lines or shortened, then the smallest sectors without labels.
  options.labelFontSize = 18;
  mPie = Charts::PieChart::drawFitted(options, kLeastPieFontSize);
}

void OverviewPage::cnvExpense_Paint(QPainter& g) {
  const bool dark = UI::shell().IsBlackMode();
  g.fillRect(QRect(QPoint(0, 0), cnvExpense->size()), QColor(QRgb(dark ? 0x1B1B1B : 0xFFFFFF)));
  if (!mPie.image().isNull()) {
    const QImage picture = mHoverSector ? mPie.highlighted(*mHoverSector) : mPie.image();
    // The picture is larger than its place by kScale, and smoothing keeps its lines and letters
    // even when it is drawn down.
    g.setRenderHint(QPainter::SmoothPixmapTransform);
    // At its own size, so the pointer's tests map a canvas point straight onto the picture.
    g.drawImage(QRect(QPoint(0, PieTop()), picture.size() / Charts::kScale), picture);
    g.setRenderHint(QPainter::SmoothPixmapTransform, false);
  }
  // The canvas reaches below the part the viewport shows: the container's frame is drawn over
  // it again, so that the frame stays whole there.
  g.setPen(QColor(QRgb(dark ? 0x4C4C4C : 0xD6D6D6)));
  // The viewport's outline, first in the container's coordinates and then moved into this
  // canvas's. Scrolled down by 60, the container stands at -60 and the outline's top at 60 in it;
  // for a canvas at (200, 20) that is (-200, 40). The sizes are one less because drawRect's
  // one-pixel line falls beyond the given width and height.
  g.drawRect(QRect(0, -OverviewContainerControl1->y(), OverviewContainerControl1->width() - 1,
                   cnvOverview->height() - 1)
                 .translated(-cnvExpense->pos()));
}

void OverviewPage::cnvExpense_MouseMove(QPoint at) {
  const std::optional<int> sector = PieSectorAt(at);
  // Moves within one sector, or outside all of them, stop here, so the picture is not repainted at
  // every step of the pointer.
  if (sector == mHoverSector) return;
  mHoverSector = sector;
  cnvExpense->update();
  if (sector)
    QToolTip::showText(cnvExpense->mapToGlobal(at), mPie.titleOf(*sector), cnvExpense);
  else
    QToolTip::hideText();
}

// Built from what the page last read and not from the preferences, so a report covers the same
// period and choices as the figures on the screen. The name is left empty for the caller to set.
Reporting::SummaryRequest OverviewPage::PeriodRequest() const {
  Reporting::SummaryRequest request;
  request.dateRanges << Reporting::DateRangeText(mStart, mEnd);
  request.accounts = mSelection.accounts;
  request.payees = mSelection.payees;
  request.categories = mSelection.categories;
  return request;
}

Reporting::SummaryRequest OverviewPage::SectorRequest(int sector) const {
  Reporting::SummaryRequest chart = PeriodRequest();
  const qint64 grouping = Window()->mOverviewChartSubtotal;
  chart.subtotal = grouping == 1 || grouping == 2 ? int(grouping) : 0;
  // Both lists follow the order in which DrawPie numbered the sectors, and turn slice indexes into
  // the keys of categories or payees.
  QList<qint64> singles, other;
  for (int i : mPieSingles) singles << mSlices[size_t(i)].key;
  for (int i : mPieOther) other << mSlices[size_t(i)].key;
  Data::CWDatabase* db = app().MainDatabase.get();
  // The reports page's chart drills down the same way: a parent's sector holds its children.
  return Reporting::DetailRequestForSector(
      sector, singles, other, chart, chart.name,
      [db](qint64 parent, qint64 id) { return db && db->IsChildOfCategory(parent, id); });
}

void OverviewPage::cnvExpense_MouseUp(QPoint at) {
  const std::optional<int> sector = PieSectorAt(at);
  // A click beside the pie, or where no pie is drawn, opens nothing.
  if (!sector) return;
  mLastRequest = SectorRequest(*sector);
  ReportsPage& reports = *Window()->reportsPage();
  if (reports.ShowDrillDownDetail(*mLastRequest)) reports.mBackToOverview = true;
}
