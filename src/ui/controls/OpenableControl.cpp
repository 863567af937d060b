#include "ui/controls/OpenableControl.h"

#include <QWidget>

void openControlsUnder(QWidget* root) {
  if (!root) return;
  // A copy: an open handler may add or remove children.
  const QObjectList children = root->children();
  for (QObject* child : children) {
    auto* widget = qobject_cast<QWidget*>(child);
    // Other windows (a child dialog) open on their own.
    if (!widget || widget->isWindow()) continue;
    openControlsUnder(widget);
    if (auto* control = dynamic_cast<OpenableControl*>(widget)) control->runOpen();
  }
}
