// The scanner window as the attachment window's Scan button opens it: scanners as the layer
// finds them, the scan modes of the one picked, a feeder scan whose pages become attachments
// named by the date and their number, a failed session, a failed and a cancelled scan, a real
// scan from SANE's own test device, and one from a backend that describes its page wrongly.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QProgressBar>
#include <QSemaphore>
#include <QTemporaryDir>
#include <QTest>

#include "../register/RegisterFixtures.h"
#include "attachments/AttachmentWindow.h"
#include "attachments/ScannerWindow.h"
#include "core/strings/Strings.h"
#include "ui/DateTexts.h"
#include "ui/WindowOpening.h"
#include "ui/controls/CustomListBox.h"
#include "ui/controls/CustomPushButton.h"

namespace {

using namespace Platform::Scanner;

QImage page(QColor colour) {
  QImage image(60, 80, QImage::Format_RGB888);
  image.fill(colour);
  return image;
}

class ScannerWindowTest : public RegisterTest::RegisterFileFixture {
 protected:
  void SetUp() override {
    RegisterFileFixture::SetUp();
    if (HasFatalFailure()) return;
    Platform::Clock::setNow(QDateTime(QDate(2025, 1, 31), QTime(10, 0)));
    exec(
        "INSERT INTO Accounts (ID, Name, Type, CurrencyID, InitialBalance) VALUES "
        "(5, 'Checking', 0, (SELECT ID FROM Currencies WHERE BaseCurrency = 1), 100)");
    exec("INSERT INTO Transactions (ID, AccountID, TransactionDate, Withdrawal) VALUES (12, 5, '2025-01-30', 20)");
    winScanMac::SetBackendFactory([this]() -> std::unique_ptr<Backend> {
      auto b = std::make_unique<FakeBackend>();
      b->setDevices({{"fake:1", "Acme", "Flat 1", "flatbed scanner"}});
      b->setPages({page(Qt::red), page(Qt::blue)});
      b->units = {DocumentFeeder, Flatbed};
      if (setup) setup(*b);
      held = b.get();
      return b;
    });
  }
  void TearDown() override {
    winScanMac::SetBackendFactory({});
    RegisterFileFixture::TearDown();
  }
  // Opens the attachment window of transaction 12 and its scanner window; `scan` works the
  // scanner window, which is open while it runs.
  QStringList scanWith(const std::function<void(winScanMac*)>& scan) {
    QStringList attached;
    UI::ScopedModalHandler handler([&](QWidget* shown) {
      if (auto* s = dynamic_cast<winScanMac*>(shown)) {
        scan(s);
        return;
      }
      auto* a = dynamic_cast<AttachmentWindow*>(shown);
      ASSERT_TRUE(a);
      a->btnScan->click();
      for (int r = 0; r < a->FileList->RowCount(); ++r) attached << a->FileList->Cell(r, 0);
    });
    auto a = std::make_unique<AttachmentWindow>();
    a->TransactionID = 12;
    a->LoadFiles();
    UI::OpenWindow(a.get(), true, false, nullptr);
    return attached;
  }
  static bool pick(winScanMac* s, const QString& label) {
    if (!QTest::qWaitFor([&] { return s->List->RowCount() > 0; }, 20000)) return false;
    for (int r = 0; r < s->List->RowCount(); ++r)
      if (s->List->Cell(r, 1) == label) s->List->ListIndex(r);
    return QTest::qWaitFor([&] { return s->ScanButton->isEnabled(); }, 20000);
  }
  static QStringList modes(const winScanMac* s) {
    QStringList out;
    for (int i = 0; i < s->PopupMode->count(); ++i) out << s->PopupMode->itemText(i);
    return out;
  }
  QStringList messageTexts() const {
    QStringList out;
    for (const auto& m : prompts->messages()) out << m.text;
    return out;
  }

