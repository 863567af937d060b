// A new inline entry beside a register's rows: the list keeps room for its strip, so scrolling
// to the end shows the last row just above it, and its date field holds the locale's widest
// date whole. Over the lists of four window sizes, two locales, a short list and a long one.
#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>
#include <optional>

#include "transactions/InlineForm.h"
#include "ui/controls/CustomDateControl.h"
#include "ui/controls/CustomListBox.h"

using namespace Transactions;

namespace {

// Whether the line edit shows all of its text: the cursor at the end, the first character still
// at the left edge (a text scrolled to its end starts left of the edge, cut there).
bool showsWhole(QLineEdit& edit) {
  edit.setCursorPosition(int(edit.text().size()));
  const QRect inside = edit.contentsRect();
  const int left = edit.cursorPositionAt(QPoint(inside.left() + 3, edit.height() / 2));
  const int right = edit.cursorPositionAt(QPoint(inside.right() - 1, edit.height() / 2));
  return left == 0 && right == edit.text().size();
}

// The widest date a person types in the locale, as they type it.
QString widestTyped(const QLocale& locale) {
  return locale.toString(QDate(2026, 12, 28), DateFieldRules::numericDateFormat(
                                                  locale.dateFormat(QLocale::ShortFormat)));
}

struct Size {
  const char* name;
  int listWidth, listHeight;  // the register list's, in a main window of that size
};
// Measured on the main window's register page under the window manager.
constexpr Size kSizes[] = {{"820x600", 536, 390},
                           {"1024x700", 740, 490},
                           {"1366x768", 1082, 558},
                           {"maximized on 1366x768", 1082, 612}};

TEST(InlineEntryRoom, aNewEntryLeavesEveryRowReachableAndItsDateWhole) {
  const QLocale before;
  for (const char* localeName : {"en_US", "de_DE"}) {
    const QLocale locale{QString::fromLatin1(localeName)};
    QLocale::setDefault(locale);
    for (const Size& size : kSizes) {
      for (const int rows : {3, 159}) {
        SCOPED_TRACE(std::string(localeName) + " " + size.name + " " + std::to_string(rows) +
                     " rows");
        CustomListBox list;
        list.HasHeader(true);
        list.ColumnCount(10);
        list.DefaultRowHeight(30);
        // The register's date column as wide as its widest date in the list's font.
        const QString widest = widestTyped(locale);
        const int dateColumn = QFontMetrics(list.font()).horizontalAdvance(widest) + 12;
        list.ColumnWidths(QString::number(dateColumn) +
                          QStringLiteral(",60,*,90,90,80,40,60,90,30"));
        for (int r = 0; r < rows; ++r) list.AddRow(widest);
        list.resize(size.listWidth, size.listHeight);
        list.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
        QWidget host(&list);
        host.setGeometry(0, 0, 10, 10);
        // The entry's date in the list's font at its rows' size, as the entry draws it.
        CustomDateControl date;
        date.setFont(InlineFieldFont(list.listFont(), 12));

        // The opener's row for a new entry in ascending order: the last.
        const InlineStrip strip = StripFor(true, 0, false);
        InlineLayoutResult r = LayoutOverList(list, host, rows - 1, strip, date.LeastWidth());
        ASSERT_FALSE(r.deferred);
        // At once, before any scroll of the user's: the last row in sight just above the strip.
        QCoreApplication::processEvents();
        {
          const QRect last = list.visualRect(list.model()->index(rows - 1, 0));
          EXPECT_TRUE(list.viewport()->rect().contains(last.adjusted(0, 0, -1, -1)))
              << "the last row is out of sight as the entry opens";
          EXPECT_LE(list.viewport()->mapTo(&list, last.bottomLeft()).y() + 1, r.frame.top())
              << "the strip covers the last row as the entry opens";
          // The rule's scroll is the list's own end, where the wheel stops.
          EXPECT_EQ(list.verticalScrollBar()->value(), list.verticalScrollBar()->maximum());
        }
        // Scrolled to the end, as by the wheel or the scroll bar.
        list.verticalScrollBar()->setValue(list.verticalScrollBar()->maximum());
        QCoreApplication::processEvents();
        r = LayoutOverList(list, host, rows - 1, strip, date.LeastWidth());
        const QRect last = list.visualRect(list.model()->index(rows - 1, 0))
                               .translated(list.viewport()->mapTo(&list, QPoint(0, 0)));
        EXPECT_TRUE(list.viewport()->rect().contains(
            list.visualRect(list.model()->index(rows - 1, 0)).adjusted(0, 0, -1, -1)))
            << "the last row is out of sight";
        EXPECT_LE(last.bottom() + 1, r.frame.top()) << "the strip covers the last row";
        EXPECT_LE(r.frame.bottom(), list.height() - 1) << "the strip runs past the list";
        // In descending order the strip stands before the first row, the header over both.
        const InlineStrip before = StripFor(true, 0, true);
        // Given up by the entry before, as its window closes; the list left at its end.
        list.RowsRoom(0, 0);
        list.verticalScrollBar()->setValue(list.verticalScrollBar()->maximum());
        QCoreApplication::processEvents();
        const InlineLayoutResult top = LayoutOverList(list, host, 0, before, date.LeastWidth());
        QCoreApplication::processEvents();
        const QRect first = list.visualRect(list.model()->index(0, 0))
                                .translated(list.viewport()->mapTo(&list, QPoint(0, 0)));
        EXPECT_GE(first.top(), top.frame.bottom() + 1) << "the strip covers the first row";
        EXPECT_EQ(list.header()->geometry().bottom() + 1, top.frame.top()) << "under the header";
        list.verticalScrollBar()->setValue(list.verticalScrollBar()->maximum());
        QCoreApplication::processEvents();
        EXPECT_TRUE(list.viewport()->rect().contains(
            list.visualRect(list.model()->index(rows - 1, 0)).adjusted(0, 0, -1, -1)))
            << "the last row is out of sight in descending order";
        // An edit keeps no room.
        LayoutOverList(list, host, 1, StripFor(false, 0, true), date.LeastWidth());
        EXPECT_EQ(list.RowsRoomAbove() + list.RowsRoomBelow(), 0);

        // The date field at its place's width, the date typed as a person types it, then Tab.
        QWidget form;
        date.setParent(&form);
        date.setDisplayFormat(
            DateFieldRules::numericDateFormat(locale.dateFormat(QLocale::ShortFormat)));
        date.setFixedSize(r.at(InlineField::Date).width, 23);
        date.move(2, 1);
        auto* next = new QLineEdit(&form);
        next->move(2, 40);
        form.resize(400, 80);
        form.show();
        QApplication::setActiveWindow(&form);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
        date.setFocus(Qt::TabFocusReason);
        QTest::keyClick(&date, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(QApplication::focusWidget(), widest);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), next);
        EXPECT_EQ(date.date(), QDate(2026, 12, 28));
        EXPECT_EQ(date.text(), widest);
        EXPECT_TRUE(showsWhole(*date.findChild<QLineEdit*>()))
            << date.text().toStdString() << " in " << date.width();
        date.setParent(nullptr);
      }
    }
  }
  QLocale::setDefault(before);
}

