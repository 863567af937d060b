// The budget page's controls and the handlers of their events.
#include "mainwindow/pages/BudgetPage.h"

#include <QPointer>

#include "app/App.h"
#include "app/menus/MenuWindows.h"
#include "core/strings/Strings.h"
#include "data/CWDatabase.h"
#include "data/preferences/Preferences.h"
#include "entities/budgets/BudgetDrillDown.h"
#include "entities/budgets/BudgetTransferWindow.h"
#include "entities/budgets/BudgetWindow.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/PageNavigation.h"
#include "mainwindow/pages/OverviewPage.h"
#include "mainwindow/pages/ReportsPage.h"
#include "platform/listbox/CellGraphics.h"
#include "platform/prompts/Prompts.h"
#include "platform/searchfield/SearchField.h"
#include "platform/sqlite/RecordSet.h"
#include "ui/DateTexts.h"
#include "ui/WindowOpening.h"
#include "ui/controls/CustomListBox.h"
#include "ui/controls/MyBevelButton.h"

using namespace Platform;

namespace {

// The heading row's buttons as designed; the row gives way from these.
const QRect kViewDesign(230, 169, 75, 22), kNewDesign(310, 169, 88, 22),
    kEditDesign(404, 169, 90, 22), kTransferDesign(500, 169, 90, 22),
    kExportDesign(596, 169, 112, 22), kPeriodDesign(921, 169, 180, 22);

}  // namespace

// The control pointers stay null until Build runs, so code that may be reached earlier, such as
// FitPeriodButton, has to test them first.
BudgetPage::BudgetPage(MainWindow* window, QWidget* parent) : MainWindowPage(window, 3, parent) {}

