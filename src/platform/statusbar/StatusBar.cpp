/*
 * Paints a row of texts and links, and answers for the same layout in hit tests, tooltips and
 * cursors. No geometry is stored: each query measures the parts' texts, has StatusBarRoom share
 * out the free width and cuts each text to its rectangle, so painting and hit testing agree.
 * Setters that alter the picture therefore just change a part or a colour and ask for a repaint.
 * Choosing a report's form needs the other parts' widths, while a part's width needs its current
 * text; reading() keeps that circle open by measuring the report's forms directly.
 */
#include "platform/statusbar/StatusBar.h"

#include <QFontMetricsF>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>
#include <algorithm>
#include <cmath>

#include "platform/statusbar/StatusBarRoom.h"

namespace Platform {

namespace {
constexpr int kTextInset = 4;

// The whole pixels a text takes: its advance rounded up, as the eliding measures it, so that a
// text given its width never loses its last letters to a fraction.
int wholeWidth(const QFont& font, const QString& text) {
  // An advance of 40.2 counts as 41 pixels.
  return int(std::ceil(QFontMetricsF(font).horizontalAdvance(text)));
}
}  // namespace

StatusBar::StatusBar(QWidget* parent) : QWidget(parent) {
  setFocusPolicy(Qt::NoFocus);
  // Without tracking, moves arrive only while a button is held, and the pointing hand would not
  // appear on hovering.
  setMouseTracking(true);
}

void StatusBar::AddPart(double widthPercent) {
  Part p;
  p.width = widthPercent;
  mParts.append(p);
  update();
}

void StatusBar::RemoveAll() {
  mParts.clear();
  update();
}

double StatusBar::PartWidth(int part) const {
  return part >= 0 && part < mParts.size() ? mParts[part].width : 0;
}

QRect StatusBar::PartRect(int part) const {
  if (part < 0 || part >= mParts.size()) return {};
  return layoutParts().value(part);
}

void StatusBar::KeepClearOf(QWidget* control) {
  // The filter leaves the previous control first, so its moves no longer repaint this bar. A null
  // control ends the arrangement; a deleted one reads as null through the QPointer.
  if (mClearOf) mClearOf->removeEventFilter(this);
  mClearOf = control;
  if (control) control->installEventFilter(this);
  update();
}

bool StatusBar::eventFilter(QObject* watched, QEvent* event) {
  if (watched == mClearOf) {
    switch (event->type()) {
      case QEvent::Show:
      case QEvent::Hide:
      case QEvent::Move:
      case QEvent::Resize:
        update();
        break;
      default:
        break;
    }
  }
  // The control's event is only observed, never consumed here; a repaint is enough because the
  // layout is measured again then.
  return QWidget::eventFilter(watched, event);
}

int StatusBar::PartsWidth() const {
  // isHidden() tells of the control itself: one merely waiting for its window to appear still
  // takes its room.
  if (!mClearOf || mClearOf->isHidden() || !mClearOf->parentWidget() || !parentWidget())
    return width();
  // The control's left edge in the bar's coordinates, a gap before it.
  const QPoint left = mapFromGlobal(mClearOf->parentWidget()->mapToGlobal(mClearOf->pos()));
  // The control counts only where its rectangle overlaps the bar's in both directions; one on
  // another row leaves the full width.
  const bool over = left.x() < width() && left.x() + mClearOf->width() > 0 && left.y() < height() &&
                    left.y() + mClearOf->height() > 0;
  // In a bar 400 wide, a control starting at 300 leaves 296. One that starts left of the bar but
  // reaches into it leaves 0.
  return over ? std::clamp(left.x() - kTextInset, 0, width()) : width();
}

QFont StatusBar::textFont() const {
  QFont f = font();
  // The size is in the window's points, one logical pixel each.
  if (mTextSize > 0) f.setPixelSize(mTextSize);
  return f;
}

int StatusBar::neededWidth(const QString& plain, int alignment, bool link, bool letters) const {
  const QFont font = textFont();
  // A text of 50 pixels needs 58 with both insets. The link adds a gap of 4 and its own width, the
  // same sum that shownIn() and paintEvent() use; if they differed, a part given its full need
  // could still be cut.
  int w = wholeWidth(font, letters ? StatusBarRoom::WithoutOuterBlanks(plain, alignment) : plain) +
          2 * kTextInset;
  if (link) w += 4 + wholeWidth(font, QLatin1Char(' ') + mLinkShown + QStringLiteral(" >"));
  return w;
}

int StatusBar::neededWidth(int part, bool letters) const {
  // An empty part needs nothing, not even its insets, so its whole share can be lent.
  if (mParts[part].text.isEmpty()) return 0;
  return neededWidth(PlainText(part), mParts[part].alignment, HasLink(part), letters);
}

StatusBar::Reading StatusBar::reading() const {
  Reading r;
  for (int i = 0; i < mParts.size() && r.part < 0; ++i)
    if (mParts[i].report && !mParts[i].text.isEmpty()) r.part = i;
  if (r.part < 0) return r;
  QList<StatusBarRoom::Part> parts, forms;
  // The report's own needs stay 0 here, since ReadableForm puts each form's needs in their place.
  // Measuring them through neededWidth(i, ...) would ask Text(), which asks reading() again,
  // without end when the report has fewer words.
  for (int i = 0; i < mParts.size(); ++i)
    parts.append({mParts[i].width, i == r.part ? 0 : neededWidth(i, false),
                  i == r.part ? 0 : neededWidth(i, true)});
  const Part& p = mParts[r.part];
  // The order matters: form 0 is the full text and form 1 the fewer words, which is what
  // chosen.form > 0 tests. No link is measured, as a report never has one.
  for (const QString& form : {p.text, p.fewerWords})
    if (!form.isEmpty())
      forms.append({p.width, neededWidth(form, p.alignment, false, false),
                    neededWidth(form, p.alignment, false, true)});
  const StatusBarRoom::Reading chosen =
      StatusBarRoom::ReadableForm(PartsWidth(), parts, r.part, forms);
  r.fewer = chosen.form > 0;
  r.othersGiveWay = chosen.othersGiveWay;
  return r;
}

QList<QRect> StatusBar::layoutParts() const {
  const int total = PartsWidth();
  QList<StatusBarRoom::Part> parts;
  for (int i = 0; i < mParts.size(); ++i)
    parts.append({mParts[i].width, neededWidth(i, false), neededWidth(i, true)});
  const Reading r = reading();
  // With -1 no part goes first and all share by percent and need; otherwise the report takes its
  // room before the rest is divided.
  const QList<int> widths = StatusBarRoom::Widths(total, parts, r.othersGiveWay ? r.part : -1);
  QList<QRect> rects;
  int x = 0;
  for (const int w : widths) {
    rects.append(QRect(x, 0, w, height()));
    x += w;
  }
  return rects;
}

StatusBar::Shown StatusBar::shownIn(int part, int width) const {
  const QFont font = textFont();
  const QFontMetrics m(font);
  const int room = std::max(0, width - 2 * kTextInset);
  const int alignment = mParts[part].alignment;
  Shown s;
  s.plain = PlainText(part);
  if (!HasLink(part)) {
    s.plain = StatusBarRoom::TextIn(s.plain, alignment, room, font);
    return s;
  }
  s.link = QLatin1Char(' ') + mLinkShown + QStringLiteral(" >");
  const int linkWidth = 4 + wholeWidth(font, s.link);
  // The link stays only if at least an ellipsis fits beside it: a link width of 64 and an ellipsis
  // of 10 need a room of 74.
  if (linkWidth + m.horizontalAdvance(QStringLiteral("…")) <= room) {
    s.plain = StatusBarRoom::TextIn(s.plain, alignment, room - linkWidth, font);
    return s;
  }
  // No room for the link beside any text: the text alone, cut visibly.
  s.link.clear();
  s.plain = StatusBarRoom::TextIn(s.plain, alignment, room, font);
  return s;
}

QString StatusBar::ShownText(int part) const {
  if (part < 0 || part >= mParts.size()) return {};
  const Shown s = shownIn(part, PartRect(part).width());
  return s.plain + s.link;
}

QString StatusBar::ToolTipText(int part) const {
  if (part < 0 || part >= mParts.size()) return {};
  const QString tag = HelpTag(part);
  // For a report the stored sentence is taken, because PlainText() may answer the fewer words and
  // the tooltip would then miss the full one.
  const QString whole = (mParts[part].report ? mParts[part].text : PlainText(part)).trimmed();
  // Only its outer blanks given way, the text reads whole; a report in fewer words has its
  // sentence here.
  if (shownIn(part, PartRect(part).width()).plain.trimmed() == whole || whole.isEmpty()) return tag;
  return tag.isEmpty() ? whole : whole + QStringLiteral("\n\n") + tag;
}

int StatusBar::PartAt(int x) const {
  for (int i = 0; i < mParts.size(); ++i) {
    const QRect r = PartRect(i);
    // QRect::right() is the last pixel inside, so neighbours share none: a part at 0 of width 100
    // ends at 99. A part of width 0 has its right before its left and is never hit.
    if (x >= r.left() && x <= r.right()) return i;
  }
  return -1;
}

void StatusBar::SetText(const QString& text, int part, int alignment) {
  // The same text over a report still goes on, so that the part stops being a report and may show
  // its link again.
  if (part < 0 || part >= mParts.size()) return;
  // The bar is set again after every sort and refill: the same text draws nothing new.
  if (mParts[part].text == text && mParts[part].alignment == alignment && !mParts[part].report)
    return;
  mParts[part].text = text;
  mParts[part].alignment = alignment;
  mParts[part].fewerWords.clear();
  mParts[part].report = false;
  update();
}

void StatusBar::SetReport(const QString& text, const QString& fewerWords, int part, int alignment) {
  if (part < 0 || part >= mParts.size()) return;
  Part& p = mParts[part];
  if (p.report && p.text == text && p.fewerWords == fewerWords && p.alignment == alignment) return;
  p.text = text;
  p.fewerWords = fewerWords;
  p.alignment = alignment;
  p.report = true;
  // One report at a time: it is the job the user just did.
  for (int i = 0; i < mParts.size(); ++i)
    if (i != part) mParts[i].report = false, mParts[i].fewerWords.clear();
  update();
}

QString StatusBar::Text(int part) const {
  if (part < 0 || part >= mParts.size()) return {};
  // Only a report with fewer words needs the layout; other parts answer at once, which lets
  // reading() measure them through this method.
  if (mParts[part].report && !mParts[part].fewerWords.isEmpty()) {
    const Reading r = reading();
    if (r.part == part && r.fewer) return mParts[part].fewerWords;
  }
  return mParts[part].text;
}

int StatusBar::TextAlignment(int part) const {
  return part >= 0 && part < mParts.size() ? mParts[part].alignment : AlignLeft;
}

void StatusBar::SetHelpTag(const QString& text, int part) {
  if (part < 0 || part >= mParts.size()) return;
  // No repaint: the tag is read when a tooltip is asked for.
  mParts[part].helpTag = text;
}

QString StatusBar::HelpTag(int part) const {
  return part >= 0 && part < mParts.size() ? mParts[part].helpTag : QString();
}

void StatusBar::SetLink(const QString& searchedWord, const QString& shownWord) {
  mLinkWord = searchedWord;
  mLinkShown = shownWord;
  update();
}

void StatusBar::LinkColor(const QColor& color) {
  mLinkColor = color;
  update();
}

int StatusBar::linkStart(int part) const {
  if (mLinkWord.isEmpty() || part < 0 || part >= mParts.size()) return -1;
  // Since reports are refused here, the position found in the stored text also holds for what
  // Text() returns.
  if (mParts[part].alignment != AlignLeft || mParts[part].report) return -1;
  const QString piece = QLatin1Char(' ') + mLinkWord + QStringLiteral(" >");
  return int(mParts[part].text.indexOf(piece, 0, Qt::CaseInsensitive));
}

bool StatusBar::HasLink(int part) const { return linkStart(part) >= 0; }

QString StatusBar::PlainText(int part) const {
  const int start = linkStart(part);
  if (start < 0) return Text(part);
  QString text = Text(part);
  // The 3 counts the blank before the word and the " >" after it. With the word "Customize",
  // "Sorted Customize >" has its piece at 6; 12 characters go and "Sorted" remains.
  text.remove(start, mLinkWord.size() + 3);
  return text;
}

void StatusBar::ShowSeparators(bool show) {
  mShowSeparators = show;
  update();
}

void StatusBar::TextSize(int points) {
  mTextSize = points;
  update();
}

void StatusBar::BackgroundColor(const QColor& color) {
  mBackground = color;
  update();
}

void StatusBar::TextColor(const QColor& color) {
  mTextColor = color;
  update();
}

void StatusBar::paintEvent(QPaintEvent*) {
  QPainter g(this);
  // An unset colour is invalid: the background is then not filled here, and the text takes the
  // palette's colour.
  if (mBackground.isValid()) g.fillRect(rect(), mBackground);
  const QFont font = textFont();
  g.setFont(font);
  const QColor text = mTextColor.isValid() ? mTextColor : palette().color(QPalette::WindowText);
  const QList<QRect> parts = layoutParts();
  for (int i = 0; i < mParts.size(); ++i) {
    const QRect r = parts[i].adjusted(kTextInset, 0, -kTextInset, 0);
    const int align = mParts[i].alignment == AlignRight    ? Qt::AlignRight
                      : mParts[i].alignment == AlignCenter ? Qt::AlignHCenter
                                                           : Qt::AlignLeft;
    g.setPen(text);
    const Shown shown = shownIn(i, parts[i].width());
    g.drawText(r, align | Qt::AlignVCenter | Qt::TextSingleLine, shown.plain);
    if (!shown.link.isEmpty()) {
      QFont linkFont = font;
      linkFont.setUnderline(true);
      // The link starts 4 pixels after the rest of the text.
      const int after = r.left() + g.fontMetrics().horizontalAdvance(shown.plain) + 4;
      g.setFont(linkFont);
      g.setPen(mLinkColor);
      g.drawText(QRect(after, r.top(), r.right() - after + 1, r.height()),
                 Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, shown.link);
      // The plain font returns before the next part, whose text is drawn and measured with the
      // painter's current font; the pen is set anew for each part anyway.
      g.setFont(font);
    }
    if (mShowSeparators && i + 1 < mParts.size()) {
      g.setPen(palette().color(QPalette::Mid));
      // The line takes the part's last pixel column, and none follows the last part. In a bar 20
      // high it runs from 3 to 16, leaving three rows free above and below.
      const int x = parts[i].right();
      g.drawLine(x, 3, x, height() - 4);
    }
  }
}

void StatusBar::mousePressEvent(QMouseEvent* event) {
  const int part = PartAt(event->position().toPoint().x());
  if (part >= 0) emit ClickedPart(part);
  event->accept();
}

void StatusBar::mouseMoveEvent(QMouseEvent* event) {
  const int part = PartAt(event->position().toPoint().x());
  // Outside all parts PartAt() gives -1, for which HasLink() is false, so the arrow returns.
  setCursor(HasLink(part) ? Qt::PointingHandCursor : Qt::ArrowCursor);
  QWidget::mouseMoveEvent(event);
}

bool StatusBar::event(QEvent* event) {
  if (event->type() == QEvent::ToolTip) {
    auto* help = static_cast<QHelpEvent*>(event);
    const QString tag = ToolTipText(PartAt(help->pos().x()));
    // Hiding matters when the pointer passes from a part with a tooltip to one without, where the
    // old text would otherwise linger.
    if (tag.isEmpty())
      QToolTip::hideText();
    else
      QToolTip::showText(help->globalPos(), tag, this);
    return true;
  }
  return QWidget::event(event);
}

void StatusBar::RunOpen() {
  if (mOpened) return;
  // Marked before the signal, so a slot that shows the bar or calls this again does not raise Open
  // twice.
  mOpened = true;
  emit Open();
}

void StatusBar::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  RunOpen();
}

}  // namespace Platform
