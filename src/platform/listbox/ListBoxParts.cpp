// Cell and heading painting of the list box, and its in-cell editor.
#include "platform/listbox/ListBoxParts.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QStyleOptionButton>
#include <QStyleOptionHeader>

#include "platform/listbox/CellGraphics.h"
#include "platform/listbox/KeyText.h"
#include "platform/listbox/ListBox.h"
#include "platform/listbox/ListBoxModel.h"

namespace Platform {

namespace {

// Bold, italic and underline are only ever added: a base font that is already bold stays bold for
// a cell with no style. A null cell or a style of 0 gives back the base font unchanged.
QFont cellFont(const QFont& base, const ListCell* cell) {
  QFont f = base;
  if (cell && cell->style) {
    if (cell->style & ListCell::kBold) f.setBold(true);
    if (cell->style & ListCell::kItalic) f.setItalic(true);
    if (cell->style & ListCell::kUnderline) f.setUnderline(true);
  }
  return f;
}

// A line along one edge of a cell in a border style (dotted, thin, thick, double).
void drawEdge(QPainter* p, int style, const QLine& line, bool horizontal, const QColor& color) {
  // Styles are compared as numbers, so any value below BorderThinDotted draws nothing, and the
  // painter is left untouched.
  if (style < ListBox::BorderThinDotted) return;
  QPen pen(color, style == ListBox::BorderThickSolid ? 2 : 1);
  if (style == ListBox::BorderThinDotted) pen.setStyle(Qt::DotLine);
  p->save();
  p->setPen(pen);
  p->drawLine(line);
  if (style == ListBox::BorderDoubleThinSolid) {
    // The second line goes inwards, since outwards it would be clipped away. A line at 0 moves by
    // 2 and any other by -2: in a cell 20 high, the top pair lies at 0 and 2, the bottom pair at
    // 19 and 17.
    const QPoint shift =
        horizontal ? QPoint(0, line.y1() == 0 ? 2 : -2) : QPoint(line.x1() == 0 ? 2 : -2, 0);
    p->drawLine(line.translated(shift));
  }
  p->restore();
}

// The triangle has a fixed size whatever the area, and is placed about the area's centre: pointing
// down when open, right when closed. The centre is taken in floating point so that an area of even
// or odd size does not shift it by a rounded half pixel.
void drawTriangle(QPainter* p, const QRect& area, bool open, const QColor& color) {
  const QPointF c = QRectF(area).center();
  QPainterPath path;
  if (open) {
    path.moveTo(c.x() - 4.5, c.y() - 2.5);
    path.lineTo(c.x() + 4.5, c.y() - 2.5);
    path.lineTo(c.x(), c.y() + 3);
  } else {
    path.moveTo(c.x() - 2.5, c.y() - 4.5);
    path.lineTo(c.x() - 2.5, c.y() + 4.5);
    path.lineTo(c.x() + 3, c.y());
  }
  path.closeSubpath();
  p->save();
  p->setRenderHint(QPainter::Antialiasing, true);
  p->fillPath(path, color);
  p->restore();
}

// Left, centred or right text in a cell, as the list draws it.
struct TextPlacement {
  QString text;
  int x = 0;
  int y = 0;
};

// The room a cell gives its text.
int textRoom(int left, int width) {
  // Never negative: a column narrower than its text's start and padding gives a room of 0, which
  // callers compare with measured widths and pass on to elidedText.
  return std::max(0, width - left - 2 * ListBoxDelegate::kPadding);
}

// `measured`: the text's width in the font when known, -1 when not; `cut`: the text already
// cut to the room, when it does not fit and the caller knows it so.
TextPlacement placeText(const QString& text, const QFont& font, int alignment, int offset, int left,
                        int width, int height, int measured = -1,
                        const QString* cut = nullptr, int cutWidth = 0) {
  const QFontMetrics fm(font);
  const int available = textRoom(left, width);
  TextPlacement out;
  // Measured once: a text that fits is placed by the width that told it fits.
  int textWidth = measured >= 0 ? measured : fm.horizontalAdvance(text);
  // A cut passed in saves both the eliding and the second measuring. Either way textWidth must end
  // up as the width of the text in `out`, as right and centred placing below work from it.
  if (textWidth > available && cut) {
    out.text = *cut;
    textWidth = cutWidth;
  } else if (textWidth > available) {
    out.text = fm.elidedText(text, Qt::ElideRight, available);
    textWidth = fm.horizontalAdvance(out.text);
  } else {
    out.text = text;
  }
  switch (alignment) {
    case ListBox::AlignRight:
    case ListBox::AlignDecimal:
      // Right and decimal alignment share one rule: the text ends one padding short of the right
      // edge. A decimal point is not looked for.
      out.x = width - ListBoxDelegate::kPadding - textWidth;
      break;
    case ListBox::AlignCenter:
      // Centred between `left` and the cell's right edge, not in the whole cell: with a width of
      // 100, `left` at 20 and a text 40 wide, x is 20 + (100 - 20 - 40) / 2 = 40.
      out.x = left + (width - left - textWidth) / 2;
      break;
    default:
      out.x = left + ListBoxDelegate::kPadding;
  }
  // The offset comes after the cutting, so it moves the text without changing its room; a large
  // one pushes the text into the cell's clip.
  out.x += offset;
  // This is the baseline, as drawText expects, not the text's top: in a height of 20, a font 14
  // high with an ascent of 11 gives 3 + 11 = 14.
  out.y = (height - fm.height()) / 2 + fm.ascent();
  return out;
}

}  // namespace

// ---- Delegate ----

ListBoxDelegate::ListBoxDelegate(ListBox* list) : QStyledItemDelegate(list), mList(list) {}

// Widths are remembered by text within a slot for each style, and the font itself is no part of
// the key. So `font` must be `base` with exactly that style applied; another font would store a
// width that later calls take for the right one.
int ListBoxDelegate::placedWidth(const QFont& base, int style, const QFont& font,
                                 const QString& text) const {
  // A long list's names are some thousands of texts; past this many they are measured afresh.
  constexpr qsizetype kMostPlaced = 20000;
  const QScreen* screen = QGuiApplication::primaryScreen();
  const qreal dpi = screen ? screen->logicalDotsPerInchY() : 0.0;
  // Widths and cuts are forgotten together, because both depend on the font and the screen's
  // resolution, and both add to mPlacedCount. The limit is tested before adding, so the call that
  // finds the count at 20001 is the one that empties them.
  if (!(base == mPlacedFont) || dpi != mPlacedDpi || mPlacedCount > kMostPlaced) {
    for (QHash<QString, int>& widths : mPlacedWidths) widths.clear();
    for (QHash<CutKey, Cut>& cuts : mCutTexts) cuts.clear();
    mPlacedFont = base;
    mPlacedDpi = dpi;
    mPlacedCount = 0;
  }
  QHash<QString, int>& widths = mPlacedWidths[size_t(style) % mPlacedWidths.size()];
  const auto known = widths.constFind(text);
  if (known != widths.constEnd()) return *known;
  const int width = QFontMetrics(font).horizontalAdvance(text);
  widths.insert(text, width);
  ++mPlacedCount;
  return width;
}

const ListBoxDelegate::Cut& ListBoxDelegate::cutText(int style, const QFont& font,
                                                      const QString& text, int room) const {
  // Asked right after placedWidth, which forgets both when the font or the screen changed.
  QHash<CutKey, Cut>& cuts = mCutTexts[size_t(style) % mCutTexts.size()];
  // The room is part of the key, so a column being resized stores a new cut for each width it
  // passes through. Each is counted below, which lets the limit in placedWidth bound these too.
  CutKey key{text, room};
  const auto known = cuts.constFind(key);
  if (known != cuts.constEnd()) return *known;
  const QFontMetrics fm(font);
  Cut cut;
  cut.text = fm.elidedText(text, Qt::ElideRight, room);
  cut.width = fm.horizontalAdvance(cut.text);
  ++mPlacedCount;
  // The reference points into the hash and holds only until the next insertion or clearing.
  // paintCell has its text copied by placeText before any handler runs or another cell is painted.
  return *cuts.insert(std::move(key), std::move(cut));
}

// The index is ignored: every row is as high as the list's RowHeight, which the painting and hit
// testing by row number rely on. The width of 1 says nothing about the text's real width.
QSize ListBoxDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const {
  return QSize(1, mList->RowHeight());
}

// Paints from the back to the front: the owner's background, the selection and grid, the triangle,
// picture and check box, the text, then the cell's borders. Rows past the last one may be passed
// in, and get only the owner's background.
void ListBoxDelegate::paintCell(QPainter* painter, const QRect& rect, int row, int column,
                                bool withText) const {
  if (rect.width() <= 0 || rect.height() <= 0) return;
  ListBoxModel* model = mList->mModel;
  const bool real = row >= 0 && row < model->size();
  const QPalette& palette = mList->palette();
  const int w = rect.width(), h = rect.height();

  painter->save();
  painter->translate(rect.topLeft());
  // The clip is set after the translation, so it is in the cell's own coordinates. It is
  // intersected with the clip already there, so that a repaint of a small area stays within it.
  painter->setClipRect(QRect(0, 0, w, h), Qt::IntersectClip);

  const QFont base = mList->listFont();
  CellGraphics background(*painter, w, h, base, palette.color(QPalette::Text));
  // A handler that returns true has taken over the whole background: the highlight and grid lines
  // are left out, and the text and triangle of a selected row keep their unselected colours, as
  // there may be no highlight behind them.
  const bool handled = mList->Event_CellBackgroundPaint(background, row, column);
  // This must come before model->row(row), as a slot below the last row has no data behind it. The
  // early way out needs its own restore to balance the save above.
  if (!real) {
    painter->restore();
    return;
  }

  const bool selected = mList->Selected(row);
  // While a cell is edited the focus is in the editor, not in the list; without the second test,
  // the selection would turn to its inactive colour as soon as an edit began.
  const bool active = mList->hasFocus() || (mList->mEditor && mList->mEditor->hasFocus());
  const QPalette::ColorGroup group = active ? QPalette::Active : QPalette::Inactive;
  if (!handled) {
    if (selected) painter->fillRect(QRect(0, 0, w, h), palette.color(group, QPalette::Highlight));
    const QColor grid = palette.color(QPalette::Mid);
    drawEdge(painter, mList->GridLinesHorizontal(), QLine(0, h - 1, w - 1, h - 1), true, grid);
    drawEdge(painter, mList->GridLinesVertical(), QLine(w - 1, 0, w - 1, h - 1), false, grid);
  }

  const ListRow& r = model->row(row);
  const ListCell* cell = model->cellOf(r, column);
  const CellLayout layout = mList->cellLayout(row, column, h);
  const QColor plainText = palette.color(QPalette::Text);

  // An empty rectangle in the layout means the cell has no such part. The picture's pointer is
  // followed without a test, so the layout may give a picture rectangle only to a row that has a
  // picture.
  if (!layout.disclosure.isEmpty())
    drawTriangle(painter, layout.disclosure, r.expanded,
                 selected && !handled ? palette.color(group, QPalette::HighlightedText)
                                      : palette.color(QPalette::PlaceholderText));
  if (!layout.picture.isEmpty()) painter->drawPixmap(layout.picture, *model->pictureOf(r));
  if (!layout.checkBox.isEmpty()) {
    QStyleOptionButton box;
    box.initFrom(mList);
    box.rect = layout.checkBox;
    box.state = QStyle::State_Enabled;
    const int state = cell ? cell->check : 0;
    box.state |= state == ListBox::Checked         ? QStyle::State_On
                 : state == ListBox::Indeterminate ? QStyle::State_NoChange
                                                   : QStyle::State_Off;
    mList->style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &box, painter, mList);
  }

