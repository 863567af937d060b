// The memory a user's machine gives the program for ordinary work, beside a peer program's for
// the same rows, both on a real display: the program itself started as a new process under a
// window manager (an X server of its own with openbox, as the start's benchmark runs it), on the
// generated 100,000- and 300,000-transaction files. The program's benchmark build
// (coinwick-bench: the program's own start and windows) runs the steps a user takes
// (CW_MEMORY_STEPS): the busiest account's register shown after the start, a Find over all
// dates, one entry from the Add Transaction form, a whole-window refresh and the find window
// closed again, and waits after each while its resident and proportional sets are read from
// /proc/<pid>/smaps_rollup. A second run does the same work without the Find.
//
// The peer (homebank, installed by scripts/install-deps --bench) opens the same rows, written
// as its own file, on the same display, and shows the same account's register; its figure is
// its peak resident set once that register is painted and the process is idle. It starts on a
// display where it ran once already, as on a user's desktop (settleDisplayForThePeer).
//
// Goals: the program's resident set and its peak at or below the peer's peak at every step, the
// find window's memory given back when it closes (at most 8 MiB above the run without the Find),
// and in the run without the Find the entry and the refresh each at most 6 MiB above the start:
// the register's refills and entries leave no room of their own behind.
// CW_MEMORY_BREAKDOWN prints, after each step, the resident set by mapping (the heap, other
// anonymous room, each library, the fonts, the data file) from /proc/<pid>/smaps; CW_MEMORY_UNDER
// names a command the program runs under (a heap profiler), whose own figures are then the ones
// to read. CW_MEMORY_FIND_NONE makes the Find one that finds no row: the find window's own
// memory, told from what its rows take.
// Without Xvfb or openbox the benchmark says so and is skipped; without the peer the program's
// figures are printed and the goal against the peer is not judged (as with CW_MEMORY_NO_PEER set).
#include <unistd.h>

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QThread>
#include <QXmlStreamWriter>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <vector>

#include "data/CWDatabase.h"
#include "support/BenchSupport.h"
#include "support/DataGenerator.h"
#include "support/WindowManagerRun.h"

