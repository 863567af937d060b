// CategoriesWindow: the category tree of the open data file, one row per category by its full
// name with its kind, with Add, Edit, Delete, Export (CSV) and Merge.
#pragma once

#include "entities/ItemListWindow.h"

class CustomPushButton;

namespace Entities {

// The kinds' column's width in a list `area` wide: its designed width while the names beside it
// are whole, narrower (down to its own widest text) as far as a longer name needs.
int KindsColumnWidth(int area, int namesNeed, int kindsNeed, int designed);

class CategoriesWindow : public ItemListWindow {
  Q_OBJECT

 public:
  explicit CategoriesWindow(QWidget* parent = nullptr);

  CustomListBox* CategoryList;
  CustomPushButton* btnExport;
  CustomPushButton* btnMerge;

  void PopulateList() override { PopulateCategoryList(); }
  void PopulateCategoryList();
  // Opens the category editor (-1 for a new category) and, once it recorded, refills the list
  // with that category selected.
  void OpenCategory(qint64 id);

  void btnExport_Action();
  void btnMerge_Action();

 protected:
  void AddItem() override { OpenCategory(-1); }
  void EditItem(qint64 id) override { OpenCategory(id); }
  void DeleteSelected() override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void FitKindsColumn();
};

}  // namespace Entities
