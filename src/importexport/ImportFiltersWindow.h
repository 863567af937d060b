// The import filters list (Tools menu, modeless, one at a time): every filter with its search
// text, category and payee; Add, Edit and Delete on the relabelled record bar, Train, Help.
#pragma once

#include <QList>

#include "ui/controls/HighContrastFriendlyWindow.h"

class CustomHelpButton;
class CustomListBox;
class PushButtonDots;
class RecordButtonsContainer;

class ImportFiltersWindow : public HighContrastFriendlyWindow {
  Q_OBJECT

 public:
  explicit ImportFiltersWindow(QWidget* parent = nullptr);

  CustomListBox* ImportFilterList;
  PushButtonDots* TrainButton;
  CustomHelpButton* HelpButton;
  RecordButtonsContainer* RecordButtonsContainer1;

  // The editor on the filter (-1 a new one); afterwards the list is refilled with that filter,
  // or the one just added, selected.
  void OpenImportFilter(qint64 id);
  // Refills the list from the file; no row is selected afterwards.
  void PopulateImportFilterList();

 protected:
  void Open() override;

 private:
  void RecordButtonsContainer1_RecordAction();
  void RecordButtonsContainer1_AddMoreAction();
  void RecordButtonsContainer1_CancelAction();
  void TrainButton_Action();
  void SelectFilter(qint64 id);
};

namespace ImportExport {
// Registers the filters list for the Tools menu and the filter editor for the item opener.
void InstallImportFilterWindows();
}  // namespace ImportExport