// Creates the controls and wires their events, but loads no figures; PopulateBudget does that.
// Each connection needs its control to exist already.
void BudgetPage::Build() {
  auto button = [this](const QString& caption, const char* name, const QRect& rect,
                       Anchors anchors) {
    MyBevelButton* b = Pages::CommandButton(caption, name);
    Place(b, rect, anchors);
    return b;
  };
  NewBudgetButton = button(Strings::kNew(), "NewBudgetButton", kNewDesign, AnchorLT);
  EditBudgetButton = button(Strings::kEdit(), "EditBudgetButton", kEditDesign, AnchorLT);
  BudgetBtn = button(Strings::kView(), "BudgetBtn", kViewDesign, AnchorLT);
  BudgetPeriodBtn =
      button(Strings::kPeriod(), "BudgetPeriodBtn", kPeriodDesign, AnchorTop | AnchorRight);
  btnExportBudget = button(Strings::kExport(), "btnExportBudget", kExportDesign, AnchorLT);
  // Alone of the row it sits on a white surround.
  btnExportBudget->GrayBackground = false;
  btnExportBudget->WhiteBackground = true;
  connect(NewBudgetButton, &MyBevelButton::Action, this, &BudgetPage::NewBudgetButton_Action);
  connect(NewBudgetButton, &MyBevelButton::Open, this, &BudgetPage::NewBudgetButton_Open);
  connect(EditBudgetButton, &MyBevelButton::Action, this, &BudgetPage::EditBudgetButton_Action);
  connect(BudgetBtn, &MyBevelButton::Action, this, &BudgetPage::BudgetBtn_Action);
  connect(BudgetBtn, &MyBevelButton::Open, this, &BudgetPage::BudgetBtn_Open);
  connect(BudgetPeriodBtn, &MyBevelButton::Action, this, &BudgetPage::BudgetPeriodBtn_Action);
  connect(BudgetPeriodBtn, &MyBevelButton::Open, this, &BudgetPage::BudgetPeriodBtn_Open);
  connect(btnExportBudget, &MyBevelButton::Action, this, &BudgetPage::btnExportBudget_Action);
  connect(btnExportBudget, &MyBevelButton::Open, this, &BudgetPage::btnExportBudget_Open);

  sfBudget = Pages::PageSearchField("sfBudget");
  Place(sfBudget, QRect(897, 124, 205, 22), AnchorTop | AnchorRight);
  connect(sfBudget, &SearchField::TextChanged, this, &BudgetPage::sfBudget_TextChanged);
  connect(sfBudget, &SearchField::Pressed, this, &BudgetPage::sfBudget_Pressed);

  BudgetList = new CustomListBox();
  BudgetList->setObjectName(QStringLiteral("BudgetList"));
  Place(BudgetList, QRect(230, 206, 870, 525), AnchorAll);
  BudgetList->Hierarchical(true);
  BudgetList->HasHeader(true);
  BudgetList->HasBorder(true);
  BudgetList->ScrollBarVertical(true);
  BudgetList->ScrollBarHorizontal(true);
  BudgetList->AutoHideScrollbars(false);
  // The column count, row height and text size are set anew by each fill in PopulateBudgetList, so
  // the values here hold only until the first one.
  BudgetList->ColumnCount(1);
  BudgetList->DefaultRowHeight(-1);
  BudgetList->ColumnsResizable(false);
  BudgetList->RowSelectionType(ListBox::SelectionSingle);
  BudgetList->RequiresSelection(false);
  BudgetList->GridLinesHorizontal(0);
  BudgetList->GridLinesVertical(0);
  BudgetList->HasCustomHorizontalGridLines = false;
  BudgetList->HasCustomVerticalGridLines = false;
  BudgetList->CustomGridLineColor = QColor(QRgb(0xE7E9ED));
  BudgetList->HasCustomBgColor = true;
  BudgetList->HasCustomTextColor = true;
  BudgetList->HasCustomTextSize = true;
  BudgetList->HasCustomInactiveBgColor = false;
  BudgetList->HierarchicalFullRowHighlight = false;
  BudgetList->IgnoreLostFocus = false;
  BudgetList->setFocusPolicy(Qt::StrongFocus);
  Pages::ApplyListColours(*BudgetList);
  BudgetList->onCellTextPaint = [this](CellGraphics& g, int row, int column, int x, int y) {
    return BudgetList_CellTextPaint(g, row, column, x, y);
  };
  BudgetList->onEditCopy = [this] { BudgetList_EditCopy(); };
  BudgetList->onOpen = [this] { BudgetList_Open(); };
  BudgetList->onMouseDown = [this](int x, int y) { return BudgetList_MouseDown(x, y); };
  BudgetList->onHeaderContentPaint = [this](CellGraphics& g, int column) {
    return BudgetList_HeaderContentPaint(g, column);
  };
  BudgetList->onCellBackgroundPaint = [this](CellGraphics& g, int row, int column) {
    return BudgetList_CellBackgroundPaint(g, row, column);
  };
  // The fill depends on this hook: PopulateBudgetList opens a folder with Expanded, and the expand
  // event is what adds the folder's rows. Without it the folders would open empty.
  BudgetList->onExpandRow = [this](int row) { BudgetList_ExpandRow(row); };
  BudgetList->onCollapseRow = [this](int row) { BudgetList_CollapseRow(row); };

  btnTransferBudget = button(Strings::kTransfer(), "btnTransferBudget", kTransferDesign, AnchorLT);
  connect(btnTransferBudget, &MyBevelButton::Action, this, &BudgetPage::btnTransferBudget_Action);
}

// ---- Buttons --------------------------------------------------------------------------------

