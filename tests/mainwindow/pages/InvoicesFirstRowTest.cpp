// The invoices page's split as a function of its room, and the page of a new file without invoices:
// the first one added through the real editor, the last one deleted and another added, each leaves
// the page as a restart shows it, the list's dates, amounts and states whole, in the default window
// and a small one.
#include <gtest/gtest.h>

#include <QHeaderView>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QTest>

#include "PagesTestSupport.h"
#include "app/App.h"
#include "app/ReportDatabases.h"
#include "data/CWDatabase.h"
#include "data/DataFiles.h"
#include "data/preferences/Preferences.h"
#include "entities/invoices/InvoiceWindow.h"
#include "mainwindow/PageNavigation.h"
#include "mainwindow/invoices/InvoicesLayout.h"
#include "mainwindow/pages/InvoicesPage.h"
#include "mainwindow/pages/InvoicesPreviewRow.h"
#include "platform/reportkit/Preview.h"
#include "platform/services/Clock.h"
#include "platform/splitter/WindowSplitter.h"
#include "program/ProgramWindows.h"
#include "ui/WindowOpeners.h"
#include "ui/WindowOpening.h"
#include "ui/controls/ButtonBars.h"
#include "ui/controls/CustomComboBox.h"
#include "ui/controls/CustomDateControl.h"
#include "ui/controls/CustomListBox.h"
#include "ui/controls/CustomPushButton.h"
#include "ui/controls/MyBevelButton.h"

namespace {

// What a user sees of the page: where the splitter stands and the list's column widths.
struct Seen {
  int splitter = 0;
  QList<int> columns;
  bool operator==(const Seen&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Seen& s) {
  out << "splitter " << s.splitter << ", columns";
  for (int w : s.columns) out << ' ' << w;
  return out;
}

TEST(InvoicesLayoutTest, theListKeepsItsWidthWhileBothPanesHaveTheirLeast) {
  struct Case {
    const char* state;
    int listRight, listWanted, previewLeast, listLeast;
    int at;
    int listFirstLetters = 0;
    int previewButtonsLeast = 0;
    int listWhole = 0;
    bool dragged = false;
  };
  // The preview from 10, 1 before the bar of 20: 848 for both in the default window, 638 in a
  // small one.
  const Case cases[] = {
      {"room for both: the designed list", 879, 444, 308, 240, 879 - 444 - 20},
      {"the list's texts need more: the preview gives", 879, 444, 308, 500, 879 - 500 - 20},
      {"the user's list below its least: it takes its least", 879, 200, 308, 240, 879 - 240 - 20},
      {"the preview short: the list gives down to 330", 669, 444, 308, 240, 669 - 330 - 20},
      // 638 for both: the preview's 308 leaves the list 330, under its 402.
      {"neither can have its least: the preview keeps its own", 669, 444, 308, 402, 669 - 330 - 20},
      {"neither, the user's list between the two: the preview's least", 669, 350, 308, 402,
       669 - 330 - 20},
      {"not even the preview's least: all of it the preview's", 300, 444, 308, 402, 300 - 20},
      // An invoice at 820×600: the preview's least would leave its customers "…" alone.
      {"neither: the list keeps its customers' first letters before the preview its least", 669,
       444, 308, 402, 669 - 360 - 20, 360},
      {"neither, first letters within what the preview leaves: as before", 669, 444, 308, 402,
       669 - 330 - 20, 300},
      {"not even the first letters: all of it the list's", 300, 444, 308, 402, 300 - 269 - 20, 360},
      // 638 for both: the preview's Print, Export and Email at "P…", "E…" and "E…" beside its
      // toolbar's least take 300, before the list's first letters (which 338 leave cut).
      {"neither: the preview keeps its buttons at their least before the list its first letters",
       669, 444, 308, 402, 669 - 338 - 20, 360, 300},
      {"neither, the first letters beside the buttons' least: the first letters", 669, 444, 308,
       402, 669 - 360 - 20, 360, 270},
      {"not even the buttons' least: all of it the preview's", 300, 444, 308, 402, 300 - 20, 360,
       300},
      // A customer longer than thirty characters: 848 for both, the preview's least leaves 540.
      {"a long customer: the list takes its width whole from the preview", 879, 444, 308, 500,
       879 - 530 - 20, 0, 0, 530},
      {"longer than the preview's spare: the preview at its least", 879, 444, 308, 500,
       879 - 540 - 20, 0, 0, 700},
      {"a short customer: the designed list", 879, 444, 308, 240, 879 - 444 - 20, 0, 0, 300},
      {"dragged: the user's width, the long customer cut", 879, 450, 308, 400, 879 - 450 - 20, 0, 0,
       530, true},
      {"dragged below the least: the least", 879, 300, 308, 400, 879 - 400 - 20, 0, 0, 530, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.state);
    InvoicesLayout::Room room;
    room.previewLeft = 10;
    room.previewGap = 1;
    room.splitterWidth = 20;
    room.listRight = k.listRight;
    room.listWanted = k.listWanted;
    room.previewLeast = k.previewLeast;
    room.listLeast = k.listLeast;
    room.listFirstLetters = k.listFirstLetters;
    room.previewButtonsLeast = k.previewButtonsLeast;
    room.listWhole = k.listWhole;
    room.dragged = k.dragged;
    EXPECT_EQ(InvoicesLayout::SplitterPosition(room), k.at);
  }
}

// The list's columns by the rule every list follows, as the reminders list's: dates, amounts and
// states whole (a state says what is owed and when, as a figure does), the customers the rest.
// Widths as measured under the window manager (a long customer 392 wide, three of 190; a paid
// state 174), in the list's room at 1024, at 1280 and wider: figures 385, the customers 51, 68,
// 315 and, with room for all, whole and the spare.
TEST(InvoicesLayoutTest, theDatesAmountsAndStatesReadWholeAndTheCustomersTakeTheRest) {
  const auto state = [] {
    UI::ColumnsAsTheyStand now;
    const QList<int> headings{52, 73, 61, 52};
    const QList<QList<int>> cells{
        {116, 116, 116, 116}, {392, 190, 190, 190}, {95, 85, 61, 61}, {174, 150, 95, 88}};
    for (int c = 0; c < 4; ++c) {
      now.designed << 100;
      now.hidden << false;
      now.chosen << false;
      now.needs.append({c, std::max(cells[c].first(), headings[c])});
      now.headings.insert(c, headings[c]);
      now.shortHeadings.insert(c, 30);
      now.cells.insert(c, cells[c].first());
    }
    now.cellWidths.insert(InvoicesLayout::kCustomerColumn, cells[1]);
    return now;
  }();
  const struct {
    int room;
    QList<int> widths;
  } cases[] = {{436, {116, 51, 95, 174}},
               {453, {116, 68, 95, 174}},
               {700, {116, 315, 95, 174}},
               {800, {116, 415, 95, 174}}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.room);
    EXPECT_EQ(
        UI::GiveTextsTheRest(UI::ColumnRooms(InvoicesLayout::ListColumnRoles(), state), k.room),
        k.widths);
  }
}

// The page at a squeeze, window by window, with an invoice in the list and with none: the split
// (the preview at its buttons' least before the list's customers' first letters) and then the
// list's columns. Widths as measured under the window manager at 820×600: dates 109, amounts
// 95 and states 109 whole (cell margins and inset included), a customer of 151 whose first
// three letters and "…" take 58, headings 52, 73, 61 and 52 ("C…" 30); the preview's least
// 308, with its buttons' captions at their least 267. Room for both panes: 530 at 820, 748 at
// 1024, more than both leasts from 1280 on. The list scrolls sideways: at 820 the customers keep
// their first letters (never "…" alone) and the states lie beyond the edge.
TEST(InvoicesLayoutTest, atASqueezeTheCustomersKeepTheirFirstLettersAndTheButtonsTheirLeast) {
  const auto widths = [](bool invoice, int both) {
    const QList<int> headings{52, 73, 61, 52};
    const QList<int> cells = invoice ? QList<int>{109, 151, 95, 109} : QList<int>{0, 0, 0, 0};
    const int figures = std::max(cells[0], headings[0]) + std::max(cells[2], headings[2]) +
                        std::max(cells[3], headings[3]);
    const int firstLetters = invoice ? 58 : 30;
    InvoicesLayout::Room room;
    room.previewLeft = 10;
    room.previewGap = 1;
    room.splitterWidth = 20;
    room.listRight = 10 + both + 1 + 20;
    room.listWanted = InvoicesLayout::kDesignedListWidth;
    room.previewLeast = 308;
    room.previewButtonsLeast = 267;
    room.listLeast = 2 + figures + std::max(headings[1], cells[1]);
    room.listFirstLetters = 2 + figures + firstLetters;
    const int list = room.listRight - InvoicesLayout::SplitterPosition(room) - 20;
    UI::ColumnsAsTheyStand now;
    for (int c = 0; c < 4; ++c) {
      now.designed << 100;
      now.hidden << false;
      now.chosen << false;
      now.needs.append({c, std::max(cells[c], headings[c])});
      now.headings.insert(c, headings[c]);
      now.shortHeadings.insert(c, 30);
      now.cells.insert(c, cells[c]);
      if (!invoice) now.empty << c;
    }
    if (invoice) now.cellWidths.insert(InvoicesLayout::kCustomerColumn, {151});
    now.scrollsSideways = true;
    return std::make_pair(
        list, UI::GiveTextsTheRest(
                  UI::ColumnRooms(InvoicesLayout::ListColumnRoles(firstLetters), now), list - 2));
  };
  const struct {
    const char* window;
    bool invoice;
    int both;
    int list;
    QList<int> columns;
  } cases[] = {
      // 530 less the buttons' 267: the customers' 58 beside the figures' 313, the list
      // scrolling sideways.
      {"820 with an invoice", true, 530, 263, {109, 58, 95, 109}},
      // The preview's least leaves 440: 125 of the customer's 151.
      {"1024 with an invoice", true, 748, 440, {109, 125, 95, 109}},
      // The list's least, 466: every text whole.
      {"1280 with an invoice", true, 1004, 466, {109, 151, 95, 109}},
      {"1366 with an invoice", true, 1090, 466, {109, 151, 95, 109}},
      // The preview's least leaves 222, under the list's 240: the empty figures give their
      // headings 6, 7 and 5 of what they hold beyond "…" for the customers' heading.
      {"820 without invoices", false, 530, 222, {46, 73, 54, 47}},
      {"1024 without invoices", false, 748, 440, {52, 273, 61, 52}},
      {"1280 without invoices", false, 1004, 444, {52, 277, 61, 52}},
      {"1366 without invoices", false, 1090, 444, {52, 277, 61, 52}},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.window);
    const auto [list, columns] = widths(k.invoice, k.both);
    EXPECT_EQ(list, k.list);
    EXPECT_EQ(columns, k.columns);
  }
}

