// The sidebar's balance column, drawn from the window's balance cache and the account figures.
#include <QApplication>
#include <QScopeGuard>
#include <cstdlib>
#include <utility>

#include "app/App.h"
#include "data/AccountTypes.h"
#include "data/CWDatabase.h"
#include "data/preferences/Preferences.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/PageNavigation.h"
#include "mainwindow/pages/BudgetPage.h"
#include "mainwindow/pages/InvoicesPage.h"
#include "mainwindow/pages/RemindersPage.h"
#include "mainwindow/sidebar/SidebarRoom.h"
#include "mainwindow/sidebar/SidebarRows.h"
#include "mainwindow/sidebar/SidebarTags.h"
#include "platform/segmented/SegmentedButton.h"
#include "platform/shapes/Shapes.h"
#include "platform/splitter/WindowSplitter.h"
#include "ui/AccountFigures.h"
#include "ui/FigureWidths.h"
#include "ui/controls/CustomListBox.h"
#include "ui/controls/RegisterListBox.h"

namespace {

// The sidebar's width as designed: the least it takes by itself, and a sidebar still at it has
// not been set by the user.
constexpr int kDesignedSidebarWidth = 220;
// The least room after the sidebar's splitter in any window, as the layout has it.
constexpr int kLeastPageArea = 200;
// While no register of the file was measured, the sidebar takes at most this share of the
// window for its names, in tenths: the pages keep room for their columns and calendar, and a
// longer name ends in "…" (the user may still drag the sidebar wider, up to the least page
// area). Beside measured registers their least room bounds it instead.
constexpr int kGrowthTenths = 3;

}  // namespace

int MainWindow::WidestSidebar() const {
  const int splitter = NavShortcutsSplitter ? NavShortcutsSplitter->width() : 0;
  return std::max(kDesignedSidebarWidth, centralWidget()->width() - splitter - kLeastPageArea);
}

namespace {

// Its buttons in sight, as far from its right edge as from its left, and every balance whole
// beside its name's start (its first letter: `firstLetters`), in its frame (`frame`).
int leastWidth(const QWidget* buttons, const CustomListBox& list, int frame, int widest,
               bool firstLetters) {
  const int bar = buttons ? 2 * buttons->x() + buttons->width() : kDesignedSidebarWidth;
  Sidebar::RowsMeasure rows;
  const int balances = Sidebar::BalancesLeastOf(list, rows, firstLetters);
  return SidebarRoom::LeastWidth(bar, balances > 0 ? balances + frame : 0, widest);
}

}  // namespace

int MainWindow::SidebarLeastWidth(bool scrollBar) const {
  const int frame = scrollBar ? SidebarFrameWidth() : 2 * ShortcutsList->frameWidth();
  return leastWidth(shortcutButtons, *ShortcutsList, frame, WidestSidebar(), false);
}

