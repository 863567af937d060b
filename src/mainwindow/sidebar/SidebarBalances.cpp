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

// The sidebar's width as designed; a sidebar still at it has not been set by the user.
constexpr int kDesignedSidebarWidth = 220;

}  // namespace

void MainWindow::KeepSidebarTextsWhole() {
  CustomListBox* list = ShortcutsList;
  const int needed = UI::KeepTextsWhole(*list, {0, 1}) + list->width() - list->ColumnsAreaWidth();
  // Before the window is shown it has no size to take the room from.
  if (!isVisible() || list->width() != kDesignedSidebarWidth || needed <= list->width() ||
      !NavShortcutsSplitter)
    return;
  const int grown = std::min(needed, std::max(kDesignedSidebarWidth, width() / 2));
  // The splitter carries the sidebar and the page area once it knows them.
  NavShortcutsSplitter->RunOpen();
  const int splitterX = NavShortcutsSplitter->mapTo(this, QPoint(0, 0)).x();
  SetSplitterWindowPosition(NavShortcutsSplitter, splitterX + grown - list->width());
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
