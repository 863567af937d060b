// The exchange-rate download: its symbols and batches, the reading of spark replies that are
// not what was asked for, and the whole Download command of the currency window against a
// local quote server (rates against a dollar and a euro base, an HTML reply, a null price, a
// missing base quote, a batch that fails after one that worked, and a server that never
// answers).
#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>

#include <limits>

#include "EntitiesTestSupport.h"
#include "HttpsTestServer.h"
#include "core/strings/Strings.h"
#include "data/preferences/Preferences.h"
#include "entities/currencies/CurrencyRates.h"
#include "entities/currencies/CurrencyWindow.h"
#include "entities/currencies/RateDownload.h"
#include "ui/controls/CustomListBox.h"
#include "ui/controls/CustomPushButton.h"
#include "ui/controls/SafePopupMenu.h"

namespace {

using namespace Currencies;
using TestSupport::HttpsTestServer;

// The figures of messages in the United States' form, for the test's length.
struct UsLocale {
  // QLocale's default is process-wide, so the destructor must undo it or later tests would format
  // their messages in this form too. It goes back to the system's locale, not to whichever default
  // was set before.
  UsLocale() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
  ~UsLocale() { QLocale::setDefault(QLocale::system()); }
};

// A spark reply: one result per quote; a price of NaN stands for null, of -1 for no member.
QByteArray spark(const QList<std::pair<QString, double>>& quotes) {
  // Builds the nesting the reader walks: spark, result, response, meta. The NaN test has to come
  // before the -1 test, because NaN is unequal to -1 as well and would otherwise be inserted as a
  // price.
  QJsonArray result;
  for (const auto& [code, price] : quotes) {
    QJsonObject meta{{"currency", code}};
    if (std::isnan(price))
      meta.insert("regularMarketPrice", QJsonValue::Null);
    else if (price != -1)
      meta.insert("regularMarketPrice", price);
    // The symbol is built from the same code as the currency, so the two agree here; a reply where
    // they differ has to be written out by hand, as the swapped one below is.
    result.append(QJsonObject{{"symbol", "USD" + code + "=X"},
                              {"response", QJsonArray{QJsonObject{{"meta", meta}}}}});
  }
  return QJsonDocument(QJsonObject{{"spark", QJsonObject{{"result", result}}}}).toJson();
}

// The base goes first even when it is not among the list's codes, since the other prices can be
// crossed only once its own is known. The dollar against itself is asked for like any other code.
TEST(RateDownloadRulesTest, theBaseIsAskedForFirstAndBatchesHoldTwentySymbols) {
  EXPECT_EQ(RateSymbols("EUR", {"USD", "GBP"}), (QStringList{"USDEUR", "USDUSD", "USDGBP"}));
  // The sizes sit around the limit: 20 symbols still fill one batch, 21 leave a batch of one, and
  // 45 make 20, 20 and 5. No empty batch follows a full one.
  for (const auto& [n, sizes] :
       {std::pair{1, QList<int>{1}}, std::pair{20, QList<int>{20}},
        std::pair{21, QList<int>{20, 1}}, std::pair{45, QList<int>{20, 20, 5}}}) {
    QStringList symbols;
    for (int i = 0; i < n; ++i) symbols << QStringLiteral("USD%1").arg(i);
    QList<int> got;
    for (const QStringList& b : SymbolBatches(symbols)) got << int(b.size());
    EXPECT_EQ(got, sizes) << n;
  }
  // The equals sign and the comma are percent-encoded inside the query's value, so each symbol
  // ends in %3DX and %2C separates them. The fixture's routes depend on this exact spelling.
  EXPECT_EQ(
      SparkUrl("quotes.example:8443", {"USDEUR", "USDGBP"}).toEncoded(),
      QByteArray("https://quotes.example:8443/v7/finance/spark?symbols=USDEUR%3DX%2CUSDGBP%3DX"));
  // An empty host gives an invalid address rather than one that points nowhere.
  EXPECT_FALSE(SparkUrl("", {"USDEUR"}).isValid());
}

// Five quotes go in and one comes out. The pound's null is no quote and its later 0 is no usable
// rate, the yen was not in the batch, and "eur" does not match "EUR", so 1 does not replace 0.92.
TEST(RateDownloadRulesTest, aReplyCountsOnlyForUsableQuotesOfCodesItWasAskedFor) {
  const QStringList batch{"USDEUR", "USDGBP"};
  const auto quotes = ParseSparkReply(
      spark({{"EUR", 0.92}, {"GBP", std::nan("")}, {"JPY", 150}, {"eur", 1}, {"GBP", 0}}), batch);
  ASSERT_TRUE(quotes);
  ASSERT_EQ(quotes->size(), 1);
  EXPECT_EQ((*quotes)[0].code, "EUR");
  EXPECT_EQ((*quotes)[0].price, 0.92);
  // A result for one symbol cannot set another currency.
  const QByteArray swapped = R"({"spark":{"result":[{"symbol":"USDEUR=X","response":[
      {"meta":{"currency":"GBP","regularMarketPrice":0.5}}]}]}})";
  // The pound is in the batch and 0.5 is a usable price, so what drops this result is its symbol,
  // which names the euro. The batch still counts as answered: the list is empty but present.
  EXPECT_TRUE(ParseSparkReply(swapped, batch)->isEmpty());
  // Not the spark JSON: no quotes, a failed batch.
  EXPECT_FALSE(ParseSparkReply("<html>Service unavailable</html>", batch));
  // A null inside the result list, or in place of a response, makes the whole batch unreadable. A
  // null in place of the list itself, as below, counts as an answer with no quotes. The caller
  // stops on the first and carries on after the second.
  EXPECT_FALSE(ParseSparkReply(R"({"spark":{"result":[{"response":null}]}})", batch));
  EXPECT_FALSE(ParseSparkReply(R"({"spark":{"result":[null]}})", batch));
  // No spark or result: nothing for this batch, and the download goes on.
  EXPECT_TRUE(ParseSparkReply(R"({"spark":{"result":null}})", batch)->isEmpty());
  EXPECT_TRUE(ParseSparkReply(R"({"finance":{}})", batch)->isEmpty());
}

