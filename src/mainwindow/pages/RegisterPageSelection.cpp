// The register page's selection commands: select all, marking the selected transactions
// cleared or uncleared (the model's values follow the cells), and the selected transaction's
// attachments. The main window keeps its names of them as forwarders.
#include "app/App.h"
#include "core/strings/Strings.h"
#include "data/CWDatabase.h"
#include "data/preferences/Preferences.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/pages/RegisterPage.h"
#include "mainwindow/register/RegisterOpening.h"
#include "mainwindow/register/RegisterSelection.h"
#include "platform/prompts/Prompts.h"
#include "platform/services/Yield.h"
#include "ui/controls/RegisterListBox.h"
#include "ui/register/RegisterFill.h"

void RegisterPage::EditSelectAllHandler() {
  // One range: a selection made a row at a time costs more with every row it holds.
  if (RegisterListBox* list = RegisterList) list->SelectAllRows();
}

void RegisterPage::MarkCleared(bool cleared) {
  RegisterListBox* list = RegisterList;
  Data::CWDatabase* db = app().MainDatabase.get();
  if (!list || !db) return;
  if (list->SelCount() == 0) {
    Platform::msgBox(Strings::kNoItemIsSelected());
    list->setFocus();
    return;
  }
  const int column = int(Preferences::ClearedColumnIndex());
  const QList<int> chosen = RegisterSelection::rowsToMark(*list);
  const std::vector<int> rows(chosen.begin(), chosen.end());
  const std::vector<qint64> sides(rows.size(), Window()->CurrentAccountID);
  UI::ClearedMarks marks;
  try {
    Data::Transaction transaction(*db);
    marks = UI::StoreTransactionsCleared(rows, sides, cleared, *list, column);
    transaction.commit();
  } catch (const Data::CWDatabaseException&) {
    // Shown; nothing was stored and the cells still show the stored statuses.
    return;
  }
  UI::ShowTransactionsCleared(marks, *list);
  RefreshBalances(false, true);
}

void RegisterPage::OpenAttachments() {
  RegisterListBox* list = RegisterList;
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
  Window()->ShowAttachments(0, transactionId);
  Window()->RefreshWindowContents(false, true);
  if (row < list->RowCount()) list->ListIndex(row);
}

void MainWindow::EditSelectAllHandler() {
  if (RegisterPage* page = registerPage()) page->EditSelectAllHandler();
}
void MainWindow::MarkCleared(bool cleared) {
  if (RegisterPage* page = registerPage()) page->MarkCleared(cleared);
}
void MainWindow::OpenAttachments() {
  if (RegisterPage* page = registerPage()) page->OpenAttachments();
}
