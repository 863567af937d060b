// The scanner layer: browsing, sessions, scan modes, progress, cancel and failures through the
// fake backend, and the same paths against SANE's own test scanners in a private configuration
// (SANE_CONFIG_DIR with a dll.conf that names only the test backend); pages described wrongly
// by a backend of the test's own, loaded the same way.
#include <gtest/gtest.h>

#include <QFile>
#include <QSemaphore>
#include <QSet>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "platform/scanner/Scanner.h"

namespace {

using namespace Platform::Scanner;

QImage page(QColor colour) {
  QImage image(40, 60, QImage::Format_RGB888);
  image.fill(colour);
  return image;
}

// The fake, kept by the test while the scanner owns it.
struct FakeScanner {
  FakeScanner() {
    auto backend = std::make_unique<FakeBackend>();
    fake = backend.get();
    fake->setDevices({{"fake:1", "Acme", "Flat 1", "flatbed scanner"}});
    fake->setPages({page(Qt::red), page(Qt::green)});
    scanner = std::make_unique<Scanner>(std::move(backend));
  }
  FakeBackend* fake;
  std::unique_ptr<Scanner> scanner;
};

TEST(ScannerLayer, reportsDevicesAsTheyComeAndGo) {
  FakeScanner s;
  QSignalSpy added(s.scanner.get(), &Scanner::deviceAdded);
  QSignalSpy removed(s.scanner.get(), &Scanner::deviceRemoved);
  s.fake->setDevices({{"fake:1", "Acme", "Flat 1", ""}, {"fake:2", "", "", ""}});
  s.scanner->startBrowsing(20);
  ASSERT_TRUE(QTest::qWaitFor([&] { return added.size() == 2; }, 10000));
  EXPECT_EQ(added[0][0].value<Device>().label(), QStringLiteral("Acme Flat 1"));
  EXPECT_EQ(added[1][0].value<Device>().label(), QStringLiteral("fake:2"));

  s.fake->setDevices({{"fake:2", "", "", ""}, {"fake:3", "Acme", "Feeder", ""}});
  ASSERT_TRUE(QTest::qWaitFor([&] { return removed.size() == 1 && added.size() == 3; }, 10000));
  EXPECT_EQ(removed[0][0].value<Device>().name, QStringLiteral("fake:1"));
  EXPECT_EQ(added[2][0].value<Device>().name, QStringLiteral("fake:3"));
  s.scanner->stopBrowsing();
  QTest::qWait(100);
  EXPECT_EQ(s.scanner->devices().size(), 2);
  EXPECT_EQ(added.size(), 3);
}

TEST(ScannerLayer, scansOnePageFromTheFlatbedAndEveryPageFromTheFeederWithProgress) {
  FakeScanner s;
  QSignalSpy ready(s.scanner.get(), &Scanner::sessionReady);
  QSignalSpy selected(s.scanner.get(), &Scanner::unitSelected);
  QSignalSpy progress(s.scanner.get(), &Scanner::progress);
  QSignalSpy finished(s.scanner.get(), &Scanner::scanFinished);
  s.scanner->openSession("fake:1");
  ASSERT_TRUE(ready.wait(10000));
  const Session session = ready[0][0].value<Session>();
  EXPECT_EQ(session.units, (QList<int>{Flatbed, DocumentFeeder}));
  EXPECT_EQ(session.unit, int(Flatbed));

  s.scanner->startScan();
  EXPECT_TRUE(s.scanner->isScanning());
  ASSERT_TRUE(finished.wait(10000));
  EXPECT_FALSE(s.scanner->isScanning());
  ScanResult result = finished[0][0].value<ScanResult>();
  EXPECT_TRUE(result.error.isEmpty());
  ASSERT_EQ(result.pages.size(), 1);
  EXPECT_EQ(result.pages[0].pixelColor(5, 5), QColor(Qt::red));
  QList<int> percents;
  for (const auto& p : progress) percents << p[0].toInt();
  EXPECT_EQ(percents, (QList<int>{25, 50, 75, 100}));

  s.scanner->selectUnit(DocumentFeeder);
  ASSERT_TRUE(selected.wait(10000));
  EXPECT_EQ(selected[0][0].value<Session>().unit, int(DocumentFeeder));
  s.scanner->startScan();
  ASSERT_TRUE(finished.wait(10000));
  result = finished[1][0].value<ScanResult>();
  ASSERT_EQ(result.pages.size(), 2);
  EXPECT_EQ(result.pages[1].pixelColor(5, 5), QColor(Qt::green));
}

TEST(ScannerLayer, aCancelledScanEndsCancelledWithoutPages) {
  FakeScanner s;
  QSemaphore gate;
  s.fake->stepGate = [&] { gate.acquire(); };
  QSignalSpy ready(s.scanner.get(), &Scanner::sessionReady);
  QSignalSpy progress(s.scanner.get(), &Scanner::progress);
  QSignalSpy finished(s.scanner.get(), &Scanner::scanFinished);
  s.scanner->openSession("fake:1");
  ASSERT_TRUE(ready.wait(10000));
  s.scanner->startScan();
  gate.release();
  ASSERT_TRUE(progress.wait(10000));
  s.scanner->cancelScan();
  gate.release(10);
  ASSERT_TRUE(finished.wait(10000));
  const ScanResult result = finished[0][0].value<ScanResult>();
  EXPECT_TRUE(result.cancelled);
  EXPECT_TRUE(result.pages.isEmpty());
  // A cancel with no scan running changes nothing.
  s.scanner->cancelScan();
  s.fake->stepGate = nullptr;
  s.scanner->startScan();
  ASSERT_TRUE(finished.wait(10000));
  EXPECT_FALSE(finished[1][0].value<ScanResult>().cancelled);
}

TEST(ScannerLayer, failuresComeBackAsTheirMessages) {
  FakeScanner s;
  QSignalSpy failed(s.scanner.get(), &Scanner::sessionFailed);
  QSignalSpy finished(s.scanner.get(), &Scanner::scanFinished);
  s.scanner->openSession("fake:9");
  ASSERT_TRUE(failed.wait(10000));
  EXPECT_EQ(failed[0][0].toString(), QStringLiteral("No such scanner: fake:9"));
  s.scanner->startScan();
  ASSERT_TRUE(finished.wait(10000));
  EXPECT_EQ(finished[0][0].value<ScanResult>().error, QStringLiteral("No scanner session is open."));
  s.fake->setFailure(QStringLiteral("The cover is open."));
  s.scanner->openSession("fake:1");
  ASSERT_TRUE(failed.wait(10000));
  EXPECT_EQ(failed[1][0].toString(), QStringLiteral("The cover is open."));
}

// The SANE library is loaded at the first listing or open; one that cannot be loaded, or lacks
// a function the scanner calls, is told as any other failure of the library, and nothing breaks.
TEST(SaneLibrary, oneThatCannotBeLoadedIsToldAtTheFirstListingAndOpen) {
  const struct {
    QString library;
    QString why;  // in the loader's own words
  } cases[] = {
      {QStringLiteral("/nonexistent/libsane.so.1"), QStringLiteral("No such file or directory")},
      // A backend module exports only its own prefixed entry points.
      {QStringLiteral(CW_LYING_BACKEND_DIR "/libsane-cwlying.so.1"),
       QStringLiteral("undefined symbol: sane_init")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.library.toStdString());
    const QString told =
        QStringLiteral("The scanner library (%1) could not be loaded: ").arg(c.library);
    Scanner scanner(makeSaneBackend(c.library));
    QSignalSpy browseFailed(&scanner, &Scanner::browseFailed);
    QSignalSpy listed(&scanner, &Scanner::listed);
    QSignalSpy sessionFailed(&scanner, &Scanner::sessionFailed);
    QSignalSpy finished(&scanner, &Scanner::scanFinished);
    scanner.startBrowsing(60000);
    ASSERT_TRUE(listed.wait(10000));
    EXPECT_EQ(listed[0][0].toInt(), 0);
    ASSERT_EQ(browseFailed.size(), 1);
    const QString browseError = browseFailed[0][0].toString();
    EXPECT_TRUE(browseError.startsWith(told)) << browseError.toStdString();
    EXPECT_TRUE(browseError.contains(c.why)) << browseError.toStdString();

    scanner.openSession(QStringLiteral("test:0"));
    ASSERT_TRUE(sessionFailed.wait(10000));
    EXPECT_EQ(sessionFailed[0][0].toString(), browseError);
    scanner.startScan();
    ASSERT_TRUE(finished.wait(10000));
    EXPECT_EQ(finished[0][0].value<ScanResult>().error,
              QStringLiteral("No scanner session is open."));
  }
}

// SANE's own configuration folder for this process, naming `backends`: SANE reads
// SANE_CONFIG_DIR once, at its first start, and the files in it at every start.
QString saneConfigFolder(const QByteArray& backends) {
  static QTemporaryDir folder;
  QFile dll(folder.filePath(QStringLiteral("dll.conf")));
  if (!dll.open(QIODevice::WriteOnly) || dll.write(backends) != backends.size()) return {};
  dll.close();
  const QString test = folder.filePath(QStringLiteral("test.conf"));
  if (!QFile::exists(test) && !QFile::copy(QStringLiteral("/etc/sane.d/test.conf"), test)) return {};
  qputenv("SANE_CONFIG_DIR", folder.path().toLocal8Bit());
  return folder.path();
}

// SANE's test backend in a configuration of its own.
class SaneScannerTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    ASSERT_FALSE(saneConfigFolder("test\n").isEmpty())
        << "the test backend's configuration comes with sane-backends";
  }
  void SetUp() override { scanner = std::make_unique<Scanner>(makeSaneBackend()); }
  Session open(const QString& device) {
    QSignalSpy ready(scanner.get(), &Scanner::sessionReady);
    scanner->openSession(device);
    EXPECT_TRUE(ready.wait(30000));
    return ready.isEmpty() ? Session{} : ready[0][0].value<Session>();
  }
  ScanResult scan(const ScanRequest& request) {
    QSignalSpy finished(scanner.get(), &Scanner::scanFinished);
    scanner->startScan(request);
    EXPECT_TRUE(finished.wait(120000));
    return finished.isEmpty() ? ScanResult{} : finished[0][0].value<ScanResult>();
  }
  std::unique_ptr<Scanner> scanner;
};