// Both ends of the range are allowed, 1e-9 and 1e9, and the values just past them are not. The
// extremes matter because rates are also inverted and multiplied: 1e-320, for example, has an
// inverse too large for a double.
TEST(RateDownloadRulesTest, ratesOutsideTheConvertibleRangeAreRefusedAndCounted) {
  const UsLocale us;
  const struct {
    double rate;
    bool usable;
  } rates[] = {{1e-9, true}, {1e9, true},     {0.92, true},  {9.9e-10, false}, {1.01e9, false},
               {1e-300, false}, {1e-320, false}, {1e308, false}, {0, false},       {-1, false},
               {std::numeric_limits<double>::infinity(), false}, {std::nan(""), false}};
  for (const auto& r : rates) EXPECT_EQ(IsUsableRate(r.rate), r.usable) << r.rate;
  // The typed rate passes through the same range as a downloaded one, so the smallest allowed rate
  // is accepted as text and reads back as exactly 1e-9.
  EXPECT_FALSE(ParseRate("1e-320"));
  EXPECT_EQ(ParseRate("0.000000001"), 1e-9);
  // The reply's reader: a text, negative, tiny and huge price are refused; null and missing
  // prices are no quotes at all.
  const QStringList batch{"USDEUR", "USDGBP", "USDJPY", "USDCHF", "USDCAD", "USDAUD"};
  // These results carry no symbol, and the Australian dollar is read all the same: a result is
  // dropped for a symbol that contradicts its currency, not for lacking one.
  const QByteArray body = R"({"spark":{"result":[
      {"response":[{"meta":{"currency":"EUR","regularMarketPrice":"0.92"}}]},
      {"response":[{"meta":{"currency":"GBP","regularMarketPrice":-0.79}}]},
      {"response":[{"meta":{"currency":"JPY","regularMarketPrice":1e-300}}]},
      {"response":[{"meta":{"currency":"CHF","regularMarketPrice":1e308}}]},
      {"response":[{"meta":{"currency":"CAD","regularMarketPrice":null}}]},
      {"response":[{"meta":{"currency":"AUD","regularMarketPrice":1.5}}]}]}})";
  int refused = 0;
  // The count covers prices that were given but cannot be used: the text "0.92", -0.79, 1e-300 and
  // 1e308 make 4. The null for the Canadian dollar is not among them, so a user is not told of a
  // refusal where no price was offered.
  const auto quotes = ParseSparkReply(body, batch, &refused);
  ASSERT_TRUE(quotes);
  ASSERT_EQ(quotes->size(), 1);
  EXPECT_EQ((*quotes)[0].code, "AUD");
  EXPECT_EQ(refused, 4);
  // A cross rate beyond the range is refused too: 1e5 / 1e-5 is 1e10.
  refused = 0;
  // Prices that are usable by themselves can still give a rate that is not, so the range is
  // checked again after crossing. The yen shows the normal path: 1e-4 / 1e-5 is 10.
  const auto crossed = RatesAgainstBase("EUR", {{"EUR", 1e-5}, {"GBP", 1e5}, {"JPY", 1e-4}},
                                        &refused);
  ASSERT_TRUE(crossed);
  EXPECT_FALSE(crossed->contains("GBP"));
  EXPECT_DOUBLE_EQ(crossed->value("JPY"), 10.0);
  EXPECT_EQ(refused, 1);
}

