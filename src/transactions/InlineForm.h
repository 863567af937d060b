// The parts of placing an entry form in the inline host over a register row that the
// transaction and the investment forms share: the list's geometry read for the layout, a
// caption without its colon, and the buttons at the foot of the strip.
#pragma once

#include <QList>
#include <QRect>
#include <functional>

#include "transactions/InlineLayout.h"

class CustomListBox;
class QLabel;
class QWidget;
class RecordButtonsContainer;

namespace Transactions {

// The host's entry was closed by the program after it was shown (cleared as it shows again): a
// layout asked for afterwards leaves the list no room for it.
void MarkInlineEntryClosed(QWidget& host, bool closed);

// The layout of an editor over row `scrollRow` of `list`, hosted in `host` (a child of the
// list's window, or of a widget inside it), or beside the rows for a new entry's `strip`, the
// list keeping room for it (InlineRowsRoomFor). `dateLeast`: the date field's least width.
// Deferred while the host has never been placed and the list is not laid out yet.
InlineLayoutResult LayoutOverList(CustomListBox& list, const QWidget& host, qint64 scrollRow,
                                  InlineStrip strip = InlineStrip::OverRow, int dateLeast = 0,
                                  const InlineControlHeights& heights = {});

// Where a new entry's strip lies: before the first row in a list sorted descending (where its
// row is the first), else after the last row; an edit's lies over its row.
InlineStrip StripFor(bool newEntry, int sortedColumn, bool sortedDescending);

// Keeps `form` over its columns while `list` scrolls sideways (`relay` lays it again), and
// scrolls the list sideways to show the column of the field of `fields` that takes the focus.
void FollowSidewaysScroll(CustomListBox& list, QWidget& form, QList<QWidget*> fields,
                          std::function<void()> relay);

// The strip has no room for a caption's colon.
void RemoveCaptionColon(QLabel& label);

// Record, Add More and Cancel at the strip's lower right, Help at its left, the see-through
// button on their line just left of the record buttons (PlaceInlineFoot).
void PlaceInlineButtons(const QRect& frame, RecordButtonsContainer& buttons, QWidget& help,
                        QWidget& seeThrough);

}  // namespace Transactions
