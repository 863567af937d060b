#include "ui/controls/NotesFieldKeys.h"

#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace UI {

namespace {

bool isControlTab(const QEvent* event) {
  if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride) return false;
  const auto* key = static_cast<const QKeyEvent*>(event);
  return key->key() == Qt::Key_Tab &&
         (key->modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier;
}

// Types the tab itself: the text control drops a key with Control held, and the window would
// otherwise take Control+Tab as a shortcut.
template <typename Field>
class ControlTabTypesATab : public QObject {
 public:
  explicit ControlTabTypesATab(Field* field) : QObject(field), mField(field) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != mField || !isControlTab(event)) return QObject::eventFilter(watched, event);
    // An accepted override brings the key to the field instead of a shortcut.
    event->accept();
    if (event->type() == QEvent::KeyPress && !mField->isReadOnly())
      mField->insertPlainText(QStringLiteral("\t"));
    return true;
  }

 private:
  Field* mField;
};

template <typename Field>
void useKeys(Field* field) {
  if (!field) return;
  field->setTabChangesFocus(true);
  field->installEventFilter(new ControlTabTypesATab<Field>(field));
}

}  // namespace

void UseNotesFieldKeys(QPlainTextEdit* field) { useKeys(field); }
void UseNotesFieldKeys(QTextEdit* field) { useKeys(field); }

}  // namespace UI
