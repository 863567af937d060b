// Template JSON: parsing, lenient readers, edits on bands and items, the string escape, the
// patcher that never rescans its insertions, and the canonical on-disk form.
#include <gtest/gtest.h>

#include <QJsonArray>

#include "platform/reportkit/Json.h"

using namespace ReportKit;

namespace {

const QString kSmall = QStringLiteral(
    R"({"Bands":[{"index":0,"Items":[{"uid":"TextPaid","visible":"false","data":"Paid"}]},)"
    R"({"index":"1","Items":[{"uid":"Checks.Payee1","position":[10.0,20.0,100.0,12.0]}]}]})");

TEST(ReportKitJson, blankParsesAsAnEmptyObjectAndNonJsonRaises) {
  EXPECT_TRUE(Json::parseTemplate(QString()).isEmpty());
  EXPECT_TRUE(Json::parseTemplate(QStringLiteral("  \r\n")).isEmpty());
  EXPECT_THROW(Json::parseTemplate(QStringLiteral("{\"Bands\":[")), TemplateError);
  EXPECT_THROW(Json::parseTemplate(QStringLiteral("[1,2]")), TemplateError);
  // Line ends between members are whitespace (templates parsed as read).
  EXPECT_EQ(Json::parseTemplate(QStringLiteral("{\r\n  \"a\":1\r\n}")).value("a").toInt(), 1);
}

TEST(ReportKitJson, lenientReadersTakeNumbersAndTextsAlike) {
  EXPECT_EQ(Json::textOf(QJsonValue(5)), "5");
  EXPECT_EQ(Json::textOf(QJsonValue(5.0)), "5");
  EXPECT_EQ(Json::textOf(QJsonValue("5")), "5");
  EXPECT_EQ(Json::textOf(QJsonValue(2.5)), "2.5");
  EXPECT_FALSE(Json::boolOf(QJsonValue("FALSE"), true));
  EXPECT_TRUE(Json::boolOf(QJsonValue("true"), false));
  EXPECT_FALSE(Json::boolOf(QJsonValue(false), true));
  EXPECT_TRUE(Json::boolOf(QJsonValue(), true));
  EXPECT_EQ(Json::sizeOf(QJsonValue("10"), 13), 10);
  EXPECT_EQ(Json::sizeOf(QJsonValue(12), 13), 12);
  EXPECT_EQ(Json::sizeOf(QJsonValue("x"), 13), 13);
  quint32 c = 0;
  ASSERT_TRUE(Json::colourValueOf(QJsonValue("&h00FF0000"), &c));
  EXPECT_EQ(c, 0x00FF0000u);
  EXPECT_EQ(Json::toQColor(c), QColor(255, 0, 0, 255));
  EXPECT_EQ(Json::toQColor(0xFF000000u).alpha(), 0);
  EXPECT_EQ(Json::colourText(0x000000FFu), "&h000000FF");
  EXPECT_FALSE(Json::colourValueOf(QJsonValue("red"), &c));
}

TEST(ReportKitJson, editsReachEveryMatchingBandAndItemAndRaiseOnMissingMembers) {
  QJsonObject root = Json::parseTemplate(kSmall);
  Json::setItemMember(root, "0", "TextPaid", "visible", "true");
  Json::setBandMember(root, "1", "visible", "false");
  Json::setItemPosition(root, "1", "Checks.Payee1", 33, 44);
  const QJsonArray bands = root.value("Bands").toArray();
  EXPECT_EQ(bands[0].toObject().value("Items").toArray()[0].toObject().value("visible").toString(),
            "true");
  EXPECT_EQ(bands[1].toObject().value("visible").toString(), "false");
  const QJsonArray pos = Json::itemPosition(root, "1", "Checks.Payee1");
  EXPECT_EQ(pos[0].toInteger(), 33);
  EXPECT_EQ(pos[1].toInteger(), 44);
  EXPECT_EQ(pos[2].toDouble(), 100.0);  // width and height kept

  QJsonObject noBands;
  EXPECT_THROW(Json::setBandMember(noBands, "0", "visible", false), TemplateError);
  QJsonObject noIndex = Json::parseTemplate(R"({"Bands":[{"Items":[]}]})");
  EXPECT_THROW(Json::setItemMember(noIndex, "0", "x", "visible", false), TemplateError);
  QJsonObject noUid = Json::parseTemplate(R"({"Bands":[{"index":0,"Items":[{"data":"x"}]}]})");
  EXPECT_THROW(Json::setItemMember(noUid, "0", "x", "visible", false), TemplateError);
  QJsonObject noPosition = Json::parseTemplate(R"({"Bands":[{"index":1,"Items":[{"uid":"a"}]}]})");
  EXPECT_THROW(Json::setItemPosition(noPosition, "1", "a", 1, 2), TemplateError);
}

TEST(ReportKitJson, stringContentEscapesQuotesBackslashesAndControls) {
  struct Case {
    QString in;
    bool lineEnds;
    QString out;
  } cases[] = {
      {QStringLiteral("plain"), false, QStringLiteral("plain")},
      {QStringLiteral("a\"b\\c"), false, QStringLiteral("a\\\"b\\\\c")},
      {QStringLiteral("tab\there"), false, QStringLiteral("tab\\u0009here")},
      {QStringLiteral("l1\r\nl2\nl3\rl4"), true, QStringLiteral("l1\\rl2\\rl3\\rl4")},
      {QStringLiteral("back\\r"), true, QStringLiteral("back\\\\r")},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Json::stringContent(c.in, c.lineEnds), c.out) << c.in.toStdString();
    // Whatever the text, it comes back unchanged through JSON (line ends as CR).
    const QJsonObject o =
        Json::parseTemplate("{\"v\":\"" + Json::stringContent(c.in, c.lineEnds) + "\"}");
    QString expected = c.in;
    if (c.lineEnds) expected.replace("\r\n", "\r").replace('\n', '\r');
    EXPECT_EQ(o.value("v").toString(), expected);
  }
}

