// MyBevelButton: the flat, rounded push button of the main window's pages and toolbars. It draws
// its own face (light, grey-outlined, on a background that matches the surface it sits on, in
// light and dark appearance) and a lighter face while pressed; the release raises Action. Its
// caption is bold and title-cased once, after the owner's Open handler.
#pragma once

#include <QPixmap>
#include <QPushButton>
#include <functional>

#include "ui/controls/OpenableControl.h"

class MyBevelButton : public QPushButton, public OpenableControl {
  Q_OBJECT

 public:
  explicit MyBevelButton(const QString& caption = {}, QWidget* parent = nullptr);

  bool GrayBackground = false;
  bool WhiteBackground = false;
  bool BlueBackground = false;
  bool OnOverview = false;

  // Redraws the face for the pressed or the normal state in the current appearance.
  virtual void DrawButtonState(bool pressed);
  // Raises Action exactly as a click does.
  virtual void Push();

  // The background the face is drawn on, by the settings and the appearance.
  QColor BackgroundColor(bool darkAppearance) const;

  // True from the owner: it handled the press (the face stays normal) or the release (no
  // Action).
  std::function<bool(int x, int y)> onMouseDown;
  std::function<bool(int x, int y)> onMouseUp;

 signals:
  void Action();
  void Open();

 protected:
  void doOpen() override;
  void showEvent(QShowEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  QPixmap renderFace() const;

  bool mPressed = false;
  QPixmap mFace;
};
