// The release the program and its installer are built as: one version for both, and the
// public key that must have signed what either of them installs. Both are fixed when the
// program is built, never settings.
#pragma once

#include <QString>

namespace Platform::Release {

inline constexpr int kMajor = 25;
inline constexpr int kMinor = 0;
inline constexpr int kBug = 14;
inline constexpr int kStage = 3;  // 0 development, 1 alpha, 2 beta, 3 final
inline constexpr int kNonRelease = 0;

// "25.0.14".
inline QString VersionText() {
  return QStringLiteral("%1.%2.%3").arg(kMajor).arg(kMinor).arg(kBug);
}

// The maker's public key (PEM, its lines possibly joined by blanks) that must have signed an
// archive before anything in it is unpacked or started; empty when the build names none, and
// then nothing is trusted. The test build links a definition of its own.
QString SigningKey();

}  // namespace Platform::Release
