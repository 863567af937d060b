// The QIF export of the generated 100,000-transaction file next to its floor: the same file
// written on the plain SQLite API (the lists read once each, every account's rows, split lines
// and transfers in stepped with each column read by its place, the texts put together as bytes,
// and the file written whole and synced under a new name, then renamed over the old, as the
// export writes it). The floor's file must equal the export's byte for byte, checked before the
// runs; the two take turns, and the export is held to at most 2 x the floor's median.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <fcntl.h>
#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>
#include <unordered_map>
#include <vector>

#include "data/CWDatabase.h"
#include "importexport/QifExport.h"
#include "platform/sqlite/RecordSet.h"
#include "support/BenchSupport.h"
#include "support/DataGenerator.h"
#include "support/RatioReporter.h"

namespace {
struct Fixture {
  Bench::GeneratedDataFile file;
  std::unique_ptr<Data::CWDatabase> db;
  qint64 rows = 0;
};

// Built on the first call and kept for the life of the process, so both benchmarks and sameFile
// read one generated file through one connection. A failure to generate or connect ends the
// program, since no later step could give a meaningful time.
Fixture& fixture() {
  static Fixture* f = [] {
    auto* made = new Fixture;
    made->file =
        Bench::generateDataFile(QDir(Bench::scratchFolder()).filePath(QStringLiteral("qif.cwd")));
    made->db = std::make_unique<Data::CWDatabase>();
    made->db->setDatabaseFile(made->file.path);
    if (made->file.path.isEmpty() || !made->db->Connect()) {
      std::fprintf(stderr, "could not generate the data file\n");
      std::exit(1);
    }
    // IdxField counts columns from 1, whereas the column numbers passed to Rows below count from 0
    // as SQLite's do.
    made->rows =
        made->db->SQLSelectSafe(QStringLiteral("SELECT count(*) FROM Transactions"))->IdxField(1).IntegerValue();
    return made;
  }();
  return *f;
}

// ---- The floor: the same file written on the plain SQLite API ----------------------------------

// One statement's rows, each column read by its place.
struct Rows {
  // Owns the prepared statement from here to the destructor. A statement that does not compile
  // ends the program at once, so a changed schema cannot pass as an empty result.
  Rows(sqlite3* h, const char* sql) {
    if (sqlite3_prepare_v2(h, sql, -1, &st, nullptr) != SQLITE_OK) {
      std::fprintf(stderr, "floor statement failed: %s\n", sqlite3_errmsg(h));
      std::exit(1);
    }
  }
  ~Rows() { sqlite3_finalize(st); }
  bool next() { return sqlite3_step(st) == SQLITE_ROW; }
  // The reset must come before the bind, because SQLite refuses to bind a statement that is still
  // being stepped. This lets run() prepare its per-account statements once and reuse them for each
  // account.
  void restart(qint64 id) {
    sqlite3_reset(st);
    sqlite3_bind_int64(st, 1, id);
  }
  // A NULL column reads as 0 here, which is why callers treat 0 as "none" for ids and flags. Where
  // NULL and 0 must differ, as with withdrawals, they ask null() first.
  qint64 id(int c) const { return sqlite3_column_int64(st, c); }
  bool null(int c) const { return sqlite3_column_type(st, c) == SQLITE_NULL; }
  double real(int c) const { return sqlite3_column_double(st, c); }
  // Copies the bytes, since SQLite's own pointer is only good until the next step or reset. A NULL
  // column comes back as an empty array.
  QByteArray text(int c) const {
    return QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(st, c)),
                      sqlite3_column_bytes(st, c));
  }
  sqlite3_stmt* st = nullptr;
};

struct PlainAccount {
  QByteArray name, lastFour;
  qint64 type = 0, parent = 0, currency = 0;
  bool hasParent = false, expense = false;
  double initial = 0;
};

class PlainQif {
 public:
  explicit PlainQif(sqlite3* h) : mH(h) {}

