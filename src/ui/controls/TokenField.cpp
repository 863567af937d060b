// The token field control: painting, mouse, keys, focus, clipboard and the autocomplete list,
// all over the content its TokenModel holds.
#include "ui/controls/TokenField.h"

#include <QApplication>
#include <QClipboard>
#include <QFocusEvent>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QKeySequence>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QTextLayout>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

#include "ui/AppShell.h"
#include "ui/controls/KeyPress.h"
#include "ui/controls/SuggestionListPlace.h"
#include "ui/controls/TokenFieldAutoComplete.h"

namespace {

constexpr int kBlinkMs = 600;

bool darkMode() { return UI::shell().IsBlackMode(); }

// A factor below 1 darkens the colour, with fractions cut off: 213 at 0.5 gives 106. The alpha is
// not carried over, so the result is opaque.
QColor scaled(const QColor& c, double factor) {
  return QColor(int(c.red() * factor), int(c.green() * factor), int(c.blue() * factor));
}

}  // namespace

TokenField::TokenField(QWidget* parent) : QWidget(parent) {
  setFocusPolicy(Qt::StrongFocus);
  // Qt then clears nothing behind the widget, so paintEvent has to fill the whole rectangle before
  // it draws.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setAttribute(Qt::WA_InputMethodEnabled);
  setCursor(Qt::IBeamCursor);
  // Moves without a pressed button are needed too: mouseMoveEvent switches to the hand cursor over
  // the list button.
  setMouseTracking(true);
  dRefreshTimer.setInterval(kBlinkMs);
  // Each tick flips the caret between shown and hidden. The timer runs from focusInEvent to
  // focusOutEvent.
  connect(&dRefreshTimer, &QTimer::timeout, this, [this] {
    dCaretVisible = !dCaretVisible;
    update();
  });

  // The model knows nothing of the widget and reports through these callbacks, which become
  // signals or calls on the field. They capture this, so they belong to this field alone.
  TokenModel::Events& e = mModel.events;
  e.GenerateTagForNewToken = [this](const QString& text) -> std::optional<QString> {
    // With no handler set the answer is an empty text, which differs from nullopt, the answer by
    // which a handler refuses the token.
    if (!GenerateTagForNewToken) return QString();
    return GenerateTagForNewToken(this, text);
  };
  e.FailedToGenerateCustomToken = [this] { emit FailedToGenerateCustomToken(); };
  e.PressedEnterWithoutNewToken = [this] { emit PressedEnterWithoutNewToken(); };
  e.SelectedTokensChanged = [this] { emit SelectedTokensChanged(); };
  e.TextChange = [this] { emit TextChange(); };
  e.TokenCreated = [this](const TokenPtr& t) { emit TokenCreated(t); };
  e.TokenSelected = [this](const TokenPtr& t) { emit TokenSelected(t); };
  e.ShowAutoComplete = [this](bool showAll) { ShowAutoCompleteBox(showAll); };
  e.HideAutoComplete = [this] { HideAutoCompleteBox(nullptr); };
  // After a move of the caret or selection the caret shows at once and stays for a full blink
  // interval, so it can be followed while keys repeat.
  e.SelectionChanged = [this] {
    DelayRefreshTimer();
    update();
  };
  // The application-wide signal is needed because the list is a widget of its own: when the focus
  // leaves the list, this field gets no focusOutEvent.
  connect(qApp, &QApplication::focusChanged, this, &TokenField::focusMoved);
}

TokenField::~TokenField() {
  // The widget's own destruction gives up a focus it holds, and the application then reports
  // the focus change: a field half destroyed must not hear it.
  disconnect(qApp, &QApplication::focusChanged, this, &TokenField::focusMoved);
  // The list belongs to the window and may outlive the field a moment; it must not call back.
  if (MyAutoCompleteLB) delete MyAutoCompleteLB.data();
}

// Copies the model's state and the button icon; the target keeps its own font, colours and
// paddings. A null target is ignored.
void TokenField::CloneStateTo(TokenField* target) const {
  if (!target) return;
  mModel.CloneStateTo(target->mModel);
  target->ListButtonIcon = ListButtonIcon;
}

// ---- Layout and painting ---------------------------------------------------------------------

