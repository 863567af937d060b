// The text size the user chose (Preferences > Appearance) on a hand-laid window's own
// controls: at Large and Larger its labels, choosers and text fields take the larger size, as
// the entry windows' do, and the form gives them the room they then need.
#pragma once

#include <QtGlobal>

class QWidget;

namespace UI {

// The point size a form's controls take at a text size setting: 0 at the normal size (and at
// any value the preferences never write), where they keep the style's.
int FormTextPointSize(qint64 textSize);

// Sets that size on every label, combo box and text field of the window; false when the text
// size is the normal one and nothing changed.
bool ApplyFormTextSize(QWidget& window);

// The same on a hand-laid form, which then makes each field as tall as its line and each
// caption as wide as its text, growing by what they still lack (what hangs on its right or
// bottom edge moves with it); false at the normal size.
bool FitFormToTextSize(QWidget& form);

}  // namespace UI
