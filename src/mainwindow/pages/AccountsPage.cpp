// The accounts page's controls and the handlers of their events.
#include "mainwindow/pages/AccountsPage.h"

#include "app/menus/MenuWindows.h"
#include "core/strings/Strings.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/pages/RegisterPage.h"
#include "platform/listbox/CellGraphics.h"
#include "platform/prompts/Prompts.h"
#include "platform/timer/Timer.h"
#include "ui/AppShell.h"
#include "ui/controls/CustomListBox.h"
#include "ui/controls/MyBevelButton.h"

using namespace Platform;

AccountsPage::AccountsPage(MainWindow* window, QWidget* parent)
    : MainWindowPage(window, 5, parent) {}

void AccountsPage::Build() {
  auto button = [this](const QString& caption, const char* name, const QRect& rect) {
    MyBevelButton* b = Pages::CommandButton(caption, name);
    Place(b, rect, AnchorLT);
    return b;
  };
  EditAccountButton = button(Strings::kEdit(), "EditAccountButton", QRect(430, 169, 100, 22));
  AddAccountButton = button(Strings::kAdd(), "AddAccountButton", QRect(325, 169, 100, 22));
  DeleteAccountButton = button(Strings::kDelete(), "DeleteAccountButton", QRect(535, 169, 90, 22));
  ImportBtn1 = button(Strings::kImport(), "ImportBtn1", QRect(630, 169, 120, 22));
  ViewAccountButton = button(Strings::kView(), "ViewAccountButton", QRect(230, 169, 90, 22));
  connect(EditAccountButton, &MyBevelButton::Action, this, &AccountsPage::EditAccountButton_Action);
  connect(AddAccountButton, &MyBevelButton::Action, this, &AccountsPage::AddAccountButton_Action);
  connect(DeleteAccountButton, &MyBevelButton::Action, this,
          &AccountsPage::DeleteAccountButton_Action);
  connect(ImportBtn1, &MyBevelButton::Action, this, &AccountsPage::ImportBtn1_Action);
  connect(ImportBtn1, &MyBevelButton::Open, this, &AccountsPage::ImportBtn1_Open);
  ImportBtn1->onMouseDown = [this](int x, int y) { return ImportBtn1_MouseDown(x, y); };
  connect(ViewAccountButton, &MyBevelButton::Action, this, &AccountsPage::ViewAccountButton_Action);

  AccountsList = new CustomListBox();
  AccountsList->setObjectName(QStringLiteral("AccountsList"));
  Place(AccountsList, QRect(230, 206, 870, 525), AnchorAll);
  AccountsList->Hierarchical(true);
  AccountsList->HierarchicalFullRowHighlight = true;
  AccountsList->HasHeader(true);
  AccountsList->HasBorder(true);
  AccountsList->ScrollBarVertical(true);
  AccountsList->ScrollBarHorizontal(true);
  AccountsList->AutoHideScrollbars(true);
  AccountsList->ColumnCount(1);
  AccountsList->DefaultRowHeight(-1);
  AccountsList->ColumnsResizable(false);
  AccountsList->RowSelectionType(ListBox::SelectionSingle);
  AccountsList->RequiresSelection(false);
  AccountsList->GridLinesHorizontal(0);
  AccountsList->GridLinesVertical(0);
  AccountsList->HasCustomHorizontalGridLines = false;
  AccountsList->HasCustomVerticalGridLines = false;
  AccountsList->CustomGridLineColor = QColor(QRgb(0x000000));
  AccountsList->HasCustomBgColor = true;
  AccountsList->HasCustomTextColor = true;
  AccountsList->HasCustomTextSize = true;
  AccountsList->HasCustomInactiveBgColor = false;
  AccountsList->IgnoreLostFocus = false;
  AccountsList->setFocusPolicy(Qt::StrongFocus);
  Pages::ApplyListColours(*AccountsList);

  AccountsList->onCellTextPaint = [this](CellGraphics& g, int row, int column, int x, int y) {
    return AccountsList_CellTextPaint(g, row, column, x, y);
  };
  AccountsList->onDoubleClick = [this] { AccountsList_DoubleClick(); };
  AccountsList->onExpandRow = [this](int row) { AccountsList_ExpandRow(row); };
  AccountsList->onMouseDown = [this](int x, int y) { return AccountsList_MouseDown(x, y); };
  AccountsList->onEditCopy = [this] { AccountsList_EditCopy(); };
  AccountsList->onOpen = [this] { AccountsList_Open(); };
  AccountsList->onConstructContextualMenu = [this](QMenu& base, int x, int y) {
    return AccountsList_ConstructContextualMenu(base, x, y);
  };
  AccountsList->onCompareRows = [this](int row1, int row2, int column, int& result) {
    return AccountsList_CompareRows(row1, row2, column, result);
  };
  AccountsList->onCellBackgroundPaint = [this](CellGraphics& g, int row, int column) {
    return AccountsList_CellBackgroundPaint(g, row, column);
  };
  AccountsList->onCollapseRow = [this](int row) { AccountsList_CollapseRow(row); };
  AccountsList->onHeaderContentPaint = [this](CellGraphics& g, int column) {
    return AccountsList_HeaderContentPaint(g, column);
  };
}