  const QFont font = cellFont(base, cell);
  const QColor textColor =
      selected && !handled ? palette.color(group, QPalette::HighlightedText) : plainText;
  int alignment = cell ? cell->alignment : 0;
  int offset = cell ? cell->alignmentOffset : 0;
  if (const ListColumn* c = model->columnAt(column)) {
    // The column's alignment stands in only where the cell has the default one, but the offsets of
    // both add up: 4 from the cell and -1 from the column move the text by 3.
    if (alignment == ListBox::AlignDefault) alignment = c->alignment;
    offset += c->alignmentOffset;
  }
  const QString text = cell && withText ? cell->text : QString();
  const int style =
      cell ? cell->style & (ListCell::kBold | ListCell::kItalic | ListCell::kUnderline) : 0;
  // placedWidth has to run before cutText, as it is the one that drops stale entries. An empty
  // text measures 0 and the room is never below 0, so it never asks for a cut.
  const int measured = text.isEmpty() ? 0 : placedWidth(base, style, font, text);
  const int room = textRoom(layout.textLeft, w);
  const Cut* cut = measured > room ? &cutText(style, font, text, room) : nullptr;
  const TextPlacement placed =
      placeText(text, font, alignment, offset, layout.textLeft, w, h, measured,
                cut ? &cut->text : nullptr, cut ? cut->width : 0);
  CellGraphics g(*painter, w, h, font, textColor);
  // The handler is called even when the text is empty or withheld, so an owner can draw in a cell
  // without text. Returning true means it drew the text itself; otherwise its changes to the font
  // and colour are used here.
  if (!mList->Event_CellTextPaint(g, row, column, placed.x, placed.y) && !text.isEmpty()) {
    // The handler may have changed the font; place the text for the font it is drawn in.
    const TextPlacement final =
        g.font() == font ? placed
                         : placeText(text, g.font(), alignment, offset, layout.textLeft, w, h);
    painter->setFont(g.font());
    painter->setPen(g.ForeColor());
    painter->drawText(QPoint(final.x, final.y), final.text);
  }

