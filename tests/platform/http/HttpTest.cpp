// The HTTPS layer against a local server with its own certificate authority: trust only
// through the extra authority, non-2xx as failure, the blocking request's time-out, and the
// asynchronous download to a file with its progress.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFileInfo>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <optional>

#include "HttpsTestServer.h"
#include "platform/format/DateFormat.h"
#include "platform/http/Http.h"

namespace {

using Platform::Http::Options;
using TestSupport::HttpsTestServer;

// gtest builds a new fixture object for each test, so routes, recorded requests and changed
// options do not carry over from one test to the next. Connections declared inside a test body are
// destroyed before the server, which is a member.
class HttpTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure in SetUp keeps gtest from running the test body, so no test goes on against
    // a server that did not start.
    ASSERT_TRUE(server.start());
    trusted.extraCaCertificates =
        Platform::Http::certificatesFromFile(TestSupport::TestPki::instance()->caCertificatePath);
    // With an empty list the requests meant to succeed would fail in the handshake, and the tests
    // would blame the HTTP layer for a missing authority file.
    ASSERT_FALSE(trusted.extraCaCertificates.isEmpty());
  }
  HttpsTestServer server;
  // Options for requests that should pass the certificate check. Tests that need a limit or a
  // time-out copy this and change the copy, so the trust part stays the same.
  Options trusted;
};

TEST_F(HttpTest, blockingGetReadsTheBodyOnlyWhenTheServerIsTrusted) {
  server.route("/doc.txt", "<major-linux>25</major-linux>");
  const auto ok = Platform::Http::blockingGet(QUrl(server.url("/doc.txt")), trusted);
  EXPECT_TRUE(ok.ok) << ok.errorMessage.toStdString();
  EXPECT_EQ(ok.status, 200);
  EXPECT_EQ(ok.body, QByteArray("<major-linux>25</major-linux>"));

  // The system's authorities alone do not know the test authority: the handshake fails.
  const auto untrusted = Platform::Http::blockingGet(QUrl(server.url("/doc.txt")), Options{});
  EXPECT_FALSE(untrusted.ok);
  // Zero stands for no HTTP status: the handshake ended before a reply could arrive, so there is
  // an error text but neither status nor body.
  EXPECT_EQ(untrusted.status, 0);
  EXPECT_TRUE(untrusted.body.isEmpty());
  EXPECT_FALSE(untrusted.errorMessage.isEmpty());
}

// A certificate no trusted authority signed (the setting names another authority's file, or
// none) names the host that was refused and the setting to check, not the TLS layer's words.
TEST_F(HttpTest, aCertificateNoTrustedAuthoritySignedNamesTheHostAndTheSetting) {
  // openssl runs with this folder as its working directory, so the relative names other.key and
  // other.pem land here and go away with the folder at the end of the test.
  QTemporaryDir dir;
  ASSERT_TRUE(TestSupport::runOpenssl(
      {"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes",
       "-keyout", "other.key", "-out", "other.pem", "-subj", "/CN=Another test authority",
       "-days", "2"},
      dir.path()));
  server.route("/doc.txt", "body");
  const QString refused = QStringLiteral(
      "The secure connection to 127.0.0.1 was refused: its certificate is not signed by a "
      "certificate authority that is trusted here.");
  Options other;
  Platform::Http::trustSetting(other, QStringLiteral("ServiceCertificateAuthorities"),
                               dir.filePath("other.pem"));
  // Proves that the other authority's file was really read. With an empty list the first case
  // would only repeat the second one, where no extra authority is given.
  ASSERT_EQ(other.extraCaCertificates.size(), 1);
  const struct {
    const char* what;
    Options options;
    QString message;
  } cases[] = {
      {"another authority's file", other,
       refused + " If the server uses certificate authorities of its own, check the setting "
                 "ServiceCertificateAuthorities, the file of those authorities."},
      {"no setting", Options{}, refused},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const auto r = Platform::Http::blockingGet(QUrl(server.url("/doc.txt")), c.options);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.errorNumber, QNetworkReply::SslHandshakeFailedError);
    // The whole text is compared, so the second case also shows that the hint about the setting is
    // left out when no setting was named. Both cases share the opening sentence in refused.
    EXPECT_EQ(r.errorMessage, c.message);
  }
}

