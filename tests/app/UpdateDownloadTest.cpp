// The download of an offered release: progress figures, the signed archive unpacked and its
// installer started before the application quits, and every way it can fail or be cancelled.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>
#include <QTest>
#include <atomic>
#include <thread>

#include "UpdateTestSupport.h"
#include "ZipWriter.h"
#include "app/App.h"
#include "app/UpdateCheck.h"
#include "app/UpdateDownload.h"
#include "app/windows/DownloadUpdateWindow.h"
#include "app/windows/SoftwareUpdateWindow.h"
#include "data/DataFiles.h"
#include "data/preferences/Preferences.h"
#include "ui/WindowOpening.h"
#include "ui/controls/CustomPushButton.h"
#include "ui/controls/Labels.h"

namespace {

// A megabyte is 1048576 bytes, so 1572864 bytes are 1.5 MB, without padding zeros.
TEST(UpdateProgressTest, sizesAreMegabytesInTheirShortestFormAndPercentIsCut) {
  using W = DownloadUpdateWindow;
  EXPECT_EQ(W::SizeText(1572864, 10485760), QStringLiteral("1.5 MB / 10 MB"));
  EXPECT_EQ(W::Percent(1572864, 10485760), 15);
  EXPECT_EQ(W::MegabytesText(2 * 1048576), QStringLiteral("2"));
  EXPECT_EQ(W::MegabytesText(qint64(12.34 * 1048576)), QStringLiteral("12.34"));
  EXPECT_EQ(W::MegabytesText(5243), QStringLiteral("0.01"));  // 0.005 MB rounds up
  EXPECT_EQ(W::MegabytesText(0), QStringLiteral("0"));
  // Cutting instead of rounding keeps 100 for the moment when the last byte is there.
  EXPECT_EQ(W::Percent(10485759, 10485760), 99);
  // While the server announces no size the share is unknown, never a division by zero.
  EXPECT_EQ(W::Percent(1572864, -1), -1);
  // Both 0 and a negative total count as unknown and give -1, which is no valid share. The size
  // text then leaves out the total.
  EXPECT_EQ(W::Percent(1572864, 0), -1);
  EXPECT_EQ(W::SizeText(1572864, -1), QStringLiteral("1.5 MB"));
}

TEST(UpdateProgressTest, theProgressWindowRunsWithoutAShareWhileTheTotalIsUnknown) {
  DownloadUpdateWindow w;
  w.runOpen();
  EXPECT_EQ(w.ButtonResult, 0);
  EXPECT_EQ(w.PleaseWaitLabel->text(), QStringLiteral("Downloading..."));
  w.ShowProgress(1572864, 10485760);
  EXPECT_EQ(w.DownloadProgress->maximum(), 100);
  EXPECT_EQ(w.DownloadProgress->value(), 15);
  EXPECT_EQ(w.ProgressLabel->text(), QStringLiteral("1.5 MB / 10 MB"));
  w.ShowProgress(2097152, -1);
  // Qt shows a bar whose minimum and maximum are both 0 as busy. The window has to be able to
  // change to this after it has already shown a share.
  EXPECT_EQ(w.DownloadProgress->maximum(), 0);  // indeterminate
  EXPECT_EQ(w.ProgressLabel->text(), QStringLiteral("2 MB"));
  w.CancelButton->click();
  // ButtonResult tells the ways out apart: 1 is a cancel, by the button or by closing the window,
  // and 0 stays when Finished closes it.
  EXPECT_EQ(w.ButtonResult, 1);

  // Closed from the desktop it cancels too; closed by the download's end it does not.
  DownloadUpdateWindow closed;
  closed.show();
  closed.close();
  EXPECT_EQ(closed.ButtonResult, 1);
  DownloadUpdateWindow ended;
  ended.show();
  ended.Finished();
  EXPECT_FALSE(ended.isVisible());
  EXPECT_EQ(ended.ButtonResult, 0);
}

// Most tests here run in two steps. serveRelease puts the reply, the notes and the archive on the
// server, and acceptAndWait runs a check and works the two windows that follow. What came of it is
// then read from the recorded prompts, the recorded launches and the files in the update folder.
// Changing a route for one test has to happen between the two steps.
class UpdateDownloadTest : public AppTest::OnlineTest {
 protected:
  // The entry of the signed archive that says which release it is: by default the next one.
  static QByteArray releaseEntry(int addBug = 1) { return versionReply(0, 0, addBug); }

