// A category typed into the splits window that does not exist yet: the Add Category window it
// opens takes the text size the user chose, as the splits window behind it does, and grows for
// it: every caption and field whole.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QTest>

#include "../FormTestSupport.h"
#include "UiTestSupport.h"
#include "app/AppUiShell.h"
#include "data/preferences/Preferences.h"
#include "entities/CategoryWindow.h"
#include "entities/EntityWindows.h"
#include "transactions/SplitLines.h"
#include "transactions/SplitsWindow.h"
#include "transactions/TransactionWindows.h"
#include "ui/AppShell.h"
#include "ui/WindowOpeners.h"
#include "ui/WindowOpening.h"
#include "ui/controls/ButtonBars.h"
#include "ui/controls/CustomAmountField.h"
#include "ui/controls/CustomComboBox.h"
#include "ui/controls/CustomPushButton.h"
#include "ui/controls/Labels.h"

namespace {

class SplitsAddCategoryTest : public FormTest::FormTest {
 protected:
  // The base SetUp runs first, and the hosts, entity windows and shell are in place before any
  // test body builds a SplitsWindow.
  void SetUp() override {
    FormTest::SetUp();
    Transactions::InstallTransactionHosts();
    Entities::InstallEntityWindows();
    UI::setShell(&mShell);
    checking = account(QStringLiteral("Checking"));
  }
  // TextSize is global and the loop leaves it at 2, so it goes back to 0 here to keep the larger
  // text out of later tests in the same process.
  void TearDown() override {
    Preferences::TextSize = 0;
    UI::windowOpeners().Clear();
    FormTest::TearDown();
  }
  qint64 checking = 0;
  AppUiShell mShell;
};

TEST_F(SplitsAddCategoryTest, theAddCategoryWindowTakesTheSplitsWindowsTextSize) {
  for (const qint64 textSize : {0, 1, 2}) {
    SCOPED_TRACE("text size " + std::to_string(textSize));
    Preferences::TextSize = textSize;
    Transactions::SplitLines lines;
    SplitsWindow w(checking, {}, &lines, false);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    // The memo field's size is the yardstick for the editor: the application font's size at
    // setting 0, and 14 points at both 1 and 2.
    const int points = w.SMemoField->font().pointSize();
    EXPECT_EQ(points, textSize == 0 ? QApplication::font().pointSize() : 14);
    // The typed text goes to whichever field has focus, so each field is focused before its text
    // is typed.
    w.SCategoryCombo->setFocus();
    type(QStringLiteral("Garden"));
    w.SWithdrawalField->setFocus();
    type(QStringLiteral("5"));
    // The answer is set before the click, because the question comes up while the click is being
    // handled.
    prompts->answerYes();  // the category does not exist: add it now
    int opened = 0;
    {
      UI::ScopedModalHandler handler([&](QWidget* shown) {
        auto* editor = qobject_cast<Entities::CategoryWindow*>(shown);
        // A failed ASSERT here leaves only the lambda, before the count goes up, so the check on
        // opened fails as well.
        ASSERT_NE(editor, nullptr);
        ++opened;
        EXPECT_EQ(editor->NameField->text(), u"Garden");
        EXPECT_EQ(editor->NameField->font().pointSize(), points);
        EXPECT_EQ(editor->NameLabel->font().pointSize(), points);
        EXPECT_TRUE(UiTest::FormWholeAtTextSize(*editor, textSize == 0 ? 0 : points));
        QDir().mkpath(QStringLiteral("/tmp/hpf-shots"));
        editor->grab().save(QStringLiteral("/tmp/hpf-shots/add-category-%1.png").arg(textSize));
        // The editor is closed with nothing saved by the handler, so Garden is still a new
        // category on the next pass.
        editor->close();
      });
      w.SAddButton->click();
    }
    // Without this count the test would pass even if no editor appeared, since the checks above
    // run only inside the handler.
    EXPECT_EQ(opened, 1);
    w.close();
  }
}

}  // namespace
