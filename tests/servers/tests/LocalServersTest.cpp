// local-servers as a user starts it after the program has run once: it waits while the program
// runs, then writes the hosts and the authority over the empty lines the program's file already
// holds, so that what the program reads at its next start reaches the servers.
#include <gtest/gtest.h>
#include <signal.h>

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <memory>

#include "ServerClient.h"
#include "app/SingleInstance.h"
#include "data/preferences/PreferencesFile.h"

namespace {

QByteArray readFile(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(LocalServersTest, theHostsGoOverTheLinesTheProgramReadsOnceTheProgramHasQuit) {
  QTemporaryDir data;
  ASSERT_TRUE(data.isValid());
  const QString folder = QDir(data.path()).filePath(QStringLiteral("com.coinwick.coinwick2025"));
  ASSERT_TRUE(QDir().mkpath(folder));
  const QString prefs = QDir(folder).filePath(QStringLiteral("Coinwick Prefs"));
  // The file as the program leaves it: a line for every setting, the hosts empty, and a
  // user's line added below them that the program never reads.
  const QByteArray before =
      "StartPage=7\nQuoteHost=\nQuoteCertificateAuthorities=\nServiceHost=\n"
      "ServiceCertificateAuthorities=\nServiceTimeoutSeconds=60\nCloudHost=\n"
      "CloudCertificateAuthorities=\nLastFile25=/home/pat/Household.cwd\n"
      "ServiceHost=old.example:1\n";
  {
    QFile f(prefs);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(before);
  }
  // The program runs on that folder.
  auto program = std::make_unique<SingleInstance>(folder);
  ASSERT_EQ(program->TryToRun(), SingleInstance::Start::Runs);

  QProcess servers;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("XDG_DATA_HOME"), data.path());
  servers.setProcessEnvironment(env);
  servers.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  QByteArray said;
  QObject::connect(&servers, &QProcess::readyReadStandardOutput,
                   [&] { said += servers.readAllStandardOutput(); });
  servers.start(QStringLiteral(CW_LOCAL_SERVERS), {});
  ASSERT_TRUE(servers.waitForStarted());
  struct Stop {
    QProcess& p;
    ~Stop() {
      p.terminate();
      if (!p.waitForFinished(30000)) p.kill();
    }
  } stop{servers};

  ASSERT_TRUE(QTest::qWaitFor([&] { return said.contains("Coinwick 2025 is running"); }, 60000))
      << said.toStdString();
  EXPECT_EQ(readFile(prefs), before);
  program.reset();  // the program has quit
  ASSERT_TRUE(QTest::qWaitFor([&] { return said.contains("Start Coinwick 2025"); }, 60000))
      << said.toStdString();

  // What the program reads: the printed hosts, and the authority that the servers' certificates
  // chain to; every other line as it was.
  const QString text = QString::fromUtf8(said);
  const auto printed = [&](const char* key) {
    const QRegularExpression line(QStringLiteral("^%1=(.*)$").arg(QLatin1String(key)),
                                  QRegularExpression::MultilineOption);
    return line.match(text).captured(1);
  };
  const QRegularExpression hostForm(QStringLiteral("^127\\.0\\.0\\.1:\\d+$"));
  for (const char* key : {"ServiceHost", "ServiceCertificateAuthorities", "CloudHost",
                          "CloudCertificateAuthorities"}) {
    EXPECT_FALSE(printed(key).isEmpty()) << key;
    EXPECT_EQ(Preferences::LoadValue(prefs, QLatin1String(key)), printed(key)) << key;
  }
  const QString service = Preferences::LoadValue(prefs, QStringLiteral("ServiceHost"));
  EXPECT_TRUE(hostForm.match(service).hasMatch()) << service.toStdString();
  EXPECT_TRUE(hostForm.match(Preferences::LoadValue(prefs, QStringLiteral("CloudHost"))).hasMatch());
  EXPECT_TRUE(text.contains(QStringLiteral("The bank-link pages are on 127.0.0.1:")));
  EXPECT_EQ(Preferences::LoadValue(prefs, QStringLiteral("StartPage")), QStringLiteral("7"));
  EXPECT_EQ(Preferences::LoadValue(prefs, QStringLiteral("LastFile25")),
            QStringLiteral("/home/pat/Household.cwd"));
  EXPECT_TRUE(Preferences::LoadValue(prefs, QStringLiteral("QuoteHost")).isEmpty());
  EXPECT_EQ(readFile(prefs).count('\n'), before.count('\n'));

  // The service answers the sign-in at that host, trusted through that authority.
  Platform::Http::Options options = ServerTests::trusted();
  options.extraCaCertificates = Platform::Http::certificatesFromFile(
      Preferences::LoadValue(prefs, QStringLiteral("ServiceCertificateAuthorities")));
  const auto signIn = ServerTests::exchange(
      QUrl(QStringLiteral("https://%1/connect/v3/login").arg(service)), "application/json",
      ServerTests::jsonBody({{"username", "me@example.com"}, {"password", "secret"}}), options);
  ASSERT_TRUE(signIn.ok) << signIn.message.toStdString();
  EXPECT_EQ(signIn.status, 200);
  EXPECT_TRUE(signIn.body.contains("userSession"));
}

// A shell starts a background job with Ctrl+C ignored: started so, the servers still stop at a
// Ctrl+C sent the moment they say they run.
TEST(LocalServersTest, aCtrlCRightAfterTheyRunStopsServersStartedInTheBackground) {
  QTemporaryDir data;
  ASSERT_TRUE(data.isValid());
  QProcess shell;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("XDG_DATA_HOME"), data.path());
  shell.setProcessEnvironment(env);
  shell.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  QByteArray said;
  QObject::connect(&shell, &QProcess::readyReadStandardOutput,
                   [&] { said += shell.readAllStandardOutput(); });
  shell.start(QStringLiteral("/bin/sh"),
              {QStringLiteral("-c"), QStringLiteral("\"$0\" & echo \"job $!\"; wait"),
               QStringLiteral(CW_LOCAL_SERVERS)});
  ASSERT_TRUE(shell.waitForStarted());
  const QRegularExpression job(QStringLiteral("job (\\d+)"));
  qint64 pid = 0;
  struct Stop {
    QProcess& p;
    qint64& pid;
    ~Stop() {
      if (p.state() == QProcess::NotRunning) return;
      if (pid > 0) ::kill(pid_t(pid), SIGKILL);
      p.kill();
      p.waitForFinished(30000);
    }
  } stop{shell, pid};
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        if (const auto m = job.match(QString::fromUtf8(said)); m.hasMatch())
          pid = m.captured(1).toLongLong();
        return pid > 0 && said.contains("until Ctrl+C");
      },
      60000))
      << said.toStdString();
  ASSERT_EQ(::kill(pid_t(pid), SIGINT), 0);
  // The shell's wait ends with its job.
  EXPECT_TRUE(shell.waitForFinished(30000)) << said.toStdString();
}

}  // namespace