  // Any border that is not 0 makes the sum of bits not 0. The borders come last so that they lie
  // over the grid, the picture and the text, and are drawn even when the owner handled the
  // background.
  if (cell && (cell->borderTop | cell->borderLeft | cell->borderBottom | cell->borderRight)) {
    const QColor color = palette.color(QPalette::WindowText);
    drawEdge(painter, cell->borderTop, QLine(0, 0, w - 1, 0), true, color);
    drawEdge(painter, cell->borderBottom, QLine(0, h - 1, w - 1, h - 1), true, color);
    drawEdge(painter, cell->borderLeft, QLine(0, 0, 0, h - 1), false, color);
    drawEdge(painter, cell->borderRight, QLine(w - 1, 0, w - 1, h - 1), false, color);
  }
  painter->restore();
}

// ---- Scroll bars ----

ListBoxScrollBar::ListBoxScrollBar(Qt::Orientation orientation, QWidget* parent)
    : QScrollBar(orientation, parent) {}

// Compares what the bar's stored picture depends on. Something that changes the look but is
// missing here would leave the old picture on screen until another field changed.
bool ListBoxScrollBar::Look::operator==(const Look& o) const {
  const QStyleOptionSlider &a = option, &b = o.option;
  return palette == o.palette && ratio == o.ratio && style == o.style && a.rect == b.rect &&
         a.state == b.state && a.direction == b.direction && a.orientation == b.orientation &&
         a.minimum == b.minimum && a.maximum == b.maximum &&
         a.sliderPosition == b.sliderPosition && a.sliderValue == b.sliderValue &&
         a.singleStep == b.singleStep && a.pageStep == b.pageStep &&
         a.upsideDown == b.upsideDown && a.subControls == b.subControls &&
         a.activeSubControls == b.activeSubControls;
}

