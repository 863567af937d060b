// CustomListBox: the base of every multi-column list of the application. On top of the list
// box it paints alternating row backgrounds, its own grid lines, text colour and size, and a
// selection in the system's colours that turns to the inactive colours when the list loses
// the focus; it toggles a row's first check box with the space bar, searches the sorted column
// as the user types, reports scrolling and resizing, and passes the Edit menu on as events.
//
// Measuring: SmartColumnWidth fits a column to its heading and texts; HeaderHeight, the scroll
// bars' sizes and RowsOnScreen let an owner's mouse handler leave clicks on the scroll bars to
// the list; WasDoubleClick tells a mouse-down that follows another within half a second.
//
// Events follow the list box's scheme (platform/listbox/ListBox.h): a virtual Event_Name that
// subclasses override and an onName handler for the owner. The events this class adds are
// Activated, Deactivated, EditClear, EditCopy, EditPaste, EditSelectAll, HeaderResized, Resized
// and Scrolled. CellBackgroundPaint, CellTextPaint, KeyDown, MouseWheel, GotFocus, LostFocus and
// Open reach the owner at the point the class's own handling raises them. Scrolled, Resized and
// HeaderResized are noticed while cells paint and raised just after that paint.
//
// A subclass that colours cell text (the register list) overrides Event_CellTextPaint and runs
// beginCellTextPaint, its own colouring, the owner's event (ListBox::Event_CellTextPaint) and
// then finishCellTextPaint, so the base colours come first and the selection's last.
#pragma once

#include <QColor>
#include <QElapsedTimer>
#include <QSet>
#include <QString>
#include <QTimer>
#include <array>
#include <functional>

#include "platform/listbox/ListBox.h"

class CustomListBox : public Platform::ListBox {
  Q_OBJECT

 public:
  explicit CustomListBox(QWidget* parent = nullptr);

  // Set by the owner, usually in its Open handler. After changing them on a shown list, call
  // InvalidateCell(-1, -1).
  QColor CustomBgColor;
  QColor CustomBgColor2;
  QColor CustomGridLineColor;
  QColor CustomHighlightColor;
  QColor CustomHighlightTextColor;
  QColor CustomInactiveBgColor;
  QColor CustomTextColor;
  qint64 CustomTextSize = 0;
  bool HasCustomBgColor = false;
  bool HasCustomHorizontalGridLines = false;
  bool HasCustomInactiveBgColor = false;
  bool HasCustomTextColor = false;
  bool HasCustomTextSize = false;
  bool HasCustomVerticalGridLines = false;
  bool HierarchicalFullRowHighlight = false;
  bool IgnoreLostFocus = false;

  // Drawn as active (selection in the active colours). Setting it works only with
  // IgnoreLostFocus; it then repaints and raises Activated or Deactivated.
  bool IsActive() const { return mIsActive; }
  void IsActive(bool active);

  // State the class keeps (the columns' widths as last painted, sizes, scroll position, the
  // scroll bar's width measured at open, the type-ahead text and its timer).
  static constexpr int kTrackedColumns = 65;
  std::array<qint64, kTrackedColumns> mColumnWidths{};
  bool mIsActive = false;
  qint64 mLastClickTicks = 0;
  qint64 mOldHeight = -1;
  qint64 mOldWidth = -1;
  qint64 mOldScrollPosition = 0;
  qint64 mScrollbarSize = 0;
  QString theSearchable;
  QTimer* TimerSearch = nullptr;
  // How long a type-ahead burst lasts from its first key, measured by mSearchClock.
  static constexpr int kTypeAheadMs = 1250;
  QElapsedTimer mSearchClock;

  // ---- Measuring (sizes in pixels) ----
  // The header's height while the list has one, else 0.
  virtual int HeaderHeight() const;
  // The scroll bar's thickness when the columns are wider than the list, else 0.
  virtual int HorizontalScrollbarHeight() const;
  // How many whole rows fit below the header and above a horizontal scroll bar.
  virtual int RowsOnScreen() const;
  // The width that fits the column's heading (bold, plus "AA", plus 16 when it is the sorted
  // column) and every row's text in it (plus "A"), in the list's font at `textSize` points
  // (-1: the list's size, or CustomTextSize when set). -1 for a list with no header and no rows.
  virtual int SmartColumnWidth(int column, int textSize = -1) const;
  // The same for a column showing `texts` (distinct), for rows whose texts are the owner's.
  int SmartColumnWidthOf(int column, int textSize, const QSet<QString>& texts) const;
  // The scroll bar's thickness when the rows are taller than the space below the header.
  virtual int VerticalScrollbarWidth() const;
  // Room kept above and below the rows (an inline entry's strip lies there): the rows scroll in
  // what is left, so each of them can still be brought into sight beside it. 0, 0: none.
  void RowsRoom(int above, int below);
  int RowsRoomAbove() const { return mRoomAbove; }
  int RowsRoomBelow() const { return mRoomBelow; }
  // For each mouse-down: true within 30 ticks (1/60 s) of the click that began the series;
  // otherwise this click begins a new series.
  virtual bool WasDoubleClick();
  // The clock in ticks of 1/60 second.
  static qint64 Ticks();

  // Selects and scrolls to the top the first row whose sorted-column text begins with `typed`
  // (case ignored); false when none does.
  bool getAlpha(const QString& typed);
  QColor GetHighlightColor2() const;
  QColor GetHighlightTextColor2() const;
  // The type-ahead timer fired: the next key starts a new search.
  void TimerAction(QTimer* timer);

  // EditClear, EditCopy, EditPaste and EditSelectAll raise the event of that name and count as
  // handled, also when the owner does nothing with them.
  bool HandleMenuCommand(const QString& command) override;

  void Event_Open() override;
  void Event_GotFocus() override;
  void Event_LostFocus() override;
  bool Event_CellBackgroundPaint(Platform::CellGraphics& g, int row, int column) override;
  bool Event_CellTextPaint(Platform::CellGraphics& g, int row, int column, int x, int y) override;
  int PaintedTextSize() const override { return HasCustomTextSize ? int(CustomTextSize) : 0; }
  bool Event_KeyDown(const QString& key) override;
  bool Event_MouseWheel(int x, int y, int deltaX, int deltaY) override;

  virtual void Event_Activated();
  virtual void Event_Deactivated();
  virtual void Event_EditClear();
  virtual void Event_EditCopy();
  virtual void Event_EditPaste();
  virtual void Event_EditSelectAll();
  virtual void Event_HeaderResized(int column);
  virtual void Event_Resized();
  virtual void Event_Scrolled();

  std::function<void()> onActivated;
  std::function<void()> onDeactivated;
  std::function<void()> onEditClear;
  std::function<void()> onEditCopy;
  std::function<void()> onEditPaste;
  std::function<void()> onEditSelectAll;
  std::function<void(int column)> onHeaderResized;
  std::function<void()> onResized;
  std::function<void()> onScrolled;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void updateGeometries() override;
  // Text paint in two halves around the owner's event: the base colour and size first, then
  // (for selected rows) the highlight behind a hierarchical list's first column and the
  // highlighted text colour. finishCellTextPaint answers whether the text is drawn already.
  void beginCellTextPaint(Platform::CellGraphics& g);
  bool finishCellTextPaint(Platform::CellGraphics& g, int row, int column, int x, int y);

 private:
  // The rows' room as margins of the viewport, the header kept at the top.
  void applyRowsRoom();
  int mRoomAbove = 0, mRoomBelow = 0;
  void trackPaint(int column);
  bool firstColumnHighlightOnly() const;
};