  // Loads the lookup tables first, because every name, decimal count and category line written
  // later is resolved from them. The output order is fixed: categories, securities, the account
  // list, then each account with its records. Serves one call per object: the buffer is moved out
  // at the end, and a second call would append every split to mSplits again.
  QByteArray run() {
    Rows accounts(mH,
                  "SELECT ID, Name, LastFourDigits, Type, ParentCategoryID, CurrencyID, "
                  "InitialBalance, Expense FROM Accounts ORDER BY ID");
    while (accounts.next()) {
      PlainAccount& a = mAccounts[accounts.id(0)];
      a.name = accounts.text(1);
      a.lastFour = accounts.text(2);
      a.type = accounts.id(3);
      a.hasParent = !accounts.null(4);
      a.parent = accounts.id(4);
      a.currency = accounts.id(5);
      a.initial = accounts.real(6);
      a.expense = accounts.id(7) != 0;
    }
    Rows currencies(mH, "SELECT ID, Decimals FROM Currencies");
    while (currencies.next()) mDecimals[currencies.id(0)] = int(currencies.id(1));
    Rows payees(mH, "SELECT ID, Name FROM Payees");
    while (payees.next()) mPayees[payees.id(0)] = payees.text(1);
    Rows symbols(mH, "SELECT ID, Symbol FROM Investments");
    while (symbols.next()) mSymbols[symbols.id(0)] = symbols.text(1);
    // Reading all split lines at once spares a query per transaction. The order by TransactionID,
    // then ID, keeps each transaction's lines in ID order within its vector. Amounts become
    // signed: a withdrawal of 12.5 is stored as -12.5, a deposit as it is.
    Rows splits(mH,
                "SELECT TransactionID, CategoryID, Memo, Withdrawal, Deposit FROM Splits WHERE "
                "TransactionID IS NOT NULL ORDER BY TransactionID, ID");
    while (splits.next())
      mSplits[splits.id(0)].push_back(
          {splits.id(1), splits.text(2), splits.null(3) ? splits.real(4) : -splits.real(3)});

    // Categories and accounts by their full names, a name met twice kept once (the later id).
    std::map<QByteArray, qint64> categories, named;
    // Type 10 marks a category; any other type is an account. mAccounts must be complete by now,
    // as the full names climb through parents. The two maps also sort, so records come out in byte
    // order of the full name and not by ID.
    for (const auto& [id, a] : mAccounts)
      (a.type == 10 ? categories : named)[a.type == 10 ? categoryName(id) : accountName(id)] = id;
    put("!Type:Cat");
    for (const auto& [name, id] : categories) {
      value('N', name);
      put(mAccounts[id].expense ? "E" : "I");
      put("^");
    }
    put("!Clear:AutoSwitch");
    Rows securities(mH, "SELECT Name, Symbol FROM Investments ORDER BY Name");
    while (securities.next()) {
      put("!Type:Security");
      value('N', securities.text(0));
      value('S', securities.text(1));
      put("TStock");
      put("^");
    }
    put("!Option:AutoSwitch");
    put("!Account");
    for (const auto& [name, id] : named) accountRecord(name, mAccounts[id].type);
    put("!Clear:AutoSwitch");
    put("!Option:AutoSwitch");
    // These three statements are prepared once, outside the account loop, and restarted with each
    // account's id. The column numbers used in the loop, in record() and in investment() follow
    // the order of these SELECT lists, so a column added in the middle shifts them all.
    Rows own(mH,
             "SELECT ID, TransactionDate, Memo, InvestmentTransaction, Withdrawal, Deposit, Number, "
             "PayeeID, CategoryID, Status, InvestmentAction, InvestmentID, InvestmentQuantity, "
             "InvestmentPrice, InvestmentFee FROM Transactions WHERE AccountID = ? ORDER BY "
             "TransactionDate");
    Rows in(mH,
            "SELECT AccountID, TransactionDate, Withdrawal, Deposit, Memo, Number, PayeeID, "
            "Status2 FROM Transactions WHERE CategoryID = ? ORDER BY TransactionDate");
    Rows lines(mH,
               "SELECT t.AccountID, t.TransactionDate, t.PayeeID, t.Number, t.Status2, "
               "s.Withdrawal, s.Deposit, s.Memo FROM Splits s JOIN Transactions t ON t.ID = "
               "s.TransactionID WHERE s.CategoryID = ? AND s.TransactionID IS NOT NULL ORDER BY "
               "s.ID");
    for (const auto& [name, id] : named) {
      const PlainAccount& a = mAccounts[id];
      const int decimals = decimalsOf(id);
      put("!Account");
      accountRecord(name, a.type);
      line("!Type:", typeWord(a.type));
      put("D1/1/1969");
      // Type 6 is the one typeWord() calls "Invst"; its opening balance needs an action line, so
      // it is entered as cash.
      if (a.type == 6) put("NCash");
      put("MCoinwick Initial Account Balance");
      put("C");
      amountLine('T', a.initial, decimals, true);
      put("^");
      for (own.restart(id); own.next();) record(own, decimals);
      // Transfers entered in another account that name this one as their category, seen from this
      // side, so the sign turns round: a withdrawal of 50 there is written as 50.00 here, with two
      // decimals. The decimals come from the other account's currency, and the L line names that
      // account.
      for (in.restart(id); in.next();) {
        date(in, 1);
        amountLine('T', in.null(2) ? -in.real(3) : in.real(2), decimalsOf(in.id(0)), true);
        value('M', in.text(4));
        value('N', in.text(5));
        value('P', payee(in.id(6)));
        value('L', categoryLine(in.id(0)));
        // Status2 holds this side's cleared mark; record() uses Status for the side that owns the
        // row.
        if (in.id(7) != 0) put("C");
        put("^");
      }
      // The same mirrored view for single split lines that point at this account. Date, payee and
      // number come from the parent transaction, amount and memo from the split line.
      for (lines.restart(id); lines.next();) {
        date(lines, 1);
        value('P', payee(lines.id(2)));
        value('N', lines.text(3));
        if (lines.id(4) != 0) put("C");
        amountLine('T', lines.null(5) ? -lines.real(6) : lines.real(5), decimalsOf(lines.id(0)),
                   true);
        value('M', lines.text(7));
        value('L', categoryLine(lines.id(0)));
        put("^");
      }
    }
    return std::move(mOut);
  }