QFont TokenField::textFont() const {
  // An empty family or "System" keeps the widget's own family, and a size of 0 keeps its size.
  QFont f = font();
  if (!TextFont.isEmpty() && TextFont != QLatin1String("System")) f.setFamily(TextFont);
  if (TextSize > 0) f.setPointSize(TextSize);
  return f;
}

// Sets the font that glyphsOf and textWidthOf measure with, so it must run before either. Both
// caches hold values for one font at one screen resolution and are emptied when either changes;
// otherwise they are kept from paint to paint.
void TokenField::useFont(const QFont& font) const {
  // Drawn text takes the font as the screen the field is on sizes it.
  const int dpi = logicalDpiY();
  if (mShapedFontSet && font == mShapedFont && dpi == mShapedDpi) return;
  mShapedFont = font;
  mShapedDpi = dpi;
  mShapedFontSet = true;
  mGlyphs.clear();
  mTextWidths.clear();
}

// The width and glyphs of one character, shaped at its first use and then read from the cache. The
// reference points into the cache, so use it before another call can insert an entry or useFont
// can empty it.
const TokenField::CharGlyphs& TokenField::glyphsOf(QChar c) const {
  auto found = mGlyphs.constFind(c.unicode());
  if (found != mGlyphs.constEnd()) return *found;
  CharGlyphs glyphs;
  const QString text(c);
  glyphs.advance = QFontMetricsF(mShapedFont).horizontalAdvance(text);
  // Shaped as drawing the one character into the field at a point on its baseline shapes it.
  QTextLayout layout(text, mShapedFont, this);
  layout.beginLayout();
  const QTextLine line = layout.createLine();
  layout.endLayout();
  const double ascent = line.isValid() ? line.ascent() : 0;
  for (QGlyphRun run : layout.glyphRuns()) {
    QList<QPointF> positions = run.positions();
    // The text layout puts the baseline one ascent below its origin. Taking the ascent off moves
    // the baseline to 0, so paintEvent can pass the baseline point itself as the place to draw at.
    for (QPointF& p : positions) p.ry() -= ascent;
    run.setPositions(positions);
    glyphs.runs.append(run);
  }
  return *mGlyphs.insert(c.unicode(), glyphs);
}

double TokenField::textWidthOf(const QString& text) const {
  auto found = mTextWidths.constFind(text);
  if (found != mTextWidths.constEnd()) return *found;
  // Only the texts of tokens shown are measured; a field that shows very many in turn starts over.
  if (mTextWidths.size() > 4096) mTextWidths.clear();
  return *mTextWidths.insert(text, QFontMetricsF(mShapedFont).horizontalAdvance(text));
}

// Lays out the model's items afresh at each call, so painting, hit tests and caret moves work from
// the same geometry. The positions are those of the unscrolled content: callers subtract scrollX
// and scrollY to draw, and add them to a mouse point.
TokenLayout TokenField::layoutNow() const {
  const QFont font = textFont();
  // Must come before the layout, whose width callbacks measure with the font set here.
  useFont(font);
  const QFontMetricsF metrics(font);
  TokenLayoutInput in;
  in.ascent = metrics.ascent();
  in.textWidth = [this](const QString& s) { return textWidthOf(s); };
  in.charWidth = [this](QChar c) { return glyphsOf(c).advance; };
  in.innerPadding = InnerPadding;
  in.tokenPaddingX = TokenPaddingX;
  in.tokenPaddingY = TokenPaddingY;
  in.tokenMargin = TokenMargin;
  in.multiLine = MultiLine;
  in.controlWidth = width();
  in.controlHeight = height();
  return LayoutTokenItems(
      mModel.Items(), [this](const QString& tag) { return mModel.KnownToken(tag); },
      mModel.SelStart(), in);
}

// The width at which the content and the caret fit without scrolling: with content up to 120.4 and
// the caret at 121.2, it is 122 + 1 = 123.
int TokenField::ContentWidth() const {
  const TokenLayout layout = layoutNow();
  // followCaret scrolls once the caret passes the right edge.
  return int(std::ceil(std::max(layout.maxX, layout.caretPlaced ? layout.caretX : 0.0))) + 1;
}

