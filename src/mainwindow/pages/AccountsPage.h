// AccountsPage: every account grouped by type in one hierarchical list, with the buttons View,
// Add, Edit, Delete and Import above it, and the handlers of their events.
#pragma once

#include "mainwindow/pages/MainWindowPage.h"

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
  bool AccountsList_ConstructContextualMenu(QMenu& base, int x, int y);
  bool AccountsList_CompareRows(int row1, int row2, int column, int& result);
  bool AccountsList_CellBackgroundPaint(Platform::CellGraphics& g, int row, int column);
  void AccountsList_CollapseRow(int row);
  bool AccountsList_HeaderContentPaint(Platform::CellGraphics& g, int column);

  // The selected row's account id, or nothing when no account row is selected (no row, a row
  // without an id, or a folder row).
  std::optional<qint64> SelectedAccountId() const;
};