SidebarRoom::Room MainWindow::SidebarRoomHere(bool besideThePages) const {
  SidebarRoom::Room room;
  room.designed = kDesignedSidebarWidth;
  room.share = centralWidget()->width() * kGrowthTenths / 10;
  room.widest = WidestSidebar();
  // Its buttons stay in sight, as far from its right edge as from its left; and every balance
  // whole beside its name's start, as the register keeps its figures whole beside cut payees
  // (no wider than the pages leave it).
  room.least = SidebarLeastWidth();
  // The page tabs whole in the bar beside it, which takes what the sidebar gives: down to every
  // balance whole beside its name's first letter.
  if (const int tabs = NavTabsWholeWidthNow(); tabs > 0 && NavigationRect) {
    room.besideTheTabs = std::max(1, ShortcutsList->width() + NavigationRect->width() - tabs);
    room.leastBesideTabs =
        leastWidth(shortcutButtons, *ShortcutsList, SidebarFrameWidth(), room.widest, true);
  }
  // Beside the file's registers at their least, whatever the page shown.
  int registers = 0;
  if (besideThePages)
    if (const int least = RegistersRoom().second; least > 0) {
      registers = PageMargins() + least;
      room.besideThePages = std::max(1, centralWidget()->width() - registers);
    }
  // And beside every other page at its stated least: the one that needs most bounds it on
  // every page alike.
  // The reminders' descriptions at their least as the registers' payees are.
  const int remindersLeast = RemindersPageLeast();
  const int reminders = PageLeastBesideSidebar(
      remindersLeast > 0 && remindersPage()
          ? remindersLeast + remindersPage()->DescriptionsLeastPastHeading()
          : remindersLeast);
  const int invoices = PageLeastBesideSidebar(InvoicesPageLeast());
  const int budget = PageLeastBesideSidebar(BudgetPageLeast());
  room.besideEveryPage = SidebarRoom::BesideEveryPage(centralWidget()->width(),
                                                      {registers, reminders, invoices, budget});
  room.besideOtherPages =
      SidebarRoom::BesideEveryPage(centralWidget()->width(), {reminders, invoices, budget});
  return room;
}

namespace {

// Whether the registers' measure found rows; before it is taken, or where it found none,
// whether the file has any.
bool registersHaveRows(const MainWindow& w) {
  if (w.RegistersRoomTaken() && w.RegistersRoomRows() > 0) return true;
  // A file with no transaction at all (the setup's) has none to measure.
  Data::CWDatabase* db = app().MainDatabase.get();
  if (!db) return true;
  try {
    return !db->SQLSelectSafe(QStringLiteral("SELECT 1 FROM Transactions LIMIT 1"))->AfterLastRow();
  } catch (const Data::CWDatabaseException&) {
    return true;
  }
}

}  // namespace

namespace {

// The sidebar's rows as its tree: each row's need, a name at its indent beside its own balance
// (a name runs over the room its row's balance leaves, the whole row where it has none), and a
// saved report's name as far as the registers keep their texts whole beside it (`besideWhole`,
// 0: not measured).
std::vector<SidebarRoom::TreeRow> treeRows(const MainWindow& w, int size, int besideWhole) {
  const CustomListBox* list = w.ShortcutsList;
  std::vector<SidebarRoom::TreeRow> rows;
  rows.reserve(size_t(list->RowCount()));
  for (int row = 0; row < list->RowCount(); ++row) {
    const bool figure = !list->CellRef(row, 1).isEmpty();
    const int name = list->CellWidthNeeded(row, 0, size);
    SidebarRoom::TreeRow tree;
    tree.depth = list->RowDepth(row);
    tree.folder = list->RowIsFolder(row);
    tree.open = tree.folder && list->Expanded(row);
    const SidebarTag tag = w.SidebarRowTag(row);
    tree.key = (static_cast<long long>(tag.kind) << 48) ^ static_cast<long long>(tag.id);
    tree.need = name + (figure ? list->CellWidthNeeded(row, 1, size) : 0);
    if (tag.kind == SidebarTag::Report)
      tree.need = SidebarRoom::SavedReportNeed(tree.need, besideWhole);
    rows.push_back(tree);
  }
  return rows;
}

// The tree's needs (SidebarRoom::TreeNeedsOf) with the sidebar's frame, a saved report's name
// going as far as the registers keep their texts whole (`registers`: their measure, taken
// already; measuring here would take it at every row change). A folder closed keeps the width
// its rows took: the sidebar is as wide as its tree.
SidebarRoom::TreeNeeds treeNeeds(const MainWindow& w,
                                 const std::optional<std::pair<int, int>>& registers) {
  const int wholeRegisters =
      w.RegistersRoomTaken() && registers->first > 0 ? w.PageMargins() + registers->first : 0;
  const CustomListBox* list = w.ShortcutsList;
  const int size = list->HasCustomTextSize ? int(list->CustomTextSize) : 0;
  const int frame = w.SidebarFrameWidth();
  const int besideWhole =
      wholeRegisters > 0 ? std::max(1, w.centralWidget()->width() - wholeRegisters - frame) : 0;
  const std::vector<SidebarRoom::TreeRow> rows = treeRows(w, size, besideWhole);
  // Another file, or another text size, has its own tree.
  const void* file = app().MainDatabase.get();
  if (w.mFoldedNeeds.file != file || w.mFoldedNeeds.textSize != size)
    w.mFoldedNeeds = {file, size, {}};
  SidebarRoom::TreeNeeds tree = SidebarRoom::TreeNeedsOf(rows, w.mFoldedNeeds.byFolder);
  tree.widest += frame;
  for (int& need : tree.needs) need += frame;
  if (tree.unnoted > 0) tree.unnoted += frame;
  return tree;
}

}  // namespace

