// Online bill pay as the user meets it: Tools > Online bill pay lists the accounts linked to a
// Direct Connect connection, downloads the chosen one's payees and payments from the local OFX
// server, and its payment and payee commands change them at the bank.
#include <gtest/gtest.h>

#include "OnlineBillPayFixture.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QTimer>
#include <QUrl>
#include "core/strings/Strings.h"
#include "datawindows/EnterPasswordWindow.h"
#include "RecordingLibrary.h"
#include "online/directconnect/OnlineBillPayCountries.h"
#include "online/directconnect/OnlineBillPaySync.h"
#include "ui/DateTexts.h"
#include "ui/controls/CustomAmountField.h"
#include "ui/controls/CustomDateControl.h"

namespace {

using DirectConnect::BillPayPayees;
using DirectConnect::BillPayPayments;

// Checks bill pay at two levels: the functions that turn the bank's texts into rows, amounts,
// dates and country lists, and the windows working against the local server. A window test
// prepares the server's payees, records or refusals, opens the window and presses its buttons.
// Dialog steps sit in a modal handler that is installed before the click, because the click does
// not return until the dialog has closed. The outcome is read from the order of requests since a
// remembered index, the listed rows, and the messages and errors collected. The default locale is
// shared by the whole process, so tests that change it put it back.
TEST(OnlineBillPaySync, aPaymentsLaterRecordsAreCompletedFromItsEarlierOnesAndListedFirst) {
  BillPayPayees payees;
  // P1 and p1 are the same payee to the lookup, and the later entry wins: payments to P1 are
  // expected to show "Water", not "Old name".
  payees.listId = {"P1", "p1", "P2"};
  payees.name = {"Old name", "Water", "Gas"};
  BillPayPayments p;
  // PMT1 as scheduled, then changed (the change names no memo, amount or payee), an unknown
  // payee with an unknown status, and an empty amount.
  p.id = {"PMT1", "PMT2", "pmt1", "PMT3"};
  // Ids are matched without regard to case, so pmt1 at index 2 continues PMT1 at index 0. Its
  // empty payee, memo, account and amount are taken from there, while its own date and status
  // stay.
  p.payeeListId = {"P1", "P9", "", "P2"};
  p.memo = {"January", "m2", "", ""};
  p.accountNumber = {"A-1", "A-2", "", "A-3"};
  p.amount = {"25.00", "1234.5", "", ""};
  p.date = {"02/01/2025 12:00:00 PM", "03/01/2025 12:00:00 AM", "02/03/2025 12:00:00 PM", ""};
  p.status = {"WILLPROCESSON", "XYZ", "processedon", "FAILED"};
  // The bank's dates are month first; a day-first user reads them day first.
  const QLocale before;
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
  const QList<DirectConnect::PaymentRow> rows = DirectConnect::BuildPaymentRows(p, payees);
  // Put back before the first ASSERT, which leaves the test at once when it fails.
  QLocale::setDefault(before);
  ASSERT_EQ(rows.size(), 4);
  // The newest record comes first, and entry is its index in the bank's arrays. Entry 3 has no
  // amount and shows 0.00; entry 1 names payee P9 and status XYZ, both unknown, and shows neither.
  // Entry 0 alone is not the first of its payment, since entry 2 of the same payment is listed
  // above it.
  const struct {
    qsizetype entry;
    const char *payee, *amount, *date, *status;
    bool first;
  } expected[] = {{3, "Gas", "0.00", "", "Failed", true},
                  {2, "Water", "25.00", "03/02/2025", "Processed", true},
                  {1, "", "1,234.50", "01/03/2025", "", true},
                  {0, "Water", "25.00", "01/02/2025", "In Process", false}};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(rows[i].entry, expected[i].entry);
    EXPECT_EQ(rows[i].payee, QString::fromUtf8(expected[i].payee));
    EXPECT_EQ(rows[i].amount, QString::fromUtf8(expected[i].amount));
    EXPECT_EQ(rows[i].date, QString::fromUtf8(expected[i].date));
    EXPECT_EQ(rows[i].status, QString::fromUtf8(expected[i].status));
    EXPECT_EQ(rows[i].firstOfPayment, expected[i].first);
    EXPECT_EQ(rows[i].paymentId, p.id[expected[i].entry]);
  }
  // The change's own record now holds what the commands send back.
  EXPECT_EQ(p.memo[2], u"January");
  // BuildPaymentRows fills the gaps in the arrays passed to it, not just in the rows it returns,
  // so a later command can read a complete record from them.
  EXPECT_EQ(p.amount[2], u"25.00");
  EXPECT_EQ(p.payeeListId[2], u"P1");
  EXPECT_EQ(p.accountNumber[2], u"A-1");
  EXPECT_EQ(p.date[2], u"02/03/2025 12:00:00 PM");
  // The search ignores case as well and returns the latest record: asked for PMT1, it finds pmt1
  // at index 2 rather than index 0.
  EXPECT_EQ(p.lastIndexOf(QStringLiteral("PMT1")), 2);
}

TEST(OnlineBillPaySync, everyStatusCodeInBothFormsAndAnyCase) {
  // The code must match as a whole apart from case. CANCELEDON and CANCELLED are known but
  // CANCELED is not, and a trailing space is enough to make PROCESSEDON unknown; unknown codes
  // give an empty text instead of an error.
  const struct {
    const char *code, *text;
  } cases[] = {{"PROCESSEDON", "Processed"}, {"processed", "Processed"},
               {"WILLPROCESSON", "In Process"}, {"WillProcess", "In Process"},
               {"NOFUNDSON", "No Funds"}, {"NOFUNDS", "No Funds"},
               {"FAILEDON", "Failed"}, {"FAILED", "Failed"},
               {"CANCELEDON", "Canceled"}, {"CANCELLED", "Canceled"},
               {"CANCELED", ""}, {"", ""}, {"PROCESSEDON ", ""}};
  for (const auto& c : cases)
    EXPECT_EQ(DirectConnect::PaymentStatusText(QLatin1String(c.code)), QLatin1String(c.text))
        << c.code;
}

TEST(OnlineBillPaySync, bankAmountsAndDatesReadTheSameInEveryLocale) {
  // In German the point separates groups and in French it is not the decimal sign, so reading
  // these texts through the user's locale would change or lose the amounts.
  const QLocale before;
  for (const char* name : {"en_US", "de_DE", "fr_FR"}) {
    SCOPED_TRACE(name);
    QLocale::setDefault(QLocale(QLatin1String(name)));
    // A Currency counts ten-thousandths, so 123.45 is 1,234,500 of them. Empty and unreadable
    // texts both give zero, so a caller cannot tell the two apart by the amount.
    EXPECT_EQ(DirectConnect::BankAmount(QStringLiteral("123.45")), Platform::Currency::fromCount(1234500));
    EXPECT_EQ(DirectConnect::BankAmount(QStringLiteral("1234.5")), Platform::Currency::fromCount(12345000));
    EXPECT_EQ(DirectConnect::BankAmount(QStringLiteral("")), Platform::Currency());
    EXPECT_EQ(DirectConnect::BankAmount(QStringLiteral("n/a")), Platform::Currency());
    // The month comes first and the time of day is dropped: 03/05/2024 is 5 March in all three
    // locales. An empty text or one in year-first order gives an invalid date, which callers have
    // to check for.
    EXPECT_EQ(DirectConnect::BankDueDate(QStringLiteral("03/05/2024 12:00:00 PM")), QDate(2024, 3, 5));
    EXPECT_EQ(DirectConnect::BankDueDate(QStringLiteral("12/31/2024 02:30:00 PM")), QDate(2024, 12, 31));
    EXPECT_FALSE(DirectConnect::BankDueDate(QString()).isValid());
    EXPECT_FALSE(DirectConnect::BankDueDate(QStringLiteral("2024-03-05")).isValid());
  }
  QLocale::setDefault(before);
}

