// The installer on a temporary root: its window and texts, the licence and location pages, an
// installation for this user and for all users (the privileged helper run in-process), the
// failures that leave the installed copy as it was, the desktop entry checked by the
// freedesktop validator, and Cancel.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QTest>
#include <QTextEdit>
#include <QTextStream>

#include <sys/stat.h>
#include <unistd.h>

#include "HttpsTestServer.h"
#include "TestSupport.h"
#include "ZipWriter.h"
#include "installer/InstallerStrings.h"
#include "installer/InstallerWindow.h"
#include "platform/desktop/Desktop.h"

namespace {

using namespace Installer;

// An unopenable file gives an empty array, the same as an empty file, so a comparison with
// non-empty text also proves that the file exists.
QByteArray readAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Creates the missing parent folders and replaces what the file held. A short write counts as
// failure. Empty bytes succeed too (0 == 0), which is how the size-limit test makes the file that
// it then stretches.
bool write(const QString& path, const QByteArray& bytes) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile f(path);
  return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// Each test works on its own places below a temporary root. The installer gets them through the
// window's options or as RunHelper's argument, while quits and program launches are read back from
// the recording desktop handler instead of ending or starting anything real.
class InstallerTest : public TestSupport::IsolatedTest {
 protected:
  // The places are filled in before writeArchive runs, because it asks them where the archive and
  // its signature belong.
  void SetUp() override {
    IsolatedTest::SetUp();
    // A home folder whose path holds blanks, as the escaping must cope with.
    places.home = tempPath(QStringLiteral("home dir/pat \"q\" $x"));
    places.systemFolder = tempPath(QStringLiteral("opt"));
    places.dataHome = places.home + QStringLiteral("/.local/share");
    places.resources = tempPath(QStringLiteral("bundle/resources"));
    ASSERT_TRUE(QDir().mkpath(places.home));
    ASSERT_TRUE(QDir().mkpath(places.systemFolder));
    // The bytes e2 80 94 are a dash in UTF-8. The first test expects U+2014 in the licence box, so
    // reading the file in another encoding would show up there.
    ASSERT_TRUE(write(QDir(places.resources).filePath(QStringLiteral("license.txt")),
                      QByteArray("Terms for everyone \xe2\x80\x94 read them.\n")));
    // The default archive is one that installs: an executable program (mode 0100755), a plain file
    // to recognise the new copy by, and the version that the window shows as "Version 25.0.14".
    // Tests that need another archive write over it.
    TestSupport::ZipWriter zip;
    zip.add("Coinwick 2025.app/bin/Coinwick 2025", "#!/bin/sh\necho new\n", 0100755);
    zip.add("Coinwick 2025.app/notes.txt", "new copy");
    zip.add("Coinwick 2025.app/Resources/Version.txt", "25.0.14\n");
    writeArchive(zip);
  }
  // Replaces the archive and signs it as it then lies on disk, so the signature has to come
  // second. With otherKey the archive is intact but signed by a key the installer does not accept.
  // A failed ASSERT here leaves only this method; the calling test goes on.
  void writeArchive(const TestSupport::ZipWriter& zip, bool otherKey = false) {
    ASSERT_TRUE(write(places.archive(), zip.bytes()));
    const QString signature = TestSupport::TestPki::instance()->signFile(places.archive(), otherKey);
    ASSERT_FALSE(signature.isEmpty());
    ASSERT_TRUE(write(places.signature(), signature.toLatin1()));
  }
  // The helper as pkexec would run it, in this process and into the temporary root.
  HelperRun runHelper(const QStringList& arguments) {
    // Only the request word is kept, such as "--check", and it is noted before the dismissal
    // below, so refused requests appear in the list too.
    helperCalls << arguments.value(0);
    // pkexec exits with 126 when the user dismisses its password dialog; RunHelper is then never
    // reached, as in a real refusal.
    if (dismissRights) return {126, {}};
    QString out;
    QTextStream stream(&out);
    const int code = RunHelper(arguments, places, stream);
    stream.flush();
    return {code, out};
  }
  // Hands over the places as they stand at this moment, so a test must change places or the files
  // below them before calling it. The runner captures the fixture, so the window must not outlive
  // the test. With no start delay the installation begins as soon as events are processed.
  std::unique_ptr<winMain> makeWindow() {
    winMain::Options options;
    options.places = places;
    options.runner = [this](const QStringList& a) { return runHelper(a); };
    options.startDelayMs = 0;
    auto w = std::make_unique<winMain>(options);
    w->show();
    return w;
  }
  // Accepts the licence and installs with the choice, then waits for the installer's end.
  bool install(winMain* w, bool forAll, bool dock = true) {
    w->rdAccept->setChecked(true);
    QTest::keyClick(w, Qt::Key_Return);
    (forAll ? w->rdForAll : w->rdForMe)->setChecked(true);
    w->chkDockShortcut->setChecked(dock);
    w->btnContinue->click();
    // The end is recognised by a recorded quit, whether the installation succeeded or failed;
    // false means that none came within 30 seconds. A test that installs twice must clear
    // desktop.quits in between, or the second wait ends at once on the first quit.
    return QTest::qWaitFor([&] { return !desktop.quits.isEmpty(); }, 30000);
  }
  QString userCopy() const { return places.userFolder() + QStringLiteral("/Coinwick 2025.app"); }
  QString systemCopy() const { return places.systemFolder + QStringLiteral("/Coinwick 2025.app"); }
  QString entry() const {
    return places.dataHome + QStringLiteral("/applications/coinwick-2025.desktop");
  }
  // Gives an empty string when nothing was said, so a comparison with an expected text fails
  // instead of reading from an empty list.
  QString lastMessage() const {
    const auto m = prompts->messages();
    return m.isEmpty() ? QString() : m.last().text;
  }