// A certificate for other hosts names them, an expired one the day it ran out, and both the host
// that was refused; the authority is trusted, so that is all that is wrong with them.
TEST_F(HttpTest, aCertificateForAnotherHostOrAnExpiredOneSaysWhichAndSinceWhen) {
  // The expected texts repeat what the two certificates contain: the host names of the first and
  // the last day of the second, 1 February 2025. A change to either certificate has to be matched
  // here. The date goes through systemShortDate, so the comparison does not depend on the
  // machine's date format.
  const TestSupport::TestPki* pki = TestSupport::TestPki::instance();
  const struct {
    QString certificate;
    QString message;
  } cases[] = {
      {pki->otherHostCertificatePath,
       "The secure connection to 127.0.0.1 was refused: its certificate is for bank.example, "
       "www.bank.example."},
      {pki->expiredCertificatePath,
       "The secure connection to 127.0.0.1 was refused: its certificate expired on " +
           Platform::systemShortDate(QDate(2025, 2, 1)) + "."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.certificate.toStdString());
    // The certificate is chosen when a server starts, so each case runs one of its own and leaves
    // the fixture's server unused.
    HttpsTestServer other;
    ASSERT_TRUE(other.start(c.certificate));
    other.route("/doc.txt", "body");
    const auto r = Platform::Http::blockingGet(QUrl(other.url("/doc.txt")), trusted);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.errorNumber, QNetworkReply::SslHandshakeFailedError);
    EXPECT_EQ(r.errorMessage, c.message) << r.errorMessage.toStdString();
    // The client gives up during the handshake, before it sends any HTTP, so the server must not
    // have recorded a request.
    EXPECT_TRUE(other.requests.isEmpty());
  }
}

// What a server writes in its status line or its redirect reaches the message short, with no
// control, bidi override or line separator left in it.
TEST_F(HttpTest, aReasonPhraseAndARedirectAddressAreQuotedShortAndInert) {
  // The head is written out by hand to carry bytes into the status line: an escape (0x1B) and a C1
  // control (0x85). In the expected message each of them has become one space, which gives "Busy
  // [2J now " before the r's.
  HttpsTestServer::Reply refused;
  refused.rawHead =
      "HTTP/1.1 503 Busy\x1b[2J\x85now " + QByteArray(50000, 'r') + "\r\nContent-Length: 0\r\n\r\n";
  server.route("/busy", refused);
  // The special characters are percent-encoded, so the header itself is plain ASCII. Decoded as
  // UTF-8 they are U+202E, U+2028, U+001B and U+009B, and they would matter only once the address
  // is decoded for display.
  HttpsTestServer::Reply moved;
  moved.status = 302;
  moved.headers = {{"Location", "https://other.example/%E2%80%AEgpj.exe%E2%80%A8%1B%C2%9B" +
                                    QByteArray(60000, 'p')}};
  server.route("/moved", moved);

  const auto busy = Platform::Http::blockingGet(QUrl(server.url("/busy")), trusted);
  EXPECT_FALSE(busy.ok);
  EXPECT_EQ(busy.errorNumber, 503);
  // 13 characters, 187 of the r's (200 in all) and the mark that there was more.
  EXPECT_EQ(busy.errorMessage, "The server answered with status 503 (Busy [2J now " +
                                   QString(187, u'r') + QChar(0x2026) + ").");

  const auto away = Platform::Http::blockingGet(QUrl(server.url("/moved")), trusted);
  EXPECT_FALSE(away.ok);
  const QString prefix = "The server redirected the request to another address: ";
  // Fatal on a mismatch, because the lines below cut the address out by the length of this prefix
  // and would otherwise examine some other text. Only 300 characters are printed, as the message
  // could be very long if the shortening failed.
  ASSERT_TRUE(away.errorMessage.startsWith(prefix + "https://other.example/"))
      << away.errorMessage.left(300).toStdString();
  const QString address = away.errorMessage.mid(prefix.size());
  // At most 200 characters of the address plus the ellipsis, the same bound as for the reason
  // phrase above.
  EXPECT_LE(address.size(), 201);
  EXPECT_TRUE(address.endsWith(QChar(0x2026)));
  for (const QChar c : address) {
    // Prints the code of the character with a failure, since the characters looked for here are
    // mostly invisible.
    SCOPED_TRACE(int(c.unicode()));
    EXPECT_FALSE(c.category() == QChar::Other_Control || c.category() == QChar::Other_Format ||
                 c.category() == QChar::Separator_Line ||
                 c.category() == QChar::Separator_Paragraph);
  }
}

