// Raised where an index lies outside the entries it selects from.
#pragma once

#include "platform/services/RuntimeException.h"

namespace Platform {

class OutOfBoundsException : public RuntimeException {
 public:
  explicit OutOfBoundsException(const QString& message = QStringLiteral("Index out of bounds"))
      : RuntimeException(message) {}
};

}  // namespace Platform