// The list is fixed in size, wording and order. The United States stands first and once, and the
// other rows are sorted by code, not by name.
TEST(OnlineBillPayCountries, theEditionWithBesCuwAndSxmButNotSsdUnitedStatesFirst) {
  const auto rows = DirectConnect::BillPayCountries();
  ASSERT_EQ(rows.size(), 248u);
  EXPECT_STREQ(rows[0].code, "USA");
  EXPECT_STREQ(rows[0].name, "United States");
  QStringList codes;
  QHash<QString, QString> names;
  for (const auto& r : rows) {
    codes << QLatin1String(r.code);
    names.insert(QLatin1String(r.code), QString::fromUtf8(r.name));
  }
  EXPECT_EQ(codes.count(QStringLiteral("USA")), 1);
  // The first row is set aside because it breaks the order on purpose; the others must equal their
  // own sorted copy.
  QStringList rest = codes.mid(1);
  QStringList sorted = rest;
  sorted.sort();
  EXPECT_EQ(rest, sorted);
  EXPECT_FALSE(codes.contains(QStringLiteral("SSD")));
  for (const char* c : {"BES", "CUW", "SXM", "ABW", "ZWE"}) EXPECT_TRUE(codes.contains(QLatin1String(c))) << c;
  // These names pin the wording of the list, where a newer country table could differ. They are
  // compared as UTF-8, since Åland, Côte and Curaçao hold letters outside ASCII, while the codes
  // are plain Latin letters.
  const struct {
    const char *code, *name;
  } wordings[] = {{"ALA", "Åland Islands"},
                  {"CIV", "Côte d'Ivoire"},
                  {"COD", "Congo, the Democratic Republic of the"},
                  {"CPV", "Cape Verde"},
                  {"CUW", "Curaçao"},
                  {"CZE", "Czech Republic"},
                  {"LBY", "Libyan Arab Jamahiriya"},
                  {"MKD", "Macedonia, the former Yugoslav Republic of"},
                  {"PSE", "Palestinian Territory, Occupied"},
                  {"SWZ", "Swaziland"},
                  {"TUR", "Turkey"},
                  {"VIR", "Virgin Islands, U.S."},
                  {"CAN", "Canada"},
                  {"DEU", "Germany"}};
  for (const auto& w : wordings) EXPECT_EQ(names.value(QLatin1String(w.code)), QString::fromUtf8(w.name)) << w.code;
}

TEST_F(OnlineBillPayTest, theWindowListsLinkedOpenAccountsAndShowsTheFirstOnesPayeesAndPayments) {
  const qint64 bills = linked(QStringLiteral("Bills & Co"));
  const qint64 closed = linked(QStringLiteral("Archive"));
  // Still linked but closed, so it has to be missing from the popup, as do the brokerage account
  // below and Cash, which has no connection at all.
  db->SQLExecuteSafe(QStringLiteral("UPDATE Accounts SET Closed = 1 WHERE ID = ?"), {closed},
                     Data::CommitFlag::No);
  const qint64 brokerage = linked(QStringLiteral("Brokerage"), QStringLiteral("INVESTMENT"));
  db->SQLExecuteSafe(QStringLiteral("UPDATE Accounts SET Type = 6 WHERE ID = ?"), {brokerage},
                     Data::CommitFlag::No);
  insert(QStringLiteral("INSERT INTO Accounts (Name, Type) VALUES ('Cash', 0)"));
  const qint64 sub = linked(QStringLiteral("Savings"));
  // A subaccount is listed under its parent's name, as "Checking:Savings", and is sorted by that
  // full text.
  db->SQLExecuteSafe(QStringLiteral("UPDATE Accounts SET ParentCategoryID = ? WHERE ID = ?"),
                     {checking, sub}, Data::CommitFlag::No);
  // A connection without a bill-pay address still lists its accounts; they show nothing.
  const qint64 paper = addConnection(QStringLiteral("102"), QStringLiteral("Paper Bank"));
  db->SQLExecuteSafe(QStringLiteral("UPDATE OFXConnections SET BillPayURL = '' WHERE ID = ?"),
                     {paper}, Data::CommitFlag::No);
  const qint64 paperAccount = linked(QStringLiteral("Zed savings"), QStringLiteral("BANKING"), paper);
  // The second PMT1 record gives just a date and a status. Its row must still show Water & Power
  // and 25.00, taken from the record before it, while P9 is no payee of this bank and leaves the
  // name blank.
  server.paymentRecords = {{"PMT1", "P1", "25.00", "20250201", "January", "A-1", "WILLPROCESSON"},
                           {"PMT1", "", "", "20250203", "", "", "PROCESSEDON"},
                           {"PMT2", "P9", "1234.5", "20250301", "m2", "A-2", "NOFUNDSON"}};

  // A day-first user sees the bank's month-first dates day first, as every date of the program.
  const auto locale = qScopeGuard([before = QLocale()] { QLocale::setDefault(before); });
  // The guard above restores the locale on every way out, also when an ASSERT ends the test early.
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
  OnlineBillPayWindow* w = openBillPay();
  ASSERT_TRUE(w);
  EXPECT_EQ(w->windowTitle(), u"Online bill pay");
  EXPECT_EQ(w->size(), QSize(642, 516));
  QStringList accounts;
  for (int i = 0; i < w->AccountPopup->count(); ++i) accounts << w->AccountPopup->itemText(i);
  // Sorted by name, so "Bills & Co" is the account chosen at the start although Checking was
  // linked before it.
  EXPECT_EQ(accounts, (QStringList{"Bills & Co", "Checking", "Checking:Savings", "Zed savings"}));
  EXPECT_EQ(w->AccountPopup->currentData().toLongLong(), bills);
  // Both bars reuse the record buttons under other captions: RecordButton adds, CancelButton
  // deletes and AddMoreButton edits. The tests below click them by these member names.
  for (RecordButtonsContainer* bar : {w->PaymentsRecordButtons, w->PayeesRecordButtons}) {
    EXPECT_EQ(bar->RecordButton()->text(), u"Add");
    EXPECT_EQ(bar->CancelButton()->text(), u"Delete");
    EXPECT_EQ(bar->AddMoreButton()->text(), u"Edit");
    EXPECT_TRUE(bar->isEnabled());
  }
  EXPECT_EQ(requestKinds(), (QStringList{"PAYEESYNCRQ", "PMTSYNCRQ"}));
  EXPECT_EQ(rowsOf(w->PayeeList), (QStringList{"Water & Power", "City Gas"}));
  EXPECT_EQ(rowsOf(w->PaymentList),
            (QStringList{"|1,234.50|01/03/2025|No Funds", "Water & Power|25.00|03/02/2025|Processed",
                         "Water & Power|25.00|01/02/2025|In Process"}));
  // No row is chosen after a download, so Edit and Delete need a click on a row first.
  EXPECT_EQ(w->PaymentList->ListIndex(), -1);
  EXPECT_FALSE(w->PaymentList->HasHeader());
  EXPECT_EQ(w->PaymentList->Heading(3), u"Status");
  shot(w, QStringLiteral("online-bill-pay"));

  // The other accounts by keyboard: the account without a bill-pay address asks nothing and
  // shows nothing of the previous one.
  const qsizetype sent = server.requests().size();
  w->AccountPopup->setFocus();
  QTest::keyClick(w->AccountPopup, Qt::Key_End);
  EXPECT_EQ(w->AccountPopup->currentData().toLongLong(), paperAccount);
  // Choosing this account sends nothing, yet both lists must be emptied and the bar disabled;
  // otherwise commands could be given on rows of the account shown before.
  EXPECT_EQ(server.requests().size(), sent);
  EXPECT_EQ(w->PaymentList->RowCount(), 0);
  EXPECT_EQ(w->PayeeList->RowCount(), 0);
  EXPECT_FALSE(w->PaymentsRecordButtons->isEnabled());
  EXPECT_TRUE(host.errors.isEmpty());

  // Opening it again brings this one to the front as it is.
  EXPECT_TRUE(app()._ToolsOnlineBillPay_Action());
  // The command finds the window already open and raises the same object: the chosen account stays
  // and no download starts.
  EXPECT_EQ(openWindow(), w);
  EXPECT_EQ(w->AccountPopup->currentData().toLongLong(), paperAccount);
  EXPECT_EQ(server.requests().size(), sent);
}

