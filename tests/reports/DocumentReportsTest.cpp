// The reconcile and invoice reports, from rows and invoices made in the test: tokens and
// captions, keys of the reconcile table, invoice lines with gaps, the paid mark, the logo from
// memory, and an invoice that is gone emptying the preview.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QJsonArray>
#include <QTest>

#include "ReportTestSupport.h"
#include "platform/reportkit/ColumnFit.h"
#include "platform/reportkit/Images.h"
#include "reports/DocumentReports.h"

namespace {

using Platform::Currency;
using Register::RegisterRow;
namespace Json = ReportKit::Json;

// Adds two things to the report fixture: a teardown that also drops registered images, and a
// lookup into the report's JSON for what the page text alone cannot tell.
class DocumentReportsTest : public ReportTest::ReportFixture {
 protected:
  // Images are cleared through a free function, not through a member of the fixture, so a logo set
  // by one test has to be dropped here. The base teardown must still be called, or its own cleanup
  // would be skipped.
  void TearDown() override {
    ReportKit::clearImages();
    ReportFixture::TearDown();
  }
  // Searches the items of each band and returns the first with this uid. When there is none it
  // returns an empty object, whose "visible" is undefined, so a comparison with "true" fails
  // instead of passing by accident.
  QJsonObject paidMark(const QJsonObject& json, const QString& uid) {
    for (const QJsonValue& band : json.value(QStringLiteral("Bands")).toArray())
      for (const QJsonValue& item : band.toObject().value(QStringLiteral("Items")).toArray())
        if (item.toObject().value(QStringLiteral("uid")).toString() == uid) return item.toObject();
    return {};
  }
};

TEST_F(DocumentReportsTest, theReconcileReportKeepsEveryRowAndEscapesTheTotals) {
  // Three kinds of row: a plain transaction, a split line of another transaction, and a row with
  // no ids at all. Each takes a different path to its key in the staged table.
  std::vector<RegisterRow> rows(3);
  rows[0].transactionId = 5;
  rows[0].date = QDate(2025, 3, 1);
  rows[0].hasWithdrawal = true;
  // A withdrawal is held as a negative amount and reaches the Debit column with its sign, as
  // "-20.00".
  rows[0].withdrawal = Currency::fromDouble(-20);
  rows[0].status = 1;
  rows[0].setPayee(QStringLiteral("Shop"));
  rows[1].transactionId = 6;
  // With a split id the key becomes both numbers joined by a semicolon, here "6;9"; the row above,
  // without one, gives just "5".
  rows[1].splitId = 9;
  rows[1].kind = Register::RowKind::SplitLine;
  rows[1].hasDeposit = true;
  rows[1].deposit = Currency::fromDouble(7.5);
  rows[1].setPayee(QStringLiteral("Split"));
  rows[2].kind = Register::RowKind::BalanceOnly;  // no tag: kept all the same
  rows[2].setPayee(QStringLiteral("Untagged"));
  // The totals arrive as finished text, so the report only has to place them. The quotes in the
  // first one would break the report's text if they were put in unescaped.
  Reporting::ReconcileTotals totals{QStringLiteral("\"Q\" 10.00"), QStringLiteral("12.00"),
                                    QStringLiteral("-2.00"),       QStringLiteral("7.50"),
                                    QStringLiteral("-20.00"),      QStringLiteral("3/31/2025")};
  ReportKit::PreviewCC preview;
  preview.resize(900, 600);
  QString text;
  ASSERT_TRUE(Reporting::ReconcileReportPrint(false, text, rows, totals, context(&preview)));
  // Ordering by rowid gives the order of insertion, which must be the order of the rows passed in.
  // An amount whose has-flag is unset is staged blank, not as 0.00: the first row has no Credit,
  // the second no Debit, and the third neither of them nor a key.
  EXPECT_EQ(staged(QStringLiteral("SELECT TransactionID, Payee, Debit, Credit, C FROM Reconcile "
                                  "ORDER BY rowid")),
            (QStringList{"5|Shop|-20.00||C", "6;9|Split||7.50|", "|Untagged|||"}));
  const QStringList shown = shownTexts(preview);
  // The date comes from the last of the totals and is merged into the title.
  EXPECT_TRUE(shown.contains(QStringLiteral("Reconcile (3/31/2025)")));
  EXPECT_TRUE(shown.contains(QStringLiteral("\"Q\" 10.00")));
  EXPECT_TRUE(shown.contains(QStringLiteral("Target balance")));
  // The preview and the PDF are checked apart, since a text found in the one does not prove that
  // it was drawn in the other.
  const QString pdf = pdfText(preview, QStringLiteral("reconcile"));
  EXPECT_TRUE(pdf.contains(QStringLiteral("Cleared withdrawals"))) << pdf.toStdString();
  EXPECT_TRUE(pdf.contains(QStringLiteral("Shop")));
}

TEST_F(DocumentReportsTest, invoiceLinesKeepTheirPositionsAndSkipShortLines) {
  // The first line ends in CRLF, which must not cling to its last field. The second has four
  // fields where five are needed and is dropped. The third has seven, and the two beyond the fifth
  // are ignored.
  const auto lines =
      Reporting::InvoiceLines(QStringLiteral("Pen\tBlue\t2\t1.5\t9.99\r\nshort\tline\t1\t2\n"
                                             "Ink\tBlack\t1\t3\t3\textra\tfields\n"));
  ASSERT_EQ(lines.size(), 2u);
  // The order number is the position in the source text, counted before short lines are dropped.
  // The two kept lines therefore get 0 and 2, with a gap at 1.
  EXPECT_EQ(lines[0].sortOrder, 0);
  EXPECT_EQ(lines[0].amount, 9.99);  // as stored, not quantity times price
  EXPECT_EQ(lines[1].sortOrder, 2);
  EXPECT_EQ(lines[1].product, QStringLiteral("Ink"));
}

TEST_F(DocumentReportsTest, aPaidInvoiceShowsItsMarkLinesAndLogoAndAGoneOneEmptiesThePreview) {
  // The quotes in the payee's name must come through to the address block, which is checked
  // further down.
  exec(QStringLiteral("INSERT INTO Payees (ID, Name) VALUES (40, 'Acme \"Ltd\"')"));
  // The values hold a backslash, quotes and line breaks, the characters most likely to damage a
  // report built as JSON. They are bound in column order, and the literal 40 ties the invoice to
  // the payee above.
  exec(QStringLiteral("INSERT INTO Invoices (ID, Name, Address, PayeeID, PayeeAddress, Number, "
                      "InvoiceDate, DueDate, PaidDate, Items, Message) VALUES (3, ?, ?, 40, ?, ?, "
                      "'2025-03-01', '2025-03-31', '2025-03-10', ?, ?)"),
       {QStringLiteral("Me \\ Co"), QStringLiteral("1 Road\nTown"), QStringLiteral("2 Lane\nCity"),
        QStringLiteral("INV-\"7\""), QStringLiteral("Desk\tOak\t1\t100\t100\n"),
        QStringLiteral("Thanks\nagain")});
  // The logo is encoded as PNG in memory and stored as a blob, so the test needs no image file.
  QImage logo(8, 8, QImage::Format_RGB32);
  logo.fill(Qt::red);
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  logo.save(&buffer, "PNG");
  exec(QStringLiteral("UPDATE Hollenmark SET InvoiceLogo = ?"), {png});

  ReportKit::PreviewCC preview;
  preview.resize(700, 900);
  ASSERT_TRUE(Reporting::InvoiceReport(3, context(&preview)));
  // The staged InvoiceID is the invoice's number text, not its database ID of 3. The numeric
  // columns are read back as reals, so position 0 appears as "0.0" and the total as "100.0".
  EXPECT_EQ(
      staged(QStringLiteral("SELECT InvoiceID, SortOrder, Product, QTY, Invtot FROM Invoice")),
      QStringList{"INV-\"7\"|0.0|Desk|1.0|100.0"});
  // The value compared is the JSON string "true", not a boolean. QJsonValue compares types too, so
  // a real true would not be equal here.
  EXPECT_EQ(paidMark(preview.json(), QStringLiteral("TextPaid")).value(QStringLiteral("visible")),
            QJsonValue(QStringLiteral("true")));
  // The report must have registered the stored blob under this name, so that the image item can
  // find it while drawing.
  EXPECT_FALSE(RIR_PrintKit::ResolveImage(Reporting::InvoiceLogoImageName()).isNull());
  const QStringList shown = shownTexts(preview);
  EXPECT_TRUE(shown.contains(QStringLiteral("Me \\ Co")));
  EXPECT_TRUE(shown.contains(QStringLiteral("INV-\"7\"")));
  // The payee's name and address are merged into one text. Either kind of line break is accepted,
  // because only the words and their order matter here.
  EXPECT_TRUE(shown.contains(QStringLiteral("Acme \"Ltd\"\r2 Lane\rCity")) ||
              shown.contains(QStringLiteral("Acme \"Ltd\"\n2 Lane\nCity")))
      << shown.join(QStringLiteral(" | ")).toStdString();
  const QString pdf = pdfText(preview, QStringLiteral("invoice"));
  EXPECT_TRUE(pdf.contains(QStringLiteral("PAID"))) << pdf.toStdString();
  EXPECT_TRUE(pdf.contains(QStringLiteral("Oak")));
  EXPECT_TRUE(pdf.contains(QStringLiteral("City")));

  // An unpaid invoice keeps the mark hidden.
  exec(QStringLiteral("UPDATE Invoices SET PaidDate = NULL, InvoiceDate = NULL"));
  // The same preview is used again, so the hidden mark must come from this run replacing the last
  // one. The invoice date was cleared along with the paid date, so a missing date must not make
  // the report fail.
  ASSERT_TRUE(Reporting::InvoiceReport(3, context(&preview)));
  EXPECT_FALSE(Json::boolOf(
      paidMark(preview.json(), QStringLiteral("TextPaid")).value(QStringLiteral("visible")), true));
  shownTexts(preview);
  // Gone: nothing of the last invoice stays to be printed or sent.
  EXPECT_FALSE(Reporting::InvoiceReport(99, context(&preview)));
  // No invoice has ID 99, while the table and the preview still held invoice 3. Returning false is
  // not enough: both must be emptied as well.
  EXPECT_TRUE(staged(QStringLiteral("SELECT * FROM Invoice")).isEmpty());
  EXPECT_TRUE(shownTexts(preview).isEmpty());
}

// A printed invoice loses no word of a line: a long description wraps onto further lines of its
// row, the row grows and the lines and total below move down; a short line keeps one line.
TEST_F(DocumentReportsTest, aLongDescriptionWrapsInItsGrowingRowAndPushesTheRestDown) {
  exec(QStringLiteral(
      "INSERT INTO Payees (ID, Name) VALUES (41, 'Northwind Traders International')"));
  // The first line's description is far too long for its column and the second line's is short, so
  // one invoice shows both a row that grows and one that must not.
  exec(QStringLiteral("INSERT INTO Invoices (ID, Name, Address, PayeeID, PayeeAddress, Number, "
                      "InvoiceDate, DueDate, Items, Message) VALUES (4, ?, ?, 41, ?, ?, "
                      "'2027-01-03', '2027-02-02', ?, '')"),
       {QStringLiteral("Riverside Consulting Services"),
        QStringLiteral("12 Long Harbour Road, Springfield"),
        QStringLiteral("400 Commerce Avenue Suite 1200"), QStringLiteral("INV-2027-0001"),
        QStringLiteral("Consulting hours\tJanuary on-site advisory work for the finance team\t12\t"
                       "85.5\t1026\nTravel\tTrain\t1\t40\t40\n")});
  ReportKit::PreviewCC preview;
  preview.resize(700, 900);
  ASSERT_TRUE(Reporting::InvoiceReport(4, context(&preview)));
  // The preview finishes its work after the call has returned. The wait keeps the event loop
  // running until it is idle, and the document must not be read before that.
  ASSERT_TRUE(QTest::qWaitFor([&] { return !preview.isBusy(); }, 120000));
  const auto doc = preview.ctlViewer->Document();
  // With a single page, the rows and the footer share one set of coordinates and their tops and
  // bottoms can be compared directly.
  ASSERT_TRUE(doc && doc->PageCount() == 1);
  // These are borrowed pointers into the page's groups, valid only while the document is held.
  std::vector<const ReportKit::GroupItem*> rows;
  const ReportKit::GroupItem* footer = nullptr;
  for (const auto& g : doc->Page(0)->groups()) {
    if (g->bandType == ReportKit::BandType::Detail) rows.push_back(g.get());
    if (g->bandType == ReportKit::BandType::ReportFooter) footer = g.get();
  }
  ASSERT_EQ(rows.size(), 2u);
  ASSERT_TRUE(footer);
  const ReportKit::TextItem* description = rows[0]->textItem(QStringLiteral("Invoice.Description"));
  ASSERT_TRUE(description);
  // The item must keep the full text, which shows that the description was wrapped and not
  // shortened.
  EXPECT_EQ(description->Text,
            QStringLiteral("January on-site advisory work for the finance team"));
  EXPECT_TRUE(description->WrapLines);
  // Two lines of 10-unit text at least, drawn in the item's whole height.
  EXPECT_GE(rows[0]->rect.height(), 2 * 10.0);
  EXPECT_GE(description->rect.height(), rows[0]->rect.height() - 0.01);
  // The short row keeps exactly its 14 units, so the growth of the row above is not carried over
  // to it.
  EXPECT_EQ(rows[1]->rect.height(), 14.0);
  // Each band must begin at or below the end of the one before. A row that grew without moving the
  // rest would overlap here.
  EXPECT_GE(rows[1]->rect.top(), rows[0]->rect.bottom() - 0.01);
  EXPECT_GE(footer->rect.top(), rows[1]->rect.bottom() - 0.01);
  // The last word of the description is the first to be lost if the drawing stops early.
  const QString pdf = pdfText(preview, QStringLiteral("long-invoice"));
  EXPECT_TRUE(pdf.contains(QStringLiteral("team"))) << pdf.toStdString();
}

// A text of an invoice line never prints over the column beside it: a long product takes the
// blank of the number columns and moves the wrapped description along with its heading, and
// what no column can give ends the product in "…" at its own column.
TEST_F(DocumentReportsTest, anInvoiceLinesTextsStayInTheirOwnColumns) {
  exec(QStringLiteral("INSERT INTO Payees (ID, Name) VALUES (42, 'Gemeente Amsterdam')"));
  // Each case gives the two texts and whether the product is expected to be cut. The fourth and
  // fifth differ in that: a moderately long product fits once the number columns give up their
  // blank.
  const struct {
    const char* name;
    const char* product;
    const char* description;
    bool productCut;
    const char* notPrinted = nullptr;  // a word of a cut product the PDF must not hold
  } cases[] = {
      {"short texts", "Travel", "Train", false},
      {"a long product", "Advisering over digitale dienstverlening", "Workshop", true},
      {"a product longer than all the room",
       "Advisering over digitale dienstverlening en informatiebeveiliging voor gemeenten",
       "Workshop", true, "gemeenten"},
      {"both long", "Advisering over digitale dienstverlening",
       "Workshop over de inrichting van digitale dienstverlening voor de gemeente", true},
      {"a product the number columns make room for", "Advisering digitale diensten", "Workshop",
       false},
  };
  // Raised before use, so the cases get invoices 11 to 15, each with its own number, such as
  // "2027-11".
  qint64 id = 10;
  for (const auto& c : cases) {
    // Names the case in a failure message. A failed ASSERT leaves the whole test, so the cases
    // after it do not run.
    SCOPED_TRACE(c.name);
    ++id;
    exec(QStringLiteral("INSERT INTO Invoices (ID, Name, Address, PayeeID, PayeeAddress, Number, "
                        "InvoiceDate, DueDate, Items, Message) VALUES (?, 'Jansen', '', 42, '', "
                        "?, '2027-01-04', '2027-01-04', ?, '')"),
         {id, QStringLiteral("2027-%1").arg(id),
          QString::fromUtf8(c.product) + u'\t' + QString::fromUtf8(c.description) +
              QStringLiteral("\t3\t450\t1350\n")});
    ReportKit::PreviewCC preview;
    preview.resize(700, 900);
    ASSERT_TRUE(Reporting::InvoiceReport(id, context(&preview)));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !preview.isBusy(); }, 120000));
    const auto doc = preview.ctlViewer->Document();
    ASSERT_TRUE(doc && doc->PageCount() == 1);
    const ReportKit::GroupItem* row = nullptr;
    const ReportKit::GroupItem* captions = nullptr;
    // The header band is recognised by the description heading it contains, not by its type alone,
    // so another report header band on the page is not mistaken for it.
    for (const auto& g : doc->Page(0)->groups()) {
      if (g->bandType == ReportKit::BandType::Detail) row = g.get();
      if (g->bandType == ReportKit::BandType::ReportHeader)
        for (const auto& item : g->Items)
          if (item->uid == QStringLiteral("CaptionDescription")) captions = g.get();
    }
    ASSERT_TRUE(row && captions);
    std::vector<const ReportKit::TextItem*> cells;
    for (const auto& item : row->Items)
      if (const auto* t = dynamic_cast<const ReportKit::TextItem*>(item.get()); t && t->visible)
        cells.push_back(t);
    // Items need not be stored from left to right, and the neighbour check below only means
    // something once they are sorted by left edge.
    std::sort(cells.begin(), cells.end(),
              [](auto* a, auto* b) { return a->rect.left() < b->rect.left(); });
    // Product, description and three number columns. This also guards the front and back calls
    // below.
    ASSERT_EQ(cells.size(), 5u);
    // Compares the boxes of neighbouring cells. They may touch, and 0.01 allows for rounding.
    for (size_t i = 1; i < cells.size(); ++i)
      EXPECT_LE(cells[i - 1]->rect.right(), cells[i]->rect.left() + 0.01)
          << cells[i - 1]->uid.toStdString() << " over " << cells[i]->uid.toStdString();
    // The whole row must stay between 36 and 576 units, so room for a long product cannot be taken
    // from the margins.
    EXPECT_GE(cells.front()->rect.left(), 36.0 - 0.01);
    EXPECT_LE(cells.back()->rect.right(), 612.0 - 36.0 + 0.01);
    const ReportKit::TextItem* product = row->textItem(QStringLiteral("Invoice.Product"));
    const ReportKit::TextItem* description = row->textItem(QStringLiteral("Invoice.Description"));
    ASSERT_TRUE(product && description);
    // A cut product leaves no number column any blank beyond its widest text, heading and
    // total included.
    const bool cut = product->rect.width() < ReportKit::textNeed(product->Text, *product->style);
    EXPECT_EQ(cut, c.productCut);
    // Applies to the number columns of a cut product only. The product is the text that lacks
    // room, and the description has a fixed width that is checked below.
    for (const ReportKit::TextItem* cell : cells) {
      if (!cut || cell == product || cell == description) continue;
      // Starts from the cell's own text and rises to the widest visible text on the page with the
      // same left and right edges, which brings in the heading above and the total below. A column
      // wider than that would be keeping blank the product could have used.
      double need = ReportKit::textNeed(cell->Text, *cell->style);
      for (const auto& g : doc->Page(0)->groups())
        for (const auto& item : g->Items)
          if (const auto* t = dynamic_cast<const ReportKit::TextItem*>(item.get());
              t && t->visible && std::abs(t->rect.left() - cell->rect.left()) < 0.5 &&
              std::abs(t->rect.right() - cell->rect.right()) < 0.5)
            need = std::max(need, ReportKit::textNeed(t->uid == QStringLiteral("InvoiceTotal")
                                                          ? u'-' + t->Text  // room for a sign
                                                          : t->Text,
                                                      *t->style));
      EXPECT_LE(cell->rect.width(), need + 0.5) << cell->uid.toStdString();
    }
    // Only the longest product sets this word. The mark must be printed and the product's last
    // word must be gone from the PDF.
    if (c.notPrinted) {
      const QString pdf = pdfText(preview, QStringLiteral("cut-invoice"));
      EXPECT_TRUE(pdf.contains(QStringLiteral("…"))) << pdf.toStdString();
      EXPECT_FALSE(pdf.contains(QLatin1String(c.notPrinted))) << pdf.toStdString();
    }
    // The description keeps the template's width and its heading stays over it.
    EXPECT_NEAR(description->rect.width(), 220.0, 0.01);
    // When the description moves to make room for the product, its heading must move by the same
    // distance, so their left edges are compared.
    for (const auto& item : captions->Items) {
      if (item->uid == QStringLiteral("CaptionDescription")) {
        EXPECT_NEAR(item->rect.left(), description->rect.left(), 0.01);
      }
    }
  }
}

}  // namespace
