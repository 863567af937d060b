// The framework's simple controls that windows are drawn with: a filled rectangle, a rounded
// rectangle, a canvas that its owner paints, and a label that reports mouse presses. Each holds
// other controls as their parent where a layout says so.
#pragma once

#include <QColor>
#include <QLabel>
#include <QWidget>
#include <functional>

class QPainter;

namespace Platform {

class Rectangle : public QWidget {
  Q_OBJECT

 public:
  explicit Rectangle(QWidget* parent = nullptr);

  QColor FillColor() const { return mFill; }
  void FillColor(const QColor& color);
  QColor BorderColor() const { return mBorder; }
  void BorderColor(const QColor& color);
  // 0: no border.
  int BorderWidth() const { return mBorderWidth; }
  void BorderWidth(int width);

 protected:
  void paintEvent(QPaintEvent* event) override;
  virtual void paintShape(QPainter& painter);

  QColor mFill = Qt::white;
  QColor mBorder = Qt::black;
  int mBorderWidth = 0;
};

class RoundRectangle : public Rectangle {
  Q_OBJECT

 public:
  explicit RoundRectangle(QWidget* parent = nullptr);
  // The corner arcs' full width and height.
  int CornerWidth = 10;
  int CornerHeight = 10;

 protected:
  void paintShape(QPainter& painter) override;
};

// A control its owner paints: onPaint gets a painter on the whole control.
class Canvas : public QWidget {
  Q_OBJECT

 public:
  explicit Canvas(QWidget* parent = nullptr);
  std::function<void(QPainter& g)> onPaint;

 protected:
  void paintEvent(QPaintEvent* event) override;
};

// A label of plain text. onMouseDown answers true to claim the press, so that the release
// reaches onMouseUp; x and y are in the label's coordinates.
class Label : public QLabel {
  Q_OBJECT

 public:
  explicit Label(const QString& text = {}, QWidget* parent = nullptr);

  QColor TextColor() const;
  void TextColor(const QColor& color);
  // In the window's points, one logical pixel each, as the windows' designs measure; 0 keeps
  // the system size.
  void TextSize(int points);
  void Bold(bool bold);

  std::function<bool(int x, int y)> onMouseDown;
  std::function<void(int x, int y)> onMouseUp;

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  bool mClaimed = false;
};

}  // namespace Platform
