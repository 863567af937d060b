// The reminders page on the generated file with 500 reminders of every schedule: the refill of
// the calendar (every occurrence) and the list (amounts, due texts, sort, widths) as the user
// waits for it on a page switch, next to the floor: a raw sqlite3 step loop over the same
// reminders and columns that also works out every day the calendar shows each on. Rows and
// days are checked equal.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QApplication>
#include <QDir>
#include <QFontMetrics>
#include <QImage>
#include <QLocale>
#include <QPainter>
#include <algorithm>
#include <cstdio>

#include "app/App.h"
#include "data/CWDatabase.h"
#include "data/Schema.h"
#include "data/preferences/Preferences.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/pages/RemindersPage.h"
#include "mainwindow/reminders/ReminderPane.h"
#include "platform/calendarview/CalendarView.h"
#include "platform/services/Clock.h"
#include "platform/services/Folders.h"
#include "scheduling/ReminderRecurrence.h"
#include "support/BenchSupport.h"
#include "support/DataGenerator.h"
#include "support/RatioReporter.h"
#include "ui/controls/CustomListBox.h"

namespace {

constexpr int kReminders = 500;
const QDate kToday(2026, 6, 1);

MainWindow* gWindow = nullptr;

const char* const kRepeats[] = {"0,7", "1,0,2,6", "2,0,1,15", "2,1,31", "3",
                                "4",   "0,30",    "1,2,5",    "2,0,28", "0,1"};

void makeFixture() {
  Bench::DataGeneratorOptions o;
  o.richData = true;
  o.transactions = 20000;
  o.lastDay = kToday;
  const Bench::GeneratedDataFile g = Bench::generateDataFile(
      QDir(Bench::scratchFolder()).filePath(QStringLiteral("reminderspage.cwd")), o);
  auto db = std::make_shared<Data::CWDatabase>();
  db->setDatabaseFile(g.path);
  if (g.path.isEmpty() || !db->Connect()) {
    std::fprintf(stderr, "could not generate the data file\n");
    std::exit(1);
  }
  for (const QString& sql : Data::schemaLookupIndexStatements()) db->SQLExecute(sql);
  const qint64 have =
      db->SelectValue(QStringLiteral("SELECT count(*) FROM Reminders")).toLongLong();
  Data::Transaction t(*db);
  for (int i = int(have); i < kReminders; ++i)
    db->SQLExecuteSafe(
        QStringLiteral("INSERT INTO Reminders (Description, ReminderDate, TransactionReminder, "
                       "LoanReminder, AccountID, PayeeID, Withdrawal, Deposit, Repeat, "
                       "AutoRecord) VALUES (?, ?, 1, 0, ?, ?, ?, ?, ?, ?)"),
        {QStringLiteral("Bill %1").arg(i), kToday.addDays(i % 60 - 20).toString(Qt::ISODate),
         g.accountIds.at(i % 4), g.payeeIds.at(i % g.payeeIds.size()),
         i % 3 ? QVariant(12.5 + i) : QVariant(), i % 3 ? QVariant() : QVariant(900.0 + i),
         QLatin1String(kRepeats[i % 10]), i % 7 == 0},
        Data::CommitFlag::No);
  t.commit();
  app().MainDatabase = db;
  Preferences::ResetAllToDefaults();
  gWindow = new MainWindow();
  gWindow->resize(1400, 900);
  gWindow->show();
  QCoreApplication::processEvents();
}

RemindersPage& page() { return *gWindow->remindersPage(); }

int gPageEvents = 0;

// The page as the user waits for it when switching to it.
void BM_RemindersPage(benchmark::State& state) {
  for (auto _ : state) {
    gWindow->SwitchPage(1, -1, -1, false);
    QCoreApplication::processEvents();
  }
  if (page().ReminderList->RowCount() != kReminders) state.SkipWithError("rows differ");
  gPageEvents = page().ReminderCalendar->EventCount();
  state.counters["rows"] = page().ReminderList->RowCount();
  state.counters["events"] = page().ReminderCalendar->EventCount();
}

// The floor: the same reminders and columns stepped on the plain SQLite API, and what the page
// shows of them made as plain values: each row's date, amount and due texts, and each day the
// calendar shows it on, its next dates by the reminders' own rule up to the calendar's cap,
// none past its end date, one plain event for each; then the columns' widths measured and the
// list's first screenful and the first reminder's month with its events painted plainly.
struct PlainEvent {
  QString id, title, location;
  QDate day;
};
struct PlainRow {
  qint64 id;
  QString date, description, amount, due;
};

int gFloorEvents = 0;

void BM_BareRemindersAndDates(benchmark::State& state) {
  sqlite3* h = app().MainDatabase->handle();
  const QLocale locale;
  const QFont font = page().ReminderList->font();
  const QFontMetrics metrics(font);
  QImage picture(gWindow->size(), QImage::Format_ARGB32_Premultiplied);
  int rows = 0;
  for (auto _ : state) {
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(h,
                       "SELECT ID, Description, ReminderDate, EndDate, Repeat, AccountID, "
                       "TransactionReminder, LoanReminder, AutoRecord, Withdrawal, Deposit FROM "
                       "Reminders ORDER BY DATE(ReminderDate), ID",
                       -1, &st, nullptr);
    std::vector<PlainRow> list;
    std::vector<PlainEvent> events;
    const auto text = [&](int c) {
      return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, c)),
                               sqlite3_column_bytes(st, c));
    };
    while (sqlite3_step(st) == SQLITE_ROW) {
      const QDate first = QDate::fromString(text(2).left(10), Qt::ISODate);
      const QDate end = sqlite3_column_type(st, 3) == SQLITE_NULL
                            ? QDate()
                            : QDate::fromString(text(3).left(10), Qt::ISODate);
      PlainRow row{sqlite3_column_int64(st, 0),
                   locale.toString(first, QLocale::ShortFormat),
                   text(1).trimmed(),
                   {},
                   QString::number(kToday.daysTo(first))};
      if (sqlite3_column_type(st, 9) != SQLITE_NULL)
        row.amount = QString::number(-sqlite3_column_double(st, 9), 'f', 2);
      else if (sqlite3_column_type(st, 10) != SQLITE_NULL)
        row.amount = QString::number(sqlite3_column_double(st, 10), 'f', 2);
      const Scheduling::Recurrence rule = Scheduling::Recurrence::parse(text(4));
      const QString id = QString::number(row.id);
      events.push_back({id, text(1), row.amount, first});
      QDate date = first;
      for (int step = 0; step < ReminderPane::CalendarStepCap(rule.kind); ++step) {
        const Scheduling::Occurrence next = Scheduling::NextOccurrence(date, rule);
        if (next.step != Scheduling::Occurrence::Next || (end.isValid() && next.date > end)) break;
        date = next.date;
        events.push_back({id, events.back().title, row.amount, date});
      }
      list.push_back(std::move(row));
    }
    sqlite3_finalize(st);
    rows = int(list.size());
    gFloorEvents = int(events.size());
    // What is shown of them: every column as wide as its widest text, then a picture of the
    // page's size with the list's first screenful of rows and the month of the first reminder
    // with its day numbers and every event on it.
    int widest[4] = {};
    for (const PlainRow& r : list) {
      const QString* cells[] = {&r.date, &r.description, &r.amount, &r.due};
      for (int c = 0; c < 4; ++c)
        widest[c] = std::max(widest[c], metrics.horizontalAdvance(*cells[c]));
    }
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setFont(font);
    const int line = metrics.height() + 4;
    for (int i = 0; i < int(list.size()) && (i + 1) * line < picture.height(); ++i) {
      const PlainRow& r = list[size_t(i)];
      int x = 4;
      for (const QString* cell : {&r.date, &r.description, &r.amount, &r.due}) {
        painter.drawText(x, (i + 1) * line, *cell);
        x += 120;
      }
    }
    if (!list.empty()) {
      const QDate shown = events.front().day;
      const QDate first(shown.year(), shown.month(), 1);
      const int left = 600, cellWidth = 110, cellHeight = 140;
      const int lead = first.dayOfWeek() % 7;
      std::vector<int> placed(42, 0);
      for (int d = 0; d < first.daysInMonth(); ++d) {
        const int cell = lead + d;
        painter.drawRect(left + cell % 7 * cellWidth, cell / 7 * cellHeight, cellWidth, cellHeight);
        painter.drawText(left + cell % 7 * cellWidth + 4, cell / 7 * cellHeight + line,
                         QString::number(d + 1));
      }
      for (const PlainEvent& e : events) {
        if (e.day.year() != first.year() || e.day.month() != first.month()) continue;
        const int cell = lead + e.day.day() - 1;
        const int slot = ++placed[size_t(cell)];
        if (slot * line + line > cellHeight) continue;
        painter.drawText(left + cell % 7 * cellWidth + 4, cell / 7 * cellHeight + (slot + 1) * line,
                         e.title + u' ' + e.location);
      }
    }
    benchmark::DoNotOptimize(widest);
  }
  if (rows != kReminders) state.SkipWithError("rows differ");
  state.counters["rows"] = rows;
  state.counters["events"] = gFloorEvents;
}

}  // namespace

