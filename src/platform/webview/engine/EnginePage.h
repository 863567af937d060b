// The web page on QtWebEngine: an off-the-record profile of its own (nothing kept on disk), no
// file access from pages, plug-ins off, and every navigation, subresource, certificate, window
// and download request passed through the policy of WebPage. A certificate the system does not
// know is taken only when it chains to one of the extra authorities for the page's host.
#pragma once

#include <QPointer>

#include "platform/webview/WebPage.h"

class QWebEngineProfile;
class QWebEngineView;

namespace Platform::WebView {

class EnginePage : public WebPage {
  Q_OBJECT

 public:
  explicit EnginePage(QObject* parent = nullptr);
  ~EnginePage() override;

  bool load(const QUrl& url) override;
  bool setHtml(const QString& html, const QUrl& baseUrl) override;
  void stop() override;
  void back() override;
  void forward() override;
  void runScript(const QString& script, std::function<void(const QVariant&)> done) override;
  QString title() const override;
  QUrl url() const override;
  QWidget* view() override;

 private:
  class Page;
  class Interceptor;
  friend class Page;

  QWebEngineProfile* mProfile = nullptr;
  Interceptor* mInterceptor = nullptr;
  Page* mPage = nullptr;
  QPointer<QWebEngineView> mView;
  bool mOwnHtml = false;  // the next data: navigation is our own setHtml
};

// Whether the chain (the server's certificate first) leads to one of the authorities and names
// the host.
bool chainsToAuthority(const QList<QSslCertificate>& chain,
                       const QList<QSslCertificate>& authorities, const QString& host);

}  // namespace Platform::WebView