 private:
  struct Split {
    qint64 category;
    QByteArray memo;
    double amount;
  };

  void put(const char* text) {
    mOut += text;
    mOut += '\n';
  }
  void line(const char* head, const QByteArray& text) {
    mOut += head;
    mOut += text;
    mOut += '\n';
  }
  // A value on one line: each line break (CR LF, CR or LF) a blank.
  void value(char code, const QByteArray& text) {
    mOut += code;
    for (qsizetype i = 0; i < text.size(); ++i) {
      const char c = text[i];
      // For CR LF the index moves past the LF while c still holds the CR, so the pair gives one
      // blank: "a\r\nb" becomes "a b".
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      mOut += (c == '\r' || c == '\n') ? ' ' : c;
    }
    mOut += '\n';
  }
  // The amount rounded to its decimals, with a thousands separator unless `grouped` is false.
  void amountLine(char code, double v, int decimals, bool grouped) {
    mOut += code;
    qint64 scale = 1;
    for (int i = 0; i < decimals; ++i) scale *= 10;
    // Rounds to four decimals first, then to the currency's own, and works on an integer from
    // there. With 2 decimals, -1234.5 gives -123450, written as "-1,234.50". Since the sign is
    // taken from the rounded integer, -0.004 comes out as "0.00" without a minus.
    const qint64 whole = std::llround(std::round(v * 10000) / 10000 * double(scale));
    const quint64 size = whole < 0 ? quint64(-whole) : quint64(whole);
    char digits[32];
    const int n = std::snprintf(digits, sizeof digits, "%llu",
                                static_cast<unsigned long long>(size / quint64(scale)));
    if (whole < 0) mOut += '-';
    for (int i = 0; i < n; ++i) {
      // n - i is the number of digits still to write, so a comma goes in before each full group of
      // three: 1234567 gets one at i = 1 and i = 4.
      if (grouped && i > 0 && (n - i) % 3 == 0) mOut += ',';
      mOut += digits[i];
    }
    // The remainder is padded with zeros to the full width: 1205 at 2 decimals leaves 5, written
    // as ".05". With no decimals there is no point either.
    if (decimals > 0) {
      // A scale in 64 bits holds 18 decimals at most: the point and 18 digits fit the buffer.
      std::snprintf(digits, sizeof digits, ".%0*llu", std::min(decimals, 18),
                    static_cast<unsigned long long>(size % quint64(scale)));
      mOut += digits;
    }
    mOut += '\n';
  }
  // The stored "yyyy-MM-dd ..." as M/d/yyyy.
  void date(const Rows& r, int c) {
    // Cuts by fixed offsets, so it relies on zero-padded dates: "2024-03-07" gives month 3 from
    // offset 5, day 7 from offset 8 and the first four characters as the year, hence "D3/7/2024".
    // atoi stops at the dash or blank and drops the leading zero.
    const char* t = reinterpret_cast<const char*>(sqlite3_column_text(r.st, c));
    char text[16];
    std::snprintf(text, sizeof text, "D%d/%d/%.4s\n", std::atoi(t + 5), std::atoi(t + 8), t);
    mOut += text;
  }
  int decimalsOf(qint64 account) {
    const auto a = mAccounts.find(account);
    return a == mAccounts.end() ? 0 : mDecimals[a->second.currency];
  }
  // An id that is not in the table gets an empty name added under it, so the caller writes a bare
  // P line.
  const QByteArray& payee(qint64 id) { return mPayees[id]; }

