/*
 * Edits one import filter in a form that holds copies of the stored values. The constructor reads
 * the row and builds the controls; Open() fills the two lists and only then can select the rows
 * for the stored ids. Saving goes the other way: texts are checked, turned into ids and written
 * through SaveImportFilter(). An ID of -1 marks a new filter throughout and decides both the
 * window title and whether a row is inserted or updated.
 */
#include "importexport/ImportFilterWindow.h"

#include <QLineEdit>

#include "app/App.h"
#include "core/strings/Strings.h"
#include "data/CWDatabase.h"
#include "data/CWDatabaseException.h"
#include "importexport/ImportFilters.h"
#include "platform/prompts/Prompts.h"
#include "ui/Choosers.h"
#include "ui/ComboSelection.h"
#include "ui/DateTexts.h"
#include "ui/controls/ButtonBars.h"
#include "ui/controls/CaptionControls.h"
#include "ui/controls/CustomComboBox.h"
#include "ui/controls/Labels.h"

namespace {

// Without a database the window still gets a row with its id and otherwise default values; the
// save handler then returns without doing anything. Exceptions from the read are not caught here.
ImportExport::ImportFilterRow loaded(qint64 id) {
  Data::CWDatabase* db = app().MainDatabase.get();
  if (!db) {
    ImportExport::ImportFilterRow row;
    row.id = id;
    return row;
  }
  return ImportExport::LoadImportFilter(*db, id);
}
}  // namespace

ImportFilterWindow::ImportFilterWindow(qint64 filterId, QWidget* parent)
    : HighContrastFriendlyWindow(parent) {
  const ImportExport::ImportFilterRow row = loaded(filterId);
  ID = filterId;
  SearchText = row.searchText;
  CategoryID = row.categoryId;
  PayeeID = row.payeeId;

  setObjectName(QStringLiteral("ImportFilterWindow"));
  setWindowTitle(Strings::kImportFilters());
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);
  setFixedSize(554, 236);

  Label1 = new ColonLabel(UI::SmartTitleCase(Strings::kSearchText()), this);
  Label1->setObjectName(QStringLiteral("Label1"));
  Label1->setGeometry(20, 14, 518, 20);
  SearchTextField = new QLineEdit(this);
  SearchTextField->setObjectName(QStringLiteral("SearchTextField"));
  SearchTextField->setGeometry(20, 38, 518, 22);
  Label4 = new ColonLabel(UI::SmartTitleCase(Strings::kSet()) + QLatin1Char(' ') +
                              UI::SmartTitleCase(Strings::kCategory()),
                          this);
  Label4->setObjectName(QStringLiteral("Label4"));
  Label4->setGeometry(20, 71, 518, 20);
  CategoryCombo = new CategoryComboBox(this);
  CategoryCombo->setObjectName(QStringLiteral("CategoryCombo"));
  CategoryCombo->setGeometry(20, 95, 518, 20);
  CategoryCombo->ACListbox_MaxRows = 3;
  Label3 = new ColonLabel(UI::SmartTitleCase(Strings::kSet()) + QLatin1Char(' ') +
                              UI::SmartTitleCase(Strings::kPayee()),
                          this);
  Label3->setObjectName(QStringLiteral("Label3"));
  Label3->setGeometry(20, 130, 518, 20);
  PayeeCombo = new CustomComboBox(this);
  PayeeCombo->setObjectName(QStringLiteral("PayeeCombo"));
  PayeeCombo->setGeometry(20, 154, 518, 20);
  PayeeCombo->ACListbox_MaxRows = 2;
  Label1->setBuddy(SearchTextField);
  Label4->setBuddy(CategoryCombo);
  Label3->setBuddy(PayeeCombo);
  HelpButton = new CustomHelpButton(this);
  HelpButton->setObjectName(QStringLiteral("HelpButton"));
  HelpButton->setToolTip(Strings::kHelp());
  HelpButton->setGeometry(20, 194, 34, 20);
  OKCancelButtonsContainer1 = new OKCancelButtonsContainer(this);
  OKCancelButtonsContainer1->setObjectName(QStringLiteral("OKCancelButtonsContainer1"));
  OKCancelButtonsContainer1->setGeometry(317, 189, 221, 32);
  OKCancelButtonsContainer1->OKButton()->setDefault(true);
  OKCancelButtonsContainer1->CancelButton()->setAutoDefault(false);

  // Each call puts its second widget after its first, so the chain has to be written from front to
  // back; reordered lines could give another Tab sequence.
  setTabOrder(SearchTextField, CategoryCombo);
  setTabOrder(CategoryCombo, PayeeCombo);
  setTabOrder(PayeeCombo, HelpButton->HelpButton());
  setTabOrder(HelpButton->HelpButton(), OKCancelButtonsContainer1->CancelButton());
  setTabOrder(OKCancelButtonsContainer1->CancelButton(), OKCancelButtonsContainer1->OKButton());

  connect(OKCancelButtonsContainer1, &OKCancelButtonsContainer::OKAction, this,
          [this] { OKCancelButtonsContainer1_OKAction(); });
  connect(OKCancelButtonsContainer1, &OKCancelButtonsContainer::CancelAction, this,
          [this] { close(); });
  connect(HelpButton, &CustomHelpButton::Action, this,
          [] { app().OpenHelpManual(ImportExport::kImportFiltersHelpPage); });
}

