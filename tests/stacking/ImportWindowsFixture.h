// The import windows' fixture under a real window manager: the stacking fixture's program
// with a one-row file of each format, typed to the File menu's assistants as a user does, and
// the account chooser handed to the test's steps. The import tests and their picture maker share
// it.
#pragma once

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QStackedWidget>
#include <QWindow>
#include <functional>

#include "StackingFixture.h"
#include "data/AccountTypes.h"
#include "importexport/ImportCSVWindow.h"
#include "importexport/ImportOFXWindow.h"
#include "importexport/ImportQIFWindow.h"
#include "importexport/SelectCSVAccountWindow.h"
#include "importexport/SelectOFXAccountWindow.h"
#include "importexport/SelectQIFAccountWindow.h"
#include "mainwindow/PageNavigation.h"
#include "ui/controls/ButtonBars.h"
#include "ui/controls/CustomPushButton.h"
#include "ui/controls/SafePopupMenu.h"

namespace ImportWindows {

enum class Format { Qif, Ofx, Csv };

inline const char* nameOf(Format f) {
  switch (f) {
    case Format::Qif:
      return "QIF";
    case Format::Ofx:
      return "OFX";
    case Format::Csv:
      return "CSV";
  }
  return "";
}

// One statement of a bank ("BANK"), a card ("CC") or a broker's cash ("INV" is not needed
// here), with one row.
inline QByteArray ofxStatement(const QByteArray& family, const QByteArray& number,
                               const QByteArray& payee = "Grocer",
                               const QByteArray& amount = "-19.78") {
  const QByteArray row = "<BANKTRANLIST><STMTTRN><TRNTYPE>DEBIT<DTPOSTED>20250303<TRNAMT>" +
                         amount + "<NAME>" + payee + "<FITID>B1</STMTTRN></BANKTRANLIST>";
  QByteArray body;
  if (family == "CC")
    body =
        "<CREDITCARDMSGSRSV1><CCSTMTTRNRS><TRNUID>1<STATUS><CODE>0</STATUS><CCSTMTRS>"
        "<CURDEF>USD<CCACCTFROM><ACCTID>" +
        number + "</CCACCTFROM>" + row + "</CCSTMTRS></CCSTMTTRNRS></CREDITCARDMSGSRSV1>";
  else
    body =
        "<BANKMSGSRSV1><STMTTRNRS><TRNUID>1<STATUS><CODE>0</STATUS><STMTRS><CURDEF>USD"
        "<BANKACCTFROM><BANKID>1<ACCTID>" +
        number + "<ACCTTYPE>CHECKING</BANKACCTFROM>" + row + "</STMTRS></STMTTRNRS></BANKMSGSRSV1>";
  return "OFXHEADER:100\r\nDATA:OFXSGML\r\nVERSION:102\r\n\r\n<OFX><SIGNONMSGSRSV1><SONRS>"
         "<STATUS><CODE>0<SEVERITY>INFO</STATUS></SONRS></SIGNONMSGSRSV1>" +
         body + "</OFX>\r\n";
}

// The widget that takes a window's keys: its focus widget, else the window.
inline QWidget* focused(QWidget* window) {
  QWidget* w = window->window()->focusWidget();
  return w ? w : window->window();
}

// A window as a step names it: its object name, else its class without the namespace.
inline QString stepName(const QWidget* w) {
  return w->objectName().isEmpty()
             ? QString::fromLatin1(w->metaObject()->className()).section(QStringLiteral("::"), -1)
             : w->objectName();
}

class ImportWindowsTest : public StackingTest {
 protected:
  qint64 addAccount(const QString& name, qint64 type, const QString& number = {}) {
    app().MainDatabase->SQLExecuteSafe(
        QStringLiteral("INSERT INTO Accounts (Name, Type, LastFourDigits) VALUES (?, ?, ?)"),
        {name, type, number}, Data::CommitFlag::Yes);
    return app().MainDatabase->LastRowID();
  }
  qint64 accountId(const QString& name) {
    return app()
        .MainDatabase->SelectValue(QStringLiteral("SELECT ID FROM Accounts WHERE Name = ?"), {name})
        .toLongLong();
  }
  qint64 rowsIn(const QString& account) {
    return app()
        .MainDatabase
        ->SelectValue(QStringLiteral("SELECT count(*) FROM Transactions WHERE AccountID = ?"),
                      {accountId(account)})
        .toLongLong();
  }
  // The main window shows the account's register, so the chooser starts on it.
  void showAccount(qint64 id) {
    main->SwitchPage(PageNavigation::kRegister, id, -1, false);
    ASSERT_EQ(main->CurrentAccountID(), id);
  }
  // The main window's accounts as the fixture leaves them: Checking becomes a bank account,
  // beside a brokerage account whose name and number sort first.
  void bankAndBrokerage() {
    app().MainDatabase->SQLExecuteSafe(
        QStringLiteral("UPDATE Accounts SET Type = 0 WHERE Name = 'Checking'"),
        Data::CommitFlag::Yes);
    addAccount(QStringLiteral("Brokerage 5555"), Data::kInvestment, QStringLiteral("5555"));
    main->RefreshWindowContents(true, true);
  }

