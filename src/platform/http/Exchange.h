// One HTTPS GET of our own over a TLS socket, with its redirects: it holds no more of the reply
// than its limits allow (the status line and headers, the body), and ends at its deadline or
// after its longest wait without data. A network library that reads a header line whole
// before anything can look at it would let a server fill memory.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QSslSocket>
#include <QString>
#include <QTimer>
#include <QUrl>

#include "platform/http/Http.h"

namespace Platform::Http {

// The messages of the two limits.
QString tooLargeMessage(qint64 limit);
QString headerTooLargeMessage(qint64 limit);

class Exchange : public QObject {
  Q_OBJECT

 public:
  explicit Exchange(QObject* parent = nullptr);
  ~Exchange() override;

  // Starts the GET; the signals follow from the event loop.
  void start(const QUrl& url, const Options& options);
  // Stops it; no further signal.
  void abort();
  QUrl url() const { return mUrl; }

 signals:
  // A piece of the body of the final (non-redirect) reply.
  void data(const QByteArray& piece);
  void progress(qint64 received, qint64 total);
  // status: the final reply's; ok false with the error number and message.
  void finished(bool ok, int status, qint64 errorNumber, const QString& message);

 private:
  enum class State { Head, Body, Chunk, ChunkData, ChunkEnd, Trailer, Done };

  void connectTo(const QUrl& url);
  void onReadyRead();
  void onDisconnected();
  void onSocketError();
  bool parseHead(qsizetype end);
  void bodyComplete();
  void deliver(const QByteArray& piece);
  void succeed();
  void fail(qint64 number, const QString& message);
  void closeSocket();

  Options mOptions;
  QUrl mUrl;
  QPointer<QSslSocket> mSocket;
  QTimer mIdle;
  QTimer mDeadline;
  QByteArray mBuffer;
  QString mSslErrors;
  State mState = State::Head;
  int mStatus = 0;
  QString mReason;
  QByteArray mLocation;
  qint64 mLength = -1;    // announced length of the body, -1 when none
  qint64 mChunkLeft = 0;  // bytes of the current chunk still to come
  qint64 mReceived = 0;   // body bytes of the final reply so far
  qint64 mHeadBytes = 0;  // head and trailer bytes of this reply so far
  int mRedirects = 0;
  bool mRedirecting = false;
  bool mEnded = false;
};

}  // namespace Platform::Http
