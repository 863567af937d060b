/*
 * Lets the user choose a report's accounts, categories, payees, tags, subtotal and budget, working
 * on a copy of the filter state. Open fills the controls from that copy and then sizes the window
 * to their texts. A click in a list goes into the copy, a selection rule may change further rows
 * there, and the list is brought back in step with it. OK gathers the controls' values into the
 * window's result members, and CustomizeReport writes them to the caller's state only when the
 * window ended with a result of 0.
 */
#include "mainwindow/reports/CustomizeReportWindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QHash>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <algorithm>

#include "app/App.h"
#include "core/strings/Strings.h"
#include "data/CWDatabase.h"
#include "data/preferences/Preferences.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/pages/ReportsPage.h"
#include "mainwindow/reports/CustomizeLayout.h"
#include "mainwindow/reports/CustomizeSelections.h"
#include "platform/listbox/CellGraphics.h"
#include "platform/services/Yield.h"
#include "ui/AmountFormat.h"
#include "ui/AppShell.h"
#include "ui/ScreenFit.h"
#include "ui/WindowOpening.h"
#include "ui/controls/ButtonBars.h"
#include "ui/controls/Labels.h"
#include "ui/controls/WholeRowScroll.h"

// ---- FilterCheckList ------------------------------------------------------------------------

FilterCheckList::FilterCheckList(QWidget* parent) : CustomListBox(parent) {
  WholeRowScroll::HoldToWholeRows(*this);
}

// The widest of the heading and the cells, with the frame on both sides. The scroll bar counts
// only when the rows overflow the list's present height: 20 rows of 18 need 360, and a list 240
// high with a frame of 1 and a heading of 20 shows 218, so its bar is added.
int FilterCheckList::WidthNeeded() const {
  const int size = HasCustomTextSize ? int(CustomTextSize) : 0;
  int column = HeadingWidthNeeded(0);
  for (int r = 0; r < RowCount(); ++r) column = std::max(column, CellWidthNeeded(r, 0, size));
  const int rows = RowCount() * RowHeight();
  const int bar =
      rows > height() - 2 * frameWidth() - HeaderHeight()
          ? style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, verticalScrollBar())
          : 0;
  return column + 2 * frameWidth() + bar;
}

// Goes together with the two methods below: EditCopy is denied here, swallowed in
// HandleMenuCommand and disabled in EnableMenuItems, so a change to one belongs in all three.
bool FilterCheckList::HasMenuHandler(const QString& name) const {
  return name != QLatin1String("EditCopy");
}

bool FilterCheckList::HandleMenuCommand(const QString& name) {
  if (name == QLatin1String("EditCopy")) return true;  // nothing is copied from here
  return CustomListBox::HandleMenuCommand(name);
}

void FilterCheckList::EnableMenuItems(const Platform::MenuItems& items) {
  items.Disable(QStringLiteral("EditCopy"));
}

// Bold is set before the base handler runs, so that it is already in force there.
bool FilterCheckList::Event_HeaderContentPaint(Platform::CellGraphics& g, int column) {
  g.Bold(true);
  return CustomListBox::Event_HeaderContentPaint(g, column);
}

// ---- The window -----------------------------------------------------------------------------

namespace {

// Texts as the list shows them: an item whose text another item of the list has too gets its
// place among them in brackets, so each can be told apart and chosen.
QStringList shownTexts(const ReportFilterList& rows) {
  // The first pass counts each text, the second numbers the repeats: three items "Cash" become
  // "Cash", "Cash (2)" and "Cash (3)". A row of another kind with the same text uses up a number
  // but keeps its plain text.
  QHash<QString, int> count, seen;
  for (const ReportFilterRow& r : rows.Rows()) ++count[r.text];
  // One text for each row, in the same order: the click handlers use the list's row number as the
  // index into the filter list.
  QStringList out;
  for (const ReportFilterRow& r : rows.Rows()) {
    const int n = ++seen[r.text];
    out.append(count[r.text] > 1 && r.kind == ReportFilterRow::Kind::Item && n > 1
                   ? QStringLiteral("%1 (%2)").arg(r.text).arg(n)
                   : r.text);
  }
  return out;
}

}  // namespace

