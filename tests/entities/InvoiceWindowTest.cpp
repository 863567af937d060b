// The invoice editor through its opener, driven as a user drives it: a new invoice typed from
// the keyboard in two locales, the checks in their order, an existing invoice and what saving
// it rewrites, the grid's keys, the logo, the close question and the remembered frame.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QApplication>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollBar>
#include <QHeaderView>
#include <QTest>
#include <functional>

#include "EntitiesTestSupport.h"
#include "TestSupport.h"
#include "UiTestSupport.h"
#include "app/App.h"
#include "app/MainWindowBase.h"
#include "core/strings/Strings.h"
#include "data/preferences/Preferences.h"
#include "data/preferences/WindowGeometry.h"
#include "entities/invoices/InvoiceStore.h"
#include "entities/invoices/InvoiceWindow.h"
#include "entities/invoices/InvoiceWindowRoom.h"
#include "platform/desktop/Desktop.h"
#include "ui/WindowOpeners.h"
#include "ui/WindowOpening.h"
#include "ui/WindowRoom.h"
#include "ui/controls/ButtonBars.h"
#include "ui/controls/CaptionControls.h"
#include "ui/controls/CustomComboBox.h"
#include "ui/controls/CustomDateControl.h"
#include "ui/controls/CustomListBox.h"
#include "ui/controls/Labels.h"

namespace {

QWidget* focused() { return QApplication::focusWidget(); }
void type(const QString& text) { QTest::keyClicks(focused(), text); }
void key(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) { QTest::keyClick(focused(), k, m); }
// Whether the focus is in the control or in a part of it (a combo box's line editor).
bool in(QWidget* control) {
  QWidget* f = focused();
  return f && control && (f == control || control->isAncestorOf(f));
}

class InvoiceWindowTest : public EntitiesTest::EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    saved = UI::windowOpeners();
    Entities::InstallInvoiceWindows();
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    acme = insert(QStringLiteral("INSERT INTO Payees (Name, Address) VALUES ('Acme', ?)"),
                  {QStringLiteral("1 Acme Road\nSpringfield")});
  }
  void TearDown() override {
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    UI::windowOpeners() = saved;
    EditorTest::TearDown();
  }

  // Opens the editor through the program's opener; the handler works in the shown, active
  // window. Answers the window's result.
  qint64 edit(qint64 id, const std::function<void(InvoiceWindow&)>& work) {
    bool seen = false;
    UI::ScopedModalHandler handler([&](QWidget* w) {
      auto* window = qobject_cast<InvoiceWindow*>(w);
      ASSERT_TRUE(window);
      window->activateWindow();
      ASSERT_TRUE(QTest::qWaitForWindowActive(window));
      seen = true;
      work(*window);
    });
    const qint64 result = UI::OpenInvoiceWindow(id);
    EXPECT_TRUE(seen);
    return result;
  }

  qint64 storedInvoice(const QString& items, const QVariant& paid = {},
                       const QString& payeeAddress = QStringLiteral("Old customer address")) {
    return insert(QStringLiteral("INSERT INTO Invoices (Name, Address, PayeeID, PayeeAddress, "
                                 "Number, InvoiceDate, DueDate, PaidDate, Items, Amount, Message) "
                                 "VALUES ('Me Ltd', 'Main St 2\r\nTown', ?, ?, '1001', '2025-03-01', "
                                 "'2025-03-31', ?, ?, 0, 'Thanks\rBye')"),
                  {acme, payeeAddress, paid, items});
  }

  QVariant column(qint64 id, const char* name) {
    return value(QStringLiteral("SELECT %1 FROM Invoices WHERE ID = ?").arg(QLatin1String(name)),
                 {id});
  }
  QStringList messages() const {
    QStringList out;
    for (const auto& a : prompts->messages()) out << a.text;
    return out;
  }
  static QStringList row(const CustomListBox* list, int r) {
    QStringList cells;
    for (int c = 0; c < 5; ++c) cells << list->Cell(r, c);
    return cells;
  }

  UI::WindowOpeners saved;
  qint64 acme = 0;
};

TEST_F(InvoiceWindowTest, aNewInvoiceIsTypedFromTheKeyboardAloneAndSavedInTwoLocales) {
  struct Case {
    QLocale locale;
    QString invoiceDate, dueDate, quantity, price;
    QStringList line1;
  } cases[] = {
      {QLocale(QLocale::English, QLocale::UnitedStates), "03/15/2025", "04/14/2025", "2",
       "1234.5", {"Design", "Logo sketch", "2.000", "1,234.50", "2,469.00"}},
      {QLocale(QLocale::German, QLocale::Germany), "15.03.2025", "14.04.2025", "2", "1234,5",
       {"Design", "Logo sketch", "2,000", "1.234,50", "2.469,00"}},
  };
  // An earlier invoice gives the sender and the message; its number the next one.
  storedInvoice(QStringLiteral("Old\twork\t1\t5\t5\n"));
  insert(QStringLiteral("UPDATE Invoices SET Name = 'Me Ltd', Address = '  Main St 2\nTown  ', "
                        "Message = ' Thanks '"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.locale.name().toStdString());
    QLocale::setDefault(c.locale);
    const qint64 before = count(QStringLiteral("SELECT MAX(ID) FROM Invoices"));
    const qint64 result = edit(-1, [&](InvoiceWindow& w) {
      EXPECT_EQ(w.windowTitle(), QStringLiteral("Add Invoice"));
      EXPECT_FALSE(w.RecordButtonsContainer1->AddMoreButton()->isVisible());
      EXPECT_EQ(w.size(), QSize(673, 535));
      EXPECT_EQ(w.FromField->text(), QStringLiteral("Me Ltd"));
      EXPECT_EQ(w.FromAddressField->toPlainText(), QStringLiteral("Main St 2\nTown"));
      EXPECT_EQ(w.MessageField->toPlainText(), QStringLiteral("Thanks"));
      EXPECT_TRUE(w.NumberCombo->Text().isEmpty());
      ASSERT_EQ(w.InvoiceList->RowCount(), 1);
      EXPECT_EQ(w.InvoiceList->Cell(0, 4), c.locale.toString(0.0, 'f', 2));
      EXPECT_FALSE(w.PaidDate->isEnabled());
      ASSERT_TRUE(in(w.FromField));
      key(Qt::Key_Tab);  // the sender's address
      key(Qt::Key_Tab);  // Logo
      key(Qt::Key_Tab);  // Remove logo
      key(Qt::Key_Tab);
      ASSERT_TRUE(in(w.ToCombo));
      type(QStringLiteral("acme"));
      key(Qt::Key_Tab);
      ASSERT_TRUE(in(w.ToAddressField));
      // The payee's address filled in when the customer was chosen.
      EXPECT_EQ(w.ToAddressField->toPlainText(), QStringLiteral("1 Acme Road\nSpringfield"));
      key(Qt::Key_Tab);
      ASSERT_TRUE(in(w.NumberCombo));
      type(QStringLiteral("next INVOICE #"));
      EXPECT_EQ(w.NumberCombo->Text(), QStringLiteral("1002"));
      key(Qt::Key_Tab);
      ASSERT_TRUE(in(w.DateField));
      type(c.invoiceDate);
      key(Qt::Key_Tab);
      ASSERT_TRUE(in(w.DueDateField));
      type(c.dueDate);
      key(Qt::Key_Tab);
      ASSERT_TRUE(in(w.InvoiceList));
      key(Qt::Key_Return);  // opens the first line's product
      ASSERT_TRUE(w.InvoiceList->ActiveCell());
      type(QStringLiteral("Design"));
      key(Qt::Key_Tab);
      type(QStringLiteral("Logo sketch"));
      key(Qt::Key_Tab);
      type(c.quantity);
      key(Qt::Key_Tab);
      type(c.price);
      key(Qt::Key_Tab);  // the last line's price: no new line
      EXPECT_EQ(w.InvoiceList->RowCount(), 1);
      EXPECT_EQ(row(w.InvoiceList, 0), c.line1);
      ASSERT_TRUE(in(w.InvoiceList));
      key(Qt::Key_Tab);
      ASSERT_EQ(focused(), w.btnAddLine);
      key(Qt::Key_Space);
      ASSERT_EQ(w.InvoiceList->RowCount(), 2);
      type(QStringLiteral("Hosting"));
      key(Qt::Key_Tab);
      type(QStringLiteral("May"));
      key(Qt::Key_Tab);
      type(QStringLiteral("3"));
      key(Qt::Key_Tab);
      type(QStringLiteral("10"));
      key(Qt::Key_Tab);
      key(Qt::Key_Tab);
      ASSERT_EQ(focused(), w.btnAddLine);
      key(Qt::Key_Tab);
      ASSERT_EQ(focused(), w.btnDeleteLine);
      key(Qt::Key_Tab);
      ASSERT_TRUE(in(w.MessageField));
      key(Qt::Key_Tab);
      ASSERT_EQ(focused(), w.PaidCheck);
      key(Qt::Key_Return);  // Save
    });
    EXPECT_EQ(result, 0) << messages().join('|').toStdString();
    const qint64 id = count(QStringLiteral("SELECT MAX(ID) FROM Invoices"));
    ASSERT_EQ(id, before + 1);
    EXPECT_EQ(column(id, "Name").toString(), QStringLiteral("Me Ltd"));
    EXPECT_EQ(column(id, "Address").toString(), QStringLiteral("Main St 2\nTown"));
    EXPECT_EQ(column(id, "PayeeID").toLongLong(), acme);
    EXPECT_EQ(column(id, "Number").toString(), QStringLiteral("1002"));
    EXPECT_EQ(column(id, "InvoiceDate").toDate(), QDate(2025, 3, 15));
    EXPECT_EQ(column(id, "DueDate").toDate(), QDate(2025, 4, 14));
    EXPECT_FALSE(column(id, "PaidDate").isValid());
    EXPECT_EQ(column(id, "Items").toString(),
              QStringLiteral("Design\tLogo sketch\t2\t1234.5\t2469\nHosting\tMay\t3\t10\t30\n"));
    EXPECT_DOUBLE_EQ(column(id, "Amount").toDouble(), 2499.0);
    EXPECT_EQ(column(id, "Message").toString(), QStringLiteral("Thanks"));
    // The second new invoice proposes one more than the first.
    insert(QStringLiteral("UPDATE Invoices SET Number = '1001' WHERE ID = ?"), {id});
  }
  EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Payees")), 1);
}

