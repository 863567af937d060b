// The list of the stored Direct Connect connections (one per login at an institution): Add
// sets one up through the institution window, Delete removes the selected one with every
// account link to it.
#pragma once

#include "ui/ButtonResultWindow.h"

class CustomHelpButton;
class CustomListBox;
class NoteLabel;
class OKCancelButtonsContainer;

class DirectConnectSetupWindow : public ButtonResultWindow {
  Q_OBJECT

 public:
  explicit DirectConnectSetupWindow(QWidget* parent = nullptr);

  void PopulateConnections();

  CustomListBox* ConnectionList;
  NoteLabel* NoteLabel1;
  CustomHelpButton* HelpButton;
  OKCancelButtonsContainer* OKCancelButtonsContainer1;

 protected:
  void Open() override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void ConnectionList_Open();
  void HelpButton_Action();
  void OKCancelButtonsContainer1_OKAction();
  void OKCancelButtonsContainer1_CancelAction();
  void Event_Close();
};
