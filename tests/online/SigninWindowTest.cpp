// The service sign-in window as the download and e-mail commands open it: the remembered
// password needs a protected file and goes to the keychain, a refusal keeps what was typed.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>

#include "OnlineTestSupport.h"
#include "core/strings/Strings.h"
#include "mainwindow/MainWindowLife.h"
#include "online/CoinwickConnectSigninWindow.h"
#include "platform/keychain/Keychain.h"
#include "ui/WindowOpening.h"
#include "ui/controls/ButtonBars.h"
#include "ui/controls/CustomPasswordControl.h"
#include "ui/controls/CustomPushButton.h"

namespace {

class SigninWindowTest : public OnlineTest::ServiceTest {
 protected:
  void SetUp() override {
    ServiceTest::SetUp();
    Platform::Keychain::setBackend(&keychain);
  }
  void TearDown() override {
    Platform::Keychain::setBackend(nullptr);
    ServiceTest::TearDown();
  }
  // Signs in as a user types, the remember box ticked, and waits for the service's answer.
  bool signIn(const QString& user, const QString& password) {
    CoinwickConnectSigninWindow window;
    UI::ScopedModalHandler handler([&](QWidget*) {
      shownUser = window.UsernameField->text();
      startedInPassword = window.focusWidget() == window.PasswordField->PasswordField();
      // The stored address is offered; typing over it replaces it.
      window.UsernameField->selectAll();
      QTest::keyClicks(window.UsernameField, user);
      QTest::keyClicks(window.PasswordField->PasswordField(), password);
      window.chkRememberPassword->click();
      remembered = window.chkRememberPassword->isChecked();
      const int before = int(prompts->messages().size());
      QTest::keyClick(window.PasswordField->PasswordField(), Qt::Key_Return);
      ASSERT_TRUE(QTest::qWaitFor(
          [&] { return !window.isVisible() || prompts->messages().size() > before; },
          OnlineTest::kPatience));
    });
    UI::OpenWindow(&window, true, false, nullptr);
    return window.Success;
  }
  QByteArray stored(const QString& user) const {
    return keychain.items.value({MainWindowLife::kConnectKeychainService(),
                                 MainWindowLife::ConnectKeychainAccount(db->DatabaseFile(), user)});
  }

  Platform::Keychain::MemoryBackend keychain;
  bool remembered = false;
  QString shownUser;
  bool startedInPassword = false;
};

TEST_F(SigninWindowTest, rememberingNeedsAProtectedFileAndKeepsThePasswordInTheKeychain) {
  // Unprotected: the box will not stay ticked, and a refusal keeps what was typed.
  EXPECT_FALSE(signIn(QStringLiteral("o'brien@example.com"), QStringLiteral(" wrong ")));
  EXPECT_FALSE(remembered);
  EXPECT_FALSE(startedInPassword);
  EXPECT_EQ(prompts->messages().first().text, Strings::kYouMustPasswordProtectYourFile());
  EXPECT_TRUE(prompts->messages().last().text.contains(QStringLiteral("Sign In Invalid")));
  EXPECT_EQ(app().ConnectUsername, QStringLiteral("o'brien@example.com"));
  EXPECT_EQ(app().ConnectPassword, QStringLiteral("wrong"));
  EXPECT_EQ(db->GetConnectUsername(), QStringLiteral("o'brien@example.com"));
  EXPECT_TRUE(keychain.items.isEmpty());

  ASSERT_TRUE(db->Encrypt(QStringLiteral("file key")));
  remembered = false;
  EXPECT_TRUE(signIn(QStringLiteral("me@example.com"), QStringLiteral("secret")));
  EXPECT_EQ(shownUser, QStringLiteral("o'brien@example.com"));
  // The stored address is filled in: the keys start in the empty password.
  EXPECT_TRUE(startedInPassword);
  EXPECT_TRUE(remembered);
  EXPECT_EQ(stored(QStringLiteral("me@example.com")), QByteArray("secret"));
  EXPECT_EQ(server.operations.last(), QStringLiteral("login"));
}

}  // namespace
