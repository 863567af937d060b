// A whole file's bytes as text, decoded once with one encoding for the file: a byte-order mark,
// else UTF-32 or UTF-16 by where the zero bytes fall, else ASCII, else strict UTF-8, else the
// 8-bit charset the file declares, else Windows-1252.
#pragma once

#include <QByteArrayView>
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
};

struct FileText {
  QString text;
  FileEncoding encoding = FileEncoding::Ascii;
  bool byteOrderMark = false;
  // "ascii", "utf-8", "utf-16le", "utf-16be", "utf-32le", "utf-32be", "cp1252", "iso-8859-1",
  // or the declared name in lower case.
  QString name;
};

// Well-formed UTF-8: shortest forms, no code point above U+10FFFF, no sequence cut short;
// surrogate code points (ED A0-BF ..) only when allowSurrogates.
bool isUtf8(QByteArrayView bytes, bool allowSurrogates = false);
QString decodeWindows1252(QByteArrayView bytes);

// declaredCharset is what the file's own header names ("1252", "ISO-8859-1", "UTF-8", empty
// for none). It chooses among 8-bit charsets only: bytes that are valid UTF-8 beyond ASCII
// read as UTF-8 whatever the header says (an 8-bit text of real words almost never is), and a
// declared UTF-8 that the bytes are not falls back to Windows-1252.
FileText decodeFileText(QByteArrayView bytes, QStringView declaredCharset = {});

}  // namespace Platform
