// winChooseBudgetAccounts: every account of the file (closed ones too) with a check box,
// checked meaning the budget counts it; OK hands the unchecked ones back as the accounts the
// budget leaves out.
#pragma once

#include <QStringList>

#include "ui/ButtonResultWindow.h"

class CustomListBox;
class RecordButtonsContainer;

class winChooseBudgetAccounts : public ButtonResultWindow {
  Q_OBJECT

 public:
  // The ids (decimal text) of the accounts left out; the window works on its own copy.
  explicit winChooseBudgetAccounts(const QStringList& excludeAccounts, QWidget* parent = nullptr);

  QStringList mExcludeAccounts;
  CustomListBox* AccountList;
  RecordButtonsContainer* ButtonsContainer;

  void PopulateAccountList();
  void ButtonsContainer_RecordAction();
  void ButtonsContainer_CancelAction();

 protected:
  void Open() override;
};
