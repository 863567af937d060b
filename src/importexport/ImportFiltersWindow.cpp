/*
 * Shows the stored import filters in a three-column list and lets the user add, edit, delete and
 * train them. A row carries its filter's id as its tag, and Edit and Delete work from those tags,
 * not from row positions. The window keeps no copy of the filters: after a change the list is
 * emptied and read again from the open database. Open gives the record bar's buttons new captions,
 * so here RecordAction means Add, AddMoreAction means Edit and CancelAction means Delete. The
 * editor is reached through the item window opener that the last function registers.
 */
#include "importexport/ImportFiltersWindow.h"

#include "app/App.h"
#include "core/strings/Strings.h"
#include "data/CWDatabase.h"
#include "data/CWDatabaseException.h"
#include "importexport/ImportFilterTrainerWindow.h"
#include "importexport/ImportFilterWindow.h"
#include "importexport/ImportFilters.h"
#include "platform/prompts/Prompts.h"
#include "ui/DateTexts.h"
#include "ui/ItemWindows.h"
#include "ui/ListUtilities.h"
#include "ui/WindowOpeners.h"
#include "ui/WindowOpening.h"
#include "ui/controls/ButtonBars.h"
#include "ui/controls/CaptionControls.h"
#include "ui/controls/CustomListBox.h"
#include "ui/controls/PushButtonDots.h"

ImportFiltersWindow::ImportFiltersWindow(QWidget* parent) : HighContrastFriendlyWindow(parent) {
  setObjectName(QStringLiteral("ImportFiltersWindow"));
  setWindowTitle(Strings::kImportFilters());
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);
  setFixedSize(575, 413);

  ImportFilterList = new CustomListBox(this);
  ImportFilterList->setObjectName(QStringLiteral("ImportFilterList"));
  ImportFilterList->setGeometry(20, 14, 535, 345);
  ImportFilterList->ColumnCount(3);
  ImportFilterList->HasHeader(true);
  ImportFilterList->Heading(0, Strings::kSearchText());
  ImportFilterList->Heading(1, Strings::kCategory());
  ImportFilterList->Heading(2, Strings::kPayee());
  ImportFilterList->ColumnsResizable(false);
  ImportFilterList->ScrollBarVertical(true);
  ImportFilterList->ScrollBarHorizontal(false);
  ImportFilterList->HasBorder(true);
  // Delete takes all the selected rows, while Edit opens the one filter that ListIndex names.
  ImportFilterList->RowSelectionType(Platform::ListBox::SelectionMultiple);
  // A double click presses the Edit button, so both take the same path with the same selection
  // check. The lambda reads RecordButtonsContainer1 when it runs, which is why it can be set here,
  // before that member is assigned further down.
  ImportFilterList->onDoubleClick = [this] { RecordButtonsContainer1->AddMoreButton()->click(); };

  HelpButton = new CustomHelpButton(this);
  HelpButton->setObjectName(QStringLiteral("HelpButton"));
  HelpButton->setToolTip(Strings::kHelp());
  HelpButton->setGeometry(20, 373, 34, 20);
  TrainButton = new PushButtonDots(Strings::kTrain(), this);
  TrainButton->setObjectName(QStringLiteral("TrainButton"));
  TrainButton->setGeometry(57, 371, 125, 22);
  TrainButton->setAutoDefault(false);
  RecordButtonsContainer1 = new RecordButtonsContainer(this);
  RecordButtonsContainer1->setObjectName(QStringLiteral("RecordButtonsContainer1"));
  RecordButtonsContainer1->setGeometry(205, 366, 350, 32);

  // The bar reads Edit, Delete, Add from left to right; the keyboard follows the eye.
  setTabOrder(ImportFilterList, TrainButton);
  setTabOrder(TrainButton, HelpButton->HelpButton());
  setTabOrder(HelpButton->HelpButton(), RecordButtonsContainer1->AddMoreButton());
  setTabOrder(RecordButtonsContainer1->AddMoreButton(), RecordButtonsContainer1->CancelButton());
  setTabOrder(RecordButtonsContainer1->CancelButton(), RecordButtonsContainer1->RecordButton());

  connect(RecordButtonsContainer1, &RecordButtonsContainer::RecordAction, this,
          [this] { RecordButtonsContainer1_RecordAction(); });
  connect(RecordButtonsContainer1, &RecordButtonsContainer::AddMoreAction, this,
          [this] { RecordButtonsContainer1_AddMoreAction(); });
  connect(RecordButtonsContainer1, &RecordButtonsContainer::CancelAction, this,
          [this] { RecordButtonsContainer1_CancelAction(); });
  connect(TrainButton, &QPushButton::clicked, this, [this] { TrainButton_Action(); });
  connect(HelpButton, &CustomHelpButton::Action, this,
          [] { app().OpenHelpManual(ImportExport::kImportFiltersHelpPage); });
}

