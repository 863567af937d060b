// The securities manager on a real data file: the account chooser, the holdings list and its
// totals row under sorting, deletion all or nothing, the stock split, adding and editing
// through the security editor, the CSV export, the price download against a local quote
// server (good, partial, HTML, empty and silent replies), and both windows looked at in light
// and dark.
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QTest>
#include <QTextEdit>

#include "EntitiesTestSupport.h"
#include "HttpsTestServer.h"
#include "core/strings/Strings.h"
#include "data/preferences/Preferences.h"
#include "entities/investments/InvestmentManagerWindow.h"
#include "entities/investments/InvestmentWindow.h"
#include "entities/investments/Prices.h"
#include "entities/investments/StockSplitWindow.h"
#include "platform/services/Clock.h"
#include "ui/AmountFormat.h"
#include "ui/FieldRoom.h"
#include "ui/WindowOpening.h"
#include "ui/controls/CustomDateControl.h"
#include "ui/controls/CustomListBox.h"
#include "ui/controls/CustomPushButton.h"
#include "ui/controls/Labels.h"
#include "ui/controls/SafePopupMenu.h"

namespace {

using TestSupport::HttpsTestServer;

// The figures of messages in the United States' form, for the test's length.
struct UsLocale {
  // Changes Qt's process-wide default, so what is parsed or formatted with the default locale
  // follows it too. A test holds the object as a local for as long as it needs figures such as
  // 922,337,203,685,477.
  UsLocale() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
  // Goes to the system's locale, not to one remembered by the constructor. As a destructor it also
  // runs when an ASSERT leaves the test early.
  ~UsLocale() { QLocale::setDefault(QLocale::system()); }
};

// Builds a reply in the shape the download reads: spark, then result, with one entry per quote
// holding a response array whose single item has the symbol and price under meta. {"ACME", 11}
// becomes {"response":[{"meta":{"symbol":"ACME","regularMarketPrice":11}}]}.
QByteArray spark(const QList<std::pair<QString, double>>& quotes) {
  QJsonArray result;
  for (const auto& [symbol, price] : quotes)
    result.append(QJsonObject{
        {"response",
         QJsonArray{QJsonObject{
             {"meta", QJsonObject{{"symbol", symbol}, {"regularMarketPrice", price}}}}}}});
  return QJsonDocument(QJsonObject{{"spark", QJsonObject{{"result", result}}}}).toJson();
}

// The tests write securities and trades straight into the data file, drive the real windows by
// their controls, then read both the list and the tables back. Answers to questions are queued in
// prompts before the click that asks them, because the click does not return until the question is
// answered.
class InvestmentManagerTest : public EntitiesTest::EditorTest {
 protected:
  // The base class comes first, since the accounts and the category are rows in the data file it
  // prepares. Brokerage and IRA are the two the chooser is expected to list; Old broker, with its
  // trailing 1, and Checking, with another type, are there to be left out.
  void SetUp() override {
    EditorTest::SetUp();
    brokerage = account("Brokerage", 6);
    ira = account("IRA", 6);
    closed = account("Old broker", 6, {}, {}, 1);
    checking = account("Checking", 0);
    fees = category("Fees");
  }
  // Inserts by SQL, past the editor's own checks, so a test can store a symbol such as " acme " or
  // "=ACM" as it stands. The default date is relied on: a later price on a new date has to leave
  // "2024-03-01=..." in the history. Returns the ID of the new row.
  qint64 security(const QString& name, const QString& symbol, double price,
                  const QString& date = QStringLiteral("2024-03-01")) {
    return insert(QStringLiteral("INSERT INTO Investments (Name, Symbol, CurrencyID, Price, "
                                 "PriceDate, PriceHistory, DivideBy100) VALUES (?,?,?,?,?,'',0)"),
                  {name, symbol, QString::number(currencyId("USD")), price, date});
  }
  // Writes one investment transaction. An amount of 0 goes in as NULL, not as 0, so a row has an
  // empty Withdrawal or Deposit where no money moved on that side; quantity and price are stored
  // as given, 0 included. The category may also be an account's ID, which makes the row a
  // transfer.
  qint64 trade(qint64 accountId, qint64 securityId, int action, double quantity, double price,
               double withdrawal, double deposit, const QVariant& categoryId = {}) {
    return insert(QStringLiteral("INSERT INTO Transactions (AccountID, TransactionDate, "
                                 "InvestmentTransaction, InvestmentID, InvestmentAction, "
                                 "InvestmentQuantity, InvestmentPrice, Withdrawal, Deposit, "
                                 "CategoryID) VALUES (?, '2024-02-01', 1, ?, ?, ?, ?, ?, ?, ?)"),
                  {accountId, securityId, action, quantity, price,
                   withdrawal ? QVariant(withdrawal) : QVariant(),
                   deposit ? QVariant(deposit) : QVariant(), categoryId});
  }
  // Reads the eight columns from Symbol to % Gain. The totals row can be read the same way; its
  // first four cells are empty.
  static QStringList row(const CustomListBox& list, int r) {
    QStringList cells;
    for (int c = 0; c < 8; ++c) cells << list.Cell(r, c);
    return cells;
  }
  // Covers every row, the totals row included, so an expected list of names ends with an empty
  // string.
  static QStringList column(const CustomListBox& list, int c) {
    QStringList cells;
    for (int r = 0; r < list.RowCount(); ++r) cells << list.Cell(r, c);
    return cells;
  }
  // The texts pile up over a test until prompts->asked is cleared. A test that expects an exact
  // list therefore also proves that no other message was shown.
  QStringList shownMessages() const {
    QStringList out;
    for (const auto& m : prompts->messages()) out << m.text;
    return out;
  }
  // The pictures are for a person to look at; nothing compares them with a stored image.
  void shoot(QWidget& w, const QString& name) {
    QDir().mkpath(QStringLiteral("/tmp/i32-shots"));
    w.grab().save(QStringLiteral("/tmp/i32-shots/%1.png").arg(name));
  }
  qint64 brokerage = 0, ira = 0, closed = 0, checking = 0, fees = 0;
};

// Follows two securities through both accounts, so that quantities, costs and totals have to be
// added up across accounts and then narrowed down to one. Cedar has no trades and should show up
// in the entire list alone.
TEST_F(InvestmentManagerTest, theChooserListsOpenInvestmentAccountsAndTheListItsHoldings) {
  const qint64 acme = security("Acme", "ACME", 12.5);
  const qint64 bolt = security("bolt works", "BOLT", 2);
  security("Cedar", "CDR", 1);
  trade(brokerage, acme, 0, 10, 10, 100, 0);
  // The two shares count, which makes 12 in all, but the Withdrawal of 20 does not: the Deposit
  // side is empty here, so Acme's cost basis stays at the 100 paid in Brokerage.
  trade(ira, acme, 0, 2, 10, 20, 0, checking);  // a transfer: the cost is on the Deposit side
  trade(ira, bolt, 0, 5, 4, 20, 0);
  trade(ira, bolt, 2, 0, 0, 0, 3);  // a dividend changes nothing
  InvestmentManagerWindow w;
  w.show();
  QStringList accounts;
  for (int r = 0; r < w.AccountPopup->count(); ++r) accounts << w.AccountPopup->itemText(r);
  EXPECT_EQ(accounts, (QStringList{"<All>", "Brokerage", "IRA"}));
  // No register shows an account that is listed: all accounts.
  EXPECT_EQ(w.AccountPopup->currentIndex(), 0);
  EXPECT_EQ(w.ShowPopup->currentText(), Strings::kInPortfolio());
  const CustomListBox& list = *w.InvestmentList;
  ASSERT_EQ(list.RowCount(), 3);
  EXPECT_EQ(list.Heading(7), "% Gain");
  // 10 + 2 shares at 12.50 are worth 150; less the cost of 100 the gain is 50, which is 50 % of
  // the cost.
  EXPECT_EQ(row(list, 0), (QStringList{"ACME", "Acme", "12.5000", "12.0000", "150.0000", "100.0000",
                                       "50.0000", "50.0000"}));
  // 5 shares at 2 are worth 10 against a cost of 20, a loss of 10 or 50 %. The dividend of 3
  // enters neither the cost nor the gain.
  EXPECT_EQ(row(list, 1), (QStringList{"BOLT", "bolt works", "2.0000", "5.0000", "10.0000",
                                       "20.0000", "-10.0000", "-50.0000"}));
  // The percentage comes from the summed columns, 40 / 120 = 33.3333. An average of the rows' 50
  // and -50 would give 0.
  EXPECT_EQ(row(list, 2),
            (QStringList{"", "", "", "", "160.0000", "120.0000", "40.0000", "33.3333"}));
  EXPECT_EQ(w.TotalsRow(), 2);

  // One account: only its rows count; the entire list adds the security without any.
  w.AccountPopup->setCurrentIndex(1);
  // Entry 1 is Brokerage. Bolt is held in the IRA alone and drops out, and Acme loses the two
  // shares held there.
  EXPECT_EQ(column(list, 1), (QStringList{"Acme", ""}));
  EXPECT_EQ(list.Cell(0, 3), "10.0000");
  w.ShowPopup->setCurrentIndex(1);
  // The names are in order without regard to case: "bolt works" stands between Acme and Cedar,
  // where a plain character comparison would put it last.
  EXPECT_EQ(column(list, 1), (QStringList{"Acme", "bolt works", "Cedar", ""}));
  // Cedar has a cost of 0, so there is nothing to divide by, and the percentage is shown as 0.
  EXPECT_EQ(row(list, 2)[7], "0.0000");
  // ButtonResult tells the caller whether the data changed: 1 while nothing was written, 0 once
  // something was. Other tests here rely on the same meaning.
  EXPECT_EQ(w.ButtonResult, 1);  // nothing changed
}

// The names are far wider than their column and the amounts have four digits before the point.
// Both are needed for the test to say anything, since short text would fit in any layout.
TEST_F(InvestmentManagerTest, longNamesGiveWaySoTheGainColumnsStayInViewAtTheDesignSize) {
  const qint64 a = security("Total Market Index Fund of the Very Long Name Company", "TMIX", 42.06);
  const qint64 b = security("Contoso Pharmaceutical Holdings International", "CTSP", 69.56);
  trade(brokerage, a, 0, 38, 30, 1131.15, 0);
  trade(brokerage, b, 0, 58, 70.86, 4109.99, 0);
  InvestmentManagerWindow w;
  w.show();
  // Lets the pending layout and resize events run, so that the widths measured below are the final
  // ones.
  QCoreApplication::processEvents();
  const CustomListBox& list = *w.InvestmentList;
  int used = 0;
  for (int c = 0; c < list.header()->count(); ++c) used += list.header()->sectionSize(c);
  // If the sections together are no wider than the viewport, no column has been pushed out of
  // sight to the right.
  EXPECT_LE(used, list.viewport()->width());
  // Columns 6 and 7 are Gain and % Gain. Being in view is not enough: each cell's text, that of
  // the totals row included, must fit the column's width.
  for (int c : {6, 7})
    for (int r = 0; r < list.RowCount(); ++r)
      EXPECT_GE(list.ColumnWidthActual(c), list.fontMetrics().horizontalAdvance(list.Cell(r, c)))
          << c << " " << r;
}

// The column headings in the rows' own size at each text size (12, 14 and 16 points); that they
// stay whole is seen on real screens, under the window manager.
TEST_F(InvestmentManagerTest, theHeadingsTakeTheRowsTextSize) {
  trade(brokerage, security("Acme", "ACME", 12.5), 0, 10, 10, 100, 0);
  for (const auto& [textSize, points] : {std::pair{0, 12}, {1, 14}, {2, 16}}) {
    SCOPED_TRACE("text size " + std::to_string(textSize));
    // The size is set before the window is built, and each pass builds a new window, so the test
    // does not depend on an open window following the preference.
    Preferences::TextSize = textSize;
    InvestmentManagerWindow w;
    w.show();
    QCoreApplication::processEvents();
    const CustomListBox& list = *w.InvestmentList;
    EXPECT_EQ(list.CustomTextSize, points);
    EXPECT_EQ(list.header()->font().pointSize(), points);
  }
  // Preferences outlive the test, so the normal size is put back for the tests after it. The
  // checks in the loop are EXPECTs, which do not return, so this line is reached when one of them
  // fails.
  Preferences::TextSize = 0;
}

// The window's own captions and choosers take the forms' size at Large and Larger (14 points;
// the style's at the normal size), each caption whole, and at the larger sizes each account
// name whole and each as tall as its line, the choosers still beside their captions.
TEST_F(InvestmentManagerTest, theCaptionsAndChoosersTakeTheFormsTextSizeWhole) {
  // A name much longer than Brokerage or IRA, so that the chooser has to grow before it can show
  // it whole.
  const qint64 longName = account("Brokerage with a long name 5555", 6);
  trade(longName, security("Acme", "ACME", 12.5), 0, 10, 10, 100, 0);
  // Taken from the application's font and not written as a number, because the normal size depends
  // on the style the tests run under.
  const int normal = QApplication::font().pointSize();
  for (const auto& [textSize, points] : {std::pair{0, normal}, {1, 14}, {2, 14}}) {
    SCOPED_TRACE("text size " + std::to_string(textSize));
    Preferences::TextSize = textSize;
    InvestmentManagerWindow w;
    w.show();
    QCoreApplication::processEvents();
    // The first pair spells out its type. The element type of the list is deduced from it, and the
    // other entries, which are bare braces, are converted to it.
    for (const auto& [name, c] : {std::pair<const char*, QWidget*>{"Account", w.ColonLabel1},
                                  {"Show investments", w.Label1},
                                  {"account chooser", w.AccountPopup},
                                  {"show chooser", w.ShowPopup}}) {
      SCOPED_TRACE(name);
      EXPECT_EQ(c->font().pointSize(), points);
      // At the normal size the design's heights stand.
      if (textSize > 0) EXPECT_GE(c->height(), UI::LineHeightOf(*c));
      // A caption needs the width of its text at every size. A chooser has more to show than one
      // text and is measured by its own function, and at the normal size its width is left to the
      // design.
      if (qobject_cast<QLabel*>(c))
        EXPECT_GE(c->width(), UI::TextWidthOf(*c));
      else if (textSize > 0)
        EXPECT_GE(c->width(), UI::ChooserWidthOf(*c));
    }
    // The four stand in one line, caption, chooser, caption, chooser, so three comparisons prove
    // that none runs into the next. The last check keeps the taller choosers clear of the button
    // below.
    EXPECT_LT(w.ColonLabel1->geometry().right(), w.AccountPopup->x());
    EXPECT_LT(w.Label1->geometry().right(), w.ShowPopup->x());
    EXPECT_LT(w.AccountPopup->geometry().right(), w.Label1->x());
    EXPECT_LT(w.AccountPopup->geometry().bottom(), w.DownloadButton->y());
  }
  Preferences::TextSize = 0;
}

TEST_F(InvestmentManagerTest, sortingKeepsTheTotalsRowLastAndNumbersSortByValue) {
  const qint64 a = security("Alpha", "A", 9);
  const qint64 b = security("Beta", "B", 10);
  const qint64 c = security("Gamma", "C", 100);
  trade(brokerage, a, 0, 100, 1, 100, 0);  // value 900
  trade(brokerage, b, 0, 2, 1, 2, 0);      // value 20
  trade(brokerage, c, 0, 3, 1, 3, 0);      // value 300
  InvestmentManagerWindow w;
  w.show();
  CustomListBox& list = *w.InvestmentList;
  // Column 4 is the market value. The first press on a heading sorts upwards: 20, 300, 900.
  list.PressHeader(4);
  EXPECT_EQ(column(list, 1), (QStringList{"Beta", "Gamma", "Alpha", ""}));
  // Downwards is the telling direction for the totals row. Its sum of 1220 is the largest value
  // and would come first if it were sorted like the others.
  list.ColumnSortDirection(4, Platform::ListBox::SortDescending);
  list.Sort();
  EXPECT_EQ(column(list, 1), (QStringList{"Alpha", "Gamma", "Beta", ""}));
  // The IDs follow the order on screen and have no entry for the totals row, so a row number can
  // be used as an index into them as long as it is not the totals row.
  EXPECT_EQ(w.ListedSecurities(), (QList<qint64>{a, c, b}));
  // A refill keeps the chosen order, the totals row still last.
  w.ShowPopup->setCurrentIndex(1);
  EXPECT_EQ(column(list, 1), (QStringList{"Alpha", "Gamma", "Beta", ""}));
}

// Beta is the one in use and stands between two that are free. Whether the deletion goes through
// the rows from the top or from the bottom, it meets a free security before Beta, and that one
// must come back.
TEST_F(InvestmentManagerTest, deletingStopsAtASecurityInUseAndRestoresAll) {
  const qint64 a = security("Alpha", "A", 1);
  const qint64 b = security("Beta", "B", 1);
  const qint64 c = security("Gamma", "C", 1);
  const qint64 used = trade(ira, b, 2, 0, 0, 0, 5);  // any action makes it in use
  InvestmentManagerWindow w;
  w.show();
  w.ShowPopup->setCurrentIndex(1);
  CustomListBox& list = *w.InvestmentList;
  ASSERT_EQ(list.RowCount(), 4);
  // Selecting every row takes in the totals row, which has no security behind it. It must be
  // passed over and not be taken for a failure.
  for (int r = 0; r < 4; ++r) list.Selected(r, true);  // the totals row too
  prompts->answerYes();
  w.DeleteButton->click();
  EXPECT_EQ(shownMessages().last(), Strings::kInvestmentInUse().arg("Beta"));
  // All three are still there, so neither Alpha nor Gamma stayed deleted. The result stays 1
  // because, taken as a whole, nothing changed.
  EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Investments")), 3);
  EXPECT_EQ(w.ButtonResult, 1);

  // No: nothing happens.
  list.Selected(0, true);
  prompts->answerNo();
  w.DeleteButton->click();
  EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Investments")), 3);

  // Once its transactions are gone the security goes with the others.
  db->SQLExecuteSafe(QStringLiteral("DELETE FROM Transactions WHERE ID = ?"), {used},
                     Data::CommitFlag::Yes);
  // The rows are selected again, so the deletion does not lean on what the refused attempt left
  // selected.
  for (int r = 0; r < 4; ++r) list.Selected(r, true);
  prompts->answerYes();
  w.DeleteButton->click();
  EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Investments")), 0);
  // With no securities left the totals row goes too: 0 rows, not 1.
  EXPECT_EQ(list.RowCount(), 0);
  EXPECT_EQ(w.ButtonResult, 0);
  (void)a, (void)c;
}

TEST_F(InvestmentManagerTest, aSplitScalesTheRowsOfTheSecurityInEveryAccount) {
  const qint64 a = security("Alpha", "A", 25);
  trade(brokerage, a, 0, 100, 50, 5000, 0);
  trade(ira, a, 0, 10, 30, 300, 0);
  InvestmentManagerWindow w;
  w.show();
  w.InvestmentList->ListIndex(0);
  // Installed before the click, because the dialog is modal and the click returns only after it
  // has closed. The handler fills in the new count and leaves the old one at its initial 1, which
  // makes the split 2 for 1.
  UI::ScopedModalHandler handler([](QWidget* shown) {
    auto* split = qobject_cast<StockSplitWindow*>(shown);
    ASSERT_TRUE(split);
    split->NewSharesField->setText("2");
    split->OKButton->click();
  });
  w.SplitButton->click();
  // 100 shares in Brokerage and 10 in the IRA make 110, doubled to 220. A split belongs to the
  // security, so it reaches both accounts whatever the list is showing.
  EXPECT_EQ(w.InvestmentList->Cell(0, 3), "220.0000");
  // The price halves with the shares, so the holding keeps its value of 110 × 25.
  EXPECT_EQ(w.InvestmentList->Cell(0, 2), "12.5000");
  EXPECT_EQ(w.InvestmentList->Cell(0, 4), "2750.0000");
  EXPECT_EQ(w.InvestmentList->Cell(0, 5), "5300.0000");  // the cost basis stays
  // The trade's own price halves as well, 50 to 25, so 200 shares at 25 still come to the 5000
  // that was paid.
  EXPECT_EQ(value(QStringLiteral("SELECT InvestmentPrice FROM Transactions WHERE AccountID = ?"),
                  {brokerage})
                .toDouble(),
            25.0);
  EXPECT_EQ(w.InvestmentList->ListIndex(), 0);
  EXPECT_EQ(w.ButtonResult, 0);
  // On the totals row there is nothing to split.
  w.InvestmentList->ListIndex(1);
  QStringList opened;
  // This handler just notes the name of any window that opens, so an empty list proves that the
  // button did nothing.
  UI::ScopedModalHandler none([&](QWidget* shown) { opened << shown->objectName(); });
  w.SplitButton->click();
  EXPECT_TRUE(opened.isEmpty());
}

// Calls the split directly for its arithmetic, then goes through the dialog for its refusals.
// Quantities are multiplied by new / old, prices by old / new. For 3 to 2 that is 30 × 3 / 2 = 45
// shares at 9 × 2 / 3 = 6, and 12.50 becomes 8.3333, rounded to four decimals.
TEST_F(InvestmentManagerTest, aSplitScalesRowsAndPricesByItsExactRatioOrIsRefused) {
  struct Case {
    qint64 newShares, oldShares;
    double quantity, price;  // after the split of 30 shares at 9.00
    double securityPrice;    // after the split of 12.50
    QString history;         // after the split of 10 and 12
  } cases[] = {{2, 1, 60, 4.5, 6.25, "2024-01-02=5;2024-02-01=6;"},
               {3, 2, 45, 6, 8.3333, "2024-01-02=6.6667;2024-02-01=8;"},
               {1, 3, 10, 27, 37.5, "2024-01-02=30;2024-02-01=36;"},
               {5, 5, 30, 9, 12.5, "2024-01-02=10;2024-02-01=12;"},
               {1, 30000, 0.001, 270000, 375000, "2024-01-02=300000;2024-02-01=360000;"}};
  for (const Case& c : cases) {
    // Each pass starts with its own security and trades and deletes them at the end, so no ratio
    // is applied on top of an earlier one.
    const qint64 a = security("Alpha", "A", 12.5);
    db->SQLExecuteSafe(QStringLiteral("UPDATE Investments SET PriceHistory = ? WHERE ID = ?"),
                       {"2024-01-02=10;2024-02-01=12;", a}, Data::CommitFlag::Yes);
    const qint64 bought = trade(brokerage, a, 0, 30, 9, 270, 0);
    const qint64 elsewhere = trade(ira, a, 0, 30, 9, 270, 0);
    // A row without shares: its quantity must stay 0, but as an investment row of this security it
    // still counts among the changed ones.
    const qint64 dividend = trade(brokerage, a, 3, 0, 9, 0, 10);
    // Points at the same security but is not marked as an investment transaction, so the split has
    // to leave its 30 alone.
    const qint64 notInvestment =
        insert(QStringLiteral(
                   "INSERT INTO Transactions (AccountID, InvestmentTransaction, "
                   "InvestmentID, InvestmentQuantity, InvestmentPrice) VALUES (?, 0, ?, 30, 9)"),
               {brokerage, a});
    const std::optional<int> changed = Investments::SplitShares(*db, a, c.newShares, c.oldShares);
    // Three rows change: the two purchases and the dividend. With 5 to 5 the answer is 0, which is
    // a success with nothing to do and differs from the empty optional that stands for a refusal.
    EXPECT_EQ(changed, c.newShares == c.oldShares ? 0 : 3) << c.newShares << ":" << c.oldShares;
    // The column's name is put into the statement's text because SQL cannot bind a name as a
    // parameter. The names passed in are literals in this test; the ID is bound.
    auto at = [&](qint64 id, const char* column) {
      return value(QStringLiteral("SELECT %1 FROM Transactions WHERE ID = ?").arg(column), {id})
          .toDouble();
    };
    for (const qint64 id : {bought, elsewhere}) {
      EXPECT_DOUBLE_EQ(at(id, "InvestmentQuantity"), c.quantity)
          << c.newShares << ":" << c.oldShares;
      EXPECT_DOUBLE_EQ(at(id, "InvestmentPrice"), c.price) << c.newShares << ":" << c.oldShares;
      // The money paid is history and is not scaled: 45 shares at 6 come to the same 270 as 30 at
      // 9.
      EXPECT_EQ(at(id, "Withdrawal"), 270);
    }
    EXPECT_EQ(at(dividend, "InvestmentQuantity"), 0);
    EXPECT_EQ(at(notInvestment, "InvestmentQuantity"), 30);
    EXPECT_DOUBLE_EQ(
        value(QStringLiteral("SELECT Price FROM Investments WHERE ID = ?"), {a}).toDouble(),
        c.securityPrice)
        << c.newShares << ":" << c.oldShares;
    EXPECT_EQ(value(QStringLiteral("SELECT PriceHistory FROM Investments WHERE ID = ?"), {a}),
              c.history);
    // The split restates the price of the same day, so the price date must not move.
    EXPECT_EQ(value(QStringLiteral("SELECT PriceDate FROM Investments WHERE ID = ?"), {a}),
              "2024-03-01");
    db->SQLExecuteSafe(QStringLiteral("DELETE FROM Transactions"), {}, Data::CommitFlag::Yes);
    db->SQLExecuteSafe(QStringLiteral("DELETE FROM Investments"), {}, Data::CommitFlag::Yes);
  }

  // 1 to 30000 on a single share would round the holding to 0 shares: refused with a message,
  // the dialog stays open and nothing is written.
  const qint64 a = security("Alpha", "A", 12.5);
  const qint64 one = trade(brokerage, a, 0, 1, 9, 9, 0);
  // On its own this holding could be split, 30 / 30000 = 0.001. It is here to show that one
  // holding that cannot be split stops the split for all the others.
  const qint64 many = trade(ira, a, 0, 30, 9, 270, 0);
  StockSplitWindow refused;
  refused.SecurityID = a;
  refused.show();
  refused.OldSharesField->setText("30000");
  refused.OKButton->click();
  EXPECT_EQ(shownMessages(), QStringList{Strings::kSplitCannotBeDone().arg(1).arg(30000)});
  EXPECT_TRUE(refused.isVisible());
  EXPECT_EQ(refused.ButtonResult, 1);
  // Finds both trades by ID with their old quantity and price together, so a count of 2 means that
  // neither row was touched.
  EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Transactions WHERE InvestmentPrice = 9 AND "
                                 "((ID = ? AND InvestmentQuantity = 1) OR "
                                 "(ID = ? AND InvestmentQuantity = 30))"),
                  {one, many}),
            2);
  EXPECT_EQ(value(QStringLiteral("SELECT Price FROM Investments WHERE ID = ?"), {a}), 12.5);
  // So is a split whose price would round to 0.
  EXPECT_EQ(Investments::SplitShares(*db, a, 9999999999, 1), std::nullopt);
  refused.close();
  // Drops the refusal's message, so the exact list expected below starts from nothing.
  prompts->asked.clear();

  // Blank counts keep the dialog open, the new count asked first.
  StockSplitWindow split;
  split.show();
  split.NewSharesField->clear();
  split.OldSharesField->clear();
  split.OKButton->click();
  EXPECT_EQ(shownMessages(), QStringList{Strings::kFieldCantBeBlank().arg(Strings::kSplit())});
  EXPECT_TRUE(split.isVisible());
  // A window that the platform has not made active cannot give its field the focus, so the focus
  // is checked only when the window is active.
  EXPECT_TRUE(split.NewSharesField->hasFocus() || !split.isActiveWindow());
  // Sent as key presses, since setText would not be held to a validator on the field.
  QTest::keyClicks(split.NewSharesField, "2x");
  EXPECT_EQ(split.NewSharesField->text(), "2");  // digits only
  // The new count is now filled in, but the old one is still blank, so a second message appears
  // and the dialog stays.
  split.OKButton->click();
  EXPECT_EQ(shownMessages().size(), 2);
  EXPECT_TRUE(split.isVisible());
}