void ImportFilterWindow::Open() {
  OKCancelButtonsContainer1->OKButton()->setText(UI::SmartTitleCase(Strings::kSave()));
  // Accounts as transfer targets (open ones, investments too), then every category.
  UI::PopulateCategoryPopup(CategoryCombo, true, nullptr, false, true, true, false);
  UI::PopulatePayeePopup(PayeeCombo, nullptr, false, PayeeID);
  // A new filter starts with no row selected and both texts emptied, so a default left from
  // filling the lists cannot be saved by accident.
  if (ID == -1) {
    CategoryCombo->setCurrentIndex(-1);
    PayeeCombo->setCurrentIndex(-1);
    CategoryCombo->SetText(QString());
    PayeeCombo->SetText(QString());
    // The word is put before the title the constructor set, so this relies on Open() running once
    // per window; a second run would add it again.
    setWindowTitle(Strings::kAdd() + QLatin1Char(' ') + windowTitle());
    return;
  }
  CategoryCombo->setCurrentIndex(int(UI::GetPopupRowFromTag(CategoryCombo, CategoryID)));
  PayeeCombo->setCurrentIndex(int(UI::GetPopupRowFromTag(PayeeCombo, PayeeID)));
  // When the stored id led to no row, the field is left blank instead of showing some leftover
  // text, and Present() then demands an entry at saving.
  if (CategoryCombo->currentIndex() < 0) CategoryCombo->SetText(QString());
  if (PayeeCombo->currentIndex() < 0) PayeeCombo->SetText(QString());
  SearchTextField->setText(SearchText);
  setWindowTitle(Strings::kEdit() + QLatin1Char(' ') + windowTitle());
}

// Spaces alone count as blank. The focus is set after the message has been shown, so the user
// lands in the field that needs an entry.
bool ImportFilterWindow::Present(const QString& text, const QString& field, QWidget* focus) {
  if (!text.trimmed().isEmpty()) return true;
  Platform::msgBox(Strings::kFieldCantBeBlank().arg(field));
  focus->setFocus(Qt::OtherFocusReason);
  return false;
}

void ImportFilterWindow::OKCancelButtonsContainer1_OKAction() {
  Data::CWDatabase* db = app().MainDatabase.get();
  if (!db) return;
  // The first blank field ends the chain, so the user gets one message at a time, in the order of
  // the fields.
  if (!Present(SearchTextField->text(), Strings::kSearchText(), SearchTextField) ||
      !Present(CategoryCombo->Text(), Strings::kCategory(), CategoryCombo) ||
      !Present(PayeeCombo->Text(), Strings::kPayee(), PayeeCombo))
    return;
  UI::EnsureComboSelection(CategoryCombo);
  // The category is settled before the payee, so a refused category returns before a new payee has
  // been added to the database.
  if (!UI::ValidateCategoryCombo(CategoryCombo, true)) return;
  UI::EnsureComboSelection(PayeeCombo);
  // No selected row means the typed name is not in the list, and it becomes a new payee. An answer
  // of -1 leaves the window open with nothing saved.
  if (PayeeCombo->currentIndex() < 0) {
    const QString name = PayeeCombo->Text().trimmed();
    const qint64 payee = db->AddPayeeToDB(name, true);
    if (payee == -1) return;
    PayeeCombo->setCurrentIndex(-1);
    // The new payee becomes a row of the list so that currentData() below yields its id, and a
    // retry after a failed save starts from a selected row. Selecting count() - 1 relies on the
    // row being added at the end.
    UtilModule::AddRow(PayeeCombo, name, payee);
    PayeeCombo->setCurrentIndex(PayeeCombo->count() - 1);
  }
  ImportExport::ImportFilterRow row;
  row.id = ID;
  // The text goes on as typed; SaveImportFilter() trims it.
  row.searchText = SearchTextField->text();
  row.categoryId = CategoryCombo->currentData().toLongLong();
  row.payeeId = PayeeCombo->currentData().toLongLong();
  try {
    ImportExport::SaveImportFilter(*db, row);
  } catch (const Data::CWDatabaseException&) {
    return;  // shown by the wrapper; the entries stay for another try
  }
  close();
}
