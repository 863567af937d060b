#include "online/directconnect/DirectConnectChangePasswordWindow.h"

#include <QCheckBox>
#include <QLineEdit>

#include "core/strings/Strings.h"
#include "online/directconnect/DialogRows.h"
#include "platform/prompts/Prompts.h"
#include "ui/controls/ButtonBars.h"
#include "ui/controls/Labels.h"

DirectConnectChangePasswordWindow::DirectConnectChangePasswordWindow(QWidget* parent)
    : ButtonResultWindow(parent) {
  setWindowTitle(Strings::kDirectConnectSetup());
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  setFixedSize(480, 206);

  ChangePasswordLabel =
      new ColonLabel(Strings::kYourFinancialInstitutionRequiresYouChangeYourPassword(), this);
  ChangePasswordLabel->setObjectName(QStringLiteral("ChangePasswordLabel"));
  ChangePasswordLabel->setWordWrap(true);
  ChangePasswordLabel->setGeometry(20, 14, 440, 36);

  const auto row = [this](ColonLabel*& label, QLineEdit*& field, const QString& caption,
                          const char* labelName, const char* fieldName, int top) {
    label = DirectConnect::fieldCaption(this, caption, labelName, QRect(20, top, 150, 22));
    field = DirectConnect::textField(this, fieldName, QRect(180, top, 280, 22), true);
  };
  row(NewPasswordText, NewPasswordField, Strings::kNewPassword(), "NewPasswordText",
      "NewPasswordField", 60);
  row(VerifyPasswordText, VerifyPasswordField, Strings::kVerifyPassword(), "VerifyPasswordText",
      "VerifyPasswordField", 92);

  AlreadyChangedCheck = new QCheckBox(Strings::kIHaveAlreadyChangedMyPassword(), this);
  AlreadyChangedCheck->setObjectName(QStringLiteral("AlreadyChangedCheck"));
  AlreadyChangedCheck->setGeometry(180, 124, 280, 22);

  OKCancelButtonsContainer1 = DirectConnect::okCancelBar(this, QRect(239, 160, 221, 32));

  setTabOrder(NewPasswordField, VerifyPasswordField);
  setTabOrder(VerifyPasswordField, AlreadyChangedCheck);
  setTabOrder(AlreadyChangedCheck, OKCancelButtonsContainer1->CancelButton());
  setTabOrder(OKCancelButtonsContainer1->CancelButton(), OKCancelButtonsContainer1->OKButton());
  NewPasswordField->setFocus(Qt::OtherFocusReason);

  connect(AlreadyChangedCheck, &QCheckBox::toggled, this,
          &DirectConnectChangePasswordWindow::AlreadyChangedCheck_Action);
  connect(OKCancelButtonsContainer1, &OKCancelButtonsContainer::OKAction, this,
          &DirectConnectChangePasswordWindow::OKCancelButtonsContainer1_OKAction);
  connect(OKCancelButtonsContainer1, &OKCancelButtonsContainer::CancelAction, this,
          [this] { close(); });
}

void DirectConnectChangePasswordWindow::AlreadyChangedCheck_Action() {
  const bool typing = !AlreadyChangedCheck->isChecked();
  for (QWidget* w : std::initializer_list<QWidget*>{NewPasswordText, NewPasswordField,
                                                    VerifyPasswordText, VerifyPasswordField})
    w->setEnabled(typing);
}

void DirectConnectChangePasswordWindow::OKCancelButtonsContainer1_OKAction() {
  const bool already = AlreadyChangedCheck->isChecked();
  if (!already && NewPasswordField->text().isEmpty()) {
    Platform::msgBox(Strings::kFieldCantBeBlank().replace(QStringLiteral("%1"), Strings::kNewPassword()));
    NewPasswordField->setFocus(Qt::OtherFocusReason);
    return;
  }
  // Exactly, letter case included; also with the box ticked, as the fields still hold text.
  if (NewPasswordField->text() != VerifyPasswordField->text()) {
    Platform::msgBox(Strings::kPasswordsDontMatch());
    NewPasswordField->clear();
    VerifyPasswordField->clear();
    NewPasswordField->setFocus(Qt::OtherFocusReason);
    return;
  }
  if (already)
    AlreadyChangedPassword = true;
  else
    NewPassword = NewPasswordField->text();
  ButtonResult = 0;
  close();
}
