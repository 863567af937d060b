// The register page's controls and the handlers of their events.
#include "mainwindow/pages/RegisterPage.h"

#include <QCursor>
#include <QHash>
#include <QMenu>
#include <QPointer>
#include <QScrollBar>

#include "app/App.h"
#include "app/menus/MenuWindows.h"
#include "core/strings/Strings.h"
#include "data/AccountTypes.h"
#include "data/CWDatabase.h"
#include "data/preferences/Preferences.h"
#include "entities/AccountWindow.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/pages/ButtonBarRoom.h"
#include "mainwindow/register/RegisterButtons.h"
#include "mainwindow/register/RegisterColumns.h"
#include "mainwindow/register/RegisterPainting.h"
#include "mainwindow/register/RegisterPaneLogic.h"
#include "platform/listbox/CellGraphics.h"
#include "platform/prompts/Prompts.h"
#include "platform/searchfield/SearchField.h"
#include "platform/shapes/Shapes.h"
#include "platform/timer/Timer.h"
#include "ui/AmountFormat.h"
#include "ui/AppShell.h"
#include "ui/DateTexts.h"
#include "ui/DragRoom.h"
#include "ui/Openers.h"
#include "ui/PageCodes.h"
#include "ui/InlineEditors.h"
#include "ui/WindowOpening.h"
#include "ui/controls/MyBevelButton.h"
#include "ui/controls/RegisterListBox.h"
#include "ui/register/RegisterFill.h"

using namespace Platform;

namespace {

// These values travel as the ids of the import popup's entries and come back through ImportMenu to
// importChosen. The popup lists OFX first although QIF is 0, so a choice must be matched by its id
// and not by its place in the menu.
enum ImportChoice { kImportQif = 0, kImportOfx = 1, kImportCsv = 2, kImportOnline = 3 };

// What a choice of the Edit menu is, as a command beside an entry being typed.
MainWindowLife::EntryCommand commandOf(RegisterPane::EditItem item) {
  using RegisterPane::EditItem;
  using MainWindowLife::EntryCommand;
  switch (item) {
    case EditItem::EditTransaction:
      return EntryCommand::EditTransaction;
    case EditItem::EditAccount:
      return EntryCommand::EditAccount;
    case EditItem::Delete:
      return EntryCommand::DeleteTransaction;
    // Both marks map to one command, since beside an entry being typed it makes no difference
    // which way the cleared state goes. RunEditItem tells the two apart later, from the item
    // itself.
    case EditItem::MarkCleared:
    case EditItem::MarkUncleared:
      return EntryCommand::MarkCleared;
    // The six Set items end here. A separator cannot, because EditTxButton_Action gives it no
    // action that could be chosen.
    default:
      return EntryCommand::SetField;
  }
}

// Takes any row number, so callers pass ListIndex() or RowFromXY() unchecked: -1, or a number at
// or past RowCount(), gives a RowRef with `exists` unset. A row inside the list whose tag is
// invalid or empty does exist but has `hasTag` false, and the callers that open rows test that
// flag.
RegisterPane::RowRef rowRef(const RegisterListBox& list, int row) {
  RegisterPane::RowRef r;
  if (row < 0 || row >= list.RowCount()) return r;
  r.exists = true;
  const QVariant& tag = list.RowTagRef(row);
  r.hasTag = tag.isValid() && !tag.toString().isEmpty();
  r.tag = tag.toString();
  return r;
}

// Runs the window's menu handler of that name; false when it has none.
bool runHandler(MainWindow* w, const QString& name) {
  // The result tells the caller whether anything was run. The context menu and OpenRow use it to
  // report a command as not available instead of doing nothing.
  if (!w->HasMenuHandler(name)) return false;
  w->HandleMenuCommand(name);
  return true;
}

// The import the menu offered that was chosen.
void importChosen(int choice) {
  switch (choice) {
    case kImportQif:
      UI::OpenImportQifWindow(QString());
      break;
    case kImportOfx:
      UI::OpenImportOfxWindow(QString());
      break;
    case kImportCsv:
      UI::OpenImportCsvWindow(QString());
      break;
    case kImportOnline:
      UI::OpenImportDirectConnectCoinwickConnectWindow();
      break;
    default:
      break;
  }
}

// The pointer in the list's viewport coordinates, as the list's hit tests take them.
QPoint pointerInList(const RegisterListBox& list) { return list.mapFromGlobal(QCursor::pos()); }

}  // namespace

// Makes the timers alone; the controls come later, in Build. Code that can run between the two,
// such as a resize, has to cope with buttons that are still null.
RegisterPage::RegisterPage(MainWindow* window, QWidget* parent)
    : MainWindowPage(window, 4, parent) {
  // Ties a timer to a member function of the page. `action` is captured by value because the
  // lambda stored in onAction is called long after this helper has returned.
  const auto timer = [this](const char* name, int periodMs, void (RegisterPage::*action)()) {
    auto* t = new Platform::Timer(this, periodMs);
    t->setObjectName(QLatin1String(name));
    t->onAction = [this, action](Platform::Timer*) { (this->*action)(); };
    return t;
  };
  SortDoneTimer = timer("SortDoneTimer", 0, &RegisterPage::SortDoneTimer_Action);
  SortDoneTimer2 = timer("SortDoneTimer2", 10, &RegisterPage::SortDoneTimer2_Action);
  // The 500 is the pause in typing, in milliseconds, before a search: sfRegister_KeyDown stops
  // this timer and sfRegister_KeyUp starts it afresh.
  tmrSearch = timer("tmrSearch", 500, &RegisterPage::tmrSearch_Action);
}

