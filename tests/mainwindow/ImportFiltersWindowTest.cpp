// The import filters as a user meets them: Tools > Import filters on a file open in two
// workspaces, a filter added and edited from the keyboard (its entries checked, a new payee
// made on the way), the trainer, deleting, the one window the command reuses, the help page,
// and a QIF import afterwards that the new filter renames; the filters outlive the program.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QLocale>
#include <QRadioButton>

#include "WindowLifeFixture.h"
#include "core/strings/Strings.h"
#include "importexport/ImportFilterTrainerWindow.h"
#include "importexport/ImportFilterWindow.h"
#include "importexport/ImportFiltersWindow.h"
#include "importexport/ImportQIFWindow.h"
#include "importexport/ImportWindows.h"
#include "importexport/SelectQIFAccountWindow.h"
#include "online/ImportDirectConnectCoinwickConnectWindow.h"
#include "ui/DateTexts.h"
#include "ui/ItemWindows.h"
#include "ui/controls/ButtonBars.h"
#include "ui/controls/CaptionControls.h"
#include "ui/controls/CustomComboBox.h"
#include "ui/controls/CustomListBox.h"
#include "ui/controls/Labels.h"
#include "ui/controls/PushButtonDots.h"
#include "ui/controls/SafePopupMenu.h"

