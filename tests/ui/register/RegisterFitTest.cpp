// The register's columns as the room rule lays them out: a function of the columns, what they
// hold and the room, whatever an earlier showing of the list left behind.
#include <gtest/gtest.h>

#include <QCoreApplication>

#include "RegisterFixture.h"
#include "data/preferences/Preferences.h"
#include "ui/EntryFieldRoom.h"
#include "ui/FigureWidths.h"
#include "ui/controls/RegisterListBox.h"
#include "ui/register/RegisterFill.h"
#include "ui/register/RegisterModel.h"

using RegisterTest::RegisterFixture;

namespace {

class RegisterFitTest : public RegisterFixture {
 protected:
  void SetUp() override {
    RegisterFixture::SetUp();
    Preferences::ResetAllToDefaults();
    // A long account name beside short ones, long payees and categories: the texts read first
    // are short of room at every width below.
    const qint64 parent = account("Savings for the house", 1, 900, 0);
    emergency = account("Emergency fund", 1, 900, 0, parent);
    exec(QStringLiteral("INSERT INTO Payees (ID, Name) VALUES (702, 'Riverside Garden Centre "
                        "and Nursery'), (703, 'Bob')"));
    const qint64 repairs = account("Home:Repairs and upkeep of the garden", 10, 900, 0);
    const qint64 fuel = account("Fuel", 10, 900, 0);
    for (int i = 0; i < 24; ++i) {
      const qint64 id =
          tx(i % 3 == 0 ? savings : checking, QDate(2026, 1, 1).addDays(i), i % 2 ? -12.5 : 40,
             i % 4 == 0 ? repairs : fuel, i % 3, i % 5 == 0 ? QStringLiteral("Paid in cash") : QString());
      exec(QStringLiteral("UPDATE Transactions SET PayeeID = %1 WHERE ID = %2")
               .arg(i % 2 ? 702 : 703)
               .arg(id));
    }
    tx(emergency, QDate(2026, 1, 30), -5, fuel);
  }
  void TearDown() override {
    Preferences::ResetAllToDefaults();
    RegisterFixture::TearDown();
  }

  // The page shown in `list` as the register page fills it: its columns set up, a fit on its
  // way in (the list's width settling as it comes into sight, by the roles the list had
  // before), its rows and balances.
  static void show(RegisterListBox& list, qint64 accountId, const UI::ColumnRoles& before) {
    list.ColumnCount(accountId == 0 ? 11 : 10);
    list.UseRegisterColumnPreferences();
    const UI::RegisterColumns c = UI::RegisterColumns::fromPreferences();
    list.SortedColumn(c.date);
    list.ColumnSortDirection(c.date, 1);
    UI::RegisterFillFlags layout;
    layout.layoutOnly = true;
    UI::PopulateRegisterList(accountId, -1, -1, list, QDate(), QDate(), layout);
    UI::KeepTextsWhole(list, before);
    UI::RegisterFillFlags rows;
    rows.keepLayout = true;
    UI::PopulateRegisterList(accountId, -1, -1, list, QDate(), QDate(), rows);
    UI::KeepTextsWhole(list, roles(list, accountId));
  }
  static UI::ColumnRoles roles(const CustomListBox& list, qint64 accountId) {
    return UI::RegisterColumnRoles(list, UI::RegisterColumns::fromPreferences(), accountId);
  }
  static QList<int> widths(const CustomListBox& list) {
    QList<int> out;
    for (int column = 0; column < list.ColumnCount(); ++column)
      out.append(list.ColumnWidthActual(column));
    return out;
  }