// Creates the controls and wires their events to the handlers below. It has to run before
// PageShown, which uses ReconcileButton and ForecastButton without a null check.
void RegisterPage::Build() {
  auto button = [this](const QString& caption, const char* name, const QRect& rect) {
    MyBevelButton* b = Pages::CommandButton(caption, name);
    Place(b, rect, AnchorLT);
    return b;
  };
  // The places form one row with gaps of 5, in the order CommandRow lists the buttons: 230 + 100 +
  // 5 = 335, then 440, 545 and 650, and 650 + 110 + 5 = 765 for the last. RelayCommandButtons
  // shows and hides these buttons but never moves them, so a changed width or order here must be
  // carried through the later rectangles and through CommandRow.
  PortfolioButton = button(Strings::kPortfolio(), "PortfolioButton", QRect(765, 169, 110, 22));
  ForecastButton = button(Strings::kForecast(), "ForecastButton", QRect(545, 169, 100, 22));
  ReconcileButton = button(Strings::kReconcile(), "ReconcileButton", QRect(440, 169, 100, 22));
  EditTxButton = button(Strings::kEdit(), "EditTxButton", QRect(335, 169, 100, 22));
  NewTxButton = button(Strings::kAdd(), "NewTxButton", QRect(230, 169, 100, 22));
  ImportBtn = button(Strings::kImport(), "ImportBtn", QRect(650, 169, 110, 22));
  connect(PortfolioButton, &MyBevelButton::Action, this, &RegisterPage::PortfolioButton_Action);
  connect(ForecastButton, &MyBevelButton::Action, this, &RegisterPage::ForecastButton_Action);
  connect(ReconcileButton, &MyBevelButton::Action, this, &RegisterPage::ReconcileButton_Action);
  connect(EditTxButton, &MyBevelButton::Action, this, &RegisterPage::EditTxButton_Action);
  connect(EditTxButton, &MyBevelButton::Open, this, &RegisterPage::EditTxButton_Open);
  connect(NewTxButton, &MyBevelButton::Action, this, &RegisterPage::NewTxButton_Action);
  connect(ImportBtn, &MyBevelButton::Action, this, &RegisterPage::ImportBtn_Action);
  connect(ImportBtn, &MyBevelButton::Open, this, &RegisterPage::ImportBtn_Open);
  ImportBtn->onMouseDown = [this](int x, int y) { return ImportBtn_MouseDown(x, y); };
  // Not placed: it follows the last button shown.
  MoreButton = Pages::CommandButton(QStringLiteral("\u00BB"), "RegisterMoreButton");
  MoreButton->setParent(this);
  // The 22 stands in while NewTxButton has no height yet. RelayCommandButtons sets the geometry
  // again each time it shows this button.
  MoreButton->resize(kMoreWidth, NewTxButton->height() > 0 ? NewTxButton->height() : 22);
  MoreButton->hide();
  connect(MoreButton, &MyBevelButton::Action, this, &RegisterPage::MoreButton_Action);
  // The command buttons answer while an entry is typed in the register: each command works
  // beside the entry, shows it, or asks about it first.
  for (MyBevelButton* b : {NewTxButton, EditTxButton, ReconcileButton, ForecastButton,
                           PortfolioButton, ImportBtn, MoreButton})
    b->setProperty(kTakesClicksBesideInlineEntry, true);

  sfRegister = Pages::PageSearchField("sfRegister");
  Place(sfRegister, QRect(897, 124, 205, 22), AnchorTop | AnchorRight);
  connect(sfRegister, &SearchField::Pressed, this, &RegisterPage::sfRegister_Pressed);
  connect(sfRegister, &SearchField::TextChanged, this, &RegisterPage::sfRegister_TextChanged);
  sfRegister->onKeyDown = [this](const QString& key) { return sfRegister_KeyDown(key); };
  sfRegister->onKeyUp = [this](const QString& key) { sfRegister_KeyUp(key); };

  RegisterList = new RegisterListBox();
  RegisterList->Model = &Model;
  RegisterList->setObjectName(QStringLiteral("RegisterList"));
  Place(RegisterList, QRect(230, 206, 870, 525), AnchorAll);
  RegisterList->HasHeader(true);
  RegisterList->HasBorder(true);
  RegisterList->ScrollBarVertical(true);
  RegisterList->ScrollBarHorizontal(true);
  // Holds until the list opens: RegisterList_Open turns the hiding on.
  RegisterList->AutoHideScrollbars(false);
  RegisterList->ColumnCount(1);
  RegisterList->DefaultRowHeight(-1);
  RegisterList->ColumnsResizable(true);
  RegisterList->Hierarchical(false);
  RegisterList->RowSelectionType(ListBox::SelectionMultiple);
  RegisterList->RequiresSelection(false);
  RegisterList->GridLinesHorizontal(1);
  RegisterList->GridLinesVertical(1);
  RegisterList->HasCustomVerticalGridLines = true;
  RegisterList->HasCustomHorizontalGridLines = false;
  RegisterList->CustomGridLineColor = QColor(QRgb(0xE7E9ED));
  RegisterList->HasCustomBgColor = true;
  RegisterList->HasCustomTextColor = true;
  RegisterList->HasCustomTextSize = true;
  RegisterList->HasCustomInactiveBgColor = false;
  RegisterList->HierarchicalFullRowHighlight = false;
  RegisterList->IgnoreLostFocus = false;
  RegisterList->setFocusPolicy(Qt::StrongFocus);
  Pages::ApplyListColours(*RegisterList);

  // The handlers are attached after the settings above, so none of those settings can call back
  // into a page that is still being built.
  RegisterList->onCellAction = [this](int row, int column) {
    RegisterList_CellAction(row, column);
  };
  RegisterList->onDoubleClick = [this] { RegisterList_DoubleClick(); };
  RegisterList->onHeaderPressed = [this](int column) { return RegisterList_HeaderPressed(column); };
  RegisterList->onScrolled = [this] { RegisterList_Scrolled(); };
  RegisterList->onOpen = [this] { RegisterList_Open(); };
  RegisterList->onConstructContextualMenu = [this](QMenu& base, int x, int y) {
    return RegisterList_ConstructContextualMenu(base, x, y);
  };
  RegisterList->onHeaderResized = [this](int column) { RegisterList_HeaderResized(column); };
  RegisterList->onKeyDown = [this](const QString& key) { return RegisterList_KeyDown(key); };
  RegisterList->onEditCopy = [this] { RegisterList_EditCopy(); };
  RegisterList->onResized = [this] { RegisterList_Resized(); };
  RegisterList->onEditPaste = [this] { RegisterList_EditPaste(); };
  RegisterList->onEditClear = [this] { RegisterList_EditClear(); };
  RegisterList->onEditSelectAll = [this] { RegisterList_EditSelectAll(); };
  RegisterList->onCellBackgroundPaint = [this](CellGraphics& g, int row, int column) {
    return RegisterList_CellBackgroundPaint(g, row, column);
  };
  RegisterList->onMouseDown = [this](int x, int y) { return RegisterList_MouseDown(x, y); };
  RegisterList->onMouseUp = [this](int x, int y) { RegisterList_MouseUp(x, y); };
  RegisterList->onSortColumn = [this](int column) { return RegisterList_SortColumn(column); };
  RegisterList->onCellTextPaint = [this](CellGraphics& g, int row, int column, int x, int y) {
    return RegisterList_CellTextPaint(g, row, column, x, y);
  };
  RegisterList->onChange = [this] { RegisterList_Change(); };
  RegisterList->onHeaderContentPaint = [this](CellGraphics& g, int column) {
    return RegisterList_HeaderContentPaint(g, column);
  };
}

