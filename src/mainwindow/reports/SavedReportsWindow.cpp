/*
 * Lists the saved reports of the open database and lets the user rename, delete or mark them as
 * favourites. Opening captions the two buttons and fills the list, and the rows carry the report
 * IDs as tags, which the later statements use to find their record. A rename or deletion changes
 * the database first and then refills the list from it. The marks live only in the list's check
 * boxes until closeEvent has Event_Close store them.
 */
#include "mainwindow/reports/SavedReportsWindow.h"

#include <QCloseEvent>

#include "app/App.h"
#include "core/strings/Strings.h"
#include "data/CWDatabase.h"
#include "data/CWDatabaseException.h"
#include "mainwindow/reports/SaveReportWindow.h"
#include "platform/prompts/Prompts.h"
#include "platform/sqlite/RecordSet.h"
#include "ui/DateTexts.h"
#include "ui/ListUtilities.h"
#include "ui/WindowOpening.h"
#include "ui/WindowRoom.h"
#include "ui/controls/ButtonBars.h"
#include "ui/controls/CustomListBox.h"

SavedReportsWindow::SavedReportsWindow(QWidget* parent) : ButtonResultWindow(parent) {
  setObjectName(QStringLiteral("SavedReportsWindow"));
  setWindowTitle(Strings::kSavedReports());
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);
  setMinimumSize(400, 400);
  resize(427, 400);
  ItemList = new CustomListBox(this);
  ItemList->setObjectName(QStringLiteral("ItemList"));
  ItemList->ColumnCount(2);
  ItemList->HasHeader(true);
  ItemList->Heading(0, Strings::kName());
  ItemList->Heading(1, Strings::kFavorite());
  ItemList->RowSelectionType(Platform::ListBox::SelectionSingle);
  ItemList->RequiresSelection(false);
  ItemList->ScrollBarVertical(true);
  OKCancelButtonsContainer1 = new OKCancelButtonsContainer(this);
  OKCancelButtonsContainer1->setObjectName(QStringLiteral("OKCancelButtonsContainer1"));
  // Plain buttons: Return must not rename, nor Escape delete.
  OKCancelButtonsContainer1->OKButton()->setDefault(false);
  OKCancelButtonsContainer1->OKButton()->setAutoDefault(false);
  OKCancelButtonsContainer1->CancelButton()->setCancel(false);
  setTabOrder(ItemList, OKCancelButtonsContainer1->OKButton());
  ItemList->onDoubleClick = [this] { ItemList_DoubleClick(); };
  connect(OKCancelButtonsContainer1, &OKCancelButtonsContainer::OKAction, this,
          &SavedReportsWindow::OKCancelButtonsContainer1_OKAction);
  connect(OKCancelButtonsContainer1, &OKCancelButtonsContainer::CancelAction, this,
          &SavedReportsWindow::OKCancelButtonsContainer1_CancelAction);
}

void SavedReportsWindow::resizeEvent(QResizeEvent* event) {
  ButtonResultWindow::resizeEvent(event);
  // At the starting size of 427 by 400 the list takes 405 by 333 and ends at y 345; the buttons
  // start at y 357, which leaves a gap of 12 between them.
  ItemList->setGeometry(11, 12, width() - 22, height() - 67);
  OKCancelButtonsContainer1->setGeometry(width() - 231, height() - 43, 221, 32);
}

void SavedReportsWindow::showEvent(QShowEvent* event) {
  ButtonResultWindow::showEvent(event);
  // Long names whole while the screen has room, about the centre it opened at.
  if (mShown) return;
  // A window hidden and shown again gets another show event; the flag limits the widening to the
  // first, so a width the user sets later is kept.
  mShown = true;
  mWidthSet = width();
  UI::WidenForColumns(*this, *ItemList, mWidthSet);
}

// The container's OK and Cancel buttons serve as Edit and Delete here, so CancelAction means
// deleting and does not close the window.
void SavedReportsWindow::Open() {
  OKCancelButtonsContainer1->OKButton()->setText(UI::SmartTitleCase(Strings::kEdit()));
  OKCancelButtonsContainer1->CancelButton()->setText(UI::SmartTitleCase(Strings::kDelete()));
  PopulateList();
}

