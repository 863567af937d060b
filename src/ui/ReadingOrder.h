// The order in which a person reads a window's controls: line by line from the top, each line
// from the left. Tab follows it, so the keyboard meets the controls where the eye does.
#pragma once

#include <QList>
#include <QRect>

class QWidget;

namespace UI {

// The indexes of `places` (window coordinates) in reading order. A control whose middle lies
// level with a line's first control (within its height) is on that line.
QList<int> ReadingOrder(const QList<QRect>& places);

// Chains the focus of `controls` in their reading order on the window `within`, and answers
// that order.
QList<QWidget*> TabInReadingOrder(QWidget& within, const QList<QWidget*>& controls);
}  // namespace UI
