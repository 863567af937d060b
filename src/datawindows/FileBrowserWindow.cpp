// The data-file browser's listing, sorting, Browse and cloud choices, and the closing rules
// (no close box: only a choice or Cancel ends it).
#include "datawindows/FileBrowserWindow.h"

#include <QCloseEvent>
#include <algorithm>

#include "core/strings/Strings.h"
#include "data/DataFiles.h"
#include "data/FileListing.h"
#include "datawindows/DataWindows.h"
#include "platform/prompts/Prompts.h"
#include "platform/services/Host.h"
#include "ui/DateTexts.h"
#include "ui/Openers.h"
#include "ui/WindowOpening.h"

// Lists the files of the data folder, or of the backup folder in restore mode, and ends with
// either a path and ButtonResult 0 or no path and ButtonResult 1. The list, Browse and the cloud
// sign-in all finish through choose(), and Cancel and Escape through the cancel action. Both ways
// set mClosing before calling close(), because closeEvent ignores a close without it. Nothing is
// opened here; the caller reads File() afterwards.
FileBrowserWindow::FileBrowserWindow(bool backup, QWidget* parent)
    : ButtonResultWindow(parent), mBackup(backup) {
  setObjectName(QStringLiteral("FileBrowserWindow"));
  setWindowTitle(Strings::kSelectFile());
  // There is no close button hint, in keeping with closeEvent, which would ignore that button.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  setFixedSize(600, 400);

  OKCancelButtonsContainer1 = new OKCancelButtonsContainer(this);
  OKCancelButtonsContainer1->setObjectName(QStringLiteral("OKCancelButtonsContainer1"));
  OKCancelButtonsContainer1->move(371, 356);
  OKCancelButtonsContainer1->CancelButton()->setCancel(true);

  FileList = new Platform::ListBox(this);
  FileList->setObjectName(QStringLiteral("FileList"));
  FileList->setGeometry(7, 7, 585, 337);
  FileList->ColumnCount(2);
  FileList->ColumnWidths(QStringLiteral("50%,50%"));
  FileList->HasHeader(true);
  FileList->Heading(0, Strings::kFilename());
  FileList->Heading(1, Strings::kDateModified());
  FileList->ScrollBarVertical(true);
  FileList->ColumnsResizable(false);

  BrowseButton = new PushButtonDots(Strings::kBrowse(), this);
  BrowseButton->setObjectName(QStringLiteral("BrowseButton"));
  BrowseButton->setGeometry(8, 358, 110, 22);

  CloudButton = new PushButtonDots(QStringLiteral("Coinwick Cloud"), this);
  CloudButton->setObjectName(QStringLiteral("CloudButton"));
  CloudButton->setGeometry(126, 358, 170, 22);

  setTabOrder(OKCancelButtonsContainer1, FileList);
  setTabOrder(FileList, BrowseButton);
  setTabOrder(BrowseButton, CloudButton);

  connect(OKCancelButtonsContainer1, &OKCancelButtonsContainer::OKAction, this,
          [this] { OKCancelButtonsContainer1_OKAction(); });
  connect(OKCancelButtonsContainer1, &OKCancelButtonsContainer::CancelAction, this,
          [this] { OKCancelButtonsContainer1_CancelAction(); });
  FileList->onDoubleClick = [this] { FileList_DoubleClick(); };
  connect(BrowseButton, &QPushButton::clicked, this, [this] { BrowseButton_Action(); });
  connect(CloudButton, &QPushButton::clicked, this, [this] { CloudButton_Action(); });
}

void FileBrowserWindow::Open() {
  UI::ShowWaitCursor(true);
  if (mBackup) CloudButton->hide();
  OKCancelButtonsContainer1->OKButton()->setText(UI::SmartTitleCase(Strings::kOpen()));
  OKCancelButtonsContainer1->CancelButton()->setText(UI::SmartTitleCase(Strings::kCancel()));
  const QString folder = mBackup ? Data::GetBackupFolder() : Data::GetDataFolder();
  for (const Data::ListedFile& file : Data::ListFolderForBrowser(folder)) {
    FileList->AddRow(QStringList{file.name, file.modified});
    // The row shows just the name and date, so the full path travels in the row's tag, where OK
    // picks it up.
    FileList->RowTag(FileList->LastIndex(), file.path);
  }
  // As a click on the heading sorts: names A to Z, or backups newest first.
  FileList->SortedColumn(mBackup ? 1 : 0);
  // Column 1 with direction -1 puts the newest backup first; column 0 with 1 puts names in rising
  // order.
  FileList->ColumnSortDirection(mBackup ? 1 : 0, mBackup ? -1 : 1);
  FileList->Sort();
  // Runs after the rows are added, because the widths are measured from their texts.
  fitColumns();
  // The first file is chosen, so Open (and Return) answer at once; a list of one file no longer
  // asks which.
  if (FileList->RowCount() > 0) FileList->ListIndex(0);
  UI::ShowWaitCursor(false);
}