int MainWindow::SidebarWidthWanted() const {
  SidebarKept kept = mSidebarKept, atQuit = mSidebarAtQuit;
  return SidebarRoom::Follow(
      kept, atQuit, [this] { return SidebarRoomNow(); }, width(),
      [this](bool beside) { return SidebarRoomHere(beside); });
}

MainWindow::SidebarKept MainWindow::SidebarRoomNow() const {
  const CustomListBox* list = ShortcutsList;
  SidebarKept now;
  now.window = centralWidget()->width();
  now.textSize = list->HasCustomTextSize ? int(list->CustomTextSize) : 0;
  now.bold = Preferences::TextBold;
  // The registers' room measured (or not yet) is part of it: a width taken before they were
  // is no floor beside them. Where the measure is not taken yet, whether it finds any room.
  now.pages = RegistersRoomFound();
  now.rows = registersHaveRows(*this);
  now.file = app().MainDatabase.get();
  SidebarRoom::TreeNeeds tree = treeNeeds(*this, mRegistersRoom);
  now.names = tree.widest;
  now.needs = std::move(tree.needs);
  now.unnoted = tree.unnoted;
  return now;
}

int MainWindow::SidebarFrameWidth() const {
  const CustomListBox* list = ShortcutsList;
  const int border = 2 * list->frameWidth();
  const int scrollBar = list->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOff
                            ? 0
                            : list->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr,
                                                         list->verticalScrollBar());
  const int sight = list->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOn
                        ? -1
                        : list->height() - border - list->HeaderHeight();
  return SidebarRoom::FrameWidth(border, scrollBar, list->RowCount() * list->RowHeight(), sight);
}

int MainWindow::WindowWidthForSidebarNames(int page) const {
  return SidebarRoom::WindowWidthForNames(kDesignedSidebarWidth, SidebarWidthNeeded(),
                                          kGrowthTenths, page);
}

int MainWindow::SidebarWidthNeeded() const { return treeNeeds(*this, mRegistersRoom).widest; }

void MainWindow::KeepPagesRoom() {
  Platform::WindowSplitter* splitter = NavShortcutsSplitter;
  if (!splitter || !ShortcutsList || !splitter->parentWidget()) return;
  const int widest = WidestSidebar();
  const int highest = splitter->Position() + widest - ShortcutsList->width();
  const int after = splitter->parentWidget()->width() - splitter->width();
  SidebarRoom::Drag drag;
  drag.after = after - splitter->Position();
  drag.bar = splitter->width();
  drag.sidebar = ShortcutsList->width();
  drag.panel = MainPanel ? MainPanel->width() : 0;
  // The user's drag stops where the page in view keeps its least; the sidebar the program
  // places (a kept drag, its names) is bounded by its own rules.
  drag.pageLeast = mSidebarPressedAt && MainPanel ? ShownPageDragLeast() : 0;
  drag.sidebarLeast = SidebarLeastWidth();
  // Taken from the bar's place rather than the navigation bar's width, which lags behind it.
  drag.tabs = NavTabsWholeWidthNow();
  drag.tabsLeast = SidebarRoom::TabsLeast(SidebarRoomHere(false));
  drag.floor = kLeastPageArea;
  splitter->MinAfterArea = std::max(SidebarRoom::DragAfterLeast(drag), after - highest);
  if (ShortcutsList->width() <= widest) return;
  splitter->Position(highest);
}

