// Security prices: the one text form of the price history, the reading of the quote service's
// spark replies for securities, the download of a list of symbols in batches, and the storing
// of downloaded prices with the prices they supersede.
//
// Prices are written in the C locale ("12.5"), so a data file reads the same in every locale;
// the reader also takes "," as the decimal mark, as older files and imports may hold. Nothing
// from a reply is trusted: a price counts only when it is a finite number above 0.
#pragma once

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <optional>

#include "entities/investments/PriceReply.h"

class QWidget;

namespace Data {
class CWDatabase;
}

namespace Investments {

// ---- Price history ("YYYY-MM-DD=price;" per entry, the last one ended too) ----

struct PriceEntry {
  QDate date;
  double price = 0.0;
  bool operator==(const PriceEntry&) const = default;
};

// The price as history and reply texts hold it: at most four decimals, "." as the mark, no
// grouping, no exponent ("12.5", "-3", "0.0001").
QString PriceText(double price);
// A price text with "." or "," as the decimal mark (blanks around it ignored); nothing when it
// is no finite number.
std::optional<double> ReadPriceText(const QString& text);
// The history with one more entry at its end.
QString AppendPriceEntry(const QString& history, const QDate& date, double price);
// The entries in their stored order; a piece without a readable date or price is passed over.
QList<PriceEntry> ReadPriceHistory(const QString& history);

// ---- Quote service ----

// https://host/v7/finance/spark?symbols=A%2CB (the batch joined by "," and percent-encoded as
// one component); invalid when the host is empty.
QUrl SecuritySparkUrl(const QString& host, const QStringList& batch);
// What the download says when prices were refused.
QString RefusedPricesMessage(int refused);
// What the security editor says of a typed price the money type cannot hold (not above 0 at
// its four decimals, or beyond it).
QString PriceOutOfRangeMessage(const QString& typed);

// What the download and the security editor say of prices refused because the holdings of the
// security could not be valued at them (Investments::PriceFitsHoldings): the securities by name.
QString HoldingsPricesRefusedMessage(const QStringList& names);
QString HoldingsPriceOutOfRangeMessage(const QString& name, const QString& typed);

// Asks the quote host (a setting) for each batch of 20 symbols in turn and answers the quotes
// read. A failed batch (transport, status, deadline, cancel, or a reply that is not the spark
// JSON) is reported once in a message box and ends the run; the quotes of earlier batches are
// still answered. Refused prices are counted and said in one message at the end. No request is
// made for an empty list.
struct QuoteClient {
  static QList<SecurityQuote> DownloadInvestmentPrice(const QStringList& symbols,
                                                      QWidget* parent = nullptr);
  // The longest wait for one request, in milliseconds; tests shorten it.
  static int timeoutMs;
};

// ---- Storing downloaded prices ----

struct StoredPrice {
  QString symbol;
  double price = 0.0;
  QDate priceDate;  // invalid for NULL
  QString history;
  bool divideBy100 = false;
};

// The security's row after a download, or nothing when nothing changes: no quote matches its
// symbol (upper-cased and trimmed; a later quote wins), or the new price (divided by 100 when
// asked) equals the stored one at four decimals or is 0. A new day moves the superseded price
// into the history; the same day replaces today's price only. A row without a price date gets
// today's date and no history entry, having no date for it.
std::optional<StoredPrice> ApplyQuotes(const StoredPrice& stored,
                                       const QList<SecurityQuote>& quotes, const QDate& today);

// The symbols of the securities, upper-cased and trimmed, in the order given.
QStringList SymbolsOf(Data::CWDatabase& db, const QList<qint64>& securityIds);
// Applies the quotes to the securities in one transaction; answers how many rows changed. A
// price at which the security's holdings cannot be valued is not stored: the security's name
// goes to refused. A database failure has been shown and raises, with nothing written.
int StoreQuotes(Data::CWDatabase& db, const QList<qint64>& securityIds,
                const QList<SecurityQuote>& quotes, const QDate& today,
                QStringList* refused = nullptr);

}  // namespace Investments