  // Shapes each scanner window's fake before it starts.
  std::function<void(FakeBackend&)> setup;
  FakeBackend* held = nullptr;  // the last window's fake, while that window lives
};

TEST_F(ScannerWindowTest, aFeederScanBecomesOneAttachmentPerPageNamedByTheDate) {
  bool closedByItself = false;
  QList<ScanRequest> requests;
  const QStringList attached = scanWith([&](winScanMac* s) {
    EXPECT_EQ(s->windowTitle(), UI::SmartTitleCase(Strings::kScanner()));
    EXPECT_FALSE(s->ScanButton->isEnabled());
    EXPECT_FALSE(s->PopupMode->isEnabled());
    ASSERT_TRUE(pick(s, QStringLiteral("Acme Flat 1")));
    // The units in the scanner's order, the selected one chosen, no unit request sent.
    EXPECT_EQ(modes(s), (QStringList{QStringLiteral("Document Feeder"), QStringLiteral("Flatbed")}));
    EXPECT_EQ(s->PopupMode->currentText(), QStringLiteral("Document Feeder"));
    EXPECT_TRUE(s->PopupMode->isEnabled());
    // The user picks the flatbed and then the feeder again: the scan comes from the feeder.
    s->PopupMode->setCurrentIndex(1);
    s->PopupMode->setCurrentIndex(0);
    QTest::keyClick(s, Qt::Key_Return);  // Scan is the default button
    closedByItself = QTest::qWaitFor([&] { return !s->isVisible(); }, 20000);
    requests = held->requests;
  });
  EXPECT_TRUE(closedByItself);
  EXPECT_EQ(attached, (QStringList{QStringLiteral("Scan 2025-01-31 1.jpg"),
                                   QStringLiteral("Scan 2025-01-31 2.jpg")}));
  ASSERT_EQ(requests.size(), 1);
  EXPECT_EQ(requests[0].unit, int(DocumentFeeder));
  EXPECT_EQ(requests[0].minResolution, 100);
  EXPECT_TRUE(requests[0].colour);
  // The pages are JPEG images in the data file, and no copy stays in the working folder.
  auto rs = db->SQLSelectSafe(QStringLiteral("SELECT Data FROM Attachments ORDER BY ID"));
  QImage first;
  ASSERT_TRUE(first.loadFromData(rs->IdxField(1).Value().toByteArray(), "JPEG"));
  EXPECT_EQ(first.size(), QSize(60, 80));
  EXPECT_GT(first.pixelColor(30, 40).red(), 200);
  EXPECT_TRUE(QDir(winScanMac::WorkingFolder()).isEmpty());
}

TEST_F(ScannerWindowTest, twoScannersOfOneModelShowWhatTellsThemApart) {
  setup = [](FakeBackend& b) {
    b.setDevices({{"test:0", "Noname", "frontend-tester", "virtual device"},
                  {"test:1", "Noname", "frontend-tester", "virtual device"}});
  };
  scanWith([&](winScanMac* s) {
    ASSERT_TRUE(QTest::qWaitFor([&] { return s->List->RowCount() == 2; }, 20000));
    for (int r = 0; r < 2; ++r) {
      const QString text = s->List->Cell(r, 1);
      SCOPED_TRACE(text.toStdString());
      // The device's name ends the row, in sight; what gives way is the shared model name.
      EXPECT_TRUE(text.endsWith(QLatin1Char('(') + s->List->RowTag(r).toString() + u')'));
      EXPECT_LE(s->List->CellWidthNeeded(r, 1), s->List->ColumnWidthActual(1));
    }
    s->close();
  });
}

// A scanner comes with no picture here: its name starts at the row's left and shows whole.
TEST_F(ScannerWindowTest, aScannersNameTakesTheWholeRow) {
  setup = [](FakeBackend& b) {
    b.setDevices({{"test:0", "Noname", "frontend-tester", "virtual device"}});
  };
  scanWith([&](winScanMac* s) {
    ASSERT_TRUE(QTest::qWaitFor([&] { return s->List->RowCount() == 1; }, 20000));
    EXPECT_EQ(s->List->Cell(0, 1), QStringLiteral("Noname frontend-tester"));
    EXPECT_LE(s->List->CellWidthNeeded(0, 1), s->List->ColumnWidthActual(1));
    // Nothing but the cell's own margin stands before the name.
    EXPECT_EQ(s->List->ColumnWidthActual(0), 0);
    s->close();
  });
}

// With no scanner the window says so once the listing has ended; a scanner plugged in later
// takes the note's place.
TEST_F(ScannerWindowTest, withNoScannerTheWindowSaysSoUntilOneComes) {
  setup = [](FakeBackend& b) { b.setDevices({}); };
  scanWith([&](winScanMac* s) {
    ASSERT_TRUE(QTest::qWaitFor([&] { return s->NoScannerLabel->isVisible(); }, 20000));
    EXPECT_EQ(s->NoScannerLabel->text(), QStringLiteral("No scanner was found"));
    EXPECT_EQ(s->List->RowCount(), 0);
    EXPECT_TRUE(s->List->geometry().contains(s->NoScannerLabel->geometry()));
    held->setDevices({{"fake:1", "Acme", "Flat 1", "flatbed scanner"}});
    ASSERT_TRUE(QTest::qWaitFor([&] { return s->List->RowCount() == 1; }, 20000));
    EXPECT_FALSE(s->NoScannerLabel->isVisible());
    s->close();
  });
}

TEST_F(ScannerWindowTest, failuresAreShownAndAttachNothing) {
  // A session that cannot be opened: its reason, and the wait cursor goes.
  setup = [](FakeBackend& b) { b.setFailure(QStringLiteral("The cover is open.")); };
  scanWith([&](winScanMac* s) {
    ASSERT_TRUE(QTest::qWaitFor([&] { return s->List->RowCount() == 1; }, 20000));
    s->List->ListIndex(0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !prompts->messages().isEmpty(); }, 20000));
    EXPECT_EQ(messageTexts().last(), QStringLiteral("The cover is open."));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_FALSE(s->ScanButton->isEnabled());
  });

  // A scan that fails: said, nothing attached, the window stays for another try.
  setup = {};
  QStringList attached = scanWith([&](winScanMac* s) {
    ASSERT_TRUE(pick(s, QStringLiteral("Acme Flat 1")));
    held->setFailure(QStringLiteral("Paper jam."));
    const int before = int(prompts->messages().size());
    s->ScanButton->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return prompts->messages().size() > before; }, 20000));
    EXPECT_EQ(messageTexts().last(), QStringLiteral("Paper jam."));
    EXPECT_TRUE(s->isVisible());
    EXPECT_FALSE(s->ProgressBar1->isVisible());
  });
  EXPECT_TRUE(attached.isEmpty());
  EXPECT_EQ(db->SQLSelectSafe(QStringLiteral("SELECT COUNT(*) FROM Attachments"))->IdxField(1).IntegerValue(), 0);
}

