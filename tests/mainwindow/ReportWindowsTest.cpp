// The customize window's click rules (on the filter state, no widgets) and the window through
// the reports page's own Customize button; the save-report name window's checks; the saved
// reports window through the Tools command, writing renames, deletions and favourites.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QScreen>
#include <QStackedWidget>
#include <QTest>

#include "ProgramFileFixture.h"
#include "app/App.h"
#include "app/ReportDatabases.h"
#include "core/strings/Strings.h"
#include "data/DataFiles.h"
#include "mainwindow/pages/ReportsPage.h"
#include "mainwindow/reports/CustomizeReportWindow.h"
#include "mainwindow/reports/CustomizeSelections.h"
#include "mainwindow/reports/SaveReportSettings.h"
#include "mainwindow/reports/SaveReportWindow.h"
#include "mainwindow/reports/SavedReportsWindow.h"
#include "platform/statusbar/StatusBar.h"
#include "program/ProgramWindows.h"
#include "register/RegisterFixtures.h"
#include "ui/PageCodes.h"
#include "ui/WindowOpeners.h"
#include "ui/WindowOpening.h"
#include "ui/WindowRoom.h"
#include "ui/controls/ButtonBars.h"
#include "ui/controls/CustomListBox.h"
#include "ui/controls/MyBevelButton.h"

