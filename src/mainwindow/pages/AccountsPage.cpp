// The accounts page's controls and the handlers of their events.
#include "mainwindow/pages/AccountsPage.h"

#include <QAction>
#include <QCursor>
#include <QMenu>
#include <QPointer>

#include "app/App.h"
#include "app/menus/MenuWindows.h"
#include "core/strings/Strings.h"
#include "core/text/WebAddress.h"
#include "data/CWDatabase.h"
#include "data/Deletes.h"
#include "data/FileNotice.h"
#include "data/preferences/Preferences.h"
#include "entities/AccountRecord.h"
#include "entities/AccountWindow.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/accounts/AccountsListFill.h"
#include "mainwindow/pages/RegisterPage.h"
#include "platform/listbox/CellGraphics.h"
#include "platform/listbox/KeyText.h"
#include "platform/prompts/Prompts.h"
#include "platform/services/MainWindows.h"
#include "platform/services/Yield.h"
#include "platform/timer/Timer.h"
#include "ui/AppShell.h"
#include "ui/DateTexts.h"
#include "ui/ListUtilities.h"
#include "ui/PageCodes.h"
#include "ui/WindowOpening.h"
#include "ui/controls/CustomListBox.h"
#include "ui/controls/MyBevelButton.h"

using namespace Platform;

namespace {

// The design's rectangles, in the window's design.
constexpr QRect kViewDesign(230, 169, 90, 22);
// Each button starts 5 after the one before it ends: View ends at 230 + 90 = 320, so Add starts at
// 325. FitButtons keeps the same distance as kGap, so a change here belongs there too.
constexpr QRect kAddDesign(325, 169, 100, 22);
constexpr QRect kEditDesign(430, 169, 100, 22);
constexpr QRect kDeleteDesign(535, 169, 90, 22);
constexpr QRect kImportDesign(630, 169, 120, 22);
// The right edge, 230 + 870 = 1100, is also the limit FitButtons gives the button row.
constexpr QRect kListDesign(230, 206, 870, 525);

}  // namespace

AccountsPage::AccountsPage(MainWindow* window, QWidget* parent)
    : MainWindowPage(window, 5, parent) {}

// Creates the controls and ties each event to its handler. The handlers use the control pointers
// without testing them, so this has to run before any of them; FitButtons and FitToRoom do test,
// and can be reached earlier.
void AccountsPage::Build() {
  // The object name is separate from the caption, so the button can be found by name whatever its
  // text says.
  auto button = [this](const QString& caption, const char* name, const QRect& rect) {
    MyBevelButton* b = Pages::CommandButton(caption, name);
    Place(b, rect, AnchorLT);
    return b;
  };
  EditAccountButton = button(Strings::kEdit(), "EditAccountButton", kEditDesign);
  AddAccountButton = button(Strings::kAdd(), "AddAccountButton", kAddDesign);
  DeleteAccountButton = button(Strings::kDelete(), "DeleteAccountButton", kDeleteDesign);
  ImportBtn1 = button(Strings::kImport(), "ImportBtn1", kImportDesign);
  ViewAccountButton = button(Strings::kView(), "ViewAccountButton", kViewDesign);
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
  Place(AccountsList, kListDesign, AnchorAll);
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
  // With single selection, ListIndex names the one row that the buttons and the menu act on.
  AccountsList->RowSelectionType(ListBox::SelectionSingle);
  // The list may have no selected row, which is why the button handlers go through
  // CheckedAccountId.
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
  AccountsList->onKeyDown = [this](const QString& key) { return AccountsList_KeyDown(key); };
  AccountsList->onConstructContextualMenu = [this](QMenu& base, int x, int y) {
    return AccountsList_ConstructContextualMenu(base, x, y);
  };
  AccountsList->onCompareRows = [this](int row1, int row2, int column, int& result) {
    return AccountsList_CompareRows(row1, row2, column, result);
  };
  AccountsList->onCellBackgroundPaint = [this](CellGraphics& g, int row, int column) {
    return AccountsList_CellBackgroundPaint(g, row, column);
  };
  // The menu item's object name is the command, not its caption, so captions can be reworded or
  // translated without touching RunListCommand.
  AccountsList->onContextualMenuAction = [this](QAction* hit) {
    RunListCommand(hit->objectName());
    return true;
  };
  AccountsList->onCollapseRow = [this](int row) { AccountsList_CollapseRow(row); };
  AccountsList->onHeaderContentPaint = [this](CellGraphics& g, int column) {
    return AccountsList_HeaderContentPaint(g, column);
  };
}

