// The one rule for web addresses typed by the user or taken from the data file or from outside:
// a text without a scheme gets "https://" in front, and only http and https open.
#pragma once

#include <QString>
#include <QUrl>
#include <optional>

namespace WebAddress {

// The trimmed text with "https://" in front when it names no scheme; empty stays empty.
QString WithScheme(const QString& text);
// The address to open, or none when the text is empty or names another scheme.
std::optional<QUrl> Checked(const QString& text);
// Opens a checked address with the desktop's browser; false when refused.
bool Open(const QString& text);

}  // namespace WebAddress