int MainWindow::ShownPageDragLeast() const {
  if (!MainPanel || !ShortcutsList) return 0;
  switch (CurrentPage) {
    case PageNavigation::kRegister: {
      // A register states its least right of the sidebar, as the sidebar's growth takes it;
      // an investment register's columns are not among those measured.
      const RegisterListBox* list = registerList();
      Data::CWDatabase* db = app().MainDatabase.get();
      if (!list || !list->isVisible() || !db) return 0;
      try {
        if (CurrentAccountID() > 0 && db->GetAccountType(CurrentAccountID()) == Data::kInvestment)
          return 0;
      } catch (const Data::CWDatabaseException&) {
        return 0;
      }
      const int least = RegistersRoom().second;
      if (least <= 0) return 0;
      return SidebarRoom::LeastInPanel(
          PageMargins() + least,
          centralWidget()->width() - ShortcutsList->width() - MainPanel->width());
    }
    case PageNavigation::kReminders: {
      const RemindersPage* page = remindersPage();
      return page && page->isVisible() ? page->SidebarDragLeast() : 0;
    }
    case PageNavigation::kBudget: {
      const BudgetPage* page = budgetPage();
      return page && page->isVisible() ? BudgetPageLeast() : 0;
    }
    case PageNavigation::kInvoices: {
      const InvoicesPage* page = invoicesPage();
      return page && page->isVisible() ? InvoicesPageLeast() : 0;
    }
    default:
      return 0;
  }
}

void MainWindow::SidebarBarPressed(int x) {
  mSidebarPressedAt = x;
  KeepPagesRoom();
}

void MainWindow::SidebarBarReleased(int x) {
  const std::optional<int> at = std::exchange(mSidebarPressedAt, std::nullopt);
  if (!at || !NavShortcutsSplitter) return;
  if (!NavShortcutsSplitter->Dragged && std::abs(x - *at) >= QApplication::startDragDistance()) {
    NavShortcutsSplitter->Dragged = true;
    NoteSidebarDrag();
  }
  // A drag outwards the window stopped short of the pointer keeps the width the user aimed at,
  // for this window grown to give.
  if (NavShortcutsSplitter->Dragged && std::abs(x - *at) >= QApplication::startDragDistance())
    mSidebarDrag.aimed = SidebarRoom::AimedDragWidth(
        ShortcutsList->width(), *at, x,
        NavShortcutsSplitter->mapToGlobal(QPoint(NavShortcutsSplitter->width(), 0)).x());
  KeepPagesRoom();
}

void MainWindow::KeepSidebarTextsWhole() {
  CustomListBox* list = ShortcutsList;
  // The balances always; the names give way when the sidebar cannot grow any further.
  UI::KeepTextsWhole(*list, {{1}, {0}});
  // The sidebar follows its texts, wider or narrower, down to its designed width and up to its
  // bound; the pages take the rest. Before the window is shown and has come to the front once
  // it has no size to take the room from (its stored frame or its first is taken then); a width
  // the user dragged the sidebar to stays (this run's or an earlier one's), as far as the window
  // allows it, its balances whole where the drag showed them so.
  if (!isVisible() || !alreadyActivated || list->isHidden() || !NavShortcutsSplitter) return;
  if (NavShortcutsSplitter->Dragged) {
    KeepDraggedSidebar();
    return;
  }
  // A window as wide as at the last quit, on the same file: nothing that changes the sidebar's
  // width has happened since, so it takes the width it had then, as that run would have kept it.
  const int grown = SidebarRoom::Follow(
      mSidebarKept, mSidebarAtQuit, [this] { return SidebarRoomNow(); }, width(),
      [this](bool beside) { return SidebarRoomHere(beside); });
  if (grown == list->width()) return;
  // The splitter carries the sidebar and the page area once it knows them.
  NavShortcutsSplitter->RunOpen();
  KeepPagesRoom();
  const int before = list->width();
  const int splitterX = NavShortcutsSplitter->mapTo(this, QPoint(0, 0)).x();
  SetSplitterWindowPosition(NavShortcutsSplitter, splitterX + grown - list->width());
  // The reminders calendar beside the sidebar keeps its room; the list gives it.
  if (list->width() != before) KeepRemindersCalendarRoom();
}

