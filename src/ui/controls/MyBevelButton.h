// MyBevelButton: the flat, rounded button of the main window's pages and toolbars and of the
// welcome window. It paints its own face (a light rounded rectangle with a grey outline, on a
// background that matches the surface it sits on) with its bold caption over it; pressing the
// mouse shows a lighter face, and releasing it, wherever the pointer is then, raises Action.
//
// Events: Action and Open are signals; MouseDown and MouseUp answer whether the owner handled
// them (true), so they are handlers the owner sets.
#pragma once

#include <QPixmap>
#include <QPushButton>
#include <functional>

#include "ui/controls/OpenableControl.h"

class MyBevelButton : public QPushButton, public OpenableControl {
  Q_OBJECT

 public:
  explicit MyBevelButton(const QString& caption = {}, QWidget* parent = nullptr);

  // The surface the button sits on, set per button before it opens.
  bool GrayBackground = false;   // the pages' toolbars, the welcome window
  bool WhiteBackground = false;  // the report and invoice output bars
  bool BlueBackground = false;   // the main window's cloud sync button
  bool OnOverview = false;       // the overview page

  // Draws the face again for the pressed or normal state and the current appearance (the
  // main window's colour set-up calls it with false after an appearance change).
  virtual void DrawButtonState(bool pressed);
  // Raises Action as a click does.
  virtual void Push();

  // The face last drawn, the size of the button; the caption is drawn over it.
  const QPixmap& Face() const { return mFace; }

  // The colours of the face, by the button's settings and the appearance.
  static QColor BackgroundColor(bool gray, bool white, bool blue, bool onOverview, bool dark);
  static QColor FaceColor(bool pressed);
  static QColor OutlineColor() { return QColor(0xCC, 0xCC, 0xCC); }
  static QColor CaptionColor() { return QColor(0x33, 0x33, 0x33); }

  // The owner's mouse handlers, in button coordinates; true: handled.
  std::function<bool(int x, int y)> onMouseDown;
  std::function<bool(int x, int y)> onMouseUp;

 signals:
  void Action();
  void Open();

 protected:
  void doOpen() override;
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  QPixmap mFace;
  bool mPressedFace = false;
  bool mMouseDown = false;
};
