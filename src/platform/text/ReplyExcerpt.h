// A text a server supplied, as a message quotes it: its beginning only, with nothing in it that
// could lay out or reorder the sentence it is quoted in.
#pragma once

#include <QString>
#include <QUrl>

namespace Platform {

inline constexpr qsizetype kMaxShownReplyChars = 200;

// The text's first kMaxShownReplyChars characters (and "…" when there was more), with control
// and format characters (bidi overrides and marks among them) and line and paragraph
// separators as blanks.
QString ReplyExcerpt(const QString& text);

// The host of an address as a question names it: the host alone, without user-info, port or
// path, in its ASCII (ACE) form, so a look-alike of another script shows as what it is.
QString ShownHost(const QUrl& url);

}  // namespace Platform
