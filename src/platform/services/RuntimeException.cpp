// The runtime exception's message, type name and the call stack captured where it was made.
#include "platform/services/RuntimeException.h"

#include <cxxabi.h>
#include <execinfo.h>

#include <cstdlib>
#include <typeinfo>

namespace Platform {

// Skipping two frames leaves out captureStack and this constructor, so the stack starts at
// whatever called it.
RuntimeException::RuntimeException(const QString& message, qint64 errorNumber)
    : ErrorNumber(errorNumber), Stack(captureStack(2)) {
  setMessage(message);
}

// what() points into mWhat, so the text and its UTF-8 bytes are set together; a pointer taken from
// what() earlier no longer holds after this.
void RuntimeException::setMessage(const QString& message) {
  Message = message;
  mWhat = message.toUtf8();
}

// typeid looks at the object's dynamic type, so a derived exception reports its own name without
// an override.
QString RuntimeException::TypeName() const { return dottedTypeName(typeid(*this)); }

QString dottedTypeName(const std::type_info& type) {
  int status = 0;
  char* name = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  QString out = status == 0 && name ? QString::fromUtf8(name) : QString::fromUtf8(type.name());
  std::free(name);
  return out.replace(QStringLiteral("::"), QStringLiteral("."));
}

QStringList captureStack(int skip) {
  void* frames[64];
  const int n = backtrace(frames, 64);
  // One malloc'd block holds the array and its strings, so a single free releases it; null on
  // failure gives an empty list.
  char** symbols = backtrace_symbols(frames, n);
  QStringList out;
  for (int i = skip; i < n && symbols; ++i) {
    // "binary(mangled+0x12) [0x...]": keep the function, demangled.
    QString line = QString::fromUtf8(symbols[i]);
    const qsizetype open = line.indexOf(QLatin1Char('('));
    const qsizetype plus = line.indexOf(QLatin1Char('+'), open);
    // "binary(+0x12)" has no name between the bracket and the plus, so such a line is kept whole.
    if (open >= 0 && plus > open + 1) {
      const QByteArray mangled = line.mid(open + 1, plus - open - 1).toUtf8();
      int status = 0;
      char* d = abi::__cxa_demangle(mangled.constData(), nullptr, nullptr, &status);
      if (status == 0 && d)
        line = QString::fromUtf8(d);
      else
        line = QString::fromUtf8(mangled);
      std::free(d);
    }
    out.append(line);
  }
  std::free(symbols);
  return out;
}

}  // namespace Platform
