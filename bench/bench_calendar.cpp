// The month calendar under the reminders page's load: repainting a month that holds 1,000 events
// (most days overflowing), and filling the calendar with 10,000 events while it is frozen, as
// the page's fill does, with and without the one redraw that follows.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPixmap>
#include <QRandomGenerator>

#include "platform/calendarview/CalendarView.h"
#include "support/BenchSupport.h"

namespace {

using Platform::CalendarEvent;
using Platform::CalendarView;

// Seeded events: the given number spread over `days` days from `first`, titles and amounts as
// the reminders page writes them.
std::vector<CalendarEvent> events(int count, const QDate& first, int days) {
  static const char* titles[] = {"Rent",      "Power bill", "Paycheck", "Car loan",
                                 "Insurance", "Phone",      "Gym",      "Savings transfer",
                                 "Streaming", "Water"};
  QRandomGenerator random(20270113);
  std::vector<CalendarEvent> out;
  out.reserve(count);
  for (int i = 0; i < count; ++i) {
    CalendarEvent event;
    event.ID = QString::number(i % 400 + 1);
    event.Title = QString::fromLatin1(titles[random.bounded(10)]);
    if (random.bounded(2))
      event.Location = QString::number(-(random.bounded(100000) / 100.0), 'f', 2);
    event.StartDate = QDateTime(first.addDays(random.bounded(days)), QTime(0, 0));
    event.EndDate = event.StartDate;
    event.EventColor = Qt::white;
    out.push_back(event);
  }
  return out;
}

void fill(CalendarView& calendar, const std::vector<CalendarEvent>& list) {
  calendar.Freeze(true);
  calendar.DeleteAllEvents();
  calendar.SetStyle(0);
  for (const CalendarEvent& event : list) calendar.AddEvent(event);
  calendar.Freeze(false);
  calendar.Redisplay(false);
}

// A repaint of January 2027 with 1,000 events in its six week rows, at the page's designed size
// and at a maximized window's.
void BM_CalendarRepaintMonth1000(benchmark::State& state) {
  CalendarView calendar;
  calendar.resize(int(state.range(0)), int(state.range(1)));
  calendar.DisplayDate(QDate(2027, 1, 15));
  fill(calendar, events(1000, QDate(2026, 12, 27), 42));
  QPixmap target(calendar.size());
  calendar.render(&target);
  for (auto _ : state) {
    calendar.Redisplay(false);
    calendar.render(&target);
  }
}
BENCHMARK(BM_CalendarRepaintMonth1000)
    ->Args({405, 533})
    ->Args({1500, 900})
    ->Unit(benchmark::kMillisecond);

// 10,000 events added under Freeze (spread over five years, as the occurrences of a few hundred
// reminders are), then thawed.
void BM_CalendarAddEvents10000Frozen(benchmark::State& state) {
  const std::vector<CalendarEvent> list = events(10000, QDate(2025, 1, 1), 5 * 365);
  CalendarView calendar;
  calendar.resize(405, 533);
  calendar.DisplayDate(QDate(2027, 1, 15));
  for (auto _ : state) fill(calendar, list);
}
BENCHMARK(BM_CalendarAddEvents10000Frozen)->Unit(benchmark::kMillisecond);

// The same fill with the one redraw it causes.
void BM_CalendarAddEvents10000FrozenAndPaint(benchmark::State& state) {
  const std::vector<CalendarEvent> list = events(10000, QDate(2025, 1, 1), 5 * 365);
  CalendarView calendar;
  calendar.resize(405, 533);
  calendar.DisplayDate(QDate(2027, 1, 15));
  QPixmap target(calendar.size());
  for (auto _ : state) {
    fill(calendar, list);
    calendar.render(&target);
  }
}
BENCHMARK(BM_CalendarAddEvents10000FrozenAndPaint)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  Bench::runHeadless();
  QApplication app(argc, argv);
  Bench::initializeInterleaved(argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
