/*
 * Points the update settings at a local HTTPS server, records what would go to the desktop, and
 * builds version replies relative to the running version. SetUp starts the server before storing
 * its host in the preferences, and stops at a failed assertion. TearDown puts the timeout, the two
 * application flags and the preferences back before the base class finishes.
 */
#include "UpdateTestSupport.h"

#include "app/App.h"
#include "app/UpdateCheck.h"
#include "data/preferences/Preferences.h"

namespace AppTest {

void OnlineTest::SetUp() {
  IsolatedTest::SetUp();
  Preferences::ResetAllToDefaults();
  ASSERT_TRUE(server.start());
  const auto* pki = TestSupport::TestPki::instance();
  ASSERT_NE(pki, nullptr);
  Preferences::UpdateHost = server.host();
  Preferences::UpdateCertificateAuthorities = pki->caCertificatePath;
  TestSupport::UpdateSigningKeyForTests().reset();
  desktop = std::make_unique<Platform::Desktop::RecordingHandler>();
  cAutoUpdate::CheckTimeoutMs = 10000;
  app().TranslateURLs = false;
  app().ClosingForUpdate = false;
}

void OnlineTest::TearDown() {
  desktop.reset();
  TestSupport::UpdateSigningKeyForTests().reset();
  cAutoUpdate::CheckTimeoutMs = Platform::Http::kDefaultTimeoutMs;
  app().TranslateURLs = false;
  app().ClosingForUpdate = false;
  Preferences::ResetAllToDefaults();
  IsolatedTest::TearDown();
}

QString OnlineTest::replyPath() {
  return QStringLiteral("/autoupdate/com.coinwick.coinwick2025.txt");
}

QString OnlineTest::notesPath() {
  return QStringLiteral("/autoupdate/com.coinwick.coinwick2025.php?os=linux");
}

QByteArray OnlineTest::versionReply(int addMajor, int addMinor, int addBug) {
  // The numbers are added part by part, with no carry or reset: with 25.0.14 running, (0, 1, 0)
  // gives 25, 1 and 14.
  const auto v = UpdateCheck::RunningVersion();
  return "<major-linux>" + QByteArray::number(v.major + addMajor) + "</major-linux>\n" +
         "<minor-linux>" + QByteArray::number(v.minor + addMinor) + "</minor-linux>\n" +
         "<bug-linux>" + QByteArray::number(v.bug + addBug) + "</bug-linux>\n";
}

}  // namespace AppTest
