// The readers' shared steps: line ends, the decimal separator of a file, strict amounts, and
// one read of a file with its encoding.
#include <gtest/gtest.h>

#include <QFile>
#include <QLocale>
#include <QTemporaryDir>

#include "PlantedFiles.h"
#include "importexport/ImportReading.h"

namespace {

using namespace ImportExport;

TEST(ImportReadingTest, splitsLinesAtEachKindOfLineEnd) {
  struct Case {
    QString text;
    QStringList lines;
    const char* ends;
  };
  const Case cases[] = {
      {"a\nb\n", {"a", "b"}, "LF"},
      {"a\r\nb", {"a", "b"}, "CRLF"},
      {"a\rb\r\r", {"a", "b", ""}, "CR"},
      {"a\r\nb\nc\rd", {"a", "b", "c", "d"}, "mixed"},
      {"\n\nx", {"", "", "x"}, "LF"},
      {"one", {"one"}, "none"},
      {"", {}, "none"},
  };
  for (const Case& c : cases) {
    const TextLines out = splitLines(c.text);
    EXPECT_EQ(out.lines, c.lines) << c.text.toStdString();
    EXPECT_EQ(lineEndsName(out.ends), c.ends) << c.text.toStdString();
    // The views into the text are the same lines.
    QStringList viewed;
    for (QStringView v : lineViews(c.text)) viewed << v.toString();
    EXPECT_EQ(viewed, c.lines) << c.text.toStdString();
  }
  const TextLines capped = splitLines(u"abcdef\nxy", 4);
  EXPECT_EQ(capped.lines, (QStringList{"abcd", "xy"}));
  EXPECT_EQ(capped.cutLines, 1);
  const QList<QStringView> cappedViews = lineViews(u"abcdef\nxy", 4);
  ASSERT_EQ(cappedViews.size(), 2);
  EXPECT_EQ(cappedViews[0], u"abcd");
}

TEST(ImportReadingTest, decidesTheDecimalSeparatorOncePerFile) {
  struct Case {
    QStringList amounts;
    std::optional<QChar> separator;
  };
  const Case cases[] = {
      {{"1.000", "12,50"}, u','},          // "1.000" is a thousand, not one
      {{"1,234.56", "12,50"}, u'.'},       // a value with both decides
      {{"12,50", "1.234,56"}, u','},
      {{"-3.5", "100"}, u'.'},
      {{"T-12.345", "1,000"}, std::nullopt},  // three digits after either: each by itself
      {{"100", "200"}, std::nullopt},
      {{}, std::nullopt},
      {{"45,00-"}, u','},
  };
  for (const Case& c : cases)
    EXPECT_EQ(detectDecimalSeparator(c.amounts), c.separator) << c.amounts.join(' ').toStdString();
  EXPECT_EQ(rightmostSeparator(u"1.234,5"), u',');
  EXPECT_EQ(rightmostSeparator(u"12.345"), u'.');
  EXPECT_EQ(rightmostSeparator(u"12"), u'.');
}

TEST(ImportReadingTest, readsMoneyStrictlyOrNotAtAll) {
  struct Case {
    const char* text;
    QChar point;
    std::optional<qint64> count;
  };
  const Case cases[] = {
      {"-19.78", u'.', -197800},
      {" +150,00 ", u',', 1500000},
      {"1.234,56", u',', 12345600},
      {"1,234.56", u'.', 12345600},
      {"1,234", u'.', 12340000},
      {"-30.000", u'.', -300000},
      {"-3.77000", u'.', -37700},
      {"0.0001", u'.', 1},
      {".5", u'.', 5000},
      {"7.", u'.', 70000},
      {"922337203685477.5807", u'.', std::numeric_limits<qint64>::max()},
      {"922337203685477.5808", u'.', std::nullopt},
      {"9223372036854775", u'.', std::nullopt},
      {"0.00001", u'.', std::nullopt},
      {"45.00-", u'.', std::nullopt},
      {"1.2.3", u'.', std::nullopt},
      {"1,,234", u'.', std::nullopt},
      {",5", u'.', std::nullopt},
      {"12,5x", u',', std::nullopt},
      {"", u'.', std::nullopt},
      {"-", u'.', std::nullopt},
      {"1 234", u'.', std::nullopt},
      {"1e3", u'.', std::nullopt},
  };
  for (const Case& c : cases) {
    const auto m = parseMoney(QString::fromUtf8(c.text), c.point);
    EXPECT_EQ(m.has_value(), c.count.has_value()) << c.text;
    if (m && c.count) {
      EXPECT_EQ(m->count(), *c.count) << c.text;
    }
  }
}

TEST(ImportReadingTest, readsAFileOnceWithItsEncodingAndLines) {
  QTemporaryDir dir;
  const QString path = dir.filePath("w.csv");
  {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("Date,Payee\r\n2024-01-02,Caf\xE9\r\n");
  }
  const ImportFile file = readImportFile(path);
  ASSERT_TRUE(file.ok);
  EXPECT_EQ(file.decoded.name, "cp1252");
  EXPECT_EQ(file.lines.ends, LineEnds::CRLF);
  EXPECT_EQ(file.lines.lines, (QStringList{"Date,Payee", QStringLiteral("2024-01-02,Café")}));

  const ImportFile missing = readImportFile(dir.filePath("none.csv"));
  EXPECT_FALSE(missing.ok);
  EXPECT_FALSE(missing.error.isEmpty());
  const ImportFile big = readImportFile(path, {}, 10);
  EXPECT_FALSE(big.ok);
}

// A file in an 8-bit code page is read in the one it was written in: the detector's where it
// tells, else the user's locale's; a locale's own page where both read the file alike. Real
// bytes of each page, under locales of each answer.
TEST(ImportReadingTest, aFileInAnEightBitCodePageIsReadInTheOneItWasWrittenIn) {
  const struct {
    const char* file;
    const char* locale;
    const char* codePage;
    const char* payee;  // of the second line, in UTF-8
  } cases[] = {
      {"cyrillic-1251.csv", "en_US", "windows-1251", "Пятёрочка"},
      {"cyrillic-1251.csv", "de_DE", "windows-1251", "Пятёрочка"},
      {"cyrillic-1251.csv", "ru_RU", "windows-1251", "Пятёрочка"},
      {"lithuanian-1257.csv", "en_US", "windows-1257", "Rimi Žirmūnai"},
      {"lithuanian-1257.csv", "lt_LT", "windows-1257", "Rimi Žirmūnai"},
      {"latvian-1257.csv", "de_DE", "windows-1257", "Mēness aptieka"},
      {"polish-1250.csv", "en_US", "windows-1250", "Biedronka Łódź"},
      {"polish-1250.csv", "ru_RU", "windows-1250", "Biedronka Łódź"},
      {"german-1252.csv", "en_US", "cp1252", "Bäckerei Müller"},
      {"german-1252.csv", "ru_RU", "cp1252", "Bäckerei Müller"},
      // German letters stand at the same bytes in Windows-1250: the user's page is named.
      {"german-1252.csv", "pl_PL", "windows-1250", "Bäckerei Müller"},
      // Two letters beyond ASCII tell no page: the locale's is taken.
      {"few-letters-1250.csv", "pl_PL", "windows-1250", "Sklep Łąka"},
      {"few-letters-1250.csv", "cs_CZ", "windows-1250", "Sklep Łąka"},
      {"few-letters-1250.csv", "en_US", "cp1252", "Sklep \u00A3\u00B9ka"},
  };
  const QLocale before;
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.file) + " under " + c.locale);
    QLocale::setDefault(QLocale(QString::fromLatin1(c.locale)));
    const ImportFile file =
        readImportFile(QStringLiteral(CW_CODEPAGE_FIXTURES "/") + QString::fromLatin1(c.file));
    ASSERT_TRUE(file.ok);
    EXPECT_EQ(file.decoded.name, QString::fromLatin1(c.codePage));
    ASSERT_GE(file.lines.lines.size(), 2);
    EXPECT_EQ(file.lines.lines[1].split(u';').value(1), QString::fromUtf8(c.payee));
  }
  QLocale::setDefault(before);
}

