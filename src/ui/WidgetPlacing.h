// Placing a control of a fixed-size window: its object name (by which tests and the window's
// handlers find it) and its rectangle in the window's coordinates, in one step.
#pragma once

#include <QEvent>
#include <QString>
#include <QWidget>
#include <functional>
#include <utility>

namespace UI {

template <typename W>
W* placeNamed(W* widget, const char* name, int left, int top, int width, int height) {
  widget->setObjectName(QString::fromLatin1(name));
  widget->setGeometry(left, top, width, height);
  return widget;
}

// Calls back after each resize of the widget it watches; the watched widget owns it.
class ResizeFollower : public QObject {
 public:
  ResizeFollower(QObject* parent, std::function<void()> resized)
      : QObject(parent), mResized(std::move(resized)) {}
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Resize) mResized();
    return false;
  }

 private:
  std::function<void()> mResized;
};

inline void followResizes(QWidget* watched, std::function<void()> resized) {
  watched->installEventFilter(new ResizeFollower(watched, std::move(resized)));
}

}  // namespace UI
