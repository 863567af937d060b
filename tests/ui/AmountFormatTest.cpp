// Amount texts in two locales, the report kit's masks, the separator probes, and the columns and
// sizes that follow the settings.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTextLayout>

#include "TestSupport.h"
#include "data/preferences/Preferences.h"
#include "ui/AmountFormat.h"
#include "platform/format/NumberFormat.h"

namespace {

using Platform::Currency;

// Checks how amounts become text: grouping, decimals, rounding, prefix and suffix, and the masks
// that reports use, along with the columns and text sizes that follow the settings. The functions
// read the default locale, the host's state and the preferences, so a test changes those and calls
// them again. The fixture starts from the US locale with two base decimals and afterwards puts
// back what the tests may have altered. The last test lays out a whole sentence at many widths to
// see that no amount is split between two lines.
Currency amount(double v) { return Currency::fromDouble(v); }

class AmountFormatTest : public TestSupport::IsolatedTest {
 protected:
  void SetUp() override {
    IsolatedTest::SetUp();
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    host.state.BaseDecimalPlaces = 2;
  }
  void TearDown() override {
    QLocale::setDefault(QLocale::system());
    // The preferences live on after the fixture, so a test that ends with switched columns or
    // another text size would change what later tests see.
    Preferences::TextSize = 0;
    Preferences::SwitchAmountColumns = false;
    Preferences::SetAmountColumnIndex(3);
    IsolatedTest::TearDown();
  }
};

}  // namespace

