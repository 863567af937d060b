// The user's secret store: one generic password per (service, account), kept by the desktop's
// Secret Service. Calls are synchronous for the caller; they wait in a local event loop that
// takes no user input. There is no fallback: without a secret service nothing is stored and
// the call raises KeychainException.
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

#include "platform/services/RuntimeException.h"

namespace Platform::Keychain {

// A secret-store failure (not a missing item). ErrorNumber is the store's error code.
class KeychainException : public RuntimeException {
 public:
  using RuntimeException::RuntimeException;
  QString TypeName() const override { return QStringLiteral("KeychainException"); }
  // True when the system offers no keychain backend at all.
  bool unavailable = false;
};

// The stored bytes, or nothing when no item has that service and account.
std::optional<QByteArray> FindGenericPassword(const QString& service, const QString& account);
// Creates the item or replaces its data.
void StoreGenericPassword(const QString& service, const QString& account,
                          const QByteArray& password);
// Removes the item; false when there was none.
bool DeleteGenericPassword(const QString& service, const QString& account);

}  // namespace Platform::Keychain