TEST_F(SaneScannerTest, listsTheTestScannersOnTheWorkerThread) {
  QSignalSpy added(scanner.get(), &Scanner::deviceAdded);
  scanner->startBrowsing(60000);
  ASSERT_TRUE(QTest::qWaitFor([&] { return added.size() == 2; }, 30000));
  QStringList names;
  for (const auto& a : added) names << a[0].value<Device>().name;
  names.sort();
  EXPECT_EQ(names, (QStringList{"test:0", "test:1"}));
}

TEST_F(SaneScannerTest, scansTheWholeAreaInColourAtTheSmallestResolutionFrom100) {
  const Session session = open("test:0");
  EXPECT_EQ(session.units, (QList<int>{Flatbed, DocumentFeeder}));
  EXPECT_EQ(session.unit, int(Flatbed));
  EXPECT_EQ(session.minResolution, 1);
  EXPECT_EQ(session.maxResolution, 1200);

  QSignalSpy progress(scanner.get(), &Scanner::progress);
  ScanRequest request;
  request.options.insert("test-picture", "Color pattern");
  const ScanResult result = scan(request);
  ASSERT_TRUE(result.error.isEmpty()) << result.error.toStdString();
  EXPECT_EQ(result.resolution, 100);
  ASSERT_EQ(result.pages.size(), 1);
  const QImage& image = result.pages[0];
  // The surface is 200 mm square: 7.87 inches at 100 dpi.
  EXPECT_NEAR(image.width(), 787, 1);
  EXPECT_NEAR(image.height(), 787, 1);
  EXPECT_EQ(image.format(), QImage::Format_RGB888);
  QSet<QRgb> colours;
  for (int y = 0; y < image.height(); y += 7)
    for (int x = 0; x < image.width(); x += 7) colours.insert(image.pixel(x, y));
  EXPECT_GE(colours.size(), 8);
  ASSERT_FALSE(progress.isEmpty());
  EXPECT_EQ(progress.last()[0].toInt(), 100);

  request.colour = false;
  request.options.insert("test-picture", "Solid white");
  const ScanResult grey = scan(request);
  ASSERT_EQ(grey.pages.size(), 1);
  EXPECT_EQ(grey.pages[0].format(), QImage::Format_Grayscale8);
  EXPECT_EQ(grey.pages[0].pixelColor(100, 100), QColor(Qt::white));
}

