// Guessing a text's encoding from its bytes, and decoding it with the guess.
#include "ui/EncodingGuess.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace StringUtils {

namespace {

using uchar8 = unsigned char;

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

bool inRange(uchar8 b, uchar8 low, uchar8 high) { return b >= low && b <= high; }

// The walk over UTF-8 sequences; surrogate code points (ED A0-BF ..) are let through.
bool isUtf8(const QByteArray& text) {
  const auto* p = reinterpret_cast<const uchar8*>(text.constData());
  const qsizetype n = text.size();
  qsizetype i = 0;
  while (i < n) {
    const uchar8 lead = p[i];
    qsizetype follow = 0;
    uchar8 firstLow = 0x80, firstHigh = 0xBF;
    if (lead <= 0x7F) {
      follow = 0;
    } else if (inRange(lead, 0xC2, 0xDF)) {
      follow = 1;
    } else if (lead == 0xE0) {
      follow = 2;
      firstLow = 0xA0;
    } else if (inRange(lead, 0xE1, 0xEF)) {
      follow = 2;
    } else if (lead == 0xF0) {
      follow = 3;
      firstLow = 0x90;
    } else if (inRange(lead, 0xF1, 0xF3)) {
      follow = 3;
    } else if (lead == 0xF4) {
      follow = 3;
      firstHigh = 0x8F;
    } else {
      return false;
    }
    if (i + follow >= n) return false;  // a sequence cut short by the end
    for (qsizetype k = 1; k <= follow; ++k) {
      const uchar8 b = p[i + k];
      const bool ok = k == 1 ? inRange(b, firstLow, firstHigh) : inRange(b, 0x80, 0xBF);
      if (!ok) return false;
    }
    i += follow + 1;
  }
  return true;
}

QString decodeWindows1252(const QByteArray& bytes) {
  // 80-9F differ from Latin-1; the five unassigned positions keep their Latin-1 value.
  static const char16_t kHigh[32] = {
      0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
      0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
      0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
  QString out(bytes.size(), Qt::Uninitialized);
  QChar* d = out.data();
  for (char c : bytes) {
    const uchar8 b = uchar8(c);
    *d++ = QChar(b >= 0x80 && b <= 0x9F ? kHigh[b - 0x80] : char16_t(b));
  }
  return out;
}

}  // namespace

bool Utf16CodecIsBigEndian() {
  // Worked out once per run, by encoding U+FEFF.
  static const bool bigEndian = [] {
    QStringEncoder encoder(QStringConverter::Utf16);
    const QByteArray bytes = encoder.encode(QStringView(u"\uFEFF"));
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

  if (isAscii(text)) return TextEncoding::ASCII;

  qsizetype zeroEven = 0, zeroOdd = 0;
  for (qsizetype i = 0; i < text.size(); ++i)
    if (text[i] == 0) ++(i % 2 == 0 ? zeroEven : zeroOdd);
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

TextEncoding GuessEncoding(const QByteArray& text) {
  bool ignored = false;
  return GuessEncoding(text, ignored);
}

QString DecodeText(const QByteArray& text, TextEncoding encoding, bool swapBytes) {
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
      return decodeWindows1252(text);
  }
  return {};
}

QString DecodeGuessed(const QByteArray& text) {
  bool swap = false;
  const TextEncoding encoding = GuessEncoding(text, swap);
  return DecodeText(text, encoding, swap);
}

}  // namespace StringUtils
