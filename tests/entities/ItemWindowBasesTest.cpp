// The item-editor and item-list bases: the opening order, the one close path with its
// question, and the list window's bar, reselection and remembered frame.
#include <QLineEdit>
#include <QTest>

#include "EntitiesTestSupport.h"
#include "core/strings/Strings.h"
#include "data/preferences/Preferences.h"
#include "entities/ItemEditorWindow.h"
#include "entities/ItemListWindow.h"
#include "ui/WindowOpening.h"
#include "ui/controls/ButtonBars.h"
#include "ui/controls/CustomListBox.h"

namespace {

// The smallest concrete editor: each change of Field's text goes through MarkChanged(), so a test
// makes the window "changed" just by setting text, and steps logs what PopulateFields() saw.
class TinyEditor : public Entities::ItemEditorWindow {
 public:
  explicit TinyEditor(qint64 id) : ItemEditorWindow(id) {
    setWindowTitle(QStringLiteral("Thing"));
    Field = new QLineEdit(this);
    connect(Field, &QLineEdit::textChanged, this, [this] { MarkChanged(); });
  }
  QLineEdit* Field;
  QStringList steps;

 protected:
  void PopulateFields() override {
    // Logging the title at fill time shows the order: "Add Thing" here means that the prefix was
    // put on before the fields were filled.
    steps << QStringLiteral("fill, title ") + windowTitle();
    // This fires textChanged and so MarkChanged() during the opening. The tests still expect an
    // untouched editor to count as unchanged.
    Field->setText(QStringLiteral("filled"));
  }
  qint64 HelpPage() const override { return 1; }
  // Finishes at once, with no check and no save, so Record always gives the result 0.
  void RecordAction() override { FinishRecorded(); }
};

class BasesTest : public EntitiesTest::EditorTest {};

TEST_F(BasesTest, theEditorFillsBeforeTheTitleIsCasedAndOpensUnchanged) {
  TinyEditor editor(-1);
  editor.runOpen();
  EXPECT_EQ(editor.steps, QStringList{QStringLiteral("fill, title Add Thing")});
  EXPECT_EQ(editor.windowTitle(), QStringLiteral("Add Thing"));
  EXPECT_FALSE(editor.mChanged);
  EXPECT_TRUE(editor.mInitialized);
  // isHidden() tells that the button itself was hidden; isVisible() would also be false for any
  // child of a window not on screen.
  EXPECT_TRUE(editor.RecordButtonsContainer1->AddMoreButton()->isHidden());
  TinyEditor existing(7);
  existing.runOpen();
  EXPECT_EQ(existing.windowTitle(), QStringLiteral("Edit Thing"));
}

TEST_F(BasesTest, everyWayOfClosingAsksOnlyWhenSomethingChanged) {
  // Cancel, Escape and the close box, each first answered No, then Yes.
  const std::vector<std::function<void(TinyEditor&)>> ways = {
      [](TinyEditor& e) { e.RecordButtonsContainer1->CancelButton()->click(); },
      [](TinyEditor& e) { QTest::keyClick(&e, Qt::Key_Escape); },
      [](TinyEditor& e) { e.close(); },
  };
  for (const auto& way : ways) {
    prompts->asked.clear();
    // Neither 0 (recorded) nor 1 (cancelled), so the 1 expected below can only have come from
    // OpenWindow().
    qint64 result = -5;
    {
      TinyEditor editor(-1);
      // The handler plays the user while OpenWindow() runs, so it must be installed before that
      // call.
      UI::ScopedModalHandler handler([&](QWidget*) {
        editor.Field->setText(QStringLiteral("typed"));
        // Answers are queued before the action, because the question is asked and answered inside
        // way(editor).
        prompts->answerNo();
        way(editor);
        EXPECT_TRUE(editor.isVisible());
        prompts->answerYes();
        way(editor);
        EXPECT_FALSE(editor.isVisible());
      });
      result = UI::OpenWindow(&editor, true, false, nullptr);
    }
    EXPECT_EQ(result, 1);
    // Two attempts, two questions: a close path that asked twice for one attempt would give more.
    // The ASSERT also guards the index below.
    ASSERT_EQ(prompts->messages().size(), 2);
    EXPECT_EQ(prompts->messages()[0].text, Strings::kAreYouSureYouWantToCancel());
  }
  // Unchanged, or recorded: no question.
  prompts->asked.clear();
  {
    TinyEditor editor(-1);
    UI::ScopedModalHandler handler([&](QWidget*) { editor.close(); });
    EXPECT_EQ(UI::OpenWindow(&editor, true, false, nullptr), 1);
  }
  {
    TinyEditor editor(-1);
    UI::ScopedModalHandler handler([&](QWidget*) {
      editor.Field->setText(QStringLiteral("typed"));
      editor.RecordButtonsContainer1->RecordButton()->click();
    });
    EXPECT_EQ(UI::OpenWindow(&editor, true, false, nullptr), 0);
  }
  EXPECT_TRUE(prompts->messages().isEmpty());
}

// A list of three rows with the ids 5, 6 and 7, whose actions only log their calls. The first
// constructor argument ties it to the Preferences::AccountsWindow values that the frame test
// reads.
class TinyList : public Entities::ItemListWindow {
 public:
  TinyList()
      : ItemListWindow(QStringLiteral("AccountsWindow"), QStringLiteral("things"), QSize(400, 400),
                       QRect(20, 14, 360, 315), QPoint(30, 348)) {}
  QStringList calls;
  QList<qint64> rows{5, 6, 7};
  void PopulateList() override {
    List->DeleteAllRows();
    for (qint64 id : rows) {
      List->AddRow(QString::number(id));
      // The tag carries the id that SelectedIds() and EditItem() work with; LastIndex() is the row
      // just added, so this must directly follow AddRow().
      List->RowTag(List->LastIndex(), id);
    }
  }

