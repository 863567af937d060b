// The invoice value and its Items text, saving invoices and the logo, and what a payment does
// to an invoice, on real data files.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QImage>

#include "EntitiesTestSupport.h"
#include "entities/invoices/Invoice.h"
#include "entities/invoices/InvoiceStore.h"

using namespace Invoices;

namespace {

// Money, quantities and prices in these tests are whole counts of ten-thousandths, so m(1500000)
// is 150, m(1000) is 0.1 and m(-1) is -0.0001, the smallest step there is. Comparing counts keeps
// the expectations exact where doubles would drift.
Currency m(qint64 tenThousandths) { return Currency::fromCount(tenThousandths); }

// Each case is checked in both directions, so the text has to be the one canonical form: five
// tab-separated fields, a line feed after each item, a point as decimal mark, and no grouping or
// trailing zeros.
TEST(InvoiceItems, lineItemsRoundTripThroughTheItemsText) {
  struct Case {
    const char* name;
    QList<LineItem> items;
    const char* text;
  } cases[] = {
      {"none", {}, ""},
      {"the example line",
       {{"Design", "Logo sketch", m(20000), m(1500000), m(3000000)}},
       "Design\tLogo sketch\t2\t150\t300\n"},
      {"four decimals, no grouping, negatives",
       {{"Hours", "March", m(12345678), m(1234567891), m(-1)},
        {"Partial payment", "2025-03-07", m(10000), m(-400000), m(-400000)}},
       "Hours\tMarch\t1234.5678\t123456.7891\t-0.0001\n"
       "Partial payment\t2025-03-07\t1\t-40\t-40\n"},
      {"zero quantity and fractions",
       {{"A", "b", m(0), m(1000), m(0)}},
       "A\tb\t0\t0.1\t0\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(EncodeItems(c.items), QString::fromUtf8(c.text));
    // Decoding takes the amount field as it stands and does not recompute it: the "Hours" line
    // multiplies 1234.5678 by 123456.7891 yet must come back with -0.0001.
    EXPECT_EQ(DecodeItems(QString::fromUtf8(c.text)), c.items);
  }
}

// Surrounding blanks and leading zeros do not stop a number from counting: " 7 " beats "6" and
// gives 8, "0042" gives 43. Text that is not a plain whole number above zero is passed over, and
// when nothing is left the sequence starts at 1001.
TEST(InvoiceNumbers, theNextNumberFollowsTheLargestWholeNumberAboveZero) {
  struct Case {
    QStringList stored;
    const char* next;
  } cases[] = {
      {{"1001", "1002", "INV-9"}, "1003"},
      {{"0042"}, "43"},
      {{" 7 ", "6"}, "8"},
      {{"-5", "0", "abc", ""}, "1001"},
      {{"12.5", "1e3"}, "1001"},
      {{}, "1001"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(NextInvoiceNumber(c.stored), QString::fromUtf8(c.next)) << c.stored.join(',').toStdString();
}

// Both factors carry four decimals, so the product of the counts has to be divided by 10000 before
// rounding: 12350 x 100000 gives 123500, which is 12.35, or 120000 at no decimals. A result too
// large for the count yields no value instead of a wrapped one.
TEST(InvoiceItems, aLineAmountIsQuantityTimesPriceRoundedHalfAwayFromZero) {
  struct Case {
    qint64 quantity, price;
    int decimals;
    std::optional<qint64> amount;
  } cases[] = {
      {20000, 12345000, 2, 24690000},        // 2 x 1234.50 = 2469.00
      {12350, 100000, 0, 120000},            // 1.235 x 10 = 12.35, shown whole: 12
      {12350, 100000, 2, 123500},            // 12.35
      {-15000, 33330, 2, -50000},            // -1.5 x 3.333 = -4.9995: -5.00
      {10, 50, 4, 0},                        // 0.001 x 0.005
      {9223372036854775807LL, 100000, 2, std::nullopt},
  };
  for (const Case& c : cases) {
    const std::optional<Currency> a = LineAmount(m(c.quantity), m(c.price), c.decimals);
    // Stops the test on a mismatch, because the comparison below reads c.amount and may do so only
    // when both sides hold a value.
    ASSERT_EQ(a.has_value(), c.amount.has_value()) << c.quantity;
    if (a) {
      EXPECT_EQ(a->count(), *c.amount) << c.quantity;
    }
  }
}

// Five fields are the minimum for an item. A line with four is dropped without disturbing its
// neighbours, a sixth field is ignored, and a carriage return must end the line rather than stay
// in the amount.
TEST(InvoiceItems, readingSkipsShortLinesAcceptsEveryLineBreakAndIgnoresExtraFields) {
  const QList<LineItem> one = {{"A", "b", m(10000), m(20000), m(20000)}};
  struct Case {
    const char* name;
    const char* text;
    QList<LineItem> items;
  } cases[] = {
      {"CR line breaks", "A\tb\t1\t2\t2\r", one},
      {"CR LF line breaks", "A\tb\t1\t2\t2\r\n\r\n", one},
      {"no final line break", "A\tb\t1\t2\t2", one},
      {"six fields", "A\tb\t1\t2\t2\textra\n", one},
      {"four fields", "A\tb\t1\t2\n", {}},
      {"an empty line before a partial payment",
       "A\tb\t1\t2\t2\n\nPartial payment\t2025-01-02\t1\t-1.5\t-1.5\n",
       {one[0], {"Partial payment", "2025-01-02", m(10000), m(-15000), m(-15000)}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(DecodeItems(QString::fromUtf8(c.text)), c.items);
  }
}

// A row is kept only when both product and description are filled in. The fifth cell supplies the
// amount as shown, which is why the first row stores quantity 0 beside an amount of 1234.5.
TEST(InvoiceItems, theGridIsReadInTheUsersLocaleAndItsCellsCannotSplitALine) {
  const QList<GridRow> rows = {
      {" Design ", "Logo", "", "1.234,5", "1.234,5"},     // empty quantity stores 0
      {"Only product", "", "1", "1", "1"},                // left out
      {"", "Only description", "1", "1", "1"},            // left out
      {"Pasted\tproduct", "two\r\nlines", "1", "0,1", "0,1"},
      {"C", "d", "1", "0,2", "0,2"},
      {"E", "f", "1", "0,3", "0,3"},
  };
  // The locale is passed in, so "1.234,5" reads as 1234.5 whatever the default locale of the
  // machine running the test.
  const QList<LineItem> items = ItemsFromGrid(rows, QLocale(QLocale::German, QLocale::Germany));
  ASSERT_EQ(items.size(), 4);
  EXPECT_EQ(items[0], (LineItem{"Design", "Logo", m(0), m(12345000), m(12345000)}));
  EXPECT_EQ(items[1].product, QStringLiteral("Pasted product"));
  // The carriage return and the line feed each turn into a blank of their own, hence two blanks
  // between the words.
  EXPECT_EQ(items[1].description, QStringLiteral("two  lines"));
  // 1234.5 + 0.1 + 0.2 + 0.3, exact in ten-thousandths.
  EXPECT_EQ(ItemsTotal(items), m(12351000));
  // Four items must give exactly four line feeds; one more would mean that cell text had broken an
  // item in two.
  EXPECT_EQ(EncodeItems(items).count(QLatin1Char('\n')), 4);
  EXPECT_EQ(DecodeItems(EncodeItems(items)), items);
}

// ApplyPayment hands back the new items text and amount, and each round feeds them into the next.
// A part payment appends a line of quantity 1 with the payment as negative price and amount, so
// 50.00 less 4 x 10.01 leaves 9.96.
TEST(InvoicePayment, paymentsCompareAsMoneyInTheBaseCurrencysDecimals) {
  // Four partial payments of 10.01 on 50.00 leave 9.96; paying 9.96 then settles it.
  QString items = QStringLiteral("Work\tAll\t1\t50\t50\n");
  Currency amount = m(500000);
  for (int i = 0; i < 4; ++i) {
    const PaymentChange c = ApplyPayment(items, amount, m(100100), QDate(2025, 3, 1 + i), 2);
    ASSERT_FALSE(c.paid);
    items = c.items;
    amount = c.amount;
  }
  EXPECT_EQ(amount, m(99600));
  const QList<LineItem> lines = DecodeItems(items);
  ASSERT_EQ(lines.size(), 5);
  // Index 4 is the fourth payment, after the original work line; its date is 1 March plus three
  // days, written in ISO form as the description.
  EXPECT_EQ(lines[4], (LineItem{"Partial payment", "2025-03-04", m(10000), m(-100100), m(-100100)}));
  EXPECT_EQ(ItemsTotal(lines), amount);  // the lines still add up to what is owed
  // A stored amount that drifted in floating point still counts as covered.
  const PaymentChange last =
      ApplyPayment(items, Currency::fromDouble(9.960000000000006), m(99600), QDate(2025, 4, 1), 2);
  EXPECT_TRUE(last.paid);
  // The payment that settles the invoice appends no line, so the items text comes back unchanged.
  EXPECT_EQ(last.items, items);
  // Overpaying settles too; a payment a hundredth short does not.
  EXPECT_TRUE(ApplyPayment(items, m(99600), m(200000), QDate(2025, 4, 1), 2).paid);
  EXPECT_FALSE(ApplyPayment(items, m(99600), m(99500), QDate(2025, 4, 1), 2).paid);
  // Rounding to the base currency's decimals, half away from zero.
  EXPECT_EQ(RoundToDecimals(m(12345), 2), m(12300));
  // At two decimals the step is 100 counts. 12350 lies exactly midway between 12300 and 12400 and
  // moves away from zero, while 12345 above is nearer to 12300.
  EXPECT_EQ(RoundToDecimals(m(12350), 2), m(12400));
  EXPECT_EQ(RoundToDecimals(m(-12350), 2), m(-12400));
  EXPECT_EQ(RoundToDecimals(m(15000), 0), m(20000));
  EXPECT_EQ(RoundToDecimals(m(12345), 4), m(12345));
}

// Adds one customer to the shared fixture. Its stored address differs from the one in draft(), so
// a test can tell whether a save wrote to the customer.
class InvoiceStoreTest : public EntitiesTest::EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    payee = insert(QStringLiteral("INSERT INTO Payees (Name, Address) VALUES ('Acme', 'Old St 1')"));
  }
  // The name and the customer's address carry stray blanks that saving has to trim. The amount is
  // left unset, so the stored 300.1 can only come from the lines: 300 + 0.1.
  Invoice draft() {
    Invoice inv;
    inv.name = QStringLiteral("  My Shop ");
    inv.address = QStringLiteral("Main St 1\nTown");
    inv.payeeId = payee;
    inv.payeeAddress = QStringLiteral(" New Rd 2\nCity ");
    inv.number = QStringLiteral("1001");
    inv.invoiceDate = QDate(2025, 3, 1);
    inv.dueDate = QDate(2025, 3, 31);
    inv.items = {{"Design", "Logo sketch", m(20000), m(1500000), m(3000000)},
                 {"Hosting", "March", m(10000), m(1000), m(1000)}};
    return inv;
  }
  // A column name cannot be bound as a parameter, so it is put into the SQL text; pass only
  // literal names here. The id is bound.
  QVariant column(const char* name, qint64 id) {
    return value(QStringLiteral("SELECT %1 FROM Invoices WHERE ID = ?").arg(QLatin1String(name)), {id});
  }
  qint64 payee = 0;
};

// The last argument of SaveInvoice decides whether the invoice's customer address is also written
// to the payee. The save fills in inv.id, which the later reads depend on.
TEST_F(InvoiceStoreTest, aNewInvoiceIsOneRowAndItsAddressReachesTheCustomer) {
  Invoice inv = draft();
  ASSERT_TRUE(SaveInvoice(*db, inv, true));
  ASSERT_GT(inv.id, 0);
  EXPECT_EQ(count("SELECT COUNT(*) FROM Invoices"), 1);
  EXPECT_EQ(column("Name", inv.id).toString(), QStringLiteral("My Shop"));
  EXPECT_EQ(column("Items", inv.id).toString(),
            QStringLiteral("Design\tLogo sketch\t2\t150\t300\nHosting\tMarch\t1\t0.1\t0.1\n"));
  EXPECT_DOUBLE_EQ(column("Amount", inv.id).toDouble(), 300.1);
  EXPECT_FALSE(column("PaidDate", inv.id).isValid());
  EXPECT_EQ(column("DueDate", inv.id).toString(), QStringLiteral("2025-03-31"));
  EXPECT_EQ(value("SELECT Address FROM Payees WHERE ID = ?", {payee}).toString(),
            QStringLiteral("New Rd 2\nCity"));
  // The value read back is the value saved.
  const std::optional<Invoice> back = ReadInvoice(*db, inv.id);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->items, inv.items);
  EXPECT_EQ(back->amount, m(3001000));
  EXPECT_EQ(back->dueDate, QDate(2025, 3, 31));
  EXPECT_FALSE(back->paid());
  // The same number again, and one with letters, are both kept as typed.
  Invoice second = draft();
  second.number = QStringLiteral("INV-1001a");
  ASSERT_TRUE(SaveInvoice(*db, second, true));
  Invoice third = draft();
  ASSERT_TRUE(SaveInvoice(*db, third, true));
  EXPECT_EQ(count("SELECT COUNT(*) FROM Invoices WHERE Number = '1001'"), 2);
  EXPECT_EQ(column("Number", second.id).toString(), QStringLiteral("INV-1001a"));
}

// The invoice already has an id, so the second save updates its row. The draft still holds "New Rd
// 2", and passing false must keep that from overwriting the address changed in between.
TEST_F(InvoiceStoreTest, reopeningAnOldInvoiceLeavesTheCustomersAddressAndClearsThePaidDate) {
  Invoice inv = draft();
  inv.paidDate = QDate(2025, 3, 10);
  ASSERT_TRUE(SaveInvoice(*db, inv, true));
  EXPECT_EQ(column("PaidDate", inv.id).toString(), QStringLiteral("2025-03-10"));
  insert(QStringLiteral("UPDATE Payees SET Address = 'Moved Ave 9' WHERE ID = ?"), {payee});
  inv.paidDate = QDate();  // "Paid on" cleared, To address untouched
  ASSERT_TRUE(SaveInvoice(*db, inv, false));
  EXPECT_FALSE(column("PaidDate", inv.id).isValid());
  EXPECT_EQ(count("SELECT COUNT(*) FROM Invoices"), 1);
  EXPECT_EQ(value("SELECT Address FROM Payees WHERE ID = ?", {payee}).toString(),
            QStringLiteral("Moved Ave 9"));
}

TEST_F(InvoiceStoreTest, aFailedSaveLeavesNeitherTheInvoiceNorTheCustomersAddress) {
  insert(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON Invoices BEGIN "
                        "SELECT RAISE(ABORT, 'refused'); END"));
  // The address is written after the insert in the real order; a trigger on the payee makes
  // the second statement fail too, so both orders are covered.
  Invoice inv = draft();
  EXPECT_THROW(SaveInvoice(*db, inv, true), Data::CWDatabaseException);
  // The id has to stay at -1 after a failure, so that the next save of the same object is again an
  // insert.
  EXPECT_EQ(inv.id, -1);
  insert(QStringLiteral("DROP TRIGGER refuse"));
  insert(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON Payees BEGIN "
                        "SELECT RAISE(ABORT, 'refused'); END"));
  // Only the payee's update is refused this time, so an invoice row already inserted has to be
  // rolled back with it, which the count of 0 confirms.
  EXPECT_THROW(SaveInvoice(*db, inv, true), Data::CWDatabaseException);
  EXPECT_EQ(count("SELECT COUNT(*) FROM Invoices"), 0);
  EXPECT_EQ(value("SELECT Address FROM Payees WHERE ID = ?", {payee}).toString(),
            QStringLiteral("Old St 1"));
  EXPECT_FALSE(db->InTransaction());
}

// SaveInvoiceLogo answers an empty string on success and the reason for refusal otherwise.
TEST_F(InvoiceStoreTest, onlyAPictureBecomesTheLogoAndARefusalKeepsTheOldOne) {
  const QString png = tempPath(QStringLiteral("logo.png"));
  QImage image(8, 4, QImage::Format_RGB32);
  image.fill(Qt::red);
  ASSERT_TRUE(image.save(png));
  EXPECT_EQ(SaveInvoiceLogo(*db, png), QString());
  QFile f(png);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray stored = value("SELECT InvoiceLogo FROM Hollenmark WHERE ID = 1").toByteArray();
  // The file's own bytes are stored, not a re-encoded picture.
  EXPECT_EQ(stored, f.readAll());

  // The name ends in .png but the content is text, so the refusal has to come from reading the
  // content.
  const QString text = tempPath(QStringLiteral("notes.png"));
  QFile t(text);
  ASSERT_TRUE(t.open(QIODevice::WriteOnly));
  t.write("not a picture at all");
  // Closing writes out buffered data, so the text is on disk before the logo code opens the file.
  t.close();
  EXPECT_FALSE(SaveInvoiceLogo(*db, text).isEmpty());
  EXPECT_FALSE(SaveInvoiceLogo(*db, tempPath(QStringLiteral("missing.png"))).isEmpty());
  EXPECT_EQ(value("SELECT InvoiceLogo FROM Hollenmark WHERE ID = 1").toByteArray(), stored);

  // Only a regular file is read: a pipe would hold the window until something wrote to it, and
  // a link, even to a picture, could lead anywhere. Each is named in the refusal.
  const QString pipe = tempPath(QStringLiteral("pipe.png"));
  const QString link = tempPath(QStringLiteral("link.png"));
  const QString folder = tempPath(QStringLiteral("folder.png"));
  ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
  // The link points to the picture accepted above, so being a link is the only ground for refusing
  // it.
  ASSERT_TRUE(QFile::link(png, link));
  ASSERT_TRUE(QDir().mkpath(folder));
  const struct {
    QString path;
    const char* named;
  } refused[] = {{pipe, "a named pipe"}, {link, "a symbolic link"}, {folder, "a folder"}};
  for (const auto& r : refused) {
    const QString refusal = SaveInvoiceLogo(*db, r.path);
    EXPECT_TRUE(refusal.contains(QLatin1String(r.named))) << refusal.toStdString();
  }
  EXPECT_EQ(value("SELECT InvoiceLogo FROM Hollenmark WHERE ID = 1").toByteArray(), stored);
}

}  // namespace
