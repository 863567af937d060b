// A layout that places each child at its designed rectangle (in the parent's coordinates at the
// parent's designed size) and keeps the child's anchored edges at their distances from the same
// edges of the parent when the parent is resized: left and right anchored stretches the width,
// right alone moves it; the same for top and bottom. Windows laid out in points by their design
// get exactly that geometry at the designed size.
#pragma once

#include <QLayout>
#include <QList>
#include <QRect>
#include <QSize>
#include <functional>

namespace Platform {

enum Anchor : unsigned {
  AnchorLeft = 1,
  AnchorTop = 2,
  AnchorRight = 4,
  AnchorBottom = 8,
  AnchorLT = AnchorLeft | AnchorTop,
  AnchorLTR = AnchorLeft | AnchorTop | AnchorRight,
  AnchorLTB = AnchorLeft | AnchorTop | AnchorBottom,
  AnchorLRB = AnchorLeft | AnchorRight | AnchorBottom,
  AnchorAll = AnchorLeft | AnchorTop | AnchorRight | AnchorBottom,
};
using Anchors = unsigned;

class AnchorLayout : public QLayout {
  Q_OBJECT

 public:
  // designSize: the parent's size that the children's designed rectangles refer to.
  AnchorLayout(QWidget* parent, QSize designSize);
  ~AnchorLayout() override;

  // Places the widget (made a child of the layout's parent) at its designed rectangle.
  void Place(QWidget* widget, const QRect& designRect, Anchors anchors);
  bool Contains(const QWidget* widget) const;
  QRect DesignRect(const QWidget* widget) const;
  Anchors AnchorsOf(const QWidget* widget) const;
  // Moves a placed widget to a rectangle in the parent's current coordinates; it keeps its
  // anchors from there on (a splitter or code that lays controls out by hand uses it).
  void SetCurrentGeometry(QWidget* widget, const QRect& rect);
  // The rectangle a placed widget gets at the given parent size.
  QRect GeometryAt(const QWidget* widget, const QSize& parentSize) const;
  QSize DesignSize() const { return mDesignSize; }
  // Runs after each placing of the children (a resize of the parent, or a child that asked
  // for it): a row fitted by hand over the design is fitted again exactly when the design put
  // it back, and never from a request its own fitting caused.
  void SetAfterPlacing(std::function<void()> fit) { mAfterPlacing = std::move(fit); }

  void addItem(QLayoutItem* item) override;
  QLayoutItem* itemAt(int index) const override;
  QLayoutItem* takeAt(int index) override;
  int count() const override { return int(mItems.size()); }
  QSize sizeHint() const override { return mDesignSize; }
  QSize minimumSize() const override { return {0, 0}; }
  void setGeometry(const QRect& rect) override;

 private:
  struct Entry {
    QLayoutItem* item;
    QRect design;
    Anchors anchors;
  };
  const Entry* find(const QWidget* widget) const;
  Entry* find(const QWidget* widget);

  QSize mDesignSize;
  QList<Entry> mItems;
  std::function<void()> mAfterPlacing;
  bool mFitting = false;
};

}  // namespace Platform
