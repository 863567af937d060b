// One running program per application-data folder; a later start hands its file over.
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <atomic>
#include <csignal>
#include <cstddef>
#include <cstring>
#include <memory>

#include "PlantedFiles.h"
#include "Waits.h"
#include "app/Launch.h"
#include "app/SingleInstance.h"
#include "core/strings/Strings.h"
#include "platform/prompts/Prompts.h"

namespace {

// A later start runs in a process of its own; here, in a thread of its own, since the running
// one answers from this thread's event loop.
bool handOverFromAnotherThread(const QString& folder, const QString& file, bool* took) {
  std::atomic<bool> done{false};
  QThread* thread = QThread::create([&] {
    SingleInstance later(folder);
    *took = later.TryToRun() == SingleInstance::Start::AnotherRuns && later.HandOver(file, 5000);
    done = true;
  });
  thread->start();
  const bool finished = QTest::qWaitFor([&] { return done.load(); }, 10000);
  thread->wait();
  delete thread;
  return finished;
}

// Sets an environment variable for one scope; a null value unsets it.
struct ScopedEnv {
  ScopedEnv(const char* name, const QByteArray& value) : name(name), previous(qgetenv(name)) {
    set(value);
  }
  ~ScopedEnv() { set(previous); }
  void set(const QByteArray& value) {
    if (value.isNull())
      qunsetenv(name);
    else
      qputenv(name, value);
  }
  const char* name;
  QByteArray previous;
};

struct RuntimeFolder : ScopedEnv {
  explicit RuntimeFolder(const QString& path)
      : ScopedEnv("XDG_RUNTIME_DIR", QFile::encodeName(path)) {}
};

// The user's start without XDG_RUNTIME_DIR, after another user made the runtime folder the
// program falls back to (<temp>/runtime-<user name>) first: as root one of uid 65534, else
// one others may enter; either way no folder of the user's own.
struct ForeignRuntimeFolder {
  ForeignRuntimeFolder() {
    const passwd* me = ::getpwuid(::geteuid());
    folder = temp.filePath(QStringLiteral("runtime-") + QString::fromLocal8Bit(me->pw_name));
    const QByteArray native = QFile::encodeName(folder);
    made = ::mkdir(native.constData(), 0700) == 0 &&
           (::geteuid() == 0 ? ::chown(native.constData(), 65534, 65534)
                             : ::chmod(native.constData(), 0755)) == 0;
  }
  QTemporaryDir temp;
  QString folder;
  bool made = false;
  ScopedEnv runtime{"XDG_RUNTIME_DIR", QByteArray()};
  ScopedEnv tmp{"TMPDIR", QFile::encodeName(temp.path())};
};

TEST(SingleInstanceTest, aLaterStartHandsItsFileToTheRunningOne) {
  QTemporaryDir dir;
  SingleInstance running(dir.path());
  ASSERT_EQ(running.TryToRun(), SingleInstance::Start::Runs);
  QSignalSpy requests(&running, &SingleInstance::DocumentRequested);

  bool took = false;
  ASSERT_TRUE(handOverFromAnotherThread(dir.path(), QStringLiteral("/data/Home 2\n.cwd"), &took));
  EXPECT_TRUE(took);
  ASSERT_WAIT_EQ(requests.size(), 1, 5000);
  EXPECT_EQ(requests.at(0).at(0).toBool(), true);
  EXPECT_EQ(requests.at(0).at(1).toString(), QStringLiteral("/data/Home 2\n.cwd"));

  ASSERT_TRUE(handOverFromAnotherThread(dir.path(), QString(), &took));
  EXPECT_TRUE(took);
  ASSERT_WAIT_EQ(requests.size(), 2, 5000);
  EXPECT_EQ(requests.at(1).at(0).toBool(), false);
}

TEST(SingleInstanceTest, programsOfOtherFoldersNeverMeet) {
  QTemporaryDir one, two;
  SingleInstance first(one.path()), second(two.path());
  EXPECT_NE(first.ServerName(), second.ServerName());
  EXPECT_EQ(first.TryToRun(), SingleInstance::Start::Runs);
  EXPECT_EQ(second.TryToRun(), SingleInstance::Start::Runs);
  SingleInstance again(one.path());
  EXPECT_EQ(again.TryToRun(), SingleInstance::Start::AnotherRuns);
}

// The lock of a copy that ended without removing it (killed, say) is free; the one a copy holds
// is held for the tools that wait on it with a QLockFile, and free for them once it has ended.
TEST(SingleInstanceTest, theFoldersLockIsFreeOnceItsHolderEndsHoweverItEnded) {
  QTemporaryDir dir;
  const QString path = SingleInstance::LockFilePathFor(dir.path());
  {
    QFile left(path);
    ASSERT_TRUE(left.open(QIODevice::WriteOnly));
    left.write("2147483646\ncoinwick\nsomewhere\n");
  }
  {
    SingleInstance running(dir.path());
    ASSERT_EQ(running.TryToRun(), SingleInstance::Start::Runs);
    QLockFile tool(path);
    tool.setStaleLockTime(0);
    EXPECT_FALSE(tool.tryLock(0));
    EXPECT_EQ(tool.error(), QLockFile::LockFailedError);
  }
  EXPECT_FALSE(QFileInfo::exists(path));
  QLockFile tool(path);
  tool.setStaleLockTime(0);
  EXPECT_TRUE(tool.tryLock(0));
}

// A link planted at the lock file's name is never written through: the file it names keeps its
// bytes, and the start runs on a lock file of its own.
TEST(SingleInstanceTest, aLinkAtTheLockFilesNameIsNeverWrittenThrough) {
  QTemporaryDir dir, elsewhere;
  const QString precious = elsewhere.filePath(QStringLiteral("Home.cwd"));
  {
    QFile file(precious);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("the user's data");
  }
  const QString path = SingleInstance::LockFilePathFor(dir.path());
  ASSERT_TRUE(QFile::link(precious, path));
  {
    SingleInstance running(dir.path());
    EXPECT_EQ(running.TryToRun(), SingleInstance::Start::Runs);
    EXPECT_FALSE(QFileInfo(path).isSymLink());
  }
  QFile file(precious);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll(), QByteArray("the user's data"));
}