TEST_F(InvestmentManagerTest, addAndEditGoThroughTheSecurityEditor) {
  security("Alpha", "A", 1);
  InvestmentManagerWindow w;
  w.show();
  // Adding switches to the entire list and selects the new security, held or not.
  UI::ScopedModalHandler add([](QWidget* shown) {
    auto* editor = qobject_cast<InvestmentWindow*>(shown);
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->windowTitle(), "Add Investment");
    editor->NameField->setText("Zulu Fund");
    editor->SymbolField->setText("zul");
    // A decimal comma, which must be stored as 3.25 below, whatever the separator of the default
    // locale is.
    editor->PriceField->setText("3,25");
    editor->OKButton->click();
  });
  w.AddButton->click();
  // The new security has no trades, so the portfolio view could not show it. The window has to
  // change to the entire list before it can select the row.
  EXPECT_EQ(w.ShowPopup->currentIndex(), 1);
  ASSERT_GE(w.InvestmentList->ListIndex(), 0);
  EXPECT_EQ(w.InvestmentList->Cell(w.InvestmentList->ListIndex(), 1), "Zulu Fund");
  EXPECT_EQ(value(QStringLiteral("SELECT Price FROM Investments WHERE Name = 'Zulu Fund'")), 3.25);
  EXPECT_EQ(w.ButtonResult, 0);

  // Double-clicking the totals row opens nothing; a security row opens it for editing.
  QStringList titles;
  // Serves both double-clicks below. The titles it collects tell whether an editor opened and
  // whether it was for editing or adding.
  UI::ScopedModalHandler edit([&](QWidget* shown) {
    auto* editor = qobject_cast<InvestmentWindow*>(shown);
    ASSERT_TRUE(editor);
    titles << editor->windowTitle();
    editor->NameField->setText("Alpha Prime");
    editor->OKButton->click();
  });
  w.InvestmentList->ListIndex(w.TotalsRow());
  w.InvestmentList_DoubleClick();
  EXPECT_TRUE(titles.isEmpty());
  w.InvestmentList->ListIndex(0);
  w.InvestmentList_DoubleClick();
  EXPECT_EQ(titles, QStringList{"Edit Investment"});
  EXPECT_EQ(w.InvestmentList->Cell(0, 1), "Alpha Prime");
  EXPECT_EQ(w.InvestmentList->ListIndex(), 0);
}

