// The status bar's texts page by page, and the window title's composition.
#include <gtest/gtest.h>

#include "mainwindow/StatusBarTexts.h"
#include "mainwindow/WindowTitle.h"

using StatusBarTexts::Compose;
using StatusBarTexts::PageState;

namespace {

// The tests fill a PageState by hand, pass it to Compose and compare the left, right and helpTag
// texts that come back, so no window is involved. The page number decides which of the state's
// fields reach the text, and onPage supplies it together with a fixed day and locale. The padding
// held here goes before the left text and after the right one, and stands alone when a part has
// nothing to say. The last test checks the window title through its own Compose, which takes a
// path, a version and a workspace number.
const QString six = QStringLiteral("      ");

// The fixed day is a Thursday and the locale is US English, so the expected date texts do not
// depend on the machine. Assigning a new onPage result also drops the fields set for the page
// before.
PageState onPage(qint64 page) {
  PageState s;
  s.page = page;
  s.today = QDate(2026, 3, 5);
  s.locale = QLocale(QLocale::English, QLocale::UnitedStates);
  return s;
}

// The singular belongs to exactly 1: zero takes the plural, and so does -1, which a test for "at
// most one" would get wrong.
TEST(StatusBarTexts, CountsTakeTheSingularForOneOnly) {
  const struct {
    qint64 count;
    const char* accounts;
  } cases[] = {{0, "0 Accounts"}, {1, "1 Account"}, {2, "2 Accounts"}, {-1, "-1 Accounts"}};
  for (const auto& c : cases) {
    PageState s = onPage(5);
    s.accountCount = c.count;
    s.accountTotal = QStringLiteral("$ 1,234.50");
    const auto t = Compose(s);
    EXPECT_EQ(t.left, six + QStringLiteral("ⓘ ") + QString::fromUtf8(c.accounts));
    EXPECT_EQ(t.right, QStringLiteral("✅ Total: $ 1,234.50") + six);
    EXPECT_TRUE(t.helpTag.isEmpty());
  }
}

// Each noun follows its own number, so "1 Reminder" can stand beside "0 Reminders Due". The
// budget's right text counts both kinds of overrun together: 1 + 0 gives "1 Category", 1 + 1 gives
// "2 Categories".
TEST(StatusBarTexts, RemindersAndBudget) {
  PageState s = onPage(1);
  s.reminderCount = 1;
  s.reminderDue = 0;
  auto t = Compose(s);
  EXPECT_EQ(t.left, six + QStringLiteral("ⓘ 1 Reminder"));
  EXPECT_EQ(t.right, QStringLiteral("✅ 0 Reminders Due/Past due") + six);

  s = onPage(3);
  s.budgetCategoryCount = 12;
  s.budgetOverExpense = 1;
  s.budgetOverTransfer = 0;
  t = Compose(s);
  EXPECT_EQ(t.left, six + QStringLiteral("ⓘ 12 Categories"));
  EXPECT_EQ(t.right, QStringLiteral("✅ 1 Category Over budget") + six);
  s.budgetOverTransfer = 1;
  EXPECT_EQ(Compose(s).right, QStringLiteral("✅ 2 Categories Over budget") + six);
}

// Unlike accounts and reminders, a count of 1 keeps the plural here, in the invoices' right text
// too.
TEST(StatusBarTexts, SavedReportsAndInvoicesAreAlwaysPlural) {
  PageState s = onPage(2);
  s.savedReportCount = 1;
  auto t = Compose(s);
  EXPECT_EQ(t.left, six + QStringLiteral("ⓘ 1 Saved reports"));
  EXPECT_EQ(t.right, QStringLiteral("📅 Thursday, March 5, 2026") + six);

  s = onPage(6);
  s.invoiceCount = 1;
  s.dueInvoicesCount = 1;
  s.dueInvoicesBalance = QStringLiteral("$ 80.00");
  t = Compose(s);
  EXPECT_EQ(t.left, six + QStringLiteral("ⓘ 1 Invoices"));
  EXPECT_EQ(t.right, QStringLiteral("✅ 1 Invoices Due/Past due: $ 80.00") + six);
}

// One selected row still shows the count and the link; the sums need at least two.
TEST(StatusBarTexts, RegisterShowsCountRangeAndLinkOrTheSelectionSums) {
  PageState s = onPage(4);
  s.accountId = 12;
  s.registerRows = 40;
  s.registerSelected = 1;
  s.registerRange = 1;
  s.clearedBalance = QStringLiteral("$ 10.01");
  auto t = Compose(s);
  EXPECT_EQ(t.left,
            six + QStringLiteral("ⓘ Transaction count: 40 • Date range: This month Customize >"));
  EXPECT_EQ(t.right, QStringLiteral("✅ Cleared balance: $ 10.01") + six);
  EXPECT_EQ(t.helpTag, QStringLiteral("Click here to change date range"));

  // Two rows selected: the sums replace the count, the link and the help tag; the balance stays.
  s.registerSelected = 2;
  // The sums arrive as finished text and are placed as they are, here without a currency sign.
  s.selectedWithdrawals = QStringLiteral("12.00");
  s.selectedDeposits = QStringLiteral("0.00");
  t = Compose(s);
  EXPECT_EQ(t.left, six + QStringLiteral("ⓘ 2 selected (Withdrawal: 12.00, Deposit: 0.00)"));
  EXPECT_EQ(t.right, QStringLiteral("✅ Cleared balance: $ 10.01") + six);
  EXPECT_TRUE(t.helpTag.isEmpty());

  // All transactions: no right text at all.
  s.accountId = 0;
  // Two rows are still selected here; account 0 alone takes the cleared balance away and leaves
  // the padding.
  EXPECT_EQ(Compose(s).right, six);
}

// What a job just did stands in the left part on any page, without the link's help tag; the
// right part stays the page's.
TEST(StatusBarTexts, AJobsNoteTakesTheLeftPartAndLeavesTheRight) {
  PageState s = onPage(4);
  s.accountId = 12;
  s.registerRows = 40;
  s.registerSelected = 1;
  s.clearedBalance = QStringLiteral("$ 10.01");
  s.doneNote = QStringLiteral("The memo was set on 2 transactions.");
  auto t = Compose(s);
  EXPECT_EQ(t.left, six + QStringLiteral("ⓘ The memo was set on 2 transactions."));
  EXPECT_EQ(t.right, QStringLiteral("✅ Cleared balance: $ 10.01") + six);
  EXPECT_TRUE(t.helpTag.isEmpty());
  // The count is set so that "3 Accounts" would show if the note did not take precedence.
  s = onPage(5);
  s.accountCount = 3;
  s.doneNote = QStringLiteral("Nothing was changed.");
  EXPECT_EQ(Compose(s).left, six + QStringLiteral("ⓘ Nothing was changed."));
}

TEST(StatusBarTexts, RangeNamesAndAnUnknownRange) {
  const struct {
    qint64 code;
    const char* name;
  } cases[] = {{0, "All transactions"},
               {1, "This month"},
               {2, "This year’s transactions"},
               {3, "Custom date range"},
               {4, "This week's transactions"},
               {8, "Last 12 months"},
               {5, ""},
               {11, ""}};
  for (const auto& c : cases)
    EXPECT_EQ(StatusBarTexts::RangeName(c.code), QString::fromUtf8(c.name));
  // An unknown range has an empty name, so the spaces on both sides of it meet: two stand before
  // "Customize".
  PageState s = onPage(4);
  s.registerRange = 6;
  EXPECT_TRUE(Compose(s).left.endsWith(QStringLiteral("Date range:  Customize >")));
}

TEST(StatusBarTexts, OverviewStampAndOtherPages) {
  PageState s = onPage(7);
  s.lastUpdated = QDateTime(QDate(2026, 3, 4), QTime(14, 7));
  auto t = Compose(s);
  EXPECT_EQ(t.left, six + QStringLiteral("ⓘ Last updated: Wednesday, March 4, 2026 2:07 PM"));
  EXPECT_EQ(t.right, QStringLiteral("📅 Thursday, March 5, 2026") + six);
  // A file never changed since it was made has no stamp: the sign alone would say nothing.
  s.lastUpdated.reset();
  EXPECT_EQ(Compose(s).left, six);
  // A present but invalid time must read like an absent one, without the sign or a stray label.
  s.lastUpdated = QDateTime();
  EXPECT_EQ(Compose(s).left, six);

  // A German user reads the dates in German.
  s = onPage(2);
  s.locale = QLocale(QLocale::German, QLocale::Germany);
  EXPECT_EQ(Compose(s).right, QStringLiteral("📅 Donnerstag, 5. März 2026") + six);

  // Numbers just outside the pages 1 to 7 give bare padding on both sides instead of another
  // page's text.
  for (qint64 page : {0, -1, 8}) {
    t = Compose(onPage(page));
    EXPECT_EQ(t.left, six);
    EXPECT_EQ(t.right, six);
    EXPECT_TRUE(t.helpTag.isEmpty());
  }
}

// Just one ending is cut, in either case, so "a.cwd.cwd" keeps "a.cwd". Workspace 0 adds nothing,
// and the pre-release note comes before the workspace.
TEST(WindowTitle, ComposesNameProductNoteAndWorkspace) {
  const struct {
    const char* file;
    const char* version;
    int workspace;
    const char* title;
  } cases[] = {
      {"/home/u/Home.cwd", "25.1", 0, "Home - Coinwick 2025"},
      {"/home/u/Home.cwd", "25.1", 2, "Home - Coinwick 2025 - Workspace 2"},
      {"/home/u/Home.CWD", "25.1", 0, "Home - Coinwick 2025"},
      {"/home/u/a.cwd.cwd", "25.1", 0, "a.cwd - Coinwick 2025"},
      {"/home/u/Home.cwd", "25.1 b12 Pre-Release", 1,
       "Home - Coinwick 2025 - 25.1 b12 Pre-Release (FOR INTERNAL USE ONLY) - Workspace 1"},
      // Without a file the title is the program's name alone.
      {"", "25.1", 0, "Coinwick 2025"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(
        WindowTitle::Compose(QString::fromUtf8(c.file), QString::fromUtf8(c.version), c.workspace),
        QString::fromUtf8(c.title));
}

}  // namespace