// The Portfolio button is wanted only with a database open and a real account (id above 0) of the
// investment type. Id 0 switches Reconcile and Forecast off, while a negative id leaves them on
// but still gets no Portfolio button. The relay comes last because the row may just have gained or
// lost a button.
void RegisterPage::PageShown(qint64 accountId) {
  const auto& db = app().MainDatabase;
  mPortfolioWanted = db && accountId > 0 && db->GetAccountType(accountId) == Data::kInvestment;
  ReconcileButton->setEnabled(accountId != 0);
  ForecastButton->setEnabled(accountId != 0);
  RelayCommandButtons();
}

// ---- The command buttons' room ---------------------------------------------------------------

QList<MyBevelButton*> RegisterPage::CommandRow() const {
  // The one source of the row's order, left to right. CommandButtonsShown counts along it,
  // RelayCommandButtons hides its tail and MoreButton_Action offers that tail by index, so all
  // three must go through this list. Portfolio stands last and is therefore the first to move
  // under the extension button.
  QList<MyBevelButton*> row{NewTxButton, EditTxButton, ReconcileButton, ForecastButton, ImportBtn};
  if (mPortfolioWanted) row << PortfolioButton;
  return row;
}

// Works out how many buttons, counted from the left, fit between the first one's left edge and the
// row's end. It changes nothing, so both the relay and the extension menu can ask it and get the
// same answer at the same size.
int RegisterPage::CommandButtonsShown() const {
  const QList<MyBevelButton*> row = CommandRow();
  // A resize can arrive before Build has made the buttons.
  if (!NewTxButton) return 0;
  // Where the buttons stand once the page is laid out at its present size.
  const auto rect = [this](const QWidget* w) {
    // Asks the layout for the geometry at the page's present size, as the widget's own may still
    // be that of an earlier size. A widget the layout doesn't hold has only its own to give.
    return Layout()->Contains(w) ? Layout()->GeometryAt(w, size()) : w->geometry();
  };
  const QRect first = rect(NewTxButton);
  constexpr int kRightMargin = 8;
  int end = width() - kRightMargin;
  // The find button stands at the page's top right, partly beside the row: the row ends before it.
  if (const MyBevelButton* find = Window() ? Window()->btnFind : nullptr;
      find && find->parentWidget() == this) {
    // The find button shortens the row only where the two overlap in height. With the row at 169
    // and 22 high, QRect's bottom() is 190: a find button from 160 to 180 cuts the row short,
    // while one that ends at 169 or above doesn't.
    const QRect f = rect(find);
    if (f.top() < first.bottom() && f.bottom() > first.top())
      end = std::min(end, f.left() - kCommandGap);
  }
  std::vector<int> widths;
  // On a page 900 wide with no find button in the way, the room is 900 - 8 - 230 = 662, and the
  // six buttons as Build places them span 875 - 230 = 645.
  for (const MyBevelButton* b : row) widths.push_back(rect(b).width());
  return ButtonBarRoom::Shown(widths, end - first.left(), kCommandGap, kMoreWidth);
}

