// The window-free rules of a main window's life: fitting a stored frame into the screen, the
// cloud working copy's name, the start page, the colour tables and the window's menu enabling.
#include <gtest/gtest.h>

#include <QDir>
#include <QSet>

#include "data/FileListing.h"
#include "ui/WindowFrames.h"
#include "mainwindow/MainWindowLife.h"

using namespace MainWindowLife;

namespace {

// Each row hands FitFrameToArea a stored frame and compares the whole result, so a correction on
// one axis must leave the other alone. For example, left 0 becomes 40 while top 60 stays, and top
// 2000 becomes 25 while left 100 stays.
TEST(MainWindowLifeRules, aStoredFrameIsFittedIntoTheAvailableArea) {
  // A screen with a 25-point panel on top and one of 40 on the left.
  using Preferences::Frame;
  // Order is left, top, width, height, so the right edge lies at 40 + 1400 = 1440 and the bottom
  // at 25 + 875 = 900. A frame at top 25 with height 860 ends at 885 and is kept as it is.
  const Frame area{40, 25, 1400, 875};
  struct Case {
    const char* what;
    Frame stored;
    Frame expected;
  } cases[] = {
      {"fits as stored", {100, 60, 1110, 766}, {100, 60, 1110, 766}},
      {"bottom edge within the area's bottom (25 + 875)", {40, 25, 1110, 860}, {40, 25, 1110, 860}},
      {"taller than the area", {40, 25, 1110, 900}, {40, 25, 1110, 875}},
      {"wider than the area", {200, 60, 1500, 766}, {40, 60, 1400, 766}},
      {"overhangs the right edge", {400, 60, 1110, 766}, {40, 60, 1400, 766}},
      {"left of the area", {0, 60, 1110, 766}, {40, 60, 1110, 766}},
      {"beyond the right edge (a screen that is gone)", {3000, 60, 1110, 766}, {40, 60, 1110, 766}},
      {"above the area", {100, 0, 1110, 766}, {100, 25, 1110, 766}},
      {"below the area", {100, 2000, 1110, 766}, {100, 25, 1110, 766}},
      {"no size stored takes the current one", {100, 60, 0, -5}, {100, 60, 1110, 766}},
      {"an edited huge value does not overflow",
       {100, 60, 1110, std::numeric_limits<qint64>::max()},
       {100, 25, 1110, 875}},
  };
  for (const Case& c : cases) {
    // 1110 and 766 are the window's current size, which stands in for a stored size of zero or
    // less: the row storing 0 by -5 comes back as 1110 by 766. The row with the largest qint64 as
    // its height forbids a plain top + height, since 60 more would overflow; it must end at top 25
    // and height 875.
    const Frame r = Preferences::FitFrameToArea(c.stored, 1110, 766, area);
    EXPECT_EQ(r, c.expected) << c.what << ": " << r.left << "," << r.top << " " << r.width << "x"
                             << r.height;
  }
}

TEST(MainWindowLifeRules, theCloudWorkingCopyStaysInsideTheCloudFolder) {
  const QString folder = QStringLiteral("/data/cloud");
  // The trailing slash belongs to the prefix: without it a sibling such as /data/cloud2 would also
  // pass the startsWith check below. Native separators are used because the function returns its
  // path in that form.
  const QString inFolder = QDir::toNativeSeparators(folder + QStringLiteral("/"));
  EXPECT_EQ(CloudWorkingCopyPath(folder, QStringLiteral("ann@example.com")),
            inFolder + QStringLiteral("ann@example.com.cwd"));
  // Separators, parent steps and control characters cannot leave the folder or hide the file.
  for (const char* name : {"../../etc/passwd", "a/b", "..\\x", "..", "x\ny", "/abs"}) {
    const QString path = CloudWorkingCopyPath(folder, QString::fromLatin1(name));
    // Refusing a name with an empty path is as good an outcome as cleaning it. The checks after
    // this apply to names that do yield a path.
    if (path.isEmpty()) continue;
    EXPECT_TRUE(path.startsWith(inFolder)) << name;
    EXPECT_FALSE(path.mid(inFolder.size()).contains(QLatin1Char('/'))) << name;
    // A leading dot would hide the file on Unix-like systems, and it is also how a leftover parent
    // step would begin.
    EXPECT_FALSE(path.mid(inFolder.size()).startsWith(QLatin1Char('.'))) << name;
  }
  // A name of nothing but blanks, or a null folder, must give an empty path, so callers have to
  // test for empty before opening anything.
  EXPECT_TRUE(CloudWorkingCopyPath(folder, QStringLiteral("   ")).isEmpty());
  EXPECT_TRUE(CloudWorkingCopyPath(QString(), QStringLiteral("ann")).isEmpty());
}

TEST(MainWindowLifeRules, twoSignInsNeverShareAWorkingCopy) {
  const QString folder = QStringLiteral("/data/cloud");
  // The names are picked to collide under simple cleaning. Turning separators into "_" would merge
  // the first with the second, percent-encoding without escaping "%" itself would merge the first
  // with the fourth, and dropping a leading dot would merge the last two.
  const QStringList names{
      QStringLiteral("ann/x@example.com"),  QStringLiteral("ann_x@example.com"),
      QStringLiteral("ann\\x@example.com"), QStringLiteral("ann%2Fx@example.com"),
      QStringLiteral(".ann@example.com"),   QStringLiteral("ann@example.com")};
  QSet<QString> paths;
  for (const QString& name : names) {
    const QString path = CloudWorkingCopyPath(folder, name);
    // An empty path stops the test here, because a refused name would otherwise be counted as one
    // more distinct path.
    ASSERT_FALSE(path.isEmpty()) << name.toStdString();
    paths.insert(path);
    // The same road the file browser takes finds the same file.
    EXPECT_EQ(QDir::fromNativeSeparators(path), Data::CloudWorkingCopyPath(folder, name));
  }
  // The set drops duplicates, so the sizes match only if the six names gave six different paths.
  EXPECT_EQ(paths.size(), names.size());
}

// The five flags are filled by position, and the rows tie them in turn to pages 7, 5, 1, 3 and 4.
// The first flag set wins, so with all five on the answer is 7, and with none set it is 7 too.
TEST(MainWindowLifeRules, theStartPageFollowsTheFirstChoiceAndTheLastAccount) {
  auto exists = [](qint64 id) { return id == 3; };  // 3 an account; 9 a category or deleted
  struct Case {
    StartChoices choices;
    // The stored account counts only when the last flag decides. Id 3 exists and opens page 4 with
    // account 3; ids 0, 9 and -1 fail the exists check and fall back to page 5 with account -1.
    qint64 stored;
    qint64 page;
    qint64 account;
  } cases[] = {
      {{}, -1, 7, -1},
      {{true, true, true, true, true}, 3, 7, -1},
      {{false, true, true, false, false}, 3, 5, -1},
      {{false, false, true, true, false}, 3, 1, -1},
      {{false, false, false, true, true}, 3, 3, -1},
      {{false, false, false, false, true}, 3, 4, 3},
      {{false, false, false, false, true}, 0, 5, -1},
      {{false, false, false, false, true}, 9, 5, -1},
      {{false, false, false, false, true}, -1, 5, -1},
  };
  for (const Case& c : cases) {
    // 99 is a value no row expects, so the test fails if StartPage leaves the account unwritten,
    // even on paths where there is no account to report.
    qint64 account = 99;
    EXPECT_EQ(StartPage(c.choices, c.stored, exists, &account), c.page) << c.stored;
    EXPECT_EQ(account, c.account) << c.stored;
  }
}

// Looks a colour up by control name and role and returns the first match. A missing entry gives an
// invalid QColor, which never equals the valid colours expected below, so a dropped table row
// shows up as a failure.
QColor colorOf(bool dark, const QString& control, ColorRole role) {
  for (const ColorEntry& e : WindowColors(dark))
    if (e.control == control && e.role == role) return e.color;
  return {};
}

// A name with a slash addresses a part inside a control. The edge lines are shifts of their base
// per channel, 15 down and 10 up: in light DE becomes CF and E8, in dark 4C becomes 3D and 56.
TEST(MainWindowLifeRules, theColourTablesOfBothAppearances) {
  struct Case {
    const char* control;
    ColorRole role;
    QRgb light;
    QRgb dark;
  } cases[] = {
      {"MainWindowContent", ColorRole::Back, 0xF7F7F7, 0x000000},
      {"ShortcutsList", ColorRole::CustomBg, 0xDEE1E9, 0x1B1B1B},
      {"ShortcutsList", ColorRole::CustomBg2, 0xDEE1E9, 0x1B1B1B},
      {"ShortcutsList", ColorRole::CustomText, 0x333333, 0xFFFFFF},
      {"NavigationRect", ColorRole::Fill, 0xF7F7F7, 0x000000},
      {"rectNavBorder", ColorRole::Fill, 0xD6D6D6, 0x4C4C4C},
      {"rectButtons", ColorRole::Fill, 0xDEE1E9, 0x1B1B1B},
      // The edge lines come from #DEE1E9 in light and from #4C4C4C (not the bar's) in dark.
      {"rectButtonsBorder", ColorRole::Fill, 0xCFD2DA, 0x3D3D3D},
      {"rectButtonsBorder1", ColorRole::Fill, 0xE8EBF3, 0x565656},
      {"OverviewLabel", ColorRole::Text, 0x333333, 0xFFFFFF},
      {"AccountNameLabel", ColorRole::Text, 0x333333, 0xFFFFFF},
      {"lblResetView", ColorRole::Text, 0x0000FF, 0xFFFFFF},
      {"ReportTypeLabel", ColorRole::Text, 0x010101, 0xFFFFFF},
      {"Rectangle1", ColorRole::Border, 0xD6D6D6, 0x4C4C4C},
      {"Rectangle2", ColorRole::Fill, 0xFFFFFF, 0x1B1B1B},
      {"SummaryPreviewCC", ColorRole::Back, 0xFFFFFF, 0x000000},
      {"DetailPreviewCC/PageNumField", ColorRole::Back, 0xFFFFFF, 0x000000},
      {"DetailPreviewCC/PageNumField", ColorRole::Text, 0x000000, 0xFFFFFF},
      {"InvoicePreview", ColorRole::Back, 0xFFFFFF, 0x000000},
      {"OverviewContainerControl1", ColorRole::Back, 0xFFFFFF, 0x1B1B1B},
      // The budget header is the same in both, its frame a valid tint of the accent.
      {"ccBudgetTitle1/lbl1", ColorRole::Text, 0x333333, 0x333333},
      {"ccBudgetTitle1/lbl6", ColorRole::Text, 0x333333, 0x333333},
      {"ccBudgetTitle1/RoundRectangle1", ColorRole::Fill, 0xA0FFFF, 0xA0FFFF},
      {"ccBudgetTitle1/RoundRectangle1", ColorRole::Border, 0x8CFFFB, 0x8CFFFB},
  };
  for (const Case& c : cases) {
    const QString name = QLatin1String(c.control);
    // QColor built from a QRgb ignores the alpha byte and is opaque, so the six-digit values in
    // the table are enough.
    EXPECT_EQ(colorOf(false, name, c.role), QColor(c.light)) << c.control;
    EXPECT_EQ(colorOf(true, name, c.role), QColor(c.dark)) << c.control;
  }
  // This goes through the full tables, so it also covers entries the cases above don't name.
  for (bool dark : {false, true})
    for (const ColorEntry& e : WindowColors(dark))
      EXPECT_TRUE(e.color.isValid()) << qPrintable(e.control);
}

TEST(MainWindowLifeRules, theWindowsEnablingStepByPageAndState) {
  const QSet<QString> always = {"FileCloseWindow",     "ToolsCurrencies", "FileFirstAid",
                                "ViewSidebarAccounts", "WindowOverview",  "WindowAccounts",
                                "WindowReminders",     "WindowBudget",    "WindowReports",
                                "WindowInvoices"};
  struct Case {
    const char* what;
    EnableSnapshot state;
    QSet<QString> further;  // beyond the ten that are always on
    // Gated means that nothing is enabled, not even the ten. The rows marked so are pages -1 and 0
    // and two particular windows in front; another window in front leaves the ten on.
    bool gated = false;
  };
  // Sets the page and the panel index together so that the two agree; the other fields keep their
  // defaults, which the rows rely on for "nothing selected" or "no budget".
  auto page = [](qint64 p) {
    EnableSnapshot s;
    s.page = p;
    s.mainPanelPage = int(p);
    return s;
  };
  // Takes the snapshot by value and returns the changed copy, so a row can alter fields in place
  // within the initializer list.
  auto with = [](EnableSnapshot s, auto change) {
    change(s);
    return s;
  };
  const Case cases[] = {
      {"no page yet", page(-1), {}, true},
      {"start page", page(0), {}, true},
      {"cloud sync in front",
       with(page(5), [](EnableSnapshot& s) { s.frontmostClass = QStringLiteral("winCloudSync"); }),
       {},
       true},
      {"connect password in front",
       with(page(5),
            [](EnableSnapshot& s) {
              s.frontmostClass = QStringLiteral("winConnectChangePassword");
            }),
       {},
       true},
      {"another window in front",
       with(page(7),
            [](EnableSnapshot& s) {
              s.frontmostClass = QStringLiteral("winCloudDownloadPrevious");
            }),
       {}},
      {"reminders", page(1), {"FilePrint", "FileExportPDF", "FileExportCSV"}},
      {"reports prompt", page(2), {}},
      {"reports summary",
       with(page(2), [](EnableSnapshot& s) { s.reportPanel = 1; }),
       {"FilePrint", "FileSaveReport", "FileExportPDF", "FileExportCSV", "EditCopy"}},
      {"reports chart",
       with(page(2), [](EnableSnapshot& s) { s.reportPanel = 2; }),
       {"FilePrint", "FileSaveReport", "FileExportPDF"}},
      {"reports detail",
       with(page(2), [](EnableSnapshot& s) { s.reportPanel = 3; }),
       {"FilePrint", "FileSaveReport", "FileExportPDF", "FileExportCSV", "EditCopy"}},
      {"budget shown",
       with(page(3), [](EnableSnapshot& s) { s.budgetId = 4; }),
       {"FilePrint", "FileExportPDF", "EditCopy", "FileExportCSV"}},
      {"no budget", page(3), {"FileExportCSV"}},
      {"register of all transactions, nothing selected",
       with(page(4), [](EnableSnapshot& s) { s.accountId = 0; }),
       {"EditSelectAll"}},
      {"register of all transactions, a row selected and copies",
       with(page(4),
            [](EnableSnapshot& s) {
              // Account 0 is the register of all transactions, a real choice and not the same as
              // having no account: paste is on here with copies at hand, but printing is off.
              s.accountId = 0;
              s.registerListIndex = 2;
              s.hasCopiedTransactions = true;
            }),
       {"EditSelectAll", "FileExportCSV", "EditPaste", "EditCut", "EditClear"}},
      {"an account's register, copies, no row",
       with(page(4),
            [](EnableSnapshot& s) {
              s.accountId = 3;
              s.hasCopiedTransactions = true;
            }),
       {"EditSelectAll", "FilePrint", "FileExportPDF", "EditPaste"}},
      {"register with no account",
       with(page(4),
            [](EnableSnapshot& s) {
              // Index 0 is a selected row, so CSV export is on. Paste stays off in spite of the
              // copies, because no account is set to receive them.
              s.registerListIndex = 0;
              s.hasCopiedTransactions = true;
            }),
       {"EditSelectAll", "FilePrint", "FileExportPDF", "FileExportCSV"}},
      {"accounts", page(5), {"FilePrint", "FileExportPDF", "FileExportCSV"}},
      {"invoices", page(6), {"FilePrint", "FileExportPDF"}},
      {"overview", page(7), {}},
  };
  for (const Case& c : cases) {
    const QSet<QString> expected = c.gated ? QSet<QString>{} : always + c.further;
    // Whole sets are compared, so an item enabled by mistake fails the row just as a missing one
    // does.
    EXPECT_EQ(EnabledItems(c.state), expected) << c.what;
  }
}

}  // namespace

