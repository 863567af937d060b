// Cells of delimited text: quotes doubled inside quoted cells, and formula-like cells of files
// made inert while signed amounts stay numbers.
#include <gtest/gtest.h>

#include "core/text/Csv.h"

// Checks how cells become delimited text: csvQuote wraps a cell and doubles its inner quotes,
// csvInert puts an apostrophe before a cell that csvLooksLikeFormula picks out, and csvLine
// applies both as its options say, then joins the cells and ends the line.
TEST(CsvTest, quotesAreDoubledInsideQuotedCells) {
  EXPECT_EQ(Text::csvQuote(QStringLiteral("Joe's \"Diner\", Inc.")),
            QStringLiteral("\"Joe's \"\"Diner\"\", Inc.\""));
  EXPECT_EQ(Text::csvQuote(QString()), QStringLiteral("\"\""));
  EXPECT_EQ(Text::csvQuote(QStringLiteral("two\nlines")), QStringLiteral("\"two\nlines\""));
}

TEST(CsvTest, formulaLikeCellsAreMadeInertButAmountsAreNot) {
  struct Case {
    const char* cell;
    bool formula;
  };
  // A leading sign is harmless only when an amount follows, with separators or a currency code
  // allowed. A lone "-" and the exponent in "-1e5" don't qualify.
  const Case cases[] = {
      {"=1+2", true},
      {"+1+cmd|' /C calc'!A0", true},
      {"-2+3", true},
      {"@SUM(A1:A2)", true},
      {"\tx", true},
      {"\r=1", true},
      {"-12.50", false},
      {"-1,234.50", false},
      {"-1.234,50 EUR", false},
      {"+5", false},
      {"- 7", false},
      {"Groceries", false},
      {"", false},
      {"a=1", false},
      {"-", true},
      {"-1e5", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cell);
    const QString cell = QString::fromUtf8(c.cell);
    EXPECT_EQ(Text::csvLooksLikeFormula(cell), c.formula);
    EXPECT_EQ(Text::csvInert(cell), c.formula ? QStringLiteral("'") + cell : cell);
  }
}

TEST(CsvTest, linesJoinCellsWithTheSeparator) {
  const QStringList cells{QStringLiteral("a,b"), QStringLiteral("=HYPERLINK(\"x\")"),
                          QStringLiteral("-3.00")};
  EXPECT_EQ(Text::csvLine(cells), QStringLiteral("\"a,b\",\"'=HYPERLINK(\"\"x\"\")\",\"-3.00\"\n"));
  Text::CsvOptions minimal;
  // Without quoteAll, quotes go only where the content needs them: the comma and the inner quotes
  // force them, -3.00 stays bare.
  minimal.quoteAll = false;
  EXPECT_EQ(Text::csvLine(cells, minimal),
            QStringLiteral("\"a,b\",\"'=HYPERLINK(\"\"x\"\")\",-3.00\n"));
  Text::CsvOptions tabs;
  tabs.separator = u'\t';
  // Turning this off leaves "=1" without the apostrophe; quoting is a separate option and still
  // applies.
  tabs.inertFormulas = false;
  EXPECT_EQ(Text::csvLine({QStringLiteral("=1"), QStringLiteral("b")}, tabs),
            QStringLiteral("\"=1\"\t\"b\"\n"));
}
