// Opening a data file: LoadDatabase (connect, version check, base currency, page cache) and
// OpenDatabaseFile (which also sets the file's date from its settings row) on a plaintext and an
// encrypted file, next to a bare connect + probe of the same file. An encrypted open derives the
// key once, so it costs about what the bare connect costs. Then the second start of the
// generated 100,000-transaction file as a user waits for it: from the start of a new program
// process, which opens the file as the program's own start does (splash included), to the main
// window painted (goal: under 1 s), with the disk quiet and with another program writing to it
// beside the start; and, for the profile of its parts, from the main window's making to its
// start page painted within one process. Last, the open of the generated 100,000- and
// 300,000-transaction files into a shown main window with no frame stored (it takes its first
// size from the file's registers) and with one stored as a quit leaves it, with the sidebar's
// width (it takes no measure of the registers; goal for each: at most 2 x the start of the same
// file within one process), and that measure of the registers alone
// next to its floor: the same rows of the same accounts stepped on the plain SQLite API (from
// each account's first measured day, compared with the dates as stored, which the index
// orders), their widest texts and figures taken, the rows counted alike (goal: at most 2 x; the
// measure reads hardly more rows of the larger file than of the smaller).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFontMetrics>
#include <QProcess>
#include <QSet>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <thread>
#include <vector>

#include "app/App.h"
#include "app/FileTypes.h"
#include "app/menus/MainMenuBar.h"
#include "data/CWDatabase.h"
#include "data/DataFiles.h"
#include "data/preferences/Preferences.h"
#include "data/preferences/WindowGeometry.h"
#include "mainwindow/FirstSize.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/sidebar/SidebarTags.h"
#include "online/CoinwickConnectFIWindow.h"
#include "platform/services/Folders.h"
#include "platform/shapes/Shapes.h"
#include "platform/webview/engine/EnginePage.h"
#include "program/ProgramWindows.h"
#include "support/BenchSupport.h"
#include "support/DataGenerator.h"
#include "support/MainWindowStart.h"
#include "support/ProgramStart.h"
#include "support/RatioReporter.h"
#include "ui/controls/CustomListBox.h"
#include "ui/controls/RegisterListBox.h"

