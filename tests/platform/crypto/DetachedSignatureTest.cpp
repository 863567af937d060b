// Detached signatures: only the file the key's owner signed passes, with Ed25519 and with
// ECDSA over SHA-256, and every missing piece has its own answer.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "HttpsTestServer.h"
#include "platform/crypto/DetachedSignature.h"

namespace {

using Platform::Crypto::SignatureCheck;
using Platform::Crypto::SignatureFromBase64;
using Platform::Crypto::VerifyFile;

// Signs a file inside a temporary folder, then asks VerifyFile about it while varying one input at
// a time: the file, the signature bytes or the key text. The first test takes its keys and its
// base64 signature from the shared TestPki; the second makes its own with the openssl command. The
// file must be on disk before it is signed, since both signers read it by path.
void writeFile(const QString& path, const QByteArray& data) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(data);
}

TEST(DetachedSignatureTest, anEd25519SignaturePassesOnlyForItsFileAndKey) {
  const auto* pki = TestSupport::TestPki::instance();
  ASSERT_NE(pki, nullptr);
  QTemporaryDir dir;
  const QString file = dir.filePath("update.zip");
  writeFile(file, QByteArray(200000, 'a'));
  const QByteArray sig = SignatureFromBase64(pki->signFile(file));
  ASSERT_FALSE(sig.isEmpty());

  EXPECT_EQ(VerifyFile(file, sig, pki->signingPublicKey), SignatureCheck::Valid);
  EXPECT_EQ(VerifyFile(file, sig, pki->otherPublicKey), SignatureCheck::Mismatch);
  EXPECT_EQ(VerifyFile(file, sig, QString()), SignatureCheck::NoPublicKey);
  // Framed like a PEM key but holding no usable one, which is told apart from the empty key text
  // above.
  EXPECT_EQ(
      VerifyFile(file, sig,
                 QStringLiteral("-----BEGIN PUBLIC KEY----- bm9wZQ== -----END PUBLIC KEY-----")),
      SignatureCheck::BadPublicKey);
  EXPECT_EQ(VerifyFile(file, QByteArray(), pki->signingPublicKey), SignatureCheck::NoSignature);
  EXPECT_EQ(VerifyFile(dir.filePath("none.zip"), sig, pki->signingPublicKey),
            SignatureCheck::Unreadable);

  // The first 200000 bytes still match what was signed, so one byte added at the end must be
  // enough to fail.
  writeFile(file, QByteArray(200000, 'a') + "b");
  EXPECT_EQ(VerifyFile(file, sig, pki->signingPublicKey), SignatureCheck::Mismatch);
}

TEST(DetachedSignatureTest, anEcdsaSha256SignaturePassesToo) {
  QTemporaryDir dir;
  const QString d = dir.path();
  const QString file = dir.filePath("update.zip");
  writeFile(file, "archive bytes");
  ASSERT_TRUE(TestSupport::runOpenssl(
      {"genpkey", "-algorithm", "EC", "-pkeyopt", "ec_paramgen_curve:P-256", "-out", "ec.key"}, d));
  ASSERT_TRUE(TestSupport::runOpenssl({"pkey", "-in", "ec.key", "-pubout", "-out", "ec.pub"}, d));
  // openssl writes the raw signature bytes here, not base64, so they go to VerifyFile without
  // SignatureFromBase64.
  ASSERT_TRUE(TestSupport::runOpenssl(
      {"dgst", "-sha256", "-sign", "ec.key", "-out", "ec.sig", "update.zip"}, d));
  QFile pub(dir.filePath("ec.pub")), sig(dir.filePath("ec.sig"));
  ASSERT_TRUE(pub.open(QIODevice::ReadOnly) && sig.open(QIODevice::ReadOnly));
  // Lines joined by blanks, as a one-line setting holds them.
  const QString key = QString::fromLatin1(pub.readAll()).replace('\n', ' ');
  EXPECT_EQ(VerifyFile(file, sig.readAll(), key), SignatureCheck::Valid);
}

}  // namespace
