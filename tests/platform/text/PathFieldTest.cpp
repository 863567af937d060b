// How a path too long for its field is shortened: its start and its last folder stay, "…"
// takes the middle, and the field keeps the whole path as its text and tool tip.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFontMetrics>

#include "platform/text/PathField.h"

namespace {

// One unit per character, the ellipsis included, so that every width below is a count.
int characters(const QString& text) { return int(text.size()); }

TEST(PathField, aLongPathKeepsItsStartAndItsLastFolderAroundAnEllipsis) {
  const struct {
    const char* what;
    QString path;
    int width;
    QString shown;
  } cases[] = {
      {"fits", QStringLiteral("/a/b/c"), 6, QStringLiteral("/a/b/c")},
      {"one too long", QStringLiteral("/tmp/trial/xdg/data/backup"), 20,
       QStringLiteral("/tmp/trial/x…/backup")},
      {"a separator at the end stays with the last folder",
       QStringLiteral("/tmp/trial/xdg/data/backup/"), 20, QStringLiteral("/tmp/trial/…/backup/")},
      {"backslashes", QStringLiteral("C:\\Users\\pat\\AppData\\Roaming\\data"), 15,
       QStringLiteral("C:\\Users\\…\\data")},
      {"the least start is one character", QStringLiteral("/tmp/trial/backup"), 9,
       QStringLiteral("/…/backup")},
      {"a last folder too long is cut in its own middle",
       QStringLiteral("/a/verylongfoldername"), 10, QStringLiteral("/a/ve…name")},
      {"no separator", QStringLiteral("abcdefghij"), 5, QStringLiteral("ab…ij")},
      {"room for the ellipsis alone", QStringLiteral("/abc/def"), 1, QStringLiteral("…")},
      {"no room at all", QStringLiteral("/abc/def"), 0, QString()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Platform::ElidePath(c.path, c.width, characters), c.shown);
  }
}

TEST(PathField, theFieldShowsTheShortenedPathAndKeepsTheWholeOneAsTextAndToolTip) {
  Platform::PathField field;
  field.resize(200, 22);
  const QString path =
      QStringLiteral("/tmp/trial9b/xdg/data/com.coinwick.coinwick2025/somewhere/backup");
  field.setText(path);
  field.show();
  EXPECT_TRUE(field.isReadOnly());
  EXPECT_EQ(field.text(), path);
  const QString shown = field.shownText();
  EXPECT_TRUE(shown.startsWith(QStringLiteral("/tmp/"))) << shown.toStdString();
  EXPECT_TRUE(shown.endsWith(QStringLiteral("…/backup"))) << shown.toStdString();
  EXPECT_LT(field.fontMetrics().horizontalAdvance(shown), field.width());
  EXPECT_EQ(field.toolTip(), path);

  // Wide enough again: the whole path, and no tool tip to repeat it.
  field.resize(field.fontMetrics().horizontalAdvance(path) + 40, 22);
  QCoreApplication::processEvents();
  EXPECT_EQ(field.shownText(), path);
  EXPECT_TRUE(field.toolTip().isEmpty());
}

}  // namespace