namespace {

// A new data file (schema and seed rows) with some accounts, payees and transactions, then
// encrypted when a key is given.
QString makeDataFile(const QString& name, const QString& key, bool stamped) {
  const QString path = QDir(Bench::scratchFolder()).filePath(name);
  if (QFileInfo::exists(path)) return path;
  std::unique_ptr<Data::CWDatabase> db = Data::CWDatabase::CreateNewDatabase(path);
  if (!db) return path;
  db->BeginTransactionSafe();
  if (stamped)
    db->SQLExecuteSafe(
        QStringLiteral("UPDATE Hollenmark SET LastUpdateDate = '2025-03-07 09:05:31'"),
        Data::CommitFlag::No);
  for (int a = 0; a < 20; ++a)
    db->SQLExecuteSafe(
        QStringLiteral("INSERT INTO Accounts (Name, Type, InitialBalance) VALUES (?, ?, 0)"),
        {QStringLiteral("Account %1").arg(a), a % 7}, Data::CommitFlag::No);
  for (int p = 0; p < 500; ++p)
    db->SQLExecuteSafe(QStringLiteral("INSERT INTO Payees (Name) VALUES (?)"),
                       {QStringLiteral("Payee %1").arg(p)}, Data::CommitFlag::No);
  for (int t = 0; t < 20000; ++t)
    db->SQLExecuteSafe(
        QStringLiteral("INSERT INTO Transactions (AccountID, TransactionDate, PayeeID, "
                       "CategoryID, Withdrawal, Status) VALUES (?, ?, ?, 0, ?, 1)"),
        {1 + t % 20, QDate(2020, 1, 1).addDays(t % 1900), 1 + t % 500, (t % 977) / 7.0},
        Data::CommitFlag::No);
  db->CommitTransactionSafe();
  if (!key.isEmpty()) db->Encrypt(key);
  return path;
}

void BM_ConnectAndProbe(benchmark::State& state, bool encrypted) {
  const QString key = encrypted ? QStringLiteral("bench-password") : QString();
  const QString path = makeDataFile(
      encrypted ? QStringLiteral("encrypted.cwd") : QStringLiteral("plain.cwd"), key, false);
  for (auto _ : state) {
    Platform::SQLiteDatabase db;
    db.setDatabaseFile(path);
    db.setEncryptionKey(key);
    benchmark::DoNotOptimize(db.Connect());
  }
}

void BM_LoadDatabase(benchmark::State& state, bool encrypted) {
  const QString key = encrypted ? QStringLiteral("bench-password") : QString();
  const QString path = makeDataFile(
      encrypted ? QStringLiteral("encrypted.cwd") : QStringLiteral("plain.cwd"), key, false);
  for (auto _ : state) {
    auto db = Data::CWDatabase::LoadDatabase(path, nullptr, false, key, Data::OpenQuestions{});
    if (!db) state.SkipWithError("LoadDatabase failed");
    benchmark::DoNotOptimize(db.get());
  }
}

void BM_OpenDatabaseFileStamped(benchmark::State& state, bool encrypted) {
  const QString key = encrypted ? QStringLiteral("bench-password") : QString();
  const QString path = makeDataFile(
      encrypted ? QStringLiteral("encrypted stamped.cwd") : QStringLiteral("plain stamped.cwd"),
      key, true);
  for (auto _ : state) {
    auto db = Data::OpenDatabaseFile(nullptr, path, key, Data::OpenQuestions{});
    if (!db) state.SkipWithError("OpenDatabaseFile failed");
    benchmark::DoNotOptimize(db.get());
  }
}

BENCHMARK_CAPTURE(BM_ConnectAndProbe, plain, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_LoadDatabase, plain, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_OpenDatabaseFileStamped, plain, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ConnectAndProbe, encrypted, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LoadDatabase, encrypted, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OpenDatabaseFileStamped, encrypted, true)->Unit(benchmark::kMillisecond);

// The file was opened once before: its first open's one-off work (the lookup indexes) is done,
// as at a user's second start. CW_START_TRANSACTIONS=n makes it of n transactions (100,000
// unless given).
const Bench::GeneratedDataFile& startFile() {
  static const Bench::GeneratedDataFile file = [] {
    Bench::DataGeneratorOptions options;
    if (const int n = qEnvironmentVariableIntValue("CW_START_TRANSACTIONS"); n > 0)
      options.transactions = n;
    return Bench::generateDataFile(
        QDir(Bench::scratchFolder()).filePath(QStringLiteral("start.cwd")), options);
  }();
  return file;
}

// The start within one process of `file`, its first start not measured.
void startToMainWindow(benchmark::State& state, const Bench::GeneratedDataFile& file) {
  if (file.path.isEmpty()) {
    state.SkipWithError("could not generate the data file");
    return;
  }
  bool first = true;
  for (auto _ : state) {
    state.PauseTiming();
    app().MainDatabase.reset();
    app().LastFile = file.path;
    if (first) {
      // The first start, not measured.
      first = false;
      MainWindow* w = Bench::startMainWindow();
      Bench::settle(*w);
      delete w;
      app().MainDatabase.reset();
    }
    state.ResumeTiming();
    MainWindow* w = Bench::startMainWindow();
    state.PauseTiming();
    if (!app().MainDatabase) state.SkipWithError("the file did not open");
    state.counters["rows"] = file.transactionCount;
    Bench::settle(*w);
    delete w;
    app().MainDatabase.reset();
    state.ResumeTiming();
  }
}

void BM_StartToMainWindow(benchmark::State& state) { startToMainWindow(state, startFile()); }
BENCHMARK(BM_StartToMainWindow)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);

// The program's start in this process, as its main does, on `file` with the application data
// under `appData`: it says "painted" once the main window has painted, and ends there.
constexpr char kStartChild[] = "--start-process-child";

int startChild(int argc, char** argv, const QString& file, const QString& appData) {
  Platform::Folders::setApplicationDataRootOverride(appData);
  MainFileTypes::_Initialize();
  App application(argc, argv);
  Bench::InstallAsTheProgram(application);
  return Bench::RunStartUntilFilled(application, file, [](MainWindow&) {
    std::fputs("painted\n", stdout);
    std::fflush(stdout);
    ::_exit(0);
  });
}

// Another program writing to the disk beside the start (a build, a copy): it writes and syncs
// a file in turns for as long as it lives, so that a sync of the start waits behind its writes.
class DiskWriter {
 public:
  explicit DiskWriter(const QString& path) : mPath(QFile::encodeName(path)) {
    mThread = std::thread([this] { run(); });
  }
  ~DiskWriter() {
    mStop = true;
    mThread.join();
    ::unlink(mPath.constData());
  }

