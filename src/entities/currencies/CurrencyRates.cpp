// The currencies' rates on the data file.
#include "entities/currencies/CurrencyRates.h"

#include <cmath>

#include "data/CWDatabase.h"

namespace Currencies {

// Loads the currency rows, turns rates into text and back, and writes a single rate or a whole
// change of base. ParseRate and SetCurrencyRate both apply IsUsableRate, so a caller that skips
// the parsing is still refused an unusable rate. ChangeBaseCurrency works from one LoadCurrencies
// snapshot, so its divisor stays the old rate while the rows are rewritten.
QList<CurrencyRow> LoadCurrencies(Data::CWDatabase& db) {
  QList<CurrencyRow> rows;
  Data::RecordSetPtr rs =
      db.SQLSelectSafe(QStringLiteral("SELECT ID, Name, Code, Rate, BaseCurrency FROM Currencies"));
  for (; !rs->AfterLastRow(); rs->MoveNext())
    rows.append({rs->IdxField(1).IntegerValue(), rs->IdxField(2).StringValue(),
                 rs->IdxField(3).StringValue(), rs->IdxField(4).DoubleValue(),
                 rs->IdxField(5).BooleanValue()});
  return rows;
}

QString RateText(double rate, const QLocale& locale) {
  QLocale plain = locale;
  plain.setNumberOptions(QLocale::OmitGroupSeparator);
  return plain.toString(rate, 'g', QLocale::FloatingPointShortest);
}

std::optional<double> ParseRate(const QString& text, const QLocale& locale) {
  const QString t = text.trimmed();
  bool ok = false;
  double rate = locale.toDouble(t, &ok);
  // Tried only when the locale can't read the text: where the decimal mark is a comma, 0,85 passes
  // the first read and 0.85 this one.
  if (!ok) rate = QLocale::c().toDouble(t, &ok);
  if (!ok || !IsUsableRate(rate)) return std::nullopt;
  return rate;
}

bool SetCurrencyRate(Data::CWDatabase& db, qint64 currencyId, double rate) {
  if (!IsUsableRate(rate)) return false;
  db.SQLExecuteSafe(QStringLiteral("UPDATE Currencies SET Rate = ? WHERE ID = ?"),
                    {rate, currencyId}, Data::CommitFlag::Yes);
  return true;
}

qint64 ChangeBaseCurrency(Data::CWDatabase& db, qint64 newBaseId) {
  const QList<CurrencyRow> rows = LoadCurrencies(db);
  const CurrencyRow* chosen = nullptr;
  int bases = 0;
  for (const CurrencyRow& r : rows) {
    if (r.id == newBaseId) chosen = &r;
    if (r.base) ++bases;
  }
  if (!chosen) {
    db.ReportAndRaise(QStringLiteral("The currency chosen as base is no longer in the file."),
                      QStringLiteral("Currencies.ChangeBaseCurrency"), QString(), false);
  }
  const bool rescale = IsUsableRate(chosen->rate);
  // Already the only base at rate 1: nothing to write.
  if (!(chosen->base && bases == 1 && chosen->rate == 1.0)) {
    Data::Transaction transaction(db);
    for (const CurrencyRow& r : rows) {
      // From a base at 1 and others at 1.25 and 0.8, choosing the 1.25 row gives it 1, the old
      // base 1 / 1.25 = 0.8 and the third 0.8 / 1.25 = 0.64. A former base with an unusable rate
      // counts as 1; any other row with one keeps it.
      double rate = r.rate;
      if (r.id == newBaseId)
        rate = 1.0;
      else if (rescale && IsUsableRate(r.rate))
        rate = r.rate / chosen->rate;
      else if (r.base)
        rate = rescale ? 1.0 / chosen->rate : 1.0;
      db.SQLExecuteSafe(
          QStringLiteral("UPDATE Currencies SET BaseCurrency = ?, Rate = ? WHERE ID = ?"),
          {r.id == newBaseId, rate, r.id}, Data::CommitFlag::No);
    }
    transaction.commit();
  }
  Data::RecordSetPtr rs =
      db.SQLSelectSafe(QStringLiteral("SELECT Decimals FROM Currencies WHERE BaseCurrency = '1'"));
  return rs->AfterLastRow() ? 2 : rs->IdxField(1).IntegerValue();
}

}  // namespace Currencies
