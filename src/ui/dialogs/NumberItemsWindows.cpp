// The check-number presets' manager window and add dialog over the settings row's
// NumberItems column.
#include "ui/dialogs/NumberItemsWindows.h"

#include <QCloseEvent>
#include <QLineEdit>

#include "core/strings/Strings.h"
#include "data/CWDatabase.h"
#include "data/CWDatabaseException.h"
#include "platform/prompts/Prompts.h"
#include "ui/AppShell.h"
#include "ui/DateTexts.h"
#include "ui/ListUtilities.h"
#include "ui/WindowOpening.h"
#include "ui/controls/ButtonBars.h"
#include "ui/controls/CustomListBox.h"
#include "ui/dialogs/NumberItemsList.h"

namespace {

const QString kSelectNumberItems =
    QStringLiteral("SELECT NumberItems FROM Hollenmark WHERE ID = '1'");

// Keeps the record set together with the text read from it, so that a later write edits the very
// row the text came from.
struct StoredItems {
  Data::RecordSetPtr rs;
  QString text;
};

// The settings row and its stored presets; throws Data::CWDatabaseException after reporting.
StoredItems readStoredItems(Data::CWDatabase& db) {
  StoredItems stored;
  stored.rs = db.SQLSelectSafe(kSelectNumberItems);
  // Without a row the text stays empty, which reads as no presets.
  if (stored.rs && !stored.rs->AfterLastRow())
    stored.text = stored.rs->Field(QStringLiteral("NumberItems")).StringValue();
  return stored;
}

// The column is replaced as a whole, so the text must hold every preset that is to remain, not
// just the changed one. The edit is opened before the field is set, and the update then stores it.
void writeStoredItems(StoredItems& stored, Data::CWDatabase& db, const QString& text) {
  Data::EditSafe(*stored.rs, db);
  stored.rs->Field(QStringLiteral("NumberItems")).setStringValue(text);
  Data::UpdateSafe(*stored.rs, db, true);
}

}  // namespace

// Defined here because it needs the database, which keeps the other functions of this namespace
// free of it. Nothing is caught, so the caller must handle the exception.
QStringList NumberItemsList::storedPresets(Data::CWDatabase& db) {
  return presetsToShow(readStoredItems(db).text);
}

// ---- NumberItemsManagerWindow ----------------------------------------------------------------

NumberItemsManagerWindow::NumberItemsManagerWindow(QWidget* parent)
    : HighContrastFriendlyWindow(parent) {
  setWindowTitle(Strings::kNumberItems());
  // The close box is named because the two buttons serve as Add and Delete and neither closes the
  // window.
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);
  setFixedSize(432, 209);

  ItemList = new CustomListBox(this);
  ItemList->setObjectName(QStringLiteral("ItemList"));
  ItemList->setGeometry(20, 14, 386, 141);
  ItemList->ColumnCount(1);
  ItemList->HasHeader(false);
  ItemList->ScrollBarVertical(true);
  ItemList->HasBorder(true);
  ItemList->RowSelectionType(Platform::ListBox::SelectionSingle);

  OKCancelButtonsContainer1 = new OKCancelButtonsContainer(this);
  OKCancelButtonsContainer1->setObjectName(QStringLiteral("OKCancelButtonsContainer1"));
  OKCancelButtonsContainer1->move(185, 167);

  setTabOrder(ItemList, OKCancelButtonsContainer1->OKButton());
  setTabOrder(OKCancelButtonsContainer1->OKButton(), OKCancelButtonsContainer1->CancelButton());
  connect(OKCancelButtonsContainer1, &OKCancelButtonsContainer::OKAction, this,
          &NumberItemsManagerWindow::OKCancelButtonsContainer1_OKAction);
  connect(OKCancelButtonsContainer1, &OKCancelButtonsContainer::CancelAction, this,
          &NumberItemsManagerWindow::OKCancelButtonsContainer1_CancelAction);
}

void NumberItemsManagerWindow::Open() {
  OKCancelButtonsContainer1->OKButton()->setText(UI::SmartTitleCase(Strings::kAdd()));
  OKCancelButtonsContainer1->CancelButton()->setText(UI::SmartTitleCase(Strings::kDelete()));
  PopulateItems();
}

void NumberItemsManagerWindow::PopulateItems() {
  // The rows are cleared before the database is looked up, so with no data file open the list is
  // empty and does not show presets from before.
  ItemList->DeleteAllRows();
  Data::CWDatabase* db = UI::shell().MainDatabase();
  if (!db) return;
  for (const QString& preset : NumberItemsList::presetsToShow(readStoredItems(*db).text))
    ItemList->AddRow(preset);
}

void NumberItemsManagerWindow::OKCancelButtonsContainer1_OKAction() {
  NumberItemWindow dialog;
  // A result of 0 means the dialog has already stored the preset, so only the list needs
  // refilling. Reading it all again also puts the new preset in its sorted place.
  if (UI::OpenWindow(&dialog, true, false, this) == 0) PopulateItems();
}