// The keychain holds no password for the login (a copy of the file on another computer, or a
// keychain that lost it): the user is asked, and without an answer nothing goes to the bank.
TEST_F(OnlineBillPayTest, aLoginWithoutAKeptPasswordIsAskedForItAndNeverSignsOnEmpty) {
  // Emptied before the window opens, because the first synchronisation follows directly from
  // opening it.
  keychain.items.clear();
  // The password window names the login; Cancel gives none.
  QStringList asked;
  // Without a value the handler presses Cancel, with one it types the text and presses OK. The
  // handler holds it by reference, so setting it later changes what the same handler does in the
  // second round.
  std::optional<QString> answer;
  UI::ScopedModalHandler handler([&](QWidget* shown) {
    auto* prompt = qobject_cast<EnterPasswordWindow*>(shown);
    ASSERT_TRUE(prompt) << shown->metaObject()->className();
    asked << prompt->Label1->text() + u' ' + prompt->FilenameLabel->text();
    if (!answer) return prompt->OKCancelButtonsContainer1->CancelButton()->click();
    QTest::keyClicks(prompt->PasswordField->PasswordField(), *answer);
    prompt->OKCancelButtonsContainer1->OKButton()->click();
  });
  // The command is called directly here: openBillPay would wait for two requests, and without a
  // password none is sent.
  EXPECT_TRUE(app()._ToolsOnlineBillPay_Action());
  OnlineBillPayWindow* w = openWindow();
  ASSERT_TRUE(w);
  EXPECT_TRUE(QTest::qWaitFor([w] { return w->Timer1->RunMode() == 0 && !w->ProgressWheel1->isVisible(); }));
  EXPECT_TRUE(server.requests().isEmpty());
  // The host the password goes to is named, as the address is.
  const QString question = QString::fromUtf8(
      "Enter the bank password of this login: “ofxuser” at Test Bank, sent to 127.0.0.1");
  EXPECT_EQ(asked.join(u'|').toStdString(), question.toStdString());
  QStringList said;
  for (const auto& m : prompts->messages()) said << m.text;
  EXPECT_TRUE(said.contains(Strings::kTheBankLoginHasNoPassword().arg("ofxuser", "Test Bank")))
      << said.join(u'|').toStdString();
  // The window has to be closed and deleted first, or the next command would bring it to the front
  // instead of opening a new one that synchronises.
  w->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

  // Given, it signs on with it and is kept for the next time: asked once more, not per request.
  answer = QStringLiteral("ofxpass");
  w = openBillPay();
  ASSERT_TRUE(w);
  EXPECT_EQ(requestKinds(), (QStringList{"PAYEESYNCRQ", "PMTSYNCRQ"}));
  EXPECT_EQ(field(server.requests().first(), "USERPASS"), u"ofxpass");
  EXPECT_EQ(rowsOf(w->PayeeList), (QStringList{"Water & Power", "City Gas"}));
  // The password is looked up with the login's names and all four addresses of the connection, so
  // the host takes part in finding it.
  EXPECT_EQ(DirectConnect::ConnectionPassword("ofxuser", "Test Bank", "1234",
                                                         {server.url(), server.url(), server.url(), server.url()}), u"ofxpass");
  // Two questions in all, one for each opening: the payee and payment requests of the second round
  // share a single answer.
  EXPECT_EQ(asked.join(u'|').toStdString(), (question + u'|' + question).toStdString());
  EXPECT_TRUE(host.errors.isEmpty());
}

