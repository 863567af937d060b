// Raised by every safe wrapper after the failure has been shown; callers catch it to roll back.
#pragma once

#include "platform/services/RuntimeException.h"

namespace Platform {
class SQLiteDatabase;
}

namespace Data {

class CWDatabaseException : public Platform::RuntimeException {
 public:
  // ErrorNumber and Message come from the database's error state; a non-empty SQL text is
  // added on a line of its own.
  CWDatabaseException(const Platform::SQLiteDatabase& db, const QString& sql);
};

}  // namespace Data