// The room itself: none while rows and strip fit together, the strip's height below the rows
// once they do not, above them for a list in descending order; none for an edit or a closed
// entry.
TEST(InlineEntryRoom, theListKeepsRoomOnlyWhereTheStripWouldCoverRows) {
  InlineListGeometry g;
  g.height = 400;
  g.border = true;
  g.rowHeight = 30;
  g.headerHeight = 20;
  // The rows' area: 400 - 20 - 2 = 378; the strip after a row 89 high.
  struct Case {
    const char* name;
    InlineStrip strip;
    int rows, hscroll;
    InlineRowsRoom room;
    bool closed = false;
  } cases[] = {
      {"short list", InlineStrip::AfterLastRow, 9, 0, {}},  // 270 + 89 = 359
      {"just fits", InlineStrip::AfterLastRow, 9, 19, {}},  // 359 of 359
      {"one point short", InlineStrip::AfterLastRow, 9, 20, {0, 89}},
      {"long list", InlineStrip::AfterLastRow, 159, 15, {0, 89}},
      {"empty list", InlineStrip::AfterLastRow, 0, 0, {}},
      {"descending", InlineStrip::BeforeFirstRow, 3, 0, {87, 0}},
      {"an edit", InlineStrip::OverRow, 159, 0, {}},
      // Closed, and laid out again as the columns it widened give their room back.
      {"closed after the last row", InlineStrip::AfterLastRow, 159, 15, {}, true},
      {"closed, descending", InlineStrip::BeforeFirstRow, 3, 0, {}, true},
  };
  for (const Case& c : cases) {
    InlineListGeometry l = g;
    l.strip = c.strip;
    l.rowCount = c.rows;
    l.horizontalScrollbarHeight = c.hscroll;
    l.entryClosed = c.closed;
    EXPECT_EQ(InlineRowsRoomFor(l), c.room) << c.name;
  }
  EXPECT_EQ(StripFor(false, 0, true), InlineStrip::OverRow);
  EXPECT_EQ(StripFor(true, 0, true), InlineStrip::BeforeFirstRow);
  EXPECT_EQ(StripFor(true, -1, true), InlineStrip::AfterLastRow);
  EXPECT_EQ(StripFor(true, 2, false), InlineStrip::AfterLastRow);
}