// The preview's top row as a function of its captions (measured in the buttons' font at the
// text size), its width and whether an invoice shows: the design (9 in, 112 each, 4 and 5
// apart, 6 before the toolbar) where there is room; short of it the buttons' spare goes, then
// the toolbar's page text, then the captions. An empty preview's toolbar shows nothing: the
// buttons take its room rather than leave a blank beside "Ex…". Captions as under the window
// manager: Print 27, Export 37, Email 32 ("P…" 17 each); in German at Larger 50, 70 and 32.
TEST(InvoicesPreviewRowTest, theButtonsTakeTheRoomOfAToolbarThatShowsNothing) {
  const auto row = [](QList<int> captions, bool shown, int height = 0) {
    InvoicesPreviewRow::Row r;
    r.previewHeight = height;
    r.rowHeight = 25;
    r.buttons.designed = {9, {112, 112, 112}, {4, 5, 6}};
    r.buttons.leastLeft = 5;
    r.buttons.leastGap = 3;
    r.buttons.ends = 10;
    r.buttons.captions = {captions.begin(), captions.end()};
    r.buttons.leastCaptions = {17, 17, 17};
    r.pageTextToolbar = 190;
    r.pageCountToolbar = 180;
    r.leastToolbar = 150;
    r.toolbarShown = shown;
    return r;
  };
  const QList<int> normal{27, 37, 32}, germanLarger{50, 70, 32};
  const struct {
    const char* state;
    QList<int> captions;
    bool shown;
    int width;
    std::vector<int> widths;
    int toolbarLeft;
    int height = 0;  // the preview's; 0: too short for a second row
    int rowsBelow = 0;
    std::vector<int> rows = {0, 0, 0};  // the row each button stands in
  } cases[] = {
      // 294 between the margin and the frame: the spare 51 short, taken by each's part of
      // 75, 65 and 70 (18, 15, 17 and the 1 left from Email).
      {"empty, 820 at Large text", normal, false, 300, {94, 97, 94}, 299},
      // 71 short of 154 spare: 23, 14, 32 and the 2 left from Email.
      {"empty, 820 in German at Larger text", germanLarger, false, 280, {89, 98, 78}, 279},
      {"empty, room for the design", normal, false, 400, {112, 112, 112}, 360},
      // The toolbar's 190 gives 31 to the buttons' whole captions: 159 beside them.
      {"an invoice shown, 820", normal, true, 300, {37, 47, 42}, 140},
      // The toolbar at its least, 150: the captions give the other 25, the widest first
      // (Export 5 to Email's 32, then in turn down to 24, 24 and 23).
      {"an invoice shown, narrower", normal, true, 266, {34, 34, 33}, 115},
      // Tall enough for a second row (435 less two rows of 25 and the frame leave the pages 384):
      // under one row's 5 + 126 + 9 + 150 + 1 = 291 the toolbar takes the top row alone from 5
      // and the buttons their own row, as beside an empty toolbar: 260 less the gaps' 9 leave
      // 125 of the design's 210 spare, the 85 short taken as 30, 26, 28 and the 1 left.
      {"an invoice shown, narrower, tall", normal, true, 266, {82, 86, 83}, 5, 435, 1, {1, 1, 1}},
      // 179 less 9: 44 of the spare, 166 short: 59, 51, 55 and 1.
      {"an invoice shown, 820, tall", normal, true, 185, {53, 61, 56}, 5, 435, 1, {1, 1, 1}},
      // 140, under the 141 the three need whole in one row: Print and Export in the first row
      // under the toolbar (134 less the gaps' 6 leave 128 of their 224, the 96 short taken as 51
      // and 44 and the 1 left), Email alone in the next at its design (9 + 112 + 6 = 127).
      {"an invoice shown, under one row of buttons", normal, true, 140, {61, 67, 112}, 5, 435, 2,
       {1, 1, 2}},
      // Empty and tall, 104, under the 141 of one row: Print and Export in the top row (98 less 6
      // leave 92 of 224: 132 short, 70 and 61 and the 1 left), Email under them (98 less 3: 17
      // short of its 112).
      {"empty, tall, under one row", normal, false, 104, {42, 50, 95}, 5 + 42 + 3 + 50 + 3, 391, 1,
       {0, 0, 1}},
      // 56, under Export and Email's 101 side by side: one a row, each in the row's 50 less 3.
      {"empty, tall, one a row", normal, false, 56, {47, 47, 47}, 5 + 47 + 3, 391, 2, {0, 1, 2}},
      // 210 leaves the pages room for only one row under the top (210 less three rows of 25 and
      // the frame is under 150): the three in it at 140, Export cut by 1.
      {"an invoice shown, one row under the toolbar", normal, true, 140, {37, 46, 42}, 5, 210, 1,
       {1, 1, 1}},
      // 200 leaves the pages 149, under their 150: one row as before.
      {"an invoice shown, narrower, short", normal, true, 266, {34, 34, 33}, 115, 200},
      {"an invoice shown, one row's least, tall", normal, true, 291, {37, 47, 42}, 140, 435},
      {"empty, tall: one row", normal, false, 300, {94, 97, 94}, 299, 435},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.state);
    const InvoicesPreviewRow::Fitted fitted =
        InvoicesPreviewRow::Fit(row(k.captions, k.shown, k.height), k.width);
    EXPECT_EQ(fitted.widths, k.widths);
    EXPECT_EQ(fitted.toolbarLeft, k.toolbarLeft);
    EXPECT_EQ(fitted.rowsBelow, k.rowsBelow);
    EXPECT_EQ(fitted.rows, k.rows);
  }
  // The split's leasts: the buttons whole closed up (5 in, 3 apart and before the toolbar, the
  // frame's 1), the toolbar's 150 only where the list has an invoice to show.
  EXPECT_EQ(InvoicesPreviewRow::Least(row(normal, false), false, false), 5 + 37 + 47 + 42 + 9 + 1);
  EXPECT_EQ(InvoicesPreviewRow::Least(row(normal, false), false, true),
            5 + 37 + 47 + 42 + 9 + 150 + 1);
  EXPECT_EQ(InvoicesPreviewRow::Least(row(normal, true), true, true), 5 + 3 * 27 + 9 + 150 + 1);
  // With an invoice and the height for two rows, what the captions keep at their least is the
  // toolbar's least alone on its row: 5 + 150 + 1.
  InvoicesPreviewRow::Row tall = row(normal, true, 435);
  tall.invoiceShown = true;
  EXPECT_EQ(InvoicesPreviewRow::LeastsForSplit(tall).captionsLeast, 156);
  EXPECT_EQ(InvoicesPreviewRow::LeastsForSplit(tall).captionsWhole, 291);
  // In rows the same 156 (the buttons one a row need only Export's 5 + 47 + 3 + 1 = 56), and with
  // the toolbar's page count 5 + 180 + 1.
  EXPECT_EQ(InvoicesPreviewRow::LeastsForSplit(tall).inRows, 156);
  EXPECT_EQ(InvoicesPreviewRow::LeastsForSplit(tall).inRowsPageCount, 186);
  // Empty, the buttons one a row from the top: 56, under their captions' least in one row (96).
  const InvoicesPreviewRow::SplitLeasts empty =
      InvoicesPreviewRow::LeastsForSplit(row(normal, false, 435));
  EXPECT_EQ(empty.inRows, 56);
  EXPECT_EQ(empty.captionsLeast, 56);
  EXPECT_EQ(empty.inRowsPageCount, 0);
  EXPECT_EQ(InvoicesPreviewRow::LeastsForSplit(row(normal, false)).inRows, 0);
  // Alone on its row the toolbar's zoom menu as wide as its choice, 30 less: in rows 5 + 120 + 1,
  // in one row still the 150 beside the buttons.
  tall.leastToolbarAlone = 120;
  EXPECT_EQ(InvoicesPreviewRow::LeastsForSplit(tall).inRows, 126);
  EXPECT_EQ(InvoicesPreviewRow::LeastsForSplit(tall).captionsLeast, 126);
  EXPECT_EQ(InvoicesPreviewRow::LeastsForSplit(tall).captionsWhole, 291);
}

