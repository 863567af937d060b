/*
 * Asks for one recipient address and lets it out only after it passes a format check. The
 * constructor builds the fixed window, and Open turns the bar's OK button into Send. Send trims
 * the text, refuses an empty or malformed address with a message and the focus back in the field,
 * and otherwise stores it and closes with ButtonResult 0. Cancel closes with 1 and leaves
 * EmailAddress alone.
 */
#include "ui/dialogs/EmailWindow.h"

#include <QRegularExpression>

#include "core/strings/Strings.h"
#include "platform/prompts/Prompts.h"
#include "ui/DateTexts.h"
#include "ui/controls/ButtonBars.h"
#include "ui/controls/CustomPushButton.h"
#include "ui/controls/Labels.h"

winEmail::winEmail(QWidget* parent) : ButtonResultWindow(parent) {
  setObjectName(QStringLiteral("winEmail"));
  // Send and Cancel are the only ways out.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  setFixedSize(446, 150);
  setWindowTitle(Strings::kSendEmail());
  // The label adds its colon when the window opens.
  Label1 = new ColonLabel(Strings::kRecipientEmailAddress(), this);
  Label1->setObjectName(QStringLiteral("Label1"));
  Label1->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  Label1->setGeometry(20, 20, 406, 20);
  txtEmail = new QLineEdit(this);
  txtEmail->setObjectName(QStringLiteral("txtEmail"));
  txtEmail->setGeometry(20, 52, 406, 22);
  OKCancelButtonsContainer1 = new OKCancelButtonsContainer(this);
  OKCancelButtonsContainer1->setObjectName(QStringLiteral("OKCancelButtonsContainer1"));
  OKCancelButtonsContainer1->setGeometry(205, 98, 221, 32);
  setTabOrder(txtEmail, OKCancelButtonsContainer1);
  connect(OKCancelButtonsContainer1, &OKCancelButtonsContainer::OKAction, this,
          &winEmail::OKCancelButtonsContainer1_OKAction);
  connect(OKCancelButtonsContainer1, &OKCancelButtonsContainer::CancelAction, this,
          &winEmail::OKCancelButtonsContainer1_CancelAction);
}

void winEmail::Open() {
  OKCancelButtonsContainer1->OKButton()->setText(UI::SmartTitleCase(Strings::kSend()));
  // As the default button, Send also answers Return typed in the address field.
  OKCancelButtonsContainer1->OKButton()->setDefault(true);
  txtEmail->setFocus(Qt::OtherFocusReason);
}

bool winEmail::IsValidAddress(const QString& address) {
  // The pattern is static, so it is built once, on the first call. Both ends are anchored, so the
  // whole text must fit. Before the at sign "a.b" passes and "a..b" fails, since a dot needs a
  // character after it. After it "a-b.org" passes as "a-b." plus "org", while "localhost" fails
  // for want of a dot.
  static const QRegularExpression pattern(
      QStringLiteral("^[a-z0-9!#$%&'*+/=?^_`{|}~-]+(\\.[a-z0-9!#$%&'*+/=?^_`{|}~-]+)*@"
                     "([a-z0-9]([a-z0-9-]*[a-z0-9])?\\.)+[a-z0-9]([a-z0-9-]*[a-z0-9])?$"),
      QRegularExpression::CaseInsensitiveOption);
  return pattern.match(address).hasMatch();
}

void winEmail::OKCancelButtonsContainer1_OKAction() {
  // Trimming comes before both checks: blanks alone count as empty, and a blank pasted after a
  // good address does not make the pattern refuse it.
  const QString address = txtEmail->text().trimmed();
  if (address.isEmpty()) {
    Platform::msgBox(Strings::kYouMustEnterTheEmailAddress());
    txtEmail->setFocus(Qt::OtherFocusReason);
    return;
  }
  if (!IsValidAddress(address)) {
    Platform::msgBox(Strings::kEnterAValidEmailAddress());
    txtEmail->setFocus(Qt::OtherFocusReason);
    return;
  }
  EmailAddress = address;
  ButtonResult = 0;
  close();
}

void winEmail::OKCancelButtonsContainer1_CancelAction() {
  ButtonResult = 1;
  close();
}
