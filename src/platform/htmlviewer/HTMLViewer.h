// A read-only viewer of one web page fetched over HTTPS: it loads an address, then reports
// DocumentComplete or Error. It shows the page's text and layout; it fetches nothing else the
// page names (pictures, scripts, local files). A link opens in the default browser.
#pragma once

#include <QTextBrowser>
#include <QUrl>
#include <optional>

#include "platform/http/Http.h"

namespace Platform {

class HTMLViewer : public QTextBrowser {
  Q_OBJECT

 public:
  explicit HTMLViewer(QWidget* parent = nullptr);

  void LoadURL(const QUrl& url, const Http::Options& options = {});
  QUrl loadedUrl() const { return mUrl; }

  // What a clicked link of the page opens: a web address as it stands, a mail address with its
  // subject only; none for any other kind.
  static std::optional<QUrl> LinkToOpen(const QUrl& page, const QUrl& link);

 signals:
  void DocumentComplete(const QString& url);
  void Error(qint64 errorNumber, const QString& errorText);

 protected:
  QVariant loadResource(int type, const QUrl& name) override;

 private:
  Http::Connection mConnection;
  QUrl mUrl;
};

}  // namespace Platform