TEST_F(AmountFormatTest, amountsWithPrefixSuffixAndDecimals) {
  struct Case {
    double value;
    bool noThousands;
    qint64 decimals;
    const char* prefix;
    const char* suffix;
    const char* text;
  };
  // Covers rounding and signs as well as layout: -0.004 rounds to zero and loses its minus, and -3
  // decimals count as none. 1.005 gives 1.01 because the amount is held in decimal; the double
  // itself lies just under 1.005.
  const Case cases[] = {
      {1234.5, false, 2, "", "", "1,234.50"},
      {-1234.5, false, 2, "$", "", "$ -1,234.50"},
      {-1234.5, false, 2, "", "EUR", "-1,234.50 EUR"},
      {1234.5, false, 2, "CHF", "net", "CHF 1,234.50 net"},
      {1234.5678, true, 4, "", "", "1234.5678"},
      {1234.6, false, 0, "", "", "1,235"},
      {1234.6, false, -3, "", "", "1,235"},
      {0.5, false, 2, "", "", "0.50"},
      {0, false, 2, "$", "", "$ 0.00"},
      {-0.004, false, 2, "", "", "0.00"},
      {-0.5, false, 2, "$", "", "$ -0.50"},
      {0.99, true, 4, "", "EUR", "0.9900 EUR"},
      {0, false, 0, "", "", "0"},
      {0.4, false, 0, "$", "", "$ 0"},
      {1234567.5, false, 0, "", "", "1,234,568"},
      {1000000, false, 2, "", "", "1,000,000.00"},
      {1.005, false, 2, "", "", "1.01"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(UI::FormatAmount(amount(c.value), c.noThousands, c.decimals,
                               QString::fromUtf8(c.prefix), QString::fromUtf8(c.suffix)),
              QString::fromUtf8(c.text));
  }
}

TEST_F(AmountFormatTest, theLocaleChoosesTheSeparators) {
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  EXPECT_EQ(UI::FormatAmount(amount(1234.5), false, 2), QStringLiteral("1.234,50"));
  EXPECT_EQ(UI::FormatAmount(amount(1234.5), true, 2), QStringLiteral("1234,50"));
  EXPECT_EQ(UI::GetDecimalPoint(), QStringLiteral(","));
  EXPECT_EQ(UI::GetThousandsSeparator(), QStringLiteral("."));
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
  EXPECT_EQ(UI::GetDecimalPoint(), QStringLiteral("."));
  EXPECT_EQ(UI::GetThousandsSeparator(), QStringLiteral(","));
  QLocale ungrouped(QLocale::English, QLocale::UnitedStates);
  // The option takes the grouping out of a locale that has a comma for it. The probe then returns
  // an empty text, and the amount is ungrouped although the call did not ask for that.
  ungrouped.setNumberOptions(QLocale::OmitGroupSeparator);
  QLocale::setDefault(ungrouped);
  EXPECT_EQ(UI::GetThousandsSeparator(), QString());
  EXPECT_EQ(UI::FormatAmount(amount(1234.5), false, 2), QStringLiteral("1234.50"));
}

// Minus one stands for the base currency's decimals, unlike the -3 in the table above, which means
// none. With 3 base decimals 1.2345 becomes 1.235.
TEST_F(AmountFormatTest, decimalsMinusOneFollowTheBaseCurrency) {
  host.state.BaseDecimalPlaces = 0;
  EXPECT_EQ(UI::FormatAmount(amount(1234.6), false, -1), QStringLiteral("1,235"));
  EXPECT_EQ(UI::GetReportFormatString(false, -1), QStringLiteral("-#,0"));
  host.state.BaseDecimalPlaces = 3;
  EXPECT_EQ(UI::FormatAmount(amount(1.2345), false, -1), QStringLiteral("1.235"));
}

TEST_F(AmountFormatTest, reportMasksEscapeEveryPrefixAndSuffixCharacter) {
  EXPECT_EQ(UI::GetReportFormatString(false, 2), QStringLiteral("-#,0.00"));
  EXPECT_EQ(UI::GetReportFormatString(true, 3), QStringLiteral("-#0.000"));
  EXPECT_EQ(UI::GetReportFormatString(false, 0), QStringLiteral("-#,0"));
  // Four backslashes in the source are two in the mask. The characters of the prefix and suffix,
  // and the space next to the number, get two apiece, so that none is read as part of the number's
  // pattern.
  EXPECT_EQ(UI::GetReportFormatString(false, 2, QStringLiteral("$")),
            QStringLiteral("\\\\$\\\\ -#,0.00"));
  EXPECT_EQ(UI::GetReportFormatString(false, 2, QStringLiteral("CHF"), QStringLiteral("net")),
            QStringLiteral("\\\\C\\\\H\\\\F\\\\ -#,0.00\\\\ \\\\n\\\\e\\\\t"));
}

// A report prints its amounts with the register's mask, so a zero total reads "0.00".
TEST_F(AmountFormatTest, reportMasksAreTheRegistersMasks) {
  for (bool noThousands : {false, true})
    for (qint64 decimals : {0, 2, 3})
      EXPECT_EQ(UI::GetReportFormatString(noThousands, decimals),
                UI::AmountMask(noThousands, decimals))
          << noThousands << " " << decimals;
  // The mask's leading minus shows for negative numbers only: zero prints without it.
  EXPECT_EQ(Platform::formatNumber(0, UI::GetReportFormatString(false, 2)), QStringLiteral("0.00"));
  EXPECT_EQ(Platform::formatNumber(-0.5, UI::GetReportFormatString(false, 2)),
            QStringLiteral("-0.50"));
}

// The two amounts take neighbouring columns from the set index on, and the switch decides which
// comes first. From index 3 that is withdrawal 3 and deposit 4, or the reverse; from index 5 with
// the switch on, the deposit is in 5.
TEST_F(AmountFormatTest, amountColumnsFollowTheSwitch) {
  EXPECT_EQ(UI::GetWithdrawalColumn(), 3);
  EXPECT_EQ(UI::GetDepositColumn(), 4);
  Preferences::SwitchAmountColumns = true;
  EXPECT_EQ(UI::GetWithdrawalColumn(), 4);
  EXPECT_EQ(UI::GetDepositColumn(), 3);
  Preferences::SetAmountColumnIndex(5);
  EXPECT_EQ(UI::GetDepositColumn(), 5);
}

TEST_F(AmountFormatTest, textSizesAndRowHeights) {
  struct Case {
    qint64 setting, size, limited, rowHeight;
  };
  // The limited size stops at 14 and is also 14 for a setting outside the list, such as 7 or -1,
  // where the plain size is 0. Row heights are 2.5 times the plain size: 12 gives 30, 16 gives 40.
  const Case cases[] = {
      {0, 12, 12, 30}, {1, 14, 14, 35}, {2, 16, 14, 40}, {7, 0, 14, 0}, {-1, 0, 14, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.setting);
    Preferences::TextSize = c.setting;
    EXPECT_EQ(UI::GetTextSizePreference(false), c.size);
    EXPECT_EQ(UI::GetTextSizePreference(true), c.limited);
    EXPECT_EQ(UI::GetTextSizePreferenceRowHeight(), c.rowHeight);
  }
}

TEST_F(AmountFormatTest, transferPrefix) {
  EXPECT_EQ(UI::GetTransferCategoryPrefix(), QStringLiteral("Transfer:"));
}

namespace {

// Where a text laid out `width` wide breaks its lines: the starts of its lines after the first.
QList<int> lineStarts(const QString& text, int width) {
  QTextLayout layout(text, QApplication::font());
  QTextOption option;
  option.setWrapMode(QTextOption::WordWrap);
  layout.setTextOption(option);
  // Lines can be made only between beginLayout and endLayout; createLine returns an invalid line
  // once the text is used up.
  layout.beginLayout();
  QList<int> starts;
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
    // The width has to be set before the next line is made, since it decides where this line ends
    // and so where the next one starts.
    line.setLineWidth(width);
    if (line.textStart() > 0) starts << line.textStart();
  }
  layout.endLayout();
  return starts;
}

// A figure in a wrapped sentence is never broken, at any width, in either locale and with the
// currency before or after, a sign included; the words around it still break.
TEST_F(AmountFormatTest, aFigureInAWrappedSentenceStaysOnOneLine) {
  const struct {
    QLocale::Language language;
    QLocale::Country country;
    const char* prefix;
    const char* suffix;
  } looks[] = {
      {QLocale::English, QLocale::UnitedStates, "$", ""},
      {QLocale::German, QLocale::Germany, "", "€"},
      {QLocale::German, QLocale::Switzerland, "CHF", ""},
      {QLocale::English, QLocale::UnitedStates, "", "USD"},
  };
  for (const auto& look : looks) {
    QLocale::setDefault(QLocale(look.language, look.country));
    QStringList figures;
    for (const double v : {1500.0, -1500.0, -5.0, 1234567.89})
      figures << UI::FormatAmount(amount(v), false, 2, look.prefix, look.suffix);
    const QString prose = QStringLiteral("The opening balance of \"Checking\" was changed from "
                                         "%1 to %2, so that it agrees with %3 and %4.")
                              .arg(figures[0], figures[1], figures[2], figures[3]);
    QList<std::pair<int, int>> spans;  // each figure's start and end in the prose
    for (const QString& f : figures) {
      const int at = int(prose.indexOf(f));
      // A figure that is not found would give -1 and a span that means nothing, so the test stops
      // here.
      ASSERT_GE(at, 0);
      spans.append({at, at + int(f.size())});
    }
    const QString held = UI::FiguresUnbroken(prose);
    QString plain = held;
    // Takes back the two kinds of change: word joiners (U+2060) are removed and no-break spaces
    // (U+00A0) become plain ones.
    plain.remove(QChar(0x2060));
    plain.replace(QChar(0x00A0), QLatin1Char(' '));
    ASSERT_EQ(plain, prose);  // only the breaks change, no letter
    int breaks = 0;
    for (int width = 60; width <= 700; width += 3) {
      for (const int start : lineStarts(held, width)) {
        ++breaks;
        // The break is a position in the held text. Dropping the joiners before it gives the
        // position in the prose; no-break spaces can stay, as each stands for one character there.
        QString before = held.left(start);
        before.remove(QChar(0x2060));
        const int at = int(before.size());
        // A break exactly at the start or the end of a figure is allowed, since the figure then
        // still stands whole on one line.
        for (const auto& [from, to] : spans)
          EXPECT_FALSE(at > from && at < to)
              << prose.toStdString() << " broken at " << at << " when " << width << " wide";
      }
    }
    // Without this, a text that was never wrapped would pass with no break looked at.
    EXPECT_GT(breaks, 0);  // the sentence itself still wraps
  }
}

}  // namespace