std::optional<qint64> AccountsPage::SelectedAccountId() const {
  return AccountsList::AccountOfRow(*AccountsList, AccountsList->ListIndex());
}

std::optional<qint64> AccountsPage::CheckedAccountId() const {
  // Folder rows, blank rows and total rows stand for no account.
  const std::optional<qint64> id = SelectedAccountId();
  // The message is shown here, so a caller that gets nothing back simply returns.
  if (!id) msgBox(Strings::kNoItemIsSelected());
  return id;
}

// ---- Filling --------------------------------------------------------------------------------

void AccountsPage::PopulateAccountList() {
  MainWindow* w = Window();
  Data::CWDatabase* db = app().MainDatabase.get();
  // With no data file open the list and the window's totals stay as they are.
  if (!db) return;
  AccountsList::Context context{*db, w->mAccountBalanceDict};
  // While Populate runs, a folder that opens reaches AccountsList_ExpandRow, which then works with
  // this same context instead of making its own. The context is a local variable, so Done clears
  // the pointer on every way out, a thrown exception included; otherwise a later expand would
  // follow a dangling pointer.
  mFill = &context;
  struct Done {
    AccountsList::Context*& fill;
    ~Done() { fill = nullptr; }
  } done{mFill};
  try {
    const AccountsList::Totals totals = AccountsList::Populate(*AccountsList, context);
    // Set only once Populate has returned. A failed fill leaves the window's earlier count and
    // total, and the return in the catch skips the status bar.
    w->mAccountCount = totals.count;
    w->mAccountTotal = totals.total;
  } catch (const Data::CWDatabaseException&) {
    // Shown by the database layer; the rows added so far stay.
    return;
  }
  w->UpdateStatusBar();
}

void AccountsPage::AccountsList_ExpandRow(int row) {
  // There is no try here on purpose: an exception has to travel up through Populate to the catch
  // in PopulateAccountList, so that the whole fill stops rather than this one folder.
  if (mFill) {
    // Inside the page's fill, which reports its own failure.
    if (AccountsList::ExpandFolder(*AccountsList, row, *mFill)) Window()->UpdateStatusBar();
    return;
  }
  Data::CWDatabase* db = app().MainDatabase.get();
  if (!db) return;
  // A folder opened outside a fill has no context to borrow, so it gets one that lasts for this
  // call.
  AccountsList::Context context{*db, Window()->mAccountBalanceDict};
  try {
    if (AccountsList::ExpandFolder(*AccountsList, row, context)) Window()->UpdateStatusBar();
  } catch (const Data::CWDatabaseException&) {
    // Shown by the database layer; the rows added so far stay.
  }
}

// ---- Buttons --------------------------------------------------------------------------------

void AccountsPage::ViewAccountButton_Action() {
  const std::optional<qint64> id = CheckedAccountId();
  if (!id) return;
  Window()->SwitchPage(PageNavigation::kRegister, *id, -1, false);
}

// -1 stands for no existing account, where EditAccountButton_Action passes the id of the selected
// one.
void AccountsPage::AddAccountButton_Action() { EditAccounts(-1); }

void AccountsPage::EditAccountButton_Action() {
  const std::optional<qint64> id = CheckedAccountId();
  if (!id) return;
  EditAccounts(*id);
}

void AccountsPage::EditAccounts(qint64 firstId) { Entities::EditAccountsInTurn(firstId); }

