// The QIF import assistant's pages, its buttons and the run of the import.
#include "importexport/ImportQIFWindow.h"

#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMouseEvent>
#include <QProgressBar>
#include <QRadioButton>
#include <QStackedWidget>
#include <algorithm>

#include "app/App.h"
#include "core/strings/Strings.h"
#include "data/CWDatabase.h"
#include "data/DataFiles.h"
#include "data/preferences/Preferences.h"
#include "importexport/DateOrderProposal.h"
#include "importexport/DuplicateMatcher.h"
#include "importexport/ImportEnd.h"
#include "importexport/ImportFileWindow.h"
#include "importexport/ImportFrame.h"
#include "importexport/ImportReading.h"
#include "importexport/QifImport.h"
#include "importexport/SelectQIFAccountWindow.h"
#include "platform/prompts/Prompts.h"
#include "platform/services/Yield.h"
#include "ui/DateTexts.h"
#include "ui/WindowOpeners.h"
#include "ui/WindowOpening.h"
#include "ui/controls/ButtonBars.h"
#include "ui/controls/CaptionControls.h"
#include "ui/controls/CustomPushButton.h"
#include "ui/controls/Labels.h"
#include "ui/controls/SafePopupMenu.h"

// The order of the steps matters. The popup is filled before a row is looked up in it, and the
// field has its text before textChanged is connected, so the setup itself causes no proposal. The
// call at the end makes the one proposal for a file handed in.
ImportQIFWindow::ImportQIFWindow(const QString& file, QWidget* parent)
    : ButtonResultWindow(parent), mFile(file) {
  setObjectName(QStringLiteral("ImportQIFWindow"));
  setWindowTitle(Strings::kImportQIFQMTF());
  // Closed only through its buttons; a window of its own also when it has a parent.
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  setFixedSize(500, 376);

  MainPanel = new QStackedWidget(this);
  MainPanel->setObjectName(QStringLiteral("MainPanel"));
  MainPanel->setGeometry(20, 14, 460, 236);
  auto* page = new QWidget(MainPanel);
  auto* progressPage = new QWidget(MainPanel);
  // The page with the choices has index 0, which the OK action tests before it starts an import.
  MainPanel->addWidget(page);
  MainPanel->addWidget(progressPage);

  // Positions on the pages are the window's, less the panel's corner.
  const QPoint o(20, 14);
  // Takes window coordinates and gives page coordinates: at(26, 45, 290, 22) becomes x 6, y 31
  // with the size unchanged.
  auto at = [&o](int x, int y, int w, int h) { return QRect(x - o.x(), y - o.y(), w, h); };
  FilenameText = new ColonLabel(Strings::kFile(), page);
  FilenameText->setGeometry(at(26, 20, 393, 20));
  FilenameField = new QLineEdit(file.isEmpty() ? QString() : QDir::toNativeSeparators(file), page);
  FilenameField->setObjectName(QStringLiteral("FilenameField"));
  FilenameField->setGeometry(at(26, 45, 290, 22));
  BrowseButton = new CustomPushButton(Strings::kBrowse(), page);
  BrowseButton->setObjectName(QStringLiteral("BrowseButton"));
  BrowseButton->setGeometry(at(321, 44, 100, 22));
  BankRadio = new QRadioButton(Strings::kThisFileIsFromAFinancialInstitution(), page);
  BankRadio->setObjectName(QStringLiteral("BankRadio"));
  BankRadio->setGeometry(at(26, 87, 386, 20));
  PackageRadio = new QRadioButton(Strings::kThisFileIsFromAnotherApplication(), page);
  PackageRadio->setObjectName(QStringLiteral("PackageRadio"));
  PackageRadio->setGeometry(at(26, 109, 446, 20));
  Label1 = new ColonLabel(Strings::kDateFormatInFile(), page);
  Label1->setGeometry(at(26, 141, 373, 20));
  DatePopup = new SafePopupMenu(page);
  DatePopup->setObjectName(QStringLiteral("DatePopup"));
  DatePopup->setGeometry(at(26, 164, 293, 20));
  FillDateOrderPopup(DatePopup);
  // The order chosen at an earlier import stands; before any, the user's own.
  const int stored = storedDateRow();
  // findData gives -1 for an order the popup does not offer; the first row is then taken, so that
  // a row is selected in any case.
  const int own = DatePopup->findData(ImportExport::DateOrderOfLocale(QLocale()));
  DatePopup->setCurrentIndex(stored >= 0 ? stored : std::max(own, 0));
  // mUsersOrder is the order credited to the user, kept apart from the popup's row, which a
  // proposal may move. The two can differ, and the end note is built from both.
  mUsersOrder = DatePopup->currentData().toString();
  // Qt sends activated for the user's choice and not for setCurrentIndex. With
  // currentIndexChanged, an order proposed from the file would be taken for the user's own.
  connect(DatePopup, &QComboBox::activated, this,
          [this] { mUsersOrder = DatePopup->currentData().toString(); });
  lblMultipleQIF = new QLabel(Strings::kHowToImportFromMicrosoftMoneyO(), page);
  lblMultipleQIF->setObjectName(QStringLiteral("lblMultipleQIF"));
  lblMultipleQIF->setWordWrap(true);
  lblMultipleQIF->setGeometry(at(33, 203, 438, 40));
  lblMultipleQIF->setStyleSheet(app().IsBlackMode() ? QStringLiteral("color: rgb(255,255,255)")
                                                  : QStringLiteral("color: rgb(0,0,255)"));
  lblMultipleQIF->setCursor(Qt::PointingHandCursor);
  // A plain label has no clicked signal, so its mouse release is caught in eventFilter.
  lblMultipleQIF->installEventFilter(this);

  StatusText = new QLabel(Strings::kPleaseWait(), progressPage);
  StatusText->setObjectName(QStringLiteral("StatusText"));
  QFont big = StatusText->font();
  big.setPointSize(18);
  StatusText->setFont(big);
  StatusText->setGeometry(at(54, 25, 356, 33));
  ProgressBar1 = new QProgressBar(progressPage);
  ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
  // The importer's progress values are passed on unchanged, so they count on this scale of 0 to
  // 100; the end sets the bar to 100.
  ProgressBar1->setRange(0, 100);
  ProgressBar1->setValue(0);
  ProgressBar1->setGeometry(at(54, 60, 350, 20));

  mFooter = AddImportFooter(this, 262, [this] { OKCancelButtonsContainer1_OKAction(); });
  Label3 = mFooter.note;
  HelpButton = mFooter.help;
  OKCancelButtonsContainer1 = mFooter.buttons;
  connect(BrowseButton, &QPushButton::clicked, this, [this] { BrowseButton_Action(); });
  // Typing and the text set by Browse both arrive here, so a new proposal is made for each of
  // them.
  connect(FilenameField, &QLineEdit::textChanged, this, [this] { proposeDateOrder(); });
  for (QRadioButton* radio : {BankRadio, PackageRadio}) radio->installEventFilter(this);
  proposeDateOrder();
}

