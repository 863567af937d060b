// The rows a selection command marks, and a transaction's attachments window. The register
// page runs the commands on its list (RegisterPageSelection.cpp).
#include "mainwindow/register/RegisterSelection.h"

#include <QPointer>

#include "app/App.h"
#include "attachments/AttachmentWindow.h"
#include "core/strings/Strings.h"
#include "data/CWDatabase.h"
#include "data/preferences/Preferences.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/register/RegisterOpening.h"
#include "platform/prompts/Prompts.h"
#include "platform/services/Yield.h"
#include "ui/PageCodes.h"
#include "ui/WindowOpening.h"
#include "ui/controls/RegisterListBox.h"
#include "ui/register/RegisterFill.h"

namespace RegisterSelection {

bool isRecordedRow(const QString& tag) {
  return !tag.trimmed().isEmpty() && !tag.contains(QLatin1String("reminder;"), Qt::CaseInsensitive);
}

QList<int> rowsToMark(const CustomListBox& list) {
  QList<int> rows;
  for (const int row : list.SelectedRows()) {
    // A transaction's tag is its id: a recorded row, known without a text made for it.
    const QVariant tag = list.RowTagRef(row);
    if (tag.typeId() == QMetaType::LongLong || tag.typeId() == QMetaType::Int ||
        isRecordedRow(tag.toString()))
      rows.append(row);
  }
  return rows;
}

}  // namespace RegisterSelection

void MainWindow::ShowAttachments(qint64 accountId, qint64 transactionId) {
  auto* window = new AttachmentWindow();
  window->AccountID = accountId;
  window->TransactionID = transactionId;
  window->LoadFiles();
  const QPointer<AttachmentWindow> owned(window);
  UI::OpenWindow(window, true, false, nullptr);
  delete owned.data();
  // The other main windows on the file show the attachment marks anew; the opener refreshes
  // its own page itself.
  for (QObject* o : app().MainWindowObjects())
    if (auto* other = qobject_cast<MainWindowBase*>(o); other && other != this)
      other->RefreshWindowContents(false, true);
}

bool MainWindow::_EditMarkCleared_Action() {
  if (CurrentPage == PageNavigation::kRegister) MarkCleared(true);
  return true;
}

bool MainWindow::_EditMarkUncleared_Action() {
  if (CurrentPage == PageNavigation::kRegister) MarkCleared(false);
  return true;
}

bool MainWindow::_FileAttachment_Action() {
  if (CurrentAccountID() == -1)
    OpenAccountAttachments();
  else
    OpenAttachments();
  return true;
}