TEST(SingleInstanceTest, withoutARunningProgramTheHandOverFails) {
  QTemporaryDir dir;
  SingleInstance later(dir.path());
  EXPECT_FALSE(later.HandOver(QStringLiteral("x.cwd"), 200));
}

// Another local user must neither bind the socket first nor reach it: it lives in a folder
// of the user's own.
TEST(SingleInstanceTest, theSocketLivesInAFolderOnlyTheUserMayEnter) {
  QTemporaryDir dir, runtime;
  const RuntimeFolder scoped(runtime.path());
  SingleInstance running(dir.path());
  EXPECT_FALSE(running.UsesAbstractName());
  ASSERT_EQ(running.TryToRun(), SingleInstance::Start::Runs);
  const QString folder = QFileInfo(running.ServerName()).absolutePath();
  struct stat st {};
  ASSERT_EQ(::lstat(QFile::encodeName(folder).constData(), &st), 0) << folder.toStdString();
  EXPECT_TRUE(S_ISDIR(st.st_mode));
  EXPECT_EQ(st.st_uid, ::geteuid());
  EXPECT_EQ(st.st_mode & 077, 0u) << folder.toStdString();
  ASSERT_EQ(::lstat(QFile::encodeName(running.ServerName()).constData(), &st), 0);
  EXPECT_TRUE(S_ISSOCK(st.st_mode));
}