// The old rows go first, so with no database or no result the list is left empty rather than
// stale.
void SavedReportsWindow::PopulateList() {
  ItemList->DeleteAllRows();
  ItemList->ColumnType(1, Platform::ListBox::TypeCheckBox);
  ItemList->ColumnWidths(QStringLiteral("*,60"));
  if (!app().MainDatabase) return;
  auto rs = app().MainDatabase->SQLSelect(
      QStringLiteral("SELECT ID, Name, Favorite FROM SavedReports ORDER BY UPPER(Name)"));
  if (!rs) return;
  for (; !rs->AfterLastRow(); rs->MoveNext()) {
    ItemList->AddRow(rs->Field(QStringLiteral("Name")).StringValue());
    const int row = ItemList->LastIndex();
    // The ID identifies the report from here on, so two reports with the same name stay distinct.
    ItemList->RowTag(row, rs->Field(QStringLiteral("ID")).IntegerValue());
    ItemList->CellCheck(row, 1, rs->Field(QStringLiteral("Favorite")).BooleanValue());
  }
  ItemList->ListIndex(-1);
}

// Gives -1 when no row is selected; both button handlers check the selection before they call it.
qint64 SavedReportsWindow::selectedId() const {
  const int row = ItemList->ListIndex();
  return row < 0 ? -1 : ItemList->RowTag(row).toLongLong();
}

// Goes through the button, so a double-click takes the same path as Edit, selection check
// included.
void SavedReportsWindow::ItemList_DoubleClick() { OKCancelButtonsContainer1->OKButton()->click(); }

void SavedReportsWindow::OKCancelButtonsContainer1_OKAction() {
  if (!UI::CheckSelected(*ItemList)) return;
  // Taken before the rename window opens, so the update goes to the report that was selected at
  // that moment.
  const qint64 id = selectedId();
  SaveReportWindow rename(this);
  rename.Name(ItemList->Cell(ItemList->ListIndex(), 0));
  rename.IsEdit = true;
  rename.NameField->setFocus();
  if (UI::OpenWindow(&rename, true, false, nullptr) != 0 || rename.ButtonResult != 0) return;
  Data::CWDatabase& db = *app().MainDatabase;
  db.SQLExecuteSafe(QStringLiteral("UPDATE SavedReports SET Name = ? WHERE ID = ?"),
                    {rename.Name(), id}, Data::CommitFlag::Yes);
  // Reading again moves the renamed report to its new alphabetical place: "Zebra" renamed "apple"
  // goes ahead of "Bills", since the order ignores case.
  PopulateList();
}

void SavedReportsWindow::OKCancelButtonsContainer1_CancelAction() {
  if (!UI::CheckSelected(*ItemList)) return;
  if (!Platform::yesNo(Strings::kAreYouSureYouWantToDelete(), {}, true,
                       Platform::MessageIcon::Information))
    return;
  try {
    app().MainDatabase->SQLExecuteSafe(QStringLiteral("DELETE FROM SavedReports WHERE ID = ?"),
                                       {selectedId()}, Data::CommitFlag::Yes);
  } catch (const Data::CWDatabaseException&) {
    return;  // already shown
  }
  PopulateList();
}

void SavedReportsWindow::closeEvent(QCloseEvent* event) {
  if (!mFavouritesWritten) {
    // Set before the write, so a further close event does not write again, even when the first
    // attempt threw.
    mFavouritesWritten = true;
    try {
      Event_Close();
    } catch (const Data::CWDatabaseException&) {
      // Shown by the wrapper and rolled back: the marks stay as they were stored.
    }
  }
  ButtonResultWindow::closeEvent(event);
}

void SavedReportsWindow::Event_Close() {
  if (!app().MainDatabase || ItemList->RowCount() == 0) return;
  Data::CWDatabase& db = *app().MainDatabase;
  // Every mark in one change: a failed write rolls back the others instead of leaving a
  // transaction open for whatever writes next.
  Data::Transaction transaction(db);
  // Rows are written whether or not their mark changed; CommitFlag::No leaves the commit to the
  // transaction, so three rows make three updates and one commit.
  for (int row = 0; row < ItemList->RowCount(); ++row)
    db.SQLExecuteSafe(QStringLiteral("UPDATE SavedReports SET Favorite = ? WHERE ID = ?"),
                      {ItemList->CellCheck(row, 1) ? QStringLiteral("1") : QStringLiteral("0"),
                       ItemList->RowTag(row).toLongLong()},
                      Data::CommitFlag::No);
  transaction.commit();
}
