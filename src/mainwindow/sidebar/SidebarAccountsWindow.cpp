// The sidebar accounts chooser and the saving of its choices.
#include "mainwindow/sidebar/SidebarAccountsWindow.h"

#include "app/App.h"
#include "core/strings/Strings.h"
#include "data/AccountTypes.h"
#include "data/CWDatabase.h"
#include "data/CWDatabaseException.h"
#include "platform/services/Yield.h"
#include "ui/DateTexts.h"
#include "ui/controls/ButtonBars.h"
#include "ui/controls/CustomListBox.h"
#include "ui/controls/CustomPushButton.h"

namespace SidebarAccounts {

// The flag is stored the other way round: HideSidebar = 1 becomes shown = false. An account whose
// Closed is NULL counts as open. A null result skips the loop and gives an empty list.
QList<Choice> Load(Data::CWDatabase& db) {
  QList<Choice> choices;
  auto rs =
      db.SQLSelectSafe(QStringLiteral(
          "SELECT ID, Name, HideSidebar, Favorite FROM Accounts WHERE " CW_NOT_CATEGORY " AND "
          "(Closed IS NULL OR Closed = 0) ORDER BY UPPER(Name)"));
  for (; rs && !rs->AfterLastRow(); rs->MoveNext())
    choices.append({rs->Field(QStringLiteral("ID")).IntegerValue(),
                    !rs->Field(QStringLiteral("HideSidebar")).BooleanValue(),
                    rs->Field(QStringLiteral("Favorite")).BooleanValue()});
  return choices;
}

// Works in two passes inside one transaction: the first writes both flags of each choice, the
// second reads the table again, so the parent rule sees the values just written. A database
// exception passes through to the caller.
void Save(Data::CWDatabase& db, const QList<Choice>& choices) {
  // Every statement belongs to the one change: a failure rolls all of it back.
  Data::Transaction change(db);
  for (const Choice& c : choices) {
    // Inverts the flag again, as Load does: shown = true is written as "0". CommitFlag::No leaves
    // the commit to the transaction above.
    db.SQLExecuteSafe(QStringLiteral("UPDATE Accounts SET HideSidebar = ? WHERE ID = ?"),
                      {c.shown ? QStringLiteral("0") : QStringLiteral("1"), c.id},
                      Data::CommitFlag::No);
    db.SQLExecuteSafe(QStringLiteral("UPDATE Accounts SET Favorite = ? WHERE ID = ?"),
                      {c.favorite ? QStringLiteral("1") : QStringLiteral("0"), c.id},
                      Data::CommitFlag::No);
  }
  // A parent follows its direct sub-accounts: shown when one is shown, a favourite when one is.
  auto parents = db.SQLSelectSafe(
      QStringLiteral("SELECT ID FROM Accounts WHERE HideSidebar = 1 OR Favorite = 0"));
  // Goes over accounts that still have something to gain, listed in the dialog or not. A parent
  // the user unticked comes back when a direct sub-account is shown: with HideSidebar 1 on the
  // parent and 0 on one sub-account, the parent ends at 0.
  for (; parents && !parents->AfterLastRow(); parents->MoveNext()) {
    const qint64 parent = parents->Field(QStringLiteral("ID")).IntegerValue();
    auto subs = db.SQLSelectSafe(
        QStringLiteral("SELECT HideSidebar, Favorite FROM Accounts WHERE ParentCategoryID = ?"),
        {parent});
    for (; subs && !subs->AfterLastRow(); subs->MoveNext()) {
      // The two flags are judged apart, and both updates only switch on. The order of the
      // sub-accounts therefore doesn't matter, and a second match repeats the same write.
      if (!subs->Field(QStringLiteral("HideSidebar")).BooleanValue())
        db.SQLExecuteSafe(QStringLiteral("UPDATE Accounts SET HideSidebar = '0' WHERE ID = ?"),
                          {parent}, Data::CommitFlag::No);
      if (subs->Field(QStringLiteral("Favorite")).BooleanValue())
        db.SQLExecuteSafe(QStringLiteral("UPDATE Accounts SET Favorite = '1' WHERE ID = ?"),
                          {parent}, Data::CommitFlag::No);
    }
  }
  // Must stay the last step, since an exception in either pass has to leave the function before
  // it.
  change.commit();
}

}  // namespace SidebarAccounts