  Places places;
  Platform::Desktop::RecordingHandler desktop;
  QStringList helperCalls;
  // While true, runHelper answers every request as a dismissed password dialog.
  bool dismissRights = false;
};

TEST_F(InstallerTest, theWindowOpensOnTheLicenceWithItsTextsAndTheChoiceOfAnEarlierCopy) {
  struct Case {
    bool earlierUserCopy;
    bool noHome;
  };
  for (const Case c : {Case{false, false}, Case{true, false}, Case{false, true}}) {
    // Numbers the cases in the failure output: 0 is the plain one, 2 has an earlier user copy, 1
    // has no home folder.
    SCOPED_TRACE(c.earlierUserCopy * 2 + c.noHome);
    // Clears the user copy that the case before may have left, since its presence decides which
    // choice is ticked.
    QDir(places.userFolder()).removeRecursively();
    if (c.earlierUserCopy) {
      ASSERT_TRUE(write(userCopy() + QStringLiteral("/Coinwick 2025"), "old"));
    }
    // The home folder is empty only while the window is built. It is put back straight after,
    // because the expectations below and the clearing in the next round build their paths from it.
    Places saved = places;
    if (c.noHome) places.home.clear();
    auto w = makeWindow();
    places = saved;
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Install Coinwick 2025"));
    EXPECT_EQ(w->size(), QSize(635, 408));
    EXPECT_EQ(w->pgMain->currentIndex(), 0);
    EXPECT_EQ(w->txtLicense->toPlainText(), QStringLiteral("Terms for everyone \u2014 read them.\n"));
    EXPECT_TRUE(w->txtLicense->isReadOnly());
    EXPECT_FALSE(w->rdAccept->isChecked());
    EXPECT_EQ(w->lblVersion->text(), QStringLiteral("Version 25.0.14"));
    EXPECT_EQ(w->btnContinue->text(), QStringLiteral("Continue"));
    EXPECT_TRUE(w->chkDockShortcut->isChecked());
    EXPECT_EQ(w->rdForAll->text(), QStringLiteral("For all users - ") + places.systemFolder);
    // An earlier copy in the user's own folder preselects "For me"; without one that choice starts
    // unticked.
    EXPECT_EQ(w->rdForMe->isChecked(), c.earlierUserCopy);
    // Without a home folder the label leaves the path out, rather than offering "/Applications" at
    // the root of the disk.
    EXPECT_EQ(w->rdForMe->text(),
              c.noHome ? QStringLiteral("For me (admin password not required)")
                       : QStringLiteral("For me - ") + places.home +
                             QStringLiteral("/Applications (admin password not required)"));
    EXPECT_FALSE(w->windowFlags() & Qt::WindowCloseButtonHint);
    // Centred on the screen, and telling where the program shows up on this desktop.
    const QPoint centre = QGuiApplication::primaryScreen()->availableGeometry().center();
    // (within the few pixels a window frame adds)
    EXPECT_LE((w->frameGeometry().center() - centre).manhattanLength(), 6)
        << w->frameGeometry().x() << "," << w->frameGeometry().y();
    // The texts are checked in their raw form, with %1 still standing where the window later puts
    // the folder.
    for (const QString& text : {Strings::kPleaseWaitWhileCoinwickIsBei(),
                                Strings::kTheInstallationWasSuccessful()}) {
      EXPECT_TRUE(text.contains(QStringLiteral("the desktop's application menu or in the %1 folder")))
          << text.toStdString();
      EXPECT_FALSE(text.contains(QStringLiteral("Launchpad")));
    }
  }
}

// The licence the installer carries reads as whole paragraphs in its box: the box wraps each at
// its own width, so no paragraph breaks in mid-sentence or goes on indented.
TEST_F(InstallerTest, theCarriedLicenceShowsWholeParagraphsThatTheBoxWraps) {
  // Takes the real licence, whose path the build passes in, and puts it over the fixture's short
  // one. This has to happen before the window is made, as the window shows the text it finds then.
  QFile carried(QStringLiteral(CW_INSTALLER_LICENCE));
  ASSERT_TRUE(carried.open(QIODevice::ReadOnly));
  ASSERT_TRUE(write(QDir(places.resources).filePath(QStringLiteral("license.txt")), carried.readAll()));
  auto w = makeWindow();
  // Empty parts are dropped, so blank lines between paragraphs do not count as paragraphs that
  // lack a full stop.
  const QStringList paragraphs = w->txtLicense->toPlainText().split(u'\n', Qt::SkipEmptyParts);
  // Also guards first() below, which must not be called on an empty list.
  ASSERT_GE(paragraphs.size(), 5);
  EXPECT_EQ(paragraphs.first(), QStringLiteral("Coinwick 2025 \u2014 Licence Agreement"));
  // The title is skipped because it ends without a full stop.
  for (const QString& p : paragraphs.mid(1)) {
    EXPECT_TRUE(p.endsWith(u'.')) << p.toStdString();
    EXPECT_FALSE(p.startsWith(u' ')) << p.toStdString();
  }
  EXPECT_TRUE(w->txtLicense->toPlainText().contains(
      QStringLiteral("sends them nowhere unless you choose a service that does.")));
  EXPECT_NE(w->txtLicense->lineWrapMode(), QTextEdit::NoWrap);
  // Pictures are saved only when CW_SHOTS names a folder; the test's result does not depend on
  // them.
  if (const QString shots = qEnvironmentVariable("CW_SHOTS"); !shots.isEmpty())
    w->grab().save(shots + QStringLiteral("/installer-licence.png"));
}

TEST_F(InstallerTest, theLicenceMustBeAcceptedBeforeTheLocationPage) {
  auto w = makeWindow();
  // Return acts as the Continue button. Without the acceptance it brings up the message and leaves
  // page 0 showing; the same key after the tick moves on to page 1.
  QTest::keyClick(w.get(), Qt::Key_Return);
  EXPECT_EQ(lastMessage(), Strings::kPleaseAcceptTheLicenseAgreement());
  EXPECT_EQ(w->pgMain->currentIndex(), 0);
  w->rdAccept->setChecked(true);
  QTest::keyClick(w.get(), Qt::Key_Return);
  EXPECT_EQ(w->pgMain->currentIndex(), 1);
  EXPECT_EQ(w->btnContinue->text(), QStringLiteral("Install"));
  EXPECT_TRUE(w->btnCancel->isVisible());
}

TEST_F(InstallerTest, forMeReplacesTheUsersCopyLeavesTheSystemCopyAndRegistersTheDesktop) {
  // The new archive has no stale.txt, so its absence at the end shows that the old copy was
  // replaced as a whole and not merely written over.
  ASSERT_TRUE(write(userCopy() + QStringLiteral("/stale.txt"), "old copy"));
  ASSERT_TRUE(write(systemCopy() + QStringLiteral("/Coinwick 2025"), "system copy"));
  auto w = makeWindow();
  w->rdAccept->setChecked(true);
  w->btnContinue->click();
  w->rdForMe->setChecked(true);
  const QString shots = qEnvironmentVariable("CW_SHOTS");
  if (!shots.isEmpty()) w->grab().save(shots + QStringLiteral("/installer-location.png"));
  w->tmrStart->setInterval(60000);  // held, to look at the waiting page
  w->btnContinue->click();
  EXPECT_EQ(w->pgMain->currentIndex(), 2);
  EXPECT_FALSE(w->btnCancel->isVisible());
  EXPECT_FALSE(w->btnContinue->isEnabled());
  EXPECT_EQ(w->lblWait->text(), Strings::kPleaseWaitWhileCoinwickIsBei().arg(places.userFolder()));
  if (!shots.isEmpty()) w->grab().save(shots + QStringLiteral("/installer-waiting.png"));
  // Closing from the window manager while it installs is ignored.
  w->close();
  EXPECT_TRUE(w->isVisible());
  // Lets the held installation go: the interval returns to zero and the timer is started afresh,
  // so it fires on the next round of events instead of after the minute.
  w->tmrStart->setInterval(0);
  w->tmrStart->start();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !desktop.quits.isEmpty(); }, 30000));

  // The list holds exit codes, so this checks both that the installer quit exactly once and that
  // it did so with 0.
  EXPECT_EQ(desktop.quits, QList<int>{0});
  EXPECT_EQ(lastMessage(), Strings::kTheInstallationWasSuccessful().arg(places.userFolder()));
  if (!shots.isEmpty()) w->grab().save(shots + QStringLiteral("/installer-done.png"));
  // An installation for this user needs no extra rights, so not even "--check" may reach the
  // helper.
  EXPECT_TRUE(helperCalls.isEmpty());
  EXPECT_EQ(readAll(userCopy() + QStringLiteral("/notes.txt")), "new copy");
  EXPECT_FALSE(QFile::exists(userCopy() + QStringLiteral("/stale.txt")));
  EXPECT_TRUE(QFileInfo(userCopy() + QStringLiteral("/bin/Coinwick 2025")).isExecutable());
  EXPECT_EQ(readAll(systemCopy() + QStringLiteral("/Coinwick 2025")), "system copy");
  // Nothing staged is left beside the copy.
  EXPECT_EQ(QDir(places.userFolder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
            QStringList{QStringLiteral("Coinwick 2025.app")});
  ASSERT_EQ(desktop.launches.size(), 1);
  EXPECT_EQ(desktop.launches[0].program, userCopy() + QStringLiteral("/bin/Coinwick 2025"));

  // The desktop entry passes the freedesktop validator and starts that very program.
  const QString validator = QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate"));
  ASSERT_FALSE(validator.isEmpty()) << "desktop-file-utils comes with scripts/install-deps";
  QProcess validate;
  validate.setProcessChannelMode(QProcess::MergedChannels);
  validate.start(validator, {entry()});
  ASSERT_TRUE(validate.waitForFinished(60000));
  EXPECT_EQ(validate.exitCode(), 0) << validate.readAll().toStdString();
  const QString text = QString::fromUtf8(readAll(entry()));
  EXPECT_TRUE(text.contains(QStringLiteral("MimeType=application/x-coinwick-data;application/x-coinwick-backup;")));
  // The path is escaped twice: inside the quoted argument a quote or dollar sign takes a
  // backslash, and the entry's string value then doubles that backslash. So pat "q" $x must appear
  // as pat \\"q\\" \\$x, while the blanks stay as they are within the quotes.
  EXPECT_TRUE(text.contains(QStringLiteral("Exec=\"") + QString(places.home)
                                                          .replace(QStringLiteral("\""), QStringLiteral("\\\\\""))
                                                          .replace(QStringLiteral("$"), QStringLiteral("\\\\$")) +
                            QStringLiteral("/Applications/Coinwick 2025.app/bin/Coinwick 2025\" %f\n")))
      << text.toStdString();
  const QString mime = QString::fromUtf8(
      readAll(places.dataHome + QStringLiteral("/mime/packages/coinwick-2025.xml")));
  EXPECT_TRUE(mime.contains(QStringLiteral("<glob pattern=\"*.cwd\"/>")));
  EXPECT_TRUE(mime.contains(QStringLiteral("<glob pattern=\"*.cwb\"/>")));
}

