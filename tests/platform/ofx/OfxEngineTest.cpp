// The OFX reader and writer: SGML with unclosed and empty leaves, XML, entities, headers and
// their charsets, the statement families' getters and text forms, the profile and account
// replies, errors that repeat until the next read, and what the writer lets into markup.
#include <gtest/gtest.h>

#include "platform/ofx/OfxDocument.h"
#include "platform/ofx/OfxEngine.h"
#include "platform/ofx/OfxWriter.h"

namespace {

using namespace Ofx;

const QByteArray kSgmlHeader =
    "OFXHEADER:100\r\nDATA:OFXSGML\r\nVERSION:102\r\nSECURITY:NONE\r\nENCODING:USASCII\r\n"
    "CHARSET:1252\r\nCOMPRESSION:NONE\r\nOLDFILEUID:NONE\r\nNEWFILEUID:NONE\r\n\r\n";

const QByteArray kSignon =
    "<SIGNONMSGSRSV1><SONRS><STATUS><CODE>0<SEVERITY>INFO</STATUS>"
    "<DTSERVER>20240301<LANGUAGE>ENG</SONRS></SIGNONMSGSRSV1>";

QByteArray bankStatement(const QByteArray& transactions) {
  return kSgmlHeader + "<OFX>" + kSignon +
         "<BANKMSGSRSV1><STMTTRNRS><TRNUID>1<STATUS><CODE>0<SEVERITY>INFO</STATUS>"
         "<STMTRS><CURDEF>EUR<BANKACCTFROM><BANKID>123<ACCTID>9876-54<ACCTTYPE>CHECKING"
         "</BANKACCTFROM><BANKTRANLIST><DTSTART>20071001<DTEND>20071031" +
         transactions +
         "</BANKTRANLIST><LEDGERBAL><BALAMT>+1.234,50<DTASOF>20071031</LEDGERBAL>"
         "</STMTRS></STMTTRNRS></BANKMSGSRSV1></OFX>";
}

TEST(OfxDocumentTest, readsSgmlLeavesUnclosedEmptyOrClosedAndXml) {
  Document doc;
  // CODE unclosed, MEMO closed, EXTRA without text and unclosed: an aggregate, which the end
  // tag of STMTTRN closes with what was read inside it.
  ASSERT_TRUE(doc.read(kSgmlHeader +
                       "<OFX><STMTTRN><CODE>7<EXTRA><MEMO>a &amp; b &#39;c&#x27;</MEMO>"
                       "<FITID>x</STMTTRN></OFX>"))
      << doc.error().toStdString();
  EXPECT_EQ(doc.form(), Form::Sgml);
  EXPECT_EQ(doc.header().value("CHARSET"), "1252");
  const int trn = doc.child(doc.root(), u"STMTTRN");
  EXPECT_EQ(doc.valueAt(trn, u"CODE"), "7");
  EXPECT_EQ(doc.valueAt(trn, u"EXTRA"), "");
  EXPECT_EQ(doc.valueAt(trn, u"EXTRA/MEMO"), "a & b 'c'");
  EXPECT_EQ(doc.descendantValue(trn, u"FITID"), "x");
  EXPECT_EQ(doc.children(trn, {}).size(), 2);
  EXPECT_EQ(doc.markup(doc.child(trn, u"EXTRA")),
            "<EXTRA><MEMO>a &amp; b &#39;c&#x27;</MEMO><FITID>x");
  EXPECT_EQ(doc.repairs(), QStringList{"<EXTRA> has no end tag and was taken to end with </STMTTRN>"});

  ASSERT_TRUE(doc.read("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                       "<?OFX OFXHEADER=\"200\" VERSION=\"211\" SECURITY=\"NONE\"?>\n"
                       "<ofx:OFX xmlns:ofx=\"x\"><A><B>1</B><C/><D></D><E>2</E></A></ofx:OFX>"));
  EXPECT_EQ(doc.form(), Form::Xml);
  EXPECT_EQ(doc.header().value("XMLENCODING"), "UTF-8");
  EXPECT_EQ(doc.header().value("OFXHEADER"), "200");
  EXPECT_EQ(doc.header().value("VERSION"), "211");
  const int a = doc.child(doc.root(), u"a");  // names compare without case
  EXPECT_EQ(doc.valueAt(a, u"B"), "1");
  EXPECT_EQ(doc.valueAt(a, u"E"), "2");
  EXPECT_EQ(doc.children(a, {}).size(), 4);
  EXPECT_EQ(doc.markup(doc.child(a, u"B")), "<B>1</B>");

  ASSERT_TRUE(doc.read("  <OFX><!-- note <X> --><A>1</A></OFX> trailing </Z>"));
  EXPECT_EQ(doc.form(), Form::Bare);
  EXPECT_EQ(doc.valueAt(doc.root(), u"A"), "1");
}

// An element that holds a value, written empty before its sibling, is an empty leaf: what
// follows it is its parent's, and nothing was repaired. So is one whose name an earlier element
// of the file held a text under; an aggregate left open is still taken to end with its parent.
TEST(OfxDocumentTest, anEmptyValueBeforeItsSiblingIsAnEmptyLeafNotDamage) {
  const struct {
    const char* what;
    QByteArray transaction;
    QStringList children;  // of the last STMTTRN, in order
    QStringList repairs;
  } cases[] = {
      {"an empty memo",
       "<STMTTRN><TRNTYPE>DEBIT<MEMO><FITID>1<NAME>Shop</STMTTRN>",
       {"TRNTYPE", "MEMO", "FITID", "NAME"},
       {}},
      {"two empty values in a row",
       "<STMTTRN><MEMO>\r\n<NAME>\r\n<FITID>1</STMTTRN>",
       {"MEMO", "NAME", "FITID"},
       {}},
      {"an empty value before an aggregate",
       "<STMTTRN><MEMO><PAYEE><ADDR1>a</PAYEE><FITID>1</STMTTRN>",
       {"MEMO", "PAYEE", "FITID"},
       {}},
      {"a name of the file's own, with a text before",
       "<STMTTRN><X.NOTE>a<FITID>0</STMTTRN><STMTTRN><X.NOTE><FITID>1</STMTTRN>",
       {"X.NOTE", "FITID"},
       {}},
      {"an aggregate without its end tag",
       "<STMTTRN><PAYEE><ADDR1>a<FITID>1</STMTTRN>",
       {"PAYEE"},
       {"<PAYEE> has no end tag and was taken to end with </STMTTRN>"}},
      {"a name of the file's own, with a text after a repair",
       "<STMTTRN><PAYEE><ADDR1>a<FITID>0</STMTTRN><STMTTRN><X.NOTE>a<FITID>0</STMTTRN>"
       "<STMTTRN><X.NOTE><FITID>1</STMTTRN>",
       {"X.NOTE", "FITID"},
       {"<PAYEE> has no end tag and was taken to end with </STMTTRN>"}},
      {"a value element in small letters",
       "<STMTTRN><memo><FITID>1</STMTTRN>",
       {"memo", "FITID"},
       {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Document doc;
    ASSERT_TRUE(doc.read(bankStatement(c.transaction))) << doc.error().toStdString();
    const QList<int> transactions = doc.descendants(doc.root(), u"STMTTRN");
    ASSERT_FALSE(transactions.isEmpty());
    QStringList names;
    for (int child : doc.children(transactions.last(), {})) names << doc.name(child).toString();
    EXPECT_EQ(names, c.children);
    EXPECT_EQ(doc.descendantValue(transactions.last(), u"FITID"), "1");
    EXPECT_EQ(doc.repairs(), c.repairs);
  }
}

// A transaction that opens inside an open one ends it with what is open inside it, so every
// row of the list stands beside the others; the repair says how many it ended. The last one
// without its end tag is ended by its list's, and counted with them.
TEST(OfxDocumentTest, aTransactionOpeningInsideAnOpenOneEndsIt) {
  const auto rows = [](std::initializer_list<bool> closed) {
    QByteArray out;
    int i = 0;
    for (const bool c : closed) {
      out += "<STMTTRN><TRNTYPE>DEBIT<DTPOSTED>20071002<TRNAMT>-1.00<FITID>" +
             QByteArray::number(i++) + "<NAME>Shop";
      if (c) out += "</STMTTRN>";
    }
    return out;
  };
  const QString one =
      "1 transaction (<STMTTRN>) has no end tag and was taken to end where the next one begins "
      "or its list ends";
  const auto many = [](int n) {
    return QStringLiteral("%1 transactions (<STMTTRN>) have no end tag and were each taken to "
                          "end where the next one begins or their list ends")
        .arg(n);
  };
  const struct {
    const char* what;
    QByteArray transactions;
    QStringList repairs;
  } cases[] = {
      {"every end tag there", rows({true, true, true, true}), {}},
      {"the first missing", rows({false, true, true, true}), {one}},
      {"a later one missing", rows({true, true, false, true}), {one}},
      {"the last missing, ended by its list", rows({true, true, true, false}), {one}},
      {"none closed", rows({false, false, false, false}), {many(4)}},
      {"an aggregate open inside the one ended",
       "<STMTTRN><FITID>0<PAYEE><NAME>Shop<STMTTRN><FITID>1</STMTTRN>"
       "<STMTTRN><FITID>2</STMTTRN><STMTTRN><FITID>3</STMTTRN>",
       {one, "<PAYEE> has no end tag and was taken to end before the next <STMTTRN>"}},
      {"an empty value last in the one ended",
       "<STMTTRN><FITID>0<MEMO><STMTTRN><FITID>1</STMTTRN><STMTTRN><FITID>2</STMTTRN>"
       "<STMTTRN><FITID>3</STMTTRN>",
       {one}},
      {"names in small letters and with a prefix",
       "<stmttrn><FITID>0<ofx:StmtTrn><FITID>1</STMTTRN><STMTTRN><FITID>2</STMTTRN>"
       "<STMTTRN><FITID>3</STMTTRN>",
       {one}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Document doc;
    ASSERT_TRUE(doc.read(bankStatement(c.transactions))) << doc.error().toStdString();
    const int list = doc.descendant(doc.root(), u"BANKTRANLIST");
    const QList<int> transactions = doc.children(list, u"STMTTRN");
    ASSERT_EQ(transactions.size(), 4);
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(doc.valueAt(transactions[i], u"FITID"), QString::number(i)) << i;
      EXPECT_EQ(doc.descendants(transactions[i], u"STMTTRN").size(), 0) << i;
    }
    // What follows the list is still the statement's.
    EXPECT_EQ(doc.valueAt(doc.descendant(doc.root(), u"STMTRS"), u"LEDGERBAL/BALAMT"),
              "+1.234,50");
    EXPECT_EQ(doc.repairs(), c.repairs);
  }
}

// An end tag of the list, the statement or the file that stands among the rows closes nothing
// early: every row after it is read into the list, the statement keeps what follows, and the
// repair says which tag was taken to end later.
TEST(OfxDocumentTest, aStrayEndTagOfWhatHoldsTheRowsLosesNoRowAfterIt) {
  const auto rows = [](int strayAfter, const QByteArray& stray, bool lastUnclosed) {
    QByteArray out;
    for (int i = 0; i < 10; ++i) {
      out += "<STMTTRN><TRNTYPE>DEBIT<DTPOSTED>20071002<TRNAMT>-1.00<FITID>" +
             QByteArray::number(i) + "<NAME>Shop";
      if (!(lastUnclosed && i + 1 == strayAfter)) out += "</STMTTRN>";
      if (i + 1 == strayAfter) out += stray;
    }
    return out;
  };
  const auto note = [](const char* tag) {
    return QStringLiteral("</%1> stands before more transactions (<STMTTRN>) and was taken to "
                          "end after them")
        .arg(QLatin1String(tag));
  };
  const struct {
    const char* tag;
    QByteArray markup;
  } strays[] = {{"BANKTRANLIST", "</BANKTRANLIST>"},
                {"STMTRS", "</stmtrs>"},
                {"STMTTRNRS", "</STMTTRNRS>"},
                {"BANKMSGSRSV1", "</BANKMSGSRSV1>"},
                {"OFX", "</OFX>"},
                {"OFX", "</OFX>\r\n<!-- a note --><?pi?>\r\n"}};
  for (const auto& [tag, markup] : strays) {
    for (const int after : {1, 5, 9}) {
      for (const bool unclosed : {false, true}) {
        SCOPED_TRACE(markup.toStdString() + " after row " + std::to_string(after) +
                     (unclosed ? ", that row unclosed" : ""));
        Document doc;
        ASSERT_TRUE(doc.read(bankStatement(rows(after, markup, unclosed))))
            << doc.error().toStdString();
        const int list = doc.descendant(doc.root(), u"BANKTRANLIST");
        const QList<int> transactions = doc.children(list, u"STMTTRN");
        ASSERT_EQ(transactions.size(), 10);
        for (int i = 0; i < 10; ++i)
          EXPECT_EQ(doc.valueAt(transactions[i], u"FITID"), QString::number(i)) << i;
        EXPECT_EQ(doc.descendants(doc.root(), u"STMTTRN").size(), 10);
        EXPECT_EQ(doc.valueAt(doc.descendant(doc.root(), u"STMTRS"), u"LEDGERBAL/BALAMT"),
                  "+1.234,50");
        QStringList repairs;
        if (unclosed)
          repairs << "1 transaction (<STMTTRN>) has no end tag and was taken to end where the "
                     "next one begins or its list ends";
        repairs << note(tag);
        EXPECT_EQ(doc.repairs(), repairs);
      }
    }
  }
}

// Rows a repair cannot take back into their list, because more than end tags stands before
// them, are left out and counted, with where they stand.
TEST(OfxDocumentTest, rowsLeftOutsideTheirListAreCountedWithWhereTheyStand) {
  const auto rows = [](int from, int to) {
    QByteArray out;
    for (int i = from; i < to; ++i)
      out += "<STMTTRN><TRNTYPE>DEBIT<DTPOSTED>20071002<TRNAMT>-1.00<FITID>" +
             QByteArray::number(i) + "</STMTTRN>";
    return out;
  };
  const QString passedOver = "the end tag </BANKTRANLIST> closes nothing and was passed over";
  const struct {
    const char* what;
    QByteArray between;  // after the fifth row of ten
    int next;            // the row after it
    int read;
    QStringList repairs;
  } cases[] = {
      {"the list ended, then the balance", "</BANKTRANLIST><LEDGERBAL><BALAMT>1</LEDGERBAL>", 5, 5,
       {"5 transactions (<STMTTRN>) stand outside a list of transactions and were not read",
        passedOver}},
      {"the statement ended, then another begins",
       "</STMTRS><STMTRS><CURDEF>EUR<BANKACCTFROM><ACCTID>2</BANKACCTFROM>", 5, 5,
       {"5 transactions (<STMTTRN>) stand outside a list of transactions and were not read",
        "<BANKTRANLIST> has no end tag and was taken to end with </STMTRS>", passedOver}},
      {"the file ended, then a second one begins", "</OFX><OFX><BANKMSGSRSV1>", 5, 5,
       {"5 transactions (<STMTTRN>) stand after the end of the file's <OFX> and were not read",
        "<BANKTRANLIST> has no end tag and was taken to end with </OFX>",
        "<STMTRS> has no end tag and was taken to end with </OFX>",
        "<STMTTRNRS> has no end tag and was taken to end with </OFX>",
        "<BANKMSGSRSV1> has no end tag and was taken to end with </OFX>"}},
      {"one row in the list ended and one after the second file's start",
       "</BANKTRANLIST><LEDGERBAL><BALAMT>1</LEDGERBAL>" + rows(5, 6) + "</OFX><OFX>", 6, 5,
       {"1 transaction (<STMTTRN>) stands outside a list of transactions and was not read",
        "4 transactions (<STMTTRN>) stand after the end of the file's <OFX> and were not read",
        "<STMTRS> has no end tag and was taken to end with </OFX>",
        "<STMTTRNRS> has no end tag and was taken to end with </OFX>",
        "<BANKMSGSRSV1> has no end tag and was taken to end with </OFX>"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const QByteArray bytes = bankStatement(rows(0, 5) + c.between + rows(c.next, 10));
    Document doc;
    if (!doc.read(bytes))
      ASSERT_TRUE(doc.read(bytes, doc.unbalancedTags())) << doc.error().toStdString();
    const QList<int> lists = doc.descendants(doc.root(), u"BANKTRANLIST");
    ASSERT_FALSE(lists.isEmpty());
    EXPECT_EQ(doc.children(lists.front(), u"STMTTRN").size(), c.read);
    EXPECT_EQ(doc.repairs().join(u'\n').toStdString(), c.repairs.join(u'\n').toStdString());
  }
}

// A comment or a processing instruction inside a leaf's text leaves the text whole, before it,
// after it or inside it, beside CDATA sections too.
TEST(OfxDocumentTest, aCommentOrInstructionInsideAValueLeavesItWhole) {
  const struct {
    QByteArray markup;
    QString value;
  } cases[] = {
      {"<NAME><!-- c -->Shop</NAME>", "Shop"},
      {"<NAME>Sh<!-- c -->op</NAME>", "Shop"},
      {"<NAME> Shop <!-- a > b --> </NAME>", "Shop"},
      {"<NAME><?note x?>Shop</NAME>", "Shop"},
      {"<NAME><!-- a --><![CDATA[S&p]]><!-- b -->&amp;</NAME>", "S&p&"},
      {"<NAME><!-- only a comment --></NAME>", ""},
      // Closers that begin inside a longer run of their letters.
      {"<NAME><!-- a - -- b --->Shop</NAME>", "Shop"},
      {"<NAME><?x ?" "?>Shop</NAME>", "Shop"},
      {"<NAME><![CDATA[x]]]>Shop</NAME>", "x]Shop"},
      // Entities beside a comment, and text on both sides of it.
      {"<NAME>A&amp;B<!-- c --></NAME>", "A&B"},
      {"<NAME> A <!-- c --> B </NAME>", "A  B"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.markup.constData());
    Document doc;
    ASSERT_TRUE(doc.read("<?xml version=\"1.0\"?><OFX><A>" + c.markup + "<B>2</B></A></OFX>"))
        << doc.error().toStdString();
    const int a = doc.child(doc.root(), u"A");
    EXPECT_EQ(doc.valueAt(a, u"NAME"), c.value);
    EXPECT_EQ(doc.valueAt(a, u"B"), "2");
    EXPECT_TRUE(doc.repairs().isEmpty());
  }
  // Unclosed, in SGML, before the next start tag.
  Document doc;
  ASSERT_TRUE(doc.read(kSgmlHeader + "<OFX><A><NAME><!-- c -->Shop<MEMO>m</A></OFX>"));
  const int a = doc.child(doc.root(), u"A");
  EXPECT_EQ(doc.valueAt(a, u"NAME"), "Shop");
  EXPECT_EQ(doc.valueAt(a, u"MEMO"), "m");
}

// A CDATA section's content is the element's text as it stands, entities and markup included,
// joined with the text around it and trimmed; every value is cut to the longest field.
TEST(OfxDocumentTest, cdataIsTextAsItStandsAndValuesAreCapped) {
  struct Case {
    QByteArray markup;
    QString value;
  };
  const Case cases[] = {
      {"<NAME><![CDATA[SHOP NAME ]]></NAME>", "SHOP NAME"},
      {"<NAME> <![CDATA[ a &amp; <b> ]]> </NAME>", "a &amp; <b>"},
      {"<NAME>A &amp; <![CDATA[B]]><![CDATA[C]]> D</NAME>", "A & BC D"},
      {"<NAME><![CDATA[x</NAME>]]></NAME>", "x</NAME>"},
      {"<NAME><![CDATA[  ]]></NAME>", ""},
      {"<NAME>" + QByteArray(70000, 'n') + "</NAME>", QString(65536, u'n')},
      {"<NAME>" + QByteArray("&amp;").repeated(70000) + "</NAME>", QString(65536, u'&')},
      {"<NAME><![CDATA[" + QByteArray(70000, 'c') + "]]></NAME>", QString(65536, u'c')},
  };
  for (const Case& c : cases) {
    Document doc;
    ASSERT_TRUE(doc.read("<?xml version=\"1.0\"?><OFX><A>" + c.markup + "<B>2</B></A></OFX>"))
        << c.markup.left(40).constData() << doc.error().toStdString();
    const int a = doc.child(doc.root(), u"A");
    EXPECT_EQ(doc.valueAt(a, u"NAME"), c.value) << c.markup.left(40).constData();
    EXPECT_EQ(doc.valueAt(a, u"B"), "2") << c.markup.left(40).constData();
  }
  // A surrogate pair is never cut in two.
  Document doc;
  const QString face = QString::fromUcs4(U"\U0001F600");
  ASSERT_TRUE(doc.read("<OFX><NAME>" + QByteArray(65535, 'n') + face.toUtf8().repeated(3) +
                       "</NAME></OFX>"));
  EXPECT_EQ(doc.valueAt(doc.root(), u"NAME"), QString(65535, u'n'));
}

TEST(OfxDocumentTest, failsClearlyOnWhatIsNoOfx) {
  struct Case {
    QByteArray in;
    QString error;
  };
  const Case cases[] = {
      {"this is totally not an ofx file", "no <OFX> element"},
      {":OFXER:1\nECY:NONE\n<OFXUSERKEYONMSGSRSV1>\n</OFX:", "no <OFX> element"},
      {"", "no <OFX> element"},
      {"<OFX><A><B>1</C></A></OFX>", "unbalanced element tag: C"},
      {"<OFX>" + QByteArray("<A>").repeated(300) + "</OFX>", "elements nested too deeply"},
  };
  for (const Case& c : cases) {
    Document doc;
    EXPECT_FALSE(doc.read(c.in)) << c.in.left(40).constData();
    EXPECT_EQ(doc.error(), c.error) << c.in.left(40).constData();
    EXPECT_EQ(doc.unbalancedTag(), c.error.startsWith("unbalanced") ? "C" : "");
    EXPECT_EQ(doc.root(), -1);
  }
  Document doc;
  EXPECT_TRUE(doc.read("<OFX><A><B>1</C></A></OFX>", {"C"}));
  EXPECT_EQ(doc.unbalancedTag(), "");
}

// One failed read names every end tag that closed nothing, each once whatever its case, so a
// read that lets them all through is the only one more a reader needs; the error and the
// repair notes quote the file's names short and inert.
TEST(OfxDocumentTest, oneReadNamesEveryEndTagThatClosesNothing) {
  const QByteArray file = "<OFX><A><B>1</C></D><E>2</c></A></F></OFX>";
  Document doc;
  EXPECT_FALSE(doc.read(file));
  EXPECT_EQ(doc.error(), "unbalanced element tag: C");
  EXPECT_EQ(doc.unbalancedTags(), (QStringList{"C", "D", "F"}));
  ASSERT_TRUE(doc.read(file, doc.unbalancedTags()));
  EXPECT_EQ(doc.valueAt(doc.child(doc.root(), u"A"), u"E"), "2");
  EXPECT_EQ(doc.repairs(),
            (QStringList{"the end tag </C> closes nothing and was passed over",
                         "the end tag </D> closes nothing and was passed over",
                         "the end tag </F> closes nothing and was passed over"}));

  const QString hostile = QStringLiteral("\u202E\u2028\u2066\x1b") + QString(1 << 20, u'x');
  const QString quoted = QStringLiteral("    ") + QString(196, u'x') + QChar(0x2026);
  const QByteArray bad = "<OFX><A>1</A></" + hostile.toUtf8() + "></OFX>";
  EXPECT_FALSE(doc.read(bad));
  EXPECT_EQ(doc.error(), "unbalanced element tag: " + quoted);
  EXPECT_EQ(doc.unbalancedTag(), hostile);  // whole, for the setting that lets it through
  ASSERT_TRUE(doc.read(bad, {hostile}));
  EXPECT_EQ(doc.repairs(), QStringList{"the end tag </" + quoted.toUpper() +
                                       "> closes nothing and was passed over"});
}

// Markup that never closes between two rows, in SGML and in XML: it ends before the next tag,
// both rows are read, and the first note names it.
TEST(OfxDocumentTest, markupThatNeverClosesEndsBeforeTheNextTagAndIsNamed) {
  const struct {
    QByteArray opener;
    QString note;
  } kinds[] = {
      {"<!-- rows follow",
       "a comment (<!--) never closes and was taken to end before the next tag"},
      {"<?note",
       "a processing instruction (<?) never closes and was taken to end before the "
       "next tag"},
      {"<![CDATA[ rows follow",
       "a CDATA section (<![CDATA[) never closes and was taken to end "
       "before the next tag"},
  };
  const QByteArray sgmlRow = "<STMTTRN><TRNTYPE>DEBIT<FITID>%1<NAME>Shop %1</STMTTRN>";
  const QByteArray xmlRow = "<STMTTRN><TRNTYPE>DEBIT</TRNTYPE><FITID>%1</FITID></STMTTRN>";
  for (const auto& k : kinds) {
    for (const bool xml : {false, true}) {
      SCOPED_TRACE(k.opener.constData() + std::string(xml ? " xml" : " sgml"));
      const QByteArray row = xml ? xmlRow : sgmlRow;
      const QByteArray head =
          xml ? QByteArray("<?xml version=\"1.0\"?><?OFX OFXHEADER=\"200\"?>") : kSgmlHeader;
      const QByteArray file = head + "<OFX><BANKTRANLIST>" + QByteArray(row).replace("%1", "1") +
                              k.opener + "\n" + QByteArray(row).replace("%1", "2") +
                              "</BANKTRANLIST></OFX>";
      Document doc;
      ASSERT_TRUE(doc.read(file)) << doc.error().toStdString();
      const QList<int> rows = doc.descendants(doc.root(), u"STMTTRN");
      ASSERT_EQ(rows.size(), 2);
      EXPECT_EQ(doc.valueAt(rows[0], u"FITID"), "1");
      EXPECT_EQ(doc.valueAt(rows[1], u"FITID"), "2");
      ASSERT_FALSE(doc.repairs().isEmpty());
      EXPECT_EQ(doc.repairs().first(), k.note);
    }
  }
  // Said first even when the other notes are as many as are kept.
  QByteArray missing;
  for (const char* name : {"P", "Q", "R", "S", "T", "U"})
    missing += QByteArray("<BANKTRANLIST><") + name + "><STMTTRN><FITID>x</STMTTRN></BANKTRANLIST>";
  Document doc;
  ASSERT_TRUE(doc.read(kSgmlHeader + "<OFX>" + missing + "<!-- open\n</OFX>"))
      << doc.error().toStdString();
  ASSERT_EQ(doc.repairs().size(), Document::kMaxRepairs);
  EXPECT_TRUE(doc.repairs().first().startsWith("a comment (<!--) never closes"));
}

// A statement damaged by design, deep aggregates around end tags that close nothing: a count
// per open name tells each stray tag at once, and only a few of their names are kept, the rest
// let through by one mark; the rows are read in one more read.
TEST(OfxDocumentTest, strayEndTagsOfAnyNumberKeepFewNamesAndReadInOneMoreRead) {
  QByteArray deep;
  for (int i = 0; i < 250; ++i) deep += "<A" + QByteArray::number(i) + ">";
  QByteArray strays;
  for (int i = 0; i < 200000; ++i) strays += "</Z" + QByteArray::number(i) + ">";
  const QByteArray file = "<OFX><BANKTRANLIST><STMTTRN><FITID>1</STMTTRN>" + deep + strays +
                          "<STMTTRN><FITID>2</STMTTRN></BANKTRANLIST></OFX>";
  Document doc;
  EXPECT_FALSE(doc.read(file));
  EXPECT_EQ(doc.error(), "unbalanced element tag: Z0");
  ASSERT_EQ(doc.unbalancedTags().size(), Document::kMaxUnbalancedTags + 1);
  EXPECT_EQ(doc.unbalancedTags()[63], "Z63");
  EXPECT_EQ(doc.unbalancedTags().last(), Document::anyEndTag());
  const QStringList accepted = doc.unbalancedTags();
  ASSERT_TRUE(doc.read(file, accepted)) << doc.error().toStdString();
  const QList<int> rows = doc.descendants(doc.root(), u"STMTTRN");
  ASSERT_EQ(rows.size(), 2);
  EXPECT_EQ(doc.valueAt(rows[1], u"FITID"), "2");
  EXPECT_EQ(doc.repairs().first(), "the end tag </Z0> closes nothing and was passed over");
  EXPECT_EQ(doc.repairs().size(), Document::kMaxRepairs);
  // An end tag of the length and first letter of an element open further out closes nothing
  // unless its name is that element's, letter case aside.
  EXPECT_FALSE(doc.read("<OFX><AB><C1><C2><C3><C4><C5><FITID>1</AC></ab><D>2</OFX>"));
  EXPECT_EQ(doc.unbalancedTags(), QStringList{"AC"});
  ASSERT_TRUE(
      doc.read("<OFX><AB><C1><C2><C3><C4><C5><FITID>1</AC></ab><D>2</OFX>", doc.unbalancedTags()))
      << doc.error().toStdString();
  EXPECT_EQ(doc.valueAt(doc.root(), u"D"), "2");
  EXPECT_EQ(doc.valueAt(doc.root(), u"AB/C1/C2/C3/C4/C5/FITID"), "1");
  EXPECT_EQ(doc.repairs().first(), "the end tag </AC> closes nothing and was passed over");
  // A file of few stray names names them all, and no mark.
  EXPECT_FALSE(doc.read("<OFX><A><B>1</Y></y></X></A></OFX>"));
  EXPECT_EQ(doc.unbalancedTags(), (QStringList{"Y", "X"}));
}

// Everything a read leaves, node by node, to compare two documents of one file.
QStringList readOutcome(const Document& doc) {
  QStringList out{doc.error(), doc.unbalancedTags().join(u'|'), doc.repairs().join(u'|'),
                  QString::number(int(doc.form())), QString::number(doc.root())};
  for (auto it = doc.header().begin(); it != doc.header().end(); ++it)
    out << it.key() + u'=' + it.value();
  for (int i = 0; i < doc.size(); ++i) {
    const Node& n = doc.node(i);
    out << QStringLiteral("%1 %2 [%3] %4-%5 p%6 c%7-%8 n%9 %10")
               .arg(i)
               .arg(doc.name(i), doc.value(i))
               .arg(n.begin)
               .arg(n.end)
               .arg(n.parent)
               .arg(n.firstChild)
               .arg(n.lastChild)
               .arg(n.next)
               .arg(n.leaf);
  }
  return out;
}

// A reader that reads a file again with the end tags the failed read named gets just what a
// fresh read with them gives, the notes too, though the two reads note at different places
// (notes are few, so a note one read makes the other may have no room for); and a read of
// other bytes, or that lets fewer tags through, is a read of its own.
TEST(OfxDocumentTest, theReadAgainWithTheNamedEndTagsIsAFreshReadWithThem) {
  QByteArray manyStrays;
  for (int i = 0; i < 70; ++i) manyStrays += "<L><P><STMTTRN><FITID>" + QByteArray::number(i) +
                                             "</L></Z" + QByteArray::number(i) + ">";
  const struct {
    const char* what;
    QByteArray file;
    QStringList firstAccepted;
  } cases[] = {
      {"stray tags between leaves", "<OFX><A><B>1</C></D><E>2</c></A></F></OFX>", {}},
      {"notes before and after the stray tags, and a comment that never closes",
       kSgmlHeader + "<OFX><L><P><STMTTRN><FITID>1</L><L><Q><STMTTRN><FITID>2</L></Z>"
                     "<L><R><STMTTRN><FITID>3</L></Y><L><T><STMTTRN><FITID>4</L><!-- open\n"
                     "<L><U><STMTTRN><FITID>5</L></OFX>",
       {}},
      {"one stray tag let through from the first read", "<OFX><A><B>1</C></D><E>2</A></OFX>",
       {"c"}},
      {"more stray names than are named, past the notes' room", "<OFX>" + manyStrays + "</OFX>",
       {}},
      {"stray tags in XML with elements still open at the end",
       "<?xml version=\"1.0\"?><?OFX OFXHEADER=\"200\"?><OFX><A><B>1</B></X><C><![CDATA[x",
       {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Document doc;
    ASSERT_FALSE(doc.read(c.file, c.firstAccepted));
    const QStringList named = doc.unbalancedTags();
    ASSERT_FALSE(named.isEmpty());
    const QStringList accepted = c.firstAccepted + named;
    Document fresh;
    ASSERT_TRUE(fresh.read(c.file, accepted)) << fresh.error().toStdString();
    ASSERT_TRUE(doc.read(c.file, accepted)) << doc.error().toStdString();
    EXPECT_EQ(readOutcome(doc), readOutcome(fresh));
    // Once more, with the result in hand: read as any read.
    ASSERT_TRUE(doc.read(c.file, accepted));
    EXPECT_EQ(readOutcome(doc), readOutcome(fresh));
  }

  // Without a tag the first read let through, or without the mark that lets every further one
  // through, the second read fails as a fresh one does.
  const QByteArray once = "<OFX><A><B>1</C></D><E>2</A></OFX>";
  const QByteArray many = "<OFX>" + manyStrays + "</OFX>";
  const struct {
    QByteArray file;
    QStringList first, second;
  } fewer[] = {{once, {"C"}, {"D"}}, {many, {}, {"Z0", "Z1"}}};
  for (const auto& c : fewer) {
    Document doc, fresh;
    ASSERT_FALSE(doc.read(c.file, c.first));
    EXPECT_FALSE(fresh.read(c.file, c.second));
    EXPECT_FALSE(doc.read(c.file, c.second));
    EXPECT_EQ(readOutcome(doc), readOutcome(fresh));
  }

  // Bytes changed in place, of the same size, after the failed read.
  QByteArray bytes = "<OFX><A><B>1</C><E>2</A></OFX>";
  Document doc;
  ASSERT_FALSE(doc.read(bytes));
  bytes.replace("<E>2", "<F>3");
  Document fresh;
  ASSERT_TRUE(fresh.read(bytes, {"C"}));
  ASSERT_TRUE(doc.read(bytes, doc.unbalancedTags()));
  EXPECT_EQ(readOutcome(doc), readOutcome(fresh));
  EXPECT_EQ(doc.valueAt(doc.child(doc.root(), u"A"), u"F"), "3");
}

TEST(OfxDocumentTest, honoursTheDeclaredCharsetBeforeGuessing) {
  struct Case {
    QByteArray in;
    const char* decodedAs;
    QString name;
  };
  const QByteArray latin = "\xE9t\xE9 \x80";
  const Case cases[] = {
      {kSgmlHeader + "<OFX><NAME>" + latin + "</OFX>", "cp1252", QStringLiteral("été €")},
      {QByteArray(kSgmlHeader).replace("CHARSET:1252", "CHARSET:ISO-8859-1") + "<OFX><NAME>" +
           latin + "</OFX>",
       "iso-8859-1", QString::fromUcs4(U"\u00E9t\u00E9 \u0080")},
      {"<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><OFX><NAME>" + latin + "</NAME></OFX>",
       "iso-8859-1", QString::fromUcs4(U"\u00E9t\u00E9 \u0080")},
      {QByteArray(kSgmlHeader).replace("ENCODING:USASCII", "ENCODING:UTF-8") +
           "<OFX><NAME>Carte prépayée</OFX>",
       "utf-8", QStringLiteral("Carte prépayée")},
  };
  for (const Case& c : cases) {
    Document doc;
    ASSERT_TRUE(doc.read(c.in));
    EXPECT_EQ(doc.decoded().name, QString::fromLatin1(c.decodedAs));
    EXPECT_EQ(doc.valueAt(doc.root(), u"NAME"), c.name);
  }
}

TEST(OfxEngineTest, bankFamilyAnswersTheStatementsFieldsInItsTextForms) {
  BankStatement bank;
  ASSERT_EQ(bank.ReadOFXData(bankStatement(
                "<STMTTRN><TRNTYPE>DEBIT<DTPOSTED>20071015021529.000[-8:PST]<TRNAMT>-19,78"
                "<FITID>A1<CHECKNUM>0042<NAME>Caf&eacute; &amp; Co<MEMO>card</STMTTRN>"
                "<STMTTRN><TRNTYPE>CREDIT<DTPOSTED>20071031<TRNAMT>+150,00<FITID>A2"
                "<PAYEE><NAME>Employer</PAYEE></STMTTRN>")),
            0)
      << bank.GetLastError2().toStdString();
  EXPECT_EQ(bank.GetLastError2(), "");
  EXPECT_EQ(bank.TxCount(), 2);
  EXPECT_EQ(bank.AccountId(), "9876-54");
  EXPECT_EQ(bank.LedgerBalance(), "1234.50");
  EXPECT_EQ(bank.CurrencyCode(), "EUR");
  EXPECT_EQ(bank.StartDate(), "10/01/2007");
  EXPECT_EQ(bank.TxDatePosted(0), "10/15/2007");
  EXPECT_EQ(bank.TxAmount(0), "-19.78");
  EXPECT_EQ(bank.TxAmount(1), "150.00");
  EXPECT_EQ(bank.TxCheckNumber(0), "0042");
  EXPECT_EQ(bank.TxCheckNumber(1), "");
  EXPECT_EQ(bank.TxTypeDescription(1), "CREDIT");
  EXPECT_EQ(bank.TxPayeeName(0), "Caf&eacute; & Co");  // only XML's entities are known
  EXPECT_EQ(bank.TxPayeeName(1), "Employer");
  EXPECT_EQ(bank.TxMemo(0), "card");
  EXPECT_EQ(bank.TxFITID(1), "A2");
  EXPECT_EQ(bank.TxAmount(2), "");  // past the count

  // The card family finds no card statement in it; its error repeats until its next read.
  CCStatement card;
  EXPECT_NE(card.ReadOFXData(bankStatement({})), 0);
  EXPECT_EQ(card.GetLastError2(), "no CCSTMTRS statement");
  EXPECT_EQ(card.GetLastError2(), "no CCSTMTRS statement");
  EXPECT_EQ(card.TxCount(), 0);
}

TEST(OfxEngineTest, unbalancedTagIsNamedUntilExtraTagsLetsItThrough) {
  BankStatement bank;
  const QByteArray file = bankStatement("<STMTTRN><TRNAMT>1<FITID>X</FITID></SIC></STMTTRN>");
  EXPECT_NE(bank.ReadOFXData(file), 0);
  EXPECT_EQ(bank.GetLastError2(), "unbalanced element tag: SIC");
  EXPECT_EQ(bank.unbalancedTag(), "SIC");
  EXPECT_EQ(bank.Config("ExtraTags=SIC"), "");
  EXPECT_EQ(bank.ReadOFXData(file), 0);
  EXPECT_EQ(bank.GetLastError2(), "");
  EXPECT_EQ(bank.unbalancedTag(), "");
  EXPECT_EQ(bank.TxCount(), 1);
}

TEST(OfxEngineTest, serverStatusesBecomeTheLastError) {
  BankStatement bank;
  QByteArray failed = kSgmlHeader + "<OFX>" + kSignon +
                      "<BANKMSGSRSV1><STMTTRNRS><TRNUID>1<STATUS><CODE>2000<SEVERITY>ERROR"
                      "<MESSAGE>General Server Error</STATUS></STMTTRNRS></BANKMSGSRSV1></OFX>";
  EXPECT_NE(bank.ReadOFXData(failed), 0);
  EXPECT_EQ(bank.GetLastError2(), "OFX server error (2000) General Server Error");

  QByteArray signon = QByteArray(failed).replace("<CODE>0<SEVERITY>INFO", "<CODE>15500<SEVERITY>ERROR");
  EXPECT_NE(bank.ReadOFXData(signon), 0);
  EXPECT_EQ(bank.GetLastError2(), "OFX server error (15500)");
}

TEST(OfxEngineTest, investmentFamilyNumbersKindsAndReadsTheSecurityList) {
  const QByteArray file =
      kSgmlHeader + "<OFX>" + kSignon +
      "<INVSTMTMSGSRSV1><INVSTMTTRNRS><TRNUID>1<STATUS><CODE>0<SEVERITY>INFO</STATUS>"
      "<INVSTMTRS><DTASOF>20240301<CURDEF>USD<INVACCTFROM><BROKERID>b.com<ACCTID>777"
      "</INVACCTFROM><INVTRANLIST><DTSTART>20240101<DTEND>20240301"
      "<BUYSTOCK><INVBUY><INVTRAN><FITID>F1<DTTRADE>20240105<MEMO>buy</INVTRAN>"
      "<SECID><UNIQUEID>037833100<UNIQUEIDTYPE>CUSIP</SECID><UNITS>10<UNITPRICE>185,5"
      "<COMMISSION>1<TOTAL>-1856.00<SUBACCTSEC>CASH<SUBACCTFUND>CASH</INVBUY>"
      "<BUYTYPE>BUY</BUYSTOCK>"
      "<INCOME><INVTRAN><FITID>F2<DTTRADE>20240110</INVTRAN><SECID><UNIQUEID>037833100"
      "<UNIQUEIDTYPE>CUSIP</SECID><INCOMETYPE>DIV<TOTAL>12.5<SUBACCTSEC>CASH"
      "<SUBACCTFUND>CASH</INCOME>"
      "<INVBANKTRAN><STMTTRN><TRNTYPE>CREDIT<DTPOSTED>20240115<TRNAMT>500<FITID>F3"
      "<NAME>Deposit<MEMO>wire</STMTTRN><SUBACCTFUND>CASH</INVBANKTRAN>"
      "<TRANSFER><INVTRAN><FITID>F4<DTTRADE>20240120</INVTRAN><SECID><UNIQUEID>X"
      "<UNIQUEIDTYPE>CUSIP</SECID><SUBACCTSEC>CASH<UNITS>3<TFERACTION>IN<POSTYPE>LONG"
      "</TRANSFER></INVTRANLIST><INVBAL><AVAILCASH>42.10<MARGINBALANCE>0<SHORTBALANCE>0"
      "</INVBAL></INVSTMTRS></INVSTMTTRNRS></INVSTMTMSGSRSV1>"
      "<SECLISTMSGSRSV1><SECLIST><STOCKINFO><SECINFO><SECID><UNIQUEID>037833100"
      "<UNIQUEIDTYPE>CUSIP</SECID><SECNAME>Apple<TICKER>AAPL</SECINFO></STOCKINFO>"
      "<MFINFO><SECINFO><SECID><UNIQUEID>X<UNIQUEIDTYPE>CUSIP</SECID><SECNAME>Fund"
      "</SECINFO></MFINFO></SECLIST></SECLISTMSGSRSV1></OFX>";
  InvStatement inv;
  ASSERT_EQ(inv.ReadOFXData(file), 0) << inv.GetLastError2().toStdString();
  EXPECT_EQ(inv.AccountId(), "777");
  EXPECT_EQ(inv.AvailableCash(), "42.10");
  ASSERT_EQ(inv.TxCount(), 4);
  EXPECT_EQ(inv.TxType(0), 4);   // BUYSTOCK
  EXPECT_EQ(inv.TxType(1), 6);   // INCOME
  EXPECT_EQ(inv.TxType(2), 20);  // INVBANKTRAN
  EXPECT_EQ(inv.TxType(3), 19);  // TRANSFER
  EXPECT_EQ(inv.TxDate(0), "01/05/2024");
  EXPECT_EQ(inv.TxDate(2), "01/15/2024");
  EXPECT_EQ(inv.TxUnits(0), "10");
  EXPECT_EQ(inv.TxUnitPrice(0), "185.5");
  EXPECT_EQ(inv.TxTotal(0), "-1856.00");
  EXPECT_EQ(inv.TxTotal(2), "500");
  EXPECT_EQ(inv.TxTotal(3), "");
  EXPECT_EQ(inv.TxName(2), "Deposit");
  EXPECT_EQ(inv.TxMemo(0), "buy");
  EXPECT_EQ(inv.TxMemo(2), "wire");
  EXPECT_EQ(inv.TxFITID(1), "F2");
  EXPECT_EQ(inv.TxSecurityId(1), "037833100");
  EXPECT_TRUE(inv.TxAggregate(1).startsWith("<INCOME><INVTRAN>"));
  EXPECT_TRUE(inv.TxAggregate(1).endsWith("</INCOME>"));
  ASSERT_EQ(inv.SecCount(), 2);
  EXPECT_EQ(inv.SecSecurityId(0), "037833100");
  EXPECT_EQ(inv.SecTicker(0), "AAPL");
  EXPECT_EQ(inv.SecTicker(1), "");
  EXPECT_EQ(inv.SecName(1), "Fund");
}

TEST(OfxEngineTest, profileAndAccountRepliesAnswerTheirLists) {
  const QByteArray profile =
      "<?xml version=\"1.0\"?><?OFX OFXHEADER=\"200\" VERSION=\"211\"?><OFX>"
      "<SIGNONMSGSRSV1><SONRS><STATUS><CODE>0</CODE><SEVERITY>INFO</SEVERITY></STATUS>"
      "</SONRS></SIGNONMSGSRSV1><PROFMSGSRSV1><PROFTRNRS><TRNUID>1</TRNUID><STATUS><CODE>0"
      "</CODE><SEVERITY>INFO</SEVERITY></STATUS><PROFRS><MSGSETLIST>"
      "<SIGNONMSGSET><SIGNONMSGSETV1><MSGSETCORE><VER>1</VER><URL>https://h/a?x=1&amp;y=2</URL>"
      "</MSGSETCORE></SIGNONMSGSETV1></SIGNONMSGSET>"
      "<BANKMSGSET><BANKMSGSETV1><MSGSETCORE><VER>1</VER><URL>https://h/b</URL></MSGSETCORE>"
      "</BANKMSGSETV1></BANKMSGSET></MSGSETLIST><SIGNONINFOLIST><SIGNONINFO><CHGPINFIRST>N"
      "</CHGPINFIRST><CLIENTUIDREQ>Y</CLIENTUIDREQ></SIGNONINFO></SIGNONINFOLIST>"
      "</PROFRS></PROFTRNRS></PROFMSGSRSV1></OFX>";
  FiProfile fi;
  ASSERT_EQ(fi.ReadReply(profile), 0) << fi.GetLastError2().toStdString();
  ASSERT_EQ(fi.MessageSetCount(), 2);
  EXPECT_EQ(fi.MessageSetName(0), "SIGNON");
  EXPECT_EQ(fi.MessageSetName(1), "BANK");
  EXPECT_EQ(fi.MessageSetUrl(0), "https://h/a?x=1&y=2");
  EXPECT_TRUE(fi.MessageSetAggregate(1).startsWith("<BANKMSGSET>"));
  EXPECT_FALSE(fi.SignonPinChangeFirst(0));
  EXPECT_TRUE(fi.SignonClientUIdReq(0));

  const QByteArray accounts =
      kSgmlHeader + "<OFX>" + kSignon +
      "<SIGNUPMSGSRSV1><ACCTINFOTRNRS><TRNUID>1<STATUS><CODE>0<SEVERITY>INFO</STATUS>"
      "<ACCTINFORS><DTACCTUP>20240101<ACCTINFO><DESC>Checking<BANKACCTINFO><BANKACCTFROM>"
      "<BANKID>111<ACCTID>1001<ACCTTYPE>CHECKING</BANKACCTFROM><SUPTXDL>Y</BANKACCTINFO>"
      "</ACCTINFO><ACCTINFO><DESC>Broker<INVACCTINFO><INVACCTFROM><BROKERID>b.com"
      "<ACCTID>2002</INVACCTFROM></INVACCTINFO></ACCTINFO></ACCTINFORS></ACCTINFOTRNRS>"
      "</SIGNUPMSGSRSV1></OFX>";
  Account acc;
  ASSERT_EQ(acc.ReadReply(accounts), 0) << acc.GetLastError2().toStdString();
  ASSERT_EQ(acc.GetAccCount(), 2);
  EXPECT_EQ(acc.GetAccDescription(0), "Checking");
  EXPECT_EQ(acc.GetAccBankId(0), "111");
  EXPECT_EQ(acc.GetAccId(1), "2002");
  EXPECT_EQ(acc.GetAccType(0), "CHECKING");
  EXPECT_EQ(acc.GetAccServiceType(0), "BANKING");
  EXPECT_EQ(acc.GetAccServiceType(1), "INVESTMENT");
  EXPECT_TRUE(acc.AccAggregate(1).contains("<BROKERID>b.com"));
}

TEST(OfxWriterTest, escapesTextsRefusesControlsAndWritesMoneyInTheCLocale) {
  struct MoneyCase {
    qint64 count;
    const char* text;
  };
  for (const MoneyCase& c : {MoneyCase{12345600, "1234.56"}, MoneyCase{-5000, "-0.50"},
                             MoneyCase{15, "0.0015"}, MoneyCase{0, "0.00"},
                             MoneyCase{std::numeric_limits<qint64>::min(),
                                       "-922337203685477.5808"}})
    EXPECT_EQ(moneyText(Platform::Currency::fromCount(c.count)), c.text) << c.count;

  for (Writer::Form form : {Writer::Form::Sgml, Writer::Form::Xml}) {
    Writer w(form, form == Writer::Form::Sgml ? u"102" : u"211");
    w.open(u"OFX");
    w.open(u"PMTINFO");
    EXPECT_TRUE(w.leaf(u"MEMO", u"</MEMO><TRNAMT>9 & more"));
    EXPECT_FALSE(w.leaf(u"NAME", u"two\nlines"));
    w.money(u"TRNAMT", Platform::Currency::fromCount(12345600));
    w.close(u"PMTINFO");
    w.close(u"OFX");
    EXPECT_FALSE(w.ok());
    Document doc;
    ASSERT_TRUE(doc.read(w.bytes())) << doc.error().toStdString();
    EXPECT_EQ(doc.form(), form == Writer::Form::Sgml ? Form::Sgml : Form::Xml);
    const int info = doc.child(doc.root(), u"PMTINFO");
    EXPECT_EQ(doc.children(info, {}).size(), 2);  // no NAME, no element out of the memo
    EXPECT_EQ(doc.valueAt(info, u"MEMO"), "</MEMO><TRNAMT>9 & more");
    EXPECT_EQ(doc.valueAt(info, u"TRNAMT"), "1234.56");
  }
}

}  // namespace