TEST(ReportKitJson, patchPipelineKeepsATitleWithQuoteAndBackslashIntact) {
  const QString tmpl = QStringLiteral(
      R"({"Bands":[{"index":0,"Items":[{"uid":"a","data":"Transaction History"},)"
      R"({"uid":"b","data":"Date","Style":{"TextColor":"&h00FF0000","TextSize":"10"}},)"
      R"({"uid":"c","data":"Date","Style":{"TextColor":"&h00008000","TextSize":"12"}}]}]})");
  const QString title = QStringLiteral("My \"best\" report \\ 2025 \"data\":\"Date\"");
  TemplatePatch patch;
  // Debit colour equal to the template green: the credit step must not recolour it again.
  patch.replaceEvery(R"("TextColor":"&h00FF0000")", R"("TextColor":"&h00008000")")
      .replaceEvery(R"("TextColor":"&h00008000")", R"("TextColor":"&h000000FF")")
      .caption("Transaction History", title)
      .caption("Date", QStringLiteral("Datum"))
      .replaceEvery(R"("TextSize":"12")", R"("TextSize":"14")")
      .replaceEvery(R"("TextSize":"10")", R"("TextSize":"12")");
  const QJsonObject root = Json::parseTemplate(patch.apply(tmpl));
  const QJsonArray items = root.value("Bands").toArray()[0].toObject().value("Items").toArray();
  EXPECT_EQ(items[0].toObject().value("data").toString(), title);
  // The title's own "data":"Date" was inserted, so the caption patch hit the template's first.
  EXPECT_EQ(items[1].toObject().value("data").toString(), "Datum");
  EXPECT_EQ(items[2].toObject().value("data").toString(), "Date");
  EXPECT_EQ(items[1].toObject().value("Style").toObject().value("TextColor").toString(),
            "&h00008000");
  EXPECT_EQ(items[2].toObject().value("Style").toObject().value("TextColor").toString(),
            "&h000000FF");
  // Each size grows once.
  EXPECT_EQ(items[1].toObject().value("Style").toObject().value("TextSize").toString(), "12");
  EXPECT_EQ(items[2].toObject().value("Style").toObject().value("TextSize").toString(), "14");
}

TEST(ReportKitJson, patchReplacesTheNthOccurrenceAndMissingMarkersChangeNothing) {
  TemplatePatch patch;
  patch.replaceNth("X", "Y", 2).caption("Absent", "Z");
  EXPECT_EQ(patch.apply("aXbXcX"), "aXbYcX");
  // Inserted text is never searched again; original text split by a skipped occurrence is.
  TemplatePatch inserted;
  inserted.replace("b", "B").replace("aBc", "!").replace("cd", "CD");
  EXPECT_EQ(inserted.apply("abcd"), "aBCD");
  TemplatePatch joined;
  joined.replaceNth("b", "B", 2).replace("bc", "!");
  EXPECT_EQ(joined.apply("abcb"), "a!B");
}

TEST(ReportKitJson, canonicalFormPutsPositionElementsAtTwelveBlanksWithCrLf) {
  const QJsonObject root = Json::parseTemplate(
      R"({"Bands":[{"index":3,"Items":[{"uid":"P","position":[476.0,0.0,60.0,12.0]}]},)"
      R"({"index":5,"Items":[{"uid":"Q","position":[476.0,0.0,60.0,12.0]}]}]})");
  const QString text = Json::writeCanonical(root, {"index", "uid"});
  const QString fragment = QStringLiteral("476.0,\r\n            0.0");
  EXPECT_EQ(fragment.size(), 23);
  EXPECT_EQ(text.count(fragment), 2);
  EXPECT_TRUE(text.contains("\"index\":3.0,\r\n"));
  EXPECT_FALSE(text.contains(": "));
  EXPECT_EQ(Json::parseTemplate(text), root);
  TemplatePatch moveSecond;
  moveSecond.replaceNth(fragment, QStringLiteral("976.0,\r\n            0.0"), 2);
  const QJsonObject moved = Json::parseTemplate(moveSecond.apply(text));
  EXPECT_EQ(Json::itemPosition(moved, "5", "Q")[0].toDouble(), 976.0);
  EXPECT_EQ(Json::itemPosition(moved, "3", "P")[0].toDouble(), 476.0);
}

}  // namespace
