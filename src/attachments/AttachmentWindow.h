// AttachmentWindow: the documents of one transaction or one account, kept in the data file.
// Files come from the file chooser, from a drop on the window or from the scanner window; the
// list exports, previews and deletes them. Every change is written at once.
#pragma once

#include <QPointer>

#include "attachments/AttachmentStore.h"
#include "ui/ButtonResultWindow.h"

class CustomListBox;
class CustomPushButton;
class OKCancelButtonsContainer;
class PushButtonDots;
class winScanMac;

namespace Platform {
class Timer;
}

class AttachmentWindow : public ButtonResultWindow {
  Q_OBJECT

 public:
  explicit AttachmentWindow(QWidget* parent = nullptr);
  ~AttachmentWindow() override;

  // Above 0: the account's attachments; otherwise the transaction's.
  qint64 AccountID = 0;
  qint64 TransactionID = 0;
  // The file of the last drop, waiting for tmrDrop.
  QString mDragItem;

  CustomListBox* FileList = nullptr;
  CustomPushButton* btnScan = nullptr;
  PushButtonDots* btnExport = nullptr;
  CustomPushButton* btnPreview = nullptr;
  OKCancelButtonsContainer* OKCancelButtonsContainer1 = nullptr;
  Platform::Timer* tmrDrop = nullptr;

  // Empties FileList and fills it from the open data file.
  void LoadFiles();
  // Stores the file under the name as an attachment of the window's owner, then reloads.
  void AddFile(const QString& path, const QString& name);

  void OKCancelButtonsContainer1_OKAction();      // Add
  // Where Add's file chooser starts: the folder of the last file added in this run while it
  // is there, else the user's documents folder (never the program's working folder).
  static QString AddStartFolder();
  static QString LastAddFolder;
  void OKCancelButtonsContainer1_CancelAction();  // Delete
  void btnExport_Action();
  void btnPreview_Action();
  void btnScan_Action();
  void tmrDrop_Action();
  // Closes the scanner window this one opened and removes the previews; never refuses.
  bool Event_CancelClose() override;

  // The scanner window while it is open.
  winScanMac* scanner() const;

 protected:
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  Attachments::Owner owner() const { return {AccountID, TransactionID}; }
  // The selected row's id, or nothing after saying that no row is selected.
  std::optional<qint64> selectedId();

  QPointer<winScanMac> mScanner;
};
