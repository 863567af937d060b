// The budgets list: filling, the editor round trip and deleting.
#include "entities/budgets/BudgetsWindow.h"

#include "core/strings/Strings.h"
#include "data/CWDatabase.h"
#include "entities/budgets/BudgetStore.h"
#include "ui/AppShell.h"
#include "ui/ItemWindows.h"
#include "ui/controls/CustomListBox.h"

// Shows the open data file's budgets by name and leaves the flow of adding, editing and deleting
// to ItemListWindow. Each row carries its budget's ID as the row tag, which ties a name to its
// record. This class supplies what is particular to budgets: the query, the editor request and the
// delete call.
BudgetsWindow::BudgetsWindow(QWidget* parent)
    : ItemListWindow(QStringLiteral("BudgetsWindow"), Strings::kBudgets(), QSize(400, 400),
                     QRect(20, 20, 360, 315), QPoint(30, 348), {}, parent) {
  setObjectName(QStringLiteral("BudgetsWindow"));
  BudgetList = List;
  BudgetList->setObjectName(QStringLiteral("BudgetList"));
  BudgetList->AutoHideScrollbars(true);
}

void BudgetsWindow::PopulateBudgetList() {
  BudgetList->DeleteAllRows();
  Data::CWDatabase* db = UI::shell().MainDatabase();
  if (!db) return;
  Data::RecordSetPtr rs =
      db->SQLSelectSafe(QStringLiteral("SELECT ID, Name FROM Budgets ORDER BY UPPER(name)"));
  for (; !rs->AfterLastRow(); rs->MoveNext()) {
    BudgetList->AddRow(rs->Field(QStringLiteral("Name")).StringValue());
    // The tag is set right after AddRow, while LastIndex still means the row just added.
    BudgetList->RowTag(BudgetList->LastIndex(), rs->Field(QStringLiteral("ID")).IntegerValue());
  }
  rs->Close();
  BudgetList->ListIndex(-1);
}

void BudgetsWindow::OpenBudget(qint64 id) {
  OpenItem(
      id,
      [id] {
        // Cleared before the editor opens, so an id left by an earlier edit can't pass for this
        // one's result in the last callback.
        Budgets::LastRecordedBudgetId() = -1;
        UI::ItemWindowRequest request;
        request.itemId = QString::number(id);
        request.kind = UI::ItemKind::Budget;
        return UI::OpenItemWindow(request);
      },
      [] { return Budgets::LastRecordedBudgetId(); });
}

void BudgetsWindow::DeleteSelected() {
  DeleteSelectedItems(
      [](Data::CWDatabase& db, const QList<qint64>& ids) { Budgets::DeleteBudgets(db, ids); });
}
