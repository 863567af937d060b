// The register rows handed to a balance forecast: one entry per uncleared row of the register
// list, in list order, as the nine parallel arrays the forecast window takes.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "platform/currency/Currency.h"

namespace Forecast {

struct HandedRows {
  QStringList payees, memos, categories, dateTexts, dates, depositTexts;
  QList<Platform::Currency> deposits;
  QStringList withdrawalTexts;
  QList<Platform::Currency> withdrawals;
  qsizetype size() const { return payees.size(); }
};

}  // namespace Forecast
