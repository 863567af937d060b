// CustomListBox: row backgrounds, grid lines, selection colours, check-box toggling with the
// space bar, type-ahead search, scroll and size notifications and the Edit menu relay.
#include "ui/controls/CustomListBox.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QHeaderView>
#include <QPalette>
#include <QSet>
#include <algorithm>
#include <cmath>

#include "platform/listbox/KeyText.h"
#include "platform/services/Clock.h"
#include "ui/AppShell.h"
#include "ui/FontAdvances.h"
#include "ui/ThemeColours.h"

namespace {

QColor systemTextColor() { return QGuiApplication::palette().color(QPalette::Text); }

}  // namespace

CustomListBox::CustomListBox(QWidget* parent) : Platform::ListBox(parent) {
  TimerSearch = new QTimer(this);
  TimerSearch->setSingleShot(true);
  TimerSearch->setInterval(kTypeAheadMs);
  TimerSearch->setTimerType(Qt::PreciseTimer);
  connect(TimerSearch, &QTimer::timeout, this, [this] {
    // A timer may fire a little early; the burst lasts its full time by the clock.
    const qint64 left = kTypeAheadMs - mSearchClock.elapsed();
    if (mSearchClock.isValid() && left > 0) {
      TimerSearch->start(int(left));
      return;
    }
    TimerAction(TimerSearch);
  });
}

// ---- Active state and colours ----

void CustomListBox::IsActive(bool active) {
  if (!IgnoreLostFocus) return;
  mIsActive = active;
  InvalidateCell(-1, -1);
  if (active)
    Event_Activated();
  else
    Event_Deactivated();
}

QColor CustomListBox::GetHighlightColor2() const {
  return mIsActive ? OSTheme::GetHighlightColor() : OSTheme::GetHighlightInactiveColor();
}

QColor CustomListBox::GetHighlightTextColor2() const {
  return mIsActive ? OSTheme::GetHighlightTextColor() : OSTheme::GetHighlightInactiveTextColor();
}

// ---- Measuring ----

int CustomListBox::HeaderHeight() const { return Platform::ListBox::HeaderHeight(); }

int CustomListBox::HorizontalScrollbarHeight() const {
  qint64 total = 0;
  for (int column = 0; column < ColumnCount(); ++column) total += ColumnWidthActual(column);
  return total > width() ? int(mScrollbarSize) : 0;
}

int CustomListBox::VerticalScrollbarWidth() const {
  const qint64 rowsHeight = qint64(RowHeight()) * RowCount() + mRoomAbove + mRoomBelow;
  return height() - HeaderHeight() < rowsHeight ? int(mScrollbarSize) : 0;
}

int CustomListBox::RowsOnScreen() const {
  const int rowHeight = RowHeight();
  if (rowHeight <= 0) return 0;
  return std::max(
             0, height() - HeaderHeight() - HorizontalScrollbarHeight() - mRoomAbove - mRoomBelow) /
         rowHeight;
}

void CustomListBox::RowsRoom(int above, int below) {
  above = std::max(0, above);
  below = std::max(0, below);
  if (above == mRoomAbove && below == mRoomBelow) return;
  mRoomAbove = above;
  mRoomBelow = below;
  // The tree view lays out the header's margin afresh, then the room joins it.
  updateGeometries();
  viewport()->update();
  update();
}

void CustomListBox::updateGeometries() {
  Platform::ListBox::updateGeometries();
  applyRowsRoom();
}

void CustomListBox::applyRowsRoom() {
  if (mRoomAbove == 0 && mRoomBelow == 0) return;
  QHeaderView* h = header();
  int headerHeight = 0;
  if (h && !h->isHidden())
    headerHeight =
        std::min(std::max(h->minimumHeight(), h->sizeHint().height()), h->maximumHeight());
  const QMargins room(0, headerHeight + mRoomAbove, 0, mRoomBelow);
  if (viewportMargins() != room) setViewportMargins(room);
  if (h) {
    // Still over the room above, where the tree view would put it over the rows.
    const QRect rows = viewport()->geometry();
    h->setGeometry(rows.left(), rows.top() - mRoomAbove - headerHeight, rows.width(), headerHeight);
  }
}

