/*
 * Draws a row of segments in one rounded frame and turns mouse clicks into selection changes and a
 * Pressed signal. Segment positions are not stored: SegmentRect() adds up the widths to the left,
 * and both painting and hit testing go through it, so what is drawn and what is clicked agree. The
 * mouse handlers keep the pressed and hovered indexes, with -1 for none, and a completed click
 * ends in Press().
 */
#include "platform/segmented/SegmentedButton.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace Platform {

SegmentedButton::SegmentedButton(QWidget* parent) : QWidget(parent) {
  // Without tracking, move events come only while a button is held, and hovering would not show.
  setMouseTracking(true);
  setFocusPolicy(Qt::NoFocus);
}

void SegmentedButton::AddSegment(const Segment& segment) {
  // Widths are left as given; ResizeSegmentsToFit() is what spreads them over the widget.
  mSegments.append(segment);
  update();
}

SegmentedButton::Segment SegmentedButton::GetSegment(int index) const {
  return index >= 0 && index < mSegments.size() ? mSegments[index] : Segment();
}

void SegmentedButton::SetSegment(int index, const Segment& segment) {
  if (index < 0 || index >= mSegments.size()) return;
  mSegments[index] = segment;
  update();
}

// Scales the widths in proportion, counting a width below 1 as 1. Integer division rounds down, so
// the last segment takes what is left: widths 1, 1, 1 in 100 pixels become 33, 33, 34.
void SegmentedButton::ResizeSegmentsToFit() {
  int total = 0;
  for (const Segment& s : mSegments) total += std::max(1, s.Width);
  if (mSegments.isEmpty() || total == 0) return;
  int used = 0;
  for (qsizetype i = 0; i < mSegments.size(); ++i) {
    if (i + 1 == mSegments.size()) {
      mSegments[i].Width = width() - used;
    } else {
      mSegments[i].Width = std::max(1, mSegments[i].Width) * width() / total;
      used += mSegments[i].Width;
    }
  }
  update();
}

QRect SegmentedButton::SegmentRect(int index) const {
  if (index < 0 || index >= mSegments.size()) return {};
  int left = 0;
  for (int i = 0; i < index; ++i) left += mSegments[i].Width;
  return QRect(left, 0, mSegments[index].Width, height());
}

int SegmentedButton::SegmentAt(int x, int y) const {
  if (y < 0 || y >= height()) return -1;
  for (int i = 0; i < mSegments.size(); ++i) {
    const QRect r = SegmentRect(i);
    // QRect::right() is left + width - 1, so neighbours share no pixel, and a segment of width 0
    // is never hit.
    if (x >= r.left() && x <= r.right()) return i;
  }
  return -1;
}

void SegmentedButton::RunOpen() {
  if (mOpened) return;
  // Set before the signal, so a slot that shows the widget again does not raise Open a second
  // time.
  mOpened = true;
  emit Open();
}

void SegmentedButton::Press(int index) {
  if (index < 0 || index >= mSegments.size() || !mSegments[index].Enabled) return;
  // Any other style leaves the selection alone and still emits Pressed. The signal comes last, so
  // a slot reads the updated selection.
  if (SelectionStyle == SelectOne) {
    for (int i = 0; i < mSegments.size(); ++i) mSegments[i].Selected = i == index;
  } else if (SelectionStyle == SelectMany) {
    mSegments[index].Selected = !mSegments[index].Selected;
  }
  update();
  emit Pressed(index);
}

void SegmentedButton::paintEvent(QPaintEvent*) {
  QPainter g(this);
  g.setRenderHint(QPainter::Antialiasing);
  // The half-pixel inset centres the one-pixel outline on whole pixels and keeps it inside the
  // widget.
  const QRectF outline = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  QPainterPath shape;
  shape.addRoundedRect(outline, 5, 5);
  const QPalette& pal = palette();
  g.fillPath(shape, pal.color(QPalette::Button));
  g.save();
  g.setClipPath(shape);
  for (int i = 0; i < mSegments.size(); ++i) {
    const QRect r = SegmentRect(i);
    const Segment& s = mSegments[i];
    if (i == mDown || s.Selected)
      g.fillRect(r, pal.color(QPalette::Mid));
    else if (i == mHover && s.Enabled)
      g.fillRect(r, pal.color(QPalette::Midlight));
    if (i > 0) {
      g.setPen(pal.color(QPalette::Mid));
      g.drawLine(QPointF(r.left() + 0.5, 0), QPointF(r.left() + 0.5, height()));
    }
    if (!s.Icon.isNull()) {
      const QSize iconSize(16, 16);
      // For a 50-pixel segment at 0, center().x() is 24, so the icon covers 17 to 32 with 17
      // pixels free on each side.
      const QRect iconRect(QPoint(r.center().x() - 7, r.center().y() - 7), iconSize);
      s.Icon.paint(&g, iconRect, Qt::AlignCenter, s.Enabled ? QIcon::Normal : QIcon::Disabled);
    }
    if (!s.Caption.isEmpty()) {
      g.setPen(pal.color(s.Enabled ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
      g.drawText(r, Qt::AlignCenter | Qt::TextSingleLine, s.Caption);
    }
  }
  // Lifts the clip first, which would otherwise cut off the outer half of the outline.
  g.restore();
  g.setPen(pal.color(QPalette::Mid));
  g.drawPath(shape);
}

void SegmentedButton::mousePressEvent(QMouseEvent* event) {
  const QPoint p = event->position().toPoint();
  mDown = event->button() == Qt::LeftButton ? SegmentAt(p.x(), p.y()) : -1;
  update();
  event->accept();
}

void SegmentedButton::mouseReleaseEvent(QMouseEvent* event) {
  const QPoint p = event->position().toPoint();
  const int down = mDown;
  mDown = -1;
  update();
  // A click counts only when released over the segment it began on; dragging off it cancels.
  if (down >= 0 && SegmentAt(p.x(), p.y()) == down) Press(down);
  event->accept();
}

void SegmentedButton::mouseMoveEvent(QMouseEvent* event) {
  const QPoint p = event->position().toPoint();
  const int hover = SegmentAt(p.x(), p.y());
  if (hover != mHover) {
    mHover = hover;
    update();
  }
  if (onMouseMove) onMouseMove(p.x(), p.y());
  QWidget::mouseMoveEvent(event);
}

void SegmentedButton::leaveEvent(QEvent* event) {
  mHover = -1;
  update();
  QWidget::leaveEvent(event);
}

void SegmentedButton::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  RunOpen();
}

}  // namespace Platform