TEST_F(SaneScannerTest, theFeederGivesPagesUntilItIsEmpty) {
  open("test:1");
  QSignalSpy selected(scanner.get(), &Scanner::unitSelected);
  scanner->selectUnit(DocumentFeeder);
  ASSERT_TRUE(selected.wait(30000));
  EXPECT_EQ(selected[0][0].value<Session>().unit, int(DocumentFeeder));
  ScanRequest request;
  request.minResolution = 25;
  const ScanResult result = scan(request);
  ASSERT_TRUE(result.error.isEmpty()) << result.error.toStdString();
  // The test backend's feeder holds ten sheets.
  EXPECT_EQ(result.pages.size(), 10);
}

TEST_F(SaneScannerTest, aScanIsCancelledMidwayAndAnUnknownDeviceIsRefused) {
  open("test:0");
  QSignalSpy progress(scanner.get(), &Scanner::progress);
  QSignalSpy finished(scanner.get(), &Scanner::scanFinished);
  ScanRequest slow;
  slow.options = {{"read-limit", true},       {"read-limit-size", 4096},
                  {"read-delay", true},       {"read-delay-duration", 50000}};
  scanner->startScan(slow);
  ASSERT_TRUE(QTest::qWaitFor(
      [&] { return !progress.isEmpty() && progress.last()[0].toInt() > 0; }, 60000));
  scanner->cancelScan();
  ASSERT_TRUE(finished.wait(60000));
  const ScanResult result = finished[0][0].value<ScanResult>();
  EXPECT_TRUE(result.cancelled);
  EXPECT_TRUE(result.pages.isEmpty());
  EXPECT_LT(progress.last()[0].toInt(), 100);

  QSignalSpy failed(scanner.get(), &Scanner::sessionFailed);
  scanner->openSession("test:9");
  ASSERT_TRUE(failed.wait(30000));
  EXPECT_FALSE(failed[0][0].toString().isEmpty());
}