void AccountsPage::DeleteAccountButton_Action() {
  // Asked only for its message when no account is selected; the ids to delete are gathered from
  // the selected rows below.
  if (!CheckedAccountId()) return;
  if (!yesNo(Strings::kAreYouSureYouWantToDelete(), {}, true, MessageIcon::Information)) return;
  Data::CWDatabase* db = app().MainDatabase.get();
  if (!db) return;
  QList<qint64> deleted;
  try {
    // All the deletions stand or fall together. An exception leaves the block before commit, and
    // nothing is deleted.
    Data::Transaction transaction(*db);
    for (int row = 0; row < AccountsList->RowCount(); ++row) {
      if (!AccountsList->Selected(row)) continue;
      const std::optional<qint64> id = AccountsList::AccountOfRow(*AccountsList, row);
      if (!id) continue;
      // An account in use is reported and skipped, and the loop goes on with the next selected
      // row, so one refusal does not cancel the rest.
      if (Data::CheckAccountInUse(*db, *id)) {
        msgBox(Strings::kTheAccountIsInUse());
        continue;
      }
      // Its attachments go with it: a later account given the same id must not show them.
      db->SQLExecuteSafe(QStringLiteral("DELETE FROM Attachments WHERE AccountID = ?"), {*id},
                         Data::CommitFlag::No);
      Data::DeleteAccountFromDB(*db, *id);
      // The id is noted before the commit, but the list is used only after it, since the catch
      // returns first.
      deleted << *id;
    }
    transaction.commit();
  } catch (const Data::CWDatabaseException&) {
    // Shown by the database layer and rolled back: the list still matches the file.
    return;
  }
  // Refilled after the commit, so the rows are read from the file as it now stands. This also
  // happens when every account was in use and nothing was deleted.
  PopulateAccountList();
  Window()->PopulateShortcutsList();
  if (deleted.isEmpty()) return;
  // Another workspace may show a deleted account's register, where a new entry would go to no
  // account: it gives way to the accounts page, and every other workspace drops the account.
  Entities::MainWindowsLeave(deleted);
  // Has to follow MainWindowsLeave: a window that dropped its account is recognised by its current
  // account being -1. This page's own window is left out.
  for (Platform::MainWindowFace* w : Platform::mainWindows())
    if (w != Window() && w->ShownPage() == PageNavigation::kRegister && w->CurrentAccountID() == -1)
      w->SetShownPage(PageNavigation::kAccounts);
  Data::tellWholeFileChanged(*db, true, Window());
}

void AccountsPage::ImportBtn1_Action() { RegisterPage::ImportMenu(ImportBtn1); }

bool AccountsPage::ImportBtn1_MouseDown(int, int) { return false; }

void AccountsPage::ImportBtn1_Open() {
  // The full caption is kept apart from the button's text because FitButtons works from it each
  // time the page changes size. Until it is set here, FitButtons does nothing.
  mImportCaption = Pages::MenuCaption(ImportBtn1->text());
  ImportBtn1->setText(mImportCaption);
  FitButtons();
}

void AccountsPage::FitButtons() {
  if (!ImportBtn1 || mImportCaption.isEmpty()) return;
  // The row is built afresh on each call from the design rectangles, not from the buttons' present
  // places, so repeated resizing does not add up small shifts. Its limit follows the page:
  // QRect::right() is 1099 for the list, hence the + 1, and the distance from there to the
  // design's right side stays fixed. A page 50 wider than its design moves the limit 50 to the
  // right.
  QList<Pages::RowButton> row;
  const std::pair<MyBevelButton*, QRect> commands[] = {{ViewAccountButton, kViewDesign},
                                                       {AddAccountButton, kAddDesign},
                                                       {EditAccountButton, kEditDesign},
                                                       {DeleteAccountButton, kDeleteDesign}};
  // Hidden buttons take no room in the row. isHidden asks about the button itself; isVisible would
  // also be false for every button while the page is not shown.
  for (const auto& [b, design] : commands)
    if (b && !b->isHidden()) row.append({b, design, AnchorLT, b->text()});
  // Import goes in last, as the rightmost button, and with its kept caption where the others give
  // their present text.
  row.append({ImportBtn1, kImportDesign, AnchorLT, mImportCaption, true});
  // The list's right edge at the page's present width.
  const int listRight =
      width() - (Layout()->DesignSize().width() - (kListDesign.right() + 1 - kDesignLeft));
  constexpr int kGap = 5;
  Pages::FitButtonRow(row, kGap, *Layout(), -1, listRight);
}

void AccountsPage::FitToRoom() {
  // The buttons are fitted in every case. The columns wait until the list has rows and no fill is
  // running, because during a fill the rows they are fitted to are still being added.
  FitButtons();
  // Which roles the columns take follows the list's room (AccountsList::FittedWidths).
  if (AccountsList && AccountsList->RowCount() > 0 && !mFill)
    AccountsList::FitColumns(*AccountsList);
}

void AccountsPage::resizeEvent(QResizeEvent* event) {
  // The base class goes first, so the fitting works with the page's new size and has the last word
  // on where the buttons stand.
  MainWindowPage::resizeEvent(event);
  FitToRoom();
}

void AccountsPage::showEvent(QShowEvent* event) {
  MainWindowPage::showEvent(event);
  // A hidden page kept its buttons at their designs while the window was sized.
  FitToRoom();
}

// ---- The list -------------------------------------------------------------------------------