// Shows the buttons that fit, hides the others and puts the extension button right after the last
// one shown. It must run whenever the room or the row's members change, which is why PageShown and
// resizeEvent both end in it.
void RegisterPage::RelayCommandButtons() {
  if (!NewTxButton) return;
  const QList<MyBevelButton*> row = CommandRow();
  const int shown = CommandButtonsShown();
  // An unwanted Portfolio button is missing from `row`, so the loop below would leave it visible.
  if (!mPortfolioWanted) PortfolioButton->hide();
  int x = NewTxButton->x();
  for (int i = 0; i < row.size(); ++i) {
    row[i]->setVisible(i < shown);
    // QRect's right() is the last pixel inside, hence the + 1: the import button at 650, 110 wide,
    // has right() 759 and ends at 760. After the loop `x` is where the extension button goes.
    if (i < shown) x = row[i]->geometry().right() + 1 + kCommandGap;
  }
  if (shown < row.size()) {
    // With no button shown `x` was never moved along, and the extension button takes the first
    // button's place.
    MoreButton->setGeometry(shown > 0 ? x : NewTxButton->x(), NewTxButton->y(), kMoreWidth,
                            NewTxButton->height());
    MoreButton->show();
    MoreButton->raise();
  } else {
    MoreButton->hide();
  }
}

// The base class handles the resize first, since the relay reads the buttons' current geometry to
// place the extension button.
void RegisterPage::resizeEvent(QResizeEvent* event) {
  MainWindowPage::resizeEvent(event);
  RelayCommandButtons();
}

void RegisterPage::MoreButton_Action() {
  // The ids of the popup's items are indexes into this copy of the row, so the choice is looked up
  // in the same copy, even if the page's row changes while the popup is open.
  const QList<MyBevelButton*> row = CommandRow();
  QList<Pages::PopupItem> items;
  for (int i = CommandButtonsShown(); i < row.size(); ++i)
    items.append(
        {row[i]->text().remove(QStringLiteral("\u25BE")).trimmed(), i, row[i]->isEnabled()});
  const auto chosen = Pages::PopupUnder(MoreButton, items);
  if (!chosen || *chosen < 0 || *chosen >= row.size()) return;
  MyBevelButton* b = row[*chosen];
  // Asked again after the popup has closed, as the button may have been disabled while it was
  // open.
  if (!b->isEnabled()) return;
  // A button with a menu shows it under the extension button, where the user looks.
  if (b == ImportBtn)
    ImportMenu(MoreButton);
  else
    b->Push();
}

// ---- Command buttons ------------------------------------------------------------------------

void RegisterPage::NewTxButton_Action() {
  // The opening is handed over as a callback, so TakeBesideEntry decides whether and when it runs
  // if an entry is being typed. The tag "-1" and row -1 say that no existing row is meant.
  Window()->TakeBesideEntry(MainWindowLife::EntryCommand::Add, [this] {
    Window()->OpenTransaction(QStringLiteral("-1"), -1, false, false, false, -1);
  });
}

void RegisterPage::OpenSelectedRow(qint64 column) {
  // With an entry open the callback is empty: what happens is whatever TakeBesideEntry does about
  // that entry, and the selected row is not opened over it.
  if (Window()->HasOpenEntry()) {
    Window()->TakeBesideEntry(MainWindowLife::EntryCommand::EditTransaction, [] {});
    return;
  }
  const int row = RegisterList->ListIndex();
  const RegisterPane::RowRef selected = rowRef(*RegisterList, row);
  // With no row selected, or a row without a tag, there is nothing to edit and the command turns
  // into Add.
  if (!selected.hasTag) {
    NewTxButton->Push();
    return;
  }
  const bool cleared = RegisterList->CellCheck(row, Preferences::ClearedColumnIndex());
  Window()->OpenTransaction(selected.tag, row, cleared, false, false, column);
}

