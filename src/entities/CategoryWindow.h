// CategoryWindow: the editor of one category: its name, parent, kind (expense or income), the
// tax-related and closed flags and the aggregator's category code. A new category takes the
// kind of the parent chosen for it.
#pragma once

#include <optional>

#include "entities/ItemEditorWindow.h"

class ColonLabel;
class QCheckBox;
class QLineEdit;
class QRadioButton;
class SafePopupMenu;

namespace Entities {

class CategoryWindow : public ItemEditorWindow {
  Q_OBJECT

 public:
  // id -1 for a new category; a proposed name may be "Parent:Child".
  CategoryWindow(qint64 categoryId, const QString& initialName, QWidget* parent = nullptr);

  QString mInitialName;

  ColonLabel* NameLabel;
  QLineEdit* NameField;
  ColonLabel* ParentCategoryLabel;
  SafePopupMenu* ParentPopup;
  ColonLabel* TypeLabel;
  QRadioButton* ExpenseRadio;
  QRadioButton* IncomeRadio;
  QCheckBox* TaxCheck;
  ColonLabel* lblConnectCategory;
  SafePopupMenu* popupConnectCategory;
  QCheckBox* ClosedCheck;

  // False, after its message, when the form cannot be saved.
  bool ValidateCategoryInput();

 protected:
  void PopulateFields() override;
  qint64 HelpPage() const override { return 7; }
  void RecordAction() override;

 private:
  void ParentPopup_Change();
  std::optional<qint64> chosenParent() const;

  // A stored aggregator code that the list does not offer, kept unless the user picks one.
  std::optional<qint64> mUnlistedCode;
};

}  // namespace Entities