// Prices are per dollar, so a rate against another base is the price times one over the base's
// price. With the euro at 0.8 that factor is 1.25: the pound becomes 0.7 * 1.25 = 0.875 and the
// dollar 1.25.
TEST(RateDownloadRulesTest, ratesAreCrossedThroughTheBasePriceOrNotWrittenAtAll) {
  const QList<Quote> quotes{{"EUR", 0.8}, {"GBP", 0.72}, {"USD", 1}, {"GBP", 0.7}};
  const auto euro = RatesAgainstBase("EUR", quotes);
  ASSERT_TRUE(euro);
  EXPECT_DOUBLE_EQ(euro->value("GBP"), 0.7 * (1 / 0.8));  // the later quote wins
  EXPECT_DOUBLE_EQ(euro->value("USD"), 1 / 0.8);
  const auto dollar = RatesAgainstBase("USD", quotes);
  EXPECT_EQ(dollar->value("EUR"), 0.8);
  // The yen has no quote in the list, so there is no factor to cross with and the result is
  // absent, not an empty set of rates.
  EXPECT_FALSE(RatesAgainstBase("JPY", quotes));
}

// Runs the real window against a local server. The quote host, the certificate authorities and the
// download window's timeout are process-wide, so SetUp sets them again for each test instead of
// relying on what the test before left.
class RateDownloadTest : public EntitiesTest::EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    // The server is running before its host is copied into the preferences, and a failed start
    // ends the set-up there instead of letting the tests ask an address nobody serves.
    ASSERT_TRUE(server.start());
    Preferences::QuoteHost = server.host();
    Preferences::QuoteCertificateAuthorities = TestSupport::TestPki::instance()->caCertificatePath;
    YahooDownloadWindow::instance().timeoutMs = 30000;
    // Four currencies with the base in front are at most five symbols, well under the 20 of a
    // batch, so a test that adds no currencies needs one route for its whole download.
    db->SQLExecuteSafe(
        QStringLiteral("DELETE FROM Currencies WHERE Code NOT IN ('USD', 'EUR', 'GBP', 'JPY')"),
        Data::CommitFlag::No);
  }
  // The timeout belongs to a single shared instance and would outlive the test that shortened it.
  void TearDown() override {
    YahooDownloadWindow::instance().timeoutMs = 30000;
    EditorTest::TearDown();
  }
  // Reads the stored rate from the database, so it shows what the download wrote and not what the
  // window displays.
  double rate(const char* code) {
    return value(QStringLiteral("SELECT Rate FROM Currencies WHERE Code = ?"),
                 {QString::fromLatin1(code)})
        .toDouble();
  }
  // The server matches on path and query, so scheme and host are stripped from the address. Some
  // host has to be given all the same, because without one the address is invalid.
  static QString target(const QStringList& batch) {
    return QString::fromLatin1(
        SparkUrl("h", batch).toEncoded(QUrl::RemoveScheme | QUrl::RemoveAuthority));
  }
  // The window's symbols in its list order: the base, then the list's codes.
  static QStringList symbolsOf(CurrencyWindow& w) {
    // The chooser's text ends in the code in brackets: from "Euro (EUR)" the last four characters
    // are "EUR)" and their first three "EUR". Call this after choosing the base, since the base
    // heads the symbols and so changes the route.
    QStringList codes;
    for (int r = 0; r < w.CurrencyList->RowCount(); ++r) codes << w.CurrencyList->Cell(r, 1);
    return RateSymbols(w.BaseCurrencyPopup->currentText().right(4).left(3), codes);
  }
  QStringList shownMessages() const {
    QStringList out;
    for (const auto& m : prompts->messages()) out << m.text;
    return out;
  }
  HttpsTestServer server;
};