// A bank that keeps the request waiting: the window's thread goes on (a 100 ms timer ticks),
// a progress window names the bank's host, and its Cancel ends the wait.
TEST_F(OnlineBillPayTest, aSilentBankLeavesTheWindowsRunningAndIsCancelled) {
  server.hostile = TestServers::OfxServer::Hostile::Hang;
  int ticks = 0, cancels = 0, ticksAtFirstCancel = -1;
  QTimer ticker;
  ticker.setInterval(100);
  // The ticker runs on the same thread as the windows, so it advances during the wait only if that
  // wait keeps events moving. It also plays the user, looking for the progress window at each tick
  // and pressing its Cancel.
  QObject::connect(&ticker, &QTimer::timeout, [&] {
    ++ticks;
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (w->objectName() != QLatin1String("DirectConnectProgress") || !w->isVisible()) continue;
      auto* text = w->findChild<QLabel*>(QStringLiteral("ProgressText"));
      ASSERT_TRUE(text);
      EXPECT_TRUE(text->text().contains(QUrl(server.url()).host())) << text->text().toStdString();
      EXPECT_TRUE(w->isModal());
      // The host ends in "…", and the window leaves its bold title the room a window frame
      // takes beside it for its icon and buttons (about 150 pixels under openbox).
      EXPECT_TRUE(text->text().endsWith(QChar(0x2026))) << text->text().toStdString();
      QFont bold = w->font();
      bold.setBold(true);
      EXPECT_GE(w->width(), QFontMetrics(bold).horizontalAdvance(w->windowTitle()) + 150);
      // Remembered once, at the first sight of the progress window. With 100 ms ticks, the least
      // value accepted below, 4, means it came up about 400 ms after the start or later.
      if (ticksAtFirstCancel < 0) ticksAtFirstCancel = ticks;
      // A synchronisation may wait for the bank more than once, so the cancels are counted and
      // later compared with the number of messages.
      ++cancels;
      w->findChild<QPushButton*>(QStringLiteral("CancelButton"))->click();
    }
  });
  ticker.start();
  EXPECT_TRUE(app()._ToolsOnlineBillPay_Action());
  OnlineBillPayWindow* w = openWindow();
  ASSERT_TRUE(w);
  // Well inside the 20 seconds the setting gives the bank.
  ASSERT_TRUE(QTest::qWaitFor(
      [&] { return cancels > 0 && w->Timer1->RunMode() == 0 && !w->ProgressWheel1->isVisible(); },
      15000));
  // Stopped before the results are checked, so that no further tick can change the counts.
  ticker.stop();
  // The progress window waited some ticks before it came up, and ticks went on meanwhile.
  EXPECT_GE(ticksAtFirstCancel, 4);
  // The user's own Cancel is said plainly, never as an error with a report to send.
  EXPECT_TRUE(host.errors.isEmpty());
  // One message for each Cancel, and no entry in host.errors: a wait ended by the user must not
  // pass through the error report.
  ASSERT_EQ(prompts->messages().size(), qsizetype(cancels));
  for (const auto& m : prompts->messages())
    EXPECT_EQ(m.text, u"The connection to your financial institution was cancelled before it answered.");
  EXPECT_EQ(w->PayeeList->RowCount(), 0);
}

// The other way to a window with nothing to download: here no account is listed at all, so the
// popup stays empty and both bars stay disabled.
TEST_F(OnlineBillPayTest, withoutLinkedAccountsTheWindowStaysEmptyAndAsksNothing) {
  db->SQLExecuteSafe(QStringLiteral("UPDATE Accounts SET OFXConnectionID = NULL"),
                     Data::CommitFlag::No);
  OnlineBillPayWindow* w = openBillPay();
  ASSERT_TRUE(w);
  EXPECT_EQ(w->AccountPopup->count(), 0);
  // With an empty popup openBillPay does not wait for a synchronisation, so the window's timer has
  // to be waited for here before anything is checked.
  EXPECT_TRUE(QTest::qWaitFor([w] { return w->Timer1->RunMode() == 0; }));
  EXPECT_FALSE(w->PaymentsRecordButtons->isEnabled());
  EXPECT_FALSE(w->PayeesRecordButtons->isEnabled());
  EXPECT_TRUE(server.requests().isEmpty());
}

// The payee and payment lists are shown together or not at all. When the second of the two
// downloads fails, the rows of the first must not appear beside an empty payment list.
TEST_F(OnlineBillPayTest, aRefusedPaymentListLeavesNeitherListWithOldRows) {
  server.paymentRecords = {{"PMT1", "P1", "25.00", "20250201", "m", "A-1"}};
  OnlineBillPayWindow* w = openBillPay();
  ASSERT_TRUE(w);
  ASSERT_EQ(w->PaymentList->RowCount(), 1);
  // Refused after a good first download, so there are old rows that could wrongly remain. The
  // direct call below returns when the synchronisation is over, and the results can be read at
  // once.
  server.refused = {QStringLiteral("PMTSYNCRQ")};
  w->SynchronizeAccount();
  ASSERT_EQ(host.errors.size(), 1);
  EXPECT_EQ(host.errors[0].method, u"ImportExport.OfxImport.SynchronizePayments");
  EXPECT_EQ(w->PaymentList->RowCount(), 0);
  EXPECT_EQ(w->PayeeList->RowCount(), 0);
  // The payees were downloaded and are held by the window, but their list stays empty and both
  // bars are disabled because the payments failed.
  EXPECT_EQ(w->Payees().name.size(), 2);
  EXPECT_EQ(w->Payments().size(), 0);
  EXPECT_FALSE(w->PaymentsRecordButtons->isEnabled());
  EXPECT_FALSE(w->PayeesRecordButtons->isEnabled());
  EXPECT_FALSE(w->ProgressWheel1->isVisible());
}

