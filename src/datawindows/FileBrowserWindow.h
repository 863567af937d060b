// The data-file browser: the data folder's files to open, or the backup folder's to restore,
// with Browse for any other file and, when opening, the cloud sign-in. It only chooses; the
// caller opens the chosen file.
#pragma once

#include "platform/listbox/ListBox.h"
#include "ui/ButtonResultWindow.h"
#include "ui/OpenerWindows.h"
#include "ui/controls/ButtonBars.h"
#include "ui/controls/PushButtonDots.h"

namespace DataWindows {

// The list's two columns in `room`: halves while each holds its widest text (heading included),
// else the dates as wide as theirs and the names the rest, so that no column keeps blank room
// while a name is cut.
struct FileColumns {
  int name = 0, date = 0;
  bool halves = false;
};
FileColumns FileColumnWidths(int room, int nameNeed, int dateNeed);

}  // namespace DataWindows

class FileBrowserWindow : public ButtonResultWindow, public UI::FileChooserWindow {
  Q_OBJECT

 public:
  // backup: restore mode, listing backups; otherwise data files.
  explicit FileBrowserWindow(bool backup, QWidget* parent = nullptr);

  // The chosen file's path; set only together with ButtonResult 0.
  QString File() const override { return mFile; }

  Platform::ListBox* FileList;
  PushButtonDots* BrowseButton;
  PushButtonDots* CloudButton;
  OKCancelButtonsContainer* OKCancelButtonsContainer1;

  bool mBackup;

 protected:
  void Open() override;
  void reject() override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void OKCancelButtonsContainer1_OKAction();
  void OKCancelButtonsContainer1_CancelAction();
  void FileList_DoubleClick();
  void BrowseButton_Action();
  void CloudButton_Action();
  void choose(const QString& path);
  void fitColumns();

  QString mFile;
  bool mClosing = false;
};
