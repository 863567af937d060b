// The check-number presets: the manager's list, adding through the dialog with its checks and
// its question before typed text is dropped, and deleting.
#include <QLineEdit>
#include <QTest>

#include "UiTestSupport.h"
#include "core/strings/Strings.h"
#include "data/CWDatabase.h"
#include "data/Schema.h"
#include "ui/WindowOpening.h"
#include "ui/controls/ButtonBars.h"
#include "ui/controls/CustomListBox.h"
#include "ui/dialogs/NumberItemsWindows.h"

namespace {

// Gives each test its own database file with the one Hollenmark row whose NumberItems text holds
// the presets, one to a line. The windows take no database argument, so the fixture hands it over
// through host.mainDatabase.
class NumberItemsWindowsTest : public UiTest::WindowTest {
 protected:
  void SetUp() override {
    UiTest::WindowTest::SetUp();
    db = std::make_unique<Data::CWDatabase>();
    db->setDatabaseFile(tempPath(QStringLiteral("presets.cwd")));
    // A failed ASSERT here leaves SetUp, and googletest then skips the test body but still runs
    // TearDown.
    ASSERT_TRUE(db->CreateDatabaseFile());
    for (const QString& sql : Data::schemaCreateTableStatements())
      db->SQLExecuteSafe(sql, Data::CommitFlag::No);
    // store() and stored() address the row with ID 1. Without this insert the UPDATE would match
    // nothing and change nothing, with no error to show for it.
    db->SQLExecuteSafe(QStringLiteral("INSERT INTO Hollenmark (ID) VALUES (1)"),
                       Data::CommitFlag::No);
    host.mainDatabase = db.get();
  }
  void TearDown() override {
    // The host's pointer is cleared before the database is destroyed, so that it never points at a
    // dead object.
    host.mainDatabase = nullptr;
    db.reset();
    UiTest::WindowTest::TearDown();
  }

  void store(const QString& text) {
    db->SQLExecuteSafe(QStringLiteral("UPDATE Hollenmark SET NumberItems = ? WHERE ID = 1"), {text},
                       Data::CommitFlag::No);
  }
  QString stored() const {
    auto rs = db->SQLSelect(QStringLiteral("SELECT NumberItems FROM Hollenmark WHERE ID = 1"), {});
    return rs ? rs->Field(QStringLiteral("NumberItems")).StringValue() : QString();
  }
  static QStringList rows(NumberItemsManagerWindow* w) {
    QStringList result;
    for (int row = 0; row < w->ItemList->RowCount(); ++row) result << w->ItemList->Cell(row, 0);
    return result;
  }

  // Runs the add dialog: types the entries one after another into it, pressing Save after each.
  qint64 add(const QStringList& entries) {
    // The handler works in the dialog while OpenWindow below is running, so it has to be in place
    // before that call. It captures entries by reference, which is valid because both live until
    // add() returns.
    UI::ScopedModalHandler handler([&](QWidget* w) {
      auto* dialog = qobject_cast<NumberItemWindow*>(w);
      ASSERT_TRUE(dialog);
      for (const QString& entry : entries) {
        // setText replaces the whole field, so each entry is judged alone. A refused entry leaves
        // the dialog open for the next one.
        dialog->ItemField->setText(entry);
        dialog->OKCancelButtonsContainer1->OKButton()->Push();
      }
    });
    NumberItemWindow dialog;
    // The answer is 0 when an entry was saved and 1 when the dialog closed without saving.
    return UI::OpenWindow(&dialog, true, false, nullptr);
  }

