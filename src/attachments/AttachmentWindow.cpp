/*
 * Shows one owner's attachments in a list and adds, exports, previews, deletes or scans at the
 * user's request. Files from the chooser, a drop or the scanner window all meet in AddFile, which
 * stores them through Attachments::Add and refills the list with LoadFiles. A row carries its
 * attachment's id as its tag, which selectedId reads back for export, preview and delete.
 * AccountID or TransactionID has to be set before LoadFiles or AddFile runs, because owner() reads
 * them at that moment.
 */
#include "attachments/AttachmentWindow.h"

#include <QCoreApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QUrl>

#include "attachments/ScannerWindow.h"
#include "core/strings/Strings.h"
#include "data/CWDatabase.h"
#include "platform/desktop/Desktop.h"
#include "platform/files/ReplacingFile.h"
#include "platform/prompts/Prompts.h"
#include "platform/timer/Timer.h"
#include "ui/AppShell.h"
#include "ui/DateTexts.h"
#include "ui/ExportFile.h"
#include "ui/WindowOpening.h"
#include "ui/controls/ButtonBars.h"
#include "ui/controls/CustomListBox.h"
#include "ui/controls/CustomPushButton.h"
#include "ui/controls/PushButtonDots.h"

namespace {

// Keeps the window answering during a long copy without letting a click start another one.
void yieldToBackground() { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); }

// The first local file of a drop; empty when the drop holds none.
QString firstDroppedFile(const QMimeData* data) {
  if (!data || !data->hasUrls()) return {};
  // dragEnterEvent and dropEvent both ask here, so a drop is judged on the same terms when it
  // enters and when it lands. A drop holding a folder, a web link and two files gives the first of
  // the two files; the second is not added.
  for (const QUrl& url : data->urls())
    if (url.isLocalFile() && QFileInfo(url.toLocalFile()).isFile()) return url.toLocalFile();
  return {};
}

}  // namespace

AttachmentWindow::AttachmentWindow(QWidget* parent) : ButtonResultWindow(parent) {
  setWindowTitle(UI::SmartTitleCase(Strings::kFileAttachment()));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);
  setWindowModality(Qt::ApplicationModal);
  setFixedSize(600, 428);
  setAcceptDrops(true);

  FileList = new CustomListBox(this);
  FileList->setObjectName(QStringLiteral("FileList"));
  FileList->setGeometry(7, 7, 585, 337);
  FileList->ColumnCount(2);
  FileList->HasHeader(true);
  FileList->Heading(0, Strings::kFilename());
  FileList->Heading(1, Strings::kSize());
  FileList->ColumnWidths(QStringLiteral("*,120"));
  FileList->ColumnAlignment(1, 3);
  FileList->ScrollBarVertical(true);
  FileList->HasBorder(true);
  // The user sorts by a heading; sizes then sort as their text.
  FileList->SortedColumn(0);
  FileList->ColumnSortDirection(0, 1);
  FileList->Sort();
  FileList->onDoubleClick = [this] { btnPreview_Action(); };

  btnScan = new CustomPushButton(Strings::kScan(), this);
  btnScan->setObjectName(QStringLiteral("btnScan"));
  btnScan->setGeometry(485, 356, 105, 20);
  btnExport = new PushButtonDots(Strings::kExport(), this);
  btnExport->setObjectName(QStringLiteral("btnExport"));
  btnExport->setGeometry(7, 386, 145, 22);
  btnPreview = new CustomPushButton(Strings::kPreview(), this);
  btnPreview->setObjectName(QStringLiteral("btnPreview"));
  btnPreview->setGeometry(157, 386, 129, 22);

  OKCancelButtonsContainer1 = new OKCancelButtonsContainer(this);
  OKCancelButtonsContainer1->setObjectName(QStringLiteral("OKCancelButtonsContainer1"));
  OKCancelButtonsContainer1->setGeometry(371, 384, 221, 32);
  // The standard pair is relabelled: its OK button is Add and its Cancel button is Delete.
  // OKAction and CancelAction therefore lead to adding and deleting here, not to confirming or
  // dismissing the window.
  OKCancelButtonsContainer1->OKButton()->setText(UI::SmartTitleCase(Strings::kAdd()));
  OKCancelButtonsContainer1->CancelButton()->setText(UI::SmartTitleCase(Strings::kDelete()));
  OKCancelButtonsContainer1->OKButton()->setDefault(true);

  tmrDrop = new Platform::Timer(this, 100);

  connect(btnScan, &QPushButton::clicked, this, [this] { btnScan_Action(); });
  connect(btnExport, &QPushButton::clicked, this, [this] { btnExport_Action(); });
  connect(btnPreview, &QPushButton::clicked, this, [this] { btnPreview_Action(); });
  connect(OKCancelButtonsContainer1, &OKCancelButtonsContainer::OKAction, this,
          [this] { OKCancelButtonsContainer1_OKAction(); });
  connect(OKCancelButtonsContainer1, &OKCancelButtonsContainer::CancelAction, this,
          [this] { OKCancelButtonsContainer1_CancelAction(); });
  tmrDrop->onAction = [this](Platform::Timer*) { tmrDrop_Action(); };

  setTabOrder(FileList, btnScan);
  setTabOrder(btnScan, btnExport);
  setTabOrder(btnExport, btnPreview);
  setTabOrder(btnPreview, OKCancelButtonsContainer1->CancelButton());
  setTabOrder(OKCancelButtonsContainer1->CancelButton(), OKCancelButtonsContainer1->OKButton());
}

