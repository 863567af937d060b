// How a message quotes what a server sent: short, and with nothing in it that breaks the
// message's line or reorders the sentence around it.
#include <gtest/gtest.h>

#include "platform/text/ReplyExcerpt.h"

namespace {

TEST(ReplyExcerpt, controlsFormatCharactersAndSeparatorsBecomeBlanks) {
  const struct {
    const char* what;
    QString text;
    QString shown;
  } cases[] = {
      {"plain", QStringLiteral("Signon invalid"), QStringLiteral("Signon invalid")},
      {"line feed, tab, escape", QStringLiteral("a\nb\tc\x1b[31md"), QStringLiteral("a b c [31md")},
      {"C1 control", QStringLiteral("a") + QChar(0x85) + u'b', QStringLiteral("a b")},
      {"right-to-left override and pop", QStringLiteral("a\u202Eexe.txt\u202Cb"),
       QStringLiteral("a exe.txt b")},
      {"isolates", QStringLiteral("\u2066x\u2067y\u2068z\u2069"), QStringLiteral(" x y z ")},
      {"marks", QStringLiteral("a\u200Eb\u200Fc\u061Cd"), QStringLiteral("a b c d")},
      {"line and paragraph separators", QStringLiteral("a\u2028b\u2029c"), QStringLiteral("a b c")},
      {"a tag character beyond the first plane", QStringLiteral("a\U000E0041b"),
       QStringLiteral("a b")},
      {"letters of other scripts stay", QStringLiteral("\u0645\u0631\u062D\u0628\u0627 \U0001F600"),
       QStringLiteral("\u0645\u0631\u062D\u0628\u0627 \U0001F600")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Platform::ReplyExcerpt(c.text), c.shown);
  }
}

TEST(ReplyExcerpt, aLongTextIsCutAtTwoHundredCharactersNeverInsideAPair) {
  EXPECT_EQ(Platform::ReplyExcerpt(QString(200, u'x')), QString(200, u'x'));
  EXPECT_EQ(Platform::ReplyExcerpt(QString(1 << 20, u'x')), QString(200, u'x') + QChar(0x2026));
  // The 200th character would be the first half of a pair: the pair goes whole.
  const QString paired = QString(199, u'x') + QStringLiteral("\U0001F600") + u'y';
  EXPECT_EQ(Platform::ReplyExcerpt(paired), QString(199, u'x') + QChar(0x2026));
}

}  // namespace
