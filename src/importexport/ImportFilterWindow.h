// The import filter editor (modal, opened by the item opener): the search text, the category
// (accounts as transfer targets first) and the payee a matching import gets. Save checks the
// entries, creates a typed category or payee on the way, stores the filter and closes; a check
// that fails keeps the window open with the entries as they are.
#pragma once

#include "ui/controls/HighContrastFriendlyWindow.h"

class CategoryComboBox;
class ColonLabel;
class CustomComboBox;
class CustomHelpButton;
class OKCancelButtonsContainer;
class QLineEdit;

namespace ImportExport {
// The help manual's page on import filters, for the list and the editor.
constexpr qint64 kImportFiltersHelpPage = 19;
}  // namespace ImportExport

class ImportFilterWindow : public HighContrastFriendlyWindow {
  Q_OBJECT

 public:
  // Reads the filter (-1 a new one); a failing read raises before any window exists.
  explicit ImportFilterWindow(qint64 filterId, QWidget* parent = nullptr);

  qint64 ID = 0;
  QString SearchText;
  qint64 CategoryID = 0;
  qint64 PayeeID = 0;

  ColonLabel* Label1;
  QLineEdit* SearchTextField;
  ColonLabel* Label4;
  CategoryComboBox* CategoryCombo;
  ColonLabel* Label3;
  CustomComboBox* PayeeCombo;
  CustomHelpButton* HelpButton;
  OKCancelButtonsContainer* OKCancelButtonsContainer1;

 protected:
  void Open() override;

 private:
  void OKCancelButtonsContainer1_OKAction();
  // The typed text is there, else the message and the focus into the field.
  bool Present(const QString& text, const QString& field, QWidget* focus);
};
