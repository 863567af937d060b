// Fuzz target: the decoding of an imported file's bytes as the importers run it (one encoding
// for the file, a charset the file may declare, else the code page guessed), then the CSV cells
// written from what was decoded.
#include <QString>
#include <QStringList>
#include <cstdint>
#include <cstdlib>

#include "core/text/Csv.h"
#include "platform/text/FileText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
  // What a header may declare, chosen by the input's length.
  static const char* const declared[] = {"", "1252", "ISO-8859-1", "UTF-8", "KOI8-R", "no such"};
  const Platform::FileText decoded =
      Platform::decodeFileText(bytes, QString::fromLatin1(declared[size % std::size(declared)]));
  using Platform::FileEncoding;
  // The text without a mark is the bytes themselves in the encoding named.
  if (!decoded.byteOrderMark) {
    switch (decoded.encoding) {
      case FileEncoding::Ascii:
        if (decoded.name != u"ascii" || decoded.text.toLatin1() != bytes) std::abort();
        break;
      case FileEncoding::Utf8:
        if (!Platform::isUtf8(bytes) || decoded.text.toUtf8() != bytes) std::abort();
        break;
      case FileEncoding::Windows1252:
      case FileEncoding::Latin1:
      case FileEncoding::CodePage:  // the guessed pages are 8-bit: one character a byte
        if (Platform::isUtf8(bytes) || decoded.text.size() != bytes.size()) std::abort();
        break;
      default:
        break;
    }
  }
  const QStringList cells = decoded.text.split(u',');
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