namespace {

bool showsBalances(const CustomListBox& list) {
  for (int row = 0; row < list.RowCount(); ++row)
    if (!list.CellRef(row, 1).isEmpty()) return true;
  return false;
}

}  // namespace

void MainWindow::NoteSidebarDrag(bool restored) {
  mSidebarDrag.width = ShortcutsList->width();
  // A drag restored is the width stored, not the one this window holds it at.
  if (restored && Preferences::ShortcutsSplitterDragged)
    if (const auto stored = Preferences::StoredSplitterPosition(Preferences::ShortcutsSplitterPos))
      mSidebarDrag.width = SidebarRoom::StoredDragWidth(
          mSidebarDrag.width, *stored, SplitterWindowPosition(NavShortcutsSplitter), width());
  mSidebarDrag.window = restored ? 0 : width();
  mSidebarDrag.balancesWhole.reset();
  // Made at the text the sidebar shows; a restored one at the text it will show.
  mSidebarDrag.textSize = restored || !ShortcutsList->HasCustomTextSize
                              ? -1
                              : int(ShortcutsList->CustomTextSize);
  mSidebarDrag.bold = Preferences::TextBold;
  mSidebarDrag.own = 0;
  mSidebarDrag.aimed = 0;
  // A drag restored keeps the width it was aimed at beside the one it stood at, as the run that
  // made it did: a window grown from the one it was made in gives it that.
  if (restored && Preferences::ShortcutsSplitterDragged)
    mSidebarDrag.aimed = SidebarRoom::AimRestored(
        mSidebarDrag.width, Preferences::ShortcutsSplitterDragAimedPast, WidestSidebar());
  if (!restored && showsBalances(*ShortcutsList))
    mSidebarDrag.balancesWhole = mSidebarDrag.width >= SidebarLeastWidth();
}

int MainWindow::SidebarDragToStore() const {
  // Its aim beside it, taken back with it at the next start (NoteSidebarDrag).
  const int past = SidebarRoom::AimPast(mSidebarDrag.width, mSidebarDrag.aimed);
  Preferences::ShortcutsSplitterDragAimedPast = past > 0 ? past : Preferences::kUnsetGeometry;
  const int at = SplitterWindowPosition(NavShortcutsSplitter);
  return mSidebarDrag.width > 0 ? at + mSidebarDrag.width - ShortcutsList->width() : at;
}

