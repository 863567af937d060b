// The invoices page on a real file through the program's own main windows: the list's due
// states, figures, order and colours, the search typed into its field, the badge, the editor's
// commands through the registered opener (a small stand-in editor here), Delete, and the
// preview with its export and e-mail, every change seen by a second workspace on the file.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QProcess>
#include <QScopeGuard>
#include <QTest>

#include "../register/RegisterFixtures.h"
#include "HttpsTestServer.h"
#include "Pictures.h"
#include "app/App.h"
#include "app/ReportDatabases.h"
#include "core/strings/Strings.h"
#include "data/DataFiles.h"
#include "entities/invoices/InvoiceStore.h"
#include "entities/invoices/InvoiceWindow.h"
#include "mainwindow/PageNavigation.h"
#include "mainwindow/invoices/InvoicePane.h"
#include "mainwindow/invoices/InvoicesLayout.h"
#include "mainwindow/pages/InvoicesPage.h"
#include "mainwindow/pages/MainWindowPage.h"
#include "platform/badge/Badge.h"
#include "platform/listbox/CellGraphics.h"
#include "platform/listbox/KeyText.h"
#include "platform/reportkit/Preview.h"
#include "platform/searchfield/SearchField.h"
#include "platform/splitter/WindowSplitter.h"
#include "platform/statusbar/StatusBar.h"
#include "platform/timer/Timer.h"
#include "program/ProgramWindows.h"
#include "ui/ButtonResultWindow.h"
#include "ui/DateTexts.h"
#include "ui/WindowOpeners.h"
#include "ui/WindowOpening.h"
#include "ui/controls/ButtonBars.h"
#include "ui/controls/CustomComboBox.h"
#include "ui/controls/CustomDateControl.h"
#include "ui/controls/CustomListBox.h"
#include "ui/controls/CustomPushButton.h"
#include "ui/controls/MyBevelButton.h"
#include "ui/dialogs/EmailWindow.h"

namespace {

using Platform::Currency;

// Today is 2026-01-10 (RegisterFileFixture's clock).
const char* const kInvoices =
    "INSERT INTO Invoices (ID, Name, PayeeID, Number, InvoiceDate, DueDate, PaidDate, Items, "
    "Amount) VALUES "
    "(1, 'Me', 601, 'INV-1', '2026-01-01', '2026-01-10', NULL, 'Work\tJan\t1\t100\t100\n', 100), "
    "(2, 'Me', 602, 'INV-2', '2026-01-01', '2026-01-11', NULL, 'Desk\tOak\t1\t1000\t1000\n', "
    "1000), "
    "(3, 'Me', 601, 'INV-3', '2026-01-01', '2026-01-09', NULL, 'Ink\tBlack\t1\t250.5\t250.5\n', "
    "250.5), "
    "(4, 'Me', 603, 'INV-4', '2025-12-01', '2025-12-31', '2026-01-05', 'Pen\tBlue\t1\t40\t40\n', "
    "40), "
    "(5, 'Me', 604, 'INV-5', '2026-01-01', '2026-01-15', NULL, 'Cup\tRed\t2\t100\t200\n', 200), "
    "(6, 'Me', 603, 'INV-6', '2025-12-01', '2025-12-31', NULL, 'Nib\tGold\t1\t75\t75\n', 75)";

// The invoice editor as the page reaches it: what the test scripts it to do with the invoice it
// was opened on.
class StandInInvoiceWindow : public ButtonResultWindow {
 public:
  explicit StandInInvoiceWindow(qint64 id) : invoiceId(id) {}
  const qint64 invoiceId;
};

struct EditorStep {
  enum Kind { Record, RecordAndAnother, Cancel } kind = Record;
  QString number;
  double amount = 0;
  QDate due;
};
const EditorStep kCancel{EditorStep::Cancel, QString(), 0, QDate()};

class InvoicesPageTest : public RegisterTest::RegisterFileFixture {
 protected:
  static constexpr int kPatience = 120000;

  void SetUp() override {
    RegisterFileFixture::SetUp();
    if (HasFatalFailure()) return;
    savedLocale = QLocale();
    saved = UI::windowOpeners();
    Program::InstallProgramWindows();
    App::setBundleResourcesFolderOverride(QStringLiteral(CW_BUNDLE_RESOURCES_DIR));
    ReportDatabases::Failure failure;
    app().ReportStagingDB = ReportDatabases::PrepareStagingDatabase(
        Data::GetLogFolder(), ReportDatabases::RunTimeKey(), &failure);
    ASSERT_FALSE(failure.failed());
    exec(
        "INSERT INTO Accounts (ID, Name, Type, CurrencyID, InitialBalance) VALUES "
        "(501, 'Checking', 0, (SELECT ID FROM Currencies WHERE BaseCurrency = 1), 1000)");
    exec(
        "INSERT INTO Payees (ID, Name) VALUES (601, 'ACME Ltd'), (602, 'Bolt & Co'), "
        "(603, 'Crane'), (604, 'Past due Widgets')");
    exec(kInvoices);
    UI::windowOpeners().Register<ButtonResultWindow*(qint64)>(
        QStringLiteral("InvoiceWindow"), [this](qint64 id) -> ButtonResultWindow* {
          opened << id;
          return new StandInInvoiceWindow(id);
        });
    showAt(1110, 766);
    app().MainWindows.append(window.get());
    app().MainWindowPointer = window.get();
    app().MainWindowFactory = [] { return new MainWindow(); };
    app()._FileNewWorkspace_Action();
    ASSERT_EQ(app().MainWindows.size(), 2);
    other = qobject_cast<MainWindow*>(app().MainWindows.last().data());
    ASSERT_TRUE(other);
    other->mDontQuit = true;
    app().MainWindowPointer = window.get();
    // Both workspaces on the invoices page, reached by its tab.
    other->NavInvoicesLabel_MouseDown(0, 0);
    window->NavInvoicesLabel_MouseDown(0, 0);
    ASSERT_EQ(window->CurrentPage, PageNavigation::kInvoices);
    ASSERT_EQ(other->CurrentPage, PageNavigation::kInvoices);
  }
  void TearDown() override {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w != window.get() && w != other && w->isVisible()) w->close();
    QCoreApplication::processEvents();
    app().MainWindows.removeAll(other);
    delete other;
    app().MainWindows.removeAll(window.get());
    app().MainWindowFactory = nullptr;
    app().MainWindowPointer = nullptr;
    app().ConnectUsername.clear();
    app().ConnectPassword.clear();
    app().PSetup.reset();
    ReportDatabases::CloseStagingDatabase(app().ReportStagingDB);
    App::setBundleResourcesFolderOverride(QString());
    UI::windowOpeners() = saved;
    QLocale::setDefault(savedLocale);
    RegisterFileFixture::TearDown();
  }

