// The name of a saved report: a combo box of the names saved already, a blank name refused, a
// name taken (blanks around it and letter case not counting) offered for replacement, or
// refused when renaming. It writes nothing: the caller stores the name it hands back.
#pragma once

#include "ui/ButtonResultWindow.h"

class ColonLabel;
class OKCancelButtonsContainer;
class QComboBox;

class SaveReportWindow : public ButtonResultWindow {
  Q_OBJECT

 public:
  explicit SaveReportWindow(QWidget* parent = nullptr);

  // Rename mode: a taken name is refused instead of offered for replacement.
  bool IsEdit = false;
  QString Name() const { return mName; }
  // Trimmed, and put into the field.
  void Name(const QString& name);

  ColonLabel* NameLabel;
  QComboBox* NameField;
  OKCancelButtonsContainer* OKCancelButtonsContainer1;

  void NameField_Open();
  void OKCancelButtonsContainer1_OKAction();
  void OKCancelButtonsContainer1_CancelAction();

 private:
  QString mName;
};