void BudgetPage::BudgetBtn_Action() {
  const auto& db = app().MainDatabase;
  if (!db) return;
  QList<Pages::PopupItem> items;
  // UPPER makes the order ignore the case of plain letters; SQLite's default comparison would put
  // "Zoo" before "auto".
  auto rs = db->SQLSelectSafe(QStringLiteral("SELECT ID, Name FROM Budgets ORDER BY UPPER(Name)"));
  for (; !rs->AfterLastRow(); rs->MoveNext()) {
    // The id travels as the menu item's int tag and comes back as the chosen value, so no second
    // lookup by name is needed and two budgets of the same name stay distinct.
    const qint64 id = rs->Field(QStringLiteral("ID")).IntegerValue();
    items.append({rs->Field(QStringLiteral("Name")).StringValue(), int(id), true,
                  id == Window()->CurrentBudgetId});
  }
  rs->Close();
  // A file without budgets gets a message instead of an empty menu.
  if (items.isEmpty()) {
    msgBox(Strings::kNoItemIsSelected());
    return;
  }
  const std::optional<int> chosen = Pages::PopupUnder(BudgetBtn, items);
  if (!chosen) return;
  // Set before the refresh, because PopulateBudget reads the window's current budget. The choice
  // is also written to the file, where budgetToShow looks for it when a window has no budget yet
  // (-1).
  Window()->CurrentBudgetId = *chosen;
  db->SQLExecuteSafe(QStringLiteral("UPDATE Hollenmark SET BudgetId = ? WHERE ID = 1"),
                     {QVariant::fromValue<qint64>(*chosen)}, Data::CommitFlag::Yes);
  PopulateBudget(false, false);
}

void BudgetPage::BudgetBtn_Open() { BudgetBtn->setText(Pages::MenuCaption(BudgetBtn->text())); }

void BudgetPage::NewBudgetButton_Action() {
  // -1 stands for no current budget; there is then nothing to copy, and the second menu item is
  // disabled.
  const bool hasBudget = Window()->CurrentBudgetId != -1;
  const std::optional<int> chosen = Pages::PopupUnder(
      NewBudgetButton, {{UI::SmartTitleCase(Strings::kNewBudget()), 0},
                        {UI::SmartTitleCase(Strings::kFromCurrentBudget()), 1, hasBudget}});
  if (!chosen) return;
  // The first argument -1 asks for a new budget. Item 1 passes the current budget as the one to
  // copy, item 0 passes -1 for a blank one.
  openBudgetEditor(-1, *chosen == 1 ? Window()->CurrentBudgetId : -1);
}

void BudgetPage::NewBudgetButton_Open() {
  NewBudgetButton->setText(Pages::MenuCaption(NewBudgetButton->text()));
}

void BudgetPage::EditBudgetButton_Action() {
  // This test must come before the editor opens: openBudgetEditor takes -1 as a request for a new
  // budget, so Edit without a current budget would start creating one.
  if (Window()->CurrentBudgetId == -1) {
    msgBox(Strings::kNoItemIsSelected());
    return;
  }
  openBudgetEditor(Window()->CurrentBudgetId, -1);
}

void BudgetPage::openBudgetEditor(qint64 budgetId, qint64 copyFrom) {
  // Taken before any refresh, since the fill deletes all rows and the selection with them.
  const int selected = BudgetList->ListIndex();
  // "Record and open another" opens a further editor: a copy of the same budget again, else
  // a blank new budget. The page follows once, after the last editor.
  bool changed = false;
  // Result 2 goes round again, and the loop step sets id to -1, so only the first editor can work
  // on an existing budget. Editing budget 7 with results 2 and then 1 opens budget 7, then a new
  // budget, and stops.
  for (qint64 result = 2, id = budgetId; result == 2; id = -1) {
    auto* editor = new BudgetWindow(id, copyFrom);
    // The QPointer turns null if the window is destroyed while it is open, and deleting null does
    // nothing, so the editor is freed exactly once either way.
    const QPointer<BudgetWindow> owned(editor);
    result = UI::OpenWindow(editor, true, true, nullptr);
    delete owned.data();
    // Only result 1 counts as leaving the data alone. One pass with another result is enough for a
    // refresh, even if the last editor returns 1.
    if (result != 1) changed = true;
  }
  if (changed) PopulateBudget(false, false);
  // The selection is restored by position, not by category. If it was row 12 and the list now has
  // 10 rows, it is left as the fill made it; -1, no selection, passes the test and is set again.
  if (selected < BudgetList->RowCount()) BudgetList->ListIndex(selected);
}

