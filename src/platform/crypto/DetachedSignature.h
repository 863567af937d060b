// Checks a file against a detached signature made with the private half of a public key
// (Ed25519, or RSA/ECDSA over SHA-256), and hashes files. Used before anything downloaded is
// unpacked or started.
#pragma once

#include <QByteArray>
#include <QString>

namespace Platform::Crypto {

enum class SignatureCheck {
  Valid = 0,
  NoPublicKey = 1,   // no key configured
  BadPublicKey = 2,  // the key text does not read as a public key
  NoSignature = 3,   // the signature is empty or not base64
  Unreadable = 4,    // the file cannot be read
  Mismatch = 5,      // the file or the signature is not the key owner's
};

// The public key as PEM text ("-----BEGIN PUBLIC KEY----- ... -----END PUBLIC KEY-----"), its
// lines possibly joined by blanks, or the bare base64 of the DER key.
SignatureCheck VerifyFile(const QString& path, const QByteArray& signature,
                          const QString& publicKeyText);
// The same check of bytes in memory: what is checked is then what is used.
SignatureCheck VerifyBytes(const QByteArray& data, const QByteArray& signature,
                           const QString& publicKeyText);
// The signature from its base64 text (blanks and line breaks allowed); empty when not base64.
QByteArray SignatureFromBase64(const QString& text);

// A short English description of the outcome, for error reports.
QString Describe(SignatureCheck check);

// SHA-256 of the file's contents; empty when it cannot be read.
QByteArray Sha256OfFile(const QString& path);

}  // namespace Platform::Crypto