TEST_F(InvestmentManagerTest, theSecurityEditorShowsItsHistoryAndRefusesABlankName) {
  const qint64 a = security("Alpha", "A", 12.5);
  // The second price is stored with a decimal comma. The list must still read it as 11.5, so both
  // separators are accepted in a stored history.
  db->SQLExecuteSafe(QStringLiteral("UPDATE Investments SET PriceHistory = "
                                    "'2024-01-01=10;2024-02-01=11,5;', Notes = 'Long term' "
                                    "WHERE ID = ?"),
                     {a}, Data::CommitFlag::Yes);
  InvestmentWindow editor;
  editor.ID = a;
  editor.Initialize();
  editor.show();
  EXPECT_FALSE(editor.isSizeGripEnabled());
  EXPECT_EQ(editor.size(), QSize(554, 513));
  EXPECT_EQ(editor.PriceHistoryList->RowCount(), 2);
  EXPECT_EQ(editor.PriceHistoryList->Cell(0, 1),
            UI::FormatAmount(Platform::Currency::fromDouble(11.5), true, 4));  // newest first
  EXPECT_EQ(editor.PriceField->text(),
            UI::FormatAmount(Platform::Currency::fromDouble(12.5), true, 4));
  EXPECT_EQ(editor.NotesArea->toPlainText(), "Long term");
  EXPECT_EQ(editor.PriceDate->DateValue().date(), QDate(2024, 3, 1));
  // Tab goes through the fields in their order.
  QStringList order;
  // Walks Qt's focus chain from the first field. The chain also holds widgets that take no focus,
  // have no name or sit inside another control, such as the inner parts of a list, and the inner
  // loop steps over those so that just the editor's own fields are compared.
  QWidget* at = editor.NameField;
  for (int i = 0; i < 11; ++i, at = at->nextInFocusChain()) {
    while (at->focusPolicy() == Qt::NoFocus || !at->objectName().size() ||
           at->parentWidget() != &editor)
      at = at->nextInFocusChain();
    order << at->objectName();
  }
  EXPECT_EQ(order, (QStringList{"NameField", "SymbolField", "CurrencyPopup", "PriceField",
                                "PriceDate", "ClearHistoryButton", "PriceHistoryList", "NotesArea",
                                "DivideBy100Check", "OKButton", "CancelButton"}));
  shoot(editor, "security-editor-light");
  {
    // The dark palette lasts until the end of this block, so the rest of the test runs in light
    // again.
    UiTest::ScopedDarkPalette dark;
    QCoreApplication::processEvents();
    shoot(editor, "security-editor-dark");
  }
  prompts->answerYes();
  // Clearing is part of the edit and not a write of its own. The blank name holds up the first
  // save, and the clearing has to survive that refusal and reach the data file with the second.
  editor.ClearHistoryButton->click();
  editor.NameField->clear();
  editor.OKButton->click();
  EXPECT_EQ(shownMessages().last(), Strings::kFieldCantBeBlank().arg(Strings::kName()));
  EXPECT_TRUE(editor.isVisible());
  editor.NameField->setText("Alpha");
  editor.OKButton->click();
  EXPECT_EQ(editor.ButtonResult, 0);
  // The price date was not moved in this edit, so no old price is added to the emptied history.
  EXPECT_EQ(value(QStringLiteral("SELECT PriceHistory FROM Investments WHERE ID = ?"), {a}), "");

  // Escape cancels, Return saves.
  InvestmentWindow escaped;
  escaped.ID = a;
  escaped.Initialize();
  escaped.show();
  escaped.NameField->setText("Changed");
  // The key goes to the field with the cursor, as it would for a user, and not to the Cancel
  // button.
  QTest::keyClick(escaped.NameField, Qt::Key_Escape);
  EXPECT_FALSE(escaped.isVisible());
  EXPECT_EQ(escaped.ButtonResult, 1);
  EXPECT_EQ(value(QStringLiteral("SELECT Name FROM Investments WHERE ID = ?"), {a}), "Alpha");
  InvestmentWindow returned;
  returned.ID = a;
  returned.Initialize();
  returned.show();
  returned.NameField->setText("Alpha Two");
  QTest::keyClick(returned.NameField, Qt::Key_Return);
  EXPECT_EQ(returned.ButtonResult, 0);
  EXPECT_EQ(value(QStringLiteral("SELECT Name FROM Investments WHERE ID = ?"), {a}), "Alpha Two");
}