// The split with nothing selected and with an invoice shown, window by window, at normal text in
// English and at Large in German, the list dragged or not: while the list offers an invoice the
// preview keeps its toolbar's least beside its buttons whether or not one is selected (a save or
// a click leaves the split as it stood), kept before the customers whole; a list with no invoice
// leaves the preview its buttons alone. Widths of the order the texts take: at normal text Print
// 27, Export 37, Email 32 ("P…" 17), the toolbar's least 150; the list's frame 2, dates 109,
// amounts 95, states 109, "Northwind Traders International" 224 (first letters 58); its headings
// 52, 73, 61 and 52 ("C…" 30). In German at Large 44, 62, 30 ("D…" 21), the toolbar 170; dates 98,
// amounts 92, "Fällig heute" 100 or "Bezahlt am 03.01.2027" 172, "Stadtwerke Großbeerenstraße"
// 236 (first letters 56). Room for both panes: 530 at 820, 748 at 1024, 1004 at 1280, 1324
// maximized at 1600; 607 at 1024 in German at Large (its wider sidebar).
TEST(InvoicesPreviewRowTest, theSplitIsTheSameWithOrWithoutAnInvoiceSelected) {
  struct Texts {
    QList<int> captions;
    int leastCaption, toolbar;
    int figures, customer, firstLetters;  // the list's frame and figures, its customer's widths
  };
  const Texts english{{27, 37, 32}, 17, 150, 2 + 109 + 95 + 109, 224, 58};
  const Texts german{{44, 62, 30}, 21, 170, 2 + 98 + 92 + 100, 236, 56};
  const Texts germanPaid{{44, 62, 30}, 21, 170, 2 + 98 + 92 + 172, 236, 56};
  const Texts headings{{27, 37, 32}, 17, 150, 2 + 52 + 61 + 52, 73, 30};
  const struct {
    const char* state;
    const Texts& texts;
    int both;
    bool shown;
    int dragged;  // the list's width the user dragged to, 0: none
    int list;
    int height = 0;      // the preview's; 0: too short for a second row
    bool listed = true;  // the list offers an invoice
  } cases[] = {
      // The buttons whole, 5 + 37 + 47 + 42 + 3 × 3 + 1 = 141, and the toolbar's 150 beside them:
      // 291, leaving the list 457 (its customers 142 of 224) selected or not.
      {"1024, nothing selected", english, 748, false, 0, 457},
      {"1024, an invoice shown", english, 748, true, 0, 457},
      {"1024, nothing selected, dragged wider", english, 748, false, 600, 457},
      {"1024, an invoice shown, dragged wider", english, 748, true, 600, 457},
      {"1024, nothing selected, dragged narrower than its texts", english, 748, false, 480, 457},
      // The buttons at their least and the toolbar's, 5 + 3 × 27 + 9 + 150 + 1 = 246: 284, under
      // the first letters' 373, and the list scrolls sideways.
      {"820, nothing selected", english, 530, false, 0, 284},
      {"820, an invoice shown", english, 530, true, 0, 284},
      {"1280, nothing selected", english, 1004, false, 0, 539},
      {"1280, an invoice shown", english, 1004, true, 0, 539},
      {"1280, an invoice shown, dragged", english, 1004, true, 600, 600},
      {"maximized, nothing selected, dragged", english, 1324, false, 700, 700},
      // German at Large: the buttons at their least and the toolbar, 5 + 3 × 31 + 9 + 170 + 1 =
      // 278: 329.
      {"1024 German Large, nothing selected", german, 607, false, 0, 329},
      {"1024 German Large, an invoice shown", german, 607, true, 0, 329},
      {"1024 German Large, paid, nothing selected", germanPaid, 607, false, 0, 329},
      {"1024 German Large, paid, an invoice shown", germanPaid, 607, true, 0, 329},
      // Tall enough for the buttons to take a row under the toolbar: in rows the preview needs
      // only the toolbar's 5 + 150 + 1 = 156 (the buttons whole, 141, in their row), and the 157
      // the list's first letters (373) leave it cannot hold the page count (5 + 180 + 1): the
      // list takes the 1 beyond.
      {"820, nothing selected, tall", english, 530, false, 0, 374, 435},
      {"820, an invoice shown, tall", english, 530, true, 0, 374, 435},
      {"820, an invoice shown, tall, dragged", english, 530, true, 600, 374, 435},
      // 505 at Large: one row's 291 leaves 214, under the first letters' 373, which leave 132,
      // short of the page count's 186: the list takes all beyond the rows' 156, 349.
      {"820 at Large, nothing selected, tall", english, 505, false, 0, 349, 435},
      // One row's 291 beside the list's first letters: as short.
      {"1024, an invoice shown, tall", english, 748, true, 0, 457, 535},
      // 5 + 170 + 1 = 176 at Large: the first letters, 348, and 259 for the preview, which holds
      // the toolbar's page count (5 + 200 + 1): it keeps it.
      {"1024 German Large, an invoice shown, tall", german, 607, true, 0, 348, 535},
      // Paid, the first letters 420 leave 187, short of the page count: the list takes all beyond
      // the 176.
      {"1024 German Large, paid, an invoice shown, tall", germanPaid, 607, true, 0, 431, 535},
      // No invoice to show: the buttons' 141 alone; the list its designed 444 where that leaves
      // them, else all beyond them (389).
      {"1024, no invoice", headings, 748, false, 0, 444, 0, false},
      {"820, no invoice", headings, 530, false, 0, 389, 0, false},
      {"820, no invoice, tall", headings, 530, false, 0, 389, 435, false},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.state);
    InvoicesPreviewRow::Row row;
    row.buttons.designed = {9, {112, 112, 112}, {4, 5, 6}};
    row.buttons.leastLeft = 5;
    row.buttons.leastGap = 3;
    row.buttons.ends = 10;
    row.buttons.captions = {k.texts.captions.begin(), k.texts.captions.end()};
    row.buttons.leastCaptions = {k.texts.leastCaption, k.texts.leastCaption, k.texts.leastCaption};
    row.leastToolbar = k.texts.toolbar;
    row.pageTextToolbar = k.texts.toolbar + 40;
    row.pageCountToolbar = k.texts.toolbar + 30;
    // The kit keeps its toolbar from the first invoice shown on.
    row.toolbarShown = true;
    row.invoiceShown = k.shown;
    row.invoicesListed = k.listed;
    row.previewHeight = k.height;
    row.rowHeight = 25;
    const InvoicesPreviewRow::SplitLeasts leasts = InvoicesPreviewRow::LeastsForSplit(row);
    InvoicesLayout::Room room;
    room.previewLeft = 10;
    room.previewGap = 1;
    room.splitterWidth = 20;
    room.listRight = 10 + k.both + 1 + 20;
    room.listWanted = k.dragged > 0 ? k.dragged : InvoicesLayout::kDesignedListWidth;
    room.previewLeast = leasts.captionsWhole;
    room.previewButtonsLeast = leasts.captionsLeast;
    room.previewInRowsLeast = leasts.inRows;
    room.previewInRowsPageCount = leasts.inRowsPageCount;
    room.listLeast = k.texts.figures + k.texts.customer;
    room.listFirstLetters = k.texts.figures + k.texts.firstLetters;
    EXPECT_EQ(room.listRight - InvoicesLayout::SplitterPosition(room) - 20, k.list);
  }
}

