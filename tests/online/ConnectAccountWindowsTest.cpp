// The service password change and the new service account, opened through the window openers'
// registry as the setup window opens them, typed into as a user types, against the local
// service.
#include <gtest/gtest.h>

#include <QPushButton>

#include "OnlineTestSupport.h"
#include "core/strings/Strings.h"
#include "mainwindow/MainWindowLife.h"
#include "online/ConnectAccountWindows.h"
#include "online/OnlineWindows.h"
#include "platform/keychain/Keychain.h"
#include "ui/WindowOpeners.h"
#include "ui/WindowOpening.h"
#include "ui/controls/ButtonBars.h"
#include "ui/controls/CustomPasswordControl.h"
#include "ui/controls/CustomPushButton.h"

namespace {

// The user these tests change, and whose file row and keychain entry they check. The local service
// already holds it with the password "secret", so that text is the correct current password until
// a change succeeds.
const QString kMe = QStringLiteral("me@example.com");

// Keys go to the inner line edit, because the control around it is not what takes the typing.
// Clearing first makes a second call replace the text rather than add to it, and an empty text
// leaves the field blank.
void type(CustomPasswordControl* field, const QString& text) {
  field->PasswordField()->clear();
  QTest::keyClicks(field->PasswordField(), text);
}

class ConnectAccountWindowsTest : public OnlineTest::ServiceTest {
 protected:
  void SetUp() override {
    ServiceTest::SetUp();
    // A fatal failure in the base SetUp returns from that function alone, so without this check
    // the lines below would use a database that may not be there.
    if (HasFatalFailure()) return;
    CWConnect::InstallOnlineWindows();
    // The keychain calls now land in the fixture's own memory, so a run neither reads nor changes
    // the real keychain.
    Platform::Keychain::setBackend(&keychain);
    // No test types a user name into the change window, so the name is put into the file
    // beforehand.
    db->SQLExecute(QStringLiteral("UPDATE Hollenmark SET connect_username = ? WHERE ID = 1"),
                   {kMe});
  }
  void TearDown() override {
    // The backend is a member of this fixture and dies with it, so the global pointer has to be
    // dropped first.
    Platform::Keychain::setBackend(nullptr);
    // The cloud test registers an opener that captures its local list by reference. The registry
    // outlives the test, so the entry must not stay behind.
    UI::windowOpeners().Unregister(QStringLiteral("winCloudChangePassword"));
    ServiceTest::TearDown();
  }
  // Opens the window the setup window opens by its class name, modally, and hands it over.
  template <typename Window>
  void open(const QString& className, const std::function<void(Window*)>& steps) {
    // A missing opener ends this helper but not the test that called it.
    const auto make = UI::windowOpeners().Find<UI::MakeWindow>(className);
    ASSERT_TRUE(make);
    // The pointer owns the window until open returns. That is why the steps can still ask a closed
    // window whether it is visible and what its fields hold.
    std::unique_ptr<QWidget> window(make());
    // The handler receives the window under test and also the progress window. The second arrives
    // while steps is still running, when a click on OK starts the request, so the calls nest.
    UI::ScopedModalHandler handler([&](QWidget* w) {
      if (auto* mine = qobject_cast<Window*>(w)) steps(mine);
      // The progress window goes on by itself until the service answers.
      else if (auto* progress = qobject_cast<winConnectChangePassword*>(w)) {
        // Shows that a request got past the field checks. It is not reset between windows of one
        // test.
        progressSeen = true;
        EXPECT_EQ(UI::frontmostWindow(), progress);
        EXPECT_EQ(progress->size(), QSize(333, 64));
        // Waiting here runs the event loop, which lets the reply arrive and the progress window
        // hide itself. It gives up after kPatience.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !progress->isVisible(); }, OnlineTest::kPatience));
      }
    });
    // The handler has to be in place before this call, since the modal window is handed to it from
    // here.
    UI::OpenWindow(window.get(), true, false, nullptr);
  }
  // The account name depends on both the data file and the user, so it is worked out when asked
  // for, after SetUp has opened the file.
  QString keychainAccount() const {
    return MainWindowLife::ConnectKeychainAccount(db->DatabaseFile(), kMe);
  }
  // The prompts collect messages over the whole test, and this gives the newest. With none yet it
  // returns an empty text, since last() may not be called on an empty list.
  QString lastMessage() const {
    return prompts->messages().isEmpty() ? QString() : prompts->messages().last().text;
  }

