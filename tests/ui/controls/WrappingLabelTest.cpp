// The lines a wrapping label shows: every line within the width, breaks at blanks where one is
// in reach and inside a word only where none is, and nothing of the text lost.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>

#include "ui/controls/WrappingLabel.h"

namespace {

TEST(WrappingLabel, everyLineFitsAndTheTextIsReadWhole) {
  const QFont font = QApplication::font();
  const QFontMetrics metrics(font);
  const int width = 353;
  const QString host253 = QStringList(4, QString(63, u'h')).join(u'.').left(253);
  const struct {
    const char* name;
    QString text;
    int lines;  // 0: as many as it takes, at least two
  } cases[] = {
      {"a short name", "Household.cwd", 1},
      {"an empty text", "", 1},
      {"a line break of its own", "first\nsecond", 2},
      {"a host longer than the width", "sent to " + host253, 0},
      {"login and four hosts", QString::fromUtf8("“ann” at Org, sent to ofx.bank.example, ") +
                                   QStringList(3, QString(120, u'c') + ".example").join(", "),
       0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QStringList lines = WrappedLines(c.text, font, width);
    if (c.lines > 0)
      EXPECT_EQ(lines.size(), c.lines) << lines.join(u'|').toStdString();
    else
      EXPECT_GE(lines.size(), 2);
    for (const QString& line : lines) EXPECT_LE(metrics.horizontalAdvance(line), width);
    QString rest = c.text;
    EXPECT_EQ(lines.join(QString()).remove(u' '), rest.remove(u' ').remove(u'\n'));
  }
  // Blanks in reach are where a line breaks: no word is cut that fits a line of its own.
  const QStringList words = WrappedLines(QStringLiteral("alpha beta gamma"), font,
                                         metrics.horizontalAdvance(QStringLiteral("alpha beta")) + 2);
  EXPECT_EQ(words, (QStringList{"alpha beta", "gamma"}));
}

// The label is as tall as its lines at its width, and keeps the text it was given.
TEST(WrappingLabel, theLabelsHeightHoldsItsLines) {
  WrappingLabel label(QString(300, u'x'));
  const int lines = int(WrappedLines(label.text(), label.font(), 200).size());
  EXPECT_GE(lines, 2);
  EXPECT_EQ(label.heightForWidth(200), lines * QFontMetrics(label.font()).lineSpacing());
  EXPECT_EQ(label.text(), QString(300, u'x'));
}

}  // namespace