TEST_F(InstallerTest, forAllUsersAsksForRightsFirstAndLeavesOnlyTheSystemCopy) {
  // This copy in the user's folder has to be gone at the end: an installation for all users
  // removes it, whereas the one for a single user leaves the system copy alone.
  ASSERT_TRUE(write(userCopy() + QStringLiteral("/Coinwick 2025"), "user copy"));
  auto w = makeWindow();
  w->rdAccept->setChecked(true);
  w->btnContinue->click();
  w->rdForAll->setChecked(true);
  w->chkDockShortcut->setChecked(false);
  // The first attempt is refused at the rights check. The installer must explain itself and return
  // to the location page with the button usable, so that the same window can try again.
  dismissRights = true;
  w->btnContinue->click();
  EXPECT_EQ(lastMessage(), Strings::kInstallingForAllUsers() + QStringLiteral("\n\n* ") +
                               Strings::kInstallingForAllUsers2());
  EXPECT_EQ(w->pgMain->currentIndex(), 1);
  EXPECT_TRUE(w->btnContinue->isEnabled());
  EXPECT_EQ(w->btnContinue->text(), QStringLiteral("Install"));

  dismissRights = false;
  w->btnContinue->click();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !desktop.quits.isEmpty(); }, 30000));
  // Both attempts are in this list. The first stopped after its "--check", and the second passed
  // the check and went on to install, so "--system-install" appears once.
  EXPECT_EQ(helperCalls, (QStringList{"--check", "--check", "--system-install"}));
  EXPECT_EQ(lastMessage(), Strings::kTheInstallationWasSuccessful().arg(places.systemFolder));
  EXPECT_EQ(readAll(systemCopy() + QStringLiteral("/notes.txt")), "new copy");
  // Everyone may read and run the system copy.
  EXPECT_TRUE(bool(QFileInfo(systemCopy() + QStringLiteral("/notes.txt")).permissions() & QFile::ReadOther));
  EXPECT_TRUE(bool(QFileInfo(systemCopy() + QStringLiteral("/bin/Coinwick 2025")).permissions() & QFile::ExeOther));
  EXPECT_FALSE(QFileInfo::exists(userCopy()));
  EXPECT_FALSE(QFileInfo::exists(entry()));  // no Dock shortcut asked for
  ASSERT_EQ(desktop.launches.size(), 1);
  EXPECT_EQ(desktop.launches[0].program, systemCopy() + QStringLiteral("/bin/Coinwick 2025"));
}

