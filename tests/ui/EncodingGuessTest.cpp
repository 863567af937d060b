// The encoding guess on byte-order marks, ASCII, UTF-16 without a mark, strict UTF-8 and the
// Windows-1252 fallback, and the decoding of each answer.
#include <gtest/gtest.h>

#include "ui/EncodingGuess.h"

namespace {

using StringUtils::TextEncoding;

// Runs StringUtils::GuessEncoding and StringUtils::DecodeGuessed on small byte strings written out
// by hand. One test walks a table of inputs with the encoding and byte swap each must give; the
// other checks the text that comes out. The helper builds its arrays from integers, so zero bytes
// stay in the data, where a plain literal would end at the first one.
QByteArray bytes(std::initializer_list<int> values) {
  QByteArray out;
  for (int v : values) out.append(char(v));
  return out;
}

}  // namespace

TEST(EncodingGuessTest, answersByMarkOrByTheBytes) {
  // Expected swaps are relative to the codec's own byte order, so the table holds on either kind:
  // with a little-endian codec, 00 41 00 E9 expects true and 41 00 E9 00 expects false.
  const bool big = StringUtils::Utf16CodecIsBigEndian();
  struct Case {
    QByteArray text;
    TextEncoding encoding;
    int swap;  // -1: left as passed
  };
  // Neighbouring rows pin the limits. 00 41 00 42 stays ASCII until E9 replaces the last byte; FF
  // FE 00 is one byte short of the UTF-32 mark, so it counts as UTF-16; F4 8F BF BF is U+10FFFF,
  // the last code point, and F4 90 80 80 lies just past it.
  const Case cases[] = {
      {QByteArray(), TextEncoding::ASCII, -1},
      {QByteArray("abc"), TextEncoding::ASCII, -1},
      {bytes({0x00, 0x41, 0x00, 0x42}), TextEncoding::ASCII, -1},
      {bytes({0x00, 0x41, 0x00, 0xE9}), TextEncoding::UTF16, !big},
      {bytes({0x41, 0x00, 0xE9, 0x00}), TextEncoding::UTF16, big},
      {bytes({0x00, 0x00, 0xFE, 0xFF, 0, 0, 0, 0x41}), TextEncoding::UTF32BigEndian, !big},
      {bytes({0xFF, 0xFE, 0x00, 0x00}), TextEncoding::UTF32LittleEndian, big},
      {bytes({0xFF, 0xFE, 0x00}), TextEncoding::UTF16, big},
      {bytes({0xFE, 0xFF, 0x00, 0x41}), TextEncoding::UTF16, !big},
      {bytes({0xEF, 0xBB, 0xBF, 0xFF, 0xFF}), TextEncoding::UTF8, -1},
      {bytes({0xC3, 0xA9}), TextEncoding::UTF8, -1},
      {bytes({0xE9, 0x20}), TextEncoding::SystemDefault, -1},
      {bytes({0xC0, 0x80}), TextEncoding::SystemDefault, -1},
      {bytes({0xF4, 0x90, 0x80, 0x80}), TextEncoding::SystemDefault, -1},
      {bytes({0xF4, 0x8F, 0xBF, 0xBF}), TextEncoding::UTF8, -1},
      {bytes({0xE0, 0x9F, 0x80}), TextEncoding::SystemDefault, -1},
      {bytes({0xF0, 0x9F, 0x98, 0x80}), TextEncoding::UTF8, -1},
      {bytes({0xED, 0xA0, 0x80}), TextEncoding::UTF8, -1},
      {bytes({0x61, 0xE2, 0x82}), TextEncoding::SystemDefault, -1},
      {QByteArray("Caf\xC3\xA9 cr\xC3\xA8me"), TextEncoding::UTF8, -1},
  };
  int index = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(index++);
    // Trying both starting values shows that a -1 row leaves the flag alone, rather than setting a
    // value that happens to match.
    for (bool initial : {false, true}) {
      bool swap = initial;
      EXPECT_EQ(StringUtils::GuessEncoding(c.text, swap), c.encoding);
      EXPECT_EQ(swap, c.swap == -1 ? initial : bool(c.swap));
    }
    EXPECT_EQ(StringUtils::GuessEncoding(c.text), c.encoding);
  }
}

TEST(EncodingGuessTest, decodingFollowsTheAnswerAndFallsBackToWindows1252) {
  EXPECT_EQ(StringUtils::DecodeGuessed(QByteArray("Caf\xC3\xA9")), QString::fromUtf8("Caf\u00e9"));
  EXPECT_EQ(StringUtils::DecodeGuessed(QByteArray("\xEF\xBB\xBFok")), QStringLiteral("ok"));
  // Latin-1 and Windows-1252 bytes of a QIF payee: é, the euro sign and curly quotes.
  EXPECT_EQ(StringUtils::DecodeGuessed(QByteArray("Caf\xE9 \x80 \x93x\x94")),
            QString::fromUtf8("Caf\u00e9 \u20ac \u201cx\u201d"));
  EXPECT_EQ(StringUtils::DecodeGuessed(bytes({0xFF, 0xFE, 0x41, 0x00, 0xE9, 0x00})),
            QString::fromUtf8("A\u00e9"));
  EXPECT_EQ(StringUtils::DecodeGuessed(bytes({0xFE, 0xFF, 0x00, 0x41, 0x00, 0xE9})),
            QString::fromUtf8("A\u00e9"));
  EXPECT_EQ(StringUtils::DecodeGuessed(bytes({0x00, 0x41, 0x00, 0xE9})),
            QString::fromUtf8("A\u00e9"));
  EXPECT_EQ(StringUtils::DecodeGuessed(bytes({0x41, 0x00, 0xE9, 0x00})),
            QString::fromUtf8("A\u00e9"));
  EXPECT_EQ(StringUtils::DecodeGuessed(bytes({0x00, 0x00, 0xFE, 0xFF, 0, 0, 0, 0x41})),
            QStringLiteral("A"));
  // These bytes also begin with the UTF-16 mark FF FE; read that way, the result would carry extra
  // null characters beside the "A".
  EXPECT_EQ(StringUtils::DecodeGuessed(bytes({0xFF, 0xFE, 0, 0, 0x41, 0, 0, 0})),
            QStringLiteral("A"));
}
