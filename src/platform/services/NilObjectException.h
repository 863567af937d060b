// Raised where an operation is given no object where it needs one.
#pragma once

#include "platform/services/RuntimeException.h"

namespace Platform {

class NilObjectException : public RuntimeException {
 public:
  explicit NilObjectException(const QString& message = QStringLiteral("Nil object"))
      : RuntimeException(message) {}
};

}  // namespace Platform
