// Fixture of the update and web-page tests: a local HTTPS update server the settings point at,
// a recording desktop (no browser opens, no installer starts, the tests never quit), the
// settings back at their defaults afterwards.
#pragma once

#include <QTranslator>

#include "HttpsTestServer.h"
#include "TestSupport.h"
#include "platform/desktop/Desktop.h"

namespace AppTest {

class OnlineTest : public TestSupport::IsolatedTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Paths on the update server.
  static QString replyPath();
  static QString notesPath();
  // The running version with a number added to one of its parts, as reply elements.
  static QByteArray versionReply(int addMajor, int addMinor, int addBug);

  TestSupport::HttpsTestServer server;
  std::unique_ptr<Platform::Desktop::RecordingHandler> desktop;
};

// Makes the running localization answer a language code, as a translation would.
class LanguageTranslator : public QTranslator {
 public:
  explicit LanguageTranslator(QString code) : mCode(std::move(code)) {}
  bool isEmpty() const override { return false; }
  QString translate(const char* context, const char* sourceText, const char* disambiguation,
                    int) const override {
    if (qstrcmp(context, "App") == 0 && qstrcmp(sourceText, "en") == 0 &&
        qstrcmp(disambiguation, "kLanguage") == 0)
      return mCode;
    return {};
  }

 private:
  QString mCode;
};

}  // namespace AppTest
