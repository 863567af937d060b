// Fuzz target: the OFX reader over any bytes, every family's read of them and their getters,
// and a second read of the markup of each element; then the file import's text steps (the
// cleaning, the statements found, each cut out on its own and read) over the same bytes.
#include <QByteArray>
#include <cstdint>
#include <cstdlib>

#include "platform/ofx/OfxDocument.h"
#include "importexport/OfxImportText.h"
#include "platform/ofx/OfxEngine.h"
#include "platform/text/FieldLength.h"
#include "platform/text/FileText.h"

// Sends one input down two separate paths and aborts when a checked rule breaks; results cast to
// void are dropped, so those calls only have to return. The first path gives the raw bytes to the
// document reader and then to the members of one engine, whose getters run up to the counts they
// report. The second decodes and cleans the bytes into one text, and the spans found there are
// positions in that same text.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
  Ofx::Document doc;
  if (doc.read(bytes)) {
    for (int i = 0; i < doc.size(); ++i) {
      const Ofx::Node& n = doc.node(i);
      if (n.begin > n.end || n.end > doc.text().size()) std::abort();
      if (doc.value(i).size() > Platform::kMaxFieldLength) std::abort();
      (void)doc.markup(i);
    }
    (void)Ofx::statementReplies(doc);
  } else if (doc.error().isEmpty()) {
    // A refused read has to say why: failure with an empty error text aborts.
    std::abort();
  }
  Ofx::Engine engine;
  engine.bank.Config(QStringLiteral("ExtraTags=X"));
  // The casts give the braced list a single element type, which the loop needs to deduce it.
  for (Ofx::StatementFamily* f : {static_cast<Ofx::StatementFamily*>(&engine.bank),
                                  static_cast<Ofx::StatementFamily*>(&engine.card),
                                  static_cast<Ofx::StatementFamily*>(&engine.investment)}) {
    if (f->ReadOFXData(bytes) != 0) continue;
    for (qint64 i = 0; i < f->TxCount(); ++i) {
      (void)f->TxDatePosted(i);
      (void)f->TxAmount(i);
      (void)f->TxPayeeName(i);
      (void)f->TxAggregate(i);
      (void)f->TxSecurityId(i);
      (void)f->TxType(i);
      (void)f->TxTotal(i);
    }
    for (qint64 i = 0; i < f->SecCount(); ++i) (void)f->SecTicker(i);
    (void)f->LedgerBalance();
  }
  engine.profile.ReadReply(bytes);
  for (qint64 i = 0; i < engine.profile.MessageSetCount(); ++i)
    (void)engine.profile.MessageSetUrl(i);
  engine.account.ReadReply(bytes);
  for (qint64 i = 0; i < engine.account.GetAccCount(); ++i) (void)engine.account.GetAccId(i);

  using namespace ImportExport::OfxImport;
  const QString text =
      CleanOfxText(Platform::decodeFileText(bytes, Ofx::declaredCharset(bytes)).text);
  const QList<StatementSpan> spans = StatementSpans(text);
  qsizetype previousEnd = 0;
  for (const StatementSpan& s : spans) {
    // Spans come in text order without overlap, though they may touch: after one ending at 40, the
    // next may begin at 40 but not at 39.
    if (s.begin < previousEnd || s.end < s.begin || s.end > text.size()) std::abort();
    previousEnd = s.end;
  }
  // Each cut is parsed again, so stopping at eight bounds the work on an input with many
  // statements.
  for (qsizetype k = 0; k < spans.size() && k < 8; ++k) {
    const QString statement = CutStatement(text, spans, k);
    if (statement.size() > text.size()) std::abort();
    if (!HasTransactionMark(statement)) continue;
    Ofx::BankStatement bank;
    if (bank.ReadOFXData(statement.toUtf8()) == 0)
      for (qint64 i = 0; i < bank.TxCount(); ++i) (void)CheckNumberIn(bank.TxAggregate(i));
    (void)bank.unbalancedTag();
  }
  return 0;
}
