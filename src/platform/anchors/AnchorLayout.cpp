/*
 * Keeps a designed rectangle and anchors for each child and derives the actual geometry from them
 * and the parent's size. Place and SetCurrentGeometry write that design; GeometryAt reads it, both
 * for single placements and for each layout pass in setGeometry. Because each pass starts from the
 * design and not from the last geometry, repeated resizing adds up no error.
 */
#include "platform/anchors/AnchorLayout.h"

#include <QScopeGuard>
#include <QWidget>

namespace Platform {

AnchorLayout::AnchorLayout(QWidget* parent, QSize designSize)
    : QLayout(parent), mDesignSize(designSize) {
  setContentsMargins(0, 0, 0, 0);
  setSpacing(0);
}

AnchorLayout::~AnchorLayout() {
  // Deletes the layout items only; a QWidgetItem does not own its widget, which stays with its
  // parent.
  for (const Entry& e : std::as_const(mItems)) delete e.item;
}

void AnchorLayout::Place(QWidget* widget, const QRect& designRect, Anchors anchors) {
  // Placing a widget again updates its entry, so it never gets a second one.
  if (Entry* e = find(widget)) {
    e->design = designRect;
    e->anchors = anchors;
  } else {
    if (parentWidget() && widget->parentWidget() != parentWidget())
      widget->setParent(parentWidget());
    addChildWidget(widget);
    mItems.append({new QWidgetItem(widget), designRect, anchors});
  }
  widget->setGeometry(GeometryAt(widget, parentWidget() ? parentWidget()->size() : mDesignSize));
  invalidate();
}

bool AnchorLayout::Contains(const QWidget* widget) const { return find(widget) != nullptr; }

QRect AnchorLayout::DesignRect(const QWidget* widget) const {
  const Entry* e = find(widget);
  return e ? e->design : QRect();
}

Anchors AnchorLayout::AnchorsOf(const QWidget* widget) const {
  const Entry* e = find(widget);
  return e ? e->anchors : 0;
}

QRect AnchorLayout::GeometryAt(const QWidget* widget, const QSize& parentSize) const {
  const Entry* e = find(widget);
  if (!e) return {};
  // With a design 400 wide and a parent 450 wide, dw is 50: a 100 wide child anchored left and
  // right becomes 150 wide, one anchored right alone moves 50 to the right. At a parent width of
  // 250 the stretched width would be -50 and is cut to 0.
  const int dw = parentSize.width() - mDesignSize.width();
  const int dh = parentSize.height() - mDesignSize.height();
  QRect r = e->design;
  if ((e->anchors & AnchorRight) && (e->anchors & AnchorLeft))
    r.setWidth(r.width() + dw);
  else if (e->anchors & AnchorRight)
    r.translate(dw, 0);
  if ((e->anchors & AnchorBottom) && (e->anchors & AnchorTop))
    r.setHeight(r.height() + dh);
  else if (e->anchors & AnchorBottom)
    r.translate(0, dh);
  if (r.width() < 0) r.setWidth(0);
  if (r.height() < 0) r.setHeight(0);
  return r;
}

void AnchorLayout::SetCurrentGeometry(QWidget* widget, const QRect& rect) {
  Entry* e = find(widget);
  if (!e) {
    widget->setGeometry(rect);
    return;
  }
  const QSize now = parentWidget() ? parentWidget()->size() : mDesignSize;
  const int dw = now.width() - mDesignSize.width();
  const int dh = now.height() - mDesignSize.height();
  // A stretched side the caller left as it was keeps its designed length: in a parent smaller
  // than the design the current length may be cut to 0, and reading the design back from it
  // would make the control too long at every larger size.
  const QRect placed = GeometryAt(widget, now);
  // Reverses GeometryAt so that the next layout pass gives this rectangle again. With dw 50, a
  // stretched width newly set to 180 is stored as 130, and a right anchored x of 60 as 10.
  QRect d = rect;
  if ((e->anchors & AnchorRight) && (e->anchors & AnchorLeft))
    d.setWidth(rect.width() == placed.width() ? e->design.width() : rect.width() - dw);
  else if (e->anchors & AnchorRight)
    d.translate(-dw, 0);
  if ((e->anchors & AnchorBottom) && (e->anchors & AnchorTop))
    d.setHeight(rect.height() == placed.height() ? e->design.height() : rect.height() - dh);
  else if (e->anchors & AnchorBottom)
    d.translate(0, -dh);
  e->design = d;
  widget->setGeometry(rect);
}

void AnchorLayout::addItem(QLayoutItem* item) { mItems.append({item, item->geometry(), AnchorLT}); }

QLayoutItem* AnchorLayout::itemAt(int index) const {
  return index >= 0 && index < mItems.size() ? mItems[index].item : nullptr;
}

QLayoutItem* AnchorLayout::takeAt(int index) {
  if (index < 0 || index >= mItems.size()) return nullptr;
  // The caller owns the item from here on; the destructor no longer sees it.
  return mItems.takeAt(index).item;
}

void AnchorLayout::setGeometry(const QRect& rect) {
  QLayout::setGeometry(rect);
  for (const Entry& e : std::as_const(mItems)) {
    if (QWidget* w = e.item->widget())
      w->setGeometry(GeometryAt(w, rect.size()).translated(rect.topLeft()));
  }
  // The callback may itself trigger another layout pass. That pass still places the children but
  // skips the callback, which would otherwise recurse; the scope guard clears the flag however the
  // callback ends.
  if (mAfterPlacing && !mFitting) {
    mFitting = true;
    const auto done = qScopeGuard([this] { mFitting = false; });
    mAfterPlacing();
  }
}

const AnchorLayout::Entry* AnchorLayout::find(const QWidget* widget) const {
  for (const Entry& e : mItems)
    if (e.item->widget() == widget) return &e;
  return nullptr;
}

AnchorLayout::Entry* AnchorLayout::find(const QWidget* widget) {
  for (Entry& e : mItems)
    if (e.item->widget() == widget) return &e;
  return nullptr;
}

}  // namespace Platform
