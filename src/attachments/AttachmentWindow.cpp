// The attachments window's list of files.
#include "attachments/AttachmentWindow.h"

#include <QLabel>
#include <QLocale>

#include "core/strings/Strings.h"
#include "data/CWDatabase.h"
#include "ui/AppShell.h"
#include "ui/DateTexts.h"
#include "ui/controls/CustomListBox.h"
#include "ui/controls/CustomPushButton.h"

namespace Attachments {

QList<FileEntry> Load(Data::CWDatabase& db, qint64 accountId, qint64 transactionId) {
  QList<FileEntry> files;
  const bool byAccount = accountId > 0;
  const qint64 id = byAccount ? accountId : transactionId;
  if (id <= 0) return files;
  auto rs = db.SQLSelectSafe(
      byAccount
          ? QStringLiteral("SELECT ID, Name, Size FROM Attachments WHERE AccountID = ? ORDER BY ID")
          : QStringLiteral(
                "SELECT ID, Name, Size FROM Attachments WHERE TransactionID = ? ORDER BY ID"),
      {id});
  for (; !rs->AfterLastRow(); rs->MoveNext())
    files.append({rs->IdxField(1).IntegerValue(), rs->IdxField(2).StringValue(),
                  rs->IdxField(3).IntegerValue()});
  return files;
}

}  // namespace Attachments

AttachmentWindow::AttachmentWindow(QWidget* parent) : ButtonResultWindow(parent) {
  setWindowTitle(UI::SmartTitleCase(Strings::kFileAttachment()));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);
  setWindowModality(Qt::ApplicationModal);
  setFixedSize(460, 360);

  FileList = new CustomListBox(this);
  FileList->setObjectName(QStringLiteral("FileList"));
  FileList->setGeometry(20, 20, 420, 240);
  FileList->ColumnCount(2);
  FileList->HasHeader(true);
  FileList->Heading(0, UI::SmartTitleCase(Strings::kName()));
  FileList->Heading(1, UI::SmartTitleCase(Strings::kSize()));
  FileList->ColumnWidths(QStringLiteral("*,100"));
  FileList->ColumnAlignment(1, 3);
  FileList->ScrollBarVertical(true);
  FileList->AutoHideScrollbars(true);
  FileList->HasBorder(true);

  auto* note = new QLabel(Strings::kAttachmentsListOnly(), this);
  note->setObjectName(QStringLiteral("NotAvailableNote"));
  note->setWordWrap(true);
  note->setGeometry(20, 270, 420, 40);

  CloseButton = new CustomPushButton(UI::SmartTitleCase(Strings::kClose()), this);
  CloseButton->setObjectName(QStringLiteral("CloseButton"));
  CloseButton->setGeometry(340, 318, 100, 28);
  CloseButton->setDefault(true);
  connect(CloseButton, &QPushButton::clicked, this, [this] {
    ButtonResult = 1;
    close();
  });
}

void AttachmentWindow::LoadFiles() {
  FileList->DeleteAllRows();
  Data::CWDatabase* db = UI::shell().MainDatabase();
  if (!db) return;
  const QLocale locale;
  try {
    for (const Attachments::FileEntry& f : Attachments::Load(*db, AccountID, TransactionID)) {
      FileList->AddRow(QStringList{f.name, locale.formattedDataSize(f.size)});
      FileList->RowTag(FileList->LastIndex(), f.id);
    }
  } catch (const Data::CWDatabaseException&) {
    // Shown by the wrapper; the list stays as far as it got.
  }
}