// Handles clicks on the help label and arrow keys on the two origin buttons. True means the event
// is used up and goes no further; anything else goes on to the base class.
bool ImportQIFWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == lblMultipleQIF && event->type() == QEvent::MouseButtonRelease &&
      static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
    app().OpenMicrosoftMoneyImport();
    return true;
  }
  // Arrow keys select within the origin's radio group, as in any group of radio buttons (Qt
  // only moves the focus while none of them is selected).
  if ((watched == BankRadio || watched == PackageRadio) && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    const bool forward = key == Qt::Key_Down || key == Qt::Key_Right;
    if (forward || key == Qt::Key_Up || key == Qt::Key_Left) {
      const QList<QRadioButton*> group{BankRadio, PackageRadio};
      const qsizetype at = group.indexOf(static_cast<QRadioButton*>(watched));
      // Adding size - 1 steps back without a negative index. In this group of two, Down on
      // BankRadio gives (0 + 1) % 2 = 1 and Up gives (0 + 1) % 2 = 1 as well, so either key
      // reaches PackageRadio; from there both lead back to 0.
      QRadioButton* next = group[(at + (forward ? 1 : group.size() - 1)) % group.size()];
      next->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
      // click() selects the button and sends its signals as a mouse click would. A button that is
      // already selected gets just the focus.
      if (!next->isChecked()) next->click();
      return true;
    }
  }
  return ButtonResultWindow::eventFilter(watched, event);
}

