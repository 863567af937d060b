// The window controls of the platform layer: anchored placement, timers' run modes, the status
// bar's parts and link, the splitter's limits, the segmented button and the badge's picture.
#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QSignalSpy>
#include <QTest>
#include <cmath>

#include "Waits.h"
#include "platform/anchors/AnchorLayout.h"
#include "platform/badge/Badge.h"
#include "platform/segmented/SegmentedButton.h"
#include "platform/splitter/WindowSplitter.h"
#include "platform/statusbar/StatusBar.h"
#include "platform/timer/Timer.h"

namespace {

using namespace Platform;

TEST(AnchorLayoutTest, anchoredEdgesKeepTheirDistancesToTheParentsEdges) {
  QWidget parent;
  auto* layout = new AnchorLayout(&parent, QSize(1000, 700));
  auto* fixed = new QWidget;
  auto* stretch = new QWidget;
  auto* right = new QWidget;
  auto* bottom = new QWidget;
  layout->Place(fixed, QRect(10, 20, 100, 50), AnchorLT);
  layout->Place(stretch, QRect(200, 40, 700, 600), AnchorAll);
  layout->Place(right, QRect(900, 10, 80, 20), AnchorTop | AnchorRight);
  layout->Place(bottom, QRect(200, 650, 700, 20), AnchorLRB);
  parent.resize(1000, 700);
  parent.show();
  EXPECT_EQ(stretch->geometry(), QRect(200, 40, 700, 600));
  parent.resize(1100, 800);
  QCoreApplication::processEvents();
  EXPECT_EQ(fixed->geometry(), QRect(10, 20, 100, 50));
  EXPECT_EQ(stretch->geometry(), QRect(200, 40, 800, 700));
  EXPECT_EQ(right->geometry(), QRect(1000, 10, 80, 20));
  EXPECT_EQ(bottom->geometry(), QRect(200, 750, 800, 20));

  // A control moved by hand keeps its anchors from its new place.
  layout->SetCurrentGeometry(stretch, QRect(300, 40, 700, 700));
  parent.resize(1000, 700);
  QCoreApplication::processEvents();
  EXPECT_EQ(stretch->geometry(), QRect(300, 40, 600, 600));
  EXPECT_EQ(layout->DesignRect(stretch), QRect(300, 40, 600, 600));

  // Moved sideways while the parent is smaller than the design, so its height is cut to 0: at
  // the designed size it has its designed height again, not the height it was short by.
  parent.resize(100, 30);
  QCoreApplication::processEvents();
  ASSERT_EQ(stretch->height(), 0);
  layout->SetCurrentGeometry(stretch, QRect(250, 40, 0, 0));
  parent.resize(1000, 700);
  QCoreApplication::processEvents();
  EXPECT_EQ(stretch->geometry(), QRect(250, 40, 600, 600));
}

TEST(TimerTest, runModesStartStopAndRestart) {
  Timer timer(nullptr, 20);
  int fired = 0;
  timer.onAction = [&](Timer*) { ++fired; };
  QTest::qWait(60);
  EXPECT_EQ(fired, 0);  // created stopped
  timer.RunMode(1);
  EXPECT_WAIT_EQ(fired, 1, 5000);
  EXPECT_EQ(timer.RunMode(), 0);
  QTest::qWait(60);
  EXPECT_EQ(fired, 1);
  timer.RunMode(2);
  EXPECT_WAIT_TRUE(fired >= 3, 5000);
  timer.RunMode(0);
  const int stopped = fired;
  QTest::qWait(60);
  EXPECT_EQ(fired, stopped);

  Timer zero(nullptr, 0);
  bool handlerReturned = false;
  bool firedBeforeReturn = false;
  zero.onAction = [&](Timer*) { firedBeforeReturn = !handlerReturned; };
  zero.RunMode(1);
  handlerReturned = true;
  EXPECT_WAIT_TRUE(zero.RunMode() == 0, 5000);
  EXPECT_FALSE(firedBeforeReturn);
}

TEST(StatusBarTest, partsShareTheWidthAndCarryTextAlignmentAndHelpTag) {
  StatusBar bar;
  bar.resize(800, 23);
  bar.RemoveAll();
  bar.AddPart(50);
  bar.AddPart(50);
  ASSERT_EQ(bar.PartCount(), 2);
  EXPECT_EQ(bar.PartRect(0), QRect(0, 0, 400, 23));
  EXPECT_EQ(bar.PartRect(1), QRect(400, 0, 400, 23));
  EXPECT_EQ(bar.PartAt(399), 0);
  EXPECT_EQ(bar.PartAt(400), 1);
  bar.SetText(QStringLiteral("left"), 0, StatusBar::AlignLeft);
  bar.SetText(QStringLiteral("right"), 1, StatusBar::AlignRight);
  bar.SetHelpTag(QStringLiteral("tip"), 0);
  EXPECT_EQ(bar.Text(1), QStringLiteral("right"));
  EXPECT_EQ(bar.TextAlignment(1), int(StatusBar::AlignRight));
  EXPECT_EQ(bar.HelpTag(0), QStringLiteral("tip"));
  bar.SetText(QStringLiteral("x"), 5, 0);  // no such part: nothing happens

  QSignalSpy clicked(&bar, &StatusBar::ClickedPart);
  QTest::mouseClick(&bar, Qt::LeftButton, {}, QPoint(600, 10));
  QTest::mouseClick(&bar, Qt::LeftButton, {}, QPoint(10, 10));
  ASSERT_EQ(clicked.size(), 2);
  EXPECT_EQ(clicked[0][0].toInt(), 1);
  EXPECT_EQ(clicked[1][0].toInt(), 0);
}

TEST(StatusBarTest, aLeftPartShowsItsLinkPieceApart) {
  StatusBar bar;
  bar.AddPart(50);
  bar.AddPart(50);
  bar.SetLink(QStringLiteral("Customize"), QStringLiteral("Customize"));
  bar.SetText(QStringLiteral("Count: 3 customize >"), 0, StatusBar::AlignLeft);
  EXPECT_TRUE(bar.HasLink(0));
  EXPECT_EQ(bar.PlainText(0), QStringLiteral("Count: 3"));
  bar.SetText(QStringLiteral("Count: 3 customize >"), 1, StatusBar::AlignRight);
  EXPECT_FALSE(bar.HasLink(1));  // only left-aligned parts have links
  bar.SetText(QStringLiteral("Customize >"), 0, StatusBar::AlignLeft);
  EXPECT_FALSE(bar.HasLink(0));  // the blank before the word belongs to the piece
}

// The register's footer beside its cleared balance: a bar as wide as both texts (each its
// advance in whole pixels, rounded up, the insets of 4 either side, the link 4 after the rest)
// reads both whole, whatever fraction of a pixel the texts' widths end in; ten pixels short, the
// blanks before the count give way and both still read whole; ten pixels short of both texts
// without their outer blanks, the longer one gives way and ends in "…" while the balance stays
// whole.
TEST(StatusBarTest, aBarAsWideAsItsTextsReadsThemWholeAndANarrowerOneEndsTheLongerInAnEllipsis) {
  StatusBar bar;
  bar.AddPart(50);
  bar.AddPart(50);
  bar.SetLink(QStringLiteral("Customize"), QStringLiteral("Customize"));
  QFont font = bar.font();
  font.setPixelSize(bar.TextSize());
  const QFontMetricsF m(font);
  const auto whole = [&](const QString& text) { return int(std::ceil(m.horizontalAdvance(text))); };
  const QString link = QStringLiteral(" Customize >");
  const QString right = QStringLiteral("✅ Cleared Balance: $12,345.67      ");
  for (const int count : {0, 1, 7, 42, 320, 1999, 12345, 100000}) {
    const QString plain =
        QStringLiteral("      ⓘ Transaction Count: %1 • Date Range: All Transactions").arg(count);
    SCOPED_TRACE(plain.toStdString());
    bar.SetText(plain + link, 0, StatusBar::AlignLeft);
    bar.SetText(right, 1, StatusBar::AlignRight);
    const int needed = whole(plain) + 4 + whole(link) + 8 + whole(right) + 8;
    bar.resize(needed, 23);
    EXPECT_EQ(bar.ShownText(0), plain + link);
    EXPECT_EQ(bar.ShownText(1), right);
    bar.resize(needed - 10, 23);
    EXPECT_EQ(bar.ShownText(0).trimmed(), (plain + link).trimmed());
    EXPECT_EQ(bar.ShownText(1), right);
    const int letters = needed - whole(plain) + whole(plain.mid(6)) - whole(right) +
                        whole(right.left(right.size() - 6));
    bar.resize(letters - 10, 23);
    EXPECT_TRUE(bar.ShownText(0).endsWith(QStringLiteral("…") + link))
        << bar.ShownText(0).toStdString();
    EXPECT_EQ(bar.ShownText(1).trimmed(), right.trimmed());
  }
}

// A text cut with "…" is whole in its tooltip, before the help tag; a text shown whole leaves
// the tooltip to the tag.
TEST(StatusBarTest, aCutTextIsWholeInItsTooltip) {
  StatusBar bar;
  bar.AddPart(50);
  bar.AddPart(50);
  const QString text = QStringLiteral(
      "Checking: the statement to 31 Jan 2027 is reconciled; 4 "
      "transactions marked reconciled.");
  bar.SetText(text, 0, StatusBar::AlignLeft);
  bar.SetText(QStringLiteral("Cleared balance: $ 2,340.70"), 1, StatusBar::AlignRight);
  bar.resize(2000, 23);
  EXPECT_EQ(bar.ToolTipText(0), QString());
  bar.SetHelpTag(QStringLiteral("What was done last"), 0);
  EXPECT_EQ(bar.ToolTipText(0), QStringLiteral("What was done last"));
  bar.resize(400, 23);
  ASSERT_TRUE(bar.ShownText(0).endsWith(QStringLiteral("…")));
  EXPECT_EQ(bar.ToolTipText(0), text + QStringLiteral("\n\nWhat was done last"));
  bar.SetHelpTag(QString(), 0);
  EXPECT_EQ(bar.ToolTipText(0), text);
}

TEST(WindowSplitterTest, theHandleLiesAlongThePanesEdgeAsWideAsThePlatformsHandle) {
  const struct {
    QRect before;
    int platform;
    QRect handle;
  } cases[] = {{QRect(0, 43, 220, 723), 4, QRect(220, 0, 4, 766)},
               {QRect(10, 43, 300, 723), 6, QRect(310, 0, 6, 766)},
               {QRect(0, 43, 220, 723), 0, QRect(220, 0, 1, 766)}};
  for (const auto& c : cases)
    EXPECT_EQ(WindowSplitter::HandleBeside(c.before, 0, 766, c.platform), c.handle) << c.platform;
}

TEST(WindowSplitterTest, dragsKeepTheMinimumAreasAndMoveTheControlsOnBothSides) {
  QWidget window;
  window.resize(1000, 600);
  auto* layout = new AnchorLayout(&window, QSize(1000, 600));
  auto* left = new QWidget;
  auto* right = new QWidget;
  auto* splitter = new WindowSplitter;
  layout->Place(left, QRect(0, 0, 220, 600), AnchorLTB);
  layout->Place(right, QRect(220, 0, 780, 600), AnchorAll);
  layout->Place(splitter, QRect(223, 0, 7, 600), AnchorLTB);
  splitter->MinBeforeArea = 110;
  splitter->MinAfterArea = 200;
  splitter->AddControl(left, true);
  splitter->AddControl(right, false);
  window.show();
  QSignalSpy moved(splitter, &WindowSplitter::SplitterMoved);

  QTest::mousePress(splitter, Qt::LeftButton, {}, QPoint(3, 100));
  QTest::mouseMove(splitter, QPoint(3 + 100, 100));
  EXPECT_EQ(splitter->Position(), 323);
  EXPECT_EQ(left->width(), 320);
  EXPECT_EQ(right->geometry().left(), 320);
  EXPECT_EQ(right->geometry().right(), 999);
  QTest::mouseMove(splitter, QPoint(3 - 500, 100));
  EXPECT_EQ(splitter->Position(), 110);
  QTest::mouseMove(splitter, QPoint(3 + 2000, 100));
  EXPECT_EQ(splitter->Position(), 1000 - 200 - 7);
  QTest::mouseRelease(splitter, Qt::LeftButton, {}, QPoint(3, 100));
  EXPECT_GE(moved.size(), 3);

  // The controls keep the new boundary when the window is resized later.
  window.resize(1200, 600);
  QCoreApplication::processEvents();
  EXPECT_EQ(splitter->Position(), 793);
  EXPECT_EQ(right->geometry().left(), 790);
  EXPECT_EQ(right->geometry().right(), 1199);
  splitter->Position(223);
  EXPECT_EQ(left->width(), 220);
}

TEST(WindowSplitterTest, aMoveInAParentTooNarrowForTheStretchedControlKeepsItsEdgeAtTheBar) {
  // A calendar stretched with its parent, the bar and a list on the right of it, as on a page
  // that its window narrows while it is hidden.
  QWidget window;
  window.resize(1000, 600);
  auto* layout = new AnchorLayout(&window, QSize(1000, 600));
  auto* stretched = new QWidget;
  auto* list = new QWidget;
  auto* splitter = new WindowSplitter;
  layout->Place(stretched, QRect(0, 0, 400, 600), AnchorAll);
  layout->Place(splitter, QRect(400, 0, 20, 600), AnchorTop | AnchorRight | AnchorBottom);
  layout->Place(list, QRect(420, 0, 580, 600), AnchorTop | AnchorRight | AnchorBottom);
  splitter->MinBeforeArea = splitter->MinAfterArea = 0;
  splitter->AddControl(stretched, true);
  splitter->AddControl(list, false);
  window.show();
  // 700 narrower: the stretched control is 300 short of nothing and cut to 0, the bar at -300.
  window.resize(300, 600);
  QCoreApplication::processEvents();
  ASSERT_EQ(stretched->width(), 0);
  splitter->Position(100);
  EXPECT_EQ(splitter->Position(), 100);
  EXPECT_EQ(stretched->geometry(), QRect(0, 0, 100, 600));
  EXPECT_EQ(list->geometry().left(), 120);
  // Grown back, the edges beside the bar stay at it: the bar moved 400 from its design.
  window.resize(1000, 600);
  QCoreApplication::processEvents();
  EXPECT_EQ(splitter->Position(), 800);
  EXPECT_EQ(stretched->geometry(), QRect(0, 0, 800, 600));
  EXPECT_EQ(list->geometry(), QRect(820, 0, 180, 600));
}

TEST(SegmentedButtonTest, momentarySegmentsRaisePressedAndStayUnselected) {
  SegmentedButton button;
  button.resize(37, 24);
  button.SelectionStyle = SegmentedButton::SelectNone;
  button.AddSegment({QStringLiteral("❮"), {}, 18});
  button.AddSegment({QStringLiteral("❯"), {}, 18});
  button.ResizeSegmentsToFit();
  EXPECT_EQ(button.GetSegment(0).Width + button.GetSegment(1).Width, 37);
  button.show();
  QSignalSpy pressed(&button, &SegmentedButton::Pressed);
  QTest::mouseClick(&button, Qt::LeftButton, {}, QPoint(30, 10));
  QTest::mouseClick(&button, Qt::LeftButton, {}, QPoint(5, 10));
  ASSERT_EQ(pressed.size(), 2);
  EXPECT_EQ(pressed[0][0].toInt(), 1);
  EXPECT_EQ(pressed[1][0].toInt(), 0);
  EXPECT_FALSE(button.GetSegment(0).Selected);
  EXPECT_FALSE(button.GetSegment(1).Selected);
  button.SelectionStyle = SegmentedButton::SelectOne;
  button.Press(1);
  EXPECT_TRUE(button.GetSegment(1).Selected);
}

TEST(BadgeTest, thePictureShowsTheBandTheMarkedTabAndTheCircle) {
  Badge badge;
  badge.resize(20, 20);
  bool dark = false;
  badge.IsDarkAppearance = [&] { return dark; };
  badge.Value(3);
  QImage picture = badge.Picture();
  ASSERT_EQ(picture.size(), QSize(60, 60));
  EXPECT_EQ(picture.pixelColor(1, 1), Badge::BandColor(false));
  EXPECT_EQ(picture.pixelColor(1, 58), Badge::BandColor(false));
  EXPECT_EQ(picture.pixelColor(30, 3), Badge::CircleColor());
  badge.Active(true);
  picture = badge.Picture();
  EXPECT_EQ(picture.pixelColor(1, 58), Badge::ActiveColor());
  dark = true;
  badge.Active(false);
  picture = badge.Picture();
  EXPECT_EQ(picture.pixelColor(1, 1), QColor(0x1B1B1B));
  EXPECT_EQ(picture.pixelColor(1, 58), QColor(0x1B1B1B));
}

}  // namespace