  // Climbs from the category to its topmost parent, putting each parent's name in front:
  // "Groceries" under "Food" gives "Food:Groceries". The seen set ends the climb if parents form a
  // loop, and a parent id with no row ends it with the name built so far.
  QByteArray categoryName(qint64 id) {
    QByteArray name;
    std::set<qint64> seen;
    for (qint64 at = id;;) {
      seen.insert(at);
      const auto a = mAccounts.find(at);
      if (a == mAccounts.end()) break;
      name = name.isEmpty() && at == id ? a->second.name : a->second.name + ':' + name;
      if (!a->second.hasParent || seen.count(a->second.parent)) break;
      at = a->second.parent;
    }
    return name;
  }
  QByteArray accountName(qint64 id) {
    QByteArray name;
    std::set<qint64> seen;
    for (qint64 at = id;;) {
      seen.insert(at);
      const auto a = mAccounts.find(at);
      // The colon was put in front before the parent was looked up, so a missing parent leaves one
      // to take off again. If the very first id is missing, the name is empty and the removal does
      // nothing.
      if (a == mAccounts.end()) {
        name.remove(0, 1);
        break;
      }
      QByteArray level = a->second.name;
      // Only the account itself shows its last four digits; its parents appear by name alone.
      if (at == id && !a->second.lastFour.isEmpty()) level += ' ' + a->second.lastFour;
      name.prepend(level);
      if (!a->second.hasParent || seen.count(a->second.parent)) break;
      name.prepend(':');
      at = a->second.parent;
    }
    return name;
  }
  // Gives the text that follows L or S: a category's full name, an account's name in square
  // brackets for a transfer, or nothing for 0 or an unknown id. Each id is worked out once and
  // kept in mLines. The returned reference stays good as the table grows, since unordered_map does
  // not move its elements.
  const QByteArray& categoryLine(qint64 id) {
    auto it = mLines.find(id);
    if (it != mLines.end()) return it->second;
    QByteArray text;
    const auto a = mAccounts.find(id);
    if (id != 0 && a != mAccounts.end())
      text = a->second.type == 10 ? categoryName(id) : '[' + accountName(id) + ']';
    return mLines[id] = text;
  }

