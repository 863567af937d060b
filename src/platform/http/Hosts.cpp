#include "platform/http/Hosts.h"

namespace Platform {

QString HostKey(const QUrl& url) { return url.host(QUrl::FullyEncoded).toLower(); }

QString ShownHost(const QUrl& url) {
  QString host = HostKey(url);
  const bool cut = host.size() > kMaxHostLength;
  if (cut) host.truncate(kMaxHostLength);
  // The encoded form is printable ASCII; anything else would only hide what follows it.
  for (QChar& c : host)
    if (c.unicode() < 0x21 || c.unicode() > 0x7E) c = u' ';
  return cut ? host + QChar(0x2026) : host;
}

QString ShownHostAndPort(const QUrl& url) {
  QString host = ShownHost(url);
  // An IPv6 address holds colons: without its brackets its last group would read as the port.
  if (host.contains(u':')) host = u'[' + host + u']';
  return url.port() > 0 ? host + u':' + QString::number(url.port()) : host;
}

}  // namespace Platform
