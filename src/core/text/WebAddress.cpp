// Checking and opening web addresses.
#include "core/text/WebAddress.h"

#include <QRegularExpression>

#include "platform/desktop/Desktop.h"

namespace WebAddress {

QString WithScheme(const QString& text) {
  const QString t = text.trimmed();
  // A scheme is letters, digits, '+', '-' or '.' before the first ':'; "host:port/..." is not one.
  static const QRegularExpression scheme(QStringLiteral("^([A-Za-z][A-Za-z0-9+.-]*):(?!\\d)"));
  if (t.isEmpty() || scheme.match(t).hasMatch()) return t;
  return QStringLiteral("https://") + t;
}

std::optional<QUrl> Checked(const QString& text) {
  const QString t = WithScheme(text);
  if (t.isEmpty()) return std::nullopt;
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
  // A system that cannot open it says so itself; the address was a good one.
  Platform::Desktop::openAsked(*url);
  return true;
}

}  // namespace WebAddress
