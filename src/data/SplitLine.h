// One line of a split entry as plain values: what the transaction form, the reminder editor and
// their savers exchange, kept here so that the editors of every folder can share it.
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

#include "platform/currency/Currency.h"

namespace Data {

// An amount above 0 is money received, at or below 0 money paid; a rate of 0 means none.
struct SplitLine {
  qint64 id = -1;  // -1: not stored yet
  qint64 categoryId = 0;
  Platform::Currency amount;
  double rate = 0.0;
  QString memo;
  QStringList tagNames;  // names of existing tags; looked up when the line is written
};

using SplitLines = std::vector<SplitLine>;

}  // namespace Data
