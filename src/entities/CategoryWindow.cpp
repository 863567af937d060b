// The category editor: layout, filling, the kind rule, checks and the save.
#include "entities/CategoryWindow.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>

#include "app/App.h"
#include "core/strings/Strings.h"
#include "data/CWDatabase.h"
#include "entities/CategoryRecord.h"
#include "platform/anchors/AnchorLayout.h"
#include "platform/prompts/Prompts.h"
#include "ui/AppShell.h"
#include "ui/ButtonKeys.h"
#include "ui/Choosers.h"
#include "ui/DateTexts.h"
#include "ui/controls/ButtonBars.h"
#include "ui/controls/CaptionControls.h"
#include "ui/controls/Labels.h"
#include "ui/controls/SafePopupMenu.h"

namespace Entities {

namespace {

// Builds the category form, fills it from a stored category or a proposed name, and turns its
// fields into a CategoryDraft for the checks and the save. PopulateFields fills the form once it
// is built; RecordAction validates, saves and finishes. A proposed parent that does not exist yet
// becomes an extra row of the parent list, remembered in mNewParentRow, mNewParentBase and
// mNewParents, and is written only by RecordAction. In the same way mUnlistedCode carries a stored
// aggregator code that the popup lacks from the filling to the save. The open database is asked
// for anew where it is needed and may be null.
Data::CWDatabase* database() { return UI::shell().MainDatabase(); }

ColonLabel* label(QWidget* parent, const QString& name, const QString& text) {
  auto* l = new ColonLabel(text, parent);
  l->setObjectName(name);
  l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  return l;
}

}  // namespace

CategoryWindow::CategoryWindow(qint64 categoryId, const QString& initialName, QWidget* parent)
    : ItemEditorWindow(categoryId, parent), mInitialName(initialName) {
  setWindowTitle(Strings::kCategory());
  setFixedSize(638, 322);
  auto* layout = new Platform::AnchorLayout(this, QSize(638, 322));
  auto place = [layout](QWidget* w, int l, int t, int wd, int h) {
    layout->Place(w, QRect(l, t, wd, h), Platform::AnchorLT);
  };

  NameLabel = label(this, QStringLiteral("NameLabel"), Strings::kName());
  NameField = new QLineEdit(this);
  NameField->setObjectName(QStringLiteral("NameField"));
  ParentCategoryLabel =
      label(this, QStringLiteral("ParentCategoryLabel"), Strings::kParentCategory());
  ParentPopup = new SafePopupMenu(this);
  ParentPopup->setObjectName(QStringLiteral("ParentPopup"));
  TypeLabel = label(this, QStringLiteral("TypeLabel"), Strings::kType());
  ExpenseRadio = new QRadioButton(Strings::kExpense(), this);
  ExpenseRadio->setObjectName(QStringLiteral("ExpenseRadio"));
  // Set before the signals are connected, so this starting choice does not mark the form as
  // changed.
  ExpenseRadio->setChecked(true);
  IncomeRadio = new QRadioButton(Strings::kIncome(), this);
  IncomeRadio->setObjectName(QStringLiteral("IncomeRadio"));
  auto* kinds = new QButtonGroup(this);
  kinds->addButton(ExpenseRadio);
  kinds->addButton(IncomeRadio);
  TaxCheck = new QCheckBox(Strings::kTaxRelated(), this);
  TaxCheck->setObjectName(QStringLiteral("TaxCheck"));
  lblConnectCategory = label(this, QStringLiteral("lblConnectCategory"), {});
  lblConnectCategory->setWordWrap(true);
  popupConnectCategory = new SafePopupMenu(this);
  popupConnectCategory->setObjectName(QStringLiteral("popupConnectCategory"));
  ClosedCheck = new QCheckBox(Strings::kCategoryClosed(), this);
  ClosedCheck->setObjectName(QStringLiteral("ClosedCheck"));

  place(NameLabel, 20, 16, 160, 20);
  place(NameField, 192, 16, 422, 22);
  place(ParentCategoryLabel, 20, 48, 160, 20);
  place(ParentPopup, 192, 48, 422, 20);
  place(TypeLabel, 20, 80, 160, 20);
  place(ExpenseRadio, 192, 80, 120, 20);
  place(IncomeRadio, 192, 102, 120, 20);
  place(TaxCheck, 408, 102, 230, 20);
  place(lblConnectCategory, 7, 151, 173, 40);
  place(popupConnectCategory, 192, 151, 422, 20);
  place(ClosedCheck, 192, 207, 281, 20);
  place(HelpButton, 20, 275, 34, 20);
  place(RecordButtonsContainer1, 267, 270, 350, 32);
  RecordButtonsContainer1->RecordButton()->setText(Strings::kSave());

  QWidget* order[] = {NameField,
                      ParentPopup,
                      ExpenseRadio,
                      IncomeRadio,
                      TaxCheck,
                      popupConnectCategory,
                      ClosedCheck,
                      RecordButtonsContainer1->RecordButton(),
                      RecordButtonsContainer1->AddMoreButton(),
                      RecordButtonsContainer1->CancelButton()};
  // Links each control to the one before it, so the array's order is the order of the Tab key.
  for (size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);

  // The label's text replaces the colon its open step added.
  connect(lblConnectCategory, &ColonLabel::Open, this, [this] {
    lblConnectCategory->setText(QStringLiteral("Coinwick Connect ") + Strings::kCategory() +
                                QStringLiteral(" (") + Strings::kOptional() + QStringLiteral("):"));
  });
  // Filled before the index signal is connected below, so a row selected while the list is being
  // built does not count as a change. The code goes in as the row's data, which RecordAction reads
  // back.
  for (const AggregatorCategory& row : AggregatorCategories())
    UtilModule::AddRow(popupConnectCategory, QString::fromLatin1(row.caption), row.code);

  auto changed = [this] { MarkChanged(); };
  connect(NameField, &QLineEdit::textChanged, this, changed);
  // The two radio buttons exclude each other, so choosing income also toggles this one, and one
  // connection covers both.
  connect(ExpenseRadio, &QRadioButton::toggled, this, changed);
  connect(TaxCheck, &QCheckBox::toggled, this, changed);
  connect(ClosedCheck, &QCheckBox::toggled, this, changed);
  connect(popupConnectCategory, &QComboBox::currentIndexChanged, this, [this] {
    // Choosing a listed row replaces the stored code the list lacks; an index of -1 is no choice
    // and keeps it.
    if (popupConnectCategory->currentIndex() >= 0) mUnlistedCode.reset();
    MarkChanged();
  });
  connect(ParentPopup, &QComboBox::currentIndexChanged, this, [this] { ParentPopup_Change(); });
}

// Runs when code sets the index as well, so a remembered or proposed parent already gives a new
// category its kind while the form is being filled.
void CategoryWindow::ParentPopup_Change() {
  Data::CWDatabase* db = database();
  if (newParentChosen()) {
    // A new parent has no kind of its own yet: an existing category above it gives one.
    if (mNewParentBase && db) {
      Data::RecordSetPtr rs = db->SQLSelectSafe(
          QStringLiteral("SELECT Expense FROM Accounts WHERE ID = ?"), {*mNewParentBase});
      if (!rs->AfterLastRow())
        (rs->Field(QStringLiteral("Expense")).BooleanValue() ? ExpenseRadio : IncomeRadio)
            ->setChecked(true);
    }
  } else if (mItemId == -1 && ParentPopup->currentIndex() >= 1 && db) {
    // Only a new category takes its parent's kind; moving an existing one leaves its kind alone.
    // Row 0, "no parent", has no kind to give.
    Data::RecordSetPtr rs = db->SQLSelectSafe(
        QStringLiteral("SELECT Expense FROM Accounts WHERE ID = ?"), {ParentPopup->currentData()});
    const bool expense = !rs->AfterLastRow() && rs->Field(QStringLiteral("Expense")).BooleanValue();
    (expense ? ExpenseRadio : IncomeRadio)->setChecked(true);
  }
  MarkChanged();
}

void CategoryWindow::PopulateFields() {
  // fillFields has several early returns; the key and mnemonic setup stands outside it so that it
  // follows each of them.
  fillFields();
  UI::ReturnPressesFocusedButton(this);
  UI::GiveMnemonics({RecordButtonsContainer1->RecordButton(),
                     RecordButtonsContainer1->AddMoreButton(),
                     RecordButtonsContainer1->CancelButton()});
}

void CategoryWindow::fillFields() {
  if (mItemId == -1) ClosedCheck->hide();
  // Must be the first row: chosenParent and the row tests below take index 0 as "no parent" and
  // count real categories from 1.
  UtilModule::AddRow(ParentPopup, Strings::kNoParentCategory(), {});
  ParentPopup->setCurrentIndex(0);
  Data::CWDatabase* db = database();
  if (!db) return;
  // Closed categories are listed too, so an edited category finds its parent even when that one is
  // closed.
  UI::PopulateCategoryPopup(ParentPopup, false, nullptr, false, true, false, false);

  if (mItemId == -1) {
    if (app().LastParentCategoryID != -1)
      ParentPopup->setCurrentIndex(
          int(UI::GetPopupRowFromTag(ParentPopup, app().LastParentCategoryID)));
    popupConnectCategory->setCurrentIndex(int(UI::GetPopupRowFromTag(popupConnectCategory, -1)));
    if (!mInitialName.isEmpty()) {
      // The proposed text alone decides the parent, so the remembered one is dropped first; a name
      // without ":" stays at the top level.
      ParentPopup->setCurrentIndex(0);
      // What a category chooser offered to add is what this form saves: the text after the
      // last ":" is the name, the text before it the parent, an existing one or a new one.
      const qsizetype cut = mInitialName.lastIndexOf(QLatin1Char(':'));
      if (cut < 0) {
        NameField->setText(mInitialName);
      } else {
        // For "Auto:Car:Fuel" the cut is at 8: the name becomes "Fuel" and the path "Auto:Car".
        NameField->setText(mInitialName.mid(cut + 1).trimmed());
        const QString path = mInitialName.left(cut);
        const int row = int(UI::GetPopupRowFromText(ParentPopup, path.trimmed()));
        // Both a path not found and row 0 fail this test, so the "no parent" row is never taken
        // for a match.
        if (row >= 1)
          ParentPopup->setCurrentIndex(row);
        else
          proposeNewParent(path);
      }
    }
    return;
  }

  Data::RecordSetPtr rs =
      db->SQLSelectSafe(QStringLiteral("SELECT * FROM Accounts WHERE ID = ?"), {mItemId});
  if (rs->AfterLastRow()) return;
  NameField->setText(rs->Field(QStringLiteral("Name")).StringValue());
  const QVariant parent = rs->Field(QStringLiteral("ParentCategoryID")).Value();
  // A top-level category keeps row 0, selected above.
  if (!parent.isNull())
    ParentPopup->setCurrentIndex(int(UI::GetPopupRowFromTag(ParentPopup, parent)));
  // Unchecking the checked button of an exclusive pair has no effect, so both are set and the one
  // given true decides.
  IncomeRadio->setChecked(!rs->Field(QStringLiteral("Expense")).BooleanValue());
  ExpenseRadio->setChecked(rs->Field(QStringLiteral("Expense")).BooleanValue());
  TaxCheck->setChecked(rs->Field(QStringLiteral("TaxRelated")).BooleanValue());
  ClosedCheck->setChecked(rs->Field(QStringLiteral("Closed")).BooleanValue());
  const qint64 code = rs->Field(QStringLiteral("YodleeCategoryID")).IntegerValue();
  // A code below 1 shows as "None"; 25 selects its own row; 12 is not in the list, so no row is
  // selected and the code is kept aside for the save.
  const int row = int(UI::GetPopupRowFromTag(popupConnectCategory, code < 1 ? -1 : code));
  popupConnectCategory->setCurrentIndex(row);
  if (row < 0) mUnlistedCode = code;
}

// Splits the path into the part that exists and the levels still to be made. For "Auto:Car:Parts"
// with only "Auto" stored, "Auto:Car" is tried first, then "Auto", whose id becomes
// mNewParentBase, and mNewParents gets "Car" and "Parts". Nothing is written to the database here.
void CategoryWindow::proposeNewParent(const QString& path) {
  QStringList parts;
  for (const QString& part : path.split(QLatin1Char(':'))) {
    const QString name = part.trimmed();
    // Blank levels are dropped, so "Auto:: Car" counts as "Auto" and "Car"; a path of nothing but
    // colons proposes no parent.
    if (!name.isEmpty()) parts << name;
  }
  if (parts.isEmpty()) return;
  // The deepest level of the path that exists is where the new parents go.
  qsizetype existing = parts.size() - 1;
  // Starts one level short of the whole path, which the caller has already looked up. If no level
  // matches, it ends at 0 with no base, and all levels are made from the top.
  for (; existing > 0; --existing) {
    const int row =
        int(UI::GetPopupRowFromText(ParentPopup, parts.first(existing).join(QLatin1Char(':'))));
    if (row >= 1) {
      mNewParentBase = ParentPopup->itemData(row).toLongLong();
      break;
    }
  }
  mNewParents = parts.mid(existing);
  UtilModule::AddRow(ParentPopup,
                     parts.join(QLatin1Char(':')) + QStringLiteral(" (") +
                         UI::SmartTitleCase(Strings::kNew()) + QLatin1Char(')'),
                     {});
  // Set before the row is selected: the selection runs ParentPopup_Change, which asks
  // newParentChosen(). The row has no id as its data, so its position is what identifies it.
  mNewParentRow = ParentPopup->count() - 1;
  ParentPopup->setCurrentIndex(mNewParentRow);
}

bool CategoryWindow::newParentChosen() const {
  // The first test keeps a list with nothing selected (-1) from matching when no new parent was
  // proposed.
  return mNewParentRow >= 0 && ParentPopup->currentIndex() == mNewParentRow;
}

// The row of a proposed parent holds no id and would read as 0 here, so callers also ask
// newParentChosen() and replace the value.
std::optional<qint64> CategoryWindow::chosenParent() const {
  if (ParentPopup->currentIndex() <= 0) return std::nullopt;
  return ParentPopup->currentData().toLongLong();
}

bool CategoryWindow::ValidateCategoryInput() {
  // No row selected (a remembered or stored parent that no longer exists) stands for no
  // parent; settled first, so the checks below always read a row.
  if (ParentPopup->currentIndex() < 0) ParentPopup->setCurrentIndex(0);
  Data::CWDatabase* db = database();
  if (!db) return false;
  CategoryDraft d;
  d.id = mItemId;
  d.name = NameField->text();
  d.parentId = chosenParent();
  // Under a parent still to be made no category can have the name already.
  if (newParentChosen()) d.parentId = -1;
  const CategoryCheck check = CheckCategoryDraft(*db, d);
  if (check == CategoryCheck::Ok) return true;
  Platform::msgBox(CategoryCheckMessage(check));
  // The focus goes to the control that has to change: the parent list for a circle, the name for
  // the other refusals.
  if (check == CategoryCheck::OwnParentOrChild)
    ParentPopup->setFocus(Qt::OtherFocusReason);
  else
    NameField->setFocus(Qt::OtherFocusReason);
  return false;
}

void CategoryWindow::RecordAction() {
  Data::CWDatabase* db = database();
  if (!db) return;
  try {
    // Inside the try because the checks query the database too and can raise like the save.
    if (!ValidateCategoryInput()) return;
    CategoryDraft d;
    d.id = mItemId;
    d.name = NameField->text();
    d.parentId = chosenParent();
    d.expense = ExpenseRadio->isChecked();
    d.taxRelated = TaxCheck->isChecked();
    d.closed = ClosedCheck->isChecked();
    // A draft without a code tells SaveCategory to leave the stored one as it is.
    if (mUnlistedCode)
      d.aggregatorCode.reset();
    else
      d.aggregatorCode = popupConnectCategory->currentIndex() < 0
                             ? -1
                             : popupConnectCategory->currentData().toLongLong();
    qint64 id = -1;
    if (newParentChosen()) {
      // The new parents and the category are one change: a failure leaves none of them.
      Data::CompositeScope scope(*db);
      // Each level is saved under the one before. With base 4 and the names "Car" and "Parts",
      // "Car" goes under 4 and gets, say, id 20, "Parts" goes under 20 and gets 21, and the
      // category itself goes under 21. Every new parent takes the category's kind; without a base
      // the first goes to the top level.
      std::optional<qint64> parent = mNewParentBase;
      for (const QString& name : mNewParents) {
        CategoryDraft p;
        p.name = name;
        p.parentId = parent;
        p.expense = d.expense;
        parent = SaveCategory(*db, p);
      }
      d.parentId = parent;
      id = SaveCategory(*db, d);
      // Without the commit nothing counts as saved: the form stays open and the remembered ids
      // below do not change.
      if (!scope.commit()) return;
    } else {
      id = SaveCategory(*db, d);
    }
    // Remembered only after a successful save of a new category; the next new form starts with
    // this parent, and -1 stands for none, as fillFields tests.
    if (mItemId == -1) {
      app().LastParentCategoryID = d.parentId.value_or(-1);
      app().LastAddedCategoryID = id;
    }
  } catch (const Data::CWDatabaseException&) {
    return;  // shown by the failing wrapper; the form stays as the user left it
  }
  FinishRecorded();
}

}  // namespace Entities
