#include "platform/text/ReplyExcerpt.h"

#include <algorithm>

namespace Platform {

QString ReplyExcerpt(const QString& text) { return ReplyExcerpt(text, kMaxShownReplyChars); }

QString ReplyExcerpt(const QString& text, qsizetype maxChars) {
  maxChars = std::max<qsizetype>(maxChars, 1);
  QString shown;
  shown.reserve(std::min(text.size(), maxChars + 1));
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (shown.size() >= maxChars) {
      // A surrogate pair is never cut in half.
      if (shown.back().isHighSurrogate()) shown.chop(1);
      return shown + QChar(0x2026);
    }
    const QChar c = text[i];
    // Line breaks, other controls and bidi overrides would let a reply lay out or reorder the
    // message it is quoted in. A format character beyond the first plane (a tag) is a pair.
    const char32_t code = c.isHighSurrogate() && i + 1 < text.size() &&
                                  text[i + 1].isLowSurrogate()
                              ? QChar::surrogateToUcs4(c, text[i + 1])
                              : c.unicode();
    switch (QChar::category(code)) {
      case QChar::Other_Control:
      case QChar::Other_Format:
      case QChar::Separator_Line:
      case QChar::Separator_Paragraph:
        shown += QChar(u' ');
        if (code > 0xFFFF) ++i;
        continue;
      default:
        shown += c;
    }
  }
  return shown;
}

}  // namespace Platform
