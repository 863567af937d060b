// The QIF import assistant's first page: the file, where it comes from (a financial
// institution or another application) and the order of its date fields. The import itself
// (the driver, its progress page and the account chooser) grows here in place; until then
// Next says that the import is not available.
#pragma once

#include <QString>

#include "ui/ButtonResultWindow.h"

class ColonLabel;
class CustomPushButton;
class OKCancelButtonsContainer;
class QLineEdit;
class QRadioButton;
class QStackedWidget;
class SafePopupMenu;

class ImportQIFWindow : public ButtonResultWindow {
  Q_OBJECT

 public:
  // file: the file to import, or empty to let the user choose it here.
  explicit ImportQIFWindow(const QString& file = {}, QWidget* parent = nullptr);

  QString mFile;
  // The row tag of the chosen date order: "mmddyy", "ddmmyy" or "yymmdd".
  QString mDateFormat;
  bool mImportFilter = false;

  QStackedWidget* MainPanel;
  ColonLabel* FilenameText;
  QLineEdit* FilenameField;
  CustomPushButton* BrowseButton;
  QRadioButton* BankRadio;
  QRadioButton* PackageRadio;
  ColonLabel* Label1;
  SafePopupMenu* DatePopup;
  OKCancelButtonsContainer* OKCancelButtonsContainer1;

 private:
  void BrowseButton_Action();
  void OKCancelButtonsContainer1_OKAction();
};
