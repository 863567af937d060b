#include "online/directconnect/DirectConnectFIWindow.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <algorithm>

#include "app/App.h"
#include "app/MainWindowBase.h"
#include "core/strings/Strings.h"
#include "online/directconnect/DialogRows.h"
#include "online/directconnect/DirectConnectAccountsWindow.h"
#include "online/directconnect/DirectConnectChangePasswordWindow.h"
#include "online/directconnect/DirectConnectPickAccountWindow.h"
#include "online/directconnect/DirectConnectSetupAccountWindow.h"
#include "online/directconnect/InstitutionList.h"
#include "ui/ComboSelection.h"
#include "ui/WindowOpening.h"
#include "ui/controls/ButtonBars.h"
#include "ui/controls/CustomComboBox.h"
#include "ui/controls/CustomPasswordControl.h"
#include "ui/controls/Labels.h"
#include "ui/controls/SafePopupMenu.h"

namespace {

// Separates an institution's name from its index while the names are sorted.
const QString kIndexSeparator = QStringLiteral("**********");

}  // namespace

DirectConnectFIWindow::DirectConnectFIWindow(QWidget* parent) : ButtonResultWindow(parent) {
  setWindowTitle(Strings::kDirectConnectSetup());
  // No close box: OK or Cancel ends the window.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  setFixedSize(480, 172);

  const auto label = [this](const QString& text, const char* name, int top) {
    return DirectConnect::fieldCaption(this, text, name, QRect(20, top, 150, 22));
  };
  UserLabel = label(Strings::kUserID(), "UserLabel", 20);
  UserField = DirectConnect::textField(this, "UserField", QRect(180, 20, 280, 22));
  PasswordLabel = label(Strings::kPassword(), "PasswordLabel", 54);
  PasswordField = new CustomPasswordControl(this);
  PasswordField->setObjectName(QStringLiteral("PasswordField"));
  PasswordField->setGeometry(180, 54, 280, 22);
  FinancialInstitutionLabel = label(Strings::kFinancialInstitution(), "FinancialInstitutionLabel", 88);
  FinancialInstitutionCombo = new CustomComboBox(this);
  FinancialInstitutionCombo->setObjectName(QStringLiteral("FinancialInstitutionCombo"));
  FinancialInstitutionCombo->setGeometry(180, 88, 280, 22);

  OKCancelButtonsContainer1 = DirectConnect::okCancelBar(this, QRect(239, 126, 221, 32));

  setTabOrder(UserField, PasswordField->PasswordField());
  setTabOrder(PasswordField->PasswordField(), FinancialInstitutionCombo);
  setTabOrder(FinancialInstitutionCombo, OKCancelButtonsContainer1->CancelButton());
  setTabOrder(OKCancelButtonsContainer1->CancelButton(), OKCancelButtonsContainer1->OKButton());
  UserField->setFocus(Qt::OtherFocusReason);

  connect(OKCancelButtonsContainer1, &OKCancelButtonsContainer::OKAction, this,
          &DirectConnectFIWindow::OKCancelButtonsContainer1_OKAction);
  connect(OKCancelButtonsContainer1, &OKCancelButtonsContainer::CancelAction, this,
          &DirectConnectFIWindow::OKCancelButtonsContainer1_CancelAction);
}

void DirectConnectFIWindow::Open() {
  QStringList texts;
  for (qint64 i = 0; i < DirectConnect::GetFiCount(); ++i)
    texts << DirectConnect::GetFiName(i) + kIndexSeparator + QString::number(i);
  // The whole texts, so that equal names follow the text of their indexes.
  std::sort(texts.begin(), texts.end(), [](const QString& a, const QString& b) {
    const int blind = a.compare(b, Qt::CaseInsensitive);
    return blind != 0 ? blind < 0 : a < b;
  });
  FinancialInstitutionCombo->DeleteAllRows();
  for (const QString& text : texts) {
    const qsizetype at = text.lastIndexOf(kIndexSeparator);
    FinancialInstitutionCombo->AddRow(text.left(at));
    FinancialInstitutionCombo->setItemData(FinancialInstitutionCombo->count() - 1,
                                           text.mid(at + kIndexSeparator.size()));
  }
  FinancialInstitutionCombo->setCurrentIndex(-1);
  FinancialInstitutionCombo->SetText(QString());
  UserField->setFocus(Qt::OtherFocusReason);
}

