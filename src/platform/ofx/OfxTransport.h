// The exchange of one OFX request with an institution's server: a POST of the request over
// HTTPS. The call returns once the exchange has ended, but the calling thread's event loop runs
// meanwhile, so its windows paint and its timers tick; a progress window (when the caller gives
// one) blocks the other windows' input and offers Cancel. Only https addresses are taken;
// certificates are verified (extra authorities may be trusted, checks are never switched off).
// The reply must be 2xx; its body is handed over whole.
#pragma once

#include <QByteArray>
#include <QList>
#include <QSslCertificate>
#include <QString>
#include <QUrl>
#include <functional>

class QWidget;

namespace Ofx {

struct TransportOptions {
  QList<QSslCertificate> extraCaCertificates;
  QString caSettingName;  // the setting they come from (Platform::Http::Options)
  int timeoutMs = 60000;  // the longest the whole exchange may take
  qint64 maxBodyBytes = qint64(16) << 20;
  // Makes the window shown while the exchange runs, given what its Cancel calls; the exchange
  // owns it and closes it at the end. Unset: nothing is shown and nothing can cancel.
  std::function<QWidget*(const QUrl& url, std::function<void()> cancel)> progress;
};

struct TransportResult {
  bool ok = false;
  bool cancelled = false;  // the user gave up waiting
  int status = 0;
  QByteArray body;
  QString error;  // why there is no reply
};

TransportResult postRequest(const QUrl& url, const QByteArray& body,
                            const TransportOptions& options);

}  // namespace Ofx