void NumberItemsManagerWindow::OKCancelButtonsContainer1_CancelAction() {
  // Selection, question and database are checked in this order, and a failure at any of them
  // returns with the stored presets unchanged.
  if (!UI::CheckSelected(*ItemList)) return;
  if (!Platform::yesNo(Strings::kAreYouSureYouWantToDelete())) return;
  Data::CWDatabase* db = UI::shell().MainDatabase();
  if (!db) return;
  try {
    // The text is read again just before the change, so the removal starts from what the column
    // holds now and the remaining presets keep their stored order.
    StoredItems stored = readStoredItems(*db);
    // The preset is found by its text, not its row number, because the list is sorted and the
    // column is not: with "POS\nATM\n" stored, ATM is shown in row 0 but is the second stored
    // line.
    const QString selected = ItemList->Cell(ItemList->ListIndex(), 0);
    writeStoredItems(stored, *db, NumberItemsList::withPresetRemoved(stored.text, selected));
    PopulateItems();
  } catch (const Data::CWDatabaseException&) {
    // Already reported; the list stays as it was.
  }
}

// ---- NumberItemWindow -------------------------------------------------------------------------

NumberItemWindow::NumberItemWindow(QWidget* parent) : ButtonResultWindow(parent) {
  setWindowTitle(Strings::kAdd());
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  setFixedSize(375, 112);

  ItemField = new QLineEdit(this);
  ItemField->setObjectName(QStringLiteral("ItemField"));
  ItemField->setGeometry(127, 12, 228, 22);

  OKCancelButtonsContainer1 = new OKCancelButtonsContainer(this);
  OKCancelButtonsContainer1->setObjectName(QStringLiteral("OKCancelButtonsContainer1"));
  OKCancelButtonsContainer1->move(134, 60);

  setTabOrder(ItemField, OKCancelButtonsContainer1->OKButton());
  setTabOrder(OKCancelButtonsContainer1->OKButton(), OKCancelButtonsContainer1->CancelButton());
  // textChanged also fires when code sets the text, not only when the user types; Open clears the
  // flag for that reason.
  connect(ItemField, &QLineEdit::textChanged, this, &NumberItemWindow::ItemField_TextChange);
  connect(OKCancelButtonsContainer1, &OKCancelButtonsContainer::OKAction, this,
          &NumberItemWindow::OKCancelButtonsContainer1_OKAction);
  connect(OKCancelButtonsContainer1, &OKCancelButtonsContainer::CancelAction, this,
          &NumberItemWindow::OKCancelButtonsContainer1_CancelAction);
}

void NumberItemWindow::Open() {
  OKCancelButtonsContainer1->OKButton()->setText(UI::SmartTitleCase(Strings::kSave()));
  // Text put into the field before opening has already set the flag. Clearing it here makes only
  // later edits count as unsaved.
  mChanged = false;
  OKCancelButtonsContainer1->CancelButton()->setCancel(true);
}

void NumberItemWindow::refuse(const QString& message) {
  Platform::msgBox(message);
  ItemField->setFocus(Qt::OtherFocusReason);
}

void NumberItemWindow::OKCancelButtonsContainer1_OKAction() {
  mItem = ItemField->text().trimmed();
  // Blank entries must be stopped before the duplicate check: a stored text that ends in a line
  // end has an empty last piece, which a blank entry would match.
  if (mItem.isEmpty()) {
    refuse(Strings::kFieldCantBeBlank().arg(Strings::kNumber()));
    return;
  }
  Data::CWDatabase* db = UI::shell().MainDatabase();
  if (!db) return;
  try {
    StoredItems stored = readStoredItems(*db);
    // The check runs on the text just read, and the same record set is then written. With "ATM"
    // stored, "atm" is refused; a new entry is stored in the letter case it was typed in.
    if (NumberItemsList::containsPreset(stored.text, mItem)) {
      refuse(Strings::kItemAlreadyExists());
      return;
    }
    writeStoredItems(stored, *db, NumberItemsList::withPresetAdded(stored.text, mItem));
  } catch (const Data::CWDatabaseException&) {
    return;  // already reported; the dialog stays open
  }
  // This must be 0 before close(), or Event_CancelClose would ask about abandoning the text that
  // was just saved.
  ButtonResult = 0;
  close();
}

bool NumberItemWindow::Event_CancelClose() {
  // True keeps the window open, so the answer is inverted: Yes to cancelling gives false and lets
  // the close go on. The flag records that an edit took place, not that the text differs, so
  // typing something and erasing it still brings the question.
  if (ButtonResult != 0 && mChanged) return !Platform::yesNo(Strings::kAreYouSureYouWantToCancel());
  return false;
}
