// The register column-order dialog: the rows in register order, Up and Down, and the slots
// written on OK.
#include "ui/dialogs/ColumnOrderWindow.h"

#include <QCheckBox>

#include "core/strings/Strings.h"
#include "data/preferences/Preferences.h"
#include "ui/AmountFormat.h"
#include "ui/controls/ButtonBars.h"
#include "ui/controls/CustomListBox.h"
#include "ui/controls/CustomPushButton.h"

namespace {

// The register column each movable column stands in now.
qint64 registerColumnOf(ColumnOrderWindow::ColumnId column) {
  switch (column) {
    case ColumnOrderWindow::DateColumn:
      return Preferences::DateColumnIndex();
    case ColumnOrderWindow::NumberColumn:
      return Preferences::NumberColumnIndex();
    case ColumnOrderWindow::PayeeColumn:
      return Preferences::PayeeColumnIndex();
    case ColumnOrderWindow::CategoryColumn:
      return Preferences::CategoryColumnIndex();
    case ColumnOrderWindow::AmountColumn:
      return UI::GetWithdrawalColumn();
    case ColumnOrderWindow::MemoColumn:
      return Preferences::MemoColumnIndex();
    case ColumnOrderWindow::BalanceColumn:
      return Preferences::BalanceColumnIndex();
    case ColumnOrderWindow::ClearedColumn:
      return Preferences::ClearedColumnIndex();
    case ColumnOrderWindow::TagsColumn:
      return Preferences::TagColumnIndex();
  }
  return -1;
}

void storeSlot(ColumnOrderWindow::ColumnId column, qint64 slot) {
  switch (column) {
    case ColumnOrderWindow::DateColumn:
      Preferences::SetDateColumnIndex(slot);
      break;
    case ColumnOrderWindow::NumberColumn:
      Preferences::SetNumberColumnIndex(slot);
      break;
    case ColumnOrderWindow::PayeeColumn:
      Preferences::SetPayeeColumnIndex(slot);
      break;
    case ColumnOrderWindow::CategoryColumn:
      Preferences::SetCategoryColumnIndex(slot);
      break;
    case ColumnOrderWindow::AmountColumn:
      Preferences::SetAmountColumnIndex(slot);
      break;
    case ColumnOrderWindow::MemoColumn:
      Preferences::SetMemoColumnIndex(slot);
      break;
    case ColumnOrderWindow::BalanceColumn:
      Preferences::SetBalanceColumnIndex(slot);
      break;
    case ColumnOrderWindow::ClearedColumn:
      Preferences::SetClearedColumnIndex(slot);
      break;
    case ColumnOrderWindow::TagsColumn:
      Preferences::SetTagColumnIndex(slot);
      break;
  }
}

constexpr ColumnOrderWindow::ColumnId kTestOrder[] = {
    ColumnOrderWindow::DateColumn,    ColumnOrderWindow::NumberColumn,
    ColumnOrderWindow::PayeeColumn,   ColumnOrderWindow::CategoryColumn,
    ColumnOrderWindow::AmountColumn,  ColumnOrderWindow::MemoColumn,
    ColumnOrderWindow::BalanceColumn, ColumnOrderWindow::ClearedColumn,
    ColumnOrderWindow::TagsColumn};

}  // namespace

QString ColumnOrderWindow::ColumnCaption(ColumnId column) {
  switch (column) {
    case DateColumn:
      return Strings::kDate();
    case NumberColumn:
      return QStringLiteral("#");
    case PayeeColumn:
      return Strings::kPayee();
    case CategoryColumn:
      return Strings::kCategory();
    case AmountColumn:
      return Strings::kWithdrawal() + u'/' + Strings::kDeposit();
    case MemoColumn:
      return Strings::kMemo();
    case BalanceColumn:
      return Strings::kBalance();
    case ClearedColumn:
      return QStringLiteral("C");
    case TagsColumn:
      return Strings::kTags();
  }
  return QString();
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
      if (registerColumnOf(column) == position) {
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
    storeSlot(ColumnId(ColumnList->RowTag(row).toInt()), row);
  // After a reorder the register is sorted by date.
  Preferences::RegisterSortColumn = Preferences::DateColumnIndex();
  Preferences::SwitchAmountColumns = SwitchAmountsCheck->isChecked();
  Preferences::SaveOptions();
  ButtonResult = 0;
  close();
}

void ColumnOrderWindow::OKCancelButtonsContainer1_CancelAction() { close(); }
