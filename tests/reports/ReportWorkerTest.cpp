// The report worker: results only to the window that asked, and only its latest request;
// nothing written to a window or read from a file that has gone; failures shown once with the
// busy state cleared; the main thread's event loop free while a report of the generated file
// runs.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QSemaphore>
#include <QTest>
#include <QWidget>
#include <algorithm>
#include <atomic>

#include "TestSupport.h"
#include "data/CWDatabase.h"
#include "datagen/DataGenerator.h"
#include "reports/ReportWorker.h"

namespace {

using ComputeFunction = std::function<QVariant(Data::CWDatabase&, const QVariant&)>;

// Lets each test supply the report's work as a function. That function runs away from the main
// thread, so what it shares with the test is an atomic or a semaphore, and locals it captures by
// reference are declared before the worker so that they outlive it. Cancelled is made public here
// so that such a function can poll it.
class TestWorker : public Reporting::ReportWorker {
 public:
  TestWorker(Data::CWDatabase& db, ComputeFunction compute)
      : ReportWorker(db), mCompute(std::move(compute)) {}
  using ReportWorker::Cancelled;

 protected:
  QVariant Compute(Data::CWDatabase& snapshot, const QVariant& request) override {
    return mCompute(snapshot, request);
  }

 private:
  ComputeFunction mCompute;
};

// A window that keeps what it was given; written through a pointer the worker hands over, so a
// dead window is a use after free the sanitizer reports.
class ReportWindow : public QWidget {
 public:
  // Each list keeps its entries in order of arrival, so busy equal to {true, false} means one
  // start and one end with nothing repeated.
  QList<QVariant> results;
  QList<bool> busy;
  QList<QString> failures;
};

// Waits for a condition; the limit only ends a test that would otherwise hang.
bool waitFor(const std::function<bool()>& condition) { return QTest::qWaitFor(condition, 120000); }

class ReportWorkerTest : public TestSupport::IsolatedTest {
 protected:
  void SetUp() override {
    IsolatedTest::SetUp();
    Bench::DataGeneratorOptions options;
    // A small file keeps these tests quick; the large one is left to the event loop test at the
    // end.
    options.transactions = 300;
    options.years = 1;
    const QString path = tempPath(QStringLiteral("Report.cwd"));
    ASSERT_FALSE(Bench::generateDataFile(path, options).path.isEmpty());
    main.setDatabaseFile(path);
    ASSERT_TRUE(main.Connect());
  }

  // Connects the worker's signals to the windows they name.
  void attach(TestWorker& worker) {
    // The cast holds because the tests pass nothing but a ReportWindow to Request.
    QObject::connect(&worker, &Reporting::ReportWorker::ResultReady, &worker,
                     [](QWidget* w, qint64, const QVariant& result) {
                       static_cast<ReportWindow*>(w)->results.append(result);
                     });
    QObject::connect(
        &worker, &Reporting::ReportWorker::BusyChanged, &worker,
        [](QWidget* w, bool busy) { static_cast<ReportWindow*>(w)->busy.append(busy); });
    QObject::connect(&worker, &Reporting::ReportWorker::Failed, &worker,
                     [](QWidget* w, qint64, const QString& message) {
                       static_cast<ReportWindow*>(w)->failures.append(message);
                     });
  }

