// The body of a window whose work is not available yet: the plain statement that it is not,
// and a Close button. The window keeps its name and its place, so the full window replaces
// the note where it grows.
#pragma once

#include <QString>

class CustomPushButton;
class QLabel;
class QWidget;

namespace UI {

struct NotAvailableNote {
  QLabel* label;
  CustomPushButton* closeButton;
};

// Sizes the window 460 x 130 and fills it with the text and a default Close button that
// closes it.
NotAvailableNote AddNotAvailableNote(QWidget* window, const QString& text);

}  // namespace UI
