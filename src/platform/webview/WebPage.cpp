/*
 * Checks which addresses a page may go to, and plays a page from canned documents. The fake's
 * load, setHtml and navigate pass that check before they reach show, which sets the current
 * address, HTML and title and emits the load signals around them. Its back and forward skip the
 * check, as the history holds only addresses that passed it when recorded.
 */
#include "platform/webview/WebPage.h"

#include <QLabel>
#include <QRegularExpression>
#include <QTimer>

#include "platform/http/Hosts.h"

namespace Platform::WebView {

bool allowsAddress(const QUrl& url, const QStringList& hosts, QString* reason) {
  const auto refuse = [reason](const QString& why) {
    if (reason) *reason = why;
    return false;
  };
  if (!url.isValid() || url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) != 0)
    return refuse(QStringLiteral("Only secure (https) pages are shown here."));
  if (url.host().isEmpty()) return refuse(QStringLiteral("The address names no host."));
  if (!hosts.isEmpty()) {
    // Compared in the encoded form the page is fetched from; a host given without a port takes
    // any port.
    const QString host = HostKey(url);
    bool found = false;
    for (const QString& h : hosts) {
      const QUrl given(QStringLiteral("https://") + h.trimmed());
      // A given "host:8443" takes that port alone; "host:443" also takes an address without a
      // port, which counts as 443.
      found = found || (HostKey(given) == host && (given.port() < 0 || given.port() == url.port(443)));
    }
    if (!found) return refuse(QStringLiteral("Pages of %1 are not shown here.").arg(ShownHost(url)));
  }
  if (reason) reason->clear();
  return true;
}

bool WebPage::mayLoad(const QUrl& url) {
  QString reason;
  if (allowsAddress(url, mHosts, &reason)) return true;
  emit navigationRefused(url, reason);
  return false;
}

bool WebPage::mayNavigate(const QUrl& url) {
  if (!mayLoad(url)) return false;
  // A filter's refusal carries an empty reason, where the policy's refusals always have a text.
  if (mFilter && !mFilter(url)) {
    emit navigationRefused(url, QString());
    return false;
  }
  return true;
}

FakeWebPage::~FakeWebPage() { delete mView; }

static QString titleOf(const QString& html) {
  // The shortest match ends at the first closing tag, even across line breaks; HTML without a
  // title gives an empty one.
  static const QRegularExpression re(QStringLiteral("<title>(.*?)</title>"),
                                     QRegularExpression::CaseInsensitiveOption |
                                         QRegularExpression::DotMatchesEverythingOption);
  return re.match(html).captured(1).trimmed();
}

void FakeWebPage::show(const QUrl& url, const QString& html, bool record) {
  emit loadStarted(url);
  if (record) {
    // Entries ahead of the current one are dropped: with A, B, C and mAt 0, showing D leaves A, D
    // and mAt 1.
    mHistory = mHistory.mid(0, mAt + 1);
    mHistory.append(url);
    mAt = int(mHistory.size()) - 1;
  }
  mUrl = url;
  mHtml = html;
  emit urlChanged(url);
  const QString t = titleOf(html);
  if (t != mTitle) {
    mTitle = t;
    emit titleChanged(t);
  }
  // An address missing from pages finishes as failed unless HTML came with it.
  emit loadFinished(url, pages.contains(url) || !html.isEmpty());
}

bool FakeWebPage::load(const QUrl& url) {
  if (!mayLoad(url)) return false;
  show(url, pages.value(url), true);
  return true;
}

bool FakeWebPage::setHtml(const QString& html, const QUrl& baseUrl) {
  if (!mayLoad(baseUrl)) return false;
  show(baseUrl, html, true);
  return true;
}

bool FakeWebPage::navigate(const QUrl& url) {
  if (!mayNavigate(url)) return false;
  show(url, pages.value(url), true);
  return true;
}

void FakeWebPage::back() {
  if (mAt > 0) {
    --mAt;
    // Not recorded, so the entries ahead stay for forward.
    show(mHistory[mAt], pages.value(mHistory[mAt]), false);
  }
}

void FakeWebPage::forward() {
  if (mAt + 1 < mHistory.size()) {
    ++mAt;
    show(mHistory[mAt], pages.value(mHistory[mAt]), false);
  }
}

void FakeWebPage::runScript(const QString& script, std::function<void(const QVariant&)> done) {
  scriptsRun.append(script);
  // Answered from the HTML of this moment, though done hears it later, and not at all once the
  // page is gone.
  const QVariant result = scripts ? scripts(script, mHtml) : QVariant();
  // As the engine does, the answer comes later from the event loop.
  QTimer::singleShot(0, this, [done = std::move(done), result] {
    if (done) done(result);
  });
}

QWidget* FakeWebPage::view() {
  if (!mView) mView = new QLabel;
  return mView;
}

}  // namespace Platform::WebView
