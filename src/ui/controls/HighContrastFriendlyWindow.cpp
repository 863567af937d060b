// The program's window base: the open step at the first show, and Escape for a cancel button.
#include "ui/controls/HighContrastFriendlyWindow.h"

#include <QKeyEvent>
#include <QWindow>

#include "core/strings/Strings.h"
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

namespace UI {

int EscapeTarget(const QList<EscapeCandidate>& buttons, bool closeBox) {
  for (const bool byMark : {true, false})
    for (qsizetype i = 0; i < buttons.size(); ++i)
      if (buttons[i].usable && (byMark ? buttons[i].marked : buttons[i].readsCancel)) return int(i);
  return closeBox ? kEscapeClosesWindow : kEscapeDoesNothing;
}

}  // namespace UI

void HighContrastFriendlyWindow::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    event->accept();
    // An inline window is no window of its own, so a button is this window's when no nearer one
    // holds it.
    QList<CustomPushButton*> buttons;
    QList<UI::EscapeCandidate> candidates;
    const QString cancel = Strings::kCancel().remove(QLatin1Char('&'));
    for (CustomPushButton* button : findChildren<CustomPushButton*>()) {
      if (owningWindow(button) != this) continue;
      const QString caption = QString(button->text()).remove(QLatin1Char('&'));
      buttons << button;
      candidates << UI::EscapeCandidate{button->isCancel(),
                                        caption.compare(cancel, Qt::CaseInsensitive) == 0,
                                        button->isVisible() && button->isEnabled()};
    }
    // The close goes through the window's own close handling.
    const int target = UI::EscapeTarget(
        candidates, isWindow() && (windowFlags() & Qt::WindowCloseButtonHint));
    if (target >= 0)
      buttons[target]->Push();
    else if (target == UI::kEscapeClosesWindow)
      close();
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
