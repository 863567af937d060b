// The note of a window that is not available yet.
#include "ui/NotAvailableNote.h"

#include <QLabel>

#include "core/strings/Strings.h"
#include "ui/DateTexts.h"
#include "ui/controls/CustomPushButton.h"

namespace UI {

// Fixes the window's size and places a text and a Close button in it by hand. Both are children of
// the window, so the returned pointers are valid only while it lives.
NotAvailableNote AddNotAvailableNote(QWidget* window, const QString& text) {
  window->setFixedSize(460, 130);
  auto* label = new QLabel(text, window);
  label->setObjectName(QStringLiteral("lblNotAvailable"));
  label->setGeometry(20, 20, 420, 48);
  label->setWordWrap(true);
  auto* close = new CustomPushButton(SmartTitleCase(Strings::kClose()), window);
  close->setObjectName(QStringLiteral("CloseButton"));
  // The right edge, 350 + 90 = 440, lines up with the label's, 20 + 420.
  close->setGeometry(350, 88, 90, 24);
  close->setDefault(true);
  QObject::connect(close, &QPushButton::clicked, window, [window] { window->close(); });
  return {label, close};
}

}  // namespace UI
