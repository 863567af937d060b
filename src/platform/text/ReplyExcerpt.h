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
// The same, cut after `maxChars` characters.
QString ReplyExcerpt(const QString& text, qsizetype maxChars);

}  // namespace Platform
