// Requests to the test servers through the program's HTTPS layer, waited for in the event loop.
#pragma once

#include <QByteArray>
#include <QSignalSpy>
#include <QTest>
#include <QUrl>

#include "HttpsTestServer.h"
#include "platform/http/Http.h"

namespace ServerTests {

struct Outcome {
  bool ok = false;
  int status = 0;
  QByteArray body;
  qint64 errorNumber = 0;
  QString message;
};

// Options that trust the test authority, and read the body of any status.
inline Platform::Http::Options trusted() {
  Platform::Http::Options o;
  o.extraCaCertificates = Platform::Http::certificatesFromFile(
      TestSupport::TestPki::instance()->caCertificatePath);
  o.anyStatus = true;
  o.timeoutMs = 10000;
  o.deadlineMs = 20000;
  return o;
}

// POSTs (or GETs when contentType is empty) and waits for the end, however it comes.
inline Outcome exchange(const QUrl& url, const QByteArray& contentType, const QByteArray& body,
                        const Platform::Http::Options& options = trusted()) {
  Platform::Http::Connection c;
  Outcome out;
  bool done = false;
  QObject::connect(&c, &Platform::Http::Connection::PageReceived,
                   [&](const QUrl&, int status, const QByteArray& page) {
                     out.ok = true;
                     out.status = status;
                     out.body = page;
                     done = true;
                   });
  QObject::connect(&c, &Platform::Http::Connection::Error, [&](qint64 n, const QString& m) {
    out.errorNumber = n;
    out.message = m;
    done = true;
  });
  if (contentType.isEmpty()) c.Send(url, options);
  else c.Post(url, contentType, body, options);
  // The layer's own limits end every exchange; this wait only stops a broken test.
  if (!QTest::qWaitFor([&] { return done; }, 120000))
    out.message = QStringLiteral("the exchange never ended");
  return out;
}

inline QByteArray jsonBody(const QJsonObject& o) {
  return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

}  // namespace ServerTests
