// The text size the user chose (Preferences > Appearance) on a hand-laid window's own
// controls: at Large and Larger its labels, choosers and text fields take the larger size, as
// the entry windows' do, and the form gives them the room they then need.
#pragma once

#include <QRect>
#include <QtGlobal>
#include <vector>

#include "ui/FieldRoom.h"

class CustomListBox;
class QWidget;

namespace UI {

// The point size a form's controls take at a text size setting: 0 at the normal size (and at
// any value the preferences never write), where they keep the style's.
int FormTextPointSize(qint64 textSize);

// Sets that size on every label, combo box, text field (one line or several), check box and
// radio button of the window; false when the text size is the normal one and nothing changed.
bool ApplyFormTextSize(QWidget& window);

// The same on a hand-laid form, which then makes each field as tall as its line and each
// caption as wide as its text, growing by what they still lack (what hangs on its right or
// bottom edge moves with it); false at the normal size. A date field widens for its widest date
// (RoomForFieldTexts), and a caption wrapped over lines pushes down what stands below its
// text. Within the screen's free width it also grows for a chooser at its right edge to show its
// rows whole and for a note along it to take no more lines than at the normal size, fewer where
// the form would pass the free height.
bool FitFormToTextSize(QWidget& form);

// The same within a given free area of the screen (the form's screen's above).
bool FitFormToTextSize(QWidget& form, const QRect& freeArea);

// The width a field needs to show its widest value whole in its font: a date field its
// format's widest date; 0 for any other control.
int FieldLeastWidthOf(const QWidget& control);

// A field narrower than its widest value (its textWidth, as FieldLeastWidthOf gives it) widens
// to it on its right: the form opens a strip as wide as it lacks where the field ends, what
// stands right of the strip moves right by it, what crosses it widens (moves, when its width is
// fixed), and a caption left of the strip whose field moves widens into it, the gap before its
// field kept; a box that widens keeps its inner margin (KeepInnerRightMargins); the form grows
// by the strips. Fields are taken from left to right.
CaptionRoom RoomForFieldTexts(const std::vector<WidthPlace>& controls);

// A list of a window that lists items at the size the register's rows take: its rows' and
// headings' text and its row height; false at the normal size, where it keeps its own.
bool ApplyListTextSize(CustomListBox& list);

}  // namespace UI