// The click returns when the download has ended, so the checks can follow it directly. With the
// dollar as base the prices are stored as they came, without crossing, which is why exact
// comparison is right here.
TEST_F(RateDownloadTest, aDollarBaseTakesThePricesAndTheListShowsThem) {
  CurrencyWindow w;
  w.show();
  server.route(target(symbolsOf(w)),
               spark({{"USD", 1}, {"GBP", 0.79}, {"EUR", 0.92}, {"JPY", 151.5}}));
  w.DownloadRatesButton->click();
  EXPECT_TRUE(shownMessages().isEmpty()) << shownMessages().join('\n').toStdString();
  EXPECT_EQ(server.requests.size(), 1);
  EXPECT_EQ(rate("EUR"), 0.92);
  EXPECT_EQ(rate("JPY"), 151.5);
  EXPECT_EQ(rate("USD"), 1.0);
  EXPECT_EQ(w.CurrencyList->Cell(1, 2), QStringLiteral("0.92"));  // Euro, sorted by name
}

// The euro at 0.8 gives a factor of 1.25: the pound is stored as 0.72 * 1.25 = 0.9 and the dollar
// as 1.25. The base's own rate is 1 and not its price of 0.8.
TEST_F(RateDownloadTest, aEuroBaseCrossesEveryRateAndKeepsItsOwnAtOne) {
  CurrencyWindow w;
  w.show();
  w.BaseCurrencyPopup->setCurrentIndex(w.BaseCurrencyPopup->findText("Euro (EUR)"));
  // A null price and a missing one are passed over: that currency keeps its rate.
  server.route(target(symbolsOf(w)),
               spark({{"EUR", 0.8}, {"GBP", 0.72}, {"JPY", std::nan("")}, {"USD", 1}}));
  // Taken before the click, because the claim is that the yen's rate does not change, whatever the
  // fixture's data gives it.
  const double yen = rate("JPY");
  w.DownloadRatesButton->click();
  EXPECT_TRUE(shownMessages().isEmpty());
  EXPECT_DOUBLE_EQ(rate("GBP"), 0.72 * (1 / 0.8));
  EXPECT_DOUBLE_EQ(rate("USD"), 1 / 0.8);
  EXPECT_EQ(rate("EUR"), 1.0);
  EXPECT_EQ(rate("JPY"), yen);
}

// A refused price costs its own currency alone: the yen from the same reply is still written. The
// locale is set first because the message prints the range's limits with grouped digits.
TEST_F(RateDownloadTest, refusedRatesAreLeftAsTheyWereAndTheMessageCountsThem) {
  const UsLocale us;
  CurrencyWindow w;
  w.show();
  server.route(target(symbolsOf(w)),
               spark({{"USD", 1}, {"GBP", 1e-300}, {"EUR", 1e308}, {"JPY", 151.5}}));
  const double pound = rate("GBP"), euro = rate("EUR");
  w.DownloadRatesButton->click();
  EXPECT_EQ(shownMessages(),
            QStringList{QStringLiteral("2 downloaded rates were refused and the rate left as "
                                       "it was. The rate must be a number from 0.000000001 to "
                                       "1,000,000,000.")});
  EXPECT_EQ(rate("GBP"), pound);
  EXPECT_EQ(rate("EUR"), euro);
  EXPECT_EQ(rate("JPY"), 151.5);
}

// The euro's result is there but has no price. Although the pound came with a good one, storing
// 0.72 would leave a rate per dollar in a list whose base is the euro, so the run ends with a
// message and no rate changes.
TEST_F(RateDownloadTest, withoutAUsableBaseQuoteNothingIsWritten) {
  CurrencyWindow w;
  w.show();
  w.BaseCurrencyPopup->setCurrentIndex(w.BaseCurrencyPopup->findText("Euro (EUR)"));
  server.route(target(symbolsOf(w)), spark({{"EUR", -1}, {"GBP", 0.72}, {"USD", 1}}));
  const double pound = rate("GBP");
  w.DownloadRatesButton->click();
  EXPECT_EQ(shownMessages(), QStringList{Strings::kNoQuoteForTheBaseCurrency().arg("EUR")});
  EXPECT_EQ(rate("GBP"), pound);
}

