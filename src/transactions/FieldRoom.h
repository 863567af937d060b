// The entry windows are laid out by hand for the normal text size; at a larger size each
// field is made tall enough for one line of its font, and what stands below it moves down.
#pragma once

#include <QRect>
#include <functional>
#include <vector>

class QWidget;

namespace Transactions {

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
FieldRoom RoomForLines(const std::vector<FieldPlace>& fields);

// The height one line of the control's font needs in it, as its style frames it: labels, text
// fields, combo boxes, date fields and tag fields; 0 for any other control.
int LineHeightOf(const QWidget& control);

// Gives the form's own controls the room the rule above gives them, placing each through
// place with the growth still to come (its geometry when none is given); answers how much
// taller the form must be.
int GiveFieldsTheirLines(QWidget& form, const QWidget* givesRoom = nullptr,
                         const std::function<void(QWidget*, const QRect&, int growth)>& place = {});

}  // namespace Transactions
