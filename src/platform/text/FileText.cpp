#include "platform/text/FileText.h"

#include <uchardet/uchardet.h>

#include <QCoreApplication>
#include <QSet>
#include <QStringDecoder>
#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <type_traits>

namespace Platform {

namespace {

using u8 = unsigned char;

bool inRange(u8 b, u8 low, u8 high) { return b >= low && b <= high; }

bool startsWith(QByteArrayView bytes, std::initializer_list<u8> prefix) {
  if (bytes.size() < qsizetype(prefix.size())) return false;
  qsizetype i = 0;
  for (u8 b : prefix)
    if (u8(bytes[i++]) != b) return false;
  return true;
}

bool isAscii(QByteArrayView bytes) {
  // Eight bytes at a time: a statement of megabytes is read twice on its way in.
  const char* p = bytes.data();
  const qsizetype n = bytes.size();
  qsizetype i = 0;
  for (; i + 8 <= n; i += 8) {
    quint64 word;
    std::memcpy(&word, p + i, 8);
    if (word & 0x8080808080808080ULL) return false;
  }
  for (; i < n; ++i)
    if (u8(p[i]) > 0x7F) return false;
  return true;
}

QString decodeWith(QStringConverter::Encoding encoding, QByteArrayView bytes) {
  QStringDecoder decoder(encoding, QStringConverter::Flag::Stateless);
  return decoder.decode(bytes);
}

// Zero bytes at one position of each code unit and (almost) never at the others: text of a
// wide encoding, most of whose characters have a zero high part.
FileEncoding wideByZeros(QByteArrayView bytes, bool& found) {
  found = false;
  const qsizetype n = bytes.size();
  if (n < 2) return FileEncoding::Ascii;
  // Most files hold no zero byte at all: one fast search tells.
  if (!std::memchr(bytes.data(), 0, size_t(n))) return FileEncoding::Ascii;
  std::array<qsizetype, 4> zeros{};
  for (qsizetype i = 0; i < n; ++i)
    if (bytes[i] == 0) ++zeros[size_t(i % 4)];
  const qsizetype total = zeros[0] + zeros[1] + zeros[2] + zeros[3];
  if (total == 0) return FileEncoding::Ascii;
  const qsizetype units4 = n / 4;
  if (n % 4 == 0 && units4 > 0) {
    // The top byte of every UTF-32 unit is zero, and so is the next one for text below U+10000.
    if (zeros[3] == units4 && zeros[2] * 2 > units4 && zeros[0] * 2 < units4) {
      found = true;
      return FileEncoding::Utf32LE;
    }
    if (zeros[0] == units4 && zeros[1] * 2 > units4 && zeros[3] * 2 < units4) {
      found = true;
      return FileEncoding::Utf32BE;
    }
  }
  const qsizetype even = zeros[0] + zeros[2], odd = zeros[1] + zeros[3];
  const qsizetype units2 = n / 2;
  if (even > 4 * odd && even * 8 >= units2) {
    found = true;
    return FileEncoding::Utf16BE;
  }
  if (odd > 4 * even && odd * 8 >= units2) {
    found = true;
    return FileEncoding::Utf16LE;
  }
  return FileEncoding::Ascii;
}

QString charsetKey(QStringView declared) {
  QString key = declared.trimmed().toString().toUpper();
  key.remove(u'-');
  key.remove(u'_');
  key.remove(u' ');
  return key;
}

// The lines that hold a byte above ASCII, up to a cap: what tells a code page, without a pass of
// the detector over a statement of megabytes of digits.
QByteArray linesBeyondAscii(QByteArrayView bytes) {
  constexpr qsizetype kCap = 256 * 1024;
  QByteArray out;
  const char* p = bytes.data();
  const qsizetype n = bytes.size();
  qsizetype start = 0;
  bool high = false;
  for (qsizetype i = 0; i <= n && out.size() < kCap; ++i) {
    if (i == n || p[i] == '\n') {
      if (high) out.append(p + start, std::min(i - start, kCap - out.size())).append('\n');
      start = i + 1;
      high = false;
    } else if (u8(p[i]) > 0x7F) {
      high = true;
    }
  }
  return out;
}

enum class PageKind { None, EightBit, MultiByte };

// What a page does with the bytes: one character a byte, or one or two, with ASCII at ASCII's
// bytes either way. A page that puts other characters there (EBCDIC), opens a sequence at one
// (UTF-7's "+", the escapes of ISO-2022 and HZ) or is a UTF form the zero bytes or the strict
// UTF-8 check did not find would make of a file's ASCII markup what its bytes do not hold.
PageKind pageKind(QStringView name) {
  const QString n = name.toString().toLower();
  if (n.isEmpty() || n.startsWith(u"utf") || n.startsWith(u"iso-2022") || n.startsWith(u"hz") ||
      n.startsWith(u"cesu") || n.startsWith(u"scsu") || n.startsWith(u"bocu"))
    return PageKind::None;
  const QByteArray latin = n.toLatin1();
  QStringDecoder decoder(latin.constData(), QStringConverter::Flag::Stateless);
  if (!decoder.isValid()) return PageKind::None;
  // "\\" and "~" are left out: some Japanese tables put the yen sign and an overline there.
  static const QByteArray kAscii(
      "\t\r\n !\"#$%&'()*+,-./0123456789:;<=>?@ABCXYZ[]^_`abcxyz{|}+ADw-");
  if (QString(decoder.decode(kAscii)) != QLatin1String(kAscii)) return PageKind::None;
  QByteArray high(128, '\0');
  for (int i = 0; i < 128; ++i) high[i] = char(0x80 + i);
  QStringDecoder highDecoder(latin.constData(), QStringConverter::Flag::Stateless);
  const QString read = highDecoder.decode(high);
  // A page of one character a byte leaves a few bytes unassigned at most.
  if (read.size() == 128 && read.count(QChar(QChar::ReplacementCharacter)) <= 16)
    return PageKind::EightBit;
  return read.size() < 128 ? PageKind::MultiByte : PageKind::None;
}

// A detector's name of a page as the decoder's name of the page a bank writes with those
// letters; empty for a name that is no page of ASCII and one or two bytes a character.
QString pageOfDetected(const QByteArray& detected) {
  const QString name = QString::fromLatin1(detected).toLower();
  // Each Windows page holds its ISO set's letters at the same bytes, or is what a bank on
  // Windows writes where the detector names the ISO set (ISO-8859-2 for Windows-1250).
  if (name == u"iso-8859-1") return QStringLiteral("windows-1252");
  if (name == u"iso-8859-2") return QStringLiteral("windows-1250");
  if (name == u"iso-8859-13") return QStringLiteral("windows-1257");
  if (name == u"iso-8859-9") return QStringLiteral("windows-1254");
  // The detector names the Windows superset of EUC-KR by its own word.
  if (name == u"uhc") return QStringLiteral("cp949");
  return pageKind(name) == PageKind::None ? QString() : name;
}

// The bytes in a single-byte code page by its name.
QString decodeNamed(QStringView name, QByteArrayView bytes) {
  if (name == u"windows-1252") return decodeWindows1252(bytes);
  QStringDecoder decoder(name.toString().toLatin1().constData(), QStringConverter::Flag::Stateless);
  return decoder.isValid() ? decoder.decode(bytes) : decodeWindows1252(bytes);
}

}  // namespace

bool knownEncoding(QStringView name) {
  if (name.isEmpty()) return false;
  return QStringDecoder(name.toString().toLatin1().constData()).isValid();
}

bool eightBitPage(QStringView name) {
  const QString n = name.toString().toLower();
  return n == u"windows-1252" || n == u"cp1252" || pageKind(n) == PageKind::EightBit;
}

QString localeCodePage(const QLocale& locale) {
  switch (locale.language()) {
    case QLocale::Russian:
    case QLocale::Ukrainian:
      return QStringLiteral("windows-1251");
    case QLocale::Lithuanian:
    case QLocale::Latvian:
    case QLocale::Estonian:
      return QStringLiteral("windows-1257");
    case QLocale::Polish:
    case QLocale::Czech:
    case QLocale::Hungarian:
      return QStringLiteral("windows-1250");
    default:
      return QStringLiteral("windows-1252");
  }
}

namespace {

// Below this many bytes beyond ASCII a detector's answer is a guess of its own: a payee's one
// accented letter reads alike in most code pages, and the user's is taken.
constexpr qsizetype kFewestToTell = 4;

QString detectIn(const QByteArray& lines) {
  qsizetype high = 0;
  for (const char c : lines)
    if (u8(c) > 0x7F && ++high >= kFewestToTell) break;
  if (high < kFewestToTell) return {};
  const std::unique_ptr<std::remove_pointer_t<uchardet_t>, void (*)(uchardet_t)> detector(
      uchardet_new(), uchardet_delete);
  if (!detector) return {};
  if (uchardet_handle_data(detector.get(), lines.constData(), size_t(lines.size())) != 0) return {};
  uchardet_data_end(detector.get());
  const char* name = uchardet_get_charset(detector.get());
  return name ? pageOfDetected(QByteArray(name)) : QString();
}

// The non-ASCII letters of the languages the 8-bit Latin pages are written in: a reading whose
// letters no one of them holds together mixes two pages' letters.
bool oneAlphabet(const QSet<char16_t>& letters) {
  if (letters.isEmpty()) return true;
  static const char16_t* const kAlphabets[] = {
      u"àâæçéèêëîïôœùûüÿ",  u"äöüß",        u"áéíñóúü",   u"àáâãçéêíóôõú",
      u"àèéìíîòóùú",        u"áéëïóöü",     u"æøåé",      u"åäöé",
      u"áðéíóúýþæö",        u"àçèéíïòóúü",  u"ąćęłńóśźż", u"áčďéěíňóřšťúůýž",
      u"áäčďéíĺľňóôŕšťúýž", u"áéíóöőúüű",   u"čćđšž",     u"ăâîșțşţ",
      u"ąčęėįšųūž",         u"āčēģīķļņšūž", u"äõöüšž",    u"çğıöşü",
  };
  for (const char16_t* alphabet : kAlphabets) {
    const QStringView a(alphabet);
    if (std::all_of(letters.begin(), letters.end(),
                    [a](char16_t c) { return a.contains(QChar(c)); }))
      return true;
  }
  return false;
}

// How far a reading is from words: the words (runs between blanks and ASCII punctuation) that
// hold a character beyond ASCII and mix scripts, hold a sign among their letters ("£¹ka") or
// glue such a letter to a digit; and whether its Latin letters beyond ASCII are one alphabet's.
struct WordFit {
  qsizetype broken = 0;
  bool alphabet = true;
  bool operator<(const WordFit& other) const {
    // Better: fewer broken words, then letters of one alphabet.
    return broken != other.broken ? broken > other.broken : !alphabet && other.alphabet;
  }
};

WordFit wordFit(QStringView text) {
  WordFit fit;
  QSet<char16_t> latin;
  const auto separates = [](QChar c) { return c.unicode() < 0x80 && !c.isLetterOrNumber(); };
  qsizetype i = 0;
  const qsizetype n = text.size();
  while (i < n) {
    if (separates(text[i])) {
      ++i;
      continue;
    }
    qsizetype e = i;
    bool beyond = false, sign = false, letter = false, digitBeside = false;
    QChar::Script script = QChar::Script_Unknown;
    bool mixed = false;
    for (; e < n && !separates(text[e]); ++e) {
      const QChar c = text[e];
      if (c.isLetter()) {
        letter = true;
        const QChar::Script s = c.script();
        if (s != QChar::Script_Common && s != QChar::Script_Inherited) {
          if (script == QChar::Script_Unknown) script = s;
          else if (s != script) mixed = true;
        }
      }
      if (c.unicode() < 0x80) continue;
      beyond = true;
      if (c.isMark()) continue;
      if (!c.isLetter()) {
        sign = true;
        continue;
      }
      if ((e > i && text[e - 1].isDigit()) || (e + 1 < n && text[e + 1].isDigit()))
        digitBeside = true;
      if (c.script() == QChar::Script_Latin) latin.insert(c.toLower().unicode());
    }
    if (beyond && (mixed || (sign && letter) || digitBeside)) ++fit.broken;
    i = e;
  }
  fit.alphabet = oneAlphabet(latin);
  return fit;
}

}  // namespace

QString detectedCodePage(QByteArrayView bytes) { return detectIn(linesBeyondAscii(bytes)); }

PageGuess guessPage(QByteArrayView bytes, const QLocale& locale) {
  const QString own = localeCodePage(locale);
  const QByteArray lines = linesBeyondAscii(bytes);
  const QString detected = detectIn(lines);
  if (!detected.isEmpty()) {
    // Code pages that share the file's letters read it alike: the user's own is named then.
    if (detected == own || decodeNamed(detected, lines) == decodeNamed(own, lines))
      return {own, true};
    return {detected, true};
  }
  // Too few letters to tell: the user's page, unless Windows-1252 makes words of what it
  // makes none of.
  const QString western = QStringLiteral("windows-1252");
  if (own == western) return {own, false};
  const QString ownText = decodeNamed(own, lines), westernText = decodeWindows1252(lines);
  if (ownText == westernText) return {own, false};
  return {wordFit(ownText) < wordFit(westernText) ? western : own, false};
}

QString guessCodePage(QByteArrayView bytes, const QLocale& locale) {
  return guessPage(bytes, locale).name;
}

bool isUtf8(QByteArrayView bytes, bool allowSurrogates) {
  const auto* p = reinterpret_cast<const u8*>(bytes.data());
  const qsizetype n = bytes.size();
  qsizetype i = 0;
  while (i < n) {
    const u8 lead = p[i];
    if (lead <= 0x7F) {
      ++i;
      continue;
    }
    qsizetype follow = 0;
    u8 firstLow = 0x80, firstHigh = 0xBF;
    if (inRange(lead, 0xC2, 0xDF)) {
      follow = 1;
    } else if (lead == 0xE0) {
      follow = 2;
      firstLow = 0xA0;
    } else if (lead == 0xED) {
      follow = 2;
      if (!allowSurrogates) firstHigh = 0x9F;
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
    if (i + follow >= n) return false;
    for (qsizetype k = 1; k <= follow; ++k) {
      const u8 b = p[i + k];
      if (!(k == 1 ? inRange(b, firstLow, firstHigh) : inRange(b, 0x80, 0xBF))) return false;
    }
    i += follow + 1;
  }
  return true;
}

QString decodeWindows1252(QByteArrayView bytes) {
  // 80-9F differ from Latin-1; the five unassigned positions keep their Latin-1 value.
  static const char16_t kHigh[32] = {
      0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
      0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
      0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
  QString out(bytes.size(), Qt::Uninitialized);
  QChar* d = out.data();
  for (char c : bytes) {
    const u8 b = u8(c);
    *d++ = QChar(b >= 0x80 && b <= 0x9F ? kHigh[b - 0x80] : char16_t(b));
  }
  return out;
}

FileText decodeFileText(QByteArrayView bytes, QStringView declaredCharset) {
  FileText out;
  auto take = [&](FileEncoding e, const char* name, qsizetype skip,
                  QStringConverter::Encoding codec) {
    out.encoding = e;
    out.name = QString::fromLatin1(name);
    out.byteOrderMark = skip > 0;
    out.text = decodeWith(codec, bytes.sliced(skip));
    return out;
  };
  if (startsWith(bytes, {0x00, 0x00, 0xFE, 0xFF}))
    return take(FileEncoding::Utf32BE, "utf-32be", 4, QStringConverter::Utf32BE);
  if (startsWith(bytes, {0xFF, 0xFE, 0x00, 0x00}))
    return take(FileEncoding::Utf32LE, "utf-32le", 4, QStringConverter::Utf32LE);
  if (startsWith(bytes, {0xEF, 0xBB, 0xBF}))
    return take(FileEncoding::Utf8, "utf-8", 3, QStringConverter::Utf8);
  if (startsWith(bytes, {0xFE, 0xFF}))
    return take(FileEncoding::Utf16BE, "utf-16be", 2, QStringConverter::Utf16BE);
  if (startsWith(bytes, {0xFF, 0xFE}))
    return take(FileEncoding::Utf16LE, "utf-16le", 2, QStringConverter::Utf16LE);

  bool wide = false;
  switch (wideByZeros(bytes, wide)) {
    case FileEncoding::Utf32LE:
      return take(FileEncoding::Utf32LE, "utf-32le", 0, QStringConverter::Utf32LE);
    case FileEncoding::Utf32BE:
      return take(FileEncoding::Utf32BE, "utf-32be", 0, QStringConverter::Utf32BE);
    case FileEncoding::Utf16LE:
      return take(FileEncoding::Utf16LE, "utf-16le", 0, QStringConverter::Utf16LE);
    case FileEncoding::Utf16BE:
      return take(FileEncoding::Utf16BE, "utf-16be", 0, QStringConverter::Utf16BE);
    default:
      break;
  }
  if (isAscii(bytes)) return take(FileEncoding::Ascii, "ascii", 0, QStringConverter::Latin1);
  if (isUtf8(bytes)) return take(FileEncoding::Utf8, "utf-8", 0, QStringConverter::Utf8);

  const QString key = charsetKey(declaredCharset);
  if (key == u"88591" || key == u"ISO88591" || key == u"LATIN1" || key == u"ISO885911987")
    return take(FileEncoding::Latin1, "iso-8859-1", 0, QStringConverter::Latin1);
  const bool windows1252 = key == u"1252" || key == u"WINDOWS1252" || key == u"CP1252";
  if (!key.isEmpty() && !windows1252) {
    QString name = declaredCharset.trimmed().toString();
    // An OFX header names a Windows code page by its number alone ("1251").
    if (name.size() == 4 && name.startsWith(u"125") && name[3].isDigit())
      name = QStringLiteral("windows-") + name;
    // Only an 8-bit page is taken as said: any other name (none, ASCII or a UTF form the
    // bytes are not, UTF-7, a multi-byte page, one no decoder knows) leaves it to the guess.
    if (pageKind(name) == PageKind::EightBit) {
      out.encoding = FileEncoding::Declared;
      out.name = name.toLower();
      out.text = decodeNamed(out.name, bytes);
      return out;
    }
  }
  if (!windows1252) {
    const PageGuess guessed = guessPage(bytes);
    out.pageSure = guessed.sure;
    if (guessed.name != u"windows-1252") {
      out.encoding = pageKind(guessed.name) == PageKind::MultiByte ? FileEncoding::MultiByte
                                                                   : FileEncoding::CodePage;
      out.name = guessed.name;
      out.text = decodeNamed(guessed.name, bytes);
      return out;
    }
  }
  out.encoding = FileEncoding::Windows1252;
  out.name = QStringLiteral("cp1252");
  out.text = decodeWindows1252(bytes);
  return out;
}

FileText decodeFileTextAs(QByteArrayView bytes, QStringView encoding) {
  const QString name = encoding.trimmed().toString().toLower();
  FileText out;
  out.name = name;
  QByteArrayView body = bytes;
  const auto dropMark = [&](std::initializer_list<u8> mark) {
    out.byteOrderMark = startsWith(bytes, mark);
    if (out.byteOrderMark) body = bytes.sliced(qsizetype(mark.size()));
  };
  if (name == u"utf-8") {
    out.encoding = FileEncoding::Utf8;
    dropMark({0xEF, 0xBB, 0xBF});
    out.text = decodeWith(QStringConverter::Utf8, body);
    return out;
  }
  if (name == u"utf-16le" || name == u"utf-16be") {
    const bool little = name == u"utf-16le";
    out.encoding = little ? FileEncoding::Utf16LE : FileEncoding::Utf16BE;
    if (little) dropMark({0xFF, 0xFE});
    else dropMark({0xFE, 0xFF});
    out.text = decodeWith(little ? QStringConverter::Utf16LE : QStringConverter::Utf16BE, body);
    return out;
  }
  const PageKind kind = eightBitPage(name) ? PageKind::EightBit : pageKind(name);
  if (kind == PageKind::None) return decodeFileText(bytes);
  out.encoding = name == u"windows-1252"       ? FileEncoding::Windows1252
                 : kind == PageKind::MultiByte ? FileEncoding::MultiByte
                                               : FileEncoding::CodePage;
  if (out.encoding == FileEncoding::Windows1252) out.name = QStringLiteral("cp1252");
  out.text = decodeNamed(name, body);
  return out;
}

QString encodingCaption(QStringView name) {
  const auto tr = [](const char* text) { return QCoreApplication::translate("Encoding", text); };
  const QString n = name.toString().toLower();
  if (n == u"ascii") return QStringLiteral("ASCII");
  if (n == u"cp1252") return encodingCaption(u"windows-1252");
  static const struct {
    const char16_t* name;
    const char16_t* shown;
    const char* script;
  } kCaptions[] = {
      {u"windows-1250", u"Windows-1250", "Central European"},
      {u"windows-1251", u"Windows-1251", "Cyrillic"},
      {u"windows-1252", u"Windows-1252", "Western European"},
      {u"windows-1257", u"Windows-1257", "Baltic"},
      {u"shift_jis", u"Shift_JIS", "Japanese"},
      {u"euc-jp", u"EUC-JP", "Japanese"},
      {u"gb18030", u"GB18030", "Chinese"},
      {u"big5", u"Big5", "Traditional Chinese"},
      {u"euc-kr", u"EUC-KR", "Korean"},
      {u"cp949", u"CP949", "Korean"},
      {u"koi8-r", u"KOI8-R", "Cyrillic"},
      {u"koi8-u", u"KOI8-U", "Ukrainian"},
      {u"iso-8859-1", u"ISO-8859-1", "Western European"},
      {u"iso-8859-2", u"ISO-8859-2", "Central European"},
      {u"iso-8859-5", u"ISO-8859-5", "Cyrillic"},
      {u"iso-8859-7", u"ISO-8859-7", "Greek"},
      {u"iso-8859-9", u"ISO-8859-9", "Turkish"},
      {u"iso-8859-13", u"ISO-8859-13", "Baltic"},
      {u"iso-8859-15", u"ISO-8859-15", "Western European"},
      {u"utf-16le", u"UTF-16LE", nullptr},
      {u"utf-16be", u"UTF-16BE", nullptr},
      {u"utf-8", u"UTF-8", nullptr},
  };
  for (const auto& c : kCaptions) {
    if (n != QStringView(c.name)) continue;
    const QString shown = QString::fromUtf16(c.shown);
    return c.script ? QStringLiteral("%1 (%2)").arg(shown, tr(c.script)) : shown;
  }
  if (n.startsWith(u"windows-")) return u'W' + n.mid(1);
  return n.toUpper();
}

}  // namespace Platform
