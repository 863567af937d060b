// Mnemonics given to a window's buttons: each its own letter, a word's first letter first.
#include <gtest/gtest.h>

#include "ui/ButtonKeys.h"

namespace {

// Passes button captions through CaptionsWithMnemonics and compares the marks it sets. A caption's
// own mark stays, letters are matched without regard to case, and a caption with no free letter
// comes back unmarked. MnemonicLetter then reads a mark back: v from "Sa&ve", and a null character
// from a doubled ampersand.
TEST(ButtonKeysTest, eachCaptionGetsALetterNoOtherHas) {
  struct Case {
    const char* what;
    QStringList captions;
    // Letters in use elsewhere in the window. With "n" taken, Next falls back on its e.
    QString taken;
    QStringList expected;
  } cases[] = {
      {"own letters stay and the others go round them",
       {"&Split", "&Add more", "Save", "Cancel", "Pay online and record"},
       {},
       {"&Split", "&Add more", "Sa&ve", "&Cancel", "&Pay online and record"}},
      {"a later word's first letter before a letter inside a word",
       {"Print", "Print all", "Print selected"},
       {},
       {"&Print", "Print &all", "Print &selected"}},
      {"letters taken elsewhere in the window are left",
       {"Next", "Back"},
       QStringLiteral("n"),
       {"N&ext", "&Back"}},
      {"letter case does not make two letters", {"add", "Add"}, {}, {"&add", "A&dd"}},
      {"a caption whose letters are all taken goes without", {"Ab", "Ba", "ab"}, {}, {"&Ab", "&Ba", "ab"}},
      {"a literal ampersand is no mnemonic", {"Fish && Chips"}, {}, {"&Fish && Chips"}},
      {"nothing to mark", {"", "..."}, {}, {"", "..."}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(UI::CaptionsWithMnemonics(c.captions, c.taken), c.expected);
  }
  EXPECT_EQ(UI::MnemonicLetter(QStringLiteral("Sa&ve")), QChar(u'v'));
  EXPECT_TRUE(UI::MnemonicLetter(QStringLiteral("Fish && Chips")).isNull());
}

}  // namespace