  qint64 emergency = 0;
};

// Every account's register and one account's, at the list widths of windows from 820×600 to
// 1600 wide, with fresh preferences and with those an earlier run stored (a memo the user
// dragged): the second showing of the page, after another account's register and a fit on the
// way in, lays the columns out exactly as the first showing in a list of its own.
TEST_F(RegisterFitTest, theSecondShowingOfAPageLaysItOutAsTheFirst) {
  const struct {
    const char* name;
    int width;
  } sizes[] = {{"820x600", 470}, {"1024x700", 680}, {"1280x800", 890},
               {"1366x768", 975}, {"1600x1000", 1250}};
  for (const bool stored : {false, true}) {
    Preferences::ResetAllToDefaults();
    if (stored) Preferences::MemoColumnWidth = 150;
    for (const qint64 page : {qint64(0), checking})
      for (const auto& size : sizes) {
        SCOPED_TRACE(testing::Message() << (page == 0 ? "all transactions" : "checking") << " at "
                                        << size.name << (stored ? ", stored" : ", fresh"));
        RegisterListBox first, again;
        Register::RegisterModel firstModel, againModel;
        first.Model = &firstModel;
        again.Model = &againModel;
        for (RegisterListBox* list : {&first, &again}) {
          list->HasHeader(true);
          list->resize(size.width, 500);
          list->show();
          QCoreApplication::processEvents();
        }
        show(first, page, {});
        // The other page first, then this one again.
        const qint64 other = page == 0 ? checking : 0;
        show(again, other, {});
        show(again, page, roles(again, other));
        EXPECT_EQ(widths(again), widths(first));
      }
  }
}


// What a text keeps before a figure's heading reads whole: its heading, its least, and where
// it is read first its claim, no more than it needs.
int keptBeforeTheHeadings(const UI::ColumnRoom& t) {
  int kept = std::max(t.heading, std::min(t.need, t.least));
  if (t.shares > 0 && t.claim > 0) kept = std::max(kept, std::min(t.need, t.claim));
  return kept;
}

// Where the widths cut a figure's heading while the texts hold, beyond what they keep before it,
// room enough to make it whole: "heading 4 lacks 31 beside 40".
QStringList headingsCutForCells(const QList<UI::ColumnRoom>& rooms, const QList<int>& widths) {
  QStringList faults;
  qint64 beyond = 0;
  for (qsizetype i = 0; i < rooms.size(); ++i)
    if (rooms[i].kind == UI::ColumnRoom::Text && rooms[i].floor < 0)
      beyond += std::max(0, widths[i] - std::max(keptBeforeTheHeadings(rooms[i]), rooms[i].narrowest));
  for (qsizetype k = 0; k < rooms.size(); ++k) {
    const UI::ColumnRoom& f = rooms[k];
    if (f.kind != UI::ColumnRoom::Whole) continue;
    if (f.shortHeading > 0 && widths[k] < f.shortHeading)
      faults << QStringLiteral("figure %1 cut to %2 under its cells %3").arg(k).arg(widths[k]).arg(f.shortHeading);
    // A figure with nothing to show gives way to the texts read first, as it is designed to.
    if (f.floor >= 0 || f.shortHeading <= 0 || f.emptyShortest > 0) continue;
    const int need = f.most > 0 ? std::min(f.need, f.most) : f.need;
    if (widths[k] < need && beyond >= need - widths[k])
      faults << QStringLiteral("heading %1 lacks %2 beside %3").arg(k).arg(need - widths[k]).arg(beyond);
  }
  return faults;
}

// A register whose memos and tags run long in a few rows, as a bank's receipts and a user's
// reimbursable tags do, beside mostly short withdrawals under a long heading: short of room
// for every widest cell, the memos and tags end in "…" before "Withdrawal" does, at every
// width the windows from 900×650 to 1920×1080 give the list, with the normal and the larger
// text, fresh and with a memo width the user stored, with rows an import marked and without;
// no figure goes under its cells.
TEST_F(RegisterFitTest, aFiguresHeadingReadsWholeBeforeATextKeepsRoomForItsWidestCells) {
  for (int i = 0; i < 6; ++i) {
    const qint64 id = tx(checking, QDate(2026, 3, 1).addDays(i), -7.25, -1, 0,
                         i == 0 ? QStringLiteral("Receipt 27975 from the hardware shop")
                                : QStringLiteral("Receipt %1").arg(100 + i));
    if (i < 2)
      exec(QStringLiteral("INSERT INTO TransactionTags (TagID, TransactionID) VALUES (800, %1), "
                          "(801, %1)").arg(id));
  }
  exec(QStringLiteral("UPDATE Tags SET Name = 'Reimbursable by the employer' WHERE ID = 801"));
  UI::ResetCachedItems();
  const QList<qint64> marked = [&] {
    QList<qint64> ids;
    auto rs = db->SQLSelectSafe(
        QStringLiteral("SELECT ID FROM Transactions WHERE AccountID = %1 LIMIT 5").arg(checking));
    for (int r = 0; r < rs->RecordCount(); ++r) ids << rs->at(r, 0).toLongLong();
    return ids;
  }();
  // The list's room in the windows a user meets: 900×650, 1366×768, 1920×1080 maximized, and
  // every width between, by fives.
  QList<int> rooms{610, 1000, 1550};
  for (int w = 400; w <= 1700; w += 5) rooms << w;
  for (const int textSize : {0, 2})
    for (const bool stored : {false, true})
      for (const bool imported : {false, true}) {
        Preferences::ResetAllToDefaults();
        Preferences::TextSize = textSize;
        if (stored) Preferences::MemoColumnWidth = 150;
        host.state.ImportedTransactionIDs = imported ? marked : QList<qint64>{};
        RegisterListBox list;
        Register::RegisterModel model;
        list.Model = &model;
        list.HasHeader(true);
        list.resize(1000, 500);
        list.show();
        QCoreApplication::processEvents();
        show(list, checking, {});
        const QList<UI::ColumnRoom> measured = UI::RoomsAsLastFitted(list);
        ASSERT_FALSE(measured.isEmpty());
        for (const int room : rooms) {
          SCOPED_TRACE(testing::Message() << "list " << room << (textSize ? ", larger" : ", normal")
                                          << (stored ? ", stored" : ", fresh")
                                          << (imported ? ", imported marks" : ""));
          const QList<int> widths = UI::GiveTextsTheRest(measured, room);
          const QStringList faults = headingsCutForCells(measured, widths);
          EXPECT_TRUE(faults.isEmpty()) << faults.join(QStringLiteral("; ")).toStdString();
        }
      }
  host.state.ImportedTransactionIDs.clear();
}

// The brokerage's columns at the larger text as measured: date 143, actions 196 (heading 84),
// securities 480 (143), withdrawal 144 (its figures 110), deposit 102, categories 197 (116),
// memo empty (80, yielding to 50), balance 102, C 24; tags hidden. Laid out in `available`,
// `dragged` (if not -1) sized narrow by the user, the list scrolling sideways where it must.
QList<int> brokerageRooms(const CustomListBox& list, bool entriesInList, int available,
                          int dragged) {
  const UI::RegisterColumns c = UI::RegisterColumns::fromPreferences();
  const QList<int> needs{143, 196, 480, 144, 102, 197, 0, 80, 102, 24};
  const QList<int> headings{143, 84, 143, 144, 102, 116, 0, 80, 102, 24};
  UI::ColumnRoles roles = UI::RegisterColumnRoles(list, c, 1, true, entriesInList);
  // The list's measures as the fill takes them.
  roles.claim = {{c.payee, 381}, {c.category, 381}};
  roles.firstLetters = {{c.payee, 66}, {c.category, 69}};
  roles.yields = {{c.memo, 50}};
  roles.emptyGives = {{c.memo, 50}};
  roles.least.insert(c.payee, 143);
  UI::ColumnsAsTheyStand now;
  now.scrollsSideways = true;
  for (int col = 0; col < needs.size(); ++col) {
    const bool chosen = col == dragged;
    now.designed << (col == c.tags ? 0 : chosen ? 60 : 100);
    now.hidden << (col == c.tags);
    now.chosen << chosen;
    if (col == c.tags) continue;
    now.headings.insert(col, headings[col]);
    // A text the user sized is not measured: it keeps the width left it.
    if (chosen && roles.isText(col)) continue;
    now.needs.append({col, needs[col]});
    now.cells.insert(col, col == c.withdrawal ? 110 : col == c.memo ? 0 : needs[col]);
    now.shortHeadings.insert(col, col == c.number ? 46 : 40);
    if (col == c.number) now.cellWidths.insert(col, {196, 196, 150, 106, 49, 46});
    if (col == c.payee) now.cellWidths.insert(col, {480, 467, 422, 195});
  }
  now.empty = {c.memo};
  now.cellWidths.insert(c.category, {197, 178, 152, 0});
  now.cellWidths.insert(c.memo, {0, 0});
  // An entry's fields take their room from the widths the list has without them, as the fit has it.
  const QList<UI::ColumnRoom> rooms = UI::ColumnRooms(roles, now);
  const QList<int> plain = UI::GiveTextsTheRest(rooms, available);
  return roles.entryFields.isEmpty()
             ? plain
             : UI::EntryFieldsTakeRoom(rooms, plain, roles.entryFields, available);
}

struct RoomMet {
  const char* name;
  int available;
};
constexpr RoomMet kBrokerageRooms[] = {
    {"1024x700: too narrow for the headings, the list scrolling sideways", 687},
    {"1366x768: the securities short of their claim", 1000},
    {"1600x1000 maximized: room for every text", 1700},
};

// An investment's inline entry holds its action column at the action field's width for the
// widest action while it is open (at the larger text "Buy" read "uy", the field cut at its left),
// in every room a user meets and whether or not the user dragged the column narrow; closed, the
// column is as before. The action field for "Reinvest dividend": 230.
TEST(RegisterEntryHolds, anInvestmentsActionColumnHoldsTheEntrysActionFieldWholeWhileItIsOpen) {
  CustomListBox list;
  list.HasHeader(true);
  list.ColumnCount(10);
  const UI::RegisterColumns c = UI::RegisterColumns::fromPreferences();
  for (const RoomMet& room : kBrokerageRooms)
    for (const bool dragged : {false, true}) {
      SCOPED_TRACE(testing::Message() << room.name << (dragged ? ", dragged narrow" : ""));
      const int drag = dragged ? c.number : -1;
      UI::HoldEntryAction(list, 0);
      const QList<int> before = brokerageRooms(list, true, room.available, drag);
      ASSERT_LT(before[c.number], 230);
      UI::HoldEntryAction(list, 230);
      const QList<int> open = brokerageRooms(list, true, room.available, drag);
      EXPECT_EQ(open[c.number], 230);
      // The forecast's list takes no entries: nothing is held there.
      EXPECT_EQ(brokerageRooms(list, false, room.available, drag), before);
      UI::HoldEntryAction(list, 0);
      EXPECT_EQ(brokerageRooms(list, true, room.available, drag), before);
      // Where the list holds every column, the texts beside it share what it leaves.
      int used = 0;
      for (const int w : open) used += w;
      if (room.available >= 1700) EXPECT_EQ(used, room.available);
    }
}

// Its securities and categories columns take the entry's security and transfer fields for the
// widest security and category they offer (at the larger text "Total Market Index Fund" in its
// frame and drop-down, 280; "Transfer:Savings:Emergency fund" 394) only where the list holds room
// that shows nothing for them, as an account's entry offers its payees: at 1700 wide the
// securities' blank beside their widest name (480) holds both; at 687 and 1000 it does not, and
// the columns keep the widths they have with only the action field held, the fields scrolling
// their text. So the list scrolls sideways by no more than the action field lacks (at 1024x700
// it grew by the security's and category's too, 539 past the action's), and no text the list
// showed whole without the entry is cut; closed, every column is as before.
TEST(RegisterEntryHolds, anInvestmentsSecurityAndTransferFieldsTakeOnlyRoomThatShowsNothing) {
  CustomListBox list;
  list.HasHeader(true);
  list.ColumnCount(10);
  const UI::RegisterColumns c = UI::RegisterColumns::fromPreferences();
  const QList<int> needs{143, 196, 480, 144, 102, 197, 0, 80, 102, 24};
  const auto hold = [&](int action, int security, int category) {
    UI::HoldEntryAction(list, action);
    UI::OfferEntrySecurity(list, security);
    UI::OfferEntryTransfer(list, category);
  };
  const auto sum = [](const QList<int>& widths) {
    int total = 0;
    for (const int w : widths) total += w;
    return total;
  };
  for (const RoomMet& room : kBrokerageRooms)
    for (const int drag : {-1, c.payee, c.category}) {
      SCOPED_TRACE(testing::Message() << room.name << ", dragged column " << drag);
      hold(0, 0, 0);
      const QList<int> before = brokerageRooms(list, true, room.available, drag);
      hold(230, 0, 0);
      const QList<int> acted = brokerageRooms(list, true, room.available, drag);
      ASSERT_EQ(acted[c.number], 230);
      EXPECT_LE(sum(acted), std::max(room.available, sum(before)) +
                                std::max(0, 230 - before[c.number]));
      hold(230, 280, 394);
      const QList<int> open = brokerageRooms(list, true, room.available, drag);
      EXPECT_EQ(open[c.number], 230);
      const bool room1700 = room.available >= 1700;
      for (const auto& [column, field] : {std::pair{c.payee, 280}, std::pair{c.category, 394}}) {
        if (room1700 && column != drag)
          EXPECT_GE(open[column], field) << column;
        else if (!room1700)
          EXPECT_EQ(open[column], acted[column]) << column;
      }
      EXPECT_LE(sum(open), std::max(room.available, sum(acted)));
      for (int col = 0; col < needs.size(); ++col)
        if (col != drag && needs[col] > 0 && acted[col] >= needs[col])
          EXPECT_GE(open[col], needs[col]) << col;
      EXPECT_EQ(brokerageRooms(list, false, room.available, drag), before);
      hold(0, 0, 0);
      EXPECT_EQ(brokerageRooms(list, true, room.available, drag), before);
      if (room1700) EXPECT_EQ(sum(open), room.available);
    }
}

// Its figure fields hold their columns whole while it is open: at 1280x720 the total "695,6000"
// in its frame lacked the balances' room and read cut at its left. Fields: the price over the
// withdrawals (160, past their 144), the quantity over the deposits (118, past 102) and the total
// over the balances (121, past 102), beside the action field (230), in the rooms a user meets
// (1280x720: 890 of list) and with the securities or the withdrawals dragged narrow; closed,
// every column is as before.
TEST(RegisterEntryHolds, anInvestmentsFigureFieldsHoldTheirColumnsWhileItIsOpen) {
  CustomListBox list;
  list.HasHeader(true);
  list.ColumnCount(10);
  const UI::RegisterColumns c = UI::RegisterColumns::fromPreferences();
  const std::pair<int, int> fields[] = {{c.withdrawal, 160}, {c.deposit, 118}, {c.balance, 121}};
  for (const int available : {687, 890, 1000, 1700})
    for (const int drag : {-1, c.payee, c.withdrawal}) {
      SCOPED_TRACE(testing::Message() << available << " of list, dragged column " << drag);
      UI::HoldEntryAction(list, 230);
      UI::ReleaseEntryFigures(list);
      const QList<int> before = brokerageRooms(list, true, available, drag);
      for (const auto& [column, width] : fields) UI::HoldEntryFigure(list, column, width);
      const QList<int> open = brokerageRooms(list, true, available, drag);
      EXPECT_EQ(open[c.number], 230);
      for (const auto& [column, width] : fields) EXPECT_GE(open[column], width) << column;
      UI::ReleaseEntryFigures(list);
      EXPECT_EQ(brokerageRooms(list, true, available, drag), before);
      UI::HoldEntryAction(list, 0);
    }
}

// The brokerage's columns as measured in the demo at the normal and the larger text (each
// column's widest text with its heading, its heading, a figure's cells; tags hidden, memo empty),
// and the entry's fields at that text as it opens for a buy of 10 (the date "20.01.2027" field,
// the action field for "Reinvest dividend", the security and transfer fields for their widest
// values, the price "69,5600", the quantity "10,0000" and the total "695,6000").
struct BrokerageAtTextSize {
  const char* name;
  QList<int> needs, headings;
  int withdrawalCells, securityLeast;
  QList<int> firstLetters;  // securities, categories
  int date, action, security, transfer, price, quantity, total;
  // The list's room at 1024x700, 1280x720 and 1920x1200 maximized.
  QList<int> rooms;
};
const BrokerageAtTextSize kBrokerageTexts[] = {
    {"normal",
     {100, 151, 368, 112, 80, 152, 0, 63, 80, 22},
     {63, 66, 111, 112, 78, 90, 0, 63, 79, 20},
     85,
     111,
     {52, 54},
     122,
     173,
     216,
     304,
     78,
     78,
     85,
     {752, 930, 1550}},
    {"larger",
     {129, 196, 480, 144, 102, 197, 0, 80, 102, 24},
     {76, 84, 143, 144, 99, 116, 0, 80, 102, 24},
     110,
     143,
     {66, 69},
     150,
     217,
     280,
     394,
     100,
     100,
     109,
     {687, 945, 1550}},
};

// Those columns laid out in `available`, the securities sized by the user to `dragged` (0: not).
QList<int> brokerageAt(const CustomListBox& list, const BrokerageAtTextSize& t, int available,
                       int dragged) {
  const UI::RegisterColumns c = UI::RegisterColumns::fromPreferences();
  UI::ColumnRoles roles = UI::RegisterColumnRoles(list, c, 1, true, true);
  roles.claim = {{c.payee, 381}, {c.category, 381}};
  roles.firstLetters = {{c.payee, t.firstLetters[0]}, {c.category, t.firstLetters[1]}};
  roles.yields = {{c.memo, 40}};
  roles.emptyGives = {{c.memo, 40}};
  roles.least.insert(c.payee, t.securityLeast);
  UI::ColumnsAsTheyStand now;
  now.scrollsSideways = true;
  for (int col = 0; col < t.needs.size(); ++col) {
    const bool chosen = dragged > 0 && col == c.payee;
    now.designed << (col == c.tags ? 0 : chosen ? dragged : 100);
    now.hidden << (col == c.tags);
    now.chosen << chosen;
    if (col == c.tags) continue;
    now.headings.insert(col, t.headings[col]);
    if (chosen) continue;
    now.needs.append({col, t.needs[col]});
    now.cells.insert(col, col == c.withdrawal ? t.withdrawalCells
                          : col == c.memo     ? 0
                                              : t.needs[col]);
    now.shortHeadings.insert(col, col == c.number ? 46 : 40);
  }
  now.empty = {c.memo};
  now.cellWidths.insert(c.number, {t.needs[c.number], t.needs[c.number] - 40, 49});
  if (dragged <= 0) now.cellWidths.insert(c.payee, {t.needs[c.payee], t.needs[c.payee] - 60, 150});
  now.cellWidths.insert(c.category, {t.needs[c.category], t.needs[c.category] - 20, 0});
  now.cellWidths.insert(c.memo, {0, 0});
  const QList<UI::ColumnRoom> rooms = UI::ColumnRooms(roles, now);
  const QList<int> plain = UI::GiveTextsTheRest(rooms, available);
  return roles.entryFields.isEmpty()
             ? plain
             : UI::EntryFieldsTakeRoom(rooms, plain, roles.entryFields, available);
}

// A buy typed into its entry at 1024x700, 1280x720 and 1920x1200, at the normal and the larger
// text, the securities dragged 100 wider or not: every field that must read whole (the date, the
// action, the price, the quantity, the total) holds its column, the room coming from what shows
// nothing, then from the securities and categories (their fields show their start), never by
// growing the list sideways (at 1280x720 the entry took 22 past the list's 930 and cut
// "Withdrawal" to "Withd…" beside securities 82 past their least); a figure's heading read whole
// keeps its text while those texts hold more than their least. Closed, every column is as before.
TEST(RegisterEntryHolds, anInvestmentsFieldsTakeTheTextsRoomBeforeAHeadingsOrTheListsSideways) {
  CustomListBox list;
  list.HasHeader(true);
  list.ColumnCount(10);
  const UI::RegisterColumns c = UI::RegisterColumns::fromPreferences();
  const auto sum = [](const QList<int>& widths) {
    int total = 0;
    for (const int w : widths) total += w;
    return total;
  };
  const char* const sizes[] = {"1024x700", "1280x720", "1920x1200"};
  for (const BrokerageAtTextSize& t : kBrokerageTexts)
    for (int size = 0; size < 3; ++size)
      for (const bool dragged : {false, true}) {
        const int available = t.rooms[size];
        SCOPED_TRACE(testing::Message() << sizes[size] << " " << t.name << " text, " << available
                                        << " of list" << (dragged ? ", securities dragged" : ""));
        UI::HoldEntryDate(list, 0);
        UI::HoldEntryAction(list, 0);
        UI::OfferEntrySecurity(list, 0);
        UI::OfferEntryTransfer(list, 0);
        UI::ReleaseEntryFigures(list);
        const int drag = dragged ? brokerageAt(list, t, available, 0)[c.payee] + 100 : 0;
        const QList<int> before = brokerageAt(list, t, available, drag);
        UI::HoldEntryAction(list, t.action);
        UI::OfferEntrySecurity(list, t.security);
        UI::OfferEntryTransfer(list, t.transfer);
        UI::HoldEntryDate(list, t.date);
        UI::HoldEntryFigure(list, c.withdrawal, t.price);
        UI::HoldEntryFigure(list, c.deposit, t.quantity);
        UI::HoldEntryFigure(list, c.balance, t.total);
        const QList<int> open = brokerageAt(list, t, available, drag);
        const std::pair<int, int> musts[] = {{c.date, t.date},
                                             {c.number, t.action},
                                             {c.withdrawal, t.price},
                                             {c.deposit, t.quantity},
                                             {c.balance, t.total}};
        for (const auto& [column, field] : musts) EXPECT_GE(open[column], field) << column;
        // Sideways only by what every column lacks at its least: the held fields, the
        // securities (sized by the user or not) and categories at their first letters, the
        // figures at their cells, the memo at its shortest.
        const int least = t.date + t.action + t.firstLetters[0] + t.firstLetters[1] + std::max(t.price, t.withdrawalCells) +
                          std::max(t.quantity, t.needs[c.deposit]) + 40 +
                          std::max(t.total, t.needs[c.balance]) + t.needs[c.cleared];
        EXPECT_LE(sum(open), std::max({available, sum(before), least}))
            << testing::PrintToString(before) << " to " << testing::PrintToString(open);
        const bool textsBeyondLeast =
            (dragged ? open[c.payee] > t.headings[c.payee] : open[c.payee] > t.securityLeast) &&
            open[c.category] > t.headings[c.category];
        for (const int column : {c.withdrawal, c.deposit, c.balance})
          if (before[column] >= t.headings[column] && textsBeyondLeast)
            EXPECT_GE(open[column], t.headings[column])
                << column << ": " << testing::PrintToString(before) << " to "
                << testing::PrintToString(open);
        UI::HoldEntryDate(list, 0);
        UI::HoldEntryAction(list, 0);
        UI::OfferEntrySecurity(list, 0);
        UI::OfferEntryTransfer(list, 0);
        UI::ReleaseEntryFigures(list);
        EXPECT_EQ(brokerageAt(list, t, available, drag), before);
      }
}

}  // namespace

