// Reading a generated statement of 10,000 bank transactions through the OFX engine, in the SGML
// form (unclosed leaves) and the XML form, next to the floor: a bare pass of the XML bytes
// through QXmlStreamReader that counts the same STMTTRN elements (the stream reader cannot read
// SGML, so the XML form of the same statement is the floor of both). The ratios of the medians
// to that floor are printed after the runs (goal: at most 2).
//
// Then the whole import of that statement (the file read and cleaned, the account found by its
// number, every row resolved and stored with its known-FITID test, and the duplicate check of
// the new rows) into an account that already holds 100,000 rows, against the floor of bare
// inserts of the same 10,000 rows into the same file through one prepared statement on the plain
// SQLite API in one transaction, each run on a fresh copy of it; the ratio
// of the medians is printed with the rows each run stored (goal: at most 2).
//
// And damaged statements, read as a reader reads them within a small multiple of a plain read
// of their size (goal: at most 2, both reads of one with end tags that close nothing together).
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QXmlStreamReader>

#include "data/CWDatabase.h"
#include "data/Schema.h"
#include "importexport/ImportRun.h"
#include "importexport/OfxImport.h"
#include "platform/ofx/OfxDocument.h"
#include "platform/ofx/OfxEngine.h"
#include "support/BenchSupport.h"
#include "support/PlainSql.h"
#include "support/RatioReporter.h"

namespace {

constexpr int kTransactions = 10000;

QByteArray statement(bool xml) {
  auto leaf = [xml](const char* tag, const QByteArray& value) {
    QByteArray out = QByteArray("<") + tag + '>' + value;
    if (xml) out += QByteArray("</") + tag + '>';
    return out + "\r\n";
  };
  QByteArray out =
      xml ? QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<?OFX OFXHEADER=\"200\" "
                       "VERSION=\"211\" SECURITY=\"NONE\" OLDFILEUID=\"NONE\" "
                       "NEWFILEUID=\"NONE\"?>\r\n")
          : QByteArray("OFXHEADER:100\r\nDATA:OFXSGML\r\nVERSION:102\r\nSECURITY:NONE\r\n"
                       "ENCODING:USASCII\r\nCHARSET:1252\r\nCOMPRESSION:NONE\r\n"
                       "OLDFILEUID:NONE\r\nNEWFILEUID:NONE\r\n\r\n");
  out += "<OFX>\r\n<SIGNONMSGSRSV1>\r\n<SONRS>\r\n<STATUS>\r\n" + leaf("CODE", "0") +
         leaf("SEVERITY", "INFO") + "</STATUS>\r\n" + leaf("DTSERVER", "20240301120000") +
         leaf("LANGUAGE", "ENG") + "</SONRS>\r\n</SIGNONMSGSRSV1>\r\n<BANKMSGSRSV1>\r\n"
         "<STMTTRNRS>\r\n" + leaf("TRNUID", "1") + "<STATUS>\r\n" + leaf("CODE", "0") +
         leaf("SEVERITY", "INFO") + "</STATUS>\r\n<STMTRS>\r\n" + leaf("CURDEF", "USD") +
         "<BANKACCTFROM>\r\n" + leaf("BANKID", "121000248") + leaf("ACCTID", "1234567890") +
         leaf("ACCTTYPE", "CHECKING") + "</BANKACCTFROM>\r\n<BANKTRANLIST>\r\n" +
         leaf("DTSTART", "20230101") + leaf("DTEND", "20240301");
  for (int i = 0; i < kTransactions; ++i) {
    const QByteArray day = QByteArray::number(20230101 + (i % 28));
    out += "<STMTTRN>\r\n" + leaf("TRNTYPE", i % 3 ? "DEBIT" : "CREDIT") +
           leaf("DTPOSTED", day + "120000.000[-5:EST]") +
           leaf("TRNAMT", (i % 3 ? "-" : "") + QByteArray::number(i % 997) + "." +
                              QByteArray::number(10 + i % 90)) +
           leaf("FITID", "2023" + QByteArray::number(100000 + i)) +
           leaf("NAME", "MERCHANT &amp; CO " + QByteArray::number(i % 113)) +
           leaf("MEMO", "POS PURCHASE CARD 1234") + "</STMTTRN>\r\n";
  }
  out += "</BANKTRANLIST>\r\n<LEDGERBAL>\r\n" + leaf("BALAMT", "1234.56") +
         leaf("DTASOF", "20240301") + "</LEDGERBAL>\r\n</STMTRS>\r\n</STMTTRNRS>\r\n"
         "</BANKMSGSRSV1>\r\n</OFX>\r\n";
  return out;
}

