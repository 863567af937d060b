/*
 * Each function builds its dialog on the stack from the caller's dates, hands it to OpenWindow,
 * and reads the result fields from the window while it is still alive. Any ButtonResult other than
 * 0 returns false before the caller's references are written, so two or four dates change together
 * or not at all.
 */
#include "ui/DatePrompts.h"

#include "ui/WindowOpening.h"
#include "ui/dialogs/DateWindows.h"

namespace UI {

namespace {

// Year, month and day together, so 31 January never passes through 31 February.
void takeDay(QDateTime& target, const QDateTime& chosen) { target.setDate(chosen.date()); }

}  // namespace

bool OpenDateWindow(QDateTime& date) {
  DateWindow window(date);
  OpenWindow(&window, true, false, nullptr);
  if (window.ButtonResult != 0) return false;
  // 31 January 14:30 with 5 February chosen becomes 5 February 14:30.
  takeDay(date, window.SelectedStartDate);
  return true;
}

bool OpenDateRangeWindow(QDateTime& start, QDateTime& end) {
  DateRangeWindow window(start, end);
  OpenWindow(&window, true, false, nullptr);
  if (window.ButtonResult != 0) return false;
  takeDay(start, window.SelectedStartDate);
  takeDay(end, window.SelectedEndDate);
  return true;
}

bool OpenTwoDateRangesWindow(QDateTime& start1, QDateTime& end1, QDateTime& start2,
                             QDateTime& end2) {
  TwoDateRangesWindow window(start1, end1, start2, end2);
  OpenWindow(&window, true, false, nullptr);
  if (window.ButtonResult != 0) return false;
  takeDay(start1, window.SelectedStartDate);
  takeDay(end1, window.SelectedEndDate);
  takeDay(start2, window.SelectedStartDate2);
  takeDay(end2, window.SelectedEndDate2);
  return true;
}

}  // namespace UI