TEST_F(InvoiceWindowTest, theChecksRefuseInTheirOrderAndANewCustomerBecomesAPayee) {
  // A complete form, then one thing spoilt per case.
  const auto fill = [&](InvoiceWindow& w) {
    w.FromField->setText(QStringLiteral("Me"));
    w.FromAddressField->setPlainText(QStringLiteral("Here"));
    w.ToCombo->SetText(QStringLiteral("Acme"));
    w.ToAddressField->setPlainText(QStringLiteral("There"));
    w.NumberCombo->SetText(QStringLiteral("7"));
    w.DateField->setDateValue(QDateTime(QDate(2025, 5, 10), QTime(0, 0)));
    w.DueDateField->setDateValue(QDateTime(QDate(2025, 5, 10), QTime(0, 0)));
    w.InvoiceList->Cell(0, 0, QStringLiteral("Work"));
    w.InvoiceList->Cell(0, 1, QStringLiteral("May"));
    w.InvoiceList->Cell(0, 2, QStringLiteral("1"));
    w.InvoiceList->Cell(0, 3, QStringLiteral("5"));
  };
  struct Case {
    const char* name;
    std::function<void(InvoiceWindow&)> spoil;
    QString message;
    std::function<QWidget*(InvoiceWindow&)> focus;
  } cases[] = {
      {"blank sender and a wrong due date: only the sender",
       [](InvoiceWindow& w) {
         w.FromField->setText(QStringLiteral("   "));
         w.DueDateField->setDateValue(QDateTime(QDate(2025, 5, 9), QTime(0, 0)));
       },
       Strings::kYouMustFillOutTheFromField(), [](InvoiceWindow& w) { return w.FromField; }},
      {"sender address", [](InvoiceWindow& w) { w.FromAddressField->setPlainText(" \n "); },
       Strings::kYouMustFillOutTheFromAddressField(),
       [](InvoiceWindow& w) { return w.FromAddressField; }},
      {"customer", [](InvoiceWindow& w) { w.ToCombo->SetText(QString()); },
       Strings::kYouMustEnterACustomerName(), [](InvoiceWindow& w) { return w.ToCombo; }},
      {"customer address", [](InvoiceWindow& w) { w.ToAddressField->clear(); },
       Strings::kYouMustFillOutTheToAddressField(),
       [](InvoiceWindow& w) { return w.ToAddressField; }},
      {"number", [](InvoiceWindow& w) { w.NumberCombo->SetText(QStringLiteral(" ")); },
       Strings::kYouMustSpecifyAnInvoiceNumber(), [](InvoiceWindow& w) { return w.NumberCombo; }},
      {"due a day before the invoice date, whatever the time",
       [](InvoiceWindow& w) {
         w.DueDateField->setDateValue(QDateTime(QDate(2025, 5, 9), QTime(23, 59)));
       },
       Strings::kInvoiceDueDateCannotBeBefore(), [](InvoiceWindow& w) { return w.DateField; }},
      {"the first line without its price",
       [](InvoiceWindow& w) { w.InvoiceList->Cell(0, 3, QString()); },
       Strings::kYouMustSpecifyInvoiceLineItems(),
       [](InvoiceWindow& w) { return w.InvoiceList->ActiveCell(); }},
      {"paid before the invoice date",
       [](InvoiceWindow& w) {
         w.PaidCheck->setChecked(true);
         w.PaidDate->setDateValue(QDateTime(QDate(2025, 5, 1), QTime(0, 0)));
       },
       Strings::kInvoicePaidDateCannotBeBefore(), [](InvoiceWindow& w) { return w.PaidDate; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    prompts->asked.clear();
    const qint64 result = edit(-1, [&](InvoiceWindow& w) {
      fill(w);
      c.spoil(w);
      w.RecordButtonsContainer1->RecordButton()->click();
      EXPECT_TRUE(w.isVisible());
      EXPECT_EQ(messages(), QStringList{c.message});
      EXPECT_TRUE(in(c.focus(w)));
      EXPECT_EQ(w.ButtonResult, 1);
      if (QString(c.name).startsWith("the first line")) {
        EXPECT_EQ(w.InvoiceList->EditingRow(), 0);
      }
      prompts->answerYes();  // the close question
      w.close();
    });
    EXPECT_EQ(result, 1);
  }
  // A typed due date that does not exist is refused as typed, not saved as some other day.
  prompts->asked.clear();
  edit(-1, [&](InvoiceWindow& w) {
    fill(w);
    w.DueDateField->setFocus();
    type(QStringLiteral("02/31/2025"));
    w.RecordButtonsContainer1->RecordButton()->click();
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(messages().size(), 1);
    EXPECT_TRUE(messages().value(0).contains(QStringLiteral("02/31/2025")));
    EXPECT_TRUE(in(w.DueDateField));
    prompts->answerYes();
    w.close();
  });
  EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Invoices")), 0);

  // No lines at all: the check adds one. The paid box cleared lets an early paid date pass;
  // a second line with only a product passes. A new name becomes a payee only once the other
  // checks pass, and is the invoice's customer; an existing payee typed in another case is
  // chosen.
  prompts->asked.clear();
  const qint64 result = edit(-1, [&](InvoiceWindow& w) {
    fill(w);
    w.InvoiceList->DeleteAllRows();
    w.RecordButtonsContainer1->RecordButton()->click();
    EXPECT_EQ(messages(), QStringList{Strings::kYouMustSpecifyInvoiceLineItems()});
    EXPECT_EQ(w.InvoiceList->RowCount(), 1);
    EXPECT_EQ(w.InvoiceList->EditingRow(), 0);
    key(Qt::Key_Escape);  // leaves the opened cell
    EXPECT_TRUE(w.isVisible());
    fill(w);
    w.PaidDate->setDateValue(QDateTime(QDate(2025, 5, 1), QTime(0, 0)));
    w.AddLine(QStringLiteral("Extra"), {}, {}, {});
    w.ToCombo->SetText(QStringLiteral("  Zeta Corp "));
    w.NumberCombo->SetText(QString());
    w.RecordButtonsContainer1->RecordButton()->click();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Payees")), 1);
    w.NumberCombo->SetText(QStringLiteral("7"));
    w.RecordButtonsContainer1->RecordButton()->click();
  });
  EXPECT_EQ(result, 0) << messages().join('|').toStdString();
  const qint64 zeta = count(QStringLiteral("SELECT ID FROM Payees WHERE Name = 'Zeta Corp'"));
  ASSERT_GT(zeta, 0);
  EXPECT_EQ(value(QStringLiteral("SELECT PayeeID FROM Invoices")).toLongLong(), zeta);
  EXPECT_FALSE(value(QStringLiteral("SELECT PaidDate FROM Invoices")).isValid());
  EXPECT_EQ(value(QStringLiteral("SELECT Items FROM Invoices")).toString(),
            QStringLiteral("Work\tMay\t1\t5\t5\n"));

  edit(-1, [&](InvoiceWindow& w) {
    fill(w);
    w.ToCombo->SetText(QStringLiteral("ACME"));
    w.RecordButtonsContainer1->RecordButton()->click();
    EXPECT_FALSE(w.isVisible());
  });
  EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Payees")), 2);
  EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Invoices WHERE PayeeID = ?"), {acme}), 1);
}

TEST_F(InvoiceWindowTest, aStoredInvoiceOpensAsStoredAndSavingRewritesOnlyWhatWasEdited) {
  const qint64 id = storedInvoice(QStringLiteral("Design\tLogo\t2\t10\t20\r\n"
                                                 "Short\tline\t1\t2\r\n"
                                                 "Hours\tMarch\t1.5\t40\t60\textra\r\n"),
                                  QStringLiteral("2025-03-20"));
  // Opening and cancelling untouched asks nothing.
  prompts->asked.clear();
  EXPECT_EQ(edit(id,
                 [&](InvoiceWindow& w) {
                   EXPECT_EQ(w.windowTitle(), QStringLiteral("Edit Invoice"));
                   EXPECT_EQ(w.FromAddressField->toPlainText(), QStringLiteral("Main St 2\nTown"));
                   EXPECT_EQ(w.ToCombo->Text(), QStringLiteral("Acme"));
                   // The invoice's own customer address, not the payee's.
                   EXPECT_EQ(w.ToAddressField->toPlainText(),
                             QStringLiteral("Old customer address"));
                   EXPECT_EQ(w.NumberCombo->Text(), QStringLiteral("1001"));
                   EXPECT_EQ(w.DateField->SafeDateValue().date(), QDate(2025, 3, 1));
                   EXPECT_EQ(w.MessageField->toPlainText(), QStringLiteral("Thanks\nBye"));
                   EXPECT_TRUE(w.PaidCheck->isChecked());
                   EXPECT_TRUE(w.PaidDate->isEnabled());
                   EXPECT_EQ(w.PaidDate->SafeDateValue().date(), QDate(2025, 3, 20));
                   ASSERT_EQ(w.InvoiceList->RowCount(), 2);
                   EXPECT_EQ(row(w.InvoiceList, 0),
                             (QStringList{"Design", "Logo", "2.000", "10.00", "20.00"}));
                   EXPECT_EQ(row(w.InvoiceList, 1),
                             (QStringList{"Hours", "March", "1.500", "40.00", "60.00"}));
                   w.RecordButtonsContainer1->CancelButton()->click();
                   EXPECT_FALSE(w.isVisible());
                 }),
            1);
  EXPECT_TRUE(prompts->messages().isEmpty());

  // Unticking the paid box and saving clears the paid date; the customer's stored address is
  // left alone while the To address was not edited.
  EXPECT_EQ(edit(id,
                 [&](InvoiceWindow& w) {
                   w.PaidCheck->click();
                   EXPECT_FALSE(w.PaidDate->isEnabled());
                   key(Qt::Key_Return);
                 }),
            0);
  EXPECT_FALSE(column(id, "PaidDate").isValid());
  EXPECT_EQ(column(id, "Items").toString(),
            QStringLiteral("Design\tLogo\t2\t10\t20\nHours\tMarch\t1.5\t40\t60\n"));
  EXPECT_DOUBLE_EQ(column(id, "Amount").toDouble(), 80.0);
  EXPECT_EQ(value(QStringLiteral("SELECT Address FROM Payees WHERE ID = ?"), {acme}).toString(),
            QStringLiteral("1 Acme Road\nSpringfield"));

  // An edited To address becomes the customer's, trimmed.
  EXPECT_EQ(edit(id,
                 [&](InvoiceWindow& w) {
                   w.ToAddressField->setFocus();
                   w.ToAddressField->selectAll();
                   type(QStringLiteral("9 New Way  "));
                   w.RecordButtonsContainer1->RecordButton()->click();
                 }),
            0);
  EXPECT_EQ(value(QStringLiteral("SELECT Address FROM Payees WHERE ID = ?"), {acme}).toString(),
            QStringLiteral("9 New Way"));
  EXPECT_EQ(column(id, "PayeeAddress").toString(), QStringLiteral("9 New Way"));

  // A failing write keeps the window open with its input; a later save goes through.
  insert(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON Invoices BEGIN "
                        "SELECT RAISE(ABORT, 'refused'); END"));
  EXPECT_EQ(edit(id,
                 [&](InvoiceWindow& w) {
                   w.MessageField->setPlainText(QStringLiteral("Changed"));
                   w.RecordButtonsContainer1->RecordButton()->click();
                   EXPECT_TRUE(w.isVisible());
                   EXPECT_EQ(w.ButtonResult, 1);
                   EXPECT_EQ(host.errors.size(), 1);
                   if (!host.errors.isEmpty()) {
                     EXPECT_TRUE(host.errors.first().message.startsWith(
                         QStringLiteral("Error executing SQL:")));
                   }
                   insert(QStringLiteral("DROP TRIGGER refuse"));
                   w.RecordButtonsContainer1->RecordButton()->click();
                 }),
            0);
  EXPECT_EQ(column(id, "Message").toString(), QStringLiteral("Changed"));
  EXPECT_FALSE(db->InTransaction());
}

TEST_F(InvoiceWindowTest, theGridMovesOnWithTabFormatsItsNumbersAndDeletesTheChosenLines) {
  host.state.BaseDecimalPlaces = 0;
  edit(-1, [&](InvoiceWindow& w) {
    CustomListBox* list = w.InvoiceList;
    list->DeleteAllRows();
    for (const char* p : {"A", "B", "C", "D", "E"}) w.AddLine(p, "x", "1", "1");
    // Tab from the price of the first line opens the second line's product.
    list->EditCell(0, 3);
    type(QStringLiteral("1234.6"));
    key(Qt::Key_Tab);
    EXPECT_EQ(list->EditingRow(), 1);
    EXPECT_EQ(list->EditingColumn(), 0);
    // No decimals in the base currency: whole price and amount; the quantity keeps three.
    EXPECT_EQ(row(list, 0), (QStringList{"A", "x", "1", "1,235", "1,235"}));
    // A pasted tab becomes a blank, so the stored line cannot split.
    list->ActiveCell()->setText(QStringLiteral("B\tone"));
    key(Qt::Key_Tab);
    EXPECT_EQ(list->Cell(1, 0), QStringLiteral("B one"));
    type(QStringLiteral("y"));
    key(Qt::Key_Tab);
    type(QStringLiteral("1.23456"));
    key(Qt::Key_Tab);
    type(QStringLiteral("10"));
    key(Qt::Key_Return);
    EXPECT_EQ(row(list, 1), (QStringList{"B one", "y", "1.235", "10", "12"}));
    // Clicking an amount cell opens no editor.
    list->Selected(0, false);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualRect(list->model()->index(2, 4)).center());
    EXPECT_FALSE(list->ActiveCell());
    // Three of five chosen: exactly those go, the others keep their order.
    for (int r = 0; r < 5; ++r) list->Selected(r, r == 0 || r == 2 || r == 3);
    prompts->answerNo();
    w.btnDeleteLine->click();
    EXPECT_EQ(list->RowCount(), 5);
    prompts->answerYes();
    w.btnDeleteLine->click();
    ASSERT_EQ(list->RowCount(), 2);
    EXPECT_EQ(list->Cell(0, 0), QStringLiteral("B one"));
    EXPECT_EQ(list->Cell(1, 0), QStringLiteral("E"));
    prompts->asked.clear();
    for (int r = 0; r < 2; ++r) list->Selected(r, false);
    w.btnDeleteLine->click();
    EXPECT_EQ(messages(), QStringList{Strings::kNoItemIsSelected()});
    EXPECT_EQ(list->RowCount(), 2);
    prompts->answerYes();
  });
}

