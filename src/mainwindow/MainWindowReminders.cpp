// The main window's reminder commands of the context menus: the reminders list's "Go to
// website", and the register's "Create reminder from transaction" and "Edit reminder".
#include "app/App.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/pages/RegisterPage.h"
#include "mainwindow/pages/RemindersPage.h"
#include "platform/timer/Timer.h"
#include "ui/ItemWindows.h"
#include "ui/controls/RegisterListBox.h"

namespace {

const QString kReminderTag = QStringLiteral("reminder;");

}  // namespace

void MainWindow::RefreshBalancesOfEveryWindow() {
  RefreshBalances(true, false);
  const auto windows = app().MainWindows;
  for (const auto& w : windows)
    if (auto* other = qobject_cast<MainWindow*>(w.data()); other && other != this)
      other->RefreshBalances(true, false);
}

bool MainWindow::_GoToWebsiteReminder_Action() {
  if (RemindersPage* page = remindersPage()) page->_GoToWebsiteReminder_Action();
  return true;
}

bool MainWindow::_CreateReminderFromTransaction_Action() {
  RegisterPage* page = registerPage();
  if (!page || CurrentAccountID() == -1) return false;
  const RegisterListBox& list = *page->RegisterList;
  const int row = list.ListIndex();
  if (row < 0) return false;
  const QString tag = list.RowTagRef(row).toString();
  if (!list.RowTagRef(row).isValid() || tag.contains(kReminderTag)) return false;
  UI::ItemWindowRequest request;
  request.kind = UI::ItemKind::Reminder;
  request.transactionId = tag.section(QLatin1Char(';'), 0, 0).toLongLong();
  request.hideAddMore = true;
  // The register's projected rows show the new reminder at once.
  if (UI::OpenItemWindow(request) != 1) RefreshFutureReminders();
  return true;
}

bool MainWindow::_EditReminder_Action() {
  RegisterPage* page = registerPage();
  if (!page) return true;
  const RegisterListBox& list = *page->RegisterList;
  const int row = list.ListIndex();
  if (row < 0 || !list.RowTagRef(row).isValid()) return true;
  const QString tag = list.RowTagRef(row).toString();
  if (!tag.contains(kReminderTag)) return true;
  UI::ItemWindowRequest request;
  request.kind = UI::ItemKind::Reminder;
  request.itemId = QString::number(tag.mid(kReminderTag.size()).toLongLong());
  // The register opens no second editor after this one; Add More would do nothing.
  request.hideAddMore = true;
  if (UI::OpenItemWindow(request) == 1) return true;
  RefreshFutureReminders();
  page->mReminderListIndex = row;
  SortDoneTimer2->RunMode(1);
  return true;
}
