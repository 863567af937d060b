// The web page policy (https only, of the hosts given) and the fake page that the windows'
// tests drive: loads, the page's own navigation through the filter, history, scripts answered
// later, and new-window and download requests reported, never opened.
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>

#include "platform/webview/WebPage.h"

namespace {

using namespace Platform::WebView;

TEST(WebPagePolicy, onlyHttpsAddressesOfTheHostsGivenLoad) {
  struct Case {
    const char* url;
    QStringList hosts;
    bool allowed;
  } cases[] = {
      {"https://bank.example/login", {}, true},
      {"HTTPS://bank.example/", {}, true},
      {"http://bank.example/", {}, false},
      {"file:///etc/passwd", {}, false},
      {"data:text/html,<b>hi</b>", {}, false},
      {"javascript:alert(1)", {}, false},
      {"ftp://bank.example/", {}, false},
      {"https:///nohost", {}, false},
      {"https://127.0.0.1:8443/x", {"127.0.0.1:8443"}, true},
      {"https://127.0.0.1:9443/x", {"127.0.0.1:8443"}, false},
      {"https://Service.Example/x", {"service.example"}, true},
      {"https://service.example.evil/x", {"service.example"}, false},
      {"https://service.example/x", {"service.example:443"}, true},
      // One host however it is written; a look-alike of another script is another host.
      {"https://xn--bcher-kva.example/", {"b\xC3\xBC" "cher.example"}, true},
      {"https://b\xC3\xBC" "cher.example/", {"xn--bcher-kva.example"}, true},
      {"https://\xD0\xB0pple.com/", {"apple.com"}, false},
  };
  for (const Case& c : cases) {
    // Declared inside the loop, so the text of one refusal cannot reach the next case, where an
    // allowed address must leave it empty.
    QString reason;
    EXPECT_EQ(allowsAddress(QUrl(QString::fromUtf8(c.url)), c.hosts, &reason), c.allowed) << c.url;
    EXPECT_EQ(reason.isEmpty(), c.allowed) << c.url;
  }
  // The refusal names the host in its ASCII form.
  QString reason;
  allowsAddress(QUrl(QString::fromUtf8("https://\xD0\xB0pple.com/")), {"apple.com"}, &reason);
  EXPECT_EQ(reason, QStringLiteral("Pages of xn--pple-43d.com are not shown here."));
}

TEST(FakeWebPage, loadsPagesFollowsTheFilterAndReportsWhatItRefuses) {
  FakeWebPage page;
  page.setAllowedHosts({"bank.example"});
  page.pages.insert(QUrl("https://bank.example/a"), "<html><title>Page A</title></html>");
  page.pages.insert(QUrl("https://bank.example/b"), "<html><title>Page B</title></html>");
  // The spies are attached before the first load, as the counts below run from the start of the
  // test.
  QSignalSpy titles(&page, &WebPage::titleChanged);
  QSignalSpy refused(&page, &WebPage::navigationRefused);
  QSignalSpy windows(&page, &WebPage::newWindowRequested);

  // The host is on the list, so the scheme alone refuses this one. It is the first of the three
  // refusals counted below.
  EXPECT_FALSE(page.load(QUrl("http://bank.example/a")));
  EXPECT_TRUE(page.load(QUrl("https://bank.example/a")));
  EXPECT_EQ(page.title(), QStringLiteral("Page A"));
  QStringList seen;
  // Set only after page A has loaded, so the paths gathered in seen come from the navigate calls
  // alone.
  page.setNavigationFilter([&](const QUrl& u) {
    seen << u.path();
    return u.path() != QLatin1String("/stop");
  });
  EXPECT_TRUE(page.navigate(QUrl("https://bank.example/b")));
  // The host passes the policy, so this refusal is the filter's own, and it is reported through
  // the same signal.
  EXPECT_FALSE(page.navigate(QUrl("https://bank.example/stop")));
  EXPECT_FALSE(page.navigate(QUrl("https://other.example/b")));  // the filter is not asked
  EXPECT_EQ(seen, (QStringList{"/b", "/stop"}));
  ASSERT_EQ(refused.size(), 3);
  EXPECT_EQ(refused[1][0].toUrl().path(), QStringLiteral("/stop"));
  // A refused navigation leaves the page where it was, at the last address that loaded.
  EXPECT_EQ(page.url(), QUrl("https://bank.example/b"));

  page.back();
  EXPECT_EQ(page.title(), QStringLiteral("Page A"));
  page.forward();
  EXPECT_EQ(page.title(), QStringLiteral("Page B"));
  // The refused addresses add nothing here.
  EXPECT_EQ(titles.size(), 4);  // A, B, back to A, forward to B

  page.requestNewWindow(QUrl("https://bank.example/help"));
  ASSERT_EQ(windows.size(), 1);
  EXPECT_EQ(windows[0][0].toUrl(), QUrl("https://bank.example/help"));

  // The base address is held to the same policy as a load, even though the markup itself is handed
  // over directly.
  EXPECT_FALSE(page.setHtml("<title>x</title>", QUrl("file:///tmp/")));
  EXPECT_TRUE(page.setHtml("<title>Form</title>", QUrl("https://bank.example/")));
  EXPECT_EQ(page.title(), QStringLiteral("Form"));
}

TEST(FakeWebPage, answersScriptsFromTheEventLoopLikeTheEngine) {
  FakeWebPage page;
  // Stands in for the script engine: it is given the script and the page's present markup, and
  // answers this one script, with an invalid QVariant for others.
  page.scripts = [](const QString& script, const QString& html) -> QVariant {
    return script == QLatin1String("document.documentElement.outerHTML.toLowerCase()")
               ? QVariant(html.toLower())
               : QVariant();
  };
  page.setHtml("<P>Account LOCKED</P>", QUrl("https://bank.example/"));
  QVariant answer;
  bool called = false;
  // The callback writes to locals by reference, so it must have run before the test returns.
  page.runScript("document.documentElement.outerHTML.toLowerCase()", [&](const QVariant& v) {
    answer = v;
    called = true;
  });
  // Nothing has run the event loop yet, so an answer here would mean that runScript called back
  // before returning.
  EXPECT_FALSE(called);
  ASSERT_TRUE(QTest::qWaitFor([&] { return called; }, 5000));
  EXPECT_EQ(answer.toString(), QStringLiteral("<p>account locked</p>"));
  EXPECT_EQ(page.scriptsRun.size(), 1);
}

}  // namespace