// A typed price the money type cannot hold, too small to be a ten-thousandth or too large, is
// refused with its reason and the editor stays open; 0 still means no price yet.
TEST_F(InvestmentManagerTest, theSecurityEditorRefusesAPriceTheMoneyTypeCannotHold) {
  const UsLocale us;
  const qint64 a = security("Alpha", "A", 12.5);
  // 1e-300 and 0.00001 lie below the smallest step of 0.0001 and would turn into 0, which means no
  // price; 1e300 lies far above the largest amount. All three are readable numbers, so it is the
  // range that refuses them.
  for (const char* typed : {"1e-300", "1e300", "0.00001"}) {
    SCOPED_TRACE(typed);
    prompts->asked.clear();
    InvestmentWindow editor;
    editor.ID = a;
    editor.Initialize();
    editor.show();
    editor.PriceField->setText(QString::fromLatin1(typed));
    editor.OKButton->click();
    // Fatal, because the next check reads the first message by its index.
    ASSERT_EQ(shownMessages().size(), 1);
    EXPECT_EQ(shownMessages()[0],
              QStringLiteral("The price \u201c%1\u201d cannot be stored: a price must be 0 or a "
                             "number from 0.0001 to 922,337,203,685,477.")
                  .arg(QString::fromLatin1(typed)));
    EXPECT_TRUE(editor.isVisible());
    EXPECT_EQ(value(QStringLiteral("SELECT Price FROM Investments WHERE ID = ?"), {a}).toDouble(), 12.5);
  }
  InvestmentWindow editor;
  editor.ID = a;
  editor.Initialize();
  editor.show();
  editor.PriceField->setText("0");
  editor.OKButton->click();
  EXPECT_EQ(editor.ButtonResult, 0);
  EXPECT_EQ(value(QStringLiteral("SELECT Price FROM Investments WHERE ID = ?"), {a}).toDouble(), 0.0);
}

