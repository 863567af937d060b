// The user's secret store: one generic password per (service, account), kept by the desktop's
// Secret Service. Calls are synchronous for the caller; they wait in a local event loop that
// takes no user input. There is no fallback: without a secret service nothing is stored and
// the call raises KeychainException.
#pragma once

#include <QByteArray>
#include <QMap>
#include <QPair>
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

// Whether a text can be a service or account name. The store reads names as C strings, so a
// zero would cut the name to another item's; other control characters, line and paragraph
// separators and half a surrogate pair (kept as another character) make a name other than the
// one asked for, so none of them can be part of one either.
bool IsKeychainName(const QString& text);

// The stored bytes, or nothing when no item has that service and account. A service or account
// that is no keychain name has no item, and the store is not asked.
std::optional<QByteArray> FindGenericPassword(const QString& service, const QString& account);
// Creates the item or replaces its data. A service or account that is no keychain name raises
// KeychainException, and nothing is stored.
void StoreGenericPassword(const QString& service, const QString& account,
                          const QByteArray& password);
// Removes the item; false when there was none (always, for a name that is no keychain name).
bool DeleteGenericPassword(const QString& service, const QString& account);

// Where the items are kept: the desktop's Secret Service by default. Tests of windows that
// remember passwords put a MemoryBackend in its place.
class Backend {
 public:
  virtual ~Backend() = default;
  virtual std::optional<QByteArray> find(const QString& service, const QString& account) = 0;
  virtual void store(const QString& service, const QString& account, const QByteArray& data) = 0;
  virtual bool remove(const QString& service, const QString& account) = 0;
};
// Installs a backend (not owned); nullptr puts the Secret Service back.
void setBackend(Backend* backend);

// Items in memory for the length of a test, one per service and account; with `available`
// false every call raises as a system without a secret store does.
class MemoryBackend : public Backend {
 public:
  std::optional<QByteArray> find(const QString& service, const QString& account) override;
  void store(const QString& service, const QString& account, const QByteArray& data) override;
  bool remove(const QString& service, const QString& account) override;

  bool available = true;
  QMap<QPair<QString, QString>, QByteArray> items;
};

}  // namespace Platform::Keychain
