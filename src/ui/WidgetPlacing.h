// Placing a control of a fixed-size window: its object name (by which tests and the window's
// handlers find it) and its rectangle in the window's coordinates, in one step.
#pragma once

#include <QString>
#include <QWidget>

namespace UI {

template <typename W>
W* placeNamed(W* widget, const char* name, int left, int top, int width, int height) {
  widget->setObjectName(QString::fromLatin1(name));
  widget->setGeometry(left, top, width, height);
  return widget;
}

}  // namespace UI
