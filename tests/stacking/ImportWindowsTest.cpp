// The import windows as a user meets them under a real window manager, mostly from the
// keyboard: the account chooser proposes an account of the statement's kind and chooses the
// one just added; the CSV preview stands in front of its assistant and closes by its close box;
// Return and Escape work on every page of every assistant; the duplicates window cuts no text
// at its edge.
#include <QApplication>
#include <QDir>

#include "ImportWindowsFixture.h"
#include "OverTheOwner.h"
#include "entities/AccountWindow.h"
#include "importexport/DuplicateTransactionsWindow.h"
#include "importexport/PreviewCSVWindow.h"
#include "ui/controls/CustomListBox.h"

namespace {

using namespace ImportWindows;
using WindowStack::belongsTo;
using WindowStack::isAbove;

// The user's trial: a card statement, Add, "Chase card" recorded. The new account's form
// starts as a card account with the statement's number, the chooser comes back on it, and
// Return imports the statement there, never into the brokerage account that sorts first.
TEST_F(ImportWindowsTest, addInTheChooserChoosesTheAccountJustAddedWithTheStatementsKindAndNumber) {
  bankAndBrokerage();
  showAccount(accountId(QStringLiteral("Brokerage 5555")));
  const QString path = file(QStringLiteral("card.ofx"), ofxStatement("CC", "4111222233334444"));
  int proposed = -2;
  qint64 afterAdd = -1;
  QString formNumber;
  qint64 formType = -1;
  runImport(Format::Ofx, path,
            {[&](SelectQIFAccountWindow* chooser) {
               proposed = chooser->AccountPopup->currentIndex();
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
  // No card account: nothing is proposed, neither the bank account nor the brokerage.
  EXPECT_EQ(proposed, -1);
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

// What each chooser proposes on the demo file, with a register open or the Overview shown: an
// account of the statement's own kind (a bank's statement a bank account, a card's a card, a
// QIF register the kind its header names, a CSV file a bank, cash or card account), the one
// whose number the statement carries first; never the current account of another kind, nor
// one of another kind whose number ends the same.
TEST_F(ImportWindowsTest, eachChooserProposesAnAccountOfTheStatementsKindOnTheDemoFile) {
  openDemoFile();
  struct Case {
    Format format;
    QByteArray kind;    // the OFX message set ("BANK", "CC") or the QIF register's type
    QByteArray number;  // the OFX statement's account number
    bool bank;          // the QIF or CSV file comes from a financial institution
    QString current;    // the register shown; empty for the Overview
    QString proposed;
  };
  const Case cases[] = {
      {Format::Ofx, "BANK", "55550000", true, "Visa", "Checking"},
      {Format::Ofx, "CC", "99887766", true, "Checking", "Visa"},
      {Format::Ofx, "BANK", "000004321", true, "Brokerage", "Checking"},  // the Visa's digits
      {Format::Ofx, "BANK", "DE0000002468", true, "Visa", "Euro checking"},
      {Format::Ofx, "BANK", "55550000", true, "", "Checking"},
      {Format::Qif, "Cash", "", true, "Brokerage", "Wallet"},
      {Format::Qif, "Invst", "", false, "Checking", "Brokerage"},
      {Format::Qif, "CCard", "", true, "", "Visa"},
      {Format::Qif, "Oth L", "", true, "Savings", "Taxes owed"},
      {Format::Qif, "Bank", "", true, "Savings", "Savings"},
      {Format::Csv, "", "", false, "Brokerage", "Checking"},
      {Format::Csv, "", "", true, "Wallet", "Wallet"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(nameOf(c.format)) + " " + c.kind.toStdString() + " " +
                 c.number.toStdString() + ", current " + c.current.toStdString());
    if (c.current.isEmpty()) {
      main->SwitchPage(PageNavigation::kOverview, -1, -1, false);
      ASSERT_EQ(main->CurrentAccountID(), -1);
    } else {
      showAccount(accountId(c.current));
    }
    const QString path =
        c.format == Format::Ofx
            ? file(QStringLiteral("statement.ofx"), ofxStatement(c.kind, c.number))
            : statement(c.format, QString::fromLatin1(c.kind));
    qint64 proposed = -2;  // not asked
    runImport(c.format, path,
              {[&](SelectQIFAccountWindow* chooser) {
                 proposed = chooser->AccountPopup->currentData().toLongLong();
                 QTest::keyClick(focused(chooser), Qt::Key_Escape);
               },
               {}, {}},
              c.bank);
    EXPECT_EQ(proposed, accountId(c.proposed));
  }
  // Return takes the proposal: a QIF cash register with the brokerage shown goes to the wallet,
  // and nothing is refused as belonging to another kind of account.
  showAccount(accountId(QStringLiteral("Brokerage")));
  const qint64 wallet = rowsIn(QStringLiteral("Wallet"));
  runImport(Format::Qif, statement(Format::Qif, QStringLiteral("Cash")),
            {[](SelectQIFAccountWindow* chooser) {
               QTest::keyClick(focused(chooser), Qt::Key_Return);
             },
             [](ButtonResultWindow* assistant, OKCancelButtonsContainer*) {
               QTest::keyClick(focused(assistant), Qt::Key_Return);
             },
             {}});
  EXPECT_EQ(rowsIn(QStringLiteral("Wallet")), wallet + 1);
  for (const auto& m : prompts->messages())
    EXPECT_FALSE(m.text.contains(QStringLiteral("not imported"))) << m.text.toStdString();
}

// A file the wizard made (Card, Checking, Savings) with the Overview shown: a checking
// statement is proposed Checking, never the card listed first; with only a brokerage account
// a bank's rows are proposed no account, and OK asks for one.
TEST_F(ImportWindowsTest, aBankStatementOnAWizardsFileProposesItsBankAccountOrNone) {
  app().MainDatabase->SQLExecuteSafe(
      QStringLiteral("UPDATE Accounts SET Name = 'Card' WHERE Name = 'Checking'"),
      Data::CommitFlag::Yes);
  addAccount(QStringLiteral("Checking"), Data::kBank);
  addAccount(QStringLiteral("Savings"), Data::kBank);
  main->RefreshWindowContents(true, true);
  main->SwitchPage(PageNavigation::kOverview, -1, -1, false);
  ASSERT_EQ(main->CurrentAccountID(), -1);
  for (const Format format : {Format::Ofx, Format::Qif}) {
    SCOPED_TRACE(nameOf(format));
    qint64 proposed = -2;
    runImport(format, statement(format),
              {[&](SelectQIFAccountWindow* chooser) {
                 proposed = chooser->AccountPopup->currentData().toLongLong();
                 QTest::keyClick(focused(chooser), Qt::Key_Escape);
               },
               {}, {}});
    EXPECT_EQ(proposed, accountId(QStringLiteral("Checking")));
  }

  app().MainDatabase->SQLExecuteSafe(QStringLiteral("DELETE FROM Accounts WHERE Type <> 10"),
                                     Data::CommitFlag::Yes);
  addAccount(QStringLiteral("Brokerage 5555"), Data::kInvestment, QStringLiteral("5555"));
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

// The same wizard's file, File > Import CSV from the Overview, as a bank's file and as another
// program's: the chooser lists the card first by name, yet proposes Checking, the first account
// the sidebar lists; Return stores the rows there.
TEST_F(ImportWindowsTest, aCsvFileOnAWizardsFileGoesToTheFirstBankAccountTheSidebarLists) {
  app().MainDatabase->SQLExecuteSafe(
      QStringLiteral("UPDATE Accounts SET Name = 'Card' WHERE Name = 'Checking'"),
      Data::CommitFlag::Yes);
  addAccount(QStringLiteral("Checking"), Data::kBank);
  addAccount(QStringLiteral("Savings"), Data::kBank);
  main->RefreshWindowContents(true, true);
  main->SwitchPage(PageNavigation::kOverview, -1, -1, false);
  ASSERT_EQ(main->CurrentAccountID(), -1);
  qint64 stored = 0;
  for (const bool bank : {true, false}) {
    SCOPED_TRACE(bank ? "from a financial institution" : "from another application");
    QString firstRow, proposed;
    runImport(Format::Csv, statement(Format::Csv),
              {[&](SelectQIFAccountWindow* chooser) {
                 firstRow = chooser->AccountPopup->itemText(0);
                 proposed = chooser->AccountPopup->currentText();
                 QTest::keyClick(focused(chooser), Qt::Key_Return);
               },
               [](ButtonResultWindow* assistant, OKCancelButtonsContainer*) {
                 QTest::keyClick(focused(assistant), Qt::Key_Return);
               },
               {}},
              bank);
    EXPECT_EQ(firstRow, "Card");
    EXPECT_EQ(proposed, "Checking");
    EXPECT_EQ(rowsIn(QStringLiteral("Checking")), ++stored);
    EXPECT_EQ(rowsIn(QStringLiteral("Card")), 0);
  }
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
              {[](SelectQIFAccountWindow* chooser) {
                 chooser->AccountPopup->setCurrentIndex(
                     chooser->AccountPopup->findText(QStringLiteral("Checking")));
                 chooser->OKButton->click();
               },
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
      ASSERT_TRUE(importCommand(format));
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
      Data::CommitFlag::Yes);
  const qint64 payee = app().MainDatabase->LastRowID();
  app().MainDatabase->SQLExecuteSafe(
      QStringLiteral("INSERT INTO Transactions (AccountID, TransactionDate, Withdrawal, PayeeID, "
                     "Memo) SELECT ID, '2025-03-03', 19.78, ?, 'Weekly shop for the family and "
                     "the neighbours as every Monday' FROM Accounts WHERE Name = 'Checking'"),
      {payee}, Data::CommitFlag::Yes);
  app().MainDatabase->SQLExecuteSafe(
      QStringLiteral("UPDATE Accounts SET LastFourDigits = '5550001' WHERE Name = 'Checking'"),
      Data::CommitFlag::Yes);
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

// The OFX chooser stands centred over the import window it asks for (the modal window that
// opened it), wherever the user moved that one: also when the window manager has meanwhile
// activated the main window behind it (its own choice once a box closes), which put the main
// window at the front of the program's window list; the chooser stood over the main window then.
TEST_F(ImportWindowsTest, theOfxChooserOpensOverItsImportWindowWhereverItStands) {
  const QString path = file(QStringLiteral("bank.ofx"), ofxStatement("BANK", "12340000"));
  for (const bool strayActivation : {false, true}) {
    SCOPED_TRACE(strayActivation ? "the main window activated behind" : "as opened");
    std::optional<QRect> importFrame;
    bool chooserSeen = false;
    UI::ScopedModalHandler handler([&](QWidget* w) {
      if (auto* chooser = qobject_cast<SelectQIFAccountWindow*>(w)) {
        chooserSeen = true;
        OverTheOwner::framed(chooser);
        ASSERT_TRUE(importFrame);
        EXPECT_TRUE(OverTheOwner::whereItsOwnerIs(chooser, *importFrame));
        EXPECT_FALSE(OverTheOwner::whereItsOwnerIs(chooser, WindowStack::nativeFrame(main)))
            << "the import window stands away from the main window's centre";
        shoot(chooser, QStringLiteral("chooser over its import window"));
        QTest::keyClick(chooser->CancelButton, Qt::Key_Space);
        return;
      }
      auto* assistant = qobject_cast<ImportOFXWindow*>(w);
      if (!assistant) return;  // a box after the chooser's Cancel closes as by its close box
      OverTheOwner::framed(assistant);
      // Dragged by the user to the free area's lower right.
      const QRect area = WindowStack::nativeWorkArea();
      const QRect frame = WindowStack::nativeFrame(assistant);
      assistant->move(assistant->pos() + area.bottomRight() - QPoint(40, 40) -
                      frame.bottomRight());
      OverTheOwner::framed(assistant);
      importFrame = WindowStack::nativeFrame(assistant);
      activate(assistant);
      if (strayActivation) {
        QEvent activated(QEvent::WindowActivate);
        QCoreApplication::sendEvent(main, &activated);
        ASSERT_EQ(UI::windowList().value(0), main);
      }
      assistant->FilenameField->setFocus();
      QTest::keyClicks(assistant->FilenameField, QDir::toNativeSeparators(path));
      // The progress page is shorter; the window keeps its centre, over which the chooser goes.
      QTest::keyClick(assistant->FilenameField, Qt::Key_Return);
      QTest::keyClick(focused(assistant), Qt::Key_Escape);
    });
    ASSERT_TRUE(app()._FileImportOfxQfx_Action());
    EXPECT_TRUE(chooserSeen);
  }
}

}  // namespace