 private:
  void run() {
    const int fd = ::open(mPath.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return;
    const std::vector<char> block(1 << 20, 'x');
    while (!mStop) {
      // 16 MB a turn, synced, then written over.
      for (int i = 0; i < 16 && !mStop; ++i)
        if (::write(fd, block.data(), block.size()) < 0) break;
      ::fdatasync(fd);
      ::lseek(fd, 0, SEEK_SET);
    }
    ::close(fd);
  }

  QByteArray mPath;
  std::atomic<bool> mStop{false};
  std::thread mThread;
};

// From the start of a new process to its main window painted, the file opened once before; with
// busyDisk, while another program writes to the disk.
void BM_ProcessStartToMainWindowPainted(benchmark::State& state, bool busyDisk) {
  const Bench::GeneratedDataFile& file = startFile();
  const QString appData = QDir(Bench::scratchFolder()).filePath(QStringLiteral("process-appdata"));
  auto once = [&](qint64* elapsed) {
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer timer;
    timer.start();
    child.start(QCoreApplication::applicationFilePath(),
                {QLatin1String(kStartChild), file.path, appData});
    bool painted = false;
    while (child.waitForReadyRead(60000) || child.canReadLine()) {
      if (child.canReadLine() && child.readLine().startsWith("painted")) {
        painted = true;
        break;
      }
    }
    *elapsed = timer.nsecsElapsed();
    child.waitForFinished(60000);
    return painted;
  };
  std::unique_ptr<DiskWriter> writer;
  if (busyDisk)
    writer = std::make_unique<DiskWriter>(
        QDir(Bench::scratchFolder()).filePath(QStringLiteral("busy-disk.bin")));
  qint64 ns = 0;
  if (file.path.isEmpty() || !once(&ns)) {
    state.SkipWithError("the program's start did not paint its main window");
    return;
  }
  for (auto _ : state) {
    if (!once(&ns)) {
      state.SkipWithError("the program's start did not paint its main window");
      return;
    }
    state.SetIterationTime(double(ns) / 1e9);
  }
  state.counters["rows"] = file.transactionCount;
}
BENCHMARK_CAPTURE(BM_ProcessStartToMainWindowPainted, quiet_disk, false)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(7);
BENCHMARK_CAPTURE(BM_ProcessStartToMainWindowPainted, busy_disk, true)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(7);

// ---- The first size at a file's open

// The generated file of that many thousand transactions.
const Bench::GeneratedDataFile& sizedFile(int thousands) {
  return Bench::sizedDataFile(QStringLiteral("sized"), thousands);
}

// What a quit leaves for the next start beside the frame: the sidebar's width the program chose
// and the window's width it chose it in (0: none).
struct LeftAtQuit {
  int sidebar = 0, window = 0;
};

LeftAtQuit leftAtQuit(const MainWindow& w) { return {w.ShortcutsList->width(), w.width()}; }

// A main window opening `path` as the program's start does and shown, with a frame stored from
// an earlier run (and what that run's quit left, `left`) or none (then it takes its first size),
// painted.
MainWindow* openShown(const QString& path, bool frameStored, const LeftAtQuit& left = {}) {
  app().MainDatabase.reset();
  app().LastFile = path;
  Preferences::ResetAllToDefaults();
  if (frameStored) Preferences::StoreMainWindowFrame({40, 30, 1200, 800}, {}, false);
  if (frameStored && left.sidebar > 0) {
    Preferences::ShortcutsSidebarWidth = left.sidebar;
    Preferences::ShortcutsSidebarWindowWidth = left.window;
  }
  MainWindow* w = Bench::startMainWindow();
  w->show();
  QCoreApplication::processEvents();
  w->repaint();
  return w;
}

void closeShown(MainWindow* w) {
  Bench::settle(*w);
  delete w;
  app().MainDatabase.reset();
}

// What the measure read: the accounts it measured (the sidebar's first, an investment account
// left out) and the register rows it filled, on a window opened once on the file.
struct Measured {
  QList<qint64> accounts;
  qint64 rows = 0;
};

const Measured& measured(int thousands) {
  static std::map<int, Measured> known;
  auto it = known.find(thousands);
  if (it != known.end()) return it->second;
  Measured m;
  MainWindow* w = openShown(sizedFile(thousands).path, false);
  for (int row = 0; row < w->ShortcutsList->RowCount(); ++row) {
    const SidebarTag tag = w->SidebarRowTag(row);
    if (tag.kind == SidebarTag::Account && tag.id > 0 &&
        m.accounts.size() < FirstSize::kMeasuredAccounts &&
        app().MainDatabase->GetAccountType(tag.id) != 6)
      m.accounts.append(tag.id);
  }
  // The rows of the measure as the benchmark takes it (the open's own may have met the sidebar
  // still reading its balances).
  w->MeasureRegistersRoom();
  m.rows = w->RegistersRoomRows();
  closeShown(w);
  return known.emplace(thousands, m).first->second;
}

void BM_OpenWithFirstSize(benchmark::State& state, int thousands, bool frameStored) {
  const Bench::GeneratedDataFile& file = sizedFile(thousands);
  if (file.path.isEmpty()) {
    state.SkipWithError("could not generate the data file");
    return;
  }
  // The first open, not measured: its one-off work (the lookup indexes) is done, and with a
  // frame stored it is the run before, quit at that frame.
  MainWindow* before = openShown(file.path, frameStored);
  const LeftAtQuit left = leftAtQuit(*before);
  closeShown(before);
  qint64 rows = 0;
  for (auto _ : state) {
    MainWindow* w = openShown(file.path, frameStored, left);
    state.PauseTiming();
    if (!app().MainDatabase) state.SkipWithError("the file did not open");
    if (frameStored && w->RegistersRoomTaken())
      state.SkipWithError("the start with a stored frame measured the registers");
    rows = w->RegistersRoomRows();
    closeShown(w);
    state.ResumeTiming();
  }
  state.counters["rows"] = double(rows);
  state.counters["transactions"] = file.transactionCount;
}
BENCHMARK_CAPTURE(BM_OpenWithFirstSize, 100k_no_frame, 100, false)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(5);
BENCHMARK_CAPTURE(BM_OpenWithFirstSize, 100k_frame_stored, 100, true)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(5);
BENCHMARK_CAPTURE(BM_OpenWithFirstSize, 300k_no_frame, 300, false)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(5);
BENCHMARK_CAPTURE(BM_OpenWithFirstSize, 300k_frame_stored, 300, true)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(5);

// The same start of the 300,000-transaction file: the floor of its opens, which read the same
// rows (a 100,000-transaction start would leave the larger file's own reading out of it).
void BM_StartToMainWindowOf300k(benchmark::State& state) {
  startToMainWindow(state, sizedFile(300));
}
BENCHMARK(BM_StartToMainWindowOf300k)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);

