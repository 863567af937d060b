// The payees list: filling, the editor round trip, delete and merge.
#include "entities/PayeesWindow.h"

#include <QPointer>

#include "core/strings/Strings.h"
#include "data/CWDatabase.h"
#include "data/Deletes.h"
#include "entities/PayeeRecord.h"
#include "platform/prompts/Prompts.h"
#include "platform/services/Yield.h"
#include "ui/AppShell.h"
#include "ui/Choosers.h"
#include "ui/ComboSelection.h"
#include "ui/ItemWindows.h"
#include "ui/ListUtilities.h"
#include "ui/WindowOpening.h"
#include "ui/controls/ButtonBars.h"
#include "ui/controls/CustomComboBox.h"
#include "ui/controls/CustomListBox.h"
#include "ui/controls/CustomPushButton.h"
#include "ui/controls/Labels.h"

namespace Entities {

// Lists the rows of Payees with each payee's id kept as the tag of its row, and runs edits,
// deletes and merges on the ids of the selected rows. A delete first finds out which payees may
// go, then hands those to DeletePayees through the base class. A merge takes the selected ids,
// gets the target from winMergePayees, asks for confirmation, calls MergePayees, then refills the
// list and reports the counts. The dialog passes its answer back through ID and ButtonResult.
PayeesWindow::PayeesWindow(QWidget* parent)
    : ItemListWindow(QStringLiteral("PayeesWindow"), Strings::kPayees(), QSize(520, 400),
                     QRect(20, 14, 480, 315), QPoint(150, 348), QSize(520, 400), parent) {
  // A second name for the list the base class made, so inherited code and this class work on the
  // same widget.
  PayeeList = List;
  PayeeList->setObjectName(QStringLiteral("PayeeList"));
  PayeeList->ScrollBarHorizontal(false);
  btnMerge = new CustomPushButton(Strings::kMerge(), this);
  btnMerge->setObjectName(QStringLiteral("btnMerge"));
  Layout->Place(btnMerge, QRect(20, 354, 120, 20), Platform::AnchorLeft | Platform::AnchorBottom);
  setTabOrder(ButtonsContainer->CancelButton(), btnMerge);
  connect(btnMerge, &QPushButton::clicked, this, &PayeesWindow::btnMerge_Action);
}

void PayeesWindow::PopulatePayeeList() {
  // Cleared before the data file is looked up, so without one the list ends up empty and shows no
  // old rows.
  PayeeList->DeleteAllRows();
  Data::CWDatabase* db = UI::shell().MainDatabase();
  if (!db) return;
  // Sorting by the upper-case name keeps letter case out of the order: "apple" comes before
  // "Banana".
  Data::RecordSetPtr rs =
      db->SQLSelectSafe(QStringLiteral("SELECT * FROM Payees ORDER BY UPPER(name)"));
  Platform::Yielder yielder;
  for (; !rs->AfterLastRow(); rs->MoveNext()) {
    PayeeList->AddRow({rs->Field(QStringLiteral("Name")).StringValue()});
    // LastIndex is the row just added, so the tag must be set before another row follows.
    PayeeList->RowTag(PayeeList->LastIndex(), rs->Field(QStringLiteral("ID")).IntegerValue());
    yielder.step();
  }
  PayeeList->ListIndex(-1);
}

void PayeesWindow::OpenPayee(qint64 id) {
  OpenItem(id, [id] {
    UI::ItemWindowRequest request;
    // The id travels as text; a new payee goes out as "-1".
    request.itemId = QString::number(id);
    request.kind = UI::ItemKind::Payee;
    return UI::OpenItemWindow(request);
  });
}

void PayeesWindow::DeleteSelected() {
  if (!UI::CheckSelected(*PayeeList)) return;
  Data::CWDatabase* db = UI::shell().MainDatabase();
  if (!db) return;
  // The walk from the top stops at the first payee in use, so only those above it can go: the
  // refusal comes before the question, which is asked only when something can be deleted.
  QList<qint64> deletable;
  bool refused = false;
  try {
    // With A, B and C selected and B in use, only A becomes deletable; C is not looked at, just as
    // DeletePayees would stop at B.
    for (qint64 id : SelectedIds()) {
      if (Data::CheckPayeeInUse(*db, id)) {
        refused = true;
        break;
      }
      deletable << id;
    }
  } catch (const Data::CWDatabaseException&) {
    return;  // shown by the wrapper; nothing was deleted
  }
  // The refusal does not end the action: payees collected before the one in use are still offered
  // for deletion.
  if (refused) Platform::msgBox(Strings::kThePayeeIsInUse());
  if (deletable.isEmpty()) return;
  // The ids passed in are ignored in favour of the captured copy, so nothing beyond the payees
  // checked above is deleted.
  DeleteSelectedItems([deletable](Data::CWDatabase& file, const QList<qint64>&) {
    // One put to use between the question and the deletion is still refused.
    DeletePayees(file, deletable, [](qint64) { Platform::msgBox(Strings::kThePayeeIsInUse()); });
  });
}

void PayeesWindow::btnMerge_Action() {
  const QList<qint64> selected = SelectedIds();
  if (selected.size() < 2) {
    Platform::msgBox(Strings::kYouMustSelectAtLeast2OrMorePayees());
    return;
  }
  qint64 target = 0;
  {
    // The inner block destroys the dialog before the question appears, so its ID is copied out
    // first.
    winMergePayees dialog;
    // The OK handler sets a result of 0; any other ends the merge here.
    if (UI::OpenWindow(&dialog, true, true, nullptr) != 0) return;
    target = dialog.ID;
  }
  if (!Platform::yesNo(Strings::kAreYouSureYouWantToMergeTheSelectedPayees(), {}, true,
                       Platform::MessageIcon::Information))
    return;
  Data::CWDatabase* db = UI::shell().MainDatabase();
  if (!db) return;
  MergedPayees merged;
  try {
    merged = MergePayees(*db, selected, target);
  } catch (const Data::CWDatabaseException&) {
    return;  // shown, rolled back; the list keeps its rows and selection
  }
  try {
    // The merge is already committed here, so a failing refill has its own handler and only skips
    // the selection and the summary.
    PopulatePayeeList();
  } catch (const Data::CWDatabaseException&) {
    return;
  }
  SelectRowWithId(target);
  // The merge says what it did: how many payees went into which, and the transactions moved.
  const int row = PayeeList->ListIndex();
  // The name is read from the refilled list. A target of 0, or one without a selected row, gives
  // an empty text, which MergedPayeesText words as into no payee.
  const QString into = target != 0 && row >= 0 ? PayeeList->Cell(row, 0) : QString();
  Platform::msgBox(Strings::kFinishedMergingPayees() + QLatin1Char('\n') +
                   MergedPayeesText(merged, into));
}

// ---- The merge dialog -------------------------------------------------------------------------

winMergePayees::winMergePayees(QWidget* parent) : ButtonResultWindow(parent) {
  setWindowTitle(Strings::kMergePayees());
  // CustomizeWindowHint drops the default title bar hints, so the title and close button have to
  // be asked for by name.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);
  setFixedSize(554, 128);
  FieldLabel = new ColonLabel(Strings::kFinalMergedPayeeName(), this);
  FieldLabel->setObjectName(QStringLiteral("FieldLabel"));
  FieldLabel->setGeometry(20, 14, 518, 20);
  cmbPayee = new CategoryComboBox(this);
  cmbPayee->setObjectName(QStringLiteral("cmbPayee"));
  // Editable, so a payee that does not exist yet can be typed as the target.
  cmbPayee->setEditable(true);
  cmbPayee->ACListbox_MaxRows = 2;
  cmbPayee->setGeometry(20, 38, 518, 20);
  OKCancelButtonsContainer1 = new OKCancelButtonsContainer(this);
  OKCancelButtonsContainer1->setObjectName(QStringLiteral("OKCancelButtonsContainer1"));
  OKCancelButtonsContainer1->setGeometry(317, 83, 221, 32);
  setTabOrder(cmbPayee, OKCancelButtonsContainer1->CancelButton());
  setTabOrder(OKCancelButtonsContainer1->CancelButton(), OKCancelButtonsContainer1->OKButton());
  connect(OKCancelButtonsContainer1, &OKCancelButtonsContainer::OKAction, this,
          &winMergePayees::OKCancelButtonsContainer1_OKAction);
  connect(OKCancelButtonsContainer1, &OKCancelButtonsContainer::CancelAction, this,
          [this] { close(); });
}

void winMergePayees::Initialize() {
  UI::PopulatePayeePopup(cmbPayee, nullptr, false, -1);
  // Index and text are both emptied after the filling, so OK without any entry means no payee.
  cmbPayee->setCurrentIndex(-1);
  cmbPayee->setEditText({});
  OKCancelButtonsContainer1->OKButton()->setDefault(true);
  OKCancelButtonsContainer1->CancelButton()->setCancel(true);
  cmbPayee->setFocus(Qt::OtherFocusReason);
}

void winMergePayees::OKCancelButtonsContainer1_OKAction() {
  const QString name = cmbPayee->currentText().trimmed();
  if (name.isEmpty()) {
    ID = 0;
  } else {
    // The typed text first gets the chance to match an existing row; a payee is added only if the
    // index is still below 0.
    UI::EnsureComboSelection(cmbPayee);
    if (cmbPayee->currentIndex() < 0) {
      Data::CWDatabase* db = UI::shell().MainDatabase();
      if (!db) return;
      const qint64 id = db->AddPayeeToDB(name, true);
      if (id == -1) return;  // shown; the dialog stays open with the typed name
      cmbPayee->AddRow(cmbPayee->currentText());
      // The new row gets its id as item data so that ID is read the same way for old and new
      // payees. With three rows before, the new one is at index 3.
      cmbPayee->setItemData(cmbPayee->count() - 1, id);
      cmbPayee->setCurrentIndex(cmbPayee->count() - 1);
    }
    ID = cmbPayee->currentData().toLongLong();
  }
  // Set before close, since the caller goes on only with a result of 0.
  ButtonResult = 0;
  close();
}

}  // namespace Entities