// The state is copied into mState, so clicks leave the caller's state alone until CustomizeReport
// takes the results over.
CustomizeReportWindow::CustomizeReportWindow(const ReportFilterState& state, QWidget* parent)
    : ButtonResultWindow(parent), mState(state) {
  setObjectName(QStringLiteral("CustomizeReportWindow"));
  setWindowTitle(Strings::kCustomize());
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);
  // This size and the places below are the design's figures, which fitToRows repeats as its own
  // constants; a change here has to be made there too, or the first fit undoes it.
  setFixedSize(652, 626);

  ReportAcctList = makeList("ReportAcctList", QRect(20, 20, 300, 240));
  ReportCatList = makeList("ReportCatList", QRect(332, 20, 300, 240));
  ReportPayeeList = makeList("ReportPayeeList", QRect(19, 272, 300, 240));
  ReportTagList = makeList("ReportTagList", QRect(331, 272, 300, 240));

  chkExcludeTransfers = new QCheckBox(Strings::kExcludeTransfers(), this);
  chkExcludeTransfers->setObjectName(QStringLiteral("chkExcludeTransfers"));
  chkExcludeTransfers->setGeometry(19, 525, 170, 20);
  SubtotalByLabel = new ColonLabel(Strings::kSubtotalBy(), this);
  SubtotalByLabel->setObjectName(QStringLiteral("SubtotalByLabel"));
  SubtotalByLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  SubtotalByLabel->setGeometry(286, 524, 140, 20);
  ReportSubtotalPopup = new QComboBox(this);
  ReportSubtotalPopup->setObjectName(QStringLiteral("ReportSubtotalPopup"));
  ReportSubtotalPopup->setGeometry(431, 525, 200, 20);
  BudgetLabel = new ColonLabel(Strings::kBudget(), this);
  BudgetLabel->setObjectName(QStringLiteral("BudgetLabel"));
  BudgetLabel->setGeometry(19, 557, 200, 20);
  BudgetPopup = new QComboBox(this);
  BudgetPopup->setObjectName(QStringLiteral("BudgetPopup"));
  BudgetPopup->setGeometry(19, 582, 200, 20);
  OKCancelButtonsContainer1 = new OKCancelButtonsContainer(this);
  OKCancelButtonsContainer1->setObjectName(QStringLiteral("OKCancelButtonsContainer1"));
  OKCancelButtonsContainer1->setGeometry(411, 574, 221, 32);

  // Each call starts from the widget the previous one ended with, which keeps the chain unbroken
  // from the first list to the OK button.
  setTabOrder(ReportAcctList, ReportCatList);
  setTabOrder(ReportCatList, ReportPayeeList);
  setTabOrder(ReportPayeeList, ReportTagList);
  setTabOrder(ReportTagList, chkExcludeTransfers);
  setTabOrder(chkExcludeTransfers, ReportSubtotalPopup);
  setTabOrder(ReportSubtotalPopup, BudgetPopup);
  setTabOrder(BudgetPopup, OKCancelButtonsContainer1->OKButton());

  // The column is dropped, as each list has just one.
  ReportAcctList->onCellAction = [this](int r, int c) { ReportAcctList_CellAction(r, c); };
  ReportCatList->onCellAction = [this](int r, int c) { ReportCatList_CellAction(r, c); };
  ReportPayeeList->onCellAction = [this](int r, int c) { ReportPayeeList_CellAction(r, c); };
  ReportTagList->onCellAction = [this](int r, int c) { ReportTagList_CellAction(r, c); };
  connect(OKCancelButtonsContainer1, &OKCancelButtonsContainer::OKAction, this,
          &CustomizeReportWindow::OKCancelButtonsContainer1_OKAction);
  connect(OKCancelButtonsContainer1, &OKCancelButtonsContainer::CancelAction, this,
          &CustomizeReportWindow::OKCancelButtonsContainer1_CancelAction);

  // The lists and choosers are filled at once, so the opener finds them ready.
  runOpen();
}

// The list is a child of the window, which deletes it; callers keep a plain pointer.
FilterCheckList* CustomizeReportWindow::makeList(const char* name, const QRect& place) {
  auto* list = new FilterCheckList(this);
  list->setObjectName(QLatin1String(name));
  list->setGeometry(place);
  list->ColumnCount(1);
  list->HasHeader(true);
  list->ColumnsResizable(true);
  list->RowSelectionType(Platform::ListBox::SelectionSingle);
  list->RequiresSelection(false);
  // Only the switches are set here; the colours themselves are given in Open.
  list->HasCustomBgColor = list->HasCustomTextColor = true;
  return list;
}

