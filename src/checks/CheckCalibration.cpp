#include "checks/CheckCalibration.h"

#include <QJsonArray>

namespace Checks {

QString BottomMarginCentimetres(double points) { return QString::number(points / 28.35, 'f', 1); }

namespace {

QString textOf(const QJsonValue& v) {
  if (v.isString()) return v.toString();
  if (v.isDouble()) return QString::number(v.toDouble());
  return {};
}

}  // namespace

bool PatchCheckTemplate(QJsonObject& report, const CheckLayout& l) {
  const QHash<QString, QPair<qint64, qint64>> points = {
      {QStringLiteral("Checks.Payee1"), {l.PayeeLeft, l.PayeeTop}},
      {QStringLiteral("Checks.AmountText1"), {l.AmountTextLeft, l.AmountTextTop}},
      {QStringLiteral("Checks.Memo1"), {l.MemoLeft, l.MemoTop}},
      {QStringLiteral("Checks.DateValue1"), {l.DateLeft, l.DateTop}},
      {QStringLiteral("Checks.Amount1"), {l.AmountLeft, l.AmountTop}},
      {QStringLiteral("Checks.PayeeAddress1"), {l.PayeeAddressLeft, l.PayeeAddressTop}},
      {QStringLiteral("Checks.StubMemo1"), {l.StubMemoLeft, l.StubMemoTop}},
      {QStringLiteral("Checks.StubAmount1"), {l.StubAmountLeft, l.StubAmountTop}},
      {QStringLiteral("Checks.StubPayee1"), {l.StubPayeeLeft, l.StubPayeeTop}},
      {QStringLiteral("Checks.StubDate1"), {l.StubDateLeft, l.StubDateTop}},
      {QStringLiteral("Checks.StubCategory1"), {l.StubCategoryLeft, l.StubCategoryTop}},
  };
  if (!report.value(QStringLiteral("Bands")).isArray()) return false;
  QJsonArray bands = report.value(QStringLiteral("Bands")).toArray();
  for (qsizetype b = 0; b < bands.size(); ++b) {
    QJsonObject band = bands[b].toObject();
    if (!band.contains(QStringLiteral("index"))) return false;
    if (textOf(band.value(QStringLiteral("index"))) != QLatin1String("1")) continue;
    if (!band.value(QStringLiteral("Items")).isArray()) return false;
    QJsonArray items = band.value(QStringLiteral("Items")).toArray();
    for (qsizetype i = 0; i < items.size(); ++i) {
      QJsonObject item = items[i].toObject();
      if (!item.contains(QStringLiteral("uid"))) return false;
      const auto it = points.constFind(textOf(item.value(QStringLiteral("uid"))));
      if (it == points.constEnd()) continue;
      if (!item.value(QStringLiteral("position")).isArray()) return false;
      QJsonArray position = item.value(QStringLiteral("position")).toArray();
      while (position.size() < 2) position.append(0);
      position[0] = it->first;
      position[1] = it->second;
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