// The measure of the registers alone, as the open takes it.
void BM_RegistersRoom(benchmark::State& state, int thousands) {
  MainWindow* w = openShown(sizedFile(thousands).path, false);
  for (auto _ : state) benchmark::DoNotOptimize(w->MeasureRegistersRoom());
  state.counters["rows"] = double(w->RegistersRoomRows());
  closeShown(w);
}
BENCHMARK_CAPTURE(BM_RegistersRoom, 100k, 100)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK_CAPTURE(BM_RegistersRoom, 300k, 300)->Unit(benchmark::kMillisecond)->Repetitions(5);

// The floor: on the plain SQLite API, each measured account's first day measured (the day of
// its latest FirstSize::kMeasuredRows rows), then the rows its register lists from that day (its
// own, those of other accounts sent to it, the split lines sent to it) stepped once, their
// payees' and categories' names read, then the same for the latest rows of every account's
// register, and the distinct numbers, names and amounts of them all measured with the register's
// font metrics for the widest (the measure's result is a width).
struct BareMeasure {
  qint64 rows = 0;
  int widest = 0;
};

// The distinct texts of the columns measured (numbers, payees, categories and amounts as the
// register shows them), each measured once with the register's font metrics.
struct Candidates {
  QSet<QByteArray> texts;
  void add(sqlite3_stmt* st, int k) {
    const int bytes = sqlite3_column_bytes(st, k);
    if (bytes > 0)
      texts.insert(QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(st, k)), bytes));
  }
  void addAmount(double amount) {
    if (amount != 0) texts.insert(QByteArray::number(amount, 'f', 2));
  }
};