namespace {

constexpr double kGivenBackSlackMiB = 8;
constexpr double kGrowthSlackMiB = 6;
// How long the peer may take to load its file, and then to show a register, in seconds: it
// shows the 300k register after 20 to over 30 minutes on a busy machine.
constexpr int kPeerWait = 3600;

struct Weight {
  double rssMiB = -1, pssMiB = -1, peakMiB = -1;
};

// The process's resident and proportional sets now, and its resident peak.
Weight weigh(qint64 pid) {
  Weight w;
  QFile rollup(QStringLiteral("/proc/%1/smaps_rollup").arg(pid));
  if (rollup.open(QIODevice::ReadOnly))
    for (const QByteArray& line : rollup.readAll().split('\n')) {
      const auto kib = [&] { return line.simplified().split(' ').value(1).toDouble() / 1024; };
      if (line.startsWith("Rss:")) w.rssMiB = kib();
      if (line.startsWith("Pss:")) w.pssMiB = kib();
    }
  QFile status(QStringLiteral("/proc/%1/status").arg(pid));
  if (status.open(QIODevice::ReadOnly))
    for (const QByteArray& line : status.readAll().split('\n'))
      if (line.startsWith("VmHWM:"))
        w.peakMiB = line.simplified().split(' ').value(1).toDouble() / 1024;
  return w;
}

// The resident set by what it maps, largest first: "[heap]", "anonymous", each file by name
// (the fonts as one).
void printBreakdown(qint64 pid) {
  QFile smaps(QStringLiteral("/proc/%1/smaps").arg(pid));
  if (!smaps.open(QIODevice::ReadOnly)) return;
  std::map<QByteArray, double> kib;
  QByteArray name;
  static const QRegularExpression header(QStringLiteral("^[0-9a-f]+-[0-9a-f]+ "));
  for (const QByteArray& line : smaps.readAll().split('\n')) {
    if (header.match(QString::fromLatin1(line)).hasMatch()) {
      const QList<QByteArray> f = line.simplified().split(' ');
      name = f.size() > 5 ? f.mid(5).join(' ') : QByteArray("anonymous");
      if (name.endsWith(".ttf") || name.endsWith(".otf") || name.endsWith(".ttc") ||
          name.endsWith(".pcf.gz"))
        name = "fonts";
      if (name.startsWith("/")) name = name.mid(name.lastIndexOf('/') + 1);
    } else if (line.startsWith("Rss:")) {
      kib[name] += line.simplified().split(' ').value(1).toDouble();
    }
  }
  std::vector<std::pair<double, QByteArray>> order;
  double total = 0;
  for (const auto& [n, k] : kib) {
    order.push_back({k, n});
    total += k;
  }
  std::sort(order.rbegin(), order.rend());
  std::printf("    %.1f MiB resident:", total / 1024);
  // CW_MEMORY_BREAKDOWN=n shows n mappings (14 unless given).
  const int most = qEnvironmentVariableIntValue("CW_MEMORY_BREAKDOWN") > 0
                       ? qEnvironmentVariableIntValue("CW_MEMORY_BREAKDOWN")
                       : 14;
  int shown = 0;
  double rest = 0;
  for (const auto& [k, n] : order)
    if (++shown <= most)
      std::printf("%s %s %.1f", shown == 1 ? "" : ",", n.constData(), k / 1024);
    else
      rest += k;
  std::printf(", the other %d %.1f\n", std::max(0, int(order.size()) - most), rest / 1024);
}

// The process's CPU time so far in clock ticks, -1 once it is gone.
qint64 cpuTicks(qint64 pid) {
  QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
  if (!stat.open(QIODevice::ReadOnly)) return -1;
  const QByteArray text = stat.readAll();
  const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
  return fields.value(11).toLongLong() + fields.value(12).toLongLong();
}

// Until the process has used no CPU for half a second: false when it is still busy after
// `seconds`, or gone.
bool waitIdle(qint64 pid, int seconds) {
  QElapsedTimer timer;
  timer.start();
  qint64 before = cpuTicks(pid);
  while (timer.elapsed() < seconds * 1000) {
    QThread::msleep(500);
    const qint64 now = cpuTicks(pid);
    if (now < 0) return false;
    if (now == before) return true;
    before = now;
  }
  return false;
}

// A home of its own for a process, emptied first (its settings and caches in it).
QProcessEnvironment homeAt(const QString& home) {
  QDir(home).removeRecursively();
  return Bench::HomeAt(home);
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

struct Step {
  QByteArray name;
  int rows = -1;
  Weight weight;
};

// One run of the program through its steps on `file`; empty when it failed.
std::vector<Step> runProgram(const QString& file, qint64 account, bool withFind,
                             const QString& home) {
  QProcess program;
  QProcessEnvironment env = homeAt(home);
  env.insert(QStringLiteral("CW_MEMORY_STEPS"), QString::number(account));
  if (!withFind) env.insert(QStringLiteral("CW_MEMORY_STEPS_NO_FIND"), QStringLiteral("1"));
  program.setProcessEnvironment(env);
  program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  QStringList command = qEnvironmentVariable("CW_MEMORY_UNDER").split(QLatin1Char(' '), Qt::SkipEmptyParts);
  command << QStringLiteral(CW_PROGRAM) << file;
  program.start(command.takeFirst(), command);
  std::vector<Step> steps;
  bool failed = !program.waitForStarted(60000);
  while (!failed && (program.canReadLine() || program.waitForReadyRead(120000))) {
    const QList<QByteArray> words = program.readLine().trimmed().split(' ');
    if (words.size() != 3 || words[0] != "step") continue;
    // What the step left behind settles (a timer's work, the window manager's answers).
    waitIdle(program.processId(), 10);
    steps.push_back({words[1], words[2].toInt(), weigh(program.processId())});
    if (qEnvironmentVariableIsSet("CW_MEMORY_BREAKDOWN")) {
      std::printf("  %s, %s:\n", withFind ? "with the Find" : "without it", words[1].constData());
      printBreakdown(program.processId());
    }
    // CW_MEMORY_SMAPS names a folder where each step's whole /proc/<pid>/smaps is kept.
    if (const QString keep = qEnvironmentVariable("CW_MEMORY_SMAPS"); !keep.isEmpty()) {
      QDir().mkpath(keep);
      QFile smaps(QStringLiteral("/proc/%1/smaps").arg(program.processId()));
      QFile copy(QDir(keep).filePath(
          QStringLiteral("%1-%2.smaps").arg(withFind ? "find" : "plain", words[1])));
      if (smaps.open(QIODevice::ReadOnly) && copy.open(QIODevice::WriteOnly | QIODevice::Truncate))
        copy.write(smaps.readAll());
    }
    program.write("\n");
    program.waitForBytesWritten();
    if (steps.size() == (withFind ? 5u : 3u)) break;
  }
  if (!program.waitForFinished(60000)) {
    program.kill();
    program.waitForFinished();
    failed = true;
  }
  if (failed || program.exitStatus() != QProcess::NormalExit) {
    std::fprintf(stderr, "bench_memory: the program %s\n",
                 failed ? "did not finish its steps" : "crashed");
    return {};
  }
  return steps;
}

// ---- The peer ----

// The same rows in the peer's own file: every account and category, every transaction in its
// account, and the other side of every transfer and split line sent to an account, so that each
// account lists what its register lists here. The busiest account stands first in its list.
bool writePeerFile(Data::CWDatabase& db, qint64 busiest, const QString& path, QString* name) {
  QFile out(path);
  if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
  QXmlStreamWriter x(&out);
  x.writeStartDocument();
  x.writeStartElement(QStringLiteral("homebank"));
  x.writeAttribute(QStringLiteral("v"), QStringLiteral("1.4"));
  x.writeEmptyElement(QStringLiteral("properties"));
  x.writeAttribute(QStringLiteral("title"), QStringLiteral("bench"));
  x.writeAttribute(QStringLiteral("curr"), QStringLiteral("1"));
  x.writeEmptyElement(QStringLiteral("cur"));
  for (const auto& [k, v] : std::vector<std::pair<const char*, const char*>>{
           {"key", "1"}, {"flags", "0"}, {"iso", "USD"}, {"name", "US Dollar"}, {"symb", "$"},
           {"syprf", "1"}, {"dchar", "."}, {"gchar", ","}, {"frac", "2"}})
    x.writeAttribute(QLatin1String(k), QLatin1String(v));
  std::map<qint64, bool> isAccount;
  auto accounts = db.SQLSelectSafe(
      QStringLiteral("SELECT ID, Name, COALESCE(Type, 0) FROM Accounts ORDER BY ID = ? DESC, ID"),
      {busiest});
  int pos = 0;
  for (int r = 0; r < accounts->RecordCount(); ++r) {
    const qint64 id = accounts->at(r, 0).toLongLong();
    const bool account = accounts->at(r, 2).toLongLong() != 10;
    isAccount[id] = account;
    if (id == busiest) *name = accounts->at(r, 1).toString();
    x.writeEmptyElement(account ? QStringLiteral("account") : QStringLiteral("cat"));
    x.writeAttribute(QStringLiteral("key"), QString::number(id));
    x.writeAttribute(QStringLiteral("name"), accounts->at(r, 1).toString());
    x.writeAttribute(QStringLiteral("flags"), QStringLiteral("0"));
    if (account) {
      x.writeAttribute(QStringLiteral("pos"), QString::number(++pos));
      x.writeAttribute(QStringLiteral("type"), QStringLiteral("1"));
      x.writeAttribute(QStringLiteral("curr"), QStringLiteral("1"));
      x.writeAttribute(QStringLiteral("initial"), QStringLiteral("0"));
    }
  }
  auto payees = db.SQLSelectSafe(QStringLiteral("SELECT ID, Name FROM Payees"));
  for (int r = 0; r < payees->RecordCount(); ++r) {
    x.writeEmptyElement(QStringLiteral("pay"));
    x.writeAttribute(QStringLiteral("key"), payees->at(r, 0).toString());
    x.writeAttribute(QStringLiteral("name"), payees->at(r, 1).toString());
  }
  // Its days are counted from 1 January of the year 1, that day being 1.
  const auto day = [](const QVariant& v) {
    const QDate d = QDate::fromString(v.toString().left(10), Qt::ISODate);
    return QString::number(d.toJulianDay() - 1721425);
  };
  const auto ope = [&](const QVariant& date, double amount, qint64 account, const QVariant& payee,
                       qint64 category, const QVariant& memo) {
    x.writeEmptyElement(QStringLiteral("ope"));
    x.writeAttribute(QStringLiteral("date"), day(date));
    x.writeAttribute(QStringLiteral("amount"), QString::number(amount, 'f', 2));
    x.writeAttribute(QStringLiteral("account"), QString::number(account));
    x.writeAttribute(QStringLiteral("flags"), QStringLiteral("0"));
    if (!payee.isNull()) x.writeAttribute(QStringLiteral("payee"), payee.toString());
    if (category > 0 && !isAccount[category])
      x.writeAttribute(QStringLiteral("category"), QString::number(category));
    if (!memo.toString().isEmpty()) x.writeAttribute(QStringLiteral("wording"), memo.toString());
  };
  auto rows = db.SQLSelectSafe(QStringLiteral(
      "SELECT TransactionDate, COALESCE(Deposit, 0) - COALESCE(Withdrawal, 0), AccountID, "
      "PayeeID, COALESCE(CategoryID, 0), Memo FROM Transactions"));
  for (int r = 0; r < rows->RecordCount(); ++r) {
    const qint64 category = rows->at(r, 4).toLongLong();
    ope(rows->at(r, 0), rows->at(r, 1).toDouble(), rows->at(r, 2).toLongLong(), rows->at(r, 3),
        category, rows->at(r, 5));
    if (category > 0 && isAccount[category])
      ope(rows->at(r, 0), -rows->at(r, 1).toDouble(), category, rows->at(r, 3), 0, rows->at(r, 5));
  }
  auto splits = db.SQLSelectSafe(QStringLiteral(
      "SELECT t.TransactionDate, COALESCE(s.Withdrawal, 0) - COALESCE(s.Deposit, 0), "
      "s.CategoryID, t.PayeeID, s.Memo FROM Splits s JOIN Transactions t ON t.ID = "
      "s.TransactionID WHERE s.CategoryID IS NOT NULL"));
  for (int r = 0; r < splits->RecordCount(); ++r) {
    const qint64 category = splits->at(r, 2).toLongLong();
    if (isAccount[category])
      ope(splits->at(r, 0), splits->at(r, 1).toDouble(), category, splits->at(r, 3), 0,
          splits->at(r, 4));
  }
  x.writeEndElement();
  x.writeEndDocument();
  return out.flush() && !x.hasError();
}

QString xdotool(const QStringList& args) {
  QProcess p;
  p.start(QStringLiteral("xdotool"), args);
  p.waitForFinished(10000);
  return QString::fromLocal8Bit(p.readAllStandardOutput()).trimmed();
}

// The first visible window whose title matches, waiting up to `seconds` for it.
QString waitWindow(const QString& title, int seconds) {
  QElapsedTimer timer;
  timer.start();
  while (timer.elapsed() < seconds * 1000) {
    const QString ids = xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                 QStringLiteral("--name"), title});
    if (!ids.isEmpty()) return ids.split(QLatin1Char('\n')).first();
    QThread::msleep(200);
  }
  return {};
}

