// The category editor and the categories list as a user meets them: filling for new and
// stored categories, the kind rule, the checks and the save, delete, export and merge.
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

#include "EntitiesTestSupport.h"
#include "app/App.h"
#include "core/strings/Strings.h"
#include "entities/CategoriesWindow.h"
#include "entities/CategoryWindow.h"
#include "entities/EntityWindows.h"
#include "entities/MergeCategoriesWindow.h"
#include "ui/WindowOpeners.h"
#include "ui/WindowOpening.h"
#include "ui/controls/ButtonBars.h"
#include "ui/controls/CustomComboBox.h"
#include "ui/controls/CustomListBox.h"
#include "ui/controls/CustomPushButton.h"
#include "ui/controls/Labels.h"
#include "ui/controls/SafePopupMenu.h"

namespace {

using namespace Entities;

// Each case drives a real window over the data file that the base fixture opens: it queues prompt
// answers first, clicks or types, then reads the outcome back with SQL. Categories are rows of the
// Accounts table, so the checks query that table.
class CategoryWindowTest : public EntitiesTest::EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    InstallEntityWindows();
  }
  void TearDown() override {
    // The opener registry is reached through a free function and so outlives a single case;
    // clearing it keeps one case's openers from reaching the next.
    UI::windowOpeners().Clear();
    EditorTest::TearDown();
  }
  // Builds the editor and runs its opening step without showing it, so a case can read the filled
  // controls at once. An id of -1 means a new category; the name is a proposed one. The caller
  // owns the window.
  std::unique_ptr<CategoryWindow> open(qint64 id, const QString& name = {}) {
    auto w = std::make_unique<CategoryWindow>(id, name);
    w->runOpen();
    return w;
  }
  // The column name is spliced into the SQL because an identifier can't be bound as a parameter,
  // so pass literals here. The result stays a QVariant so that a NULL can be told from a stored 0.
  QVariant column(qint64 id, const char* name) {
    return value(QStringLiteral("SELECT %1 FROM Accounts WHERE ID = ?").arg(QLatin1String(name)),
                 {id});
  }
  // Joins the name and kind of each row, as in "Automobile:Fuel|Expense", in list order, so a
  // comparison checks the sorting as well as the texts.
  static QStringList texts(const CustomListBox* list) {
    QStringList out;
    for (int i = 0; i < list->RowCount(); ++i)
      out << list->Cell(i, 0) + QLatin1Char('|') + list->Cell(i, 1);
    return out;
  }
};

TEST_F(CategoryWindowTest, aNewCategoryOpensUnderTheRememberedParentWithItsKind) {
  // The third argument makes Salary an income category, the opposite of the kind a plain new
  // category starts with.
  const qint64 salary = category(QStringLiteral("Salary"), {}, false);
  auto plain = open(-1);
  EXPECT_EQ(plain->windowTitle(), QStringLiteral("Add Category"));
  EXPECT_TRUE(plain->ClosedCheck->isHidden());
  // Index 0 is the "no parent" entry, a real choice; -1, seen further down, means that nothing is
  // selected.
  EXPECT_EQ(plain->ParentPopup->currentIndex(), 0);
  EXPECT_EQ(plain->ParentPopup->currentText(), Strings::kNoParentCategory());
  EXPECT_EQ(plain->popupConnectCategory->currentText(), QStringLiteral("None"));
  EXPECT_EQ(plain->popupConnectCategory->count(), 29);
  EXPECT_TRUE(plain->ExpenseRadio->isChecked());
  // Filling the controls must not count as an edit by the user, whichever parent and kind the
  // opening step puts in.
  EXPECT_FALSE(plain->mChanged);
  plain->show();
  EXPECT_EQ(plain->lblConnectCategory->text(),
            QStringLiteral("Coinwick Connect Category (Optional):"));
  EXPECT_EQ(plain->NameLabel->text(), QStringLiteral("Name:"));

  // The remembered parent is application-wide state: the editor reads it on opening and writes it
  // on saving.
  app().LastParentCategoryID = salary;
  auto remembered = open(-1);
  EXPECT_EQ(remembered->ParentPopup->currentText(), QStringLiteral("Salary"));
  // The kind follows the remembered parent: Salary is income, so the radio leaves its Expense
  // default.
  EXPECT_TRUE(remembered->IncomeRadio->isChecked());
  EXPECT_FALSE(remembered->mChanged);
  // A remembered parent that is gone selects nothing, which saves as top level.
  app().LastParentCategoryID = 9999;
  auto stale = open(-1);
  EXPECT_EQ(stale->ParentPopup->currentIndex(), -1);
  stale->NameField->setText(QStringLiteral("Bonus"));
  stale->RecordButtonsContainer1->RecordButton()->click();
  EXPECT_EQ(stale->ButtonResult, 0);
  // The id 9999 must not reach the row: the column holds NULL, which is how top level is stored.
  EXPECT_TRUE(column(app().LastAddedCategoryID, "ParentCategoryID").isNull());
  // The save also replaces the stale remembered id with -1, so the next new category does not
  // start from it again.
  EXPECT_EQ(app().LastParentCategoryID, -1);
}

