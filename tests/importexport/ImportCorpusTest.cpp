// Every file of the shared import corpus read as its expected reading says: OFX files through
// the engine (form, header, decoding, sign-on, statements, their transactions, sums, first and
// last rows, dates, balances; the damaged ones one clear failure), QIF and CSV files through
// the shared steps (encoding, line ends, the decimal separator and the money of their amount
// fields, the CSV records as the importer's reader splits them).
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "importexport/CsvImport.h"
#include "importexport/ImportReading.h"
#include "platform/ofx/OfxEngine.h"

namespace {

using namespace ImportExport;
using Platform::Currency;

// The path comes from the build as a macro, which must expand to a string literal for
// QStringLiteral to take it.
const QString kCorpus = QStringLiteral(CW_IMPORT_TESTDATA);

// One expectation and the input it describes; path comes from the "file" key inside the JSON, not
// from the name of the JSON file.
struct CorpusFile {
  QString path;  // relative to the corpus
  QJsonObject expectation;
};

// Driven by the expectations: an input is tested only if some *.expected.json names it. An
// expectation that cannot be opened is left out here, so the minimum count in the test is what
// notices a lack of files.
QList<CorpusFile> corpus() {
  QList<CorpusFile> out;
  QDirIterator it(kCorpus, {"*.expected.json"}, QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    QFile f(it.next());
    if (!f.open(QIODevice::ReadOnly)) continue;
    const QJsonObject o = QJsonDocument::fromJson(f.readAll()).object();
    out << CorpusFile{o.value("file").toString(), o};
  }
  // A directory walk promises no order; sorting by path keeps the failures of two runs in the same
  // order.
  std::sort(out.begin(), out.end(),
            [](const CorpusFile& x, const CorpusFile& y) { return x.path < y.path; });
  return out;
}

// Text that does not parse records a failure and counts as zero, so the caller goes on and can
// report more differences. It reads both the expected figures and the engine's own text.
Currency money(const QString& text) {
  const auto m = parseMoney(text);
  EXPECT_TRUE(m.has_value()) << text.toStdString();
  return m.value_or(Currency());
}

// "MM/dd/yyyy" → "yyyy-MM-dd", as the expectations write dates.
QString isoDate(const QString& engineDate) {
  // "03/05/2024" gives "2024-03-05"; empty text and an impossible day such as "02/30/2024" both
  // give an empty string, which the callers take as "no date".
  const QDate d = QDate::fromString(engineDate, u"MM/dd/yyyy");
  return d.isValid() ? d.toString(u"yyyy-MM-dd") : QString();
}

// A null, a number or a missing key gives an empty string, so a null in an expectation equals an
// empty text from the engine. Figures must therefore stand in the JSON as strings.
QString str(const QJsonValue& v) { return v.isString() ? v.toString() : QString(); }

QStringView kindName(Ofx::StatementKind kind) {
  switch (kind) {
    case Ofx::StatementKind::Bank:
      return u"bank";
    case Ofx::StatementKind::CreditCard:
      return u"creditcard";
    case Ofx::StatementKind::Investment:
      return u"investment";
  }
  // The switch has no default, so a compiler can warn when a kind is added; a value that matches
  // no case ends here with an empty name.
  return {};
}

// Only the keys the expectation holds are compared, so it may pin the code alone and leave
// severity and message open.
void expectStatus(const Ofx::Status& got, const QJsonObject& want, const std::string& where) {
  if (want.contains("CODE")) {
    EXPECT_EQ(got.code, want.value("CODE").toString()) << where;
  }
  if (want.contains("SEVERITY")) {
    EXPECT_EQ(got.severity, want.value("SEVERITY").toString()) << where;
  }
  if (want.contains("MESSAGE")) {
    EXPECT_EQ(got.message, want.value("MESSAGE").toString()) << where;
  }
}

// One statement's transactions as the families give them, compared with the expectation.
void expectStatement(const QByteArray& bytes, Ofx::StatementKind kind, qint64 skip,
                     const QJsonObject& want, const std::string& where) {
  // The family reads the whole file again and passes over skip statements of its own kind. An
  // ASSERT in this helper leaves only the helper, so the caller still goes on to the next
  // statement.
  Ofx::StatementFamily f(kind);
  ASSERT_EQ(f.ReadOFXData(bytes, skip), 0) << where << f.GetLastError2().toStdString();
  const bool investment = kind == Ofx::StatementKind::Investment;
  EXPECT_EQ(f.AccountId(), want.value("account_id").toString()) << where;
  // Here and below a missing key means "not checked", while a key with null means "expected to be
  // empty".
  if (want.contains("currency")) {
    EXPECT_EQ(f.CurrencyCode(), str(want.value("currency"))) << where;
  }
  if (want.contains("dtstart")) {
    EXPECT_EQ(isoDate(f.StartDate()), str(want.value("dtstart"))) << where;
  }
  if (want.contains("dtend")) {
    EXPECT_EQ(isoDate(f.EndDate()), str(want.value("dtend"))) << where;
  }
  // Ends the comparison on a wrong count, since the sums and the first and last rows below would
  // only repeat the same difference.
  ASSERT_EQ(f.TxCount(), want.value("transactions").toInt()) << where;

  // Investment rows keep their money and date behind other accessors than bank and card rows;
  // these two lambdas let the checks below take one path for both.
  auto amount = [&](qint64 i) { return investment ? f.TxTotal(i) : f.TxAmount(i); };
  auto date = [&](qint64 i) { return investment ? f.TxDate(i) : f.TxDatePosted(i); };
  Currency sum;
  int undated = 0;
  for (qint64 i = 0; i < f.TxCount(); ++i) {
    // An empty amount adds nothing and is kept from money(), which would record a failure for text
    // it cannot parse.
    if (!amount(i).isEmpty()) sum += money(amount(i));
    if (isoDate(date(i)).isEmpty()) ++undated;
  }
  const QString sumKey = investment ? "sum_total" : "sum";
  if (want.contains(sumKey)) {
    EXPECT_EQ(sum, money(str(want.value(sumKey)))) << where;
  }
  // The check has no contains() guard: a missing key reads as 0, so an expectation without it
  // demands a valid date on every row.
  EXPECT_EQ(undated, want.value("transactions_without_valid_date").toInt()) << where;

  // Compares one row with whatever its expectation names. The date is compared in any case; the
  // other fields only where the expectation gives them.
  auto expectRow = [&](qint64 i, const QJsonObject& row, const std::string& which) {
    const std::string at = where + " " + which;
    const QString wantDate = str(row.value("date"));
    // A missing or impossible date reads as no date: the importer skips that row.
    EXPECT_EQ(isoDate(date(i)), wantDate.startsWith("INVALID") ? QString() : wantDate) << at;
    const QString wantAmount = str(row.value(investment ? "total" : "amount"));
    if (!wantAmount.isEmpty()) {
      EXPECT_EQ(money(amount(i)), money(wantAmount)) << at;
    }
    if (row.contains("fitid")) {
      EXPECT_EQ(f.TxFITID(i), str(row.value("fitid"))) << at;
    }
    if (row.contains("type") && !investment) {
      EXPECT_EQ(f.TxTypeDescription(i), str(row.value("type"))) << at;
    }
    if (row.contains("memo")) {
      EXPECT_EQ(f.TxMemo(i), str(row.value("memo"))) << at;
    }
    if (investment) {
      if (row.contains("kind")) {
        EXPECT_EQ(Ofx::investmentTransactionNames().value(f.TxType(i)), str(row.value("kind")))
            << at;
      }
      if (row.contains("security")) {
        EXPECT_EQ(f.TxSecurityId(i), str(row.value("security"))) << at;
      }
      // Compared as money, not as text, so the engine may write a figure with other digits than
      // the expectation as long as the value is the same. A figure expected as null or left out is
      // passed over.
      const std::pair<const char*, QString> figures[] = {{"units", f.TxUnits(i)},
                                                          {"unitprice", f.TxUnitPrice(i)},
                                                          {"commission", f.TxCommission(i)},
                                                          {"fees", f.TxFees(i)}};
      for (const auto& [key, got] : figures) {
        if (!str(row.value(key)).isEmpty()) {
          EXPECT_EQ(money(got), money(str(row.value(key)))) << at << ' ' << key;
        }
      }
      if (row.contains("tferaction")) {
        EXPECT_EQ(f.TxTransferAction(i), str(row.value("tferaction"))) << at;
      }
    } else if (row.contains("checknum")) {
      EXPECT_EQ(f.TxCheckNumber(i), str(row.value("checknum"))) << at;
    }
    if (row.contains("name")) {
      // For an investment row without a name the memo stands in, so the expected "name" is then
      // the memo's text.
      const QString name = investment && f.TxName(i).isEmpty() ? f.TxMemo(i) : f.TxName(i);
      EXPECT_EQ(name, str(row.value("name"))) << at;
    }
  };
  if (investment) {
    QMap<QString, int> byKind;
    for (qint64 i = 0; i < f.TxCount(); ++i)
      ++byKind[Ofx::investmentTransactionNames().value(f.TxType(i))];
    // Walks the expected kinds, and value() gives 0 for one the statement does not hold, so an
    // expected kind that is absent fails with 0 against its count.
    const QJsonObject wantKinds = want.value("by_kind").toObject();
    for (auto k = wantKinds.begin(); k != wantKinds.end(); ++k)
      EXPECT_EQ(byKind.value(k.key()), k.value().toInt()) << where << ' ' << k.key().toStdString();
  }
  const QJsonArray items = want.value("items").toArray();
  // The list may cover just the leading rows; the second bound keeps a list longer than the
  // statement from reading past its end.
  for (qsizetype i = 0; i < items.size() && i < f.TxCount(); ++i)
    expectRow(i, items[i].toObject(), "item " + std::to_string(i));
  // An empty statement has neither row, and with one transaction both checks look at row 0. As the
  // date is compared in any case, a statement with dated rows needs both "first" and "last" in its
  // expectation.
  if (f.TxCount() > 0) {
    expectRow(0, want.value("first").toObject(), "first");
    expectRow(f.TxCount() - 1, want.value("last").toObject(), "last");
  }
  if (want.contains("ledgerbal")) {
    const QString bal = str(want.value("ledgerbal").toObject().value("amount"));
    // A null balance ends here too: toObject() turns it into an empty object with no amount, so
    // the engine must give an empty text.
    if (bal.isEmpty()) {
      EXPECT_EQ(f.LedgerBalance(), "") << where;
    } else if (bal.startsWith("INVALID")) {
      // No number: no opening balance comes of it, and the file still reads.
      EXPECT_FALSE(parseMoney(f.LedgerBalance()).has_value()) << where;
    } else {
      EXPECT_EQ(money(f.LedgerBalance()), money(bal)) << where;
    }
  }
  if (want.contains("availcash")) {
    EXPECT_EQ(money(f.AvailableCash()), money(str(want.value("availcash")))) << where;
  }
}

// Where the user's own page reads the bytes as Windows-1252 does, it is the one named: the
// text is the same either way.
void expectPageName(const Platform::FileText& got, const QString& want, const QByteArray& bytes,
                    const std::string& where) {
  const QString own = Platform::localeCodePage(QLocale());
  // All three conditions must hold for the other name to pass. If one character decodes
  // differently in the two pages, the strict comparison of names below applies.
  if (want == "cp1252" && got.name == own &&
      Platform::decodeFileTextAs(bytes, own).text == Platform::decodeWindows1252(bytes))
    return;
  EXPECT_EQ(got.name, want) << where;
}

// Checks the document as a whole first (error, form, header, decoding, sign-on), then each
// statement through its family, which starts again from the same raw bytes.
void checkOfx(const CorpusFile& file, const QByteArray& bytes) {
  const std::string where = file.path.toStdString();
  const QJsonObject want = file.expectation.value("expected").toObject();
  Ofx::Document doc;
  const bool read = doc.read(bytes);
  if (want.contains("error")) {
    // Damaged: one clear failure and nothing else.
    EXPECT_FALSE(read) << where;
    EXPECT_EQ(doc.error(), want.value("error").toString()) << where;
    // The failure belongs to the file, not to a kind of statement, so each family must refuse it
    // with the same message.
    for (Ofx::StatementKind kind : {Ofx::StatementKind::Bank, Ofx::StatementKind::CreditCard,
                                    Ofx::StatementKind::Investment}) {
      Ofx::StatementFamily f(kind);
      EXPECT_NE(f.ReadOFXData(bytes), 0) << where;
      EXPECT_EQ(f.GetLastError2(), want.value("error").toString()) << where;
    }
    return;
  }
  ASSERT_TRUE(read) << where << ": " << doc.error().toStdString();
  const QString form = want.value("form").toString();
  // Any word other than "sgml" and "xml", or no word at all, stands for the bare form.
  EXPECT_EQ(doc.form(), form == "sgml" ? Ofx::Form::Sgml
                        : form == "xml" ? Ofx::Form::Xml
                                        : Ofx::Form::Bare)
      << where;
  const QJsonObject header = want.value("header").toObject();
  for (auto it = header.begin(); it != header.end(); ++it)
    EXPECT_EQ(doc.header().value(it.key()), it.value().toString()) << where << " " << it.key().toStdString();
  expectPageName(doc.decoded(), want.value("decoded_as").toString(), bytes, where);
  if (want.contains("signon_status"))
    expectStatus(Ofx::signonStatus(doc), want.value("signon_status").toObject(), where + " sign-on");

  const QList<Ofx::StatementReply> replies = Ofx::statementReplies(doc);
  // Keeps the replies that hold a statement; a negative index marks one that carries only its
  // status. statement_count counts the kept ones, whereas the "statements" list also has an entry
  // for a missing one.
  QList<Ofx::StatementReply> read_;
  for (const auto& r : replies)
    if (r.statement >= 0) read_ << r;
  EXPECT_EQ(read_.size(), want.value("statement_count").toInt()) << where;
  const QJsonArray statements = want.value("statements").toArray();
  // Skips are counted per kind, because a family sees only statements of its own kind. For bank,
  // credit card, bank the skips are 0, 0 and 1, while next runs over all of them and numbers them
  // 1, 2 and 3 in the messages.
  QMap<Ofx::StatementKind, qint64> seen;
  qsizetype next = 0;
  for (const QJsonValue& v : statements) {
    const QJsonObject s = v.toObject();
    if (s.value("missing").toBool()) {
      // A reply that carries only its status: the family reports the server's error.
      const auto failed = std::find_if(replies.begin(), replies.end(),
                                       [](const auto& r) { return r.statement < 0; });
      ASSERT_NE(failed, replies.end()) << where;
      expectStatus(failed->status, s.value("status").toObject(), where);
      Ofx::StatementFamily f(failed->kind);
      EXPECT_NE(f.ReadOFXData(bytes), 0) << where;
      EXPECT_TRUE(f.GetLastError2().startsWith("OFX server error (" + failed->status.code + ")"))
          << where << f.GetLastError2().toStdString();
      continue;
    }
    // Guards the index below when the expectation lists more statements than the file gave.
    ASSERT_LT(next, read_.size()) << where;
    const Ofx::StatementReply& r = read_[next++];
    EXPECT_EQ(kindName(r.kind), s.value("kind").toString()) << where;
    if (s.contains("status")) expectStatus(r.status, s.value("status").toObject(), where);
    expectStatement(bytes, r.kind, seen[r.kind]++, s, where + " statement " + std::to_string(next));
  }
}

// The expectations name encodings in words: "UTF-16BE without BOM (...)", "ascii", ...
void expectEncoding(const Platform::FileText& got, QString want, const QByteArray& bytes,
                    const std::string& where) {
  // Lower case for the whole text, as the name is compared exactly: "UTF-16BE without BOM (...)"
  // leaves "utf-16be" as its first word.
  want = want.toLower();
  if (want.startsWith("windows-1252")) {
    expectPageName(got, "cp1252", bytes, where);
    return;
  }
  const QString name = want.section(u' ', 0, 0);
  EXPECT_EQ(got.name, name) << where;
  // "without bom" does not contain "with bom", so at most one of the two checks answers to such a
  // wording; a text that mentions neither leaves the mark unchecked.
  if (want.contains("with bom")) {
    EXPECT_TRUE(got.byteOrderMark) << where;
  }
  if (want.contains("without bom")) {
    EXPECT_FALSE(got.byteOrderMark) << where;
  }
}

void checkCsv(const CorpusFile& file, const ImportFile& read) {
  const std::string where = file.path.toStdString();
  const QJsonObject want = file.expectation.value("expected").toObject();
  const QJsonObject layout = want.value("layout_read_with").toObject();
  // Without a "delimiter" key the comma is used; a key that is present must not be empty, as at(0)
  // needs a character.
  const QChar delimiter = layout.value("delimiter").toString(",").at(0);
  // The records as the importer's reader gives them.
  const QList<CSVImport::Record> records = CSVImport::splitRecords(read.decoded.text, delimiter);
  // The count includes the header record: 4 records mean 3 rows below.
  EXPECT_EQ(records.size(), want.value("physical_records").toInt()) << where;
  ASSERT_FALSE(records.isEmpty()) << where;
  const QJsonArray header = want.value("header").toArray();
  const QStringList headerFields = records.first().fields;
  // The loop below indexes both lists by one counter, so their sizes must agree before it runs.
  ASSERT_EQ(headerFields.size(), header.size()) << where;
  for (qsizetype i = 0; i < header.size(); ++i)
    EXPECT_EQ(headerFields[i].trimmed(), header[i].toString().trimmed()) << where;

  const QList<QStringList> rows = [&] {
    QList<QStringList> out;
    for (qsizetype i = 1; i < records.size(); ++i) out << records[i].fields;
    return out;
  }();
  QMap<QString, int> columnCounts;
  // Keyed by the number of fields as text, since JSON keys are strings: two rows of 5 fields and
  // one of 4 give "5" → 2 and "4" → 1.
  for (const QStringList& r : rows) ++columnCounts[QString::number(r.size())];
  const QJsonObject counts = want.value("column_counts").toObject();
  for (auto it = counts.begin(); it != counts.end(); ++it)
    EXPECT_EQ(columnCounts.value(it.key()), it.value().toInt()) << where;

  // The amount columns' values decide the file's decimal separator; each then reads strictly.
  const int amountCol = layout.value("amount_col").toInt();
  // Column numbers count from 1, and a missing key reads as 0, which stands for "no such column";
  // hence the col - 1 wherever a field is fetched.
  const int withdrawalCol = layout.value("withdrawal_col").toInt();
  const int depositCol = layout.value("deposit_col").toInt();
  // Gathered from every row before any is parsed, because one amount can settle another: "120,000"
  // alone leaves its mark open, but "12,50" in the same file shows the comma to be the decimal
  // mark.
  QStringList amounts;
  for (const QStringList& r : rows)
    for (int col : {amountCol, withdrawalCol, depositCol})
      if (col > 0 && col <= r.size() && !r[col - 1].trimmed().isEmpty()) amounts << r[col - 1];
  const std::optional<QChar> separator = detectDecimalSeparator(amounts);
  if (layout.contains("decimal")) {
    EXPECT_EQ(separator, layout.value("decimal").toString().at(0)) << where;
  }
  Currency sum;
  for (const QStringList& r : rows) {
    // No value for an absent column, a row too short or a blank field, and these count as zero in
    // the sum. Text that is there but does not parse is a failure.
    auto cell = [&](int col) -> std::optional<Currency> {
      if (col <= 0 || col > r.size() || r[col - 1].trimmed().isEmpty()) return std::nullopt;
      const QString text = r[col - 1];
      // The mark found for the whole file comes first; only when the file shows none does each
      // amount fall back on its own text.
      const auto m = parseMoney(text, separator.value_or(rightmostSeparator(text)));
      EXPECT_TRUE(m.has_value()) << where << " " << text.toStdString();
      return m;
    };
    // Deposits add and withdrawals subtract: 100 in and 30 out give 70. A single amount column
    // brings its own sign.
    if (amountCol > 0) sum += cell(amountCol).value_or(Currency());
    if (depositCol > 0) sum += cell(depositCol).value_or(Currency());
    if (withdrawalCol > 0) sum -= cell(withdrawalCol).value_or(Currency());
  }
  EXPECT_EQ(sum, money(want.value("sum").toString())) << where;
  const int payeeCol = layout.value("payee_col").toInt();
  // value() gives an empty string for a row that ends before the payee column, so a short row
  // compares as an empty payee instead of reading out of range.
  if (payeeCol > 0 && !rows.isEmpty()) {
    EXPECT_EQ(rows.first().value(payeeCol - 1), str(want.value("first").toObject().value("payee")))
        << where;
    EXPECT_EQ(rows.last().value(payeeCol - 1), str(want.value("last").toObject().value("payee")))
        << where;
  }
}

// Checks the decimal mark and that each amount parses with it; no sum or record is compared for
// this format.
void checkQif(const CorpusFile& file, const ImportFile& read) {
  const std::string where = file.path.toStdString();
  const QJsonObject want = file.expectation.value("expected").toObject();
  // The amount lines of the registers: T (and U, its twin) and the split amounts.
  QStringList amounts;
  for (const QString& line : read.lines.lines) {
    const QString t = line.trimmed();
    // The letter alone is not enough, as T can also start a line of text such as "TBank". The
    // second character must be able to begin a number: "T-1,234.50" gives "-1,234.50", and "TBank"
    // is passed over.
    if (t.startsWith(u'T') || t.startsWith(u'U') || t.startsWith(u'$'))
      if (t.size() > 1 && (t[1].isDigit() || t[1] == u'-' || t[1] == u'.' || t[1] == u','))
        amounts << t.mid(1);
  }
  const std::optional<QChar> separator = detectDecimalSeparator(amounts);
  // A file whose amounts decide nothing counts as using the point, and its expectation has to say
  // so.
  EXPECT_EQ(separator.value_or(u'.'), want.value("decimal_separator_used").toString().at(0)) << where;
  for (const QString& a : amounts)
    EXPECT_TRUE(parseMoney(a, separator.value_or(rightmostSeparator(a))).has_value())
        << where << " " << a.toStdString();
}

// Under each locale a user reads them in: a Western file's few accented letters read in the
// user's own page would make other letters.
TEST(ImportCorpusTest, everyFileReadsAsItsExpectationSays) {
  const QList<CorpusFile> files = corpus();
  // With an empty or wrong directory the loops below would run no check and the test would pass;
  // the minimum count prevents that.
  ASSERT_GE(files.size(), 53) << "the shared import corpus at " << kCorpus.toStdString();
  // A default QLocale copies the default in force when it is made, so this must stand before the
  // first setDefault. The destructor puts it back even when an ASSERT leaves the test early, so
  // later tests keep their locale.
  const struct Restore {
    QLocale before;
    ~Restore() { QLocale::setDefault(before); }
  } restore;
  for (const char* locale : {"en_US", "de_DE", "ru_RU", "pl_PL", "lt_LT"}) {
    QLocale::setDefault(QLocale(QString::fromLatin1(locale)));
    for (const CorpusFile& file : files) {
      SCOPED_TRACE(file.path.toStdString() + " under " + locale);
      const QString format = file.expectation.value("format").toString();
      const QJsonObject want = file.expectation.value("expected").toObject();
      // Read anew for each locale and after setDefault: the checks of the page name ask for the
      // default locale's page, so reading and checking must happen under the same one.
      const ImportFile read = readImportFile(kCorpus + u'/' + file.path);
      // In the test body itself an ASSERT ends the whole test, so one unreadable file stops the
      // remaining files and locales too.
      ASSERT_TRUE(read.ok) << read.error.toStdString();
      if (format == "ofx") {
        // Takes the raw bytes, as the engine does its own decoding; the encoding and line-end
        // checks below are for the text formats.
        checkOfx(file, read.bytes);
        continue;
      }
      expectEncoding(read.decoded, want.value("encoding").toString(), read.bytes,
                     file.path.toStdString());
      EXPECT_EQ(lineEndsName(read.lines.ends), want.value("line_ends").toString());
      // Whatever is neither "ofx" nor "csv" is checked as QIF, so a new format in the corpus needs
      // its own branch here.
      if (format == "csv") checkCsv(file, read);
      else checkQif(file, read);
    }
  }
}

}  // namespace
