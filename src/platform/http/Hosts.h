// The host of an address as the program compares it and as a message names it. Both read the
// host's ASCII (ACE) form, which is what a request contacts: a look-alike of another script shows
// as what it is, and two hosts are the same only when that form is.
#pragma once

#include <QString>
#include <QUrl>

namespace Platform {

// No name the resolver takes is longer.
inline constexpr qsizetype kMaxHostLength = 253;

// The host as compared: the ASCII form in lower case, whole; empty when the address has none.
QString HostKey(const QUrl& url);

// The host as a message names it: the host alone, without user-info, port or path, in its ASCII
// form and whole. Only a text longer than any host is cut (its first kMaxHostLength characters
// and "…"), and what no host can hold is blanked.
QString ShownHost(const QUrl& url);

// The same with ":port" when the address names a port; an IPv6 address keeps its brackets, so
// "[2001:db8::1]:443" and "[2001:db8::1:443]" stay two addresses.
QString ShownHostAndPort(const QUrl& url);

}  // namespace Platform
