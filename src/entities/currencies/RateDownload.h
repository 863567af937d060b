// The download of exchange rates from the quote service: the symbols asked for ("USD" and a
// code, the base first), their batches of 20, the request of each batch, the reading of the
// service's spark reply, and the rates against the base that the quotes give. The requests
// go through YahooDownloadWindow, which waits for each one with a deadline and a progress
// window that can cancel it.
//
// Nothing from a reply is trusted: a quote counts only for a three-letter code that its batch
// asked for and with a price that is a usable rate; a reply that is not the spark JSON fails its
// batch like a failed request, and what earlier batches brought is kept.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <optional>

#include "entities/currencies/RateReply.h"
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

// "USD" + the base code, then "USD" + each listed code, in order.
QStringList RateSymbols(const QString& baseCode, const QStringList& listedCodes);
// Consecutive batches of at most kSymbolsPerRequest, in order.
QList<QStringList> SymbolBatches(const QStringList& symbols);
// https://host/v7/finance/spark?symbols=USDEUR%3DX%2CUSDGBP%3DX (the symbols each followed by
// "=X", joined by ",", percent-encoded as one component); invalid when the host is empty.
QUrl SparkUrl(const QString& host, const QStringList& batch);

// Writes the usable rates to the first row of each code, in one transaction; answers how many
// rows changed. A database failure has been shown and raises, with nothing written.
int StoreRates(Data::CWDatabase& db, const QHash<QString, double>& rates);

// The holder of the download: one for the program's run, made on first use.
class YahooDownloadWindow {
 public:
  static YahooDownloadWindow& instance();

  // Requests every batch in turn from the quote host (a setting) and answers the quotes read.
  // A failed batch (transport, status, deadline, cancel, or a reply that is not the spark
  // JSON) is reported in a message box and ends the run; the quotes of earlier batches are
  // still answered. parent owns the progress window.
  // refused, when given, grows by the quotes the replies' readers refused.
  QList<Quote> Download(const QStringList& symbols, QWidget* parent = nullptr,
                        int* refused = nullptr);

  // The longest wait for one request, in milliseconds; tests shorten it.
  int timeoutMs = 30000;

 private:
  YahooDownloadWindow() = default;
};

}  // namespace Currencies
