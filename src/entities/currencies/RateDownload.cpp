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
#include "platform/http/Http.h"
#include "platform/prompts/Prompts.h"

namespace Currencies {

namespace {

const QString kDollar = QStringLiteral("USD");

bool isCode(const QString& code) {
  static const QRegularExpression three(QStringLiteral("^[A-Z]{3}$"));
  return three.match(code).hasMatch();
}

// The code a symbol asks for: "USDEUR" asks for EUR.
QString codeOfSymbol(const QString& symbol) { return symbol.mid(kDollar.size()); }

// A member that must be an object or array when it is there at all.
enum class Shape { Missing, Null, Wrong, Fine };
Shape shapeOf(const QJsonValue& v, bool wantArray) {
  if (v.isUndefined()) return Shape::Missing;
  if (v.isNull()) return Shape::Null;
  return (wantArray ? v.isArray() : v.isObject()) ? Shape::Fine : Shape::Wrong;
}

}  // namespace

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
  if (!done) loop.exec();
  deadline.stop();
  progress.hide();
  return out;
}

QStringList RateSymbols(const QString& baseCode, const QStringList& listedCodes) {
  QStringList symbols{kDollar + baseCode};
  for (const QString& code : listedCodes) symbols << kDollar + code;
  return symbols;
}

QList<QStringList> SymbolBatches(const QStringList& symbols) {
  QList<QStringList> batches;
  for (qsizetype i = 0; i < symbols.size(); i += kSymbolsPerRequest)
    batches << symbols.mid(i, kSymbolsPerRequest);
  return batches;
}

QUrl SparkUrl(const QString& host, const QStringList& batch) {
  if (host.trimmed().isEmpty()) return QUrl();
  const QString value = batch.join(QStringLiteral("=X,")) + QStringLiteral("=X");
  QUrl url(QStringLiteral("https://") + host.trimmed() + QStringLiteral("/v7/finance/spark"));
  url.setQuery(QStringLiteral("symbols=") + QString::fromLatin1(QUrl::toPercentEncoding(value)),
               QUrl::StrictMode);
  return url;
}

std::optional<QList<Quote>> ParseSparkReply(const QByteArray& body, const QStringList& batch) {
  QJsonParseError error;
  const QJsonDocument doc = QJsonDocument::fromJson(body, &error);
  if (error.error != QJsonParseError::NoError || !doc.isObject()) return std::nullopt;
  QList<Quote> quotes;
  const QJsonValue spark = doc.object().value(QStringLiteral("spark"));
  switch (shapeOf(spark, false)) {
    case Shape::Missing:
    case Shape::Null:
      return quotes;
    case Shape::Wrong:
      return std::nullopt;
    case Shape::Fine:
      break;
  }
  const QJsonValue result = spark.toObject().value(QStringLiteral("result"));
  switch (shapeOf(result, true)) {
    case Shape::Missing:
    case Shape::Null:
      return quotes;
    case Shape::Wrong:
      return std::nullopt;
    case Shape::Fine:
      break;
  }
  QStringList asked;
  for (const QString& symbol : batch) asked << codeOfSymbol(symbol);
  for (const QJsonValue element : result.toArray()) {
    if (!element.isObject()) return std::nullopt;
    const QJsonObject entry = element.toObject();
    // A result that names its symbol answers for that symbol's code only.
    QString symbolCode;
    const QJsonValue symbol = entry.value(QStringLiteral("symbol"));
    if (symbol.isString()) {
      QString s = symbol.toString();
      if (s.endsWith(QLatin1String("=X"))) s.chop(2);
      symbolCode = codeOfSymbol(s);
    }
    const QJsonValue response = entry.value(QStringLiteral("response"));
    if (shapeOf(response, true) != Shape::Fine) return std::nullopt;
    for (const QJsonValue r : response.toArray()) {
      if (!r.isObject()) return std::nullopt;
      const QJsonValue meta = r.toObject().value(QStringLiteral("meta"));
      if (!meta.isObject()) continue;  // null or missing: passed over
      const QJsonValue currency = meta.toObject().value(QStringLiteral("currency"));
      const QJsonValue price = meta.toObject().value(QStringLiteral("regularMarketPrice"));
      if (!currency.isString() || !price.isDouble()) continue;
      const QString code = currency.toString();
      const double value = price.toDouble();
      if (!isCode(code) || !asked.contains(code)) continue;
      if (!symbolCode.isEmpty() && symbolCode != code) continue;
      if (!std::isfinite(value) || !(value > 0.0)) continue;
      quotes.append({code, value});
    }
  }
  return quotes;
}

std::optional<QHash<QString, double>> RatesAgainstBase(const QString& baseCode,
                                                       const QList<Quote>& quotes) {
  QHash<QString, double> rates;
  if (baseCode == kDollar) {
    for (const Quote& q : quotes) rates.insert(q.code, q.price);
    return rates;
  }
  std::optional<double> basePrice;
  for (const Quote& q : quotes)
    if (q.code == baseCode) {
      basePrice = q.price;
      break;
    }
  if (!basePrice || !std::isfinite(*basePrice) || !(*basePrice > 0.0)) return std::nullopt;
  const double reciprocal = 1.0 / *basePrice;
  for (const Quote& q : quotes) {
    const double rate = q.price * reciprocal;
    if (std::isfinite(rate) && rate > 0.0) rates.insert(q.code, rate);
  }
  return rates;
}

int StoreRates(Data::CWDatabase& db, const QHash<QString, double>& rates) {
  int changed = 0;
  Data::Transaction transaction(db);
  for (auto it = rates.constBegin(); it != rates.constEnd(); ++it) {
    Data::RecordSetPtr rs = db.SQLSelectSafe(
        QStringLiteral("SELECT ID FROM Currencies WHERE Code = ? ORDER BY ID LIMIT 1"), {it.key()});
    if (rs->AfterLastRow()) continue;
    db.SQLExecuteSafe(QStringLiteral("UPDATE Currencies SET Rate = ? WHERE ID = ?"),
                      {it.value(), rs->IdxField(1).IntegerValue()}, false);
    ++changed;
  }
  transaction.commit();
  return changed;
}

YahooDownloadWindow& YahooDownloadWindow::instance() {
  static YahooDownloadWindow holder;
  return holder;
}

QList<Quote> YahooDownloadWindow::Download(const QStringList& symbols, QWidget* parent) {
  QList<Quote> quotes;
  const QList<QStringList> batches = SymbolBatches(symbols);
  Platform::Http::Options options;
  options.extraCaCertificates =
      Platform::Http::certificatesFromFile(Preferences::QuoteCertificateAuthorities);
  options.timeoutMs = timeoutMs;
  for (int i = 0; i < batches.size(); ++i) {
    const QStringList& batch = batches[i];
    const Fetched reply =
        FetchWithProgress(SparkUrl(Preferences::QuoteHost, batch), options, parent, i,
                          int(batches.size()), Strings::kDownloadingExchangeRates());
    if (!reply.ok) {
      if (!reply.cancelled) Platform::msgBox(reply.message);
      break;
    }
    const std::optional<QList<Quote>> read = ParseSparkReply(reply.body, batch);
    if (!read) {
      Platform::msgBox(Strings::kQuoteAnswerUnreadable());
      break;
    }
    quotes << *read;
  }
  return quotes;
}

}  // namespace Currencies