const QByteArray& sgml() {
  static const QByteArray bytes = statement(false);
  return bytes;
}
const QByteArray& xml() {
  static const QByteArray bytes = statement(true);
  return bytes;
}

void BM_Floor_QXmlStreamReader(benchmark::State& state) {
  qint64 count = 0;
  for (auto _ : state) {
    QXmlStreamReader reader(xml());
    count = 0;
    while (!reader.atEnd())
      if (reader.readNext() == QXmlStreamReader::StartElement && reader.name() == u"STMTTRN")
        ++count;
    benchmark::DoNotOptimize(count);
  }
  if (count != kTransactions) state.SkipWithError("the floor counted another number");
  state.counters["transactions"] = double(count);
  state.counters["bytes"] = double(xml().size());
}
BENCHMARK(BM_Floor_QXmlStreamReader)->Unit(benchmark::kMillisecond)->Repetitions(9);

void readWithEngine(benchmark::State& state, const QByteArray& bytes) {
  qint64 count = 0;
  for (auto _ : state) {
    Ofx::BankStatement bank;
    if (bank.ReadOFXData(bytes) != 0) {
      state.SkipWithError("the engine did not read the statement");
      return;
    }
    count = bank.TxCount();
    benchmark::DoNotOptimize(count);
  }
  if (count != kTransactions) state.SkipWithError("the engine counted another number");
  state.counters["transactions"] = double(count);
  state.counters["bytes"] = double(bytes.size());
}

void BM_Engine_Sgml(benchmark::State& state) { readWithEngine(state, sgml()); }
BENCHMARK(BM_Engine_Sgml)->Unit(benchmark::kMillisecond)->Repetitions(9);

void BM_Engine_Xml(benchmark::State& state) { readWithEngine(state, xml()); }
BENCHMARK(BM_Engine_Xml)->Unit(benchmark::kMillisecond)->Repetitions(9);

// What an importer does after the read: every field of every transaction in its text form.
void BM_Engine_Sgml_AllFields(benchmark::State& state) {
  for (auto _ : state) {
    Ofx::BankStatement bank;
    bank.ReadOFXData(sgml());
    for (qint64 i = 0; i < bank.TxCount(); ++i) {
      benchmark::DoNotOptimize(bank.TxDatePosted(i));
      benchmark::DoNotOptimize(bank.TxAmount(i));
      benchmark::DoNotOptimize(bank.TxPayeeName(i));
      benchmark::DoNotOptimize(bank.TxMemo(i));
      benchmark::DoNotOptimize(bank.TxFITID(i));
      benchmark::DoNotOptimize(bank.TxTypeDescription(i));
      benchmark::DoNotOptimize(bank.TxCheckNumber(i));
    }
  }
  state.counters["transactions"] = double(kTransactions);
}
BENCHMARK(BM_Engine_Sgml_AllFields)->Unit(benchmark::kMillisecond)->Repetitions(9);

// ---- Damaged statements ------------------------------------------------------------------
// A damaged statement is read as a reader reads it (a read that fails naming the end tags that
// close nothing, then one that lets them through) against a plain read of a sound statement of
// the same size (goal: at most 2, the two reads together where there are two). The damage is
// made to cost: end tags of distinct names that close nothing inside 250 open
// aggregates, aggregates whose end tags are missing, and comments that never close.

const QByteArray& plainStatement() { return sgml(); }

// `piece` numbered 0, 1, … inside the OFX element after `around`, up to the plain statement's size.
QByteArray damaged(const QByteArray& around, const char* piece) {
  QByteArray out = "<OFX>" + around;
  const QByteArray end = "</OFX>";
  for (qint64 i = 0; out.size() + end.size() < plainStatement().size(); ++i)
    out += QByteArray(piece).replace("%1", QByteArray::number(i));
  out.truncate(plainStatement().size() - end.size());
  return out + end;
}