  static InvoicesPage& pageOf(MainWindow* w) { return *w->invoicesPage(); }
  InvoicesPage& page() { return pageOf(window.get()); }

  // The list's cells of a column, top to bottom.
  static QStringList column(MainWindow* w, int column) {
    QStringList out;
    const CustomListBox& list = *pageOf(w).InvoiceList;
    for (int row = 0; row < list.RowCount(); ++row) out << list.CellRef(row, column);
    return out;
  }
  static QList<qint64> ids(MainWindow* w) {
    QList<qint64> out;
    const CustomListBox& list = *pageOf(w).InvoiceList;
    for (int row = 0; row < list.RowCount(); ++row) out << list.RowTag(row).toLongLong();
    return out;
  }
  static int rowOfInvoice(MainWindow* w, qint64 id) { return int(ids(w).indexOf(id)); }
  // The text colour the list paints a cell in.
  static QColor paintedColour(MainWindow* w, int row, int column) {
    CustomListBox& list = *pageOf(w).InvoiceList;
    QImage image(10, 10, QImage::Format_ARGB32);
    QPainter painter(&image);
    const QColor start(1, 2, 3);
    Platform::CellGraphics g(painter, 10, 10, list.font(), start);
    list.onCellTextPaint(g, row, column, 0, 0);
    return g.ForeColor();
  }
  // The texts the preview shows, once it has laid its report out.
  static QStringList previewTexts(MainWindow* w) {
    ReportKit::PreviewCC& preview = *pageOf(w).InvoicePreview;
    EXPECT_TRUE(QTest::qWaitFor([&] { return !preview.isBusy(); }, kPatience));
    QStringList out;
    const auto doc = preview.ctlViewer->Document();
    if (!doc) return out;
    for (int p = 0; p < doc->PageCount(); ++p)
      for (const auto& group : doc->Page(p)->groups())
        for (const auto& item : group->Items)
          if (const auto* text = dynamic_cast<const ReportKit::TextItem*>(item.get()))
            if (text->visible) out << text->Text;
    return out;
  }
  void clickRow(MainWindow* w, int row) {
    CustomListBox& list = *pageOf(w).InvoiceList;
    const QRect rect = list.visualRect(list.model()->index(row, 1));
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, rect.center());
  }
  void click(MyBevelButton* button) { QTest::mouseClick(button, Qt::LeftButton); }
  // Answers each opened editor with the next step: records (a new invoice, or the one it was
  // opened on, with the number, amount and due date given) or cancels.
  UI::ModalHandler editor(const QList<EditorStep>& script) {
    // Shared: the opener hands each modal show its own copy of the handler.
    auto steps = std::make_shared<QList<EditorStep>>(script);
    return [this, steps](QWidget* w) {
      auto* window = dynamic_cast<StandInInvoiceWindow*>(w);
      ASSERT_TRUE(window) << w->metaObject()->className();
      ASSERT_FALSE(steps->isEmpty());
      const EditorStep step = steps->takeFirst();
      if (step.kind != EditorStep::Cancel) {
        Invoices::Invoice invoice;
        if (window->invoiceId != -1) invoice = *Invoices::ReadInvoice(*db, window->invoiceId);
        invoice.payeeId = 602;
        invoice.number = step.number;
        invoice.invoiceDate = QDate(2026, 1, 2);
        invoice.dueDate = step.due;
        invoice.items = {{QStringLiteral("Work"), QStringLiteral("Hours"), Currency::fromDouble(1),
                          Currency::fromDouble(step.amount), Currency::fromDouble(step.amount)}};
        EXPECT_TRUE(Invoices::SaveInvoice(*db, invoice, false));
        window->ButtonResult = step.kind == EditorStep::Record ? 0 : 2;
      }
      window->close();
    };
  }
  qint64 count(const char* sql) {
    return db->SQLSelectSafe(QString::fromUtf8(sql))->IdxField(1).IntegerValue();
  }

  MainWindow* other = nullptr;
  UI::WindowOpeners saved;
  QLocale savedLocale;
  QList<qint64> opened;
};

// ---- The list ---------------------------------------------------------------------------------

