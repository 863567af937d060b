// The month calendar under the reminders page's load: repainting a month that holds 1,000 events
// (most days overflowing), and filling the calendar with 10,000 events while it is frozen, as
// the page's fill does, with and without the one redraw that follows; each beside its floor,
// the same events kept in a plain vector and the same month drawn with plain QPainter.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QPixmap>
#include <QRandomGenerator>
#include <algorithm>
#include <string>

#include "platform/calendarview/CalendarView.h"
#include "support/BenchSupport.h"
#include "support/RatioReporter.h"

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

// ---- The floors: the same events kept in a plain vector and the same month drawn plainly ----

// The month's six weeks from `first` (a Sunday) as a grid of the pixmap's size: each day its
// number and its events' titles and amounts, one line each while they fit, then how many more.
void paintMonth(QPixmap& target, const std::vector<CalendarEvent>& list, const QDate& first) {
  std::vector<std::vector<const CalendarEvent*>> days(42);
  for (const CalendarEvent& e : list) {
    const qint64 d = first.daysTo(e.StartDate.date());
    if (d >= 0 && d < 42) days[size_t(d)].push_back(&e);
  }
  target.fill(Qt::white);
  QPainter painter(&target);
  const QFontMetrics metrics(painter.font());
  const int line = metrics.height() + 2;
  const double w = target.width() / 7.0, h = (target.height() - line) / 6.0;
  for (int d = 0; d < 42; ++d) {
    const QRectF cell(d % 7 * w, line + d / 7 * h, w, h);
    painter.drawRect(cell);
    painter.drawText(cell.adjusted(2, 0, -2, 0), Qt::AlignRight | Qt::AlignTop,
                     QString::number(first.addDays(d).day()));
    const int fit = std::max(0, int(h / line) - 2);
    const auto& events = days[size_t(d)];
    for (int i = 0; i < int(events.size()) && i < fit; ++i)
      painter.drawText(QRectF(cell.left() + 2, cell.top() + (i + 1) * line, w - 4, line),
                       Qt::AlignLeft | Qt::AlignVCenter,
                       metrics.elidedText(events[size_t(i)]->Title + u' ' + events[size_t(i)]->Location,
                                          Qt::ElideRight, int(w) - 4));
    if (int(events.size()) > fit)
      painter.drawText(QRectF(cell.left() + 2, cell.bottom() - line, w - 4, line),
                       Qt::AlignLeft | Qt::AlignVCenter,
                       QStringLiteral("+%1 more").arg(events.size() - size_t(fit)));
  }
}

void BM_PlainMonth1000(benchmark::State& state) {
  const std::vector<CalendarEvent> list = events(1000, QDate(2026, 12, 27), 42);
  QPixmap target(int(state.range(0)), int(state.range(1)));
  for (auto _ : state) paintMonth(target, list, QDate(2026, 12, 27));
}
BENCHMARK(BM_PlainMonth1000)->Args({405, 533})->Args({1500, 900})->Unit(benchmark::kMillisecond);

void BM_PlainEvents10000(benchmark::State& state) {
  const std::vector<CalendarEvent> list = events(10000, QDate(2025, 1, 1), 5 * 365);
  std::vector<CalendarEvent> kept;
  for (auto _ : state) {
    kept.clear();
    for (const CalendarEvent& event : list) kept.push_back(event);
    benchmark::DoNotOptimize(kept.data());
  }
}
BENCHMARK(BM_PlainEvents10000)->Unit(benchmark::kMillisecond);

void BM_PlainEvents10000AndPaint(benchmark::State& state) {
  const std::vector<CalendarEvent> list = events(10000, QDate(2025, 1, 1), 5 * 365);
  std::vector<CalendarEvent> kept;
  QPixmap target(405, 533);
  for (auto _ : state) {
    kept.clear();
    for (const CalendarEvent& event : list) kept.push_back(event);
    paintMonth(target, kept, QDate(2026, 12, 27));
  }
}
BENCHMARK(BM_PlainEvents10000AndPaint)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  Bench::runHeadless();
  QApplication app(argc, argv);
  Bench::initializeInterleaved(argc, argv);
  Bench::RatioReporter reporter("BM_PlainEvents10000",
                                "The calendar against the same events kept and drawn plainly "
                                "(goal: at most 2 x):",
                                " x");
  for (const char* size : {"/405/533", "/1500/900"})
    reporter.requireRatio(std::string("BM_CalendarRepaintMonth1000") + size, 2,
                          std::string("BM_PlainMonth1000") + size);
  reporter.requireRatio("BM_CalendarAddEvents10000Frozen", 2, "BM_PlainEvents10000");
  reporter.requireRatio("BM_CalendarAddEvents10000FrozenAndPaint", 2,
                        "BM_PlainEvents10000AndPaint");
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return Bench::RatioReporter::noRunFailed() && reporter.goalsMet() ? 0 : 1;
}
