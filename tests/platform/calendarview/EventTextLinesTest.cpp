// An event's text in a day cell, as a table: a face in which every character is 10 pixels wide
// and an accent that sits on its letter takes none, so each expected line is hand arithmetic.
#include <gtest/gtest.h>

#include "platform/calendarview/EventTextLines.h"

namespace {

int tenPerCharacter(const QString& text) {
  int width = 0;
  for (const uint code : text.toUcs4())
    if (QChar::category(char32_t(code)) != QChar::Mark_NonSpacing) width += 10;
  return width;
}

QString lines(const QStringList& list) { return list.join(QLatin1Char('|')); }

TEST(EventTextLines, wordsBreakAtBlanksAndOnlyACutWordOrTheCellsLastLineEndsInAnEllipsis) {
  const struct {
    const char* name;
    QString text;
    int width;
    int maxLines;
    QStringList expected;
  } cases[] = {
      {"a short text on one line", "Rent", 60, 0, {"Rent"}},
      {"blanks between words count once", "  Rent \t due ", 80, 0, {"Rent due"}},
      {"two words that need two lines", "Renew passport", 90, 0, {"Renew", "passport"}},
      {"a word wider than the cell is cut, no hyphen", "Mortgage due", 60, 0,
       {"Mortg\u2026", "due"}},
      {"a hyphen of the text stays, none is added", "Self-assessment tax", 60, 0,
       {"Self-\u2026", "tax"}},
      {"the cell's last line says the text goes on", "Renew passport", 90, 1, {"Renew\u2026"}},
      {"more lines than the cell has: whole words, then the ellipsis",
       "Pay the car insurance now", 90, 2, {"Pay the", "car\u2026"}},
      {"a last word too wide for the ellipsis beside it is cut", "Utilities bill", 90, 1,
       {"Utilitie\u2026"}},
      {"a text that fits its lines has no ellipsis", "Pay the car", 90, 2, {"Pay the", "car"}},
      {"an empty text has no lines", "", 60, 2, {}},
      {"a blank text has no lines", "   ", 60, 2, {}},
      {"right to left, broken at its blank", "תשלום משכנתא", 60, 0, {"תשלום", "משכנתא"}},
      {"right to left, a word too wide cut at its logical end", "משכנתא", 50, 0,
       {"משכנ\u2026"}},
      {"an accent stays on its letter", "cafe\u0301teria", 50, 0, {"cafe\u0301\u2026"}},
      {"accented letters written whole", "Électricité", 60, 0, {"Élect\u2026"}},
      {"a no-break space holds its words together", "Rent\u00A0due", 60, 0, {"Rent\u00A0\u2026"}},
      {"a cell narrower than a letter shows the ellipsis alone", "Rent", 5, 0, {"\u2026"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QStringList got = Platform::EventTextLines(c.text, tenPerCharacter, c.width, c.maxLines);
    EXPECT_EQ(lines(got).toStdString(), lines(c.expected).toStdString());
    if (c.width < 10) continue;  // not even the ellipsis fits
    for (const QString& line : got) EXPECT_LE(tenPerCharacter(line), c.width) << line.toStdString();
  }
}

}  // namespace

namespace {

// The same face at a size: every character (the ellipsis too) as wide as the size, an accent
// on its letter none.
int sizeWide(const QString& text, int size) { return tenPerCharacter(text) * size / 10; }

// A narrow day's events step their text down until each shows its first letter and "…", no
// further than the least; where the designed size has room they keep it.
TEST(EventTextLines, theEventsTextStepsDownUntilEveryFirstLetterShows) {
  const struct {
    const char* name;
    QStringList titles;
    int width;
    int expected;
  } cases[] = {
      // "E…" at 14 is 28: a day of 40 holds it.
      {"room at the designed size", {"Euros home", "Renew passport"}, 40, 14},
      // 23 points: "E…" fits at 11 (22), not at 12 (24).
      {"a day of 820x600 Large", {"Euros home", "Renew passport"}, 23, 11},
      {"too narrow even at the least: the least", {"Euros home"}, 10, 9},
      // A word of one letter shows whole: "A" alone needs the size, "b…" twice it.
      {"the first word of one letter", {"A bill"}, 12, 12},
      {"one title wider than the others decides", {"Pay", "\u00c9cole"}, 23, 11},
      // An accent rides on its letter: "É…" made of E and the combining accent is two wide.
      {"a letter with its accent is one", {"E\u0301cole"}, 23, 11},
      {"blank titles ask for nothing", {"", "   "}, 5, 14},
      {"no events", {}, 5, 14},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Platform::EventTextSizeFor(c.titles, sizeWide, c.width, 14, 9), c.expected)
        << c.name;
  // A design smaller than the least is kept.
  EXPECT_EQ(Platform::EventTextSizeFor({"Euros"}, sizeWide, 5, 8, 9), 8);
}

}  // namespace