// A proposed name is a path split at colons: the last part becomes the name and the parts before
// it are looked up as the parent's full path. A path that isn't found is offered with "(New)" and
// is created on saving.
TEST_F(CategoryWindowTest, aProposedNameFindsItsParentOrProposesANewOne) {
  const qint64 food = category(QStringLiteral("Food"));
  const qint64 home = category(QStringLiteral("Home"));
  category(QStringLiteral("Garden"), home);
  // Home is remembered on purpose: the Rent row expects no parent, which shows that a proposed
  // name overrides the remembered one.
  app().LastParentCategoryID = home;
  struct Row {
    QString preset, name, parent;
  };
  // The rows cover letter case ("food" finds Food), spaces around a level, and matching by full
  // path: Garden exists under Home alone, so "Garden:Tools" does not find it and proposes a new
  // top-level Garden.
  const Row rows[] = {
      {QStringLiteral("Food:Lunch"), QStringLiteral("Lunch"), QStringLiteral("Food")},
      {QStringLiteral("food:Lunch"), QStringLiteral("Lunch"), QStringLiteral("Food")},
      {QStringLiteral("Home:Garden:Tools"), QStringLiteral("Tools"), QStringLiteral("Home:Garden")},
      {QStringLiteral("Garden:Tools"), QStringLiteral("Tools"), QStringLiteral("Garden (New)")},
      {QStringLiteral("A:B:C"), QStringLiteral("C"), QStringLiteral("A:B (New)")},
      {QStringLiteral("Home: Porch :Steps"), QStringLiteral("Steps"),
       QStringLiteral("Home:Porch (New)")},
      {QStringLiteral("Rent"), QStringLiteral("Rent"), Strings::kNoParentCategory()},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.preset.toStdString());
    auto w = open(-1, r.preset);
    EXPECT_EQ(w->NameField->text(), r.name);
    EXPECT_EQ(w->ParentPopup->currentText(), r.parent);
  }
  auto w = open(-1, QStringLiteral("Food:Lunch"));
  w->RecordButtonsContainer1->RecordButton()->click();
  // Saving remembers the parent that was used, so Home has given way to Food.
  EXPECT_EQ(app().LastParentCategoryID, food);
  EXPECT_EQ(column(app().LastAddedCategoryID, "ParentCategoryID").toLongLong(), food);

  // A new parent is made with the category, under the deepest level that exists, of the
  // kind the form shows.
  const qint64 salary = category(QStringLiteral("Salary"), {}, false);
  // Salary exists and Extra does not, so the save has two rows to make: Extra under Salary, then
  // Bonus under Extra.
  auto bonus = open(-1, QStringLiteral("Salary:Extra:Bonus"));
  EXPECT_TRUE(bonus->IncomeRadio->isChecked()) << "the existing level gives the kind";
  bonus->RecordButtonsContainer1->RecordButton()->click();
  ASSERT_EQ(bonus->ButtonResult, 0) << prompts->messages().size();
  // The id of the newly made parent is picked up from the remembered parent, which the save has
  // just set to it.
  const qint64 extra = app().LastParentCategoryID;
  EXPECT_EQ(db->GenerateCategoryName(app().LastAddedCategoryID),
            QStringLiteral("Salary:Extra:Bonus"));
  EXPECT_EQ(column(extra, "ParentCategoryID").toLongLong(), salary);
  EXPECT_EQ(column(extra, "Expense").toLongLong(), 0);
  EXPECT_EQ(column(app().LastAddedCategoryID, "Expense").toLongLong(), 0);
  // Chosen away from, the new parent is not made.
  const qint64 before = value(QStringLiteral("SELECT COUNT(*) FROM Accounts")).toLongLong();
  auto top = open(-1, QStringLiteral("Auto:Fuel"));
  top->ParentPopup->setCurrentIndex(0);
  top->RecordButtonsContainer1->RecordButton()->click();
  // One row more is Fuel by itself; had Auto been made as well, the count would have grown by two.
  EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM Accounts")).toLongLong(), before + 1);
  EXPECT_TRUE(column(app().LastAddedCategoryID, "ParentCategoryID").isNull());
}

