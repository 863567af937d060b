// The register column-order dialog: the rows in register order, Up and Down, and the slots
// written on OK.
#include "ui/dialogs/ColumnOrderWindow.h"

#include <QCheckBox>

#include "core/strings/Strings.h"
#include "data/preferences/Preferences.h"
#include "ui/controls/ButtonBars.h"
#include "ui/controls/CustomListBox.h"
#include "ui/controls/CustomPushButton.h"
#include "ui/register/RegisterColumnTable.h"

namespace {

// The column of a row, whose tag is its index in the register's column table.
const UI::RegisterColumnInfo& registerColumnOf(int index) {
  // The index is not checked, so it must be a tag that ColumnList_Open set from this same table.
  return UI::RegisterColumnTable()[size_t(index)];
}

}  // namespace

QString ColumnOrderWindow::ColumnCaption(const UI::RegisterColumnInfo& column) {
  // Withdrawal and deposit share one row and move together; the row's tag is that of the
  // withdrawal column.
  if (column.field == &UI::RegisterColumns::withdrawal)
    return column.name() + u'/' + UI::RegisterColumnInfoOf(&UI::RegisterColumns::deposit).name();
  return column.name();
}

// Only builds the controls; the rows and the check box get their values in Open.
ColumnOrderWindow::ColumnOrderWindow(QWidget* parent) : ButtonResultWindow(parent) {
  Layout();
  CreateControls();
}

void ColumnOrderWindow::Layout() {
  setWindowTitle(Strings::kColumnOrder());
  // A fixed window without close, minimise or maximise button: OK and Cancel end it.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  setFixedSize(411, 308);
}

void ColumnOrderWindow::CreateControls() {
  ColumnList = new CustomListBox(this);
  ColumnList->setObjectName(QStringLiteral("ColumnList"));
  ColumnList->setGeometry(20, 14, 282, 174);
  ColumnList->ColumnCount(1);
  ColumnList->HasHeader(false);
  ColumnList->ScrollBarVertical(true);
  ColumnList->RowSelectionType(Platform::ListBox::SelectionSingle);
  ColumnList->RequiresSelection(false);
  ColumnList->IgnoreLostFocus = true;

  UpButton = new CustomPushButton(Strings::kUp(), this);
  UpButton->setObjectName(QStringLiteral("UpButton"));
  UpButton->setGeometry(311, 51, 90, 22);

  DownButton = new CustomPushButton(Strings::kDown(), this);
  DownButton->setObjectName(QStringLiteral("DownButton"));
  DownButton->setGeometry(311, 85, 90, 22);

  SwitchAmountsCheck = new QCheckBox(Strings::kSwitchWithdrawalDepositColumns(), this);
  SwitchAmountsCheck->setObjectName(QStringLiteral("SwitchAmountsCheck"));
  SwitchAmountsCheck->setGeometry(20, 200, 381, 20);

  OKCancelButtonsContainer1 = new OKCancelButtonsContainer(this);
  OKCancelButtonsContainer1->setObjectName(QStringLiteral("OKCancelButtonsContainer1"));
  OKCancelButtonsContainer1->move(180, 256);

  // The tab order of the design: the buttons' bar, Down, Up, the list, the check box.
  setTabOrder(OKCancelButtonsContainer1->OKButton(), OKCancelButtonsContainer1->CancelButton());
  setTabOrder(OKCancelButtonsContainer1->CancelButton(), DownButton);
  setTabOrder(DownButton, UpButton);
  setTabOrder(UpButton, ColumnList);
  setTabOrder(ColumnList, SwitchAmountsCheck);

  connect(OKCancelButtonsContainer1, &OKCancelButtonsContainer::OKAction, this,
          &ColumnOrderWindow::OKCancelButtonsContainer1_OKAction);
  connect(OKCancelButtonsContainer1, &OKCancelButtonsContainer::CancelAction, this,
          &ColumnOrderWindow::OKCancelButtonsContainer1_CancelAction);
  connect(UpButton, &QPushButton::clicked, this, &ColumnOrderWindow::UpButton_Action);
  connect(DownButton, &QPushButton::clicked, this, &ColumnOrderWindow::DownButton_Action);
}

void ColumnOrderWindow::Open() {
  ColumnList_Open();
  SwitchAmountsCheck_Open();
}

// Builds the rows by asking, for each position from 0 to 10, which column stands there. Columns
// without storeSlot are left out, a position nobody holds adds no row, and the first column found
// ends the search for its position. If table entries 0, 1, 2 stand at positions 0, 2, 1, the row
// tags read 0, 2, 1.
void ColumnOrderWindow::ColumnList_Open() {
  ColumnList->DeleteAllRows();
  const std::span<const UI::RegisterColumnInfo> table = UI::RegisterColumnTable();
  for (qint64 position = 0; position <= 10; ++position) {
    for (size_t i = 0; i < table.size(); ++i) {
      const UI::RegisterColumnInfo& column = table[i];
      if (column.storeSlot && column.position() == position) {
        ColumnList->AddRow(ColumnCaption(column));
        ColumnList->RowTag(ColumnList->LastIndex(), int(i));
        break;
      }
    }
  }
  // Starts with a row selected, so Up and Down have something to move.
  if (ColumnList->RowCount() > 0) ColumnList->ListIndex(0);
  ColumnList->IsActive(true);
}

void ColumnOrderWindow::SwitchAmountsCheck_Open() {
  SwitchAmountsCheck->setChecked(Preferences::SwitchAmountColumns);
}

// Caption and tag must travel together, because OK finds the column by the tag alone. The
// selection follows the moved row, so pressing the same button again carries it further.
void ColumnOrderWindow::swapRows(int first, int second) {
  const QString caption = ColumnList->Cell(first, 0);
  const QVariant tag = ColumnList->RowTag(first);
  ColumnList->Cell(first, 0, ColumnList->Cell(second, 0));
  ColumnList->RowTag(first, ColumnList->RowTag(second));
  ColumnList->Cell(second, 0, caption);
  ColumnList->RowTag(second, tag);
  ColumnList->ListIndex(second);
}

void ColumnOrderWindow::UpButton_Action() {
  const int row = ColumnList->ListIndex();
  // The first row, or no selection, leaves the order as it is.
  if (row > 0) swapRows(row, row - 1);
}

void ColumnOrderWindow::DownButton_Action() {
  const int row = ColumnList->ListIndex();
  if (row >= 0 && row < ColumnList->RowCount() - 1) swapRows(row, row + 1);
}

void ColumnOrderWindow::OKCancelButtonsContainer1_OKAction() {
  // The row number becomes the column's slot, so the slots written run from 0 without gaps. Rows
  // tagged 0, 2, 1 store slot 0 for table entry 0, slot 1 for entry 2 and slot 2 for entry 1.
  for (int row = 0; row < ColumnList->RowCount(); ++row)
    registerColumnOf(ColumnList->RowTag(row).toInt()).storeSlot(row);
  // After a reorder the register is sorted by date.
  Preferences::RegisterSortColumn = UI::RegisterColumnPosition(&UI::RegisterColumns::date);
  Preferences::SwitchAmountColumns = SwitchAmountsCheck->isChecked();
  // Saving comes after the slots, the sort column and the check box are all set, so one call
  // covers them.
  Preferences::SaveOptions();
  ButtonResult = 0;
  close();
}

// Moves in the list touch only its rows and no preference is written before OK, so closing is
// enough to drop them. ButtonResult is left as it was.
void ColumnOrderWindow::OKCancelButtonsContainer1_CancelAction() { close(); }
