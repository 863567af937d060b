// The import windows as a user meets them under a real window manager, mostly from the
// keyboard: the account chooser proposes an account of the statement's kind and chooses the
// one just added; the CSV preview stands in front of its assistant and closes by its close box;
// Return and Escape work on every page of every assistant; the duplicates window cuts no text
// at its edge.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QStackedWidget>
#include <QWindow>

#include "StackingFixture.h"
#include "data/AccountTypes.h"
#include "data/DataFiles.h"
#include "data/DemoFile.h"
#include "entities/AccountWindow.h"
#include "importexport/DuplicateTransactionsWindow.h"
#include "importexport/ImportCSVWindow.h"
#include "importexport/ImportOFXWindow.h"
#include "importexport/ImportQIFWindow.h"
#include "importexport/PreviewCSVWindow.h"
#include "importexport/SelectCSVAccountWindow.h"
#include "importexport/SelectOFXAccountWindow.h"
#include "importexport/SelectQIFAccountWindow.h"
#include "mainwindow/PageNavigation.h"
#include "setup/DemoDates.h"
#include "ui/controls/ButtonBars.h"
#include "ui/controls/CustomListBox.h"
#include "ui/controls/CustomPushButton.h"
#include "ui/controls/SafePopupMenu.h"

namespace {

using WindowStack::belongsTo;
using WindowStack::isAbove;

enum class Format { Qif, Ofx, Csv };

const char* nameOf(Format f) {
  switch (f) {
    case Format::Qif: return "QIF";
    case Format::Ofx: return "OFX";
    case Format::Csv: return "CSV";
  }
  return "";
}

// One statement of a bank ("BANK"), a card ("CC") or a broker's cash ("INV" is not needed
// here), with one row.
QByteArray ofxStatement(const QByteArray& family, const QByteArray& number,
                        const QByteArray& payee = "Grocer", const QByteArray& amount = "-19.78") {
  const QByteArray row = "<BANKTRANLIST><STMTTRN><TRNTYPE>DEBIT<DTPOSTED>20250303<TRNAMT>" +
                         amount + "<NAME>" + payee + "<FITID>B1</STMTTRN></BANKTRANLIST>";
  QByteArray body;
  if (family == "CC")
    body = "<CREDITCARDMSGSRSV1><CCSTMTTRNRS><TRNUID>1<STATUS><CODE>0</STATUS><CCSTMTRS>"
           "<CURDEF>USD<CCACCTFROM><ACCTID>" + number + "</CCACCTFROM>" + row +
           "</CCSTMTRS></CCSTMTTRNRS></CREDITCARDMSGSRSV1>";
  else
    body = "<BANKMSGSRSV1><STMTTRNRS><TRNUID>1<STATUS><CODE>0</STATUS><STMTRS><CURDEF>USD"
           "<BANKACCTFROM><BANKID>1<ACCTID>" + number + "<ACCTTYPE>CHECKING</BANKACCTFROM>" +
           row + "</STMTRS></STMTTRNRS></BANKMSGSRSV1>";
  return "OFXHEADER:100\r\nDATA:OFXSGML\r\nVERSION:102\r\n\r\n<OFX><SIGNONMSGSRSV1><SONRS>"
         "<STATUS><CODE>0<SEVERITY>INFO</STATUS></SONRS></SIGNONMSGSRSV1>" +
         body + "</OFX>\r\n";
}

// The widget that takes a window's keys: its focus widget, else the window.
QWidget* focused(QWidget* window) {
  QWidget* w = window->window()->focusWidget();
  return w ? w : window->window();
}

// A window as a step names it: its object name, else its class without the namespace.
QString stepName(const QWidget* w) {
  return w->objectName().isEmpty()
             ? QString::fromLatin1(w->metaObject()->className()).section(QStringLiteral("::"), -1)
             : w->objectName();
}

class ImportWindowsTest : public StackingTest {
 protected:
  qint64 addAccount(const QString& name, qint64 type, const QString& number = {}) {
    app().MainDatabase->SQLExecuteSafe(
        QStringLiteral("INSERT INTO Accounts (Name, Type, LastFourDigits) VALUES (?, ?, ?)"),
        {name, type, number}, true);
    return app().MainDatabase->LastRowID();
  }
  qint64 accountId(const QString& name) {
    return app().MainDatabase->SelectValue(QStringLiteral("SELECT ID FROM Accounts WHERE Name = ?"),
                                           {name}).toLongLong();
  }
  qint64 rowsIn(const QString& account) {
    return app().MainDatabase->SelectValue(
        QStringLiteral("SELECT count(*) FROM Transactions WHERE AccountID = ?"),
        {accountId(account)}).toLongLong();
  }
  // The main window shows the account's register, so the chooser starts on it.
  void showAccount(qint64 id) {
    main->SwitchPage(PageNavigation::kRegister, id, -1, false);
    ASSERT_EQ(main->CurrentAccountID, id);
  }
  // The main window's accounts as the fixture leaves them: Checking becomes a bank account,
  // beside a brokerage account whose name and number sort first.
  void bankAndBrokerage() {
    app().MainDatabase->SQLExecuteSafe(
        QStringLiteral("UPDATE Accounts SET Type = 0 WHERE Name = 'Checking'"), true);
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
    switch (format) {
      case Format::Qif: ASSERT_TRUE(app()._FileImportQIF_Action()); break;
      case Format::Ofx: ASSERT_TRUE(app()._FileImportOfxQfx_Action()); break;
      case Format::Csv: ASSERT_TRUE(app()._FileImportCSV_Action()); break;
    }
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

// The user's trial: a card statement, Add, "Chase card" recorded. The new account's form
// starts as a card account with the statement's number, the chooser comes back on it, and
// Return imports the statement there, never into the brokerage account that sorts first.
TEST_F(ImportWindowsTest, addInTheChooserChoosesTheAccountJustAddedWithTheStatementsKindAndNumber) {
  bankAndBrokerage();
  showAccount(accountId(QStringLiteral("Brokerage 5555")));
  const QString path = file(QStringLiteral("card.ofx"), ofxStatement("CC", "4111222233334444"));
  qint64 proposed = -1, afterAdd = -1;
  QString formNumber;
  qint64 formType = -1;
  runImport(Format::Ofx, path,
            {[&](SelectQIFAccountWindow* chooser) {
               proposed = chooser->AccountPopup->currentData().toLongLong();
               shoot(chooser, QStringLiteral("card chooser"));
               chooser->AddAccountButton->setFocus();
               QTest::keyClick(chooser->AddAccountButton, Qt::Key_Space);
               afterAdd = chooser->AccountPopup->currentData().toLongLong();
               shoot(chooser, QStringLiteral("card chooser after Add"));
               QTest::keyClick(focused(chooser), Qt::Key_Return);
             },
             [&](ButtonResultWindow* assistant, OKCancelButtonsContainer*) {
               expectInFront(assistant, "card Finished");
               QTest::keyClick(focused(assistant), Qt::Key_Return);
             },
             [&](QWidget* w) {
               auto* form = qobject_cast<Entities::AccountWindow*>(w);
               ASSERT_TRUE(form);
               expectInFront(form, "new account form", UI::windowList().value(1));
               formType = form->TypePopup->currentData().toLongLong();
               formNumber = form->NumberField->text();
               form->NameField->setFocus();
               QTest::keyClicks(form->NameField, QStringLiteral("Chase card"));
               QTest::keyClick(form->NameField, Qt::Key_Return);
             }});
  EXPECT_EQ(seen, (QStringList{"ImportOFXWindow", "SelectOFXAccountWindow", "AccountWindow"}));
  // Checking fits a card's statement; the brokerage account never does.
  EXPECT_EQ(proposed, accountId(QStringLiteral("Checking")));
  EXPECT_EQ(formType, Data::kCreditCard);
  EXPECT_EQ(formNumber, "4111222233334444");
  EXPECT_EQ(afterAdd, accountId(QStringLiteral("Chase card")));
  EXPECT_EQ(rowsIn(QStringLiteral("Chase card")), 1);
  EXPECT_EQ(rowsIn(QStringLiteral("Brokerage 5555")), 0);
}

// The same in the QIF and CSV choosers: a card's QIF register proposes a card account to Add,
// a bank's CSV file a bank account, and the account recorded is the one chosen; a form left
// with Cancel leaves the choice as it was.
TEST_F(ImportWindowsTest, addInTheQifAndCsvChoosersChoosesTheAccountJustAdded) {
  bankAndBrokerage();
  struct Case {
    Format format;
    QString kind;
    qint64 formType;
  };
  const Case cases[] = {{Format::Qif, QStringLiteral("CCard"), Data::kCreditCard},
                        {Format::Csv, QStringLiteral("Bank"), Data::kBank}};
  for (const Case& c : cases) {
    SCOPED_TRACE(nameOf(c.format));
    showAccount(accountId(QStringLiteral("Brokerage 5555")));
    const QString name = QStringLiteral("New ") + QLatin1String(nameOf(c.format));
    qint64 formType = -1, afterCancel = -1, afterAdd = -1, proposed = -1;
    bool cancelForm = true;
    seen.clear();
    runImport(c.format, statement(c.format, c.kind),
              {[&](SelectQIFAccountWindow* chooser) {
                 proposed = chooser->AccountPopup->currentData().toLongLong();
                 chooser->AddAccountButton->click();
                 afterCancel = chooser->AccountPopup->currentData().toLongLong();
                 cancelForm = false;
                 chooser->AddAccountButton->click();
                 afterAdd = chooser->AccountPopup->currentData().toLongLong();
                 QTest::keyClick(focused(chooser), Qt::Key_Return);
               },
               [](ButtonResultWindow* assistant, OKCancelButtonsContainer*) {
                 QTest::keyClick(focused(assistant), Qt::Key_Return);
               },
               [&](QWidget* w) {
                 auto* form = qobject_cast<Entities::AccountWindow*>(w);
                 ASSERT_TRUE(form);
                 formType = form->TypePopup->currentData().toLongLong();
                 EXPECT_TRUE(form->NumberField->text().isEmpty());
                 if (cancelForm) {
                   QTest::keyClick(focused(form), Qt::Key_Escape);
                   return;
                 }
                 QTest::keyClicks(form->NameField, name);
                 QTest::keyClick(form->NameField, Qt::Key_Return);
               }});
    EXPECT_EQ(formType, c.formType);
    EXPECT_EQ(afterCancel, proposed);
    EXPECT_EQ(afterAdd, accountId(name));
    EXPECT_EQ(rowsIn(name), 1);
  }
  EXPECT_EQ(rowsIn(QStringLiteral("Brokerage 5555")), 0);
}

// What each chooser proposes, with the main window on the brokerage account: an account of
// the file's kind (the one whose number ends the statement's when there is one), a bank's
// CSV file a bank account, and nothing at all when no account fits a bank's rows.
TEST_F(ImportWindowsTest, eachChooserProposesAnAccountOfTheFilesKind) {
  bankAndBrokerage();
  addAccount(QStringLiteral("Visa"), Data::kCreditCard, QStringLiteral("7766"));
  addAccount(QStringLiteral("Amex"), Data::kCreditCard);
  main->RefreshWindowContents(true, true);
  struct Case {
    Format format;
    QString kind;
    bool bank;
    QString proposed;
  };
  const Case cases[] = {
      {Format::Ofx, QStringLiteral("CCard"), true, QStringLiteral("Visa")},  // ...99887766
      {Format::Ofx, QStringLiteral("Bank"), true, QStringLiteral("Checking")},
      {Format::Qif, QStringLiteral("CCard"), true, QStringLiteral("Amex")},
      {Format::Qif, QStringLiteral("Bank"), false, QStringLiteral("Checking")},
      {Format::Qif, QStringLiteral("Invst"), false, QStringLiteral("Brokerage 5555")},
      {Format::Csv, QStringLiteral("Bank"), true, QStringLiteral("Checking")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(nameOf(c.format)) + " " + c.kind.toStdString());
    showAccount(accountId(c.kind == QLatin1String("Invst") ? QStringLiteral("Checking")
                                                            : QStringLiteral("Brokerage 5555")));
    qint64 proposed = -2;  // not asked
    runImport(c.format, statement(c.format, c.kind),
              {[&](SelectQIFAccountWindow* chooser) {
                 proposed = chooser->AccountPopup->currentData().toLongLong();
                 QTest::keyClick(focused(chooser), Qt::Key_Escape);
               },
               {}, {}},
              c.bank);
    EXPECT_EQ(proposed, accountId(c.proposed));
  }
  // Only a brokerage account: a bank's rows are proposed no account, and OK asks for one.
  app().MainDatabase->SQLExecuteSafe(
      QStringLiteral("DELETE FROM Accounts WHERE Type IN (0, 1) AND Type <> 10"), true);
  main->RefreshWindowContents(true, true);
  showAccount(accountId(QStringLiteral("Brokerage 5555")));
  bool none = false;
  runImport(Format::Qif, statement(Format::Qif),
            {[&](SelectQIFAccountWindow* chooser) {
               none = chooser->AccountPopup->currentIndex() == -1;
               QTest::keyClick(focused(chooser), Qt::Key_Return);
               EXPECT_TRUE(chooser->isVisible());
               chooser->CancelButton->click();
             },
             {}, {}});
  EXPECT_TRUE(none);
  EXPECT_EQ(prompts->messages().value(0).text, "No item is selected");
  EXPECT_EQ(rows(), 0);
}

// A statement number longer than any bank writes is cut with "…" inside the notice's lines;
// its bidi controls and separators are blanks.
TEST_F(ImportWindowsTest, theOfxChoosersNoticeCutsALongNumberWithAnEllipsis) {
  const auto notice = [&](const QByteArray& number, bool& fits) {
    QString text;
    runImport(Format::Ofx, file(QStringLiteral("long.ofx"), ofxStatement("BANK", number)),
              {[&](SelectQIFAccountWindow* chooser) {
                 text = chooser->NoticeText->text();
                 fits = chooser->NoticeText->heightForWidth(chooser->NoticeText->width()) <=
                        chooser->NoticeText->height();
                 shoot(chooser, QStringLiteral("long number"));
                 chooser->CancelButton->click();
               },
               {}, {}});
    return text;
  };
  bool fits = false;
  const QString cut = notice(QByteArray(300, '7'), fits);
  EXPECT_TRUE(cut.startsWith(QStringLiteral("Select account to import to: (Account number: 777")))
      << cut.toStdString();
  EXPECT_TRUE(cut.endsWith(QStringLiteral("…)"))) << cut.toStdString();
  EXPECT_TRUE(fits);
  EXPECT_EQ(notice("12\u202E34\u2028" "56\u2066" "78", fits),
            "Select account to import to: (Account number: 12 34 56 78)");
  EXPECT_TRUE(fits);
}

// Return presses the default button on every page and Escape closes on every page, of each
// assistant: Next on the file page (and the CSV column page), Finished once the import ran.
TEST_F(ImportWindowsTest, returnAndEscapeWorkOnEveryPageOfEveryAssistant) {
  for (const Format format : {Format::Qif, Format::Ofx, Format::Csv}) {
    SCOPED_TRACE(nameOf(format));
    const qint64 before = rows();
    bool closedByReturn = false;
    runImport(format, statement(format),
              {[](SelectQIFAccountWindow* chooser) {
                 chooser->AccountPopup->setCurrentIndex(
                     chooser->AccountPopup->findText(QStringLiteral("Checking")));
                 QTest::keyClick(chooser->AccountPopup, Qt::Key_Return);
               },
               [&](ButtonResultWindow* assistant, OKCancelButtonsContainer* buttons) {
                 EXPECT_TRUE(buttons->CancelButton()->isDefault());
                 expectInFront(assistant, "Finished");
                 QTest::keyClick(focused(assistant), Qt::Key_Return);
                 closedByReturn = !assistant->isVisible();
               },
               {}});
    EXPECT_TRUE(closedByReturn);
    EXPECT_EQ(rows(), before + 1);

    // Escape on the Finished page.
    bool closedByEscape = false;
    runImport(format, statement(format),
              {[](SelectQIFAccountWindow* chooser) { chooser->OKButton->click(); },
               [&](ButtonResultWindow* assistant, OKCancelButtonsContainer*) {
                 QTest::keyClick(focused(assistant), Qt::Key_Escape);
                 closedByEscape = !assistant->isVisible();
               },
               {}});
    EXPECT_TRUE(closedByEscape);
  }
  // Escape on the first page, and on the CSV column page, closes with nothing imported.
  const qint64 before = rows();
  for (const Format format : {Format::Qif, Format::Ofx, Format::Csv}) {
    SCOPED_TRACE(nameOf(format));
    for (const bool secondPage : {false, true}) {
      if (secondPage && format != Format::Csv) continue;
      bool closed = false;
      UI::ScopedModalHandler handler([&](QWidget* w) {
        auto* assistant = dynamic_cast<ButtonResultWindow*>(w);
        ASSERT_TRUE(assistant);
        activate(assistant);
        if (secondPage) {
          auto* csv = qobject_cast<ImportCSVWindow*>(w);
          csv->FilenameField->setText(QDir::toNativeSeparators(statement(format)));
          QTest::keyClick(csv->FilenameField, Qt::Key_Return);
          ASSERT_EQ(csv->MainPanel->currentIndex(), 2);
        }
        QTest::keyClick(focused(assistant), Qt::Key_Escape);
        closed = !assistant->isVisible() && assistant->ButtonResult == 1;
      });
      switch (format) {
        case Format::Qif: ASSERT_TRUE(app()._FileImportQIF_Action()); break;
        case Format::Ofx: ASSERT_TRUE(app()._FileImportOfxQfx_Action()); break;
        case Format::Csv: ASSERT_TRUE(app()._FileImportCSV_Action()); break;
      }
      EXPECT_TRUE(closed) << secondPage;
    }
  }
  EXPECT_EQ(rows(), before);
}

// Preview opens the file's text in a window of the assistant's own, in front of it, which its
// close box closes while the assistant waits; a second preview, looked at last, stays open
// through the import, and the account chooser still belongs to the assistant.
TEST_F(ImportWindowsTest, theCsvPreviewStandsInFrontOfItsAssistantAndClosesByItsCloseBox) {
  const QString path = statement(Format::Csv);
  QPointer<PreviewCSVWindow> kept;
  ImportCSVWindow* assistant = nullptr;
  UI::ScopedModalHandler handler([&](QWidget* w) {
    seen << w->objectName();
    if (auto* chooser = qobject_cast<SelectCSVAccountWindow*>(w)) {
      expectInFront(chooser, "chooser after a preview", assistant);
      EXPECT_TRUE(belongsTo(chooser, assistant));
      chooser->OKButton->click();
      return;
    }
    assistant = qobject_cast<ImportCSVWindow*>(w);
    ASSERT_TRUE(assistant);
    activate(assistant);
    assistant->FilenameField->setText(QDir::toNativeSeparators(path));
    assistant->DatePopup1->setCurrentIndex(2);  // Year/Month/Day
    assistant->PayeePopup->setCurrentIndex(2);
    auto previewShown = [&] {
      PreviewCSVWindow* shown = nullptr;
      (void)QTest::qWaitFor([&] {
        for (QWidget* top : QApplication::topLevelWidgets())
          if (auto* p = qobject_cast<PreviewCSVWindow*>(top); p && p->isVisible() && p != kept)
            shown = p;
        return shown != nullptr;
      }, 20000);
      return shown;
    };
    assistant->PushButton1->click();
    PreviewCSVWindow* preview = previewShown();
    ASSERT_TRUE(preview);
    EXPECT_EQ(preview->CsvField->toPlainText(), "2025-03-01,Corner Shop,-12.50\n");
    expectInFront(preview, "preview", assistant);
    EXPECT_TRUE(belongsTo(preview, assistant));
    QPointer<PreviewCSVWindow> first(preview);
    ASSERT_TRUE(WindowStack::pressCloseBox(preview));
    EXPECT_TRUE(QTest::qWaitFor([&] { return first.isNull() || !first->isVisible(); }, 20000))
        << "the preview's close box did nothing";

    assistant->PushButton1->click();
    kept = previewShown();
    ASSERT_TRUE(kept);
    // The user looked at the preview last.
    activate(kept);
    QTest::keyClick(assistant->FilenameField, Qt::Key_Return);
    ASSERT_EQ(assistant->MainPanel->currentIndex(), 2);
    assistant->OKCancelButtonsContainer1->OKButton()->click();
    ASSERT_EQ(assistant->OKCancelButtonsContainer1->CancelButton()->text(), "Finished");
    // The chooser came up over the assistant, which the window manager raised with it; the
    // preview is still the assistant's, in front of the main window.
    ASSERT_TRUE(kept);
    EXPECT_TRUE(belongsTo(kept, assistant)) << "at Finished";
    expectInFront(kept, "preview at Finished");
    assistant->OKCancelButtonsContainer1->CancelButton()->click();
  });
  ASSERT_TRUE(app()._FileImportCSV_Action());
  EXPECT_EQ(seen, (QStringList{"ImportCSVWindow", "SelectCSVAccountWindow"}));
  EXPECT_EQ(rows(), 1);
  // The preview went with its assistant.
  EXPECT_TRUE(QTest::qWaitFor([&] {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return kept.isNull();
  }, 20000));
}

// A kept row whose payee is long: at the window's size and maximized, every column ends
// inside the list, so the payee is cut inside its column (where the list draws "…"), never
// at the list's edge where "Groceries Your Store" would read as "GroceriesYo".
TEST_F(ImportWindowsTest, theDuplicatesWindowCutsNoColumnAtTheListsEdge) {
  app().MainDatabase->SQLExecuteSafe(
      QStringLiteral("INSERT INTO Payees (Name) VALUES ('Groceries Your Store Number 1234 on "
                     "the Corner of Main Street and Harbour Road')"),
      true);
  const qint64 payee = app().MainDatabase->LastRowID();
  app().MainDatabase->SQLExecuteSafe(
      QStringLiteral("INSERT INTO Transactions (AccountID, TransactionDate, Withdrawal, PayeeID, "
                     "Memo) SELECT ID, '2025-03-03', 19.78, ?, 'Weekly shop for the family and "
                     "the neighbours as every Monday' FROM Accounts WHERE Name = 'Checking'"),
      {payee}, true);
  app().MainDatabase->SQLExecuteSafe(
      QStringLiteral("UPDATE Accounts SET LastFourDigits = '5550001' WHERE Name = 'Checking'"), true);
  const QString path = file(QStringLiteral("bank.ofx"),
                            ofxStatement("BANK", "5550001", "GROCERIES YOUR STORE 1234 MAIN ST"));
  auto expectWithinTheList = [](DuplicateTransactionsWindow* w, const char* step) {
    CustomListBox* list = w->TxList;
    int right = 0;
    for (int c = 0; c < list->ColumnCount(); ++c) right += list->ColumnWidthActual(c);
    EXPECT_LE(right, list->ColumnsAreaWidth()) << step;
    // The long existing payee is narrower than its text: the list cuts it with "…".
    EXPECT_LT(list->ColumnWidthActual(6), list->SmartColumnWidth(6, -1)) << step;
  };
  UI::ScopedModalHandler handler([&](QWidget* w) {
    seen << w->objectName();
    if (auto* duplicates = qobject_cast<DuplicateTransactionsWindow*>(w)) {
      expectInFront(duplicates, "duplicates", UI::windowList().value(1));
      expectWithinTheList(duplicates, "default size");
      duplicates->showMaximized();
      EXPECT_TRUE(QTest::qWaitFor([&] { return duplicates->isMaximized(); }, 20000));
      WindowStack::settle();
      QCoreApplication::processEvents();
      shoot(duplicates, QStringLiteral("duplicates maximized"));
      int right = 0;
      for (int c = 0; c < duplicates->TxList->ColumnCount(); ++c)
        right += duplicates->TxList->ColumnWidthActual(c);
      EXPECT_LE(right, duplicates->TxList->ColumnsAreaWidth()) << "maximized";
      duplicates->showNormal();
      QTest::keyClick(duplicates, Qt::Key_Return);
      return;
    }
    auto* assistant = qobject_cast<ImportOFXWindow*>(w);
    ASSERT_TRUE(assistant);
    assistant->FilenameField->setText(QDir::toNativeSeparators(path));
    assistant->OKCancelButtonsContainer1->OKButton()->click();
    assistant->OKCancelButtonsContainer1->CancelButton()->click();
  });
  ASSERT_TRUE(app()._FileImportOfxQfx_Action());
  EXPECT_EQ(seen, (QStringList{"ImportOFXWindow", "DuplicateTransactionsWindow"}));
}

// Pictures only (CW_WINDOW_PICTURES): each import's chooser and Finished page and the
// duplicates window, on the demo file and on a file whose accounts carry long names.
TEST_F(ImportWindowsTest, picture_choosersFinishedPagesAndDuplicates) {
  if (pictures.isEmpty()) GTEST_SKIP() << "pictures are made only when asked for";
  for (const bool demo : {true, false}) {
    const QString set = demo ? QStringLiteral("demo") : QStringLiteral("long-names");
    if (demo) {
      main->close();
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      const QString copy = tempPath(Data::DemoFileName());
      ASSERT_TRUE(QFile::copy(
          QDir(QStringLiteral(CW_BUNDLE_RESOURCES_DIR)).filePath(Data::DemoFileName()), copy));
      QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner);
      {
        Data::CWDatabase db;
        db.setDatabaseFile(copy);
        ASSERT_TRUE(db.Connect());
        ASSERT_TRUE(Setup::ShiftDemoDates(db, Platform::Clock::today()));
        db.Close();
      }
      app().InitialFilename = copy;
      main = startWindow();
      app().InitialFilename.clear();
      if (maximized) {
        main->showMaximized();
        (void)QTest::qWaitFor([&] { return main->isMaximized(); }, 20000);
      }
    } else {
      app().MainDatabase->SQLExecuteSafe(
          QStringLiteral("UPDATE Accounts SET Name = Name || ' at the Very Long Named Savings "
                         "and Loan Association of Greater Springfield' WHERE Type <> 10"),
          true);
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
                   chooser->OKButton->click();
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
    db.SQLExecuteSafe(QStringLiteral("UPDATE Accounts SET LastFourDigits = '55500099' WHERE ID = ?"),
                      {bank}, true);
    db.SQLExecuteSafe(QStringLiteral("INSERT INTO Payees (Name) VALUES ('Groceries Your Store "
                                     "Number 1234 on the Corner of Main Street')"),
                      true);
    const qint64 payee = db.LastRowID();
    db.SQLExecuteSafe(QStringLiteral("INSERT INTO Transactions (AccountID, TransactionDate, "
                                     "Withdrawal, PayeeID) VALUES (?, '2025-03-04', 19.78, ?)"),
                      {bank, payee}, true);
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
