// One event of the calendar view: what it shows (title, location, colour) and the days it covers.
// Events are values: the calendar keeps its own copy of each one added, so a caller may reuse and
// change its event afterwards.
#pragma once

#include <QColor>
#include <QDateTime>
#include <QString>
#include <QVariant>

namespace Platform {

struct CalendarEvent {
  QString ID;
  QString Title;
  QString Location;
  QString Description;
  QVariant Tag;
  QDateTime StartDate;
  // Exclusive at midnight: an event ending at 00:00 of a later day does not cover that day. An
  // event ending before it starts (or without an end) covers its start day only.
  QDateTime EndDate;
  QColor EventColor = QColor(0x3B, 0x82, 0xF6);
  bool Visible = true;
  bool DayEvent = false;

  // The first and last day the event covers.
  QDate firstDay() const { return StartDate.date(); }
  QDate lastDay() const {
    const QDate start = StartDate.date();
    if (!EndDate.isValid() || EndDate <= StartDate) return start;
    const QDate end = EndDate.date();
    if (end > start && EndDate.time() == QTime(0, 0)) return end.addDays(-1);
    return end;
  }
};

}  // namespace Platform