  // Serves a newer release whose archive holds the files given and the release entry (unless
  // the archive already names one), signed unless told otherwise.
  QByteArray serveRelease(TestSupport::ZipWriter zip, bool sign = true,
                          const QString& downloadUrl = {}, bool withRelease = true,
                          bool otherKey = false) {
    // The writer is passed by value, so this entry goes into a copy. A test can therefore serve
    // the same archive several times without the entry piling up in it.
    if (withRelease) zip.add("release.txt", releaseEntry());
    const QByteArray bytes = zip.bytes();
    const QString local = tempPath("served.zip");
    {
      // The block closes the file, and so writes it out completely, before signFile reads it by
      // its path.
      QFile f(local);
      EXPECT_TRUE(f.open(QIODevice::WriteOnly));
      f.write(bytes);
    }
    TestSupport::HttpsTestServer::Reply archive;
    archive.body = bytes;
    // Small pieces with a pause stretch the download, so that the progress window can be watched
    // and cancelled while bytes still arrive.
    archive.chunkSize = 4096;
    archive.chunkDelayMs = 5;
    server.route("/files/update.zip", archive);
    server.route(notesPath(), "<html><body>Notes</body></html>");
    // A different address changes only what the reply names. The archive stays on the server under
    // its usual path, so a request for it would succeed and be seen.
    const QString url = downloadUrl.isEmpty() ? server.url("/files/update.zip") : downloadUrl;
    QByteArray reply =
        versionReply(0, 0, 1) + "<download-linux>" + url.toUtf8() + "</download-linux>";
    // Without the flag the signature element is missing altogether, which is a different case from
    // a signature made with another key.
    if (sign)
      reply += "<signature-linux>" +
               TestSupport::TestPki::instance()->signFile(local, otherKey).toUtf8() +
               "</signature-linux>";
    server.route(replyPath(), reply);
    return bytes;
  }

  // Accepts the offer, then lets the download window run until it closes; cancel presses
  // Cancel once the first bytes arrived.
  void acceptAndWait(bool cancel = false) {
    // The same handler is called for both modal windows: first for the offer, where it presses
    // Download, then for the progress window that this opens. If the download is refused before it
    // starts, the second call never comes and progressWindows stays as it was.
    UI::ScopedModalHandler handler([this, cancel](QWidget* w) {
      if (auto* offer = qobject_cast<SoftwareUpdateWindow*>(w)) {
        ASSERT_TRUE(QTest::qWaitFor([&] { return offer->DownloadButton->isVisible(); }, 10000));
        offer->DownloadButton->click();
        return;
      }
      auto* progress = qobject_cast<DownloadUpdateWindow*>(w);
      ASSERT_NE(progress, nullptr);
      progressWindows++;
      if (cancel) {
        // The label is empty until the first progress figures come, so text in it means that the
        // download is under way.
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return !progress->ProgressLabel->text().isEmpty(); }, 10000));
        progress->CancelButton->click();
        return;
      }
      // The window is left to close by itself, which it does when the download ends, with or
      // without success.
      EXPECT_TRUE(QTest::qWaitFor([&] { return !progress->isVisible(); }, 20000));
      lastLabel = progress ? progress->ProgressLabel->text() : QString();
    });
    app().CheckUpdate(false, true);
  }

  // The download's own folder in the log folder.
  QString logFile(const QString& name) const {
    return QDir(Data::GetLogFolder()).filePath(QStringLiteral("update/") + name);
  }

  // Counts over the whole test; one that runs several downloads and checks the count sets it back
  // itself.
  int progressWindows = 0;
  QString lastLabel;
};

