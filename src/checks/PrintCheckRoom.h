// The Print check window's layout on a short room (a small screen, a small owner, a larger
// text): the rows above its note stay as laid; the note, the blank around it and the button
// strip under it give way, then the note stands beside the rows.
#pragma once

#include <QRect>
#include <QSize>

namespace Checks {

// The parts that move, as the window is laid for its text size.
struct PrintCheckPlaces {
  QSize window;
  QRect note;
  int noteText = 0;    // the note's text's height at its width
  int rowsBottom = 0;  // where the lowest row above the note ends (its bottom + 1)
  int formTop = 0;     // the first option row's top
  int formRight = 0;   // where the option rows end on the right (the rightmost's right + 1)
  QRect help;
  QRect buttons;
};

// How the window gives way, in the order tried.
enum class PrintCheckFit {
  Laid,                  // as laid: it fits
  NoteBlankClosed,       // the blank under the note's text closes, the buttons move up with it
  BlankAboveNoteClosed,  // then the blank between the last row and the note, to `rowGap`
  NoteBesideRows,        // the note beside the option rows, the buttons under the rows
};

struct PrintCheckLayout {
  PrintCheckFit fit = PrintCheckFit::Laid;
  PrintCheckPlaces places;
  bool fits = true;  // false: nothing fits; the lowest within the room's width is given
};

// The first layout whose window fits `room` (the window's own area on its screen and beside its
// owner), as laid where that fits; each of the first steps closes only what the window lacks.
PrintCheckLayout PrintCheckLayoutIn(const PrintCheckPlaces& laid, const QSize& room, int rowGap);

// A chooser the larger texts' rule moved away from its caption (its column of fields begins at
// `fieldsLeft`) stands beside it again, reaching as far right as it did.
QRect ChooserBesideItsCaption(const QRect& chooser, int fieldsLeft);

}  // namespace Checks
