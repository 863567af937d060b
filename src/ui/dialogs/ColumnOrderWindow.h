// The register's column order: the user moves the nine movable columns up and down, chooses
// whether the deposit column stands before the withdrawal column, and OK writes the order to
// the preferences file. Rows carry a column id; their captions are for display only.
#pragma once

#include "ui/ButtonResultWindow.h"

class CustomListBox;
class CustomPushButton;
class OKCancelButtonsContainer;
class QCheckBox;

class ColumnOrderWindow : public ButtonResultWindow {
  Q_OBJECT

 public:
  // The movable register columns (the withdrawal/deposit pair is one).
  enum ColumnId {
    DateColumn,
    NumberColumn,
    PayeeColumn,
    CategoryColumn,
    AmountColumn,
    MemoColumn,
    BalanceColumn,
    ClearedColumn,
    TagsColumn
  };

  explicit ColumnOrderWindow(QWidget* parent = nullptr);

  // The caption of a column's row.
  static QString ColumnCaption(ColumnId column);

  CustomListBox* ColumnList;
  CustomPushButton* UpButton;
  CustomPushButton* DownButton;
  QCheckBox* SwitchAmountsCheck;
  OKCancelButtonsContainer* OKCancelButtonsContainer1;

 protected:
  void Open() override;

 private:
  void Layout();
  void CreateControls();
  void OKCancelButtonsContainer1_CancelAction();
  void OKCancelButtonsContainer1_OKAction();
  void DownButton_Action();
  void UpButton_Action();
  void ColumnList_Open();
  void SwitchAmountsCheck_Open();
  void swapRows(int first, int second);
};