// The proposal and the OK action both take the path from here, so the order proposed belongs to
// the file that is imported. A file handed to the constructor goes before the field until Browse
// clears it.
QString ImportQIFWindow::filePath() const {
  return !mFile.isEmpty() ? mFile : QDir::fromNativeSeparators(FilenameField->text().trimmed());
}

// Reads the whole file to see how well each date order fits, and keeps the result for as long as
// path, size and modification time stay the same. Text changes, the confirmation before the import
// and the end note can thus share one reading. The reference is to a member, so a later call for
// another file changes what it shows.
const QList<ImportExport::QIFImport::DateOrderFit>& ImportQIFWindow::dateFits(
    const QString& path) {
  const QFileInfo info(path);
  // The size and time are compared too, so a file saved again under the same name is read afresh.
  if (path == mFittedPath && info.size() == mFittedSize && info.lastModified() == mFittedTime)
    return mDateFits;
  mFittedPath = path;
  mFittedSize = info.size();
  mFittedTime = info.lastModified();
  // Emptied before the reading, so a file that cannot be read has no fits instead of those of the
  // file before it. That empty result is kept under the new path as well.
  mDateFits.clear();
  const ImportExport::ImportFile file = ImportExport::readImportText(path);
  if (file.ok)
    mDateFits = ImportExport::QIFImport::fitDateOrders(ImportExport::lineViews(file.decoded.text));
  return mDateFits;
}

// Gives the popup row saved by an earlier import, or -1 when the saved number is no row of the
// popup. With 6 rows, 0 to 5 pass and 6 gives -1. The popup has to be filled first, as its count
// is the limit.
int ImportQIFWindow::storedDateRow() const {
  const qint64 row = Preferences::QIFDate;
  return row >= 0 && row < DatePopup->count() ? int(row) : -1;
}

// The order the user had (the one chosen last time, else their own), then the one the export
// writes: a file that either reads keeps it.
QStringList ImportQIFWindow::preferredOrders() const {
  return {mUsersOrder, ImportExport::QIFImport::localeDateOrder()};
}

QString ImportQIFWindow::orderName(const QString& order) const {
  return DateOrderName(DatePopup, order);
}

// Runs while a path is being typed, so an empty, relative or unfinished path ends it without a
// message. It moves the popup's row but leaves mUsersOrder alone.
void ImportQIFWindow::proposeDateOrder() {
  const QString path = filePath();
  if (path.isEmpty() || QFileInfo(path).isRelative() || !QFileInfo(path).isFile()) return;
  const QString order =
      ImportExport::QIFImport::proposeDateOrder(dateFits(path), preferredOrders());
  // An order the popup does not offer gives -1, and the row stays as it was.
  if (const int row = DatePopup->findData(order); row >= 0) DatePopup->setCurrentIndex(row);
}

// Asks for the fits of the file as it is now, which may have changed since the proposal. Turned
// and Kept make the popup's order the user's; other answers leave mUsersOrder as it was. False
// comes only from Cancelled and keeps the user on the first page.
bool ImportQIFWindow::confirmDateOrder(const QString& path) {
  const DateOrderAnswer answer =
      ConfirmDateOrder(Strings::kImportQIFQMTF(), DatePopup, dateFits(path), preferredOrders());
  // The user has said which order the file is in.
  if (answer == DateOrderAnswer::Turned || answer == DateOrderAnswer::Kept)
    mUsersOrder = DatePopup->currentData().toString();
  return answer != DateOrderAnswer::Cancelled;
}

void ImportQIFWindow::BrowseButton_Action() {
  const QString chosen = Platform::chooseOpenFile(Strings::kImportQIFQMTF(), Data::GetDataFolder(),
                                                  QStringLiteral("QIF/QMTF (*.qif *.qmtf)"));
  if (chosen.isEmpty()) return;
  // Has to come before setText: the text change calls proposeDateOrder at once, and filePath would
  // still give it the old file.
  mFile.clear();
  FilenameField->setText(QDir::toNativeSeparators(chosen));
}

