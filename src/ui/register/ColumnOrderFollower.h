// A window that lists transactions in the register's column order (a reconciliation): the
// column-order window's OK tells each open one, with no name of a method in a string.
#pragma once

namespace UI {

class ColumnOrderFollower {
 public:
  virtual ~ColumnOrderFollower() = default;
  // The order of the register's columns changed: the window lists its rows in the new one.
  virtual void ColumnOrderChanged() = 0;
};

}  // namespace UI