void BudgetPage::btnTransferBudget_Action() {
  // The window offers the figures of the period the page shows.
  Budgets::RunBudgetTransfers(Window()->CurrentBudgetId, mStart, mEnd, [this] {
    // The wait cursor covers the whole callback, other windows included, so the PopulateBudget
    // calls inside are told not to raise their own.
    const UI::WaitCursorScope wait;
    PopulateBudget(true, false);
    // A transfer moves figures on every window that shows a budget.
    for (const auto& base : app().MainWindows) {
      // The cast gives null for a window of another kind, which the next test skips. This window
      // is skipped too, having just been refreshed.
      auto* w = qobject_cast<MainWindow*>(base.data());
      if (w && w != Window() && w->CurrentPage == PageNavigation::kBudget)
        w->budgetPage()->PopulateBudget(true, false);
    }
    OverviewPage::RefreshEveryOverview();
  });
}

void BudgetPage::btnExportBudget_Action() {
  const QString dots = QStringLiteral("...");
  const std::optional<int> chosen = Pages::PopupUnder(
      btnExportBudget, {{UI::SmartTitleCase(Strings::kExportSpreadsheet()) + dots, 0},
                        {UI::SmartTitleCase(Strings::kExportPDF()) + dots, 1}});
  if (!chosen) return;
  if (*chosen == 0)
    Window()->FileExportCSVMenuHandler();
  else
    Window()->HandleExportPDF();
}

void BudgetPage::btnExportBudget_Open() {
  btnExportBudget->setText(Pages::MenuCaption(btnExportBudget->text()));
}

void BudgetPage::BudgetPeriodBtn_Action() {
  const std::optional<int> chosen =
      Pages::ChoosePeriod(BudgetPeriodBtn, int(Preferences::BudgetTxRange),
                          Preferences::BudgetTxRangeStartDate, Preferences::BudgetTxRangeEndDate);
  if (!chosen) return;
  // Stored before the refresh, because PopulateBudget works out both the date range and the
  // button's caption from this preference.
  Preferences::BudgetTxRange = *chosen;
  PopulateBudget(false, false);
}

void BudgetPage::BudgetPeriodBtn_Open() {
  // Goes through ShowPeriodCaption rather than setText, so that the whole caption is remembered
  // for later fits.
  ShowPeriodCaption(Pages::MenuCaption(BudgetPeriodBtn->text()));
}

void BudgetPage::ShowPeriodCaption(const QString& caption) {
  // The whole caption is kept apart from the button's text, which may be shortened to fit. Each
  // fit starts from this copy, so a widened page can show it in full again.
  mPeriodCaption = caption;
  FitPeriodButton();
}

void BudgetPage::FitPeriodButton() {
  // A resize can arrive before Build has made the buttons or before a caption is known; there is
  // nothing to fit then.
  if (!BudgetPeriodBtn || !btnExportBudget || mPeriodCaption.isEmpty()) return;
  // The whole row gives way before the period's caption does: the commands' padding and the
  // room between them first.
  QList<Pages::RowButton> row;
  // Listed from left to right, not in creation order. The design rectangles are passed rather than
  // the present ones, so a row squeezed once can regain its full size.
  const std::pair<MyBevelButton*, QRect> commands[] = {{BudgetBtn, kViewDesign},
                                                       {NewBudgetButton, kNewDesign},
                                                       {EditBudgetButton, kEditDesign},
                                                       {btnTransferBudget, kTransferDesign},
                                                       {btnExportBudget, kExportDesign}};
  for (const auto& [b, design] : commands)
    if (b && !b->isHidden()) row.append({b, design, AnchorLT, b->text()});
  row.append({BudgetPeriodBtn, kPeriodDesign, AnchorTop | AnchorRight, mPeriodCaption, true});
  // The designed spacing: New ends at 310 + 88 = 398 and Edit starts at 404, which leaves 6.
  constexpr int kGap = 6;
  Pages::FitButtonRow(row, kGap, *Layout());
}