// Each check that fails returns before anything is saved or stored. The question about the date
// order comes last, when the path and the origin are settled, because it reads the file.
void ImportQIFWindow::OKCancelButtonsContainer1_OKAction() {
  if (FilenameField->text().trimmed().isEmpty()) {
    Platform::msgBox(Strings::kSelectFile());
    FilenameField->setFocus();
    return;
  }
  // Neither button is selected at the start, and the answer decides how the file is read and
  // whether its rows are checked for duplicates, so it is not assumed.
  if (!BankRadio->isChecked() && !PackageRadio->isChecked()) {
    Platform::msgBox(Strings::kPleaseSpecifyWhetherThisFileIs());
    return;
  }
  const QString path = filePath();
  // A name such as may.qif without its folder would depend on the program's working directory.
  if (QFileInfo(path).isRelative()) {
    app().ShowError(QStringLiteral("Error getting folderitem"), 0,
                    QStringLiteral("ImportQIFWindow.OKCancelButtonsContainer1.OKAction"));
    return;
  }
  // The import has already been started once another page shows, so a second OK action does
  // nothing.
  if (MainPanel->currentIndex() != 0) return;
  if (!confirmDateOrder(path)) return;
  // The row number is saved, not the order itself. Changing the sequence of the popup's entries
  // would give saved choices another meaning.
  Preferences::QIFDate = DatePopup->currentIndex();

  ShowImportProgressPage(this, MainPanel, mFooter, StatusText, ProgressBar1);
  Platform::yieldToBackground();

  // The choices are copied before the run, which works from these members and not from the
  // controls. mImportFilter is true for a bank's file and false for another application's.
  mImportFilter = BankRadio->isChecked();
  mDateFormat = DatePopup->currentData().toString();
  mF = path;
  runImport();
}

