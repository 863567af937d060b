// The register's column order: the user moves the nine movable columns up and down, chooses
// whether the deposit column stands before the withdrawal column, and OK writes the order to
// the preferences file. The rows are the register's columns that have a place of their own (the
// deposits move with the withdrawals), each carrying its row of the register's column table;
// their captions are for display only.
#pragma once

#include "ui/ButtonResultWindow.h"

class CustomListBox;
class CustomPushButton;
class OKCancelButtonsContainer;
class QCheckBox;

namespace UI {
struct RegisterColumnInfo;
}

class ColumnOrderWindow : public ButtonResultWindow {
  Q_OBJECT

 public:
  explicit ColumnOrderWindow(QWidget* parent = nullptr);

  // The caption of a movable register column's row (the withdrawal/deposit pair is one).
  static QString ColumnCaption(const UI::RegisterColumnInfo& column);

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
