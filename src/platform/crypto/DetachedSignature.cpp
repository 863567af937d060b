// Signature checks over OpenSSL's EVP interface: EdDSA over the whole file, other keys over
// SHA-256 read in chunks.
#include "platform/crypto/DetachedSignature.h"

#include <openssl/evp.h>
#include <openssl/x509.h>

#include <QCryptographicHash>
#include <QFile>
#include <QRegularExpression>
#include <memory>

namespace Platform::Crypto {

namespace {

// Turns PEM or bare base64 text into a key or a signature and checks bytes against them, answering
// with a SignatureCheck for each way it can fail. VerifyFile loads the file and leaves the
// decision to VerifyBytes; both parse the key through readPublicKey, which shares base64Body with
// SignatureFromBase64. The checks run key first, then signature, then file, so the first thing
// lacking is the one reported. Nothing is kept between calls.
struct PkeyFree {
  void operator()(EVP_PKEY* k) const { EVP_PKEY_free(k); }
};
struct MdCtxFree {
  void operator()(EVP_MD_CTX* c) const { EVP_MD_CTX_free(c); }
};

// The armour lines go before the blanks, because words like BEGIN are themselves made of base64
// letters and would join the body. The blanks must go too, since the decoder is told to fail on
// characters outside the alphabet. An empty result stands both for no text and for text that does
// not decode.
QByteArray base64Body(QString text) {
  static const QRegularExpression armour(QStringLiteral("-----(BEGIN|END) [A-Z ]+-----"));
  text.remove(armour);
  text.remove(QRegularExpression(QStringLiteral("\\s")));
  if (text.isEmpty()) return {};
  const auto decoded = QByteArray::fromBase64Encoding(
      text.toLatin1(), QByteArray::Base64Encoding | QByteArray::AbortOnBase64DecodingErrors);
  return decoded ? *decoded : QByteArray();
}

std::unique_ptr<EVP_PKEY, PkeyFree> readPublicKey(const QString& text) {
  const QByteArray der = base64Body(text);
  if (der.isEmpty()) return nullptr;
  // d2i_PUBKEY moves the pointer it is given past what it read, so it gets this separate one.
  const auto* p = reinterpret_cast<const unsigned char*>(der.constData());
  EVP_PKEY* key = d2i_PUBKEY(nullptr, &p, der.size());
  return std::unique_ptr<EVP_PKEY, PkeyFree>(key);
}

// For these two key types OpenSSL wants a null digest at EVP_DigestVerifyInit, as the scheme does
// its own hashing.
bool isPureEdDsa(EVP_PKEY* key) {
  const int id = EVP_PKEY_get_id(key);
  return id == EVP_PKEY_ED25519 || id == EVP_PKEY_ED448;
}

}  // namespace

QByteArray SignatureFromBase64(const QString& text) { return base64Body(text); }

SignatureCheck VerifyBytes(const QByteArray& data, const QByteArray& signature,
                           const QString& publicKeyText) {
  if (publicKeyText.trimmed().isEmpty()) return SignatureCheck::NoPublicKey;
  auto key = readPublicKey(publicKeyText);
  if (!key) return SignatureCheck::BadPublicKey;
  if (signature.isEmpty()) return SignatureCheck::NoSignature;
  std::unique_ptr<EVP_MD_CTX, MdCtxFree> ctx(EVP_MD_CTX_new());
  if (!ctx) return SignatureCheck::Mismatch;
  const auto* sig = reinterpret_cast<const unsigned char*>(signature.constData());
  const auto* bytes = reinterpret_cast<const unsigned char*>(data.constData());
  // EdDSA signs the whole message in one pass; the others over its SHA-256.
  const EVP_MD* digest = isPureEdDsa(key.get()) ? nullptr : EVP_sha256();
  if (EVP_DigestVerifyInit(ctx.get(), nullptr, digest, nullptr, key.get()) != 1)
    return SignatureCheck::Mismatch;
  // Only 1 means a match: 0 is a wrong signature and a negative value another error, which a plain
  // truth test would take for success.
  return EVP_DigestVerify(ctx.get(), sig, size_t(signature.size()), bytes, size_t(data.size())) == 1
             ? SignatureCheck::Valid
             : SignatureCheck::Mismatch;
}

SignatureCheck VerifyFile(const QString& path, const QByteArray& signature,
                          const QString& publicKeyText) {
  if (publicKeyText.trimmed().isEmpty()) return SignatureCheck::NoPublicKey;
  // Parsed here just for the outcome, so a bad key is reported even when the file is missing;
  // VerifyBytes parses it again for use.
  if (!readPublicKey(publicKeyText)) return SignatureCheck::BadPublicKey;
  if (signature.isEmpty()) return SignatureCheck::NoSignature;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return SignatureCheck::Unreadable;
  const qint64 size = file.size();
  const QByteArray whole = file.readAll();
  // A read that breaks off returns fewer bytes than the size taken before it; this reports
  // Unreadable instead of Mismatch. An empty file passes (0 and 0) and is checked as an empty
  // message.
  if (whole.size() != size) return SignatureCheck::Unreadable;
  return VerifyBytes(whole, signature, publicKeyText);
}

QString Describe(SignatureCheck check) {
  switch (check) {
    case SignatureCheck::Valid:
      return QStringLiteral("The signature is valid.");
    case SignatureCheck::NoPublicKey:
      return QStringLiteral("No signing key is configured, so the download cannot be verified.");
    case SignatureCheck::BadPublicKey:
      return QStringLiteral("The configured signing key cannot be read.");
    case SignatureCheck::NoSignature:
      return QStringLiteral("The download has no signature.");
    case SignatureCheck::Unreadable:
      return QStringLiteral("The downloaded file cannot be read.");
    case SignatureCheck::Mismatch:
      return QStringLiteral("The download does not match its signature.");
  }
  return {};
}

QByteArray Sha256OfFile(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  QCryptographicHash hash(QCryptographicHash::Sha256);
  // False on a read error, so a partial hash is not returned; an empty file still gives a 32-byte
  // hash.
  if (!hash.addData(&file)) return {};
  return hash.result();
}

}  // namespace Platform::Crypto
