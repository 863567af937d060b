// The calibration hand-over's patch of a check template: only the check band's eleven fields
// move, every element beyond the two points stays, and a template without the structure is
// left as it was.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>

#include "checks/CheckCalibration.h"

namespace {

QJsonObject parse(const char* json) { return QJsonDocument::fromJson(json).object(); }

QJsonArray positionOf(const QJsonObject& report, int band, int item) {
  return report["Bands"]
      .toArray()[band]
      .toObject()["Items"]
      .toArray()[item]
      .toObject()["position"]
      .toArray();
}

TEST(CheckTemplate, TheCheckBandsFieldsTakeThePresetsPoints) {
  QJsonObject report = parse(R"({"Bands": [
      {"index": "0", "Items": [{"uid": "Checks.Payee1", "position": [1, 2]}]},
      {"index": 1, "Items": [{"uid": "Checks.DateValue1", "position": [5, 6, 70, 80]},
                             {"uid": "Checks.Logo", "position": [3, 4]},
                             {"uid": "Checks.DateValue1", "position": [0, 0]},
                             {"uid": "Checks.StubCategory1", "position": [0, 0]}]}]})");
  Checks::CheckLayout layout;
  layout.DateLeft = 390;
  layout.DateTop = 61;
  ASSERT_TRUE(Checks::PatchCheckTemplate(report, layout));
  EXPECT_EQ(positionOf(report, 0, 0), QJsonArray({1, 2}));  // not the check band
  EXPECT_EQ(positionOf(report, 1, 0), QJsonArray({390, 61, 70, 80}));
  EXPECT_EQ(positionOf(report, 1, 1), QJsonArray({3, 4}));  // not one of the eleven
  EXPECT_EQ(positionOf(report, 1, 2), QJsonArray({390, 61}));
  EXPECT_EQ(positionOf(report, 1, 3), QJsonArray({0, 80}));
}

TEST(CheckTemplate, ATemplateWithoutTheStructureIsLeftAlone) {
  const char* broken[] = {
      "",
      R"({"Pages": []})",
      R"({"Bands": [{"Items": []}]})",
      R"({"Bands": [{"index": "1"}]})",
      R"({"Bands": [{"index": "1", "Items": [{"uid": "Checks.Memo1"}]}]})",
  };
  for (const char* json : broken) {
    QJsonObject report = parse(json);
    const QJsonObject before = report;
    EXPECT_FALSE(Checks::PatchCheckTemplate(report, {})) << json;
    EXPECT_EQ(report, before) << json;
  }
}

}  // namespace
