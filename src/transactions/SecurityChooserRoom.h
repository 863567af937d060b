// The investment form's security chooser as wide as its widest security: a long fund's name
// ("... Infrastructure Fund Class A") no longer ends cut in the form's third column.
#pragma once

#include <QRect>
#include <vector>

namespace Transactions {

struct SecurityRoom {
  std::vector<QRect> places;  // in the order of the controls given
  int growth = 0;             // how much wider the form must be to hold them
};

// The form's controls (`controls`, an empty rect for one hidden) once the chooser among them
// (`chooser`) takes `wanted`, its widest security whole with its frame and button: the form
// grows on its right by what the chooser lacks, its rightmost control reaching no further than
// `widestRight` (what the screen's free width lets the form's frame hold; past it the chooser
// keeps drawing the longest names shortened). What reaches the form's right edge keeps reaching
// it: the controls of the chooser's own column (its caption, the price under it) and those
// across the form widen with it, the others there (the buttons, the rate) move.
SecurityRoom RoomForSecurities(const std::vector<QRect>& controls, int chooser, int wanted,
                               int widestRight);

}  // namespace Transactions
