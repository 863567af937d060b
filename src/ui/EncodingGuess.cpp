// Guessing a text's encoding from its bytes, and decoding it with the guess.
#include "ui/EncodingGuess.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include "platform/text/FileText.h"

namespace StringUtils {

namespace {

using uchar8 = unsigned char;

// The length is compared first, so a text shorter than the mark answers false without being
// indexed past its end.
bool startsWith(const QByteArray& text, std::initializer_list<uchar8> bytes) {
  if (text.size() < qsizetype(bytes.size())) return false;
  qsizetype i = 0;
  for (uchar8 b : bytes)
    if (uchar8(text[i++]) != b) return false;
  return true;
}

bool isAscii(const QByteArray& text) {
  for (char c : text)
    if (uchar8(c) > 0x7F) return false;
  return true;
}

// The walk over UTF-8 sequences; surrogate code points (ED A0-BF ..) are let through.
bool isUtf8(const QByteArray& text) { return Platform::isUtf8(text, true); }

}  // namespace

bool Utf16CodecIsBigEndian() {
  // Worked out once per run, by encoding U+FEFF.
  static const bool bigEndian = [] {
    QStringEncoder encoder(QStringConverter::Utf16);
    const QByteArray bytes = encoder.encode(QStringView(u"\uFEFF"));
    // U+FEFF encodes as FE FF with the high byte first and as FF FE otherwise; an empty result
    // counts as little-endian.
    return !bytes.isEmpty() && uchar8(bytes[0]) == 0xFE;
  }();
  return bigEndian;
}

TextEncoding GuessEncoding(const QByteArray& text, bool& swapBytes) {
  const bool bigEndian = Utf16CodecIsBigEndian();
  if (startsWith(text, {0x00, 0x00, 0xFE, 0xFF})) {
    swapBytes = !bigEndian;
    return TextEncoding::UTF32BigEndian;
  }
  // Must come before the two-byte test for FF FE, which this mark also begins with; the other way
  // round UTF-32 would be answered as UTF-16.
  if (startsWith(text, {0xFF, 0xFE, 0x00, 0x00})) {
    swapBytes = bigEndian;
    return TextEncoding::UTF32LittleEndian;
  }
  if (startsWith(text, {0xFE, 0xFF})) {
    swapBytes = !bigEndian;
    return TextEncoding::UTF16;
  }
  if (startsWith(text, {0xFF, 0xFE})) {
    swapBytes = bigEndian;
    return TextEncoding::UTF16;
  }
  if (startsWith(text, {0xEF, 0xBB, 0xBF})) return TextEncoding::UTF8;

  // Empty text ends here as ASCII, so the counts below have at least one byte.
  if (isAscii(text)) return TextEncoding::ASCII;

  qsizetype zeroEven = 0, zeroOdd = 0;
  for (qsizetype i = 0; i < text.size(); ++i)
    if (text[i] == 0) ++(i % 2 == 0 ? zeroEven : zeroOdd);
  // For an even length, more zeros than this means all the high bytes are zero. Bytes 00 61 00 E9
  // give zeroEven 2, zeroOdd 0 and half 1, hence big-endian UTF-16.
  const qsizetype half = (text.size() - 1) / 2;
  if (2 * zeroOdd < zeroEven && zeroEven > half) {
    swapBytes = !bigEndian;
    return TextEncoding::UTF16;
  }
  if (2 * zeroEven < zeroOdd && zeroOdd > half) {
    swapBytes = bigEndian;
    return TextEncoding::UTF16;
  }
  return isUtf8(text) ? TextEncoding::UTF8 : TextEncoding::SystemDefault;
}

// Drops the byte order, which DecodeText needs for UTF-16; use the other overload when decoding.
TextEncoding GuessEncoding(const QByteArray& text) {
  bool ignored = false;
  return GuessEncoding(text, ignored);
}

QString DecodeText(const QByteArray& text, TextEncoding encoding, bool swapBytes) {
  // Undoes the comparison made in GuessEncoding: a little-endian codec with swapBytes true gives
  // big-endian text. Only the UTF-16 case uses it, since the UTF-32 values name their own order.
  const bool bigEndian = Utf16CodecIsBigEndian() != swapBytes;
  switch (encoding) {
    case TextEncoding::ASCII:
    case TextEncoding::UTF8: {
      QStringDecoder decoder(QStringConverter::Utf8);
      return decoder.decode(text);
    }
    case TextEncoding::UTF16: {
      QStringDecoder decoder(bigEndian ? QStringConverter::Utf16BE : QStringConverter::Utf16LE);
      return decoder.decode(text);
    }
    case TextEncoding::UTF32BigEndian: {
      QStringDecoder decoder(QStringConverter::Utf32BE);
      return decoder.decode(text);
    }
    case TextEncoding::UTF32LittleEndian: {
      QStringDecoder decoder(QStringConverter::Utf32LE);
      return decoder.decode(text);
    }
    case TextEncoding::SystemDefault:
      return Platform::decodeWindows1252(text);
  }
  // Reached only by a value outside the enumerators, which yields a null string.
  return {};
}

QString DecodeGuessed(const QByteArray& text) {
  // Needs its initial value, because GuessEncoding leaves it unwritten for ASCII, UTF-8 and
  // SystemDefault.
  bool swap = false;
  const TextEncoding encoding = GuessEncoding(text, swap);
  return DecodeText(text, encoding, swap);
}

}  // namespace StringUtils
