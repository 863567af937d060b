// The invoice editor opened the way the invoices page opens it, through the program's own
// openers over the real main window: an invoice with a logo and three lines is written and
// saved, every main window on the file (a second workspace too) refreshes, and opening it
// again from the other workspace shows what was saved.
#include <gtest/gtest.h>

#include <QImage>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include "../WindowLifeFixture.h"
#include "entities/invoices/InvoiceWindow.h"
#include "program/ProgramWindows.h"
#include "ui/WindowOpeners.h"
#include "ui/controls/ButtonBars.h"
#include "ui/controls/CustomComboBox.h"
#include "ui/controls/CustomDateControl.h"
#include "ui/controls/CustomListBox.h"
#include "ui/controls/CustomPushButton.h"

namespace {

using InvoiceWindowCommandTest = ProgramWindowsTest;

// Fills the editor from inside a modal handler, because the opener returns only once the editor is
// closed. The stored row, the logo and both windows' refresh counts are checked after that. A
// second handler then reads the saved invoice back through the other window and cancels.
TEST_F(InvoiceWindowCommandTest, anInvoiceWithALogoAndThreeLinesIsSavedAndEveryWorkspaceRefreshes) {
  app().InitialFilename = makeDataFile(QStringLiteral("Shop.cwd"));
  MainWindow* first = startWindow();
  app().InitialFilename.clear();
  ASSERT_TRUE(app().MainDatabase);
  Data::CWDatabase& db = *app().MainDatabase;
  db.SQLExecuteSafe(QStringLiteral("INSERT INTO Payees (Name, Address) VALUES ('Acme', ?)"),
                    {QStringLiteral("1 Acme Road\nSpringfield")}, Data::CommitFlag::Yes);
  MainWindow* second = addWorkspace();
  ASSERT_NE(first, second);
  const QString logo = tempPath(QStringLiteral("logo.png"));
  QImage picture(120, 60, QImage::Format_RGB32);
  picture.fill(QColor(30, 90, 160));
  ASSERT_TRUE(picture.save(logo));

  // Taken once both windows are open, so the later comparison counts only refreshes that come
  // after this point.
  const int refreshes[] = {first->mPageRefreshes, second->mPageRefreshes};
  bool seen = false;
  UI::ScopedModalHandler handler([&](QWidget* shown) {
    auto* w = qobject_cast<InvoiceWindow*>(shown);
    ASSERT_TRUE(w);
    seen = true;
    EXPECT_TRUE(w->isModal());
    // The answer has to be waiting before the click, which asks for the file.
    prompts->answerFile(logo);
    w->btnLogo->click();
    w->FromField->setText(QStringLiteral("Blue Heron Design"));
    w->FromAddressField->setPlainText(QStringLiteral("4 Harbour Lane\nPortsmouth"));
    // Only the name is entered. The address expected in PayeeAddress below comes from the payee's
    // own record.
    w->ToCombo->SetText(QStringLiteral("Acme"));
    w->ToCombo->setCurrentIndex(0);
    w->NumberCombo->setCurrentIndex(0);  // "Next invoice #"
    w->DateField->setDateValue(QDateTime(QDate(2025, 6, 2), QTime(0, 0)));
    w->DueDateField->setDateValue(QDateTime(QDate(2025, 7, 2), QTime(0, 0)));
    w->MessageField->setPlainText(QStringLiteral("Thank you for your business."));
    CustomListBox* list = w->InvoiceList;
    // Four cells are typed per line and the fifth is worked out: 2 × 150 = 300, 500 × 0.12 = 60
    // and 1 × 25 = 25.
    const QStringList lines[] = {{"Design", "Logo sketch", "2", "150"},
                                 {"Printing", "Business cards", "500", "0.12"},
                                 {"Hosting", "June", "1", "25"}};
    for (int r = 0; r < 3; ++r) {
      // The editor starts with one empty line, so three lines take two clicks.
      if (r > 0) w->btnAddLine->click();
      for (int c = 0; c < 4; ++c) {
        list->EditCell(r, c);
        list->ActiveCell()->setText(lines[r][c]);
      }
    }
    // No further EditCell follows the last cell, so Return ends its edit before the totals are
    // read.
    QTest::keyClick(list->ActiveCell(), Qt::Key_Return);
    EXPECT_EQ(list->Cell(1, 4), QStringLiteral("60.00"));
    if (const QString dir = qEnvironmentVariable("CW_SCREENSHOT_DIR"); !dir.isEmpty())
      w->grab().save(dir + QStringLiteral("/invoice-window.png"));
    w->RecordButtonsContainer1->RecordButton()->click();
  });
  // -1 asks for a new invoice; 0 is the result after Record, against 1 after Cancel below.
  EXPECT_EQ(UI::OpenInvoiceWindow(-1, first), 0);
  ASSERT_TRUE(seen);
  // The streamed text is evaluated only when the check fails, so first() is not called on an empty
  // list.
  EXPECT_TRUE(prompts->messages().isEmpty()) << prompts->messages().first().text.toStdString();

  Data::RecordSetPtr rs = db.SQLSelectSafe(QStringLiteral("SELECT * FROM Invoices"));
  ASSERT_FALSE(rs->AfterLastRow());
  const qint64 id = rs->Field(QStringLiteral("ID")).IntegerValue();
  // "Next invoice #" gives 1001 as the first number in this file.
  EXPECT_EQ(rs->Field(QStringLiteral("Number")).StringValue(), QStringLiteral("1001"));
  EXPECT_EQ(rs->Field(QStringLiteral("PayeeAddress")).StringValue(),
            QStringLiteral("1 Acme Road\nSpringfield"));
  // Items keeps plain figures, 60 where the list shows 60.00, with tabs between fields and a
  // newline after each line.
  EXPECT_EQ(rs->Field(QStringLiteral("Items")).StringValue(),
            QStringLiteral("Design\tLogo sketch\t2\t150\t300\n"
                           "Printing\tBusiness cards\t500\t0.12\t60\n"
                           "Hosting\tJune\t1\t25\t25\n"));
  // The three line totals: 300 + 60 + 25 = 385.
  EXPECT_DOUBLE_EQ(rs->Field(QStringLiteral("Amount")).DoubleValue(), 385.0);
  // The logo is kept in the single settings row with ID 1, not with the invoice.
  EXPECT_FALSE(db.SQLSelectSafe(QStringLiteral("SELECT InvoiceLogo FROM Hollenmark WHERE ID = 1"))
                   ->Field(QStringLiteral("InvoiceLogo"))
                   .IsNull());
  // Both windows on the file show it.
  EXPECT_GT(first->mPageRefreshes, refreshes[0]);
  EXPECT_GT(second->mPageRefreshes, refreshes[1]);

  // Opened again from the other workspace: as saved.
  UI::ScopedModalHandler again([&](QWidget* shown) {
    auto* w = qobject_cast<InvoiceWindow*>(shown);
    ASSERT_TRUE(w) << shown->metaObject()->className() << " " << shown->windowTitle().toStdString();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Edit Invoice"));
    EXPECT_EQ(w->InvoiceList->RowCount(), 3);
    EXPECT_EQ(w->InvoiceList->Cell(2, 4), QStringLiteral("25.00"));
    EXPECT_EQ(w->ToCombo->Text(), QStringLiteral("Acme"));
    w->RecordButtonsContainer1->CancelButton()->click();
  });
  // Passing the saved ID opens that invoice for editing, this time with the second window as
  // parent.
  EXPECT_EQ(UI::OpenInvoiceWindow(id, second), 1);
}

// Looks the maker up by name and calls it without showing the window. The signature given to Find
// is part of the lookup, so it has to agree with the registered one.
TEST_F(InvoiceWindowCommandTest, theOpenerIsRegisteredUnderTheWindowsClassName) {
  app().InitialFilename = makeDataFile(QStringLiteral("Shop.cwd"));
  startWindow();
  app().InitialFilename.clear();
  const auto make =
      UI::windowOpeners().Find<ButtonResultWindow*(qint64)>(QStringLiteral("InvoiceWindow"));
  ASSERT_TRUE(make);
  // The caller owns the window the maker returns; the smart pointer deletes it when the test ends.
  std::unique_ptr<ButtonResultWindow> w(make(-1));
  ASSERT_TRUE(qobject_cast<InvoiceWindow*>(w.get()));
  EXPECT_FALSE(w->isVisible());
  EXPECT_EQ(static_cast<InvoiceWindow*>(w.get())->mItemId, -1);
  // Before any button is clicked the result already equals the one Cancel gives.
  EXPECT_EQ(w->ButtonResult, 1);
}

}  // namespace
