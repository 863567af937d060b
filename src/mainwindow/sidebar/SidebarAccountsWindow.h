// winChooseSidebarAccounts: which open accounts the sidebar's type folders show and which are
// favourites. OK writes both flags of every listed account in one transaction, then shows a
// parent account whose sub-account is shown and makes it a favourite when a sub-account is one.
#pragma once

#include <QList>

#include "ui/ButtonResultWindow.h"

class CustomListBox;
class RecordButtonsContainer;

namespace Data {
class CWDatabase;
}

namespace SidebarAccounts {

struct Choice {
  qint64 id = 0;
  bool shown = true;
  bool favorite = false;
  bool operator==(const Choice&) const = default;
};

// The open accounts as the dialog lists them (by query order; the list sorts by name).
QList<Choice> Load(Data::CWDatabase& db);
// Writes the choices and the parent rule as one change; on a failing statement the change is
// rolled back and the database error raised.
void Save(Data::CWDatabase& db, const QList<Choice>& choices);

}  // namespace SidebarAccounts

class winChooseSidebarAccounts : public ButtonResultWindow {
  Q_OBJECT

 public:
  explicit winChooseSidebarAccounts(QWidget* parent = nullptr);

  CustomListBox* AccountList = nullptr;
  RecordButtonsContainer* ButtonsContainer = nullptr;

  void PopulateAccountList();
  // The list's checks as choices, row by row.
  QList<SidebarAccounts::Choice> Choices() const;
  void ButtonsContainer_RecordAction();
  void ButtonsContainer_CancelAction();

 protected:
  void Open() override;
};
