#include "online/directconnect/DirectConnectSetupAccountWindow.h"

#include <QLineEdit>

#include "core/strings/Strings.h"
#include "online/directconnect/DialogRows.h"
#include "platform/prompts/Prompts.h"
#include "ui/controls/ButtonBars.h"
#include "ui/controls/Labels.h"
#include "ui/controls/SafePopupMenu.h"

namespace {

// The type rows, fixed English as the bank codes they stand for.
struct TypeRow {
  const char* text;
  const char* code;
};
constexpr TypeRow kTypes[] = {{"Checking", "CHECKING"},
                              {"Savings", "SAVINGS"},
                              {"Money Market", "MONEYMRKT"},
                              {"Credit Line", "CREDITLINE"}};

}  // namespace

DirectConnectSetupAccountWindow::DirectConnectSetupAccountWindow(QWidget* parent)
    : ButtonResultWindow(parent) {
  setWindowTitle(Strings::kDirectConnectSetup());
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  setFixedSize(420, 170);

  const auto label = [this](const QString& text, const char* name, int top) {
    return DirectConnect::fieldCaption(this, text, name, QRect(20, top, 140, 22));
  };
  const auto field = [this](const char* name, int top) {
    return DirectConnect::textField(this, name, QRect(170, top, 230, 22));
  };
  AccountNumberLabel = label(Strings::kAccountNumber(), "AccountNumberLabel", 20);
  AccountNumberField = field("AccountNumberField", 20);
  RoutingNumberLabel = label(Strings::kRoutingNumber(), "RoutingNumberLabel", 54);
  RoutingNumberField = field("RoutingNumberField", 54);
  AccountTypeLabel = label(Strings::kAccountType(), "AccountTypeLabel", 88);
  AccountTypePopup = new SafePopupMenu(this);
  AccountTypePopup->setObjectName(QStringLiteral("AccountTypePopup"));
  AccountTypePopup->setGeometry(170, 88, 230, 22);
  for (const TypeRow& t : kTypes) AccountTypePopup->AddRow(QLatin1String(t.text));
  AccountTypePopup->setCurrentIndex(0);

  OKCancelButtonsContainer1 = DirectConnect::okCancelBar(this, QRect(179, 124, 221, 32));

  setTabOrder(AccountNumberField, RoutingNumberField);
  setTabOrder(RoutingNumberField, AccountTypePopup);
  setTabOrder(AccountTypePopup, OKCancelButtonsContainer1->CancelButton());
  setTabOrder(OKCancelButtonsContainer1->CancelButton(), OKCancelButtonsContainer1->OKButton());
  AccountNumberField->setFocus(Qt::OtherFocusReason);

  connect(OKCancelButtonsContainer1, &OKCancelButtonsContainer::OKAction, this,
          &DirectConnectSetupAccountWindow::OKCancelButtonsContainer1_OKAction);
  connect(OKCancelButtonsContainer1, &OKCancelButtonsContainer::CancelAction, this,
          &DirectConnectSetupAccountWindow::OKCancelButtonsContainer1_CancelAction);
}

void DirectConnectSetupAccountWindow::OKCancelButtonsContainer1_OKAction() {
  const QString account = AccountNumberField->text().trimmed();
  if (account.isEmpty()) {
    Platform::msgBox(Strings::kFieldCantBeBlank().replace(QStringLiteral("%1"), Strings::kAccountNumber()));
    AccountNumberField->setFocus(Qt::OtherFocusReason);
    return;
  }
  const QString routing = RoutingNumberField->text().trimmed();
  if (routing.isEmpty()) {
    Platform::msgBox(Strings::kFieldCantBeBlank().replace(QStringLiteral("%1"), Strings::kRoutingNumber()));
    RoutingNumberField->setFocus(Qt::OtherFocusReason);
    return;
  }
  AccountNumber = account;
  RoutingNumber = routing;
  for (const TypeRow& t : kTypes)
    if (AccountTypePopup->currentText() == QLatin1String(t.text)) BankAccountType = QLatin1String(t.code);
  ButtonResult = 0;
  close();
}

void DirectConnectSetupAccountWindow::OKCancelButtonsContainer1_CancelAction() { close(); }