TEST_F(RateDownloadTest, aBatchThatFailsKeepsTheEarlierBatchesAndStopsTheRest) {
  // 41 more currencies: three batches; the second answers with an HTML page.
  for (int i = 0; i < 41; ++i)
    insert(QStringLiteral("INSERT INTO Currencies (Name, Code, Rate, BaseCurrency, Decimals) "
                          "VALUES (?, ?, 1, 0, 2)"),
           {QStringLiteral("Test %1%2").arg(QChar('A' + i / 26)).arg(QChar('A' + i % 26)),
            QStringLiteral("X%1%2").arg(QChar('A' + i / 26)).arg(QChar('A' + i % 26))});
  CurrencyWindow w;
  w.show();
  const QList<QStringList> batches = SymbolBatches(symbolsOf(w));
  ASSERT_EQ(batches.size(), 3);
  QList<std::pair<QString, double>> first;
  // Takes "USD" off the front of each symbol, so "USDGBP" answers for GBP. Each currency of the
  // first batch gets 2.5, a value that differs from the 1 the added currencies start with.
  for (const QString& s : batches[0]) first.append({s.mid(3), 2.5});
  server.route(target(batches[0]), spark(first));
  server.route(target(batches[1]), "<html><body>Try again later</body></html>");
  server.route(target(batches[2]), spark({}));
  w.DownloadRatesButton->click();
  EXPECT_EQ(shownMessages(), QStringList{Strings::kQuoteAnswerUnreadable()});
  // The third batch has a route that would answer, so two requests prove that the run stopped at
  // the failure rather than skipping over it.
  EXPECT_EQ(server.requests.size(), 2);
  // The dollar itself was quoted at 2.5 too, yet the pound is 2.5 and not 1: a dollar base is not
  // divided by its own quote.
  EXPECT_EQ(rate("GBP"), 2.5);  // in the first batch
  // The first currency of the failed batch keeps the 1 it was inserted with. The temporary byte
  // array lives until the end of the full expression, so passing its data on is valid.
  EXPECT_EQ(rate(batches[1][0].mid(3).toLatin1().constData()), 1.0);
  // A status that is not 2xx fails the same way.
  server.route(target(batches[1]), "<html>oops</html>", 503);
  w.DownloadRatesButton->click();
  // Messages add up over the test, so the second run's is at index 1. It names the status, unlike
  // the unreadable page that came with a success.
  ASSERT_EQ(shownMessages().size(), 2);
  EXPECT_TRUE(shownMessages()[1].contains("503")) << shownMessages()[1].toStdString();
}

// The server takes the request and stays silent, so the deadline is what ends the wait. It is cut
// to 500 ms before the click, or the test would sit for the fixture's 30 seconds.
TEST_F(RateDownloadTest, aServerThatNeverAnswersEndsAtTheDeadlineWithAMessage) {
  CurrencyWindow w;
  w.show();
  HttpsTestServer::Reply silent;
  silent.hang = true;
  server.route(target(symbolsOf(w)), silent);
  YahooDownloadWindow::instance().timeoutMs = 500;
  const double euro = rate("EUR");
  w.DownloadRatesButton->click();
  EXPECT_EQ(shownMessages(), QStringList{QStringLiteral("The request timed out.")});
  EXPECT_EQ(rate("EUR"), euro);
}

TEST_F(RateDownloadTest, cancellingTheProgressEndsTheRunQuietly) {
  CurrencyWindow w;
  w.show();
  HttpsTestServer::Reply silent;
  silent.hang = true;
  server.route(target(symbolsOf(w)), silent);
  // The user presses Cancel once the progress window shows.
  QTimer watcher;
  // The click on Download blocks this function until the run ends, so Cancel has to be pressed
  // from a timer that fires inside the download's own event loop.
  bool cancelled = false;
  QObject::connect(&watcher, &QTimer::timeout, [&] {
    // Waits until the progress window is visible and a request has arrived, so that the cancel
    // hits a transfer in flight and not one still to start.
    for (auto* p : QApplication::topLevelWidgets())
      if (auto* progress = qobject_cast<QProgressDialog*>(p);
          progress && progress->isVisible() && !server.requests.isEmpty() && !cancelled) {
        // Set before the click, so that a tick arriving while the click is being handled cannot
        // press the button a second time.
        cancelled = true;
        if (auto* button = progress->findChild<QPushButton*>()) button->click();
      }
  });
  watcher.start(10);
  const double euro = rate("EUR");
  w.DownloadRatesButton->click();
  EXPECT_TRUE(cancelled);
  // The timeout is still 30 seconds here, so a cancel that did nothing would end in the time-out
  // message and fail this check.
  EXPECT_TRUE(shownMessages().isEmpty());
  EXPECT_EQ(rate("EUR"), euro);
}

TEST_F(RateDownloadTest, withoutAQuoteHostNothingIsAsked) {
  // Cleared after SetUp has filled it; the next test's SetUp puts a host back. The window has to
  // notice the empty host itself and say so before any request is made.
  Preferences::QuoteHost.clear();
  CurrencyWindow w;
  w.show();
  w.DownloadRatesButton->click();
  ASSERT_EQ(shownMessages().size(), 1);
  EXPECT_TRUE(shownMessages()[0].startsWith("The quote server is not set."));
  EXPECT_TRUE(server.requests.isEmpty());
}

}  // namespace