TEST_F(CategoryWindowTest, aStoredCategoryShowsItsRowAndSavesWithoutReadingAMissingRow) {
  const qint64 rent = category(QStringLiteral("Rent"));
  // Puts the row into a state that the form has no exact choice for: a parent id without a row, no
  // kind, and a connect code of 0. Opening has to cope with each of them.
  db->SQLExecuteSafe(QStringLiteral("UPDATE Accounts SET ParentCategoryID = 4242, Expense = NULL, "
                                    "TaxRelated = 1, YodleeCategoryID = 0 WHERE ID = ?"),
                     {rent}, Data::CommitFlag::No);
  auto w = open(rent);
  EXPECT_EQ(w->windowTitle(), QStringLiteral("Edit Category"));
  EXPECT_FALSE(w->ClosedCheck->isHidden());
  // The parent that can't be found selects nothing, as a stale remembered parent does for a new
  // category.
  EXPECT_EQ(w->ParentPopup->currentIndex(), -1);
  // A NULL kind reads like 0, which is income.
  EXPECT_TRUE(w->IncomeRadio->isChecked());
  EXPECT_TRUE(w->TaxCheck->isChecked());
  EXPECT_EQ(w->popupConnectCategory->currentText(), QStringLiteral("None"));
  w->RecordButtonsContainer1->RecordButton()->click();
  EXPECT_EQ(w->ButtonResult, 0);
  EXPECT_TRUE(column(rent, "ParentCategoryID").isNull());
  // Both 0 and -1 stand for None: the 0 was shown as None, and saving writes it back as -1.
  EXPECT_EQ(column(rent, "YodleeCategoryID").toLongLong(), -1);
  EXPECT_EQ(column(rent, "Closed").toLongLong(), 0);

  // A code the list does not offer stays stored through an unrelated edit.
  db->SQLExecuteSafe(QStringLiteral("UPDATE Accounts SET YodleeCategoryID = 555 WHERE ID = ?"),
                     {rent}, Data::CommitFlag::No);
  // A fresh editor is opened because the first one filled its controls before 555 was stored.
  auto again = open(rent);
  // Unlike 0, the code 555 has no entry at all, so nothing is selected. The save must take that as
  // "leave the stored code alone" and not as None, which would write -1.
  EXPECT_EQ(again->popupConnectCategory->currentIndex(), -1);
  again->TaxCheck->setChecked(false);
  again->RecordButtonsContainer1->RecordButton()->click();
  EXPECT_EQ(column(rent, "YodleeCategoryID").toLongLong(), 555);
  EXPECT_EQ(column(rent, "TaxRelated").toLongLong(), 0);
}

TEST_F(CategoryWindowTest, theChecksKeepTheWindowOpenAndReturnSavesEscapeAsks) {
  const qint64 home = category(QStringLiteral("Home"));
  const qint64 rent = category(QStringLiteral("Rent"), home);
  // Starts at a value the window isn't expected to return, so the 0 checked at the end has to come
  // from OpenWindow.
  qint64 result = -5;
  {
    CategoryWindow w(home, {});
    // OpenWindow blocks while the window is modal, so the whole conversation with it is scripted
    // in this handler, which has to be in place before the call.
    UI::ScopedModalHandler handler([&](QWidget*) {
      // Rent is a child of Home, so choosing it as Home's parent would close a loop: Home under
      // Rent under Home.
      w.ParentPopup->setCurrentIndex(w.ParentPopup->findData(rent));
      EXPECT_TRUE(w.ExpenseRadio->isChecked());  // an existing category keeps its kind
      QTest::keyClick(&w, Qt::Key_Return);
      EXPECT_TRUE(w.isVisible());
      // The parent is put back to top level first, so that the next refusal can come from the name
      // alone.
      w.ParentPopup->setCurrentIndex(0);
      // The colon separates the levels of a full name, so a category called "Ho:me" would read as
      // "me" under "Ho".
      w.NameField->setText(QStringLiteral("Ho:me"));
      QTest::keyClick(&w, Qt::Key_Return);
      EXPECT_TRUE(w.isVisible());
      // The answer is queued before the key press because the question is asked and answered while
      // the key is being handled. No means don't cancel, so the window stays.
      prompts->answerNo();
      QTest::keyClick(&w, Qt::Key_Escape);
      EXPECT_TRUE(w.isVisible());
      w.NameField->setText(QStringLiteral("House"));
      QTest::keyClick(&w, Qt::Key_Return);
    });
    result = UI::OpenWindow(&w, true, true, nullptr);
  }
  EXPECT_EQ(result, 0);
  QStringList asked;
  for (const auto& m : prompts->messages()) asked << m.text;
  // The exact list in order: one message for each refusal, one for Escape, and none for the last,
  // valid save.
  EXPECT_EQ(asked, (QStringList{Strings::kCategoryCantBeSelectedAsItsOwnParentOrChild(),
                                QStringLiteral("Name can’t contain the text “:\""),
                                Strings::kAreYouSureYouWantToCancel()}));
  EXPECT_EQ(column(home, "Name").toString(), QStringLiteral("House"));
}