// Lines typed as a person types them, Add Line between: the line typed in is the chosen one, so
// Delete Line takes the line the user is on (not the first, chosen when the window opened and by
// then scrolled away), and choosing a line marks nothing changed.
TEST_F(InvoiceWindowTest, deleteLineTakesTheLineTypedInNotOneChosenBefore) {
  edit(-1, [&](InvoiceWindow& w) {
    CustomListBox* list = w.InvoiceList;
    list->DeleteAllRows();
    list->ListIndex(-1);
    const auto typeLine = [&](const QStringList& cells) {
      for (const QString& cell : cells) {
        type(cell);
        key(Qt::Key_Tab);
      }
    };
    w.btnAddLine->click();
    EXPECT_FALSE(w.mChanged);
    typeLine({"Material", "Kabel", "4", "85.25"});
    w.btnAddLine->click();
    typeLine({"Beratung", "Stunden", "6", "12.40"});
    w.btnAddLine->click();
    EXPECT_EQ(list->SelectedRows(), std::vector<int>{2});
    typeLine({"Fahrt", "Pauschale", "1", "30"});
    if (QLineEdit* open = list->ActiveCell()) open->clearFocus();
    ASSERT_EQ(list->RowCount(), 3);
    prompts->answerYes();
    w.btnDeleteLine->click();
    ASSERT_EQ(list->RowCount(), 2);
    EXPECT_EQ(list->Cell(0, 0), QStringLiteral("Material"));
    EXPECT_EQ(list->Cell(1, 0), QStringLiteral("Beratung"));
    // Tab from a line's price onto the next line chooses that line.
    list->EditCell(0, 3);
    key(Qt::Key_Tab);
    EXPECT_EQ(list->EditingRow(), 1);
    EXPECT_EQ(list->SelectedRows(), std::vector<int>{1});
    prompts->answerYes();
  });
}

TEST_F(InvoiceWindowTest, theLogoTakesAPictureUpToTenMillionBytesAndIsRemovedAfterTheQuestion) {
  const auto picture = [&](const QString& name, qint64 size) {
    const QString path = tempPath(name);
    QImage image(16, 8, QImage::Format_RGB32);
    image.fill(Qt::blue);
    EXPECT_TRUE(image.save(path, "PNG"));
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::Append));
    // Bytes after the picture's end: readers stop at it, the size is what counts.
    if (size > f.size()) f.write(QByteArray(size - f.size(), '\0'));
    f.close();
    return path;
  };
  const QString exact = picture(QStringLiteral("exact.png"), 10'000'000);
  const QString over = picture(QStringLiteral("over.png"), 10'000'001);
  const QString small = picture(QStringLiteral("small.png"), 0);
  const auto logo = [&] { return value(QStringLiteral("SELECT InvoiceLogo FROM Hollenmark")); };
  const auto bytes = [](const QString& path) {
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
  };
  const qint64 result = edit(-1, [&](InvoiceWindow& w) {
    prompts->answerFile(exact);
    w.btnLogo->click();
    EXPECT_EQ(logo().toByteArray(), bytes(exact));
    prompts->answerFile(over);
    w.btnLogo->click();
    EXPECT_EQ(messages().last(), Strings::kMaximumLogoSize());
    EXPECT_EQ(logo().toByteArray().size(), 10'000'000);
    prompts->answerFile({});  // cancelled
    w.btnLogo->click();
    prompts->answerFile(small);
    w.btnLogo->click();
    EXPECT_EQ(logo().toByteArray(), bytes(small));
    // A named pipe chosen is refused at once, and named, instead of holding the window.
    const QString pipe = tempPath(QStringLiteral("pipe.png"));
    EXPECT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    prompts->answerFile(pipe);
    w.btnLogo->click();
    EXPECT_TRUE(messages().last().contains(QStringLiteral("a named pipe")))
        << messages().last().toStdString();
    EXPECT_EQ(logo().toByteArray(), bytes(small));
    prompts->answerNo();
    w.btnClearLogo->click();
    EXPECT_TRUE(logo().isValid());
    prompts->answerYes();
    w.btnClearLogo->click();
    EXPECT_FALSE(logo().isValid());
    prompts->answerFile(small);
    w.btnLogo->click();
    // Neither counts as a change of the invoice: Cancel asks nothing.
    w.RecordButtonsContainer1->CancelButton()->click();
  });
  EXPECT_EQ(result, 1);
  EXPECT_EQ(logo().toByteArray(), bytes(small));
  EXPECT_EQ(prompts->unscriptedCount(), 0);
}

