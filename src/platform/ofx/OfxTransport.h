// The blocking exchange of one OFX request with an institution's server: a POST of the request
// over HTTPS, made on a worker thread while the calling thread waits without running an event
// loop of its own, so no timer or window event of the caller runs in the middle of a request.
// Only https addresses are taken; certificates are verified (extra authorities may be trusted,
// checks are never switched off). The reply must be 2xx; its body is handed over whole.
#pragma once

#include <QByteArray>
#include <QList>
#include <QSslCertificate>
#include <QString>
#include <QUrl>

namespace Ofx {

struct TransportOptions {
  QList<QSslCertificate> extraCaCertificates;
  int timeoutMs = 60000;  // the longest wait without data; the whole exchange gets twice that
  qint64 maxBodyBytes = qint64(16) << 20;
};

struct TransportResult {
  bool ok = false;
  int status = 0;
  QByteArray body;
  QString error;  // why there is no reply
};

TransportResult postRequest(const QUrl& url, const QByteArray& body,
                            const TransportOptions& options);

}  // namespace Ofx
