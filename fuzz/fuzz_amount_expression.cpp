// Fuzz target: the arithmetic of amount fields, with "." and "," as the decimal point.
#include <QString>
#include <cstdint>

#include "ui/controls/AmountExpression.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
  for (const QChar point : {QChar(u'.'), QChar(u',')}) {
    AmountExpression expression(point);
    if (expression.Evaluate(text)) (void)AmountNumbers::readNumber(expression.mResult, point);
  }
  return 0;
}