// A new payment typed as a person types it, in a month-first and a day-first locale.
TEST_F(OnlineBillPayTest, aNewPaymentIsSentAsTypedAndListedAfterTheRefresh) {
  const QLocale before;
  const struct {
    const char *locale, *date, *amount, *shown, *listed, *day;
  } cases[] = {{"en_US", "03/15/2025", "1234.5", "1234.50", "1,234.50", "3/15/2025"},
               {"de_DE", "15.03.2025", "1234,5", "1234,50", "1.234,50", "15.03.2025"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.locale);
    // Set before the window and its dialog are made, since both show and read dates and amounts in
    // the default locale.
    QLocale::setDefault(QLocale(QLatin1String(c.locale)));
    // The payment sent in the first turn would otherwise be listed again in the second, where
    // exactly one row is expected.
    server.paymentRecords.clear();
    OnlineBillPayWindow* w = openBillPay();
    ASSERT_TRUE(w);
    qsizetype from = server.requests().size();

    // Cancelled, nothing goes to the bank but the dialog's payee list.
    {
      // The inner block ends this handler before the next one is installed, so the first click is
      // cancelled and the second is carried through.
      UI::ScopedModalHandler handler([&](QWidget* d) {
        settle(d);
        static_cast<OnlineBillPayPaymentWindow*>(d)->OKCancelButtonsContainer1->CancelButton()->click();
      });
      w->PaymentsRecordButtons->RecordButton()->click();
    }
    EXPECT_EQ(requestKinds(from), QStringList{"PAYEESYNCRQ"});
    from = server.requests().size();

    int dialogs = 0;
    UI::ScopedModalHandler handler([&](QWidget* widget) {
      auto* d = qobject_cast<OnlineBillPayPaymentWindow*>(widget);
      ASSERT_TRUE(d);
      ++dialogs;
      settle(d);
      EXPECT_EQ(d->windowTitle(), u"Add Online bill pay");
      EXPECT_EQ(d->height(), 233);
      EXPECT_EQ(d->PayeePopup->currentIndex(), -1);
      ASSERT_EQ(d->PayeePopup->count(), 2);
      EXPECT_EQ(d->PayeePopup->itemText(0), u"Water & Power");
      // OK beeps at the first gap and stays open.
      d->OKCancelButtonsContainer1->OKButton()->click();
      EXPECT_TRUE(d->isVisible());
      EXPECT_EQ(QApplication::focusWidget(), d->PayeePopup);
      // Nothing is chosen yet (index -1), so one step down lands on the first payee.
      QTest::keyClick(d->PayeePopup, Qt::Key_Down);
      EXPECT_EQ(d->PayeePopup->currentText(), u"Water & Power");
      // The blanks around the account number and the memo are typed on purpose: the bank must
      // receive "W-9" and "March" without them.
      typeInto(d->AccountNumberField, QStringLiteral(" W-9 "));
      typeInto(d->MemoField, QStringLiteral(" March "));
      typeInto(d->DateField, QString::fromLatin1(c.date));
      typeInto(d->AmountField, QString::fromLatin1(c.amount));
      // Leaving the field rewrites the amount with two decimals and no group separator, 1234.5 as
      // 1234.50. The payment list later shows the same amount grouped, as 1,234.50.
      QTest::keyClick(d->AmountField, Qt::Key_Tab);
      EXPECT_EQ(d->AmountField->text(), QString::fromLatin1(c.shown));
      shot(d, QStringLiteral("online-bill-pay-payment-") + QLatin1String(c.locale));
      // Return in a text field works as OK and closes the dialog, now that all the fields are
      // filled.
      QTest::keyClick(d->MemoField, Qt::Key_Return);
      EXPECT_FALSE(d->isVisible());
      EXPECT_EQ(d->ButtonResult, 0);
    });
    w->PaymentsRecordButtons->RecordButton()->click();
    EXPECT_EQ(dialogs, 1);
    // The first payee download fills the dialog and the second comes after OK, just before the
    // payment goes out. The last two requests refresh the window's lists.
    EXPECT_EQ(requestKinds(from),
              (QStringList{"PAYEESYNCRQ", "PAYEESYNCRQ", "PMTRQ", "PAYEESYNCRQ", "PMTSYNCRQ"}));
    const QByteArray pay = lastRequest("PMTRQ");
    EXPECT_EQ(field(pay, "PAYEELSTID"), u"P1");
    EXPECT_EQ(field(pay, "PAYACCT"), u"W-9");
    EXPECT_EQ(field(pay, "MEMO"), u"March");
    // The bank's form has a decimal point in both turns: typed as 1234,5 in German, the amount
    // still leaves as 1234.50, and the due date is sent as year, month and day.
    EXPECT_EQ(field(pay, "TRNAMT"), u"1234.50");
    EXPECT_TRUE(field(pay, "DTDUE").startsWith(u"20250315")) << field(pay, "DTDUE").toStdString();
    EXPECT_EQ(rowsOf(w->PaymentList),
              QStringList{QStringLiteral("Water & Power|%1|%2|In Process")
                              .arg(QLatin1String(c.listed), QLatin1String(c.day))});
    EXPECT_TRUE(w->PaymentsRecordButtons->isEnabled());
    EXPECT_FALSE(w->ProgressWheel2->isVisible());
    EXPECT_TRUE(host.errors.isEmpty());
    // Closed and deleted within the loop, so that the next turn opens a fresh window under its own
    // locale and does not raise this one.
    w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  QLocale::setDefault(before);
}

// A refused new payment changes nothing at the bank, so the lists on screen stay as they are. A
// refused cancellation, tested further down, does download them again.
TEST_F(OnlineBillPayTest, aRefusedPaymentIsReportedOnceAndNothingIsDownloadedAgain) {
  OnlineBillPayWindow* w = openBillPay();
  ASSERT_TRUE(w);
  server.refused = {QStringLiteral("PMTRQ")};
  const qsizetype from = server.requests().size();
  UI::ScopedModalHandler handler([&](QWidget* widget) {
    auto* d = static_cast<OnlineBillPayPaymentWindow*>(widget);
    settle(d);
    d->PayeePopup->setCurrentIndex(1);
    d->AccountNumberField->setText(QStringLiteral("G-1"));
    d->AmountField->setText(QStringLiteral("10"));
    d->OKCancelButtonsContainer1->OKButton()->click();
  });
  w->PaymentsRecordButtons->RecordButton()->click();
  // The list ends with the refused request. The first two are the dialog's own payee download and
  // the one made just before paying.
  EXPECT_EQ(requestKinds(from), (QStringList{"PAYEESYNCRQ", "PAYEESYNCRQ", "PMTRQ"}));
  ASSERT_EQ(host.errors.size(), 1);
  EXPECT_EQ(host.errors[0].method, u"ImportExport.OfxImport.PayBill");
  EXPECT_TRUE(w->PaymentsRecordButtons->isEnabled());
  // The payee rows are still those of the first download, and the bar is enabled again so that the
  // user can try once more.
  EXPECT_EQ(w->PayeeList->RowCount(), 2);
}

// Covers a payee that goes while the dialog is open, when the dialog's own list still contains it.
// The payee download made after OK has to notice this before the payment or change is sent.
TEST_F(OnlineBillPayTest, aPayeeGoneFromTheBankIsSaidAndTheListsAreDownloadedAgain) {
  server.paymentRecords = {{"PMT1", "P2", "25.00", "20250305", "January", "A-1", "WILLPROCESSON"}};
  OnlineBillPayWindow* w = openBillPay();
  ASSERT_TRUE(w);
  ASSERT_EQ(w->PayeeList->RowCount(), 2);
  const auto gone = [&](const char* id) {
    // Removing an entry moves the following ones down by one, so the index steps back to look at
    // the same place again.
    for (qsizetype i = 0; i < server.payees.size(); ++i)
      if (server.payees[i].listId == QLatin1String(id)) server.payees.removeAt(i--);
  };
  struct Case {
    const char* what;
    const char* payee;  // the one the bank lets go while the dialog is open
    const char* sent;   // the request that must not go out
  } cases[] = {{"a new payment", "P1", "PMTRQ"}, {"a change", "P2", "PMTMODRQ"}};
  // Both cases run on one window and one server, and each removes a payee for good: P1 in the
  // first turn and P2 in the second, which leaves the payee list empty at the end.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const qsizetype from = server.requests().size();
    // Messages add up over both turns, so each turn expects one more than it started with.
    const int messages = int(prompts->messages().size());
    UI::ScopedModalHandler handler([&](QWidget* widget) {
      auto* d = qobject_cast<OnlineBillPayPaymentWindow*>(widget);
      ASSERT_TRUE(d);
      settle(d);
      if (QLatin1String(c.sent) == QLatin1String("PMTRQ")) {
        QTest::keyClick(d->PayeePopup, Qt::Key_Down);
        EXPECT_EQ(d->PayeePopup->currentText(), u"Water & Power");
        typeInto(d->AccountNumberField, QStringLiteral("W-9"));
        typeInto(d->AmountField, QStringLiteral("12"));
      }
      // The moment matters: settle has waited for the dialog's download, so its popup knows the
      // payee, and the bank drops it before OK is pressed.
      gone(c.payee);
      d->OKCancelButtonsContainer1->OKButton()->click();
    });
    if (QLatin1String(c.sent) == QLatin1String("PMTRQ")) {
      w->PaymentsRecordButtons->RecordButton()->click();
    } else {
      w->PaymentList->ListIndex(0);
      w->PaymentsRecordButtons->AddMoreButton()->click();
    }
    // The second payee download finds the payee missing. The payment request is left out, and the
    // two requests of a refresh follow directly.
    EXPECT_EQ(requestKinds(from),
              (QStringList{"PAYEESYNCRQ", "PAYEESYNCRQ", "PAYEESYNCRQ", "PMTSYNCRQ"}));
    // Searches the requests of the whole test, not just those of this turn; that works because
    // neither kind has been sent in an earlier step.
    EXPECT_TRUE(lastRequest(c.sent).isEmpty());
    ASSERT_EQ(prompts->messages().size(), messages + 1);
    EXPECT_EQ(prompts->messages().last().text, Strings::kThePayeeIsNoLongerAtTheBank());
    EXPECT_TRUE(host.errors.isEmpty());
    EXPECT_TRUE(w->PaymentsRecordButtons->isEnabled());
  }
  // The lists are the bank's as it stands now.
  EXPECT_EQ(w->PayeeList->RowCount(), 0);
}

