// The accounts a budget counts, chosen by check boxes.
#include "entities/budgets/BudgetAccountsWindow.h"

#include "core/strings/Strings.h"
#include "data/AccountTypes.h"
#include "data/CWDatabase.h"
#include "ui/AppShell.h"
#include "ui/DateTexts.h"
#include "ui/controls/ButtonBars.h"
#include "ui/controls/CustomListBox.h"

// Runs a modest dialog that edits a copy of a list of account ids through check boxes. The
// constructor only builds the controls; Open sets the button texts and fills the rows from the
// main database, and each row carries its account id as its tag. The check is the inverse of the
// list: an id found in mExcludeAccounts starts unchecked. OK rebuilds the list from the unchecked
// rows, Cancel leaves it untouched, and both set ButtonResult before closing.
winChooseBudgetAccounts::winChooseBudgetAccounts(const QStringList& excludeAccounts,
                                                 QWidget* parent)
    : ButtonResultWindow(parent), mExcludeAccounts(excludeAccounts) {
  setObjectName(QStringLiteral("winChooseBudgetAccounts"));
  setWindowTitle(Strings::kAccounts());
  // Only its two buttons close it.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  setFixedSize(400, 400);
  AccountList = new CustomListBox(this);
  AccountList->setObjectName(QStringLiteral("AccountList"));
  AccountList->setGeometry(20, 14, 360, 315);
  AccountList->ColumnCount(2);
  AccountList->HasHeader(false);
  AccountList->ScrollBarVertical(true);
  AccountList->RowSelectionType(Platform::ListBox::SelectionMultiple);
  ButtonsContainer = new RecordButtonsContainer(this);
  ButtonsContainer->setObjectName(QStringLiteral("ButtonsContainer"));
  ButtonsContainer->setGeometry(30, 348, 350, 32);
  connect(ButtonsContainer, &RecordButtonsContainer::RecordAction, this,
          &winChooseBudgetAccounts::ButtonsContainer_RecordAction);
  connect(ButtonsContainer, &RecordButtonsContainer::CancelAction, this,
          &winChooseBudgetAccounts::ButtonsContainer_CancelAction);
  setTabOrder(AccountList, ButtonsContainer->CancelButton());
  setTabOrder(ButtonsContainer->CancelButton(), ButtonsContainer->RecordButton());
}

void winChooseBudgetAccounts::Open() {
  ButtonsContainer->RecordButton()->setText(UI::SmartTitleCase(Strings::kOK()));
  ButtonsContainer->CancelButton()->setText(UI::SmartTitleCase(Strings::kCancel()));
  ButtonsContainer->AddMoreButton()->hide();
  ButtonsContainer->RecordButton()->setDefault(true);
  ButtonsContainer->CancelButton()->setCancel(true);
  try {
    PopulateAccountList();
  } catch (const Data::CWDatabaseException&) {
    // Shown by the wrapper; the list keeps the rows it got.
  }
}

void winChooseBudgetAccounts::PopulateAccountList() {
  // Emptied first, so filling again replaces the rows instead of doubling them.
  AccountList->DeleteAllRows();
  AccountList->ColumnType(0, Platform::ListBox::TypeCheckBox);
  AccountList->ColumnWidths(QStringLiteral("30,*"));
  Data::CWDatabase* db = UI::shell().MainDatabase();
  if (!db) return;
  Data::RecordSetPtr rs = db->SQLSelectSafe(QStringLiteral(
      "SELECT ID, Name FROM Accounts WHERE " CW_NOT_CATEGORY " ORDER BY UPPER(name)"));
  for (; !rs->AfterLastRow(); rs->MoveNext()) {
    const qint64 id = rs->Field(QStringLiteral("ID")).IntegerValue();
    // The first cell stays blank because that column shows the check box.
    AccountList->AddRow({QString(), db->GenerateAccountName(id, false)});
    const int row = AccountList->LastIndex();
    AccountList->RowTag(row, id);
    // Ids are compared as decimal text, so the entry "7" unchecks account 7 while "07" would not.
    AccountList->CellCheck(row, 0, !mExcludeAccounts.contains(QString::number(id)));
  }
  rs->Close();
  // The query orders by the stored name, but the rows show the generated one, so they are sorted
  // again by the text on display. Tags and checks are set before this, while LastIndex still names
  // the row just added.
  AccountList->SortedColumn(1);
  AccountList->ColumnSortDirection(1, Platform::ListBox::SortAscending);
  AccountList->Sort();
}

void winChooseBudgetAccounts::ButtonsContainer_RecordAction() {
  mExcludeAccounts.clear();
  // With accounts 3 checked and 5 and 8 unchecked, the list becomes "5", "8", in row order.
  for (int row = 0; row < AccountList->RowCount(); ++row)
    if (!AccountList->CellCheck(row, 0))
      mExcludeAccounts << QString::number(AccountList->RowTag(row).toLongLong());
  ButtonResult = 0;
  close();
}

void winChooseBudgetAccounts::ButtonsContainer_CancelAction() {
  ButtonResult = 1;
  close();
}
