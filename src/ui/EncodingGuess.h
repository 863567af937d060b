// The text encoding of a piece of text, judged from its bytes alone: a byte-order mark first,
// then pure ASCII, UTF-16 by the pattern of its zero bytes, well-formed UTF-8, and otherwise the
// system's default encoding, which here is Windows-1252 (the usual encoding of QIF and CSV
// files that are not UTF-8, and a superset of Latin-1's printable characters).
#pragma once

#include <QByteArray>
#include <QString>

namespace StringUtils {

enum class TextEncoding { ASCII, UTF8, UTF16, UTF32BigEndian, UTF32LittleEndian, SystemDefault };

// swapBytes is written only for UTF-16 and the UTF-32 answers: true when the text's byte order
// is the opposite of the UTF-16 codec's (the machine's own order). The text is not changed and
// keeps any byte-order mark.
TextEncoding GuessEncoding(const QByteArray& text, bool& swapBytes);
TextEncoding GuessEncoding(const QByteArray& text);

// Whether the UTF-16 codec writes the high byte of a code unit first (the machine's order).
bool Utf16CodecIsBigEndian();

// The bytes as text in an encoding answered by GuessEncoding, a leading byte-order mark left
// out.
QString DecodeText(const QByteArray& text, TextEncoding encoding, bool swapBytes);
// GuessEncoding and DecodeText in one.
QString DecodeGuessed(const QByteArray& text);

}  // namespace StringUtils
