// App's keychain operations: one password per (service, account) in the user's secret store.
// A missing item is no failure; a store failure (none available, access refused) raises
// Platform::Keychain::KeychainException to the caller, and nothing is kept anywhere else.
#include "platform/keychain/Keychain.h"

#include "app/App.h"

QString App::KeychainGetPassword(const QString& service, const QString& account) {
  const auto stored = Platform::Keychain::FindGenericPassword(service, account);
  return stored ? QString::fromUtf8(*stored) : QString();
}

void App::KeychainSetPassword(const QString& service, const QString& account,
                              const QString& password) {
  const auto stored = Platform::Keychain::FindGenericPassword(service, account);
  // The same password is not written again.
  if (stored && QString::fromUtf8(*stored) == password) return;
  Platform::Keychain::StoreGenericPassword(service, account, password.toUtf8());
}

void App::KeychainDeleteItem(const QString& service, const QString& account) {
  Platform::Keychain::DeleteGenericPassword(service, account);
}