// Records what the installing page says at the moment each message comes up, and how many
// programs were started by then.
class PageWatchingPrompts : public Platform::ScriptedPrompts {
 public:
  // Takes a reference to the caller's pointer, not the pointer itself, because the window is made
  // after this object. The caller sets it once the window exists and clears it before the window
  // goes.
  PageWatchingPrompts(winMain*& window, const Platform::Desktop::RecordingHandler& desktop)
      : mWindow(window), mDesktop(desktop) {}
  // The page and the number of launches are noted before the base class answers, so they show the
  // state while the message is still open. Without a window only the launches are noted.
  int message(const Platform::MessageRequest& request) override {
    if (mWindow) pages << (mWindow->lblInstalling->text() + u'|' + mWindow->lblWait->text());
    startedBefore << int(mDesktop.launches.size());
    return ScriptedPrompts::message(request);
  }
  QStringList pages;
  QList<int> startedBefore;

 private:
  winMain*& mWindow;
  const Platform::Desktop::RecordingHandler& mDesktop;
};

// While the end is told, the page behind the message no longer reads "Installing...": it says
// how the installation ended, for a success and for a failure alike; the installed program
// starts only once the success is answered.
TEST_F(InstallerTest, thePageBehindTheClosingMessageSaysHowTheInstallationEnded) {
  // Declared outside both blocks because the prompts hold a reference to it. Each block clears it
  // before its window is destroyed, so no later message can reach a dead window.
  winMain* shown = nullptr;
  {
    PageWatchingPrompts watching(shown, desktop);
    auto w = makeWindow();
    shown = w.get();
    ASSERT_TRUE(install(w.get(), false));
    const QString success = Strings::kTheInstallationWasSuccessful().arg(places.userFolder());
    // The messages are read from this object rather than through lastMessage(), which asks the
    // fixture's own prompts.
    ASSERT_EQ(watching.messages().size(), 1);
    EXPECT_EQ(watching.messages()[0].text, success);
    EXPECT_EQ(watching.pages, QStringList{QStringLiteral("Installation Complete|") + success});
    // The program starts once the message is answered, so its window cannot cover it.
    EXPECT_EQ(watching.startedBefore, QList<int>{0});
    EXPECT_EQ(desktop.launches.size(), 1);
    EXPECT_FALSE(w->ProgressBar1->isVisible());
    shown = nullptr;
  }
  {
    PageWatchingPrompts watching(shown, desktop);
    // The quit from the first block would otherwise satisfy install()'s wait before the second
    // installation had ended.
    desktop.quits.clear();
    QFile::remove(places.archive());
    auto w = makeWindow();
    shown = w.get();
    ASSERT_TRUE(install(w.get(), false));
    ASSERT_EQ(watching.messages().size(), 1);
    EXPECT_EQ(watching.messages()[0].text, QStringLiteral("Can't find application archive."));
    // After a failure the waiting text is empty, so nothing follows the bar; the reason stands
    // only in the message.
    EXPECT_EQ(watching.pages, QStringList{QStringLiteral("Installation Failed|")});
    shown = nullptr;
  }
}

