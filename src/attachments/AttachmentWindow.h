// AttachmentWindow: the attachments of one transaction or one account, listed by name and size.
// Only the list is built so far; adding, previewing, exporting, scanning and deleting files are
// not available yet, and the window says so.
#pragma once

#include "ui/ButtonResultWindow.h"

class CustomListBox;
class CustomPushButton;

namespace Data {
class CWDatabase;
}

namespace Attachments {

struct FileEntry {
  qint64 id = 0;
  QString name;
  qint64 size = 0;
  bool operator==(const FileEntry&) const = default;
};

// The attachments of the account when accountId is above 0, else those of the transaction; an
// id of 0 or less on both names nothing and lists nothing.
QList<FileEntry> Load(Data::CWDatabase& db, qint64 accountId, qint64 transactionId);

}  // namespace Attachments

class AttachmentWindow : public ButtonResultWindow {
  Q_OBJECT

 public:
  explicit AttachmentWindow(QWidget* parent = nullptr);

  qint64 AccountID = 0;
  qint64 TransactionID = 0;

  CustomListBox* FileList = nullptr;
  CustomPushButton* CloseButton = nullptr;

  // Empties FileList and fills it from the open data file.
  void LoadFiles();
};
