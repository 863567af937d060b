// PayeesWindow: every payee of the open data file by name, with Add, Edit, Delete and Merge;
// winMergePayees: the dialog naming the payee that several merge into.
#pragma once

#include "entities/ItemListWindow.h"
#include "ui/ButtonResultWindow.h"

class CategoryComboBox;
class ColonLabel;
class CustomPushButton;
class OKCancelButtonsContainer;

namespace Entities {

class PayeesWindow : public ItemListWindow {
  Q_OBJECT

 public:
  explicit PayeesWindow(QWidget* parent = nullptr);

  CustomListBox* PayeeList;
  CustomPushButton* btnMerge;

  void PopulateList() override { PopulatePayeeList(); }
  void PopulatePayeeList();
  // Opens the payee editor (-1 for a new payee) and, once it recorded, refills the list with
  // that payee selected.
  void OpenPayee(qint64 id);
  void btnMerge_Action();

 protected:
  void AddItem() override { OpenPayee(-1); }
  void EditItem(qint64 id) override { OpenPayee(id); }
  void DeleteSelected() override;
};

class winMergePayees : public ButtonResultWindow {
  Q_OBJECT

 public:
  explicit winMergePayees(QWidget* parent = nullptr);

  // The target payee's id after OK; 0 for a blank name (no payee).
  qint64 ID = 0;

  ColonLabel* FieldLabel;
  CategoryComboBox* cmbPayee;
  OKCancelButtonsContainer* OKCancelButtonsContainer1;

  void Initialize();

 protected:
  void Open() override { Initialize(); }

 private:
  void OKCancelButtonsContainer1_OKAction();
};

}  // namespace Entities