QColor ScrollThumbFace(const QPalette& palette) {
  // The style draws the thumb a shade lighter than its groove, near the list's own white: a long
  // thumb then reads as blank track and its short groove as the thumb, the wrong way round.
  const QColor window = palette.color(QPalette::Window);
  // A third of the way to black on a light look, to white on a dark one (black included).
  const auto toward = [&window](int end) {
    // Integer arithmetic, for each colour channel: on a light window 240 becomes 240 - 84 = 156,
    // on a dark one 40 becomes 40 + 75 = 115, and black becomes 89.
    const auto mix = [end](int c) { return c + (end - c) * 35 / 100; };
    return QColor(mix(window.red()), mix(window.green()), mix(window.blue()));
  };
  return window.lightness() >= 128 ? toward(0) : toward(255);
}

void ListBoxScrollBar::paintThumbFace(QPainter& painter, const QStyleOptionSlider& option) const {
  if (option.maximum <= option.minimum) return;
  const QRect thumb =
      style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, this);
  // One pixel is taken off each side below, so a thumb under 3 pixels has no inside left to fill.
  if (thumb.width() < 3 || thumb.height() < 3) return;
  // Inside the style's outline, which keeps the thumb's edge and shape.
  painter.fillRect(thumb.adjusted(1, 1, -1, -1), ScrollThumbFace(option.palette));
}