namespace {

// The action field's text at each text size, about as the demo draws it: "Reinvest dividend"
// (its widest), "Buy" (a new entry's), "Deposit" (the brokerage's cash deposit edited); and the
// edit's total field for "4,632.1000".
struct ActionTexts {
  int widest, buy, deposit, editTotal;
  // The list's room at 820x600, 1024x700, 1440x900 and 1600x1000.
  QList<int> rooms;
};
const ActionTexts kActionTexts[] = {{111, 24, 45, 93, {500, 752, 1110, 1270}},
                                    {145, 31, 59, 118, {450, 687, 990, 1200}}};

}  // namespace

// An investment's entry added (a buy) or edited (the deposit of 4,632.10) at 820x600, 1024x700,
// 1440x900 and 1600x1000, the normal and the larger text: the action column holds the action the
// field shows whole and no more than that beside the width it had (at 1024x700 larger it held
// "Reinvest dividend"'s 217 for "Buy", the list scrolling sideways and the date cut at its
// left), the edit's total is held whole like the buy's, and a figure's heading read whole keeps
// its text while the securities and categories hold more than their least.
TEST(RegisterEntryHolds, anInvestmentsActionColumnHoldsTheActionItShowsAddedOrEdited) {
  CustomListBox list;
  list.HasHeader(true);
  list.ColumnCount(10);
  const UI::RegisterColumns c = UI::RegisterColumns::fromPreferences();
  const char* const sizes[] = {"820x600", "1024x700", "1440x900", "1600x1000"};
  for (int text = 0; text < 2; ++text)
    for (int size = 0; size < 4; ++size)
      for (const bool edit : {false, true}) {
        const BrokerageAtTextSize& t = kBrokerageTexts[text];
        const ActionTexts& a = kActionTexts[text];
        const int available = a.rooms[size];
        SCOPED_TRACE(testing::Message() << sizes[size] << " " << t.name << " text, "
                                        << (edit ? "edit" : "add"));
        const QList<int> before = brokerageAt(list, t, available, 0);
        // The field's frame and drop-down button beside its text.
        const int chrome = t.action - a.widest;
        const int shownField = chrome + (edit ? a.deposit : a.buy);
        const int total = edit ? a.editTotal : t.total;
        UI::HoldEntryAction(list, UI::EntryActionWidth(t.action, a.widest, edit ? a.deposit : a.buy));
        UI::OfferEntrySecurity(list, t.security);
        UI::OfferEntryTransfer(list, t.transfer);
        UI::HoldEntryDate(list, t.date);
        UI::HoldEntryFigure(list, c.withdrawal, t.price);
        UI::HoldEntryFigure(list, c.deposit, t.quantity);
        UI::HoldEntryFigure(list, c.balance, total);
        const QList<int> open = brokerageAt(list, t, available, 0);
        EXPECT_GE(open[c.number], shownField);
        EXPECT_LE(open[c.number], std::max(before[c.number], shownField))
            << testing::PrintToString(before) << " to " << testing::PrintToString(open);
        EXPECT_GE(open[c.date], t.date);
        EXPECT_GE(open[c.balance], total);
        const bool textsBeyondLeast =
            open[c.payee] > t.securityLeast && open[c.category] > t.headings[c.category];
        for (const int column : {c.withdrawal, c.deposit, c.balance}) {
          if (before[column] >= t.headings[column] && textsBeyondLeast) {
            EXPECT_GE(open[column], t.headings[column])
                << column << ": " << testing::PrintToString(before) << " to "
                << testing::PrintToString(open);
          }
        }
        UI::HoldEntryDate(list, 0);
        UI::HoldEntryAction(list, 0);
        UI::OfferEntrySecurity(list, 0);
        UI::OfferEntryTransfer(list, 0);
        UI::ReleaseEntryFigures(list);
        EXPECT_EQ(brokerageAt(list, t, available, 0), before);
      }
}

