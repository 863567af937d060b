// The one close path of the result windows.
#include "ui/ButtonResultWindow.h"

#include <QCloseEvent>

void ButtonResultWindow::closeEvent(QCloseEvent* event) {
  if (Event_CancelClose()) {
    event->ignore();
    return;
  }
  // The dialog's own close handling rejects, which must not ask a second time.
  mCloseAsked = true;
  HighContrastFriendlyWindow::closeEvent(event);
  mCloseAsked = false;
}

void ButtonResultWindow::reject() {
  if (!mCloseAsked && Event_CancelClose()) return;
  HighContrastFriendlyWindow::reject();
}