int CustomListBox::SmartColumnWidth(int column, int textSize) const {
  // Each distinct text is measured once: a long list repeats a few names many times.
  QSet<QString> texts;
  for (int row = 0; row < RowCount(); ++row) texts.insert(CellRef(row, column));
  return SmartColumnWidthOf(column, textSize, texts);
}

int CustomListBox::SmartColumnWidthOf(int column, int textSize, const QSet<QString>& texts) const {
  int result = -1;
  QFont font = listFont();
  if (HasCustomTextSize && CustomTextSize > 0) font.setPointSize(int(CustomTextSize));
  if (textSize > 0) font.setPointSize(textSize);
  const auto measure = [](const QFont& f, const QString& text) {
    return int(std::trunc(QFontMetricsF(f).horizontalAdvance(text)));
  };
  if (HasHeader()) {
    QFont bold = font;
    bold.setBold(true);
    result = measure(bold, Heading(column) + QLatin1String("AA"));
    if (column == SortedColumn()) result += 16;
  }
  if (RowCount() == 0) return result;
  const QFontMetricsF metrics(font);
  const qreal suffix = metrics.horizontalAdvance(QStringLiteral("A"));
  // Where every digit is as wide as "0" (the tabular figures of list fonts), texts that differ
  // in their digits alone are as wide: a column of amounts is measured once per shape.
  const bool tabular = UI::LengthBoundsOf(font).digitsAsWide;
  QSet<QString> measured;
  for (const QString& text : texts) {
    QString shape;
    if (tabular) {
      for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar ch = text.at(i);
        if (ch.unicode() >= '1' && ch.unicode() <= '9') {
          if (shape.isNull()) shape = text;
          shape[i] = QLatin1Char('0');
        }
      }
    }
    const QString& key = shape.isNull() ? text : shape;
    if (measured.contains(key)) continue;
    measured.insert(key);
    // The text and the suffix measured apart: the same width but for kerning across them, and
    // no new string per row.
    const int cellWidth = int(std::trunc(metrics.horizontalAdvance(key) + suffix));
    result = std::max(result, cellWidth);
  }
  return result;
}

qint64 CustomListBox::Ticks() { return Platform::Clock::now().toMSecsSinceEpoch() * 60 / 1000; }

bool CustomListBox::WasDoubleClick() {
  const qint64 now = Ticks();
  const qint64 elapsed = now - mLastClickTicks;
  // A clock set back also begins a new series, rather than making every click a double one.
  if (elapsed > 30 || elapsed < 0) {
    mLastClickTicks = now;
    return false;
  }
  return true;
}

// ---- Open and focus ----

void CustomListBox::Event_Open() {
  // The timer exists from construction on (so keys before the first show are safe); open
  // leaves it off.
  TimerSearch->stop();
  if (!AutoHideScrollbars()) {
    // With the scroll bar always shown, a single "*" column is the list's width less the bar.
    const int count = ColumnCount();
    const QString widths = ColumnWidths();
    // A list filled before its first show keeps its sort column through the measurement.
    const int sorted = SortedColumn();
    ColumnCount(1);
    ColumnWidths(QStringLiteral("*"));
    mScrollbarSize = width() - ColumnWidthActual(0) + (HasBorder() ? 2 : 0);
    ColumnCount(count);
    ColumnWidths(widths);
    if (sorted >= 0 && sorted < count) SortedColumn(sorted);
  }
  CustomHighlightColor = OSTheme::GetHighlightColor();
  CustomHighlightTextColor = OSTheme::GetHighlightTextColor();
  if (UI::shell().IsBlackMode()) CustomHighlightColor = QColor(0x9A, 0xC3, 0x2D);
  Platform::ListBox::Event_Open();
}