// The first GTK program on a display probes its GL visuals, loading the whole GL stack (some
// 50 MiB resident), and leaves the answer on the root window for every later one; on a user's
// desktop an earlier program has done so. The peer is started once without a file and closed
// again, so that neither size's figure is that probe's: true once its window was shown.
bool settleDisplayForThePeer(const QString& home) {
  QProcess peer;
  peer.setProcessEnvironment(homeAt(home));
  peer.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  peer.setStandardOutputFile(QProcess::nullDevice());
  peer.start(QStringLiteral("homebank"), {});
  const bool shown = peer.waitForStarted(30000) &&
                     !waitWindow(QStringLiteral("HomeBank$"), 300).isEmpty() &&
                     waitIdle(peer.processId(), 300);
  peer.kill();
  peer.waitForFinished();
  return shown;
}

// The peer on its file, its main window up and idle, then the account's register opened by a
// double click on its row (first in the list) and painted: its figures then, or none.
Weight runPeer(const QString& file, const QString& account, const QString& home) {
  QProcess peer;
  peer.setProcessEnvironment(homeAt(home));
  peer.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  peer.setStandardOutputFile(QProcess::nullDevice());
  peer.start(QStringLiteral("homebank"), {file});
  Weight w;
  if (peer.waitForStarted(30000)) {
    // Its load of 300,000 rows takes minutes of CPU on a busy machine.
    const QString main = waitWindow(QStringLiteral("\\.xhb - .* - HomeBank$"), kPeerWait);
    if (!main.isEmpty() && waitIdle(peer.processId(), kPeerWait)) {
      // The account list's first row under its group's heading.
      xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), main,
               QStringLiteral("110"), QStringLiteral("133"), QStringLiteral("click"),
               QStringLiteral("--repeat"), QStringLiteral("2"), QStringLiteral("--delay"),
               QStringLiteral("80"), QStringLiteral("1")});
      const QString shown =
          waitWindow(QStringLiteral("^%1 - HomeBank$").arg(QRegularExpression::escape(account)),
                     kPeerWait);
      if (!shown.isEmpty()) {
        // Its window may be mapped before its rows are filled: weighed again after a pause
        // until its peak stands.
        for (int i = 0; i < 10; ++i) {
          if (!waitIdle(peer.processId(), kPeerWait)) {
            w = {};
            break;
          }
          const Weight now = weigh(peer.processId());
          const bool stood = now.peakMiB == w.peakMiB;
          w = now;
          if (stood) break;
          QThread::msleep(2000);
        }
        if (qEnvironmentVariableIsSet("CW_MEMORY_SHOT"))
          QProcess::execute(QStringLiteral("import"),
                            {QStringLiteral("-window"), QStringLiteral("root"),
                             qEnvironmentVariable("CW_MEMORY_SHOT")});
      }
    }
  }
  peer.kill();
  peer.waitForFinished();
  return w;
}

