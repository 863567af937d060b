// The accounts list: filling, the editor round trip and deleting.
#include "entities/AccountsWindow.h"

#include "core/strings/Strings.h"
#include "data/CWDatabase.h"
#include "entities/AccountRecord.h"
#include "platform/prompts/Prompts.h"
#include "ui/AppShell.h"
#include "ui/ItemWindows.h"
#include "ui/ListUtilities.h"
#include "ui/controls/CustomListBox.h"

namespace Entities {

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
      QStringLiteral("SELECT ID FROM Accounts WHERE Type !=10 ORDER BY UPPER(name)"));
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
  OpenItem(id, [id] {
    UI::ItemWindowRequest request;
    request.itemId = QString::number(id);
    request.kind = UI::ItemKind::Account;
    return UI::OpenItemWindow(request);
  });
}

void AccountsWindow::DeleteSelected() {
  DeleteSelectedItems([](Data::CWDatabase& db, const QList<qint64>& ids) {
    DeleteAccounts(db, ids, [](qint64) { Platform::msgBox(Strings::kTheAccountIsInUse()); });
  });
}

}  // namespace Entities
