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

namespace {

QByteArray inPage(const char* page, const QString& text) {
  QStringEncoder encoder(page);
  EXPECT_TRUE(encoder.isValid()) << page;
  return encoder.encode(text);
}

struct LocaleScope {
  QLocale before;
  explicit LocaleScope(const char* name) {
    QLocale::setDefault(QLocale(QString::fromLatin1(name)));
  }
  ~LocaleScope() { QLocale::setDefault(before); }
};

constexpr const char* kLocales[] = {"en_US", "de_DE", "ru_RU", "pl_PL", "lt_LT"};

// A bank's file in an East Asian page, or in another 8-bit one, is read in the page the
// detector names, under every locale: the Japanese payees of a Shift_JIS file come in whole.
TEST(FileTextTest, aPageTheDetectorNamesIsReadUnderEveryLocale) {
  const QString japanese = QStringLiteral(
      "取引日,摘要,お支払金額,お預り金額\n2024/01/05,セブンイレブン新宿店,540,\n"
      "2024/01/10,給与　株式会社山田商事,,250000\n2024/01/12,ローソン渋谷駅前,1280,\n");
  const struct {
    const char* page;  // the bytes are written in it
    QString text;
    FileEncoding encoding;
    const char* name;
  } cases[] = {
      {"Shift_JIS", japanese, FileEncoding::MultiByte, "shift_jis"},
      {"EUC-JP", japanese, FileEncoding::MultiByte, "euc-jp"},
      {"GB18030",
       QStringLiteral(
           "交易日期,摘要,支出,收入\n2024-01-05,超市购物 北京华联,540.00,\n"
           "2024-01-10,工资 北京科技有限公司,,25000.00\n2024-01-12,餐饮 海底捞火锅,280.50,\n"),
       FileEncoding::MultiByte, "gb18030"},
      {"Big5",
       QStringLiteral(
           "交易日期,摘要,支出,存入\n2024/01/05,全家便利商店 台北車站,540,\n"
           "2024/01/10,薪資 台灣科技股份有限公司,,50000\n2024/01/12,星巴克咖啡 信義店,180,\n"),
       FileEncoding::MultiByte, "big5"},
      // The detector names the Windows superset of EUC-KR.
      {"EUC-KR",
       QStringLiteral(
           "거래일자,적요,출금,입금\n2024.01.05,이마트 성수점,54000,\n"
           "2024.01.10,급여 삼성전자주식회사,,2500000\n2024.01.12,스타벅스 강남역점,6500,\n"),
       FileEncoding::MultiByte, "cp949"},
      {"KOI8-R",
       QStringLiteral("Дата;Получатель;Сумма\n01.03.2024;Пятёрочка;-1250,40\n"
                      "02.03.2024;Магнит у дома;-310,00\n05.03.2024;ООО Ромашка;45000,00\n"),
       FileEncoding::CodePage, "koi8-r"},
  };
  for (const char* locale : kLocales) {
    const LocaleScope scope(locale);
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.page) + " under " + locale);
      const Platform::FileText out = Platform::decodeFileText(inPage(c.page, c.text));
      EXPECT_EQ(out.encoding, c.encoding);
      EXPECT_EQ(out.name, QString::fromLatin1(c.name));
      EXPECT_EQ(out.text, c.text);
      EXPECT_TRUE(out.pageSure);
    }
  }
}

// Too few letters beyond ASCII tell no page: where the user's page and Windows-1252 both
// read the bytes, the reading whose words are each of one script (and, in Latin letters, of
// one alphabet) is taken, else the user's own; either way the guess is not sure.
TEST(FileTextTest, tooFewLettersToTellAreReadAsTheWordsTheyForm) {
  const QByteArray cafe("Caf\xE9 M\xFCller");           // Windows-1252
  const QByteArray french("Caf\xE9 Fran\xE7ois");       // Windows-1252
  const QByteArray polish("Sklep \xA3\xB9ka");          // Windows-1250
  const QByteArray russian("\xC8\xCF Ivanov");          // Windows-1251
  const QByteArray lithuanian("\xD0iauli\xF8 turgus");  // Windows-1257
  const struct {
    const char* what;
    QByteArray in;
    const char* locale;
    const char* name;
    QString text;
  } cases[] = {
      {"café", cafe, "en_US", "cp1252", QStringLiteral("Café Müller")},
      {"café", cafe, "de_DE", "cp1252", QStringLiteral("Café Müller")},
      {"café", cafe, "ru_RU", "cp1252", QStringLiteral("Café Müller")},
      // The same letters stand at the same bytes: the user's page is named.
      {"café", cafe, "pl_PL", "windows-1250", QStringLiteral("Café Müller")},
      {"café", cafe, "lt_LT", "windows-1257", QStringLiteral("Café Müller")},
      {"french", french, "ru_RU", "cp1252", QStringLiteral("Café François")},
      {"french", french, "lt_LT", "cp1252", QStringLiteral("Café François")},
      {"french", french, "pl_PL", "windows-1250", QStringLiteral("Café François")},
      // One letter that each page's alphabet holds: the user's page, said not sure.
      {"one letter", QByteArray("Ma\xEEtre"), "lt_LT", "windows-1257", QStringLiteral("Maītre")},
      {"polish", polish, "pl_PL", "windows-1250", QStringLiteral("Sklep Łąka")},
      // Windows-1252 is the user's page: there is no other reading to weigh.
      {"polish", polish, "en_US", "cp1252", QStringLiteral("Sklep £¹ka")},
      {"russian", russian, "ru_RU", "windows-1251", QStringLiteral("ИП Ivanov")},
      {"russian", russian, "de_DE", "cp1252", QStringLiteral("ÈÏ Ivanov")},
      {"lithuanian", lithuanian, "lt_LT", "windows-1257", QStringLiteral("Šiaulių turgus")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.what) + " under " + c.locale);
    const LocaleScope scope(c.locale);
    const Platform::FileText out = Platform::decodeFileText(c.in);
    EXPECT_EQ(out.name, QString::fromLatin1(c.name));
    EXPECT_EQ(out.text, c.text);
    EXPECT_FALSE(out.pageSure);
  }
  // Enough letters tell the page, and the guess is sure.
  const LocaleScope scope("en_US");
  const Platform::FileText told = Platform::decodeFileText(
      inPage("windows-1251", QStringLiteral("Пятёрочка;Магнит у дома;ООО Ромашка")));
  EXPECT_EQ(told.name, "windows-1251");
  EXPECT_TRUE(told.pageSure);
}

