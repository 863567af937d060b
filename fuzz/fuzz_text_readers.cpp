// Fuzz target: the text, number and date readers of the core: leading numbers and integers,
// Booleans, colours, case-blind comparison, and dates built from parts with the calendar's
// carry (parts taken from the bytes, near the integer limits included).
#include <QString>
#include <cstdint>
#include <cstring>

#include "core/text/CaseBlind.h"
#include "core/text/Dates.h"
#include "core/text/ValueText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
  (void)Text::leadingNumber(text);
  (void)Text::leadingInteger(text);
  (void)Text::Val(text);
  (void)Text::ValInteger(text);
  (void)Text::readBool(text);
  (void)Text::colorFromText(text);
  const qsizetype half = text.size() / 2;
  (void)Text::compare(QStringView(text).left(half), QStringView(text).mid(half));
  (void)Text::indexOf(text, QStringView(text).mid(half));
  (void)Text::replaceAll(text, text.left(2), text.mid(half));
  if (size >= 24) {
    qint64 parts[3];
    std::memcpy(parts, data, sizeof parts);
    const QDate date = Dates::make(parts[0], parts[1], parts[2]);
    (void)Dates::withYear(date, parts[2]);
    (void)Dates::withMonth(QDate(2024, 1, 31), parts[1]);
    (void)Dates::withDay(QDate(2024, 2, 29), parts[0]);
  }
  return 0;
}