TEST_F(InvoicesPageTest, everyInvoiceShowsItsDueStateInDateOrderWithTheDueFigures) {
  const QString paidOn = Strings::kPaidOn() + QLatin1Char(' ') +
                         QLocale().toString(QDate(2026, 1, 5), QLocale::ShortFormat);
  for (MainWindow* w : {window.get(), other}) {
    SCOPED_TRACE(w == other ? "second workspace" : "first workspace");
    // By due date, the same date by id.
    EXPECT_EQ(ids(w), (QList<qint64>{4, 6, 3, 1, 2, 5}));
    EXPECT_EQ(column(w, 3), (QStringList{paidOn, "Past due 10 days", "Past due 1 day", "Due Today",
                                         "Due 1 day", "Due 5 days"}));
    EXPECT_EQ(column(w, 1), (QStringList{"Crane", "Crane", "ACME Ltd", "ACME Ltd", "Bolt & Co",
                                         "Past due Widgets"}));
    EXPECT_EQ(column(w, 0).at(2), UI::SafeShortDate(QDate(2026, 1, 9)));
    EXPECT_EQ(column(w, 2).at(4), QStringLiteral("1,000.00"));
    // 250.50 + 100 + 75 of the three unpaid invoices due today or earlier.
    EXPECT_EQ(w->mDueInvoicesCount, 3);
    EXPECT_EQ(w->mDueInvoicesBalance, Currency::fromDouble(425.5));
    EXPECT_TRUE(w->BadgeInvoice->isVisible());
    EXPECT_EQ(w->BadgeInvoice->Value(), 3);
    EXPECT_TRUE(w->StatusBar1->PlainText(0).contains(QStringLiteral("6 Invoices")))
        << w->StatusBar1->PlainText(0).toStdString();
    EXPECT_TRUE(w->StatusBar1->PlainText(1).contains(QStringLiteral("425.50")))
        << w->StatusBar1->PlainText(1).toStdString();
  }
  // Past due and due today in the debit colour, every column; a customer named like a status
  // does not colour its row, nor does a paid invoice past its due date.
  const QColor debit = Preferences::ToQColor(Preferences::DebitColor);
  for (const int col : {0, 1, 2, 3}) {
    EXPECT_EQ(paintedColour(window.get(), rowOfInvoice(window.get(), 6), col), debit);
    EXPECT_EQ(paintedColour(window.get(), rowOfInvoice(window.get(), 1), col), debit);
  }
  EXPECT_EQ(paintedColour(window.get(), rowOfInvoice(window.get(), 5), 3), QColor(1, 2, 3));
  EXPECT_EQ(paintedColour(window.get(), rowOfInvoice(window.get(), 4), 3), QColor(1, 2, 3));
  EXPECT_EQ(paintedColour(window.get(), rowOfInvoice(window.get(), 2), 3), QColor(1, 2, 3));

  // Edit > Copy puts the rows on the clipboard as spreadsheet text.
  QGuiApplication::clipboard()->clear();
  window->HandleMenuCommand(QStringLiteral("EditCopy"));
  EXPECT_TRUE(QGuiApplication::clipboard()->text().contains(
      QStringLiteral("\"Bolt & Co\"\t\"1,000.00\"\t\"Due 1 day\"")))
      << QGuiApplication::clipboard()->text().toStdString();
}

TEST(InvoicePaneOrder, datesAndAmountsCompareAsValuesTiesByTheLowerId) {
  using InvoicePane::InvoiceRow;
  InvoiceRow a, b, c;
  a.id = 7;
  a.dueDate = QDate(2026, 2, 1);
  a.amount = Currency::fromDouble(1000);
  b.id = 3;
  b.dueDate = QDate(2026, 2, 1);
  b.amount = Currency::fromDouble(200);
  c.id = 9;
  c.dueDate = QDate(2025, 12, 31);
  c.amount = Currency::fromDouble(200);
  EXPECT_EQ(InvoicePane::CompareRows(a, b, 0), 1);   // same day: id 3 first
  EXPECT_EQ(InvoicePane::CompareRows(c, a, 0), -1);  // by date, not by text
  EXPECT_EQ(InvoicePane::CompareRows(b, a, 2), -1);  // 200.00 before 1,000.00
  EXPECT_EQ(InvoicePane::CompareRows(c, b, 2), 1);   // equal amounts: id 3 first
  EXPECT_EQ(InvoicePane::CompareRows(a, b, 1), std::nullopt);
  EXPECT_EQ(InvoicePane::CompareRows(a, b, 3), std::nullopt);
}

TEST_F(InvoicesPageTest, anInvoiceWithoutDueDateIsNeverDueAndTheDatabaseCountsAsTheListDoes) {
  exec("INSERT INTO Invoices (ID, PayeeID, Number, DueDate, Amount) VALUES (7, 601, 'X', NULL, 5)");
  // A due date stored with a time of day is still that day.
  exec("UPDATE Invoices SET DueDate = '2026-01-10 00:00:00' WHERE ID = 1");
  const InvoicePane::InvoiceList list = InvoicePane::LoadInvoices(*db, QDate(2026, 1, 10));
  const InvoicePane::DueInvoices due = InvoicePane::CountDueInvoices(*db, QDate(2026, 1, 10));
  EXPECT_EQ(list.dueCount, 3);
  EXPECT_EQ(due.count, 3);
  EXPECT_EQ(list.dueBalance, Currency::fromDouble(425.5));
  EXPECT_EQ(due.balance, Currency::fromDouble(425.5));
  ASSERT_EQ(list.rows.front().id, 7);
  EXPECT_EQ(InvoicePane::StatusText(list.rows.front()), QString());
  // An empty table: no rows, the headings, figures of 0, the badge hidden.
  exec("DELETE FROM Invoices");
  window->RefreshWindowContents(false, true);
  EXPECT_EQ(page().InvoiceList->RowCount(), 0);
  EXPECT_EQ(page().InvoiceList->ColumnCount(), 4);
  EXPECT_EQ(page().InvoiceList->Heading(3), Strings::kStatus());
  EXPECT_EQ(window->mDueInvoicesCount, 0);
  EXPECT_FALSE(window->BadgeInvoice->isVisible());
}

