// The download of exchange rates from the quote service: the symbols asked for ("USD" and a
// code, the base first), their batches of 20, the request of each batch, the reading of the
// service's spark reply, and the rates against the base that the quotes give. The requests
// go through YahooDownloadWindow, which waits for each one with a deadline and a progress
// window that can cancel it.
//
// Nothing from a reply is trusted: a quote counts only for a three-letter code that its batch
// asked for and with a finite price above 0; a reply that is not the spark JSON fails its
// batch like a failed request, and what earlier batches brought is kept.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <optional>

#include "platform/http/Http.h"

class QWidget;

namespace Data {
class CWDatabase;
}

namespace Currencies {

inline constexpr int kSymbolsPerRequest = 20;

// One reply's outcome: the body, or the failure's message.
struct Fetched {
  bool ok = false;
  bool cancelled = false;  // by the user, who needs no message about it
  QByteArray body;
  QString message;
};

// GET with the options' deadline, while a progress window (step of steps, label) offers
// Cancel; the wait takes no other input. Every download from the quote service waits here.
Fetched FetchWithProgress(const QUrl& url, const Platform::Http::Options& options, QWidget* parent,
                          int step, int steps, const QString& label);

struct Quote {
  QString code;        // the currency priced
  double price = 0.0;  // units of it per US dollar
};

// "USD" + the base code, then "USD" + each listed code, in order.
QStringList RateSymbols(const QString& baseCode, const QStringList& listedCodes);
// Consecutive batches of at most kSymbolsPerRequest, in order.
QList<QStringList> SymbolBatches(const QStringList& symbols);
// https://host/v7/finance/spark?symbols=USDEUR%3DX%2CUSDGBP%3DX (the symbols each followed by
// "=X", joined by ",", percent-encoded as one component); invalid when the host is empty.
QUrl SparkUrl(const QString& host, const QStringList& batch);

// The quotes of one reply, in its order; nothing when the reply is not the spark JSON
// (not JSON, or a member on the path of another type). A batch whose reply has no "spark" or
// no "result" (or null there) gives no quotes. Quotes for codes the batch did not ask for,
// without a price or with a price that is not a finite number above 0 are left out.
std::optional<QList<Quote>> ParseSparkReply(const QByteArray& body, const QStringList& batch);

// The rate of each quoted code against the base: its price x (1 / the base's price), or the
// price itself when the base is the US dollar. Nothing when the base is not the dollar and no
// usable quote for it came. A code quoted twice takes the later price.
std::optional<QHash<QString, double>> RatesAgainstBase(const QString& baseCode,
                                                       const QList<Quote>& quotes);

// Writes the rates to the first row of each code, in one transaction; answers how many rows
// changed. A database failure has been shown and raises, with nothing written.
int StoreRates(Data::CWDatabase& db, const QHash<QString, double>& rates);

// The holder of the download: one for the program's run, made on first use.
class YahooDownloadWindow {
 public:
  static YahooDownloadWindow& instance();

  // Requests every batch in turn from the quote host (a setting) and answers the quotes read.
  // A failed batch (transport, status, deadline, cancel, or a reply that is not the spark
  // JSON) is reported in a message box and ends the run; the quotes of earlier batches are
  // still answered. parent owns the progress window.
  QList<Quote> Download(const QStringList& symbols, QWidget* parent = nullptr);

  // The longest wait for one request, in milliseconds; tests shorten it.
  int timeoutMs = 30000;

 private:
  YahooDownloadWindow() = default;
};

}  // namespace Currencies
