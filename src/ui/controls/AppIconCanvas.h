// The 48-point application icon that the small windows show at their top; it takes no focus.
#pragma once

#include <QWidget>

class AppIconCanvas : public QWidget {
  Q_OBJECT

 public:
  explicit AppIconCanvas(QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;
};
