// What the # column's bound stood on, so rows added to a register carry it rather than read
// every row again.
#pragma once

#include <QString>
#include <QtGlobal>

class CustomListBox;
namespace Register {
class RegisterModel;
}

namespace UI {

// The list as the kept bound saw it: the register's values, the rows apart from their order,
// the column and its look.
struct NumberBoundStand {
  const void* model = nullptr;
  quint64 values = 0, rows = 0;
  int column = -1, offset = 0;
  QString look;
  bool operator==(const NumberBoundStand&) const = default;
};

NumberBoundStand NumberBoundStandOf(const CustomListBox& list, const Register::RegisterModel* model,
                                    int column);

// The bound kept from before rows of the values from `first` on went into the list, carried over
// them; dropped where it was not kept for the list as it stood then.
void CarryNumberBound(const CustomListBox& list, const Register::RegisterModel& model,
                      const NumberBoundStand& before, int first);

}  // namespace UI