TEST_F(HttpTest, aStatusOutside2xxIsAFailedRequestWithTheStatusAsNumber) {
  server.route("/gone", "<html>error page</html>", 404);
  server.route("/broken", "oops", 500);
  for (const auto& [path, status] : {std::pair{"/gone", 404}, std::pair{"/broken", 500}}) {
    const auto r = Platform::Http::blockingGet(QUrl(server.url(path)), trusted);
    EXPECT_FALSE(r.ok) << path;
    EXPECT_EQ(r.status, status);
    EXPECT_EQ(r.errorNumber, status);
    EXPECT_TRUE(r.errorMessage.contains(QString::number(status))) << r.errorMessage.toStdString();
    // Both replies carry a body, yet the result holds none: an error page must not reach a caller
    // as if it were the document asked for.
    EXPECT_TRUE(r.body.isEmpty());
  }
}

TEST_F(HttpTest, blockingGetEndsAtItsTimeOutWhenTheServerNeverAnswers) {
  HttpsTestServer::Reply silent;
  silent.hang = true;
  server.route("/silent", silent);
  // Declared before the timer whose slot counts it up, so it outlives that connection.
  int timerTicks = 0;
  QTimer ticker;
  QObject::connect(&ticker, &QTimer::timeout, [&] { ++timerTicks; });
  // A tick every 50 ms allows about 14 in the 700 ms of waiting. More than 3 are asked for below,
  // which still tells a running event loop from a blocked one on a slow machine.
  ticker.start(50);
  Options quick = trusted;
  quick.timeoutMs = 700;
  QElapsedTimer clock;
  clock.start();
  const auto r = Platform::Http::blockingGet(QUrl(server.url("/silent")), quick);
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.errorNumber, Platform::Http::kErrorTimedOut);
  EXPECT_EQ(r.errorMessage, QStringLiteral("The request timed out."));
  // The lower bound shows that the call really waited instead of failing at once, with 100 ms of
  // tolerance below the time-out. The upper bound is wide, so a loaded machine does not fail the
  // test.
  EXPECT_GE(clock.elapsed(), 600);
  EXPECT_LT(clock.elapsed(), 10000);
  EXPECT_GT(timerTicks, 3);  // timers went on while it waited
}

TEST_F(HttpTest, onlyHttpsAddressesAreRequested) {
  // The address has the port of the running server, so an attempt to connect would find something
  // listening. The refusal has to come from the scheme alone.
  const auto r = Platform::Http::blockingGet(
      QUrl(QStringLiteral("http://127.0.0.1:%1/doc.txt").arg(server.port())), trusted);
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.errorNumber, Platform::Http::kErrorNotHttps);
  // Gives a request sent by mistake time to arrive before the list is checked; checked at once,
  // the list could be empty merely because nothing had been processed yet.
  QTest::qWait(50);
  EXPECT_TRUE(server.requests.isEmpty());
}

