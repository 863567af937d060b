#pragma once
// A bank-link page for the online tests: the service's form takes it to the bank, whose page
// asks the user for a code, as a bank's second step does.

#include <QObject>
#include <QTimer>
#include <QUrl>

#include "online/CoinwickConnectFIWindow.h"
#include "platform/webview/WebPage.h"

namespace OnlineTest {

inline Platform::WebView::WebPage* makeBankCodePage(QObject* parent) {
  auto* page = new Platform::WebView::FakeWebPage(parent);
  const QUrl bank(QStringLiteral("https://bank.localhost:8443/code"));
  page->pages.insert(bank, QStringLiteral("<div id=\"captchaBox\">Type the code</div>"));
  QObject::connect(page, &Platform::WebView::WebPage::loadFinished, page,
                   [page, bank](const QUrl& url) {
                     if (url.path() == QLatin1String("/connect/link.html"))
                       QTimer::singleShot(0, page, [page, bank] { page->navigate(bank); });
                   });
  page->scripts = [page](const QString& script, const QString&) {
    if (script == CoinwickConnectFIWindow::WatchScript() && page->url().host() == u"bank.localhost")
      QTimer::singleShot(0, page, [page] { emit page->titleChanged(QStringLiteral("captchabox")); });
    return QVariant();
  };
  return page;
}

}  // namespace OnlineTest