  // The assistant of a format, from the File menu, typed to as a user does: the path, Return
  // on each page up to the chooser; the chooser then goes to `chooser`, and the Finished page
  // to `finished` (when given).
  struct Run {
    std::function<void(SelectQIFAccountWindow*)> chooser;
    std::function<void(ButtonResultWindow*, OKCancelButtonsContainer*)> finished;
    std::function<void(QWidget*)> other;
  };
  void runImport(Format format, const QString& path, const Run& run, bool bank = true) {
    UI::ScopedModalHandler handler([&](QWidget* w) {
      seen << stepName(w);
      if (auto* chooser = qobject_cast<SelectQIFAccountWindow*>(w)) {
        activate(chooser);
        if (run.chooser) run.chooser(chooser);
        return;
      }
      ButtonResultWindow* assistant = nullptr;
      QLineEdit* field = nullptr;
      OKCancelButtonsContainer* buttons = nullptr;
      if (auto* q = qobject_cast<ImportQIFWindow*>(w)) {
        assistant = q, field = q->FilenameField, buttons = q->OKCancelButtonsContainer1;
        (bank ? q->BankRadio : q->PackageRadio)->setChecked(true);
      } else if (auto* o = qobject_cast<ImportOFXWindow*>(w)) {
        assistant = o, field = o->FilenameField, buttons = o->OKCancelButtonsContainer1;
      } else if (auto* c = qobject_cast<ImportCSVWindow*>(w)) {
        assistant = c, field = c->FilenameField, buttons = c->OKCancelButtonsContainer1;
        (bank ? c->BankRadio : c->PackageRadio)->setChecked(true);
        c->DatePopup1->setCurrentIndex(2);  // Year/Month/Day
        c->PayeePopup->setCurrentIndex(2);
        c->WithdrawalPopup->setCurrentIndex(3);
        c->DepositPopup->setCurrentIndex(3);
        c->NumberPopup->setCurrentIndex(0);
        c->MemoPopup->setCurrentIndex(0);
        c->CategoryPopup->setCurrentIndex(0);
      } else {
        if (run.other) run.other(w);
        return;
      }
      activate(assistant);
      field->setFocus();
      QTest::keyClicks(field, QDir::toNativeSeparators(path));
      QTest::keyClick(field, Qt::Key_Return);
      if (auto* c = qobject_cast<ImportCSVWindow*>(w)) {
        ASSERT_EQ(c->MainPanel->currentIndex(), 2);
        QTest::keyClick(focused(c), Qt::Key_Return);
      }
      ASSERT_EQ(buttons->CancelButton()->text(), "Finished");
      if (run.finished) run.finished(assistant, buttons);
    });
    ASSERT_TRUE(importCommand(format));
  }
  // The File menu's import command of the format, as the user chooses it.
  static bool importCommand(Format format) {
    switch (format) {
      case Format::Qif:
        return app()._FileImportQIF_Action();
      case Format::Ofx:
        return app()._FileImportOfxQfx_Action();
      case Format::Csv:
        return app()._FileImportCSV_Action();
    }
    return false;
  }
  // A one-row file of the format whose rows are of the kind ("Bank", "CCard", "Invst").
  QString statement(Format format, const QString& kind = QStringLiteral("Bank")) {
    switch (format) {
      case Format::Qif:
        return file(QStringLiteral("statement.qif"),
                    "!Type:" + kind.toLatin1() + "\nD3/1/2025\nT-12.50\nPCorner Shop\n^\n");
      case Format::Ofx:
        return kind == QLatin1String("CCard")
                   ? file(QStringLiteral("card.ofx"), ofxStatement("CC", "99887766"))
                   : file(QStringLiteral("bank.ofx"), ofxStatement("BANK", "12340000"));
      case Format::Csv:
        return file(QStringLiteral("statement.csv"), "2025-03-01,Corner Shop,-12.50\n");
    }
    return {};
  }
};

}  // namespace ImportWindows
