#include "platform/splitter/WindowSplitter.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <algorithm>

#include "platform/anchors/AnchorLayout.h"

namespace Platform {

WindowSplitter::WindowSplitter(QWidget* parent) : QWidget(parent) {
  setCursor(Qt::SplitHCursor);
  setFocusPolicy(Qt::NoFocus);
}

void WindowSplitter::AddControl(QWidget* control, bool beforeSplitter) {
  if (!control) return;
  (beforeSplitter ? mBefore : mAfter).append(control);
}

QList<QWidget*> WindowSplitter::ControlsBefore() const {
  QList<QWidget*> out;
  for (const auto& c : mBefore)
    if (c) out.append(c.data());
  return out;
}

QList<QWidget*> WindowSplitter::ControlsAfter() const {
  QList<QWidget*> out;
  for (const auto& c : mAfter)
    if (c) out.append(c.data());
  return out;
}

int WindowSplitter::AllowedPosition(int wanted) const {
  const int parentWidth = parentWidget() ? parentWidget()->width() : wanted + width();
  const int lowest = MinBeforeArea;
  const int highest = parentWidth - MinAfterArea - width();
  if (DockBefore && wanted < DockBeforeSize) return 0;
  if (DockAfter && wanted > parentWidth - width() - DockAfterSize) return parentWidth - width();
  if (highest < lowest) return lowest;
  return std::clamp(wanted, lowest, highest);
}

void WindowSplitter::Position(int x) { moveBy(AllowedPosition(x) - currentGeometry(this).x()); }

namespace {

AnchorLayout* anchorLayoutOf(const QWidget* control) {
  auto* layout = control->parentWidget()
                     ? qobject_cast<AnchorLayout*>(control->parentWidget()->layout())
                     : nullptr;
  return layout && layout->Contains(control) ? layout : nullptr;
}

}  // namespace

QRect WindowSplitter::currentGeometry(const QWidget* control) {
  // A hidden page's layout pass waits for its showing: its controls may still stand where an
  // earlier (the designed) size put them while the page has its new size already.
  if (AnchorLayout* layout = anchorLayoutOf(control))
    return layout->GeometryAt(control, control->parentWidget()->size());
  return control->geometry();
}

QRect WindowSplitter::HandleBeside(const QRect& before, int top, int height, int platformWidth) {
  return QRect(before.x() + before.width(), top, std::max(1, platformWidth), height);
}

int WindowSplitter::PlatformHandleWidth(const QWidget& widget) {
  return widget.style()->pixelMetric(QStyle::PM_SplitterWidth, nullptr, &widget);
}

void WindowSplitter::setControlGeometry(QWidget* control, const QRect& rect) {
  if (AnchorLayout* layout = anchorLayoutOf(control))
    layout->SetCurrentGeometry(control, rect);
  else
    control->setGeometry(rect);
}

void WindowSplitter::moveBy(int dx) {
  if (dx == 0) return;
  // The edges beside the bar move with it by the same amount at every size of the parent: in
  // the layout's design, which may be narrower than nothing, never a width read where a
  // narrower parent (a hidden page's) cuts a control to 0, so the bar and the controls' edges
  // stay together once the parent grows again.
  const auto shift = [this](QWidget* control, int left, int right) {
    if (AnchorLayout* layout = anchorLayoutOf(control)) {
      const QRect d = layout->DesignRect(control);
      layout->Place(control, QRect(d.x() + left, d.y(), d.width() + right - left, d.height()),
                    layout->AnchorsOf(control));
      return;
    }
    QRect r = control->geometry();
    r.setLeft(r.left() + left);
    r.setRight(r.right() + right);
    if (r.width() < 0) r.setWidth(0);
    setControlGeometry(control, r);
  };
  for (QWidget* c : ControlsBefore()) shift(c, 0, dx);
  for (QWidget* c : ControlsAfter()) shift(c, dx, 0);
  shift(this, dx, dx);
}

void WindowSplitter::RunOpen() {
  if (mOpened) return;
  mOpened = true;
  emit Open();
}

void WindowSplitter::paintEvent(QPaintEvent*) {
  if (!onPaint) return;
  QPainter g(this);
  onPaint(g, false);
}

void WindowSplitter::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
  mDragging = true;
  mGrabOffset = event->position().toPoint().x();
  event->accept();
}

void WindowSplitter::mouseMoveEvent(QMouseEvent* event) {
  if (!mDragging) return QWidget::mouseMoveEvent(event);
  const QPoint inParent = mapToParent(event->position().toPoint());
  const int target = AllowedPosition(inParent.x() - mGrabOffset);
  if (target != x()) {
    moveBy(target - x());
    Dragged = true;
    emit SplitterMoved(x(), inParent.y());
  }
  event->accept();
}

void WindowSplitter::mouseReleaseEvent(QMouseEvent* event) {
  mDragging = false;
  QWidget::mouseReleaseEvent(event);
}

void WindowSplitter::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  RunOpen();
}

}  // namespace Platform
