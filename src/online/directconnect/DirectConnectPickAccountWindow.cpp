#include "online/directconnect/DirectConnectPickAccountWindow.h"

#include "app/App.h"
#include "core/strings/Strings.h"
#include "data/CWDatabase.h"
#include "importexport/AccountProposal.h"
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
                                                               const QString& initialNumber,
                                                               QWidget* parent)
    : ButtonResultWindow(parent),
      mLinkedAccounts(linkedAccounts),
      mInitialType(initialType),
      mInitialName(initialName),
      mInitialNumber(initialNumber) {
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
  // OK refuses a start date that does not exist, and says so.
  StartDateField->setKeepsImpossibleText(true);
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

namespace {

// The type of account an institution's service type is kept in: what Add makes and what the
// proposal looks for.
qint64 accountTypeFor(const QString& serviceType) {
  if (serviceType.compare(u"creditcard", Qt::CaseInsensitive) == 0) return 1;
  if (serviceType.compare(u"investment", Qt::CaseInsensitive) == 0) return 6;
  return 0;
}

}  // namespace

void DirectConnectPickAccountWindow::AccountPopup_Open() {
  UI::PopulateAccountPopup(AccountPopup, nullptr, false, false, true, false, true, false);
  RemoveLinkedAccounts();
  AccountPopup->setCurrentIndex(proposedRow());
}

int DirectConnectPickAccountWindow::proposedRow() const {
  Data::CWDatabase* db = app().MainDatabase.get();
  if (!db || AccountPopup->count() == 0) return -1;
  QList<qint64> ids;
  for (int row = 0; row < AccountPopup->count(); ++row)
    ids << AccountPopup->itemData(row).toLongLong();
  // The setup is opened from the menus, never from a register: no current account counts.
  const qint64 id = ImportExport::ProposeAccount(
      ImportExport::KindOfAccountType(accountTypeFor(mInitialType)), mInitialNumber,
      ImportExport::ReadProposalAccounts(*db, ids), -1);
  return id == -1 ? -1 : int(UI::GetPopupRowFromTag(AccountPopup, id));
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
  request.accountType = accountTypeFor(mInitialType);
  request.amount = Platform::Currency();
  request.accountNumber = mInitialNumber;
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
  if (DateCheck->isChecked() && !StartDateField->ConfirmDateExists()) return;
  RowTag = AccountPopup->currentData().toLongLong();
  StartDate = StartDateField->SafeDateValue();
  ButtonResult = 0;
  close();
}
