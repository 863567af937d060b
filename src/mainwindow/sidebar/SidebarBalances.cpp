// The sidebar's balance column, drawn from the window's balance cache and the account figures.
#include <QScopeGuard>

#include "app/App.h"
#include "data/CWDatabase.h"
#include "data/preferences/Preferences.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/sidebar/SidebarTags.h"
#include "platform/splitter/WindowSplitter.h"
#include "ui/AccountFigures.h"
#include "ui/FigureWidths.h"
#include "ui/controls/CustomListBox.h"

namespace {

// The sidebar's width as designed: the least it takes by itself, and a sidebar still at it has
// not been set by the user.
constexpr int kDesignedSidebarWidth = 220;
// The least room after the sidebar's splitter in any window, as the layout has it.
constexpr int kLeastPageArea = 200;
// By itself the sidebar takes at most this share of the window for its names, in tenths: the
// pages keep room for their columns and calendar, and a longer name ends in "…" (the user may
// still drag the sidebar wider, up to the least page area).
constexpr int kGrowthTenths = 3;
// The width the sidebar last took by itself for its names: still at it, it is no user's width.
const char* const kGrownTo = "cwSidebarGrownTo";

}  // namespace

int MainWindow::WidestSidebar() const {
  const int splitter = NavShortcutsSplitter ? NavShortcutsSplitter->width() : 0;
  return std::max(kDesignedSidebarWidth, centralWidget()->width() - splitter - kLeastPageArea);
}

int MainWindow::SidebarGrowthBound() const {
  return std::min(WidestSidebar(),
                  std::max(kDesignedSidebarWidth, centralWidget()->width() * kGrowthTenths / 10));
}

int MainWindow::SidebarWidthNeeded() const {
  const CustomListBox* list = ShortcutsList;
  // A name runs over the room its row's balance leaves, the whole row where it has none: the
  // sidebar needs the widest name at its indent beside its own balance.
  const int size = list->HasCustomTextSize ? int(list->CustomTextSize) : 0;
  int widestRow = 0;
  for (int row = 0; row < list->RowCount(); ++row) {
    const bool figure = !list->CellRef(row, 1).isEmpty();
    widestRow = std::max(widestRow, list->CellWidthNeeded(row, 0, size) +
                                        (figure ? list->CellWidthNeeded(row, 1, size) : 0));
  }
  return std::max(kDesignedSidebarWidth, widestRow + list->width() - list->ColumnsAreaWidth());
}

void MainWindow::KeepPagesRoom() {
  Platform::WindowSplitter* splitter = NavShortcutsSplitter;
  if (!splitter || !ShortcutsList || !splitter->parentWidget()) return;
  const int widest = WidestSidebar();
  const int highest = splitter->Position() + widest - ShortcutsList->width();
  splitter->MinAfterArea =
      std::max(kLeastPageArea, splitter->parentWidget()->width() - splitter->width() - highest);
  if (ShortcutsList->width() <= widest) return;
  const bool ownWidth = ShortcutsList->width() == ShortcutsList->property(kGrownTo).toInt();
  splitter->Position(highest);
  if (ownWidth) ShortcutsList->setProperty(kGrownTo, ShortcutsList->width());
}

void MainWindow::KeepSidebarTextsWhole() {
  CustomListBox* list = ShortcutsList;
  // The balances always; the names give way when the sidebar cannot grow any further.
  UI::KeepTextsWhole(*list, {1}, {0});
  // The sidebar follows its texts, wider or narrower, down to its designed width and up to its
  // bound; the pages take the rest. Before the window is shown it has no size to take the room
  // from; a width the user chose stays (one stored from an earlier run counts as chosen unless
  // it is the width the texts take).
  const int grown = std::min(SidebarWidthNeeded(), SidebarGrowthBound());
  const int grownTo = list->property(kGrownTo).toInt();
  const bool ownWidth = list->width() == kDesignedSidebarWidth || list->width() == grownTo ||
                        (grownTo == 0 && list->width() == grown);
  if (!isVisible() || list->isHidden() || !ownWidth || !NavShortcutsSplitter) return;
  if (grown == list->width()) {
    list->setProperty(kGrownTo, list->width());
    return;
  }
  // The splitter carries the sidebar and the page area once it knows them.
  NavShortcutsSplitter->RunOpen();
  KeepPagesRoom();
  const int before = list->width();
  const int splitterX = NavShortcutsSplitter->mapTo(this, QPoint(0, 0)).x();
  SetSplitterWindowPosition(NavShortcutsSplitter, splitterX + grown - list->width());
  list->setProperty(kGrownTo, list->width());
  // The reminders calendar beside the sidebar keeps its width: the list on the page's far side
  // gives (or takes back) the room, as far as its splitter lets it and as far as the list has
  // room beyond its dates, amounts, states and its descriptions' heading; the calendar gives
  // the rest. A page not yet laid out does so at its first showing.
  if (Platform::WindowSplitter* reminders = RemindersSplitterControl();
      reminders && reminders->LaidOut && reminders->isVisible()) {
    const int grownBy = list->width() - before;
    reminders->Position(
        reminders->Position() +
        (grownBy > 0 ? std::min(grownBy, std::max(0, RemindersListSpare())) : grownBy));
  }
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