// The page of the user's locale, where the detector is unsure.
TEST(ImportReadingTest, eachLocaleHasTheCodePageItsUsersFilesAreWrittenIn) {
  const struct {
    const char* locale;
    const char* codePage;
  } cases[] = {
      {"ru_RU", "windows-1251"}, {"uk_UA", "windows-1251"}, {"lt_LT", "windows-1257"},
      {"lv_LV", "windows-1257"}, {"et_EE", "windows-1257"}, {"pl_PL", "windows-1250"},
      {"cs_CZ", "windows-1250"}, {"hu_HU", "windows-1250"}, {"en_US", "windows-1252"},
      {"de_DE", "windows-1252"}, {"fr_FR", "windows-1252"}, {"C", "windows-1252"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Platform::localeCodePage(QLocale(QString::fromLatin1(c.locale))),
              QString::fromLatin1(c.codePage))
        << c.locale;
}

// A file to import is read only when it is a regular file: a pipe holds no import, and a link,
// a socket or a folder under the chosen name is refused, said so and left as it is.
TEST(ImportReadingTest, readsOnlyARegularFileAndNamesWhatElseWasChosen) {
  using TestPlant::Kind;
  const struct {
    Kind kind;
    const char* said;  // empty: read
  } cases[] = {
      {Kind::Regular, ""},
      {Kind::HardLink, ""},
      {Kind::SymbolicLink, "is a symbolic link"},
      {Kind::NamedPipe, "is a named pipe"},
      {Kind::Socket, "is a socket"},
      {Kind::Folder, "is a folder"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(TestPlant::nameOf(c.kind));
    QTemporaryDir dir;
    const QString real = dir.filePath("statement.qif");
    ASSERT_TRUE(TestPlant::plant(Kind::Regular, real, {}, "!Type:Bank\n"));
    const QString chosen = dir.filePath("chosen.qif");
    ASSERT_TRUE(TestPlant::plant(c.kind, chosen, real, "!Type:Bank\n"));
    const mode_t planted = TestPlant::typeAt(chosen);
    TestPlant::PipeWatch watch({chosen});
    const ImportFile file = readImportFile(chosen);
    watch.stop();
    EXPECT_FALSE(watch.held()) << "the import waited on the pipe";
    if (*c.said) {
      EXPECT_FALSE(file.ok);
      EXPECT_EQ(file.error, QStringLiteral("\u201Cchosen.qif\u201D ") + QLatin1String(c.said) +
                                QStringLiteral(", not a regular file, and was left as it is."));
    } else {
      ASSERT_TRUE(file.ok) << file.error.toStdString();
      EXPECT_EQ(file.lines.lines, QStringList{"!Type:Bank"});
    }
    EXPECT_EQ(TestPlant::typeAt(chosen), planted);
  }
}

}  // namespace