// Switches to another user for the other end of a connection, which only root can.
TEST(SingleInstanceTest, aPeerOfAnotherUserIsToldApart) {
  if (::geteuid() != 0) GTEST_SKIP() << "connecting as another user needs root to switch user";
  QTemporaryDir dir;
  ::chmod(QFile::encodeName(dir.path()).constData(), 0755);
  const QString path = dir.filePath("open.sock");
  QLocalServer server;
  server.setSocketOptions(QLocalServer::WorldAccessOption);
  ASSERT_TRUE(server.listen(path));
  for (const uid_t uid : {uid_t(65534), ::geteuid()}) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // Only system calls between fork and _exit.
      if (uid != ::geteuid() && (::setgid(65534) != 0 || ::setuid(uid) != 0)) ::_exit(2);
      const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
      sockaddr_un address{};
      address.sun_family = AF_UNIX;
      const QByteArray native = QFile::encodeName(path);
      std::memcpy(address.sun_path, native.constData(), size_t(native.size()));
      if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) ::_exit(3);
      char c = 0;
      (void)!::read(fd, &c, 1);  // until the server closes
      ::_exit(0);
    }
    ASSERT_TRUE(server.waitForNewConnection(10000));
    QLocalSocket* peer = server.nextPendingConnection();
    ASSERT_NE(peer, nullptr);
    EXPECT_EQ(SingleInstance::PeerIsThisUser(peer->socketDescriptor()), uid == ::geteuid()) << uid;
    peer->abort();
    delete peer;
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << uid;
  }
}

// What main does with the answer: a start that cannot run says why, once, and fails.
// A notice a later start in a thread of the test can show: it notes that it was shown.
class RecordingNotice : public Launch::ClosingNotice {
 public:
  void show() override { ++shown; }
  bool cancelled() override { return cancel.load(); }
  std::atomic<int> shown{0};
  std::atomic<bool> cancel{false};
};

class LaunchTest : public ::testing::Test {
 protected:
  void SetUp() override { Platform::setPrompts(&prompts); }
  void TearDown() override { Platform::setPrompts(nullptr); }
  Platform::ScriptedPrompts prompts;
  QTemporaryDir dir;
};

TEST_F(LaunchTest, aFolderThatCannotBeMadeIsOneClearErrorAndAFailedStart) {
  // A file where a parent folder should be: no copy could ever use the folder, root or not.
  QFile blocker(dir.filePath("blocker"));
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  const QString folder = dir.filePath("blocker/appdata/com.coinwick.coinwick2025");
  SingleInstance instance(folder);
  EXPECT_EQ(instance.TryToRun(), SingleInstance::Start::FolderUnusable);
  SingleInstance again(folder);
  EXPECT_EQ(Launch::TakeOverOrHandOver(again, QStringLiteral("/data/Home.cwd"), 200),
            std::optional<int>(Launch::kFolderUnusable));
  ASSERT_EQ(prompts.messages().size(), 1);
  EXPECT_EQ(prompts.messages().first().text,
            Strings::kAppDataFolderCannotBeUsed().arg(QDir::toNativeSeparators(folder)));
}

// What someone who can write into the folder puts at the lock's name: a symbolic link only
// loses its name to a lock file of the program's own; anything else that is not a regular file
// of one name is left as it is (a hard link's other file keeps its bytes, a pipe holds
// nothing), and the start fails saying what stands there and where.
TEST_F(LaunchTest, aLockNameThatIsNoRegularFileOfOneNameIsLeftAndTheStartSaysWhy) {
  using TestPlant::Kind;
  const struct {
    Kind kind;
    bool runs;
    const char* said;
  } cases[] = {
      {Kind::Regular, true, ""},
      {Kind::SymbolicLink, true, ""},
      {Kind::HardLink, false, "\u201C.running.lock\u201D has another name too (a hard link)"},
      {Kind::NamedPipe, false, "\u201C.running.lock\u201D is a named pipe"},
      {Kind::Folder, false, "\u201C.running.lock\u201D is a folder"},
      {Kind::Socket, false, "\u201C.running.lock\u201D is a socket"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(TestPlant::nameOf(c.kind));
    QTemporaryDir folder, elsewhere;
    const QString precious = elsewhere.filePath(QStringLiteral("Home.cwd"));
    ASSERT_TRUE(TestPlant::plant(Kind::Regular, precious, {}, "the user's data"));
    const QString lock = SingleInstance::LockFilePathFor(folder.path());
    ASSERT_TRUE(TestPlant::plant(c.kind, lock, precious, "2147483646\ncoinwick\nsomewhere\n"));
    const mode_t planted = TestPlant::typeAt(lock);
    prompts.asked.clear();

    TestPlant::PipeWatch watch({lock});
    {
      SingleInstance instance(folder.path());
      const std::optional<int> failed =
          Launch::TakeOverOrHandOver(instance, QStringLiteral("/data/Home.cwd"), 200);
      watch.stop();
      EXPECT_FALSE(watch.held()) << "the start waited on the pipe";
      if (c.runs) {
        EXPECT_EQ(failed, std::nullopt);
        EXPECT_TRUE(prompts.messages().isEmpty());
      } else {
        EXPECT_EQ(failed, std::optional<int>(Launch::kFolderUnusable));
        ASSERT_EQ(prompts.messages().size(), 1);
        const QString text = prompts.messages().first().text;
        EXPECT_TRUE(text.startsWith(QString::fromUtf8(c.said))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("and was left as it is."))) << text.toStdString();
        EXPECT_TRUE(text.contains(QDir::toNativeSeparators(folder.path()))) << text.toStdString();
        EXPECT_EQ(TestPlant::typeAt(lock), planted);
      }
    }
    QFile file(precious);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("the user's data"));
  }
}

