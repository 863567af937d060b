// The forms are laid out by hand for the normal text size; at a larger size each field is made
// tall enough for one line of its font, and what stands below it moves down.
#pragma once

#include <QRect>
#include <functional>
#include <vector>

class QWidget;

namespace UI {

// One control of a hand-laid form: where it stands, the height one line of its font needs
// in it (0 or less: it keeps its height), and whether it gives up its own height first (a list
// that takes whatever the window leaves it, down to half its height).
struct FieldPlace {
  QRect at;
  int lineHeight = 0;
  bool givesRoom = false;
};

struct FieldRoom {
  std::vector<QRect> places;  // in the order of the fields given
  int growth = 0;             // how much taller the form must be to hold them
};

// Each field as tall as its line needs; a field below another (its top at or under the
// other's bottom) moves down by what the one above grew and moved, side-by-side fields keep
// their row's top; the form grows by what its lowest control went past its old lowest.
// With `keptGap` 0 or more, the blank between a field and the one above it takes the push
// first, down to that gap, so that rows laid out with room between them keep their places.
FieldRoom RoomForLines(const std::vector<FieldPlace>& fields, int keptGap = -1);

// The height one line of the control's font needs in it, as its style frames it: labels, text
// fields, password fields, combo boxes, date fields, tag fields, check boxes and radio buttons;
// 0 for any other control.
int LineHeightOf(const QWidget& control);

// Gives the form's own controls the room the rule above gives them, placing each through
// place with the growth still to come (its geometry when none is given); answers how much
// taller the form must be.
int GiveFieldsTheirLines(QWidget& form, const QWidget* givesRoom = nullptr,
                         const std::function<void(QWidget*, const QRect&, int growth)>& place = {});

// One control of a hand-laid form for the widths: where it stands and, for a caption on one
// line, how wide its text is (0 for any other control) and whether it is aligned to the right.
struct WidthPlace {
  QRect at;
  int textWidth = 0;
  bool alignedRight = false;
  bool fixedWidth = false;  // it cannot widen (a bar of buttons of a set size): it moves
};

struct CaptionRoom {
  std::vector<QRect> places;  // in the order of the controls given
  int growth = 0;             // how much wider the form must be to hold them
};

// A caption narrower than its text widens first on the side it is aligned away from, then on
// the other, into the room no other control of its row stands in, within the form's width;
// what it still lacks the form grows by on the right when nothing stands right of it there.
CaptionRoom RoomForCaptions(const std::vector<WidthPlace>& controls, int formWidth);

// A caption narrower than its text with a control beside it on its right (the field it
// names): it widens into the blank room on its left, then the form opens a strip as wide as it
// still lacks where that control begins: what stands right of the strip moves right by it,
// what crosses it widens (moves, when its width is fixed), and the caption, with every other one
// whose field moves, widens into it, the gap before its field kept; a box that widens keeps its
// inner margin (KeepInnerRightMargins); the form grows by the strips.
// So a column of fields stays a column, and the right-aligned captions beside it still end in a
// line. A right-aligned caption with nothing left of it never reaches into the form's left margin
// (CaptionTextLeast): its text keeps the blank the other controls keep, or the blank the design
// left of its column of captions.
CaptionRoom RoomForWalledCaptions(const std::vector<WidthPlace>& controls);

// A box that widened (a frame around a group of fields) keeps the margin it had between its
// right edge and what it holds: each control wholly inside its design place that reached the
// rightmost edge of what it held (within a few points) ends as far inside it again, widening
// (moving, when its width is fixed). `places` are the controls' places now, in the order of
// `design`.
void KeepInnerRightMargins(const std::vector<WidthPlace>& design, std::vector<QRect>& places);

// The left of the nearest control that begins right of places[i] in its row; -1 for none.
int WallRightOf(const std::vector<QRect>& places, size_t i);

// The blank a form keeps along its left edge: the least left of its controls that are not
// captions, leaving out those at the edge or past it (a canvas across the form, a control kept
// out of sight); 0 when it has none.
int FormLeftMargin(const std::vector<WidthPlace>& controls);

// Where a column of captions along the form's edge begins, every other control right of it
// (a page of captions beside their fields): the least left of the captions wholly left of the
// form's margin; -1 for none.
int CaptionColumnLeft(const std::vector<WidthPlace>& controls);

// The least left a right-aligned caption's text may take, the caption at `caption` with
// nothing left of it: the form's margin where the caption reaches past it, else where the
// column of captions begins (0 for none).
int CaptionTextLeast(const std::vector<WidthPlace>& controls, const QRect& caption);

// A chooser narrower than its widest row (its textWidth) widens on its right into the blank
// room of its row, up to `rightEdge`, the form's own (its rightmost control's). One with
// nothing beside it on its right may go past that edge up to `widestRight` (the form then
// grows by as much, the screen's free width allowing); where none is given the form never
// grows for it, and a chooser of names longer than its room keeps drawing them shortened.
std::vector<QRect> RoomForChoosers(const std::vector<WidthPlace>& controls, int rightEdge,
                                   int widestRight = -1);

// How a control that reached the form's right edge follows it: as its place has it (widening
// from the left margin, else moving), or always widening (a chooser, a note) or moving (a
// control of a fixed width).
enum class AtRightEdge { ByPlace, Widens, Moves };

// The controls that reached the form's right edge (`rightEdge`, within a few points) keep
// reaching it once the edge moves to `newRight`: one that begins at the form's left margin
// (across the form) or where a control that widens begins (a field of a chooser's column)
// widens with it, any other moves with it, unless `how` says otherwise.
std::vector<QRect> KeepReachingRightEdge(const std::vector<QRect>& controls,
                                         const std::vector<AtRightEdge>& how, int rightEdge,
                                         int newRight, int leftMargin);

// The width a text that wraps takes at a larger size: its own `width` where it is as low as
// `wantedHeight` there, else the least width up to `widest` at which it is (heightAt gives its
// height at a width, never rising as the width grows), else `widest`.
int WrappedTextWidth(const std::function<int(int)>& heightAt, int width, int widest,
                     int wantedHeight);

// The width a chooser needs to show its widest row whole in its font: a combo box that is
// not edited by typing; 0 for any other control.
int ChooserWidthOf(const QWidget& control);

// The width a caption's text needs in it, as it draws it: a label on one line, or a check box
// or radio button with its mark; 0 for any other control.
int TextWidthOf(const QWidget& control);

// Gives the form's own captions the width the rule above gives them, placing each through
// place with the growth still to come (its geometry when none is given); answers how much
// wider the form must be.
int GiveCaptionsTheirWidth(
    QWidget& form, const std::function<void(QWidget*, const QRect&, int growth)>& place = {});

}  // namespace UI
