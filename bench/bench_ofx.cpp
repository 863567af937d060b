// Reading a generated statement of 10,000 bank transactions through the OFX engine, in the SGML
// form (unclosed leaves) and the XML form, next to the floor: a bare pass of the XML bytes
// through QXmlStreamReader that counts the same STMTTRN elements (the stream reader cannot read
// SGML, so the XML form of the same statement is the floor of both). The ratios of the medians
// to that floor are printed after the runs (goal: at most 3).
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QXmlStreamReader>

#include "platform/ofx/OfxEngine.h"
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
BENCHMARK(BM_Floor_QXmlStreamReader)->Unit(benchmark::kMillisecond)->Repetitions(7);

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
BENCHMARK(BM_Engine_Sgml)->Unit(benchmark::kMillisecond)->Repetitions(7);

void BM_Engine_Xml(benchmark::State& state) { readWithEngine(state, xml()); }
BENCHMARK(BM_Engine_Xml)->Unit(benchmark::kMillisecond)->Repetitions(7);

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
BENCHMARK(BM_Engine_Sgml_AllFields)->Unit(benchmark::kMillisecond)->Repetitions(7);

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  Bench::RatioReporter reporter("BM_Floor_QXmlStreamReader",
                                "Median time relative to the QXmlStreamReader floor (goal <= 3):",
                                "x");
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
