// The price history's text, the quote service's replies for securities and their storing.
#include "entities/investments/Prices.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cmath>

#include "core/money/AmountReading.h"
#include "core/money/Money.h"
#include "core/strings/Strings.h"
#include "data/CWDatabase.h"
#include "data/preferences/Preferences.h"
#include "entities/currencies/RateDownload.h"
#include "entities/investments/Holdings.h"
#include "platform/prompts/Prompts.h"

namespace Investments {

namespace {

// The form is used both to write and to read the history, and for the PriceDate column. With
// another form here, ReadPriceHistory would pass over the entries already stored.
const QString kDateForm = QStringLiteral("yyyy-MM-dd");

// Both sides of a symbol comparison must go through this, or " abc" in a row would not match "ABC"
// in a reply.
QString normalSymbol(const QString& symbol) { return symbol.trimmed().toUpper(); }

}  // namespace

// Thirty seconds. A download copies the value into its options once at its start, so a change
// counts from the next download on.
int QuoteClient::timeoutMs = 30000;

QString PriceText(double price) {
  // Loading into Money first rounds to what can be stored. The fixed four decimals guarantee a
  // point, so cutting zeros stops there at the latest: 12.5 goes from "12.5000" to "12.5", and 10
  // from "10.0000" to "10." and then, by the next step, to "10".
  QString text = QString::number(Money().Load(price).AsDbl(), 'f', 4);
  while (text.endsWith(QLatin1Char('0'))) text.chop(1);
  if (text.endsWith(QLatin1Char('.'))) text.chop(1);
  if (text == QLatin1String("-0")) text = QStringLiteral("0");
  return text;
}

std::optional<double> ReadPriceText(const QString& text) {
  QString t = text.trimmed();
  // One mark only: a text with both (a grouped number) is not a price text.
  if (t.contains(QLatin1Char(',')) && t.contains(QLatin1Char('.'))) return std::nullopt;
  // A lone comma is taken as the decimal mark and not as grouping, so "1,234" reads as 1.234.
  // Several commas become several points, which the conversion below refuses.
  t.replace(QLatin1Char(','), QLatin1Char('.'));
  bool ok = false;
  const double value = QLocale::c().toDouble(t, &ok);
  // The conversion accepts words such as "inf" and "nan" as numbers, so its ok flag alone is not
  // enough.
  if (!ok || !std::isfinite(value)) return std::nullopt;
  return value;
}

QString AppendPriceEntry(const QString& history, const QDate& date, double price) {
  return history + date.toString(kDateForm) + QLatin1Char('=') + PriceText(price) +
         QLatin1Char(';');
}

QList<PriceEntry> ReadPriceHistory(const QString& history) {
  QList<PriceEntry> out;
  QStringList pieces = history.split(QLatin1Char(';'));
  // Splitting an empty text still gives one empty piece, so there is always a last one to remove.
  // Only entries closed by ";" are read.
  pieces.removeLast();  // after the last ";": empty in a well-formed text
  for (const QString& piece : pieces) {
    const qsizetype eq = piece.indexOf(QLatin1Char('='));
    if (eq < 0) continue;
    const QDate date = QDate::fromString(piece.left(eq).trimmed(), kDateForm);
    const std::optional<double> price = ReadPriceText(piece.mid(eq + 1));
    if (!date.isValid() || !price) continue;
    out.append({date, *price});
  }
  return out;
}

QUrl SecuritySparkUrl(const QString& host, const QStringList& batch) {
  if (host.trimmed().isEmpty()) return QUrl();
  QUrl url(QStringLiteral("https://") + host.trimmed() + QStringLiteral("/v7/finance/spark"));
  // The joined batch is encoded before it becomes the query, so a "&" or "=" within a symbol
  // cannot start another parameter. Strict mode then takes the percent sequences as they stand.
  url.setQuery(QStringLiteral("symbols=") +
                   QString::fromLatin1(QUrl::toPercentEncoding(batch.join(QLatin1Char(',')))),
               QUrl::StrictMode);
  return url;
}

// Batches are fetched one after another and a failure leaves the loop instead of the method. The
// quotes of earlier batches and the message on refused prices therefore still reach the user.
QList<SecurityQuote> QuoteClient::DownloadInvestmentPrice(const QStringList& symbols,
                                                          QWidget* parent) {
  QList<SecurityQuote> quotes;
  int refused = 0;
  const QList<QStringList> batches = Currencies::SymbolBatches(symbols);
  Platform::Http::Options options;
  Platform::Http::trustSetting(options, QStringLiteral("QuoteCertificateAuthorities"),
                               Preferences::QuoteCertificateAuthorities);
  options.timeoutMs = timeoutMs;
  for (int i = 0; i < batches.size(); ++i) {
    const Currencies::Fetched reply = Currencies::FetchWithProgress(
        SecuritySparkUrl(Preferences::QuoteHost, batches[i]), options, parent, i,
        int(batches.size()), Strings::kDownloadingPrices());
    if (!reply.ok) {
      // A cancel is the user's own doing and gets no message, but it ends the run like a failure.
      if (!reply.cancelled) Platform::msgBox(reply.message);
      break;
    }
    const std::optional<QList<SecurityQuote>> read = ParseSecuritySparkReply(reply.body, &refused);
    if (!read) {
      Platform::msgBox(Strings::kQuotePricesUnreadable());
      break;
    }
    quotes << *read;
  }
  if (refused > 0) Platform::msgBox(RefusedPricesMessage(refused));
  return quotes;
}

QString RefusedPricesMessage(int refused) {
  // The count is put into its own literal before the pieces are joined, and the last arg belongs
  // to the second literal alone. That is why both texts can use %1.
  return (refused == 1 ? QStringLiteral("1 downloaded price was refused")
                       : QStringLiteral("%1 downloaded prices were refused").arg(refused)) +
         QStringLiteral(" and the price left as it was: a price must be a number above 0 and at "
                        "most %1.")
             .arg(MoneyText::largestAmountText());
}

QString PriceOutOfRangeMessage(const QString& typed) {
  // Both texts are passed in one arg call, which replaces the marks in a single pass. With chained
  // calls, a typed "%2" would be taken for a mark and filled with the largest amount. The two
  // holdings messages below rely on the same.
  return QStringLiteral("The price \u201c%1\u201d cannot be stored: a price must be 0 or a number "
                        "from 0.0001 to %2.")
      .arg(typed.trimmed(), MoneyText::largestAmountText());
}

QString HoldingsPricesRefusedMessage(const QStringList& names) {
  QStringList quoted;
  for (const QString& n : names) quoted << QStringLiteral("\u201c%1\u201d").arg(n);
  return QStringLiteral("The downloaded price of %1 was refused and the price left as it was: the "
                        "shares held are worth more at that price than an amount can be (at "
                        "most %2).")
      .arg(quoted.join(QStringLiteral(", ")), MoneyText::largestAmountText());
}

QString HoldingsPriceOutOfRangeMessage(const QString& name, const QString& typed) {
  return QStringLiteral("The price \u201c%1\u201d cannot be stored for \u201c%2\u201d: the shares "
                        "held are worth more at that price than an amount can be (at most %3).")
      .arg(typed.trimmed(), name, MoneyText::largestAmountText());
}

// Works on values alone and leaves the database to StoreQuotes. For example, a price of 10 dated
// 2024-01-02 and a quote of 12.5 on 2024-01-03 give price 12.5, date 2024-01-03 and the added
// history entry "2024-01-02=10;".
std::optional<StoredPrice> ApplyQuotes(const StoredPrice& stored,
                                       const QList<SecurityQuote>& quotes, const QDate& today) {
  const QString symbol = normalSymbol(stored.symbol);
  if (symbol.isEmpty()) return std::nullopt;
  std::optional<double> quoted;
  // There is no break on a match, which is what lets the last usable quote win. An unusable one
  // does not displace an earlier usable one.
  for (const SecurityQuote& q : quotes)
    if (normalSymbol(q.symbol) == symbol && IsUsablePrice(q.price)) quoted = q.price;
  if (!quoted) return std::nullopt;
  const Money old = Money().Load(stored.price);
  Money price = Money().Load(*quoted);
  // The division must come before the checks below: a quote of 1250 for a stored 12.5 is then no
  // change, and a quote of 0.004 becomes 0.00004, too small to store. An equal price returns
  // before the date is touched, so priceDate stays as it was.
  if (stored.divideBy100) price.Div(100.0);
  if (price.AsInt() <= 0 || price == old) return std::nullopt;
  StoredPrice out = stored;
  out.price = price.AsDbl();
  if (stored.priceDate != today) {
    if (stored.priceDate.isValid())
      out.history = AppendPriceEntry(stored.history, stored.priceDate, old.AsDbl());
    out.priceDate = today;
  }
  return out;
}

QStringList SymbolsOf(Data::CWDatabase& db, const QList<qint64>& securityIds) {
  QStringList out;
  for (const qint64 id : securityIds) {
    Data::RecordSetPtr rs =
        db.SQLSelectSafe(QStringLiteral("SELECT Symbol FROM Investments WHERE ID = ?"), {id});
    // An id without a row is skipped, so the list can be shorter than the ids and must not be
    // paired with them by position.
    if (rs->AfterLastRow()) continue;
    out << normalSymbol(rs->IdxField(1).StringValue());
  }
  return out;
}

int StoreQuotes(Data::CWDatabase& db, const QList<qint64>& securityIds,
                const QList<SecurityQuote>& quotes, const QDate& today, QStringList* refused) {
  int changed = 0;
  Data::Transaction transaction(db);
  for (const qint64 id : securityIds) {
    Data::RecordSetPtr rs = db.SQLSelectSafe(
        QStringLiteral("SELECT IFNULL(Symbol, ''), IFNULL(Price, 0), PriceDate, "
                       "IFNULL(PriceHistory, ''), IFNULL(DivideBy100, 0), IFNULL(Name, '') "
                       "FROM Investments WHERE ID = ?"),
        {id});
    if (rs->AfterLastRow()) continue;
    StoredPrice stored;
    stored.symbol = rs->IdxField(1).StringValue();
    stored.price = rs->IdxField(2).DoubleValue();
    // NULL becomes an invalid date, which ApplyQuotes takes as the sign to write no history entry.
    stored.priceDate = rs->IdxField(3).IsNull() ? QDate() : rs->IdxField(3).DateValue();
    stored.history = rs->IdxField(4).StringValue();
    stored.divideBy100 = rs->IdxField(5).BooleanValue();
    const std::optional<StoredPrice> now = ApplyQuotes(stored, quotes, today);
    if (!now) continue;
    // The check uses the price ApplyQuotes returned, after any division by 100, since that is the
    // one to be stored. A refusal skips this security only; the others are still updated.
    if (!PriceFitsHoldings(db, id, now->price)) {
      if (refused) {
        const QString name = rs->IdxField(6).StringValue();
        *refused << (name.isEmpty() ? normalSymbol(stored.symbol) : name);
      }
      continue;
    }
    // CommitFlag::No leaves the commit to the transaction, so the updates of all the securities
    // are kept or dropped together.
    db.SQLExecuteSafe(QStringLiteral("UPDATE Investments SET Price = ?, PriceDate = ?, "
                                     "PriceHistory = ? WHERE ID = ?"),
                      {now->price, now->priceDate.toString(kDateForm), now->history, id},
                      Data::CommitFlag::No);
    ++changed;
  }
  transaction.commit();
  return changed;
}

}  // namespace Investments