// The bank let the payee go after the lists were downloaded: Edit, whose dialog has no payee
// field, says so as Add does, sends nothing and shows the bank's lists again.
TEST_F(OnlineBillPayTest, editingAPaymentWhosePayeeTheBankDroppedSaysSoAndSendsNothing) {
  server.paymentRecords = {{"PMT1", "P2", "25.00", "20250305", "January", "A-1", "WILLPROCESSON"}};
  OnlineBillPayWindow* w = openBillPay();
  ASSERT_TRUE(w);
  ASSERT_EQ(w->PaymentList->RowCount(), 1);
  server.payees.removeLast();  // P2
  int dialogs = 0;
  UI::ScopedModalHandler handler([&](QWidget* widget) {
    auto* d = qobject_cast<OnlineBillPayPaymentWindow*>(widget);
    ASSERT_TRUE(d);
    ++dialogs;
    settle(d);
    // The user cannot pick another payee here, so OK has to deal with the missing one by itself.
    EXPECT_TRUE(d->PayeePopup->isHidden());
    d->OKCancelButtonsContainer1->OKButton()->click();
  });
  const qsizetype from = server.requests().size();
  w->PaymentList->ListIndex(0);
  w->PaymentsRecordButtons->AddMoreButton()->click();
  EXPECT_EQ(dialogs, 1);
  // One payee download fewer than when the payee goes while the dialog is open: a single one comes
  // before the two requests of the refresh.
  EXPECT_EQ(requestKinds(from), (QStringList{"PAYEESYNCRQ", "PAYEESYNCRQ", "PMTSYNCRQ"}));
  ASSERT_EQ(prompts->messages().size(), 1);
  EXPECT_EQ(prompts->messages()[0].text, Strings::kThePayeeIsNoLongerAtTheBank());
  EXPECT_TRUE(host.errors.isEmpty());
  EXPECT_EQ(w->PayeeList->RowCount(), 1);
  EXPECT_TRUE(w->PaymentsRecordButtons->isEnabled());
}

// The bank's due date is month first whatever the user's locale: a change sent from a day-first
// locale keeps the payment's day.
TEST_F(OnlineBillPayTest, aChangedPaymentKeepsItsPayeeAndDayAndSendsTheNewAmount) {
  const QLocale before;
  QLocale::setDefault(QLocale(QStringLiteral("de_DE")));
  // Listed newest first, these three become PMT3 in row 0, the second PMT1 record in row 1 and the
  // first in row 2. The second PMT1 record names no payee, date or amount, so an edit has to find
  // them in the first.
  server.paymentRecords = {{"PMT1", "P2", "25.00", "20250305", "January", "A-1", "WILLPROCESSON"},
                           {"PMT1", "", "", "", "", "", "WILLPROCESSON"},
                           {"PMT3", "P1", "5.00", "", "no date", "A-3", "WILLPROCESSON"}};
  OnlineBillPayWindow* w = openBillPay();
  ASSERT_TRUE(w);
  ASSERT_EQ(w->PaymentList->RowCount(), 3);

  // Edit with no row chosen.
  w->PaymentsRecordButtons->AddMoreButton()->click();
  ASSERT_EQ(prompts->messages().size(), 1);
  EXPECT_EQ(prompts->messages()[0].text, u"No item is selected");

  // A payment without a readable date is not changed blindly.
  w->PaymentList->ListIndex(0);
  // Confirms that the row without a date is the one chosen; the check that no dialog opens would
  // mean little on another row.
  ASSERT_EQ(w->PaymentList->RowTag(0).toString(), u"PMT3");
  int dialogs = 0;
  UI::ScopedModalHandler handler([&](QWidget* widget) {
    auto* d = qobject_cast<OnlineBillPayPaymentWindow*>(widget);
    ASSERT_TRUE(d);
    ++dialogs;
    settle(d);
    EXPECT_EQ(d->windowTitle(), u"Edit Online bill pay");
    // 64 less than the 233 of a new payment, whose payee and account number fields are hidden
    // here. Both still hold their values, which go back to the bank with the change.
    EXPECT_EQ(d->height(), 169);
    EXPECT_TRUE(d->PayeePopup->isHidden());
    EXPECT_TRUE(d->AccountNumberField->isHidden());
    EXPECT_EQ(d->PayeePopup->currentText(), u"City Gas");
    EXPECT_EQ(d->MemoField->text(), u"January");
    EXPECT_EQ(d->AmountField->text(), u"25,00");
    // The bank's text for this day is month first. Read in German order it would be 3 May, and the
    // change would then move the payment.
    EXPECT_EQ(d->DateField->DateValue().date(), QDate(2025, 3, 5));
    shot(d, QStringLiteral("online-bill-pay-edit"));
    d->AmountField->selectAll();
    typeInto(d->AmountField, QStringLiteral("30"));
    QTest::keyClick(d->AmountField, Qt::Key_Tab);
    EXPECT_EQ(d->AmountField->text(), u"30,00");
    d->OKCancelButtonsContainer1->OKButton()->click();
  });
  w->PaymentsRecordButtons->AddMoreButton()->click();
  // The handler was installed before the click, so a count of zero shows that the edit stopped
  // with its message before a dialog was made.
  EXPECT_EQ(dialogs, 0);
  ASSERT_EQ(prompts->messages().size(), 2);
  EXPECT_TRUE(prompts->messages()[1].text.contains(u"cannot be read"));

  // The earlier record's row stands for the same payment.
  w->PaymentList->ListIndex(2);
  const qsizetype from = server.requests().size();
  w->PaymentsRecordButtons->AddMoreButton()->click();
  EXPECT_EQ(dialogs, 1);
  // The same pattern as for a new payment, with the change in place of the payment: the payees are
  // fetched for the dialog and again before sending, and both lists are refreshed at the end.
  EXPECT_EQ(requestKinds(from),
            (QStringList{"PAYEESYNCRQ", "PAYEESYNCRQ", "PMTMODRQ", "PAYEESYNCRQ", "PMTSYNCRQ"}));
  const QByteArray change = lastRequest("PMTMODRQ");
  EXPECT_EQ(field(change, "SRVRTID"), u"PMT1");
  EXPECT_EQ(field(change, "PAYEELSTID"), u"P2");
  // Neither the account number nor the payee was on screen; they come from the payment's records,
  // completed where the later one is empty.
  EXPECT_EQ(field(change, "PAYACCT"), u"A-1");
  EXPECT_EQ(field(change, "MEMO"), u"January");
  EXPECT_EQ(field(change, "TRNAMT"), u"30.00");
  EXPECT_TRUE(field(change, "DTDUE").startsWith(u"20250305"));
  QLocale::setDefault(before);
  EXPECT_TRUE(host.errors.isEmpty());
}

