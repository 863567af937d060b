#include "importexport/SelectQIFAccountWindow.h"

#include <QLabel>

#include "core/strings/Strings.h"
#include "platform/prompts/Prompts.h"
#include "ui/Choosers.h"
#include "ui/ItemWindows.h"
#include "ui/controls/CaptionControls.h"
#include "ui/controls/CustomDateControl.h"
#include "ui/controls/CustomPushButton.h"
#include "ui/controls/SafePopupMenu.h"

SelectQIFAccountWindow::SelectQIFAccountWindow(qint64 currentAccountId, QWidget* parent)
    : ButtonResultWindow(parent) {
  setObjectName(QStringLiteral("SelectQIFAccountWindow"));
  setWindowTitle(Strings::kImportQIFQMTF());
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  setFixedSize(556, 217);

  NoticeText = new QLabel(Strings::kSelectAccountToImportTo(), this);
  NoticeText->setWordWrap(true);
  NoticeText->setGeometry(20, 19, 516, 40);
  AccountPopup = new SafePopupMenu(this);
  AccountPopup->setObjectName(QStringLiteral("AccountPopup"));
  AccountPopup->setGeometry(20, 56, 516, 20);
  AddAccountButton = new CustomPushButton(Strings::kAdd(), this);
  AddAccountButton->setObjectName(QStringLiteral("AddAccountButton"));
  AddAccountButton->setGeometry(20, 88, 183, 22);
  DateCheck = new ColonCheckBox(Strings::kImportTransactionsOnlyFromThisDate(), this);
  DateCheck->setObjectName(QStringLiteral("DateCheck"));
  DateCheck->setGeometry(20, 142, 516, 20);
  CustomDateControl1 = new CustomDateControl(this);
  CustomDateControl1->setObjectName(QStringLiteral("CustomDateControl1"));
  CustomDateControl1->setGeometry(20, 174, 151, 23);
  CustomDateControl1->setEnabled(false);
  CancelButton = new CustomPushButton(Strings::kCancel(), this);
  CancelButton->setObjectName(QStringLiteral("CancelButton"));
  CancelButton->setGeometry(364, 174, 80, 22);
  OKButton = new CustomPushButton(Strings::kOK(), this);
  OKButton->setObjectName(QStringLiteral("OKButton"));
  OKButton->setGeometry(456, 174, 80, 22);
  OKButton->setDefault(true);
  // Without a close box, Escape is the way out from the keyboard.
  CancelButton->setCancel(true);

  fillAccounts();
  AccountPopup->setCurrentIndex(AccountPopup->count() > 0 ? 0 : -1);
  if (currentAccountId != -1)
    AccountPopup->setCurrentIndex(int(UI::GetPopupRowFromTag(AccountPopup, currentAccountId)));

  connect(AddAccountButton, &QPushButton::clicked, this, [this] { AddAccountButton_Action(); });
  connect(DateCheck, &QCheckBox::toggled, CustomDateControl1, &QWidget::setEnabled);
  connect(OKButton, &QPushButton::clicked, this, [this] { OKButton_Action(); });
  connect(CancelButton, &QPushButton::clicked, this, [this] { close(); });
}

void SelectQIFAccountWindow::fillAccounts() {
  AccountPopup->clear();
  UI::PopulateAccountPopup(AccountPopup, nullptr, false, false, true, false, true, false);
}

void SelectQIFAccountWindow::AddAccountButton_Action() {
  UI::ItemWindowRequest request;
  request.kind = UI::ItemKind::Account;
  request.parentWindow = this;
  // "Record and add another" opens the editor again; the list is filled when the chain ends.
  while (UI::OpenItemWindow(request) == 2) {
  }
  fillAccounts();
  AccountPopup->setCurrentIndex(AccountPopup->count() > 0 ? 0 : -1);
}

void SelectQIFAccountWindow::OKButton_Action() {
  if (AccountPopup->currentIndex() < 0) {
    Platform::msgBox(Strings::kNoItemIsSelected());
    return;
  }
  AccountID = AccountPopup->currentData().toLongLong();
  if (DateCheck->isChecked()) StartDate = CustomDateControl1->SafeDateValue().date();
  ButtonResult = 0;
  close();
}
