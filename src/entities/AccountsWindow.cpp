// The accounts list: filling, the editor round trip and deleting.
#include "entities/AccountsWindow.h"

#include "core/strings/Strings.h"
#include "data/AccountTypes.h"
#include "data/CWDatabase.h"
#include "data/FileNotice.h"
#include "entities/AccountRecord.h"
#include "platform/prompts/Prompts.h"
#include "platform/services/MainWindows.h"
#include "ui/AppShell.h"
#include "ui/ItemWindows.h"
#include "ui/ListUtilities.h"
#include "ui/PageCodes.h"
#include "ui/controls/CustomListBox.h"

namespace Entities {

namespace {

// Every main window on the file shows an added, edited or deleted account at once, while this
// window stays open; a register whose account went away gives way to the accounts page.
void ShowInEveryMainWindow() {
  for (Platform::MainWindowFace* window : Platform::mainWindows()) {
    if (window->ShownPage() == PageNavigation::kRegister && window->CurrentAccountID() == -1)
      window->SetShownPage(PageNavigation::kAccounts);
  }
  if (Data::CWDatabase* db = UI::shell().MainDatabase()) Data::tellWholeFileChanged(*db, true);
}

}  // namespace

AccountsWindow::AccountsWindow(QWidget* parent)
    : ItemListWindow(QStringLiteral("AccountsWindow"), Strings::kAccounts(), QSize(400, 400),
                     QRect(20, 14, 360, 315), QPoint(30, 348), {}, parent) {
  AccountList = List;
  AccountList->setObjectName(QStringLiteral("AccountList"));
}

void AccountsWindow::PopulateAccountList() {
  AccountList->DeleteAllRows();
  Data::CWDatabase* db = UI::shell().MainDatabase();
  if (!db) return;
  Data::RecordSetPtr rs = db->SQLSelectSafe(
      QStringLiteral("SELECT ID FROM Accounts WHERE " CW_NOT_CATEGORY " ORDER BY UPPER(name)"));
  for (; !rs->AfterLastRow(); rs->MoveNext()) {
    const qint64 id = rs->Field(QStringLiteral("ID")).IntegerValue();
    AccountList->AddRow(db->GenerateAccountName(id, false));
    AccountList->RowTag(AccountList->LastIndex(), id);
  }
  AccountList->SortedColumn(0);
  AccountList->ColumnSortDirection(0, Platform::ListBox::SortAscending);
  AccountList->Sort();
  AccountList->ListIndex(-1);
}

void AccountsWindow::OpenAccount(qint64 id) {
  qint64 result = 1;
  OpenItem(id, [id, &result] {
    UI::ItemWindowRequest request;
    request.itemId = QString::number(id);
    request.kind = UI::ItemKind::Account;
    result = UI::OpenItemWindow(request);
    return result;
  });
  if (result != 1) ShowInEveryMainWindow();
}

void AccountsWindow::DeleteSelected() {
  DeleteSelectedItems([](Data::CWDatabase& db, const QList<qint64>& ids) {
    DeleteAccounts(db, ids, [](qint64) { Platform::msgBox(Strings::kTheAccountIsInUse()); });
  }, ShowInEveryMainWindow);
}

}  // namespace Entities
