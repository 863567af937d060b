#include "checks/PrintCheckRoom.h"

#include <algorithm>

namespace Checks {

namespace {

// The note and the strip under it up by `by`, the window lower by as much.
void liftFromNote(PrintCheckPlaces& p, int by, bool noteToo) {
  if (by <= 0) return;
  if (noteToo) p.note.translate(0, -by);
  p.help.translate(0, -by);
  p.buttons.translate(0, -by);
  p.window.rheight() -= by;
}

}  // namespace

PrintCheckLayout PrintCheckLayoutIn(const PrintCheckPlaces& laid, const QSize& room, int rowGap) {
  PrintCheckLayout out{PrintCheckFit::Laid, laid, true};
  const auto lack = [&] { return out.places.window.height() - room.height(); };
  if (lack() <= 0) return out;

  out.fit = PrintCheckFit::NoteBlankClosed;
  const int noteBlank = std::max(0, laid.note.height() - laid.noteText);
  const int underNote = std::min(lack(), noteBlank);
  out.places.note.setHeight(laid.note.height() - underNote);
  liftFromNote(out.places, underNote, false);
  if (lack() <= 0) return out;

  out.fit = PrintCheckFit::BlankAboveNoteClosed;
  const int aboveNote = std::clamp(laid.note.top() - laid.rowsBottom - rowGap, 0, lack());
  liftFromNote(out.places, aboveNote, true);
  if (lack() <= 0) return out;
  const PrintCheckLayout column = out;

  // The note keeps its width beside the rows, as far from them as the window's left margin; the
  // strip under the rows keeps the gap it had under the note and its right margin.
  PrintCheckLayout beside{PrintCheckFit::NoteBesideRows, laid, true};
  PrintCheckPlaces& p = beside.places;
  const int rightMargin = laid.window.width() - laid.note.right() - 1;
  p.note = QRect(laid.formRight + laid.note.left(), laid.formTop, laid.note.width(),
                 std::max(0, laid.noteText));
  p.window.setWidth(std::max(laid.window.width(), p.note.right() + 1 + rightMargin));
  const int stripGap = std::max(rowGap, laid.buttons.top() - laid.note.bottom() - 1);
  const int down = std::max(laid.rowsBottom, p.note.bottom() + 1) + stripGap - laid.buttons.top();
  p.help.translate(0, down);
  p.buttons.translate(p.window.width() - laid.window.width(), down);
  p.window.rheight() += down;
  const bool acrossFits = p.window.width() <= room.width();
  if (acrossFits && p.window.height() <= room.height()) return beside;

  // Nothing fits: the lowest of the two that stand within the room's width.
  if (acrossFits && p.window.height() < column.places.window.height()) {
    beside.fits = false;
    return beside;
  }
  out.fits = false;
  return out;
}

QRect ChooserBesideItsCaption(const QRect& chooser, int fieldsLeft) {
  if (chooser.left() <= fieldsLeft) return chooser;
  QRect at = chooser;
  at.setLeft(fieldsLeft);
  return at;
}

}  // namespace Checks
