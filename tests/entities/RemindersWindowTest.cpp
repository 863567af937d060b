// The Tools menu's reminders list: its order, Edit / Delete / Add, and the editor chain.
#include <QDir>

#include "EntitiesTestSupport.h"
#include "app/App.h"
#include "core/strings/Strings.h"
#include "entities/reminders/RemindersWindow.h"
#include "ui/ItemWindows.h"
#include "ui/WindowOpeners.h"
#include "ui/WindowOpening.h"
#include "ui/controls/ButtonBars.h"
#include "ui/controls/CustomListBox.h"
#include "ui/controls/CustomPushButton.h"

namespace {

// Each test fills the Reminders table itself, opens the window over it and reads the result back
// from the list control, the recorded prompts and the database.
class RemindersWindowTest : public EntitiesTest::EditorTest {
 protected:
  // An opener registered by a test captures that test's locals by reference, so it is dropped here
  // before another test could call it.
  void TearDown() override {
    UI::windowOpeners().Clear();
    EditorTest::TearDown();
  }
  // Only the description varies. The result is used as the new row's ID in later inserts and
  // counts.
  qint64 reminder(const QString& description) {
    return insert(QStringLiteral("INSERT INTO Reminders (Description, ReminderDate, Repeat) "
                                 "VALUES (?, '2025-03-20', '4')"),
                  {description});
  }
  // Reads column 0 from top to bottom, so comparing the result checks the order as well as the
  // contents.
  static QStringList names(CustomListBox* list) {
    QStringList out;
    for (int i = 0; i < list->RowCount(); ++i) out << list->Cell(i, 0);
    return out;
  }
  QStringList messages() const {
    QStringList out;
    for (const auto& m : prompts->messages()) out << m.text;
    return out;
  }
};

// The rows go in as cherry, Banana, apple, date. A case-sensitive sort would put Banana first;
// comparing upper-case forms gives apple, Banana, cherry, date.
TEST_F(RemindersWindowTest, listsByUpperCaseDescriptionAndDeletesTheSelectionTogether) {
  const qint64 cherry = reminder(QStringLiteral("cherry"));
  reminder(QStringLiteral("Banana"));
  reminder(QStringLiteral("apple"));
  const qint64 date = reminder(QStringLiteral("date"));
  // Gives "date" a split line and that line a tag link, so the empty-table counts at the end show
  // that deleting a reminder removes both levels beneath it.
  const qint64 split = insert(QStringLiteral("INSERT INTO Splits (ReminderID) VALUES (?)"), {date});
  insert(QStringLiteral("INSERT INTO TransactionTags (TagID, SplitID) VALUES (1, ?)"), {split});
  Entities::RemindersWindow w;
  w.runOpen();
  EXPECT_EQ(w.size(), QSize(400, 400));
  EXPECT_EQ(names(w.ReminderList), (QStringList{"apple", "Banana", "cherry", "date"}));
  // The bar reads Edit, Delete, Add; Add is the default button.
  EXPECT_EQ(w.ButtonsContainer->AddMoreButton()->text(), Strings::kEdit());
  EXPECT_EQ(w.ButtonsContainer->CancelButton()->text(), Strings::kDelete());
  EXPECT_EQ(w.ButtonsContainer->RecordButton()->text(), Strings::kAdd());
  EXPECT_TRUE(w.ButtonsContainer->RecordButton()->isDefault());
  const QString folder = QStringLiteral("/tmp/i33-shots");
  // Saving a picture does not create missing folders, so the folder has to exist first.
  QDir().mkpath(folder);
  w.grab().save(folder + QStringLiteral("/RemindersWindow-light.png"));

  // Nothing is selected yet, so Edit and Delete each add one message and open or delete nothing.
  w.ButtonsContainer->AddMoreButton()->click();
  w.ButtonsContainer->CancelButton()->click();
  EXPECT_EQ(messages(), (QStringList{Strings::kNoItemIsSelected(), Strings::kNoItemIsSelected()}));

  // Three selected, one question, deleted with their lines and tag links; the row that took the
  // first one's place is selected.
  for (int i = 1; i < 4; ++i) w.ReminderList->Selected(i, true);
  // The answer is set before the click because the question is asked while the click is being
  // handled.
  prompts->answerYes();
  w.ButtonsContainer->CancelButton()->click();
  // Messages accumulate over the test: two from the empty selection plus one question for all
  // three rows.
  EXPECT_EQ(messages().size(), 3);
  EXPECT_EQ(names(w.ReminderList), QStringList{"apple"});
  // The first deleted row was 1, which is past the end of the one-row list, so the selection falls
  // on row 0.
  EXPECT_EQ(w.ReminderList->ListIndex(), 0);
  EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM Reminders WHERE ID = ?"), {cherry}), 0);
  EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM Splits")), 0);
  EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM TransactionTags")), 0);
}

TEST_F(RemindersWindowTest, addingWithAnotherOpensAFreshEditorAndSelectsTheNewReminder) {
  reminder(QStringLiteral("m"));
  QList<QString> asked;
  int answers = 0;
  // Stands in for the editor. Returning 2 saves and asks for another editor, 0 saves and ends the
  // chain, 1 cancels.
  UI::RegisterItemWindowOpener(UI::ItemKind::Reminder,
                               [&](const UI::ItemWindowRequest& r) -> qint64 {
                                 asked << r.itemId;
                                 EXPECT_EQ(r.kind, UI::ItemKind::Reminder);
                                 // The third call comes from the Edit click below, and returning
                                 // here keeps it from inserting a second "z".
                                 if (++answers == 3) return 1;  // the third editor is cancelled
                                 reminder(answers == 1 ? QStringLiteral("a") : QStringLiteral("z"));
                                 return answers == 1 ? 2 : 0;
                               });
  Entities::RemindersWindow w;
  w.runOpen();
  w.ButtonsContainer->RecordButton()->click();
  // Both requests carry "-1", the ID passed for a reminder that does not exist yet.
  EXPECT_EQ(asked, (QList<QString>{"-1", "-1"}));
  EXPECT_EQ(names(w.ReminderList), (QStringList{"a", "m", "z"}));
  // Row 2 is "z", the last one added, not "a" from the first editor.
  EXPECT_EQ(w.ReminderList->ListIndex(), 2);
  // Edit with two selected opens the first of them.
  w.ReminderList->ListIndex(-1);
  w.ReminderList->Selected(1, true);
  w.ReminderList->Selected(2, true);
  w.ButtonsContainer->AddMoreButton()->click();
  // Row 1 is "m". Its tag holds the reminder's ID, which the opener receives as text.
  EXPECT_EQ(asked.last(), QString::number(w.ReminderList->RowTag(1).toLongLong()));
  {
    UiTest::ScopedDarkPalette dark;
    Entities::RemindersWindow d;
    d.runOpen();
    d.grab().save(QStringLiteral("/tmp/i33-shots/RemindersWindow-dark.png"));
  }
}

TEST_F(RemindersWindowTest, theToolsMenuOpensTheListWithTheFilesReminders) {
  reminder(QStringLiteral("Water"));
  Entities::InstallRemindersWindow();
  QStringList seen;
  {
    // The callback runs while the window is open, so the names are copied out for the check
    // afterwards. If it never ran, or got another window, the list would stay empty and the last
    // comparison would fail.
    UI::ScopedModalHandler handler([&](QWidget* shown) {
      auto* list = qobject_cast<Entities::RemindersWindow*>(shown);
      ASSERT_TRUE(list);
      seen = names(list->ReminderList);
    });
    app()._ToolsReminders_Action();
  }
  EXPECT_EQ(seen, QStringList{"Water"});
}

}  // namespace
