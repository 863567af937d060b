// An embedded web page (the bank-link form and the web page window show one): load an https
// address or HTML with an https base, read the title, run a script and take its result, and
// watch navigation and new-window requests. Only https addresses load (of the hosts given, when
// any are); file, data and plain-http addresses, downloads and new windows are refused and
// reported, so the owner can say so or hand the address to the default browser. The engine's
// page (QtWebEngine, its own library) and a fake for tests stand behind this interface.
#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QSslCertificate>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariant>
#include <functional>

class QWidget;

namespace Platform::WebView {

// Whether a page may go to the address; the reason when it may not.
bool allowsAddress(const QUrl& url, const QStringList& hosts, QString* reason = nullptr);

class WebPage : public QObject {
  Q_OBJECT

 public:
  using QObject::QObject;

  // Hosts ("host" or "host:port") pages may come from; empty allows any https host.
  void setAllowedHosts(const QStringList& hosts) { mHosts = hosts; }
  QStringList allowedHosts() const { return mHosts; }
  // Certificate authorities trusted besides the system's (a setting; checks stay on).
  void setExtraCaCertificates(const QList<QSslCertificate>& certificates) {
    mCaCertificates = certificates;
  }
  // Asked before every navigation the page starts itself (links, scripts, redirects, forms);
  // false refuses it. Addresses the policy refuses never reach it.
  void setNavigationFilter(std::function<bool(const QUrl&)> filter) { mFilter = std::move(filter); }

  // Loads the address; false (and nothing loads) when the policy refuses it.
  virtual bool load(const QUrl& url) = 0;
  // Shows the HTML as if it came from the https base address; false when the base is refused.
  virtual bool setHtml(const QString& html, const QUrl& baseUrl) = 0;
  virtual void stop() = 0;
  virtual void back() = 0;
  virtual void forward() = 0;
  // Runs the script in the page; done gets its result (an invalid value when it had none or
  // failed), on this thread.
  virtual void runScript(const QString& script, std::function<void(const QVariant&)> done) = 0;

  virtual QString title() const = 0;
  virtual QUrl url() const = 0;
  // The widget that shows the page; made on first use.
  virtual QWidget* view() = 0;

 signals:
  void titleChanged(const QString& title);
  void urlChanged(const QUrl& url);
  void loadStarted(const QUrl& url);
  void loadFinished(const QUrl& url, bool ok);
  // A navigation the policy or the filter stopped.
  void navigationRefused(const QUrl& url, const QString& reason);
  // The page asked for a new window for the address; none is opened.
  void newWindowRequested(const QUrl& url);
  void downloadRefused(const QUrl& url);
  // The server's certificate was not trusted; the page did not load.
  void certificateRefused(const QUrl& url, const QString& description);

 protected:
  // The policy alone, for the program's own loads; emits navigationRefused when it says no.
  bool mayLoad(const QUrl& url);
  // The policy, then the filter, for the page's own navigation.
  bool mayNavigate(const QUrl& url);

  QStringList mHosts;
  QList<QSslCertificate> mCaCertificates;
  std::function<bool(const QUrl&)> mFilter;
};

// A page of canned documents for tests of the windows that drive one: `pages` maps an address to
// its HTML (its title is the <title> text); navigate, requestNewWindow and requestDownload act as
// the page's own links and scripts would; scripts are answered by `scripts`.
class FakeWebPage : public WebPage {
  Q_OBJECT

 public:
  using WebPage::WebPage;
  ~FakeWebPage() override;

  bool load(const QUrl& url) override;
  bool setHtml(const QString& html, const QUrl& baseUrl) override;
  void stop() override {}
  void back() override;
  void forward() override;
  void runScript(const QString& script, std::function<void(const QVariant&)> done) override;
  QString title() const override { return mTitle; }
  QUrl url() const override { return mUrl; }
  QWidget* view() override;

  // What the page itself would do.
  bool navigate(const QUrl& url);
  void requestNewWindow(const QUrl& url) { emit newWindowRequested(url); }
  void requestDownload(const QUrl& url) { emit downloadRefused(url); }

  QHash<QUrl, QString> pages;
  // Answers a script given the current HTML; nothing set answers an invalid value.
  std::function<QVariant(const QString& script, const QString& html)> scripts;
  QString html() const { return mHtml; }
  QStringList scriptsRun;

 private:
  void show(const QUrl& url, const QString& html, bool record);

  QString mTitle;
  QUrl mUrl;
  QString mHtml;
  QList<QUrl> mHistory;
  int mAt = -1;
  QWidget* mView = nullptr;
};

}  // namespace Platform::WebView