TEST_F(HttpTest, aDownloadToAFileReportsProgressAndTheFile) {
  QTemporaryDir dir;
  const QByteArray body(300000, 'z');
  // 300000 bytes in pieces of 60000 make five pieces about 20 ms apart, so progress can be
  // reported more than once.
  HttpsTestServer::Reply slow;
  slow.body = body;
  slow.chunkSize = 60000;
  slow.chunkDelayMs = 20;
  server.route("/archive.zip", slow);
  // Same body and pace, but without an announced length, so the client cannot know the total in
  // advance.
  HttpsTestServer::Reply unsized = slow;
  unsized.announceLength = false;
  server.route("/unsized.zip", unsized);

  for (const char* path : {"/archive.zip", "/unsized.zip"}) {
    // A new connection and new spies for each path, so the first entry in a spy belongs to this
    // download. The spies are attached before the request starts and miss no signal.
    Platform::Http::Connection connection;
    QSignalSpy progress(&connection, &Platform::Http::Connection::ReceivingProgressed);
    QSignalSpy received(&connection, &Platform::Http::Connection::FileReceived);
    QSignalSpy failed(&connection, &Platform::Http::Connection::Error);
    // Drops the leading slash: "/archive.zip" becomes archive.zip inside the temporary folder.
    const QString file = dir.filePath(QString::fromLatin1(path).mid(1));
    connection.SendToFile(QUrl(server.url(path)), file, trusted);
    ASSERT_TRUE(received.wait(10000)) << path;
    EXPECT_TRUE(failed.isEmpty());
    EXPECT_EQ(received.first().at(1).toInt(), 200);
    EXPECT_EQ(received.first().at(2).toString(), file);
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), body);
    // Fatal, because first() below needs an entry. Two or more also show that progress comes
    // during the transfer and not just once at its end.
    ASSERT_GE(progress.size(), 2) << path;
    const qint64 total = progress.first().at(1).toLongLong();
    // The total is 300000 when the length was announced and -1 when it is unknown. Code that shows
    // progress has to expect -1. The path is made a std::string so that the text is compared, not
    // the pointer.
    EXPECT_EQ(total, std::string(path) == "/archive.zip" ? body.size() : -1) << path;
  }
}

TEST_F(HttpTest, aFailedOrAbandonedDownloadSaysSoOnceOrNotAtAll) {
  QTemporaryDir dir;
  server.route("/missing.zip", "<html>not here</html>", 404);
  Platform::Http::Connection connection;
  QSignalSpy failed(&connection, &Platform::Http::Connection::Error);
  QSignalSpy received(&connection, &Platform::Http::Connection::FileReceived);
  connection.SendToFile(QUrl(server.url("/missing.zip")), dir.filePath("a.zip"), trusted);
  ASSERT_TRUE(failed.wait(10000));
  EXPECT_EQ(failed.first().at(0).toLongLong(), 404);
  EXPECT_TRUE(received.isEmpty());

  HttpsTestServer::Reply silent;
  silent.hang = true;
  server.route("/silent.zip", silent);
  // Forgets the 404 counted above, so that the checks after Disconnect see only signals of the
  // second download. The same connection object is used again after its failure.
  failed.clear();
  connection.SendToFile(QUrl(server.url("/silent.zip")), dir.filePath("b.zip"), trusted);
  // Lets the request get under way, so that Disconnect ends a running exchange and not one that
  // has yet to start.
  QTest::qWait(200);
  connection.Disconnect();
  EXPECT_FALSE(connection.isBusy());
  // The connection is idle as soon as Disconnect returns, but a late signal could still come from
  // the event loop. This wait would bring it out before both spies are checked.
  QTest::qWait(200);
  EXPECT_TRUE(failed.isEmpty());
  EXPECT_TRUE(received.isEmpty());

  // A file that cannot be written fails from the event loop, not inside the call.
  connection.SendToFile(QUrl(server.url("/archive.zip")), dir.filePath("no/such/folder/c.zip"),
                        trusted);
  // Checked before the event loop runs again: a caller can finish its own work after SendToFile
  // before it has to handle the error.
  EXPECT_TRUE(failed.isEmpty());
  ASSERT_TRUE(failed.wait(5000));
  EXPECT_EQ(failed.first().at(0).toLongLong(), Platform::Http::kErrorCannotWriteFile);
}