const QByteArray& strayEndTags() {
  static const QByteArray bytes = [] {
    QByteArray deep;
    for (int i = 0; i < 250; ++i) deep += "<A" + QByteArray::number(i) + ">";
    return damaged(deep, "</Z%1>");
  }();
  return bytes;
}
const QByteArray& missingEndTags() {
  static const QByteArray bytes = damaged("<BANKTRANLIST>",
                                          "<P%1><STMTTRN><FITID>%1</BANKTRANLIST>"
                                          "<BANKTRANLIST>");
  return bytes;
}
const QByteArray& unclosedComments() {
  static const QByteArray bytes = damaged("", "<NAME>%1<!-- never closed ");
  return bytes;
}

// Read as a reader reads it: once more with the end tags that closed nothing let through.
void readDamaged(benchmark::State& state, const QByteArray& bytes) {
  qint64 nodes = 0;
  for (auto _ : state) {
    Ofx::Document doc;
    bool ok = doc.read(bytes);
    if (!ok && !doc.unbalancedTags().isEmpty()) ok = doc.read(bytes, doc.unbalancedTags());
    if (!ok) {
      state.SkipWithError("the damaged statement did not read");
      return;
    }
    nodes = doc.size();
    benchmark::DoNotOptimize(nodes);
  }
  state.counters["rows"] = double(nodes);
  state.counters["bytes"] = double(bytes.size());
}

void BM_Document_Plain(benchmark::State& state) { readDamaged(state, plainStatement()); }
BENCHMARK(BM_Document_Plain)->Unit(benchmark::kMillisecond)->Repetitions(9);
void BM_Document_StrayEndTags(benchmark::State& state) { readDamaged(state, strayEndTags()); }
BENCHMARK(BM_Document_StrayEndTags)->Unit(benchmark::kMillisecond)->Repetitions(9);
void BM_Document_MissingEndTags(benchmark::State& state) { readDamaged(state, missingEndTags()); }
BENCHMARK(BM_Document_MissingEndTags)->Unit(benchmark::kMillisecond)->Repetitions(9);
void BM_Document_UnclosedComments(benchmark::State& state) {
  readDamaged(state, unclosedComments());
}
BENCHMARK(BM_Document_UnclosedComments)->Unit(benchmark::kMillisecond)->Repetitions(9);

// ---- The import --------------------------------------------------------------------------

constexpr int kStored = 100000;
const QString kAccountNumber = QStringLiteral("1234567890");

QString scratch(const char* name) { return QDir(Bench::scratchFolder()).filePath(name); }

// The file the imports go into: account 1 (the statement's number) with 100,000 rows over ten
// years, every other one from an earlier download (with a FITID), every tenth a transfer into
// it from account 2, every fiftieth with a split line into it; made once, copied for each run.
const QString& templateFile() {
  static const QString path = [] {
    const QString file = scratch("ofx-import-template.cwk");
    Data::CWDatabase db;
    Bench::CreateSchemaFile(db, file);
    Data::Transaction t(db);
    db.SQLExecuteSafe(
        QStringLiteral("INSERT INTO Currencies (Name, BaseCurrency) VALUES ('Dollar', '1')"),
        Data::CommitFlag::No);
    db.SQLExecuteSafe(QStringLiteral("INSERT INTO Accounts (ID, Name, Type, LastFourDigits) VALUES "
                                     "(1, 'Checking', 0, ?), (2, 'Savings', 0, '99')"),
                      {kAccountNumber}, Data::CommitFlag::No);
    Bench::AddStoredImportRows(db, kStored, QStringLiteral("FiTId"));
    t.commit();
    db.Close();
    return file;
  }();
  return path;
}

const QString& statementFile() {
  static const QString path = [] {
    const QString file = scratch("ofx-import-statement.ofx");
    QFile f(file);
    if (!f.open(QIODevice::WriteOnly)) return QString();
    f.write(sgml());
    return file;
  }();
  return path;
}

std::unique_ptr<Data::CWDatabase> freshCopy(const char* name) {
  return Bench::FreshCopy(templateFile(), name);
}

qint64 importedRows(Data::CWDatabase& db) {
  return db.SelectValue(QStringLiteral("SELECT count(*) FROM Transactions")).toLongLong() -
         kStored;
}