// Shows the menu of edit commands, or opens the selected row at once. The second happens off the
// register page, when mAccount is -1, and while OpenRow is pushing this button with mNoEditPopup
// set. The column under the pointer then goes along to OpenTransaction.
void RegisterPage::EditTxButton_Action() {
  MainWindow* w = Window();
  if (w->CurrentPage != PageNavigation::kRegister || mAccount == -1 || mNoEditPopup) {
    const QPoint p = pointerInList(*RegisterList);
    OpenSelectedRow(RegisterList->ColumnFromXY(p.x(), p.y()));
    return;
  }
  Data::CWDatabase* db = app().MainDatabase.get();
  const bool investment = db && mAccount > 0 && db->GetAccountType(mAccount) == Data::kInvestment;
  using RegisterPane::EditItem;
  const auto set = [](const QString& field) {
    return UI::SmartTitleCase(Strings::kSet()) + QLatin1Char(' ') + UI::SmartTitleCase(field);
  };
  QMenu menu(this);
  for (EditItem item : RegisterPane::editMenuItems(mAccount, investment)) {
    QString caption;
    switch (item) {
      case EditItem::Separator:
        menu.addSeparator();
        // Skips the addAction below the switch, which would otherwise add an entry with an empty
        // caption.
        continue;
      case EditItem::EditTransaction:
        caption = UI::SmartTitleCase(Strings::kEditTransaction());
        break;
      case EditItem::EditAccount:
        caption = UI::SmartTitleCase(Strings::kEditAccount());
        break;
      case EditItem::Delete:
        caption = UI::SmartTitleCase(Strings::kDeleteTransaction());
        break;
      case EditItem::MarkCleared:
        caption = UI::SmartTitleCase(Strings::kMarkAsCleared());
        break;
      case EditItem::MarkUncleared:
        caption = UI::SmartTitleCase(Strings::kMarkAsUncleared());
        break;
      case EditItem::SetPayee:
        caption = set(Strings::kPayee());
        break;
      case EditItem::SetCategory:
        caption = set(Strings::kCategory());
        break;
      case EditItem::SetNumber:
        caption = set(Strings::kNumber());
        break;
      case EditItem::SetTags:
        caption = set(Strings::kTags());
        break;
      case EditItem::SetMemo:
        caption = set(Strings::kMemo());
        break;
      case EditItem::SetDate:
        caption = set(Strings::kDate());
        break;
    }
    // The item's number rides on the action, so the choice is read back without comparing
    // translated captions.
    menu.addAction(caption)->setData(int(item));
  }
  QAction* chosen = menu.exec(QCursor::pos());
  if (!chosen) return;
  const int item = chosen->data().toInt();
  const QString caption = chosen->text();
  // The callback may run after this function has returned and the page has gone, so it holds a
  // guarded pointer. The number and caption are copied for the same reason: the menu they came
  // from lives on this function's stack.
  const QPointer<RegisterPage> self(this);
  w->TakeBesideEntry(commandOf(RegisterPane::EditItem(item)), [self, item, caption] {
    if (self) self->RunEditItem(item, caption);
  });
}

// Carries out a choice of the Edit menu once TakeBesideEntry lets it through. The selection is
// read here and not when the menu was shown, so the row acted on is the one selected at this
// moment.
void RegisterPage::RunEditItem(int item, const QString& caption) {
  using RegisterPane::EditItem;
  MainWindow* w = Window();
  switch (EditItem(item)) {
    case EditItem::EditTransaction: {
      const int row = RegisterList->ListIndex();
      const RegisterPane::RowRef selected = rowRef(*RegisterList, row);
      if (!selected.hasTag) return;
      // A projected row comes from a reminder and has no transaction to open. The reminder's id is
      // stored before the timer starts, because the timer's action takes no argument that could
      // carry it.
      if (RegisterPane::kindOf(selected) == RegisterPane::RowKind::Projected) {
        w->mReminderId = RegisterPane::reminderIdOf(selected.tag);
        w->ViewCalendarReminderTimer->RunMode(1);
        return;
      }
      const bool cleared = RegisterList->CellCheck(row, Preferences::ClearedColumnIndex());
      w->OpenTransaction(selected.tag, row, cleared, false, false, -1);
      return;
    }
    case EditItem::EditAccount:
      // Every pass counts: an account recorded with Add more before a Cancel still shows.
      Entities::EditAccountsInTurn(mAccount);
      return;
    case EditItem::MarkCleared:
    case EditItem::MarkUncleared:
      MarkCleared(EditItem(item) == EditItem::MarkCleared);
      return;
    case EditItem::Delete:
      w->DeleteTx();
      return;
    case EditItem::SetPayee:
    case EditItem::SetCategory:
    case EditItem::SetNumber:
    case EditItem::SetTags:
    case EditItem::SetMemo:
    case EditItem::SetDate: {
      // The same commands as the context menu's items of those names.
      static const QHash<int, QString> names = {
          {int(EditItem::SetPayee), QStringLiteral("SetPayee")},
          {int(EditItem::SetCategory), QStringLiteral("SetCategory")},
          {int(EditItem::SetNumber), QStringLiteral("SetNumber")},
          {int(EditItem::SetTags), QStringLiteral("SetTags")},
          {int(EditItem::SetMemo), QStringLiteral("SetMemo")},
          {int(EditItem::SetDate), QStringLiteral("SetDate")}};
      // Each case that leads here has its entry in `names`, so the lookup never yields an empty
      // command. A Set item added to the cases needs an entry too.
      w->RunRegisterCommand(names.value(item));
      return;
    }
    default:
      Menus::ReportNotAvailable(caption);
      return;
  }
}

void RegisterPage::EditTxButton_Open() {
  EditTxButton->setText(Pages::MenuCaption(EditTxButton->text()));
}

void RegisterPage::ReconcileButton_Action() {
  // The callback captures the window and not the page, so it uses nothing of the page if it runs
  // later. Forecast and Portfolio do the same.
  MainWindow* w = Window();
  w->TakeBesideEntry(MainWindowLife::EntryCommand::Reconcile,
                     [w] { RegisterButtons::Reconcile(*w); });
}

void RegisterPage::ForecastButton_Action() {
  MainWindow* w = Window();
  w->TakeBesideEntry(MainWindowLife::EntryCommand::Forecast, [w] { RegisterButtons::Forecast(*w); });
}

void RegisterPage::PortfolioButton_Action() {
  MainWindow* w = Window();
  w->TakeBesideEntry(MainWindowLife::EntryCommand::Portfolio,
                     [w] { RegisterButtons::Portfolio(*w); });
}

