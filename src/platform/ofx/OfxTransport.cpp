/*
 * Makes an asynchronous HTTP POST look like a blocking call by running a local event loop until a
 * reply, an error or a cancel arrives. Those three outcomes fill the same result and finish
 * through one lambda, which sets a flag and quits the loop.
 */
#include "platform/ofx/OfxTransport.h"

#include <QEventLoop>
#include <QPointer>
#include <QWidget>

#include "platform/http/Http.h"

namespace Ofx {

TransportResult postRequest(const QUrl& url, const QByteArray& body,
                            const TransportOptions& options) {
  TransportResult result;
  // Checked before a connection exists, because the body can carry a user's password and must not
  // go out over plain http.
  if (!url.isValid() || url.scheme().compare(u"https", Qt::CaseInsensitive) != 0 ||
      url.host().isEmpty()) {
    result.error = QStringLiteral("The address of the OFX server is not an https address: %1")
                       .arg(url.toDisplayString());
    return result;
  }
  Platform::Http::Options o;
  o.extraCaCertificates = options.extraCaCertificates;
  o.caSettingName = options.caSettingName;
  o.timeoutMs = options.timeoutMs;
  // The setting is the user's whole wait, not the wait for each piece of a dripping reply.
  o.deadlineMs = options.timeoutMs;
  o.maxBodyBytes = options.maxBodyBytes;
  QEventLoop loop;
  Platform::Http::Connection connection;
  bool done = false;
  const auto end = [&] {
    done = true;
    loop.quit();
  };
  QObject::connect(&connection, &Platform::Http::Connection::PageReceived,
                   [&](const QUrl&, int status, const QByteArray& page) {
                     result.ok = true;
                     result.status = status;
                     result.body = page;
                     end();
                   });
  QObject::connect(&connection, &Platform::Http::Connection::Error,
                   [&](qint64 number, const QString& message) {
                     result.error =
                         message.isEmpty() ? QStringLiteral("HTTP error %1").arg(number) : message;
                     end();
                   });
  // The signals are connected before this call, as it may report an outcome before it returns.
  // Quitting a loop that isn't running yet has no effect, so the flag is checked before exec,
  // which would otherwise wait forever.
  connection.Post(url, "application/x-ofx", body, o);
  if (done) return result;
  // A guarded pointer, since the window can be destroyed while the loop runs; it then reads as
  // null and the cleanup below is skipped.
  QPointer<QWidget> window;
  if (options.progress)
    window = options.progress(url, [&] {
      // A cancel after the outcome is known changes nothing. The function refers to locals of this
      // call, so it must not be called after the return.
      if (done) return;
      connection.Disconnect();
      result = TransportResult();
      result.cancelled = true;
      result.error = QStringLiteral("The request to %1 was cancelled.").arg(url.host());
      end();
    });
  loop.exec();
  if (window) {
    window->close();
    delete window.data();
  }
  return result;
}

}  // namespace Ofx