namespace {

using namespace CustomizeSelections;

// "x" for a checked row, "." for an unchecked one, in row order.
QString checks(const ReportFilterList& list) {
  QString out;
  for (const ReportFilterRow& r : list.Rows()) out += r.checked ? u'x' : u'.';
  return out;
}
// Reads the pattern that checks() writes, so a state is set and compared in one notation. Rows
// past the end of the pattern keep their state, so a pattern needs one character for each row.
void setChecks(ReportFilterList& list, const QString& pattern) {
  for (int i = 0; i < pattern.size(); ++i) list.SetChecked(i, pattern[i] == u'x');
}

TEST(CustomizeSelectionsTest, aClickChangesTheOtherRowsByTheListsRules) {
  ReportFilterList accounts(ReportFilterList::Which::Accounts);
  // Row 0 is <All>, so three accounts make four rows and B is row 2.
  accounts.Fill({{1, "A"}, {2, "B"}, {3, "C"}});
  ReportFilterList categories(ReportFilterList::Which::Categories);
  // Three fixed rows stand before the categories: All, Tax-related and Blank. Food is therefore
  // row 3, Tax row 4 and Gifts row 5.
  categories.Fill({{10, "Food"}, {11, "Tax"}, {12, "Gifts"}});
  const auto taxRelated = [](qint64 id) { return id == 11; };
  struct Case {
    const char* what;
    ReportFilterList* list;
    QString before;
    int row;  // its new state is already in `before`
    bool onlyOne;
    QString after;
    bool beep;
  };
  // Two results are easy to misread. With one account allowed, "x.x." is account B ticked and
  // <All> just clicked: the click is undone, B stays, and the call asks for a beep. Clearing
  // Tax-related takes "...xxx" to "......", so it clears Food and Gifts too, not just the
  // tax-related Tax.
  const Case cases[] = {
      {"All checks every account", &accounts, "x...", 0, false, "xxxx", false},
      {"All unchecks every account", &accounts, ".xxx", 0, false, "....", false},
      {"an account unchecks All", &accounts, "xx.x", 2, false, ".x.x", false},
      {"one account: the other accounts go", &accounts, ".xx.", 2, true, "..x.", false},
      {"one account: a cleared account leaves none", &accounts, "....", 2, true, "....", false},
      {"one account: All is refused with a beep", &accounts, "x.x.", 0, true, "..x.", true},
      {"category All reaches Tax-related and Blank", &categories, "x.....", 0, false, "xxxxxx",
       false},
      {"Tax-related checks the tax-related only", &categories, "xx.x.x", 1, false, ".x..x.", false},
      {"Tax-related cleared clears from row 2 on", &categories, "...xxx", 1, false, "......",
       false},
      {"a category unchecks All and Tax-related", &categories, "xx.x.x", 3, false, "...x.x", false},
      {"a category leaves others alone", &categories, "..x.x.", 4, false, "..x.x.", false},
  };
  for (const Case& c : cases) {
    // The patterns cover every row of their list, so the cases can share the two lists without one
    // depending on another.
    setChecks(*c.list, c.before);
    bool beep = false;
    // The category rule has no one-account mode and returns no beep, so for those cases beep stays
    // false.
    if (c.list == &accounts)
      beep = AccountClicked(accounts, c.row, c.onlyOne);
    else
      CategoryClicked(categories, c.row, taxRelated);
    EXPECT_EQ(checks(*c.list), c.after) << c.what;
    EXPECT_EQ(beep, c.beep) << c.what;
  }
  // Payees and tags: their <Blank> row is a row like any other.
  ReportFilterList payees(ReportFilterList::Which::Payees);
  payees.Fill({{1, "Shop"}});
  setChecks(payees, "xx.");
  // Shop stays ticked and <All> goes, since not every row is ticked.
  ListClicked(payees, 1);
  EXPECT_EQ(checks(payees), QStringLiteral(".x."));
}

TEST(SaveReportSettingsTest, selectionsAndRangesTakeTheirStoredForm) {
  using namespace SaveReportSettings;
  ReportFilterList categories(ReportFilterList::Which::Categories);
  // The ids are out of numeric order on purpose: "...xxx" must give "12,7,30", the order of the
  // rows and not of the ids.
  categories.Fill({{12, "Food"}, {7, "Rent"}, {30, "Tax"}});
  // A ticked All wins over whatever else is ticked, and Tax-related wins over a category ticked
  // beside it, so ".x.x.." is stored without the id 12. Blank is written as the id 0, which makes
  // "..x..x" into "0,30". Nothing ticked gives an empty text, which is distinct from "all".
  const struct {
    QString checks, stored;
  } cases[] = {{"x....x", "all"}, {"xx....", "all"},     {".x.x..", "tax-related"},
               {"......", ""},    {"...xxx", "12,7,30"}, {"..x..x", "0,30"}};
  for (const auto& c : cases) {
    setChecks(categories, c.checks);
    EXPECT_EQ(SelectionText(categories), c.stored) << c.checks.toStdString();
  }
  EXPECT_EQ(OverallRange({"2024-03-05:2024-03-05"}), QStringLiteral("2024-03-05:2024-03-05"));
  // Several periods, here given newest first, become one range from the earliest start to the
  // latest end, whatever lies between them.
  EXPECT_EQ(
      OverallRange({"2024-03-01:2024-03-31", "2024-02-01:2024-02-29", "2024-01-01:2024-01-31"}),
      QStringLiteral("2024-01-01:2024-03-31"));
  EXPECT_EQ(RangeText(QDate(2024, 1, 2), QDate(2024, 12, 31)),
            QStringLiteral("2024-01-02:2024-12-31"));
}

class ReportWindowsTest : public ProgramTest::ProgramFileFixture {
 protected:
  void SetUp() override {
    ProgramFileFixture::SetUp();
    // A fatal assertion in the base SetUp leaves only that function, so without this check the
    // inserts would run on a file that may not be open.
    if (HasFatalFailure()) return;
    // The two accounts named Visa differ only by id, which the customize test relies on. Rent is
    // of another type and is not in the account filter, whose rows are <All>, 501 and 502.
    exec(
        "INSERT INTO Accounts (ID, Name, Type, CurrencyID, InitialBalance) VALUES "
        "(501, 'Visa', 1, (SELECT ID FROM Currencies WHERE BaseCurrency = 1), 0), "
        "(502, 'Visa', 1, (SELECT ID FROM Currencies WHERE BaseCurrency = 1), 0), "
        "(503, 'Rent', 10, (SELECT ID FROM Currencies WHERE BaseCurrency = 1), 0)");
  }
  void TearDown() override { ProgramFileFixture::TearDown(); }
  // A user's click on a row's check box: the box toggles, then the list's click event.
  static void clickCheck(CustomListBox* list, int row) {
    list->CellCheck(row, 0, !list->CellCheck(row, 0));
    list->Event_CellAction(row, 0);
  }
};

TEST_F(ReportWindowsTest, customizeEditsTheFiltersOfThePageAndGeneratesAgainOnlyAfterOk) {
  showAt(1110, 766);
  window->SwitchPage(PageNavigation::kReports, -1, -1, false);
  ReportsPage& page = *window->reportsPage();
  page.RefillFilterLists();
  // Ticks <All> as well, so the state both parts start from is "xxx".
  page.Filters().Accounts.CheckAll(true);
  const QString before = checks(page.Filters().Accounts);

  // Cancel: nothing changes.
  QStringList shown;
  {
    // The handler has to be in place before Push, because it drives the window while Push has it
    // open. The braces end its scope, so that the OK part can install its own.
    UI::ScopedModalHandler cancel([&](QWidget* w) {
      auto* dialog = qobject_cast<CustomizeReportWindow*>(w);
      ASSERT_TRUE(dialog);
      // Clearing <All> clears every account in the window. Had the window worked on the page's own
      // filters, the check after Cancel would find "..." there.
      clickCheck(dialog->ReportAcctList, 0);
      dialog->OKCancelButtonsContainer1->CancelButton()->click();
    });
    page.btnCustomizeReport->Push();
  }
  EXPECT_EQ(checks(page.Filters().Accounts), before);

  // OK: the two accounts of one name are two rows, told apart; unchecking one leaves the other.
  {
    UI::ScopedModalHandler ok([&](QWidget* w) {
      auto* dialog = qobject_cast<CustomizeReportWindow*>(w);
      ASSERT_TRUE(dialog);
      // The names are gathered here, while the list exists, and checked once the window has
      // closed.
      for (int r = 0; r < dialog->ReportAcctList->RowCount(); ++r)
        shown << dialog->ReportAcctList->Cell(r, 0);
      EXPECT_EQ(dialog->ReportAcctList->RowCount(), page.Filters().Accounts.RowCount());
      EXPECT_TRUE(dialog->ReportAcctList->CellCheck(0, 0));
      // Row 2 is the second Visa: "xxx" loses that row and <All> with it, which leaves the ".x."
      // expected on the page below.
      clickCheck(dialog->ReportAcctList, 2);
      EXPECT_FALSE(dialog->ReportAcctList->CellCheck(0, 0));  // <All> went with it
      dialog->chkExcludeTransfers->setChecked(true);
      dialog->OKCancelButtonsContainer1->OKButton()->click();
    });
    page.btnCustomizeReport->Push();
  }
  EXPECT_TRUE(shown.contains(QStringLiteral("Visa")));
  EXPECT_TRUE(shown.contains(QStringLiteral("Visa (2)"))) << shown.join(u'|').toStdString();
  EXPECT_EQ(checks(page.Filters().Accounts), QStringLiteral(".x."));
  EXPECT_TRUE(page.Filters().ExcludeTransfers);
}

TEST_F(ReportWindowsTest, theSaveReportNameIsCheckedAgainstTheSavedNamesAsUsersCompareThem) {
  // The accented name is there because SQLite's built-in case folding covers ASCII letters only,
  // while "ÉTÉ" and "été" must both be found to match "Été".
  exec("INSERT INTO SavedReports (ID, Name, Favorite) VALUES (1, 'Été', 0), (2, 'Rent', 1)");
  // isEdit decides what a taken name means: a rename is refused outright, while a new save asks
  // whether to replace. Answer 0 agrees to replace and answer 1 declines, so " rent" is accepted
  // over "Rent" and "été" is not.
  const struct {
    QString typed;
    bool isEdit;
    int answer;  // to the replace question; -1: none asked
    QString message;
    bool accepted;
  } cases[] = {
      {QStringLiteral("   "), false, -1, QStringLiteral("Name cannot be blank"), false},
      {QStringLiteral("  ÉTÉ "), true, -1, Strings::kItemAlreadyExists(), false},
      {QStringLiteral("été"), false, 1, Strings::kItemAlreadyExistsReplace(), false},
      {QStringLiteral(" rent"), false, 0, Strings::kItemAlreadyExistsReplace(), true},
      {QStringLiteral(" Bob's taxes "), false, -1, QString(), true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed.toStdString());
    // New prompts for each case, so that messages() holds this case's message alone and no answer
    // is left over from an earlier one.
    prompts = std::make_unique<Platform::ScriptedPrompts>();
    if (c.answer >= 0) prompts->answerButton(c.answer);
    SaveReportWindow w;
    EXPECT_EQ(w.NameField->count(), 2);  // the saved names to choose from
    w.IsEdit = c.isEdit;
    w.NameField->setEditText(c.typed);
    w.OKCancelButtonsContainer1->OKButton()->click();
    if (c.message.isEmpty()) {
      EXPECT_TRUE(prompts->messages().isEmpty());
    } else {
      ASSERT_EQ(prompts->messages().size(), 1);
      EXPECT_EQ(prompts->messages()[0].text, c.message);
    }
    // ButtonResult is 0 for an accepted name and 1 for a refused one.
    EXPECT_EQ(w.ButtonResult, c.accepted ? 0 : 1);
    if (c.accepted) {
      // Only the outer spaces go: " Bob's taxes " comes back as "Bob's taxes", its apostrophe and
      // inner space kept.
      EXPECT_EQ(w.Name(), c.typed.trimmed());
    }
  }
}

TEST_F(ReportWindowsTest, theSavedReportsWindowRenamesDeletesAndWritesTheFavourites) {
  // No saved reports: nothing opens.
  app().HandleToolsSavedReports();
  ASSERT_EQ(prompts->messages().size(), 1);
  EXPECT_EQ(prompts->messages()[0].text, Strings::kThereAreNoSavedReports());

  // The names mix upper and lower case so that the order shows how they are compared: by plain
  // character codes "b taxes" would come after "Cars".
  exec(
      "INSERT INTO SavedReports (ID, Name, Favorite) VALUES (1, 'b taxes', 0), (2, 'A rent', 1), "
      "(3, 'Cars', 0)");
  QStringList order;
  // One handler serves two windows. The double click below opens the rename window while the
  // saved-reports window is still being handled, so the handler is entered a second time and this
  // first branch answers that inner call.
  UI::ScopedModalHandler handler([&](QWidget* w) {
    if (auto* rename = qobject_cast<SaveReportWindow*>(w)) {
      EXPECT_TRUE(rename->IsEdit);
      EXPECT_EQ(rename->NameField->currentText(), QStringLiteral("b taxes"));
      rename->NameField->setEditText(QStringLiteral("Taxes "));
      rename->OKCancelButtonsContainer1->OKButton()->click();
      return;
    }
    auto* saved = qobject_cast<SavedReportsWindow*>(w);
    ASSERT_TRUE(saved);
    CustomListBox* list = saved->ItemList;
    // Read before the rename and the deletion, so the order checked later is that of the stored
    // names.
    for (int r = 0; r < list->RowCount(); ++r) order << list->Cell(r, 0);
    // Edit without a selection says so.
    saved->OKCancelButtonsContainer1->OKButton()->click();
    // Rename "b taxes" (row 1 by upper-cased name).
    list->ListIndex(1);
    saved->ItemList_DoubleClick();
    // Delete "Cars" after Yes.
    prompts->answerYes();
    // The row is looked up by name because the rename may have moved it. "Taxes" sorts after
    // "Cars", where "b taxes" came before it.
    for (int r = 0; r < list->RowCount(); ++r)
      if (list->Cell(r, 0) == QStringLiteral("Cars")) list->ListIndex(r);
    // In this window the Cancel button deletes the selected report, and OK edits it.
    saved->OKCancelButtonsContainer1->CancelButton()->click();
    // The marks as the user leaves them: "A rent" cleared, "Taxes" ticked.
    for (int r = 0; r < list->RowCount(); ++r) list->CellCheck(r, 1, list->Cell(r, 0) != "A rent");
    saved->close();
  });
  app().HandleToolsSavedReports();
  EXPECT_EQ(order, QStringList({"A rent", "b taxes", "Cars"}));
  EXPECT_TRUE(prompts->messages().size() >= 2);
  // Message 0 is still the one from the first call, when there were no reports, so the first
  // message of this window is number 1. The question about deleting comes after it.
  EXPECT_EQ(prompts->messages()[1].text, Strings::kNoItemIsSelected());
  auto rs =
      db->SQLSelectSafe(QStringLiteral("SELECT ID, Name, Favorite FROM SavedReports ORDER BY ID"));
  QStringList rows;
  for (; !rs->AfterLastRow(); rs->MoveNext())
    rows << rs->Field("Name").StringValue() + u'|' + rs->Field("Favorite").StringValue();
  // In id order: report 1 has its new name without the typed trailing space and is now marked,
  // report 2 has lost its mark, and report 3 is gone.
  EXPECT_EQ(rows, QStringList({"Taxes|1", "A rent|0"}));
  EXPECT_FALSE(db->InTransaction());
}

TEST_F(ReportWindowsTest, aFavouriteThatCannotBeWrittenLeavesEveryMarkAsStoredAndNoTransaction) {
  exec("INSERT INTO SavedReports (ID, Name, Favorite) VALUES (1, 'A', 0), (2, 'B', 0)");
  // The trigger refuses report 2 alone, so the mark of report 1 can be written before the failure.
  // In SQLite, RAISE(ABORT) undoes just the failing statement and leaves an open transaction open;
  // taking back the earlier mark and ending the transaction is therefore up to the program, and
  // that is what the checks below are about.
  exec(
      "CREATE TRIGGER refuse BEFORE UPDATE OF Favorite ON SavedReports WHEN NEW.ID = 2 "
      "BEGIN SELECT RAISE(ABORT, 'refused'); END");
  UI::ScopedModalHandler handler([&](QWidget* w) {
    auto* saved = qobject_cast<SavedReportsWindow*>(w);
    ASSERT_TRUE(saved);
    for (int r = 0; r < saved->ItemList->RowCount(); ++r) saved->ItemList->CellCheck(r, 1, true);
    saved->close();
  });
  app().HandleToolsSavedReports();
  // The wrapper showed the failure; the mark written before it went back with it.
  ASSERT_EQ(host.errors.size(), 1);
  EXPECT_TRUE(host.errors[0].message.startsWith(QStringLiteral("Error executing SQL:")));
  EXPECT_FALSE(db->InTransaction());
  auto rs = db->SQLSelectSafe(QStringLiteral("SELECT Favorite FROM SavedReports WHERE ID = 1"));
  // IdxField counts columns from 1.
  EXPECT_EQ(rs->IdxField(1).IntegerValue(), 0);
}

TEST_F(ReportWindowsTest, saveReportStoresTheReportShownUnderTheNameAndReplacesByName) {
  ASSERT_TRUE(openStaging());
  // June has a mark and a budget but no type, accounts or period, so replacing it later shows
  // which columns are overwritten and which are kept.
  exec("INSERT INTO SavedReports (ID, Name, Favorite, BudgetID) VALUES (4, 'June', 1, 3)");
  showAt(1110, 766);
  window->SwitchPage(PageNavigation::kReports, -1, -1, false);
  ReportsPage& page = *window->reportsPage();
  // Changes the chooser alone; the report on the page stays until Generate is pushed.
  const auto choose = [&](int type) {
    page.ReportTypePopup->setCurrentIndex(page.ReportTypePopup->findData(type));
  };
  QString typed;
  bool byKeys = false;
  // typed and byKeys are captured by reference, so this one handler serves all three saves, and
  // each save sets them before it opens the window.
  UI::ScopedModalHandler handler([&](QWidget* w) {
    auto* dialog = qobject_cast<SaveReportWindow*>(w);
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Edit"));
    if (!byKeys) {
      dialog->NameField->setEditText(typed);
      dialog->OKCancelButtonsContainer1->OKButton()->click();
      return;
    }
    // As a person does it: the name typed into the field, then a click on OK, which takes the
    // focus from the field.
    dialog->activateWindow();
    // Keyboard focus goes to the active window, so the typing must wait until the dialog has
    // become active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
    dialog->NameField->setFocus();
    QTest::keyClicks(dialog->NameField->lineEdit(), typed);
    QTest::mouseClick(dialog->OKCancelButtonsContainer1->OKButton(), Qt::LeftButton);
  });
  // Each row is joined as ID, name, type, accounts, period, favourite and budget. A column with no
  // value reads as an empty text, which is why June starts as "4|June||||1|3".
  const auto rows = [&] {
    auto rs =
        db->SQLSelectSafe(QStringLiteral("SELECT ID, Name, Type, Accounts, Period, Favorite, "
                                         "BudgetID FROM SavedReports ORDER BY ID"));
    QStringList out;
    for (; !rs->AfterLastRow(); rs->MoveNext()) {
      QStringList cells;
      for (int c = 1; c <= 7; ++c) cells << rs->IdxField(c).StringValue();
      out << cells.join(u'|');
    }
    return out;
  };
  choose(Reports::kBalanceSheet);
  page.Filters().Accounts.CheckOnly({502});
  page.btnGenerateReport->Push();
  ASSERT_EQ(page.mReport.type, Reports::kBalanceSheet);
  // Another type chosen and not generated: what is saved is the report on screen.
  choose(Reports::kIncomeVsExpenseSummary);
  typed = QStringLiteral(" O'Brien's totals ");
  window->HandleMenuCommand(QStringLiteral("FileSaveReport"));
  // Type 6 is the balance sheet that was generated, not the type chosen after it, and 502 is the
  // one account ticked. The apostrophe in the name has to come through the writing unharmed.
  EXPECT_EQ(rows(), QStringList({"4|June||||1|3", "5|O'Brien's totals|6|502|9||"}));
  // The page shows it again under its name, the chooser offers it and the bar counts it.
  EXPECT_EQ(page.mReportName, QStringLiteral("O'Brien's totals"));
  EXPECT_EQ(page.mReport.type, Reports::kBalanceSheet);
  EXPECT_EQ(page.mReport.name, QStringLiteral("O'Brien's totals"));
  EXPECT_EQ(page.mReport.accounts, QList<qint64>{502});
  EXPECT_GE(page.ReportTypePopup->findText(QStringLiteral("O'Brien's totals")), 0);
  EXPECT_TRUE(window->StatusBar1->PlainText(0).contains(QStringLiteral("2 Saved reports")))
      << window->StatusBar1->PlainText(0).toStdString();

  // Saved again as "june" after Yes: June's row, its id and mark kept, takes the name typed.
  choose(Reports::kBalanceSheet);
  // With every account ticked the column holds "all" instead of a list of ids, as the next
  // comparison shows.
  page.Filters().Accounts.CheckAll(true);
  page.btnGenerateReport->Push();
  typed = QStringLiteral("june");
  byKeys = true;
  prompts->answerYes();
  page.btnSaveReport->Push();
  // Name, type, accounts and period are new in row 4, while the favourite 1 and the budget 3 are
  // June's own. No third row appears, since "june" matched "June" despite its case.
  EXPECT_EQ(rows(), QStringList({"4|june|6|all|9|1|3", "5|O'Brien's totals|6|502|9||"}));

  // A detail report's own Save report button saves it as the menu does.
  choose(Reports::kTransactionHistory);
  page.btnGenerateReport->Push();
  ASSERT_EQ(page.mReport.type, Reports::kTransactionHistory);
  ASSERT_TRUE(page.btnSaveReport3->isVisible());
  // Taken from the report on the page rather than written as a number, so the check does not
  // depend on which period the page has for this type.
  const QString period = QString::number(page.mReport.period);
  typed = QStringLiteral("History");
  byKeys = false;
  page.btnSaveReport3->Push();
  EXPECT_EQ(rows(), QStringList({"4|june|6|all|9|1|3", "5|O'Brien's totals|6|502|9||",
                                 "6|History|7|all|" + period + "||"}));
  EXPECT_EQ(page.mReportName, QStringLiteral("History"));
  // The staging database and the resources folder belong to the application and not to this test's
  // locals, so they are given back for the tests that follow.
  ReportDatabases::CloseStagingDatabase(app().ReportStagingDB);
  App::setBundleResourcesFolderOverride(QString());
}

}  // namespace