// Where the rows stand as a new entry opens, whatever the user scrolled to before: a strip
// after the last row has the list at its end, so the rows it would cover stand just above it;
// one before the first row has the list at its start; an edit leaves the scroll as it is.
TEST(InlineEntryRoom, aNewEntryOpensWithTheRowsBesideItInSight) {
  InlineListGeometry g;
  g.border = true;
  g.rowHeight = 30;
  g.headerHeight = 20;
  g.scrollOffset = 120;  // where the user left the list
  struct Case {
    const char* name;
    InlineStrip strip;
    int height, rows, hscroll;
    std::optional<int> scroll;
    bool wholeRows = false;
  } cases[] = {
      // The rows' area 400 - 20 - 2 = 378, less the strip's room of 89: 289 in sight;
      // 159 × 30 = 4770: the end at 4770 - 289 = 4481.
      {"long list", InlineStrip::AfterLastRow, 400, 159, 0, 4481},
      // 378 - 15 = 363, less 89: 274; 4770 - 274 = 4496.
      // The register scrolls by whole rows: 4481 up to 150 rows, 4500.
      {"long list, by whole rows", InlineStrip::AfterLastRow, 400, 159, 0, 4500, true},
      {"short list, by whole rows", InlineStrip::AfterLastRow, 400, 9, 0, 0, true},
      {"long list, scrolled sideways", InlineStrip::AfterLastRow, 400, 159, 15, 4496},
      // 10 × 30 + 89 = 389 > 378: room of 89, 300 - 289 = 11.
      {"one row more than fits beside the strip", InlineStrip::AfterLastRow, 400, 10, 0, 11},
      // 9 × 30 + 89 = 359 <= 378: no room, nothing to scroll.
      {"short list", InlineStrip::AfterLastRow, 400, 9, 0, 0},
      {"empty list", InlineStrip::AfterLastRow, 400, 0, 0, 0},
      // A taller list: 600 - 22 = 578, less 89: 489; 4770 - 489 = 4281.
      {"long list, taller window", InlineStrip::AfterLastRow, 600, 159, 0, 4281},
      {"newest first, long list", InlineStrip::BeforeFirstRow, 400, 159, 0, 0},
      {"newest first, short list", InlineStrip::BeforeFirstRow, 400, 3, 0, 0},
      {"an edit", InlineStrip::OverRow, 400, 159, 0, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    InlineListGeometry l = g;
    l.strip = c.strip;
    l.height = c.height;
    l.rowCount = c.rows;
    l.horizontalScrollbarHeight = c.hscroll;
    l.wholeRows = c.wholeRows;
    const InlineRowsRoom room = InlineRowsRoomFor(l);
    l.roomAbove = room.above;
    l.roomBelow = room.below;
    EXPECT_EQ(InlineEntryScroll(l), c.scroll);
  }
}

// The widest date of a locale's format in a font whose digits differ in width.
TEST(InlineEntryRoom, theWidestDateTakesEachSectionsWidestValue) {
  QFont font = QApplication::font();
  font.setPointSize(kInlineDatePointSize);
  const QFontMetrics m(font);
  for (const char* format : {"M/d/yyyy", "dd.MM.yyyy", "yyyy-MM-dd", "d/M/yy"}) {
    const QString widest = WidestDateText(QString::fromLatin1(format), m);
    int most = 0;
    for (QDate d(2026, 1, 1); d.year() == 2026; d = d.addDays(1))
      most = std::max(most,
                      m.horizontalAdvance(QLocale::c().toString(d, QString::fromLatin1(format))));
    EXPECT_GE(m.horizontalAdvance(widest), most) << format;
    EXPECT_EQ(widest.size(),
              QLocale::c().toString(QDate(2026, 12, 28), QString::fromLatin1(format)).size())
        << format;
  }
}

}  // namespace