  std::unique_ptr<Data::CWDatabase> db;
};

TEST_F(NumberItemsWindowsTest, theManagerShowsTheStoredPresetsAndAddsOneAtTheEnd) {
  store(QStringLiteral("POS\r\nATM\r\nEFT\r\n"));
  // One handler serves both windows. Pushing the manager's Add opens the entry dialog, which comes
  // back into this handler before that Push returns, so the rows read after it already include the
  // new preset.
  UI::ScopedModalHandler handler([&](QWidget* w) {
    if (auto* dialog = qobject_cast<NumberItemWindow*>(w)) {
      EXPECT_EQ(dialog->OKCancelButtonsContainer1->OKButton()->text(), QStringLiteral("Save"));
      dialog->ItemField->setText(QStringLiteral(" Wire "));
      dialog->OKCancelButtonsContainer1->OKButton()->Push();
      return;
    }
    auto* manager = qobject_cast<NumberItemsManagerWindow*>(w);
    ASSERT_TRUE(manager);
    EXPECT_EQ(manager->windowTitle(), QStringLiteral("Number items"));
    EXPECT_EQ(manager->OKCancelButtonsContainer1->OKButton()->text(), QStringLiteral("Add"));
    EXPECT_EQ(manager->OKCancelButtonsContainer1->CancelButton()->text(), QStringLiteral("Delete"));
    EXPECT_TRUE(manager->OKCancelButtonsContainer1->OKButton()->isDefault());
    // Delete sits in the bar's cancel button. It must not act as one, or Escape would delete the
    // selected preset.
    EXPECT_FALSE(manager->OKCancelButtonsContainer1->CancelButton()->isCancel());
    EXPECT_EQ(rows(manager), (QStringList{"ATM", "EFT", "POS"}));
    manager->OKCancelButtonsContainer1->OKButton()->Push();
    EXPECT_EQ(rows(manager), (QStringList{"ATM", "EFT", "POS", "Wire"}));
  });
  NumberItemsManagerWindow manager;
  UI::OpenWindow(&manager, true, true, nullptr);
  // The list is sorted only for display: the stored text keeps its own order and its "\r\n" ends,
  // and gains "Wire" without the blanks typed around it.
  EXPECT_EQ(stored(), QStringLiteral("POS\r\nATM\r\nEFT\r\nWire\n"));
}

TEST_F(NumberItemsWindowsTest, duplicatesAndEmptyEntriesAreRefused) {
  store(QStringLiteral("ATM\n"));
  prompts->answerYes();  // closing after the refused entries: yes, drop them
  // " atm " matches ATM once trimmed and compared without case; the next two are blank. The three
  // blanks still in the field count as typed text, so closing asks the fourth question.
  EXPECT_EQ(add({QStringLiteral(" atm "), QString(), QStringLiteral("   ")}), 1);
  ASSERT_EQ(prompts->messages().size(), 4);
  EXPECT_EQ(prompts->messages()[0].text, Strings::kItemAlreadyExists());
  EXPECT_EQ(prompts->messages()[1].text, QStringLiteral("Number cannot be blank"));
  EXPECT_EQ(prompts->messages()[2].text, QStringLiteral("Number cannot be blank"));
  EXPECT_EQ(prompts->messages()[3].text, Strings::kAreYouSureYouWantToCancel());
  EXPECT_EQ(stored(), QStringLiteral("ATM\n"));

  store(QString());  // an empty list takes no empty preset either
  prompts->answerYes();
  EXPECT_EQ(add({QString()}), 1);
  EXPECT_EQ(stored(), QString());

  EXPECT_EQ(add({QStringLiteral("atm2")}), 0);
  EXPECT_EQ(stored(), QStringLiteral("atm2\n"));
}

TEST_F(NumberItemsWindowsTest, cancellingAsksOnlyWhenSomethingWasTyped) {
  // With keep true, the first push of Cancel is answered No and must leave the dialog and its text
  // alone. Escape, answered Yes, then closes it.
  auto cancel = [&](const QString& typed, bool keep) {
    UI::ScopedModalHandler handler([&](QWidget* w) {
      auto* dialog = qobject_cast<NumberItemWindow*>(w);
      if (!typed.isEmpty()) dialog->ItemField->setText(typed);
      dialog->OKCancelButtonsContainer1->CancelButton()->Push();
      EXPECT_EQ(dialog->isVisible(), keep);
      if (keep) {
        EXPECT_EQ(dialog->ItemField->text(), typed);
        prompts->answerYes();
        QTest::keyClick(dialog, Qt::Key_Escape);  // Escape is the cancel button
        EXPECT_FALSE(dialog->isVisible());
      }
    });
    NumberItemWindow dialog;
    return UI::OpenWindow(&dialog, true, false, nullptr);
  };
  EXPECT_EQ(cancel(QString(), false), 1);
  EXPECT_TRUE(prompts->messages().isEmpty());
  prompts->answerNo();
  EXPECT_EQ(cancel(QStringLiteral("Wire"), true), 1);
  // Both questions come from the second call, one for the button and one for Escape; the untouched
  // dialog asked nothing.
  EXPECT_EQ(prompts->messages().size(), 2);
  EXPECT_EQ(stored(), QString());
}

TEST_F(NumberItemsWindowsTest, deleteRemovesTheSelectedLineOnlyAfterYes) {
  store(QStringLiteral("XATM\r\nMID\r\nATM\r\n"));
  UI::ScopedModalHandler handler([&](QWidget* w) {
    auto* manager = qobject_cast<NumberItemsManagerWindow*>(w);
    ASSERT_TRUE(manager);
    CustomPushButton* del = manager->OKCancelButtonsContainer1->CancelButton();
    del->Push();  // nothing selected
    ASSERT_EQ(prompts->messages().size(), 1);
    EXPECT_EQ(prompts->messages()[0].text, Strings::kNoItemIsSelected());
    // The rows are sorted as ATM, MID, XATM, so row 0 is the third stored line. Deleting has to go
    // by the row's text, not by its index.
    manager->ItemList->ListIndex(0);  // ATM
    prompts->answerNo();
    del->Push();
    EXPECT_EQ(stored(), QStringLiteral("XATM\r\nMID\r\nATM\r\n"));
    prompts->answerYes();
    // The selection outlives the refused delete, so this push acts on ATM again.
    del->Push();
    EXPECT_EQ(rows(manager), (QStringList{"MID", "XATM"}));
    QTest::keyClick(manager, Qt::Key_Escape);  // Escape is not Delete
    EXPECT_EQ(rows(manager), (QStringList{"MID", "XATM"}));
  });
  NumberItemsManagerWindow manager;
  UI::OpenWindow(&manager, true, true, nullptr);
  // XATM stays because whole lines are compared, and the removal has turned the "\r\n" ends into
  // "\n".
  EXPECT_EQ(stored(), QStringLiteral("XATM\nMID\n"));
}

}  // namespace