// A bar at rest is drawn once into a picture and copied from it until its look changes. One that
// is pressed, hovered or transient goes through the base class each time, as its appearance can
// change in ways the stored look does not record.
void ListBoxScrollBar::paintEvent(QPaintEvent* event) {
  QStyleOptionSlider option;
  initStyleOption(&option);
  option.subControls = QStyle::SC_All;
  if (mPressed || isSliderDown() || underMouse() ||
      style()->styleHint(QStyle::SH_ScrollBar_Transient, &option, this)) {
    // Dropping the picture makes the first paint at rest draw afresh.
    mPicture = QPixmap();
    QScrollBar::paintEvent(event);
    if (!style()->styleHint(QStyle::SH_ScrollBar_Transient, &option, this)) {
      QPainter painter(this);
      paintThumbFace(painter, option);
    }
    return;
  }
  const Look look{option, static_cast<qint64>(palette().cacheKey()), devicePixelRatioF(),
                  style()};
  if (mPicture.isNull() || !(look == mLook)) {
    // The picture is made in device pixels: a bar of 16 by 300 at a ratio of 2 needs 32 by 600.
    // Setting the ratio on it lets the style draw, and the copy below land, in the widget's own
    // coordinates.
    mPicture = QPixmap(size() * look.ratio);
    mPicture.setDevicePixelRatio(look.ratio);
    // A new pixmap's contents are undefined, so whatever the style leaves unpainted would show as
    // noise.
    mPicture.fill(Qt::transparent);
    QPainter painter(&mPicture);
    style()->drawComplexControl(QStyle::CC_ScrollBar, &option, &painter, this);
    paintThumbFace(painter, option);
    mLook = look;
  }
  QPainter painter(this);
  painter.drawPixmap(0, 0, mPicture);
}

void ListBoxScrollBar::mousePressEvent(QMouseEvent* event) {
  // Set before the base class handles the press, so that a repaint it causes already takes the
  // live path.
  mPressed = true;
  QScrollBar::mousePressEvent(event);
}

void ListBoxScrollBar::mouseReleaseEvent(QMouseEvent* event) {
  QScrollBar::mouseReleaseEvent(event);
  // With two buttons down, letting one go leaves the bar pressed; only the last release ends it.
  mPressed = event->buttons() != Qt::NoButton;
}

void ListBoxScrollBar::hideEvent(QHideEvent* event) {
  // A bar hidden during a press may never get its release, and would otherwise count as pressed
  // when shown again.
  mPressed = false;
  QScrollBar::hideEvent(event);
}

// The view connects its slots to the scroll bars it was made with, so a bar put in later must be
// connected by hand or the rows would not follow it. The slots are protected, which is why they
// are named by string here. The view takes ownership of the bar and deletes the one it replaces.
void SetListScrollBar(QAbstractItemView& view, QScrollBar* bar) {
  if (bar->orientation() == Qt::Horizontal) {
    view.setHorizontalScrollBar(bar);
    QObject::connect(bar, SIGNAL(actionTriggered(int)), &view,
                     SLOT(horizontalScrollbarAction(int)));
    QObject::connect(bar, SIGNAL(valueChanged(int)), &view,
                     SLOT(horizontalScrollbarValueChanged(int)));
  } else {
    view.setVerticalScrollBar(bar);
    QObject::connect(bar, SIGNAL(actionTriggered(int)), &view, SLOT(verticalScrollbarAction(int)));
    QObject::connect(bar, SIGNAL(valueChanged(int)), &view,
                     SLOT(verticalScrollbarValueChanged(int)));
  }
}

// ---- Header ----

ListBoxHeader::ListBoxHeader(ListBox* list) : QHeaderView(Qt::Horizontal, list), mList(list) {}