// `under` is both where the popup hangs and how the main window is found, so the extension button
// can show the same menu. A dismissed popup gives no value and nothing is imported.
void RegisterPage::ImportMenu(QWidget* under) {
  // Only the caption changes here; the entry keeps the id kImportOnline either way.
  const QString online = app().ShouldHideDirectConnect()
                             ? QStringLiteral("Coinwick Connect")
                             : QStringLiteral("Direct Connect/Coinwick Connect");
  const std::optional<int> chosen =
      Pages::PopupUnder(under, {{QStringLiteral("OFX/QFX/QBO"), kImportOfx},
                                {QStringLiteral("QIF/QMTF"), kImportQif},
                                {QStringLiteral("CSV"), kImportCsv},
                                {online, kImportOnline}});
  if (!chosen) return;
  // The imports fill the registers again once they have written.
  const int choice = *chosen;
  // An entry being typed belongs to a main window. Under any other window there is none to mind,
  // and the import starts directly.
  if (auto* w = qobject_cast<MainWindow*>(under->window()))
    w->TakeBesideEntry(MainWindowLife::EntryCommand::Import, [choice] { importChosen(choice); });
  else
    importChosen(choice);
}

void RegisterPage::ImportBtn_Action() { ImportMenu(ImportBtn); }

bool RegisterPage::ImportBtn_MouseDown(int, int) { return false; }

void RegisterPage::ImportBtn_Open() { ImportBtn->setText(Pages::MenuCaption(ImportBtn->text())); }

// ---- Search field ---------------------------------------------------------------------------

void RegisterPage::sfRegister_Pressed() { tmrSearch->RunMode(1); }

// Stops the pending search as soon as a key goes down, so none starts while it is held. The key's
// release starts the wait again.
bool RegisterPage::sfRegister_KeyDown(const QString&) {
  tmrSearch->RunMode(0);
  return false;
}

void RegisterPage::sfRegister_KeyUp(const QString&) {
  // Every key restarts the wait, so fast typing searches once.
  tmrSearch->RunMode(0);
  tmrSearch->RunMode(1);
}

void RegisterPage::sfRegister_TextChanged() {}

// ---- The list -------------------------------------------------------------------------------

void RegisterPage::RegisterList_CellAction(int row, int column) {
  // The check box of the cleared column already shows the new state.
  if (column != Preferences::ClearedColumnIndex() || row < 0 || row >= RegisterList->RowCount())
    return;
  // The tag of a projected row contains "reminder;" and names no transaction that could be marked.
  if (RegisterList->RowTag(row).toString().contains(QLatin1String("reminder;"))) return;
  Data::CWDatabase* db = app().MainDatabase.get();
  if (!db) return;
  // The mark is written inside one database transaction, and the balances are refreshed only after
  // the commit, so they are worked out from the stored state.
  db->BeginTransactionSafe();
  UI::MarkTransactionCleared(row, RegisterList->CellCheck(row, column), true, *RegisterList, column,
                             mAccount);
  db->CommitTransactionSafe();
  RefreshBalances(false, true);
}

void RegisterPage::RegisterList_DoubleClick() {
  Window()->DoubleClickTimer->onAction = [this](Platform::Timer*) { OpenRow(false); };
  Window()->DoubleClickTimer->RunMode(1);
}

// True ends the press here, and the sort choice is not stored either, so the setting keeps
// matching the order on screen.
bool RegisterPage::RegisterList_HeaderPressed(int column) {
  // An open inline editor sits over its row: the rows must not move under it.
  if (UI::CheckInlineWindows(Window())) return true;
  // The list has set the direction it is about to sort by, so this is the order shown next.
  RegisterPane::storeSortChoice(column, RegisterList->ColumnSortDirection(column));
  return false;
}

// Inline editors lie over the list's cells and don't move with them. Scrolling, a new list size
// and a new column width therefore each have to end in this call.
void RegisterPage::RegisterList_Scrolled() { UI::ResizeInlineWindows(Window()); }

void RegisterPage::RegisterList_Open() {
  RegisterList->AutoHideScrollbars(true);
  RegisterList->CustomHighlightColor =
      QColor(QRgb(UI::shell().IsBlackMode() ? 0x9AC32D : 0xDEE1E9));
  // The text is dark in both modes because both highlight colours, the green of black mode and the
  // pale grey, are light.
  RegisterList->CustomHighlightTextColor = QColor(QRgb(0x333333));
  RegisterPane::applyRegisterMarks(*RegisterList, UI::shell().IsBlackMode());
}

