// The new-budget form: the expense categories with an amount each, stored in one transaction.
#include "entities/budgets/BudgetWindow.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QLocale>
#include <QTableWidget>

#include "core/strings/Strings.h"
#include "data/CWDatabase.h"
#include "platform/prompts/Prompts.h"
#include "ui/AppShell.h"
#include "ui/DateTexts.h"
#include "ui/controls/ButtonBars.h"
#include "ui/controls/Labels.h"

namespace {

// A typed amount in the user's notation or in plain digits; false when it is no number.
bool typedAmount(const QString& text, double* value) {
  const QString t = text.trimmed();
  if (t.isEmpty()) {
    *value = 0;
    return true;
  }
  bool ok = false;
  *value = QLocale().toDouble(t, &ok);
  if (!ok) *value = QLocale::c().toDouble(t, &ok);
  return ok;
}

}  // namespace

BudgetWindow::BudgetWindow(qint64 itemId, qint64 existingBudgetId, QWidget* parent)
    : ButtonResultWindow(parent), mItemId(itemId), mExistingBudgetID(existingBudgetId) {
  setObjectName(QStringLiteral("BudgetWindow"));
  setWindowTitle(Strings::kBudget());
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);
  setFixedSize(520, 480);

  NameLabel = new ColonLabel(Strings::kName(), this);
  NameLabel->setGeometry(20, 20, 80, 20);
  NameField = new QLineEdit(Strings::kNewBudget(), this);
  NameField->setObjectName(QStringLiteral("NameField"));
  NameField->setGeometry(110, 20, 390, 22);

  BudgetList = new QTableWidget(0, 2, this);
  BudgetList->setObjectName(QStringLiteral("BudgetList"));
  BudgetList->setGeometry(20, 56, 480, 370);
  BudgetList->setHorizontalHeaderLabels(
      {UI::SmartTitleCase(Strings::kCategory()),
       UI::SmartTitleCase(Strings::kMonthly() + QLatin1Char(' ') + Strings::kAmount())});
  BudgetList->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
  BudgetList->horizontalHeader()->setSectionsClickable(false);
  BudgetList->verticalHeader()->hide();

  RecordButtonsContainer1 = new RecordButtonsContainer(this);
  RecordButtonsContainer1->setObjectName(QStringLiteral("RecordButtonsContainer1"));
  RecordButtonsContainer1->move(520 - 20 - RecordButtonsContainer1->sizeHint().width(), 440);
  connect(RecordButtonsContainer1, &RecordButtonsContainer::RecordAction, this,
          [this] { record(0); });
  connect(RecordButtonsContainer1, &RecordButtonsContainer::AddMoreAction, this,
          [this] { record(2); });
  connect(RecordButtonsContainer1, &RecordButtonsContainer::CancelAction, this,
          [this] { close(); });
}

void BudgetWindow::Open() {
  PopulateBudgetList();
  NameField->selectAll();
  NameField->setFocus(Qt::OtherFocusReason);
}

void BudgetWindow::PopulateBudgetList() {
  BudgetList->setRowCount(0);
  Data::CWDatabase* db = UI::shell().MainDatabase();
  if (!db) return;
  try {
    Data::RecordSetPtr rs = db->SQLSelectSafe(QStringLiteral(
        "SELECT ID FROM Accounts WHERE Type = 10 AND Expense = 1 ORDER BY Name COLLATE NOCASE"));
    for (; !rs->AfterLastRow(); rs->MoveNext()) {
      const qint64 id = rs->Field(QStringLiteral("ID")).IntegerValue();
      const int row = BudgetList->rowCount();
      BudgetList->insertRow(row);
      auto* name = new QTableWidgetItem(db->GenerateCategoryName(id));
      name->setFlags(Qt::ItemIsEnabled);
      name->setData(Qt::UserRole, id);
      BudgetList->setItem(row, 0, name);
      auto* amount = new QTableWidgetItem(QString());
      amount->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      BudgetList->setItem(row, 1, amount);
    }
    BudgetList->sortItems(0);
  } catch (const Data::CWDatabaseException&) {
    // Shown by the wrapper; the grid stays as far as it got.
  }
}

void BudgetWindow::record(qint64 result) {
  if (!SaveBudget()) return;
  ButtonResult = result;
  close();
}

bool BudgetWindow::SaveBudget() {
  Data::CWDatabase* db = UI::shell().MainDatabase();
  if (!db) return false;
  const QString name = NameField->text().trimmed();
  if (name.isEmpty()) {
    Platform::msgBox(Strings::kFieldCantBeBlank().replace(QLatin1String("%1"), Strings::kName()));
    NameField->setFocus(Qt::OtherFocusReason);
    return false;
  }
  QList<QPair<qint64, double>> amounts;
  for (int row = 0; row < BudgetList->rowCount(); ++row) {
    double value = 0;
    if (!typedAmount(BudgetList->item(row, 1)->text(), &value)) {
      Platform::msgBox(
          Strings::kFieldCantBeBlank().replace(QLatin1String("%1"), Strings::kAmount()));
      BudgetList->setCurrentCell(row, 1);
      return false;
    }
    if (value != 0)
      amounts.append({BudgetList->item(row, 0)->data(Qt::UserRole).toLongLong(), value});
  }
  try {
    Data::Transaction transaction(*db);
    Data::DatabaseRecord budget;
    budget.Column(QStringLiteral("Name"), name);
    budget.DoubleColumn(QStringLiteral("UnbudgetedExpenses"), 0);
    budget.BooleanColumn(QStringLiteral("SeparateMonths"), false);
    budget.IntegerColumn(QStringLiteral("Period"), 0);
    db->InsertRecordSafe(QStringLiteral("Budgets"), budget, false);
    const qint64 budgetId = db->LastRowID();
    for (const auto& [category, value] : amounts) {
      Data::DatabaseRecord item;
      item.IntegerColumn(QStringLiteral("BudgetID"), budgetId);
      item.IntegerColumn(QStringLiteral("CategoryID"), category);
      item.DoubleColumn(QStringLiteral("Amount"), value);
      db->InsertRecordSafe(QStringLiteral("BudgetItems"), item, false);
    }
    // The first budget of a file is the one its budget page shows.
    db->SQLExecuteSafe(QStringLiteral("UPDATE Hollenmark SET BudgetId = ? WHERE ID = 1 AND "
                                      "(BudgetId IS NULL OR BudgetId < 1)"),
                       {budgetId}, false);
    transaction.commit();
    mItemId = budgetId;
    return true;
  } catch (const Data::CWDatabaseException&) {
    return false;
  }
}