TEST_F(HttpTest, aDownloadWhoseLastBytesCannotBeWrittenIsAFailure) {
  // A device that is always full takes small writes into the file's buffer and fails them at
  // the flush, after the last chunk has arrived.
  if (!QFileInfo::exists(QStringLiteral("/dev/full"))) GTEST_SKIP() << "no /dev/full";
  server.route("/small.zip", "a few bytes");
  Platform::Http::Connection connection;
  QSignalSpy failed(&connection, &Platform::Http::Connection::Error);
  QSignalSpy received(&connection, &Platform::Http::Connection::FileReceived);
  connection.SendToFile(QUrl(server.url("/small.zip")), QStringLiteral("/dev/full"), trusted);
  // Not fatal, so that the check for a wrongly reported file runs even after a time-out. The fatal
  // check further down guards the access to the first entry.
  EXPECT_TRUE(failed.wait(10000));
  EXPECT_TRUE(received.isEmpty());
  ASSERT_FALSE(failed.isEmpty());
  EXPECT_EQ(failed.first().at(0).toLongLong(), Platform::Http::kErrorCannotWriteFile);
}

// A hostile server: a body without end, a body larger than it may be, a trickle that never
// pauses long enough for the idle time-out.
TEST_F(HttpTest, aBodyPastTheLimitStopsEveryKindOfRequestWithAClearError) {
  // No length is announced, so the limit can be noticed only by counting what arrives. Sixteen
  // pieces of 64 KiB make exactly 1 MiB, and the seventeenth goes over it.
  HttpsTestServer::Reply endless;
  endless.body = QByteArray(64 * 1024, 'x');
  endless.chunkSize = 64 * 1024;
  endless.chunkDelayMs = 1;
  endless.endless = true;
  endless.announceLength = false;
  server.route("/endless", endless);
  HttpsTestServer::Reply announced;
  // 3 MiB against a limit of 1 MiB, with the length known from the head. Both ways of noticing the
  // excess must end in the same error number and text.
  announced.body = QByteArray(3 << 20, 'y');
  server.route("/announced", announced);
  QTemporaryDir dir;
  Options limited = trusted;
  limited.maxBodyBytes = 1 << 20;
  const QString message =
      QStringLiteral("The server sent more than the 1 MiB allowed; the request was stopped.");

  for (const char* path : {"/endless", "/announced"}) {
    const auto r = Platform::Http::blockingGet(QUrl(server.url(path)), limited);
    EXPECT_FALSE(r.ok) << path;
    EXPECT_EQ(r.errorNumber, Platform::Http::kErrorTooLarge) << path;
    EXPECT_EQ(r.errorMessage, message);
    EXPECT_TRUE(r.body.isEmpty());

    // Send answers with PageReceived and SendToFile with FileReceived. Both spies are checked in
    // both rounds, so neither kind may deliver a cut-off body as a result.
    for (bool toFile : {false, true}) {
      Platform::Http::Connection connection;
      QSignalSpy failed(&connection, &Platform::Http::Connection::Error);
      QSignalSpy page(&connection, &Platform::Http::Connection::PageReceived);
      QSignalSpy file(&connection, &Platform::Http::Connection::FileReceived);
      const QString target = dir.filePath("body.bin");
      if (toFile)
        connection.SendToFile(QUrl(server.url(path)), target, limited);
      else
        connection.Send(QUrl(server.url(path)), limited);
      ASSERT_TRUE(failed.wait(30000)) << path << toFile;
      EXPECT_EQ(failed.first().at(0).toLongLong(), Platform::Http::kErrorTooLarge);
      EXPECT_EQ(failed.first().at(1).toString(), message);
      EXPECT_TRUE(page.isEmpty());
      EXPECT_TRUE(file.isEmpty());
      EXPECT_FALSE(connection.isBusy());
      if (toFile) {
        // What was written before the stop may stay on disk, but never more than the limit.
        // QFileInfo gives size 0 for a missing file, so a target that was removed passes too.
        EXPECT_LE(QFileInfo(target).size(), qint64(1) << 20) << path;
      }
    }
  }
}

