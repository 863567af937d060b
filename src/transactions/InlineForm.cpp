// Placing an entry form in the inline host.
#include "transactions/InlineForm.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QScrollBar>

#include "data/preferences/Preferences.h"
#include "ui/controls/ButtonBars.h"
#include "ui/controls/CustomListBox.h"
#include "ui/controls/WholeRowScroll.h"

namespace Transactions {

namespace {

// Strip, entryClosed and dateLeast stay at their defaults here, since the list knows none of them;
// LayoutOverList sets them again after a fresh read where they still matter.
InlineListGeometry geometryOf(const CustomListBox& list, const QWidget& host) {
  InlineListGeometry g;
  // The host is a child of the list's window; the list's place in it is its origin.
  const QWidget* hostParent = host.parentWidget();
  g.origin = hostParent ? list.mapTo(hostParent->window(), QPoint(0, 0)) : QPoint();
  // A host whose parent is a widget inside the window is placed in that parent's coordinates; with
  // the list itself as parent the origin is (0, 0).
  if (hostParent && hostParent != hostParent->window())
    g.origin = list.mapTo(hostParent, QPoint(0, 0));
  g.width = list.width();
  g.height = list.height();
  g.border = list.HasBorder();
  g.rowHeight = list.RowHeight();
  g.scrollPosition = list.ScrollPosition();
  g.scrollOffset = list.verticalScrollBar()->value();
  g.wholeRows = dynamic_cast<const WholeRowScroll::WholeRowBar*>(list.verticalScrollBar());
  g.rowCount = list.RowCount();
  g.roomAbove = list.RowsRoomAbove();
  g.roomBelow = list.RowsRoomBelow();
  g.headerHeight = list.HeaderHeight();
  g.horizontalScrollbarHeight = list.HorizontalScrollbarHeight();
  g.verticalScrollbarWidth = list.VerticalScrollbarWidth();
  g.rowsOnScreen = list.RowsOnScreen();
  for (int i = 0; i < list.ColumnCount(); ++i) {
    // Both lists grow together: LayoutInlineEditor uses the lefts only when there are as many as
    // widths.
    g.columnWidths.append(list.ColumnWidthActual(i));
    g.columnLefts.append(list.header()->sectionViewportPosition(i));
  }
  return g;
}

}  // namespace

namespace {
// Kept as a dynamic property, so a plain QWidget can be the host; one never marked reads as false,
// an open entry.
constexpr char kEntryClosed[] = "inlineEntryClosed";
}  // namespace

void MarkInlineEntryClosed(QWidget& host, bool closed) { host.setProperty(kEntryClosed, closed); }

// An unsorted list (column below 0) counts as ascending, whatever the descending flag says.
InlineStrip StripFor(bool newEntry, int sortedColumn, bool sortedDescending) {
  if (!newEntry) return InlineStrip::OverRow;
  return sortedColumn >= 0 && sortedDescending ? InlineStrip::BeforeFirstRow
                                               : InlineStrip::AfterLastRow;
}

InlineLayoutResult LayoutOverList(CustomListBox& list, const QWidget& host, qint64 scrollRow,
                                  InlineStrip strip, int dateLeast,
                                  const InlineControlHeights& heights) {
  InlineListGeometry g = geometryOf(list, host);
  g.strip = strip;
  // An inline host starts at 1 x 1, so a larger side means an earlier layout has sized it.
  const bool placed = host.width() > 1 || host.height() > 1;
  g.entryClosed = host.property(kEntryClosed).toBool();
  // With 20 point rows and 380 points for them, 30 rows and the 59 point strip overflow (659), so
  // 59 is kept below; 10 rows need 259 and keep none.
  const InlineRowsRoom room = InlineRowsRoomFor(g);
  const bool roomChanged = room.above != g.roomAbove || room.below != g.roomBelow;
  if (roomChanged) {
    list.RowsRoom(room.above, room.below);
    // The scroll below is worked out from the room the list now holds: 600 points of rows less 380
    // - 59 in sight gives 279.
    g = geometryOf(list, host);
    g.strip = strip;
    g.entryClosed = host.property(kEntryClosed).toBool();
  }
  // As a new entry opens, or its room comes back after a resize: the rows beside it in sight.
  // Later the user's scroll stands.
  // (The scroll lays the editor again from within: that layout leaves it.)
  static bool scrolling = false;
  if ((!placed || roomChanged) && !scrolling && !g.entryClosed)
    if (const std::optional<int> to = InlineEntryScroll(g); to && *to != g.scrollOffset) {
      // Setting the bar's value emits valueChanged, which can call this function again before
      // setValue returns.
      scrolling = true;
      list.verticalScrollBar()->setValue(*to);
      scrolling = false;
      g = geometryOf(list, host);
      g.strip = strip;
    }
  // Set after the last read, which would have put it back to 0.
  g.dateLeast = dateLeast;
  return LayoutInlineEditor(g, InlineColumnMapFromPreferences(), int(scrollRow),
                            int(Preferences::TextSize), placed, heights);
}

// Each call adds two connections, which end with the form.
void FollowSidewaysScroll(CustomListBox& list, QWidget& form, QList<QWidget*> fields,
                          std::function<void()> relay) {
  QObject::connect(list.horizontalScrollBar(), &QScrollBar::valueChanged, &form,
                   [relay] { relay(); });
  // The focus signal comes from the application and can still arrive after the list is gone.
  QPointer<CustomListBox> watched(&list);
  QWidget* const formAt = &form;
  QObject::connect(
      qApp, &QApplication::focusChanged, &form, [watched, formAt, fields](QWidget*, QWidget* now) {
        // The new focus is null when the application loses it.
        if (!watched || !now || !formAt->isAncestorOf(now)) return;
        // Focus may land on a widget inside a field, so climb to the listed one; an unlisted
        // widget ends at null.
        QWidget* field = now;
        while (field && !fields.contains(field)) field = field->parentWidget();
        if (!field || !field->isVisible()) return;
        // The whole column, the 2 points the field stands in from its left.
        const QRect at(field->mapTo(formAt, QPoint(0, 0)), field->size());
        const int room = std::min(formAt->width(), watched->viewport()->width());
        // At scroll 50 in a room of 350, a field at 302, 98 wide, spans 300 to 400 and moves the
        // scroll to 100.
        const int x =
            SidewaysScrollToShow(watched->ScrollPositionX(), at.x() - 2, at.width() + 2, room);
        if (x != watched->ScrollPositionX()) watched->ScrollPositionX(x);
      });
}

void RemoveCaptionColon(QLabel& label) {
  QString text = label.text();
  // Only the first colon goes; a caption without one is not set again.
  if (const qsizetype colon = text.indexOf(QLatin1Char(':')); colon >= 0) {
    text.remove(colon, 1);
    label.setText(text);
  }
}

void PlaceInlineButtons(const QRect& frame, RecordButtonsContainer& buttons, QWidget& help,
                        QWidget& seeThrough) {
  QRect shown;
  // isHidden() asks about the button itself, so the buttons count even while the strip is not yet
  // shown, and a hidden Add More leaves no gap beside the see-through button.
  for (QWidget* b : std::initializer_list<QWidget*>{buttons.AddMoreButton(), buttons.CancelButton(),
                                                    buttons.RecordButton()})
    if (!b->isHidden()) shown |= b->geometry();
  const InlineFootPlaces at =
      PlaceInlineFoot({frame.size(), buttons.size(), shown, help.size(), seeThrough.size()});
  buttons.move(at.bar.topLeft());
  help.move(at.help.topLeft());
  seeThrough.move(at.eye.topLeft());
  seeThrough.show();
  seeThrough.raise();
}

}  // namespace Transactions