// ---- The search -------------------------------------------------------------------------------

TEST_F(InvoicesPageTest, typedSearchesNarrowTheListInEitherLocaleAndARefillShowsAll) {
  struct Case {
    const char* locale;
    const char* typed;
    QList<qint64> shown;
  };
  const Case cases[] = {
      {"en_US", "acme", {3, 1}},        // case-blind, the customer
      {"en_US", "1000", {2}},           // the amount without its grouping
      {"en_US", "1,000", {2}},          // and with it
      {"en_US", "past", {6, 3, 5}},     // the status, and a customer with those letters
      {"en_US", "  paid ", {4}},        // blanks around ignored
      {"en_US", "2026", {3, 1, 2, 5}},  // the date's full year
      {"de_DE", "1000", {2}},          {"de_DE", "1.000", {2}}, {"de_DE", "250,5", {3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.locale) + " " + c.typed);
    QLocale::setDefault(QLocale(QString::fromLatin1(c.locale)));
    window->RefreshWindowContents(false, true);
    Platform::SearchField* field = page().sfInvoices;
    EXPECT_TRUE(field->text().isEmpty());
    ASSERT_EQ(page().InvoiceList->RowCount(), 6);
    field->setFocus();
    QTest::keyClicks(field, QString::fromLatin1(c.typed));
    EXPECT_EQ(ids(window.get()), c.shown);
    // The badge's recount on a status-bar update leaves the narrowed list as it is.
    window->UpdateStatusBar();
    EXPECT_EQ(ids(window.get()), c.shown);
    EXPECT_EQ(window->BadgeInvoice->Value(), 3);
  }
  // Deleting characters shows what the shorter text shows from the full list; an emptied
  // field brings every row back, once.
  QLocale::setDefault(QLocale(QStringLiteral("en_US")));
  window->RefreshWindowContents(false, true);
  Platform::SearchField* field = page().sfInvoices;
  QTest::keyClicks(field, QStringLiteral("cranex"));
  EXPECT_TRUE(ids(window.get()).isEmpty());
  QTest::keyClick(field, Qt::Key_Backspace);
  EXPECT_EQ(ids(window.get()), (QList<qint64>{4, 6}));
  for (int i = 0; i < 5; ++i) QTest::keyClick(field, Qt::Key_Backspace);
  EXPECT_EQ(ids(window.get()), (QList<qint64>{4, 6, 3, 1, 2, 5}));
  // The other workspace kept its own list whole.
  EXPECT_EQ(pageOf(other).InvoiceList->RowCount(), 6);
}

// ---- The commands -----------------------------------------------------------------------------

TEST_F(InvoicesPageTest, newInvoicesGoThroughTheEditorAndEveryWorkspaceShowsThem) {
  // Cancel: nothing recorded, the selection kept.
  page().InvoiceList->ListIndex(2);
  {
    UI::ScopedModalHandler h(editor({kCancel}));
    click(page().NewInvoiceButton);
  }
  EXPECT_EQ(opened, (QList<qint64>{-1}));
  EXPECT_EQ(page().InvoiceList->ListIndex(), 2);
  EXPECT_EQ(page().InvoiceList->RowCount(), 6);

  // Add another twice, then Record: three blank editors, three invoices, in both windows; the
  // other one shows its accounts page, and its badge follows all the same.
  other->SwitchPage(PageNavigation::kAccounts, -1, -1, false);
  opened.clear();
  {
    UI::ScopedModalHandler h(editor({{EditorStep::RecordAndAnother, "N-1", 10, QDate(2026, 1, 1)},
                                     {EditorStep::RecordAndAnother, "N-2", 20, QDate(2026, 2, 1)},
                                     {EditorStep::Record, "N-3", 30, QDate(2026, 3, 1)}}));
    click(page().NewInvoiceButton);
  }
  EXPECT_EQ(opened, (QList<qint64>{-1, -1, -1}));
  EXPECT_EQ(page().InvoiceList->RowCount(), 9);
  // N-1 is past due: the badge of both windows counts it.
  EXPECT_EQ(window->BadgeInvoice->Value(), 4);
  EXPECT_EQ(other->CurrentPage, PageNavigation::kAccounts);
  EXPECT_TRUE(other->BadgeInvoice->isVisible());
  EXPECT_EQ(other->BadgeInvoice->Value(), 4);
  other->NavInvoicesLabel_MouseDown(0, 0);
  EXPECT_EQ(pageOf(other).InvoiceList->RowCount(), 9);
  // The position comes back after the refill.
  EXPECT_EQ(page().InvoiceList->ListIndex(), 2);

  // Recorded while nothing was selected: nothing is selected after the refresh.
  page().InvoiceList->ListIndex(-1);
  {
    UI::ScopedModalHandler h(editor({{EditorStep::Record, "N-4", 40, QDate(2026, 4, 1)}}));
    click(page().NewInvoiceButton);
  }
  EXPECT_EQ(page().InvoiceList->ListIndex(), -1);
  EXPECT_EQ(pageOf(other).InvoiceList->RowCount(), 10);
}