void CustomListBox::Event_GotFocus() {
  mIsActive = true;
  Platform::ListBox::Event_GotFocus();
}

void CustomListBox::Event_LostFocus() {
  if (!IgnoreLostFocus) mIsActive = false;
  Platform::ListBox::Event_LostFocus();
}

// ---- Painting ----

bool CustomListBox::firstColumnHighlightOnly() const {
  return Hierarchical() && !HierarchicalFullRowHighlight;
}

void CustomListBox::trackPaint(int column) {
  // Raised after the paint, so that a handler may hide, move or resize things freely.
  const auto raiseLater = [this](auto event) {
    QMetaObject::invokeMethod(this, event, Qt::QueuedConnection);
  };
  const qint64 scroll = ScrollPosition();
  if (scroll != mOldScrollPosition) {
    mOldScrollPosition = scroll;
    raiseLater([this] { Event_Scrolled(); });
  }
  if (width() != mOldWidth || height() != mOldHeight) {
    const bool first = mOldWidth == -1 || mOldHeight == -1;
    mOldWidth = width();
    mOldHeight = height();
    if (!first) raiseLater([this] { Event_Resized(); });
  }
  if (column >= 0 && column < kTrackedColumns && column < ColumnCount()) {
    const qint64 actual = ColumnWidthActual(column);
    if (actual != mColumnWidths[column]) {
      if (mColumnWidths[column] != 0) raiseLater([this, column] { Event_HeaderResized(column); });
      mColumnWidths[column] = actual;
    }
  }
}

void CustomListBox::paintEvent(QPaintEvent* event) {
  // Every column shown is tracked at each paint, those scrolled out of sight too: the list
  // draws only the cells in sight.
  trackPaint(-1);
  for (int column = 0; column < ColumnCount() && column < kTrackedColumns; ++column)
    if (!header()->isSectionHidden(column) && header()->sectionSize(column) > 0)
      trackPaint(column);
  Platform::ListBox::paintEvent(event);
}

bool CustomListBox::Event_CellBackgroundPaint(Platform::CellGraphics& g, int row, int column) {
  if (HasCustomBgColor || HasCustomInactiveBgColor) {
    QColor color = row % 2 == 0 ? CustomBgColor : CustomBgColor2;
    if (HasCustomInactiveBgColor && !mIsActive) color = CustomInactiveBgColor;
    g.ForeColor(color);
    g.FillRect(0, 0, g.Width(), g.Height());
  }
  if (Platform::ListBox::Event_CellBackgroundPaint(g, row, column)) return true;
  const bool selected = Selected(row);
  if (selected && !firstColumnHighlightOnly()) {
    g.ForeColor(GetHighlightColor2());
    g.FillRect(0, 0, g.Width(), g.Height());
  }
  if (HasCustomVerticalGridLines || HasCustomHorizontalGridLines) {
    g.ForeColor(CustomGridLineColor);
    // Lines one or two points thick: the rectangle's outline is the whole rectangle, filled
    // at once rather than side by side.
    if (HasCustomVerticalGridLines) g.FillRect(g.Width() - 1, 0, 2, g.Height());
    if (HasCustomHorizontalGridLines) g.FillRect(0, g.Height() - 1, g.Width(), 1);
  }
  // True for a selected row, so the list never draws its own selection over it.
  return selected;
}

void CustomListBox::beginCellTextPaint(Platform::CellGraphics& g) {
  g.ForeColor(HasCustomTextColor ? CustomTextColor : systemTextColor());
  if (HasCustomTextSize) g.TextSize(int(CustomTextSize));
}

bool CustomListBox::finishCellTextPaint(Platform::CellGraphics& g, int row, int column, int x,
                                        int) {
  if (!Selected(row)) return false;
  if (firstColumnHighlightOnly()) {
    if (column == 0) {
      g.ForeColor(GetHighlightColor2());
      g.FillRect(x, 0, g.StringWidth(Cell(row, column)), g.Height());
      g.ForeColor(GetHighlightTextColor2());
    }
    return false;
  }
  g.ForeColor(GetHighlightTextColor2());
  return false;
}

