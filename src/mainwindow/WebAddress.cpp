// Checking and opening web addresses.
#include "mainwindow/WebAddress.h"

#include <QRegularExpression>

#include "platform/desktop/Desktop.h"

namespace WebAddress {

std::optional<QUrl> Checked(const QString& text) {
  QString t = text.trimmed();
  if (t.isEmpty()) return std::nullopt;
  // A scheme is letters, digits, '+', '-' or '.' before the first ':'; "host:port/..." is not one.
  static const QRegularExpression scheme(QStringLiteral("^([A-Za-z][A-Za-z0-9+.-]*):(?!\\d)"));
  const auto m = scheme.match(t);
  if (!m.hasMatch()) t.prepend(QStringLiteral("https://"));
  QUrl url(t, QUrl::StrictMode);
  const QString s = url.scheme().toLower();
  if (!url.isValid() || (s != QLatin1String("http") && s != QLatin1String("https")) ||
      url.host().isEmpty())
    return std::nullopt;
  return url;
}

bool Open(const QString& text) {
  const auto url = Checked(text);
  if (!url) return false;
  Platform::Desktop::openAddress(*url);
  return true;
}

}  // namespace WebAddress