  Platform::Keychain::MemoryBackend keychain;
  bool progressSeen = false;
};

TEST_F(ConnectAccountWindowsTest, thePasswordChangeChecksItsFieldsInOrderBeforeAskingTheService) {
  struct Case {
    const char* current;
    const char* newPassword;
    const char* verify;
    QString message;
    const char* focus;
    const char* newAfter;  // what the new field holds after the message
  };
  // Where a row breaks several rules, the message belongs to the first one checked: blanks, then
  // length, then match. "abc" and "xyz" differ, but three characters are reported as too short
  // first. "Abcd" and "abcd" are long enough and differ in one capital, so the comparison is case
  // sensitive. That mismatch empties the new field, while the short password stays.
  const Case cases[] = {
      {"", "", "", Strings::kFieldCantBeBlank().arg(Strings::kCurrentPassword()), "CurrentField", ""},
      {"secret", "", "x", Strings::kFieldCantBeBlank().arg(Strings::kNewPassword()), "NewField", ""},
      {"secret", "abc", "xyz", Strings::kPasswordTooShort(), "NewField", "abc"},
      {"secret", "Abcd", "abcd", Strings::kPasswordsDontMatch(), "NewField", ""},
  };
  for (const Case& c : cases) {
    open<ChangeCoinwickConnectPassword>(
        QStringLiteral("ChangeCoinwickConnectPassword"), [&](ChangeCoinwickConnectPassword* w) {
          EXPECT_EQ(w->size(), QSize(444, 187));
          EXPECT_EQ(w->windowTitle(), Strings::kChangePassword());
          type(w->CurrentField, QString::fromUtf8(c.current));
          type(w->NewField, QString::fromUtf8(c.newPassword));
          type(w->VerifyField, QString::fromUtf8(c.verify));
          // Return in the last field has to act as the OK button does.
          QTest::keyClick(w->VerifyField->PasswordField(), Qt::Key_Return);
          EXPECT_EQ(lastMessage(), c.message);
          EXPECT_TRUE(w->isVisible());
          // The focus sits on the inner line edit, and the object name belongs to the control that
          // is its parent.
          EXPECT_EQ(w->focusWidget()->parentWidget()->objectName(), QLatin1String(c.focus));
          EXPECT_EQ(w->NewField->Text(), QString::fromUtf8(c.newAfter));
          EXPECT_EQ(w->CurrentField->Text(), QString::fromUtf8(c.current));
        });
  }
  // Checked after the loop, so it covers all four cases: a refused field starts neither the
  // progress window nor a request.
  EXPECT_FALSE(progressSeen);
  EXPECT_TRUE(server.operations.isEmpty());
}

TEST_F(ConnectAccountWindowsTest, aChangedPasswordReachesTheServiceTheSignInAndTheKeychain) {
  // An entry that already exists means the password is remembered, so a successful change has to
  // replace it. The refused change below starts without one.
  keychain.items.insert({MainWindowLife::kConnectKeychainService(), keychainAccount()}, "secret");
  open<ChangeCoinwickConnectPassword>(
      QStringLiteral("ChangeCoinwickConnectPassword"), [&](ChangeCoinwickConnectPassword* w) {
        type(w->CurrentField, QStringLiteral("secret"));
        type(w->NewField, QStringLiteral("it's new"));
        type(w->VerifyField, QStringLiteral("it's new"));
        // The click returns after the progress window is done, so the checks that follow need no
        // wait of their own.
        w->OKCancelButtonsContainer1->OKButton()->click();
        EXPECT_FALSE(w->isVisible());
      });
  EXPECT_TRUE(progressSeen);
  EXPECT_EQ(lastMessage(), Strings::kSuccess());
  // The apostrophe has to come through unchanged in the service's user, the request body, the
  // running sign-in and the keychain.
  EXPECT_EQ(server.users.value(kMe).password, QStringLiteral("it's new"));
  EXPECT_EQ(server.bodies.last().value("newPassword").toString(), QStringLiteral("it's new"));
  EXPECT_EQ(app().ConnectPassword, QStringLiteral("it's new"));
  EXPECT_EQ(keychain.items.value({MainWindowLife::kConnectKeychainService(), keychainAccount()}),
            QByteArray("it's new"));
  // No password is kept in the data file.
  EXPECT_FALSE(value(QStringLiteral("SELECT connect_password FROM Hollenmark WHERE ID = 1"))
                   .toString()
                   .contains(QStringLiteral("new")));
}

TEST_F(ConnectAccountWindowsTest, aRefusedChangeSaysWhyAndKeepsWhatWasTyped) {
  open<ChangeCoinwickConnectPassword>(
      QStringLiteral("ChangeCoinwickConnectPassword"), [&](ChangeCoinwickConnectPassword* w) {
        type(w->CurrentField, QStringLiteral("wrong"));
        type(w->NewField, QStringLiteral("newer"));
        type(w->VerifyField, QStringLiteral("newer"));
        w->OKCancelButtonsContainer1->OKButton()->click();
        EXPECT_TRUE(w->isVisible());
        // The message may have more around the service's own words, so this looks for them inside
        // it.
        EXPECT_TRUE(lastMessage().contains(QStringLiteral("Coinwick Connect Sign In Invalid")));
        EXPECT_EQ(w->CurrentField->Text(), QStringLiteral("wrong"));
        // Unlike a mismatch found in the window, a refusal by the service does not empty the new
        // field.
        EXPECT_EQ(w->NewField->Text(), QStringLiteral("newer"));
        EXPECT_EQ(w->VerifyField->Text(), QStringLiteral("newer"));
      });
  EXPECT_TRUE(progressSeen);
  EXPECT_EQ(server.users.value(kMe).password, QStringLiteral("secret"));
  EXPECT_TRUE(app().ConnectPassword.isEmpty());
  // Nothing was remembered, so nothing is.
  EXPECT_TRUE(keychain.items.isEmpty());
}

TEST_F(ConnectAccountWindowsTest, theCloudAccountsChangeReKeysTheWorkingCopyAndAnotherUserDoesNot) {
  App& a = app();
  a.CloudSignedIn = true;
  a.CloudPassword = QStringLiteral("old cloud");
  QList<QStringList> asked;
  // Takes the place of the cloud's own password change and records what it was asked. It returns
  // false with an empty text, and the test still expects success afterwards, so false does not
  // stand for a failure here.
  UI::windowOpeners().Register<CWConnect::RunCloudChangePassword>(
      QStringLiteral("winCloudChangePassword"),
      [&](const QString& user, const QString& newPassword, const QString& current) {
        // The new password comes before the current one, an order that is easy to swap because
        // both are plain strings.
        asked.append({user, newPassword, current});
        return std::pair<bool, QString>(false, QString());
      });
  // Another cloud user: the bank-connection service changes it, the file keeps its key.
  a.CloudUsername = QStringLiteral("other@example.com");
  // Both new fields get the same text, so the window's own checks pass and the outcome depends on
  // who handles the change.
  const auto change = [&](const QString& current, const QString& next) {
    open<ChangeCoinwickConnectPassword>(
        QStringLiteral("ChangeCoinwickConnectPassword"), [&](ChangeCoinwickConnectPassword* w) {
          type(w->CurrentField, current);
          type(w->NewField, next);
          type(w->VerifyField, next);
          w->OKCancelButtonsContainer1->OKButton()->click();
        });
  };
  // This really changes the password at the local service, so the next call has to give "second"
  // as the current one.
  change(QStringLiteral("secret"), QStringLiteral("second"));
  EXPECT_TRUE(asked.isEmpty());
  EXPECT_EQ(db->EncryptionKey(), QString());
  EXPECT_EQ(a.CloudPassword, QStringLiteral("old cloud"));

  // The same user in other letters: the cloud's change, and the file takes the new key.
  a.CloudUsername = QStringLiteral("ME@Example.com");
  change(QStringLiteral("second"), QStringLiteral("third!"));
  ASSERT_EQ(asked.size(), 1);
  // The user is passed as the cloud sign-in spells it, not as the file does, although the two were
  // matched without regard to case.
  EXPECT_EQ(asked[0], (QStringList{"ME@Example.com", "third!", "second"}));
  EXPECT_EQ(a.CloudPassword, QStringLiteral("third!"));
  EXPECT_EQ(a.ConnectPassword, QStringLiteral("third!"));
  // The cloud password, the connection password and the file's key move together. A key left
  // behind would no longer match the password the user now knows.
  EXPECT_EQ(db->EncryptionKey(), QStringLiteral("third!"));
  EXPECT_EQ(lastMessage(), Strings::kSuccess());
}

TEST_F(ConnectAccountWindowsTest, aNewAccountIsCheckedAsTypedAndCreatedWithTheTrimmedAddress) {
  struct Case {
    const char* email;
    const char* password;
    const char* verify;
    QString message;
    const char* focus;
  };
  // The address is judged before the passwords, and as typed: one leading blank makes it invalid.
  // Three blanks are not an empty field, so they fail as an address instead. Capitals are
  // accepted, which is why that row goes on to the blank password.
  const Case cases[] = {
      {"", "", "", Strings::kFieldCantBeBlank().arg(Strings::kEmailAddress()), "EmailField"},
      {"   ", "abcd", "abcd", Strings::kEnterAValidEmailAddress(), "EmailField"},
      {" new@example.com", "abcd", "abcd", Strings::kEnterAValidEmailAddress(), "EmailField"},
      {"new@example", "abcd", "abcd", Strings::kEnterAValidEmailAddress(), "EmailField"},
      {"new@example..com", "abcd", "abcd", Strings::kEnterAValidEmailAddress(), "EmailField"},
      {"NEW@EXAMPLE.COM", "", "", Strings::kFieldCantBeBlank().arg(Strings::kPassword()), "PasswordField"},
      {"new@example.com", "abc", "xyz", Strings::kPasswordTooShort(), "PasswordField"},
      {"new@example.com", "abcd", "ABCD", Strings::kPasswordsDontMatch(), "PasswordField"},
  };
  for (const Case& c : cases)
    open<NewCoinwickConnectAccountWindow>(
        QStringLiteral("NewCoinwickConnectAccountWindow"), [&](NewCoinwickConnectAccountWindow* w) {
          type(w->EmailField, QString::fromUtf8(c.email));
          type(w->PasswordField, QString::fromUtf8(c.password));
          type(w->VerifyField, QString::fromUtf8(c.verify));
          QTest::keyClick(w->VerifyField->PasswordField(), Qt::Key_Return);
          EXPECT_EQ(lastMessage(), c.message) << c.email;
          EXPECT_EQ(w->focusWidget()->parentWidget()->objectName(), QLatin1String(c.focus));
          // A refusal leaves the address exactly as typed, with its leading blank if it had one.
          EXPECT_EQ(w->EmailField->Text(), QString::fromUtf8(c.email));
        });
  EXPECT_TRUE(server.operations.isEmpty());

  // Four blanks are a password; the address in capitals passes.
  const auto create = [&](const QString& email, bool closes) {
    open<NewCoinwickConnectAccountWindow>(
        QStringLiteral("NewCoinwickConnectAccountWindow"), [&](NewCoinwickConnectAccountWindow* w) {
          EXPECT_EQ(w->windowTitle(), QStringLiteral("Coinwick Connect"));
          EXPECT_TRUE(w->EmailField->isMasked());
          type(w->EmailField, email);
          // Four characters meet the minimum that "abc" misses, and blanks are not trimmed away.
          type(w->PasswordField, QStringLiteral("    "));
          type(w->VerifyField, QStringLiteral("    "));
          // The click may return before the service answers. Messages of earlier windows remain in
          // the list, so a growing count, not a text, shows that the answer has come.
          const int before = int(prompts->messages().size());
          w->OKCancelButtonsContainer1->OKButton()->click();
          ASSERT_TRUE(QTest::qWaitFor([&] { return prompts->messages().size() > before; },
                                      OnlineTest::kPatience));
          EXPECT_EQ(!w->isVisible(), closes);
          EXPECT_EQ(w->EmailField->Text(), email);
        });
  };
  create(QStringLiteral("Pat.Doe@Example.com"), true);
  EXPECT_EQ(lastMessage(), Strings::kSuccess());
  // The service keeps the address in the letters typed, so the lookup uses the same capitals.
  ASSERT_TRUE(server.users.contains(QStringLiteral("Pat.Doe@Example.com")));
  EXPECT_EQ(server.users.value(QStringLiteral("Pat.Doe@Example.com")).password, QStringLiteral("    "));
  // Creating an account does not sign the user in.
  EXPECT_TRUE(app().ConnectUsername.isEmpty());

  // The service already has this user, so the window stays open with the address still in it.
  create(QStringLiteral("me@example.com"), false);
  EXPECT_EQ(lastMessage(), Strings::kError() + QStringLiteral(": Account Already Exists"));
}

}  // namespace