// The report is filled by the body, then read by showEnd and again by the messages at the bottom.
// It is captured by reference, which holds because the run is over before this method returns.
void ImportQIFWindow::runImport() {
  namespace IE = ImportExport;
  IE::QIFImport::Report report;
  IE::ImportFrame frame;
  frame.window = this;
  frame.title = Strings::kImportQIFQMTF();
  frame.file = mF;
  frame.makeChooser = [](qint64 current, const IE::ImportStatement& statement) {
    auto chooser = std::make_unique<SelectQIFAccountWindow>(current);
    chooser->ProposeFor(statement.kind);
    return chooser;
  };
  frame.showEnd = [this, &report](const IE::ImportOutcome& outcome) {
    ShowImportFinished(OKCancelButtonsContainer1);
    ProgressBar1->setValue(100);
    // The end text grows in a fixed order: the outcome, the note on dates, the guessed marks, the
    // sections passed over, the guessed page and what else was added. The first two additions
    // follow after a full stop, the others on lines of their own, and an empty one adds no
    // separator.
    QString text = IE::ImportEndText(outcome);
    // What the order of the dates did is said of every run that went through, also one that
    // kept nothing because none of its dates read.
    const QString dates = report.completed ? IE::QIFImport::dateOrderNote(
                                                 mDateFits, mUsersOrder, mDateFormat,
                                                 orderName(mUsersOrder), orderName(mDateFormat))
                                           : QString();
    if (!dates.isEmpty()) text += QStringLiteral(". ") + dates;
    // Guesses about marks are mentioned only when rows were imported, since otherwise there is no
    // row they could describe.
    if (const QString mark = report.markGuesses.message(); outcome.imported > 0 && !mark.isEmpty())
      text += QStringLiteral(". ") + mark;
    if (const QString passed = IE::SectionsNotImportedText(report.sectionsNotImported);
        !passed.isEmpty())
      text += u'\n' + passed;
    // A cancelled or failed import's report names no page.
    if (const QString page = IE::PageGuessedText(report.page.name, report.page.sure);
        !page.isEmpty())
      text += u'\n' + page;
    // What else the file made, after what was said of its rows (a failed run made nothing).
    if (const QString added = report.addedMessage(); !added.isEmpty()) text += u'\n' + added;
    ShowImportEndText(this, MainPanel, mFooter, StatusText, ProgressBar1, text);
  };
  // Cleared of an earlier value: -1 stands for no single account until the report gives one, and
  // the tests below rely on it.
  mAccID = -1;
  IE::RunImportInFrame(frame, [&](Data::CWDatabase& db, IE::ImportRun& run) {
    IE::ImportStatement statement;
    // The file names its register's kind only as it is read: the chooser opens inside the run,
    // whose transaction holds an account added there.
    statement.choosesWithinStore = true;
    statement.fromBank = mImportFilter;
    statement.check = IE::DuplicateCheck::General;
    // The statement and account the run passes are left unnamed, because the importer asks for the
    // account itself, through its own hook, once it knows the kind of the register.
    run.import(statement, [&](const IE::ImportStatement&, const IE::AccountChoice&) {
      IE::QIFImport::Options options{mImportFilter, mDateFormat};
      IE::QIFImport::Settings settings{Preferences::DontClearImportedTransaction,
                                       Preferences::DontCategorizeImportedTransactions};
      IE::QIFImport::Hooks hooks;
      hooks.progress = [this](int value) {
        ProgressBar1->setValue(value);
        // repaint draws at once. An ordinary update would wait for the event loop, which does not
        // get a turn while the import holds this thread.
        ProgressBar1->repaint();
      };
      // Translates between the importer and the run: the register's kind goes into a fresh
      // statement for the run's chooser, and the account and start date come back in the
      // importer's own type.
      hooks.chooseAccount = [&run](IE::StatementKind registerKind) {
        IE::ImportStatement asked;
        asked.kind = registerKind;
        const std::optional<IE::AccountChoice> chosen =
            run.hooks().chooseAccount ? run.hooks().chooseAccount(asked) : std::nullopt;
        IE::QIFImport::ChooserAnswer answer;
        // Without a chooser, or when it was left without a choice, the answer goes back as it was
        // made, with no account or date filled in.
        if (!chosen) return answer;
        answer.accountId = chosen->accountId;
        answer.startDate = chosen->startDate;
        return answer;
      };
      report =
          IE::QIFImport::Import(db, mF, options, settings, hooks, &app().ImportedTransactionIDs);
      mAccID = report.accountId;
      IE::StoreResult result;
      // An import that did not complete reports just how it ended; no count, ids or accounts are
      // passed on, so there are no rows to check for duplicates.
      if (!report.completed) {
        result.outcome = report.cancelled ? IE::StoreResult::Outcome::Cancelled
                                          : IE::StoreResult::Outcome::Failed;
        return result;
      }
      result.count = report.stored;
      // Only a bank's file that went into a chosen account is checked against the rows it had.
      if (mImportFilter && mAccID != -1) {
        result.accountId = mAccID;
        result.ids = report.newIds;
      } else {
        // Without the single chosen account the run is told which accounts received rows, and is
        // given no row ids. A file from another application that filled three accounts names those
        // three.
        result.accountIds = report.storedInto;
      }
      return result;
    });
    // A bank's file into the chosen account lists every row it stored; another file lists only
    // some of them.
    IE::ImportedRows rows;
    // After a cancelled or failed import rows stays empty with listed still true, so by itself it
    // asks for no refresh of the main windows.
    if (report.completed) {
      rows.ids = report.newIds;
      // False for a file from another application, which makes RefreshAfterImport choose the full
      // refresh even when newIds holds some rows.
      rows.listed = mImportFilter && mAccID != -1;
    }
    return rows;
  });
  // Set after every run, also a cancelled or failed one; the messages below follow when the end
  // page is already showing.
  ButtonResult = 0;
  // At most one message appears: the security message goes before an error, and an error before
  // the skipped rows. An error that was already shown is not repeated, and it still keeps the
  // skipped message back.
  if (!report.securityMessage.isEmpty())
    Platform::msgBox(report.securityMessage);
  else if (!report.error.isEmpty()) {
    if (!report.errorShown)
      app().ShowError(report.error, 0, QStringLiteral("ImportQIFWindow.Timer1.Action"));
  } else if (const QString skipped = report.skippedMessage(); !skipped.isEmpty())
    Platform::msgBox(skipped);
}