TEST_F(LaunchTest, aRunningCopyThatNeverAnswersIsReportedAndTheStartFails) {
  // The folder is held, but nobody listens: a copy that hangs, or is still starting.
  QLockFile held(dir.filePath(".running.lock"));
  ASSERT_TRUE(held.tryLock(0));
  SingleInstance later(dir.path());
  EXPECT_EQ(Launch::TakeOverOrHandOver(later, QStringLiteral("/data/Home.cwd"), 300),
            std::optional<int>(Launch::kNoAnswer));
  ASSERT_EQ(prompts.messages().size(), 1);
  EXPECT_EQ(prompts.messages().first().text, Strings::kRunningCopyDidNotAnswer());
}

TEST_F(LaunchTest, theFirstStartRunsAndALaterOneHandsOverAndEndsWell) {
  SingleInstance running(dir.path());
  EXPECT_EQ(Launch::TakeOverOrHandOver(running, QString()), std::nullopt);
  QSignalSpy requests(&running, &SingleInstance::DocumentRequested);
  std::optional<int> status;
  std::atomic<bool> done{false};
  QThread* thread = QThread::create([&] {
    SingleInstance later(dir.path());
    status = Launch::TakeOverOrHandOver(later, QStringLiteral("/data/Home.cwd"), 5000);
    done = true;
  });
  thread->start();
  EXPECT_TRUE(QTest::qWaitFor([&] { return done.load(); }, 10000));
  thread->wait();
  delete thread;
  EXPECT_EQ(status, std::optional<int>(Launch::kHandedOver));
  EXPECT_WAIT_EQ(requests.size(), 1, 5000);
  EXPECT_TRUE(prompts.asked.isEmpty());
}

// A copy that is closing takes no file: a later start waits while it says so, hands its file to
// it once it is no longer closing (its quit was called off), and runs itself once it has ended.
TEST_F(LaunchTest, aCopyThatIsClosingIsWaitedForAndTheLaterStartRunsOnceItHasEnded) {
  auto running = std::make_unique<SingleInstance>(dir.path());
  EXPECT_EQ(Launch::TakeOverOrHandOver(*running, QString()), std::nullopt);
  bool closing = true;
  running->IsClosing = [&] { return closing; };
  QSignalSpy requests(running.get(), &SingleInstance::DocumentRequested);
  QSignalSpy waits(running.get(), &SingleInstance::LaterStartWaits);
  RecordingNotice notice;
  const auto startLater = [&](std::optional<int>* status, std::atomic<bool>* done) {
    return QThread::create([this, status, done, &notice] {
      SingleInstance later(dir.path());
      *status = Launch::TakeOverOrHandOver(later, QStringLiteral("/data/Home.cwd"), 5000,
                                           Launch::kClosingLimitMs, &notice);
      *done = true;
    });
  };

  std::optional<int> handed;
  std::atomic<bool> handedDone{false};
  QThread* first = startLater(&handed, &handedDone);
  first->start();
  // Told twice to wait, it is still waiting; then the quit is called off.
  ASSERT_TRUE(QTest::qWaitFor([&] { return waits.size() >= 2; }, 10000));
  EXPECT_FALSE(handedDone.load());
  EXPECT_TRUE(requests.isEmpty());
  // The user is told why nothing opens yet, once however often the copy answers so.
  EXPECT_EQ(notice.shown.load(), 1);
  closing = false;
  EXPECT_TRUE(QTest::qWaitFor([&] { return handedDone.load(); }, 10000));
  first->wait();
  delete first;
  EXPECT_EQ(handed, std::optional<int>(Launch::kHandedOver));
  ASSERT_WAIT_EQ(requests.size(), 1, 5000);

  closing = true;
  std::optional<int> ran = 99;
  std::atomic<bool> ranDone{false};
  QThread* second = startLater(&ran, &ranDone);
  second->start();
  const qsizetype before = waits.size();
  ASSERT_TRUE(QTest::qWaitFor([&] { return waits.size() >= before + 2; }, 10000));
  EXPECT_FALSE(ranDone.load());
  running.reset();  // the closing copy has ended
  EXPECT_TRUE(QTest::qWaitFor([&] { return ranDone.load(); }, 10000));
  second->wait();
  delete second;
  EXPECT_EQ(ran, std::nullopt);
  EXPECT_EQ(requests.size(), 1);
  EXPECT_EQ(notice.shown.load(), 2);
  EXPECT_TRUE(prompts.messages().isEmpty());
}