TEST_F(CategoryWindowTest, theListShowsFullNamesWithKindsAndDeletesUpToACategoryInUse) {
  const qint64 car = category(QStringLiteral("Automobile"));
  const qint64 fuel = category(QStringLiteral("Fuel"), car);
  const qint64 salary = category(QStringLiteral("Salary"), {}, false);
  const qint64 zoo = category(QStringLiteral("Zoo"));
  // One transaction that points to Salary is enough to make that category count as in use.
  insert(QStringLiteral("INSERT INTO Transactions (CategoryID) VALUES (?)"), {salary});
  // An account that is not a category; it must be absent from the list compared below.
  account(QStringLiteral("Checking"));
  CategoriesWindow list;
  list.show();
  EXPECT_EQ(list.windowTitle(), QStringLiteral("Categories"));
  EXPECT_EQ(
      texts(list.CategoryList),
      (QStringList{QStringLiteral("Automobile|Expense"), QStringLiteral("Automobile:Fuel|Expense"),
                   QStringLiteral("Salary|Income"), QStringLiteral("Zoo|Expense")}));
  // The positions are pinned to the pixel: the list ends at 14 + 370 = 384, the button starts 18
  // below it, and both share the left edge at 20.
  EXPECT_EQ(list.btnExport->geometry(), QRect(20, 402, 100, 20));
  EXPECT_EQ(list.CategoryList->geometry(), QRect(20, 14, 582, 370));
  // Fuel goes, Salary is in use and ends the walk, Zoo stays.
  for (int row : {1, 2, 3}) list.CategoryList->Selected(row, true);
  prompts->answerYes();
  // In this window the bar's Cancel button is the one that deletes.
  list.ButtonsContainer->CancelButton()->click();
  EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Accounts WHERE ID = ?"), {fuel}), 0);
  EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Accounts WHERE ID = ?"), {zoo}), 1);
  EXPECT_EQ(list.CategoryList->RowCount(), 3);
  // With Fuel gone, Salary moves up from row 2 to row 1. It is left as the single selected row, so
  // the user sees which category stopped the deletion.
  EXPECT_EQ(list.CategoryList->ListIndex(), 1);
  EXPECT_EQ(list.CategoryList->SelCount(), 1);
  EXPECT_EQ(prompts->messages().last().text, Strings::kTheCategoryIsInUse());
  // Add through the editor: the new category is selected at its place.
  UI::ScopedModalHandler handler([](QWidget* shown) {
    auto* w = static_cast<CategoryWindow*>(shown);
    w->NameField->setText(QStringLiteral("Books"));
    w->RecordButtonsContainer1->RecordButton()->click();
  });
  QTest::keyClick(&list, Qt::Key_Return);
  EXPECT_EQ(list.CategoryList->Cell(list.CategoryList->ListIndex(), 0), QStringLiteral("Books"));
}