namespace {

TEST(MainWindowLifeRules, aCommandBesideAnEntryBeingTypedAsksWhenItWouldCloseOrRefillTheEntry) {
  using UI::EntryStep;
  struct Case {
    EntryCommand command;
    // The second member, the step, is given just for the commands that ask. It tells apart leaving
    // the register from showing it again: another sidebar row is ShowAnotherPage, while the
    // account already shown is ShowRegisterAgain.
    BesideEntryRule rule;
    const char* why;
  } cases[] = {
      {EntryCommand::Add, {BesideEntry::ShowsEntry}, "one entry at a time: the open one shows"},
      {EntryCommand::EditTransaction, {BesideEntry::ShowsEntry}, "the selected row is the entry's"},
      {EntryCommand::Forecast, {BesideEntry::Works}, "reads the rows, writes nothing"},
      {EntryCommand::Reconcile, {BesideEntry::Asks, EntryStep::Reconcile}, "refills at its end"},
      {EntryCommand::SidebarOtherRow, {BesideEntry::Asks, EntryStep::ShowAnotherPage},
       "another page takes the register's place"},
      {EntryCommand::SidebarShownAccount, {BesideEntry::Asks, EntryStep::ShowRegisterAgain},
       "the register shown again closes the entry"},
      {EntryCommand::EditAccount, {BesideEntry::Asks, EntryStep::ShowRegisterAgain}, "refills"},
      {EntryCommand::SidebarEditAccount, {BesideEntry::Asks, EntryStep::ShowRegisterAgain},
       "refills"},
      {EntryCommand::DeleteTransaction, {BesideEntry::Asks, EntryStep::ShowRegisterAgain},
       "the selected row may be the entry's own"},
      {EntryCommand::MarkCleared, {BesideEntry::Asks, EntryStep::ShowRegisterAgain}, "writes"},
      {EntryCommand::SetField, {BesideEntry::Asks, EntryStep::ShowRegisterAgain}, "writes"},
      {EntryCommand::Portfolio, {BesideEntry::Asks, EntryStep::ShowRegisterAgain}, "refills"},
      {EntryCommand::Import, {BesideEntry::Asks, EntryStep::ShowRegisterAgain}, "refills"},
      {EntryCommand::PageTab, {BesideEntry::Asks, EntryStep::ShowAnotherPage}, "another page"},
      {EntryCommand::BackForward, {BesideEntry::Asks, EntryStep::ShowAnotherPage},
       "the page the history holds"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    const BesideEntryRule got = RuleBesideEntry(c.command);
    EXPECT_EQ(int(got.does), int(c.rule.does));
    // For commands that don't ask, the step has no expected value, so it is left unchecked.
    if (c.rule.does == BesideEntry::Asks) {
      EXPECT_EQ(int(got.words), int(c.rule.words));
    }
  }
}

}  // namespace
