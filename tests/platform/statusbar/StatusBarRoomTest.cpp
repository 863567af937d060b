// The status bar's room: its two halves lend what their texts leave, and the blanks that lead a
// left text or end a right one give way before any letter is cut.
#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <cmath>

#include "platform/statusbar/StatusBar.h"
#include "platform/statusbar/StatusBarRoom.h"

namespace {

using Platform::StatusBar;
namespace Room = Platform::StatusBarRoom;

// The main window's bar as its pages fill it (two halves; a left text led by six blanks and a
// right one ended by six, 22 wide, insets included in each need) at the widths the window gives
// it: 820 × 600 with the larger text (the sidebar 300: 518), 1024 × 700 with the sidebar dragged
// to 558 (464), 820 × 600 (582), 1024 × 700 (788), maximized on 1600 (1362).
TEST(StatusBarRoom, theOuterBlanksGiveWayBeforeAnyLetter) {
  const struct {
    const char* what;
    int bar;
    Room::Part left, right;
    int leftWidth, rightWidth;
  } cases[] = {
      // Halves 259: the left lacks 72 letters, the right lends 72 of its 91 beyond its letters;
      // neither has blanks to lend then. (Lending whole texts gave the left 69 of 94: cut.)
      {"overview, 820 larger text", 518, {50, 353, 331}, {50, 190, 168}, 331, 187},
      // Halves 232: the left lacks 99 letters, the right has 64 to lend: all of it, the left
      // still cut (its letters and the right's, 499, are more than the bar).
      {"overview, 1024 dragged", 464, {50, 353, 331}, {50, 190, 168}, 296, 168},
      // Short by 6 of both letters (506 in 500): the right keeps its letters, no blank.
      {"done note, 500", 500, {50, 360, 338}, {50, 190, 168}, 332, 168},
      // Halves 291: letters first (the left 77 more, the right 143 to lend: 368, 214), then
      // the left's blanks from the right's 44 beyond its whole text: 390, 192.
      {"register, 820", 582, {50, 390, 368}, {50, 170, 148}, 390, 192},
      {"register, 1024", 788, {50, 390, 368}, {50, 170, 148}, 394, 394},
      {"overview, 1600 maximized", 1362, {50, 353, 331}, {50, 190, 168}, 681, 681},
      // An empty right half lends all it has.
      {"no right text, 1024 dragged", 464, {50, 600, 578}, {50, 0, 0}, 464, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const QList<int> widths = Room::Widths(c.bar, {c.left, c.right});
    ASSERT_EQ(widths.size(), 2);
    EXPECT_EQ(widths[0], c.leftWidth);
    EXPECT_EQ(widths[1], c.rightWidth);
  }
}

// A text in a room: whole where it fits, else as many of its outer blanks as fit beside its
// letters, else its letters cut with "…"; a centred text has no outer end.
TEST(StatusBarRoom, aTextDropsItsOuterBlanksBeforeItIsCut) {
  QFont font;
  font.setPixelSize(12);
  const QFontMetricsF exact(font);
  const auto width = [&](const QString& t) { return int(std::ceil(exact.horizontalAdvance(t))); };
  const QString left = QStringLiteral("      ⓘ Last updated: Sunday, 3 January 2027 13:05");
  const QString right = QStringLiteral("📅 Sunday, 3 January 2027      ");
  const struct {
    const QString& text;
    int alignment;
    QString letters;
  } texts[] = {{left, 0, left.mid(6)}, {right, 2, right.left(right.size() - 6)}};
  for (const auto& t : texts) {
    SCOPED_TRACE(t.text.toStdString());
    EXPECT_EQ(Room::OuterBlanks(t.text, t.alignment), 6);
    EXPECT_EQ(Room::WithoutOuterBlanks(t.text, t.alignment), t.letters);
    EXPECT_EQ(Room::TextIn(t.text, t.alignment, width(t.text), font), t.text);
    // Three blanks short: three of them stay, the letters whole.
    const QString three = t.alignment == 0 ? t.text.mid(3) : t.text.left(t.text.size() - 3);
    EXPECT_EQ(Room::TextIn(t.text, t.alignment, width(three), font), three);
    EXPECT_EQ(Room::TextIn(t.text, t.alignment, width(t.letters), font), t.letters);
    const QString cut = Room::TextIn(t.text, t.alignment, width(t.letters) - 1, font);
    EXPECT_TRUE(cut.endsWith(QChar(0x2026))) << cut.toStdString();
    EXPECT_FALSE(cut.startsWith(QLatin1Char(' '))) << cut.toStdString();
  }
  // Centred: its blanks are its own, cut with the rest.
  const QString centred = QStringLiteral("   Centred   ");
  EXPECT_EQ(Room::OuterBlanks(centred, 1), 0);
  EXPECT_TRUE(Room::TextIn(centred, 1, width(centred) - 1, font).endsWith(QChar(0x2026)));
}

// Through the bar: the main window's pages' texts at the widths its sizes give it read their
// letters whole wherever both halves' letters fit (no tooltip then repeats them), and end in "…"
// only where they do not.
TEST(StatusBarRoom, theBarReadsEveryLetterWhereItsHalvesHaveRoom) {
  StatusBar bar;
  bar.AddPart(50);
  bar.AddPart(50);
  bar.ShowSeparators(false);
  bar.SetLink(QStringLiteral("Customize"), QStringLiteral("Customize"));
  QFont font = bar.font();
  font.setPixelSize(bar.TextSize());
  const QFontMetricsF m(font);
  const auto width = [&](const QString& t) { return int(std::ceil(m.horizontalAdvance(t))); };
  const QString six = QStringLiteral("      ");
  const struct {
    const char* page;
    QString left, link, right;
  } pages[] = {
      {"overview",
       six + QStringLiteral("ⓘ Last updated: Sunday, 3 January 2027 13:05"),
       {},
       QStringLiteral("📅 Sunday, 3 January 2027") + six},
      {"register", six + QStringLiteral("ⓘ Transaction count: 159 • Date range: All transactions"),
       QStringLiteral(" Customize >"), QStringLiteral("✔ Cleared balance: $ -5,110.44") + six},
      {"invoices",
       six + QStringLiteral("ⓘ 2 Invoices"),
       {},
       QStringLiteral("✔ 0 Invoices Due/Past due: $ 0.00") + six},
  };
  for (const auto& p : pages) {
    // The halves' letters: each text without its six blanks, the insets of 4 either side, the
    // link 4 after the rest.
    const int letters = width(p.left.mid(6)) + 8 + (p.link.isEmpty() ? 0 : 4 + width(p.link)) +
                        width(p.right.left(p.right.size() - 6)) + 8;
    for (const int bar1 : {464, 518, 582, 788, 1362, letters, letters - 1}) {
      SCOPED_TRACE(std::string(p.page) + " in " + std::to_string(bar1));
      bar.SetText(p.left + p.link, 0, StatusBar::AlignLeft);
      bar.SetText(p.right, 1, StatusBar::AlignRight);
      bar.resize(bar1, 23);
      EXPECT_EQ(bar.PartRect(0).width() + bar.PartRect(1).width(), bar1);
      const QString shown = bar.ShownText(0) + QLatin1Char('|') + bar.ShownText(1);
      if (bar1 >= letters) {
        EXPECT_EQ(bar.ShownText(0).trimmed().toStdString(),
                  (p.left + p.link).trimmed().toStdString());
        EXPECT_EQ(bar.ShownText(1).trimmed().toStdString(), p.right.trimmed().toStdString());
        // Nothing cut: no tooltip repeats a text that reads whole.
        EXPECT_EQ(bar.ToolTipText(0), QString());
        EXPECT_EQ(bar.ToolTipText(1), QString());
      } else {
        EXPECT_TRUE(shown.contains(QChar(0x2026))) << shown.toStdString();
      }
    }
  }
}

}  // namespace

// A job's report (its sentence, then the same in fewer words) beside the page's right text, in
// the bar's widths from 820 × 600 with the larger text to maximized on 1600: the sentence where
// it reads whole beside the right text's letters, else the fewer words there, else the right
// text gives way to the first form the bar holds alone; only a bar narrower than every form
// cuts it.
TEST(StatusBarRoom, aJobsReportReadsWholeBeforeTheOtherTexts) {
  const Room::Part sentence{50, 622, 600}, fewer{50, 422, 400}, right{50, 190, 168};
  const struct {
    const char* what;
    int bar;
    QList<Room::Part> forms;
    qsizetype form;
    bool giveWay;
    int leftWidth, rightWidth;
  } cases[] = {
      {"1600 maximized", 1362, {sentence, fewer}, 0, false, 681, 681},
      // 600 + 168 > 700; 400 + 168 fit: letters (400, 300), then the left's blanks (422, 278).
      {"1024, both forms", 700, {sentence, fewer}, 1, false, 422, 278},
      // No fewer words: the right text gives its room to the whole sentence.
      {"1024, one form", 700, {sentence}, 0, true, 622, 78},
      // 820 larger text: neither form beside the right's letters; the fewer words alone, whole.
      {"820 larger text", 518, {sentence, fewer}, 1, true, 422, 96},
      // Narrower than the fewer words' letters: the whole bar, cut.
      {"narrower than every form", 380, {sentence, fewer}, 1, true, 380, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Room::Reading r = Room::ReadableForm(c.bar, {{50, 0, 0}, right}, 0, c.forms);
    EXPECT_EQ(r.form, c.form);
    EXPECT_EQ(r.othersGiveWay, c.giveWay);
    const QList<int> widths =
        Room::Widths(c.bar, {c.forms[r.form], right}, r.othersGiveWay ? 0 : -1);
    ASSERT_EQ(widths.size(), 2);
    EXPECT_EQ(widths[0], c.leftWidth);
    EXPECT_EQ(widths[1], c.rightWidth);
  }
}