// A long customer beside the preview's page: a list the user has not sized grows past its
// designed 444 for its customers, and under its least, only as far as the preview keeps its page
// readable (612 points at three quarters, 459, within 40 of viewer: 499) beside their first
// letters; short of room for both, the first letters stand; a drag keeps the user's width down
// to what the page leaves. The preview's least 291 (its buttons
// and toolbar, 246 at their least); the list's first letters 200 under its least.
TEST(InvoicesLayoutTest, aLongCustomerLeavesThePreviewItsPageReadable) {
  EXPECT_EQ(InvoicesPreviewRow::ReadablePageWidth(612, 40), 499);
  EXPECT_EQ(InvoicesPreviewRow::ReadablePageWidth(595, 40), 40 + 447);  // A4, 446.25 up
  const struct {
    const char* state;
    int both, listLeast, listWhole, dragged;
    int list;
    int readable = 499;
    int inRows = 0, pageCount = 0;  // the preview's least in rows, with its page count
  } cases[] = {
      // The trial's 1558 wide window at Larger: the customer wants 1000; the page keeps 499, the
      // list the other 611. Unmeasured, the list took all beyond the preview's least, 819.
      {"1600 Larger, a long customer", 1110, 680, 1000, 0, 611},
      {"1600 Larger, the page unmeasured", 1110, 680, 1000, 0, 819, 0},
      // Maximized: 825 beside the readable page, more than the customer's 700.
      {"maximized, the customer whole", 1324, 539, 700, 0, 700},
      {"maximized, a customer wider than the page leaves", 1324, 539, 900, 0, 825},
      // The page's 499 leave 401, under the designed 444, which stands (the list's least, 540,
      // gives way to it).
      {"900, the designed list", 900, 540, 600, 0, 444},
      // At 1024 the page's 499 leave 249, under the first letters' 339: the designed 444
      // stands, under its least of 539.
      {"1024, a long customer", 748, 539, 600, 0, 444},
      // Dragged: the user's width, held by the preview's least and the 611 the page leaves.
      {"1600 Larger, dragged wide", 1110, 680, 1000, 900, 819},
      {"1600 Larger, dragged narrower than the page leaves", 1110, 680, 1000, 500, 611},
      {"1600 Larger, dragged beside the page", 1110, 680, 1000, 650, 650},
      // A tall preview at 820 in rows (156; its page count 250 beyond what the first letters'
      // 300 leave): it reads no page, and the list takes all beyond its rows, 505 - 156.
      {"820, the preview in rows", 505, 500, 539, 0, 349, 499, 156, 250},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.state);
    InvoicesLayout::Room room;
    room.previewLeft = 10;
    room.previewGap = 1;
    room.splitterWidth = 20;
    room.listRight = 10 + k.both + 1 + 20;
    room.dragged = k.dragged > 0;
    room.listWanted = k.dragged > 0 ? k.dragged : InvoicesLayout::kDesignedListWidth;
    room.previewLeast = 291;
    room.previewButtonsLeast = 246;
    room.listLeast = k.listLeast;
    room.listFirstLetters = k.listLeast - 200;
    room.listWhole = k.listWhole;
    room.previewInRowsLeast = k.inRows;
    room.previewInRowsPageCount = k.pageCount;
    InvoicesPreviewRow::KeepPageReadable(room, k.both, k.readable, room.listFirstLetters);
    EXPECT_EQ(room.listRight - InvoicesLayout::SplitterPosition(room) - 20, k.list);
  }
}

