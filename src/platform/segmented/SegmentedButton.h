// SegmentedButton: a row of segments drawn as one button, each with a caption or an icon and a
// width. Selection style 0 keeps one segment selected, 1 lets each toggle, 2 keeps none (each
// press only raises Pressed). MouseMove reports the pointer's position, so the owner can set the
// tooltip by segment.
#pragma once

#include <QIcon>
#include <QList>
#include <QString>
#include <QWidget>
#include <functional>

namespace Platform {

class SegmentedButton : public QWidget {
  Q_OBJECT

 public:
  struct Segment {
    QString Caption;
    QIcon Icon;
    int Width = 0;
    bool Selected = false;
    bool Enabled = true;
  };

  enum SelectionStyle { SelectOne = 0, SelectMany = 1, SelectNone = 2 };

  explicit SegmentedButton(QWidget* parent = nullptr);

  void AddSegment(const Segment& segment);
  int SegmentCount() const { return int(mSegments.size()); }
  Segment GetSegment(int index) const;
  void SetSegment(int index, const Segment& segment);
  // Shares the control's width among the segments in proportion to their widths.
  void ResizeSegmentsToFit();
  // The segment under x, or -1.
  int SegmentAt(int x, int y) const;
  QRect SegmentRect(int index) const;

  int SelectionStyle = SelectNone;
  int ButtonStyle = 0;

  // Raises Open once; the window calls it when it opens, otherwise the first show does.
  void RunOpen();
  // Presses a segment as a click does.
  void Press(int index);

  std::function<void(int x, int y)> onMouseMove;

 signals:
  void Open();
  void Pressed(int segmentIndex);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  QList<Segment> mSegments;
  int mDown = -1;
  int mHover = -1;
  bool mOpened = false;
};

}  // namespace Platform