std::optional<qint64> AccountsPage::SelectedAccountId() const {
  const int row = AccountsList->ListIndex();
  if (row < 0 || AccountsList->RowIsFolder(row)) return std::nullopt;
  bool ok = false;
  const qint64 id = AccountsList->RowTag(row).toLongLong(&ok);
  if (!ok) return std::nullopt;
  return id;
}

// ---- Buttons --------------------------------------------------------------------------------

void AccountsPage::ViewAccountButton_Action() {
  const std::optional<qint64> id = SelectedAccountId();
  if (!id) {
    msgBox(Strings::kNoItemIsSelected());
    return;
  }
  Window()->SwitchPage(4, *id, -1, false);
}

void AccountsPage::AddAccountButton_Action() { Window()->NewAccountAction(); }

void AccountsPage::EditAccountButton_Action() {
  if (!SelectedAccountId()) {
    msgBox(Strings::kNoItemIsSelected());
    return;
  }
  Menus::ReportNotAvailable(Strings::kEditAccount());
}

void AccountsPage::DeleteAccountButton_Action() {
  if (!SelectedAccountId()) {
    msgBox(Strings::kNoItemIsSelected());
    return;
  }
  // Deleting comes with the accounts list's commands.
  Menus::ReportNotAvailable(Strings::kDelete());
}

void AccountsPage::ImportBtn1_Action() { RegisterPage::ImportMenu(ImportBtn1); }

bool AccountsPage::ImportBtn1_MouseDown(int, int) { return false; }

void AccountsPage::ImportBtn1_Open() {
  ImportBtn1->setText(Pages::MenuCaption(ImportBtn1->text()));
}

// ---- The list -------------------------------------------------------------------------------

bool AccountsPage::AccountsList_CellTextPaint(CellGraphics&, int, int, int, int) { return false; }

void AccountsPage::AccountsList_DoubleClick() { Window()->DoubleClickAccountTimer->RunMode(1); }

void AccountsPage::AccountsList_ExpandRow(int) {
  // The accounts list fills an opened folder with its accounts.
}

bool AccountsPage::AccountsList_MouseDown(int x, int y) {
  const int row = AccountsList->RowFromXY(x, y);
  if (row < 0) return false;
  // A click on a folder opens or closes it instead of selecting it.
  if (AccountsList->RowIsFolder(row)) {
    AccountsList->Expanded(row, !AccountsList->Expanded(row));
    return true;
  }
  return !AccountsList->RowTag(row).isValid();
}

void AccountsPage::AccountsList_EditCopy() { Window()->EditCopyMenuHandler(); }

void AccountsPage::AccountsList_Open() {
  AccountsList->CustomHighlightColor =
      QColor(QRgb(UI::shell().IsBlackMode() ? 0x9AC32D : 0xDEE1E9));
  AccountsList->CustomHighlightTextColor = QColor(QRgb(0x333333));
}

bool AccountsPage::AccountsList_ConstructContextualMenu(QMenu&, int, int) { return false; }

bool AccountsPage::AccountsList_CompareRows(int row1, int row2, int, int& result) {
  // The rows sort by their first column's sort keys, whatever column is marked sorted.
  const QString a = AccountsList->CellTag(row1, 0).toString();
  const QString b = AccountsList->CellTag(row2, 0).toString();
  result = a < b ? -1 : (a > b ? 1 : 0);
  return true;
}

bool AccountsPage::AccountsList_CellBackgroundPaint(CellGraphics&, int, int) { return false; }

void AccountsPage::AccountsList_CollapseRow(int) {}

bool AccountsPage::AccountsList_HeaderContentPaint(CellGraphics& g, int) {
  g.Bold(true);
  return false;
}