// What a start keeps of the split: the user's list width, whatever the next window's width and
// sidebar; a split the program chose, a damaged figure, nothing.
TEST(InvoicesLayoutTest, aStartGivesTheListTheWidthTheUserDraggedItTo) {
  struct Case {
    const char* state;
    bool dragged;
    int listWidth;        // at the quit
    int window, sidebar;  // the next start's window width and sidebar's right edge
    int list;             // the list's width in the next start
  };
  // The preview from the sidebar's edge plus 10, the list's right edge 11 inside the window.
  const Case cases[] = {
      {"fresh", false, 0, 1280, 220, 444},
      {"the program's split is chosen again", false, 700, 1280, 220, 444},
      {"dragged: the same window", true, 520, 1280, 220, 520},
      {"dragged: a wider sidebar", true, 520, 1280, 400, 520},
      {"dragged: a narrower window", true, 520, 1110, 220, 520},
      {"dragged: a wider window", true, 520, 1600, 220, 520},
      {"dragged: the preview short, the list gives", true, 700, 1280, 420,
       1280 - 11 - 430 - 1 - 20 - 308},
      {"a damaged width: the design", true, 1 << 20, 1280, 220, 444},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.state);
    const long long stored = InvoicesLayout::ListWidthToStore(k.dragged, k.listWidth);
    InvoicesLayout::Room room;
    room.previewLeft = k.sidebar + 10;
    room.previewGap = 1;
    room.splitterWidth = 20;
    room.listRight = k.window - 11;
    room.listWanted = InvoicesLayout::ListWidthWanted(stored);
    room.previewLeast = 308;
    room.listLeast = 240;
    EXPECT_EQ(room.listRight - InvoicesLayout::SplitterPosition(room) - room.splitterWidth, k.list);
  }
}