// A backend of the test's own (fakesane/LyingBackend.cpp), loaded by SANE's dll backend as a
// device's backend is, whose page is described and sent as CW_LYING_PAGE says.
class LyingScannerTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    ASSERT_TRUE(QFile::exists(CW_LYING_BACKEND_DIR "/libsane-cwlying.so.1"));
    ASSERT_FALSE(saneConfigFolder("cwlying\n").isEmpty());
    savedPath = qgetenv("LD_LIBRARY_PATH");
    qputenv("LD_LIBRARY_PATH", CW_LYING_BACKEND_DIR);
  }
  static void TearDownTestSuite() {
    qputenv("LD_LIBRARY_PATH", savedPath);
    qunsetenv("CW_LYING_PAGE");
  }
  ScanResult scan(const char* page) {
    qputenv("CW_LYING_PAGE", page);
    Scanner scanner(makeSaneBackend());
    QSignalSpy ready(&scanner, &Scanner::sessionReady);
    QSignalSpy finished(&scanner, &Scanner::scanFinished);
    scanner.openSession(QStringLiteral("cwlying:page"));
    EXPECT_TRUE(ready.wait(30000)) << "the dll backend loads the test's backend";
    scanner.startScan();
    EXPECT_TRUE(finished.wait(120000));
    return finished.isEmpty() ? ScanResult{} : finished[0][0].value<ScanResult>();
  }
  static QByteArray savedPath;
};
QByteArray LyingScannerTest::savedPath;