void BM_Import_BareInserts(benchmark::State& state) {
  // The rows the import stores, read once from the statement as the import reads it.
  Ofx::BankStatement bank;
  bank.ReadOFXData(sgml());
  QList<QVariantList> rows;
  for (qint64 i = 0; i < bank.TxCount(); ++i) {
    const double amount = bank.TxAmount(i).toDouble();
    const QDate date = QDate::fromString(bank.TxDatePosted(i), u"MM/dd/yyyy");
    rows << QVariantList{qint64(1), date.toString(u"yyyy-MM-dd"), bank.TxTypeDescription(i),
                         qint64(1 + i % 113), qint64(0),
                         amount <= 0 ? QVariant(-amount) : QVariant(),
                         amount > 0 ? QVariant(amount) : QVariant(), bank.TxMemo(i), qint64(1),
                         qint64(0), bank.TxFITID(i), qint64(1)};
  }
  qint64 stored = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto db = freshCopy("ofx-bare.cwk");
    sqlite3* h = db->handle();
    state.ResumeTiming();
    Bench::PlainExec(h, "BEGIN");
    {
      Bench::PlainStatement insert(
          h,
          "INSERT INTO Transactions (AccountID, TransactionDate, Number, PayeeID, CategoryID, "
          "Withdrawal, Deposit, Memo, Status, Status2, FiTId, PlaidTransactionID) VALUES "
          "(?,?,?,?,?,?,?,?,?,?,?,?)");
      for (const QVariantList& row : rows) insert.run(row);
    }
    Bench::PlainExec(h, "COMMIT");
    state.PauseTiming();
    stored = importedRows(*db);
    db->Close();
    state.ResumeTiming();
  }
  state.counters["rows"] = double(stored);
  if (stored != kTransactions) state.SkipWithError("not every row was inserted");
}
BENCHMARK(BM_Import_BareInserts)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(15);

void BM_Import_WithDuplicateCheck(benchmark::State& state) {
  qint64 stored = 0, paired = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto db = freshCopy("ofx-import.cwk");
    state.ResumeTiming();
    // The whole run the user waits for: each statement's store, its duplicate check and the
    // end's count of what stayed.
    ImportExport::ImportRun::Hooks hooks;
    hooks.showDuplicates = [&](qint64, const QList<qint64>& newIds, const QList<qint64>&,
                               const std::optional<QList<qint64>>&) { paired = newIds.size(); };
    ImportExport::ImportRun run(*db, hooks);
    ImportExport::OfxImport::Importer importer(*db, {}, {});
    paired = 0;
    ImportExport::OfxImport::ImportFile(importer, run, statementFile());
    run.end();
    state.PauseTiming();
    stored = importedRows(*db);
    db->Close();
    state.ResumeTiming();
  }
  state.counters["rows"] = double(stored);
  state.counters["paired"] = double(paired);
  if (stored != kTransactions) state.SkipWithError("the import stored another number of rows");
}
BENCHMARK(BM_Import_WithDuplicateCheck)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(15);

// The reading ratios, then the import's against its own floor.
class Reporter : public Bench::RatioReporter {
 public:
  using RatioReporter::RatioReporter;
  void Finalize() override {
    RatioReporter::Finalize();
    const double floor = time("BM_Import_BareInserts");
    const double import = time("BM_Import_WithDuplicateCheck");
    if (floor <= 0 || import <= 0) return;
    std::printf("\nThe import relative to bare inserts of its rows (goal <= 2):\n"
                "  %-32s %10.1f ms, floor %10.1f ms: %7.3f x, %d rows\n",
                "BM_Import_WithDuplicateCheck", import, floor, import / floor, kTransactions);
  }
};

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  Bench::initializeInterleaved(argc, argv);
  Reporter reporter("BM_Floor_QXmlStreamReader",
                    "Median time relative to the QXmlStreamReader floor (reading: goal <= 2):",
                    "x");
  reporter.requireRatio("BM_Engine_Sgml", 2);
  reporter.requireRatio("BM_Engine_Xml", 2);
  reporter.requireRatio("BM_Import_WithDuplicateCheck", 2, "BM_Import_BareInserts");
  reporter.requireRatio("BM_Document_StrayEndTags", 2, "BM_Document_Plain");
  reporter.requireRatio("BM_Document_MissingEndTags", 2, "BM_Document_Plain");
  reporter.requireRatio("BM_Document_UnclosedComments", 2, "BM_Document_Plain");
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return reporter.goalsMet() ? 0 : 1;
}
