// The data file's currencies and their rates against the base currency, without a window: the
// rows as the currency window lists them, the one text form of a rate, the check every rate
// passes before it is stored, setting one rate, and moving the base to another currency.
//
// Rate is the number of units of a currency per one unit of the base currency, so an amount
// divided by its currency's rate is in the base currency. A rate is a finite number above 0.
#pragma once

#include <QList>
#include <QLocale>
#include <QString>
#include <optional>

#include "entities/currencies/RateReply.h"

namespace Data {
class CWDatabase;
}

namespace Currencies {

struct CurrencyRow {
  qint64 id = 0;
  QString name;
  QString code;
  double rate = 1.0;
  bool base = false;
};

// Every row of Currencies, in the table's order.
QList<CurrencyRow> LoadCurrencies(Data::CWDatabase& db);

// A stored rate as the list and the rate dialog show it: the shortest text that reads back as
// the very same double, without grouping, in the locale's decimal mark.
QString RateText(double rate, const QLocale& locale = QLocale());
// A typed rate: a usable rate (blanks trimmed; the locale's decimal mark, or a point), else
// nothing.
std::optional<double> ParseRate(const QString& text, const QLocale& locale = QLocale());

// Stores one currency's rate (committed). Refuses a rate that is not usable: false, nothing
// written. A database failure has been shown and raises.
bool SetCurrencyRate(Data::CWDatabase& db, qint64 currencyId, double rate);

// Makes the currency the base in one transaction: it gets BaseCurrency 1 and rate 1, every
// other row 0, and every rate is divided by the new base's rate before the change, so each
// conversion keeps its value (the former base gets 1 / that rate). When that rate is not
// usable only the base flags move. Answers the new base's decimals for the application. A
// database failure has been shown and raises, with nothing changed.
qint64 ChangeBaseCurrency(Data::CWDatabase& db, qint64 newBaseId);

}  // namespace Currencies
