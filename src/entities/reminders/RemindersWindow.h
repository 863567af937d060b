// The Tools menu's list of every reminder by description, with Edit, Delete and Add. Each change
// it makes reaches every main window on the file once, as it is made.
#pragma once

#include "entities/ItemListWindow.h"

namespace Entities {

class RemindersWindow : public ItemListWindow {
  Q_OBJECT

 public:
  explicit RemindersWindow(QWidget* parent = nullptr);

  CustomListBox* ReminderList;

  void PopulateList() override { PopulateReminderList(); }
  // Refills the list in the order of the descriptions in upper case; a failing query is
  // reported and the list stays empty.
  void PopulateReminderList();
  // Opens the editor (-1: a new reminder) and, once it saved, refills the list with the
  // reminder selected; saved with "add another", a new editor follows.
  void OpenReminder(qint64 id);

 protected:
  void AddItem() override { OpenReminder(-1); }
  void EditItem(qint64 id) override { OpenReminder(id); }
  void DeleteSelected() override;
};

// Makes the list the Tools menu's Reminders window.
void InstallRemindersWindow();

}  // namespace Entities