TEST_F(InvoicesPageTest, theProgramsOwnEditorOpensFromNewAndItsInvoiceReachesBothWorkspaces) {
  // The opener the program installs at start, not the stand-in.
  Entities::InstallInvoiceWindows();
  bool seen = false;
  {
    UI::ScopedModalHandler h([&](QWidget* shown) {
      auto* w = qobject_cast<InvoiceWindow*>(shown);
      ASSERT_TRUE(w) << shown->metaObject()->className();
      seen = true;
      EXPECT_EQ(w->windowTitle(), QStringLiteral("Add Invoice"));
      w->FromField->setText(QStringLiteral("Blue Heron Design"));
      w->FromAddressField->setPlainText(QStringLiteral("4 Harbour Lane\nPortsmouth"));
      w->ToCombo->SetText(QStringLiteral("Crane"));
      w->ToAddressField->setPlainText(QStringLiteral("9 Mill Road"));
      w->NumberCombo->setCurrentIndex(0);  // the next number
      w->DateField->setDateValue(QDateTime(QDate(2026, 1, 6), QTime(0, 0)));
      w->DueDateField->setDateValue(QDateTime(QDate(2026, 2, 6), QTime(0, 0)));
      CustomListBox* list = w->InvoiceList;
      const QStringList line{"Design", "Logo", "2", "150"};
      for (int c = 0; c < 4; ++c) {
        list->EditCell(0, c);
        list->ActiveCell()->setText(line[c]);
      }
      QTest::keyClick(list->ActiveCell(), Qt::Key_Return);
      w->RecordButtonsContainer1->RecordButton()->click();
    });
    click(page().NewInvoiceButton);
  }
  ASSERT_TRUE(seen);
  ASSERT_TRUE(prompts->messages().isEmpty()) << prompts->messages().first().text.toStdString();
  // 2 × 150 for Crane, in both workspaces' lists.
  for (MainWindow* w : {window.get(), other}) {
    EXPECT_EQ(pageOf(w).InvoiceList->RowCount(), 7);
    EXPECT_TRUE(column(w, 2).contains(QStringLiteral("300.00")));
  }
}

TEST_F(InvoicesPageTest, editOpensTheSelectedInvoiceAndSelectsItAgainWhereverTheRefillPutIt) {
  // Without a selection the list says so and opens nothing.
  page().InvoiceList->ListIndex(-1);
  click(page().EditInvoiceButton);
  ASSERT_EQ(prompts->messages().size(), 1);
  EXPECT_EQ(prompts->messages().first().text, Strings::kNoItemIsSelected());
  EXPECT_TRUE(opened.isEmpty());

  clickRow(window.get(), rowOfInvoice(window.get(), 2));
  EXPECT_TRUE(previewTexts(window.get()).contains(QStringLiteral("INV-2")));
  // Edited with add-another: the second editor is blank; the edited invoice moved to the top.
  {
    UI::ScopedModalHandler h(
        editor({{EditorStep::RecordAndAnother, "INV-2b", 55, QDate(2025, 11, 1)},
                {EditorStep::Record, "NEW", 5, QDate(2026, 6, 1)}}));
    click(page().EditInvoiceButton);
  }
  EXPECT_EQ(opened, (QList<qint64>{2, -1}));
  EXPECT_EQ(ids(window.get()).first(), 2);
  EXPECT_EQ(page().InvoiceList->ListIndex(), 0);
  EXPECT_EQ(column(other, 3).first(), QStringLiteral("Past due 70 days"));
  EXPECT_EQ(column(other, 2).first(), QStringLiteral("55.00"));
  // The preview shows the invoice as it is now.
  EXPECT_TRUE(previewTexts(window.get()).contains(QStringLiteral("INV-2b")));

  // Return on the row does what a double click does (a payment, never the editor); cancelled,
  // it changes nothing and keeps the row selected.
  opened.clear();
  QStringList byReturn, byDoubleClick;
  {
    UI::ScopedModalHandler h([&](QWidget* w) { byReturn << w->metaObject()->className(); });
    page().InvoiceList->setFocus();
    QTest::keyClick(page().InvoiceList, Qt::Key_Return);
  }
  {
    UI::ScopedModalHandler h([&](QWidget* w) { byDoubleClick << w->metaObject()->className(); });
    page().InvoiceList->onDoubleClick();
  }
  EXPECT_EQ(byReturn, byDoubleClick);
  EXPECT_TRUE(opened.isEmpty());
  EXPECT_EQ(page().InvoiceList->ListIndex(), 0);
  EXPECT_EQ(count("SELECT COUNT(*) FROM Invoices"), 7);

  // Without a selection a double click says so.
  page().InvoiceList->ListIndex(-1);
  prompts->asked.clear();
  page().InvoiceList->onDoubleClick();
  ASSERT_EQ(prompts->messages().size(), 1);
  EXPECT_EQ(prompts->messages().first().text, Strings::kPleaseSelectAnInvoiceFromTheListToRecord());
  EXPECT_TRUE(opened.isEmpty());
}