 protected:
  void AddItem() override { calls << QStringLiteral("add"); }
  void EditItem(qint64 id) override { calls << QStringLiteral("edit %1").arg(id); }
  void DeleteSelected() override { calls << QStringLiteral("delete"); }
};

TEST_F(BasesTest, theListBarAddsEditsTheFirstSelectedRowAndRefusesWithoutSelection) {
  TinyList list;
  list.show();
  EXPECT_EQ(list.windowTitle(), QStringLiteral("Things"));
  EXPECT_EQ(list.ButtonsContainer->RecordButton()->text(), QStringLiteral("Add"));
  EXPECT_EQ(list.ButtonsContainer->AddMoreButton()->text(), QStringLiteral("Edit"));
  EXPECT_EQ(list.ButtonsContainer->CancelButton()->text(), QStringLiteral("Delete"));
  EXPECT_EQ(list.List->geometry(), QRect(20, 14, 360, 315));
  EXPECT_EQ(list.ButtonsContainer->geometry(), QRect(30, 348, 350, 32));
  list.ButtonsContainer->AddMoreButton()->click();
  ASSERT_EQ(prompts->messages().size(), 1);
  EXPECT_EQ(prompts->messages()[0].text, Strings::kNoItemIsSelected());
  // Row 2 is selected before row 1 on purpose: Edit takes the topmost selected row, id 6, not the
  // one selected first.
  list.List->Selected(2, true);
  list.List->Selected(1, true);
  list.ButtonsContainer->AddMoreButton()->click();
  // Return on the window acts as the Add button.
  QTest::keyClick(&list, Qt::Key_Return);
  EXPECT_EQ(list.calls, (QStringList{QStringLiteral("edit 6"), QStringLiteral("add")}));
  EXPECT_EQ(list.SelectedIds(), (QList<qint64>{6, 7}));
  list.SelectRowWithId(7);
  EXPECT_EQ(list.SelectedIds(), QList<qint64>{7});
  // Index 9 is past the three rows, so the last one, id 7, is taken.
  list.SelectRowAtOrLast(9);
  EXPECT_EQ(list.SelectedIds(), QList<qint64>{7});
  // 100 wider and 50 higher: the list grows by that much (360 to 460, 315 to 365), while the bar
  // keeps its size and moves (30 to 130, 348 to 398).
  list.resize(500, 450);
  EXPECT_EQ(list.List->geometry(), QRect(20, 14, 460, 365));
  EXPECT_EQ(list.ButtonsContainer->geometry(), QRect(130, 398, 350, 32));
}

TEST_F(BasesTest, theListWindowRemembersItsFrameButNotWhileMaximized) {
  const auto area = Preferences::MainScreenAvailableArea();
  {
    TinyList list;
    list.show();
    EXPECT_EQ(list.size(), QSize(400, 400));
    // Relative to the available area, so the frame fits on whatever screen runs the test, and
    // unlike the default 400 x 400.
    list.setGeometry(int(area.left) + 10, int(area.top) + 20, 420, 430);
    // No cancel button: Escape is the close box, and closing stores the frame.
    QTest::keyClick(&list, Qt::Key_Escape);
    EXPECT_FALSE(list.isVisible());
  }
  EXPECT_EQ(Preferences::AccountsWindowLeft, area.left + 10);
  EXPECT_EQ(Preferences::AccountsWindowWidth, 420);
  EXPECT_EQ(Preferences::AccountsWindowHeight, 430);
  EXPECT_FALSE(Preferences::AccountsWindowMaximized);
  {
    TinyList list;
    list.show();
    EXPECT_EQ(list.geometry(), QRect(int(area.left) + 10, int(area.top) + 20, 420, 430));
    list.showMaximized();
    // Lets the change of window state arrive before the window is closed.
    QCoreApplication::processEvents();
    list.close();
  }
  // Closing while maximized stores the state but leaves the normal width of 420 alone.
  EXPECT_EQ(Preferences::AccountsWindowWidth, 420);
  EXPECT_TRUE(Preferences::AccountsWindowMaximized);
  // A frame beyond the screen is ignored; the maximized state still applies.
  Preferences::AccountsWindowLeft = area.left + area.width - 100;
  // The stored left edge is 100 from the right end of the area, so a width of 420 would reach 320
  // beyond it; the default width of 400 is used instead.
  TinyList list;
  list.show();
  EXPECT_EQ(list.width(), 400);
  EXPECT_TRUE(list.windowState() & Qt::WindowMaximized);
}

}  // namespace
