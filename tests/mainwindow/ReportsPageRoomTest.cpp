// The reports page as a new user meets it on the demo file with a bank's long account names: the
// customize window's room for its lists, a report that cannot be made, a summary row's detail and
// Back, and the detail's values under their headings. Pictures into CW_REPORTS_ROOM_DIR when set.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QScrollBar>
#include <QStackedWidget>
#include <span>

#include "ColumnsRoomFixture.h"
#include "app/ReportDatabases.h"
#include "core/strings/Strings.h"
#include "data/DataFiles.h"
#include "mainwindow/pages/ReportsPage.h"
#include "mainwindow/pages/ReportsRowRoom.h"
#include "mainwindow/reports/CustomizeLayout.h"
#include "mainwindow/reports/CustomizeReportWindow.h"
#include "platform/reportkit/Document.h"
#include "platform/reportkit/Preview.h"
#include "program/ReportBuilders.h"
#include "ui/controls/MyBevelButton.h"

namespace {

// The reports page's two rows of buttons as a wide sidebar narrows the page: the options (the
// type menu's whole caption 200, at its least 40; the period's label 60; the period menu 130/40;
// Customize, Generate report and Reset 80, 115 and 55 with their faces' 12, each 28 at its least,
// "G…"), and a preview's outputs beside its toolbar (its page text 150, at its least 60; Save
// report, Print, Export and Email 90, 40, 60 and 55 with their faces' 10, 20 to 30 at their
// least; the row's gap 3). Down to the room of every caption at its least (options 260 and the
// gaps' 26: 286; outputs 200 and 12: 212) every button shows, every caption whole down to their
// whole width (702, 447); below the least the last ones leave, never one over another.
TEST(ReportsRowRoom, theReportsButtonsCutTheirCaptionsBeforeAnyLeavesTheRow) {
  using ReportsRowRoom::Button;
  using Platform::RowRoom::Control;
  const std::vector<Control> options{{200, 40, 0, 35, 4}, {60, 60, 0, 10, 5},
                                     {130, 40, 0, 30, 7}, Button(80, 28, 12, 104, 5),
                                     Button(115, 28, 12, 140, 5), Button(55, 28, 12, 80, 0)};
  const std::vector<Control> outputs{{150, 60, 0, 0},        Button(90, 20, 10, 170),
                                     Button(40, 20, 10, 112), Button(60, 30, 10, 112),
                                     Button(55, 30, 10, 112)};
  const struct {
    const char* name;
    const std::vector<Control>& row;
    int gap, whole, least;
  } rows[] = {{"options", options, 0, 702, 286}, {"outputs", outputs, 3, 447, 212}};
  for (const auto& r : rows) {
    for (const int room : {900, 815, 702, 701, 600, 447, 446, 400, 330, 286, 285, 250, 212, 211}) {
      SCOPED_TRACE(std::string(r.name) + " in " + std::to_string(room));
      const Platform::RowRoom::Fitted f = Platform::RowRoom::GiveWay(r.row, r.gap, room);
      EXPECT_EQ(f.shown == int(r.row.size()), room >= r.least);
      EXPECT_LE(f.used, room);
      for (size_t i = 0; i < r.row.size(); ++i) {
        EXPECT_GE(f.captions[i], r.row[i].least) << i;
        if (room >= r.whole) EXPECT_EQ(f.captions[i], r.row[i].caption) << i;
      }
    }
  }
  // A caption at its least keeps its mark before the word and a menu's after it.
  const struct {
    const char* whole;
    const char* least;
  } captions[] = {{"✓  Generate Report", "✓  G…"},
                  {"✕  Reset", "✕  R…"},
                  {" Export ▾", " E… ▾"},
                  {"Print", "P…"},
                  {"X", "X"}};
  for (const auto& c : captions)
    EXPECT_EQ(ReportsRowRoom::LeastCaption(QString::fromUtf8(c.whole)).toStdString(), c.least);
  // Shown in a room: whole where it fits, else cut with its mark kept, never under its least.
  const QFontMetrics metrics(QApplication::font());
  const QString generate = QString::fromUtf8("✓  Generate Report");
  const int whole = metrics.horizontalAdvance(generate);
  EXPECT_EQ(ReportsRowRoom::CaptionIn(generate, metrics, whole), generate);
  const QString half = ReportsRowRoom::CaptionIn(generate, metrics, whole / 2 + 10);
  EXPECT_TRUE(half.startsWith(QString::fromUtf8("✓  Gen")) && half.endsWith(QChar(0x2026)))
      << half.toStdString();
  EXPECT_LE(metrics.horizontalAdvance(half), whole / 2 + 10);
  EXPECT_EQ(ReportsRowRoom::CaptionIn(generate, metrics, 1), QString::fromUtf8("✓  G…"));
  const QString email = QString::fromUtf8(" Email ▾");
  EXPECT_EQ(ReportsRowRoom::CaptionIn(email, metrics, metrics.horizontalAdvance(email) - 4).right(2),
            QString::fromUtf8(" ▾"));
}

// A preview's output buttons beside its toolbar, one rule for the reports' previews and the
// invoice's: the invoice's Print, Export and Email (captions 30, 40 and 35, each 17 at its least,
// faces 10, designed 112; 9 in, 4 and 5 apart and 6 before the toolbar: 360), 5 in and 3 apart
// short of the design; the toolbar's page text 150 with an invoice shown, 110 without one, 60 at
// its least. The design while the page text has its room beside it (510, 470); down to every
// caption at its least (5 + 3 × 27 + 3 × 3 + 60 + 1 = 156) all three show, their captions whole
// down to 5 + 135 + 9 + 60 + 1 = 210; narrower, the last leave first (two in 126, one in 96).
TEST(ReportsRowRoom, aPreviewsOutputButtonsCutTheirCaptionsBeforeAnyLeavesItsRow) {
  ReportsRowRoom::OutputButtons invoice;
  invoice.designed = {9, {112, 112, 112}, {4, 5, 6}};
  invoice.leastLeft = 5;
  invoice.leastGap = 3;
  invoice.captions = {30, 40, 35};
  invoice.leastCaptions = {17, 17, 17};
  invoice.ends = 10;
  const struct {
    int preview;
    bool designed[2];  // with an invoice shown, without
    int shown;
  } cases[] = {{700, {true, true}, 3},   {510, {true, true}, 3},   {509, {false, true}, 3},
               {470, {false, true}, 3},  {400, {false, false}, 3}, {210, {false, false}, 3},
               {180, {false, false}, 3}, {156, {false, false}, 3}, {155, {false, false}, 2},
               {120, {false, false}, 1}};
  for (const auto& c : cases)
    for (const bool shownInvoice : {true, false}) {
      SCOPED_TRACE(testing::Message()
                   << c.preview << (shownInvoice ? " with" : " without") << " an invoice");
      const int pageText = shownInvoice ? 150 : 110;
      const ReportsRowRoom::FittedOutputs f =
          ReportsRowRoom::FitOutputs(invoice, c.preview, pageText, 60);
      const bool designed = c.designed[shownInvoice ? 0 : 1];
      int shown = 0, right = 0;
      for (size_t i = 0; i < 3; ++i) {
        if (f.widths[i] == 0) continue;
        ++shown;
        EXPECT_GT(f.lefts[i], right) << i;
        right = f.lefts[i] + f.widths[i];
        EXPECT_GE(f.captions[i], invoice.leastCaptions[i]) << i;
        EXPECT_GE(f.widths[i], std::min(f.captions[i], invoice.captions[i]) + invoice.ends) << i;
        if (designed) {
          EXPECT_EQ(f.widths[i], 112) << i;
          EXPECT_GE(f.captions[i], invoice.captions[i]) << i;
        }
        if (c.preview >= 210) {
          EXPECT_GE(f.captions[i], invoice.captions[i]) << i;
        }
      }
      EXPECT_EQ(shown, c.shown);
      EXPECT_EQ(f.toolbarLeft, designed ? 360 : right + 3);
      // The toolbar keeps its least beside them, and its page text while the row is designed.
      EXPECT_LE(f.toolbarLeft + (designed ? pageText : 60), c.preview - (designed ? 0 : 1));
    }
}

// The option row as the states a user meets it in set its room: the window's width on each
// screen (its frame's 2 off, a 1920 one maximized to 1920) less the sidebar (236 at Normal, 287 at
// Larger, 450 dragged; a start again keeps each) and the 89 beside the row (the splitter, the
// page's margins and "Report:"), the panel 209 shorter than the window. The row, as "Income vs.
// Expense Summary" and "This month" chosen: the type chooser 215 whole (70 at its least, designed
// 235, 4 after), "Period:" 45 (70, 5), the period chooser 95 (55, 160, 7), Customize, Generate
// report and Reset 78, 118 and 45 with their faces' 12 (designed 104, 140 and 80, 5 apart).
// Whole on one line: 215 + 4 + 45 + 5 + 95 + 7 + 90 + 5 + 130 + 5 + 57 = 658; the choosers
// alone 364, the buttons alone 287 from the page's left (51 more room than the chooser's).
// Under 658 the buttons take a second line (28 down) while the panel keeps its least (200):
// every caption whole down to a room of 364; a window too short keeps one line, given way.
TEST(ReportsRowRoom, theOptionRowTakesASecondLineBeforeItCutsAChoiceWhereThePanelHasRoom) {
  using ReportsRowRoom::Button;
  using Platform::RowRoom::Control;
  const std::vector<Control> row{{215, 70, 0, 20, 4},         {45, 45, 0, 25, 5},
                                 {95, 55, 0, 65, 7},          Button(78, 28, 12, 104, 5),
                                 Button(118, 28, 12, 140, 5), Button(45, 28, 12, 80, 0)};
  const struct {
    const char* state;
    int window, height, sidebar;
    bool wrapped, whole;
  } states[] = {
      {"900x650 Normal, fresh or stored", 898, 625, 236, true, true},
      {"900x650 Larger, fresh or stored", 898, 625, 287, true, true},
      {"900x650 Normal, dragged", 898, 625, 450, true, false},
      {"1024x700 Normal, fresh or stored", 1022, 675, 236, false, true},
      {"1024x700 Larger, fresh or stored", 1022, 675, 287, true, true},
      {"1024x700 Larger, dragged", 1022, 675, 450, true, true},
      {"1440x900 Normal, fresh or stored", 1438, 875, 236, false, true},
      {"1440x900 Larger, dragged", 1438, 875, 450, false, true},
      {"1440x900 Larger, dragged to 700", 1438, 875, 700, true, true},
      {"1920x1080 Larger, dragged", 1920, 1050, 450, false, true},
      {"900x650 Larger, the window shrunk to 400 high", 898, 400, 287, false, false},
  };
  for (const auto& s : states) {
    SCOPED_TRACE(s.state);
    const int room = s.window - s.sidebar - 89;
    const ReportsRowRoom::OptionRows r =
        ReportsRowRoom::FitOptionRows(row, 3, room, room + 51, s.height - 209, 28, 200);
    EXPECT_EQ(r.wrapped, s.wrapped) << "room " << room;
    const auto lineWhole = [](std::span<const Control> line, const Platform::RowRoom::Fitted& f) {
      bool whole = f.shown == int(line.size());
      for (size_t i = 0; i < size_t(f.shown); ++i) whole = whole && f.captions[i] >= line[i].caption;
      return whole;
    };
    const std::span<const Control> all(row);
    EXPECT_EQ(s.wrapped ? lineWhole(all.first(3), r.first) && lineWhole(all.subspan(3), r.second)
                        : lineWhole(all, r.first),
              s.whole)
        << "room " << room;
    // Every line within its room, and every button a report needs on it at least at its least.
    EXPECT_LE(r.first.used, room);
    if (r.wrapped) {
      EXPECT_EQ(r.first.shown, 3);
      EXPECT_EQ(r.second.shown, 3);
      EXPECT_LE(r.second.used, room + 51);
    } else {
      EXPECT_EQ(r.first.shown, 6);
    }
  }
}

TEST(CustomizeLayoutTest, theColumnsGrowToTheirRowsWithinTheScreenAndListsEndAtWholeRows) {
  using CustomizeLayout::ListWidths;
  const struct {
    const char* what;
    int left, right, spare;
    int wantLeft, wantRight;
  } cases[] = {
      {"short names keep the design", 250, 280, 500, 300, 300},
      {"a long account name widens its column only", 420, 290, 500, 420, 300},
      {"both grow where there is room", 420, 360, 500, 420, 360},
      {"short of room they share it by what each lacks", 500, 400, 150, 400, 350},
      {"no room at all: the design, names end in an ellipsis", 500, 400, 0, 300, 300},
      {"a screen narrower than the design takes nothing away", 500, 400, -80, 300, 300},
  };
  for (const auto& c : cases) {
    const CustomizeLayout::Widths w = ListWidths(c.left, c.right, 300, c.spare);
    EXPECT_EQ(w.left, c.wantLeft) << c.what;
    EXPECT_EQ(w.right, c.wantRight) << c.what;
  }
  using CustomizeLayout::WholeRowsHeight;
  EXPECT_EQ(WholeRowsHeight(240, 22, 18), 238);  // 12 rows under the heading
  EXPECT_EQ(WholeRowsHeight(238, 22, 18), 238);
  EXPECT_EQ(WholeRowsHeight(240, 24, 24), 240);
  EXPECT_EQ(WholeRowsHeight(240, 22, 0), 240);  // no rows measured yet
  EXPECT_EQ(WholeRowsHeight(30, 22, 18), 30);   // less than one row: left as designed
}

// The window 626 high with two rows of lists 240 high: on a screen whose free area leaves it less,
// both rows give way alike, so OK and Cancel stay on the screen; never under three rows.
TEST(CustomizeLayoutTest, theListsGiveWayOnAShortScreenSoTheButtonsStayOnIt) {
  const struct {
    const char* what;
    int freeHeight, least;
    int want;
  } cases[] = {
      {"a tall screen keeps the design", 1000, 100, 240},
      {"a window that just fits keeps it", 626, 100, 240},
      {"820x600 under a title bar of 26: 52 short, 26 each", 574, 100, 214},
      {"an odd pixel short goes to the lists too", 573, 100, 213},
      {"a screen too short for three rows keeps them", 300, 100, 100},
      {"a least over the design is the design", 500, 260, 240},
  };
  for (const auto& c : cases) {
    const int h = CustomizeLayout::ListHeightOnScreen(240, 626, c.freeHeight, c.least);
    EXPECT_EQ(h, c.want) << c.what;
    if (c.want > c.least && c.want < 240) {
      EXPECT_LE(626 - 2 * (240 - h), c.freeHeight) << c.what;
    }
  }
}

// The window as its rules lay it out, owner size x text size x screen: within its owner where the
// owner is smaller than the screen (so centred over it, off no screen edge), the lists giving way
// first in width, then in rows; as before where the owner is as large as the screen.
TEST(CustomizeLayoutTest, theWindowStaysWithinASmallOwnerItsListsGivingWay) {
  const struct {
    const char* what;
    int screenWidth, screenHeight;  // free, inside the frame
    int ownerWidth, ownerHeight;    // 0: none shown
    int leftNeeds, rightNeeds;      // the columns' widest rows at the text size
    int wantWidth, wantHeight;
  } cases[] = {
      {"820x600 owner, large text: no wider nor taller than it", 1576, 970, 820, 600, 470, 480, 820,
       600},
      {"820x600 owner, normal text: the design within it", 1576, 970, 820, 600, 250, 280, 652, 600},
      {"maximized owner, large text: every name whole", 1576, 940, 1576, 940, 470, 480, 1002, 626},
      {"no owner shown: the screen's room", 1576, 970, 0, 0, 470, 480, 1002, 626},
      {"1024x768 owner, large text", 1576, 970, 1024, 768, 470, 480, 1002, 626},
      {"an owner narrower than the design keeps it", 1576, 970, 600, 600, 470, 480, 652, 600},
      {"820x600 screen, maximized owner", 796, 570, 820, 570, 470, 480, 796, 570},
  };
  for (const auto& c : cases) {
    const CustomizeLayout::Room room = CustomizeLayout::RoomWithin(
        652, c.screenWidth, c.screenHeight, c.ownerWidth, c.ownerHeight);
    const CustomizeLayout::Widths w =
        CustomizeLayout::ListWidths(c.leftNeeds, c.rightNeeds, 300, room.spare);
    const int lifted = 240 - CustomizeLayout::ListHeightOnScreen(240, 626, room.freeHeight, 100);
    EXPECT_EQ(652 + w.left - 300 + w.right - 300, c.wantWidth) << c.what;
    EXPECT_EQ(626 - 2 * lifted, c.wantHeight) << c.what;
  }
}

class ReportsPageRoomTest : public ReportsRoomTest {
 protected:
  static constexpr int kPatience = 120000;
  // The reports page of the demo with the bank's names, as its tab opens it.
  ReportsPage& reportsOfDemo() {
    MainWindow* w = openDemo(true);
    w->SwitchPage(PageNavigation::kReports, -1, -1, false);
    QCoreApplication::processEvents();
    return *w->reportsPage();
  }
  static void choose(ReportsPage& page, int type) {
    page.ReportTypePopup->setCurrentIndex(page.ReportTypePopup->findData(type));
  }
  static void generate(ReportsPage& page) {
    QTest::mouseClick(page.btnGenerateReport, Qt::LeftButton);
  }
  static bool shown(ReportKit::PreviewCC& preview) {
    return QTest::qWaitFor([&] { return !preview.isBusy() && preview.ctlViewer->isVisible(); },
                           kPatience);
  }
  static QList<MyBevelButton*> outputButtons(const ReportsPage& p) {
    return {p.btnSaveReport,  p.btnPrintReport,  p.btnExportReport,  p.btnEmailReport,
            p.btnSaveReport2, p.btnPrintReport2, p.btnExportReport2, p.btnEmailReport2,
            p.btnSaveReport3, p.btnPrintReport3, p.btnExportReport3, p.btnEmailReport3};
  }
};

TEST_F(ReportsPageRoomTest, theCustomizeListsReadWholeWhereTheScreenHasRoomAndEndAtAWholeRow) {
  ReportsPage& page = reportsOfDemo();
  const int screenWidth = page.screen()->availableGeometry().width();
  bool seen = false;
  UI::ScopedModalHandler look([&](QWidget* shownWindow) {
    auto* customize = qobject_cast<CustomizeReportWindow*>(shownWindow);
    ASSERT_TRUE(customize);
    seen = true;
    QCoreApplication::processEvents();
    screenShot("CW_REPORTS_ROOM_DIR", QStringLiteral("customize-%1").arg(screenWidth));
    EXPECT_LE(customize->width(), screenWidth);
    EXPECT_LE(customize->width(), std::max(652, page.window()->width()));
    EXPECT_LE(customize->height(), page.window()->height());
    for (CustomListBox* list : {static_cast<CustomListBox*>(customize->ReportAcctList),
                                static_cast<CustomListBox*>(customize->ReportCatList),
                                static_cast<CustomListBox*>(customize->ReportPayeeList),
                                static_cast<CustomListBox*>(customize->ReportTagList)}) {
      SCOPED_TRACE(list->objectName().toStdString());
      // Nothing behind the right edge: a name the room cannot hold ends in "…" where it is cut.
      allInSight(*list);
      // The window grew as far as the screen and its owner let it (its frame beside it) before
      // a name is cut.
      if (!cut(*list, {0}).isEmpty()) {
        EXPECT_EQ(customize->width(),
                  std::max(652, std::min(screenWidth - 24, page.window()->width())))
            << join(cut(*list, {0}));
      }
      // Whole rows from the heading down, at the top and at the end.
      const int rowHeight = list->RowHeight();
      ASSERT_GT(rowHeight, 0);
      EXPECT_EQ(list->viewport()->height() % rowHeight, 0) << list->viewport()->height();
      list->verticalScrollBar()->setValue(list->verticalScrollBar()->maximum());
      const QRect last = list->visualRect(list->model()->index(list->RowCount() - 1, 0));
      EXPECT_LE(last.bottom(), list->viewport()->height() - 1);
      EXPECT_EQ(last.top() % rowHeight, 0);
    }
    // Savings and its child read apart.
    QStringList accounts;
    for (int r = 0; r < customize->ReportAcctList->RowCount(); ++r)
      accounts << customize->ReportAcctList->CellRef(r, 0);
    EXPECT_EQ(accounts.filter(QStringLiteral("Emergency Fund 3456")).size(), 1) << join(accounts);
    customize->OKCancelButtonsContainer1->CancelButton()->click();
  });
  QTest::mouseClick(page.btnCustomizeReport, Qt::LeftButton);
  EXPECT_TRUE(seen);
}

TEST_F(ReportsPageRoomTest, aReportThatCannotBeMadeLeavesNoOtherReportUnderItsName) {
  ReportsPage& page = reportsOfDemo();
  choose(page, Reports::kIncomeVsExpenseSummary);
  generate(page);
  ASSERT_TRUE(shown(*page.SummaryPreviewCC));
  ASSERT_EQ(page.ReportPanel->currentIndex(), ReportsPage::kSummaryPanel);

  // Another type without what it needs: the message, and the summary gone with its buttons.
  // The account history starts with no account; the transaction history is left without one.
  for (const int type : {int(Reports::kAccountHistory), int(Reports::kTransactionHistory)}) {
    SCOPED_TRACE(type);
    choose(page, Reports::kIncomeVsExpenseSummary);
    generate(page);
    ASSERT_TRUE(shown(*page.SummaryPreviewCC));
    prompts->asked.clear();
    choose(page, type);
    if (type == Reports::kTransactionHistory) page.Filters().Accounts.CheckAll(false);
    generate(page);
    ASSERT_EQ(prompts->messages().size(), 1);
    EXPECT_EQ(prompts->messages()[0].text, Strings::kSelectAccountsToIncludeInReport());
    EXPECT_EQ(page.ReportPanel->currentIndex(), ReportsPage::kPromptPanel);
    for (MyBevelButton* b : outputButtons(page))
      EXPECT_FALSE(b->isVisible()) << b->objectName().toStdString();
    screenShot("CW_REPORTS_ROOM_DIR", QStringLiteral("refused-%1").arg(type));
    // The choices stay for the user to complete.
    EXPECT_EQ(page.ReportTypePopup->currentData().toInt(), type);
  }
  // From the account history to the transaction history: its accounts come back and it is made.
  page.Filters().Accounts.CheckAll(true);
  choose(page, Reports::kAccountHistory);
  generate(page);
  prompts->asked.clear();
  choose(page, Reports::kTransactionHistory);
  generate(page);
  EXPECT_TRUE(prompts->messages().isEmpty());
  EXPECT_EQ(page.ReportPanel->currentIndex(), ReportsPage::kDetailPanel);
  ASSERT_TRUE(shown(*page.DetailPreviewCC));

  // The same type refused keeps the report shown: it is that report, under its own name.
  choose(page, Reports::kIncomeVsExpenseSummary);
  generate(page);
  ASSERT_TRUE(shown(*page.SummaryPreviewCC));
  prompts->asked.clear();
  page.Filters().Payees.CheckAll(false);
  generate(page);
  ASSERT_EQ(prompts->messages().size(), 1);
  EXPECT_EQ(prompts->messages()[0].text, Strings::kSelectPayeesToIncludeInReport());
  EXPECT_EQ(page.ReportPanel->currentIndex(), ReportsPage::kSummaryPanel);
  EXPECT_TRUE(page.btnPrintReport->isVisible());
}

// The texts of the detail's rows that stand under no heading: a text starts where its heading
// starts, or ends where it ends when both are right-aligned.
QStringList offHeadings(ReportKit::PreviewCC& preview) {
  QStringList out;
  const auto doc = preview.ctlViewer->Document();
  if (!doc || doc->PageCount() == 0) return {QStringLiteral("no page")};
  const auto rightAligned = [](const ReportKit::Item& item) {
    return item.style && item.style->TextAlign() == QLatin1String("right");
  };
  QList<const ReportKit::Item*> headings;
  for (const auto& group : doc->Page(0)->groups())
    for (const auto& item : group->Items)
      if (item->uid.startsWith(QLatin1String("Caption")) && item->visible) headings << item.get();
  if (headings.isEmpty()) return {QStringLiteral("no headings")};
  for (const auto& group : doc->Page(0)->groups()) {
    if (group->bandType != ReportKit::BandType::Detail) continue;
    for (const auto& item : group->Items) {
      const auto* text = dynamic_cast<const ReportKit::TextItem*>(item.get());
      if (!text || !text->visible || text->Text.isEmpty()) continue;
      const bool under = std::any_of(headings.begin(), headings.end(), [&](const auto* h) {
        return rightAligned(*text) && rightAligned(*h)
                   ? qAbs(h->rect.right() - text->rect.right()) < 0.5
                   : qAbs(h->rect.left() - text->rect.left()) < 0.5;
      });
      if (!under) out << text->FieldName + QStringLiteral(": ") + text->Text;
    }
  }
  return out;
}

TEST_F(ReportsPageRoomTest, aSummaryRowOpensItsDetailWithValuesUnderTheirHeadingsAndBackReturns) {
  ReportsPage& page = reportsOfDemo();
  choose(page, Reports::kIncomeVsExpenseSummary);
  generate(page);
  ASSERT_TRUE(shown(*page.SummaryPreviewCC));
  // A category row of the summary (an id of its own, not the -1 of a heading).
  ReportKit::GroupItem* row = nullptr;
  const auto doc = page.SummaryPreviewCC->ctlViewer->Document();
  for (int p = 0; doc && p < doc->PageCount() && !row; ++p)
    for (const auto& group : doc->Page(p)->groups())
      if (const ReportKit::TextItem* item =
              group->textItem(QStringLiteral("CashFlowSummary.SubCategoryID")))
        if (!item->Text.startsWith(QLatin1String("-1")) && !item->Text.isEmpty()) {
          row = group.get();
          break;
        }
  ASSERT_NE(row, nullptr);
  emit page.SummaryPreviewCC->ObjectSelected(nullptr, row);
  ASSERT_EQ(page.ReportPanel->currentIndex(), ReportsPage::kDetailPanel);
  ASSERT_TRUE(shown(*page.DetailPreviewCC));
  EXPECT_TRUE(page.ReportBackButton->isVisible());
  EXPECT_EQ(offHeadings(*page.DetailPreviewCC).join(u'|').toStdString(), "");
  screenShot("CW_REPORTS_ROOM_DIR", QStringLiteral("drilled"));
  // The chooser keeps the report generated; Back returns to it, not to another page.
  EXPECT_EQ(page.ReportTypePopup->currentData().toInt(), int(Reports::kIncomeVsExpenseSummary));
  QTest::mouseClick(page.ReportBackButton, Qt::LeftButton);
  EXPECT_EQ(page.Window()->CurrentPage, PageNavigation::kReports);
  EXPECT_EQ(page.ReportPanel->currentIndex(), ReportsPage::kSummaryPanel);
  EXPECT_FALSE(page.ReportBackButton->isVisible());

  // The detail itself, by category and by parent category, lines its values up the same way.
  choose(page, Reports::kIncomeVsExpenseDetail);
  for (const int subtotal : {int(Reports::kByCategory), int(Reports::kByParentCategory)}) {
    SCOPED_TRACE(subtotal);
    ASSERT_TRUE(page.Filters().Subtotal.SelectTag(subtotal));
    generate(page);
    ASSERT_EQ(page.ReportPanel->currentIndex(), ReportsPage::kDetailPanel);
    ASSERT_TRUE(shown(*page.DetailPreviewCC));
    EXPECT_EQ(offHeadings(*page.DetailPreviewCC).join(u'|').toStdString(), "");
  }
}

}  // namespace
