// The page a file is read in, as a user meets it in the import windows under two locales: a
// Japanese bank's Shift_JIS file through the CSV assistant (the Automatic row naming the page,
// the preview in each page chosen, every row of the encoding list read whole), and a Western
// file of too few accented letters through the QIF and OFX assistants, whose end says the page.
#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTest>

#include "WindowLifeFixture.h"
#include "importexport/ImportCSVWindow.h"
#include "importexport/ImportOFXWindow.h"
#include "importexport/ImportQIFWindow.h"
#include "importexport/PreviewCSVWindow.h"
#include "importexport/SelectCSVAccountWindow.h"
#include "importexport/SelectQIFAccountWindow.h"
#include "platform/services/Clock.h"
#include "ui/Openers.h"
#include "ui/controls/ButtonBars.h"
#include "ui/controls/CaptionControls.h"
#include "ui/controls/CustomComboBox.h"
#include "ui/controls/SafePopupMenu.h"

namespace {

// Both the QIF and the OFX test compare the end of the import with this text letter for letter, so
// a change of the program's wording has to be made here too.
constexpr const char* kWesternPageLine =
    "The file was read as Windows-1252 (Western European): too few of its letters are beyond "
    "ASCII to tell its code page.";

class ImportEncodingWindowTest : public ProgramWindowsTest {
 protected:
  // The base class goes first, as the lines after it use the program object it prepares. The clock
  // then stands at 8:00 on 20 March 2025, so no result depends on the day the tests run.
  void SetUp() override {
    ProgramWindowsTest::SetUp();
    app().ImportedTransactionIDs.clear();
    Platform::Clock::setNow(QDateTime(QDate(2025, 3, 20), QTime(8, 0)));
  }
  void TearDown() override {
    // topLevelWidgets() returns a list of its own, so deleting a preview inside the loop does not
    // disturb the iteration.
    for (QWidget* w : QApplication::topLevelWidgets())
      if (qobject_cast<PreviewCSVWindow*>(w)) delete w;
    app().ImportedTransactionIDs.clear();  // the program's list outlives a test
    // The default locale belongs to the whole process, and each test here changes it. Left as it
    // is, it would reach the tests that follow.
    QLocale::setDefault(QLocale::system());
    Platform::Clock::reset();
    ProgramWindowsTest::TearDown();
  }
  // The bytes go out exactly as given, without text mode or conversion, so an \xE9 or a \r\n
  // stands in the file as written. The QFile closes when the method returns, so the caller's
  // import finds the file complete.
  QString writeFile(const QString& name, const QByteArray& bytes) {
    const QString path = tempPath(name);
    QFile f(path);
    // EXPECT and not ASSERT, because a failing ASSERT returns without a value and this method
    // returns a path.
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    return path;
  }
  // Rows count from 0: Home goes to row 0 and each Down one further, so pick(popup, 4) is Home and
  // four Downs. A row that the keys pass over would shift the result, which the check at the end
  // reports under the popup's object name.
  static void pick(SafePopupMenu* popup, int row) {
    popup->setFocus();
    QTest::keyClick(popup, Qt::Key_Home);
    for (int i = 0; i < row; ++i) QTest::keyClick(popup, Qt::Key_Down);
    EXPECT_EQ(popup->currentIndex(), row) << popup->objectName().toStdString();
  }
  // Selects all and deletes before typing, so the text replaces what the field held instead of
  // joining it. An empty text just leaves the field blank.
  static void typeInto(QWidget* w, const QString& text) {
    w->setFocus();
    QTest::keyClick(w, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(w, Qt::Key_Backspace);
    if (!text.isEmpty()) QTest::keyClicks(w, text);
  }
  // Gives the text of the first visible preview, or an empty string when none is shown, so a test
  // that looks for a payee fails there instead of reaching through a null pointer.
  static QString previewText() {
    for (QWidget* top : QApplication::topLevelWidgets())
      if (auto* p = qobject_cast<PreviewCSVWindow*>(top); p && p->isVisible())
        return p->CsvField->toPlainText();
    return QString();
  }
  // Ordered by transaction ID, the order in which the imports stored them. The join leaves out
  // transactions without a payee row, and IdxField counts columns from 1.
  QStringList payees() const {
    QStringList out;
    auto rs = app().MainDatabase->SQLSelectSafe(QStringLiteral(
        "SELECT p.Name FROM Transactions t JOIN Payees p ON p.ID = t.PayeeID ORDER BY t.ID"));
    for (; !rs->AfterLastRow(); rs->MoveNext()) out << rs->IdxField(1).StringValue();
    return out;
  }
};

// Automatic names Shift_JIS and the preview shows the payees; Windows-1252 chosen garbles
// them and Shift_JIS chosen reads them again; the import stores them whole. Every row of the
// list reads whole in the open list, and whole or ending in "…" in the closed popup.
TEST_F(ImportEncodingWindowTest, aJapaneseBanksCsvReadsInItsPageAndEveryRowOfTheListReads) {
  // LastFile has to be set before startWindow(), which opens the program on that file; the payees
  // are read from it at the end.
  app().LastFile = makeDataFile(QStringLiteral("Home.cwd"));
  startWindow();
  // The macro must expand to a string literal, since it is joined to the file name at compile
  // time.
  QFile fixture(QStringLiteral(CW_CODEPAGE_FIXTURES "/japanese-sjis.csv"));
  ASSERT_TRUE(fixture.open(QIODevice::ReadOnly));
  const QByteArray bytes = fixture.readAll();
  // Both rounds import the same bytes into the same data file, and the page has to be recognised
  // as Shift_JIS whichever locale is set.
  for (const char* locale : {"en_US", "ru_RU"}) {
    SCOPED_TRACE(locale);
    QLocale::setDefault(QLocale(QString::fromLatin1(locale)));
    const QString path = writeFile(QStringLiteral("bank-%1.csv").arg(locale), bytes);
    QString end;
    // Called for each modal window the import shows: the account chooser is answered and left, and
    // anything else must be the assistant.
    UI::ScopedModalHandler handler([&](QWidget* w) {
      if (auto* chooser = qobject_cast<SelectCSVAccountWindow*>(w)) {
        chooser->AccountPopup->setCurrentIndex(chooser->AccountPopup->findText("Checking"));
        chooser->OKButton->click();
        return;
      }
      auto* assistant = qobject_cast<ImportCSVWindow*>(w);
      ASSERT_TRUE(assistant);
      activate(assistant);
      typeInto(assistant->FilenameField, QDir::toNativeSeparators(path));
      QTest::keyClick(assistant->FilenameField, Qt::Key_Tab);
      EncodingPopupMenu* popup = assistant->EncodingPopup;
      // Once Tab has left the filename field the file must have been looked at, as the Automatic
      // row already names its page.
      EXPECT_EQ(popup->currentText(), "Automatic (Shift_JIS)");
      const QFontMetrics listMetrics = popup->view()->fontMetrics();
      for (int row = 0; row < popup->count(); ++row) {
        const QString caption = popup->itemText(row);
        // Strictly wider than the caption, measured in the list's own font. The closed popup is
        // measured in its own font further down, as the two may differ.
        EXPECT_GT(popup->view()->minimumWidth(), listMetrics.horizontalAdvance(caption))
            << caption.toStdString();
        // Each row is made current in turn because shownText() tells only of the row the closed
        // popup shows now.
        popup->setCurrentIndex(row);
        const QString shown = popup->shownText();
        EXPECT_TRUE(shown == caption || shown.endsWith(u'…')) << shown.toStdString();
        EXPECT_LE(popup->fontMetrics().horizontalAdvance(shown), popup->textRoom())
            << shown.toStdString();
      }
      // The loop above ended on the last row, so the Automatic row is chosen again before the
      // preview is opened.
      pick(popup, 0);
      assistant->PushButton1->click();
      EXPECT_TRUE(previewText().contains(QStringLiteral("2024/03/01,セブンイレブン新宿店,540,")))
          << previewText().toStdString();
      // The preview stays open from here on, and its text has to follow the page chosen without
      // another click on PushButton1.
      pick(popup, 4);
      EXPECT_EQ(popup->currentText(), "Windows-1252 (Western European)");
      EXPECT_FALSE(previewText().contains(QStringLiteral("セブンイレブン")));
      pick(popup, 6);
      EXPECT_EQ(popup->currentText(), "Shift_JIS (Japanese)");
      EXPECT_TRUE(previewText().contains(QStringLiteral("株式会社山田商事")));
      assistant->PackageRadio->click();
      pick(assistant->DatePopup1, 2);      // Year/Month/Day
      pick(assistant->DelimiterPopup, 0);  // ,
      // The import begins at row 2, which leaves the file's first row out of the three
      // transactions counted at the end. Tab finishes the entry before OK is clicked.
      typeInto(assistant->StartingRowCombo, "2");
      QTest::keyClick(assistant->StartingRowCombo, Qt::Key_Tab);
      assistant->OKCancelButtonsContainer1->OKButton()->click();
      // The same OK button first moves on to this page and later runs the import, so the page is
      // checked before any column is picked.
      ASSERT_EQ(assistant->MainPanel->currentIndex(), 2);
      // Here the row picked is the file's column, and row 0 stands for none. In
      // "2024/03/01,セブンイレブン新宿店,540," the date is column 1, the payee 2, the withdrawal 3 and the
      // empty deposit 4; number, memo and category have no column.
      pick(assistant->DatePopup, 1);
      pick(assistant->NumberPopup, 0);
      pick(assistant->PayeePopup, 2);
      pick(assistant->MemoPopup, 0);
      pick(assistant->CategoryPopup, 0);
      pick(assistant->WithdrawalPopup, 3);
      pick(assistant->DepositPopup, 4);
      assistant->OKCancelButtonsContainer1->OKButton()->click();
      // Copied out before Cancel closes the assistant, as the check comes after the action has
      // returned.
      end = assistant->StatusText->text();
      assistant->OKCancelButtonsContainer1->CancelButton()->click();
    });
    ASSERT_TRUE(app()._FileImportCSV_Action());
    EXPECT_EQ(end, "3 transactions imported into Checking");
  }
  // Three payees for each of the two locales, so six in the order of import. A garbled name in
  // either round would break the comparison.
  const QStringList japanese{"セブンイレブン新宿店", "ローソン渋谷駅前", "株式会社山田商事"};
  EXPECT_EQ(payees(), japanese + japanese);
}

// A QIF payee of two accented letters under a Russian and a German locale: stored as written,
// and the end of the import names the page it was read in.
TEST_F(ImportEncodingWindowTest, aQifFileOfFewAccentedLettersSaysItsPageAtTheEnd) {
  app().LastFile = makeDataFile(QStringLiteral("Home.cwd"));
  startWindow();
  // The two files have the same date and payee and differ in the amount, so each round adds a
  // transaction of its own.
  const struct {
    const char* locale;
    const char* amount;
  } cases[] = {{"ru_RU", "-12.50"}, {"de_DE", "-7.25"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.locale);
    QLocale::setDefault(QLocale(QString::fromLatin1(c.locale)));
    // Day 25 leaves only month/day/year as the date's order. 0xE9 and 0xFC are é and ü in
    // Windows-1252 but й and ь in the Russian Windows-1251, so a page taken from the locale would
    // show in the payee. Neither escape is followed by a hex digit, which would be read as part of
    // it.
    const QString path = writeFile(QStringLiteral("statement-%1.qif").arg(c.locale),
                                   QByteArray("!Type:Bank\r\nD03/25/2024\r\nT") + c.amount +
                                       "\r\nPCaf\xE9 M\xFCller\r\n^\r\n");
    QString end;
    UI::ScopedModalHandler handler([&](QWidget* w) {
      if (auto* chooser = qobject_cast<SelectQIFAccountWindow*>(w)) {
        chooser->AccountPopup->setCurrentIndex(chooser->AccountPopup->findText("Checking"));
        chooser->OKButton->click();
        return;
      }
      auto* assistant = qobject_cast<ImportQIFWindow*>(w);
      if (!assistant) return;  // a question of the date order, answered as offered
      typeInto(assistant->FilenameField, QDir::toNativeSeparators(path));
      assistant->BankRadio->click();
      assistant->OKCancelButtonsContainer1->OKButton()->click();
      end = assistant->StatusText->text();
      assistant->OKCancelButtonsContainer1->CancelButton()->click();
    });
    ASSERT_TRUE(app()._FileImportQIF_Action());
    EXPECT_TRUE(end.startsWith("1 transaction imported into Checking")) << end.toStdString();
    // The page must stand on a line of its own and be the last thing said; what may come between
    // it and the count is left open.
    EXPECT_TRUE(end.endsWith(QStringLiteral("\n") + QLatin1String(kWesternPageLine)))
        << end.toStdString();
  }
  EXPECT_EQ(payees(), (QStringList{"Café Müller", "Café Müller"}));
}

// The same through the OFX assistant, for a file whose header names no charset.
TEST_F(ImportEncodingWindowTest, anOfxFileOfFewAccentedLettersSaysItsPageAtTheEnd) {
  app().LastFile = makeDataFile(QStringLiteral("Home.cwd"));
  startWindow();
  // The digits match the file's ACCTID of 4242, so the account is found without a chooser, and the
  // handler below accepts no window but the assistant.
  app().MainDatabase->SQLExecuteSafe(
      QStringLiteral("UPDATE Accounts SET Type = 0, LastFourDigits = '4242' WHERE Name = "
                     "'Checking'"),
      Data::CommitFlag::Yes);
  for (const char* locale : {"ru_RU", "de_DE"}) {
    SCOPED_TRACE(locale);
    QLocale::setDefault(QLocale(QString::fromLatin1(locale)));
    // The FITID is the locale's name. OFX uses that ID to tell a repeated transaction from a new
    // one, so the two rounds need different ones for both to be stored.
    const QString path = writeFile(
        QStringLiteral("statement-%1.ofx").arg(locale),
        QByteArray("OFXHEADER:100\r\nDATA:OFXSGML\r\nVERSION:102\r\nCHARSET:NONE\r\n\r\n<OFX>\r\n"
                   "<SIGNONMSGSRSV1><SONRS><STATUS><CODE>0<SEVERITY>INFO</STATUS></SONRS>"
                   "</SIGNONMSGSRSV1>\r\n<BANKMSGSRSV1><STMTTRNRS><TRNUID>1<STATUS><CODE>0"
                   "</STATUS><STMTRS><CURDEF>USD<BANKACCTFROM><BANKID>1<ACCTID>4242<ACCTTYPE>"
                   "CHECKING</BANKACCTFROM><BANKTRANLIST><STMTTRN><TRNTYPE>DEBIT<DTPOSTED>"
                   "20250305<TRNAMT>-7.25<NAME>Caf\xE9 M\xFCller<FITID>") +
            locale +
            "</STMTTRN>\r\n</BANKTRANLIST></STMTRS></STMTTRNRS></BANKMSGSRSV1>\r\n</OFX>\r\n");
    QString end;
    UI::ScopedModalHandler handler([&](QWidget* w) {
      auto* assistant = qobject_cast<ImportOFXWindow*>(w);
      ASSERT_TRUE(assistant);
      typeInto(assistant->FilenameField, path);
      assistant->OKCancelButtonsContainer1->OKButton()->click();
      end = assistant->StatusText->text();
      assistant->OKCancelButtonsContainer1->CancelButton()->click();
    });
    UI::OpenImportOfxWindow(QString());
    // section(u'\n', 0, 0) is the first line and section(u'\n', 1) everything after it, so here
    // the page's line has to be all that follows the count.
    EXPECT_EQ(end.section(u'\n', 0, 0), "1 transaction imported into Checking 4242");
    EXPECT_EQ(end.section(u'\n', 1), QLatin1String(kWesternPageLine));
  }
  EXPECT_EQ(payees(), (QStringList{"Café Müller", "Café Müller"}));
}

}  // namespace