TEST_F(InvoiceWindowTest, typedWorkIsGuardedByTheCloseQuestionAndTheFrameIsRemembered) {
  // Each way of changing the form, then Escape: the question; No keeps the window and the work.
  struct Case {
    const char* name;
    std::function<void(InvoiceWindow&)> change;
  } cases[] = {
      {"due date", [](InvoiceWindow& w) { w.DueDateField->setFocus(); key(Qt::Key_Plus); }},
      {"message typed", [](InvoiceWindow& w) { w.MessageField->setFocus(); type("x"); }},
      {"a line chosen", [](InvoiceWindow& w) { w.InvoiceList->ListIndex(0); }},
      {"paid box", [](InvoiceWindow& w) { w.PaidCheck->click(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    prompts->asked.clear();
    const qint64 result = edit(-1, [&](InvoiceWindow& w) {
      c.change(w);
      prompts->answerNo();
      key(Qt::Key_Escape);
      ASSERT_EQ(messages(), QStringList{Strings::kAreYouSureYouWantToCancel()});
      EXPECT_TRUE(w.isVisible());
      prompts->answerYes();
      w.close();
      EXPECT_FALSE(w.isVisible());
    });
    EXPECT_EQ(result, 1);
  }

  // Help opens this window's page of the manual.
  {
    Platform::Desktop::RecordingHandler desktop;
    const TestSupport::ScopedValue site(Preferences::WebSiteAddress,
                                        QStringLiteral("https://www.coinwick.example/"));
    edit(-1, [&](InvoiceWindow& w) { w.HelpButton->HelpButton()->click(); });
    EXPECT_EQ(desktop.addresses,
              QList<QUrl>{QUrl(QStringLiteral("https://www.coinwick.example/help-manual?page=25"))});
  }

  // A frame stored at close comes back; one narrower than the least width is ignored whole.
  const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
  Preferences::InvoiceWindowLeft = area.left() + 10;
  Preferences::InvoiceWindowTop = area.top() + 20;
  Preferences::InvoiceWindowWidth = 700;
  Preferences::InvoiceWindowHeight = 520;
  edit(-1, [&](InvoiceWindow& w) {
    EXPECT_EQ(w.geometry(), QRect(area.left() + 10, area.top() + 20, 700, 520));
    w.resize(720, 540);
  });
  EXPECT_EQ(Preferences::InvoiceWindowWidth, 720);
  EXPECT_EQ(Preferences::InvoiceWindowHeight, 540);
  Preferences::InvoiceWindowWidth = 600;
  edit(-1, [&](InvoiceWindow& w) {
    EXPECT_EQ(w.size(), QSize(673, 535));
    EXPECT_NE(w.pos(), QPoint(area.left() + 10, area.top() + 20));
    w.setWindowState(Qt::WindowMaximized);
  });
  // Closed maximized: the frame it would be restored to, the one it opened with.
  EXPECT_EQ(Preferences::InvoiceWindowWidth, 673);
}

// The grid's columns by the no-cut rule, at the widths a user meets (the trial's line at the
// normal size: "Consulting hours" 118, the description 352, "12.000" under "Quantity" 64, "85.50"
// 44, "1,026.00" 66; headings "Product/Service" 100, "Description" 75): the figures whole, a
// short product whole and the description the rest, the spare shared by the designed widths.
TEST(InvoiceWindowRoomTest, theGridsFiguresReadWholeAndItsTextsShareTheRest) {
  UI::ColumnsAsTheyStand now;
  const QList<int> needs{118, 352, 64, 44, 66}, headings{100, 75, 64, 40, 58};
  // "*,*,13%,15%,17%" of the designed 628.
  now.designed = {172, 173, 82, 94, 107};
  for (int c = 0; c < 5; ++c) {
    now.hidden << false;
    now.chosen << false;
    now.needs.append({c, needs[c]});
    now.headings.insert(c, headings[c]);
    now.shortHeadings.insert(c, 30);
    now.cells.insert(c, c == 2 ? 52 : needs[c]);
  }
  const struct {
    const char* state;
    int room;
    QList<int> widths;
  } cases[] = {
      // 628 less the figures' 174: 454; the product's 118 is under half of it, the description
      // takes the 336 left of its 352.
      {"the designed window", 628, {118, 336, 64, 44, 66}},
      {"the window grown by the 16 it lacks", 644, {118, 352, 64, 44, 66}},
      // 56 beyond every text, shared by the texts' designed widths (172 and 173).
      {"a wider window", 700, {146, 380, 64, 44, 66}},
      // 326 for the texts: the product whole, the description 208.
      {"a narrow screen", 500, {118, 208, 64, 44, 66}},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.state);
    EXPECT_EQ(UI::GiveTextsTheRest(UI::ColumnRooms(InvoiceWindowRoom::GridRoles(), now), k.room),
              k.widths);
  }
}

// The grid's two texts share what the figures leave by their texts, a heading giving way down to
// its first letter and "…" beside a text it would cut, as typed lines meet them: a short or long
// product and description, the window at 820 (the grid 628 at the normal text size, 746 at
// Larger) and wider, at both sizes. Normal: headings "Product/Service" 100, "Description" 75,
// the figures 64, 44, 66 (174); Larger: headings 190, 130, the figures 107, 73, 101 (281); a
// heading's first letter and "…" 20 at normal, 40 at Larger.
TEST(InvoiceWindowRoomTest, theGridsTextsShareTheRestByTheirTextsTheirHeadingsGivingWay) {
  struct Size {
    QList<int> headings, figures, figureCells;
    int shortHeading;
  };
  const Size normal{{100, 75, 64, 40, 58}, {64, 44, 66}, {52, 44, 66}, 20};
  // de_DE Large: "Product/Service" 178, "Beschreibung"'s 131, "Quantity" 102, "Price" 62,
  // "Amount" 92 over figures of 63, 63 and 75.
  const Size large{{178, 131, 102, 62, 92}, {102, 63, 92}, {63, 63, 75}, 41};
  const Size larger{{190, 130, 107, 60, 101}, {107, 73, 101}, {90, 73, 85}, 40};
  const struct {
    const char* state;
    const Size& size;
    int product, description, room;  // the texts' widest cells, the grid's room
    int productWidth, descriptionWidth;
    QList<int> figureWidths = {};  // none: the figures' needs
  } cases[] = {
      // 746 less 281: 465. "Reliure" 80 beside "Restauration de volumes anciens" 330: the
      // product's heading gives the description the 55 it lacks (190 - 55), not 275 and cut.
      {"Larger, 820: a short product, a long description", larger, 80, 330, 746, 135, 330},
      // The long product lacks 15: the short description's heading gives it from the 50 it
      // holds beyond its text (130 - 15), the figures' headings staying whole.
      {"Larger, 820: a long product, a short description", larger, 350, 80, 746, 350, 115},
      // 746 less the figures' 257: 489. "Brandschutzbegehung Gerätehaus" 339 whole beside
      // "Beratung", "Material", "Fahrt" (96): the product's heading gives the 28 the figures'
      // headings lack (178 - 28), "Quantity" and "Amount" whole, not "Quan…" beside blank.
      {"Large, 820: three short products, a long description", large, 96, 339, 746, 150, 339},
      // A description of 500 takes the product down to its text (465 - 80).
      {"Larger, 820: a description longer than the room", larger, 80, 500, 746, 80, 385},
      // A product of one letter keeps its heading's first letter and "…".
      {"Larger, 820: a one-letter product", larger, 25, 500, 746, 40, 425},
      {"Larger, 820: an empty product", larger, 0, 500, 746, 40, 425},
      // 720 for the texts: 200 beyond their needs (190, 330), shared evenly.
      {"Larger, maximized: every heading and text whole", larger, 80, 330, 1001, 290, 430},
      // 628 less 174: 454; both whole (230 + 200), the 24 beyond shared evenly.
      {"normal, 820: two texts that fit", normal, 230, 200, 628, 242, 212},
      {"normal, 820: a short product, a long description", normal, 50, 334, 628, 110, 344},
      // 480 together: the product's heading gives the 26 the description lacks (100 - 26).
      {"normal, 820: a product under its heading, a long description", normal, 50, 380, 628, 74,
       380},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.state);
    UI::ColumnsAsTheyStand now;
    const int texts = (k.room - k.size.figures[0] - k.size.figures[1] - k.size.figures[2]) / 2;
    now.designed = {texts, texts, k.size.figures[0], k.size.figures[1], k.size.figures[2]};
    const QList<int> cells{k.product, k.description, k.size.figureCells[0],
                           k.size.figureCells[1], k.size.figureCells[2]};
    for (int c = 0; c < 5; ++c) {
      now.hidden << false;
      now.chosen << false;
      const int heading = k.size.headings[c];
      now.needs.append({c, std::max(cells[c], heading)});
      now.headings.insert(c, heading);
      now.shortHeadings.insert(c, k.size.shortHeading);
      now.cells.insert(c, cells[c]);
      if (cells[c] == 0) now.empty << c;
      if (c < 2 && cells[c] > 0) now.cellWidths.insert(c, {cells[c]});
    }
    const QList<int> widths =
        UI::GiveTextsTheRest(UI::ColumnRooms(InvoiceWindowRoom::GridRoles(), now), k.room);
    const QList<int> figures = k.figureWidths.isEmpty() ? k.size.figures : k.figureWidths;
    EXPECT_EQ(widths, (QList<int>{k.productWidth, k.descriptionWidth} + figures));
  }
}

// The window's width as it opens, over the states a user opens it in: the screen (its room
// less a frame of 10), the text size (the least width the form was fitted to, the grid's needs),
// fresh or a frame stored wider at the last close. Room, in its order: width, least, the grid's
// room and need, what the sender's and the customer's names lack, the screen's room.
TEST(InvoiceWindowRoomTest, theWindowOpensAsWideAsItsGridOrItsTwoNamesNeedWithinTheScreen) {
  const struct {
    const char* state;
    InvoiceWindowRoom::Room room;
    int width;
  } cases[] = {
      // The grid lacks 16, the customer 20: the most of them.
      {"1024, normal, fresh", {673, 673, 628, 644, 0, 20, 1014}, 693},
      // Each field takes only its share: the names lack 30 and 45 together.
      {"both names long", {673, 673, 628, 600, 30, 45, 1014}, 748},
      {"1024, Large, fresh: the grid lacks 132", {673, 673, 628, 760, 0, 34, 1014}, 805},
      // Fitted to 791 at Larger; the trial's sender lacks 2, its customer 150.
      {"1366, Larger, fresh", {791, 791, 746, 700, 2, 150, 1356}, 943},
      {"1024, Larger: as wide as the screen", {791, 791, 746, 1018, 2, 150, 1014}, 1014},
      // 87 beyond the least already holds the 75 the names lack.
      {"1600, normal, stored 760: room for both", {760, 673, 715, 644, 30, 45, 1590}, 760},
      {"1600, normal, stored 760: 120 lacking", {760, 673, 715, 644, 50, 70, 1590}, 793},
      {"nothing lacks", {673, 673, 628, 600, 0, 0, 1014}, 673},
      {"names shorter than their fields", {673, 673, 628, 600, -40, -60, 1014}, 673},
      {"a screen narrower than the window: never narrower", {673, 673, 628, 700, 10, 10, 600}, 673},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.state);
    EXPECT_EQ(InvoiceWindowRoom::WindowWidth(k.room), k.width);
  }
}