// Takes Delete through its four outcomes: no row chosen, question answered with No, cancellation
// accepted, and cancellation refused by the bank.
TEST_F(OnlineBillPayTest, deletingCancelsOnlyTheChosenPaymentAndDownloadsTheListsAgain) {
  server.paymentRecords = {{"PMT1", "P1", "25.00", "20250201", "a", "A-1"},
                           {"PMT2", "P2", "40.00", "20250202", "b", "A-2"}};
  OnlineBillPayWindow* w = openBillPay();
  ASSERT_TRUE(w);
  w->PaymentsRecordButtons->CancelButton()->click();
  ASSERT_EQ(prompts->messages().size(), 1);
  EXPECT_EQ(prompts->messages()[0].text, u"No item is selected");

  w->PaymentList->ListIndex(1);
  // The newest record is in row 0, so row 1 holds PMT1. Cancelling by row number in the server's
  // order would hit PMT2 instead.
  ASSERT_EQ(w->PaymentList->RowTag(1).toString(), u"PMT1");
  qsizetype from = server.requests().size();
  prompts->answerNo();
  w->PaymentsRecordButtons->CancelButton()->click();
  EXPECT_EQ(prompts->messages().last().messageRequest.icon, Platform::MessageIcon::Information);
  EXPECT_EQ(prompts->messages().last().text, u"Are you sure you want to delete the selected item?");
  // Answering No leaves the request count as it was: the question comes before the bank is asked
  // for anything.
  EXPECT_EQ(server.requests().size(), from);

  prompts->answerYes();
  w->PaymentsRecordButtons->CancelButton()->click();
  // A cancellation needs no dialog and no look at the payees first; the request goes out directly
  // and the refresh follows.
  EXPECT_EQ(requestKinds(from), (QStringList{"PMTCANCRQ", "PAYEESYNCRQ", "PMTSYNCRQ"}));
  EXPECT_EQ(field(lastRequest("PMTCANCRQ"), "SRVRTID"), u"PMT1");
  // A cancelled payment is not removed from the list; it stays with the status "Canceled", and the
  // other payment keeps its own.
  EXPECT_EQ(rowsOf(w->PaymentList),
            (QStringList{"City Gas|40.00|" + UI::SafeShortDate(QDate(2025, 2, 2)) + "|In Process",
                         "Water & Power|25.00|" + UI::SafeShortDate(QDate(2025, 2, 1)) + "|Canceled"}));

  // Refused: one report, and the lists come again all the same.
  server.refused = {QStringLiteral("PMTCANCRQ")};
  w->PaymentList->ListIndex(0);
  from = server.requests().size();
  prompts->answerYes();
  w->PaymentsRecordButtons->CancelButton()->click();
  // The same three requests as after a success: the window shows the bank's state again whether or
  // not the cancellation was accepted.
  EXPECT_EQ(requestKinds(from), (QStringList{"PMTCANCRQ", "PAYEESYNCRQ", "PMTSYNCRQ"}));
  ASSERT_EQ(host.errors.size(), 1);
  EXPECT_EQ(host.errors[0].method, u"ImportExport.OfxImport.CancelPayment");
  EXPECT_EQ(w->PaymentList->RowCount(), 2);
  EXPECT_TRUE(w->PaymentsRecordButtons->isEnabled());
  EXPECT_FALSE(w->ProgressWheel2->isVisible());
}

// Adds, changes and deletes a payee in one run, each step working on the list the one before it
// left. The payee dialog downloads nothing of its own, so every command starts with its own
// request and ends with the refresh of both lists.
TEST_F(OnlineBillPayTest, payeesAreAddedChangedAndDeletedAtTheBank) {
  OnlineBillPayWindow* w = openBillPay();
  ASSERT_TRUE(w);
  qsizetype from = server.requests().size();
  UI::ScopedModalHandler handler([&](QWidget* widget) {
    auto* d = qobject_cast<OnlineBillPayPayeeWindow*>(widget);
    ASSERT_TRUE(d);
    settle(d);
    // An empty list id marks a payee the bank does not know yet. The one handler uses it to tell
    // the Add dialog from the Edit dialog.
    if (d->PayeeListId.isEmpty()) {
      EXPECT_EQ(d->windowTitle(), u"Add Payee");
      EXPECT_EQ(d->OKCancelButtonsContainer1->OKButton()->text(), u"Save");
      EXPECT_EQ(d->CountryPopup->currentText(), u"United States");
      EXPECT_EQ(d->NameField->text(), QString());
      typeInto(d->NameField, QStringLiteral("  Cable & Co  "));
      typeInto(d->Address1Field, QStringLiteral("9 Wire Way"));
      typeInto(d->CityField, QStringLiteral("Toronto"));
      typeInto(d->StateField, QStringLiteral("on"));
      // Save stops at the first missing field, without a word.
      d->OKCancelButtonsContainer1->OKButton()->click();
      // Name, address, city and state are filled, so the postal code is the first gap; the focus
      // moves there and the dialog stays open.
      EXPECT_EQ(QApplication::focusWidget(), d->PostalcodeField);
      typeInto(d->PostalcodeField, QStringLiteral("M5V 2T6"));
      d->CountryPopup->setCurrentIndex(d->CountryPopup->findText(QStringLiteral("Canada")));
      // The popup of codes follows the popup of names, and the code chosen in this way is what the
      // bank receives as the country.
      EXPECT_EQ(d->CodesPopup->currentText(), u"CAN");
      typeInto(d->PhoneField, QStringLiteral("555-0199"));
      shot(d, QStringLiteral("online-bill-pay-payee"));
      QTest::keyClick(d->PhoneField, Qt::Key_Return);
    } else {
      EXPECT_EQ(d->windowTitle(), u"Edit Payee");
      EXPECT_EQ(d->PayeeListId, u"P2");
      EXPECT_EQ(d->NameField->text(), u"City Gas");
      EXPECT_EQ(d->CityField->text(), u"Shelbyville");
      EXPECT_EQ(d->PhoneField->text(), u"555-0102");
      d->NameField->selectAll();
      typeInto(d->NameField, QStringLiteral("City Gas Works"));
      d->OKCancelButtonsContainer1->OKButton()->click();
    }
    EXPECT_FALSE(d->isVisible());
    EXPECT_EQ(d->ButtonResult, 0);
  });
  w->PayeesRecordButtons->RecordButton()->click();
  EXPECT_EQ(requestKinds(from), (QStringList{"PAYEERQ", "PAYEESYNCRQ", "PMTSYNCRQ"}));
  const QByteArray add = lastRequest("PAYEERQ");
  // The blanks typed around the name are gone, and its ampersand is encoded for the request; the
  // list further down shows it as "Cable & Co" again.
  EXPECT_EQ(field(add, "NAME"), u"Cable &amp; Co");
  EXPECT_EQ(field(add, "STATE"), u"on");
  EXPECT_EQ(field(add, "COUNTRY"), u"CAN");
  EXPECT_EQ(field(add, "PAYACCT"), u"0");
  EXPECT_EQ(rowsOf(w->PayeeList), (QStringList{"Water & Power", "City Gas", "Cable & Co"}));

  // Row 1 is City Gas, because payees keep the server's order, unlike payments, which are listed
  // newest first.
  w->PayeeList->ListIndex(1);
  from = server.requests().size();
  w->PayeesRecordButtons->AddMoreButton()->click();
  EXPECT_EQ(requestKinds(from), (QStringList{"PAYEEMODRQ", "PAYEESYNCRQ", "PMTSYNCRQ"}));
  EXPECT_EQ(field(lastRequest("PAYEEMODRQ"), "PAYEELSTID"), u"P2");
  EXPECT_EQ(rowsOf(w->PayeeList), (QStringList{"Water & Power", "City Gas Works", "Cable & Co"}));

  w->PayeeList->ListIndex(0);
  from = server.requests().size();
  prompts->answerYes();
  w->PayeesRecordButtons->CancelButton()->click();
  // The question about a payee has no icon, while the one about a payment is shown with the
  // information icon.
  EXPECT_EQ(prompts->messages().last().messageRequest.icon, Platform::MessageIcon::None);
  EXPECT_EQ(requestKinds(from), (QStringList{"PAYEEDELRQ", "PAYEESYNCRQ", "PMTSYNCRQ"}));
  EXPECT_EQ(field(lastRequest("PAYEEDELRQ"), "PAYEELSTID"), u"P1");
  EXPECT_EQ(rowsOf(w->PayeeList), (QStringList{"City Gas Works", "Cable & Co"}));
  EXPECT_TRUE(w->PayeesRecordButtons->isEnabled());
  EXPECT_FALSE(w->ProgressWheel3->isVisible());
  EXPECT_TRUE(host.errors.isEmpty());
}