void CustomizeReportWindow::Open() {
  const bool dark = UI::shell().IsBlackMode();
  const Preferences::ListColorSet colours = Preferences::ListColors(dark);
  const qint64 size = UI::GetTextSizePreference(true);
  // The rows are held by reference into mState, so this table copies no filter list.
  struct {
    FilterCheckList* list;
    const ReportFilterList& rows;
    QString heading;
  } lists[] = {{ReportAcctList, mState.Accounts, Strings::kAccounts()},
               {ReportCatList, mState.Categories, Strings::kCategories()},
               {ReportPayeeList, mState.Payees, Strings::kPayees()},
               {ReportTagList, mState.Tags, Strings::kTags()}};
  for (auto& l : lists) {
    l.list->CustomBgColor = Preferences::ToQColor(colours.back);
    l.list->CustomBgColor2 = Preferences::ToQColor(colours.back2);
    l.list->CustomTextColor = Preferences::ToQColor(colours.text);
    l.list->HasCustomTextSize = true;
    l.list->CustomTextSize = size;
    // Rows are one and a half times the text size, rounded down: 12 gives 18, 13 gives 19.
    l.list->DefaultRowHeight(int(double(size) * 1.5));
    fill(l.list, l.rows, l.heading);
    // The one column is the list's width: a name longer than the room left ends in "…".
    l.list->ColumnWidths(QStringLiteral("*"));
    l.list->Bold(Preferences::TextBold);
  }
  // Comes after the loop because it measures the rows just added, at the text size and row height
  // just set.
  fitToRows();
  const auto fillChooser = [](QComboBox* popup, const ReportFilterChooser& chooser) {
    // Clearing, adding and selecting would otherwise send index changes as if the user had chosen
    // something.
    const QSignalBlocker quiet(popup);
    popup->clear();
    for (const auto& row : chooser.Rows) popup->addItem(row.text, row.tag);
    // Follows the adding, since a combo box selects its first item by itself when it was empty; an
    // index of -1 leaves nothing selected.
    popup->setCurrentIndex(chooser.Selected);
    popup->setEnabled(chooser.Enabled);
  };
  fillChooser(ReportSubtotalPopup, mState.Subtotal);
  SubtotalByLabel->setEnabled(mState.Subtotal.Enabled);
  fillChooser(BudgetPopup, mState.Budget);
  BudgetLabel->setEnabled(mState.Budget.Enabled);
  chkExcludeTransfers->setChecked(mState.ExcludeTransfers);
  chkExcludeTransfers->setEnabled(mState.ExcludeTransfersEnabled);
}