// Works on plain numbers, without the list. With room 585, half is 292 and the names get 293, the
// odd pixel going to them. A name needing 400 and a date needing 150 do not fit the halves, so the
// result is 435 and 150.
DataWindows::FileColumns DataWindows::FileColumnWidths(int room, int nameNeed, int dateNeed) {
  // A negative room becomes 0, which also keeps the bounds of std::clamp below in order; it is
  // undefined when the upper bound is under the lower.
  room = std::max(0, room);
  const int half = room / 2;
  if (nameNeed <= room - half && dateNeed <= half) return {room - half, half, true};
  // Dates are served first, but never beyond the room: a need of 700 in 585 gives the dates 585
  // and the names 0.
  const int date = std::clamp(dateNeed, 0, room);
  return {room - date, date, false};
}

void FileBrowserWindow::fitColumns() {
  // Starting from the headings gives sensible widths for an empty list too, and keeps a heading
  // from being cut when its rows are shorter.
  int name = FileList->HeadingWidthNeeded(0), date = FileList->HeadingWidthNeeded(1);
  for (int row = 0; row < FileList->RowCount(); ++row) {
    name = std::max(name, FileList->CellWidthNeeded(row, 0));
    date = std::max(date, FileList->CellWidthNeeded(row, 1));
  }
  const DataWindows::FileColumns fit =
      DataWindows::FileColumnWidths(FileList->ColumnsAreaWidth(), name, date);
  // The names take what the dates leave, whatever the scroll bar takes once shown.
  FileList->ColumnWidths(fit.halves ? QStringLiteral("50%,50%")
                                    : QStringLiteral("*,%1").arg(fit.date));
}

// The one place where a path is accepted. The path, the result and mClosing must be set before
// close(): closeEvent tests the flag, and the caller reads the other two afterwards.
void FileBrowserWindow::choose(const QString& path) {
  mFile = path;
  ButtonResult = 0;
  mClosing = true;
  close();
}

void FileBrowserWindow::OKCancelButtonsContainer1_OKAction() {
  // ListIndex is negative when no row is selected, as in an empty folder; the window then stays
  // open.
  if (FileList->ListIndex() < 0) {
    Platform::msgBox(Strings::kNoItemIsSelected());
    return;
  }
  choose(FileList->RowTag(FileList->ListIndex()).toString());
}

// Presses the OK button instead of calling choose(), so a double click goes through the same
// selection test as OK.
void FileBrowserWindow::FileList_DoubleClick() { OKCancelButtonsContainer1->OKButton()->click(); }

void FileBrowserWindow::OKCancelButtonsContainer1_CancelAction() {
  ButtonResult = 1;
  // Cleared so that File() gives no path after a cancel.
  mFile.clear();
  mClosing = true;
  close();
}

void FileBrowserWindow::BrowseButton_Action() {
  const QString filter = mBackup ? QStringLiteral("Coinwick Backup (*.cwb *.CWB)")
                                 : QStringLiteral("Coinwick Data (*.cwd *.CWD)");
  const QString chosen =
      Platform::chooseOpenFile(Strings::kSelectFile(), DataWindows::StartFolder(), filter);
  // Cancelling the file dialog gives an empty path and returns to the browser with its list as it
  // was.
  if (!chosen.isEmpty()) choose(chosen);
}

void FileBrowserWindow::CloudButton_Action() {
  UI::OpenCoinwickCloudWindow(true);
  const Platform::AppState& state = Platform::host().State();
  // The sign-in state is read after the cloud window's call returns. Without a sign-in the browser
  // stays open for another choice.
  if (!state.CloudSignedInTemp) return;
  // The user name becomes a plain file name that cannot leave the cloud folder.
  const QString path = Data::CloudWorkingCopyPath(Data::GetCloudFolder(), state.CloudUsernameTemp);
  // An empty path means no usable working copy name came out of the user name, so nothing is
  // chosen.
  if (!path.isEmpty()) choose(path);
}

// The first call becomes a Cancel, which sets mClosing. A call that comes while the window is
// already closing goes on to the base class instead of starting Cancel again, which would also
// overwrite the result of a choice.
void FileBrowserWindow::reject() {
  // No close box: Escape answers as Cancel does.
  if (!mClosing) {
    OKCancelButtonsContainer1_CancelAction();
    return;
  }
  ButtonResultWindow::reject();
}

// Ignores any close request that did not come through choose() or the cancel action, so the window
// cannot end without a ButtonResult set by one of them.
void FileBrowserWindow::closeEvent(QCloseEvent* event) {
  if (!mClosing) {
    event->ignore();
    return;
  }
  ButtonResultWindow::closeEvent(event);
}