// The list is emptied before anything can fail, so with no open data file or after a failed load
// it stays empty rather than showing rows of an earlier owner.
void AttachmentWindow::LoadFiles() {
  FileList->DeleteAllRows();
  Data::CWDatabase* db = UI::shell().MainDatabase();
  if (!db) return;
  QString error;
  const auto files = Attachments::Load(*db, owner(), &error);
  if (!files) {
    Platform::msgBox(QStringLiteral("DB Error: ") + error);
    return;
  }
  for (const Attachments::FileEntry& f : *files) {
    FileList->AddRow(QStringList{f.name, Attachments::SizeText(f.size)});
    // The id travels with the row, since the user may sort the list and two attachments may share
    // a name; neither the row number nor the name would identify one.
    FileList->RowTag(FileList->LastIndex(), f.id);
  }
}

// An empty path or a missing data file ends this without a message. The copy yields to other
// events between chunks, so timers and repaints can run before Add returns, but clicks and keys
// wait.
void AttachmentWindow::AddFile(const QString& path, const QString& name) {
  Data::CWDatabase* db = UI::shell().MainDatabase();
  if (path.isEmpty() || !db) return;
  const Attachments::AddResult added =
      Attachments::Add(*db, owner(), path, name, yieldToBackground);
  switch (added.outcome) {
    case Attachments::AddOutcome::TooLarge:
      Platform::msgBox(Strings::kMaximumAttachmentSize());
      return;
    case Attachments::AddOutcome::CannotRead:
      Platform::msgBox(QStringLiteral("Error reading from file: ") + path);
      return;
    case Attachments::AddOutcome::InsertFailed:
      return;  // the database wrapper has shown it
    case Attachments::AddOutcome::WriteFailed:
      Platform::msgBox(QStringLiteral("Error writing to BLOB."));
      // A failed write goes on to the reload as a success does; its transaction left no row, so
      // the list then shows what the table really holds. The other failures return with the list
      // untouched.
      break;
    case Attachments::AddOutcome::Added:
      break;
  }
  LoadFiles();
}

QString AttachmentWindow::LastAddFolder;

QString AttachmentWindow::AddStartFolder() {
  // The remembered folder may have been deleted or its disk removed since, so it is checked at
  // each use. LastAddFolder is static: it is shared by all these windows and lasts as long as the
  // program runs.
  if (!LastAddFolder.isEmpty() && QFileInfo(LastAddFolder).isDir()) return LastAddFolder;
  return UI::DocumentsFolderOrHome();
}

void AttachmentWindow::OKCancelButtonsContainer1_OKAction() {
  const QString path =
      Platform::chooseOpenFile(UI::SmartTitleCase(Strings::kAdd()), AddStartFolder(), {});
  if (path.isEmpty()) return;
  // The folder is remembered once a file is chosen, even if storing it then fails. Drops and
  // scanned pages call AddFile directly and so do not move the chooser's starting folder.
  LastAddFolder = QFileInfo(path).absolutePath();
  AddFile(path, QFileInfo(path).fileName());
}

std::optional<qint64> AttachmentWindow::selectedId() {
  const int row = FileList->ListIndex();
  if (row < 0) {
    Platform::msgBox(Strings::kNoItemIsSelected());
    return std::nullopt;
  }
  return FileList->RowTag(row).toLongLong();
}

void AttachmentWindow::OKCancelButtonsContainer1_CancelAction() {
  const auto id = selectedId();
  if (!id) return;
  if (!Platform::yesNo(Strings::kAreYouSureYouWantToDelete(), {}, true,
                       Platform::MessageIcon::Information))
    return;
  // The database is looked up after the question has been answered, so no pointer to it is held
  // while the dialog is open.
  Data::CWDatabase* db = UI::shell().MainDatabase();
  if (!db) return;
  QString error;
  if (!Attachments::Delete(*db, *id, &error)) {
    Platform::msgBox(Strings::kErrorDeletingTheFileFromTheDatabase() + QStringLiteral(": ") +
                     error);
    return;
  }
  LoadFiles();
}

