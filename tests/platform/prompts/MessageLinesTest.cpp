// The message rule's lines: a path reads as one piece, on the line it starts on when it ends
// there, else on a line of its own, and one longer than a line breaks only after a separator.
// One unit a character, so the widths are counted by hand.
#include <gtest/gtest.h>

#include "platform/prompts/MessageLines.h"

namespace {

using Platform::MessageLines;
using Platform::PathSpans;

const QString kPrefs = QStringLiteral("/tmp/t12/h350/.local/share/com.coinwick.coinwick2025/Coinwick Prefs");

QStringList lines(const QString& text, const QStringList& paths, int width) {
  return MessageLines(text, PathSpans(text, paths), width,
                      [](const QString& line) { return int(line.size()); });
}

struct Case {
  const char* name;
  QString text;
  QStringList paths;
  int width;
  QStringList expected;
};

TEST(MessageLinesTest, aPathIsNeverBrokenWhereItCouldStandWhole) {
  const QString quote =
      QStringLiteral("The quote server is not set. Set QuoteHost in the preferences file %1.");
  const QString german = QStringLiteral(
      "Der Kursserver ist nicht eingestellt. Legen Sie QuoteHost in der Einstellungsdatei %1 "
      "fest.");
  const QString windows = QStringLiteral("C:\\Users\\Ana\\AppData\\Roaming\\Coinwick\\Coinwick Prefs");
  const QList<Case> cases = {
      {"a short path in the middle stays on its line",
       QStringLiteral("Set it in the file /a/b and restart."), {QStringLiteral("/a/b")}, 40,
       {QStringLiteral("Set it in the file /a/b and restart.")}},
      {"no path: the words wrap at spaces", QStringLiteral("one two three four"), {}, 9,
       {QStringLiteral("one two"), QStringLiteral("three"), QStringLiteral("four")}},
      // 66 letters up to "file", the path 67 and its full stop: a break after its first "/"
      // would fit "file /" on the first line.
      {"the break goes before a path that fits on a line of its own", quote.arg(kPrefs), {kPrefs},
       80,
       {QStringLiteral("The quote server is not set. Set QuoteHost in the preferences file"),
        kPrefs + QLatin1Char('.')}},
      // The space in "Coinwick Prefs" is no place to break either.
      {"the path's own space does not break it", quote.arg(kPrefs), {kPrefs}, 70,
       {QStringLiteral("The quote server is not set. Set QuoteHost in the preferences file"),
        kPrefs + QLatin1Char('.')}},
      {"a path longer than a line breaks after its separators only", quote.arg(kPrefs), {kPrefs},
       30,
       {QStringLiteral("The quote server is not set."), QStringLiteral("Set QuoteHost in the"),
        QStringLiteral("preferences file"), QStringLiteral("/tmp/t12/h350/.local/share/"),
        QStringLiteral("com.coinwick.coinwick2025/"), QStringLiteral("Coinwick Prefs.")}},
      {"another language, the path in the middle", german.arg(kPrefs), {kPrefs}, 84,
       {QStringLiteral(
            "Der Kursserver ist nicht eingestellt. Legen Sie QuoteHost in der Einstellungsdatei"),
        kPrefs + QStringLiteral(" fest.")}},
      {"a path at the start", QStringLiteral("/home/ana/Prefs is missing."),
       {QStringLiteral("/home/ana/Prefs")}, 18,
       {QStringLiteral("/home/ana/Prefs is"), QStringLiteral("missing.")}},
      {"a path at the start longer than a line", QStringLiteral("/home/ana/Prefs is missing."),
       {QStringLiteral("/home/ana/Prefs")}, 12,
       {QStringLiteral("/home/ana/"), QStringLiteral("Prefs is"), QStringLiteral("missing.")}},
      {"a path at the end, with the text's own line end before",
       QStringLiteral("Saved.\nThe copy is in %1").arg(windows), {windows}, 40,
       {QStringLiteral("Saved."), QStringLiteral("The copy is in"),
        QStringLiteral("C:\\Users\\Ana\\AppData\\Roaming\\Coinwick\\"),
        QStringLiteral("Coinwick Prefs")}},
      {"a part longer than a line is cut where it must",
       QStringLiteral("See /abcdefghijkl/x."), {QStringLiteral("/abcdefghijkl/x")}, 8,
       {QStringLiteral("See"), QStringLiteral("/abcdefg"), QStringLiteral("hijkl/x.")}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(lines(c.text, c.paths, c.width).join(QLatin1Char('|')).toStdString(),
              c.expected.join(QLatin1Char('|')).toStdString())
        << c.name;
}

TEST(MessageLinesTest, everyPlaceAPathStandsIsFoundOnceTheLongerFirst) {
  const QString text = QStringLiteral("/a/b/c and /a/b, then /a/b/c");
  const auto spans = PathSpans(text, {QStringLiteral("/a/b"), QStringLiteral("/a/b/c"), {}});
  ASSERT_EQ(spans.size(), 3);
  EXPECT_EQ(spans[0].start, 0);
  EXPECT_EQ(spans[0].length, 6);
  EXPECT_EQ(spans[1].start, 11);
  EXPECT_EQ(spans[1].length, 4);
  EXPECT_EQ(spans[2].start, 22);
  EXPECT_EQ(spans[2].length, 6);
}

// A box grows for a path to stand whole on a line, with its full stop, up to its widest.
TEST(MessageLinesTest, theLineGrowsForAPathUpToTheWidest) {
  const QString text = QStringLiteral("Set it in the file %1.").arg(kPrefs);
  const auto spans = PathSpans(text, {kPrefs});
  const auto advance = [](const QString& line) { return int(line.size()); };
  const struct {
    int width;
    int widest;
    int expected;
  } cases[] = {{40, 100, 68}, {40, 60, 60}, {80, 100, 80}, {40, 30, 40}};
  for (const auto& c : cases)
    EXPECT_EQ(Platform::MessageLineWidth(text, spans, c.width, c.widest, advance), c.expected)
        << c.width << " " << c.widest;
  EXPECT_EQ(Platform::MessageLineWidth(text, {}, 40, 100, advance), 40);
}

}  // namespace
