/*
 * Builds a small fixed sheet and runs the filter training directly in its button handler. The
 * handler locks both buttons, shows the wait text, calls TrainImportFilters() on the main database
 * and passes the counts to TrainedFiltersText() for the closing message. A database exception
 * takes the other way out: the sheet stays open with Cancel usable and OK still disabled.
 */
#include "importexport/ImportFilterTrainerWindow.h"

#include <QLabel>

#include "app/App.h"
#include "core/strings/Strings.h"
#include "data/CWDatabase.h"
#include "data/CWDatabaseException.h"
#include "importexport/ImportFilters.h"
#include "platform/prompts/Prompts.h"
#include "ui/WindowOpening.h"
#include "ui/controls/CustomPushButton.h"
#include "ui/controls/Labels.h"

ImportFilterTrainerWindow::ImportFilterTrainerWindow(QWidget* parent) : ButtonResultWindow(parent) {
  setObjectName(QStringLiteral("ImportFilterTrainerWindow"));
  setWindowTitle(Strings::kImportFilterTrainer());
  // A sheet: no title-bar buttons; the buttons are the only way out.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  setFixedSize(373, 143);

  StartButton = new CustomPushButton(Strings::kOK(), this);
  StartButton->setObjectName(QStringLiteral("StartButton"));
  StartButton->setGeometry(273, 101, 80, 22);
  StartButton->setDefault(true);
  CancelButton = new CustomPushButton(Strings::kCancel(), this);
  CancelButton->setObjectName(QStringLiteral("CancelButton"));
  CancelButton->setGeometry(186, 101, 80, 22);
  CancelButton->setAutoDefault(false);
  Label1 = new QLabel(Strings::kTheImportFilterTrainer(), this);
  Label1->setObjectName(QStringLiteral("Label1"));
  Label1->setGeometry(20, 3, 333, 89);
  Label1->setWordWrap(true);
  Label2 = new DotsLabel(Strings::kPleaseWait(), this);
  Label2->setObjectName(QStringLiteral("Label2"));
  Label2->setGeometry(20, 102, 154, 20);
  // A copy of the label's own font is changed, so family and size stay as they were.
  QFont bold = Label2->font();
  bold.setBold(true);
  Label2->setFont(bold);
  Label2->hide();
  setTabOrder(CancelButton, StartButton);

  connect(StartButton, &QPushButton::clicked, this, [this] { StartButton_Action(); });
  connect(CancelButton, &QPushButton::clicked, this, [this] { close(); });
}

void ImportFilterTrainerWindow::StartButton_Action() {
  Data::CWDatabase* db = app().MainDatabase.get();
  if (!db) return;
  CancelButton->setEnabled(false);
  StartButton->setEnabled(false);
  Label2->show();
  // The training blocks the event loop, so without this immediate drawing the wait text and the
  // disabled buttons might not appear until it is over.
  repaint();
  // Declared outside the try block because the message after it needs the counts.
  ImportExport::TrainedFilters trained;
  try {
    // The scope object ends with the try block, so it is gone before the message box opens and
    // also when an exception leaves the block.
    UI::WaitCursorScope wait;
    trained = ImportExport::TrainImportFilters(*db);
  } catch (const Data::CWDatabaseException&) {
    // Shown and rolled back: nothing of this run stays, and the sheet can be left.
    Label2->hide();
    CancelButton->setEnabled(true);
    return;
  }
  Label2->hide();
  Platform::msgBox(ImportExport::TrainedFiltersText(trained));
  close();
}