// The window's width once open, as its lines are left or added, over the states a user types
// them in (the owner's room less a frame of 8; the grid's columns 45 narrower than the window):
// grown by what the columns lack with every text and heading whole, as far as the owner allows,
// never narrower, the width the user gave kept. Room, in its order: width, the grid's room and
// need, the room, the width kept.
TEST(InvoiceWindowRoomTest, theWindowWidensForItsLinesUpToItsOwnerAndKeepsAWidthGivenByHand) {
  const struct {
    const char* state;
    InvoiceWindowRoom::LinesRoom room;
    int width;
  } cases[] = {
      {"normal, short lines: the design", {673, 628, 540, 1550, false}, 673},
      {"normal, a 39-letter description lacks 60", {673, 628, 688, 1550, false}, 733},
      // The trial's window at fr_FR Larger over its 1558 x 785 owner: 215 lacking.
      {"1600 Larger, owner 1558 x 785", {870, 825, 1040, 1550, false}, 1085},
      {"1600 Larger, maximized owner 1600", {870, 825, 1040, 1592, false}, 1085},
      {"owner 1024 wide: as wide as it", {870, 825, 1040, 1016, false}, 1016},
      {"a long product beyond any owner", {870, 825, 2400, 1550, false}, 1550},
      {"owner 820 x 600, the window as wide already", {810, 765, 1040, 810, false}, 810},
      {"an owner narrower than the window: never narrower", {870, 825, 1040, 596, false}, 870},
      {"a line removed: never narrower", {1085, 1040, 700, 1550, false}, 1085},
      {"a width the user gave", {900, 855, 1040, 1550, true}, 900},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.state);
    EXPECT_EQ(InvoiceWindowRoom::LinesWidth(k.room), k.width);
  }
}

// The room beyond the least width between the sender's and the customer's name fields: each what
// its name lacks while both can have it, the rest evenly; short of it, the name that lacks no
// more than half whole.
TEST(InvoiceWindowRoomTest, theTwoNameFieldsShareTheRoomBeyondTheLeastByWhatTheirNamesLack) {
  const struct {
    const char* state;
    int extra, sender, customer, share;
  } cases[] = {
      {"at the least width", 0, 2, 150, 0},
      // The trial's names in the 148 its window grew by: the sender whole, the customer 4 short.
      {"the trial's window", 148, 2, 150, 2},
      {"room for both, the rest evenly", 200, 2, 150, 26},
      {"both names short of room", 100, 80, 90, 50},
      {"a short customer whole", 100, 80, 30, 70},
      {"nothing lacks: half each", 87, 0, 0, 43},
      {"names shorter than their fields", 60, -20, -30, 30},
      {"a window under its least", -5, 10, 10, 0},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.state);
    EXPECT_EQ(InvoiceWindowRoom::SenderShare(k.extra, k.sender, k.customer), k.share);
  }
}

// The window's first size where no size the user gave is stored, over the states it opens in
// (the grid 630 x 135 as designed at the lists' normal 12 points; Large 14, Larger 16 points,
// their rows 35 and 40 high under a heading and frame of 29 and 31; a window frame 4 across and
// 26 down): the grid as many letters across as the design, whole rows, as many as the design
// shows (3), within the owner and the screen; the design where it is enough.
TEST(InvoiceWindowRoomTest, theFirstSizeHoldsTheDesignsLettersAndWholeRowsWithinTheOwner) {
  EXPECT_EQ(InvoiceWindowRoom::FirstGridWidth(630, 16, 12), 840);
  EXPECT_EQ(InvoiceWindowRoom::FirstGridWidth(630, 14, 12), 735);
  EXPECT_EQ(InvoiceWindowRoom::FirstGridWidth(630, 12, 12), 630);
  EXPECT_EQ(InvoiceWindowRoom::FirstGridWidth(630, 11, 12), 630);
  // 135 at 16 points: 180, less 31: three rows of 40 (3.7); at 14: 157 - 29, three of 35.
  EXPECT_EQ(InvoiceWindowRoom::DesignRows(135, 31, 40, 16, 12), 3);
  EXPECT_EQ(InvoiceWindowRoom::DesignRows(135, 29, 35, 14, 12), 3);
  EXPECT_EQ(InvoiceWindowRoom::DesignRows(135, 27, 30, 12, 12), 3);
  const struct {
    const char* state;
    int sight, row, lines, height;
  } rows[] = {{"Larger, two rows in sight", 80, 40, 3, 120},
              {"a row in part: the next whole", 104, 40, 1, 120},
              {"Large: three rows already", 105, 35, 3, 105},
              {"a stored invoice of five lines", 70, 35, 5, 175}};
  for (const auto& k : rows) {
    SCOPED_TRACE(k.state);
    EXPECT_EQ(InvoiceWindowRoom::FirstRowsHeight(k.sight, k.row, k.lines), k.height);
  }
  const struct {
    const char* state;
    QSize now, grid, gridFirst, room, first;
  } sizes[] = {
      // Owner 1558 x 785 on 1600 x 900: 92 wider, a row of 40 taller, centred by the opener.
      {"1600, Larger, owner maximized", {791, 538}, {748, 111}, {840, 151}, {1554, 759},
       {883, 578}},
      {"1024, Larger, owner maximized", {791, 538}, {748, 111}, {840, 151}, {1018, 717},
       {883, 578}},
      // Owner 818 x 575: as wide as it allows; a row more would pass it, the height stays.
      {"820, Larger, owner maximized", {791, 538}, {748, 111}, {840, 151}, {814, 549},
       {814, 538}},
      // The design's letters and rows are there already.
      {"820, Large", {791, 538}, {748, 134}, {735, 134}, {814, 549}, {791, 538}},
      {"1600, Large", {791, 538}, {748, 134}, {735, 134}, {1554, 759}, {791, 538}},
      {"normal: the design", {673, 535}, {630, 135}, {630, 135}, {1554, 759}, {673, 535}},
      // Over an owner narrower than the window: never smaller than it opened.
      {"Larger, owner 600 x 500", {791, 503}, {748, 71}, {840, 111}, {596, 474}, {791, 503}},
  };
  for (const auto& k : sizes) {
    SCOPED_TRACE(k.state);
    EXPECT_EQ(InvoiceWindowRoom::FirstSize(k.now, k.grid, k.gridFirst, k.room), k.first);
  }
}

// The grid in whole rows at any window height, and its rows scrolled to whole rows the way they
// went: the list scrolled to its last row rests a pixel short of it (39 of 40).
TEST(InvoiceWindowRoomTest, theGridShowsAndScrollsWholeRows) {
  EXPECT_EQ(InvoiceWindowRoom::WholeRowsHeight(135, 31, 40), 111);
  EXPECT_EQ(InvoiceWindowRoom::WholeRowsHeight(151, 31, 40), 151);
  EXPECT_EQ(InvoiceWindowRoom::WholeRowsHeight(100, 29, 35), 99);
  EXPECT_EQ(InvoiceWindowRoom::WholeRowsHeight(50, 31, 40), 50);  // less than a row: as it is
  const struct {
    const char* state;
    int value, before, row, most, whole;
  } cases[] = {{"down to the last row, a pixel short", 39, 0, 40, 40, 40},
               {"Large, down", 33, 0, 35, 35, 35},
               {"up by the wheel", 15, 40, 40, 80, 0},
               {"down by the wheel", 20, 0, 40, 80, 40},
               {"at a whole row", 80, 0, 40, 80, 80},
               {"down past the last whole row", 50, 0, 40, 60, 40}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.state);
    EXPECT_EQ(InvoiceWindowRoom::WholeRowScroll(k.value, k.before, k.row, k.most), k.whole);
  }
}

namespace {

// The room a line field gives its text: 2 pixels each side and 1 for the caret.
int textRoom(const QLineEdit& field) {
  const QMargins margins = field.textMargins();
  return field.contentsRect().width() - margins.left() - margins.right() - 5;
}
bool readsWhole(const QLineEdit& field) {
  return textRoom(field) >= field.fontMetrics().horizontalAdvance(field.text());
}

}  // namespace

