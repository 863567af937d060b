// The OFX import assistant: the file (chosen here or dropped on a main window), then Next runs
// the import statement by statement behind a progress page, with the account chooser for a
// statement whose number matches no account and the duplicates window after each statement
// whose new rows have likely twins. It ends saying in one text what it did (ImportEndText) and
// what it noted of the file, also when a failure stopped it.
#pragma once

#include <QString>

#include "importexport/ImportEnd.h"
#include "ui/ButtonResultWindow.h"

class ColonLabel;
class CustomHelpButton;
class CustomPushButton;
class NoteLabel;
class OKCancelButtonsContainer;
class QFrame;
class QLabel;
class QLineEdit;
class QProgressBar;
class QStackedWidget;

class ImportOFXWindow : public ButtonResultWindow {
  Q_OBJECT

 public:
  // file: the file to import, or empty to let the user choose it here.
  explicit ImportOFXWindow(const QString& file = {}, QWidget* parent = nullptr);

  QString mFile;

  QStackedWidget* MainPanel;
  ColonLabel* FilenameText;
  QLineEdit* FilenameField;
  CustomPushButton* BrowseButton;
  QProgressBar* ProgressWheel1;
  QLabel* StatusText;
  QFrame* Separator1;
  NoteLabel* Label3;
  CustomHelpButton* HelpButton;
  OKCancelButtonsContainer* OKCancelButtonsContainer1;

 private:
  void BrowseButton_Action();
  void OKCancelButtonsContainer1_OKAction();
  // The statements one after the other through the import frame, each with its duplicate
  // check. What the end of it says, shown by showEnd.
  ImportExport::ImportOutcome runImport(const QString& path);
  // The progress page's end: Finished, and in one text what the import did and what the reader
  // noted of the file.
  void showEnd(const ImportExport::ImportOutcome& outcome, const QString& notes);
};
