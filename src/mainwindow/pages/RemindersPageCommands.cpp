// The reminders page's commands: Add, Edit, Delete and Record, the list's "Go to website", and
// the Record button's viewer sequence over the selected reminders.
#include <QPointer>

#include "core/strings/Strings.h"
#include "core/text/WebAddress.h"
#include "data/CWDatabase.h"
#include "data/Deletes.h"
#include "data/FileNotice.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/pages/RemindersPage.h"
#include "mainwindow/reminders/ReminderViewing.h"
#include "platform/calendarview/CalendarView.h"
#include "platform/prompts/Prompts.h"
#include "platform/services/Yield.h"
#include "platform/timer/Timer.h"
#include "ui/AppShell.h"
#include "ui/ItemWindows.h"
#include "ui/ListUtilities.h"
#include "ui/controls/CustomListBox.h"

namespace {

// Opens the reminder editor until the user stops asking for another one; the first pass edits
// `id` (-1: a new reminder). Answers the last result and whether anything was recorded.
std::pair<qint64, bool> editReminders(qint64 id) {
  qint64 result = 2;
  bool changed = false;
  while (result == 2) {
    UI::ItemWindowRequest request;
    request.kind = UI::ItemKind::Reminder;
    request.itemId = QString::number(id);
    result = UI::OpenItemWindow(request);
    if (result != 1) changed = true;
    id = -1;
  }
  return {result, changed};
}

}  // namespace

void RemindersPage::NewReminderButton_Action() {
  const int index = ReminderList->ListIndex();
  const auto [result, changed] = editReminders(-1);
  if (changed) PopulateReminders();
  if (result == 1) {
    if (changed) ReapplyCalendarOffset();
    return;
  }
  if (index >= 0 && index < ReminderList->RowCount()) ReminderList->ListIndex(index);
  ReapplyCalendarOffset();
}

void RemindersPage::EditReminderButton_Action() {
  if (!UI::CheckSelected(*ReminderList)) return;
  const QVariant tag = ReminderList->RowTag(ReminderList->ListIndex());
  if (!tag.isValid()) return;
  const qint64 id = tag.toLongLong();
  const auto [result, changed] = editReminders(id);
  (void)result;
  if (changed) PopulateReminders();
  for (int row = 0; row < ReminderList->RowCount(); ++row) {
    if (ReminderList->RowTagRef(row).toLongLong() == id) {
      ReminderList->ListIndex(row);
      break;
    }
  }
  if (changed) ReapplyCalendarOffset();
}

void RemindersPage::DeleteReminderButton_Action() {
  if (!UI::CheckSelected(*ReminderList)) return;
  const QVariant tag = ReminderList->RowTag(ReminderList->ListIndex());
  if (!tag.isValid()) return;
  if (!Platform::yesNo(Strings::kAreYouSureYouWantToDelete(), {}, true,
                       Platform::MessageIcon::Information))
    return;
  Data::CWDatabase* db = UI::shell().MainDatabase();
  if (!db) return;
  try {
    Data::Transaction transaction(*db);
    Data::DeleteReminderFromDB(*db, tag.toLongLong());
    transaction.commit();
  } catch (const Data::CWDatabaseException&) {
    return;  // shown and rolled back; the page still shows what it showed
  }
  PopulateReminders();
  ReapplyCalendarOffset();
  // Every workspace stops showing the reminder and its occurrences.
  Data::tellWholeFileChanged(*db, false);
}

void RemindersPage::btnRecordReminder_Action() {
  const int row = ReminderList->ListIndex();
  if (row < 0) {
    Platform::msgBox(Strings::kPleaseSelectAReminderFromTheListToRecord());
    return;
  }
  if (ReminderList->RowTag(row).isValid()) ViewCalendarReminderTimer2->RunMode(1);
}

QString RemindersPage::CurrentReminderWebsite() const {
  const int row = ReminderList->ListIndex();
  if (row < 0 || !ReminderList->RowTagRef(row).isValid()) return {};
  Data::CWDatabase* db = UI::shell().MainDatabase();
  if (!db) return {};
  return db->GetPayeeWebsite(db->GetReminderPayeeID(ReminderList->RowTagRef(row).toLongLong()));
}

bool RemindersPage::_GoToWebsiteReminder_Action() {
  const QString website = CurrentReminderWebsite();
  // Only a web address opens: a stored text of another scheme (a file, a program) is refused.
  if (!website.trimmed().isEmpty() && !WebAddress::Open(website)) Platform::beep();
  return true;
}

void RemindersPage::ViewCalendarReminderTimer2_Action() {
  // Collected first: the refills between the viewers drop the selection.
  const QList<qint64> ids = SelectedReminderIds();
  QPointer<RemindersPage> self(this);
  for (qint64 id : ids) {
    Data::CWDatabase* db = UI::shell().MainDatabase();
    if (!self || !db) return;
    Window()->mReminderId = id;
    try {
      const ReminderPane::ViewOutcome outcome = ReminderPane::ViewDueReminder(*db, id);
      if (!self) return;
      if (outcome.changed()) {
        const int selected = ReminderList->ListIndex();
        PopulateReminders();
        if (selected < ReminderList->RowCount()) ReminderList->ListIndex(selected);
        ReminderCalendar->Scroll(mCalendarScrollX, 0);
        Window()->RefreshBalancesOfEveryWindow();
      }
    } catch (const Data::CWDatabaseException&) {
      return;  // shown by the wrapper; the rest of the sequence would meet the same file
    }
    Platform::yieldToBackground();
  }
}
