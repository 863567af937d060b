/*
 * Takes the path of an OFX file and imports its statements, with one page for choosing the file
 * and one for progress and the result. The Next button checks the path, turns to the progress page
 * and calls runImport, which hands an ImportFrame its chooser, progress and end callbacks and does
 * the reading in the body given to RunImportInFrame. The body gathers the reader's remarks in a
 * local text, which the end callback then shows below the outcome. The whole import runs inside
 * the button's handler.
 */
#include "importexport/ImportOFXWindow.h"

#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QStackedWidget>

#include "app/App.h"
#include "core/strings/Strings.h"
#include "data/CWDatabase.h"
#include "data/CWDatabaseException.h"
#include "data/DataFiles.h"
#include "data/preferences/Preferences.h"
#include "importexport/ImportEnd.h"
#include "importexport/ImportFileWindow.h"
#include "importexport/ImportFrame.h"
#include "importexport/OfxImport.h"
#include "importexport/SelectOFXAccountWindow.h"
#include "platform/prompts/Prompts.h"
#include "platform/services/Yield.h"
#include "ui/DateTexts.h"
#include "ui/WindowOpening.h"
#include "ui/controls/ButtonBars.h"
#include "ui/controls/CaptionControls.h"
#include "ui/controls/CustomPushButton.h"
#include "ui/controls/Labels.h"

ImportOFXWindow::ImportOFXWindow(const QString& file, QWidget* parent)
    : ButtonResultWindow(parent), mFile(file) {
  setObjectName(QStringLiteral("ImportOFXWindow"));
  setWindowTitle(Strings::kImportOFXQFX());
  // Closed only through its buttons; a window of its own also when it has a parent.
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  setFixedSize(500, 280);

  MainPanel = new QStackedWidget(this);
  MainPanel->setObjectName(QStringLiteral("MainPanel"));
  MainPanel->setGeometry(20, 14, 460, 140);
  auto* page = new QWidget(MainPanel);
  auto* progressPage = new QWidget(MainPanel);
  // The order of the pages counts: the file page has index 0, and the OK action starts an import
  // only while that page is showing.
  MainPanel->addWidget(page);
  MainPanel->addWidget(progressPage);

  FilenameText = new ColonLabel(Strings::kFile(), page);
  FilenameText->setGeometry(6, 20, 393, 20);
  // The path is shown with the platform's separators and turned back when it is read: on Windows
  // C:/bank/may.ofx appears as C:\bank\may.ofx.
  FilenameField = new QLineEdit(file.isEmpty() ? QString() : QDir::toNativeSeparators(file), page);
  FilenameField->setObjectName(QStringLiteral("FilenameField"));
  FilenameField->setGeometry(6, 45, 320, 22);
  BrowseButton = new CustomPushButton(Strings::kBrowse(), page);
  BrowseButton->setObjectName(QStringLiteral("BrowseButton"));
  BrowseButton->setGeometry(334, 44, 100, 22);

  ProgressWheel1 = new QProgressBar(progressPage);
  ProgressWheel1->setObjectName(QStringLiteral("ProgressWheel1"));
  ProgressWheel1->setRange(0, 0);  // turning: the import gives no share done
  ProgressWheel1->setTextVisible(false);
  ProgressWheel1->setGeometry(6, 30, 40, 16);
  StatusText = new QLabel(Strings::kPleaseWait(), progressPage);
  StatusText->setObjectName(QStringLiteral("StatusText"));
  QFont big = StatusText->font();
  big.setPointSize(18);
  StatusText->setFont(big);
  StatusText->setGeometry(54, 21, 356, 33);

  // The footer helper builds the line, note, help and buttons and ties the OK action to the
  // callback, so the button needs no connect of its own here.
  const ImportFooter footer =
      AddImportFooter(this, 166, [this] { OKCancelButtonsContainer1_OKAction(); });
  Separator1 = footer.separator;
  Label3 = footer.note;
  HelpButton = footer.help;
  OKCancelButtonsContainer1 = footer.buttons;
  connect(BrowseButton, &QPushButton::clicked, this, [this] { BrowseButton_Action(); });
}

void ImportOFXWindow::BrowseButton_Action() {
  // The endings are listed in small and capital letters because file dialogs on some platforms
  // match name patterns by letter case.
  const QString chosen =
      Platform::chooseOpenFile(Strings::kImportOFXQFX(), Data::GetDataFolder(),
                               QStringLiteral("OFX/QFX/QBO (*.ofx *.qfx *.qbo *.OFX *.QFX *.QBO)"));
  if (chosen.isEmpty()) return;
  // The OK action prefers mFile to the field. Without clearing it, the file given to the
  // constructor would be imported in place of the one just chosen.
  mFile.clear();
  FilenameField->setText(QDir::toNativeSeparators(chosen));
}