void ListBoxHeader::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const {
  if (!rect.isValid()) return;
  QStyleOptionHeader opt;
  initStyleOption(&opt);
  opt.rect = rect;
  opt.section = logicalIndex;
  // The style is to draw only the empty section: the heading and the arrow are drawn below, where
  // the owner's handler can replace both by returning true.
  opt.text.clear();
  opt.sortIndicator = QStyleOptionHeader::None;
  opt.state |= QStyle::State_Enabled;
  style()->drawControl(QStyle::CE_HeaderSection, &opt, painter, this);

  painter->save();
  painter->translate(rect.topLeft());
  const int w = rect.width(), h = rect.height();
  painter->setClipRect(QRect(0, 0, w, h), Qt::IntersectClip);
  CellGraphics g(*painter, w, h, mList->listFont(), palette().color(QPalette::ButtonText));
  if (!mList->Event_HeaderContentPaint(g, logicalIndex)) {
    const bool sorted = mList->SortedColumn() == logicalIndex &&
                        mList->ColumnSortDirection(logicalIndex) != ListBox::SortNone;
    // The arrow's 12 pixels are taken from the right end in the eliding and in right and centred
    // placing, so text and arrow do not overlap. Centred in a width of 100, a heading 40 wide
    // starts at (100 - 12 - 40) / 2 = 24.
    const int arrow = sorted ? 12 : 0;
    int alignment = mList->ColumnAlignment(logicalIndex);
    const QString heading = mList->Heading(logicalIndex);
    const QFontMetrics fm(g.font());
    const int available = std::max(0, w - 2 * ListBoxDelegate::kPadding - arrow);
    const QString text = fm.elidedText(heading, Qt::ElideRight, available);
    const int textWidth = fm.horizontalAdvance(text);
    int x = ListBoxDelegate::kPadding;
    if (alignment == ListBox::AlignRight || alignment == ListBox::AlignDecimal)
      x = w - ListBoxDelegate::kPadding - arrow - textWidth;
    else if (alignment == ListBox::AlignCenter)
      x = (w - arrow - textWidth) / 2;
    g.DrawString(text, x, (h - fm.height()) / 2 + fm.ascent());
    if (sorted) {
      const bool ascending = mList->ColumnSortDirection(logicalIndex) == ListBox::SortAscending;
      const QPointF c(w - ListBoxDelegate::kPadding - 5, h / 2.0);
      QPainterPath path;
      // Ascending points up, with its base 2 below the centre and its tip 3 above; descending is
      // the mirror image.
      path.moveTo(c.x() - 4, ascending ? c.y() + 2 : c.y() - 2);
      path.lineTo(c.x() + 4, ascending ? c.y() + 2 : c.y() - 2);
      path.lineTo(c.x(), ascending ? c.y() - 3 : c.y() + 3);
      path.closeSubpath();
      painter->setRenderHint(QPainter::Antialiasing, true);
      painter->fillPath(path, g.ForeColor());
    }
  }
  painter->restore();
}

// ---- Cell editor ----

ListBoxCellEditor::ListBoxCellEditor(ListBox* list) : QLineEdit(list->viewport()), mList(list) {
  // The editor is a child of the viewport, so its position is in the same coordinates as the
  // cells. Without the filled background, the cell's painted text would show through behind the
  // text being typed.
  setFrame(false);
  setAutoFillBackground(true);
}

bool ListBoxCellEditor::event(QEvent* event) {
  // Tab would move the focus before keyPressEvent sees it; the cell's key event comes first.
  if (event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
      // Called directly and answered with true, so the base class never gets to move the focus.
      // The edit may be over by the time the call returns, so nothing of the editor is used after
      // it.
      keyPressEvent(key);
      return true;
    }
  }
  return QLineEdit::event(event);
}

void ListBoxCellEditor::keyPressEvent(QKeyEvent* event) {
  if (!mList) return QLineEdit::keyPressEvent(event);
  // The owner's handler can end the edit and delete this editor. The guard tells whether it still
  // exists, and the list is kept in a local variable because mList could not be read after that.
  const QPointer<ListBoxCellEditor> self(this);
  ListBox* list = mList;
  const QString key = keyText(event);
  if (!key.isEmpty() && list->Event_CellKeyDown(list->EditingRow(), list->EditingColumn(), key)) {
    event->accept();
    return;
  }
  // The handler may have ended this edit or started another one.
  if (!self || list->mEditor != this) return;
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
      // Tab and Backtab only commit, like Return; moving on to another cell is not done here. As
      // the list may drop the editor in these calls, only the event is touched afterwards.
      list->commitEdit();
      event->accept();
      return;
    case Qt::Key_Escape:
      list->cancelEdit();
      event->accept();
      return;
    default:
      QLineEdit::keyPressEvent(event);
  }
}

void ListBoxCellEditor::focusInEvent(QFocusEvent* event) {
  QLineEdit::focusInEvent(event);
  if (mList) mList->raiseGotFocusOnce();
}

void ListBoxCellEditor::focusOutEvent(QFocusEvent* event) {
  QLineEdit::focusOutEvent(event);
  // An editor the list has already let go of also loses the focus; going on would end an edit that
  // is over, or one just started in another editor.
  if (!mList || mList->mEditor != this) return;
  if (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason) {
    // The window went to the back or a menu opened: the edit stays open.
    mList->raiseLostFocusOnce();
    return;
  }
  // The list is given the widget that has the focus now, which may be null, to decide what becomes
  // of the edit.
  mList->editorFocusLeft(QApplication::focusWidget());
}

}  // namespace Platform
