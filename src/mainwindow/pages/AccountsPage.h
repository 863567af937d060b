// AccountsPage: every account grouped by type in one hierarchical list, with the buttons View,
// Add, Edit, Delete and Import above it, and the handlers of their events.
#pragma once

#include <optional>

#include "mainwindow/pages/MainWindowPage.h"

namespace AccountsList {
struct Context;
}
class CustomListBox;
class MyBevelButton;
class QMenu;
namespace Platform {
class CellGraphics;
}

class AccountsPage : public MainWindowPage {
  Q_OBJECT

 public:
  AccountsPage(MainWindow* window, QWidget* parent);
  void Build() override;

  // Controls, in creation order.
  MyBevelButton* EditAccountButton = nullptr;
  MyBevelButton* AddAccountButton = nullptr;
  MyBevelButton* DeleteAccountButton = nullptr;
  MyBevelButton* ImportBtn1 = nullptr;
  MyBevelButton* ViewAccountButton = nullptr;
  CustomListBox* AccountsList = nullptr;

  void ViewAccountButton_Action();
  void AddAccountButton_Action();
  void EditAccountButton_Action();
  void DeleteAccountButton_Action();
  void ImportBtn1_Action();
  bool ImportBtn1_MouseDown(int x, int y);
  void ImportBtn1_Open();

  bool AccountsList_CellTextPaint(Platform::CellGraphics& g, int row, int column, int x, int y);
  void AccountsList_DoubleClick();
  void AccountsList_ExpandRow(int row);
  bool AccountsList_MouseDown(int x, int y);
  void AccountsList_EditCopy();
  void AccountsList_Open();
  bool AccountsList_KeyDown(const QString& key);
  bool AccountsList_ConstructContextualMenu(QMenu& base, int x, int y);
  bool AccountsList_CompareRows(int row1, int row2, int column, int& result);
  bool AccountsList_CellBackgroundPaint(Platform::CellGraphics& g, int row, int column);
  void AccountsList_CollapseRow(int row);
  bool AccountsList_HeaderContentPaint(Platform::CellGraphics& g, int column);

  // Rebuilds the list from the data file and leaves its count and total for the status bar.
  void PopulateAccountList();
  // 50 ms after a double click: the attachments of the account under the pointer when the
  // pointer is on its attachment mark, else the View button.
  void DoubleClickAccountTimer_Action();
  // The contextual menu's commands by name, run through the window's handler of that name.
  void RunListCommand(const QString& name);

  // The selected row's account id, or nothing when no account row is selected (no row, a row
  // without an id, or a folder row).
  std::optional<qint64> SelectedAccountId() const;
  // The same, telling the user "No item is selected" when there is none.
  std::optional<qint64> CheckedAccountId() const;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  // The command buttons as a heading row gives way (Pages::FitButtonRow), within the list's
  // width: never past the page's edge.
  void FitButtons();
  // The buttons and the list's columns fitted to the page's present room.
  void FitToRoom();
  // The Import menu's whole caption, its mark included.
  QString mImportCaption;
  // The editor on the account, then on new accounts while it answers "Add more"; one refresh
  // afterwards when any pass recorded.
  void EditAccounts(qint64 firstId);
  // The fill under way, so that folders opening inside it share its figures.
  AccountsList::Context* mFill = nullptr;
};