// Runs the checks first and turns the page only when they pass, so a refused path leaves the user
// on the file page with the text still there to correct.
void ImportOFXWindow::OKCancelButtonsContainer1_OKAction() {
  if (FilenameField->text().trimmed().isEmpty()) {
    Platform::msgBox(Strings::kSelectFile());
    FilenameField->setFocus();
    return;
  }
  const QString path =
      !mFile.isEmpty() ? mFile : QDir::fromNativeSeparators(FilenameField->text().trimmed());
  // A relative path such as may.ofx would be looked up in the program's working directory, which
  // the user does not see, so a full path is required.
  if (QFileInfo(path).isRelative()) {
    app().ShowError(QStringLiteral("Error getting folderitem"), 0,
                    QStringLiteral("ImportOFXWindow.OKCancelButtonsContainer1.OKAction"));
    return;
  }
  // Once the progress page is up, the import is running or over; another OK action must not store
  // the file a second time.
  if (MainPanel->currentIndex() != 0) return;

  ShowImportProgressPage(this, MainPanel, {Separator1, Label3, HelpButton, OKCancelButtonsContainer1},
                         StatusText, ProgressWheel1);
  ProgressWheel1->hide();
  ProgressWheel1->show();
  // The import keeps this thread busy, so events get their turn first; otherwise the progress page
  // might not be drawn before the reading starts.
  Platform::yieldToBackground();

  runImport(path);
  // Set after the run whatever its outcome, so 0 does not mean that something was imported.
  ButtonResult = 0;
}

void ImportOFXWindow::showEnd(const ImportExport::ImportOutcome& outcome, const QString& notes) {
  // Also after a failure: it has been shown, and Finished is the way out.
  ShowImportFinished(OKCancelButtonsContainer1);
  ProgressWheel1->hide();
  // The text takes the place of the hidden wheel: with the constructor's positions it moves from x
  // 54 to x 6. This leaves more width for an end text that can have several lines.
  StatusText->move(ProgressWheel1->x(), StatusText->y());
  QString text = ImportExport::ImportEndText(outcome);
  if (!notes.isEmpty()) text += u'\n' + notes;
  // No bar is passed, because the wheel has already been hidden above.
  ShowImportEndText(this, MainPanel, {Separator1, Label3, HelpButton, OKCancelButtonsContainer1},
                    StatusText, nullptr, text);
}

// The callbacks capture locals of this method by reference. That holds because RunImportInFrame
// calls them before it returns; they must not be kept for later.
ImportExport::ImportOutcome ImportOFXWindow::runImport(const QString& path) {
  namespace IE = ImportExport;
  // What the reader noted of the file and its statements, said on the end page.
  QString notes;
  IE::ImportFrame frame;
  frame.window = this;
  frame.title = Strings::kImportOFXQFX();
  frame.file = path;
  frame.makeChooser = [](qint64 current, const IE::ImportStatement& statement) {
    auto chooser = std::make_unique<SelectOFXAccountWindow>(current);
    // The chooser is made for this one statement: it starts from the current account, gets the
    // statement's number and is then asked to propose an account for its kind and number.
    chooser->SetAccountNumber(statement.accountNumber);
    chooser->ProposeFor(statement.kind, statement.accountNumber);
    return std::unique_ptr<SelectQIFAccountWindow>(std::move(chooser));
  };
  // Called after the body, so notes is filled by then. When the file is refused or no database is
  // open, the body does not run and the end text carries no notes.
  frame.showEnd = [this, &notes](const IE::ImportOutcome& outcome) { showEnd(outcome, notes); };
  // The duplicate check of a long statement into a long account says how far it has come.
  frame.showProgress = CheckProgressOn(ProgressWheel1);
  // Each statement's rows are checked for duplicates as soon as they are committed, before the
  // next statement may ask for its account.
  return IE::RunImportInFrame(frame, [&](Data::CWDatabase& db, IE::ImportRun& run) {
    IE::OfxImport::Hooks hooks;
    // A failure the reader shows stops what it read; the end then says nothing came of it.
    hooks.showError = [&run](const QString& message, const QString& method) {
      run.failed();
      app().ShowError(message, 0, method);
    };
    hooks.message = [](const QString& message) { Platform::msgBox(message); };
    IE::OfxImport::Importer importer(
        db,
        {Preferences::DontClearImportedTransaction,
         Preferences::DontCategorizeImportedTransactions},
        hooks, &app().ImportedTransactionIDs);
    IE::ImportedRows rows;
    // Only ids is set; listed keeps its true. The main windows can therefore be given just these
    // rows, unless the import marked another account.
    rows.ids = IE::OfxImport::ImportFile(importer, run, path).newIds;
    // The damage, skipped and opening balance records are built up while ImportFile reads, so the
    // note has to be made after it.
    notes = IE::OfxImport::EndNote(db, importer.damage, importer.skipped, importer.openingBalances);
    // The guessed page is left out after a cancelled import. The line break is put in only when
    // notes already has text, so the end text gets no empty line.
    if (const QString page = IE::PageGuessedText(importer.page.name, importer.page.sure);
        !page.isEmpty() && !importer.cancelled)
      notes += (notes.isEmpty() ? QString() : QStringLiteral("\n")) + page;
    return rows;
  });
}
