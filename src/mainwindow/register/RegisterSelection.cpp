// Select all, mark cleared or uncleared, and a register row's attachments.
#include "mainwindow/register/RegisterSelection.h"

#include <QPointer>

#include "app/App.h"
#include "attachments/AttachmentWindow.h"
#include "core/strings/Strings.h"
#include "data/CWDatabase.h"
#include "data/preferences/Preferences.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/pages/RegisterPage.h"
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
  for (int row = 0; row < list.RowCount(); ++row)
    if (list.Selected(row) && isRecordedRow(list.RowTagRef(row).toString())) rows.append(row);
  return rows;
}

ClearedCells::ClearedCells(const CustomListBox& list, const QList<int>& rows, int column)
    : mColumn(column) {
  for (int row : rows)
    mCells.append({row, list.Cell(row, column), list.CellTag(row, column),
                   list.CellType(row, column), list.CellCheck(row, column)});
}

void ClearedCells::restore(CustomListBox& list) const {
  for (const Cell& c : mCells) {
    if (c.row >= list.RowCount()) continue;
    list.CellType(c.row, mColumn, c.type);
    list.Cell(c.row, mColumn, c.text);
    list.CellCheck(c.row, mColumn, c.checked);
    list.CellTag(c.row, mColumn, c.tag);
  }
}

}  // namespace RegisterSelection

void MainWindow::EditSelectAllHandler() {
  RegisterListBox* list = registerPage() ? registerPage()->RegisterList : nullptr;
  if (!list) return;
  for (int row = 0; row < list->RowCount(); ++row) list->Selected(row, true);
}

void MainWindow::MarkCleared(bool cleared) {
  RegisterListBox* list = registerPage() ? registerPage()->RegisterList : nullptr;
  Data::CWDatabase* db = app().MainDatabase.get();
  if (!list || !db) return;
  if (list->SelCount() == 0) {
    Platform::msgBox(Strings::kNoItemIsSelected());
    list->setFocus();
    return;
  }
  const int column = int(Preferences::ClearedColumnIndex());
  const QList<int> rows = RegisterSelection::rowsToMark(*list);
  const RegisterSelection::ClearedCells before(*list, rows, column);
  try {
    db->BeginTransactionSafe();
    for (int row : rows) {
      // A row whose status cannot be stored has been reported and keeps its cell.
      UI::MarkTransactionCleared(row, cleared, false, *list, column, CurrentAccountID);
      Platform::yieldToBackground();
    }
    db->CommitTransactionSafe();
  } catch (const Data::CWDatabaseException&) {
    // Nothing was stored: the cells show the stored statuses again.
    try {
      if (db->InTransaction()) db->RollbackTransactionSafe();
    } catch (const Data::CWDatabaseException&) {
    }
    before.restore(*list);
    return;
  }
  RefreshBalances(false, true);
}

void MainWindow::OpenAttachments() {
  RegisterListBox* list = registerPage() ? registerPage()->RegisterList : nullptr;
  if (!list || !app().MainDatabase) return;
  const int row = list->ListIndex();
  const QString tag = row >= 0 ? list->RowTagRef(row).toString() : QString();
  if (tag.contains(QLatin1String("reminder;"), Qt::CaseInsensitive)) return;
  // The blank entry row is no transaction: files attached there would belong to nothing.
  const qint64 transactionId = RegisterOpening::transactionIdOfTag(tag);
  if (transactionId <= 0) {
    Platform::msgBox(Strings::kNoItemIsSelected());
    return;
  }
  ShowAttachments(0, transactionId);
  RefreshWindowContents(false, true);
  if (row < list->RowCount()) list->ListIndex(row);
}

void MainWindow::ShowAttachments(qint64 accountId, qint64 transactionId) {
  auto* window = new AttachmentWindow();
  window->AccountID = accountId;
  window->TransactionID = transactionId;
  window->LoadFiles();
  const QPointer<AttachmentWindow> owned(window);
  UI::OpenWindow(window, true, false, nullptr);
  delete owned.data();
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
  if (CurrentAccountID == -1)
    OpenAccountAttachments();
  else
    OpenAttachments();
  return true;
}
