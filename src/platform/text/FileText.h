// A whole file's bytes as text, decoded once with one encoding for the file: a byte-order mark,
// else UTF-32 or UTF-16 by where the zero bytes fall, else ASCII, else strict UTF-8, else the
// 8-bit charset the file declares, else the 8-bit code page it was written in (guessCodePage).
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
  Declared,  // another 8-bit charset named by the file, decoded by that name
  CodePage,  // another 8-bit code page: the one guessed for the bytes, or the one chosen
};

struct FileText {
  QString text;
  FileEncoding encoding = FileEncoding::Ascii;
  bool byteOrderMark = false;
  // "ascii", "utf-8", "utf-16le", "utf-16be", "utf-32le", "utf-32be", "cp1252", "iso-8859-1",
  // or the declared or guessed name in lower case ("windows-1251").
  QString name;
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
// The code page of bytes that are neither ASCII nor UTF-8: the detector's, else the locale's;
// the locale's too where both read the bytes alike.
QString guessCodePage(QByteArrayView bytes, const QLocale& locale = QLocale());
// Whether an encoding name is one the decoder knows.
bool knownEncoding(QStringView name);

// declaredCharset is what the file's own header names ("1252", "ISO-8859-1", "UTF-8", empty
// for none). It chooses among 8-bit charsets only: bytes that are valid UTF-8 beyond ASCII
// read as UTF-8 whatever the header says (an 8-bit text of real words almost never is).
// Without a charset the file declares, with one of ASCII or UTF-8 that the bytes are not, or
// with one no decoder knows, its code page is guessed; a declared Windows-1252 is taken as
// said, and a bare Windows number ("1251") names that page.
FileText decodeFileText(QByteArrayView bytes, QStringView declaredCharset = {});
// The bytes in the encoding the user chose ("utf-8", "windows-1251", ...), a byte-order mark
// of that encoding dropped; an empty or unknown name decodes as decodeFileText does.
FileText decodeFileTextAs(QByteArrayView bytes, QStringView encoding);

}  // namespace Platform