namespace {

// The saved reports window opens wider for a long name, about its centre, never narrower than
// its designed 427 nor past its screen; short names keep the designed width.
TEST_F(ReportWindowsTest, theSavedReportsWindowWidensForALongName) {
  for (const bool longName : {false, true}) {
    SCOPED_TRACE(longName ? "long name" : "short names");
    // Both passes insert a report with ID 1, and the width must depend on that single name.
    exec("DELETE FROM SavedReports");
    exec(longName ? "INSERT INTO SavedReports (ID, Name, Favorite) VALUES (1, 'January expenses "
                    "by category for the household review meeting', 0)"
                  : "INSERT INTO SavedReports (ID, Name, Favorite) VALUES (1, 'Rent', 0)");
    // The checks on the window sit inside the handler and would be skipped unnoticed if no window
    // opened; the count makes that a failure.
    int seen = 0;
    UI::ScopedModalHandler handler([&](QWidget* w) {
      auto* saved = qobject_cast<SavedReportsWindow*>(w);
      ASSERT_TRUE(saved);
      ++seen;
      // The sizes are read once the window is on screen and its pending events have run, when its
      // width and columns have settled.
      ASSERT_TRUE(QTest::qWaitForWindowExposed(saved));
      QCoreApplication::processEvents();
      const QRect screen = saved->screen()->availableGeometry();
      CustomListBox& list = *saved->ItemList;
      EXPECT_GE(saved->width(), 427);
      EXPECT_LE(saved->frameGeometry().width(), screen.width());
      // Either the columns fit or the window is already as wide as its screen allows. The second
      // case keeps the test valid on a screen too narrow for the long name.
      if (longName)
        EXPECT_TRUE(UI::ColumnsNeed(list) <= UI::ColumnsRoom(list) ||
                    saved->frameGeometry().width() >= screen.width())
            << UI::ColumnsNeed(list) << " in " << UI::ColumnsRoom(list);
      else
        EXPECT_EQ(saved->width(), 427);
      saved->close();
    });
    app().HandleToolsSavedReports();
    EXPECT_EQ(seen, 1);
  }
}

}  // namespace