// Works from the outside in: the room the screen and owner allow, then the column widths, then the
// list height, and last every control's place, counted from the design and not from where it
// stands now, so that repeated calls don't add up.
void CustomizeReportWindow::fitToRows() {
  // The design's places; the right-hand column and the controls under it move with the growth,
  // the second row of lists and the controls under it up with what a short screen takes.
  constexpr int kDesignWidth = 652, kDesignHeight = 626, kListWidth = 300, kListHeight = 240;
  const QWidget* host = parentWidget();
  const QScreen* screen =
      host && host->screen() ? host->screen() : QGuiApplication::primaryScreen();
  // What the window manager's frame takes beside the window, roughly.
  constexpr int kFrame = 24;
  // With no screen known the design size stands in for it, which leaves no spare width to grow
  // into.
  int screenWidth = kDesignWidth, screenHeight = kDesignHeight;
  if (screen) {
    const QMargins border =
        UI::BorderToFitBy(UI::NormalFrameBeside(host), screen->devicePixelRatio());
    screenWidth = screen->availableGeometry().width() - kFrame;
    screenHeight = screen->availableGeometry().height() - border.top() - border.bottom();
  }
  // The owner framed as this window is: their own sizes compare.
  const QWidget* owner = host && host->window()->isVisible() ? host->window() : nullptr;
  // A missing or hidden owner is passed as 0, and then the screen alone sets the limits.
  const CustomizeLayout::Room room =
      CustomizeLayout::RoomWithin(kDesignWidth, screenWidth, screenHeight,
                                  owner ? owner->width() : 0, owner ? owner->height() : 0);
  const int spare = room.spare;
  // The upper and lower list of a column share one width, so each column asks for the larger need
  // of its two.
  const CustomizeLayout::Widths widths = CustomizeLayout::ListWidths(
      std::max(ReportAcctList->WidthNeeded(), ReportPayeeList->WidthNeeded()),
      std::max(ReportCatList->WidthNeeded(), ReportTagList->WidthNeeded()), kListWidth, spare);
  // What the left column gained shifts the right column; what both gained widens the window and
  // shifts the controls at its right. Widths of 360 and 330 give moved 60 and grown 90, so the
  // window becomes 742 wide.
  const int moved = widths.left - kListWidth;
  const int grown = moved + widths.right - kListWidth;
  const auto chrome = [](const FilterCheckList* list) {
    return 2 * list->frameWidth() + list->HeaderHeight();
  };
  // A list keeps three whole rows under its heading at the least.
  int least = 0;
  // The largest need of the four counts, because they all get their height from one figure: a
  // chrome of 22 and rows of 18 make 22 + 54 = 76.
  for (const FilterCheckList* list :
       {ReportAcctList, ReportCatList, ReportPayeeList, ReportTagList})
    least = std::max(least, chrome(list) + 3 * list->RowHeight());
  const int freeHeight = room.freeHeight;
  const int listHeight =
      CustomizeLayout::ListHeightOnScreen(kListHeight, kDesignHeight, freeHeight, least);
  // Each row of lists is shortened by this much, so the second row moves up once and the controls
  // below both rows twice. With 586 free for a design of 626, the lists go from 240 to 220, lifted
  // is 20, below is 40 and the window ends 586 high.
  const int lifted = kListHeight - listHeight;
  // Trims each list to whole rows by its own heading and row height. The places below still count
  // from listHeight, so a trimmed list ends a little higher and moves nothing else.
  const auto high = [&](const FilterCheckList* list) {
    return CustomizeLayout::WholeRowsHeight(listHeight, chrome(list), list->RowHeight());
  };
  ReportAcctList->setGeometry(20, 20, widths.left, high(ReportAcctList));
  ReportCatList->setGeometry(332 + moved, 20, widths.right, high(ReportCatList));
  ReportPayeeList->setGeometry(19, 272 - lifted, widths.left, high(ReportPayeeList));
  ReportTagList->setGeometry(331 + moved, 272 - lifted, widths.right, high(ReportTagList));
  const int below = 2 * lifted;
  chkExcludeTransfers->setGeometry(19, 525 - below, 170, 20);
  SubtotalByLabel->setGeometry(286 + grown, 524 - below, 140, 20);
  ReportSubtotalPopup->setGeometry(431 + grown, 525 - below, 200, 20);
  BudgetLabel->setGeometry(19, 557 - below, 200, 20);
  BudgetPopup->setGeometry(19, 582 - below, 200, 20);
  OKCancelButtonsContainer1->setGeometry(411 + grown, 574 - below, 221, 32);
  setFixedSize(kDesignWidth + grown, kDesignHeight - below);
}

// Old rows go first, so a second call replaces the content instead of adding to it. The checks
// come after the rows, since showChecks stops at the list's row count.
void CustomizeReportWindow::fill(FilterCheckList* list, const ReportFilterList& rows,
                                 const QString& heading) {
  list->DeleteAllRows();
  list->ColumnType(0, Platform::ListBox::TypeCheckBox);
  list->Heading(0, heading);
  for (const QString& text : shownTexts(rows)) list->AddRow(text);
  showChecks(list, rows);
  list->setEnabled(rows.Enabled);
}

// Brings the list in line with the filter state, touching only the cells that differ; the shorter
// of the two row counts ends the loop.
void CustomizeReportWindow::showChecks(FilterCheckList* list, const ReportFilterList& rows) {
  // Set from code: no click rule runs for these.
  for (int r = 0; r < rows.RowCount() && r < list->RowCount(); ++r)
    if (list->CellCheck(r, 0) != rows.Row(r).checked) list->CellCheck(r, 0, rows.Row(r).checked);
}