TEST_F(InstallerTest, aFailedInstallationKeepsTheInstalledCopyAndStartsNothing) {
  struct Case {
    const char* what;
    std::function<void()> spoil;
    // An empty start means that the wording is left open and only the absence of the success text
    // is checked.
    QString messageStart;
  };
  // The cases run in this order on the same files. The first one removes the archive; each later
  // one writes and signs its own, so none depends on what the one before left.
  const QList<Case> cases = {
      {"no archive", [&] { QFile::remove(places.archive()); },
       QStringLiteral("Can't find application archive.")},
      {"another key",
       [&] {
         TestSupport::ZipWriter zip;
         // The contents are never reached: the signature is checked first, and its message is the
         // one expected.
         zip.add("Coinwick 2025.app/Coinwick 2025", "evil", 0100755);
         writeArchive(zip, true);
       },
       QStringLiteral("The application archive's signature does not check")},
      {"an entry that climbs out",
       [&] {
         TestSupport::ZipWriter zip;
         // Signed with the accepted key, so the signature cannot be what stops it; the entry's
         // path has to.
         zip.add("Coinwick 2025.app/../../escaped", "x");
         writeArchive(zip);
       },
       QString()},
      {"no bundle in it",
       [&] {
         TestSupport::ZipWriter zip;
         zip.add("something else/file", "x");
         writeArchive(zip);
       },
       QStringLiteral("The application archive holds no Coinwick 2025.app")},
      {"no version in it",
       [&] {
         TestSupport::ZipWriter zip;
         // A proper bundle except for Resources/Version.txt. Without a version the helper could
         // not tell an older release from a newer one later.
         zip.add("Coinwick 2025.app/bin/Coinwick 2025", "#!/bin/sh\necho unnamed\n", 0100755);
         writeArchive(zip);
       },
       QStringLiteral("The application archive names no version.")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    desktop.quits.clear();
    // Written anew in each round, so that finding "working copy" afterwards speaks for this case
    // alone.
    ASSERT_TRUE(write(userCopy() + QStringLiteral("/Coinwick 2025"), "working copy"));
    c.spoil();
    auto w = makeWindow();
    ASSERT_TRUE(install(w.get(), false));
    // The installer quits with 0 after a failure too, so the exit code does not tell the two ends
    // apart; the message does.
    EXPECT_EQ(desktop.quits, QList<int>{0});
    EXPECT_NE(lastMessage(), Strings::kTheInstallationWasSuccessful().arg(places.userFolder()));
    if (!c.messageStart.isEmpty()) {
      EXPECT_TRUE(lastMessage().startsWith(c.messageStart)) << lastMessage().toStdString();
    }
    EXPECT_EQ(readAll(userCopy() + QStringLiteral("/Coinwick 2025")), "working copy");
    EXPECT_FALSE(QFileInfo::exists(tempPath(QStringLiteral("home dir/escaped"))));
    EXPECT_TRUE(desktop.launches.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(entry()));
  }
}

TEST_F(InstallerTest, theHelperInstallsOnlyTheArchiveBesideItsOwnProgram) {
  // An older signed release elsewhere, offered to the helper by path, as anyone could.
  const QString older = tempPath(QStringLiteral("older/Coinwick 2025.zip"));
  {
    TestSupport::ZipWriter zip;
    zip.add("Coinwick 2025.app/bin/Coinwick 2025", "#!/bin/sh\necho older\n", 0100755);
    ASSERT_TRUE(write(older, zip.bytes()));
    ASSERT_TRUE(write(older + QStringLiteral(".sig"),
                      TestSupport::TestPki::instance()->signFile(older).toLatin1()));
  }
  ASSERT_TRUE(write(systemCopy() + QStringLiteral("/bin/Coinwick 2025"), "newer copy"));
  // The extra paths make the whole request unknown, which gives exit code 2 and changes nothing,
  // although the archive they name is properly signed.
  const HelperRun offered =
      runHelper({QStringLiteral("--system-install"), older, older + QStringLiteral(".sig")});
  EXPECT_EQ(offered.exitCode, 2);
  EXPECT_EQ(offered.output, QStringLiteral("Unknown request."));
  EXPECT_EQ(readAll(systemCopy() + QStringLiteral("/bin/Coinwick 2025")), "newer copy");

  // The same request without paths takes the archive from the places and replaces the copy, which
  // shows that the paths were the reason for the refusal.
  const HelperRun own = runHelper({QStringLiteral("--system-install")});
  EXPECT_EQ(own.exitCode, 0) << own.output.toStdString();
  EXPECT_EQ(readAll(systemCopy() + QStringLiteral("/bin/Coinwick 2025")), "#!/bin/sh\necho new\n");
}

// The archive beside the helper lies in the user's folder: an older signed release put there
// never replaces a newer installed copy, whichever number makes it older; the same release or a
// newer one does.
TEST_F(InstallerTest, theHelperRefusesASignedReleaseOlderThanTheInstalledCopy) {
  // Puts a signed archive with the given version in the helper's place. The program's text tells
  // afterwards which copy is installed.
  const auto offer = [&](const char* version, const char* program) {
    TestSupport::ZipWriter zip;
    zip.add("Coinwick 2025.app/bin/Coinwick 2025", program, 0100755);
    zip.add("Coinwick 2025.app/Resources/Version.txt", QByteArray(version) + "\n");
    writeArchive(zip);
  };
  const QString installedProgram = systemCopy() + QStringLiteral("/bin/Coinwick 2025");
  // The refused cases differ in the first, second and third number in turn. Two pairs catch a
  // comparison as text: "25.0.9" would sort after "25.0.14", and "9.9.9" after "25.0.0", but as
  // numbers 9 is below 14 and below 25.
  const struct {
    const char* installed;
    const char* offered;
    bool installs;
  } cases[] = {
      {"2.0.0", "1.0.0", false}, {"25.1.0", "25.0.14", false}, {"25.0.14", "25.0.9", false},
      {"25.0.14", "25.0.14", true}, {"25.0.9", "25.0.14", true}, {"9.9.9", "25.0.0", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.offered) + " over " + c.installed);
    // Removes the copy left by the round before, so the installed version is exactly the one this
    // case names.
    QDir(systemCopy()).removeRecursively();
    ASSERT_TRUE(write(installedProgram, "installed copy"));
    ASSERT_TRUE(write(systemCopy() + QStringLiteral("/Resources/Version.txt"), c.installed));
    offer(c.offered, "offered copy");
    const HelperRun run = runHelper({QStringLiteral("--system-install")});
    if (c.installs) {
      EXPECT_EQ(run.exitCode, 0) << run.output.toStdString();
      EXPECT_EQ(readAll(installedProgram), "offered copy");
    } else {
      // A refused release gives 1, unlike the 2 for a request the helper does not know.
      EXPECT_EQ(run.exitCode, 1);
      EXPECT_EQ(run.output, QStringLiteral("The application archive holds version %1, older than "
                                           "the installed copy's version %2, so it was not "
                                           "installed.")
                                .arg(QLatin1String(c.offered), QLatin1String(c.installed)));
      EXPECT_EQ(readAll(installedProgram), "installed copy");
    }
  }
  // An installed copy of an edition that wrote no version is replaced.
  QFile::remove(systemCopy() + QStringLiteral("/Resources/Version.txt"));
  ASSERT_TRUE(write(installedProgram, "installed copy"));
  offer("25.0.14", "offered copy");
  EXPECT_EQ(runHelper({QStringLiteral("--system-install")}).exitCode, 0);
  EXPECT_EQ(readAll(installedProgram), "offered copy");
}