TEST_F(ScannerWindowTest, scanPressedDuringAScanCancelsItAndTheWindowClosesWithNothingAttached) {
  QSemaphore step;
  setup = [&](FakeBackend& b) { b.stepGate = [&] { step.acquire(); }; };
  bool closed = false;
  const QStringList attached = scanWith([&](winScanMac* s) {
    ASSERT_TRUE(pick(s, QStringLiteral("Acme Flat 1")));
    s->ScanButton->click();
    EXPECT_TRUE(s->ProgressBar1->isVisible());
    s->ScanButton->click();
    step.release(100);
    closed = QTest::qWaitFor([&] { return !s->isVisible(); }, 20000);
  });
  EXPECT_TRUE(closed);
  EXPECT_TRUE(attached.isEmpty());
}

TEST_F(ScannerWindowTest, closingTheAttachmentWindowClosesItsScannerWindow) {
  QPointer<winScanMac> seen;
  UI::ScopedModalHandler handler([&](QWidget* shown) {
    if (auto* s = dynamic_cast<winScanMac*>(shown)) {
      seen = s;
      // The attachment window is closed while the scanner window is up.
      s->winAttach->close();
      EXPECT_FALSE(s->isVisible());
      return;
    }
    static_cast<AttachmentWindow*>(shown)->btnScan->click();
  });
  auto a = std::make_unique<AttachmentWindow>();
  a->TransactionID = 12;
  UI::OpenWindow(a.get(), true, false, nullptr);
  EXPECT_TRUE(seen.isNull());  // deleted once its modal show ended
}