// A header may name an 8-bit page, or a UTF form that the bytes are; what else it names
// (UTF-7, a 7-bit escape form, a multi-byte page, a page that is no ASCII) is read as the
// guess reads the bytes, so that no markup is made that the bytes do not hold.
TEST(FileTextTest, aHeaderNamesOnlyEightBitPagesAndUtfForms) {
  const LocaleScope scope("en_US");
  const QByteArray markup("<NAME>Caf\xE9 +ADw-STMTTRN+AD4-");
  const QString plain = QStringLiteral("<NAME>Café +ADw-STMTTRN+AD4-");
  const QString sjisText = QStringLiteral("セブンイレブン新宿店 株式会社山田商事 ローソン渋谷駅前");
  const QByteArray koi8 = inPage("KOI8-R", QStringLiteral("Пятёрочка;Магнит у дома"));
  const struct {
    const char* declared;
    QByteArray in;
    const char* name;
    QString text;
  } cases[] = {
      {"UTF-7", markup, "cp1252", plain},
      {"utf7", markup, "cp1252", plain},
      {"ISO-2022-JP", markup, "cp1252", plain},
      {"HZ-GB-2312", markup, "cp1252", plain},
      {"IBM037", markup, "cp1252", plain},  // no ASCII at ASCII's bytes
      {"UTF-16", markup, "cp1252", plain},
      {"Shift_JIS", inPage("Shift_JIS", sjisText), "shift_jis", sjisText},
      {"KOI8-R", koi8, "koi8-r", QStringLiteral("Пятёрочка;Магнит у дома")},
      {"ISO-8859-5", inPage("ISO-8859-5", QStringLiteral("Сумма")), "iso-8859-5",
       QStringLiteral("Сумма")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.declared);
    const Platform::FileText out = Platform::decodeFileText(c.in, QString::fromLatin1(c.declared));
    EXPECT_EQ(out.name, QString::fromLatin1(c.name));
    EXPECT_EQ(out.text, c.text);
  }
}

// The pages the user may choose: each byte-order mark of the page chosen is dropped, and a
// multi-byte page reads its own letters.
TEST(FileTextTest, aChosenPageReadsTheBytesInIt) {
  const QString text = QStringLiteral("摘要,セブンイレブン");
  const struct {
    const char* chosen;
    QByteArray in;
    FileEncoding encoding;
    bool mark;
  } cases[] = {
      {"shift_jis", inPage("Shift_JIS", text), FileEncoding::MultiByte, false},
      {"euc-jp", inPage("EUC-JP", text), FileEncoding::MultiByte, false},
      {"utf-16le", inPage("UTF-16LE", text), FileEncoding::Utf16LE, false},
      {"utf-16le", bytes({0xFF, 0xFE}) + inPage("UTF-16LE", text), FileEncoding::Utf16LE, true},
      {"utf-16be", inPage("UTF-16BE", text), FileEncoding::Utf16BE, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.chosen) + (c.mark ? " with its mark" : ""));
    const Platform::FileText out = Platform::decodeFileTextAs(c.in, QString::fromLatin1(c.chosen));
    EXPECT_EQ(out.name, QString::fromLatin1(c.chosen));
    EXPECT_EQ(out.encoding, c.encoding);
    EXPECT_EQ(out.byteOrderMark, c.mark);
    EXPECT_EQ(out.text, text);
  }
}

}  // namespace
