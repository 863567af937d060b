#include "platform/htmlviewer/HTMLViewer.h"

#include <QStringDecoder>

#include "platform/desktop/Desktop.h"

namespace Platform {

HTMLViewer::HTMLViewer(QWidget* parent) : QTextBrowser(parent) {
  setOpenLinks(false);
  setOpenExternalLinks(false);
  connect(this, &QTextBrowser::anchorClicked, this, [this](const QUrl& link) {
    const QUrl target = mUrl.resolved(link);
    const QString scheme = target.scheme().toLower();
    if (scheme == QLatin1String("https") || scheme == QLatin1String("http") ||
        scheme == QLatin1String("mailto"))
      Desktop::openAddress(target);
  });
  connect(&mConnection, &Http::Connection::PageReceived, this,
          [this](const QUrl&, int, const QByteArray& body) {
            auto decoder = QStringDecoder::decoderForHtml(body);
            const QString html =
                decoder.isValid() ? QString(decoder.decode(body)) : QString::fromUtf8(body);
            setHtml(html);
            emit DocumentComplete(mUrl.toString());
          });
  connect(&mConnection, &Http::Connection::Error, this,
          [this](qint64 number, const QString& message) { emit Error(number, message); });
}

void HTMLViewer::LoadURL(const QUrl& url, const Http::Options& options) {
  mUrl = url;
  mConnection.Send(url, options);
}

QVariant HTMLViewer::loadResource(int type, const QUrl& name) {
  Q_UNUSED(type);
  Q_UNUSED(name);
  return {};
}

}  // namespace Platform