// Through the opener, as the trial met it: a stored invoice of a long sender, customer and line
// opens with the names and the grid's figures and products whole, within the screen, at the
// normal and the Large text size, the description whole where the screen has room for it and
// else the rest of a window as wide as the screen (the test's screen is 800 wide), the
// product's heading giving it the room beyond the product's text.
TEST_F(InvoiceWindowTest, theGridsTextsAndTheNamesReadWholeWhereTheScreenHasRoom) {
  const qint64 northwind = insert(
      QStringLiteral("INSERT INTO Payees (Name) VALUES ('Northwind Traders International')"));
  const QString trial = QStringLiteral("January on-site advisory work for the finance team");
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  const struct {
    QString description;
    int textSize;
    bool whole;
  } cases[] = {{QStringLiteral("On-site advisory work"), 0, true},
               {QStringLiteral("On-site advisory work"), 1, true},
               {trial, 0, false},
               {trial, 1, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.description.toStdString() + " size " + std::to_string(c.textSize));
    Preferences::TextSize = c.textSize;
    Preferences::InvoiceWindowWidth = Preferences::kUnsetGeometry;
    const qint64 id = insert(
        QStringLiteral("INSERT INTO Invoices (Name, Address, PayeeID, PayeeAddress, Number, "
                       "InvoiceDate, DueDate, Items, Amount) VALUES ('Riverside Consulting "
                       "Services Ltd', '12 River Road', ?, '1 Harbour St', '1001', '2027-01-03', "
                       "'2027-01-03', ?, 1026)"),
        {northwind, QStringLiteral("Consulting hours\t%1\t12\t85.5\t1026\n").arg(c.description)});
    edit(id, [&](InvoiceWindow& w) {
      EXPECT_EQ(w.ToCombo->Text(), QStringLiteral("Northwind Traders International"));
      // The names the form was filled with read from their start, however wide their boxes.
      EXPECT_EQ(w.ToCombo->lineEdit()->cursorPosition(), 0);
      EXPECT_EQ(w.FromField->cursorPosition(), 0);
      EXPECT_GT(w.width(), 673);
      const CustomListBox& grid = *w.InvoiceList;
      const int size = int(grid.CustomTextSize);
      EXPECT_TRUE(screen.contains(w.frameGeometry()))
          << w.frameGeometry().x() << ' ' << w.frameGeometry().width();
      for (int col = 0; col < 5; ++col) {
        SCOPED_TRACE(col);
        // A figure's heading whole; a text's gives way beside a cut description, never under
        // its own text nor its first letter and "…".
        if (col >= 2 || c.whole)
          EXPECT_GE(grid.ColumnWidthActual(col), grid.HeadingWidthNeeded(col));
        else
          EXPECT_GE(grid.ColumnWidthActual(col),
                    std::min(grid.HeadingWidthNeeded(col), UI::ShortHeadingWidth(grid, col)));
        if (col == 1 && !c.whole) continue;
        EXPECT_GE(grid.ColumnWidthActual(col), grid.CellWidthNeeded(0, col, size));
      }
      if (!c.whole) {
        // Short of the screen's room: the window as wide as it allows, the description the rest.
        EXPECT_EQ(w.frameGeometry().width(), screen.width());
        int others = 0;
        for (const int col : {0, 2, 3, 4}) others += grid.ColumnWidthActual(col);
        EXPECT_EQ(grid.ColumnWidthActual(1), UI::ColumnsRoom(grid) - others);
      }
      // Each name whole, or the window as wide as the screen allows.
      for (const QLineEdit* field : {static_cast<const QLineEdit*>(w.FromField),
                                     static_cast<const QLineEdit*>(w.ToCombo->lineEdit())})
        if (!readsWhole(*field))
          EXPECT_EQ(w.frameGeometry().width(), screen.width()) << field->text().toStdString();
      // The customer's box still ends where the due date does, and starts past the sender's.
      EXPECT_LE(std::abs(w.ToBox->geometry().right() - w.InvoiceList->geometry().right()), 3);
      EXPECT_LT(w.FromBox->geometry().right(), w.ToBox->x());
      w.close();
    });
  }
  Preferences::TextSize = 0;
}

// A new invoice typed as the trial typed it, at the normal and the Larger text size: the window
// keeps the size and place it opened with, and Cancel and Save theirs, while the names are
// typed; a name longer than its field scrolls in it. The user's own resize then shares the room
// it gives between the two names: both whole once it holds what they lack. A line typed after
// it keeps the size the user gave: the grid's figures and product read whole in its room, the
// description giving way.
TEST_F(InvoiceWindowTest, aWindowKeepsItsSizeWhileTheUserTypesAndItsNamesShareAResize) {
  const auto restore = qScopeGuard([] { Preferences::TextSize = 0; });
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  for (const qint64 textSize : {0, 2}) {
    SCOPED_TRACE("text size " + std::to_string(textSize));
    Preferences::TextSize = textSize;
    Preferences::InvoiceWindowWidth = Preferences::kUnsetGeometry;
    edit(-1, [&](InvoiceWindow& w) {
      const QRect opened = w.geometry();
      QPushButton* save = w.RecordButtonsContainer1->RecordButton();
      QPushButton* cancel = w.RecordButtonsContainer1->CancelButton();
      // The buttons' places in the window.
      const auto at = [&](const QWidget* b) { return QRect(b->mapTo(&w, QPoint()), b->size()); };
      const QRect saveAt = at(save), cancelAt = at(cancel);
      const QRect fromAt = w.FromField->geometry(), customerAt = w.ToCombo->geometry();
      const int boxEnd = w.width() - w.ToBox->geometry().right();
      const auto unchanged = [&](const char* step, const QRect& frame, int moved) {
        SCOPED_TRACE(step);
        EXPECT_EQ(w.geometry(), frame);
        EXPECT_EQ(at(save), saveAt.translated(moved, 0));
        EXPECT_EQ(at(cancel), cancelAt.translated(moved, 0));
      };
      ASSERT_TRUE(in(w.FromField));
      type(QStringLiteral("Jan de Vries Consultancy"));
      key(Qt::Key_Tab);
      unchanged("the sender typed", opened, 0);
      EXPECT_EQ(w.FromField->geometry(), fromAt);
      w.ToCombo->setFocus();
      type(QStringLiteral("Van der Berg Installatietechniek B.V."));
      key(Qt::Key_Tab);
      ASSERT_TRUE(in(w.ToAddressField));
      unchanged("the customer typed", opened, 0);
      EXPECT_EQ(w.FromField->geometry(), fromAt);
      EXPECT_EQ(w.ToCombo->geometry(), customerAt);

      // The user widens it by what the two names lack, or as far as the screen allows.
      const int lacks =
          std::max(0, w.FromField->fontMetrics().horizontalAdvance(w.FromField->text()) -
                          textRoom(*w.FromField)) +
          std::max(0, w.ToCombo->lineEdit()->fontMetrics().horizontalAdvance(w.ToCombo->Text()) -
                          textRoom(*w.ToCombo->lineEdit()));
      ASSERT_GT(lacks, 0);
      const int frame = w.frameGeometry().width() - w.width();
      const int room = screen.width() - frame - w.width();
      const int wider = std::max(0, std::min(lacks, room));
      if (wider > 0) {
        w.resize(w.width() + wider, w.height());
        ASSERT_TRUE(QTest::qWaitFor([&] { return w.width() == opened.width() + wider; }));
        // The two fields take the whole of it between them, the grid and the buttons with them.
        EXPECT_EQ(w.FromField->width() + w.ToCombo->width(),
                  fromAt.width() + customerAt.width() + wider);
        if (wider == lacks) {
          EXPECT_TRUE(readsWhole(*w.FromField)) << w.FromField->width();
          EXPECT_TRUE(readsWhole(*w.ToCombo->lineEdit())) << w.ToCombo->width();
        }
        EXPECT_EQ(w.width() - w.ToBox->geometry().right(), boxEnd);
        EXPECT_LT(w.FromBox->geometry().right(), w.ToBox->x());
      }
      // Resized by the user, or as wide as the screen allows already.
      const QRect given = w.geometry();
      unchanged("the user's resize", given, wider);

      w.InvoiceList->setFocus();
      key(Qt::Key_Return);
      ASSERT_TRUE(w.InvoiceList->ActiveCell());
      for (const char* cell :
           {"Consulting", "Advice on heating installation for the whole building", "3", "125"}) {
        type(QString::fromLatin1(cell));
        key(Qt::Key_Tab);
      }
      EXPECT_EQ(w.InvoiceList->Cell(0, InvoiceWindow::kAmount), QStringLiteral("375.00"));
      unchanged("the line typed in the size the user gave", given, wider);
      const CustomListBox& grid = *w.InvoiceList;
      const int size = int(grid.CustomTextSize);
      for (const int col : {0, 2, 3, 4})
        EXPECT_GE(grid.ColumnWidthActual(col), grid.CellWidthNeeded(0, col, size)) << col;
      int others = 0;
      for (const int col : {0, 2, 3, 4}) others += grid.ColumnWidthActual(col);
      EXPECT_EQ(grid.ColumnWidthActual(1), UI::ColumnsRoom(grid) - others);
      prompts->answerYes();
      w.close();
    });
  }
}

namespace {

// The widest cell of a grid's column, in the grid's text size.
int widestCell(const CustomListBox& grid, int col) {
  int widest = 0;
  for (int r = 0; r < grid.RowCount(); ++r)
    widest = std::max(widest, grid.CellWidthNeeded(r, col, int(grid.CustomTextSize)));
  return widest;
}

// The grid's figures whole and no text cut beside room the other text holds beyond its own text
// (its heading down to its first letter and "…"), the columns within the grid's room.
void expectNoTextCutBesideRoom(const CustomListBox& grid, const char* step) {
  SCOPED_TRACE(step);
  int sum = 0;
  for (int col = 0; col < 5; ++col) sum += grid.ColumnWidthActual(col);
  EXPECT_LE(sum, UI::ColumnsRoom(grid));
  for (const int col : {2, 3, 4}) EXPECT_GE(grid.ColumnWidthActual(col), widestCell(grid, col));
  for (const int col : {0, 1}) {
    if (grid.ColumnWidthActual(col) >= widestCell(grid, col)) continue;
    const int other = 1 - col;
    if (grid.ColumnWidthActual(other) < widestCell(grid, other)) continue;  // both cut
    EXPECT_LE(grid.ColumnWidthActual(other),
              std::max(widestCell(grid, other), UI::ShortHeadingWidth(grid, other)))
        << "column " << col << " cut at " << grid.ColumnWidthActual(col) << " of "
        << widestCell(grid, col);
  }
  EXPECT_GE(grid.ColumnWidthActual(0), std::min(grid.HeadingWidthNeeded(0),
                                                UI::ShortHeadingWidth(grid, 0)));
  EXPECT_GE(grid.ColumnWidthActual(1), std::min(grid.HeadingWidthNeeded(1),
                                                UI::ShortHeadingWidth(grid, 1)));
}

}  // namespace