// Scrolls just far enough to bring the caret back into view. After a wheel scroll it does nothing
// until the next key or click clears the flag, or the view would jump back at the next paint.
void TokenField::followCaret(const TokenLayout& layout) {
  if (HasScrolledSinceLastAction || !layout.caretPlaced) return;
  const double cy = layout.caretBaseline - scrollY;
  if (MultiLine) {
    const double cx = layout.caretX - scrollX;
    // In a field 200 wide, a caret at 230 raises scrollX by 50 and lands at 180, 20 inside the
    // right edge. One at -5 with scrollX 40 gives 25 and lands at 10.
    if (cx > width()) scrollX = std::max(0.0, scrollX + cx - width() + 20);
    if (cx < 0) scrollX = std::max(0.0, scrollX + cx - 10);
  } else {
    scrollX = TokenScrollX(scrollX, layout.caretX, width(), hasFocus());
  }
  if (cy > height()) scrollY = std::max(0.0, scrollY + cy - height() + 20);
  if (cy < 0) scrollY = std::max(0.0, scrollY + cy - 10);
}

void TokenField::paintEvent(QPaintEvent*) {
  QPainter g(this);
  const bool dark = darkMode();
  // Disabled, it looks as a disabled text field beside it does.
  if (!isEnabled())
    g.fillRect(rect(), palette().color(QPalette::Disabled, QPalette::Base));
  else
    g.fillRect(rect(), dark ? palette().color(QPalette::Base) : BackgroundColor);
  g.setFont(textFont());
  const QFontMetricsF metrics(textFont());
  const int a = int(metrics.ascent());

  // The scroll offsets must be final before anything is drawn, since every item below is placed by
  // them: first the layout, then the caret's pull, then the reset for content that fits.
  TokenLayout layout = layoutNow();
  followCaret(layout);
  // wheelEvent takes its scroll limits from these, so they are as recent as the last paint.
  maxX = layout.maxX;
  maxY = layout.maxY;
  // Content that has shrunk to less than the field goes back to its start instead of staying
  // scrolled out of view.
  if (width() > maxX) scrollX = 0;
  if (height() > maxY) scrollY = 0;
  dLineMaxHeight = layout.lineMaxHeight;
  if (layout.caretPlaced) {
    // Kept in widget coordinates for moveVertically, which falls back on them when a layout places
    // no caret.
    dLastCaretPositionX = layout.caretX - scrollX;
    dLastCaretPositionY = layout.caretY - scrollY;
  }

  // The selection is half open: a start of 2 and a length of 3 cover positions 2, 3 and 4.
  const qint64 selFrom = mModel.SelStart();
  const qint64 selTo = selFrom + mModel.SelLength();
  // Region, token and model item share the index i, so the three lists must keep the same order
  // and length.
  for (size_t i = 0; i < layout.regions.size(); ++i) {
    const TokenFieldRegion& r = layout.regions[i];
    const bool selected = r.mySelPosition >= selFrom && r.mySelPosition < selTo;
    const TokenItem& item = mModel.Items()[i];
    if (item.isToken) {
      const TokenPtr& token = layout.tokens[i];
      // An item whose tag gave no token draws nothing, though it still has its region.
      if (!token) continue;
      QColor fill(0xD5, 0xE3, 0xFD);
      QColor edge(0x8D, 0xA5, 0xD9);
      // A token with a colour of its own gets an edge of the same hue at about two thirds of the
      // brightness; the others keep the blue pair above.
      if (!token->HasDefaultColor()) {
        fill = token->myColor;
        edge = scaled(token->myColor, 0.66);
      }
      if (selected) {
        fill = scaled(fill, 0.5);
        edge = scaled(edge, 0.5);
      }
      // The margin comes off both sides: a region at 10, 60 wide, with a margin of 2 gives a box
      // at 12, 56 wide. Whole numbers keep the edges of neighbouring tokens equally sharp.
      const QRectF box(int(r.left + TokenMargin) - scrollX, int(r.top) - scrollY,
                       int(r.width - 2 * TokenMargin), int(r.height));
      // Smoothing is on for the rounded box alone and is turned off again before the text and the
      // items that follow.
      g.setRenderHint(QPainter::Antialiasing, true);
      g.setPen(edge);
      g.setBrush(fill);
      g.drawRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), TokenCornerRadius / 2.0,
                        TokenCornerRadius / 2.0);
      g.setRenderHint(QPainter::Antialiasing, false);
      g.setPen(selected ? QColor(0xFF, 0xFF, 0xFF) : QColor(0, 0, 0));
      g.drawText(QPointF(int(r.left + TokenMargin) + TokenPaddingX - scrollX,
                         int(int(r.top) + TokenPaddingY + a) - scrollY),
                 token->myText);
    } else {
      // Drawn before the character, which goes on top. The extra 2 in height matches the baseline,
      // which lies 2 lower than the region's top plus the ascent.
      if (selected)
        g.fillRect(QRectF(r.left - scrollX, r.top - scrollY, r.width, r.height + 2),
                   TextSelectionColor);
      g.setPen(!isEnabled() ? palette().color(QPalette::Disabled, QPalette::Text)
               : dark       ? QColor(0xFF, 0xFF, 0xFF)
                            : TextColor);
      const QPointF baseline(r.left - scrollX, r.top + a + 2 - scrollY);
      for (const QGlyphRun& run : glyphsOf(item.ch).runs) g.drawGlyphRun(baseline, run);
    }
  }

  // Kept for the mouse: the cursor shape and the list button's hit test read the regions of the
  // last paint.
  myRegions = layout.regions;
  // The caret shows only without a selection, since a selected range already marks the place.
  if (mModel.SelLength() == 0 && dCaretVisible && hasFocus() && layout.caretPlaced) {
    g.setPen(dark ? QColor(0xFF, 0xFF, 0xFF) : QColor(0, 0, 0));
    const double x = layout.caretX - scrollX;
    g.drawLine(QPointF(x, layout.caretY - scrollY), QPointF(x, layout.caretBaseline + 4 - scrollY));
  }
  if ((ListButtonMode == 2 || (ListButtonMode == 1 && MouseWithinControl)) &&
      !ListButtonIcon.isNull()) {
    TokenFieldRegion button(0, 0, width() - ListButtonIcon.width() - InnerPadding, InnerPadding,
                            ListButtonIcon.width(), ListButtonIcon.height());
    button.myButtonID = QStringLiteral("list");
    g.drawPixmap(QPointF(button.left, button.top), ListButtonIcon);
    // The button is painted at a fixed place in the widget, but hit tests add the scroll offsets
    // to the mouse point. Its stored region is shifted by the same amounts so that both agree, and
    // it goes to the front, before the items it may lie over.
    button.left += scrollX;
    button.top += scrollY;
    myRegions.insert(myRegions.begin(), button);
  }
}