// SANE's own configuration folder for this process: SANE reads SANE_CONFIG_DIR once, at its
// first start, and the files in it at every start.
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
class SaneScannerWindowTest : public ScannerWindowTest {
 protected:
  void SetUp() override {
    ScannerWindowTest::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_FALSE(saneConfigFolder("test\n").isEmpty());
    winScanMac::SetBackendFactory({});
  }
  void TearDown() override {
    qunsetenv("SANE_CONFIG_DIR");
    ScannerWindowTest::TearDown();
  }
};

TEST_F(SaneScannerWindowTest, aFlatbedScanFromTheTestDeviceIsAttached) {
  const QStringList attached = scanWith([&](winScanMac* s) {
    ASSERT_TRUE(QTest::qWaitFor([&] { return s->List->RowCount() == 2; }, 60000));
    // The two test scanners are of one model: their rows still tell them apart.
    EXPECT_NE(s->List->Cell(0, 1), s->List->Cell(1, 1));
    for (int r = 0; r < s->List->RowCount(); ++r)
      if (s->List->RowTag(r).toString() == QLatin1String("test:0")) s->List->ListIndex(r);
    ASSERT_TRUE(QTest::qWaitFor([&] { return s->ScanButton->isEnabled(); }, 60000));
    EXPECT_EQ(modes(s), (QStringList{QStringLiteral("Flatbed"), QStringLiteral("Document Feeder")}));
    const QString shots = qEnvironmentVariable("CW_SHOTS");
    if (!shots.isEmpty()) s->grab().save(shots + QStringLiteral("/scanner.png"));
    s->ScanButton->click();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !s->isVisible(); }, 120000));
  });
  EXPECT_EQ(attached, QStringList{QStringLiteral("Scan 2025-01-31 1.jpg")});
  QImage image;
  ASSERT_TRUE(image.loadFromData(
      db->SQLSelectSafe(QStringLiteral("SELECT Data FROM Attachments"))->IdxField(1).Value().toByteArray(),
      "JPEG"));
  // The test device's 200 mm square surface at 100 dpi.
  EXPECT_NEAR(image.width(), 787, 1);
  EXPECT_NEAR(image.height(), 787, 1);
}

// The scanner tests' own backend (tests/platform/scanner/fakesane), loaded by SANE's dll
// backend as a device's is, describing its page as CW_LYING_PAGE says.
class LyingScannerWindowTest : public ScannerWindowTest {
 protected:
  void SetUp() override {
    ScannerWindowTest::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_FALSE(saneConfigFolder("cwlying\n").isEmpty());
    savedPath = qgetenv("LD_LIBRARY_PATH");
    qputenv("LD_LIBRARY_PATH", CW_LYING_BACKEND_DIR);
    winScanMac::SetBackendFactory({});
  }
  void TearDown() override {
    qunsetenv("SANE_CONFIG_DIR");
    qunsetenv("CW_LYING_PAGE");
    qputenv("LD_LIBRARY_PATH", savedPath);
    ScannerWindowTest::TearDown();
  }
  QByteArray savedPath;
};

TEST_F(LyingScannerWindowTest, aPageWiderThanItsBytesIsSaidAndNothingIsAttached) {
  // Lines of 100 grey pixels said to take 50 bytes each.
  qputenv("CW_LYING_PAGE", "gray 8 100 50 10 500");
  const QStringList attached = scanWith([&](winScanMac* s) {
    ASSERT_TRUE(pick(s, QStringLiteral("Test Lying")));
    const int before = int(prompts->messages().size());
    s->ScanButton->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return prompts->messages().size() > before; }, 60000));
    EXPECT_EQ(messageTexts().last(),
              QStringLiteral("The scanner's page does not add up: a line of 100 pixels needs 100 "
                             "bytes, more than the 50 it gives a line."));
    EXPECT_TRUE(s->isVisible());
  });
  EXPECT_TRUE(attached.isEmpty());
  EXPECT_EQ(db->SQLSelectSafe(QStringLiteral("SELECT COUNT(*) FROM Attachments"))->IdxField(1).IntegerValue(), 0);
}

}  // namespace