TEST_F(InvestmentManagerTest, theSymbolIsUpperCasedAsTypedAndANewOneMustBeUnique) {
  security("Alpha", "ABC", 1);
  InvestmentWindow editor;
  // No ID has been set, so this is an editor for a new security. It has no history to show or
  // clear, hence the three disabled controls.
  editor.Initialize();
  editor.show();
  for (QWidget* w : std::initializer_list<QWidget*>{
           editor.PriceHistoryList, editor.ClearHistoryButton, editor.PriceHistoryText})
    EXPECT_FALSE(w->isEnabled());
  editor.SymbolField->setFocus();
  QTest::keyClicks(editor.SymbolField, "ac");
  // The b is typed into the middle of "AC". Replacing a line edit's text moves the cursor to the
  // end, position 3, so a cursor at 2 shows that its place is kept while the text is put into
  // capitals.
  editor.SymbolField->setCursorPosition(1);
  QTest::keyClicks(editor.SymbolField, "b");
  EXPECT_EQ(editor.SymbolField->text(), "ABC");
  EXPECT_EQ(editor.SymbolField->cursorPosition(), 2);
  editor.NameField->setText("Alpha again");  // names are never compared
  // The name differs and the symbol is ABC again, so it is the symbol that gets the item refused.
  editor.OKButton->click();
  EXPECT_EQ(shownMessages().last(), "Item already exists");
  EXPECT_TRUE(editor.isVisible());
  EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM Investments")), 1);

  // Empty symbols are never compared; a new security gets no history.
  for (int i = 0; i < 2; ++i) {
    InvestmentWindow blank;
    blank.Initialize();
    blank.show();
    blank.NameField->setText(QStringLiteral("Fund %1").arg(i));
    blank.OKButton->click();
    EXPECT_EQ(blank.ButtonResult, 0);
  }
  // A security that has just been added has NULL as its history, unlike the empty text that
  // clearing leaves behind.
  EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM Investments WHERE Symbol = '' AND "
                                 "PriceHistory IS NULL AND Price = 0")),
            2);
}

