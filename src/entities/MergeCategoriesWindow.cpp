// The merge dialog: the target chooser and its OK check.
#include "entities/MergeCategoriesWindow.h"

#include "core/strings/Strings.h"
#include "platform/prompts/Prompts.h"
#include "ui/Choosers.h"
#include "ui/ComboSelection.h"
#include "ui/controls/ButtonBars.h"
#include "ui/controls/CustomComboBox.h"
#include "ui/controls/Labels.h"

namespace Entities {

// Builds the fixed-size form and wires its buttons; the category list is filled later, in Open.
// Cancel only closes, so ID keeps its 0 and ButtonResult is not set here, which is how a caller
// tells it from OK.
winMergeCategories::winMergeCategories(QWidget* parent) : ButtonResultWindow(parent) {
  setWindowTitle(Strings::kMergeCategories());
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);
  setFixedSize(554, 128);
  FieldLabel = new ColonLabel(Strings::kFinalMergedCategoryName(), this);
  FieldLabel->setObjectName(QStringLiteral("FieldLabel"));
  FieldLabel->setGeometry(20, 14, 518, 20);
  cmbCategory = new CategoryComboBox(this);
  cmbCategory->setObjectName(QStringLiteral("cmbCategory"));
  cmbCategory->setEditable(true);
  cmbCategory->setGeometry(20, 38, 518, 20);
  OKCancelButtonsContainer1 = new OKCancelButtonsContainer(this);
  OKCancelButtonsContainer1->setObjectName(QStringLiteral("OKCancelButtonsContainer1"));
  OKCancelButtonsContainer1->setGeometry(317, 83, 221, 32);
  setTabOrder(cmbCategory, OKCancelButtonsContainer1->CancelButton());
  setTabOrder(OKCancelButtonsContainer1->CancelButton(), OKCancelButtonsContainer1->OKButton());
  connect(OKCancelButtonsContainer1, &OKCancelButtonsContainer::OKAction, this,
          &winMergeCategories::OKCancelButtonsContainer1_OKAction);
  connect(OKCancelButtonsContainer1, &OKCancelButtonsContainer::CancelAction, this,
          [this] { close(); });
}

// The selection and the edit text are cleared after the filling, so that no category stands as the
// target until the user names one.
void winMergeCategories::Open() {
  UI::PopulateCategoryPopup(cmbCategory, false, nullptr, false, true, false, false);
  cmbCategory->setCurrentIndex(-1);
  cmbCategory->setEditText({});
  OKCancelButtonsContainer1->OKButton()->setDefault(true);
  OKCancelButtonsContainer1->CancelButton()->setCancel(true);
  cmbCategory->setFocus(Qt::OtherFocusReason);
}

// Each refusal returns with the window still open and ID unchanged, so the user can correct the
// entry.
void winMergeCategories::OKCancelButtonsContainer1_OKAction() {
  // A merge without a target would move every reference to no category at all.
  if (cmbCategory->currentText().trimmed().isEmpty()) {
    Platform::msgBox(Strings::kFieldCantBeBlank().arg(Strings::kCategory()));
    cmbCategory->setFocus(Qt::OtherFocusReason);
    return;
  }
  // The box is editable, and currentData belongs to the current row rather than to the typed text.
  // The selection therefore has to be settled before the check and before the id is read.
  UI::EnsureComboSelection(cmbCategory);
  if (!UI::ValidateCategoryCombo(cmbCategory, true)) return;
  // The id is stored before ButtonResult marks the success and the window closes, so a caller that
  // sees 0 finds the chosen category in ID.
  ID = cmbCategory->currentData().toLongLong();
  ButtonResult = 0;
  close();
}

}  // namespace Entities