bool RegisterPage::RegisterList_ConstructContextualMenu(QMenu& base, int, int) {
  MainWindow* w = Window();
  const RegisterPane::RowRef selected = rowRef(*RegisterList, RegisterList->ListIndex());
  QString website;
  if (Data::CWDatabase* db = app().MainDatabase.get(); db && selected.exists) {
    // The payee comes from the reminder for a projected row and from the transaction for any
    // other. An id of 0 or less leaves `website` empty, and contextMenuEnabling is given that
    // empty text.
    const qint64 payee = RegisterPane::kindOf(selected) == RegisterPane::RowKind::Projected
                             ? db->GetReminderPayeeID(RegisterPane::reminderIdOf(selected.tag))
                             : db->GetTransactionPayeeID(RegisterPane::tagNumber(selected.tag));
    website = payee > 0 ? db->GetPayeeWebsite(payee) : QString();
  }
  const RegisterPane::ContextEnabling e =
      RegisterPane::contextMenuEnabling(selected, mAccount, website);
  // `name` serves as the action's object name and as the menu handler looked up on the window when
  // the item is chosen. A misspelt one still shows in the menu but ends in the "not available"
  // report.
  const auto add = [&](const char* name, const QString& text, bool enabled) {
    QAction* a = base.addAction(text);
    a->setObjectName(QString::fromLatin1(name));
    a->setEnabled(enabled);
    const QString handler = QString::fromLatin1(name);
    // The handler name and caption are copied into the lambda, as these locals are gone when the
    // user picks an item. With `w` as the context object the connection also ends when the window
    // goes.
    connect(a, &QAction::triggered, w, [w, handler, text] {
      if (!runHandler(w, handler)) Menus::ReportNotAvailable(text);
    });
  };
  const auto t = [](const QString& s) { return UI::SmartTitleCase(s); };
  const auto set = [&](const QString& field) {
    return t(Strings::kSet()) + QLatin1Char(' ') + t(field);
  };
  base.addSeparator();
  add("CreateReminderFromTransaction", t(Strings::kCreateReminderFromTransaction()), true);
  add("EditReminder", t(Strings::kEditReminder()), e.editReminder);
  base.addSeparator();
  add("SplitTransaction", t(Strings::kSplit()) + QLatin1Char(' ') + t(Strings::kTransaction()),
      true);
  base.addSeparator();
  add("DuplicateTransaction", t(Strings::kDuplicateTransaction()), true);
  add("DuplicateAndUseTodaysDate", t(Strings::kDuplicateTransactionUsingTodaysDate()), true);
  base.addSeparator();
  add("FileAttachment", t(Strings::kFileAttachment()), e.fileAttachment);
  base.addSeparator();
  add("GoToTransfer", t(Strings::kGoToOtherSideOfTransfer()), e.goToTransfer);
  base.addSeparator();
  add("AcceptDownloadedTransaction", t(Strings::kAcceptDownloadedTransaction()),
      e.acceptDownloaded);
  base.addSeparator();
  add("GoToWebsite", t(Strings::kGoToWebsite()), e.goToWebsite);
  base.addSeparator();
  // Both marks hang on the same flag, so they are enabled or disabled together, whatever state the
  // row is in.
  add("EditMarkCleared", t(Strings::kMarkAsCleared()), e.markCleared);
  add("EditMarkUncleared", t(Strings::kMarkAsUncleared()), e.markCleared);
  base.addSeparator();
  add("SetPayee", set(Strings::kPayee()), e.setItems);
  add("SetCategory", set(Strings::kCategory()), e.setItems);
  add("SetNumber", set(Strings::kNumber()), e.setItems);
  add("SetTags", set(Strings::kTags()), e.setItems);
  add("SetMemo", set(Strings::kMemo()), e.setItems);
  add("SetDate", set(Strings::kDate()), e.setItems);
  base.addSeparator();
  return true;
}

void RegisterPage::RegisterList_HeaderResized(int column) {
  MainWindow* w = Window();
  // Only a width the user dragged is the user's: one the list's width or the fitting of its
  // texts gave a column leaves its setting as it is.
  // It holds in the room and the list it was dragged in, and gives way in a smaller one or
  // another list's columns.
  if (RegisterList->ColumnWidthChosen(column)) {
    // Measured once, so the setting and the list remember the same room for this width. The list
    // is told of it only when storeColumnWidth reports true.
    const int room = UI::DragRoomOf(*RegisterList);
    if (RegisterPane::storeColumnWidth(column, UI::TakeUsersWidth(*RegisterList, column), room,
                                       int(UI::DragListOf(*RegisterList)), w->CurrentPage,
                                       mAccount))
      UI::SetDragRoom(*RegisterList, column, room);
  }
  // The whole list again, so no cell keeps the look of the old width.
  RegisterList->viewport()->update();
  UI::ResizeInlineWindows(w);
}

// True only while exactly one row is selected and it carries the tag kept in mProgramsChoice.
// Comparing tags and not row numbers keeps the answer right after a sort has moved the row.
// RegisterList_KeyDown and RegisterList_MouseDown clear the tag, and from then on the selection
// counts as the user's.
bool RegisterPage::SelectionIsTheProgramsOwn() const {
  const RegisterListBox* list = RegisterList;
  if (!list || !mProgramsChoice.isValid() || list->SelCount() != 1) return false;
  const int row = list->ListIndex();
  return row >= 0 && list->Selected(row) && list->RowTagRef(row) == mProgramsChoice;
}

bool RegisterPage::RegisterList_KeyDown(const QString& key) {
  // Cleared before the key is looked at, so keys that do nothing else here count as the user's
  // too, including those whose name is longer than one character.
  mProgramsChoice = QVariant();
  if (key.size() != 1) return false;
  switch (RegisterPane::keyAction(key.at(0).unicode())) {
    case RegisterPane::KeyAction::Open:
      // Deferred like a double click, but a key acts on the selected row, wherever the pointer
      // rests.
      Window()->DoubleClickTimer->onAction = [this](Platform::Timer*) { OpenRow(true); };
      // The window has one DoubleClickTimer for double clicks and for the opening key. Each sets
      // onAction before starting it, so OpenRow gets the `fromKey` of whichever came last.
      Window()->DoubleClickTimer->RunMode(1);
      return true;
    case RegisterPane::KeyAction::Delete:
      Window()->DeleteTx();
      return true;
    default:
      return false;
  }
}