// Turns a point in widget coordinates into a position in the content. It also sets
// mouseDownOnToken, which the mouse handlers read right after the call, and with includeButtons a
// hit on the list button emits ClickedListButton.
qint64 TokenField::GetSelPositionFromXY(double x, double y, bool includeButtons) {
  // The layout of the content as it stands, so a hit test never depends on a paint having run.
  std::vector<TokenFieldRegion> regions = layoutNow().regions;
  // The list button is no part of the layout, so its region comes from the last paint.
  if (includeButtons)
    for (const TokenFieldRegion& r : myRegions)
      if (!r.myButtonID.isEmpty()) regions.insert(regions.begin(), r);
  QString button;
  const qint64 p = SelPositionFromPoint(regions, x + scrollX, y + scrollY, includeButtons,
                                        mModel.ItemCount(), &mouseDownOnToken, &button);
  if (button == QLatin1String("list")) emit ClickedListButton();
  return p;
}

void TokenField::DelayRefreshTimer() {
  // The caret blinks only in the focused field.
  if (!hasFocus()) return;
  dCaretVisible = true;
  // Starting a running timer restarts its interval, so the caret stays lit for a full 600 ms after
  // each action.
  dRefreshTimer.start();
}

// ---- Mouse -----------------------------------------------------------------------------------

void TokenField::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
  if (!hasFocus()) setFocus(Qt::MouseFocusReason);
  HasScrolledSinceLastAction = false;
  // A click closes the list before the new position is set, since its suggestions belong to the
  // text at the old caret.
  HideAutoCompleteBox(nullptr);
  const QPointF p = event->position();
  DraggingSelectionPointBegin = GetSelPositionFromXY(p.x(), p.y(), true);
  // Reads what the hit test on the line above has just stored: a click on a token selects it
  // whole, a click elsewhere leaves a bare caret.
  mModel.SetSelLength(mouseDownOnToken.isEmpty() ? 0 : 1);
  mModel.SetSelStart(DraggingSelectionPointBegin);
}

