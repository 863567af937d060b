// The main window's deferred actions: the reminder viewer that a click on a reminder asks for
// (opened from the timer, after the click's own handling has returned) with the refresh of the
// page on view, and the poll of an e-mail upload.
#include <QFile>
#include <QPointer>

#include "app/App.h"
#include "core/strings/Strings.h"
#include "data/CWDatabase.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/PageNavigation.h"
#include "mainwindow/pages/RegisterPage.h"
#include "mainwindow/pages/RemindersPage.h"
#include "mainwindow/reminders/ReminderViewing.h"
#include "platform/calendarview/CalendarView.h"
#include "platform/prompts/Prompts.h"
#include "platform/timer/Timer.h"
#include "ui/WindowOpening.h"
#include "ui/controls/RegisterListBox.h"
#include "ui/register/RegisterFill.h"

void MainWindow::ViewCalendarReminderTimer_Action() {
  App& a = app();
  if (!a.MainDatabase) return;
  QPointer<MainWindow> self(this);
  ReminderPane::ViewOutcome outcome;
  try {
    outcome = ReminderPane::ViewDueReminder(*a.MainDatabase, mReminderId);
  } catch (const Data::CWDatabaseException&) {
    return;  // shown by the wrapper; nothing changed
  }
  if (!self || !outcome.changed()) return;
  switch (CurrentPage) {
    case PageNavigation::kReminders: {
      RemindersPage* page = remindersPage();
      const int selected = page->ReminderList->ListIndex();
      page->PopulateReminders();
      if (selected < page->ReminderList->RowCount()) page->ReminderList->ListIndex(selected);
      page->ReminderCalendar->Scroll(page->mCalendarScrollX, 0);
      RefreshBalancesOfEveryWindow();
      break;
    }
    case PageNavigation::kRegister: {
      // The projected row that was opened gives way to the transaction it recorded; a skip
      // recorded nothing, so no transaction's rows are looked for or added.
      RegisterPage& page = *registerPage();
      CustomListBox& list = *page.RegisterList;
      const int opened = list.ListIndex();
      QDateTime start, end;
      UI::ProcessTxRangeSettings(start, end, 0, 4);
      if (list.RowCount() == 1 && !list.RowTagRef(0).isValid()) list.RemoveRow(0);
      const qint64 added = outcome.transactionId;
      const bool recorded = outcome.kind == ReminderPane::ViewOutcome::Recorded && added > 0;
      if (recorded && page.RowOfTransaction(added, true) < 0)
        UI::PopulateRegisterList(CurrentAccountID(), added, -1, list, start.date(), end.date(),
                                 UI::RegisterFillFlags{});
      if (opened >= 0 && opened < list.RowCount()) list.RemoveRow(opened);
      RefreshFutureReminders();
      PopulateFutureBalances();
      RefreshBalancesOfEveryWindow();
      if (recorded) page.SelectTransaction(added, true);
      break;
    }
    case PageNavigation::kOverview:
      RefreshOverviewPage(false);
      PopulateOverviewPage();
      RefreshBalancesOfEveryWindow();
      UpdateBadges();
      break;
    default:
      break;
  }
}

void MainWindow::AttachmentTimer_Action() {
  if (!AttachmentClient.Error && !AttachmentClient.Success) return;
  UI::ShowWaitCursor(false);
  AttachmentTimer->RunMode(0);
  if (AttachmentClient.Error)
    Platform::msgBox(AttachmentClient.ShownError());
  else
    Platform::msgBox(mAttachmentIsInvoice ? Strings::kTheInvoiceWasEmailedSuccessfully()
                                          : Strings::kTheReportWasEmailedSuccessfully());
  if (!mAttachmentFile.isEmpty()) QFile::remove(mAttachmentFile);
  mAttachmentFolder.reset();
}