winChooseSidebarAccounts::winChooseSidebarAccounts(QWidget* parent) : ButtonResultWindow(parent) {
  setWindowTitle(Strings::kAccounts());
  // A movable modal frame without close, minimise or maximise buttons, not resizable.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  setWindowModality(Qt::ApplicationModal);
  setFixedSize(400, 400);

  AccountList = new CustomListBox(this);
  AccountList->setObjectName(QStringLiteral("AccountList"));
  AccountList->setGeometry(20, 14, 360, 315);
  AccountList->ColumnCount(3);
  // One string holds the three headings, parted by tabs in column order: the shown check, the
  // name, the favourite check.
  AccountList->InitialValue(Strings::kVisible() + QLatin1Char('\t') + Strings::kName() +
                            QLatin1Char('\t') + Strings::kFavorite());
  AccountList->HasHeader(true);
  AccountList->ScrollBarVertical(true);
  AccountList->ScrollBarHorizontal(false);
  AccountList->AutoHideScrollbars(true);
  AccountList->RowSelectionType(Platform::ListBox::SelectionMultiple);
  AccountList->ColumnsResizable(false);
  AccountList->HasBorder(true);

  ButtonsContainer = new RecordButtonsContainer(this);
  ButtonsContainer->setObjectName(QStringLiteral("ButtonsContainer"));
  ButtonsContainer->setGeometry(30, 348, 350, 32);
  setTabOrder(AccountList, ButtonsContainer);
  connect(ButtonsContainer, &RecordButtonsContainer::RecordAction, this,
          &winChooseSidebarAccounts::ButtonsContainer_RecordAction);
  connect(ButtonsContainer, &RecordButtonsContainer::CancelAction, this,
          &winChooseSidebarAccounts::ButtonsContainer_CancelAction);
}

// Button captions and rows are filled here, not in the constructor, which only builds and connects
// the controls.
void winChooseSidebarAccounts::Open() {
  ButtonsContainer->RecordButton()->setText(UI::SmartTitleCase(Strings::kOK()));
  ButtonsContainer->CancelButton()->setText(UI::SmartTitleCase(Strings::kCancel()));
  ButtonsContainer->AddMoreButton()->hide();
  PopulateAccountList();
}

// Rebuilds the list from the database, so checks not yet saved are lost. Without an open database
// the list stays empty.
void winChooseSidebarAccounts::PopulateAccountList() {
  AccountList->DeleteAllRows();
  AccountList->ColumnType(0, Platform::ListBox::TypeCheckBox);
  AccountList->ColumnType(2, Platform::ListBox::TypeCheckBox);
  AccountList->ColumnWidths(QStringLiteral("60,*,60"));
  Data::CWDatabase* db = app().MainDatabase.get();
  if (!db) return;
  for (const SidebarAccounts::Choice& c : SidebarAccounts::Load(*db)) {
    // Columns 0 and 2 get empty text because they hold check boxes, set below.
    AccountList->AddRow(QStringList{QString(), db->GenerateAccountName(c.id, false), QString()});
    const int row = AccountList->LastIndex();
    // The tag ties the row to its account wherever sorting moves it; Choices reads the id back
    // from here.
    AccountList->RowTag(row, c.id);
    AccountList->CellCheck(row, 0, c.shown);
    AccountList->CellCheck(row, 2, c.favorite);
  }
  // Sorts by the generated name on display, which the query's order by Name doesn't go by. It
  // comes after the loop because the loop fills each new row through LastIndex.
  AccountList->SortedColumn(1);
  AccountList->Sort();
}

// Reads columns 0 and 2 as PopulateAccountList fills them, in the order now displayed. Save
// doesn't depend on that order.
QList<SidebarAccounts::Choice> winChooseSidebarAccounts::Choices() const {
  QList<SidebarAccounts::Choice> choices;
  for (int row = 0; row < AccountList->RowCount(); ++row)
    choices.append({AccountList->RowTag(row).toLongLong(), AccountList->CellCheck(row, 0),
                    AccountList->CellCheck(row, 2)});
  return choices;
}

void winChooseSidebarAccounts::ButtonsContainer_RecordAction() {
  Data::CWDatabase* db = app().MainDatabase.get();
  if (!db) return;
  try {
    SidebarAccounts::Save(*db, Choices());
  } catch (const Data::CWDatabaseException&) {
    // The database layer has reported the error; the change is undone and the dialog stays
    // open with the user's choices.
    return;
  }
  // Set only after Save has returned: 0 means recorded, 1 cancelled.
  ButtonResult = 0;
  close();
}

// Nothing needs undoing, as the checks live only in the list until they are recorded.
void winChooseSidebarAccounts::ButtonsContainer_CancelAction() {
  ButtonResult = 1;
  close();
}