void TokenField::mouseMoveEvent(QMouseEvent* event) {
  const QPointF p = event->position();
  if (event->buttons() & Qt::LeftButton) {
    // -1 means that no press in this field began the drag.
    if (DraggingSelectionPointBegin == -1) return;
    const qint64 c = GetSelPositionFromXY(p.x(), p.y(), false);
    const qint64 d = DraggingSelectionPointBegin;
    // Dragging right takes in the item under the pointer, from 2 to 5 giving start 2 and length 4.
    // Dragging left stops before the starting position, from 5 to 2 giving start 2 and length 3.
    if (d < c) {
      mModel.SetSelLength(c - d + 1);
      mModel.SetSelStart(d);
    } else if (c < d) {
      mModel.SetSelLength(d - c);
      mModel.SetSelStart(c);
    } else {
      mModel.SetSelLength(mouseDownOnToken.isEmpty() ? 0 : 1);
      mModel.SetSelStart(c);
    }
    return;
  }
  bool onButton = false;
  // The scroll offsets are added because paintEvent stored the button's region shifted by them.
  for (const TokenFieldRegion& r : myRegions)
    if (!r.myButtonID.isEmpty() && r.IsPointWithin(int(p.x() + scrollX), int(p.y() + scrollY)))
      onButton = true;
  setCursor(onButton ? Qt::PointingHandCursor : Qt::IBeamCursor);
}

void TokenField::mouseReleaseEvent(QMouseEvent* event) {
  DraggingSelectionPointBegin = -1;
  QWidget::mouseReleaseEvent(event);
}

void TokenField::wheelEvent(QWheelEvent* event) {
  // A wheel notch (120 eighths of a degree) scrolls 30 points.
  const QPoint delta =
      event->pixelDelta().isNull() ? -event->angleDelta() / 4 : -event->pixelDelta();
  // Scrolling is limited to the part that does not fit: content 500 wide in a field of 200 scrolls
  // from 0 to 300. The check on maxX also keeps the upper limit of the clamp from falling below 0.
  if (maxX > width() && delta.x() != 0) {
    scrollX = std::clamp(scrollX + delta.x(), 0.0, maxX - width());
    // Tells followCaret to leave the view where the user put it, even with the caret out of sight.
    HasScrolledSinceLastAction = true;
  }
  if (maxY > height() && delta.y() != 0) {
    scrollY = std::clamp(scrollY + delta.y(), 0.0, maxY - height());
    HasScrolledSinceLastAction = true;
  }
  // A single-line field scrolls sideways with the ordinary wheel.
  if (!MultiLine && maxX > width() && delta.x() == 0 && delta.y() != 0) {
    scrollX = std::clamp(scrollX + delta.y(), 0.0, maxX - width());
    HasScrolledSinceLastAction = true;
  }
  update();
  // Accepted even at the end of the content, so the wheel does not go on to scroll a parent.
  event->accept();
}

void TokenField::enterEvent(QEnterEvent* event) {
  MouseWithinControl = true;
  // In mode 1 the list button shows only while the pointer is inside, so entering and leaving each
  // need a repaint.
  if (ListButtonMode == 1) update();
  QWidget::enterEvent(event);
}

void TokenField::leaveEvent(QEvent* event) {
  MouseWithinControl = false;
  if (ListButtonMode == 1) update();
  QWidget::leaveEvent(event);
}

// ---- Keys ------------------------------------------------------------------------------------

bool TokenField::event(QEvent* event) {
  // Tab is caught here because QWidget::event uses it to move the focus before keyPressEvent would
  // see it.
  if (event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
      // Tab commits, then the window's focus order moves on.
      HasScrolledSinceLastAction = false;
      mModel.PerformCreateTags(true, false);
      // Backtab and Shift+Tab go back, a plain Tab goes on.
      focusNextPrevChild(key->key() == Qt::Key_Tab && !(key->modifiers() & Qt::ShiftModifier));
      return true;
    }
  }
  if (event->type() == QEvent::ShortcutOverride) {
    // Typed keys and the field's own moves win over shortcuts of the window.
    const UI::KeyPress key = UI::ReadKeyPress(static_cast<QKeyEvent*>(event));
    // Command combinations and Escape are not claimed, so the window's shortcuts for them still
    // work.
    if (!key.command && key.code != 0 && key.code != Platform::Keys::Escape) {
      event->accept();
      return true;
    }
  }
  return QWidget::event(event);
}

