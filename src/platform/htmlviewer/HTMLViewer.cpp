// Fetching a page over the HTTPS layer and showing it as rich text; links open in the browser.
#include "platform/htmlviewer/HTMLViewer.h"

#include <QBuffer>
#include <QImage>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QUrlQuery>

#include "platform/desktop/Desktop.h"

namespace Platform {

HTMLViewer::HTMLViewer(QWidget* parent) : QTextBrowser(parent) {
  setOpenLinks(false);
  setOpenExternalLinks(false);
  connect(this, &QTextBrowser::anchorClicked, this, [this](const QUrl& link) {
    if (const auto target = LinkToOpen(mUrl, link)) Desktop::openAsked(*target);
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

std::optional<QUrl> HTMLViewer::LinkToOpen(const QUrl& page, const QUrl& link) {
  const QUrl target = page.resolved(link);
  const QString scheme = target.scheme().toLower();
  if (scheme == QLatin1String("https") || scheme == QLatin1String("http")) return target;
  if (scheme != QLatin1String("mailto")) return std::nullopt;
  // Some mail programs honour "attach=" and the like: only the address and the subject go on.
  // The address is read decoded, so an encoded "?" or line break cannot start a header of its
  // own there, and must be one plain address.
  static const QRegularExpression plainAddress(
      QStringLiteral("^[A-Za-z0-9.!$'*+^_`{|}~-]+@[A-Za-z0-9-]+(\\.[A-Za-z0-9-]+)*$"));
  const QString address = target.path(QUrl::FullyDecoded);
  if (!plainAddress.match(address).hasMatch()) return std::nullopt;
  QString mail = QStringLiteral("mailto:") + address;
  const QUrlQuery query(target);
  for (const auto& [key, value] : query.queryItems(QUrl::FullyDecoded)) {
    if (key.compare(QLatin1String("subject"), Qt::CaseInsensitive) != 0) continue;
    QString subject;
    for (const QChar c : value)
      if (c.category() != QChar::Other_Control && c != QChar::LineSeparator &&
          c != QChar::ParagraphSeparator)
        subject += c;
    mail += QStringLiteral("?subject=") + QString::fromLatin1(QUrl::toPercentEncoding(subject));
    break;
  }
  const QUrl url(mail, QUrl::StrictMode);
  if (!url.isValid()) return std::nullopt;
  return url;
}

QVariant HTMLViewer::loadResource(int type, const QUrl& name) {
  Q_UNUSED(name);
  // Never none, and never a picture that fails to read: with either, the text document and its
  // picture handler would read the local file (or named pipe) the page names themselves. The
  // page's pictures and style sheets are not fetched; a picture shows as one clear pixel.
  if (type != QTextDocument::ImageResource) return QVariant(QByteArray());
  static const QByteArray blank = [] {
    QImage pixel(1, 1, QImage::Format_ARGB32);
    pixel.fill(Qt::transparent);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    pixel.save(&buffer, "PNG");
    return png;
  }();
  return QVariant(blank);
}

}  // namespace Platform
