// The web view on QtWebEngine against a local HTTPS server: a page loads once its certificate
// chains to the authority given (and not without it), its title and a script's answer come back,
// and the page's own attempts at plain-http, file and data addresses, new windows and downloads
// are refused and reported. Waits are for the title or a signal, never for loadFinished, which
// the engine reports false without a graphics backend.
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>

#include "HttpsTestServer.h"
#include "platform/http/Http.h"
#include "platform/webview/engine/EnginePage.h"

namespace {

using Platform::WebView::EnginePage;
using Platform::WebView::WebPage;

constexpr int kWait = 60000;

class EnginePageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(server.start());
    server.route("/a", "<html><head><title>Page A</title></head><body><a id=\"b\" href=\"/b\">B</a>"
                       "</body></html>");
    server.route("/b", "<html><head><title>Page B</title></head><body>B</body></html>");
    TestSupport::HttpsTestServer::Reply file;
    file.body = "a,b\n1,2\n";
    file.headers = {{"Content-Type", "text/csv"},
                    {"Content-Disposition", "attachment; filename=\"data.csv\""}};
    server.route("/data.csv", file);
    ca = Platform::Http::certificatesFromFile(TestSupport::TestPki::instance()->caCertificatePath);
    ASSERT_FALSE(ca.isEmpty());
  }
  // The script's answer, waited for.
  QVariant run(WebPage& page, const QString& script) {
    QVariant answer;
    bool done = false;
    page.runScript(script, [&](const QVariant& v) {
      answer = v;
      done = true;
    });
    EXPECT_TRUE(QTest::qWaitFor([&] { return done; }, kWait)) << script.toStdString();
    return answer;
  }
  TestSupport::HttpsTestServer server;
  QList<QSslCertificate> ca;
};

TEST_F(EnginePageTest, loadsAnHttpsPageWhoseCertificateChainsToTheAuthorityGiven) {
  EnginePage page;
  page.setExtraCaCertificates(ca);
  page.setAllowedHosts({server.host()});
  QSignalSpy refused(&page, &WebPage::navigationRefused);
  QSignalSpy windows(&page, &WebPage::newWindowRequested);
  QSignalSpy downloads(&page, &WebPage::downloadRefused);
  ASSERT_TRUE(page.load(QUrl(server.url("/a"))));
  ASSERT_TRUE(QTest::qWaitFor([&] { return page.title() == QLatin1String("Page A"); }, kWait))
      << page.title().toStdString();
  EXPECT_EQ(run(page, "document.getElementById('b').textContent + (6 * 7)").toString(),
            QStringLiteral("B42"));

  // A link of the page to an allowed address goes; the watcher hears of it first.
  QStringList asked;
  page.setNavigationFilter([&](const QUrl& u) {
    asked << u.path();
    return true;
  });
  run(page, "document.getElementById('b').click(); 0");
  ASSERT_TRUE(QTest::qWaitFor([&] { return page.title() == QLatin1String("Page B"); }, kWait));
  EXPECT_EQ(asked, QStringList{"/b"});
  EXPECT_EQ(page.url(), QUrl(server.url("/b")));

  run(page, QStringLiteral("window.open('%1'); 0").arg(server.url("/a")));
  ASSERT_TRUE(QTest::qWaitFor([&] { return !windows.isEmpty(); }, kWait));
  EXPECT_EQ(windows[0][0].toUrl(), QUrl(server.url("/a")));
  EXPECT_EQ(page.title(), QStringLiteral("Page B"));

  // The page's own attempts at other schemes and hosts are refused and reported. File and data
  // addresses the engine itself stops before anyone is asked: the page stays where it was.
  run(page, "location.href = 'file:///etc/hostname'; 0");
  run(page, "location.href = 'data:text/html,<title>Data</title>'; 0");
  const QString plain = QStringLiteral("http://%1/a").arg(server.host());
  for (const QString& target : {plain,
                                QStringLiteral("https://localhost:%1/a").arg(server.port())}) {
    const int before = int(refused.size());
    run(page, QStringLiteral("location.href = '%1'; 0").arg(target));
    ASSERT_TRUE(QTest::qWaitFor([&] { return refused.size() > before; }, kWait))
        << target.toStdString();
    EXPECT_EQ(refused.last()[0].toUrl(), QUrl(target));
  }
  EXPECT_EQ(page.title(), QStringLiteral("Page B"));
  EXPECT_EQ(page.url(), QUrl(server.url("/b")));
  EXPECT_EQ(asked, QStringList{"/b"});


  run(page, "location.href = '/data.csv'; 0");
  ASSERT_TRUE(QTest::qWaitFor([&] { return !downloads.isEmpty(); }, kWait));
  EXPECT_EQ(downloads[0][0].toUrl(), QUrl(server.url("/data.csv")));

  // The program's own load of a refused address never starts.
  EXPECT_FALSE(page.load(QUrl(plain)));
  EXPECT_FALSE(page.load(QUrl("file:///etc/hostname")));
}

TEST_F(EnginePageTest, refusesACertificateThatNoAuthorityGivenVouchesFor) {
  EnginePage page;
  QSignalSpy certificates(&page, &WebPage::certificateRefused);
  ASSERT_TRUE(page.load(QUrl(server.url("/a"))));
  ASSERT_TRUE(QTest::qWaitFor([&] { return !certificates.isEmpty(); }, kWait));
  EXPECT_EQ(certificates[0][0].toUrl().path(), QStringLiteral("/a"));
  EXPECT_NE(page.title(), QStringLiteral("Page A"));
}

TEST_F(EnginePageTest, showsHtmlWithAnHttpsBaseAndRunsScriptsInIt) {
  EnginePage page;
  page.setExtraCaCertificates(ca);
  EXPECT_FALSE(page.setHtml("<title>No</title>", QUrl("file:///tmp/")));
  ASSERT_TRUE(page.setHtml("<html><head><title>Link form</title></head><body>"
                           "<p id=\"state\">Problem Updating Account</p></body></html>",
                           QUrl(server.url("/"))));
  ASSERT_TRUE(QTest::qWaitFor([&] { return page.title() == QLatin1String("Link form"); }, kWait));
  EXPECT_EQ(run(page, "document.documentElement.outerHTML.toLowerCase().indexOf('problem updating "
                      "account') >= 0")
                .toBool(),
            true);
  // Reading a local file from the page is refused.
  EXPECT_EQ(run(page, "(function(){ try { var r = new XMLHttpRequest(); "
                      "r.open('GET', 'file:///etc/hostname', false); r.send(); return r.responseText; }"
                      " catch (e) { return 'refused'; } })()")
                .toString(),
            QStringLiteral("refused"));
  EXPECT_NE(page.view(), nullptr);
}

}  // namespace