  static QByteArray typeWord(qint64 type) {
    static const char* const words[] = {"Bank",    "CCard",   "Cash", "Bank",
                                        "Other A", "Other L", "Invst"};
    // Types outside 0 to 6 have no word. accountRecord() then leaves out the T line, while the
    // "!Type:" heading is written with nothing after it.
    return type >= 0 && type <= 6 ? QByteArray(words[type]) : QByteArray();
  }
  void accountRecord(const QByteArray& name, qint64 type) {
    value('N', name);
    const QByteArray word = typeWord(type);
    if (!word.isEmpty()) line("T", word);
    put("^");
  }

  void record(const Rows& r, int decimals) {
    date(r, 1);
    value('M', r.text(2));
    if (r.id(3) == 0) {
      amountLine('T', r.null(4) ? r.real(5) : -r.real(4), decimals, true);
      value('N', r.text(6));
      value('P', payee(r.id(7)));
    } else {
      investment(r);
    }
    // Split lines take the place of the L line; a transaction gets one or the other. With neither
    // splits nor a category, no L line is written.
    const auto splits = mSplits.find(r.id(0));
    if (splits != mSplits.end()) {
      for (const Split& s : splits->second) {
        value('S', categoryLine(s.category));
        value('E', s.memo);
        amountLine('$', s.amount, decimals, true);
      }
    } else if (r.id(8) != 0) {
      value('L', categoryLine(r.id(8)));
    }
    if (r.id(9) != 0) put("C");
    put("^");
  }

  void investment(const Rows& r) {
    const qint64 code = r.id(10);
    const auto other = mAccounts.find(r.id(8));
    // True when the category column names a real account, meaning the cash side goes there. It
    // adds the X for actions that have such a form: code 0 gives "NBuyX" with an account and
    // "NBuy" without.
    const bool toAccount = other != mAccounts.end() && other->second.type != 10;
    // The amount without a sign, from whichever column is filled, as the action word already tells
    // the direction. The Cash case below negates withdrawals instead, because its word does not.
    const double stored = r.null(4) ? r.real(5) : r.real(4);
    const auto action = [&](const char* word, bool xForm) {
      mOut += 'N';
      mOut += word;
      if (xForm && toAccount) mOut += 'X';
      mOut += '\n';
    };
    const auto symbol = [&] { value('Y', mSymbols[r.id(11)]); };
    // Quantity, price, fee and total take four decimals and no commas, whatever the account's
    // currency: 1500 shares become "Q1500.0000".
    const auto trade = [&] {
      symbol();
      amountLine('Q', r.real(12), 4, false);
      amountLine('I', r.real(13), 4, false);
      amountLine('O', r.real(14), 4, false);
      amountLine('T', stored, 4, false);
    };
    switch (code) {
      case 0: action("Buy", true), trade(); break;
      case 10: action("ShrsIn", false), trade(); break;
      case 1: action("Sell", true), trade(); break;
      case 11: action("ShrsOut", false), trade(); break;
      case 5: action("CvrShrt", true), trade(); break;
      case 3: action("ReinvDiv", false), trade(); break;
      case 4: action("ShtSell", false), trade(); break;
      case 2:
        action("Div", true), symbol();
        amountLine('O', r.real(14), 4, false);
        amountLine('T', stored, 4, false);
        break;
      case 6:
      case 7:
        action("Cash", false);
        amountLine('T', r.null(4) ? r.real(5) : -r.real(4), 4, false);
        break;
      case 8:
      case 9:
        action(code == 8 ? "MiscInc" : "MiscExp", false), symbol();
        amountLine('T', stored, 4, false);
        break;
      // An unlisted code writes no action or amount, but record() still adds the date, memo and
      // closing "^".
      default:
        break;
    }
  }

  sqlite3* mH;
  QByteArray mOut;
  std::map<qint64, PlainAccount> mAccounts;
  std::unordered_map<qint64, int> mDecimals;
  std::unordered_map<qint64, QByteArray> mPayees, mSymbols, mLines;
  std::unordered_map<qint64, std::vector<Split>> mSplits;
};

