#include "platform/ofx/OfxTransport.h"

#include <QEventLoop>
#include <QThread>
#include <memory>

#include "platform/http/Http.h"

namespace Ofx {

TransportResult postRequest(const QUrl& url, const QByteArray& body,
                            const TransportOptions& options) {
  TransportResult result;
  if (!url.isValid() || url.scheme().compare(u"https", Qt::CaseInsensitive) != 0 ||
      url.host().isEmpty()) {
    result.error = QStringLiteral("The address of the OFX server is not an https address: %1")
                       .arg(url.toDisplayString());
    return result;
  }
  Platform::Http::Options o;
  o.extraCaCertificates = options.extraCaCertificates;
  o.timeoutMs = options.timeoutMs;
  o.deadlineMs = options.timeoutMs * 2;
  o.maxBodyBytes = options.maxBodyBytes;
  // The worker owns its connection and event loop; this thread only waits for it to end.
  std::unique_ptr<QThread> worker(QThread::create([&] {
    QEventLoop loop;
    Platform::Http::Connection connection;
    bool done = false;
    QObject::connect(&connection, &Platform::Http::Connection::PageReceived,
                     [&](const QUrl&, int status, const QByteArray& page) {
                       result.ok = true;
                       result.status = status;
                       result.body = page;
                       done = true;
                       loop.quit();
                     });
    QObject::connect(&connection, &Platform::Http::Connection::Error,
                     [&](qint64 number, const QString& message) {
                       result.error = message.isEmpty()
                                          ? QStringLiteral("HTTP error %1").arg(number)
                                          : message;
                       done = true;
                       loop.quit();
                     });
    connection.Post(url, "application/x-ofx", body, o);
    if (!done) loop.exec();
  }));
  worker->start();
  worker->wait();
  return result;
}

}  // namespace Ofx