TEST_F(InvestmentManagerTest, movingThePriceDateKeepsTheOldPriceInTheHistory) {
  const qint64 a = security("Alpha", "A", 12.5);
  // Opens a new editor for each step, so every edit starts from what the last one stored, and
  // returns the history found in the data file afterwards. The flags choose whether to clear first
  // and whether to end with Save or Cancel.
  auto edit = [&](const QString& price, const QDate& date, bool clear, bool save) {
    InvestmentWindow editor;
    editor.ID = a;
    editor.Initialize();
    editor.show();
    editor.PriceField->setText(price);
    editor.PriceDate->setDateValue(QDateTime(date, QTime(0, 0)));
    if (clear) {
      prompts->answerYes();
      editor.ClearHistoryButton->click();
      EXPECT_EQ(editor.PriceHistoryList->RowCount(), 0);
    }
    (save ? editor.OKButton : editor.CancelButton)->click();
    return value(QStringLiteral("SELECT PriceHistory FROM Investments WHERE ID = ?"), {a})
        .toString();
  };
  // A new price on the same date replaces the price alone.
  EXPECT_EQ(edit("13", QDate(2024, 3, 1), false, true), "");
  EXPECT_EQ(value(QStringLiteral("SELECT Price FROM Investments WHERE ID = ?"), {a}), 13.0);
  // A moved date appends the price and date the editor was opened with.
  EXPECT_EQ(edit("14", QDate(2024, 4, 1), false, true), "2024-03-01=13;");
  EXPECT_EQ(edit("14", QDate(2024, 5, 1), false, true), "2024-03-01=13;2024-04-01=14;");
  // Clear then Cancel changes nothing; Clear then Save with a moved date keeps the one item.
  EXPECT_EQ(edit("14", QDate(2024, 5, 1), true, false), "2024-03-01=13;2024-04-01=14;");
  // Clearing removes the two old items, and then the moved date adds the pair the editor was
  // opened with, 14 on May 1. The order matters: adding first and clearing afterwards would leave
  // nothing.
  EXPECT_EQ(edit("15", QDate(2024, 6, 1), true, true), "2024-05-01=14;");
  // A Clear answered No keeps the list and the stored history.
  InvestmentWindow editor;
  editor.ID = a;
  editor.Initialize();
  prompts->answerNo();
  editor.ClearHistoryButton->click();
  // The flag stays unset after a No, so a later save would not wipe the stored history.
  EXPECT_FALSE(editor.ClearPriceHistory);
  EXPECT_EQ(editor.PriceHistoryList->RowCount(), 1);
  EXPECT_EQ(editor.PriceHistoryList->Cell(0, 0), "2024-05-01");
}

TEST_F(InvestmentManagerTest, exportWritesTheListAsShownAndLeavesTheClipboardAlone) {
  // The name tests the quoting and the symbol the leading sign: quotes inside a cell are doubled,
  // and =ACM is written as '=ACM so that a spreadsheet takes it as text and not as a formula.
  const qint64 a = security("Acme \"A\"", "=ACM", 2);
  trade(brokerage, a, 0, 1, 1, 1, 0);
  InvestmentManagerWindow w;
  w.show();
  // Placed there to be found again at the end; an export that went by way of the clipboard would
  // overwrite it.
  QApplication::clipboard()->setText("kept");
  const QString path = tempPath(QStringLiteral("Export.csv"));
  prompts->answerFile(path);
  w.btnExport->click();
  EXPECT_EQ(prompts->asked.last().fileRequest.fileName, QStringLiteral("Export.csv"));
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  // The headings, the security and the totals row are all written, each cell in quotes, each line
  // ended by a single newline. The numbers keep the four decimals they have in the list.
  EXPECT_EQ(QString::fromUtf8(file.readAll()).toStdString(),
            std::string("\"Symbol\",\"Name\",\"Price\",\"Quantity\",\"Total\",\"Cost basis\","
                        "\"Gain\",\"% Gain\"\n"
                        "\"'=ACM\",\"Acme \"\"A\"\"\",\"2.0000\",\"1.0000\",\"2.0000\",\"1.0000\","
                        "\"1.0000\",\"100.0000\"\n"
                        "\"\",\"\",\"\",\"\",\"2.0000\",\"1.0000\",\"1.0000\",\"100.0000\"\n"));
  EXPECT_EQ(QApplication::clipboard()->text(), "kept");
}