void DirectConnectFIWindow::setBusy(bool on) {
  if (on) {
    UI::ShowWaitCursor(true);
    OKCancelButtonsContainer1->setEnabled(false);
    // Once, so the busy state is drawn before the request blocks.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  } else {
    OKCancelButtonsContainer1->setEnabled(true);
    UI::ShowWaitCursor(false);
  }
}

void DirectConnectFIWindow::OKCancelButtonsContainer1_OKAction() {
  ButtonResult = 0;
  using namespace DirectConnect;
  SignIn signIn;
  signIn.user = UserField->text();
  signIn.password = PasswordField->Text();
  // Only once the login passes does the chooser's typed text pick its row.
  const bool loginGiven = !signIn.user.trimmed().isEmpty() && !signIn.password.isEmpty();
  if (loginGiven) UI::EnsureComboSelection(FinancialInstitutionCombo);
  signIn.institutionName = FinancialInstitutionCombo->currentText();
  if (FinancialInstitutionCombo->currentIndex() >= 0)
    signIn.institution =
        FinancialInstitutionCombo->itemData(FinancialInstitutionCombo->currentIndex())
            .toString()
            .toLongLong();

  DirectConnectSetupFlow::Dialogs dialogs;
  dialogs.busy = [this](bool on) { setBusy(on); };
  dialogs.changePassword = [] {
    DirectConnectChangePasswordWindow w;
    PasswordChangeAnswer a;
    a.result = UI::OpenWindow(&w, true, false, nullptr);
    a.alreadyChanged = w.AlreadyChangedPassword;
    a.newPassword = w.NewPassword;
    return a;
  };
  dialogs.linkAccounts = [](QList<DirectConnect::OfxAccount>& accounts, qint64 connectionId) {
    DirectConnectAccountsWindow w(accounts, connectionId);
    return UI::OpenWindow(&w, true, false, nullptr);
  };
  dialogs.accountDetails = []() -> std::optional<AccountDetails> {
    DirectConnectSetupAccountWindow w;
    w.AccountTypePopup->setCurrentIndex(0);
    if (UI::OpenWindow(&w, true, false, nullptr) != 0) return std::nullopt;
    return AccountDetails{w.AccountNumber, w.RoutingNumber, w.BankAccountType};
  };
  dialogs.pickAccount = [](const QString& initialType, const QString& accountNumber) {
    DirectConnectPickAccountWindow w({}, initialType, QString(), accountNumber);
    PickedAccount p;
    p.result = UI::OpenWindow(&w, true, false, nullptr);
    p.accountId = w.RowTag;
    p.startDate = w.StartDate;
    return p;
  };

  const SetupOutcome outcome = Flow.Run(signIn, dialogs);
  if (outcome.passwordNowAtBank) PasswordField->setText(*outcome.passwordNowAtBank);
  switch (outcome.focus) {
    case SignInField::User:
      UserField->setFocus(Qt::OtherFocusReason);
      break;
    case SignInField::Password:
      PasswordField->SetFocus();
      break;
    case SignInField::Institution:
      FinancialInstitutionCombo->setFocus(Qt::OtherFocusReason);
      break;
    case SignInField::None:
      break;
  }
  if (!outcome.close) return;
  // Every workspace on the file shows the accounts linked or added once the setup closes.
  close();
}

void DirectConnectFIWindow::OKCancelButtonsContainer1_CancelAction() {
  // A connection stored by an earlier OK stays, and the setup window must list it.
  ButtonResult = Flow.ConnectionID > 0 ? 0 : 1;
  close();
}