TEST_F(HttpTest, aTrickleThatNeverIdlesEndsAtTheDeadlineOfTheWholeExchange) {
  HttpsTestServer::Reply trickle;
  trickle.body = QByteArray(600, 't');  // a minute at one byte every 100 ms
  trickle.chunkSize = 1;
  trickle.chunkDelayMs = 100;
  server.route("/trickle", trickle);
  Options quick = trusted;
  quick.timeoutMs = 5000;  // each byte comes well within the idle time-out
  // At 100 ms a byte, about eight of the 600 bytes arrive before this ends the exchange. As the
  // idle time-out cannot fire, only the overall deadline explains the error, which has the same
  // number and text as an idle time-out.
  quick.deadlineMs = 800;

  const auto r = Platform::Http::blockingGet(QUrl(server.url("/trickle")), quick);
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.errorNumber, Platform::Http::kErrorTimedOut);

  Platform::Http::Connection connection;
  QSignalSpy failed(&connection, &Platform::Http::Connection::Error);
  QSignalSpy page(&connection, &Platform::Http::Connection::PageReceived);
  // The asynchronous request must keep the same deadline as the blocking one, and must not hand
  // over the few bytes it already has as a page.
  connection.Send(QUrl(server.url("/trickle")), quick);
  ASSERT_TRUE(failed.wait(30000));
  EXPECT_EQ(failed.first().at(0).toLongLong(), Platform::Http::kErrorTimedOut);
  EXPECT_EQ(failed.first().at(1).toString(), QStringLiteral("The request timed out."));
  EXPECT_TRUE(page.isEmpty());
}

TEST_F(HttpTest, aHeaderPastItsLimitStopsTheRequestWithoutHoldingIt) {
  // A header line without end, and one long header inside a complete head.
  HttpsTestServer::Reply endlessLine;
  // The head stops in the middle of a header line, so the endless h's that follow as the body all
  // belong to that line. The client never sees the blank line that ends a head and has to count
  // while reading.
  endlessLine.rawHead = "HTTP/1.1 200 OK\r\nX-Long: ";
  endlessLine.body = QByteArray(64 * 1024, 'h');
  endlessLine.chunkSize = 64 * 1024;
  endlessLine.chunkDelayMs = 1;
  endlessLine.endless = true;
  server.route("/endless-header", endlessLine);
  HttpsTestServer::Reply longHeader;
  // 102400 bytes against the 65536 allowed. This head is properly ended, so the limit must also
  // hold for a reply that is otherwise complete.
  longHeader.headers = {{"X-Long", QByteArray(100 * 1024, 'h')}};
  longHeader.body = "fine";
  server.route("/long-header", longHeader);
  const QString message = QStringLiteral(
      "The server sent a reply header larger than the 64 KiB allowed; the request was stopped.");

  for (const char* path : {"/endless-header", "/long-header"}) {
    const auto r = Platform::Http::blockingGet(QUrl(server.url(path)), trusted);
    EXPECT_FALSE(r.ok) << path;
    EXPECT_EQ(r.errorNumber, Platform::Http::kErrorHeaderTooLarge) << path;
    EXPECT_EQ(r.errorMessage, message) << path;

    Platform::Http::Connection connection;
    QSignalSpy failed(&connection, &Platform::Http::Connection::Error);
    connection.Send(QUrl(server.url(path)), trusted);
    ASSERT_TRUE(failed.wait(30000)) << path;
    EXPECT_EQ(failed.first().at(0).toLongLong(), Platform::Http::kErrorHeaderTooLarge) << path;
  }
  // A head within the limit passes.
  server.route("/some-headers", [] {
    HttpsTestServer::Reply r;
    // 8 KiB, an eighth of the limit: large headers alone are no reason to refuse a reply.
    r.headers = {{"X-Fine", QByteArray(8 * 1024, 'f')}};
    r.body = "body";
    return r;
  }());
  const auto fine = Platform::Http::blockingGet(QUrl(server.url("/some-headers")), trusted);
  EXPECT_TRUE(fine.ok) << fine.errorMessage.toStdString();
  EXPECT_EQ(fine.body, QByteArray("body"));
}