void TokenField::keyPressEvent(QKeyEvent* event) {
  // The clipboard keys come first, because Event_KeyDown leaves command keys it has no case for
  // unhandled.
  if (event->matches(QKeySequence::Copy)) return void(_EditCopy_Action());
  if (event->matches(QKeySequence::Cut)) return void(_EditCut_Action());
  if (event->matches(QKeySequence::Paste)) return void(_EditPaste_Action());
  if (event->matches(QKeySequence::SelectAll)) return void(_EditSelectAll_Action());
  if (Event_KeyDown(UI::ReadKeyPress(event)))
    event->accept();
  else
    event->ignore();
}

// Handles one key and answers whether it was used up; on false, keyPressEvent ignores the event
// and it goes on to the parent. Any key also ends the hold a wheel scroll has on the view.
bool TokenField::Event_KeyDown(const UI::KeyPress& key) {
  HasScrolledSinceLastAction = false;
  switch (key.code) {
    case 10:
    case Platform::Keys::Return:
    case Platform::Keys::Enter:
      mModel.PerformCreateTags(false, false);
      return true;
    case Platform::Keys::Backspace:
      mModel.PerformDelete(false);
      return true;
    // event() takes a typed Tab before it gets here, so this case serves a key passed in directly.
    case Platform::Keys::Tab:
      mModel.PerformCreateTags(true, false);
      return false;
    case Platform::Keys::Delete:
      mModel.PerformDelete(true);
      return true;
    case Platform::Keys::Escape:
      // Reported and still answered false, so the window can act on Escape as well.
      emit PressedEscapeKey();
      return false;
    case Platform::Keys::Left:
      HideAutoCompleteBox(nullptr);
      mModel.MoveLeft(key.shift, key.command);
      return true;
    case Platform::Keys::Right:
      HideAutoCompleteBox(nullptr);
      mModel.MoveRight(key.shift, key.command);
      return true;
    case Platform::Keys::Up:
      // With the list open, Up closes it and Down moves into it; with it closed, both move the
      // caret between lines.
      if (AutoCompleteShown())
        HideAutoCompleteBox(nullptr);
      else
        moveVertically(true, key.shift);
      return true;
    case Platform::Keys::Down:
      if (AutoCompleteShown()) {
        // The flag stands while the focus moves, so that focusMoved does not hide the list that is
        // about to receive it.
        SwitchingFocusToAutoComplete = true;
        MyAutoCompleteLB->ReceiveFocus();
        SwitchingFocusToAutoComplete = false;
      } else {
        moveVertically(false, key.shift);
      }
      return true;
    case ' ':
      // Unless space is set to finish a token, it falls through to be typed as an ordinary
      // character.
      if (TriggerSelectionWithSpaceBar && key.key == QLatin1String(" ")) {
        mModel.PerformCreateTags(true, false);
        return true;
      }
      break;
    default:
      break;
  }
  if (key.command || !key.IsText()) return false;
  mModel.AddLetters(key.key, false);
  return true;
}

// Moves by a hit test: it aims at a point in the line above or below the caret and takes the
// position found there. With Shift the selection grows or shrinks instead.
void TokenField::moveVertically(bool up, bool shift) {
  const TokenLayout layout = layoutNow();
  const double x = layout.caretPlaced ? layout.caretX - scrollX : dLastCaretPositionX;
  const double top = layout.caretPlaced ? layout.caretY - scrollY : dLastCaretPositionY;
  const double step = double(layout.lineMaxHeight);
  // Aim inside the neighbouring line and inside the item at the caret's column: region edges
  // count on both sides, so a point on the line or item boundary would find the caret's own
  // line or the item before the caret.
  const double y = up ? top - step / 2 : top + step + step / 2;
  const qint64 p = GetSelPositionFromXY(x + 1, y, false);
  const qint64 start = mModel.SelStart();
  const qint64 length = mModel.SelLength();
  if (!shift) {
    mModel.SetSelLength(0);
    mModel.SetSelStart(p);
  } else if (up) {
    // Shift+Up keeps the selection's end and moves its start: from start 8 and length 2, a hit at
    // 3 gives start 3 and length 7. A hit beyond the end gives an empty selection at the end.
    mModel.SetSelLength(std::max<qint64>(0, start + length - p));
    mModel.SetSelStart(std::min(p, start + length));
  } else {
    // Shift+Down keeps the start and moves the end: from start 8, a hit at 12 gives length 4, and
    // a hit before the start gives 0.
    mModel.SetSelLength(std::max<qint64>(0, p - start));
    update();
  }
}

