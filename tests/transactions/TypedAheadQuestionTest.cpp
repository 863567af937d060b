// Letters typed ahead for the next field while the form asks whether to add a new category
// answer nothing: the real question stays up, and Return then adds the category as offered.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include "FormTestSupport.h"
#include "app/AppUiShell.h"
#include "entities/CategoryWindow.h"
#include "entities/EntityWindows.h"
#include "transactions/TransactionContainer.h"
#include "transactions/TransactionWindows.h"
#include "ui/AppShell.h"
#include "ui/WindowOpeners.h"
#include "ui/WindowOpening.h"
#include "ui/controls/ButtonBars.h"
#include "ui/controls/CustomAmountField.h"
#include "ui/controls/CustomComboBox.h"
#include "ui/controls/CustomPushButton.h"

namespace {

class TypedAheadQuestionTest : public FormTest::FormTest {
 protected:
  void SetUp() override {
    // The base runs first because account() below needs its data file. Hosts, entity windows and
    // shell are in place before a test builds its form.
    FormTest::SetUp();
    Transactions::InstallTransactionHosts();
    Entities::InstallEntityWindows();
    UI::setShell(&mShell);
    checking = account(QStringLiteral("Checking"));
  }
  void TearDown() override {
    // The test installs a WidgetPrompts that is a local of its body. Should the body end early,
    // this keeps the global pointer from outliving it.
    Platform::setPrompts(prompts.get());
    UI::windowOpeners().Clear();
    FormTest::TearDown();
  }
  qint64 checking = 0;
  AppUiShell mShell;
};

TEST_F(TypedAheadQuestionTest, lettersTypedForTheNextFieldLeaveTheNewCategoryQuestionUp) {
  Transactions::EditorArgs args;
  args.accountId = checking;
  args.viewingAccountId = checking;
  TransactionWindow w(args, false);
  TransactionContainer* e = w.mTransactionContainer;
  open(w, e);
  e->CategoryCombo->setFocus();
  type(QStringLiteral("Household"));
  key(Qt::Key_Tab);
  e->DebitField->setFocus();
  type(QStringLiteral("25"));

  Platform::WidgetPrompts real;
  Platform::setPrompts(&real);
  bool stayedUp = false;
  QString question;
  QTimer poll;
  // Return on the record button does not come back until the message box is answered, so the
  // typing has to happen from a timer that the box's own event loop runs.
  QObject::connect(&poll, &QTimer::timeout, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box || !box->isVisible()) return;
    // Stopped before processEvents() below, which would otherwise run this same handler again
    // inside itself.
    poll.stop();
    question = box->text();
    QWidget* target = box->focusWidget() ? box->focusWidget() : box;
    // A plain QMessageBox accepts a button's mnemonic letter without Alt, and this word holds
    // letters such as n and o that a button may use.
    for (QChar c : QStringLiteral("nourriture")) QTest::keyClick(target, c.toLatin1());
    QCoreApplication::processEvents();
    stayedUp = box->isVisible() && !box->clickedButton();
    // animateClick() puts a button down at once and clicks it a moment later, so a button that is
    // down counts as an answer although clickedButton() is still null.
    for (QAbstractButton* b : box->buttons()) stayedUp = stayedUp && !b->isDown();
    if (stayedUp) QTest::keyClick(target, Qt::Key_Return);
  });
  poll.start(0);
  bool offered = false;
  {
    // An ASSERT in this lambda leaves the lambda, not the test; the offered flag tells the test
    // afterwards that the category window really came.
    UI::ScopedModalHandler handler([&](QWidget* shown) {
      auto* editor = qobject_cast<Entities::CategoryWindow*>(shown);
      ASSERT_NE(editor, nullptr);
      offered = true;
      editor->activateWindow();
      QApplication::setActiveWindow(editor);
      ASSERT_TRUE(QTest::qWaitForWindowActive(editor));
      EXPECT_EQ(editor->NameField->text(), u"Household");
      editor->NameField->setFocus();
      QTest::keyClick(editor->NameField, Qt::Key_Return);
    });
    e->RecordButtonsContainer1->RecordButton()->setFocus();
    key(Qt::Key_Return);
  }
  poll.stop();
  Platform::setPrompts(prompts.get());
  EXPECT_EQ(question, u"Category does not exist, add it now?");
  EXPECT_TRUE(stayedUp) << "a typed letter answered the question";
  ASSERT_TRUE(offered);
  ASSERT_EQ(w.ButtonResult, 0);
  // Read back from the stored transaction, so the new category must be saved and linked, not just
  // shown in the form.
  const qint64 category =
      value(QStringLiteral("SELECT CategoryID FROM Transactions WHERE ID = ?"), {e->mNewItemID})
          .toLongLong();
  EXPECT_EQ(db->GenerateCategoryName(category), u"Household");
}

}  // namespace