bool AccountsPage::AccountsList_CellTextPaint(CellGraphics& g, int row, int column, int, int) {
  // Painting may be asked for a row the list does not have, and the row must not be looked up
  // then.
  if (row < 0 || row >= AccountsList->RowCount()) return false;
  const bool dark = UI::shell().IsBlackMode();
  if (!AccountsList->RowPicture(row).isNull())
    g.ForeColor(QColor(QRgb(dark ? 0xFFFFFF : 0x333333)));
  // Selected rows stop here and get no debit or credit colour, which could be hard to read on the
  // highlight. The colour for rows with a picture is set above this line, so it applies to them
  // even when selected.
  if (AccountsList->Selected(row)) return false;
  if (column == AccountsList::kBalanceColumn || column == AccountsList::kClearedColumn ||
      column == AccountsList::kCreditColumn) {
    // The sign is read from the cell's text, wherever the minus stands: "-12.50" and "$-12.50" are
    // both debits. Text without a minus, zero included, takes the credit colour.
    const bool debit = AccountsList->CellRef(row, column).contains(QLatin1Char('-'));
    const Preferences::Color color =
        debit ? (dark ? Preferences::DebitColorDark : Preferences::DebitColor)
              : (dark ? Preferences::CreditColorDark : Preferences::CreditColor);
    g.ForeColor(Preferences::ToQColor(color));
  }
  return false;
}

void AccountsPage::AccountsList_DoubleClick() {
  Timer* timer = Window()->DoubleClickAccountTimer;
  // The timer belongs to the window and is used again for each double click, so its handler is
  // attached only the first time.
  if (!timer->onAction) timer->onAction = [this](Timer*) { DoubleClickAccountTimer_Action(); };
  timer->RunMode(1);
}

void AccountsPage::DoubleClickAccountTimer_Action() {
  // The position is read when the timer fires, not when the click came, so a pointer moved in
  // between decides by its new place.
  const QPoint at = AccountsList->mapFromGlobal(QCursor::pos());
  const int row = AccountsList->RowFromXY(at.x(), at.y());
  const std::optional<qint64> id = AccountsList::AccountOfRow(*AccountsList, row);
  // A double click in this strip asks for the attachments instead of the register. Both ends
  // count: x = 35 looks for attachments, x = 36 goes on to the register.
  if (id && at.x() >= 15 && at.x() <= 35) {
    Data::CWDatabase* db = app().MainDatabase.get();
    // Reports nothing: a failure counts as no attachments.
    auto rs =
        db ? db->SQLSelect(QStringLiteral("SELECT ID FROM Attachments WHERE AccountID = ?"), {*id})
           : nullptr;
    // The record set is null when no file is open. That case and an account without attachments
    // both fall through to the register.
    if (rs && rs->RecordCount() > 0) {
      RunListCommand(QStringLiteral("FileAttachment"));
      return;
    }
  }
  // The button acts on the selected row, not on the row found under the pointer. On a row without
  // an account it shows the message from CheckedAccountId.
  ViewAccountButton->Push();
}

bool AccountsPage::AccountsList_MouseDown(int x, int y) {
  const int row = AccountsList->RowFromXY(x, y);
  // No row lies under the press, so there is no folder to toggle and no tag to read.
  if (row < 0) return false;
  // A press on a folder opens or closes it instead of selecting it.
  if (AccountsList->RowIsFolder(row)) {
    AccountsList->Expanded(row, !AccountsList->Expanded(row));
    return true;
  }
  // Blank and total rows cannot be selected.
  return !AccountsList->RowTag(row).isValid();
}

void AccountsPage::AccountsList_EditCopy() { Window()->EditCopyMenuHandler(); }

bool AccountsPage::AccountsList_KeyDown(const QString& key) {
  // Return opens the row as a double click does: a folder opens or closes, an account shows
  // its register.
  if (key != QString(QChar(Keys::Return)) && key != QString(QChar(Keys::Enter))) return false;
  // A folder is tested first because it stands for no account. SelectedAccountId is used instead
  // of CheckedAccountId, so Return on a blank or total row does nothing and shows no message.
  const int row = AccountsList->ListIndex();
  if (row >= 0 && AccountsList->RowIsFolder(row))
    AccountsList->Expanded(row, !AccountsList->Expanded(row));
  else if (SelectedAccountId())
    ViewAccountButton->Push();
  return true;
}

void AccountsPage::AccountsList_Open() {
  AccountsList->CustomHighlightColor =
      QColor(QRgb(UI::shell().IsBlackMode() ? 0x9AC32D : 0xDEE1E9));
  AccountsList->CustomHighlightTextColor = QColor(QRgb(0x333333));
}