// The list has already changed its own check, so that is copied into the state first; the rule
// then works on the state and may change other rows, and showChecks carries the outcome back. In
// another order the rule would judge the checks from before the click. A true answer from the rule
// sounds a beep.
void CustomizeReportWindow::ReportAcctList_CellAction(int row, int) {
  mState.Accounts.SetChecked(row, ReportAcctList->CellCheck(row, 0));
  if (CustomizeSelections::AccountClicked(mState.Accounts, row, OnlyOneAccount)) Platform::beep();
  showChecks(ReportAcctList, mState.Accounts);
}

// The same three steps, with the tax question handed to the rule as a callback, so the window
// itself asks no database.
void CustomizeReportWindow::ReportCatList_CellAction(int row, int) {
  mState.Categories.SetChecked(row, ReportCatList->CellCheck(row, 0));
  CustomizeSelections::CategoryClicked(mState.Categories, row, IsTaxRelated);
  showChecks(ReportCatList, mState.Categories);
}

// Payees and tags share one rule, ListClicked, which needs nothing beyond the list and the clicked
// row.
void CustomizeReportWindow::ReportPayeeList_CellAction(int row, int) {
  mState.Payees.SetChecked(row, ReportPayeeList->CellCheck(row, 0));
  CustomizeSelections::ListClicked(mState.Payees, row);
  showChecks(ReportPayeeList, mState.Payees);
}

void CustomizeReportWindow::ReportTagList_CellAction(int row, int) {
  mState.Tags.SetChecked(row, ReportTagList->CellCheck(row, 0));
  CustomizeSelections::ListClicked(mState.Tags, row);
  showChecks(ReportTagList, mState.Tags);
}

// Copies everything into members, because CustomizeReport reads the results from there after the
// window has closed. The checks are taken row by row in the order in which the lists were filled.
void CustomizeReportWindow::OKCancelButtonsContainer1_OKAction() {
  const auto checks = [](const FilterCheckList* list) {
    QList<bool> out;
    for (int r = 0; r < list->RowCount(); ++r) out.append(list->CellCheck(r, 0));
    return out;
  };
  AcctChecked = checks(ReportAcctList);
  CatChecked = checks(ReportCatList);
  PayeeChecked = checks(ReportPayeeList);
  TagChecked = checks(ReportTagList);
  // A position in the chooser and not the row's tag, to be matched by Select on the same rows; a
  // chooser with nothing selected gives -1.
  SubtotalIndex = ReportSubtotalPopup->currentIndex();
  ExcludeTransfers = chkExcludeTransfers->isChecked();
  // Has to be set before close, as 0 is the one value that makes CustomizeReport take the choices
  // over.
  ButtonResult = 0;
  BudgetIndex = BudgetPopup->currentIndex();
  close();
}

// Leaves ButtonResult and the result members as they were, so nothing chosen is handed on from
// here.
void CustomizeReportWindow::OKCancelButtonsContainer1_CancelAction() { close(); }

// ---- The opener -----------------------------------------------------------------------------

bool CustomizeReport(ReportsPage& page, ReportFilterState& state, bool onlyOneAccount) {
  // The constructor has already filled the window when the next two members are set; they serve
  // the clicks that come later, not the filling.
  CustomizeReportWindow window(state, page.Window());
  window.OnlyOneAccount = onlyOneAccount;
  // An id of 0 and a missing database both answer false, and they are tested first so that the
  // query never goes through a null pointer.
  window.IsTaxRelated = [](qint64 id) {
    return id != 0 && app().MainDatabase && app().MainDatabase->IsTaxRelatedCategory(id);
  };
  // Both results must be 0; otherwise the function returns before the first write, and the
  // caller's state stays exactly as it was.
  if (UI::OpenWindow(&window, true, false, nullptr) != 0 || window.ButtonResult != 0) return false;
  // The checks are matched to rows by position, which holds because the window listed one row for
  // each row of this same state.
  state.Accounts.SetChecks(window.AcctChecked);
  state.Categories.SetChecks(window.CatChecked);
  state.Payees.SetChecks(window.PayeeChecked);
  state.Tags.SetChecks(window.TagChecked);
  state.Subtotal.Select(int(window.SubtotalIndex));
  state.Budget.Select(int(window.BudgetIndex));
  state.ExcludeTransfers = window.ExcludeTransfers;
  return true;
}