// ---- Clipboard and the Edit menu --------------------------------------------------------------

bool TokenField::_EditCopy_Action() {
  // Without a selection the clipboard keeps what it holds.
  if (mModel.SelLength() > 0) QGuiApplication::clipboard()->setText(mModel.GetCopyString());
  return true;
}

bool TokenField::_EditCut_Action() {
  // Without this, PerformDelete would act as Backspace does and could remove an item that was
  // never selected.
  if (mModel.SelLength() == 0) return true;
  // The copy is taken first, while the selection still exists.
  QGuiApplication::clipboard()->setText(mModel.GetCopyString());
  mModel.PerformDelete(false);
  return true;
}

bool TokenField::_EditPaste_Action() {
  mModel.Paste(QGuiApplication::clipboard()->text());
  return true;
}

bool TokenField::_EditSelectAll_Action() {
  mModel.SelectAll();
  return true;
}

// The names here must match those HandleMenuCommand dispatches, or a command would be claimed and
// then left undone.
bool TokenField::HasMenuHandler(const QString& name) const {
  return name == QLatin1String("EditCopy") || name == QLatin1String("EditCut") ||
         name == QLatin1String("EditPaste") || name == QLatin1String("EditSelectAll");
}

bool TokenField::HandleMenuCommand(const QString& name) {
  if (name == QLatin1String("EditCopy")) return _EditCopy_Action();
  if (name == QLatin1String("EditCut")) return _EditCut_Action();
  if (name == QLatin1String("EditPaste")) return _EditPaste_Action();
  if (name == QLatin1String("EditSelectAll")) return _EditSelectAll_Action();
  return false;
}

// The four items are enabled whatever the selection; Copy and Cut do nothing when it is empty.
void TokenField::EnableMenuItems(const Platform::MenuItems& items) {
  items.Enable(QStringLiteral("EditCopy"));
  items.Enable(QStringLiteral("EditCut"));
  items.Enable(QStringLiteral("EditPaste"));
  items.Enable(QStringLiteral("EditSelectAll"));
}

// ---- Focus -----------------------------------------------------------------------------------

void TokenField::showEvent(QShowEvent* event) {
  // Open goes out once, at the first show, so a listener can fill the tokens then; hiding and
  // showing the field again does not repeat it.
  if (!mOpened) {
    mOpened = true;
    emit Open();
  }
  QWidget::showEvent(event);
}

void TokenField::focusInEvent(QFocusEvent* event) {
  DelayRefreshTimer();
  dRefreshTimer.start();
  update();
  QWidget::focusInEvent(event);
}

void TokenField::focusOutEvent(QFocusEvent* event) {
  // Leaving the field turns typed text into a token, except when the focus goes to a menu or
  // another window, or while the list is open: the user is then not done with the text.
  if (!AutoCompleteShown() && event->reason() != Qt::PopupFocusReason &&
      event->reason() != Qt::ActiveWindowFocusReason)
    mModel.PerformCreateTags(true, false);
  SwitchingFocusToAutoComplete = false;
  dRefreshTimer.stop();
  dCaretVisible = false;
  update();
  QWidget::focusOutEvent(event);
}

// Climbs the parents, so a widget inside the list counts as the list. A null widget belongs to
// neither.
bool TokenField::inFieldOrList(QWidget* w) const {
  for (; w; w = w->parentWidget())
    if (w == this || (MyAutoCompleteLB && w == MyAutoCompleteLB.data())) return true;
  return false;
}

void TokenField::focusMoved(QWidget* old, QWidget* now) {
  // The list goes when the focus leaves both the field and the list (not for a click into it).
  if (!AutoCompleteShown() || SwitchingFocusToAutoComplete) return;
  // Acts only on a move from the field or its list to another widget. With no new focus widget, as
  // when the application is left, the list stays.
  if (!inFieldOrList(old) || inFieldOrList(now) || !now) return;
  if (MyAutoCompleteLB->MouseIsWithin()) return;
  emit WillHideAutoCompletePopup();
  // The focus is already at its new place, so the list is just hidden and nothing is refocused.
  MyAutoCompleteLB->hide();
}

