// Fuzz target: the encoding guess and decoding of imported text, then the CSV cells written
// from what was decoded.
#include <QString>
#include <QStringList>
#include <cstdint>
#include <cstdlib>

#include "core/text/Csv.h"
#include "ui/EncodingGuess.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
  bool swap = false;
  const auto encoding = StringUtils::GuessEncoding(bytes, swap);
  const QString text = StringUtils::DecodeText(bytes, encoding, swap);
  const QStringList cells = text.split(u',');
  Text::CsvOptions options;
  options.quoteAll = size % 2 == 0;
  const QString line = Text::csvLine(cells, options);
  if (!line.endsWith(u'\n')) std::abort();
  for (const QString& cell : cells) {
    // An inert cell never looks like a formula.
    if (Text::csvLooksLikeFormula(Text::csvInert(cell))) std::abort();
  }
  return 0;
}
