#include "online/directconnect/DirectConnectPickAccountWindow.h"

#include "app/App.h"
#include "core/strings/Strings.h"
#include "data/CWDatabase.h"
#include "online/directconnect/DialogRows.h"
#include "platform/prompts/Prompts.h"
#include "ui/Choosers.h"
#include "ui/ItemWindows.h"
#include "ui/controls/ButtonBars.h"
#include "ui/controls/CaptionControls.h"
#include "ui/controls/CustomDateControl.h"
#include "ui/controls/CustomPushButton.h"
#include "ui/controls/Labels.h"
#include "ui/controls/SafePopupMenu.h"

DirectConnectPickAccountWindow::DirectConnectPickAccountWindow(const QList<qint64>& linkedAccounts,
                                                               const QString& initialType,
                                                               const QString& initialName,
                                                               QWidget* parent)
    : ButtonResultWindow(parent),
      mLinkedAccounts(linkedAccounts),
      mInitialType(initialType),
      mInitialName(initialName) {
  setWindowTitle(QStringLiteral("Direct Connect"));
  // No close box: OK or Cancel ends it.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  setFixedSize(460, 196);

  SelectAccountLabel = new ColonLabel(Strings::kSelectAccountToLinkTo(), this);
  SelectAccountLabel->setObjectName(QStringLiteral("SelectAccountLabel"));
  SelectAccountLabel->setGeometry(20, 14, 420, 20);
  AccountPopup = new SafePopupMenu(this);
  AccountPopup->setObjectName(QStringLiteral("AccountPopup"));
  AccountPopup->setGeometry(20, 40, 290, 24);
  AddAccountButton = new CustomPushButton(Strings::kAddAccount(), this);
  AddAccountButton->setObjectName(QStringLiteral("AddAccountButton"));
  AddAccountButton->setGeometry(320, 40, 120, 24);
  AddAccountButton->setAutoDefault(false);

  DateCheck = new ColonCheckBox(Strings::kImportTransactionsOnlyFromThisDate(), this);
  DateCheck->setObjectName(QStringLiteral("DateCheck"));
  DateCheck->setGeometry(20, 78, 420, 22);
  StartDateField = new CustomDateControl(this);
  StartDateField->setObjectName(QStringLiteral("StartDateField"));
  StartDateField->setGeometry(40, 106, 130, 22);
  StartDateField->setDateValue(QDateTime(QDate(2000, 1, 1), QTime(0, 0)));
  StartDateField->setEnabled(false);

  OKCancelButtonsContainer1 = DirectConnect::okCancelBar(this, QRect(219, 150, 221, 32));

  setTabOrder(AccountPopup, AddAccountButton);
  setTabOrder(AddAccountButton, DateCheck);
  setTabOrder(DateCheck, StartDateField);
  setTabOrder(StartDateField, OKCancelButtonsContainer1->CancelButton());
  setTabOrder(OKCancelButtonsContainer1->CancelButton(), OKCancelButtonsContainer1->OKButton());
  AccountPopup->setFocus(Qt::OtherFocusReason);

  connect(DateCheck, &QCheckBox::toggled, StartDateField, &QWidget::setEnabled);
  connect(AddAccountButton, &QPushButton::clicked, this,
          &DirectConnectPickAccountWindow::AddAccountButton_Action);
  connect(OKCancelButtonsContainer1, &OKCancelButtonsContainer::OKAction, this,
          &DirectConnectPickAccountWindow::OKCancelButtonsContainer1_OKAction);
  connect(OKCancelButtonsContainer1, &OKCancelButtonsContainer::CancelAction, this,
          [this] { close(); });
  AccountPopup_Open();
}

void DirectConnectPickAccountWindow::AccountPopup_Open() {
  UI::PopulateAccountPopup(AccountPopup, nullptr, false, false, true, false, true, false);
  RemoveLinkedAccounts();
  AccountPopup->setCurrentIndex(AccountPopup->count() > 0 ? 0 : -1);
}

void DirectConnectPickAccountWindow::RemoveLinkedAccounts() {
  // One row per id at most, the first that carries it.
  for (const qint64 id : mLinkedAccounts) {
    for (int i = 0; i < AccountPopup->count(); ++i) {
      if (AccountPopup->itemData(i).toLongLong() == id) {
        AccountPopup->removeItem(i);
        break;
      }
    }
  }
}

void DirectConnectPickAccountWindow::AddAccountButton_Action() {
  UI::ItemWindowRequest request;
  request.kind = UI::ItemKind::Account;
  request.itemId = QStringLiteral("-1");
  request.text = mInitialName;
  if (mInitialType.compare(u"creditcard", Qt::CaseInsensitive) == 0)
    request.accountType = 1;
  else if (mInitialType.compare(u"investment", Qt::CaseInsensitive) == 0)
    request.accountType = 6;
  else
    request.accountType = 0;
  request.amount = Platform::Currency();
  if (UI::OpenItemWindow(request) != 0) return;
  AccountPopup->clear();
  AccountPopup_Open();
  // The account just recorded; a closed one is not listed, and then nothing is selected.
  AccountPopup->setCurrentIndex(
      int(UI::GetPopupRowFromTag(AccountPopup, app().MainDatabase->LastRowID())));
}

void DirectConnectPickAccountWindow::OKCancelButtonsContainer1_OKAction() {
  if (AccountPopup->currentIndex() < 0) {
    Platform::msgBox(Strings::kFieldCantBeBlank().replace(QStringLiteral("%1"), Strings::kAccount()));
    return;
  }
  RowTag = AccountPopup->currentData().toLongLong();
  StartDate = StartDateField->SafeDateValue();
  ButtonResult = 0;
  close();
}