TEST_F(HttpTest, aChunkedBodyIsReadWholeAndItsChunksCountTowardTheLimit) {
  HttpsTestServer::Reply chunked;
  // The server sends this head and the body as they stand, so the chunk framing in the body is
  // written by hand here and can be made wrong on purpose further down.
  chunked.rawHead = "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\nConnection: close\r\n\r\n";
  // Sizes are hexadecimal: 5 takes "Hello", 7 takes ", world", and 0 ends the body. The extension
  // after the semicolon and the trailer line are read past, which leaves the 12 bytes expected
  // below.
  chunked.body = "5\r\nHello\r\n7;ext=1\r\n, world\r\n0\r\nX-Trailer: t\r\n\r\n";
  server.route("/chunked", chunked);
  const auto r = Platform::Http::blockingGet(QUrl(server.url("/chunked")), trusted);
  EXPECT_TRUE(r.ok) << r.errorMessage.toStdString();
  EXPECT_EQ(r.body, QByteArray("Hello, world"));

  // One chunk that says it is larger than the limit is refused before it comes.
  HttpsTestServer::Reply huge = chunked;
  // Hexadecimal 40000000 is 1 GiB, while only 1000 bytes follow. The error must be the one for
  // size, drawn from the size line, and not one about a body that ended early.
  huge.body = "40000000\r\n" + QByteArray(1000, 'x');
  server.route("/huge-chunk", huge);
  const auto big = Platform::Http::blockingGet(QUrl(server.url("/huge-chunk")), trusted);
  EXPECT_FALSE(big.ok);
  EXPECT_EQ(big.errorNumber, Platform::Http::kErrorTooLarge);

  // A size line longer than fifteen digits is no size (the type's end is sixteen away), even
  // when its value is small; the largest fifteen-digit size after a first chunk is over the
  // limit, not a sum that wrapped.
  const struct {
    const char* body;
    qint64 error;
  } sizes[] = {
      {"1\r\nA\r\n7fffffffffffffff\r\nxx", QNetworkReply::ProtocolFailure},
      {"1\r\nA\r\nfffffffffffffff\r\nxx", Platform::Http::kErrorTooLarge},
      {"0000000000000001\r\nA\r\n0\r\n\r\n", QNetworkReply::ProtocolFailure},
  };
  for (const auto& c : sizes) {
    HttpsTestServer::Reply odd = chunked;
    odd.body = c.body;
    server.route("/odd-chunk", odd);
    const auto r = Platform::Http::blockingGet(QUrl(server.url("/odd-chunk")), trusted);
    EXPECT_FALSE(r.ok) << c.body;
    EXPECT_EQ(r.errorNumber, c.error) << c.body << ": " << r.errorMessage.toStdString();
  }
  // Fifteen digits are still a size.
  HttpsTestServer::Reply fifteen = chunked;
  fifteen.body = "000000000000005\r\nHello\r\n0\r\n\r\n";
  server.route("/fifteen", fifteen);
  const auto f = Platform::Http::blockingGet(QUrl(server.url("/fifteen")), trusted);
  EXPECT_TRUE(f.ok) << f.errorMessage.toStdString();
  EXPECT_EQ(f.body, QByteArray("Hello"));
}