void stepInto(sqlite3_stmt* st, BareMeasure& out, Candidates& candidates) {
  while (sqlite3_step(st) == SQLITE_ROW) {
    ++out.rows;
    for (int k = 0; k < 3; ++k) candidates.add(st, k);
    candidates.addAmount(sqlite3_column_double(st, 3));
    candidates.addAmount(sqlite3_column_double(st, 4));
  }
  sqlite3_finalize(st);
}

BareMeasure bareMeasure(sqlite3* h, const QList<qint64>& accounts, const QFontMetrics& metrics) {
  BareMeasure out;
  Candidates candidates;
  const char* queries[] = {
      "SELECT T.Number, P.Name, C.Name, T.Withdrawal, T.Deposit FROM Transactions T LEFT JOIN "
      "Payees P ON P.ID = T.PayeeID LEFT JOIN Accounts C ON C.ID = T.CategoryID WHERE "
      "T.AccountID = ?1 AND T.TransactionDate >= ?2",
      "SELECT T.Number, P.Name, C.Name, T.Withdrawal, T.Deposit FROM Transactions T LEFT JOIN "
      "Payees P ON P.ID = T.PayeeID LEFT JOIN Accounts C ON C.ID = T.AccountID WHERE "
      "T.CategoryID = ?1 AND T.TransactionDate >= ?2",
      "SELECT T.Number, P.Name, C.Name, S.Withdrawal, S.Deposit FROM Splits S JOIN Transactions "
      "T ON T.ID = S.TransactionID LEFT JOIN Payees P ON P.ID = T.PayeeID LEFT JOIN Accounts C "
      "ON C.ID = T.AccountID WHERE S.CategoryID = ?1 AND T.TransactionDate >= ?2"};
  for (const qint64 account : accounts) {
    sqlite3_stmt* st = nullptr;
    std::string from = "0000-00-00";
    sqlite3_prepare_v2(h,
                       "SELECT DATE(TransactionDate) FROM Transactions WHERE AccountID = ? "
                       "ORDER BY TransactionDate DESC LIMIT 1 OFFSET ?",
                       -1, &st, nullptr);
    sqlite3_bind_int64(st, 1, account);
    sqlite3_bind_int(st, 2, FirstSize::kMeasuredRows - 1);
    if (sqlite3_step(st) == SQLITE_ROW)
      from = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    sqlite3_finalize(st);
    for (const char* sql : queries) {
      sqlite3_prepare_v2(h, sql, -1, &st, nullptr);
      sqlite3_bind_int64(st, 1, account);
      sqlite3_bind_text(st, 2, from.c_str(), -1, SQLITE_TRANSIENT);
      stepInto(st, out, candidates);
    }
  }
  // Every account's register as the measure fills it too: the file's latest rows, from the day
  // the latest rows of each account tell, with their accounts' names; not counted with the rows
  // of the accounts' own registers.
  std::vector<std::string> latest;
  sqlite3_stmt* ids = nullptr;
  sqlite3_prepare_v2(h, "SELECT ID FROM Accounts", -1, &ids, nullptr);
  sqlite3_stmt* dates = nullptr;
  sqlite3_prepare_v2(h,
                     "SELECT TransactionDate FROM Transactions WHERE AccountID = ? ORDER BY "
                     "TransactionDate DESC LIMIT ?",
                     -1, &dates, nullptr);
  while (sqlite3_step(ids) == SQLITE_ROW) {
    sqlite3_bind_int64(dates, 1, sqlite3_column_int64(ids, 0));
    sqlite3_bind_int(dates, 2, FirstSize::kMeasuredRows);
    while (sqlite3_step(dates) == SQLITE_ROW)
      latest.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(dates, 0)));
    sqlite3_reset(dates);
  }
  sqlite3_finalize(dates);
  sqlite3_finalize(ids);
  std::string from = "0000-00-00";
  if (latest.size() >= size_t(FirstSize::kMeasuredRows)) {
    const auto nth = latest.begin() + (FirstSize::kMeasuredRows - 1);
    std::nth_element(latest.begin(), nth, latest.end(), std::greater<>());
    from = nth->substr(0, 10);
  }
  sqlite3_stmt* every = nullptr;
  sqlite3_prepare_v2(h,
                     "SELECT T.Number, P.Name, C.Name, T.Withdrawal, T.Deposit, A.Name FROM "
                     "Transactions T JOIN Accounts A ON A.ID = T.AccountID LEFT JOIN Payees P ON "
                     "P.ID = T.PayeeID LEFT JOIN Accounts C ON C.ID = T.CategoryID WHERE "
                     "T.AccountID IN (SELECT ID FROM Accounts WHERE Type <> 10 AND (Closed IS NULL "
                     "OR Closed = 0)) AND T.TransactionDate >= ?1",
                     -1, &every, nullptr);
  sqlite3_bind_text(every, 1, from.c_str(), -1, SQLITE_TRANSIENT);
  while (sqlite3_step(every) == SQLITE_ROW) {
    for (int k = 0; k < 3; ++k) candidates.add(every, k);
    candidates.add(every, 5);
    candidates.addAmount(sqlite3_column_double(every, 3));
    candidates.addAmount(sqlite3_column_double(every, 4));
  }
  sqlite3_finalize(every);
  for (const QByteArray& text : candidates.texts)
    out.widest = std::max(out.widest, metrics.horizontalAdvance(QString::fromUtf8(text)));
  return out;
}