TEST_F(LyingScannerTest, aPageWhoseNumbersDoNotAddUpIsRefusedInWordsBeforeItIsRead) {
  // Frames "format depth pixels bytesPerLine lines sent", parted by ';' ("more" on all but the
  // last).
  const struct {
    const char* page;
    QString said;
  } cases[] = {
      // Lines wider than the bytes they take: a line needs pixels x bits x channels / 8 bytes,
      // rounded up.
      {"gray 8 100 50 10 500",
       "The scanner's page does not add up: a line of 100 pixels needs 100 bytes, more than "
       "the 50 it gives a line."},
      {"gray 16 100 199 10 1990",
       "The scanner's page does not add up: a line of 100 pixels needs 200 bytes, more than "
       "the 199 it gives a line."},
      {"gray 1 100 12 10 120",
       "The scanner's page does not add up: a line of 100 pixels needs 13 bytes, more than "
       "the 12 it gives a line."},
      {"rgb 8 100 299 10 2990",
       "The scanner's page does not add up: a line of 100 pixels needs 300 bytes, more than "
       "the 299 it gives a line."},
      {"red 8 10 10 2 20 more;green 8 10 10 2 20 more;blue 8 10 9 2 18",
       "The scanner's page does not add up: a line of 10 pixels needs 10 bytes, more than the "
       "9 it gives a line."},
      // 2^30 lines of 2^30 bytes: 2^60 bytes promised.
      {"gray 8 1073741824 1073741824 1073741824 0",
       "The scanner's page is larger than a page may be (1073741824 lines of 1073741824 bytes, "
       "at most 1024 MB)."},
      // A line of 2^31 - 1 pixels, sent whole: no image is that wide.
      {"gray 1 2147483647 268435456 1 268435456",
       "The scanner's page of 2147483647 \u00D7 1 pixels is too large to be made into an image."},
      {"gray 8 0 10 2 20",
       "The scanner's page does not add up: 0 pixels a line in 10 bytes, 2 lines."},
      {"gray 8 10 -10 2 20",
       "The scanner's page does not add up: 10 pixels a line in -10 bytes, 2 lines."},
      {"gray 8 10 10 -2 20",
       "The scanner's page does not add up: 10 pixels a line in 10 bytes, -2 lines."},
      // The frames of one page disagree, or a whole-page frame is not its only one.
      {"red 8 10 10 2 20 more;green 8 20 20 2 40 more;blue 8 10 10 2 20",
       "The scanner's frames of one page do not match."},
      {"red 8 10 10 2 20 more;green 8 10 10 3 30 more;blue 8 10 10 2 20",
       "The scanner's frames of one page do not match."},
      {"gray 8 10 10 2 20 more;red 8 10 10 2 20",
       "The scanner's frames of one page do not match."},
      {"7 8 10 10 2 20", "The scanner sent a frame of a kind that is not read (7)."},
      {"gray 12 10 15 2 30", "Operation not supported"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.page);
    const ScanResult result = scan(c.page);
    EXPECT_EQ(result.error, c.said);
    EXPECT_TRUE(result.pages.isEmpty());
    EXPECT_FALSE(result.cancelled);
  }
}

TEST_F(LyingScannerTest, aPageTakesOnlyTheWholeLinesThatCame) {
  // Byte i of each frame is i % 251. Three lines of 6 bytes (4 pixels and padding) promised,
  // 15 bytes sent: two whole lines.
  ScanResult result = scan("gray 8 4 6 3 15");
  ASSERT_TRUE(result.error.isEmpty()) << result.error.toStdString();
  ASSERT_EQ(result.pages.size(), 1);
  QImage page = result.pages[0];
  EXPECT_EQ(page.size(), QSize(4, 2));
  EXPECT_EQ(qGray(page.pixel(3, 0)), 3);
  EXPECT_EQ(qGray(page.pixel(3, 1)), 9);

  // Bits: a set one is black. Line 1 is bytes 2 and 3: 00000010 00000011.
  result = scan("gray 1 10 2 2 4");
  ASSERT_EQ(result.pages.size(), 1);
  page = result.pages[0];
  EXPECT_EQ(page.size(), QSize(10, 2));
  EXPECT_EQ(qGray(page.pixel(6, 1)), 0);
  EXPECT_EQ(qGray(page.pixel(7, 1)), 255);
  EXPECT_EQ(qGray(page.pixel(6, 0)), 255);

  // 16 bits a sample, the high byte taken (this machine's order is little-endian).
  result = scan("rgb 16 2 12 1 12");
  ASSERT_EQ(result.pages.size(), 1);
  EXPECT_EQ(result.pages[0].pixelColor(1, 0), QColor(7, 9, 11));

  // Three passes, the green one short a line: what did not come is black, nothing else.
  result = scan("red 8 2 2 2 4 more;green 8 2 2 2 2 more;blue 8 2 2 2 4");
  ASSERT_EQ(result.pages.size(), 1);
  EXPECT_EQ(result.pages[0].size(), QSize(2, 2));
  EXPECT_EQ(result.pages[0].pixelColor(1, 1), QColor(3, 0, 3));

  // Bytes past the promised page are not part of it.
  result = scan("gray 8 2 2 1 10");
  ASSERT_EQ(result.pages.size(), 1);
  EXPECT_EQ(result.pages[0].size(), QSize(2, 1));
}

}  // namespace
