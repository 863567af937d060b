// A whole file's bytes as text, decoded once with one encoding for the file: a byte-order mark,
// else UTF-32 or UTF-16 by where the zero bytes fall, else ASCII, else strict UTF-8, else the
// 8-bit charset the file declares, else the page it was written in (guessPage). The pages are
// read by Qt's named decoders (ICU), Windows-1252 by its own table.
#pragma once

#include <QByteArrayView>
#include <QLocale>
#include <QString>
#include <QStringView>

namespace Platform {

enum class FileEncoding {
  Ascii,
  Utf8,
  Utf16LE,
  Utf16BE,
  Utf32LE,
  Utf32BE,
  Windows1252,
  Latin1,
  Declared,   // another 8-bit charset named by the file, decoded by that name
  CodePage,   // another 8-bit code page: the one guessed for the bytes, or the one chosen
  MultiByte,  // an East Asian page of one or two bytes a character, guessed or chosen
};

struct FileText {
  QString text;
  FileEncoding encoding = FileEncoding::Ascii;
  bool byteOrderMark = false;
  // "ascii", "utf-8", "utf-16le", "utf-16be", "utf-32le", "utf-32be", "cp1252", "iso-8859-1",
  // or the declared or guessed name in lower case ("windows-1251").
  QString name;
  // False where the page was taken without the bytes telling it: too few letters beyond ASCII
  // for the detector, which then weighs the readings of the user's page and Windows-1252.
  bool pageSure = true;
};

// Well-formed UTF-8: shortest forms, no code point above U+10FFFF, no sequence cut short;
// surrogate code points (ED A0-BF ..) only when allowSurrogates.
bool isUtf8(QByteArrayView bytes, bool allowSurrogates = false);
QString decodeWindows1252(QByteArrayView bytes);

// The 8-bit code page of the user's locale, taken where the detector is unsure:
// "windows-1251" under Russian and Ukrainian, "windows-1257" under Lithuanian, Latvian and
// Estonian, "windows-1250" under Polish, Czech and Hungarian, else "windows-1252".
QString localeCodePage(const QLocale& locale);
// The 8-bit code page a charset detector finds the bytes written in, named as the Windows code
// page whose letters its ISO set's are ("windows-1257" for ISO-8859-13); empty when it is
// unsure or names no 8-bit code page.
QString detectedCodePage(QByteArrayView bytes);
// The page of bytes that are neither ASCII nor UTF-8: the detector's (an 8-bit page, or an East
// Asian one of one or two bytes a character), the locale's too where both read the bytes
// alike. Where the detector cannot tell, the locale's, or Windows-1252 where the locale's
// reading makes no words of the letters that Windows-1252 does (each word of one script, its
// Latin letters of one alphabet), and the guess is not sure.
struct PageGuess {
  QString name;
  bool sure = true;
};
PageGuess guessPage(QByteArrayView bytes, const QLocale& locale = QLocale());
QString guessCodePage(QByteArrayView bytes, const QLocale& locale = QLocale());
// Whether an encoding name is one the decoder knows.
bool knownEncoding(QStringView name);
// Whether it names a page of one character a byte with ASCII at ASCII's bytes.
bool eightBitPage(QStringView name);

// declaredCharset is what the file's own header names ("1252", "ISO-8859-1", "UTF-8", empty
// for none). It chooses among 8-bit charsets only: bytes that are valid UTF-8 beyond ASCII
// read as UTF-8 whatever the header says (an 8-bit text of real words almost never is), and
// UTF-16 and UTF-32 are told by their marks and zero bytes. Without a charset the file
// declares, or with one that is no 8-bit page (ASCII or a UTF form the bytes are not, UTF-7,
// a multi-byte page, one no decoder knows), its page is guessed; a declared Windows-1252 is
// taken as said, and a bare Windows number ("1251") names that page.
FileText decodeFileText(QByteArrayView bytes, QStringView declaredCharset = {});
// The bytes in the encoding the user chose ("utf-8", "utf-16le", "windows-1251", "shift_jis",
// ...), a byte-order mark of that encoding dropped; an empty name or one of no page decodes
// as decodeFileText does.
FileText decodeFileTextAs(QByteArrayView bytes, QStringView encoding);

// How an encoding's name reads to the user: "Windows-1251 (Cyrillic)", "Shift_JIS (Japanese)",
// "UTF-8", …; a name without a caption of its own in capitals.
QString encodingCaption(QStringView name);

}  // namespace Platform
