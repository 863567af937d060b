// The secret store over QtKeychain, each job run to its end in a local event loop.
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

// The desktop's Secret Service: QtKeychain keeps one item per service and account.
class SecretServiceBackend : public Backend {
 public:
  std::optional<QByteArray> find(const QString& service, const QString& account) override;
  void store(const QString& service, const QString& account, const QByteArray& data) override;
  bool remove(const QString& service, const QString& account) override;
};

Backend* gBackend = nullptr;

Backend& backend() {
  static SecretServiceBackend secretService;
  return gBackend ? *gBackend : secretService;
}

std::optional<QByteArray> SecretServiceBackend::find(const QString& service,
                                                     const QString& account) {
  QKeychain::ReadPasswordJob job(service);
  job.setKey(account);
  QString detail;
  const QKeychain::Error error = runJob(job, &detail);
  if (error == QKeychain::EntryNotFound) return std::nullopt;
  if (error != QKeychain::NoError) throwKeychainError(error, detail);
  return job.binaryData();
}

void SecretServiceBackend::store(const QString& service, const QString& account,
                                 const QByteArray& password) {
  QKeychain::WritePasswordJob job(service);
  job.setKey(account);
  job.setBinaryData(password);
  QString detail;
  const QKeychain::Error error = runJob(job, &detail);
  if (error != QKeychain::NoError) throwKeychainError(error, detail);
}

bool SecretServiceBackend::remove(const QString& service, const QString& account) {
  // The Secret Service reports no error for a missing item: look first.
  if (!find(service, account)) return false;
  QKeychain::DeletePasswordJob job(service);
  job.setKey(account);
  QString detail;
  const QKeychain::Error error = runJob(job, &detail);
  if (error == QKeychain::EntryNotFound) return false;
  if (error != QKeychain::NoError) throwKeychainError(error, detail);
  return true;
}

}  // namespace

void setBackend(Backend* b) { gBackend = b; }

bool IsKeychainName(const QString& text) {
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
      ++i;
      continue;
    }
    if (c.isSurrogate()) return false;
    switch (c.category()) {
      case QChar::Other_Control:
      case QChar::Separator_Line:
      case QChar::Separator_Paragraph:
        return false;
      default:
        break;
    }
  }
  return true;
}

namespace {

bool areKeychainNames(const QString& service, const QString& account) {
  return IsKeychainName(service) && IsKeychainName(account);
}

}  // namespace

std::optional<QByteArray> FindGenericPassword(const QString& service, const QString& account) {
  if (!areKeychainNames(service, account)) return std::nullopt;
  return backend().find(service, account);
}

void StoreGenericPassword(const QString& service, const QString& account,
                          const QByteArray& password) {
  if (!areKeychainNames(service, account))
    throw KeychainException(QStringLiteral("The password is not remembered: the name it would be "
                                           "kept under holds a control character."));
  backend().store(service, account, password);
}

bool DeleteGenericPassword(const QString& service, const QString& account) {
  if (!areKeychainNames(service, account)) return false;
  return backend().remove(service, account);
}

std::optional<QByteArray> MemoryBackend::find(const QString& service, const QString& account) {
  if (!available) throwKeychainError(QKeychain::NoBackendAvailable, {});
  const auto it = items.constFind({service, account});
  if (it == items.constEnd()) return std::nullopt;
  return *it;
}

void MemoryBackend::store(const QString& service, const QString& account,
                          const QByteArray& data) {
  if (!available) throwKeychainError(QKeychain::NoBackendAvailable, {});
  items.insert({service, account}, data);
}

bool MemoryBackend::remove(const QString& service, const QString& account) {
  if (!available) throwKeychainError(QKeychain::NoBackendAvailable, {});
  return items.remove({service, account}) > 0;
}

}  // namespace Platform::Keychain
