// One decoding per file: byte-order marks, wide encodings told by their zero bytes, ASCII,
// strict UTF-8, then the declared 8-bit charset or the code page guessed.
#include <gtest/gtest.h>

#include <QStringEncoder>

#include "platform/text/FileText.h"

namespace {

using Platform::FileEncoding;

QByteArray bytes(std::initializer_list<int> list) {
  QByteArray out;
  for (int b : list) out.append(char(b));
  return out;
}

QByteArray encoded(QStringConverter::Encoding e, const QString& text) {
  QStringEncoder encoder(e);
  return encoder.encode(text);
}

TEST(FileTextTest, decodesEachFileByOneRule) {
  const QString hungarian = QStringLiteral("Küldő címe,Összeg\n100,00\n");
  // "Пятёрочка;Магнит у дома;ООО Ромашка" as a bank writes it in Windows-1251.
  const QByteArray cyrillic(
      "\xCF\xFF\xF2\xB8\xF0\xEE\xF7\xEA\xE0;\xCC\xE0\xE3\xED\xE8\xF2 \xF3 \xE4\xEE\xEC\xE0;"
      "\xCE\xCE\xCE \xD0\xEE\xEC\xE0\xF8\xEA\xE0");
  struct Case {
    const char* what;
    QByteArray in;
    QString declared;
    FileEncoding encoding;
    const char* name;
    QString text;
  };
  const Case cases[] = {
      {"ascii", "a,b\n", {}, FileEncoding::Ascii, "ascii", "a,b\n"},
      {"utf-8 bom", bytes({0xEF, 0xBB, 0xBF, 'h', 0xC3, 0xA9}), {}, FileEncoding::Utf8, "utf-8",
       QStringLiteral("hé")},
      {"utf-16le bom", bytes({0xFF, 0xFE}) + encoded(QStringConverter::Utf16LE, hungarian), {},
       FileEncoding::Utf16LE, "utf-16le", hungarian},
      {"utf-16be bom", bytes({0xFE, 0xFF}) + encoded(QStringConverter::Utf16BE, hungarian), {},
       FileEncoding::Utf16BE, "utf-16be", hungarian},
      {"utf-16be no bom, a char beyond Latin-1",
       encoded(QStringConverter::Utf16BE, hungarian), {}, FileEncoding::Utf16BE, "utf-16be",
       hungarian},
      {"utf-16le no bom", encoded(QStringConverter::Utf16LE, hungarian), {},
       FileEncoding::Utf16LE, "utf-16le", hungarian},
      {"utf-32le no bom", encoded(QStringConverter::Utf32LE, hungarian), {},
       FileEncoding::Utf32LE, "utf-32le", hungarian},
      {"utf-32be bom", bytes({0, 0, 0xFE, 0xFF}) + encoded(QStringConverter::Utf32BE, hungarian),
       {}, FileEncoding::Utf32BE, "utf-32be", hungarian},
      {"utf-8 without bom", hungarian.toUtf8(), {}, FileEncoding::Utf8, "utf-8", hungarian},
      {"not utf-8: windows-1252", bytes({'5', 0x80, ' ', 0xE9}), {}, FileEncoding::Windows1252,
       "cp1252", QStringLiteral("5€ é")},
      {"declared latin-1", bytes({'5', 0x80, ' ', 0xE9}), "8859-1", FileEncoding::Latin1,
       "iso-8859-1", QString::fromUcs4(U"5\u0080 \u00E9")},
      {"declared latin-1 but the bytes are utf-8", QStringLiteral("prépayée").toUtf8(),
       "ISO-8859-1", FileEncoding::Utf8, "utf-8", QStringLiteral("prépayée")},
      {"declared utf-8 that is not", bytes({0xE9, 't', 0xE9}), "UTF-8",
       FileEncoding::Windows1252, "cp1252", QStringLiteral("été")},
      {"a surrogate is no utf-8", bytes({0xED, 0xA0, 0x80}), {}, FileEncoding::Windows1252,
       "cp1252", QString::fromUcs4(U"\u00ED\u00A0\u20AC")},
      {"a sequence cut short", bytes({'a', 0xC3}), {}, FileEncoding::Windows1252, "cp1252",
       QStringLiteral("aÃ")},
      {"nothing", {}, {}, FileEncoding::Ascii, "ascii", ""},
      {"utf-32le bom", bytes({0xFF, 0xFE, 0, 0, 0x41, 0, 0, 0}), {}, FileEncoding::Utf32LE,
       "utf-32le", "A"},
      {"utf-16be no bom, ascii only", bytes({0x00, 0x41, 0x00, 0x42}), {}, FileEncoding::Utf16BE,
       "utf-16be", "AB"},
      {"an overlong form is no utf-8", bytes({0xC0, 0x80}), {}, FileEncoding::Windows1252,
       "cp1252", QString::fromUcs4(U"\u00C0\u20AC")},
      {"an overlong three-byte form", bytes({0xE0, 0x9F, 0x80}), {}, FileEncoding::Windows1252,
       "cp1252", QString::fromUcs4(U"\u00E0\u0178\u20AC")},
      {"beyond U+10FFFF is no utf-8", bytes({0xF4, 0x90, 0x80, 0x80}), {},
       FileEncoding::Windows1252, "cp1252", QString::fromUcs4(U"\u00F4\u0090\u20AC\u20AC")},
      {"U+10FFFF is utf-8", bytes({0xF4, 0x8F, 0xBF, 0xBF}), {}, FileEncoding::Utf8, "utf-8",
       QString::fromUcs4(U"\U0010FFFF")},
      {"a four-byte form", bytes({0xF0, 0x9F, 0x98, 0x80}), {}, FileEncoding::Utf8, "utf-8",
       QString::fromUcs4(U"\U0001F600")},
      // The euro sign and curly quotes of a QIF payee in Windows-1252.
      {"windows-1252 quotes", QByteArray("Caf\xE9 \x80 \x93x\x94"), {},
       FileEncoding::Windows1252, "cp1252",
       QString::fromUcs4(U"Caf\u00E9 \u20AC \u201Cx\u201D")},
      // A bank's Cyrillic page: named by its bare number, or told by the bytes where the
      // header names what no decoder knows.
      {"a bare windows number", cyrillic, "1251", FileEncoding::Declared, "windows-1251",
       QStringLiteral("Пятёрочка;Магнит у дома;ООО Ромашка")},
      {"a charset no decoder knows", cyrillic, "no such", FileEncoding::CodePage, "windows-1251",
       QStringLiteral("Пятёрочка;Магнит у дома;ООО Ромашка")},
      {"one stray zero byte stays 8-bit", bytes({'a', 'b', 0, 'c', 'd', 'e', 'f', 'g', 'h', 'i',
                                                 'j', 'k', 'l', 'm', 'n', 'o', 'p', 'q', 'r'}),
       {}, FileEncoding::Ascii, "ascii", QString::fromLatin1("ab\0cdefghijklmnopqr", 19)},
  };
  for (const Case& c : cases) {
    const Platform::FileText out = Platform::decodeFileText(c.in, c.declared);
    EXPECT_EQ(out.encoding, c.encoding) << c.what;
    EXPECT_EQ(out.name, QString::fromLatin1(c.name)) << c.what;
    EXPECT_EQ(out.text, c.text) << c.what;
  }
}

}  // namespace
