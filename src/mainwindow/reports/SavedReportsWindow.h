// The saved reports of the open data file: their names with a favourite mark each, Edit to
// rename the selected report, Delete to delete it. Renames and deletions are written at once;
// the favourite marks are written for every row when the window closes, in one transaction.
#pragma once

#include "ui/ButtonResultWindow.h"

class CustomListBox;
class OKCancelButtonsContainer;

class SavedReportsWindow : public ButtonResultWindow {
  Q_OBJECT

 public:
  explicit SavedReportsWindow(QWidget* parent = nullptr);

  CustomListBox* ItemList;
  OKCancelButtonsContainer* OKCancelButtonsContainer1;

  void PopulateList();
  void ItemList_DoubleClick();
  // "Edit": renames the selected report.
  void OKCancelButtonsContainer1_OKAction();
  // "Delete": deletes the selected report after asking.
  void OKCancelButtonsContainer1_CancelAction();
  // Writes the favourite marks.
  void Event_Close();

 protected:
  void Open() override;
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  qint64 selectedId() const;
  bool mFavouritesWritten = false;
  // The width it opened with, while it may still widen for its names.
  int mWidthSet = -1;
  bool mShown = false;
};
