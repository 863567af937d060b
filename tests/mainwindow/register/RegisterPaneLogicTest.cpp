// The register page's decisions over row snapshots: context-menu enabling, what a double click
// or a key opens, the row a refresh selects and the small rules of the buttons.
#include <gtest/gtest.h>

#include "mainwindow/register/RegisterPaneLogic.h"

using namespace RegisterPane;

namespace {

// Feeds hand-built rows and plain values to the register pane's free functions and compares what
// they return, with no window or database set up. The row samples below are shared by the menu and
// opening tests, which read the kind of a row from its two flags and its tag. Larger rules are
// tables of cases run in a loop; the short ones are single expectations at the end.
const RowRef kNone{};
// A row that exists but carries no tag, so for the menu and for opening it counts the same as no
// row at all.
const RowRef kBlank{true, false, {}};
const RowRef kTx{true, true, QStringLiteral("12")};
// Two numbers joined by a semicolon: a lookup by transaction takes the first, 12.
const RowRef kSplit{true, true, QStringLiteral("12;34")};
// The word before the semicolon makes 7 a reminder's number, which must not be taken for
// transaction 7.
const RowRef kProjected{true, true, QStringLiteral("reminder;7")};

TEST(RegisterPaneLogic, ContextMenuEnablingByRowKind) {
  struct Case {
    const char* name;
    RowRef row;
    qint64 account;
    QString website;
    ContextEnabling want;  // editReminder, attachment, transfer, accept, website, mark, set
  };
  // The last flag stays on without a row and goes off only for a projected one. Account 0 stands
  // for every account and turns the transfer off; the website item needs a transaction or
  // projected row and a text that is not empty, and a single blank is enough.
  const std::vector<Case> cases = {
      {"no row", kNone, 5, "x", {false, false, false, false, false, false, true}},
      {"blank entry row", kBlank, 5, "x", {false, false, false, false, false, false, true}},
      {"transaction", kTx, 5, "https://a", {false, true, true, true, true, true, true}},
      {"transaction, no website", kTx, 5, "", {false, true, true, true, false, true, true}},
      {"website of blanks counts", kTx, 5, " ", {false, true, true, true, true, true, true}},
      {"all-accounts register", kTx, 0, "", {false, true, false, true, false, true, true}},
      {"split line", kSplit, 5, "w", {false, true, true, true, true, true, true}},
      {"projected reminder", kProjected, 5, "w", {true, true, true, true, true, false, false}},
  };
  // The trace puts the case's name into a failure message, and EXPECT lets the remaining cases run
  // after a mismatch.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(contextMenuEnabling(c.row, c.account, c.website), c.want);
  }
}