TEST_F(InvoicesPageTest, deleteAsksFirstRemovesOnlyTheInvoiceAndEveryWorkspaceRecounts) {
  exec(
      "INSERT INTO Transactions (ID, AccountID, TransactionDate, Deposit) "
      "VALUES (1, 501, '2026-01-09', 75)");
  page().InvoiceList->ListIndex(-1);
  click(page().DeleteInvoiceButton);
  ASSERT_EQ(prompts->messages().size(), 1);
  EXPECT_EQ(prompts->messages().first().text,
            Strings::kPleaseSelectTheInvoiceYouWantToDeleteFromTheList());

  const int row = rowOfInvoice(window.get(), 6);
  page().InvoiceList->ListIndex(row);
  prompts->asked.clear();
  prompts->answerNo();
  click(page().DeleteInvoiceButton);
  ASSERT_EQ(prompts->messages().size(), 1);
  EXPECT_EQ(prompts->messages().first().text, Strings::kAreYouSureYouWantToDeleteTheInvoice());
  EXPECT_EQ(count("SELECT COUNT(*) FROM Invoices"), 6);

  prompts->answerYes();
  click(page().DeleteInvoiceButton);
  EXPECT_EQ(count("SELECT COUNT(*) FROM Invoices WHERE ID = 6"), 0);
  EXPECT_EQ(count("SELECT COUNT(*) FROM Invoices"), 5);
  EXPECT_EQ(count("SELECT COUNT(*) FROM Transactions WHERE Deposit = 75"), 1);
  for (MainWindow* w : {window.get(), other}) {
    EXPECT_EQ(ids(w), (QList<qint64>{4, 3, 1, 2, 5}));
    EXPECT_EQ(w->BadgeInvoice->Value(), 2);
    EXPECT_EQ(w->mDueInvoicesBalance, Currency::fromDouble(350.5));
  }
  EXPECT_FALSE(db->InTransaction());

  // The last ones gone (the Delete key as the button): an empty list, the badge hidden
  // everywhere.
  for (int i = 0; i < 5; ++i) {
    page().InvoiceList->ListIndex(0);
    prompts->answerYes();
    if (i == 0) {
      page().InvoiceList->setFocus();
      QTest::keyClick(page().InvoiceList, Qt::Key_Delete);
    } else {
      click(page().DeleteInvoiceButton);
    }
  }
  for (MainWindow* w : {window.get(), other}) {
    EXPECT_EQ(pageOf(w).InvoiceList->RowCount(), 0);
    EXPECT_FALSE(w->BadgeInvoice->isVisible());
  }
}

// ---- Preview and output -----------------------------------------------------------------------

TEST_F(InvoicesPageTest, thePreviewFollowsTheSelectionOfItsOwnWindowAndIsWhatIsExported) {
  ReportKit::PreviewCC& preview = *page().InvoicePreview;
  int built = 0;
  QObject::connect(&preview, &ReportKit::PreviewCC::ReportDone, [&] { ++built; });
  clickRow(window.get(), rowOfInvoice(window.get(), 3));
  EXPECT_TRUE(previewTexts(window.get()).contains(QStringLiteral("INV-3")));
  EXPECT_EQ(built, 1);
  // The same row again builds nothing.
  clickRow(window.get(), rowOfInvoice(window.get(), 3));
  QCoreApplication::processEvents();
  EXPECT_EQ(built, 1);
  EXPECT_FALSE(preview.SearchField->isVisible());

  // The other workspace, activated last, keeps its own preview.
  app().MainWindowPointer = other;
  clickRow(other, rowOfInvoice(other, 2));
  EXPECT_TRUE(previewTexts(other).contains(QStringLiteral("INV-2")));
  EXPECT_TRUE(previewTexts(window.get()).contains(QStringLiteral("INV-3")));
  app().MainWindowPointer = window.get();

  // No selection keeps the invoice shown, and Export writes it.
  page().InvoiceList->ListIndex(-1);
  EXPECT_TRUE(previewTexts(window.get()).contains(QStringLiteral("INV-3")));
  const QString pdf = tempPath(QStringLiteral("Invoice 3.pdf"));
  prompts->answerFile(pdf);
  click(page().btnExportInvoice);
  QFile file(pdf);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_TRUE(file.read(4) == "%PDF");
  QProcess text;
  text.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
  ASSERT_TRUE(text.waitForFinished(kPatience));
  const QString shown = QString::fromUtf8(text.readAllStandardOutput());
  EXPECT_TRUE(shown.contains(QStringLiteral("INV-3"))) << shown.toStdString();
  EXPECT_TRUE(shown.contains(QStringLiteral("ACME Ltd")));

  // Print puts the same invoice on paper.
  app().PSetup = std::make_unique<QPrinter>();
  app().PSetup->setOutputFormat(QPrinter::PdfFormat);
  const QString printed = tempPath(QStringLiteral("printed.pdf"));
  app().PSetup->setOutputFileName(printed);
  prompts->answerPrint(Platform::PrintAnswer{1, 99, 1});
  click(page().btnPrintInvoice);
  QProcess paper;
  paper.start(QStringLiteral("pdftotext"), {printed, QStringLiteral("-")});
  ASSERT_TRUE(paper.waitForFinished(kPatience));
  EXPECT_TRUE(QString::fromUtf8(paper.readAllStandardOutput()).contains(QStringLiteral("INV-3")));
  app().PSetup.reset();

  // The invoice shown deleted from the other window: nothing of it is left to print or send.
  app().MainWindowPointer = other;
  pageOf(other).InvoiceList->ListIndex(rowOfInvoice(other, 3));
  prompts->answerYes();
  click(pageOf(other).DeleteInvoiceButton);
  EXPECT_FALSE(previewTexts(window.get()).contains(QStringLiteral("INV-3")));
}

