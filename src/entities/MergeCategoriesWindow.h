// winMergeCategories: asks for the category that several selected categories merge into.
#pragma once

#include "ui/ButtonResultWindow.h"

class CategoryComboBox;
class ColonLabel;
class OKCancelButtonsContainer;

namespace Entities {

class winMergeCategories : public ButtonResultWindow {
  Q_OBJECT

 public:
  explicit winMergeCategories(QWidget* parent = nullptr);

  // The chosen category's id, read after OK.
  qint64 ID = 0;

  ColonLabel* FieldLabel;
  CategoryComboBox* cmbCategory;
  OKCancelButtonsContainer* OKCancelButtonsContainer1;

 protected:
  void Open() override;

 private:
  void OKCancelButtonsContainer1_OKAction();
};

}  // namespace Entities
