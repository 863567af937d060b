// local-servers: the online service and the cloud service of the tests, started on 127.0.0.1
// with the test certificate authority until Ctrl+C, for trying the program's online parts by
// hand. It prints the lines to put into the preferences file and the sign-in to use.
#include <csignal>

#include <QCoreApplication>
#include <QDir>
#include <QSocketNotifier>
#include <QStandardPaths>
#include <QTextStream>

#include <sys/socket.h>
#include <unistd.h>

#include "CloudServer.h"
#include "HttpsTestServer.h"
#include "ServiceServer.h"
#include "online/cloud/Apply.h"

namespace {

int gSignalPipe[2] = {-1, -1};

void onSignal(int) {
  const char byte = 1;
  [[maybe_unused]] const ssize_t n = ::write(gSignalPipe[1], &byte, 1);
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

  const QString prefs = QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
                            .filePath(QStringLiteral("com.coinwick.coinwick2025/Coinwick Prefs"));
  out << "The online service and the cloud service run on this computer until Ctrl+C.\n"
      << "Quit Coinwick 2025 (it writes its preferences as it quits), then put these lines\n"
      << "into " << prefs << ":\n\n"
      << "ServiceHost=" << service.host() << '\n'
      << "ServiceCertificateAuthorities=" << pki->caCertificatePath << '\n'
      << "CloudHost=" << cloud.host() << '\n'
      << "CloudCertificateAuthorities=" << pki->caCertificatePath << "\n\n"
      << "Sign in to either with " << user << " and the password secret.\n"
      << "The ports and the authority are new at every start of local-servers.\n";
  out.flush();

  // Ctrl+C ends the event loop, so the servers' temporary folders are removed.
  if (::socketpair(AF_UNIX, SOCK_STREAM, 0, gSignalPipe) == 0) {
    auto* notifier = new QSocketNotifier(gSignalPipe[0], QSocketNotifier::Read, &app);
    QObject::connect(notifier, &QSocketNotifier::activated, &app, &QCoreApplication::quit);
    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);
  }
  return app.exec();
}