// Print and Export take the invoice shown; with none shown (none chosen yet, or the one shown
// deleted) each says so, as the other commands do, and asks for no file or printer.
TEST_F(InvoicesPageTest, printAndExportWithNoInvoiceShownSayWhatIsMissing) {
  const auto eachSays = [this](const char* state) {
    SCOPED_TRACE(state);
    for (MyBevelButton* button : {page().btnPrintInvoice, page().btnExportInvoice}) {
      SCOPED_TRACE(button->objectName().toStdString());
      prompts->asked.clear();
      click(button);
      ASSERT_EQ(prompts->asked.size(), 1);
      EXPECT_EQ(prompts->asked.first().text, Strings::kPleaseSelectAnInvoiceFromTheList());
    }
  };
  eachSays("nothing chosen yet");
  clickRow(window.get(), rowOfInvoice(window.get(), 3));
  ASSERT_TRUE(previewTexts(window.get()).contains(QStringLiteral("INV-3")));
  prompts->answerYes();
  click(page().DeleteInvoiceButton);
  ASSERT_FALSE(previewTexts(window.get()).contains(QStringLiteral("INV-3")));
  eachSays("the invoice shown deleted");
}

// At the default zoom ("Normal") the invoice fits the preview's width in a window of the
// default size and in one 1500 wide, and shows at Normal's own scale where there is room.
TEST_F(InvoicesPageTest, atTheDefaultZoomTheInvoiceFitsThePreviewsWidth) {
  ReportKit::PreviewCC& preview = *page().InvoicePreview;
  ASSERT_EQ(Preferences::ReportZoom, 0);
  clickRow(window.get(), rowOfInvoice(window.get(), 3));
  ASSERT_TRUE(previewTexts(window.get()).contains(QStringLiteral("INV-3")));
  EXPECT_EQ(preview.pmSize->currentText(), Strings::kNormal());
  ReportKit::Viewer& viewer = *preview.ctlViewer;
  for (const int width : {1110, 1500, 2600}) {
    SCOPED_TRACE(width);
    showAt(width, 900);
    QCoreApplication::processEvents();
    const QRect page = viewer.pageRect(0);
    EXPECT_GE(page.left(), 0);
    EXPECT_LE(page.right(), viewer.viewport()->width() - 1);
    EXPECT_LE(viewer.Scale(), 1.25);
    if (width == 2600) {
      EXPECT_DOUBLE_EQ(viewer.Scale(), 1.25);
    }
  }
  // Large stays the scale it names.
  preview.pmSize->setCurrentIndex(1);
  EXPECT_DOUBLE_EQ(viewer.Scale(), 1.5);
  preview.pmSize->setCurrentIndex(0);
  Preferences::ReportZoom = 0;
}

// The output buttons over the preview's top edge give way as every row does: at their design
// (9 in, 112 each, 4 and 5 apart, 6 before the toolbar: 360) while the toolbar keeps its least
// beside them; short of that, the buttons' spare goes only as far as the toolbar's page text
// needs, down to their captions; never past the preview's edge.
TEST_F(InvoicesPageTest, theOutputButtonsGiveOnlyTheRoomTheToolbarLacks) {
  showAt(1600, 900);
  clickRow(window.get(), rowOfInvoice(window.get(), 3));
  ReportKit::PreviewCC& preview = *page().InvoicePreview;
  MyBevelButton* buttons[] = {page().btnPrintInvoice, page().btnExportInvoice,
                              page().btnEmailInvoice};
  const int pageText = preview.pageTextToolbarWidth();
  const struct {
    const char* what;
    int width;
  } cases[] = {
      {"room for the design", 360 + pageText + 40},
      {"30 short of the design", 360 + preview.leastToolbarWidth() + 1 - 30},
      {"the preview at its least", page().PreviewWidthNeeded()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    page().InvoicesSplitter->Position(preview.x() + c.width + 1);
    QCoreApplication::processEvents();
    ASSERT_EQ(preview.width(), c.width);
    int right = preview.x();
    for (MyBevelButton* b : buttons) {
      EXPECT_GT(b->x(), right) << b->objectName().toStdString();
      EXPECT_GE(b->width(), Pages::OutputButtonLeast(*b, 112)) << b->objectName().toStdString();
      EXPECT_LE(b->width(), 112);
      right = b->geometry().right();
    }
    EXPECT_LT(right, preview.x() + preview.hostButtonsWidth());
    EXPECT_LE(preview.hostButtonsWidth() + preview.leastToolbarWidth(), c.width - 1);
    if (&c == &cases[0]) {
      for (MyBevelButton* b : buttons) EXPECT_EQ(b->width(), 112);
      EXPECT_EQ(buttons[0]->x(), preview.x() + 9);
    } else if (&c == &cases[1]) {
      // Only what the toolbar lacks is given: the buttons keep some of their spare, the page
      // text whole beside them.
      for (MyBevelButton* b : buttons) {
        EXPECT_GT(b->width(), Pages::OutputButtonLeast(*b, 112)) << b->objectName().toStdString();
        EXPECT_LT(b->width(), 112) << b->objectName().toStdString();
      }
      EXPECT_LE(preview.hostButtonsWidth() + pageText, c.width - 1);
    }
  }
}

class InvoiceEmailTest : public InvoicesPageTest {
 protected:
  void SetUp() override {
    InvoicesPageTest::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(server.start());
    Preferences::ServiceHost = server.host();
    Preferences::ServiceCertificateAuthorities =
        TestSupport::TestPki::instance()->caCertificatePath;
    server.route(QStringLiteral("/attachment/v2/upload"), R"({"result":"Upload Success"})");
    app().ConnectUsername = QStringLiteral("me@example.org");
    app().ConnectPassword = QStringLiteral("connect-secret");
  }
  TestSupport::HttpsTestServer server;
};

TEST_F(InvoiceEmailTest, theSelectedInvoiceGoesOutAsInvoicePdf) {
  click(page().btnEmailInvoice);
  ASSERT_EQ(prompts->messages().size(), 1);
  EXPECT_EQ(prompts->messages().first().text, Strings::kPleaseSelectAnInvoiceFromTheList());
  EXPECT_TRUE(server.bodies.isEmpty());

  prompts->asked.clear();
  page().InvoiceList->ListIndex(rowOfInvoice(window.get(), 5));
  {
    UI::ScopedModalHandler h([](QWidget* w) {
      auto* prompt = qobject_cast<winEmail*>(w);
      ASSERT_TRUE(prompt) << w->metaObject()->className();
      prompt->txtEmail->setText(QStringLiteral("buyer@example.org"));
      prompt->OKCancelButtonsContainer1->OKButton()->click();
    });
    click(page().btnEmailInvoice);
  }
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        for (const auto& asked : prompts->messages())
          if (asked.text == Strings::kTheInvoiceWasEmailedSuccessfully()) return true;
        return false;
      },
      kPatience));
  ASSERT_EQ(server.bodies.size(), 1);
  const QJsonObject request = QJsonDocument::fromJson(server.bodies.first()).object();
  EXPECT_EQ(request.value("filename").toString(), QStringLiteral("Invoice.pdf"));
  EXPECT_EQ(request.value("recipient").toString(), QStringLiteral("buyer@example.org"));
  const QByteArray sent =
      QByteArray::fromBase64(request.value("dataUpload").toString().remove('\n').toLatin1());
  ASSERT_TRUE(sent.startsWith("%PDF"));
  const QString pdf = tempPath(QStringLiteral("sent.pdf"));
  {
    QFile out(pdf);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(sent);
  }
  QProcess text;
  text.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
  ASSERT_TRUE(text.waitForFinished(kPatience));
  EXPECT_TRUE(QString::fromUtf8(text.readAllStandardOutput()).contains(QStringLiteral("INV-5")));
  EXPECT_EQ(window->AttachmentTimer->RunMode(), 0);
}