// Gathers what decideOpen needs, the selected row, the row under the pointer and whether
// attachments are being asked for, then carries out its decision. It runs from a timer, so pointer
// and selection are those of that moment and not of the click or key itself.
void RegisterPage::OpenRow(bool fromKey) {
  MainWindow* w = Window();
  const QPoint p = pointerInList(*RegisterList);
  const RegisterPane::RowRef selected = rowRef(*RegisterList, RegisterList->ListIndex());
  const RegisterPane::RowRef under = rowRef(*RegisterList, RegisterList->RowFromXY(p.x(), p.y()));
  // The strip is 21 pixels wide at the left of the viewport: x = 0 and x = 20 count, x = 21
  // doesn't.
  const bool onPaperclip = p.x() >= 0 && p.x() <= 20;
  bool attachments = false;
  // The database is asked only when a mouse opening hits the strip on a tagged row. In the other
  // cases, and when the query returns no record set, `attachments` stays false.
  if (!fromKey && onPaperclip && under.hasTag) {
    if (Data::CWDatabase* db = app().MainDatabase.get()) {
      auto rs = db->SQLSelect(QStringLiteral("SELECT ID FROM Attachments WHERE TransactionID = ?"),
                              {RegisterPane::tagNumber(under.tag)});
      attachments = rs && rs->RecordCount() > 0;
    }
  }
  const RegisterPane::OpenDecision d =
      RegisterPane::decideOpen(fromKey, selected, under, onPaperclip, attachments);
  switch (d.action) {
    case RegisterPane::OpenAction::ViewReminder:
      w->mReminderId = d.reminderId;
      w->ViewCalendarReminderTimer->RunMode(1);
      return;
    case RegisterPane::OpenAction::OpenAttachments:
      if (!runHandler(w, QStringLiteral("FileAttachment")))
        Menus::ReportNotAvailable(Strings::kFileAttachment());
      return;
    case RegisterPane::OpenAction::OpenSelected:
    case RegisterPane::OpenAction::NewEntry:
      // The flag is up just for the length of the push, so that EditTxButton_Action opens the row
      // and shows no menu. Left set, it would keep the menu from the user's own clicks on Edit.
      // Both actions can share this path because OpenSelectedRow turns to Add by itself when the
      // row has no tag.
      mNoEditPopup = true;
      EditTxButton->Push();
      mNoEditPopup = false;
      return;
  }
}

void RegisterPage::RegisterList_EditCopy() { Window()->EditCopyMenuHandler(); }

void RegisterPage::RegisterList_Resized() { UI::ResizeInlineWindows(Window()); }

void RegisterPage::RegisterList_EditPaste() { Window()->EditPasteMenuHandler(std::nullopt); }

void RegisterPage::RegisterList_EditClear() { Window()->EditClearMenuHandler(); }

void RegisterPage::RegisterList_EditSelectAll() { EditSelectAllHandler(); }

bool RegisterPage::RegisterList_CellBackgroundPaint(CellGraphics& g, int row, int) {
  return RegisterPane::paintTodayLine(*RegisterList, g, row, RegisterList->Columns().date);
}

// True for a point in the empty part of the list: under the header, clear of both scroll bars and
// on no row. With a header 20 high, y = 19 is still the header and y = 20 is not.
bool RegisterPage::BelowLastRow(int x, int y) const {
  if (y < RegisterList->HeaderHeight()) return false;
  if (x >= RegisterList->width() - RegisterList->VerticalScrollbarWidth()) return false;
  if (y >= RegisterList->height() - RegisterList->HorizontalScrollbarHeight()) return false;
  return RegisterList->RowFromXY(x, y) < 0;
}

bool RegisterPage::RegisterList_MouseDown(int x, int y) {
  mProgramsChoice = QVariant();
  // Claims only presses under the last row; those on a row, the header or a scroll bar give false.
  // The double click that RegisterList_MouseUp turns into Add is the counterpart of this.
  return BelowLastRow(x, y);
}

void RegisterPage::RegisterList_MouseUp(int, int) {
  if (RegisterList->WasDoubleClick()) NewTxButton->Push();
}

bool RegisterPage::RegisterList_SortColumn(int) {
  // Another order makes the balances shown stale, so they are marked before the timer is started
  // that takes up the work after the sort.
  mBalancesFresh = false;
  SortDoneTimer->RunMode(1);
  return false;
}

bool RegisterPage::RegisterList_CellTextPaint(CellGraphics& g, int row, int, int, int) {
  RegisterPane::paintProjectedText(*RegisterList, g, row);
  return false;
}

void RegisterPage::RegisterList_Change() {
  MainWindow* w = Window();
  const RegisterPane::SelectionTotals t = RegisterPane::selectionTotals(
      *RegisterList, int(UI::GetWithdrawalColumn()), int(UI::GetDepositColumn()));
  // The totals are stored before the status bar is updated, so anything that reads them during the
  // update finds those of the new selection.
  mSelectedWithdrawals = t.withdrawals;
  mSelectedDeposits = t.deposits;
  w->UpdateStatusBar();
}

bool RegisterPage::RegisterList_HeaderContentPaint(CellGraphics& g, int) {
  // Draws nothing itself; it only sets bold on the graphics it is given.
  g.Bold(true);
  return false;
}