TEST_F(InstallerTest, anArchiveThatIsNoRegularFileIsRefusedAtOnce) {
  const QString signature = places.signature();
  // Opening a named pipe for reading blocks until someone writes to it, so the installer must find
  // out what kind of file it has before it opens it in the ordinary way.
  const QString fifo = tempPath(QStringLiteral("fifo.zip"));
  ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
  const QString linkToZero = tempPath(QStringLiteral("zero.zip"));
  // A device that never ends would keep a reader going until memory ran out; it is tried below
  // both directly and through this link.
  ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), linkToZero));
  // The target is the good archive, so here the link alone is the reason for the refusal.
  const QString linkToArchive = tempPath(QStringLiteral("link.zip"));
  ASSERT_TRUE(QFile::link(places.archive(), linkToArchive));
  // Sparse: one byte over the limit costs no disk and must not be read.
  const QString huge = tempPath(QStringLiteral("huge.zip"));
  ASSERT_TRUE(write(huge, {}));
  // The limit is 512 MiB: 512 << 20 is 536870912 bytes, and the file is made 536870913 long.
  ASSERT_EQ(::truncate(QFile::encodeName(huge).constData(), (qint64(512) << 20) + 1), 0);
  struct Case {
    QString archive;
    QString message;
  };
  const QString cantFind = QStringLiteral("Can't find application archive.");
  for (const Case& c : {Case{fifo, cantFind}, Case{QStringLiteral("/dev/zero"), cantFind},
                        Case{linkToZero, cantFind}, Case{linkToArchive, cantFind},
                        Case{tempPath(QString()), cantFind},
                        Case{huge, QStringLiteral("The application archive is too large.")}}) {
    SCOPED_TRACE(c.archive.toStdString());
    // Each path is tried in both roles: first as the archive beside a good signature, then as the
    // signature beside the good archive. In the second role the answer starts the same way for all
    // of them, the oversized file included.
    EXPECT_EQ(InstallInto(c.archive, signature, places.systemFolder, true), c.message);
    // A signature that never ends is no signature either.
    EXPECT_TRUE(InstallInto(places.archive(), c.archive, places.systemFolder, true)
                    .startsWith(QStringLiteral("The application archive's signature does not check")));
  }
  EXPECT_FALSE(QFileInfo::exists(systemCopy()));
}

