// Small controls the data-file and preferences dialogs need that Qt has no exact match for: the
// spinning progress wheel, up-down arrows without a spin box, and a clickable colour swatch.
#pragma once

#include <QColor>
#include <QTimer>
#include <QWidget>

class QToolButton;

namespace DataWindows {

// A spinning indicator of work under way; it turns only while visible.
class ProgressWheel : public QWidget {
  Q_OBJECT

 public:
  explicit ProgressWheel(QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  QTimer mTimer;
  int mStep = 0;
};

// Two arrow buttons, one above the other, that take no focus.
class UpDownArrows : public QWidget {
  Q_OBJECT

 public:
  explicit UpDownArrows(QWidget* parent = nullptr);
  QToolButton* upButton() const { return mUp; }
  QToolButton* downButton() const { return mDown; }

 signals:
  void Up();
  void Down();

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  QToolButton* mUp;
  QToolButton* mDown;
};

// A rectangle filled with a colour inside a one-point border; a click on it is announced once
// the button comes up, wherever it comes up.
class ColorSwatch : public QWidget {
  Q_OBJECT

 public:
  explicit ColorSwatch(QWidget* parent = nullptr);
  QColor FillColor() const { return mFill; }
  void setFillColor(const QColor& color);

 signals:
  void MouseUp();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  QColor mFill = Qt::white;
  bool mPressed = false;
};

}  // namespace DataWindows