// The payees and categories hold ten characters alike (as the sidebar beside the registers
// counts them when it grows for its names): wherever the rule gives the payees more than their
// ten characters, no category is under its ten, at every width the windows from 820×600 to
// 1920×1080 give the list, at each text size, in English and German figures.
TEST_F(RegisterFitTest, theCategoriesHoldTheirTenCharactersAsThePayeesDo) {
  const QLocale before;
  for (const char* locale : {"en_US", "de_DE"})
    for (const int textSize : {0, 1, 2}) {
      QLocale::setDefault(QLocale(QString::fromLatin1(locale)));
      Preferences::ResetAllToDefaults();
      Preferences::TextSize = textSize;
      UI::ResetCachedItems();
      RegisterListBox list;
      Register::RegisterModel model;
      list.Model = &model;
      list.HasHeader(true);
      list.resize(1000, 500);
      list.show();
      QCoreApplication::processEvents();
      show(list, checking, {});
      const UI::RegisterColumns c = UI::RegisterColumns::fromPreferences();
      const QList<UI::ColumnRoom> measured = UI::RoomsAsLastFitted(list);
      ASSERT_FALSE(measured.isEmpty());
      const auto leastOf = [&](int column) {
        return std::min(measured[column].need, UI::PayeeLeastWidth(list, column));
      };
      // The fixture's categories are longer than ten characters: they can go under them.
      ASSERT_GT(measured[c.category].need, UI::PayeeLeastWidth(list, c.category));
      for (int room = 400; room <= 1700; room += 5) {
        SCOPED_TRACE(testing::Message() << locale << ", text size " << textSize << ", list " << room);
        const QList<int> widths = UI::GiveTextsTheRest(measured, room);
        if (widths[c.payee] > leastOf(c.payee)) {
          EXPECT_GE(widths[c.category], leastOf(c.category)) << "payee " << widths[c.payee];
        }
      }
    }
  QLocale::setDefault(before);
}
