// The host of an address as compared and as named: its ASCII form, whole up to the longest name
// a resolver takes.
#include <gtest/gtest.h>

#include "platform/http/Hosts.h"

namespace {

// A name of 212 characters whose labels are each within the 63 a label may hold.
QString longHost(const char* end) {
  return QStringList{QString(63, u'a'), QString(63, u'b'), QString(63, u'c'), QString(7, u'c')}
             .join(u'.') +
         QLatin1String(end);
}

TEST(Hosts, theHostAloneInItsAsciiFormAndWhole) {
  const QString longest = QStringList(4, QString(63, u'h')).join(u'.').left(Platform::kMaxHostLength);
  const struct {
    QString url;
    QString shown;
    QString withPort;
  } cases[] = {
      {"https://127.0.0.1@localhost:8443/ofx", "localhost", "localhost:8443"},
      {"https://user:pw@ofx.bank.example/a", "ofx.bank.example", "ofx.bank.example"},
      {"https://OFX.Bank.Example:443/x", "ofx.bank.example", "ofx.bank.example:443"},
      {"https://xn--80ak6aa92e.com/ofx", "xn--80ak6aa92e.com", "xn--80ak6aa92e.com"},
      {QString::fromUtf8("https://\xD0\xB0\xD1\x80\xD1\x80\xD3\x8F\xD0\xB5.com/ofx"),
       "xn--80ak6aa92e.com", "xn--80ak6aa92e.com"},
      {QString::fromUtf8("https://other.example/\xE2\x80\xAE"
                         "exe.ofx"),
       "other.example", "other.example"},
      {"https://[::1]:9/ofx", "::1", "[::1]:9"},
      {"https://[2001:db8::1]:443/ofx", "2001:db8::1", "[2001:db8::1]:443"},
      {"https://[2001:db8::1:443]/ofx", "2001:db8::1:443", "[2001:db8::1:443]"},
      {"not an address", "", ""},
      {"https://" + longHost(".evil.example") + "/ofx", longHost(".evil.example"),
       longHost(".evil.example")},
      {"https://" + longest + ":8443/", longest, longest + ":8443"},
      // Longer than any name: its beginning, and a mark that there was more.
      {"https://" + longest + "x.example/", longest + QChar(0x2026), longest + QChar(0x2026)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.url.toStdString());
    const QUrl url(c.url);
    EXPECT_EQ(Platform::ShownHost(url), c.shown);
    EXPECT_EQ(Platform::ShownHostAndPort(url), c.withPort);
  }
  EXPECT_EQ(longHost(".evil.example").size(), 212);
}

// Two long names that begin alike are two hosts; one name however it is written is one.
TEST(Hosts, hostsCompareByTheirWholeEncodedForm) {
  const auto key = [](const QString& url) { return Platform::HostKey(QUrl(url)); };
  EXPECT_NE(key("https://" + longHost(".bank.example")), key("https://" + longHost(".evil.example")));
  EXPECT_EQ(key("https://" + longHost(".bank.example").toUpper() + ":443/a"),
            key("https://" + longHost(".bank.example") + "/b"));
  EXPECT_EQ(key(QString::fromUtf8("https://b\xC3\xBC" "cher.example/")),
            key("https://xn--bcher-kva.example/"));
  EXPECT_NE(key(QString::fromUtf8("https://\xD0\xB0pple.com/")), key("https://apple.com/"));
}

}  // namespace