// A bookbinder's and a printer's lines typed as a person types them (Tab between the cells),
// at fr_FR Larger and en_GB normal: the two texts share the grid by their texts as each cell is
// left, as a line is added and removed, and as the window widens; a short product's heading
// gives way to a long description ("Reliure" beside "Restauration de volumes anciens").
TEST_F(InvoiceWindowTest, theGridsTextsShareItsRoomByTheirTextsAsLinesAreTypedAddedAndRemoved) {
  const auto restore = qScopeGuard([] { Preferences::TextSize = 0; });
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  const struct {
    QLocale locale;
    qint64 textSize;
    QStringList line;
  } cases[] = {
      {QLocale(QLocale::French, QLocale::France), 2,
       {"Reliure", "Restauration de volumes anciens", "12", "45,75"}},
      {QLocale(QLocale::English, QLocale::UnitedKingdom), 0,
       {"Brochure layout and typesetting", "Spring catalogue, 24 pages", "24", "37.50"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.locale.name().toStdString());
    QLocale::setDefault(c.locale);
    Preferences::TextSize = c.textSize;
    Preferences::InvoiceWindowWidth = Preferences::kUnsetGeometry;
    edit(-1, [&](InvoiceWindow& w) {
      CustomListBox& grid = *w.InvoiceList;
      grid.setFocus();
      key(Qt::Key_Return);
      ASSERT_TRUE(grid.ActiveCell());
      for (const QString& cell : c.line) {
        type(cell);
        if (cell == c.line[1]) {
          // Still in its cell: the description takes the room beside the product that shows
          // nothing (beyond its text and heading), or what it needs.
          const int size = int(grid.CustomTextSize);
          int figures = 0;
          for (const int col : {2, 3, 4}) figures += grid.ColumnWidthActual(col);
          const int blankBeside = UI::ColumnsRoom(grid) - figures -
                                  std::max(widestCell(grid, 0), grid.HeadingWidthNeeded(0));
          EXPECT_GE(grid.ColumnWidthActual(1),
                    std::min(grid.TextWidthNeeded(cell, 1, size), blankBeside));
        }
        key(Qt::Key_Tab);
      }
      expectNoTextCutBesideRoom(grid, "the line typed");
      if (c.textSize == 2) {
        // The short product gives way: the description reads whole in the room the window has.
        EXPECT_GE(grid.ColumnWidthActual(1), widestCell(grid, 1));
        EXPECT_LT(grid.ColumnWidthActual(0), grid.HeadingWidthNeeded(0));
      }
      QList<int> typed;
      for (int col = 0; col < 5; ++col) typed << grid.ColumnWidthActual(col);
      const int typedWidth = w.width();

      w.btnAddLine->click();
      ASSERT_TRUE(grid.ActiveCell());
      for (const char* cell : {"Restoration of a long run of leather-bound volumes", "Tome", "1",
                               "10"}) {
        type(QString::fromLatin1(cell));
        key(Qt::Key_Tab);
      }
      expectNoTextCutBesideRoom(grid, "a long product added");
      if (QLineEdit* open = grid.ActiveCell()) open->clearFocus();
      // The window widened for the long product, as far as the screen allows.
      const int frame = w.frameGeometry().width() - w.width();
      const int widened = w.width();
      EXPECT_TRUE(widened > typedWidth || widened == screen.width() - frame) << widened;
      if (widened < screen.width() - frame)
        for (int col = 0; col < 5; ++col)
          EXPECT_GE(grid.ColumnWidthActual(col),
                    std::max(widestCell(grid, col), grid.HeadingWidthNeeded(col)))
              << col;

      for (int r = 0; r < grid.RowCount(); ++r) grid.Selected(r, r == 1);
      prompts->answerYes();
      w.btnDeleteLine->click();
      ASSERT_EQ(grid.RowCount(), 1);
      expectNoTextCutBesideRoom(grid, "the long product removed");
      // Never narrower: the line left shares the room it widened to, none of its columns
      // narrower than before.
      EXPECT_EQ(w.width(), widened);
      for (int col = 0; col < 5; ++col) EXPECT_GE(grid.ColumnWidthActual(col), typed[col]) << col;

      const int wider = std::min(screen.width() - frame, w.width() + 150);
      if (wider > w.width()) {
        w.resize(wider, w.height());
        ASSERT_TRUE(QTest::qWaitFor([&] { return w.width() == wider; }));
        ASSERT_TRUE(QTest::qWaitFor([&] {
          int sum = 0;
          for (int col = 0; col < 5; ++col) sum += grid.ColumnWidthActual(col);
          return sum == UI::ColumnsRoom(grid);
        }));
        expectNoTextCutBesideRoom(grid, "the window widened");
      }
      prompts->answerYes();
      w.close();
    });
  }
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

// A new invoice and a stored one at each text size, in both locales, through the opener: its
// captions, fields and choosers in the size the entry windows take, each whole; each date field
// shows the locale's widest date whole; no caption's lines stand over the caption below; the
// window wholly on the screen and centred over the main window.
TEST_F(InvoiceWindowTest, theFormTakesTheChosenTextSizeWholeOnTheScreen) {
  const qint64 stored = storedInvoice(QStringLiteral("Cake\tBirthday cake\t4\t37.5\t150\n"));
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  MainWindowBase owner;
  owner.setGeometry(screen.adjusted(40, 40, -40, -40));
  owner.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&owner));
  app().MainWindowPointer = &owner;
  const auto restore = qScopeGuard([] {
    Preferences::TextSize = 0;
    app().MainWindowPointer = nullptr;
  });
  const struct {
    qint64 setting;
    int points;
  } sizes[] = {{0, 0}, {1, 14}, {2, 14}};
  const struct {
    QLocale locale;
    QString widest;
  } locales[] = {{QLocale(QLocale::English, QLocale::UnitedStates), QStringLiteral("12/28/2026")},
                 {QLocale(QLocale::German, QLocale::Germany), QStringLiteral("28.12.2026")}};
  for (const auto& size : sizes) {
    for (const auto& l : locales) {
      for (const qint64 id : {qint64(-1), stored}) {
        SCOPED_TRACE("text size " + std::to_string(size.setting) + " " +
                     l.locale.name().toStdString() + " invoice " + std::to_string(id));
        Preferences::TextSize = size.setting;
        QLocale::setDefault(l.locale);
        Preferences::InvoiceWindowWidth = Preferences::kUnsetGeometry;
        edit(id, [&](InvoiceWindow& w) {
          EXPECT_TRUE(UiTest::FormWholeAtTextSize(w, size.points));
          for (CustomDateControl* d : {w.DateField, w.DueDateField, w.PaidDate}) {
            d->setDateValue(QDateTime(QDate(2026, 12, 28), QTime(0, 0)));
            EXPECT_EQ(d->text(), l.widest);
            EXPECT_GE(d->width(), d->LeastWidth()) << d->x();
          }
          // A caption that wraps over two lines keeps each of its words whole, and its lines
          // end above the caption below it.
          for (const QLabel* caption : w.findChildren<QLabel*>()) {
            if (!caption->wordWrap() || !(caption->alignment() & Qt::AlignRight)) continue;
            const QFontMetrics metrics(caption->font());
            for (const QString& word : caption->text().split(QLatin1Char(' '), Qt::SkipEmptyParts))
              EXPECT_GE(caption->contentsRect().width(), metrics.horizontalAdvance(word))
                  << word.toStdString();
          }
          // The grid, the customer's box and the message still end where the due date does.
          const int dueRight = w.DueDateField->geometry().right();
          for (const QWidget* c : std::initializer_list<const QWidget*>{
                   w.InvoiceList, w.ToBox, w.MessageField, w.btnAddLine})
            EXPECT_LE(std::abs(c->geometry().right() - dueRight), 3)
                << c->metaObject()->className() << " ends at " << c->geometry().right()
                << ", the due date at " << dueRight;
          // The grid's two buttons side by side, 6 apart as designed.
          EXPECT_EQ(w.btnAddLine->x() - w.btnDeleteLine->geometry().right() - 1, 6);
          EXPECT_LE(w.FromLabel->y() + w.FromLabel->heightForWidth(w.FromLabel->width()),
                    w.ToAddressLabel->y());
          EXPECT_LE(w.ToLabel->y() + w.ToLabel->heightForWidth(w.ToLabel->width()),
                    w.FromAddressLabel->y());
          EXPECT_TRUE(screen.contains(w.frameGeometry()))
              << w.frameGeometry().x() << "," << w.frameGeometry().y() << " "
              << w.frameGeometry().width() << "x" << w.frameGeometry().height();
          const QPoint off = w.frameGeometry().center() - owner.frameGeometry().center();
          EXPECT_LE(std::abs(off.x()), 1) << off.x();
          EXPECT_LE(std::abs(off.y()), 1) << off.y();
          w.close();
        });
      }
    }
  }
}

}  // namespace

namespace {

// Three lines of a fire brigade's club and of a workshop, typed as a person types them: the
// product, Tab, the description, Tab, the quantity, Tab, the price, Tab, Add Line between.
void typeLines(InvoiceWindow& w, const QList<QStringList>& lines) {
  CustomListBox& grid = *w.InvoiceList;
  grid.setFocus();
  QTest::keyClick(&grid, Qt::Key_Return);
  for (qsizetype i = 0; i < lines.size(); ++i) {
    if (i > 0) w.btnAddLine->click();
    for (const QString& cell : lines[i]) {
      // Letters beyond ASCII as a keyboard's layout sends them.
      for (const QChar ch : cell)
        if (ch.unicode() < 128)
          QTest::keyClick(focused(), ch.toLatin1());
        else
          QTest::sendKeyEvent(QTest::Click, focused(), Qt::Key_unknown, QString(ch),
                              Qt::NoModifier);
      key(Qt::Key_Tab);
    }
  }
}

}  // namespace

namespace {

// Whether the column shows its widest cell or its heading cut.
bool cut(const CustomListBox& grid, int col) {
  return grid.ColumnWidthActual(col) <
         std::max(widestCell(grid, col), grid.HeadingWidthNeeded(col));
}

// No heading or text cut while a text column beside it keeps room beyond its widest text (its
// heading's first letter and "…" aside); the figures whole.
void expectNothingCutBesideBlank(const CustomListBox& grid) {
  for (const int col : {2, 3, 4}) EXPECT_GE(grid.ColumnWidthActual(col), widestCell(grid, col));
  for (int col = 0; col < 5; ++col) {
    if (!cut(grid, col)) continue;
    for (const int text : {0, 1})
      if (text != col)
        EXPECT_LE(grid.ColumnWidthActual(text),
                  std::max(widestCell(grid, text), UI::ShortHeadingWidth(grid, text)))
            << "column " << col << " cut beside blank in column " << text;
  }
}

}  // namespace