void ImportFiltersWindow::Open() {
  RecordButtonsContainer1->RecordButton()->setText(UI::SmartTitleCase(Strings::kAdd()));
  RecordButtonsContainer1->AddMoreButton()->setText(UI::SmartTitleCase(Strings::kEdit()));
  RecordButtonsContainer1->CancelButton()->setText(UI::SmartTitleCase(Strings::kDelete()));
  // In a Qt dialog an autoDefault button becomes the default once it has the focus. With both
  // properties off, Return stays with Add and does not start an edit or a deletion by default.
  for (CustomPushButton* b :
       {RecordButtonsContainer1->AddMoreButton(), RecordButtonsContainer1->CancelButton()}) {
    b->setDefault(false);
    b->setAutoDefault(false);
  }
  RecordButtonsContainer1->RecordButton()->setDefault(true);
  PopulateImportFilterList();
}

void ImportFiltersWindow::PopulateImportFilterList() {
  ImportFilterList->DeleteAllRows();
  // The rows are gone by now, so without an open database the list stays empty and does not show
  // filters of a file that has been closed.
  Data::CWDatabase* db = app().MainDatabase.get();
  if (!db) return;
  for (const ImportExport::ImportFilterListRow& row : ImportExport::ListImportFilters(*db)) {
    ImportFilterList->AddRow({row.filter.searchText, row.categoryName, row.payeeName});
    // LastIndex is the row just added, so the tag has to be set before another AddRow. Without it
    // Edit, Delete and SelectFilter could not find the row's filter.
    ImportFilterList->RowTag(ImportFilterList->LastIndex(), row.filter.id);
  }
  ImportFilterList->ListIndex(-1);
}

// Walks the rows until a tag equals the id. An id that is not in the list leaves no row selected;
// the list has to be filled before the call.
void ImportFiltersWindow::SelectFilter(qint64 id) {
  for (int row = 0; row < ImportFilterList->RowCount(); ++row) {
    if (ImportFilterList->RowTag(row).toLongLong() == id) {
      ImportFilterList->ListIndex(row);
      return;
    }
  }
  ImportFilterList->ListIndex(-1);
}

// The opener is found by the request's kind, with the id passed as text. An answer of 1 ends the
// method with the list and its selection untouched; after another answer the list is read again
// and the row looked up by id, since a refill drops the selection.
void ImportFiltersWindow::OpenImportFilter(qint64 id) {
  UI::ItemWindowRequest request;
  request.itemId = QString::number(id);
  request.kind = UI::ItemKind::ImportFilter;
  if (UI::OpenItemWindow(request) == 1) return;
  Data::CWDatabase* db = app().MainDatabase.get();
  if (!db) return;
  // The request still says -1 for a new filter, so its id comes from the row last inserted in the
  // database. It is asked for straight after the editor, before another insert could take its
  // place.
  if (id == -1) id = db->LastRowID();
  PopulateImportFilterList();
  SelectFilter(id);
}

void ImportFiltersWindow::RecordButtonsContainer1_RecordAction() {
  OpenImportFilter(-1);
  PopulateImportFilterList();
}

void ImportFiltersWindow::RecordButtonsContainer1_AddMoreAction() {
  if (!UI::CheckSelected(*ImportFilterList)) return;
  OpenImportFilter(ImportFilterList->RowTag(ImportFilterList->ListIndex()).toLongLong());
}

// The ids are collected from the selected rows first and then deleted in one call. With rows
// tagged 4, 7 and 9 selected, the list passed on is 4, 7, 9, and a failure on one of them leaves
// all three stored.
void ImportFiltersWindow::RecordButtonsContainer1_CancelAction() {
  if (!UI::CheckSelected(*ImportFilterList)) return;
  if (!Platform::yesNo(Strings::kAreYouSureYouWantToDelete(), {}, true,
                       Platform::MessageIcon::Information))
    return;
  Data::CWDatabase* db = app().MainDatabase.get();
  if (!db) return;
  QList<qint64> ids;
  for (int row = 0; row < ImportFilterList->RowCount(); ++row)
    if (ImportFilterList->Selected(row)) ids << ImportFilterList->RowTag(row).toLongLong();
  try {
    ImportExport::DeleteImportFilters(*db, ids);
  } catch (const Data::CWDatabaseException&) {
    return;  // shown and rolled back; the list still shows what the file holds
  }
  PopulateImportFilterList();
}

void ImportFiltersWindow::TrainButton_Action() {
  // The trainer lives on the stack, so this rests on OpenWindow returning only after the window
  // has closed. The list is read again whatever the answer, as a run may have added filters.
  ImportFilterTrainerWindow trainer;
  UI::OpenWindow(&trainer, true, false, this);
  PopulateImportFilterList();
}

namespace ImportExport {

// Has to run before the filters list is asked for by name or OpenImportFilter asks for the editor,
// because both are looked up among the openers registered here.
void InstallImportFilterWindows() {
  UI::windowOpeners().Register<UI::MakeWindow>(
      QStringLiteral("ImportFiltersWindow"), []() -> QWidget* { return new ImportFiltersWindow; });
  UI::RegisterItemWindowOpener(UI::ItemKind::ImportFilter, [](const UI::ItemWindowRequest& r) {
    // The id comes back from its text: "-1" gives -1, a new filter, and "12" gives filter 12. Text
    // that is no number would give 0. The editor's result is handed back to OpenImportFilter,
    // which compares it with 1.
    ImportFilterWindow editor(r.itemId.toLongLong());
    return UI::OpenWindow(&editor, true, true, nullptr);
  });
}

}  // namespace ImportExport
