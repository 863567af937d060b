#include "entities/reminders/RemindersWindow.h"

#include "app/menus/MenuWindows.h"
#include "core/strings/Strings.h"
#include "data/CWDatabase.h"
#include "data/Deletes.h"
#include "data/FileNotice.h"
#include "platform/prompts/Prompts.h"
#include "platform/services/Yield.h"
#include "ui/AppShell.h"
#include "ui/ItemWindows.h"
#include "ui/ListUtilities.h"
#include "ui/WindowOpeners.h"
#include "ui/controls/CustomListBox.h"

namespace Entities {

namespace {

// A reminder's change moves no account's rows, but every page that lists reminders or their
// occurrences, and every window's due count: each main window on the file shows its page again.
void tellEveryWorkspace(Data::CWDatabase& db) { Data::tellWholeFileChanged(db, false); }

}  // namespace

RemindersWindow::RemindersWindow(QWidget* parent)
    : ItemListWindow(QStringLiteral("RemindersWindow"), Strings::kReminders(), QSize(400, 400),
                     QRect(20, 14, 360, 315), QPoint(30, 348), QSize(400, 400), parent) {
  setObjectName(QStringLiteral("RemindersWindow"));
  ReminderList = List;
  ReminderList->setObjectName(QStringLiteral("ReminderList"));
  ReminderList->ScrollBarHorizontal(false);
}

void RemindersWindow::PopulateReminderList() {
  ReminderList->DeleteAllRows();
  Data::CWDatabase* db = UI::shell().MainDatabase();
  if (!db) return;
  Data::RecordSetPtr rs =
      db->SQLSelectSafe(QStringLiteral("SELECT * FROM Reminders ORDER BY UPPER(description)"));
  Platform::Yielder yielder;
  for (; !rs->AfterLastRow(); rs->MoveNext()) {
    ReminderList->AddRow({rs->Field(QStringLiteral("Description")).StringValue()});
    ReminderList->RowTag(ReminderList->LastIndex(), rs->Field(QStringLiteral("ID")).IntegerValue());
    yielder.step();
  }
  ReminderList->ListIndex(-1);
}

void RemindersWindow::OpenReminder(qint64 id) {
  UI::ItemWindowRequest r;
  r.itemId = QString::number(id);
  r.kind = UI::ItemKind::Reminder;
  const qint64 result = UI::OpenItemWindow(r);
  if (result == 1) return;
  Data::CWDatabase* db = UI::shell().MainDatabase();
  if (!db) return;
  // Every workspace shows the saved reminder, its occurrences and the due count, once.
  tellEveryWorkspace(*db);
  // The editor answers only its code: a new reminder is the one with the highest id.
  if (id == -1) id = db->SelectValue(QStringLiteral("SELECT max(ID) FROM Reminders")).toLongLong();
  try {
    PopulateReminderList();
  } catch (const Data::CWDatabaseException&) {
    return;
  }
  SelectRowWithId(id);
  if (result == 2) AddItem();
}

void RemindersWindow::DeleteSelected() {
  if (!UI::CheckSelected(*ReminderList)) return;
  if (!Platform::yesNo(Strings::kAreYouSureYouWantToDelete(), {}, true,
                       Platform::MessageIcon::Information))
    return;
  Data::CWDatabase* db = UI::shell().MainDatabase();
  if (!db) return;
  const int first = ReminderList->ListIndex();
  try {
    Data::Transaction transaction(*db);
    for (qint64 reminder : SelectedIds()) Data::DeleteReminderFromDB(*db, reminder);
    tellEveryWorkspace(*db);  // sent once the deletions stand
    transaction.commit();
  } catch (const Data::CWDatabaseException&) {
    return;  // shown and rolled back; the list still shows what it showed
  }
  try {
    PopulateReminderList();
  } catch (const Data::CWDatabaseException&) {
    return;
  }
  SelectRowAtOrLast(first);
}

void InstallRemindersWindow() {
  UI::windowOpeners().Register<UI::MakeWindow>(QStringLiteral("RemindersWindow"),
                                               [] { return new RemindersWindow; });
}

}  // namespace Entities