// The trial's lines, typed as a person types them at de_DE Large and fr_FR Larger, the window
// over a main window as large as the screen and over one narrower than the window: no heading
// or text cut while a text column keeps room beyond its widest text (its heading's first letter
// and "…" aside), no row half under the heading, and the window over its owner on the screen.
TEST_F(InvoiceWindowTest, typedLinesShareTheGridWithTheHeadingsAndNoRowStandsUnderTheHeading) {
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  MainWindowBase owner;
  owner.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&owner));
  app().MainWindowPointer = &owner;
  const auto restore = qScopeGuard([] {
    Preferences::TextSize = 0;
    app().MainWindowPointer = nullptr;
  });
  const struct {
    const char* state;
    QLocale locale;
    qint64 textSize;
    QList<QStringList> lines;
  } cases[] = {
      {"de_DE Large", QLocale(QLocale::German, QLocale::Germany), 1,
       {{"Beratung", "Brandschutzbegehung Gerätehaus", "4", "85,25"},
        {"Material", "Feuerlöscher-Wartung", "6", "12,40"},
        {"Fahrt", "Anfahrt", "1", "30"}}},
      {"fr_FR Larger", QLocale(QLocale::French, QLocale::France), 2,
       {{"Conseil", "Audit du site", "3", "125,50"},
        {"Formation", "Atelier d'une journée pour l'équipe comptable", "2", "480"},
        {"Frais", "Déplacement", "1", "64,75"}}},
  };
  for (const QRect& ownerAt : {screen, QRect(screen.topLeft() + QPoint(40, 30), QSize(600, 500))}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.state) + " owner " + std::to_string(ownerAt.width()));
      owner.setGeometry(ownerAt);
      QLocale::setDefault(c.locale);
      Preferences::TextSize = c.textSize;
      Preferences::InvoiceWindowWidth = Preferences::kUnsetGeometry;
      edit(-1, [&](InvoiceWindow& w) {
        typeLines(w, c.lines);
        CustomListBox& grid = *w.InvoiceList;
        ASSERT_EQ(grid.RowCount(), 3);
        // Each row in sight whole: the grid scrolls by whole rows.
        EXPECT_EQ(grid.verticalScrollBar()->value() % grid.RowHeight(), 0)
            << grid.verticalScrollBar()->value() << " of rows " << grid.RowHeight();
        if (QLineEdit* open = grid.ActiveCell()) open->clearFocus();
        QTest::qWait(0);
        expectNothingCutBesideBlank(grid);
        EXPECT_TRUE(screen.contains(w.frameGeometry()));
        if (ownerAt == screen) {
          // Centred over its owner, within the frame the window's room allows for (the test's
          // screen draws none around a window as large as it).
          const QPoint off = w.frameGeometry().center() - owner.frameGeometry().center();
          EXPECT_LE(std::abs(off.x()), 2) << off.x();
          EXPECT_LE(std::abs(off.y()), 2) << off.y();
        }
        prompts->answerYes();
        w.close();
      });
    }
  }
}

namespace {

// What the grid's columns need with each one's widest text and heading whole.
int columnsNeed(const CustomListBox& grid) {
  int need = 0;
  for (int col = 0; col < 5; ++col)
    need += std::max(widestCell(grid, col), grid.HeadingWidthNeeded(col));
  return need;
}

// The room the window takes over `owner`: its frame within the screen's free area, less the
// window's own frame.
int roomOver(const QWidget& owner, const InvoiceWindow& w) {
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  return std::min(screen.width(), owner.frameGeometry().width()) -
         (w.frameGeometry().width() - w.width());
}

}  // namespace

// A line short, with a long description or with a long product, typed as a person types it in a
// new invoice, stored and opened by Edit, and typed after the user's resize; in two locales, at
// the normal and the Larger text size, over an owner as wide as the screen and a narrower one:
// the window grows by what the columns lack with every text and heading whole, within its owner,
// centred over it, never narrower than it opened; each column whole where the window had room
// for it, else nothing cut beside blank; the width the user gave kept.
TEST_F(InvoiceWindowTest, theWindowTakesTheWidthItsLinesNeedWithinItsOwnerOrTheWidthGivenByHand) {
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  MainWindowBase owner;
  owner.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&owner));
  app().MainWindowPointer = &owner;
  const auto restore = qScopeGuard([] {
    Preferences::TextSize = 0;
    app().MainWindowPointer = nullptr;
  });
  const struct {
    const char* name;
    QStringList line;
  } lines[] = {
      {"short", {"Conseil", "Audit du site", "3", "125"}},
      {"long description", {"Conseil", "Accompagnement du dossier de subvention", "2", "480"}},
      {"long product", {"Restauration de reliures anciennes en cuir", "Tome", "1", "10"}},
  };
  const QLocale locales[] = {QLocale(QLocale::French, QLocale::France),
                             QLocale(QLocale::English, QLocale::UnitedStates)};
  const QRect owners[] = {screen, QRect(screen.topLeft() + QPoint(50, 40), QSize(700, 540))};
  for (const QRect& ownerAt : owners) {
    owner.setGeometry(ownerAt);
    for (const QLocale& locale : locales) {
      for (const qint64 textSize : {0, 2}) {
        for (const auto& l : lines) {
          SCOPED_TRACE(std::string(l.name) + " " + locale.name().toStdString() + " size " +
                       std::to_string(textSize) + " owner " + std::to_string(ownerAt.width()));
          QLocale::setDefault(locale);
          Preferences::TextSize = textSize;
          const auto expectColumns = [&](const InvoiceWindow& w, bool hadRoom) {
            const CustomListBox& grid = *w.InvoiceList;
            if (hadRoom) {
              for (int col = 0; col < 5; ++col)
                EXPECT_GE(grid.ColumnWidthActual(col),
                          std::max(widestCell(grid, col), grid.HeadingWidthNeeded(col)))
                    << "column " << col;
            } else {
              expectNothingCutBesideBlank(grid);
            }
          };
          const auto expectCentred = [&](const InvoiceWindow& w) {
            const QPoint off = w.frameGeometry().center() - owner.frameGeometry().center();
            EXPECT_LE(std::abs(off.x()), 2) << off.x();
          };

          // New: typed, the window widening as each cell is left.
          int typedWidth = 0;
          Preferences::InvoiceWindowWidth = Preferences::kUnsetGeometry;
          edit(-1, [&](InvoiceWindow& w) {
            const int opened = w.width(), roomOpened = UI::ColumnsRoom(*w.InvoiceList);
            typeLines(w, {l.line});
            if (QLineEdit* open = w.InvoiceList->ActiveCell()) open->clearFocus();
            QTest::qWait(0);
            const int room = roomOver(owner, w);
            const int wanted = opened + columnsNeed(*w.InvoiceList) - roomOpened;
            EXPECT_EQ(w.width(), std::max(opened, std::min(wanted, room)))
                << "opened " << opened << " wanted " << wanted << " room " << room;
            expectColumns(w, wanted <= room);
            expectCentred(w);
            typedWidth = w.width();
            prompts->answerYes();
            w.close();
            // The width the lines took is not kept as if the user had given it.
            EXPECT_EQ(int(Preferences::InvoiceWindowWidth), opened);
          });

          // Edit: the stored line opens as wide as the typed one grew.
          const qint64 id = storedInvoice(l.line.mid(0, 4).join(QLatin1Char('\t')) +
                                          QStringLiteral("\t0\n"));
          Preferences::InvoiceWindowWidth = Preferences::kUnsetGeometry;
          edit(id, [&](InvoiceWindow& w) {
            EXPECT_EQ(w.width(), typedWidth);
            expectColumns(w, w.width() < roomOver(owner, w));
            expectCentred(w);
            w.close();
          });

          // The user's width: kept while the line is typed, its columns giving way inside it.
          Preferences::InvoiceWindowWidth = Preferences::kUnsetGeometry;
          edit(-1, [&](InvoiceWindow& w) {
            const int given = w.width() - 10 >= w.minimumWidth() ? w.width() - 10 : w.width() + 10;
            w.resize(given, w.height());
            ASSERT_TRUE(QTest::qWaitFor([&] { return w.width() == given; }));
            typeLines(w, {l.line});
            if (QLineEdit* open = w.InvoiceList->ActiveCell()) open->clearFocus();
            QTest::qWait(0);
            EXPECT_EQ(w.width(), given);
            expectNothingCutBesideBlank(*w.InvoiceList);
            prompts->answerYes();
            w.close();
            EXPECT_EQ(int(Preferences::InvoiceWindowWidth), given);
          });
        }
      }
    }
  }
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

// Add Line pressed with the pointer while a long description stands in its cell: the button
// stays under the pointer for its release, so the line is added; the window then widens for the
// description.
TEST_F(InvoiceWindowTest, aButtonPressedBesideACellTypedInStaysUnderThePointerUntilReleased) {
  Preferences::InvoiceWindowWidth = Preferences::kUnsetGeometry;
  edit(-1, [&](InvoiceWindow& w) {
    const int opened = w.width();
    CustomListBox& grid = *w.InvoiceList;
    grid.setFocus();
    key(Qt::Key_Return);
    key(Qt::Key_Tab);
    ASSERT_TRUE(grid.ActiveCell());
    type(QStringLiteral("Accompagnement du dossier de subvention regionale pour l'association"));
    const QPoint pressedAt = w.btnAddLine->mapTo(&w, w.btnAddLine->rect().center());
    // The pointer stays where it was pressed, whatever moves under it; the button pressed has
    // the release wherever it is.
    QTest::mousePress(w.btnAddLine, Qt::LeftButton, {}, w.btnAddLine->rect().center());
    QTest::mouseRelease(w.btnAddLine, Qt::LeftButton, {}, w.btnAddLine->mapFrom(&w, pressedAt));
    EXPECT_EQ(grid.RowCount(), 2);
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.width() > opened; }));
    EXPECT_NE(w.btnAddLine->mapTo(&w, w.btnAddLine->rect().center()), pressedAt);
    prompts->answerYes();
    w.close();
  });
}