TEST_F(InstallerTest, withoutPkexecTheInstallerSaysSoAndStaysOnTheLocationPage) {
  // PATH belongs to the whole process, and other tests find their tools through it. It is put back
  // before the first check, and nothing in between can leave the test early.
  const QByteArray path = qgetenv("PATH");
  qputenv("PATH", QFile::encodeName(tempPath(QStringLiteral("empty bin"))));
  winMain::Options options;
  options.places = places;
  // The runner that really looks for pkexec, in place of the fixture's in-process one.
  options.runner = PkexecRunner(places.helper);
  options.startDelayMs = 0;
  winMain w(options);
  w.show();
  w.rdAccept->setChecked(true);
  w.btnContinue->click();
  w.rdForAll->setChecked(true);
  w.btnContinue->click();
  qputenv("PATH", path);
  EXPECT_TRUE(lastMessage().startsWith(
      QStringLiteral("Installing for all users needs pkexec, which is not installed")))
      << lastMessage().toStdString();
  EXPECT_FALSE(lastMessage().contains(QStringLiteral("password set")));
  EXPECT_EQ(w.pgMain->currentIndex(), 1);
  EXPECT_TRUE(w.btnContinue->isEnabled());
}

TEST_F(InstallerTest, cancelAsksFirstAndTheWindowManagersCloseIsCancel) {
  auto w = makeWindow();
  // The answer is queued beforehand because the question is asked and answered while click() is
  // still running. Each No is used up by one question, so the close below needs its own.
  prompts->answerNo();
  w->btnCancel->click();
  EXPECT_EQ(lastMessage(), Strings::kAreYouSureYouWantToCancel());
  EXPECT_TRUE(desktop.quits.isEmpty());
  prompts->answerNo();
  w->close();
  EXPECT_TRUE(w->isVisible());
  EXPECT_TRUE(desktop.quits.isEmpty());
  prompts->answerYes();
  w->close();
  EXPECT_EQ(desktop.quits, QList<int>{0});
  // Cancelling before the installation starts must leave no trace, not even an empty folder for
  // the user's copy.
  EXPECT_FALSE(QFileInfo::exists(places.userFolder()));
}

}  // namespace
