// A text field the keys leave shows its text from its start: a long name typed in a narrow field
// stays scrolled to its end otherwise, its beginning (what tells it from the others) out of
// sight until the field has the keys again.
#pragma once

#include <Qt>

class QLineEdit;
class QObject;
class QWidget;

namespace UI {

// Whether the keys leaving a field for `reason` turn it back to its start: not for a menu or a
// popup of its own, nor another program's window, after which the keys come back to it.
bool ShowsFromStartOnLeaving(Qt::FocusReason reason);

// The text field a widget that lost the keys shows (itself, or an editable combo box's field).
QLineEdit* FieldOf(QObject* widget);

// A field whose whole text is selected, its cursor at the end (a window opening on a stored
// name, the keys come by Tab), keeps it selected with the cursor at its start, so that a long
// name reads from its start; typing still replaces it. Applied as a field takes the keys.
void ShowSelectedWholeFromStart(QLineEdit& field);

// A field whose text the program set while the keys are elsewhere (a payee's remembered
// category or memo) shows its start too: setting a text puts its end in view.
void ShowFromStartUnlessFocused(QWidget* widget);

// Turns every text field of the program back to its start when the keys leave it; once is
// enough (the window tracking installs it).
void installFieldsFromStart();

}  // namespace UI
