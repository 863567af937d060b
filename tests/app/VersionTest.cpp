// Version texts, the system's version and the about window's notice.
#include <gtest/gtest.h>

#include "app/App.h"
#include "app/Version.h"

namespace {

using Version::VersionInfo;

TEST(VersionTest, versionTextsByStage) {
  struct Case {
    int major, minor, bug, stage, nonRelease;
    const char* text;
  };
  // A bug number of 0 is left out, so 25, 0, 0 reads "25.0". Stages 0, 1 and 2 add the letter d, a
  // or b, then nonRelease and the suffix: 26, 0, 3 with stage 1 and nonRelease 1 gives "26.0.3a1
  // Pre-Release". Stage 3 adds nothing.
  const Case cases[] = {
      {25, 0, 14, 3, 0, "25.0.14"},           {25, 0, 0, 3, 0, "25.0"},
      {25, 1, 0, 0, 2, "25.1d2 Pre-Release"}, {26, 0, 3, 1, 1, "26.0.3a1 Pre-Release"},
      {25, 1, 0, 2, 3, "25.1b3 Pre-Release"},
  };
  for (const Case& c : cases) {
    VersionInfo info;
    info.major = c.major;
    info.minor = c.minor;
    info.bug = c.bug;
    info.stage = c.stage;
    info.nonRelease = c.nonRelease;
    const QString text = Version::FormatVersion(info);
    EXPECT_EQ(text, QString::fromLatin1(c.text));
    EXPECT_EQ(text.contains(QStringLiteral("Pre-Release")), c.stage < 3);
  }
  EXPECT_EQ(app().GetVersion(), QStringLiteral("25.0.14"));
}

TEST(VersionTest, systemVersionTexts) {
  EXPECT_EQ(Version::FormatMacOSVersion(14, 5, 0), QStringLiteral("Mac OS 14.5.0"));
  EXPECT_EQ(Version::FormatMacOSVersion(15, 0, 0), QStringLiteral("Mac OS 15.0.0"));
  // Negative parts are shown as 0, so an unknown system version still gives a well-formed text.
  EXPECT_EQ(Version::FormatMacOSVersion(-1, -1, -1), QStringLiteral("Mac OS 0.0.0"));
  EXPECT_FALSE(app().GetOSVersion().isEmpty());
}

TEST(VersionTest, copyrightNoticeTakesTheLongVersionsNoticeWithTheSign) {
  // The text before the first "(C)" is dropped and that mark becomes the sign; the second "(C)"
  // must stay as typed.
  const QString text = Version::CopyrightText(QStringLiteral("25.0.14, (C) 2025 Maker, (C) x"));
  const QStringList lines = text.split(QLatin1Char('\n'));
  ASSERT_EQ(lines.size(), 2);
  EXPECT_EQ(lines[0], QStringLiteral("\u00A9 2025 Maker, (C) x"));
  EXPECT_TRUE(lines[1].startsWith(QStringLiteral("All rights reserved. ")));
  EXPECT_TRUE(
      Version::CopyrightText(Version::Current().longVersion).startsWith(QStringLiteral("\u00A9")));
}

}  // namespace
