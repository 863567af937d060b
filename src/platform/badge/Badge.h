// Badge: a count in white on a red circle, drawn over the navigation bar: the top band (the
// part above the tab) in the bar's colour, the rest in the marked tab's blue while Active, else
// the bar's colour again. Setting Value or Active repaints, also with an unchanged value.
#pragma once

#include <QColor>
#include <QWidget>
#include <functional>

class QPainter;

namespace Platform {

class Badge : public QWidget {
  Q_OBJECT

 public:
  explicit Badge(QWidget* parent = nullptr);

  qint64 Value() const { return mValue; }
  void Value(qint64 value);
  bool Active() const { return mActive; }
  void Active(bool active);

  // True while the application is drawn dark; by default a dark window colour.
  std::function<bool()> IsDarkAppearance;

  // The picture of the badge at three times its size, as it is drawn scaled down.
  QImage Picture() const;

  static QColor BandColor(bool dark) {
    return dark ? QColor(QRgb(0x1B1B1B)) : QColor(QRgb(0xF7F7F7));
  }
  static QColor ActiveColor() { return QColor(QRgb(0x006FF5)); }
  static QColor CircleColor() { return QColor(QRgb(0xDF4734)); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  bool dark() const;

  qint64 mValue = 0;
  bool mActive = false;
};

}  // namespace Platform