// An OFX library without the bill-pay functions: the payment command ends quietly, the payee
// command hands the error on; both put the busy state back.
TEST_F(OnlineBillPayTest, aMissingLibraryFunctionEndsTheCommandWithItsBusyStateUndone) {
  // Stands in for a library that lacks two functions: both overrides throw as soon as they are
  // called, before a request could be made. The other calls keep the behaviour of
  // RecordingLibrary.
  struct MissingLibrary : RecordingLibrary {
    qint64 RequestCancelPayment(const SignOn&, const QString&, const QString&) override {
      throw DirectConnect::FunctionNotFoundException(QStringLiteral("CancelPayment"));
    }
    qint64 RequestDeletePayee(const SignOn&, const QString&, const QString&) override {
      throw DirectConnect::FunctionNotFoundException(QStringLiteral("DeletePayee"));
    }
  } missing;
  server.paymentRecords = {{"PMT1", "P1", "25.00", "20250201", "a", "A-1"}};
  OnlineBillPayWindow* w = openBillPay();
  ASSERT_TRUE(w);
  // Exchanged after the window has opened, so the lists come from the real download and there are
  // rows to delete.
  DirectConnect::setLibrary(&missing);
  w->PaymentList->ListIndex(0);
  prompts->answerYes();
  w->PaymentsRecordButtons->CancelButton()->click();
  EXPECT_TRUE(w->PaymentsRecordButtons->isEnabled());
  EXPECT_FALSE(w->ProgressWheel2->isVisible());
  // Qt keeps override cursors on a stack, so none left means that the command took back as many as
  // it set, also on the way out through the exception.
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  // The command ended without a refresh or a cancellation, so the payment is still listed.
  EXPECT_EQ(w->PaymentList->RowCount(), 1);

  w->PayeeList->ListIndex(0);
  prompts->answerYes();
  // Unlike the payment command, this one lets the exception out through the click, so the checks
  // after it show that the busy state is undone on that path too.
  EXPECT_THROW(w->PayeesRecordButtons->CancelButton()->click(),
               DirectConnect::FunctionNotFoundException);
  EXPECT_TRUE(w->PayeesRecordButtons->isEnabled());
  EXPECT_FALSE(w->ProgressWheel3->isVisible());
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// The connection's addresses now name another host (the same test server under its other name),
// as an edit made elsewhere might: the password kept for 127.0.0.1 is not sent there, and is
// again once the addresses are back.
TEST_F(OnlineBillPayTest, aPasswordGoesOnlyToTheHostItWasGivenFor) {
  const QString home = server.url();
  const QString elsewhere = QString(home).replace(QStringLiteral("//127.0.0.1:"),
                                                  QStringLiteral("//localhost:"));
  ASSERT_NE(elsewhere, home);
  // All four addresses change together, as the kept password is looked up with the whole set.
  const auto pointAt = [&](const QString& url) {
    db->SQLExecuteSafe(QStringLiteral("UPDATE OFXConnections SET BankURL = ?, CreditCardURL = ?, "
                                      "InvestmentURL = ?, BillPayURL = ? WHERE ID = ?"),
                       {url, url, url, url, connection}, Data::CommitFlag::No);
  };
  pointAt(elsewhere);
  // The new host finds no kept password: the user is asked, and Cancel sends nothing.
  int asked = 0;
  UI::ScopedModalHandler handler([&](QWidget* shown) {
    auto* prompt = qobject_cast<EnterPasswordWindow*>(shown);
    ASSERT_TRUE(prompt) << shown->metaObject()->className();
    ++asked;
    prompt->OKCancelButtonsContainer1->CancelButton()->click();
  });
  // Called directly, because openBillPay waits for two requests and none may come while the
  // password question is cancelled.
  EXPECT_TRUE(app()._ToolsOnlineBillPay_Action());
  OnlineBillPayWindow* w = openWindow();
  ASSERT_TRUE(w);
  EXPECT_TRUE(QTest::qWaitFor([w] {
    return w->Timer1->RunMode() == 0 && w->AccountPopup->currentIndex() == 0 &&
           !w->ProgressWheel1->isVisible();
  }));
  // Looks through the whole body of every request received so far, so the password would be
  // noticed in whichever field it was sent.
  for (const QByteArray& request : server.requests())
    EXPECT_FALSE(request.contains("ofxpass")) << request.constData();
  EXPECT_GE(asked, 1);

  pointAt(home);
  asked = 0;
  // Errors from the first part are dropped, so that the check below speaks for the synchronisation
  // with the restored addresses alone.
  host.errors.clear();
  w->SynchronizeAccount();
  EXPECT_TRUE(host.errors.isEmpty()) << errorMessages().join(u'\n').toStdString();
  // The kept password was neither lost nor replaced while the addresses pointed elsewhere: it is
  // used again, and the user is not asked.
  EXPECT_EQ(field(lastRequest("PMTSYNCRQ"), QStringLiteral("USERPASS")), u"ofxpass");
  EXPECT_EQ(asked, 0);
}

}  // namespace
