// The date order proposed before a file is named: the one the user's locale writes dates in.
#include <gtest/gtest.h>

#include <QLocale>

#include "importexport/DateOrderProposal.h"

namespace {

TEST(DateOrderProposalTest, eachLocaleProposesTheOrderItWritesDatesIn) {
  const struct {
    const char* locale;
    const char* order;
  } cases[] = {
      {"en_US", "mmddyy"}, {"en_GB", "ddmmyy"}, {"de_DE", "ddmmyy"}, {"fr_FR", "ddmmyy"},
      {"nl_NL", "ddmmyy"}, {"ja_JP", "yymmdd"}, {"zh_CN", "yymmdd"}, {"ko_KR", "yymmdd"},
      {"sv_SE", "yymmdd"}, {"hu_HU", "yymmdd"}, {"en_CA", "yymmdd"},
  };
  for (const auto& c : cases) {
    const QLocale locale(QString::fromLatin1(c.locale));
    EXPECT_EQ(ImportExport::DateOrderOfLocale(locale).toStdString(), c.order)
        << c.locale << " writes " << locale.dateFormat(QLocale::ShortFormat).toStdString();
  }
}

TEST(DateOrderProposalTest, weekdayNamesQuotedTextAndAnEmptyFormatDecideNothingByThemselves) {
  const struct {
    const char* format;
    const char* order;
  } cases[] = {
      // A weekday name is no day number: the month still comes first.
      {"ddd MM/dd/yy", "mmddyy"},
      // Letters inside quotes are text.
      {"'day' M/d/y", "mmddyy"},
      {"d 'de' MMMM 'de' y", "ddmmyy"},
      {"'It''s' M/d/y", "mmddyy"},
      {"MMM d, y", "mmddyy"},
      // Without a short date a system writes year-month-day.
      {"", "yymmdd"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ImportExport::DateOrderOfFormat(QString::fromLatin1(c.format)).toStdString(), c.order)
        << c.format;
}

}  // namespace