struct Size {
  int thousands;
  std::vector<Step> steps, withoutFind;
  qint64 expected = -1;
  Weight peer;
};

bool judge(const Size& s, bool peerRan) {
  std::printf("%dk transactions, the busiest register (%lld rows read bare):\n", s.thousands,
              static_cast<long long>(s.expected));
  if (peerRan)
    std::printf("  the peer, its register painted: %.1f MiB resident (peak %.1f), %.1f MiB "
                "proportional\n",
                s.peer.rssMiB, s.peer.peakMiB, s.peer.pssMiB);
  bool met = !s.steps.empty() && !s.withoutFind.empty() && (!peerRan || s.peer.peakMiB > 0);
  if (!s.steps.empty() && s.steps.front().rows != s.expected) {
    std::printf("  the register showed %d rows, not %lld\n", s.steps.front().rows,
                static_cast<long long>(s.expected));
    met = false;
  }
  // The peak counts as much as the set now: the user's machine must have given it. Both runs'
  // steps are judged.
  for (const std::vector<Step>* run : {&s.steps, &s.withoutFind}) {
    if (run == &s.withoutFind) std::printf("  without the Find:\n");
    for (const Step& step : *run) {
      const double highest = std::max(step.weight.rssMiB, step.weight.peakMiB);
      const bool under = !peerRan || highest <= s.peer.peakMiB;
      met = met && under && step.rows >= 0 && step.weight.peakMiB > 0;
      std::printf("  %-12s %7d rows: %6.1f MiB resident (peak %6.1f), %6.1f proportional",
                  step.name.constData(), step.rows, step.weight.rssMiB, step.weight.peakMiB,
                  step.weight.pssMiB);
      if (peerRan)
        std::printf(", %.2f and %.2f x the peer's peak (goal 1 x) %s",
                    step.weight.rssMiB / s.peer.peakMiB, step.weight.peakMiB / s.peer.peakMiB,
                    under ? "met" : "NOT MET");
      std::printf("\n");
    }
  }
  if (!s.steps.empty() && !s.withoutFind.empty()) {
    const double closed = s.steps.back().weight.rssMiB;
    const double plain = s.withoutFind.back().weight.rssMiB;
    const bool givenBack = closed <= plain + kGivenBackSlackMiB;
    met = met && givenBack;
    const double plainStart = s.withoutFind.front().weight.rssMiB;
    double growth = 0;
    for (const Step& step : s.withoutFind) growth = std::max(growth, step.weight.rssMiB - plainStart);
    const bool small = growth <= kGrowthSlackMiB;
    met = met && small;
    std::printf("  the same work without the Find: start %.1f, entry %.1f, refresh %.1f MiB; at "
                "most %.1f above the start (goal at most %.0f) %s\n",
                plainStart, s.withoutFind[1].weight.rssMiB, plain, growth, kGrowthSlackMiB,
                small ? "met" : "NOT MET");
    std::printf("  the find window closed: %.1f MiB, %.1f above the work without it (goal at "
                "most %.0f) %s\n",
                closed, closed - plain, kGivenBackSlackMiB, givenBack ? "met" : "NOT MET");
  }
  return met;
}

}  // namespace