// ---- The autocomplete list -------------------------------------------------------------------

bool TokenField::AutoCompleteShown() const {
  // False as well before the first use, when no list has been made yet.
  return MyAutoCompleteLB && MyAutoCompleteLB->isVisible();
}

void TokenField::placeAutoCompleteList() {
  // The list lines up with the parent, which may draw a frame round the field. Its place is worked
  // out in window coordinates because the list is a child of the window.
  QWidget* holder = parentWidget() ? parentWidget() : this;
  QWidget* top = window();
  QPoint origin = holder == top ? QPoint(0, 0) : holder->mapTo(top, QPoint(0, 0));
  if (ParentParent && holder->parentWidget() && holder->parentWidget() != top)
    origin.setX(holder->parentWidget()->mapTo(top, QPoint(0, 0)).x() + 3);
  // Under the holder, as wide as it at least and as the widest tag it offers wherever the
  // window's part of the screen holds it.
  const QListWidget& list = *MyAutoCompleteLB->L();
  UI::SuggestionListInput in;
  // The top counts from the holder's top and the field's own height: a holder at 100, a field 22
  // high and an adjustment of 2 give 124.
  in.under = QRect(origin.x(), origin.y() + height() + AutoCompleteBoxTopAdjust,
                   holder == this ? width() : holder->width(), AutoCompleteBoxHeight);
  in.widestText = MyAutoCompleteLB->WidestRowText();
  in.besideText = MyAutoCompleteLB->RoomBesideText();
  in.scrollBar = MyAutoCompleteLB->RowsScroll(list.count(), AutoCompleteBoxHeight)
                     ? UI::ListScrollBarWidth(list)
                     : 0;
  in.freeArea = UI::SuggestionFreeArea(*top);
  MyAutoCompleteLB->setGeometry(UI::PlaceSuggestionList(in));
}

void TokenField::ShowAutoCompleteBox(bool showAll) {
  emit WillShowAutocompletePopup();
  if (!MyAutoCompleteLB) {
    // Made at first use and then kept. As a child of the window it can reach beyond the field's
    // edges, which would clip a child of the field.
    MyAutoCompleteLB = new TokenFieldAutoCompleteListBoxCC(window());
    connect(MyAutoCompleteLB, &TokenFieldAutoCompleteListBoxCC::WantsHide, this,
            [this](QObject* sender) { HideAutoCompleteBox(sender); });
    connect(MyAutoCompleteLB, &TokenFieldAutoCompleteListBoxCC::SelectedAutoComplete, this,
            &TokenField::AutoCompleteSelected);
  }
  QList<std::tuple<QString, QString, QColor>> rows;
  // An invalid QColor in a row stands for the default colour.
  for (const TokenPtr& t : mModel.AutoCompleteCandidates(showAll))
    rows.append({t->myText, t->tag, t->HasDefaultColor() ? QColor() : t->myColor});
  // The rows go in before the list is placed, because its width is measured from them.
  MyAutoCompleteLB->Fill(rows);
  placeAutoCompleteList();
  MyAutoCompleteLB->show();
  MyAutoCompleteLB->raise();
}

void TokenField::HideAutoCompleteBox(QObject*) {
  // Sent even when no list is open, so a listener can hear it without a WillShowAutocompletePopup
  // before it.
  emit WillHideAutoCompletePopup();
  if (!AutoCompleteShown()) return;
  // Asked before hiding, because Qt takes the focus away from a widget as it hides. If the list
  // held it, or nothing does afterwards, the field takes it back.
  const bool listHadFocus = inFieldOrList(QApplication::focusWidget()) && !hasFocus();
  MyAutoCompleteLB->hide();
  if (listHadFocus || !QApplication::focusWidget()) setFocus(Qt::OtherFocusReason);
}

void TokenField::AutoCompleteSelected(QObject*, const QString& tag) {
  // The list is closed and the focus is back in the field before the content changes. The choice
  // then goes to the model as a tag with no letters, after the autocomplete text is emptied.
  HideAutoCompleteBox(nullptr);
  setFocus(Qt::OtherFocusReason);
  mModel.AutoCompleteText.clear();
  mModel.AddLetters({}, false, tag);
}
