// The calendar's own list of one day's events, opened from a day's overflow indicator: a small
// pop-up with the date and every event of the day; choosing one reports it as an event click.
#pragma once

#include <QDate>
#include <QFrame>
#include <functional>
#include <vector>

#include "platform/calendarview/CalendarEvent.h"
#include "platform/calendarview/CalendarStyle.h"

class QLabel;
class QListWidget;

namespace Platform {

class CalendarDayList : public QFrame {
  Q_OBJECT

 public:
  explicit CalendarDayList(QWidget* parent);

  // Fills the list with (event index, event) pairs in the day's order.
  void Fill(const QDate& day, const std::vector<std::pair<int, CalendarEvent>>& events,
            const CalendarColors& colors, const CalendarTextStyle& style);
  QDate Day() const { return mDay; }
  int Count() const;
  QString ItemText(int row) const;
  // Chooses a row as a click does.
  void Choose(int row);

  std::function<void(int eventIndex)> onChosen;

 private:
  QDate mDay;
  QLabel* mHeading = nullptr;
  QListWidget* mList = nullptr;
};

}  // namespace Platform