TEST_F(HttpTest, redirectsAreFollowedOnlyWithinTheRules) {
  HttpsTestServer::Reply moved;
  moved.status = 302;
  moved.headers = {{"Location", "/target"}};
  server.route("/moved", moved);
  server.route("/target", "arrived");
  // The copies keep status 302 and change only the target. This one has the same port and path but
  // another host name, the next one the same host and port without TLS, and the last one points to
  // itself.
  HttpsTestServer::Reply away = moved;
  away.headers = {
      {"Location", "https://localhost:" + QByteArray::number(server.port()) + "/target"}};
  server.route("/away", away);
  HttpsTestServer::Reply plain = moved;
  plain.headers = {
      {"Location", "http://127.0.0.1:" + QByteArray::number(server.port()) + "/target"}};
  server.route("/plain", plain);
  HttpsTestServer::Reply loop = moved;
  loop.headers = {{"Location", "/loop"}};
  server.route("/loop", loop);

  const auto ok = Platform::Http::blockingGet(QUrl(server.url("/moved")), trusted);
  EXPECT_TRUE(ok.ok) << ok.errorMessage.toStdString();
  EXPECT_EQ(ok.body, QByteArray("arrived"));
  for (const char* path : {"/away", "/plain", "/loop"}) {
    // The successful redirect above has already recorded /target, as may an earlier round, so the
    // list must start empty for the check below to mean anything.
    server.requests.clear();
    const auto r = Platform::Http::blockingGet(QUrl(server.url(path)), trusted);
    EXPECT_FALSE(r.ok) << path;
    EXPECT_FALSE(server.requests.contains("/target")) << path;
  }
}

TEST_F(HttpTest, aPostSendsItsBodyOnceAndIsNeverRedirected) {
  server.route("/upload", "{\"result\":\"ok\"}");
  HttpsTestServer::Reply moved;
  // Status 307 asks a client to repeat the same method and body at the new address. Followed, the
  // POST would reach /upload and succeed, so the error expected for this case shows that it was
  // not followed.
  moved.status = 307;
  moved.headers = {{"Location", "/upload"}};
  server.route("/moved", moved);
  server.route("/refused", "{\"result\":\"no\"}", 403);
  struct Case {
    const char* path;
    bool anyStatus;
    bool ok;
  };
  // /refused appears twice with the same 403 reply: by default the status makes it an error, while
  // with anyStatus it arrives as a page whose body the caller can read.
  for (const Case& c : {Case{"/upload", false, true}, Case{"/moved", false, false},
                        Case{"/refused", false, false}, Case{"/refused", true, true}}) {
    SCOPED_TRACE(c.path);
    server.requests.clear();
    Platform::Http::Connection connection;
    std::optional<QByteArray> page;
    std::optional<QString> error;
    QObject::connect(&connection, &Platform::Http::Connection::PageReceived,
                     [&](const QUrl&, int, const QByteArray& body) { page = body; });
    QObject::connect(&connection, &Platform::Http::Connection::Error,
                     [&](qint64, const QString& message) { error = message; });
    Options options = trusted;
    options.anyStatus = c.anyStatus;
    connection.Post(QUrl(server.url(c.path)), "application/json", "{\"a\":1}", options);
    // Returns as soon as either signal has come; the two minutes are only an upper bound. It is
    // fatal because the checks below read the outcome and the last recorded request.
    ASSERT_TRUE(QTest::qWaitFor([&] { return page || error; }, 120000));
    EXPECT_EQ(page.has_value(), c.ok);
    // The body went once, to the address asked for only.
    EXPECT_EQ(server.requests, QStringList({QString::fromLatin1(c.path)}));
    EXPECT_EQ(server.bodies.last(), QByteArray("{\"a\":1}"));
    EXPECT_TRUE(server.heads.last().startsWith("POST "));
    EXPECT_TRUE(server.heads.last().contains("Content-Type: application/json"));
  }
}

}  // namespace
