// CategoryWindow: the editor of one category: its name, parent, kind (expense or income), the
// tax-related and closed flags and the aggregator's category code. A new category takes the
// kind of the parent chosen for it. A proposed "Parent:Child" whose parent does not exist yet
// offers that parent as a new one, made with the category in one save.
#pragma once

#include <QStringList>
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
  bool TakesTextSize() const override { return true; }
  void RecordAction() override;

 private:
  void fillFields();
  void ParentPopup_Change();
  std::optional<qint64> chosenParent() const;
  // Offers the missing parent path of a proposed name as a new parent row, selected.
  void proposeNewParent(const QString& path);
  bool newParentChosen() const;

  // The proposed parent that does not exist yet: its row, the names to make from the top
  // down, and the existing category they go under (none: the top level).
  int mNewParentRow = -1;
  QStringList mNewParents;
  std::optional<qint64> mNewParentBase;

  // A stored aggregator code that the list does not offer, kept unless the user picks one.
  std::optional<qint64> mUnlistedCode;
};

}  // namespace Entities
