// The picture maker of the import windows under a real window manager (scripts/pictures
// --under-window-manager): screenshots for looking at, never compared, so outside make test.
#include "ImportWindowsFixture.h"

namespace {

using namespace ImportWindows;

// Each import's chooser and Finished page and the duplicates window, on the demo file and on
// a file whose accounts carry long names.
TEST_F(ImportWindowsTest, picture_choosersFinishedPagesAndDuplicates) {
  for (const bool demo : {true, false}) {
    const QString set = demo ? QStringLiteral("demo") : QStringLiteral("long-names");
    if (demo) {
      openDemoFile();
    } else {
      app().MainDatabase->SQLExecuteSafe(
          QStringLiteral("UPDATE Accounts SET Name = Name || ' at the Very Long Named Savings "
                         "and Loan Association of Greater Springfield' WHERE Type <> 10"),
          Data::CommitFlag::Yes);
      addAccount(QStringLiteral("Platinum Rewards Credit Card of the Harbour Road Cooperative "
                                "Bank, joint account"),
                 Data::kCreditCard);
      main->RefreshWindowContents(true, true);
    }
    for (const Format format : {Format::Qif, Format::Ofx, Format::Csv}) {
      const QString step = set + u' ' + QLatin1String(nameOf(format));
      runImport(format, statement(format),
                {[&](SelectQIFAccountWindow* chooser) {
                   shoot(chooser, step + QStringLiteral(" chooser"));
                   // A file without an account of the statement's kind proposes none.
                   (chooser->AccountPopup->currentIndex() < 0 ? chooser->CancelButton
                                                              : chooser->OKButton)
                       ->click();
                 },
                 [&](ButtonResultWindow* assistant, OKCancelButtonsContainer* buttons) {
                   shoot(assistant, step + QStringLiteral(" Finished"));
                   buttons->CancelButton()->click();
                 },
                 [&](QWidget* w) {
                   shoot(w, step + u' ' + w->objectName());
                   w->close();
                 }});
    }
    // A bank account that knows the statement's number, holding a row the statement repeats
    // under a long payee: the duplicates window.
    Data::CWDatabase& db = *app().MainDatabase;
    const qint64 bank = db.SelectValue(QStringLiteral(
        "SELECT min(ID) FROM Accounts WHERE Type = 0")).toLongLong();
    db.SQLExecuteSafe(
        QStringLiteral("UPDATE Accounts SET LastFourDigits = '55500099' WHERE ID = ?"), {bank},
        Data::CommitFlag::Yes);
    db.SQLExecuteSafe(QStringLiteral("INSERT INTO Payees (Name) VALUES ('Groceries Your Store "
                                     "Number 1234 on the Corner of Main Street')"),
                      Data::CommitFlag::Yes);
    const qint64 payee = db.LastRowID();
    db.SQLExecuteSafe(QStringLiteral("INSERT INTO Transactions (AccountID, TransactionDate, "
                                     "Withdrawal, PayeeID) VALUES (?, '2025-03-04', 19.78, ?)"),
                      {bank, payee}, Data::CommitFlag::Yes);
    runImport(Format::Ofx,
              file(QStringLiteral("repeat.ofx"),
                   ofxStatement("BANK", "55500099", "GROCERIES YOUR STORE 1234 MAIN STREET")),
              {{},
               {},
               [&](QWidget* w) {
                 shoot(w, set + u' ' + w->objectName());
                 w->close();
               }});
  }
}

}  // namespace
