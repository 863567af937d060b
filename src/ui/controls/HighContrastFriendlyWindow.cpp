// The program's window base: the open step at the first show, and Escape for a cancel button.
#include "ui/controls/HighContrastFriendlyWindow.h"

#include <QKeyEvent>
#include <QWindow>

#include "ui/DateTexts.h"
#include "ui/WindowOpening.h"
#include "ui/controls/CustomPushButton.h"
#include "ui/controls/OpenableControl.h"

HighContrastFriendlyWindow::HighContrastFriendlyWindow(QWidget* parent) : QDialog(parent) {
  UI::installWindowTracking();
}

void HighContrastFriendlyWindow::runOpen() {
  if (mOpened) return;
  mOpened = true;
  MakeHighContrastFriendly();
  // The menu bar is the main window's own here; a dialog has none to make visible.
  openControlsUnder(this);
  Open();
  setWindowTitle(UI::SmartTitleCase(windowTitle()));
}

void HighContrastFriendlyWindow::showEvent(QShowEvent* event) {
  runOpen();
  QDialog::showEvent(event);
  keepEmptyTitleEmpty();
}

void HighContrastFriendlyWindow::changeEvent(QEvent* event) {
  QDialog::changeEvent(event);
  if (event->type() == QEvent::WindowTitleChange) keepEmptyTitleEmpty();
}

void HighContrastFriendlyWindow::keepEmptyTitleEmpty() {
  // The window system gets a blank, which it shows as it is; the widget's title stays empty.
  if (windowTitle().isEmpty() && windowHandle()) windowHandle()->setTitle(QStringLiteral(" "));
}

void HighContrastFriendlyWindow::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    // Only a button marked as the cancel button answers Escape; without one the key does
    // nothing (the dialog's own Escape would close the window).
    const auto buttons = findChildren<CustomPushButton*>();
    for (CustomPushButton* button : buttons) {
      if (button->isCancel() && button->isVisible() && button->isEnabled() &&
          button->window() == this) {
        button->Push();
        return;
      }
    }
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);
}