TEST(RegisterPaneLogic, DoubleClickAndKeysOpen) {
  using A = OpenAction;
  struct Case {
    const char* name;
    bool fromKey;
    // Kept apart because a click can land on a row other than the selected one.
    RowRef selected, pointer;
    bool paperclip, attachments;
    OpenDecision want;
  };
  // In the wanted decision the second value is a reminder's number and the third a transaction's,
  // 0 where unused. A click on "reminder;7" gives 7 even while transaction 12 is selected; the
  // paperclip gives 12 only when there are attachments.
  const std::vector<Case> cases = {
      {"click on a projected row", false, kTx, kProjected, false, false, {A::ViewReminder, 7, 0}},
      {"click on the paperclip with attachments",
       false,
       kTx,
       kTx,
       true,
       true,
       {A::OpenAttachments, 0, 12}},
      {"click on the paperclip without attachments",
       false,
       kTx,
       kTx,
       true,
       false,
       {A::OpenSelected, 0, 0}},
      {"click on a row", false, kSplit, kSplit, false, false, {A::OpenSelected, 0, 0}},
      {"click outside the rows, nothing selected",
       false,
       kNone,
       kNone,
       false,
       false,
       {A::NewEntry, 0, 0}},
      {"click, blank row selected", false, kBlank, kBlank, false, false, {A::NewEntry, 0, 0}},
      // Keys act on the selection, never on the row under the pointer.
      {"Return over a projected row", true, kTx, kProjected, false, false, {A::OpenSelected, 0, 0}},
      {"Return over the paperclip", true, kTx, kTx, true, true, {A::OpenSelected, 0, 0}},
      {"Return on a selected projected row",
       true,
       kProjected,
       kNone,
       false,
       false,
       {A::ViewReminder, 7, 0}},
      {"Return with nothing selected", true, kNone, kProjected, false, false, {A::NewEntry, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(decideOpen(c.fromKey, c.selected, c.pointer, c.paperclip, c.attachments), c.want);
  }
  EXPECT_EQ(keyAction(3), KeyAction::Open);
  EXPECT_EQ(keyAction(13), KeyAction::Open);
  // Both ASCII codes, backspace and delete, have to delete.
  EXPECT_EQ(keyAction(8), KeyAction::Delete);
  EXPECT_EQ(keyAction(127), KeyAction::Delete);
  EXPECT_EQ(keyAction(28), KeyAction::NotHandled);  // an arrow
  EXPECT_EQ(keyAction('a'), KeyAction::NotHandled);
}

// A null tag builds an untagged row, as the blank entry row is; an empty string would still count
// as tagged.
std::vector<RefreshRow> rows(std::initializer_list<std::pair<const char*, const char*>> list) {
  std::vector<RefreshRow> out;
  for (const auto& [tag, date] : list)
    out.push_back(
        {tag != nullptr, tag ? QString::fromLatin1(tag) : QString(), QString::fromLatin1(date)});
  return out;
}

TEST(RegisterPaneLogic, RefreshSelectsTheRowAtToday) {
  // Year-first dates sort as text in calendar order.
  const QString today = QStringLiteral("2026-05-10");
  struct Case {
    const char* name;
    std::vector<RefreshRow> list;
    bool byDate, descending;
    int want;
  };
  // By date, descending wants the first row not after today: 20 May is passed over and 10 May,
  // today itself, gives 2. Ascending wants the last such row: 9 May gives 1. If that would be row
  // 0, the bottom transaction row is wanted instead, here 1, even though it is dated after today.
  // By payee the dates play no part, and -1 means nothing to select.
  const std::vector<Case> cases = {
      {"descending, future rows on top",
       rows({{"reminder;1", "2026-06-01"},
             {"4", "2026-05-20"},
             {"3", "2026-05-10"},
             {"2", "2026-04-01"}}),
       true, true, 2},
      {"ascending, future rows at the bottom",
       rows({{"2", "2026-04-01"},
             {"3", "2026-05-09"},
             {"4", "2026-05-11"},
             {"reminder;1", "2026-06-01"}}),
       true, false, 1},
      {"ascending, only row 0 in the past: the bottom transaction row",
       rows(
           {{"2", "2026-04-01"}, {"4", "2026-05-11"}, {"reminder;1", "2026-06-01"}, {nullptr, ""}}),
       true, false, 1},
      {"everything in the past, descending: the top row",
       rows({{"4", "2026-05-01"}, {"3", "2026-04-01"}}), true, true, 0},
      {"everything in the past, ascending: the bottom row",
       rows({{"3", "2026-04-01"}, {"4", "2026-05-01"}, {nullptr, ""}}), true, false, 1},
      {"by payee, descending skips projected and blank rows",
       rows(
           {{"reminder;1", "2026-06-01"}, {nullptr, ""}, {"8", "2026-01-01"}, {"9", "2026-02-01"}}),
       false, true, 2},
      {"by payee, ascending",
       rows({{"8", "2026-01-01"}, {"9", "2026-02-01"}, {"reminder;1", "2026-06-01"}}), false, false,
       1},
      {"only an untagged row", rows({{nullptr, ""}}), true, true, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(chooseRefreshRow(c.list, c.byDate, c.descending, today), c.want);
  }
}

TEST(RegisterPaneLogic, SmallRules) {
  EXPECT_EQ(downloadedLookupId(QStringLiteral("12;34")), 12);
  EXPECT_EQ(downloadedLookupId(QStringLiteral("12")), 12);
  // 0 stands for no transaction, so reminder 3 is not looked up as transaction 3.
  EXPECT_EQ(downloadedLookupId(QStringLiteral("reminder;3")), 0);
  EXPECT_EQ(reminderIdOf(QStringLiteral("reminder;31")), 31);
  EXPECT_EQ(tagNumber(QStringLiteral("reminder;31")), 0);
  EXPECT_TRUE(forecastTakesRegisterRows(4, 4));
  EXPECT_FALSE(forecastTakesRegisterRows(5, 4));
  // Equal numbers are not enough: 0 is refused even against itself.
  EXPECT_FALSE(forecastTakesRegisterRows(0, 0));
  EXPECT_TRUE(anyPassRecorded({2, 1}));  // Add more, then Cancel: something was recorded
  // Each number is one pass's result, and 1 is the pass that recorded nothing; a single other
  // value makes the answer true, and an empty list makes it false.
  EXPECT_TRUE(anyPassRecorded({0}));
  EXPECT_FALSE(anyPassRecorded({1}));
  EXPECT_FALSE(anyPassRecorded({}));
}

TEST(RegisterPaneLogic, EditMenuItems) {
  EXPECT_EQ(editMenuItems(5, true).size(), 10);  // an investment account: no payee to tags
  // With account 0 there is no single account to edit, so that item is left out.
  const QList<EditItem> all = editMenuItems(0, false);
  EXPECT_FALSE(all.contains(EditItem::EditAccount));
  EXPECT_TRUE(all.contains(EditItem::SetTags));
  EXPECT_EQ(all.size(), 13);
  // The order counts as well as the content: editing the account comes directly after editing the
  // transaction.
  EXPECT_EQ(editMenuItems(5, false).first(), EditItem::EditTransaction);
  EXPECT_EQ(editMenuItems(5, false).at(1), EditItem::EditAccount);
}

}  // namespace