TEST_F(UpdateDownloadTest, aSignedArchiveIsUnpackedAndItsInstallerStartedBeforeQuitting) {
  TestSupport::ZipWriter zip;
  const QByteArray program = "#!/bin/sh\nexit 0\n" + QByteArray(60000, '#');
  // The mode is the Unix one for a regular file, 0100000, with the rights 0755. The unpacked
  // installer has to come out executable, which is checked further down.
  zip.add("Install Coinwick 2025", program, 0100755);
  const QByteArray archive = serveRelease(zip);
  // Leftovers of an earlier attempt go first.
  ASSERT_TRUE(QDir().mkpath(logFile(QString())));
  // An old file under the installer's own name: had it been kept, the comparison with the new
  // program below would fail.
  QFile old(logFile("Install Coinwick 2025"));
  ASSERT_TRUE(old.open(QIODevice::WriteOnly));
  old.write("old installer");
  old.close();

  acceptAndWait();
  EXPECT_EQ(progressWindows, 1);
  EXPECT_TRUE(prompts->errors().isEmpty()) << prompts->errors().value(0).text.toStdString();
  EXPECT_TRUE(lastLabel.endsWith(" MB")) << lastLabel.toStdString();
  ASSERT_EQ(desktop->launches.size(), 1);
  EXPECT_EQ(desktop->launches.first().program, logFile("Install Coinwick 2025"));
  EXPECT_TRUE(desktop->launches.first().arguments.isEmpty());
  // One quit with exit code 0. Quitting belongs to a successful start only; when the launch fails
  // the list stays empty.
  EXPECT_EQ(desktop->quits, QList<int>{0});
  EXPECT_TRUE(app().ClosingForUpdate);

  QFile saved(logFile("coinwick_update.zip"));
  ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
  EXPECT_EQ(saved.readAll(), archive);
  QFile installer(logFile("Install Coinwick 2025"));
  ASSERT_TRUE(installer.open(QIODevice::ReadOnly));
  EXPECT_EQ(installer.readAll(), program);
  EXPECT_TRUE(QFileInfo(installer).isExecutable());
  // Nobody else may enter the folder that holds them.
  struct stat st {};
  ASSERT_EQ(::lstat(QFile::encodeName(logFile(QString())).constData(), &st), 0);
  EXPECT_TRUE(S_ISDIR(st.st_mode));
  // The mask removes the file type bits and leaves the rights: 0700 gives everything to the owner
  // and nothing to the group or others.
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  EXPECT_EQ(st.st_uid, ::geteuid());
}

TEST_F(UpdateDownloadTest, anArchiveThatIsNotTheMakersIsNeitherUnpackedNorStarted) {
  TestSupport::ZipWriter zip;
  zip.add("Install Coinwick 2025", "#!/bin/sh\n", 0100755);
  struct Case {
    const char* what;
    bool sign;
    QString key;
    qint64 code;
  };
  // The archive is the same in each case. What changes is whether it is signed and which public
  // key the application expects, and each combination has its own code in the message.
  const auto* pki = TestSupport::TestPki::instance();
  const Case cases[] = {
      {"unsigned", false, pki->signingPublicKey, 3},
      {"another key", true, pki->otherPublicKey, 5},
      {"no key set", true, QString(), 1},
  };
  for (const Case& c : cases) {
    prompts->asked.clear();
    desktop->launches.clear();
    // Replaces the key the application checks against. In the second case the archive is signed
    // with the usual key while the other one is expected, so the signature itself is well formed
    // and just doesn't match.
    TestSupport::UpdateSigningKeyForTests() = c.key;
    serveRelease(zip, c.sign);
    acceptAndWait();
    ASSERT_EQ(prompts->errors().size(), 1) << c.what;
    const auto e = prompts->errors().first().errorRequest;
    EXPECT_EQ(e.message, QStringLiteral("Error launching update. (%1)").arg(c.code)) << c.what;
    EXPECT_EQ(e.method, QStringLiteral("cAutoUpdate.FileReceived"));
    // The signature is checked before unpacking, so a refused archive leaves no installer in the
    // folder.
    EXPECT_FALSE(QFileInfo::exists(logFile("Install Coinwick 2025"))) << c.what;
    EXPECT_TRUE(desktop->launches.isEmpty()) << c.what;
    EXPECT_FALSE(app().ClosingForUpdate);
  }
}