TEST_F(InvestmentManagerTest, theWindowKeepsItsFrameAndIsLookedAtInLightAndDark) {
  const qint64 a = security("Acme Corporation", "ACME", 12.5);
  const qint64 b = security("Bolt Works", "BOLT", 2);
  trade(brokerage, a, 0, 10, 10, 100, 0);
  trade(brokerage, b, 0, 5, 4, 20, 0);
  Preferences::InvestmentManagerWindowLeft = 40;
  Preferences::InvestmentManagerWindowTop = 30;
  Preferences::InvestmentManagerWindowWidth = 814;  // below the minimum: ignored
  Preferences::InvestmentManagerWindowHeight = 500;
  {
    InvestmentManagerWindow w;
    w.show();
    // The stored 814 by 500 is not taken; the window opens at 841 by 626.
    EXPECT_EQ(w.size(), QSize(841, 626));
    shoot(w, "portfolio-light");
    {
      UiTest::ScopedDarkPalette dark;
      // Fills the list again under the dark palette, so that the picture shows rows made with the
      // dark colours.
      w.PopulateInvestmentList();
      QCoreApplication::processEvents();
      shoot(w, "portfolio-dark");
    }
    // The size is written to the preferences when the window closes, so the checks below come
    // after the close.
    w.resize(900, 640);
    w.close();
  }
  EXPECT_EQ(Preferences::InvestmentManagerWindowWidth, 900);
  EXPECT_EQ(Preferences::InvestmentManagerWindowHeight, 640);
  EXPECT_EQ(Preferences::InvestmentManagerWindowWidthBy, 1);  // the user's: it holds
  EXPECT_FALSE(Preferences::InvestmentManagerWindowMaximized);
}

// Runs the manager's download against an HTTPS server on this machine. A test sets a reply for the
// exact address that a batch of symbols leads to, clicks the button, then checks the requests that
// arrived, the stored prices and the messages.
class PriceDownloadTest : public InvestmentManagerTest {
 protected:
  void SetUp() override {
    InvestmentManagerTest::SetUp();
    // The server has to be running before its host is read. If it does not start, the failed
    // ASSERT keeps the test from going on with a host that leads nowhere.
    ASSERT_TRUE(server.start());
    Preferences::QuoteHost = server.host();
    // The server's certificate comes from the tests' own authority, which the client has to be
    // told about before it can accept the connection.
    Preferences::QuoteCertificateAuthorities = TestSupport::TestPki::instance()->caCertificatePath;
    // Long enough for a slow machine, so that a test fails on the deadline only where it sets a
    // short one itself.
    Investments::QuoteClient::timeoutMs = 30000;
  }
  void TearDown() override {
    // The timeout is static and would carry the 300 ms of the silent server's test into the tests
    // after it. The clock is put back for the same reason.
    Investments::QuoteClient::timeoutMs = 30000;
    Platform::Clock::reset();
    InvestmentManagerTest::TearDown();
  }
  // Builds the address with the same function as the download and cuts off scheme and host, which
  // leaves the path and query the server sees. The host "h" is cut away again, so its value does
  // not matter. The order of the symbols is part of the address.
  static QString target(const QStringList& batch) {
    return QString::fromLatin1(Investments::SecuritySparkUrl("h", batch)
                                   .toEncoded(QUrl::RemoveScheme | QUrl::RemoveAuthority));
  }
  double price(qint64 id) {
    return value(QStringLiteral("SELECT Price FROM Investments WHERE ID = ?"), {id}).toDouble();
  }
  HttpsTestServer server;
};

TEST_F(PriceDownloadTest, goodPricesAreStoredWithTheirHistoryInOneRun) {
  const UsLocale us;
  // Stored in small letters and with spaces. The route below is for ACME, so the symbol has to be
  // trimmed and put into capitals both for the request and for matching the reply.
  const qint64 a = security("Acme", " acme ", 10);
  const qint64 b = security("Bolt", "BOLT", 2);
  const qint64 c = security("Cedar", "", 1);  // no symbol: not asked for
  // The day of the clock becomes the price date, so it is fixed to have a date to compare with.
  Platform::Clock::setNow(QDateTime(QDate(2025, 6, 15), QTime(9, 0)));
  InvestmentManagerWindow w;
  w.show();
  w.ShowPopup->setCurrentIndex(1);
  w.InvestmentList->ListIndex(1);
  server.route(target({"ACME", "BOLT"}), spark({{"ACME", 11}, {"BOLT", 0}}));
  w.DownloadButton->click();
  // The price of 0 is refused, and the download says so.
  EXPECT_EQ(shownMessages(),
            QStringList{QStringLiteral("1 downloaded price was refused and the price left as it "
                                       "was: a price must be a number above 0 and at most "
                                       "922,337,203,685,477.")});
  // Both symbols travel in one request.
  ASSERT_EQ(server.requests.size(), 1);
  EXPECT_EQ(price(a), 11.0);
  EXPECT_EQ(price(b), 2.0);  // a price of 0 is never taken
  EXPECT_EQ(price(c), 1.0);
  // The old price goes to the history under its own date, March 1, and not under the day of the
  // download.
  EXPECT_EQ(value(QStringLiteral("SELECT PriceHistory FROM Investments WHERE ID = ?"), {a}),
            "2024-03-01=10;");
  EXPECT_EQ(value(QStringLiteral("SELECT PriceDate FROM Investments WHERE ID = ?"), {a}).toDate(),
            QDate(2025, 6, 15));
  EXPECT_EQ(w.InvestmentList->Cell(0, 2), "11.0000");
  EXPECT_EQ(w.InvestmentList->ListIndex(), 1);
  EXPECT_EQ(w.ButtonResult, 0);
}

// 1e308 is too large and 0.00001 would round to 0, while the 4 for Cedar in the same reply is
// good. Refusals are counted for a single message and do not stop the prices around them.
TEST_F(PriceDownloadTest, pricesTheMoneyTypeCannotHoldAreRefusedAndCounted) {
  const UsLocale us;
  const qint64 a = security("Acme", "ACME", 10);
  const qint64 b = security("Bolt", "BOLT", 2);
  const qint64 c = security("Cedar", "CEDR", 3);
  InvestmentManagerWindow w;
  w.show();
  w.ShowPopup->setCurrentIndex(1);
  server.route(target({"ACME", "BOLT", "CEDR"}),
               spark({{"ACME", 1e308}, {"BOLT", 0.00001}, {"CEDR", 4}}));
  w.DownloadButton->click();
  EXPECT_EQ(shownMessages(),
            QStringList{QStringLiteral("2 downloaded prices were refused and the price left as "
                                       "it was: a price must be a number above 0 and at most "
                                       "922,337,203,685,477.")});
  EXPECT_EQ(price(a), 10.0);
  EXPECT_EQ(price(b), 2.0);
  EXPECT_EQ(price(c), 4.0);
}

