// Fuzz target: the reminders' recurrence text reader and the one next-occurrence rule. The
// first eight bytes choose the start day (any day Qt counts, the calendar's ends included), the
// rest is the "Repeat" text. Every step must land strictly later and never past the last day a
// reminder's date is written for; a walk ends.
#include <QDate>
#include <QString>
#include <cstdint>
#include <cstring>

#include "scheduling/ReminderRecurrence.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  qint64 day = 0;
  if (size >= sizeof day) {
    std::memcpy(&day, data, sizeof day);
    data += sizeof day;
    size -= sizeof day;
  }
  const QString repeat = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
  const Scheduling::Recurrence rule = Scheduling::Recurrence::parse(repeat);
  // Days from 1 January 1 to 31 December 9999 and a little beyond both ends.
  QDate date = QDate::fromJulianDay(1721426 - 10 + (day % 3652080 + 3652080) % 3652080);
  for (int i = 0; i < 64; ++i) {
    const Scheduling::Occurrence o = Scheduling::NextOccurrence(date, rule);
    if (o.step != Scheduling::Occurrence::Next) {
      if (o.date != date) __builtin_trap();
      break;
    }
    if (!o.date.isValid() || o.date <= date || o.date > Scheduling::kLastReminderDay)
      __builtin_trap();
    date = o.date;
  }
  return 0;
}