// A copy that keeps saying it is closing: the later start gives up after the limit with a
// message, or at once when the user stops waiting in the notice; the copy keeps its folder.
TEST_F(LaunchTest, aCopyThatNeverEndsClosingIsGivenUpOnWithAMessageOrByTheUser) {
  SingleInstance running(dir.path());
  ASSERT_EQ(Launch::TakeOverOrHandOver(running, QString()), std::nullopt);
  running.IsClosing = [] { return true; };
  for (const bool userStops : {false, true}) {
    SCOPED_TRACE(userStops ? "the user stops waiting" : "the limit");
    prompts.asked.clear();
    RecordingNotice notice;
    notice.cancel = userStops;
    std::optional<int> status;
    std::atomic<bool> done{false};
    QThread* later = QThread::create([&] {
      SingleInstance instance(dir.path());
      status = Launch::TakeOverOrHandOver(instance, QStringLiteral("/data/Home.cwd"), 5000,
                                          userStops ? Launch::kClosingLimitMs : 600, &notice);
      done = true;
    });
    later->start();
    EXPECT_TRUE(QTest::qWaitFor([&] { return done.load(); }, 20000));
    later->wait();
    delete later;
    EXPECT_EQ(status, std::optional<int>(Launch::kStillClosing));
    EXPECT_EQ(notice.shown.load(), 1);
    if (userStops) {
      EXPECT_TRUE(prompts.messages().isEmpty());
    } else {
      ASSERT_EQ(prompts.messages().size(), 1);
      EXPECT_EQ(prompts.messages().first().text,
                "The previous Coinwick 2025 window did not finish closing. Try again once it "
                "has closed.");
    }
  }
}

// The program's own notice: a window in sight with the text, whose Cancel stops the wait.
TEST_F(LaunchTest, theProgramsClosingNoticeSaysWhyAndItsCancelStopsTheWait) {
  std::unique_ptr<Launch::ClosingNotice> notice = Launch::MakeClosingNotice();
  notice->show();
  QMessageBox* box = nullptr;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->objectName() == "StillClosingNotice" && w->isVisible()) box = qobject_cast<QMessageBox*>(w);
  ASSERT_TRUE(box);
  EXPECT_EQ(box->text(), "The previous Coinwick 2025 window is still closing. This one opens as "
                         "soon as it has.");
  EXPECT_FALSE(box->isModal());
  EXPECT_FALSE(notice->cancelled());
  box->button(QMessageBox::Cancel)->click();
  EXPECT_TRUE(notice->cancelled());
}

