// AccountsWindow: every account of the open data file by its display name, closed accounts
// and sub-accounts included, with Add, Edit and Delete.
#pragma once

#include "entities/ItemListWindow.h"

namespace Entities {

class AccountsWindow : public ItemListWindow {
  Q_OBJECT

 public:
  explicit AccountsWindow(QWidget* parent = nullptr);

  CustomListBox* AccountList;

  void PopulateList() override { PopulateAccountList(); }
  void PopulateAccountList();
  // Opens the account editor (-1 for a new account) and, once it recorded, refills the list
  // with that account selected.
  void OpenAccount(qint64 id);

 protected:
  void AddItem() override { OpenAccount(-1); }
  void EditItem(qint64 id) override { OpenAccount(id); }
  void DeleteSelected() override;
};

}  // namespace Entities