class InvoicesFirstRowTest : public PagesTest::PageFixture {
 protected:
  void SetUp() override {
    PageFixture::SetUp();
    Platform::Clock::setNow(QDateTime(QDate(2026, 12, 31), QTime(9, 30)));
    saved = UI::windowOpeners();
    Program::InstallProgramWindows();
    std::shared_ptr<Data::CWDatabase> db =
        Data::CWDatabase::CreateNewDatabase(tempPath(QStringLiteral("New.cwd")));
    ASSERT_TRUE(db);
    db->SQLExecuteSafe(QStringLiteral("INSERT INTO Payees (Name) VALUES "
                                      "('Harbour Lane Property Management')"),
                       Data::CommitFlag::No);
    app().MainDatabase = db;
  }
  void TearDown() override {
    app().MainWindows.removeAll(window.get());
    UI::windowOpeners() = saved;
    Platform::Clock::reset();
    PageFixture::TearDown();
  }

  InvoicesPage& page() { return *window->invoicesPage(); }

  // A window opened on the file at the size, on the invoices page once it is laid out.
  void openPage(int width, int height) {
    // The editor's save refreshes every main window on the file.
    app().MainWindows.removeAll(window.get());
    window.reset();
    showAt(width, height);
    app().MainWindows.append(window.get());
    window->InitiateWindow();
    window->SwitchPage(PageNavigation::kInvoices, -1, -1, false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return page().InvoicesSplitter->LaidOut; }, 20000));
    QCoreApplication::processEvents();
  }

  Seen seen() {
    QCoreApplication::processEvents();
    Seen s;
    s.splitter = page().InvoicesSplitter->Position();
    CustomListBox& list = *page().InvoiceList;
    for (int c = 0; c < list.header()->count(); ++c) s.columns << list.header()->sectionSize(c);
    return s;
  }

  // Add, the editor filled and recorded as the user does.
  void addInvoice(const QString& customer = QStringLiteral("Harbour Lane Property Management")) {
    int editors = 0;
    prompts->asked.clear();
    UI::ScopedModalHandler handler([&](QWidget* shown) {
      auto* w = qobject_cast<InvoiceWindow*>(shown);
      if (!w) return;
      ++editors;
      w->FromField->setText(QStringLiteral("Blue Heron Design"));
      w->FromAddressField->setPlainText(QStringLiteral("4 Mill Road\nPortsmouth"));
      w->ToCombo->SetText(customer);
      w->ToAddressField->setPlainText(QStringLiteral("9 Quay Street"));
      w->NumberCombo->setCurrentIndex(0);
      w->DateField->setDateValue(QDateTime(QDate(2026, 12, 20), QTime(0, 0)));
      w->DueDateField->setDateValue(QDateTime(QDate(2027, 1, 20), QTime(0, 0)));
      CustomListBox* lines = w->InvoiceList;
      const QStringList line{"Design", "Logo", "3", "12345.67"};
      for (int c = 0; c < 4; ++c) {
        lines->EditCell(0, c);
        lines->ActiveCell()->setText(line[c]);
      }
      QTest::keyClick(lines->ActiveCell(), Qt::Key_Return);
      w->RecordButtonsContainer1->RecordButton()->click();
    });
    page().NewInvoiceButton->Push();
    ASSERT_EQ(editors, 1);
    ASSERT_TRUE(prompts->messages().isEmpty()) << prompts->messages().first().text.toStdString();
    ASSERT_EQ(page().InvoiceList->RowCount(), 1);
  }

  // The dates, amounts and states whole, the customers' heading whole or the preview at the
  // least its output buttons and toolbar need.
  void expectWhole(const char* when) {
    SCOPED_TRACE(when);
    QCoreApplication::processEvents();
    CustomListBox& list = *page().InvoiceList;
    const QFontMetrics metrics(list.listFont());
    for (int c : {0, 2, 3})
      EXPECT_GT(list.header()->sectionSize(c), metrics.horizontalAdvance(list.Cell(0, c))) << c;
    EXPECT_TRUE(list.header()->sectionSize(1) >= list.HeadingWidthNeeded(1) ||
                page().InvoicePreview->width() <= page().PreviewWidthNeeded())
        << "the list is " << list.width() << " beside a preview of "
        << page().InvoicePreview->width();
  }

  UI::WindowOpeners saved;
};

TEST_F(InvoicesFirstRowTest, theFirstInvoiceAndOneAfterTheLastDeletedShowAsAfterARestart) {
  const struct {
    const char* name;
    int width, height;
  } sizes[] = {{"the default window", 1110, 766}, {"a small window", 900, 540}};
  for (const auto& size : sizes) {
    SCOPED_TRACE(size.name);
    app().MainDatabase->SQLExecuteSafe(QStringLiteral("DELETE FROM Invoices"),
                                       Data::CommitFlag::No);
    // A fresh start at this size: no position stored by a window of another size.
    window.reset();
    Preferences::ResetAllToDefaults();
    ASSERT_NO_FATAL_FAILURE(openPage(size.width, size.height));
    const Seen empty = seen();

    ASSERT_NO_FATAL_FAILURE(addInvoice());
    expectWhole("the first one added");
    const Seen added = seen();
    ASSERT_NO_FATAL_FAILURE(openPage(size.width, size.height));
    expectWhole("after a restart");
    EXPECT_EQ(seen(), added);

    // The last one deleted: as empty as before; one added again: as after the restart.
    page().InvoiceList->ListIndex(0);
    prompts->answerYes();
    page().DeleteInvoiceButton->Push();
    ASSERT_EQ(page().InvoiceList->RowCount(), 0);
    EXPECT_EQ(seen().splitter, empty.splitter);
    ASSERT_NO_FATAL_FAILURE(addInvoice());
    expectWhole("added after the last was deleted");
    EXPECT_EQ(seen(), added);
  }
}