namespace {

// Copies the attachment into a file that takes the target's place only once it is complete
// (or, with keepPartial, with whatever could be read); false when there is nothing to open.
bool copyToFile(Data::CWDatabase& db, qint64 id, const QString& target, bool keepPartial) {
  // Every return before commit() leaves an existing file at the target as it was.
  Platform::ReplacingFile file(target);
  if (!file.open()) {
    Platform::msgBox(QStringLiteral("Error writing to file: ") + target);
    return false;
  }
  switch (Attachments::CopyOut(db, id, *file.device(), yieldToBackground)) {
    case Attachments::CopyOutcome::NoData:
      Platform::msgBox(QStringLiteral("This BLOB column has no data."));
      return false;
    case Attachments::CopyOutcome::ReadError:
      Platform::msgBox(QStringLiteral("Error reading from BLOB."));
      // Export passes false and gives up here, while preview passes true and goes on to commit the
      // part that was read. The user has had the message in both cases.
      if (!keepPartial) return false;
      break;
    case Attachments::CopyOutcome::WriteError:
      Platform::msgBox(QStringLiteral("Error writing to file: ") + target);
      return false;
    case Attachments::CopyOutcome::Copied:
      break;
  }
  if (!file.commit()) {
    Platform::msgBox(QStringLiteral("Error writing to file: ") + target);
    return false;
  }
  return true;
}

}  // namespace

void AttachmentWindow::btnExport_Action() {
  const auto id = selectedId();
  if (!id) return;
  // The name column of the selected row is offered as the file name to save under.
  const QString target = Platform::chooseSaveFile(UI::SmartTitleCase(Strings::kExport()), {},
                                                  FileList->Cell(FileList->ListIndex(), 0), {});
  Data::CWDatabase* db = UI::shell().MainDatabase();
  if (target.isEmpty() || !db) return;
  copyToFile(*db, *id, target, false);
}

void AttachmentWindow::btnPreview_Action() {
  const auto id = selectedId();
  if (!id) return;
  Data::CWDatabase* db = UI::shell().MainDatabase();
  const QString folder = Attachments::PreviewFolder();
  // The stored name is taken as one file name inside the folder, never as a path.
  const QString name = QFileInfo(FileList->Cell(FileList->ListIndex(), 0)).fileName();
  // fileName() turns "../../a.pdf" into "a.pdf", but gives an empty name for "reports/" and leaves
  // ".." as it is; the last two would not name a file inside the folder, so they are refused.
  if (!db || folder.isEmpty() || name.isEmpty() || name == QLatin1String("..")) return;
  const QString path = QDir(folder).filePath(name);
  if (!copyToFile(*db, *id, path, true)) return;
  // The check reads the file's first bytes as well as its name, so it has to come after the copy.
  // A refused copy is not opened and stays in the preview folder until ClearPreviews runs.
  if (Attachments::CouldRunAProgram(path)) {
    Platform::msgBox(Strings::kAttachmentCouldRunAProgram());
    return;
  }
  Platform::Desktop::openAsked(QUrl::fromLocalFile(path));
}

void AttachmentWindow::btnScan_Action() {
  auto* scan = new winScanMac();
  // winAttach must be set before the window opens, because didCompleteScan hands its pages to
  // AddFile through it.
  scan->winAttach = this;
  mScanner = scan;
  UI::OpenWindow(scan, true, false, nullptr);
  // The scanner window has no parent to delete it. mScanner is a QPointer, so if the window has
  // already been destroyed this deletes null, which does nothing.
  delete mScanner.data();
  // The keyboard comes back here, whatever window the system would give it to once the
  // scanner window has gone: Escape then closes this window at the first press.
  if (isVisible()) {
    raise();
    activateWindow();
  }
}

void AttachmentWindow::tmrDrop_Action() {
  if (!mDragItem.isEmpty()) AddFile(mDragItem, QFileInfo(mDragItem).fileName());
}

bool AttachmentWindow::Event_CancelClose() {
  // The scanner window works on behalf of this one, so it is closed along with it; mScanner is
  // null when none is open.
  if (mScanner) mScanner->close();
  // A preview of a protected file's attachment is its document in clear.
  Attachments::ClearPreviews();
  return false;
}

// This covers a window that is destroyed without passing through Event_CancelClose.
AttachmentWindow::~AttachmentWindow() { Attachments::ClearPreviews(); }

void AttachmentWindow::dragEnterEvent(QDragEnterEvent* event) {
  if (!firstDroppedFile(event->mimeData()).isEmpty()) event->acceptProposedAction();
}

void AttachmentWindow::dropEvent(QDropEvent* event) {
  // The path is worked out again from the drop itself, as nothing is kept from dragEnterEvent.
  const QString file = firstDroppedFile(event->mimeData());
  if (file.isEmpty()) return;
  event->acceptProposedAction();
  // The addition, with its messages and its copy, runs after the drop has returned.
  mDragItem = file;
  tmrDrop->RunMode(0);
  tmrDrop->RunMode(1);
}

winScanMac* AttachmentWindow::scanner() const { return mScanner.data(); }