// Written as the export writes its file: under a new name, synced, then renamed over the old.
bool writeWhole(const QString& path, const QByteArray& bytes) {
  const QByteArray target = QFile::encodeName(path), writing = target + ".floor";
  const int fd = ::open(writing.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  // A short write counts as a failure, and the rename runs only after a full write and sync. On
  // any failure the old target is left as it was.
  const bool ok = ::write(fd, bytes.constData(), size_t(bytes.size())) == bytes.size() &&
                  ::fsync(fd) == 0;
  ::close(fd);
  return ok && std::rename(writing.constData(), target.constData()) == 0;
}

QByteArray plainFile() {
  sqlite3* h = fixture().db->handle();
  // One transaction around all the reads gives them a single view of the data and spares SQLite
  // taking and releasing its lock for each statement. The statements live inside run(), so they
  // are finalized before the COMMIT.
  sqlite3_exec(h, "BEGIN", nullptr, nullptr, nullptr);
  QByteArray bytes = PlainQif(h).run();
  sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr);
  return bytes;
}

void BM_PlainQif(benchmark::State& state) {
  const QString path = QDir(Bench::scratchFolder()).filePath(QStringLiteral("floor.qif"));
  for (auto _ : state)
    if (!writeWhole(path, plainFile())) state.SkipWithError("the floor's file was not written");
  state.counters["rows"] = double(fixture().rows);
}
// One iteration per repetition makes each repetition one whole file, giving nine samples for the
// median. BM_QifExport uses the same settings so that the two medians compare like with like.
BENCHMARK(BM_PlainQif)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(9);

void BM_QifExport(benchmark::State& state) {
  Fixture& f = fixture();
  const QString path = QDir(Bench::scratchFolder()).filePath(QStringLiteral("export.qif"));
  for (auto _ : state) ImportExport::QIFExport::Export(*f.db, path);
  state.counters["rows"] = double(f.rows);
  QFile written(path);
  written.open(QIODevice::ReadOnly);
  // Every row is one record, closed by its own "^" line (with accounts, categories and more).
  if (written.readAll().count("\n^\n") < f.rows) state.SkipWithError("rows are missing");
}
BENCHMARK(BM_QifExport)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(9);

// The floor's file and the export's, byte for byte.
bool sameFile() {
  const QString path = QDir(Bench::scratchFolder()).filePath(QStringLiteral("check.qif"));
  if (!ImportExport::QIFExport::Export(*fixture().db, path).ok) return false;
  QFile written(path);
  if (!written.open(QIODevice::ReadOnly)) return false;
  const QByteArray ours = written.readAll(), floor = plainFile();
  // Ends at the first differing byte, or at the shorter length when one file is the start of the
  // other. The message shows up to 40 bytes before that place and 40 from it on, with line breaks
  // as "|" to keep it on one line.
  qsizetype at = 0;
  while (at < ours.size() && at < floor.size() && ours[at] == floor[at]) ++at;
  std::printf("The floor's file is the export's, byte for byte: %s (%lld bytes",
              ours == floor ? "yes" : "NO", static_cast<long long>(ours.size()));
  if (ours != floor)
    std::printf("; the floor's %lld; they part at byte %lld: \"%s\" against \"%s\"",
                static_cast<long long>(floor.size()), static_cast<long long>(at),
                ours.mid(std::max<qsizetype>(0, at - 40), 80).replace('\n', '|').constData(),
                floor.mid(std::max<qsizetype>(0, at - 40), 80).replace('\n', '|').constData());
  std::printf(")\n");
  return ours == floor;
}

}  // namespace

int main(int argc, char** argv) {
  Bench::runHeadless();
  QApplication app(argc, argv);
  // The dates and amounts as an English (United States) system writes them, which the floor
  // writes by hand.
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
  Bench::initializeInterleaved(argc, argv);
  // Runs after the locale is set, since it already exports once. It also builds the fixture, which
  // keeps the generation of the data out of the first timed run. A mismatch does not stop the
  // benchmarks but turns the exit code to 1.
  const bool same = sameFile();
  Bench::RatioReporter reporter("BM_PlainQif",
                                "Median time relative to the same file written on the plain "
                                "SQLite API (goal: at most 2 x):",
                                " x");
  reporter.requireRatio("BM_QifExport", 2);
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return same && reporter.goalsMet() ? 0 : 1;
}
