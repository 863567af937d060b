// The password change window: both entries must match before the file is re-keyed.
#include "datawindows/ChangePasswordWindow.h"

#include "core/strings/Strings.h"
#include "data/CWDatabase.h"
#include "data/PasswordChange.h"
#include "platform/prompts/Prompts.h"
#include "platform/services/Host.h"
#include "ui/AppShell.h"

// Builds the two password entries with their OK and Cancel bar, and on OK compares the entries and
// hands the new password to the data layer, which does the change. Two empty entries match as
// well, and an empty password means taking the password off. A mismatch, a failure or a refused
// confirmation leaves the window open, while a finished change is reported in words chosen from
// the old and new passwords before the window closes. The open database is looked up at each OK
// and is not held by the window.
ChangePasswordWindow::ChangePasswordWindow(QWidget* parent) : HighContrastFriendlyWindow(parent) {
  setObjectName(QStringLiteral("ChangePasswordWindow"));
  setWindowTitle(Strings::kChangePassword());
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);
  setFixedSize(445, 147);

  Label1 = new ColonLabel(Strings::kNewPassword(), this);
  Label1->setObjectName(QStringLiteral("Label1"));
  Label1->setGeometry(0, 22, 170, 20);
  Label1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

  NewField = new CustomPasswordControl(this);
  NewField->setObjectName(QStringLiteral("NewField"));
  NewField->setGeometry(174, 20, 250, 22);

  Label2 = new ColonLabel(Strings::kVerifyPassword(), this);
  Label2->setObjectName(QStringLiteral("Label2"));
  Label2->setGeometry(0, 56, 170, 20);
  Label2->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

  VerifyField = new CustomPasswordControl(this);
  VerifyField->setObjectName(QStringLiteral("VerifyField"));
  VerifyField->setGeometry(173, 54, 251, 22);

  OKCancelButtonsContainer1 = new OKCancelButtonsContainer(this);
  OKCancelButtonsContainer1->setObjectName(QStringLiteral("OKCancelButtonsContainer1"));
  OKCancelButtonsContainer1->move(202, 95);
  OKCancelButtonsContainer1->CancelButton()->setCancel(true);

  setTabOrder(NewField, VerifyField);
  setTabOrder(VerifyField, OKCancelButtonsContainer1);
  NewField->SetFocus();

  connect(OKCancelButtonsContainer1, &OKCancelButtonsContainer::OKAction, this,
          [this] { OKCancelButtonsContainer1_OKAction(); });
  connect(OKCancelButtonsContainer1, &OKCancelButtonsContainer::CancelAction, this,
          &QWidget::close);
}

void ChangePasswordWindow::OKCancelButtonsContainer1_OKAction() {
  const QString newPassword = NewField->Text();
  // The comparison comes before anything touches the database. Both entries are cleared on a
  // mismatch, because the typed text is masked and the user could not tell which one was wrong.
  if (newPassword != VerifyField->Text()) {
    Platform::msgBox(Strings::kPasswordsDontMatch());
    NewField->setText(QString());
    VerifyField->setText(QString());
    NewField->SetFocus();
    return;
  }
  Data::CWDatabase* database = UI::shell().MainDatabase();
  // With no data file open there is nothing to re-key, so the window closes without a message.
  if (!database) {
    close();
    return;
  }
  // Read before the change, because the messages at the end compare the old password with the new
  // one and the database may hold the new one by then.
  const QString before = database->EncryptionKey();
  // The confirmation is passed in as a callback, so the data layer decides whether and when to ask
  // it. The call returns an outcome, and on failure the error text and code shown below.
  const Data::PasswordChangeResult result =
      Data::ChangeDataFilePassword(*database, newPassword, [] {
        return Platform::yesNo(Strings::kRemovingThePasswordClearsStoredPasswords(), {}, false);
      });
  // A failure left everything as it was; the window stays for another try.
  if (result.outcome == Data::PasswordChangeOutcome::Failed)
    Platform::host().ShowError(
        QStringLiteral("Error changing the password of the data file:\n") + result.error,
        result.code, QStringLiteral("Data.ChangeDataFilePassword"));
  // Also ends the Failed case, after its error was shown. Changed covers the requests that altered
  // nothing too: an empty entry for a file without a password, or the same password again, reaches
  // the "nothing changed" texts below and closes the window.
  if (result.outcome != Data::PasswordChangeOutcome::Changed) return;
  // Said as what became of the file's password.
  if (before.isEmpty())
    Platform::msgBox(newPassword.isEmpty() ? Strings::kTheFileHasNoPasswordNothingChanged()
                                           : Strings::kThePasswordWasSet());
  else if (newPassword.isEmpty())
    Platform::msgBox(Strings::kThePasswordWasRemoved());
  else
    Platform::msgBox(newPassword == before ? Strings::kThePasswordIsTheSameNothingChanged()
                                           : Strings::kThePasswordWasChanged());
  close();
}