namespace {

QWidget* focused() { return QApplication::focusWidget(); }

// Each test begins with a data file holding the categories Fuel and Food and the payee Shell Oil,
// and no filters. The helpers read the list window's rows and the open database, so a test can
// compare what is shown with what is stored.
class ImportFiltersWindowTest : public WindowLifeTest {
 protected:
  // The windows are installed and the file filled before any test calls startWindow(). The United
  // States locale settles how the QIF date 3/1/2025 and the amounts are read.
  void SetUp() override {
    WindowLifeTest::SetUp();
    ImportExport::InstallImportWindows();
    CWConnect::InstallDownloadWindows();
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    app().LastFile = makeDataFile(QStringLiteral("Home.cwd"));
    // A connection of its own, as the program has not opened the file yet. It is closed again
    // below so that the main window later finds the rows written and the file free.
    auto db = std::make_unique<Data::CWDatabase>();
    db->setDatabaseFile(app().LastFile);
    EXPECT_TRUE(db->Connect());
    // Categories live in the Accounts table beside the real accounts; Type 10 marks a row as a
    // category.
    for (const char* sql :
         {"INSERT INTO Accounts (Name, Type) VALUES ('Fuel', 10)",
          "INSERT INTO Accounts (Name, Type) VALUES ('Food', 10)",
          "INSERT INTO Payees (Name) VALUES ('Shell Oil')"})
      db->SQLExecuteSafe(QString::fromLatin1(sql), Data::CommitFlag::Yes);
    db->Close();
  }
  void TearDown() override {
    QLocale::setDefault(QLocale::system());
    WindowLifeTest::TearDown();
  }
  // This and text() read through the program's own connection, so they work only after
  // startWindow(). A value that is no number comes back as 0.
  qint64 id(const QString& sql) { return app().MainDatabase->SelectValue(sql).toLongLong(); }
  QString text(const QString& sql) { return app().MainDatabase->SelectValue(sql).toString(); }
  // Only visible windows count, so a list that was closed but not yet deleted is left out.
  static QList<ImportFiltersWindow*> lists() {
    QList<ImportFiltersWindow*> out;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* list = qobject_cast<ImportFiltersWindow*>(w); list && list->isVisible())
        out << list;
    return out;
  }
  // One string for each row, its three columns joined by bars, as in "shell|Fuel|Shell Oil", so a
  // whole list is compared at once.
  static QStringList rows(CustomListBox* list) {
    QStringList out;
    for (int r = 0; r < list->RowCount(); ++r)
      out << list->Cell(r, 0) + "|" + list->Cell(r, 1) + "|" + list->Cell(r, 2);
    return out;
  }
  // Types into a chooser as a person does: into its field, then on to the next control.
  static void type(QWidget* field, const QString& typed) {
    // Focus by Tab makes a line edit select its text, so the typing replaces it. A field that
    // already has the focus gets no such event, and the caller has to select the text first.
    field->setFocus(Qt::TabFocusReason);
    if (auto* combo = qobject_cast<QComboBox*>(field)) {
      // Selected by hand, so whatever the chooser shows is replaced. The combo box must be
      // editable, as lineEdit() is null otherwise.
      combo->lineEdit()->selectAll();
      QTest::keyClicks(combo->lineEdit(), typed);
    } else {
      QTest::keyClicks(field, typed);
    }
  }
  // Takes a QIF text through the whole File menu import into Checking. A failed ASSERT in here
  // leaves only this method, and the calling test goes on.
  void importQif(const QString& body) {
    const QString path = tempPath(QStringLiteral("bank.qif"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(body.toUtf8());
    // Closed before the import starts, so that the buffered text is in the file when the assistant
    // reads it.
    f.close();
    UI::ScopedModalHandler handler([&](QWidget* w) {
      if (auto* chooser = qobject_cast<SelectQIFAccountWindow*>(w)) {
        chooser->AccountPopup->setCurrentIndex(chooser->AccountPopup->findText("Checking"));
        chooser->OKButton->click();
        return;
      }
      auto* assistant = qobject_cast<ImportQIFWindow*>(w);
      ASSERT_TRUE(assistant) << w->metaObject()->className();
      assistant->FilenameField->setText(QDir::toNativeSeparators(path));
      assistant->BankRadio->click();
      assistant->OKCancelButtonsContainer1->OKButton()->click();
      assistant->OKCancelButtonsContainer1->CancelButton()->click();
    });
    ASSERT_TRUE(app()._FileImportQIF_Action());
  }
};

// One long session in a single list window. Each stage builds on the filters the earlier ones
// left, so moving or dropping a stage changes the rows expected after it.
TEST_F(ImportFiltersWindowTest, filtersAreAddedEditedTrainedAndDeletedFromTheToolsMenu) {
  startWindow();
  // With two main windows open the command must still show one list between them.
  addWorkspace();
  ASSERT_TRUE(app()._ToolsImportFilters_Action());
  ASSERT_EQ(lists().size(), 1);
  ImportFiltersWindow* w = lists().first();
  activate(w);
  CustomListBox* list = w->ImportFilterList;
  RecordButtonsContainer* bar = w->RecordButtonsContainer1;
  EXPECT_EQ(w->windowTitle(), UI::SmartTitleCase(QStringLiteral("Import filters")));
  EXPECT_EQ(w->size(), QSize(575, 413));
  EXPECT_EQ(list->ColumnCount(), 3);
  EXPECT_EQ((QStringList{list->Heading(0), list->Heading(1), list->Heading(2)}),
            (QStringList{"Search text", "Category", "Payee"}));
  EXPECT_EQ(list->RowCount(), 0);
  // The bar's buttons are given other tasks than their names say: AddMoreButton edits,
  // CancelButton deletes and RecordButton adds. The rest of the test clicks them in these roles.
  EXPECT_EQ(bar->AddMoreButton()->text(), UI::SmartTitleCase("Edit"));
  EXPECT_EQ(bar->CancelButton()->text(), UI::SmartTitleCase("Delete"));
  EXPECT_EQ(bar->RecordButton()->text(), UI::SmartTitleCase("Add"));
  EXPECT_EQ(w->TrainButton->text(), UI::SmartTitleCase("Train") + "...");

  // Edit and Delete without a selection say so and do nothing else.
  bar->AddMoreButton()->click();
  bar->CancelButton()->click();
  // An ASSERT, because the next lines index the list and would read past its end if a prompt were
  // missing.
  ASSERT_EQ(prompts->messages().size(), 2);
  EXPECT_EQ(prompts->messages()[0].text, Strings::kNoItemIsSelected());
  EXPECT_EQ(prompts->messages()[1].text, Strings::kNoItemIsSelected());

  // Return adds. A blank entry is refused field by field; then the filter is typed and saved.
  int editors = 0;
  {
    UI::ScopedModalHandler handler([&](QWidget* shown) {
      auto* e = qobject_cast<ImportFilterWindow*>(shown);
      ASSERT_TRUE(e) << shown->metaObject()->className();
      // Counted because the checks in a handler run only if its window is shown; without the count
      // a window that never opened would pass unnoticed.
      ++editors;
      activate(e);
      EXPECT_EQ(e->windowTitle(), UI::SmartTitleCase("Add Import filters"));
      EXPECT_EQ(e->OKCancelButtonsContainer1->OKButton()->text(), UI::SmartTitleCase("Save"));
      EXPECT_EQ(e->Label4->text(), "Set Category:");
      EXPECT_EQ(e->Label3->text(), "Set Payee:");
      // Nothing is chosen beforehand, although the category list has rows to offer, so a filter
      // cannot be saved with a category the user never picked.
      EXPECT_EQ(e->CategoryCombo->currentIndex(), -1);
      EXPECT_EQ(e->PayeeCombo->currentIndex(), -1);
      EXPECT_GT(e->CategoryCombo->count(), 0);
      // Drops the two messages from the clicks without a selection, so that index 0 below is the
      // editor's own first message.
      prompts->asked.clear();
      QTest::keyClick(e->SearchTextField, Qt::Key_Return);
      ASSERT_EQ(prompts->messages().size(), 1);
      EXPECT_EQ(prompts->messages()[0].text, "Search text cannot be blank");
      EXPECT_EQ(focused(), e->SearchTextField);
      // The blanks around the word are cut on saving: the list shows "shell" afterwards.
      type(e->SearchTextField, "  shell  ");
      QTest::keyClick(e->SearchTextField, Qt::Key_Return);
      EXPECT_EQ(prompts->messages().last().text, "Category cannot be blank");
      // Typed in small letters, it is matched to the stored category, and the list shows "Fuel".
      type(e->CategoryCombo, "fuel");
      e->OKCancelButtonsContainer1->OKButton()->click();
      EXPECT_EQ(prompts->messages().last().text, "Payee cannot be blank");
      // The entries are checked in the order search text, category, payee. Each refusal keeps the
      // editor open, and here the focus moves to the field that has to be filled.
      EXPECT_TRUE(e->PayeeCombo->hasFocus());
      EXPECT_TRUE(e->isVisible());
      type(e->PayeeCombo, "Shell Oil");
      e->OKCancelButtonsContainer1->OKButton()->click();
      EXPECT_FALSE(e->isVisible());
    });
    // Returns only when the modal editor has closed, so the count and the rows can be checked
    // straight after it.
    QTest::keyClick(w, Qt::Key_Return);
  }
  EXPECT_EQ(editors, 1);
  EXPECT_EQ(rows(list), QStringList{"shell|Fuel|Shell Oil"});
  EXPECT_EQ(list->SelCount(), 0);

  // Edit from a double click: the stored values are shown, the new texts saved in place, a
  // payee typed that does not exist is made, and the same filter is selected again.
  const qint64 filterId = id("SELECT ID FROM ImportFilters");
  {
    UI::ScopedModalHandler handler([&](QWidget* shown) {
      auto* e = qobject_cast<ImportFilterWindow*>(shown);
      ASSERT_TRUE(e);
      ++editors;
      EXPECT_EQ(e->windowTitle(), UI::SmartTitleCase("Edit Import filters"));
      EXPECT_EQ(e->SearchTextField->text(), "shell");
      EXPECT_EQ(e->CategoryCombo->currentText(), "Fuel");
      EXPECT_EQ(e->PayeeCombo->currentText(), "Shell Oil");
      // The field may already have the focus when the editor opens, and type() would then add to
      // "shell" instead of replacing it.
      e->SearchTextField->selectAll();
      type(e->SearchTextField, "SHELL STATION");
      type(e->PayeeCombo, "Shell Station");
      type(e->CategoryCombo, "Checking");  // an account: the filter makes a transfer
      e->OKCancelButtonsContainer1->OKButton()->click();
    });
    // Edit works on the selected row, so the row is selected first; without that the click would
    // only bring the message that nothing is selected.
    list->ListIndex(0);
    bar->AddMoreButton()->click();
  }
  EXPECT_EQ(editors, 2);
  // The same ID shows that the row was updated and not deleted and made anew. The query needs no
  // condition, as there is just one filter so far.
  EXPECT_EQ(id("SELECT ID FROM ImportFilters"), filterId);
  EXPECT_EQ(rows(list), QStringList{"SHELL STATION|Checking|Shell Station"});
  EXPECT_TRUE(list->Selected(0));
  EXPECT_EQ(id("SELECT COUNT(*) FROM Payees WHERE Name = 'Shell Station'"), 1);

  // The trainer: OK makes a filter of each payee with a categorised transaction.
  app().MainDatabase->SQLExecuteSafe(
      "INSERT INTO Transactions (AccountID, TransactionDate, PayeeID, CategoryID) SELECT 1, "
      "'2025-01-02', p.ID, c.ID FROM Payees p, Accounts c WHERE p.Name = 'Shell Oil' AND "
      "c.Name = 'Food'",
      Data::CommitFlag::Yes);
  // The transaction just inserted, Shell Oil under Food, is the only one the trainer can learn
  // from, so it makes one filter, whose search text is the payee's own name.
  int trainers = 0;
  {
    UI::ScopedModalHandler handler([&](QWidget* shown) {
      auto* t = qobject_cast<ImportFilterTrainerWindow*>(shown);
      ASSERT_TRUE(t) << shown->metaObject()->className();
      ++trainers;
      EXPECT_EQ(t->size(), QSize(373, 143));
      // Modal to the list window alone, so the other main windows are not blocked while it is up.
      EXPECT_EQ(t->windowModality(), Qt::WindowModal);
      EXPECT_FALSE(t->Label2->isVisible());
      prompts->asked.clear();
      // The run is over when the key click returns: its message is there and the trainer has
      // closed itself.
      QTest::keyClick(t->StartButton, Qt::Key_Return);
      ASSERT_EQ(prompts->messages().size(), 1);
      EXPECT_EQ(prompts->messages()[0].text,
                "Finished: 1 import filter was added from 1 transaction.");
      EXPECT_FALSE(t->isVisible());
    });
    w->TrainButton->click();
  }
  EXPECT_EQ(trainers, 1);
  EXPECT_EQ(rows(list),
            (QStringList{"SHELL STATION|Checking|Shell Station", "Shell Oil|Food|Shell Oil"}));
  EXPECT_EQ(list->SelCount(), 0);

  // Trained again, the one payee already has its filter: the run says it added none.
  {
    UI::ScopedModalHandler handler([&](QWidget* shown) {
      auto* t = qobject_cast<ImportFilterTrainerWindow*>(shown);
      ASSERT_TRUE(t) << shown->metaObject()->className();
      ++trainers;
      prompts->asked.clear();
      QTest::keyClick(t->StartButton, Qt::Key_Return);
      ASSERT_EQ(prompts->messages().size(), 1);
      // The transaction is still counted, but its payee has a filter by now, so the figure for
      // filters turns into "no" and the rows below stay at two.
      EXPECT_EQ(prompts->messages()[0].text,
                "Finished: no import filter was added from 1 transaction.");
      EXPECT_FALSE(t->isVisible());
    });
    w->TrainButton->click();
  }
  EXPECT_EQ(trainers, 2);
  EXPECT_EQ(rows(list),
            (QStringList{"SHELL STATION|Checking|Shell Station", "Shell Oil|Food|Shell Oil"}));

  // The command again brings this window forward; Help opens the filters' page.
  ASSERT_TRUE(app()._ToolsImportFilters_Action());
  // The pointers are compared, so a second window, or a new one in place of the first, would fail.
  EXPECT_EQ(lists(), QList<ImportFiltersWindow*>{w});
  {
    // The address is put back at the end of this block. The help link is built from it, with page
    // 19 as the filters' page.
    const TestSupport::ScopedValue site(Preferences::WebSiteAddress,
                                        QStringLiteral("https://site.test"));
    desktop->addresses.clear();
    w->HelpButton->HelpButton()->click();
  }
  EXPECT_EQ(desktop->addresses, QList<QUrl>{QUrl("https://site.test/help-manual?page=19")});

  // A QIF statement from the bank now takes the filter's payee and category.
  importQif("!Type:Bank\nD3/1/2025\nT-12.50\nPSHELL OIL 0042\n^\n");
  // "SHELL OIL 0042" contains "Shell Oil" whatever the case but not "SHELL STATION", so the
  // trained filter applies and gives its payee and category. The amount of -12.50 is stored as a
  // withdrawal of 12.5, which tells this transaction from the one inserted for the trainer.
  EXPECT_EQ(text("SELECT p.Name || '|' || c.Name FROM Transactions t JOIN Payees p ON "
                 "p.ID = t.PayeeID JOIN Accounts c ON c.ID = t.CategoryID WHERE t.Withdrawal = "
                 "12.5"),
            "Shell Oil|Food");

  // Delete: one question for both selected rows, one transaction; No changes nothing.
  list->Selected(0, true);
  list->Selected(1, true);
  // The answer is set before the click, as the question is asked and answered inside it.
  prompts->answerNo();
  bar->CancelButton()->click();
  EXPECT_EQ(list->RowCount(), 2);
  // Cleared so that the size checked below counts only the questions of the second click: one for
  // two rows.
  prompts->asked.clear();
  prompts->answerYes();
  bar->CancelButton()->click();
  ASSERT_EQ(prompts->messages().size(), 1);
  EXPECT_EQ(prompts->messages()[0].text, Strings::kAreYouSureYouWantToDelete());
  EXPECT_EQ(list->RowCount(), 0);
  EXPECT_EQ(id("SELECT COUNT(*) FROM ImportFilters"), 0);
  w->close();
}

// The editor through the item opener: closed payees and categories are offered and selected,
// a closed account is not; a typed category the user declines to add stores nothing.
TEST_F(ImportFiltersWindowTest, theEditorOffersClosedItemsButNotClosedAccounts) {
  startWindow();
  for (const char* sql :
       {"INSERT INTO Accounts (Name, Type, Closed) VALUES ('Old Category', 10, 1)",
        "INSERT INTO Accounts (Name, Type, Closed) VALUES ('Old Account', 1, 1)",
        "INSERT INTO Payees (Name, Closed) VALUES ('Old Payee', 1)",
        "INSERT INTO ImportFilters (SearchText, CategoryID, PayeeID) SELECT 'A', c.ID, p.ID "
        "FROM Accounts c, Payees p WHERE c.Name = 'Old Category' AND p.Name = 'Old Payee'",
        "INSERT INTO ImportFilters (SearchText, CategoryID, PayeeID) SELECT 'B', c.ID, 4711 "
        "FROM Accounts c WHERE c.Name = 'Old Account'"})
    app().MainDatabase->SQLExecuteSafe(QString::fromLatin1(sql), Data::CommitFlag::Yes);
  // Filter A points to a closed category and a closed payee and has to show both. Filter B points
  // to a closed account and to a payee ID, 4711, that the chooser does not find, so both of its
  // choosers stand empty.
  struct Case {
    const char* text;
    QString category, payee;  // the selected rows' texts, empty for none
  };
  for (const Case& c : {Case{"A", "Old Category", "Old Payee"}, Case{"B", "", ""}}) {
    SCOPED_TRACE(c.text);
    int shown = 0;
    UI::ScopedModalHandler handler([&](QWidget* w) {
      auto* e = qobject_cast<ImportFilterWindow*>(w);
      ASSERT_TRUE(e);
      ++shown;
      EXPECT_EQ(e->SearchTextField->text(), c.text);
      // With no row selected an editable box can still hold text, so the index decides first and
      // no selection is compared as an empty string.
      EXPECT_EQ(e->CategoryCombo->currentIndex() < 0 ? QString() : e->CategoryCombo->currentText(),
                c.category);
      EXPECT_EQ(e->PayeeCombo->currentIndex() < 0 ? QString() : e->PayeeCombo->currentText(),
                c.payee);
      EXPECT_EQ(e->CategoryCombo->findText("Old Account"), -1);
      // A category that exists nowhere, and the user declines to add it.
      type(e->CategoryCombo, "Nowhere");
      // The payee is one that exists, so the category is the only entry that can raise a question.
      type(e->PayeeCombo, "Old Payee");
      prompts->asked.clear();
      prompts->answerNo();
      e->OKCancelButtonsContainer1->OKButton()->click();
      ASSERT_EQ(prompts->messages().size(), 1);
      EXPECT_EQ(prompts->messages()[0].text, "Category does not exist, add it now?");
      // Declining leaves the editor open with the category emptied, and the user can choose
      // another or, as here, cancel.
      EXPECT_TRUE(e->isVisible());
      EXPECT_EQ(e->CategoryCombo->currentText(), "");
      e->OKCancelButtonsContainer1->CancelButton()->click();
    });
    // Opens the editor by the filter's ID alone, with no list window behind it. Left by Cancel,
    // the opener returns 0.
    UI::ItemWindowRequest request;
    request.kind = UI::ItemKind::ImportFilter;
    request.itemId = QString::number(id(QString("SELECT ID FROM ImportFilters WHERE SearchText "
                                                "= '%1'").arg(c.text)));
    EXPECT_EQ(UI::OpenItemWindow(request), 0);
    EXPECT_EQ(shown, 1);
  }
  // Joins each search text to its category ID: with IDs 12 and 13 both sides read "A12,B13".
  // Filter B keeps its account although the editor showed no category, since Cancel writes
  // nothing.
  EXPECT_EQ(text("SELECT group_concat(SearchText || CategoryID, ',') FROM ImportFilters"),
            text("SELECT 'A' || (SELECT ID FROM Accounts WHERE Name = 'Old Category') || ',B' "
                 "|| (SELECT ID FROM Accounts WHERE Name = 'Old Account')"));
}

// A run the file refuses is rolled back, and the sheet can still be left by Cancel.
TEST_F(ImportFiltersWindowTest, aTrainerRunThatFailsLeavesTheFiltersAndLetsTheUserOut) {
  startWindow();
  // Without a categorised transaction the trainer would have no filter to insert, and the trigger
  // below would never fire.
  app().MainDatabase->SQLExecuteSafe(
      "INSERT INTO Transactions (AccountID, TransactionDate, PayeeID, CategoryID) SELECT 1, "
      "'2025-01-02', p.ID, c.ID FROM Payees p, Accounts c WHERE p.Name = 'Shell Oil' AND "
      "c.Name = 'Food'",
      Data::CommitFlag::Yes);
  // RAISE(ABORT) undoes only the refused INSERT and leaves the surrounding transaction open, so
  // ending that transaction is left to the trainer, which the check of InTransaction() near the
  // end relies on.
  app().MainDatabase->SQLExecuteSafe(
      "CREATE TRIGGER refuse BEFORE INSERT ON ImportFilters BEGIN SELECT RAISE(ABORT, "
      "'refused'); END",
      Data::CommitFlag::Yes);
  ASSERT_TRUE(app()._ToolsImportFilters_Action());
  ASSERT_EQ(lists().size(), 1);
  ImportFiltersWindow* w = lists().first();
  int trainers = 0;
  {
    UI::ScopedModalHandler handler([&](QWidget* shown) {
      auto* t = qobject_cast<ImportFilterTrainerWindow*>(shown);
      ASSERT_TRUE(t);
      ++trainers;
      t->StartButton->click();
      EXPECT_EQ(prompts->errors().size(), 1);
      EXPECT_TRUE(prompts->messages().isEmpty());  // no "Finished"
      EXPECT_TRUE(t->isVisible());
      // After a failure Start stays off, which leaves Cancel as the way out.
      EXPECT_FALSE(t->StartButton->isEnabled());
      // An ASSERT, since click() does nothing on a disabled button and the next lines count on the
      // window closing.
      ASSERT_TRUE(t->CancelButton->isEnabled());
      t->CancelButton->click();
      EXPECT_FALSE(t->isVisible());
    });
    w->TrainButton->click();
  }
  EXPECT_EQ(trainers, 1);
  EXPECT_EQ(id("SELECT COUNT(*) FROM ImportFilters"), 0);
  EXPECT_EQ(w->ImportFilterList->RowCount(), 0);
  // A transaction left open here would take in whatever the program writes next, and that could be
  // lost with it.
  EXPECT_FALSE(app().MainDatabase->InTransaction());
  w->close();
}

// Saves a filter, takes the windows and the database down within the same process, and starts
// again on the same file, so the list at the end can only come from what was written to disk.
TEST_F(ImportFiltersWindowTest, aSavedFilterIsListedAfterTheProgramStartsAgain) {
  startWindow();
  {
    UI::ScopedModalHandler handler([&](QWidget* shown) {
      auto* e = qobject_cast<ImportFilterWindow*>(shown);
      ASSERT_TRUE(e);
      type(e->SearchTextField, "Corner");
      type(e->CategoryCombo, "Food");
      type(e->PayeeCombo, "Corner Shop");
      // Leaves the payee field as a user would, with a name that is not in the file yet, before
      // Save is clicked.
      QTest::keyClick(e->PayeeCombo, Qt::Key_Tab);
      e->OKCancelButtonsContainer1->OKButton()->click();
    });
    ASSERT_TRUE(app()._ToolsImportFilters_Action());
    ASSERT_EQ(lists().size(), 1);
    // The handler has to be in place before this click, because the editor is filled and saved
    // while the click is still running.
    lists().first()->RecordButtonsContainer1->RecordButton()->click();
    lists().first()->close();
  }
  // Quit: the main windows go and the file closes; then the program opens the file again.
  const auto windows = app().MainWindows;
  // Goes through a copy of the list, so the program's own list may change while its windows are
  // deleted.
  for (const auto& mw : windows) {
    // Set before the delete, as the program object has to live on and open the file again.
    mw->mDontQuit = true;
    delete mw.data();
  }
  // Both are emptied so that nothing points at a deleted window when startWindow() makes the next
  // one.
  app().MainWindows.clear();
  app().MainWindowPointer = nullptr;
  // The old connection is closed and dropped before the restart. LastFile still names the file
  // from SetUp(), so the new window opens the same one.
  app().MainDatabase->Close();
  app().MainDatabase.reset();
  startWindow();
  ASSERT_TRUE(app()._ToolsImportFilters_Action());
  ASSERT_EQ(lists().size(), 1);
  EXPECT_EQ(rows(lists().first()->ImportFilterList), QStringList{"Corner|Food|Corner Shop"});
  lists().first()->close();
}

}  // namespace