TEST_F(LaunchTest, aSocketThatCannotBeListenedOnStillStartsWithoutTheHandOver) {
  // A private runtime folder of the test's own, with something that is no socket where the
  // socket belongs.
  QTemporaryDir runtime;
  const RuntimeFolder scoped(runtime.path());
  SingleInstance instance(dir.path());
  ASSERT_TRUE(instance.ServerName().startsWith(runtime.path()))
      << instance.ServerName().toStdString();
  ASSERT_TRUE(QDir().mkpath(instance.ServerName() + "/occupied"));
  EXPECT_EQ(Launch::TakeOverOrHandOver(instance, QStringLiteral("/data/Home.cwd"), 200),
            std::nullopt);
  EXPECT_TRUE(prompts.asked.isEmpty());
  // It still holds the folder: a later start does not open the files beside it.
  SingleInstance later(dir.path());
  EXPECT_EQ(Launch::TakeOverOrHandOver(later, QStringLiteral("/data/Home.cwd"), 200),
            std::optional<int>(Launch::kNoAnswer));
}

// Another user who makes the runtime folder first, and a home folder long enough that no socket
// path in the application-data folder would fit an address: the hand-over still works.
TEST_F(LaunchTest, aForeignRuntimeFolderAndALongHomeStillLetALaterStartHandOver) {
  const ForeignRuntimeFolder runtime;
  ASSERT_TRUE(runtime.made);
  const QString folder =
      dir.filePath(QString(120, 'h') + "/.local/share/com.coinwick.coinwick2025");
  ASSERT_GT(QFile::encodeName(folder).size(), 107);
  SingleInstance running(folder);
  // Without root the folder is only too open, which the runtime lookup may mend itself.
  if (::geteuid() == 0) {
    EXPECT_TRUE(running.UsesAbstractName()) << running.ServerName().toStdString();
  }
  ASSERT_EQ(Launch::TakeOverOrHandOver(running, QString()), std::nullopt);
  QSignalSpy requests(&running, &SingleInstance::DocumentRequested);
  bool took = false;
  ASSERT_TRUE(handOverFromAnotherThread(folder, QStringLiteral("/data/Home.cwd"), &took));
  EXPECT_TRUE(took);
  ASSERT_WAIT_EQ(requests.size(), 1, 5000);
  EXPECT_EQ(requests.at(0).at(1).toString(), QStringLiteral("/data/Home.cwd"));
  // Nothing was made in the other user's folder.
  if (::geteuid() == 0) {
    EXPECT_TRUE(
        QDir(runtime.folder).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
  }
  EXPECT_TRUE(prompts.asked.isEmpty());
}

// Another user takes the abstract name first: this start runs without the hand-over, and a
// later start never hands the squatter its file's name. Binding as another user needs root.
TEST_F(LaunchTest, aSquatterOnTheSocketsNameNeitherStopsTheStartNorLearnsAFile) {
  if (::geteuid() != 0) GTEST_SKIP() << "binding as another user needs root to switch user";
  const ForeignRuntimeFolder runtime;
  ASSERT_TRUE(runtime.made);
  const QString name = SingleInstance::ServerNameFor(dir.path());
  ASSERT_FALSE(name.contains(QLatin1Char('/')));
  const QByteArray native = QFile::encodeName(name);
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // Only system calls between fork and _exit. The exit status: 0 when nothing was received.
    if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(2);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path + 1, native.constData(), size_t(native.size()));
    const socklen_t size = socklen_t(offsetof(sockaddr_un, sun_path) + 1 + size_t(native.size()));
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), size) != 0 || ::listen(fd, 4) != 0)
      ::_exit(3);
    (void)!::write(ready[1], "r", 1);
    const int peer = ::accept(fd, nullptr, nullptr);
    if (peer < 0) ::_exit(4);
    char c = 0;
    ::_exit(::read(peer, &c, 1) > 0 ? 5 : 0);
  }
  ::close(ready[1]);
  char c = 0;
  ASSERT_EQ(::read(ready[0], &c, 1), 1);
  ::close(ready[0]);

  SingleInstance running(dir.path());
  EXPECT_EQ(Launch::TakeOverOrHandOver(running, QString()), std::nullopt);
  EXPECT_TRUE(prompts.asked.isEmpty());
  if (running.ListenError().isEmpty()) {
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    FAIL() << "the squatter did not hold the name this start listens on";
  }
  SingleInstance later(dir.path());
  EXPECT_EQ(Launch::TakeOverOrHandOver(later, QStringLiteral("/data/Secret.cwd"), 2000),
            std::optional<int>(Launch::kNoAnswer));
  int status = 0;
  ::waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
}

}  // namespace