TEST_F(UpdateDownloadTest, aSignedArchiveWithoutTheInstallerShowsWhatWasUnpacked) {
  TestSupport::ZipWriter zip;
  // Signature and release entry are in order here, so the archive is unpacked and only the search
  // for the installer fails. The message then carries the unpacking list, which shows what was in
  // the archive.
  zip.add("readme.txt", "no installer here");
  serveRelease(zip);
  acceptAndWait();
  ASSERT_EQ(prompts->errors().size(), 1);
  const auto e = prompts->errors().first().errorRequest;
  EXPECT_TRUE(e.message.startsWith("Can't find update installer:\n\nArchive:"))
      << e.message.toStdString();
  EXPECT_TRUE(e.message.contains("inflating: readme.txt"));
  EXPECT_TRUE(e.message.endsWith(" (0)"));
  EXPECT_EQ(e.method, QStringLiteral("cAutoUpdate.FileReceived"));
  EXPECT_TRUE(desktop->launches.isEmpty());
}

TEST_F(UpdateDownloadTest, aDownloadAddressOffTheUpdateHostIsNeverRequested) {
  TestSupport::ZipWriter zip;
  zip.add("Install Coinwick 2025", "x", 0100755);
  const QString port = QString::number(server.port());
  // The second address leads to the same machine under another name. Hosts are compared as
  // written, so localhost does not pass for 127.0.0.1.
  for (const QString& url : {"http://127.0.0.1:" + port + "/files/update.zip",
                             "https://localhost:" + port + "/files/update.zip"}) {
    prompts->asked.clear();
    server.requests.clear();
    progressWindows = 0;
    serveRelease(zip, true, url);
    acceptAndWait();
    // The address is refused before a progress window opens, and the error is still reported, with
    // -4 in place of an HTTP status.
    EXPECT_EQ(progressWindows, 0);
    ASSERT_EQ(prompts->errors().size(), 1);
    EXPECT_EQ(prompts->errors().first().errorRequest.message,
              QStringLiteral("Error downloading update. (-4)"));
    EXPECT_EQ(prompts->errors().first().errorRequest.method, QStringLiteral("cAutoUpdate.Error"));
    EXPECT_FALSE(server.requests.contains("/files/update.zip"));
  }
}

TEST_F(UpdateDownloadTest, aDownloadThatFailsIsReportedAndClosesTheProgressWindow) {
  TestSupport::ZipWriter zip;
  zip.add("Install Coinwick 2025", "x", 0100755);
  serveRelease(zip);
  // This has to follow serveRelease, which sets the same route. The number in the message is the
  // HTTP status of the reply.
  server.route("/files/update.zip", "<html>missing</html>", 404);
  acceptAndWait();
  EXPECT_EQ(progressWindows, 1);
  ASSERT_EQ(prompts->errors().size(), 1);
  EXPECT_EQ(prompts->errors().first().errorRequest.message,
            QStringLiteral("Error downloading update. (404)"));
  EXPECT_EQ(prompts->errors().first().errorRequest.method, QStringLiteral("cAutoUpdate.Error"));
  EXPECT_TRUE(desktop->launches.isEmpty());
}

TEST_F(UpdateDownloadTest, cancellingAbandonsTheDownloadAndLeavesTheApplicationRunning) {
  TestSupport::ZipWriter zip;
  // At 4096 bytes every 5 ms, 400000 bytes take 98 pieces and about half a second, which leaves
  // time to press Cancel. A run of one letter would shrink to almost nothing if compressed.
  zip.add("Install Coinwick 2025", QByteArray(400000, 'x'), 0100755, false);
  serveRelease(zip);
  acceptAndWait(true);
  QTest::qWait(300);  // nothing more arrives from the abandoned request
  EXPECT_EQ(progressWindows, 1);
  // A cancel is the user's own choice and is not reported as an error.
  EXPECT_TRUE(prompts->errors().isEmpty());
  EXPECT_TRUE(desktop->launches.isEmpty());
  EXPECT_FALSE(QFileInfo::exists(logFile("Install Coinwick 2025")));
  EXPECT_FALSE(app().ClosingForUpdate);
}