// A new user's first invoice at 1024×700 and at the trial's 1558×785 in French at Larger, a long
// customer: saved with nothing selected, the preview keeps the room it has with the invoice shown
// (its buttons whole and its toolbar's least, and where the list's least leaves it, a readable
// page) and the list no more than its customers need; the invoice clicked, the split does not
// move; a restart shows it again.
TEST_F(InvoicesFirstRowTest, aSaveAClickAndARestartLeaveTheSplitWhereItStood) {
  const auto restore = qScopeGuard([] { Preferences::ResetAllToDefaults(); });
  App::setBundleResourcesFolderOverride(QStringLiteral(CW_BUNDLE_RESOURCES_DIR));
  ReportDatabases::Failure failure;
  app().ReportStagingDB = ReportDatabases::PrepareStagingDatabase(
      Data::GetLogFolder(), ReportDatabases::RunTimeKey(), &failure);
  const auto closeStaging = qScopeGuard([] {
    ReportDatabases::CloseStagingDatabase(app().ReportStagingDB);
    App::setBundleResourcesFolderOverride(QString());
  });
  ASSERT_FALSE(failure.failed());
  const struct {
    const char* what;
    QSize window;
    int textSize;
    QLocale locale;
    const char* customer;
  } cases[] = {
      {"1024 English", {1022, 675}, 0, QLocale(QLocale::English, QLocale::UnitedStates),
       "Northwind Traders International"},
      {"1600 French Larger", {1558, 785}, 2, QLocale(QLocale::French, QLocale::France),
       "Association des Amis du Patrimoine Industriel de la Vallée"},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    app().MainDatabase->SQLExecuteSafe(QStringLiteral("DELETE FROM Invoices"),
                                       Data::CommitFlag::No);
    window.reset();
    Preferences::ResetAllToDefaults();
    Preferences::TextSize = k.textSize;
    QLocale::setDefault(k.locale);
    ASSERT_NO_FATAL_FAILURE(openPage(k.window.width(), k.window.height()));
    ASSERT_NO_FATAL_FAILURE(addInvoice(QString::fromUtf8(k.customer)));
    const auto expectRoom = [&](const char* when) {
      SCOPED_TRACE(when);
      QCoreApplication::processEvents();
      const CustomListBox& list = *page().InvoiceList;
      const int size = int(list.CustomTextSize);
      const int preview = page().InvoicePreview->width();
      EXPECT_GE(preview, page().PreviewWidthNeeded());
      for (MyBevelButton* b :
           {page().btnPrintInvoice, page().btnExportInvoice, page().btnEmailInvoice})
        EXPECT_EQ(b->text(), ReportsRowRoom::WholeCaptionOf(*b));
      // The customer cut only beside a preview no wider than its least or its readable page.
      if (list.header()->sectionSize(1) < list.CellWidthNeeded(0, 1, size))
        EXPECT_LE(preview, std::max(page().PreviewWidthNeeded(), page().PreviewReadableNeeded()))
            << "the customer's " << list.header()->sectionSize(1) << " of "
            << list.CellWidthNeeded(0, 1, size);
      // Where the list's first letters leave it, the page readable.
      if (page().ListFirstLettersNeeded() + page().PreviewReadableNeeded() <=
          preview + list.width())
        EXPECT_GE(preview, page().PreviewReadableNeeded()) << "a list of " << list.width();
    };
    expectRoom("saved");
    const Seen saved = seen();

    CustomListBox& list = *page().InvoiceList;
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {},
                      list.visualRect(list.model()->index(0, 1)).center());
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return page().mPreviewInvoiceId != -1 && !page().InvoicePreview->isBusy(); },
        20000));
    expectRoom("clicked");
    EXPECT_EQ(seen(), saved);

    ASSERT_NO_FATAL_FAILURE(openPage(k.window.width(), k.window.height()));
    expectRoom("after a restart");
    EXPECT_EQ(seen(), saved);
  }
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

// A file without invoices at 820×600, the text size stored before the start or chosen with
// the page open: the empty preview's buttons read whole with no blank beside them (its toolbar
// shows nothing), and the list beside it has its headings whole.
TEST_F(InvoicesFirstRowTest, anEmptyPreviewLeavesNoBlankBesideCutCaptionsNorCutHeadings) {
  const struct {
    const char* state;
    int textSize;
    bool stored;
  } states[] = {{"normal text", 0, true},
                {"Large text, stored", 1, true},
                {"Large text, chosen with the page open", 1, false},
                {"Larger text, stored", 2, true}};
  for (const auto& k : states) {
    SCOPED_TRACE(k.state);
    window.reset();
    Preferences::ResetAllToDefaults();
    if (k.stored) Preferences::TextSize = k.textSize;
    ASSERT_NO_FATAL_FAILURE(openPage(820, 600));
    if (!k.stored) {
      Preferences::TextSize = k.textSize;
      page().PopulateInvoices();
    }
    QCoreApplication::processEvents();
    ReportKit::PreviewCC& preview = *page().InvoicePreview;
    ASSERT_FALSE(preview.PageNumField->isVisibleTo(&preview));
    for (MyBevelButton* b :
         {page().btnPrintInvoice, page().btnExportInvoice, page().btnEmailInvoice}) {
      EXPECT_TRUE(b->isVisible()) << b->objectName().toStdString();
      EXPECT_EQ(b->text(), ReportsRowRoom::WholeCaptionOf(*b)) << b->objectName().toStdString();
    }
    // Short of the design the buttons close up to the frame: 3 and its pixel beside Email.
    const int blank = preview.geometry().right() - page().btnEmailInvoice->geometry().right();
    EXPECT_LE(blank, 3 + 1) << "preview " << preview.width();
    CustomListBox& list = *page().InvoiceList;
    for (int c = 0; c < list.header()->count(); ++c)
      EXPECT_GE(list.header()->sectionSize(c), list.HeadingWidthNeeded(c))
          << c << " in a list of " << list.width() << " beside a preview of " << preview.width();
  }
  Preferences::ResetAllToDefaults();
}

