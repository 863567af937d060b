// The fixture of the service account tests: a new data file as the application's, the local
// service server as the service's host with its authority trusted, and waits for a client.
#pragma once

#include <QTest>
#include <functional>

#include "DataFileTest.h"
#include "ServiceServer.h"
#include "app/App.h"
#include "app/ServiceClients.h"
#include "data/preferences/Preferences.h"
#include "ui/WindowOpening.h"

namespace OnlineTest {

inline constexpr int kPatience = 60000;

// Shows the window modally through the common opener, as its openers do, and runs the steps
// inside its modal show.
inline void showModally(QWidget& window, const std::function<void()>& steps) {
  UI::ScopedModalHandler handler([&](QWidget* w) {
    if (w == &window) steps();
  });
  UI::OpenWindow(&window, true, false, nullptr);
}

class ServiceTest : public UiTest::DataFileTest {
 protected:
  ServiceTest() : DataFileTest(QStringLiteral("Online.cwd")) {}
  void SetUp() override {
    DataFileTest::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(server.start());
    Preferences::ServiceHost = server.host();
    Preferences::ServiceCertificateAuthorities =
        TestSupport::TestPki::instance()->caCertificatePath;
  }
  void TearDown() override {
    ServiceClients::TimeoutMs() = 0;
    App& a = app();
    a.ConnectUsername.clear();
    a.ConnectPassword.clear();
    a.CloudSignedIn = false;
    a.CloudUsername.clear();
    a.CloudPassword.clear();
    DataFileTest::TearDown();
  }
  // Waits until the client has an outcome.
  static bool ended(const ServiceClients::Socket& client) {
    return QTest::qWaitFor([&] { return client.Error || client.Success; }, kPatience);
  }
  // The sign-in the application holds, as after the sign-in window.
  static void holdSignIn() {
    app().ConnectUsername = QStringLiteral("me@example.com");
    app().ConnectPassword = QStringLiteral("secret");
  }
  bool messageShown(const QString& text) const {
    for (const auto& m : prompts->messages())
      if (m.text == text) return true;
    return false;
  }

  TestServers::ServiceServer server;
};

}  // namespace OnlineTest