void MainWindow::KeepDraggedSidebar() {
  CustomListBox* list = ShortcutsList;
  if (mSidebarDrag.width <= 0) mSidebarDrag.width = list->width();
  // A drag made at another text is measured again at this one; one restored from an earlier
  // run was made at the text that run quit with, this one's.
  const int text = list->HasCustomTextSize ? int(list->CustomTextSize) : 0;
  if (mSidebarDrag.textSize < 0) {
    mSidebarDrag.textSize = text;
    mSidebarDrag.bold = Preferences::TextBold;
  }
  if (mSidebarDrag.textSize != text || mSidebarDrag.bold != Preferences::TextBold) {
    const int own = SidebarWidthWanted();
    const SidebarRoom::DragAtText at =
        SidebarRoom::DragAtOtherText(mSidebarDrag.width, mSidebarDrag.own, own, mSidebarDrag.aimed);
    mSidebarDrag.width = at.width;
    if (at.aimed) mSidebarDrag.balancesWhole = true;
    mSidebarDrag.textSize = text;
    mSidebarDrag.bold = Preferences::TextBold;
    mSidebarDrag.own = own;
    mSidebarDrag.aimed = at.aim;
  }
  if (mSidebarDrag.own <= 0) mSidebarDrag.own = SidebarWidthWanted();
  // A drag restored from an earlier run: what it showed, once its balances are there to tell.
  // Its window may have shown them without the scroll bar this one needs.
  if (!mSidebarDrag.balancesWhole && showsBalances(*list))
    mSidebarDrag.balancesWhole = mSidebarDrag.width >= SidebarLeastWidth(false);
  // A drag outwards the window stopped, in a window grown since: no narrower than the sidebar
  // is there without a drag.
  const bool outwardsGrown = mSidebarDrag.aimed > mSidebarDrag.width && mSidebarDrag.window > 0 &&
                             width() > mSidebarDrag.window;
  // The names as the room counts them, as without a drag (a name cut at the bound at no more
  // than the names made whole).
  const SidebarRoom::Room room = SidebarRoomHere(true);
  const SidebarRoom::TreeNeeds tree = treeNeeds(*this, mRegistersRoom);
  const int held = SidebarRoom::DraggedWidth(
      room,
      SidebarRoom::DragForWindow(mSidebarDrag.width, mSidebarDrag.aimed, mSidebarDrag.window,
                                 width(), outwardsGrown ? SidebarWidthWanted() : 0),
      mSidebarDrag.window, width(), mSidebarDrag.balancesWhole.value_or(false),
      SidebarRoom::NamesCounted(room, tree.widest, tree.needs, tree.unnoted));
  if (held == list->width()) return;
  KeepPagesRoom();
  const int splitterX = NavShortcutsSplitter->mapTo(this, QPoint(0, 0)).x();
  SetSplitterWindowPosition(NavShortcutsSplitter, splitterX + held - list->width());
  UI::KeepTextsWhole(*list, {{1}, {0}});
  KeepRemindersCalendarRoom();
}

void MainWindow::PopulateShortcutsListBalances() {
  if (mDeferSidebarBalances) return;
  // With or without balances, once the rows are written.
  const auto keepWhole = qScopeGuard([this] { KeepSidebarTextsWhole(); });
  if (Preferences::HideSidebarBalances) return;
  Data::CWDatabase* db = app().MainDatabase.get();
  if (!db) return;
  CustomListBox* list = ShortcutsList;
  UI::AccountFigures figures(*db);
  using Currency = Platform::Currency;
  auto cached = [&](qint64 id) {
    const auto it = mAccountBalanceDict.constFind(id);
    if (it != mAccountBalanceDict.constEnd()) return Currency::fromCount(it->toLongLong());
    const Currency balance = figures.Balance(id);
    mAccountBalanceDict.insert(id, QVariant::fromValue(balance.count()));
    return balance;
  };
  try {
    for (int row = 0; row < list->RowCount(); ++row) {
      const SidebarTag tag = SidebarRowTag(row);
      // The all-accounts row (id 0) and every row that is no account keep their text.
      if (tag.kind != SidebarTag::Account || tag.id <= 0) continue;
      const qint64 id = tag.id;
      // A parent shows its cash balance and its direct open sub-accounts', without holdings.
      const std::optional<Currency> figure =
          figures.OpenSubAccounts(id).isEmpty()
              ? figures.ShownBalance(id, cached(id))
              : std::optional<Currency>(figures.RollUp(id, cached(id), cached));
      list->Cell(row, 1, figures.Format(id, figure));
      list->InvalidateCell(row, 1);
    }
  } catch (const Data::CWDatabaseException&) {
    // Shown by the wrapper; the cells written so far keep their new text.
  }
}
