// The memory a user's machine gives the program: the peak resident set of a process that starts
// as the program starts, opens the generated 300,000-transaction file and shows its busiest
// register, beside a bare process of the same libraries that only opens the file. Each figure is
// the kernel's high-water mark of one fresh process, the median of a few. Goal: the program's peak
// at or below the figure a peer program holds for the same rows (131 MiB), printed with the
// bare process's peak and what the program holds above it.
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "app/App.h"
#include "app/FileTypes.h"
#include "data/CWDatabase.h"
#include "data/DataFiles.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/pages/RegisterPage.h"
#include "platform/services/Folders.h"
#include "support/BenchSupport.h"
#include "support/DataGenerator.h"
#include "support/MainWindowStart.h"
#include "support/ProgramStart.h"
#include "ui/controls/RegisterListBox.h"

namespace {

constexpr char kChild[] = "--memory-child";
// The peer's peak for the same 144,089-row register of the same file, under a window manager.
constexpr double kPeerMiB = 131;
constexpr int kRuns = 3;

void sayPeak(int rows) {
  std::printf("peak %lld rows %d\n", static_cast<long long>(Bench::PeakResidentBytes()), rows);
  std::fflush(stdout);
  ::_exit(0);
}

qint64 busiestAccount(Data::CWDatabase& db) {
  auto rs = db.SQLSelectSafe(QStringLiteral(
      "SELECT AccountID FROM Transactions GROUP BY AccountID ORDER BY COUNT(*) DESC LIMIT 1"));
  return rs->at(0, 0).toLongLong();
}

// The rows the account's register lists, read bare: its own, and the transfers and split lines
// sent to it.
qint64 registerRows(Data::CWDatabase& db, qint64 account) {
  auto count = [&](const char* sql) {
    return db.SQLSelectSafe(QString::fromLatin1(sql), {account})->at(0, 0).toLongLong();
  };
  return count("SELECT COUNT(*) FROM Transactions WHERE AccountID = ?") +
         count("SELECT COUNT(*) FROM Transactions WHERE CategoryID = ?") +
         count("SELECT COUNT(*) FROM Splits WHERE CategoryID = ?");
}

// "--memory-child program|bare <file> <appdata> <account>". The account is looked up before, in
// the parent: its queries would fill the measured process's page cache.
int child(int argc, char** argv, bool program, const QString& file, const QString& appData,
          qint64 busiest) {
  Platform::Folders::setApplicationDataRootOverride(appData);
  MainFileTypes::_Initialize();
  App application(argc, argv);
  Bench::InstallAsTheProgram(application);
  if (!program) {
    auto db = Data::OpenDatabaseFile(nullptr, file, {}, {});
    if (!db) return 1;
    sayPeak(0);
  }
  // Once the start page shows its figures, the busiest register is shown and its rows drawn.
  return Bench::RunStartUntilFilled(application, file, [busiest](MainWindow& filled) {
    QTimer::singleShot(0, &filled, [w = &filled, busiest] {
      w->SwitchPage(4, busiest, -1, false);
      Bench::settle(*w);
      w->repaint();
      QCoreApplication::processEvents();
      // The register's recorded rows: no projected row.
      RegisterListBox& list = *w->registerPage()->RegisterList;
      int rows = 0;
      for (int r = 0; r < list.RowCount(); ++r) {
        const QVariant& tag = list.RowTagRef(r);
        if (tag.isValid() && !tag.toString().startsWith(QLatin1String("reminder;"))) ++rows;
      }
      sayPeak(rows);
    });
  });
}

struct Peak {
  double mib = -1;
  int rows = -1;
};

Peak measure(const QString& kind, const QString& file, const QString& appData, qint64 account) {
  std::vector<double> peaks;
  int rows = -1;
  for (int i = 0; i < kRuns; ++i) {
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(QCoreApplication::applicationFilePath(),
            {QLatin1String(kChild), kind, file, appData, QString::number(account)});
    if (!p.waitForFinished(300000) || p.exitCode() != 0) return {};
    const QList<QByteArray> words = p.readAllStandardOutput().trimmed().split(' ');
    if (words.size() != 4 || words[0] != "peak") return {};
    peaks.push_back(words[1].toDouble() / (1024.0 * 1024.0));
    rows = words[3].toInt();
  }
  std::sort(peaks.begin(), peaks.end());
  return {peaks[peaks.size() / 2], rows};
}

}  // namespace

int main(int argc, char** argv) {
  Bench::runHeadless();
  if (argc == 6 && std::strcmp(argv[1], kChild) == 0)
    return child(argc, argv, std::strcmp(argv[2], "program") == 0, QString::fromLocal8Bit(argv[3]),
                 QString::fromLocal8Bit(argv[4]), QByteArray(argv[5]).toLongLong());
  QCoreApplication application(argc, argv);
  Bench::DataGeneratorOptions options;
  options.transactions = 300000;
  if (const int n = qEnvironmentVariableIntValue("CW_MEMORY_TRANSACTIONS"); n > 0)
    options.transactions = n;
  const Bench::GeneratedDataFile file = Bench::generateDataFile(
      QDir(Bench::scratchFolder()).filePath(QStringLiteral("memory.cwd")), options);
  if (file.path.isEmpty()) {
    std::fprintf(stderr, "could not generate the data file\n");
    return 1;
  }
  const QString appData = QDir(Bench::scratchFolder()).filePath(QStringLiteral("memory-appdata"));
  // The account and its rows are looked up here, beside the measured processes; the rows after
  // them, since the program's first start records the reminders then due.
  Data::CWDatabase db;
  db.setDatabaseFile(file.path);
  if (!db.Connect()) {
    std::fprintf(stderr, "could not open the data file\n");
    return 1;
  }
  const qint64 busiest = busiestAccount(db);
  const Peak bare = measure(QStringLiteral("bare"), file.path, appData, busiest);
  const Peak shown = measure(QStringLiteral("program"), file.path, appData, busiest);
  const qint64 expected = registerRows(db, busiest);
  std::printf("Peak memory (load %s), %d transactions, median of %d fresh processes:\n",
              Bench::loadAverage().c_str(), options.transactions, kRuns);
  std::printf(
      "  the busiest register shown (%d rows; its account's rows read bare: %lld): %.1f MiB\n",
      shown.rows, static_cast<long long>(expected), shown.mib);
  std::printf("  a bare process of the same libraries with the file open: %.1f MiB\n", bare.mib);
  std::printf("  held above the bare process: %.1f MiB; the peer holds %.0f MiB\n",
              shown.mib - bare.mib, kPeerMiB);
  const bool counted = shown.rows == expected;
  const bool met = shown.mib > 0 && bare.mib > 0 && counted && shown.mib <= kPeerMiB;
  if (!counted)
    std::printf("  the register showed %d rows, not the %lld its account's rows make\n", shown.rows,
                static_cast<long long>(expected));
  std::printf("  goal (at or below the peer): %s\n", met ? "met" : "NOT MET");
  return met ? 0 : 1;
}