int main(int argc, char** argv) {
  if (const std::optional<int> code =
          Bench::runAgainUnderWindowManager("bench_memory", CW_WITH_WINDOW_MANAGER, argc, argv))
    return *code;
  QCoreApplication application(argc, argv);
  // CW_MEMORY_NO_PEER leaves the peer out: its load of the long file takes minutes, and its
  // figure stays the same from one run of the program's to the next.
  const bool peerLeftOut = qEnvironmentVariableIsSet("CW_MEMORY_NO_PEER");
  const bool peerRan = !peerLeftOut &&
                       !QStandardPaths::findExecutable(QStringLiteral("homebank")).isEmpty() &&
                       !QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty();
  if (!peerRan && !peerLeftOut)
    std::printf("bench_memory: the peer (homebank) or xdotool is missing: scripts/install-deps "
                "--bench installs them; its goal is not judged\n");
  const QString scratch = Bench::scratchFolder();
  if (peerRan && !settleDisplayForThePeer(QDir(scratch).filePath(QStringLiteral("homes-first"))))
    std::fprintf(stderr, "bench_memory: the peer's first start on the display did not settle\n");
  std::vector<Size> sizes;
  std::vector<int> thousands{100, 300};
  if (const int n = qEnvironmentVariableIntValue("CW_MEMORY_THOUSANDS"); n > 0) thousands = {n};
  for (int k : thousands) {
    Size s;
    s.thousands = k;
    const Bench::GeneratedDataFile& file = Bench::sizedDataFile(QStringLiteral("memory"), k);
    Data::CWDatabase db;
    db.setDatabaseFile(file.path);
    if (file.path.isEmpty() || !db.Connect()) {
      std::fprintf(stderr, "could not generate the data file\n");
      return 1;
    }
    const qint64 busiest = busiestAccount(db);
    const QString homes = QDir(scratch).filePath(QStringLiteral("homes-%1k").arg(k));
    // Its first start records the reminders then due; its rows are read bare after it.
    s.withoutFind = runProgram(file.path, busiest, false, homes + QStringLiteral("/plain"));
    s.expected = registerRows(db, busiest);
    s.steps = runProgram(file.path, busiest, true, homes + QStringLiteral("/steps"));
    if (peerRan) {
      const QString peerFile = QDir(scratch).filePath(QStringLiteral("memory-%1k.xhb").arg(k));
      QString account;
      if (writePeerFile(db, busiest, peerFile, &account))
        s.peer = runPeer(peerFile, account, homes + QStringLiteral("/peer"));
      if (s.peer.peakMiB <= 0)
        std::fprintf(stderr, "bench_memory: the peer did not show the register and settle\n");
    }
    sizes.push_back(std::move(s));
  }
  std::printf("Memory under a window manager (load %s), the program beside its peer:\n",
              Bench::loadAverage().c_str());
  bool met = true;
  for (const Size& s : sizes) met = judge(s, peerRan) && met;
  std::printf("goals (every step at or below the peer's peak, the find window's memory given "
              "back, the register's steps growing little): %s\n",
              met ? "met" : "NOT MET");
  return met ? 0 : 1;
}