// A downloaded price of 5e14 fits the money type, but ten shares of it do not: the price is
// refused and the security named, the list keeps its figures; a price at which the holdings
// fit, in each account and in all of them, is taken in the same run.
TEST_F(PriceDownloadTest, aPriceTheHoldingsCannotBeValuedAtIsRefusedAndNamed) {
  const UsLocale us;
  const qint64 a = security("Acme", "ACME", 10);
  const qint64 b = security("Bolt", "BOLT", 2);
  // Ten shares at 5e14 would come to 5e15, above the limit of about 9.22e14, although the price by
  // itself is below it.
  trade(brokerage, a, 0, 10, 10, 100, 0);
  trade(brokerage, b, 0, 1, 2, 2, 0);
  // Bolt is held in two accounts, so its value has to fit for each account and for the sum of
  // both.
  trade(ira, b, 0, 1, 2, 2, 0);
  InvestmentManagerWindow w;
  w.show();
  // Two shares of Bolt at 4e14: 8e14 in all, within the type.
  server.route(target({"ACME", "BOLT"}), spark({{"ACME", 5e14}, {"BOLT", 4e14}}));
  w.DownloadButton->click();
  EXPECT_EQ(shownMessages(),
            QStringList{QStringLiteral(
                "The downloaded price of \u201cAcme\u201d was refused and the price left as it "
                "was: the shares held are worth more at that price than an amount can be (at "
                "most 922,337,203,685,477).")});
  EXPECT_EQ(price(a), 10.0);
  EXPECT_EQ(price(b), 4e14);
  const CustomListBox& list = *w.InvestmentList;
  ASSERT_EQ(list.RowCount(), 3);
  // Market values and gains are figures: Acme's at 10, Bolt's 2 x 4e14, and their totals.
  EXPECT_EQ(list.Cell(0, 4), "100.0000");
  EXPECT_EQ(list.Cell(1, 4), "800000000000000.0000");
  // 8e14 for Bolt and 100 for Acme, with the 100 still exact to the fourth decimal at this size.
  EXPECT_EQ(list.Cell(2, 4), "800000000000100.0000");
  // The two shares cost 2 each, so the gain is 8e14 less 4.
  EXPECT_EQ(list.Cell(1, 6), "799999999999996.0000");
}

// The security editor keeps the same rule for a typed price: refused with the security named
// while its shares cannot be valued at it, taken when they can.
TEST_F(InvestmentManagerTest, theSecurityEditorRefusesAPriceItsHoldingsCannotBeValuedAt) {
  const UsLocale us;
  const qint64 a = security("Alpha", "A", 12.5);
  trade(brokerage, a, 0, 10, 10, 100, 0);
  InvestmentWindow editor;
  editor.ID = a;
  editor.Initialize();
  editor.show();
  // Ten shares at 5e14 are 5e15 and do not fit. The price tried next is a tenth of it, and its
  // 5e14 for the holding does.
  editor.PriceField->setText("500000000000000");
  editor.OKButton->click();
  EXPECT_EQ(shownMessages(),
            QStringList{QStringLiteral(
                "The price \u201c500000000000000\u201d cannot be stored for \u201cAlpha\u201d: the "
                "shares held are worth more at that price than an amount can be (at most "
                "922,337,203,685,477).")});
  EXPECT_TRUE(editor.isVisible());
  EXPECT_EQ(value(QStringLiteral("SELECT Price FROM Investments WHERE ID = ?"), {a}).toDouble(), 12.5);
  editor.PriceField->setText("50000000000000");
  editor.OKButton->click();
  EXPECT_EQ(editor.ButtonResult, 0);
  EXPECT_EQ(value(QStringLiteral("SELECT Price FROM Investments WHERE ID = ?"), {a}).toDouble(),
            5e13);
}

// The 45 symbols go out in batches of 20, 20 and 5. Each batch is stored as it arrives, so a
// failure ends the run but does not take back what came before it.
TEST_F(PriceDownloadTest, aFailedBatchKeepsWhatEarlierBatchesBrought) {
  QList<qint64> ids;
  QStringList symbols;
  for (int i = 0; i < 45; ++i) {
    // Two digits with a leading zero, S00 to S44, so that sorting by text gives the same order as
    // the numbers and the batches are known in advance.
    symbols << QStringLiteral("S%1").arg(i, 2, 10, QLatin1Char('0'));
    ids << security(QStringLiteral("Sec %1").arg(symbols.last()), symbols.last(), 1);
  }
  InvestmentManagerWindow w;
  w.show();
  w.ShowPopup->setCurrentIndex(1);
  QList<std::pair<QString, double>> first;
  for (int i = 0; i < 20; ++i) first.append({symbols[i], 2});
  server.route(target(symbols.mid(0, 20)), spark(first));
  server.route(target(symbols.mid(20, 20)), "<html><body>Try again later</body></html>");
  // A good reply is waiting for the third batch, so S44 keeping its price of 1 shows that the
  // batch was not asked for, not that it had no answer.
  server.route(target(symbols.mid(40)), spark({{"S44", 9}}));
  w.DownloadButton->click();
  EXPECT_EQ(shownMessages(), QStringList{Strings::kQuotePricesUnreadable()});
  EXPECT_EQ(server.requests.size(), 2);  // the third batch is not asked for
  EXPECT_EQ(price(ids[0]), 2.0);
  EXPECT_EQ(price(ids[19]), 2.0);
  EXPECT_EQ(price(ids[44]), 1.0);

  // An empty answer brings nothing and the next batch is still asked for.
  server.requests.clear();
  // The first and third replies stay as they were; just the second changes from HTML to nothing.
  server.route(target(symbols.mid(20, 20)), QByteArray());
  w.DownloadButton->click();
  EXPECT_EQ(server.requests.size(), 3);
  EXPECT_EQ(price(ids[44]), 9.0);
  // Still the one message from the first run. Neither the empty answer nor S40 to S43, which are
  // missing from the third reply, is reported.
  EXPECT_EQ(shownMessages().size(), 1);
}

TEST_F(PriceDownloadTest, aSilentServerEndsAtTheDeadlineAndChangesNothing) {
  const qint64 a = security("Acme", "ACME", 10);
  InvestmentManagerWindow w;
  w.show();
  w.ShowPopup->setCurrentIndex(1);
  HttpsTestServer::Reply silent;
  // The server takes the request and does not answer, so the deadline is what ends the wait.
  silent.hang = true;
  server.route(target({"ACME"}), silent);
  // Set before the click, which returns only when the download is over. TearDown puts the long
  // limit back.
  Investments::QuoteClient::timeoutMs = 300;
  w.DownloadButton->click();
  EXPECT_EQ(shownMessages(), QStringList{QStringLiteral("The request timed out.")});
  EXPECT_EQ(price(a), 10.0);
  // No price was written, so the caller is told that nothing changed.
  EXPECT_EQ(w.ButtonResult, 1);
}

}  // namespace
