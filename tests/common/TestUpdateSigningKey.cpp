// The test build's update signing key, linked into every test program in place of the built-in
// one: the test authority's key unless a test names another.
#include "HttpsTestServer.h"
#include "platform/release/Release.h"

namespace TestSupport {

std::optional<QString>& UpdateSigningKeyForTests() {
  static std::optional<QString> key;
  return key;
}

}  // namespace TestSupport

QString Platform::Release::SigningKey() {
  if (const auto& key = TestSupport::UpdateSigningKeyForTests()) return *key;
  const TestSupport::TestPki* pki = TestSupport::TestPki::instance();
  return pki ? pki->signingPublicKey : QString();
}