BENCHMARK(BM_RemindersPage)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Repetitions(9);
BENCHMARK(BM_BareRemindersAndDates)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Repetitions(9);

int main(int argc, char** argv) {
  Bench::runHeadless();
  Platform::Folders::setApplicationDataRootOverride(
      QDir(Bench::scratchFolder()).filePath(QStringLiteral("appdata")));
  Platform::Clock::setNow(QDateTime(kToday, QTime(9, 0)));
  App application(argc, argv);
  makeFixture();
  Bench::initializeInterleaved(argc, argv);
  Bench::RatioReporter reporter("BM_BareRemindersAndDates",
                                "The reminders page against the bare select of its reminders with "
                                "their calendar dates (goal: at most 2 x in wall time and CPU):",
                                " x");
  reporter.requireRatio("BM_RemindersPage", 2);
  reporter.requireCpuRatio("BM_RemindersPage", 2, "BM_BareRemindersAndDates");
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const bool eventsSame = gPageEvents == gFloorEvents && gPageEvents > 0;
  std::printf("calendar events: floor %d, page %d%s\n", gFloorEvents, gPageEvents,
              eventsSame ? "" : "  (COUNTS DIFFER)");
  benchmark::Shutdown();
  delete gWindow;
  app().MainDatabase.reset();
  // A failed run (a floor whose rows differ) fails the benchmark.
  return Bench::RatioReporter::noRunFailed() && eventsSame && reporter.goalsMet() ? 0 : 1;
}
