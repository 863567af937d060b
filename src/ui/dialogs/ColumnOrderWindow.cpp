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

// The register column each row of the window moves: the amounts move as one, the deposits
// beside the withdrawals.
const UI::RegisterColumnInfo& registerColumnOf(ColumnOrderWindow::ColumnId column) {
  using UI::RegisterColumns;
  static constexpr UI::RegisterColumnId kColumns[] = {
      &RegisterColumns::date,     &RegisterColumns::number,     &RegisterColumns::payee,
      &RegisterColumns::category, &RegisterColumns::withdrawal, &RegisterColumns::memo,
      &RegisterColumns::balance,  &RegisterColumns::cleared,    &RegisterColumns::tags};
  return UI::RegisterColumnInfoOf(kColumns[column]);
}

constexpr ColumnOrderWindow::ColumnId kTestOrder[] = {
    ColumnOrderWindow::DateColumn,    ColumnOrderWindow::NumberColumn,
    ColumnOrderWindow::PayeeColumn,   ColumnOrderWindow::CategoryColumn,
    ColumnOrderWindow::AmountColumn,  ColumnOrderWindow::MemoColumn,
    ColumnOrderWindow::BalanceColumn, ColumnOrderWindow::ClearedColumn,
    ColumnOrderWindow::TagsColumn};

}  // namespace

QString ColumnOrderWindow::ColumnCaption(ColumnId column) {
  if (column == AmountColumn)
    return UI::RegisterColumnInfoOf(&UI::RegisterColumns::withdrawal).name() + u'/' +
           UI::RegisterColumnInfoOf(&UI::RegisterColumns::deposit).name();
  return registerColumnOf(column).name();
}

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

void ColumnOrderWindow::ColumnList_Open() {
  ColumnList->DeleteAllRows();
  for (qint64 position = 0; position <= 10; ++position) {
    for (ColumnId column : kTestOrder) {
      if (registerColumnOf(column).position() == position) {
        ColumnList->AddRow(ColumnCaption(column));
        ColumnList->RowTag(ColumnList->LastIndex(), int(column));
        break;
      }
    }
  }
  if (ColumnList->RowCount() > 0) ColumnList->ListIndex(0);
  ColumnList->IsActive(true);
}

void ColumnOrderWindow::SwitchAmountsCheck_Open() {
  SwitchAmountsCheck->setChecked(Preferences::SwitchAmountColumns);
}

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
  if (row > 0) swapRows(row, row - 1);
}

void ColumnOrderWindow::DownButton_Action() {
  const int row = ColumnList->ListIndex();
  if (row >= 0 && row < ColumnList->RowCount() - 1) swapRows(row, row + 1);
}

void ColumnOrderWindow::OKCancelButtonsContainer1_OKAction() {
  for (int row = 0; row < ColumnList->RowCount(); ++row)
    registerColumnOf(ColumnId(ColumnList->RowTag(row).toInt())).storeSlot(row);
  // After a reorder the register is sorted by date.
  Preferences::RegisterSortColumn = UI::RegisterColumnPosition(&UI::RegisterColumns::date);
  Preferences::SwitchAmountColumns = SwitchAmountsCheck->isChecked();
  Preferences::SaveOptions();
  ButtonResult = 0;
  close();
}

void ColumnOrderWindow::OKCancelButtonsContainer1_CancelAction() { close(); }
