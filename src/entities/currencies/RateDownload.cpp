// The exchange-rate download: symbols, requests, the spark reply and the rates it gives.
#include "entities/currencies/RateDownload.h"

#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QProgressDialog>
#include <QRegularExpression>
#include <QTimer>
#include <QUrlQuery>
#include <cmath>

#include "core/strings/Strings.h"
#include "data/CWDatabase.h"
#include "data/preferences/Preferences.h"
#include "entities/currencies/CurrencyRates.h"
#include "platform/http/Http.h"
#include "platform/prompts/Prompts.h"

namespace Currencies {

namespace {

// Downloads dollar quotes in batches and stores rates on the data file. Download splits the
// symbols, builds an address for each batch and waits in FetchWithProgress for one reply before it
// asks for the next. The quotes go back to the caller, and rates reach the table only through a
// separate call of StoreRates, so no transaction is open while requests run.
const QString kDollar = QStringLiteral("USD");

}  // namespace

// Turns an asynchronous request into a plain call by running a local event loop until a reply, an
// error, Cancel or the deadline sets done. A cancelled fetch has ok false and cancelled true,
// which is how Download knows to show no message.
Fetched FetchWithProgress(const QUrl& url, const Platform::Http::Options& options, QWidget* parent,
                          int step, int steps, const QString& label) {
  Fetched out;
  Platform::Http::Connection connection;
  QEventLoop loop;
  bool done = false;
  QObject::connect(&connection, &Platform::Http::Connection::PageReceived, &loop,
                   [&](const QUrl&, int, const QByteArray& body) {
                     out.ok = true;
                     out.body = body;
                     done = true;
                     loop.quit();
                   });
  QObject::connect(&connection, &Platform::Http::Connection::Error, &loop,
                   [&](qint64, const QString& message) {
                     out.message = message;
                     done = true;
                     loop.quit();
                   });
  QProgressDialog progress(label, Strings::kCancel(), 0, steps, parent);
  progress.setObjectName(QStringLiteral("RateDownloadProgress"));
  progress.setWindowModality(Qt::ApplicationModal);
  progress.setMinimumDuration(0);
  progress.setAutoClose(false);
  progress.setAutoReset(false);
  progress.setValue(step);
  QPointer<QProgressDialog> shown(&progress);
  QObject::connect(&progress, &QProgressDialog::canceled, &loop, [&] {
    if (done) return;
    connection.Disconnect();
    out.cancelled = true;
    done = true;
    loop.quit();
  });
  QTimer deadline;
  deadline.setSingleShot(true);
  QObject::connect(&deadline, &QTimer::timeout, &loop, [&] {
    if (done) return;
    connection.Disconnect();
    out.message = QStringLiteral("The request timed out.");
    done = true;
    loop.quit();
  });
  connection.Send(url, options);
  deadline.start(options.timeoutMs);
  progress.show();
  // A handler may already have run inside Send, and quit does nothing to a loop not yet started.
  // Without this check exec would then wait on, since Cancel and the deadline both return early
  // once done is set.
  if (!done) loop.exec();
  deadline.stop();
  progress.hide();
  return out;
}

QStringList RateSymbols(const QString& baseCode, const QStringList& listedCodes) {
  // The base is added by itself because the window's list leaves it out: base EUR with GBP and CHF
  // listed gives USDEUR, USDGBP, USDCHF.
  QStringList symbols{kDollar + baseCode};
  for (const QString& code : listedCodes) symbols << kDollar + code;
  return symbols;
}

QList<QStringList> SymbolBatches(const QStringList& symbols) {
  QList<QStringList> batches;
  // The last batch takes what is left, and no symbols give no batches. kSymbolsPerRequest must
  // stay above 0, or i never advances.
  for (qsizetype i = 0; i < symbols.size(); i += kSymbolsPerRequest)
    batches << symbols.mid(i, kSymbolsPerRequest);
  return batches;
}

QUrl SparkUrl(const QString& host, const QStringList& batch) {
  if (host.trimmed().isEmpty()) return QUrl();
  // join puts the ending only between symbols, so the last one gets its own: USDEUR=X,USDGBP=X.
  // Encoding then makes each = a %3D and each comma a %2C.
  const QString value = batch.join(QStringLiteral("=X,")) + QStringLiteral("=X");
  QUrl url(QStringLiteral("https://") + host.trimmed() + QStringLiteral("/v7/finance/spark"));
  url.setQuery(QStringLiteral("symbols=") + QString::fromLatin1(QUrl::toPercentEncoding(value)),
               QUrl::StrictMode);
  return url;
}

int StoreRates(Data::CWDatabase& db, const QHash<QString, double>& rates) {
  int changed = 0;
  Data::Transaction transaction(db);
  for (auto it = rates.constBegin(); it != rates.constEnd(); ++it) {
    if (!IsUsableRate(it.value())) continue;
    // Where several rows share a code, the one with the lowest ID is updated; a code the table
    // lacks is skipped, not inserted.
    Data::RecordSetPtr rs = db.SQLSelectSafe(
        QStringLiteral("SELECT ID FROM Currencies WHERE Code = ? ORDER BY ID LIMIT 1"), {it.key()});
    if (rs->AfterLastRow()) continue;
    db.SQLExecuteSafe(QStringLiteral("UPDATE Currencies SET Rate = ? WHERE ID = ?"),
                      {it.value(), rs->IdxField(1).IntegerValue()}, Data::CommitFlag::No);
    ++changed;
  }
  transaction.commit();
  return changed;
}

YahooDownloadWindow& YahooDownloadWindow::instance() {
  static YahooDownloadWindow holder;
  return holder;
}

QList<Quote> YahooDownloadWindow::Download(const QStringList& symbols, QWidget* parent,
                                           int* refused) {
  QList<Quote> quotes;
  const QList<QStringList> batches = SymbolBatches(symbols);
  Platform::Http::Options options;
  Platform::Http::trustSetting(options, QStringLiteral("QuoteCertificateAuthorities"),
                               Preferences::QuoteCertificateAuthorities);
  // The limit holds for each request, not for the whole run.
  options.timeoutMs = timeoutMs;
  for (int i = 0; i < batches.size(); ++i) {
    const QStringList& batch = batches[i];
    const Fetched reply =
        FetchWithProgress(SparkUrl(Preferences::QuoteHost, batch), options, parent, i,
                          int(batches.size()), Strings::kDownloadingExchangeRates());
    if (!reply.ok) {
      if (!reply.cancelled) Platform::msgBox(reply.message);
      // Quotes from earlier batches are still returned.
      break;
    }
    const std::optional<QList<Quote>> read = ParseSparkReply(reply.body, batch, refused);
    if (!read) {
      Platform::msgBox(Strings::kQuoteAnswerUnreadable());
      break;
    }
    quotes << *read;
  }
  return quotes;
}

}  // namespace Currencies
