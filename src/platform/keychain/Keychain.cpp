#include "platform/keychain/Keychain.h"

#include <qt6keychain/keychain.h>

#include <QEventLoop>

namespace Platform::Keychain {

namespace {

// Runs a job to its end in a local loop without user input; answers its error code.
QKeychain::Error runJob(QKeychain::Job& job, QString* errorText) {
  job.setAutoDelete(false);
  // A store that is not the secret service would keep the secret in a clear-text file.
  job.setInsecureFallback(false);
  QEventLoop loop;
  bool done = false;
  QObject::connect(&job, &QKeychain::Job::finished, &loop, [&] {
    done = true;
    loop.quit();
  });
  job.start();
  if (!done) loop.exec(QEventLoop::ExcludeUserInputEvents);
  if (errorText) *errorText = job.errorString();
  return job.error();
}

[[noreturn]] void throwKeychainError(QKeychain::Error error, const QString& detail) {
  const bool unavailable =
      error == QKeychain::NoBackendAvailable || error == QKeychain::NotImplemented;
  QString message = QStringLiteral(
      "The keychain (secret service) could not be used, so no password is remembered.");
  if (!detail.isEmpty()) message += QLatin1Char(' ') + detail;
  KeychainException e(message, error);
  e.unavailable = unavailable;
  throw e;
}

}  // namespace

std::optional<QByteArray> FindGenericPassword(const QString& service, const QString& account) {
  QKeychain::ReadPasswordJob job(service);
  job.setKey(account);
  QString detail;
  const QKeychain::Error error = runJob(job, &detail);
  if (error == QKeychain::EntryNotFound) return std::nullopt;
  if (error != QKeychain::NoError) throwKeychainError(error, detail);
  return job.binaryData();
}

void StoreGenericPassword(const QString& service, const QString& account,
                          const QByteArray& password) {
  QKeychain::WritePasswordJob job(service);
  job.setKey(account);
  job.setBinaryData(password);
  QString detail;
  const QKeychain::Error error = runJob(job, &detail);
  if (error != QKeychain::NoError) throwKeychainError(error, detail);
}

bool DeleteGenericPassword(const QString& service, const QString& account) {
  QKeychain::DeletePasswordJob job(service);
  job.setKey(account);
  QString detail;
  const QKeychain::Error error = runJob(job, &detail);
  if (error == QKeychain::EntryNotFound) return false;
  if (error != QKeychain::NoError) throwKeychainError(error, detail);
  return true;
}

}  // namespace Platform::Keychain
