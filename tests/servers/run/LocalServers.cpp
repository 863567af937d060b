// local-servers: the online service and the cloud service of the tests, started on 127.0.0.1
// with the test certificate authority until Ctrl+C, for trying the program's online parts by
// hand. It writes their hosts and the authority into the preferences file itself, once the
// program is not running (the program writes that file as it quits, over what is there), and
// prints what it wrote and the sign-in to use.
#include <csignal>

#include <QCoreApplication>
#include <QDir>
#include <QLockFile>
#include <QSocketNotifier>
#include <QTextStream>
#include <QTimer>

#include <sys/socket.h>
#include <unistd.h>

#include "CloudServer.h"
#include "HttpsTestServer.h"
#include "ServiceServer.h"
#include "app/SingleInstance.h"
#include "data/DataFiles.h"
#include "data/preferences/PreferencesFile.h"
#include "online/cloud/Apply.h"

namespace {

int gSignalPipe[2] = {-1, -1};

void onSignal(int) {
  const char byte = 1;
  [[maybe_unused]] const ssize_t n = ::write(gSignalPipe[1], &byte, 1);
}

using Lines = QList<std::pair<QString, QString>>;

// Each setting's first line is the one the program reads: its value is replaced there, and a
// setting the file lacks is added. Everything else in the file stays as it was.
bool writeLines(const QString& path, const Lines& lines, QString* why) {
  Preferences::PreferencesFile file;
  if (file.read(path) == Preferences::PreferencesFile::ReadResult::Failed) {
    *why = QStringLiteral("it cannot be read");
    return false;
  }
  for (const auto& [key, value] : lines) file.set(key, value);
  if (!file.write(path)) {
    *why = QStringLiteral("it cannot be written");
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QTextStream out(stdout);
  QTextStream err(stderr);
  const TestSupport::TestPki* pki = TestSupport::TestPki::instance();
  TestServers::ServiceServer service;
  TestServers::CloudServer cloud;
  if (!pki || !service.start() || !cloud.start()) {
    err << "The local servers could not start (openssl and TLS are needed).\n";
    return 1;
  }
  const QString user = QStringLiteral("me@example.com");
  cloud.addAccount(user, QStringLiteral("secret"));
  for (const CWCloud::Reference& r : CWCloud::ReferenceColumns())
    cloud.references.append({r.table, r.column, r.target});
  for (const CWCloud::Reference& r : CWCloud::IdListColumns())
    cloud.idLists.append({r.table, r.column, r.target});

  const QString folder = Data::GetAppDataFolder();
  const QString prefs = Preferences::PreferencesFilePath();
  if (folder.isEmpty() || prefs.isEmpty()) {
    err << "The application-data folder of Coinwick 2025 cannot be made.\n";
    return 1;
  }
  const Lines lines = {{QStringLiteral("ServiceHost"), service.host()},
                       {QStringLiteral("ServiceCertificateAuthorities"), pki->caCertificatePath},
                       {QStringLiteral("CloudHost"), cloud.host()},
                       {QStringLiteral("CloudCertificateAuthorities"), pki->caCertificatePath}};
  // Ctrl+C ends the event loop, so the servers' temporary folders are removed. It is caught
  // before anything says the servers run: a background job starts with it ignored, and a
  // Ctrl+C right after that line must still stop them.
  if (::socketpair(AF_UNIX, SOCK_STREAM, 0, gSignalPipe) == 0) {
    auto* notifier = new QSocketNotifier(gSignalPipe[0], QSocketNotifier::Read, &app);
    QObject::connect(notifier, &QSocketNotifier::activated, &app, &QCoreApplication::quit);
    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);
  } else {
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGTERM, SIG_DFL);
  }
  out << "The online service and the cloud service run on this computer until Ctrl+C.\n"
      << "The bank-link pages are on " << service.linkHost() << ".\n";
  out.flush();

  // The program holds this lock while it runs; it writes the preferences as it quits, so the
  // lines go in only once it has ended, and the program reads them at its next start.
  QLockFile running(SingleInstance::LockFilePathFor(folder));
  running.setStaleLockTime(0);
  bool toldToQuit = false;
  QTimer poll;
  poll.setInterval(250);
  const auto tryToWrite = [&] {
    if (!running.tryLock(0)) {
      if (running.error() != QLockFile::LockFailedError) {
        poll.stop();
        err << "The lock file in " << QDir::toNativeSeparators(folder)
            << " cannot be made: write these lines into " << QDir::toNativeSeparators(prefs)
            << " yourself, each in place of the line of that name:\n\n";
        for (const auto& [key, value] : lines) err << key << '=' << value << '\n';
        err.flush();
        return;
      }
      if (!toldToQuit) {
        toldToQuit = true;
        out << "\nCoinwick 2025 is running: quit it, and its settings get these hosts as it "
               "ends.\n";
        out.flush();
      }
      return;
    }
    poll.stop();
    QString why;
    const bool written = writeLines(prefs, lines, &why);
    running.unlock();
    if (!written) {
      err << "The preferences file " << QDir::toNativeSeparators(prefs) << " was not changed ("
          << why << "): put these lines into it yourself, each in place of the line of that "
          << "name:\n\n";
      for (const auto& [key, value] : lines) err << key << '=' << value << '\n';
      err.flush();
      return;
    }
    out << "\nThese lines are now in " << QDir::toNativeSeparators(prefs)
        << ", each in place of the line of that name:\n\n";
    for (const auto& [key, value] : lines) out << key << '=' << value << '\n';
    out << "\nStart Coinwick 2025 and sign in to either service with " << user
        << " and the password secret.\n"
        << "The ports and the authority are new at every start of local-servers, which writes "
           "them again.\n";
    out.flush();
  };
  QObject::connect(&poll, &QTimer::timeout, &app, tryToWrite);
  poll.start();
  tryToWrite();

  return app.exec();
}