// ---- Pictures ---------------------------------------------------------------------------------

CW_PICTURE(InvoicesPageTest, dueRowsAndPreview) {
  const QString folder =
      qEnvironmentVariable("CW_SCREENSHOT_DIR", QStringLiteral("/tmp/cw-invoices-page"));
  QDir().mkpath(folder);
  window->resize(1300, 800);
  clickRow(window.get(), rowOfInvoice(window.get(), 3));
  previewTexts(window.get());
  page().InvoicePreview->pmSize->setCurrentIndex(3);  // fit width: the whole invoice's width
  QCoreApplication::processEvents();
  window->grab().save(folder + QStringLiteral("/invoices-page.png"));
  page().InvoicePreview->grab().save(folder + QStringLiteral("/invoice-preview.png"));
}

}  // namespace

// The trial's one invoice of a long customer at the Larger text, nothing selected and then shown
// in the preview, in windows from 820 to 1600 wide: the dates, amounts and states exactly as wide
// as their widest texts, the split the same selected or not, and the customer whole wherever the
// preview has room beyond its least and its readable page; the customer's name is cut only beside
// a preview no wider than those (at 820 its buttons give way to the customer's first letters).
TEST_F(InvoicesPageTest, aLongCustomerReadsWholeWhereThePreviewHasRoomBeyondItsLeast) {
  const auto restore = qScopeGuard([] { Preferences::TextSize = 0; });
  Preferences::TextSize = 2;
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
  exec("DELETE FROM Invoices");
  exec("INSERT INTO Payees (ID, Name) VALUES (605, 'Van der Berg Installatietechniek B.V.')");
  exec(
      "INSERT INTO Invoices (ID, Name, PayeeID, Number, InvoiceDate, DueDate, PaidDate, Items, "
      "Amount) VALUES (7, 'Jan de Vries Consultancy', 605, '2027-001', '2027-01-04', "
      "'2027-01-04', NULL, 'Consulting\tAdvice on heating installation\t3\t125\t375\n', 375)");
  for (const int width : {820, 1024, 1324, 1600}) {
    int unselected = 0;
    for (const bool shown : {false, true}) {
      SCOPED_TRACE(std::to_string(width) + (shown ? " shown" : " nothing selected"));
      showAt(width, 700);
      page().PopulateInvoices();
      if (shown) {
        clickRow(window.get(), 0);
        ASSERT_TRUE(previewTexts(window.get()).contains(QStringLiteral("2027-001")));
      }
      QCoreApplication::processEvents();
      const CustomListBox& list = *page().InvoiceList;
      const int size = int(list.CustomTextSize);
      ASSERT_EQ(list.RowCount(), 1);
      for (const int c : {InvoicesLayout::kDateColumn, InvoicesLayout::kAmountColumn,
                          InvoicesLayout::kStatusColumn})
        EXPECT_EQ(list.ColumnWidthActual(c),
                  std::max(list.CellWidthNeeded(0, c, size), list.HeadingWidthNeeded(c)))
            << c;
      const int preview = page().InvoicePreview->width();
      if (list.ColumnWidthActual(InvoicesLayout::kCustomerColumn) <
          list.CellWidthNeeded(0, InvoicesLayout::kCustomerColumn, size))
        EXPECT_LE(preview, std::max(page().PreviewWidthNeeded(), page().PreviewReadableNeeded()))
            << "the customer cut beside a wider preview";
      if (shown)
        EXPECT_EQ(preview, unselected) << "the split moved with the selection";
      else
        unselected = preview;
      if (width == 1600) {
        EXPECT_GE(list.ColumnWidthActual(InvoicesLayout::kCustomerColumn),
                  list.CellWidthNeeded(0, InvoicesLayout::kCustomerColumn, size));
      }
    }
  }
}