bool AccountsPage::AccountsList_ConstructContextualMenu(QMenu& base, int, int) {
  // Enabled by the selected row, whatever row the pointer is on.
  const std::optional<qint64> id = SelectedAccountId();
  // The name given here must match one that RunListCommand or the window's menu handlers know; an
  // unknown name does nothing when chosen.
  auto item = [&](const char* name, const QString& caption, bool enabled) {
    QAction* action = base.addAction(UI::SmartTitleCase(caption));
    action->setObjectName(QString::fromLatin1(name));
    action->setEnabled(enabled);
  };
  bool website = false;
  if (id) {
    Data::CWDatabase* db = app().MainDatabase.get();
    // An address of nothing but spaces counts as none, the same test RunListCommand makes before
    // opening it.
    website = db && !db->GetAccountWebsite(*id).trimmed().isEmpty();
  }
  item("GoToWebsiteAccount", Strings::kGoToWebsite(), website);
  item("FileAttachment", Strings::kFileAttachment(), id.has_value());
  item("EditAccount", Strings::kEditAccount(), id.has_value());
  item("ViewRegister", Strings::kViewRegister(), id.has_value());
  return true;
}

void AccountsPage::RunListCommand(const QString& name) {
  MainWindow* w = Window();
  // The window's handler wins. A command it takes over by name no longer reaches the branches
  // below, so changing a branch here has no effect for such a name.
  if (w->HasMenuHandler(name)) {
    w->HandleMenuCommand(name);
    return;
  }
  // The commands the window does not handle by name yet act here on the selected row.
  if (name == QLatin1String("EditAccount")) {
    // Pushing the button instead of calling the editor keeps one path, with the same check for a
    // selected account.
    EditAccountButton->Push();
  } else if (name == QLatin1String("ViewRegister")) {
    ViewAccountButton->Push();
  } else if (name == QLatin1String("GoToWebsiteAccount")) {
    const std::optional<qint64> id = CheckedAccountId();
    Data::CWDatabase* db = app().MainDatabase.get();
    // Either can be missing: CheckedAccountId has then shown its message, while a closed file ends
    // the command silently.
    if (!id || !db) return;
    // Only http and https addresses open.
    const QString website = db->GetAccountWebsite(*id);
    // An empty address is passed over in silence; the beep is for one that is there but was not
    // opened.
    if (!website.trimmed().isEmpty() && !WebAddress::Open(website)) beep();
  } else if (name == QLatin1String("FileAttachment")) {
    if (!CheckedAccountId()) return;
    Menus::ReportNotAvailable(Strings::kFileAttachment());
  }
}

bool AccountsPage::AccountsList_CompareRows(int row1, int row2, int, int& result) {
  // The column is not passed on, so the rows have the same order whichever column the list asks
  // about.
  result = AccountsList::CompareRows(*AccountsList, row1, row2);
  return true;
}

bool AccountsPage::AccountsList_CellBackgroundPaint(CellGraphics& g, int row, int) {
  if (row < 0 || row >= AccountsList->RowCount()) return false;
  const bool dark = UI::shell().IsBlackMode();
  // Rows without a balance get a band along the bottom of each cell. In a cell 30 high it runs
  // from 10 to 30; at 20 or less it covers the whole height.
  if (AccountsList->CellRef(row, AccountsList::kBalanceColumn).isEmpty()) {
    g.ForeColor(QColor(QRgb(dark ? 0x000000 : 0xF7F7F7)));
    g.FillRect(0, g.Height() - 20, g.Width(), 20);
  }
  // Comes after the band because it fills the whole cell: a folder row with an empty balance ends
  // up entirely in the folder colour.
  if (AccountsList->RowIsFolder(row)) {
    g.ForeColor(QColor(QRgb(dark ? 0x1B1B1B : 0xDEE1E9)));
    g.FillRect(0, 0, g.Width(), g.Height());
  }
  return false;
}

void AccountsPage::AccountsList_CollapseRow(int row) {
  // FolderPreference returns a pointer to the flag itself, so the assignment changes the
  // preference directly. A null pointer means this row has no flag to change.
  if (bool* expanded =
          AccountsList::FolderPreference(AccountsList::TypeOfFolderTag(AccountsList->RowTag(row))))
    *expanded = false;
}

bool AccountsPage::AccountsList_HeaderContentPaint(CellGraphics& g, int) {
  g.Bold(true);
  return false;
}

// Lets code that knows only the window refill the list; the work and its error handling stay with
// the page.
void MainWindow::PopulateAccountList() { accountsPage()->PopulateAccountList(); }
