// The program's window base: the open step at the first show, and Escape for a cancel button.
#include "ui/controls/HighContrastFriendlyWindow.h"

#include <QKeyEvent>
#include <QWindow>

#include "platform/anchors/AnchorLayout.h"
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
    event->accept();
    // The button marked as the window's cancel button answers Escape. An inline window is no
    // window of its own, so a button is this window's when no nearer one holds it.
    const auto buttons = findChildren<CustomPushButton*>();
    for (CustomPushButton* button : buttons) {
      if (button->isCancel() && button->isVisible() && button->isEnabled() &&
          owningWindow(button) == this) {
        button->Push();
        return;
      }
    }
    // Without a cancel button Escape is the close box, where the window has one; the close
    // goes through the window's own close handling. Without either the key does nothing.
    if (isWindow() && (windowFlags() & Qt::WindowCloseButtonHint)) close();
    return;
  }
  QDialog::keyPressEvent(event);
}

const HighContrastFriendlyWindow* HighContrastFriendlyWindow::owningWindow(const QWidget* widget) {
  for (const QWidget* w = widget; w; w = w->parentWidget())
    if (auto* window = qobject_cast<const HighContrastFriendlyWindow*>(w)) return window;
  return nullptr;
}

Platform::AnchorLayout* HighContrastFriendlyWindow::SetUpResizableFrame(const QSize& design,
                                                                        const QSize& minimum) {
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint);
  setSizeGripEnabled(false);
  resize(design);
  setMinimumSize(minimum);
  setMaximumSize(32000, 32000);
  return new Platform::AnchorLayout(this, design);
}
