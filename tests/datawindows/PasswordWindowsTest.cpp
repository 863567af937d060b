// The password prompt (through the application's prompt service, as the open operation asks)
// and the password change window.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QTest>

#include "DataWindowsTestSupport.h"
#include "core/strings/Strings.h"
#include "datawindows/ChangePasswordWindow.h"
#include "datawindows/DataWindows.h"
#include "datawindows/EnterPasswordWindow.h"
#include "ui/WindowOpening.h"

namespace {

// Covers asking for a password and changing it. The prompt is reached through the application's
// service, whose optional answer keeps an empty password apart from no answer at all. A change is
// made in the real window on an open data file and judged twice: by the key the database object
// holds and by whether a second connection can open the file with it. Prompts and errors pile up
// over a test, so later checks look at the last entry or at the count.
class PasswordWindowsTest : public DataWindowsTest::WindowTest {
 protected:
  std::optional<QString> ask(const QString& fileName,
                             const std::function<void(EnterPasswordWindow*)>& act) {
    UI::ScopedModalHandler handler([&](QWidget* w) {
      auto* prompt = qobject_cast<EnterPasswordWindow*>(w);
      ASSERT_TRUE(prompt);
      act(prompt);
    });
    // The service is called instead of the window being opened directly, so the step from the
    // window's result to the optional answer is tested too.
    DataWindows::DataWindowPrompts service;
    Platform::PasswordRequest request;
    request.fileName = fileName;
    request.title = Strings::kPassword();
    return service.password(request);
  }
  // Opens the same file through a separate connection. EncryptionKey() on the open database tells
  // only what that object remembers; this tells what the file on the disk accepts.
  bool opensWith(const QString& key) {
    Data::CWDatabase other;
    other.setDatabaseFile(database->DatabaseFile());
    other.setEncryptionKey(key);
    return other.Connect();
  }
  // `after` runs inside the modal handler just after OK. On success the window is already hidden
  // by then; after a refusal it is still open, and `after` has to close it.
  void change(const QString& newText, const QString& verifyText,
              const std::function<void(ChangePasswordWindow*)>& after = {}) {
    UI::ScopedModalHandler handler([&](QWidget* w) {
      auto* window = qobject_cast<ChangePasswordWindow*>(w);
      ASSERT_TRUE(window);
      window->NewField->setText(newText);
      window->VerifyField->setText(verifyText);
      window->OKCancelButtonsContainer1->OKButton()->click();
      if (after) after(window);
    });
    ChangePasswordWindow window;
    UI::OpenWindow(&window, true, false, nullptr);
  }
};

TEST_F(PasswordWindowsTest, thePromptShowsTheFileAndAnswersTheTextAsTyped) {
  const auto typed = ask(QStringLiteral("Household.cwd"), [&](EnterPasswordWindow* w) {
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Password"));
    EXPECT_EQ(w->size(), QSize(457, 138));
    EXPECT_EQ(w->AppIcon->geometry(), QRect(20, 14, 48, 48));
    EXPECT_EQ(w->Label1->text(), QStringLiteral("Enter password for this file:"));
    EXPECT_EQ(w->Label1->geometry(), QRect(84, 14, 353, 20));
    EXPECT_EQ(w->PasswordField->geometry(), QRect(84, 38, 353, 22));
    EXPECT_EQ(w->FilenameLabel->geometry(), QRect(84, 64, 353, 20));
    EXPECT_EQ(w->FilenameLabel->text(), QStringLiteral("Household.cwd"));
    EXPECT_EQ(windowPos(w->OKCancelButtonsContainer1), QPoint(216, 96));
    EXPECT_TRUE(w->PasswordField->isMasked());
    // The spaces at both ends must survive, because they are part of the password.
    QTest::keyClicks(w->PasswordField->PasswordField(), QStringLiteral(" secret "));
    shot(w, QStringLiteral("enter-password"));
    // Return pressed in the field has to act like OK; no button is clicked in this case.
    QTest::keyClick(w->PasswordField->PasswordField(), Qt::Key_Return);
  });
  ASSERT_TRUE(typed.has_value());
  EXPECT_EQ(*typed, QStringLiteral(" secret "));

  // OK with an empty field answers the empty text.
  EXPECT_EQ(ask({},
                [](EnterPasswordWindow* w) {
                  EXPECT_EQ(w->FilenameLabel->text(), QStringLiteral("Untitled"));
                  w->OKCancelButtonsContainer1->OKButton()->click();
                }),
            std::optional<QString>(QString()));
}

TEST_F(PasswordWindowsTest, cancelEscapeAndTheCloseBoxAnswerNothing) {
  // Each way out types something first, so a text that was entered but not confirmed would show up
  // as an answer.
  const std::function<void(EnterPasswordWindow*)> ways[] = {
      [](EnterPasswordWindow* w) {
        w->PasswordField->setText(QStringLiteral("typed"));
        w->OKCancelButtonsContainer1->CancelButton()->click();
      },
      [](EnterPasswordWindow* w) {
        w->PasswordField->setText(QStringLiteral("typed"));
        QTest::keyClick(w, Qt::Key_Escape);
      },
      [](EnterPasswordWindow* w) {
        w->PasswordField->setText(QStringLiteral("typed"));
        w->close();
      },
  };
  for (const auto& way : ways) EXPECT_FALSE(ask(QStringLiteral("a.cwd"), way).has_value());
}

TEST_F(PasswordWindowsTest, changingThePasswordReKeysTheOpenFile) {
  openDataFile(QStringLiteral("Household.cwd"));
  change(QStringLiteral("Secret"), QStringLiteral("Secret"),
         [&](ChangePasswordWindow* w) { EXPECT_FALSE(w->isVisible()); });
  ASSERT_EQ(prompts->messages().size(), 1);
  EXPECT_EQ(prompts->messages().first().text, QStringLiteral("The password was set."));
  EXPECT_EQ(database->EncryptionKey(), QStringLiteral("Secret"));
  EXPECT_TRUE(opensWith(QStringLiteral("Secret")));

  // Both fields empty: the protection goes.
  change({}, {});
  EXPECT_EQ(prompts->messages().last().text, QStringLiteral("The password was removed."));
  EXPECT_TRUE(database->EncryptionKey().isEmpty());
  EXPECT_TRUE(opensWith({}));
}

TEST_F(PasswordWindowsTest, aMismatchClearsBothFieldsAndKeepsTheWindowOpen) {
  openDataFile(QStringLiteral("Household.cwd"), QStringLiteral("old"));
  // The two texts differ only in the case of the first letter, so the comparison has to be
  // case-sensitive.
  change(QStringLiteral("Secret"), QStringLiteral("secret"), [&](ChangePasswordWindow* w) {
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(w->NewField->Text().isEmpty());
    EXPECT_TRUE(w->VerifyField->Text().isEmpty());
    // The cursor returns to the first field, ready for both texts to be typed again.
    EXPECT_EQ(w->focusWidget(), w->NewField->PasswordField());
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Change password"));
    EXPECT_EQ(w->size(), QSize(445, 147));
    EXPECT_EQ(w->Label1->geometry(), QRect(0, 22, 170, 20));
    EXPECT_EQ(w->NewField->geometry(), QRect(174, 20, 250, 22));
    EXPECT_EQ(w->Label2->geometry(), QRect(0, 56, 170, 20));
    EXPECT_EQ(w->VerifyField->geometry(), QRect(173, 54, 251, 22));
    EXPECT_EQ(windowPos(w->OKCancelButtonsContainer1), QPoint(202, 95));
    EXPECT_EQ(w->Label2->text(), QStringLiteral("Verify password:"));
    // Filling in one field and then pressing Cancel must leave the old key in force.
    w->NewField->setText(QStringLiteral("Secret"));
    shot(w, QStringLiteral("change-password"));
    w->OKCancelButtonsContainer1->CancelButton()->click();
  });
  ASSERT_EQ(prompts->messages().size(), 1);
  EXPECT_EQ(prompts->messages().first().text, QStringLiteral("Passwords don\u2019t match"));
  EXPECT_EQ(database->EncryptionKey(), QStringLiteral("old"));
}

TEST_F(PasswordWindowsTest, declinedOrFailedChangesLeaveTheWindowOpenAndTheKeyAlone) {
  openDataFile(QStringLiteral("Household.cwd"), QStringLiteral("old"));
  // With a payee's password stored in the file, removing the file's own password asks first,
  // because the stored ones would be cleared.
  database->SQLExecuteSafe(
      QStringLiteral("INSERT INTO Payees (Name, Password) VALUES ('Power', 'web')"),
      Data::CommitFlag::No);
  // Queued before the window opens, since the question comes up during the click on OK.
  prompts->answerNo();
  change({}, {}, [&](ChangePasswordWindow* w) {
    EXPECT_TRUE(w->isVisible());
    w->close();
  });
  EXPECT_EQ(database->EncryptionKey(), QStringLiteral("old"));
  ASSERT_EQ(prompts->messages().size(), 1);
  EXPECT_EQ(prompts->messages().first().text, Strings::kRemovingThePasswordClearsStoredPasswords());

  // No further database may be attached, so the export to the plaintext copy fails: the window
  // says so and stays.
  sqlite3_limit(database->handle(), SQLITE_LIMIT_ATTACHED, 0);
  prompts->answerYes();
  change({}, {}, [&](ChangePasswordWindow* w) {
    EXPECT_TRUE(w->isVisible());
    w->close();
  });
  // The only error is from the failed export; declining the question reported none.
  ASSERT_EQ(host.errors.size(), 1);
  EXPECT_TRUE(host.errors.first().message.startsWith(
      QStringLiteral("Error changing the password of the data file:\n")));
  // The two messages are the same question asked once in each attempt, so no success was
  // announced.
  EXPECT_EQ(prompts->messages().size(), 2);
  EXPECT_EQ(database->EncryptionKey(), QStringLiteral("old"));
  // The file on the disk must still accept the old key after the failed attempt, not just the
  // object in memory.
  EXPECT_TRUE(opensWith(QStringLiteral("old")));
}

}  // namespace