TEST_F(CategoryWindowTest, exportWritesTheListAsShownWithQuotesDoubledAndFormulasInert) {
  // Each name tries one rule of the CSV: inner quotes are doubled, a leading = gets an apostrophe
  // so that a spreadsheet reads it as text, and a comma stays inside its quoted field.
  category(QStringLiteral("Say \"hi\""));
  category(QStringLiteral("=SUM(A1)"), {}, false);
  category(QStringLiteral("Gifts, cards"));
  CategoriesWindow list;
  list.show();
  const QString path = tempPath(QStringLiteral("Export.csv"));
  prompts->answerFile(path);
  list.btnExport->click();
  // The save dialog, then the export's end message.
  ASSERT_EQ(prompts->asked.size(), 2);
  EXPECT_EQ(prompts->asked.first().fileRequest.fileName, QStringLiteral("Export.csv"));
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray csv = file.readAll();
  EXPECT_EQ(csv, QByteArray("\"'=SUM(A1)\",\"Income\"\n\"Gifts, cards\",\"Expense\"\n"
                            "\"Say \"\"hi\"\"\",\"Expense\"\n"));
  // The same text also goes to the clipboard, byte for byte as UTF-8.
  EXPECT_EQ(QApplication::clipboard()->text().toUtf8(), csv);
  // The export ends saying how many rows went where.
  ASSERT_EQ(prompts->messages().size(), 1);
  EXPECT_EQ(prompts->messages().last().text,
            QStringLiteral("3 rows were exported to:\n") + QDir::toNativeSeparators(path));
  // Cancelling the dialog writes nothing and says nothing.
  QFile::remove(path);
  // An empty path is how the scripted file dialog reports that the user cancelled.
  prompts->answerFile(QString());
  list.btnExport->click();
  EXPECT_FALSE(QFile::exists(path));
  EXPECT_EQ(prompts->messages().size(), 1);
  // A folder that is not there: the error is said, and no count.
  prompts->answerFile(tempPath(QStringLiteral("missing/Export.csv")));
  list.btnExport->click();
  // The failure goes to the host's error list and not to the prompts, whose count stays at the one
  // message of the first export.
  EXPECT_EQ(host.errors.size(), 1);
  EXPECT_EQ(prompts->messages().size(), 1);
}

TEST_F(CategoryWindowTest, mergeAsksForATargetRefusesAnEmptyOneAndSelectsTheTarget) {
  const qint64 food = category(QStringLiteral("Food"));
  const qint64 dining = category(QStringLiteral("Dining"));
  // This transaction is on Dining, the category to be merged away, so it shows whether references
  // move to the target.
  const qint64 t =
      insert(QStringLiteral("INSERT INTO Transactions (CategoryID) VALUES (?)"), {dining});
  CategoriesWindow list;
  list.show();
  // The list is sorted by name, so row 0 is Dining and row 1 is Food; a single selected row is not
  // enough to merge.
  list.CategoryList->Selected(0, true);
  list.btnMerge->click();
  EXPECT_EQ(prompts->messages().last().text, Strings::kYouMustSelectAtLeast2OrMoreCategories());
  list.CategoryList->Selected(1, true);
  // Counting the dialogs proves that the handler ran, and that the refused blank target kept the
  // same dialog open instead of bringing up a second one.
  int dialogs = 0;
  UI::ScopedModalHandler handler([&](QWidget* shown) {
    auto* d = qobject_cast<winMergeCategories*>(shown);
    ASSERT_TRUE(d);
    ++dialogs;
    d->OKCancelButtonsContainer1->OKButton()->click();
    EXPECT_TRUE(d->isVisible());
    // The spaces and the lower case are deliberate: the typed target still has to find the
    // existing Food.
    d->cmbCategory->setEditText(QStringLiteral(" food "));
    d->OKCancelButtonsContainer1->OKButton()->click();
  });
  prompts->answerButton(0);  // the OK of "cannot be blank"
  // Both answers are queued before the click, because the click does not return until the dialog
  // and the merge are done.
  prompts->answerYes();
  list.btnMerge->click();
  EXPECT_EQ(dialogs, 1);
  QStringList asked;
  for (const auto& m : prompts->messages()) asked << m.text;
  EXPECT_TRUE(asked.contains(Strings::kFieldCantBeBlank().arg(Strings::kCategory())));
  EXPECT_EQ(asked.last(), Strings::kFinishedMergingCategories());
  EXPECT_EQ(
      value(QStringLiteral("SELECT CategoryID FROM Transactions WHERE ID = ?"), {t}).toLongLong(),
      food);
  EXPECT_EQ(list.CategoryList->RowCount(), 1);
  // The row's tag holds the category id, so this checks that the target itself is selected and not
  // just a row with its name.
  EXPECT_EQ(list.CategoryList->RowTag(list.CategoryList->ListIndex()).toLongLong(), food);
}

}  // namespace