void BudgetPage::resizeEvent(QResizeEvent* event) {
  MainWindowPage::resizeEvent(event);
  FitPeriodButton();
  // What the categories may take from the figures follows the list's room.
  if (isVisible()) fitColumns();
}

void BudgetPage::showEvent(QShowEvent* event) {
  MainWindowPage::showEvent(event);
  FitPeriodButton();
  // Catches up on the column fit that resizeEvent skips while the page is hidden.
  fitColumns();
}

// ---- The list -------------------------------------------------------------------------------

void BudgetPage::BudgetList_EditCopy() { Window()->EditCopyMenuHandler(); }

void BudgetPage::BudgetList_Open() {
  // PopulateBudget switches this off while it fills the list and on again afterwards.
  BudgetList->AutoHideScrollbars(true);
  BudgetList->setCursor(Qt::PointingHandCursor);
}

// Returns true when the click is dealt with here and false to leave it to the list. A folder row
// opens or closes, and a category row leads to the detail report.
bool BudgetPage::BudgetList_MouseDown(int x, int y) {
  // The scroll bars and the header are the list's own.
  const int vertical = BudgetList->VerticalScrollbarWidth();
  // With a list 870 wide and a bar of 15, clicks from x = 855 on belong to the bar. This comes
  // before the row lookup, so a click on the bar cannot open a report.
  if (vertical > 0 && x >= BudgetList->width() - vertical) return false;
  const int bar = BudgetList->HorizontalScrollbarHeight();
  if (bar > 0 && y >= BudgetList->height() - bar) return false;
  const int row = BudgetList->RowFromXY(x, y);
  // Without a row, a click in the header goes to the list, while one in the empty area below it is
  // used up here.
  if (row < 0) return y >= BudgetList->HeaderHeight();
  if (BudgetList->RowIsFolder(row)) {
    // The change raises the expand or collapse event, whose handler stores the folder's state in
    // the preferences and, on opening, adds its rows.
    BudgetList->Expanded(row, !BudgetList->Expanded(row));
    return true;
  }
  // Only category rows carry a tag, the list of their category ids. Blank and summary rows have
  // none, so a click on them ends here without a report.
  if (!BudgetList->RowTagRef(row).isValid()) return true;
  // The detail report of the row's categories for the budget period, with Back to this page.
  const Budgets::BudgetDrillDown drill = DrillDownOf(row);
  ReportsPage& reports = *Window()->reportsPage();
  // The way back is set only when the report was actually shown.
  if (reports.ShowDrillDownDetail(DetailRequestOf(drill))) reports.mBackToBudget = true;
  return true;
}

Reporting::SummaryRequest BudgetPage::DetailRequestOf(const Budgets::BudgetDrillDown& drill) {
  Reporting::SummaryRequest request;
  request.dateRanges = {drill.dateRange()};
  request.accounts = drill.accounts;
  request.payees = drill.payees;
  request.categories = drill.categories;
  request.name = drill.name;
  return request;
}

// Needs an open database and a row tagged with category ids. The dates are those of the last fill,
// so the report covers the same period as the figures on the row, whatever the preference says by
// now.
Budgets::BudgetDrillDown BudgetPage::DrillDownOf(int row) const {
  return Budgets::MakeBudgetDrillDown(*app().MainDatabase, Window()->CurrentBudgetId,
                                      BudgetList->RowTag(row).value<QList<qint64>>(), mStart, mEnd);
}

// The column is ignored, so each heading is drawn bold.
bool BudgetPage::BudgetList_HeaderContentPaint(CellGraphics& g, int) {
  g.Bold(true);
  return false;
}
