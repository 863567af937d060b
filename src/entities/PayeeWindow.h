// PayeeWindow: the editor of one payee: name, account number, address, website, notes and, for
// a stored payee, whether it is closed.
#pragma once

#include "entities/ItemEditorWindow.h"

class ColonLabel;
class QCheckBox;
class QLineEdit;
class QPlainTextEdit;

namespace Entities {

class PayeeWindow : public ItemEditorWindow {
  Q_OBJECT

 public:
  explicit PayeeWindow(qint64 payeeId, QWidget* parent = nullptr);

  ColonLabel* NameLabel;
  QLineEdit* NameField;
  ColonLabel* AccountNumberLabel;
  QLineEdit* AccountNumberField;
  ColonLabel* AddressLabel;
  QPlainTextEdit* AddressField;
  ColonLabel* WebsiteLabel;
  QLineEdit* WebsiteField;
  ColonLabel* NotesLabel;
  QPlainTextEdit* NotesField;
  QCheckBox* ClosedCheck;

  // False, after its message and with the focus in the name, when the form cannot be saved.
  bool ValidatePayeeInput();

 protected:
  void PopulateFields() override;
  qint64 HelpPage() const override { return 9; }
  void RecordAction() override;
};

}  // namespace Entities