bool CustomListBox::Event_CellTextPaint(Platform::CellGraphics& g, int row, int column, int x,
                                        int y) {
  beginCellTextPaint(g);
  if (Platform::ListBox::Event_CellTextPaint(g, row, column, x, y)) return true;
  return finishCellTextPaint(g, row, column, x, y);
}

// ---- Keys, wheel and type-ahead ----

bool CustomListBox::Event_KeyDown(const QString& key) {
  if (Platform::ListBox::Event_KeyDown(key)) return true;
  const int row = ListIndex();
  if (row >= 0 && theSearchable.isEmpty() && key == QLatin1String(" ")) {
    for (int column = 0; column < ColumnCount(); ++column) {
      if (CellType(row, column) == TypeCheckBox) {
        CellCheck(row, column, !CellCheck(row, column));
        Event_CellAction(row, column);
        break;
      }
    }
    return true;  // the space is consumed, also without a check box
  }
  if (Platform::keyCode(key) <= 31) return false;
  // The burst runs from its first key and is not extended by later ones. The clock decides
  // when it is over, also while the timer's event waits behind other work.
  const bool over = mSearchClock.isValid() && mSearchClock.elapsed() >= kTypeAheadMs;
  if (over) theSearchable.clear();
  if (theSearchable.isEmpty() || !TimerSearch->isActive()) {
    mSearchClock.start();
    TimerSearch->start(kTypeAheadMs);
  }
  theSearchable += key;
  return getAlpha(theSearchable);
}

void CustomListBox::TimerAction(QTimer*) {
  theSearchable.clear();
  mSearchClock.invalidate();
}

bool CustomListBox::getAlpha(const QString& typed) {
  const int column = SortedColumn();
  for (int row = 0; row < RowCount(); ++row) {
    const QString text = Cell(row, column);
    if (QStringView(text).left(typed.size()).compare(typed, Qt::CaseInsensitive) == 0) {
      ListIndex(row);
      ScrollPosition(row);
      return true;
    }
  }
  return false;
}

bool CustomListBox::Event_MouseWheel(int x, int y, int deltaX, int deltaY) {
  const qint64 scroll = ScrollPosition();
  if (scroll != mOldScrollPosition) {
    mOldScrollPosition = scroll;
    Event_Scrolled();
  }
  return Platform::ListBox::Event_MouseWheel(x, y, deltaX, deltaY);
}

// ---- Edit menu ----

bool CustomListBox::HandleMenuCommand(const QString& command) {
  const auto is = [&](const char* name) {
    return command.compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
  };
  if (is("EditClear")) {
    Event_EditClear();
    return true;
  }
  if (is("EditCopy")) {
    Event_EditCopy();
    return true;
  }
  if (is("EditPaste")) {
    Event_EditPaste();
    return true;
  }
  if (is("EditSelectAll")) {
    Event_EditSelectAll();
    return true;
  }
  return Platform::ListBox::HandleMenuCommand(command);
}

// ---- The class's own events ----

void CustomListBox::Event_Activated() {
  if (onActivated) onActivated();
}
void CustomListBox::Event_Deactivated() {
  if (onDeactivated) onDeactivated();
}
void CustomListBox::Event_EditClear() {
  if (onEditClear) onEditClear();
}
void CustomListBox::Event_EditCopy() {
  if (onEditCopy) onEditCopy();
}
void CustomListBox::Event_EditPaste() {
  if (onEditPaste) onEditPaste();
}
void CustomListBox::Event_EditSelectAll() {
  if (onEditSelectAll) onEditSelectAll();
}
void CustomListBox::Event_HeaderResized(int column) {
  if (onHeaderResized) onHeaderResized(column);
}
void CustomListBox::Event_Resized() {
  if (onResized) onResized();
}
void CustomListBox::Event_Scrolled() {
  if (onScrolled) onScrolled();
}