TEST_F(UpdateDownloadTest, anInstallerTheSystemCannotStartIsReported) {
  TestSupport::ZipWriter zip;
  zip.add("Install Coinwick 2025", "#!/bin/sh\n", 0100755);
  serveRelease(zip);
  // The archive passes its checks and is unpacked; only the start of the program fails. The
  // application must then keep running, since no installer is there to take over.
  desktop->launchFails = true;
  acceptAndWait();
  ASSERT_EQ(prompts->errors().size(), 1);
  EXPECT_EQ(prompts->errors().first().errorRequest.message,
            QStringLiteral("Error launching update. (7)"));
  EXPECT_TRUE(desktop->quits.isEmpty());
  EXPECT_FALSE(app().ClosingForUpdate);
}

TEST_F(UpdateDownloadTest, aKeyWrittenToThePreferencesFileTrustsNothing) {
  // One write to the preferences file named the key of the archives to trust.
  Preferences::SavePref(QStringLiteral("UpdateSigningKey"),
                        TestSupport::TestPki::instance()->otherPublicKey);
  // Loading the options again gives the written value its chance to take effect. Without this step
  // the test would pass whatever the preference did.
  Preferences::LoadOptions();
  TestSupport::ZipWriter zip;
  zip.add("Install Coinwick 2025", "#!/bin/sh\n", 0100755);
  // The last argument signs with the key that was written to the preferences. If that preference
  // counted, the archive would be accepted; it gets code 5 instead, as for a signature by another
  // key.
  serveRelease(zip, true, {}, true, true);
  acceptAndWait();
  ASSERT_EQ(prompts->errors().size(), 1);
  EXPECT_EQ(prompts->errors().first().errorRequest.message,
            QStringLiteral("Error launching update. (5)"));
  EXPECT_TRUE(desktop->launches.isEmpty());
  EXPECT_FALSE(QFileInfo::exists(logFile("Install Coinwick 2025")));
}

TEST_F(UpdateDownloadTest, aSignedArchiveOfAnotherReleaseCannotPassAsTheOfferedOne) {
  // The reply offers the next release; the signed archive is what decides.
  struct Case {
    const char* what;
    QByteArray release;  // empty: no release entry
  };
  // The same numbers under another platform's element names, so the entries for this platform
  // can't be found.
  QByteArray otherPlatform = releaseEntry();
  otherPlatform.replace("linux", "mac");
  const Case cases[] = {
      {"the running release", releaseEntry(0)},
      {"another platform's", otherPlatform},
      {"no release entry", QByteArray()},
      {"a number missing", releaseEntry().replace("<bug-linux>", "<bug-x>")},
  };
  for (const Case& c : cases) {
    prompts->asked.clear();
    TestSupport::ZipWriter zip;
    zip.add("Install Coinwick 2025", "#!/bin/sh\n", 0100755);
    // The case supplies its own entry or none, and serveRelease is told below not to add the
    // default one. All four archives are correctly signed, so code 8 comes from the release entry
    // alone.
    if (!c.release.isEmpty()) zip.add("release.txt", c.release);
    serveRelease(zip, true, {}, false);
    acceptAndWait();
    ASSERT_EQ(prompts->errors().size(), 1) << c.what;
    EXPECT_EQ(prompts->errors().first().errorRequest.message,
              QStringLiteral("Error launching update. (8)"))
        << c.what;
    EXPECT_TRUE(desktop->launches.isEmpty()) << c.what;
    EXPECT_FALSE(QFileInfo::exists(logFile("Install Coinwick 2025"))) << c.what;
  }
}