void BM_BareMeasuredRows(benchmark::State& state, int thousands) {
  const Measured& m = measured(thousands);
  sqlite3* h = nullptr;
  if (sqlite3_open_v2(QFile::encodeName(sizedFile(thousands).path).constData(), &h,
                      SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    state.SkipWithError("could not open the file");
    sqlite3_close(h);
    return;
  }
  const QFontMetrics metrics(RegisterListBox().font());
  BareMeasure bare;
  for (auto _ : state) {
    bare = bareMeasure(h, m.accounts, metrics);
    benchmark::DoNotOptimize(bare.widest);
  }
  sqlite3_close(h);
  state.counters["rows"] = double(bare.rows);
  if (bare.rows != m.rows) {
    std::printf("  %dk: the floor read %lld rows, the measure filled %lld\n", thousands,
                static_cast<long long>(bare.rows), static_cast<long long>(m.rows));
    state.SkipWithError("the floor read other rows than the measure");
  }
}
BENCHMARK_CAPTURE(BM_BareMeasuredRows, 100k, 100)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK_CAPTURE(BM_BareMeasuredRows, 300k, 300)->Unit(benchmark::kMillisecond)->Repetitions(5);

}  // namespace

int main(int argc, char** argv) {
  Bench::runHeadless();
  if (argc == 4 && std::strcmp(argv[1], kStartChild) == 0)
    return startChild(argc, argv, QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
  Platform::Folders::setApplicationDataRootOverride(
      QDir(Bench::scratchFolder()).filePath(QStringLiteral("appdata")));
  App application(argc, argv);
  Program::InstallProgramWindows();
  Preferences::ResetAllToDefaults();
  Bench::initializeInterleaved(argc, argv);
  Bench::RatioReporter reporter("BM_StartToMainWindow",
                                "Relative to the start within one process (process start to "
                                "main window painted: under 1 s, the disk quiet and busy):",
                                " x");
  reporter.requireTime("BM_ProcessStartToMainWindowPainted/quiet_disk", 1000);
  reporter.requireTime("BM_ProcessStartToMainWindowPainted/busy_disk", 1000);
  for (const char* open :
       {"BM_OpenWithFirstSize/100k_no_frame", "BM_OpenWithFirstSize/100k_frame_stored"})
    reporter.requireRatio(open, 2, "BM_StartToMainWindow");
  for (const char* open :
       {"BM_OpenWithFirstSize/300k_no_frame", "BM_OpenWithFirstSize/300k_frame_stored"})
    reporter.requireRatio(open, 2, "BM_StartToMainWindowOf300k");
  reporter.requireRatio("BM_RegistersRoom/100k", 2, "BM_BareMeasuredRows/100k");
  reporter.requireRatio("BM_RegistersRoom/300k", 2, "BM_BareMeasuredRows/300k");
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  // The measure is bounded: three times the transactions cost it hardly more rows (the transfers
  // into a measured account within its latest days are read with it), at most half as many again.
  const qint64 smaller = measured(100).rows, larger = measured(300).rows;
  const bool bounded = 2 * larger <= 3 * smaller;
  std::printf(
      "The first size's measure read %lld register rows of the 100k file, %lld of the "
      "300k file: %s\n",
      static_cast<long long>(smaller), static_cast<long long>(larger),
      bounded ? "bounded" : "NOT BOUNDED");
  return reporter.goalsMet() && bounded ? 0 : 1;
}
