// The inline editor's geometry over the register.
#include "transactions/InlineLayout.h"

#include <algorithm>

#include "ui/controls/WholeRowScroll.h"
#include "ui/register/RegisterColumnTable.h"

namespace Transactions {

int InlineStripHeight(const InlineListGeometry& list, int r) {
  // After the last row the strip stands as over the row that would follow it.
  if (list.strip == InlineStrip::AfterLastRow) r = list.rowCount;
  if (list.strip == InlineStrip::BeforeFirstRow) r = 0;
  return r > 0 ? 3 * list.rowHeight - 1 : 3 * list.rowHeight - 3;
}

QRect InlineEditorFrame(const InlineListGeometry& list, int r) {
  const int b = list.border ? 1 : 0;
  const int rh = list.rowHeight;
  const int h = InlineStripHeight(list, r);
  const int highest = list.origin.y() + list.headerHeight + b;
  const int lowest = list.origin.y() + list.height - b - list.horizontalScrollbarHeight - h;
  int rowTop = highest;
  switch (list.strip) {
    case InlineStrip::OverRow:
      rowTop = highest + rh * (r - list.scrollPosition) + (r > 0 ? -1 : 1);
      break;
    case InlineStrip::AfterLastRow: {
      // Right under the last row as it scrolls, to the point: the room below is the strip's.
      const int scrolled = list.scrollOffset >= 0 ? list.scrollOffset : list.scrollPosition * rh;
      rowTop = highest + list.roomAbove + rh * list.rowCount - scrolled;
      break;
    }
    case InlineStrip::BeforeFirstRow:
      break;  // in the room above the rows, under the header
  }
  const int top = std::max(highest, std::min(rowTop, lowest));
  const int width = list.verticalScrollbarWidth != 0
                        ? list.width + 2 * b - list.verticalScrollbarWidth
                        : list.width - 2 * b;
  return QRect(list.origin.x() + b, top, width, h);
}

InlineRowsRoom InlineRowsRoomFor(const InlineListGeometry& list) {
  // The room is the shown strip's: a closed entry keeps none, whatever lays it out again.
  if (list.entryClosed) return {};
  const int b = list.border ? 1 : 0;
  const int h = InlineStripHeight(list, list.rowCount);
  const int rowsArea = list.height - list.headerHeight - 2 * b - list.horizontalScrollbarHeight;
  switch (list.strip) {
    case InlineStrip::OverRow:
      return {};
    case InlineStrip::BeforeFirstRow:
      return {h, 0};
    case InlineStrip::AfterLastRow:
      // Either both fit, or the end of the scroll must leave the whole strip under the last row.
      if (list.rowHeight * list.rowCount + h <= rowsArea) return {};
      return {0, h};
  }
  return {};
}

std::optional<int> InlineEntryScroll(const InlineListGeometry& list) {
  switch (list.strip) {
    case InlineStrip::OverRow:
      return std::nullopt;
    case InlineStrip::BeforeFirstRow:
      return 0;
    case InlineStrip::AfterLastRow: {
      const int b = list.border ? 1 : 0;
      const int inSight = list.height - list.headerHeight - 2 * b -
                          list.horizontalScrollbarHeight - list.roomAbove - list.roomBelow;
      const int end = int(std::max<qint64>(0, qint64(list.rowHeight) * list.rowCount - inSight));
      return list.wholeRows ? WholeRowScroll::Maximum(end, list.rowHeight) : end;
    }
  }
  return std::nullopt;
}

InlineLayoutResult LayoutInlineEditor(const InlineListGeometry& list, const InlineColumnMap& map,
                                      int r, int textSize, bool placedBefore,
                                      const InlineControlHeights& heights) {
  InlineLayoutResult out;
  const int onScreen = r - list.scrollPosition;
  // A new entry's strip beside the rows is always in sight, in its room.
  if (list.strip == InlineStrip::OverRow && !placedBefore &&
      (onScreen < 0 || onScreen >= list.rowsOnScreen)) {
    out.deferred = true;
    return out;
  }
  out.frame = InlineEditorFrame(list, r);
  const int h = out.frame.height();
  const int n = int(list.columnWidths.size());
  auto& P = out.places;
  auto place = [&](InlineField f) -> InlineControlPlace& { return P[size_t(f)]; };
  auto widthOf = [&](int column) {
    return column >= 0 && column < n ? list.columnWidths[column] : 0;
  };

  // The first line: every column's field at the top, as wide as its column less 2.
  struct Mapped {
    InlineField field;
    int column;
  };
  const Mapped mapped[] = {
      {InlineField::Date, map.date},       {InlineField::Number, map.number},
      {InlineField::Payee, map.payee},     {InlineField::Memo, map.memo},
      {InlineField::Tags, map.tags},       {InlineField::Withdrawal, map.withdrawal},
      {InlineField::Deposit, map.deposit}, {InlineField::Category, map.category},
      {InlineField::Balance, map.balance}, {InlineField::Cleared, map.cleared}};
  for (const Mapped& m : mapped) {
    place(m.field) = {2, 1, widthOf(m.column) - 2, -1};
  }
  // The date field holds its widest date whole, however narrow its column.
  place(InlineField::Date).width = std::max(place(InlineField::Date).width, list.dateLeast);
  place(InlineField::ClrBalance) = {2, 1, 0, -1};
  for (int k = 0; k < n; ++k)
    for (const Mapped& m : mapped)
      if (m.column == k) {
        place(m.field).tabIndex = k;
        break;
      }
  // Each column's control moves right by the columns before it.
  const InlineField offsetOrder[] = {
      InlineField::Date,    InlineField::Number,     InlineField::Payee,   InlineField::Tags,
      InlineField::Memo,    InlineField::Withdrawal, InlineField::Deposit, InlineField::Category,
      InlineField::Balance, InlineField::Cleared};
  // The header's lefts follow a sideways scroll; without them the columns start at 0.
  const bool headerLefts = list.columnLefts.size() == n;
  int before = 0;
  for (int i = 0; i < n; ++i) {
    for (InlineField f : offsetOrder)
      if (place(f).tabIndex == i) {
        place(f).left = 2 + (headerLefts ? list.columnLefts[i] : before);
        break;
      }
    before += list.columnWidths[i];
  }
  place(InlineField::Cleared).left += 6;

  out.tagSuggestionHeight = h - place(InlineField::Tags).top - heights.tags;
  if (textSize == 1) {
    out.popupMaxRows = 3;
  } else if (textSize == 2) {
    out.popupMaxRows = 4;
  } else {
    out.popupMaxRows = 3;
    out.popupSmallFont = true;
  }

  // The second line.
  const InlineControlPlace& cat = place(InlineField::Category);
  const int splitWidth = 70;
  place(InlineField::SplitButton) = {cat.left + cat.width - splitWidth, cat.top + heights.field + 2,
                                     splitWidth, cat.tabIndex + 1};
  const InlineControlPlace& payee = place(InlineField::Payee);
  place(InlineField::Account) = {payee.left, payee.top + heights.field + 2, payee.width, -1};
  const InlineControlPlace& account = place(InlineField::Account);
  place(InlineField::AccountLabel) = {account.left, account.top + heights.field - 2, account.width,
                                      -1};
  const InlineControlPlace& debit = place(InlineField::Withdrawal);
  const InlineControlPlace& credit = place(InlineField::Deposit);
  place(InlineField::Rate) = {debit.left, credit.top + heights.field + 2,
                              debit.width + credit.width + 2, -1};
  const InlineControlPlace& rate = place(InlineField::Rate);
  place(InlineField::RateLabel) = {rate.left, rate.top + heights.field - 2, rate.width, -1};
  // Under a category column narrower than the button, the button reaches left into the next
  // column's second line: never over the rate or the account chooser there, right of them.
  InlineControlPlace& split = place(InlineField::SplitButton);
  for (int pass = 0; pass < 2; ++pass)
    for (const InlineControlPlace* other : {&rate, &account})
      if (other->width > 0 && split.left < other->left + other->width &&
          other->left < split.left + split.width)
        split.left = std::max(split.left, other->left + other->width + 2);
  // Moved under the tag field, it stands under that taller field too.
  const InlineControlPlace& tags = place(InlineField::Tags);
  if (tags.width > 0 && split.left < tags.left + tags.width && tags.left < split.left + split.width)
    split.top = std::max(split.top, tags.top + heights.tags + 1);
  if (account.left < rate.left) {
    place(InlineField::Account).tabIndex = n;
    place(InlineField::Rate).tabIndex = n + 1;
  } else {
    place(InlineField::Rate).tabIndex = n;
    place(InlineField::Account).tabIndex = n + 1;
  }
  // The reconciled mark over the cleared box, both 3 to the left.
  InlineControlPlace& cleared = place(InlineField::Cleared);
  cleared.left -= 3;
  place(InlineField::Reconciled) = {cleared.left, cleared.top, cleared.width, -1};

  out.buttonBarTab = n + 3;
  out.addMoreTab = n + 4;
  out.cancelTab = n + 5;
  return out;
}

int SidewaysScrollToShow(int scrollX, int left, int width, int room) {
  if (left < 0 || width > room) return std::max(0, scrollX + left);
  if (left + width > room) return scrollX + (left + width - room);
  return scrollX;
}

InlineFootPlaces PlaceInlineFoot(const InlineFootInput& in) {
  InlineFootPlaces out;
  out.bar =
      QRect(QPoint(in.frame.width() - in.bar.width() - 13, in.frame.height() - in.bar.height() + 6),
            in.bar);
  out.help = QRect(QPoint(4, out.bar.y() + 4), in.help);
  const QRect buttons = in.barButtons.translated(out.bar.topLeft());
  const int left = std::max(buttons.left() - 6 - in.eye.width(), out.help.right() + 1 + 6);
  out.eye = QRect(QPoint(left, buttons.top() + (buttons.height() - in.eye.height()) / 2), in.eye);
  return out;
}

QFont InlineFieldFont(const QFont& listFont, int paintedSize) {
  QFont font = listFont;
  if (paintedSize > 0) font.setPointSize(paintedSize);
  return font;
}

int InlineFieldHeight(int formHeight, int fontLineHeight, int rowHeight) {
  // A line of text within the field's frame and margins.
  const int holds = fontLineHeight + 4;
  // The first line from 1, the second 2 under it, its caption (20 high) 2 over its foot: all
  // above the record buttons, which end at the strip's foot, 22 high.
  const int strip = 3 * rowHeight - 1;
  const int room = (strip - 22 - 1 - 21) / 2;
  return std::max(formHeight, std::min(holds, room));
}

InlineColumnMap InlineColumnMapFromPreferences() { return UI::RegisterColumns::fromPreferences(); }

}  // namespace Transactions