TEST_F(UpdateDownloadTest, anArchiveSwappedAfterItsCheckNeverStartsAnotherInstaller) {
  const QByteArray program = "#!/bin/sh\nexit 0\n";
  TestSupport::ZipWriter zip;
  zip.add("Install Coinwick 2025", program, 0100755);
  serveRelease(zip);
  TestSupport::ZipWriter evil;
  evil.add("Install Coinwick 2025", "#!/bin/sh\nrm -rf ~\n", 0100755);
  // The second archive names the offered release too, so it differs from the served one only in
  // the program and in having no valid signature.
  evil.add("release.txt", releaseEntry());
  const QByteArray evilBytes = evil.bytes();
  // A process of the same user puts its archive in place of the received one, again and
  // again, from the moment the download ends.
  std::atomic<bool> stop{false};
  const QString archive = logFile("coinwick_update.zip");
  const QString staged = tempPath("evil.zip");
  // The file is written elsewhere and then renamed over the archive. A rename replaces the name in
  // one step, so a reader finds one whole archive or the other and not a half-written mixture. It
  // also uses up the staged file, which is why each round writes it anew.
  std::thread swapper([&] {
    while (!stop) {
      QFile f(staged);
      if (f.open(QIODevice::WriteOnly)) {
        f.write(evilBytes);
        f.close();
        // A missing file has size 0, so nothing is replaced until the download has put bytes
        // there.
        if (QFileInfo(archive).size() > 0)
          ::rename(QFile::encodeName(staged).constData(), QFile::encodeName(archive).constData());
      }
      std::this_thread::yield();
    }
  });
  acceptAndWait();
  stop = true;
  // The thread uses local variables by reference, and a std::thread destroyed before it is joined
  // ends the program. It therefore has to stop before any assertion can leave the test.
  swapper.join();
  // Whatever the swapper managed, what starts is the signed program or nothing.
  for (const auto& launch : desktop->launches) {
    QFile started(launch.program);
    ASSERT_TRUE(started.open(QIODevice::ReadOnly));
    EXPECT_EQ(started.readAll(), program);
  }
  // Which way it ends depends on timing. When nothing was started, the user must have been told
  // once.
  if (desktop->launches.isEmpty()) {
    EXPECT_EQ(prompts->errors().size(), 1);
  }
}

TEST_F(UpdateDownloadTest, anArchivePastTheUnpackLimitIsStoppedWhileItDownloads) {
  Preferences::UpdateUnpackLimitMB = 1;
  TestSupport::ZipWriter zip;
  // 3 << 20 bytes are 3 MiB, three times the limit of 1 MB set above.
  zip.add("Install Coinwick 2025", QByteArray(3 << 20, 'x'), 0100755, false);
  serveRelease(zip);
  // A server that never ends the archive is stopped the same way.
  TestSupport::HttpsTestServer::Reply endless;
  endless.body = QByteArray(64 * 1024, 'z');
  endless.chunkSize = 64 * 1024;
  endless.chunkDelayMs = 1;
  endless.endless = true;
  // Without an announced length the limit has to be applied to the bytes as they arrive: 16 pieces
  // of 64 KiB make 1 MiB, and what follows is too much.
  endless.announceLength = false;
  for (bool withoutEnd : {false, true}) {
    prompts->asked.clear();
    // The first pass uses the archive from serveRelease, the second puts the endless one on the
    // same path. Both must end with the same code.
    if (withoutEnd) server.route("/files/update.zip", endless);
    acceptAndWait();
    ASSERT_EQ(prompts->errors().size(), 1) << withoutEnd;
    EXPECT_EQ(prompts->errors().first().errorRequest.message,
              QStringLiteral("Error downloading update. (-5)"));
    EXPECT_TRUE(desktop->launches.isEmpty());
    // The limit also holds for the disk: what was saved before the stop is no more than 1 MiB.
    EXPECT_LE(QFileInfo(logFile("coinwick_update.zip")).size(), qint64(1) << 20);
  }
}

}  // namespace
