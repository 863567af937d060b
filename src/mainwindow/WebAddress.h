// The one rule for opening a web address taken from the data file or from outside: only http
// and https open; a text without a scheme is taken as an https address.
#pragma once

#include <QString>
#include <QUrl>
#include <optional>

namespace WebAddress {

// The address to open, or none when the text is empty or names another scheme.
std::optional<QUrl> Checked(const QString& text);
// Opens a checked address with the desktop's browser; false when refused.
bool Open(const QString& text);

}  // namespace WebAddress