  Data::CWDatabase main;
  // Both semaphores start at zero. A compute function releases started once it is running, and the
  // test acquires it to be sure of that. The gate works the other way: compute waits on it until
  // the test lets it go on.
  QSemaphore started;
  QSemaphore gate;
};

// Reads a real value through whichever database it is given, the worker's snapshot or the main
// file, so results can be compared between the two.
QVariant countAccounts(Data::CWDatabase& db) {
  return db.SQLSelectSafe(QStringLiteral("SELECT count(*) FROM Accounts"))
      ->IdxField(1)
      .IntegerValue();
}

TEST_F(ReportWorkerTest, aWindowClosedBeforeItsReportEndsGetsNothing) {
  // Set on the worker's side and read on the main thread, hence atomic.
  std::atomic<bool> ended{false};
  TestWorker worker(main, [&](Data::CWDatabase& db, const QVariant& request) {
    if (request.toString() == QStringLiteral("slow")) {
      started.release();
      // Waits for the test, not for its window: the result is made all the same.
      gate.acquire();
      ended = true;
    }
    return countAccounts(db);
  });
  attach(worker);
  // Made with new because it has to be deleted while its report is still running.
  auto* closing = new ReportWindow;
  ReportWindow other;
  ASSERT_GT(worker.Request(closing, QStringLiteral("slow")), 0);
  // Without this wait the window could be deleted before its report had begun, and the test would
  // cover a different case.
  started.acquire();
  EXPECT_TRUE(worker.IsBusy(closing));
  delete closing;
  gate.release();
  // Waiting also runs the event loop, so a result wrongly sent to the deleted window would be
  // delivered here.
  ASSERT_TRUE(waitFor([&] { return ended.load(); }));
  // The closed window's outcome was posted first; the other window's result comes after it.
  worker.Request(&other, QStringLiteral("quick"));
  ASSERT_TRUE(waitFor([&] { return !other.results.isEmpty(); }));
  EXPECT_EQ(other.results.size(), 1);
  // Shows that the count came from the generated file and is not an empty default.
  EXPECT_GT(other.results.first().toLongLong(), 5);
  EXPECT_EQ(other.busy, (QList<bool>{true, false}));
  EXPECT_TRUE(host.errors.isEmpty());
}

TEST_F(ReportWorkerTest, closingTheFileStopsTheRunningReportFirst) {
  TestWorker worker(main, [&](Data::CWDatabase& db, const QVariant&) {
    started.release();
    // Runs until it is interrupted: far more rows than any machine counts meanwhile.
    return db
        .SQLSelectSafe(
            QStringLiteral("WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c "
                           "WHERE x < 4000000000000) SELECT count(*) FROM c"))
        ->IdxField(1)
        .IntegerValue();
  });
  attach(worker);
  ReportWindow window;
  worker.Request(&window, QVariant());
  started.acquire();
  // The query would not end by itself in any useful time, so Close can only return soon if it
  // interrupts the report. The checks follow at once, with no waiting, because the worker must
  // already be stopped when Close returns.
  main.Close();
  EXPECT_TRUE(worker.IsStopped());
  EXPECT_FALSE(worker.IsBusy(&window));
  // A stopped worker turns requests down with 0, whereas accepted ones get a positive number.
  EXPECT_EQ(worker.Request(&window, QVariant()), 0);
  // Delivers whatever is still queued, so that the empty lists below mean that nothing was sent.
  QCoreApplication::processEvents();
  EXPECT_TRUE(window.results.isEmpty());
  EXPECT_TRUE(window.failures.isEmpty());
  // The busy state is cleared although neither a result nor a failure arrives, and the interrupted
  // query is not reported as an error.
  EXPECT_EQ(window.busy, (QList<bool>{true, false}));
  EXPECT_TRUE(host.errors.isEmpty());
}

TEST_F(ReportWorkerTest, theFileObjectGoingAwayStopsTheWorkerToo) {
  // A second object on the same file, so that it can be destroyed while the fixture's main stays
  // open.
  auto db = std::make_unique<Data::CWDatabase>();
  db->setDatabaseFile(main.DatabaseFile());
  ASSERT_TRUE(db->Connect());
  // The function refers to the worker that is still being constructed. That works because it is
  // not called before the first request.
  TestWorker worker(*db, [&](Data::CWDatabase& snapshot, const QVariant&) {
    started.release();
    while (!worker.Cancelled()) QThread::yieldCurrentThread();
    return countAccounts(snapshot);
  });
  ReportWindow window;
  attach(worker);
  worker.Request(&window, QVariant());
  started.acquire();
  db.reset();
  // From here on the worker outlives the database it was given.
  EXPECT_TRUE(worker.IsStopped());
  QCoreApplication::processEvents();
  EXPECT_TRUE(window.results.isEmpty());
}

TEST_F(ReportWorkerTest, theLatestRequestOfAWindowWinsAndEachWindowGetsItsOwn) {
  TestWorker worker(main, [&](Data::CWDatabase& db, const QVariant& request) {
    // Only the first request is held at the gate, so the other two are made while it is still
    // running.
    if (request.toString() == QStringLiteral("first")) {
      started.release();
      gate.acquire();
    }
    return QVariant(request.toString() + QLatin1Char(':') + countAccounts(db).toString());
  });
  attach(worker);
  ReportWindow a, b;
  const qint64 first = worker.Request(&a, QStringLiteral("first"));
  started.acquire();
  const qint64 second = worker.Request(&a, QStringLiteral("second"));
  const qint64 third = worker.Request(&b, QStringLiteral("third"));
  // Request numbers rise across all windows, not separately for each one.
  EXPECT_LT(first, second);
  EXPECT_LT(second, third);
  // By now the first request is out of date, so its result must be dropped even though its work
  // can finish.
  gate.release();
  ASSERT_TRUE(waitFor([&] { return !a.results.isEmpty() && !b.results.isEmpty(); }));
  const QString accounts = countAccounts(main).toString();
  // Exactly one result, from the newer request. The text before the colon shows which request
  // produced it.
  EXPECT_EQ(a.results, QList<QVariant>{QStringLiteral("second:") + accounts});
  EXPECT_EQ(b.results, QList<QVariant>{QStringLiteral("third:") + accounts});
  // Two requests were made, yet busy went on and off only once: the state belongs to the window
  // and not to the single request.
  EXPECT_EQ(a.busy, (QList<bool>{true, false}));
  EXPECT_FALSE(worker.IsBusy(&a));
}

TEST_F(ReportWorkerTest, aFailureIsShownOnceAndClearsTheBusyState) {
  TestWorker worker(main, [&](Data::CWDatabase& db, const QVariant& request) {
    if (request.toString() == QStringLiteral("write")) {
      // The snapshot is one read transaction on a read-only connection.
      EXPECT_TRUE(db.InTransaction());
      // Has to fail with SQLite's "readonly" error. That error ends the request, because the
      // select below would otherwise add a second one for the missing table.
      db.SQLExecuteSafe(QStringLiteral("DELETE FROM Accounts"), Data::CommitFlag::No);
    }
    return QVariant(db.SQLSelectSafe(QStringLiteral("SELECT * FROM NoSuchTable")) != nullptr);
  });
  attach(worker);
  ReportWindow window;
  // The same worker and window serve both rounds, so the second also shows that a failure leaves
  // the worker able to take requests. The lists are cleared to count each round by itself.
  for (const char* request : {"read", "write"}) {
    SCOPED_TRACE(request);
    host.errors.clear();
    window.failures.clear();
    window.busy.clear();
    worker.Request(&window, QString::fromLatin1(request));
    ASSERT_TRUE(waitFor([&] { return !window.failures.isEmpty(); }));
    ASSERT_EQ(host.errors.size(), 1);
    const QString expected = QLatin1String(request) == QLatin1String("read")
                                 ? QStringLiteral("no such table")
                                 : QStringLiteral("readonly");
    EXPECT_TRUE(host.errors.first().message.contains(expected))
        << host.errors.first().message.toStdString();
    EXPECT_EQ(host.errors.first().method, QStringLiteral("Reporting.ReportWorker"));
    EXPECT_EQ(window.busy, (QList<bool>{true, false}));
    EXPECT_FALSE(worker.IsBusy(&window));
    EXPECT_TRUE(window.results.isEmpty());
  }
  // The accounts are still in the file, so the refused DELETE had no effect.
  EXPECT_EQ(countAccounts(main).toLongLong() > 0, true);
}

TEST_F(ReportWorkerTest, aWriteWhileAReportRunsGoesThroughAndTheReportShowsIt) {
  std::atomic<int> runs{0};
  TestWorker worker(main, [&](Data::CWDatabase& db, const QVariant&) {
    // Read before the long query, so the first run holds the old name. If its result were
    // delivered, the last check would not find "Renamed".
    const QString name =
        db.SQLSelectSafe(QStringLiteral("SELECT Name FROM Accounts ORDER BY ID LIMIT 1"))
            ->IdxField(1)
            .StringValue();
    // Only the first run blocks. The second skips the endless query and can finish.
    if (++runs == 1) {
      started.release();
      // Holds the snapshot until something interrupts it.
      db.SQLSelectSafe(
          QStringLiteral("WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 "
                         "FROM c WHERE x < 4000000000000) SELECT count(*) FROM c"));
    }
    return QVariant(name);
  });
  attach(worker);
  ReportWindow window;
  worker.Request(&window, QVariant());
  // Makes sure that the snapshot is open and the first run has read the name before the write
  // begins.
  started.acquire();
  // Without letting go of its snapshot the report would hold the file locked far longer than
  // the write waits.
  main.SQLExecute(QStringLiteral(
      "UPDATE Accounts SET Name = 'Renamed' WHERE ID = (SELECT min(ID) FROM Accounts)"));
  EXPECT_FALSE(main.Error()) << main.ErrorMessage().toStdString();
  ASSERT_TRUE(waitFor([&] { return !window.results.isEmpty(); }));
  EXPECT_EQ(window.results, QList<QVariant>{QStringLiteral("Renamed")});
  // One run that the write interrupted and one fresh run after it. The window sees a single busy
  // period across both.
  EXPECT_EQ(runs.load(), 2);
  EXPECT_EQ(window.busy, (QList<bool>{true, false}));
  EXPECT_TRUE(host.errors.isEmpty());
}

// One event round trip on the main thread: posted, then handled.
qint64 pingMicroseconds() {
  // Started before the event is posted, so the time spent in the queue counts.
  QElapsedTimer timer;
  timer.start();
  bool answered = false;
  // A queued call goes through the event loop even within the same thread; a direct call would
  // measure nothing. Capturing answered by reference is fine because the function does not return
  // until the call has run.
  QMetaObject::invokeMethod(
      qApp, [&] { answered = true; }, Qt::QueuedConnection);
  while (!answered) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  // Nanoseconds to microseconds: 2,500,000 becomes 2,500.
  return timer.nsecsElapsed() / 1000;
}

// Does not use the fixture, since it needs a far larger file than the 300 transactions made there.
TEST(ReportWorkerGeneratedFileTest, theEventLoopAnswersWithinFiftyMillisecondsWhileAReportRuns) {
  // Declared before the database and the worker, so the folder is removed after both have gone.
  QTemporaryDir folder;
  const QString path = folder.filePath(QStringLiteral("Generated.cwd"));
  Bench::DataGeneratorOptions options;
  options.richData = true;
  const Bench::GeneratedDataFile file = Bench::generateDataFile(path, options);
  ASSERT_FALSE(file.path.isEmpty());
  Data::CWDatabase db;
  db.setDatabaseFile(path);
  ASSERT_TRUE(db.Connect());
  std::atomic<bool> running{false}, stop{false};
  std::atomic<int> passes{0};
  TestWorker worker(db, [&](Data::CWDatabase& snapshot, const QVariant&) {
    int rows = 0;
    // The work of a cash-flow report, again and again until the test has measured.
    do {
      auto rs = snapshot.SQLSelectSafe(QStringLiteral(
          "SELECT t.AccountID, strftime('%Y-%m', t.TransactionDate), count(*), "
          "sum(coalesce(s.Withdrawal, t.Withdrawal)), sum(coalesce(s.Deposit, t.Deposit)) "
          "FROM Transactions t LEFT JOIN Splits s ON s.TransactionID = t.ID GROUP BY 1, 2"));
      rows = rs->RecordCount();
      // Set after a full pass, so the measuring starts when the query is known to work and further
      // passes are under way.
      running = true;
      ++passes;
    } while (!stop && rows > 0);
    return QVariant(snapshot.SQLSelectSafe(QStringLiteral("SELECT count(*) FROM Transactions"))
                        ->IdxField(1)
                        .IntegerValue());
  });
  ReportWindow window;
  // Only results are connected. A failed report would therefore show as a timeout in the last
  // wait.
  QObject::connect(&worker, &Reporting::ReportWorker::ResultReady, &worker,
                   [](QWidget* w, qint64, const QVariant& result) {
                     static_cast<ReportWindow*>(w)->results.append(result);
                   });
  worker.Request(&window, QVariant());
  ASSERT_TRUE(waitFor([&] { return running.load(); }));
  QList<qint64> pings;
  for (int i = 0; i < 9; ++i) pings.append(pingMicroseconds());
  // Still busy after the last ping, so the report ran during the whole measurement. This has to be
  // checked before stop is set.
  EXPECT_TRUE(worker.IsBusy(&window));
  stop = true;
  std::sort(pings.begin(), pings.end());
  // The middle of nine sorted values is index 4, so up to four slow round trips on a loaded
  // machine do not fail the test. The limit of 50000 microseconds is 50 milliseconds.
  EXPECT_LT(pings[pings.size() / 2], 50000) << "median event round trip in microseconds";
  ASSERT_TRUE(waitFor([&] { return !window.results.isEmpty(); }));
  // The count read through the snapshot must match what the generator says it wrote, which for the
  // default number of transactions is 100000.
  EXPECT_EQ(window.results.first().toInt(), file.transactionCount);
  EXPECT_EQ(file.transactionCount, 100000);
  // The brokerage holds every investment action.
  EXPECT_EQ(db.SelectValue(QStringLiteral("SELECT count(DISTINCT InvestmentAction) FROM "
                                          "Transactions WHERE InvestmentTransaction = 1"))
                .toInt(),
            12);
}

}  // namespace
