#include "platform/webview/engine/EnginePage.h"
#include "platform/webview/EngineStart.h"

#include <openssl/x509.h>
#include <openssl/x509_vfy.h>

#include <QHostAddress>
#include <QWebEngineCertificateError>
#include <QWebEngineDownloadRequest>
#include <QQuickWidget>
#include <QWebEngineNewWindowRequest>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestInterceptor>
#include <QWebEngineView>

namespace Platform::WebView {

namespace {

X509* toX509(const QSslCertificate& c) {
  const QByteArray der = c.toDer();
  const unsigned char* p = reinterpret_cast<const unsigned char*>(der.constData());
  return d2i_X509(nullptr, &p, long(der.size()));
}

}  // namespace

bool chainsToAuthority(const QList<QSslCertificate>& chain,
                       const QList<QSslCertificate>& authorities, const QString& host) {
  if (chain.isEmpty() || authorities.isEmpty() || host.isEmpty()) return false;
  X509_STORE* store = X509_STORE_new();
  for (const QSslCertificate& ca : authorities)
    if (X509* x = toX509(ca)) {
      X509_STORE_add_cert(store, x);
      X509_free(x);
    }
  STACK_OF(X509)* untrusted = sk_X509_new_null();
  for (qsizetype i = 1; i < chain.size(); ++i)
    if (X509* x = toX509(chain[i])) sk_X509_push(untrusted, x);
  X509* leaf = toX509(chain.first());
  X509_STORE_CTX* ctx = X509_STORE_CTX_new();
  bool ok = false;
  if (leaf && ctx && X509_STORE_CTX_init(ctx, store, leaf, untrusted) == 1) {
    X509_VERIFY_PARAM* param = X509_STORE_CTX_get0_param(ctx);
    const QByteArray name = host.toLatin1();
    const bool named = QHostAddress(host).isNull()
                           ? X509_VERIFY_PARAM_set1_host(param, name.constData(), name.size()) == 1
                           : X509_VERIFY_PARAM_set1_ip_asc(param, name.constData()) == 1;
    ok = named && X509_verify_cert(ctx) == 1;
  }
  X509_STORE_CTX_free(ctx);
  X509_free(leaf);
  sk_X509_pop_free(untrusted, X509_free);
  X509_STORE_free(store);
  return ok;
}

// Subresources come over https only (data and blob addresses stay inside the page). Runs on the
// engine's network thread: it reads nothing that changes.
class EnginePage::Interceptor : public QWebEngineUrlRequestInterceptor {
 public:
  using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;
  void interceptRequest(QWebEngineUrlRequestInfo& info) override {
    const QString scheme = info.requestUrl().scheme().toLower();
    if (scheme != QLatin1String("https") && scheme != QLatin1String("wss") &&
        scheme != QLatin1String("data") && scheme != QLatin1String("blob"))
      info.block(true);
  }
};

class EnginePage::Page : public QWebEnginePage {
 public:
  Page(QWebEngineProfile* profile, EnginePage* owner) : QWebEnginePage(profile, owner), mOwner(owner) {}

 protected:
  bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override {
    if (mOwner->mOwnHtml && url.scheme() == QLatin1String("data") && isMainFrame) {
      mOwner->mOwnHtml = false;
      return true;
    }
    if (!isMainFrame && url.scheme() == QLatin1String("about")) return true;
    // The program's own loads were checked when asked; the page's own go through the filter.
    if (type == NavigationTypeTyped && isMainFrame) return mOwner->mayLoad(url);
    return mOwner->mayNavigate(url);
  }

 private:
  EnginePage* mOwner;
};

EnginePage::EnginePage(QObject* parent) : WebPage(parent) {
  PrepareEngineGraphics();
  mProfile = new QWebEngineProfile(this);  // off the record
  mProfile->setHttpCacheType(QWebEngineProfile::MemoryHttpCache);
  mProfile->setPersistentCookiesPolicy(QWebEngineProfile::NoPersistentCookies);
  mInterceptor = new Interceptor(this);
  mProfile->setUrlRequestInterceptor(mInterceptor);
  connect(mProfile, &QWebEngineProfile::downloadRequested, this,
          [this](QWebEngineDownloadRequest* download) {
            const QUrl url = download->url();
            download->cancel();
            emit downloadRefused(url);
          });
  mPage = new Page(mProfile, this);
  QWebEngineSettings* s = mPage->settings();
  s->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
  s->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
  s->setAttribute(QWebEngineSettings::PluginsEnabled, false);
  s->setAttribute(QWebEngineSettings::PdfViewerEnabled, false);
  s->setAttribute(QWebEngineSettings::JavascriptCanAccessClipboard, false);
  s->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, true);  // asked, then refused
  connect(mPage, &QWebEnginePage::titleChanged, this, &WebPage::titleChanged);
  connect(mPage, &QWebEnginePage::urlChanged, this, &WebPage::urlChanged);
  connect(mPage, &QWebEnginePage::loadStarted, this, [this] { emit loadStarted(mPage->url()); });
  connect(mPage, &QWebEnginePage::loadFinished, this,
          [this](bool ok) { emit loadFinished(mPage->url(), ok); });
  // No window is opened for the page: the request is reported and left unanswered.
  connect(mPage, &QWebEnginePage::newWindowRequested, this,
          [this](QWebEngineNewWindowRequest& request) {
            emit newWindowRequested(request.requestedUrl());
          });
  connect(mPage, &QWebEnginePage::certificateError, this,
          [this](const QWebEngineCertificateError& error) {
            QWebEngineCertificateError e = error;
            if (chainsToAuthority(e.certificateChain(), mCaCertificates, e.url().host())) {
              e.acceptCertificate();
              return;
            }
            e.rejectCertificate();
            emit certificateRefused(e.url(), e.description());
          });
}

EnginePage::~EnginePage() {
  delete mView;
  delete mPage;
  delete mProfile;
}

bool EnginePage::load(const QUrl& url) {
  if (!mayLoad(url)) return false;
  mPage->load(url);
  return true;
}

bool EnginePage::setHtml(const QString& html, const QUrl& baseUrl) {
  if (!mayLoad(baseUrl)) return false;
  mOwnHtml = true;
  mPage->setHtml(html, baseUrl);
  return true;
}

void EnginePage::stop() { mPage->triggerAction(QWebEnginePage::Stop); }
void EnginePage::back() { mPage->triggerAction(QWebEnginePage::Back); }
void EnginePage::forward() { mPage->triggerAction(QWebEnginePage::Forward); }

void EnginePage::runScript(const QString& script, std::function<void(const QVariant&)> done) {
  QPointer<EnginePage> self(this);
  mPage->runJavaScript(script, [self, done = std::move(done)](const QVariant& v) {
    if (self && done) done(v);
  });
}

QString EnginePage::title() const { return mPage->title(); }
QUrl EnginePage::url() const { return mPage->url(); }

QWidget* EnginePage::view() {
  if (!mView) {
    mView = new QWebEngineView;
    mView->setPage(mPage);
    // The page draws through a texture child the engine adds at its first page. A window
    // already on the screen is then made anew for it, and the new native window shows without
    // the modality and owner its widget had: the window it should block takes the keys and a
    // click on it goes in front. A texture child from the start has the window made for it
    // when it is first shown.
    auto* texture = new QQuickWidget(mView);
    texture->setObjectName(QStringLiteral("TextureSurface"));
    texture->setGeometry(0, 0, 0, 0);
    texture->setAttribute(Qt::WA_TransparentForMouseEvents);
    texture->setFocusPolicy(Qt::NoFocus);
  }
  return mView;
}

}  // namespace Platform::WebView
