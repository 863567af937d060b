// WindowSplitter: a vertical bar that the user drags sideways. The controls registered before it
// (on its left) follow with their right edges, those after it with their left edges, and the
// bar keeps at least MinBeforeArea points from its parent's left edge to the bar and
// MinAfterArea points from the bar to the right edge. Position is the bar's left edge in its
// parent's coordinates. The owner paints the bar (onPaint); SplitterMoved is raised on every
// move of a drag.
#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

class QPainter;

namespace Platform {

class WindowSplitter : public QWidget {
  Q_OBJECT

 public:
  explicit WindowSplitter(QWidget* parent = nullptr);

  void AddControl(QWidget* control, bool beforeSplitter);
  QList<QWidget*> ControlsBefore() const;
  QList<QWidget*> ControlsAfter() const;

  int MinBeforeArea = 0;
  int MinAfterArea = 0;
  // Docking lets a drag close a side entirely once the bar comes within the dock size of that
  // edge; off, the minimum areas always hold.
  bool DockBefore = false;
  bool DockAfter = false;
  int DockBeforeSize = 10;
  int DockAfterSize = 10;
  // 0: a double click does nothing.
  int DoubleClickAction = 0;
  int MacStyle = 2;
  int WinStyle = 2;
  int LinuxStyle = 2;
  bool CursorSmoothing = false;
  bool WinLiveMove = false;
  // A position its owner keeps for the parent's first showing at its real size, in the
  // owner's coordinates.
  std::optional<int> PendingPosition;
  // Set by its owner once the bar has stood in its parent at the parent's real size; before
  // that its position means nothing.
  bool LaidOut = false;
  // Set once the user drags the bar (or its owner restores a position the user dragged): the
  // owner's own layout then leaves the user's choice as it is.
  bool Dragged = false;

  int Position() const { return x(); }
  // Moves the bar, and the registered controls with it, to x (kept within the minimum areas).
  void Position(int x);
  // Where a drag to x would leave the bar.
  int AllowedPosition(int x) const;

  // Where the parent's layout puts the control at the parent's present size.
  static QRect currentGeometry(const QWidget* control);

  // The bar beside the pane before it, where the pointer takes it and its line is drawn: from
  // the pane's visible edge, as wide as the platform's splitter handle (`platformWidth`, one
  // point at the least), from `top`, `height` high.
  static QRect HandleBeside(const QRect& before, int top, int height, int platformWidth);
  // The platform's splitter handle width in the widget's style.
  static int PlatformHandleWidth(const QWidget& widget);

  // Raises Open once; the window calls it when it opens, otherwise the first show does.
  void RunOpen();

  // Paints the bar; the flag is unused and false.
  std::function<void(QPainter& g, bool flag)> onPaint;

 signals:
  void Open();
  void SplitterMoved(int x, int y);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void moveBy(int dx);
  void setControlGeometry(QWidget* control, const QRect& rect);
  QList<QPointer<QWidget>> mBefore;
  QList<QPointer<QWidget>> mAfter;
  bool mDragging = false;
  int mGrabOffset = 0;
  bool mOpened = false;
};

}  // namespace Platform