// The split and the preview's top row, window by window, at normal and Large text, before any
// invoice is shown and with one shown, the list as the program placed it or dragged wide. The
// rule: a caption gives way only after the page field has given its room beyond its widest page
// number; the preview keeps its captions cut only where the list is at its own least (its dates,
// amounts and states whole, its customers at their first letters), and the list goes under that
// least only where the preview is at its buttons' least; no button leaves the row. Where the row
// is too short for the captions whole beside the toolbar, the toolbar keeps the top row alone and
// the buttons stand whole under it; a caption is cut only where even that row is too short.
TEST_F(InvoicesFirstRowTest, aCaptionIsCutOnlyWhereTheToolbarAndTheListHaveNothingToGive) {
  App::setBundleResourcesFolderOverride(QStringLiteral(CW_BUNDLE_RESOURCES_DIR));
  ReportDatabases::Failure failure;
  app().ReportStagingDB = ReportDatabases::PrepareStagingDatabase(
      Data::GetLogFolder(), ReportDatabases::RunTimeKey(), &failure);
  const auto closeStaging = qScopeGuard([] {
    ReportDatabases::CloseStagingDatabase(app().ReportStagingDB);
    App::setBundleResourcesFolderOverride(QString());
    Preferences::ResetAllToDefaults();
  });
  ASSERT_FALSE(failure.failed());
  const QSize windows[] = {{820, 600}, {1024, 700}, {1366, 740}, {1920, 1040}};
  bool added = false;
  for (const QSize size : windows)
    for (const int textSize : {0, 1})
      for (const bool shown : {false, true})
        for (const bool dragged : {false, true}) {
          SCOPED_TRACE(testing::Message()
                       << size.width() << "x" << size.height() << " text " << textSize
                       << (shown ? " shown" : " none shown") << (dragged ? " dragged" : ""));
          window.reset();
          Preferences::ResetAllToDefaults();
          Preferences::TextSize = textSize;
          ASSERT_NO_FATAL_FAILURE(openPage(size.width(), size.height()));
          if (!added) {
            ASSERT_NO_FATAL_FAILURE(
                addInvoice(QStringLiteral("Northwind Holdings International Ltd")));
            added = true;
          }
          InvoicesPage& p = page();
          CustomListBox& list = *p.InvoiceList;
          if (shown) {
            QTest::mouseClick(list.viewport(), Qt::LeftButton, {},
                              list.visualRect(list.model()->index(0, 1)).center());
            ASSERT_TRUE(QTest::qWaitFor(
                [&] {
                  return p.mPreviewInvoiceId != -1 && !p.InvoicePreview->isBusy() &&
                         p.InvoicePreview->PageNumField->isVisibleTo(p.InvoicePreview);
                },
                20000));
          }
          if (dragged) {
            // The user drags the list to two thirds of the page's room.
            Platform::WindowSplitter& s = *p.InvoicesSplitter;
            const int right = list.geometry().right() + 1;
            const int left = p.InvoicePreview->x();
            s.Position(left + (right - left) / 3);
            p.InvoicesSplitter_SplitterMoved(0, 0);
            p.KeepSplitRoom();
          }
          QCoreApplication::processEvents();
          ReportKit::PreviewCC& preview = *p.InvoicePreview;
          bool cut = false;
          for (MyBevelButton* b : {p.btnPrintInvoice, p.btnExportInvoice, p.btnEmailInvoice}) {
            EXPECT_TRUE(b->isVisible()) << b->objectName().toStdString();
            EXPECT_LE(b->geometry().right(), preview.geometry().right());
            cut = cut || b->text() != ReportsRowRoom::WholeCaptionOf(*b);
          }
          // By hand: the buttons' captions whole closed up (5 in, 10 of face each, 3 after each,
          // the frame's pixel), and the toolbar's least from the same margin where it has a row
          // of its own above them; beside them in one row, the sum.
          int buttonsWhole = 5 + 3 * (10 + 3) + 1;
          for (MyBevelButton* b : {p.btnPrintInvoice, p.btnExportInvoice, p.btnEmailInvoice})
            buttonsWhole += b->fontMetrics().horizontalAdvance(ReportsRowRoom::WholeCaptionOf(*b));
          const int toolbarAlone = 5 + preview.leastToolbarAloneWidth() + 1;
          const int oneRow = buttonsWhole - 1 + preview.leastToolbarWidth() + 1;
          const bool rowBelowRoom = preview.height() - 2 * preview.kToolbarHeight - 1 >= 150;
          if (shown && rowBelowRoom) {
            EXPECT_FALSE(cut && preview.width() >= std::max(buttonsWhole, toolbarAlone))
                << "captions cut in a preview of " << preview.width() << " where two rows need "
                << std::max(buttonsWhole, toolbarAlone);
            // Short of one row the toolbar keeps the top row alone and the buttons stand under
            // it, over no page.
            const bool twoRows = preview.width() < oneRow;
            EXPECT_EQ(preview.ctlViewer->y() >= 2 * preview.kToolbarHeight, twoRows)
                << "a preview of " << preview.width();
            for (MyBevelButton* b : {p.btnPrintInvoice, p.btnExportInvoice, p.btnEmailInvoice}) {
              const int below = b->y() - preview.y();
              EXPECT_EQ(below, twoRows ? 1 + preview.kToolbarHeight : 1)
                  << b->objectName().toStdString();
              EXPECT_LE(b->geometry().bottom(), preview.y() + preview.ctlViewer->y());
            }
          } else if (!shown) {
            EXPECT_FALSE(cut && preview.width() >= buttonsWhole) << "a preview of "
                                                                 << preview.width();
          }
          const int fieldBlank = preview.PageNumField->width() - preview.leastPageFieldWidth();
          const int listBeyond = list.width() - p.ListFirstLettersNeeded();
          if (cut) {
            if (preview.PageNumField->isVisibleTo(&preview))
              EXPECT_EQ(fieldBlank, 0) << "a page field of " << preview.PageNumField->width();
            if (!dragged)
              EXPECT_LE(listBeyond, 0)
                  << "a list of " << list.width() << " beside a preview of " << preview.width();
          }
          // The list under its least only beside a preview at its buttons' least.
          if (listBeyond < 0)
            EXPECT_LE(preview.width(), p.PreviewButtonsLeastNeeded())
                << "a list of " << list.width();
          // At its least the list's dates, amounts and states whole.
          const int points = int(list.CustomTextSize);
          for (int c : {0, 2, 3})
            if (listBeyond >= 0)
              EXPECT_GE(list.header()->sectionSize(c), list.CellWidthNeeded(0, c, points)) << c;
        }
}

}  // namespace
