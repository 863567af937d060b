/*
 * Converts positions between points and centimetre texts, and carries check item positions between
 * report JSON and a CheckLayout. One table pairs each item uid with two member pointers, and both
 * directions use it: ReadCheckBand copies from a band into the layout, PatchCheckTemplate writes
 * the layout into a template. Both find rows through itemOf, so an element whose uid is not in the
 * table is passed over either way.
 */
#include "checks/CheckCalibration.h"

#include <QJsonArray>
#include <QLocale>
#include <cmath>

#include "core/strings/Strings.h"
#include "core/text/ValueText.h"
#include "platform/format/NumberFormat.h"
#include "platform/reportkit/Json.h"

namespace Checks {

QString BottomMarginCentimetres(double points) {
  return CentimetresText(points / kPointsPerCentimetre);
}

QString CentimetresText(double centimetres) { return Platform::formatNumber(centimetres, u"0.0"); }

// The locale's separator is turned into "." and the C locale parses the rest, so where the
// separator is a comma both "1,5" and "1.5" give 1.5.
std::optional<double> ReadCentimetres(const QString& text) {
  QString t = text.trimmed();
  const QString point = Platform::currentNumberSymbols().decimalPoint;
  if (!point.isEmpty() && point != QLatin1String(".")) t.replace(point, QLatin1String("."));
  QLocale c = QLocale::c();
  // Without this the C locale would take a comma as a thousands separator and read "1,234" as
  // 1234.
  c.setNumberOptions(QLocale::RejectGroupSeparator);
  bool ok = false;
  const double v = c.toDouble(t, &ok);
  // The parser also accepts words such as "inf" and "nan", which are no margin.
  if (!ok || !std::isfinite(v)) return std::nullopt;
  return v;
}

QString PointerReadout(double leftPoints, double topPoints) {
  QString out = Strings::kHorizontal() + QLatin1String(": ");
  Platform::appendFormattedNumber(out, leftPoints / kPointsPerCentimetre, u"#.0");
  out += QLatin1String(" cm, ") + Strings::kVertical() + QLatin1String(": ");
  Platform::appendFormattedNumber(out, topPoints / kPointsPerCentimetre, u"#.0");
  out += QLatin1String(" cm");
  return out;
}

const std::array<CheckItem, 11>& CheckItems() {
  using L = CheckLayout;
  static const std::array<CheckItem, 11> kItems = {{
      {"Checks.Payee1", &L::PayeeLeft, &L::PayeeTop},
      {"Checks.AmountText1", &L::AmountTextLeft, &L::AmountTextTop},
      {"Checks.Memo1", &L::MemoLeft, &L::MemoTop},
      {"Checks.DateValue1", &L::DateLeft, &L::DateTop},
      {"Checks.Amount1", &L::AmountLeft, &L::AmountTop},
      {"Checks.PayeeAddress1", &L::PayeeAddressLeft, &L::PayeeAddressTop},
      {"Checks.StubAmount1", &L::StubAmountLeft, &L::StubAmountTop},
      {"Checks.StubMemo1", &L::StubMemoLeft, &L::StubMemoTop},
      {"Checks.StubPayee1", &L::StubPayeeLeft, &L::StubPayeeTop},
      {"Checks.StubCategory1", &L::StubCategoryLeft, &L::StubCategoryTop},
      {"Checks.StubDate1", &L::StubDateLeft, &L::StubDateTop},
  }};
  return kItems;
}

namespace {

// The match is exact and case-sensitive. The result points into the static table, so it stays
// valid after the call.
const CheckItem* itemOf(const QJsonValue& uid) {
  const QString name = ReportKit::Json::textOf(uid);
  for (const CheckItem& item : CheckItems())
    if (name == QLatin1String(item.uid)) return &item;
  return nullptr;
}

// A position entry in whole points, cut toward zero; a text reads as its leading number.
qint64 wholePoints(const QJsonValue& v) {
  if (v.isString()) return Text::leadingInteger(v.toString()).value_or(0);
  // A value that is no number, a missing entry included, gives 0 here.
  const double d = v.toDouble();
  if (!std::isfinite(d)) return 0;
  // The bounds lie inside the qint64 range, so the cast is defined for huge values; -3.7 becomes
  // -3.
  return qint64(std::clamp(std::trunc(d), -9.0e18, 9.0e18));
}

}  // namespace

void ReadCheckBand(const QJsonObject& band, CheckLayout& layout) {
  const QJsonArray items = band.value(QLatin1String("Items")).toArray();
  for (const QJsonValue& element : items) {
    const QJsonObject o = element.toObject();
    const CheckItem* item = itemOf(o.value(QLatin1String("uid")));
    if (!item) continue;
    const QJsonArray position = o.value(QLatin1String("position")).toArray();
    // "->" binds tighter than ".*", so this assigns the layout member that item->left points to.
    layout.*item->left = wholePoints(position.at(0));
    layout.*item->top = wholePoints(position.at(1));
  }
}

bool PatchCheckTemplate(QJsonObject& report, const CheckLayout& l) {
  if (!report.value(QStringLiteral("Bands")).isArray()) return false;
  // Qt's JSON values are copies, so each changed level is put back into its parent below. The
  // report itself is assigned last, which keeps it untouched on every early return.
  QJsonArray bands = report.value(QStringLiteral("Bands")).toArray();
  for (qsizetype b = 0; b < bands.size(); ++b) {
    QJsonObject band = bands[b].toObject();
    if (!band.contains(QStringLiteral("index"))) return false;
    if (ReportKit::Json::textOf(band.value(QStringLiteral("index"))) != QLatin1String("1"))
      continue;
    if (!band.value(QStringLiteral("Items")).isArray()) return false;
    QJsonArray items = band.value(QStringLiteral("Items")).toArray();
    for (qsizetype i = 0; i < items.size(); ++i) {
      QJsonObject item = items[i].toObject();
      if (!item.contains(QStringLiteral("uid"))) return false;
      const CheckItem* check = itemOf(item.value(QStringLiteral("uid")));
      if (!check) continue;
      if (!item.value(QStringLiteral("position")).isArray()) return false;
      // Padded to two entries first, since assigning by index needs the entry to exist; entries
      // beyond the second are kept.
      QJsonArray position = item.value(QStringLiteral("position")).toArray();
      while (position.size() < 2) position.append(0);
      position[0] = l.*check->left;
      position[1] = l.*check->top;
      item[QStringLiteral("position")] = position;
      items[i] = item;
    }
    band[QStringLiteral("Items")] = items;
    bands[b] = band;
  }
  report[QStringLiteral("Bands")] = bands;
  return true;
}

}  // namespace Checks
