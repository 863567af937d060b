// The sidebar's balance column, drawn from the window's balance cache and the account figures.
#include "app/App.h"
#include "data/CWDatabase.h"
#include "data/preferences/Preferences.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/sidebar/SidebarTags.h"
#include "ui/AccountFigures.h"
#include "ui/controls/CustomListBox.h"

void MainWindow::PopulateShortcutsListBalances() {
  if (Preferences::HideSidebarBalances || mDeferSidebarBalances) return;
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
      const Currency figure = figures.OpenSubAccounts(id).isEmpty()
                                  ? figures.ShownBalance(id, cached(id))
                                  : figures.RollUp(id, cached(id), cached);
      list->Cell(row, 1, figures.Format(id, figure));
      list->InvalidateCell(row, 1);
    }
  } catch (const Data::CWDatabaseException&) {
    // Shown by the wrapper; the cells written so far keep their new text.
  }
}
