// The check windows as a user reaches them: File > Print Checks on a main window showing a
// register, the options, Select and Verify, the numbers in the register afterwards, and the
// hand-over to calibration.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontInfo>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPrinter>
#include <QRadioButton>
#include <QStyleOptionComboBox>
#include <QTest>
#include <QToolButton>

#include "ChecksTestSupport.h"
#include "PrintChecksFixture.h"
#include "UiTestSupport.h"
#include "app/menus/AppMenuHandlers.h"
#include "checks/CheckCalibration.h"
#include "checks/CheckQueue.h"
#include "checks/CheckWindows.h"
#include "checks/PrintCheckRoom.h"
#include "core/strings/Strings.h"
#include "data/preferences/Preferences.h"
#include "importexport/QifImport.h"
#include "platform/statusbar/StatusBar.h"
#include "program/ProgramWindows.h"
#include "register/RegisterFixtures.h"
#include "ui/ChooserRoom.h"
#include "ui/DateTexts.h"
#include "ui/FormTextSize.h"
#include "ui/PageCodes.h"
#include "ui/WindowOpeners.h"
#include "ui/WindowOpening.h"
#include "ui/controls/ButtonBars.h"
#include "ui/controls/CaptionControls.h"
#include "ui/controls/CustomListBox.h"
#include "ui/controls/CustomPushButton.h"
#include "ui/controls/Labels.h"
#include "ui/controls/PushButtonDots.h"
#include "ui/controls/SafePopupMenu.h"

namespace {

using Checks::PrintChecksWindow;
using Checks::SelectChecksWindow;
using Checks::VerifyChecksWindow;
using ChecksTest::AddCheck;
using ChecksTest::NumberOf;

class CheckWindowsTest : public ChecksTest::PrintChecksFixture {
 protected:
  void SetUp() override {
    PrintChecksFixture::SetUp();
    if (HasFatalFailure()) return;
    // Three queued checks (the marker in three letter cases), a deposit with the marker, one
    // numbered check and a queued check of another account.
    AddCheck(*db, 11, QDate(2026, 1, 6), 1, 120.5, QStringLiteral("Print check"));
    AddCheck(*db, 12, QDate(2026, 1, 4), 2, 80, QStringLiteral("PRINT CHECK"));
    AddCheck(*db, 13, QDate(2026, 1, 8), 1, 15.25, QStringLiteral("print check"));
    db->SQLExecuteSafe(QStringLiteral("INSERT INTO Transactions (ID, AccountID, TransactionDate, "
                                      "Number, Deposit) VALUES (14, 501, '2026-01-05', 'Print "
                                      "check', 40)"),
                       Data::CommitFlag::Yes);
    AddCheck(*db, 15, QDate(2026, 1, 2), 2, 10, QStringLiteral("1000"));
    AddCheck(*db, 16, QDate(2026, 1, 3), 2, 10, QStringLiteral("Print check"), 502);
    openRegister(501);
    // Listed as the program lists every main window, so the change notices reach it.
    app().MainWindows.append(window.get());
  }
  void TearDown() override {
    app().MainWindows.removeAll(window.get());
    ChecksTest::PrintChecksFixture::TearDown();
  }
  // Runs File > Print Checks; the handler answers each window the command shows.
  void printChecks(const std::function<void(QWidget*)>& answer) {
    UI::ScopedModalHandler handler([&](QWidget* w) {
      shown << QString::fromLatin1(w->metaObject()->className());
      answer(w);
    });
    // The File menu's item reaches the application's handler.
    ASSERT_TRUE(Menus::RunAppMenuHandler(app(), QStringLiteral("FilePrintChecks")));
  }
  static void press(QAbstractButton* button) { QTest::mouseClick(button, Qt::LeftButton); }
  // A check box is turned on and off from the keyboard.
  static void toggle(QAbstractButton* box) {
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Space);
  }
  static void typeInto(QLineEdit* field, const QString& text) {
    field->setFocus();
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClicks(field, text);
  }
  QString statusLeft() const { return window->StatusBar1->Text(0); }
  // The main window in front, as when its File menu is used.
  void activate() {
    window->activateWindow();
    QApplication::setActiveWindow(window.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  }
  static int rowOfId(const CustomListBox* list, qint64 id) {
    for (int r = 0; r < list->RowCount(); ++r)
      if (list->RowTag(r).toLongLong() == id) return r;
    return -1;
  }
  // The register row of the transaction shows this text in one of its cells.
  bool registerShows(qint64 id, const QString& text) const {
    const int row = rowOf(QString::number(id));
    if (row < 0) return false;
    for (int c = 0; c < list()->ColumnCount(); ++c)
      if (list()->Cell(row, c) == text) return true;
    return false;
  }
  // Two runs from one opening of the window: the earliest queued check alone, then the others.
  // The first number the window shows on opening, after the first run and after the second.
  void twoRuns(const QStringList& proposed) {
    answerPrint();  // one printer dialog per run
    answerPrint();
    int runs = 0;
    printChecks([&](QWidget* w) {
      if (auto* p = qobject_cast<PrintChecksWindow*>(w)) {
        // The window stays open between the runs.
        EXPECT_EQ(p->FirstCheckNumberField->text(), proposed.value(0));
        press(p->SelectedRadio);
        press(p->SelectButton);
        press(p->OKCancelButtonsContainer1->OKButton());
        EXPECT_EQ(runs, 1);
        EXPECT_EQ(p->FirstCheckNumberField->text(), proposed.value(1));
        // On its caption: the button's room runs on past it.
        QTest::mouseClick(p->AllRadio, Qt::LeftButton, {}, QPoint(8, p->AllRadio->height() / 2));
        press(p->OKCancelButtonsContainer1->OKButton());
        EXPECT_EQ(runs, 2);
        EXPECT_EQ(p->FirstCheckNumberField->text(), proposed.value(2));
      } else if (auto* s = qobject_cast<SelectChecksWindow*>(w)) {
        s->List->CellCheck(rowOfId(s->List, 12), 0, true);
        press(s->OKCancelButtonsContainer1->OKButton());
      } else if (auto* v = qobject_cast<VerifyChecksWindow*>(w)) {
        ++runs;
        press(v->OKCancelButtonsContainer1->OKButton());
      }
    });
  }
  void answerPrint(int copies = 1) {
    Platform::PrintAnswer answer;
    answer.copies = copies;
    prompts->answerPrint(answer);
  }

  QStringList shown;
  ChecksTest::CaughtOutput out;
};

// File > Print check takes the text size the user chose, as the entry windows do, and grows
// for it: every caption and field whole at Large and Larger. A long account name reads whole
// in the account chooser at every size, the window wider for it within the screen; short names
// keep the design's width at the normal size.
TEST_F(CheckWindowsTest, ThePrintCheckWindowTakesTheTextSizeWithTheRoomItNeeds) {
  const QString longName =
      QString::fromUtf8("Girokonto Stadtsparkasse Düsseldorf Gemeinschaftskonto");
  const struct {
    qint64 textSize;
    int points;  // 0: the style's own
    bool longName;
  } cases[] = {{0, 0, false}, {1, 14, false}, {2, 14, false},
               {0, 0, true},  {1, 14, true},  {2, 14, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE("text size " + std::to_string(c.textSize) + (c.longName ? " long" : " short"));
    Preferences::TextSize = c.textSize;
    db->SQLExecuteSafe(QStringLiteral("UPDATE Accounts SET Name = ? WHERE ID = 501"),
                       {c.longName ? longName : QStringLiteral("Checking")}, Data::CommitFlag::Yes);
    int opened = 0;
    printChecks([&](QWidget* w) {
      auto* p = qobject_cast<PrintChecksWindow*>(w);
      if (!p) return;
      ++opened;
      EXPECT_TRUE(UiTest::FormWholeAtTextSize(*p, c.points));
      if (c.points == 0) {
        EXPECT_EQ(p->AccountLabel->font().pointSize(), QApplication::font().pointSize());
      }
      const int row = p->AccountPopup->findData(qint64(501));
      ASSERT_GE(row, 0);
      p->AccountPopup->setCurrentIndex(row);
      EXPECT_EQ(UI::ChooserShownText(*p->AccountPopup), p->AccountPopup->itemText(row));
      if (c.longName) {
        EXPECT_TRUE(p->AccountPopup->itemText(row).startsWith(longName));
      } else if (c.points == 0) {
        EXPECT_EQ(p->width(), 337);
      }
      const QRect free = p->screen()->availableGeometry();
      EXPECT_LE(p->frameGeometry().width(), free.width());
      // What stands right of the chooser's edge went with it: the buttons end where it ends.
      EXPECT_EQ(p->OKCancelButtonsContainer1->geometry().right(),
                p->AccountPopup->geometry().right() - 1);
      const QString name = QStringLiteral("/tmp/hpf-shots/print-check-%1%2.png")
                               .arg(c.textSize)
                               .arg(c.longName ? QStringLiteral("-long") : QString());
      QDir().mkpath(QStringLiteral("/tmp/hpf-shots"));
      p->grab().save(name);
      p->close();
    });
    EXPECT_EQ(opened, 1);
  }
  Preferences::TextSize = 0;
}

TEST_F(CheckWindowsTest, PrintAllVerifyAndTheRegisterShowsTheNewNumbers) {
  answerPrint();
  activate();
  printChecks([&](QWidget* w) {
    if (auto* p = qobject_cast<PrintChecksWindow*>(w)) {
      EXPECT_EQ(p->AccountPopup->currentText(), QStringLiteral("Checking"));
      EXPECT_EQ(p->FirstCheckNumberField->text(), QStringLiteral("1001"));
      EXPECT_EQ(p->OKCancelButtonsContainer1->OKButton()->text(), QStringLiteral("&Print"));
      EXPECT_EQ(p->OKCancelButtonsContainer1->CancelButton()->text(), QStringLiteral("&Calibrate"));
      EXPECT_EQ(p->AccountLabel->text(), QStringLiteral("Account:"));
      EXPECT_TRUE(p->PortraitButton->isChecked());
      EXPECT_FALSE(p->SelectButton->isEnabled());
      typeInto(p->FirstCheckNumberField, QStringLiteral("2001"));
      QTest::keyClick(p->FirstCheckNumberField, Qt::Key_Return);  // the default button: Print
    } else if (auto* v = qobject_cast<VerifyChecksWindow*>(w)) {
      // In date order, every row ticked; the second one did not come out right.
      ASSERT_EQ(v->List->RowCount(), 3);
      EXPECT_EQ(v->List->RowTag(0).toLongLong(), 12);
      EXPECT_EQ(v->List->Cell(0, 1), QStringLiteral("2001"));
      EXPECT_EQ(v->List->Cell(1, 4), QStringLiteral("120.50"));
      EXPECT_TRUE(v->List->CellCheck(2, 0));
      v->List->setFocus();
      v->List->ListIndex(1);
      QTest::keyClick(v->List, Qt::Key_Space);
      EXPECT_FALSE(v->List->CellCheck(1, 0));
      press(v->OKCancelButtonsContainer1->OKButton());
    }
  });
  EXPECT_EQ(shown, QStringList({"Checks::PrintChecksWindow", "Checks::VerifyChecksWindow"}));
  EXPECT_EQ(NumberOf(*db, 12), QStringLiteral("2001"));
  EXPECT_EQ(NumberOf(*db, 11), QStringLiteral("Print check"));  // back in the queue
  EXPECT_EQ(NumberOf(*db, 13), QStringLiteral("2003"));
  EXPECT_EQ(NumberOf(*db, 14), QStringLiteral("Print check"));  // a deposit is never a check
  EXPECT_EQ(NumberOf(*db, 16), QStringLiteral("Print check"));  // another account
  EXPECT_TRUE(registerShows(12, QStringLiteral("2001")));
  EXPECT_TRUE(registerShows(13, QStringLiteral("2003")));
  EXPECT_EQ(app().LastCheckPreset, 0);
  // Once the command's own refresh is over, the main window says what Verify did.
  EXPECT_TRUE(QTest::qWaitFor([&] {
    return statusLeft().endsWith(QStringLiteral(
        "Checking: 2 checks keep their new numbers; 1 went back to \"Print check\"."));
  })) << statusLeft().toStdString();
}

// The checks the user selected in the register stay selected through the print run, Verify and
// the window's close, and the bar says once what Verify did.
TEST_F(CheckWindowsTest, TheSelectedCheckRowsStaySelectedAfterPrintingToPdf) {
  // Ascending by date: 15 (2 Jan), 12 (4 Jan), 14 (5 Jan), 11 (6 Jan), 13 (8 Jan).
  ASSERT_EQ(rowOf(QStringLiteral("12")), 1);
  ASSERT_EQ(rowOf(QStringLiteral("13")), 4);
  const auto clickRow = [&](int row, Qt::KeyboardModifiers modifiers) {
    const QModelIndex index = list()->model()->index(row, int(list()->Columns().payee));
    QTest::mouseClick(list()->viewport(), Qt::LeftButton, modifiers,
                      list()->visualRect(index).center());
    QCoreApplication::processEvents();
  };
  clickRow(1, {});
  clickRow(3, Qt::ControlModifier);
  clickRow(4, Qt::ControlModifier);
  const auto selected = [&] {
    QStringList tags;
    for (const int r : list()->SelectedRows()) tags << list()->RowTag(r).toString();
    return tags;
  };
  ASSERT_EQ(selected(), QStringList({"12", "11", "13"}));

  const QString pdf = tempPath(QStringLiteral("Checks.pdf"));
  const Checks::CanvasMaker recording = Checks::SetCanvasMaker([pdf](QPrinter& printer) {
    return std::make_unique<Platform::Print::PdfCanvas>(pdf, printer.pageLayout());
  });
  answerPrint();
  activate();
  const int refreshes = window->mRefreshes;
  printChecks([&](QWidget* w) {
    if (auto* p = qobject_cast<PrintChecksWindow*>(w))
      press(p->OKCancelButtonsContainer1->OKButton());
    else if (auto* v = qobject_cast<VerifyChecksWindow*>(w))
      press(v->OKCancelButtonsContainer1->OKButton());
  });
  Checks::SetCanvasMaker(recording);
  // One print run, one change: the register shows it once.
  EXPECT_EQ(window->mRefreshes, refreshes + 1);

  EXPECT_EQ(shown, QStringList({"Checks::PrintChecksWindow", "Checks::VerifyChecksWindow"}));
  EXPECT_GT(QFileInfo(pdf).size(), 0);
  // In date order from the proposed 1001.
  EXPECT_TRUE(registerShows(12, QStringLiteral("1001")));
  EXPECT_TRUE(registerShows(11, QStringLiteral("1002")));
  EXPECT_TRUE(registerShows(13, QStringLiteral("1003")));
  EXPECT_EQ(selected(), QStringList({"12", "11", "13"}));
  EXPECT_EQ(list()->selectionModel()->selection().size(), 2);
  EXPECT_EQ(list()->ListIndex(), 1);
  // Said when Verify closed, and still standing as the command returns from the close's
  // refresh: the user stayed on the same rows.
  EXPECT_TRUE(statusLeft().endsWith(QStringLiteral(
      "Checking: 3 checks keep their new numbers; none went back to \"Print check\".")))
      << statusLeft().toStdString();
}

// The account the window opens on, over the chooser's rows in their order (by name): an
// investment account first, an asset, a bank account with no queued checks, and two with some
// (one of them a credit card). "First" is the sidebar's order: Checking, Savings, Visa, House,
// Brokerage.
TEST(ProposedAccountRow, TheCurrentAccountWhenItPrintsChecksElseOneThatWaitsForPrinting) {
  using Checks::ListedAccount;
  const QList<ListedAccount> listed = {{1, 6, false, "6Brokerage"},  // investment
                                       {2, 4, false, "4House"},      // asset
                                       {3, 0, false, "0Savings"},    // bank, nothing queued
                                       {4, 1, true, "1Visa"},  // credit card with a queued check
                                       {5, 0, true, "0Checking"}};  // bank with queued checks
  struct Case {
    qint64 current;
    int row;
  } cases[] = {
      {5, 4},   // a bank account with queued checks
      {3, 2},   // a bank account without: its own checks may still be entered
      {4, 3},   // not a bank account, but it has checks to print
      {2, 4},   // an asset: the first account with checks to print, Checking before Visa
      {1, 4},   // an investment account
      {-1, 4},  // the Accounts page or the Overview
      {99, 4},  // an account the chooser does not list (a closed one)
  };
  for (const Case& c : cases)
    EXPECT_EQ(Checks::ProposedAccountRow(listed, c.current), c.row) << "current " << c.current;
  // The card alone has checks waiting: it is the first with some.
  QList<ListedAccount> card = listed;
  card[4].queued = false;
  EXPECT_EQ(Checks::ProposedAccountRow(card, -1), 3);

  // Nothing queued anywhere: the current bank account, else the first that is not an
  // investment account; only investment accounts: the first of them.
  QList<ListedAccount> none = listed;
  none[3].queued = none[4].queued = false;
  EXPECT_EQ(Checks::ProposedAccountRow(none, 5), 4);
  EXPECT_EQ(Checks::ProposedAccountRow(none, 3), 2);
  EXPECT_EQ(Checks::ProposedAccountRow(none, -1), 4);
  EXPECT_EQ(Checks::ProposedAccountRow(none, 2), 4);
  EXPECT_EQ(Checks::ProposedAccountRow({{1, 6, false, "6Brokerage"}, {7, 6, true, "6Alpha"}}, -1),
            1);
  EXPECT_EQ(Checks::ProposedAccountRow({}, -1), -1);
}

// File > Print check from the Accounts page and from registers that hold no checks opens on
// the account whose checks wait, and Select lists them; from a register that has some, on it.
TEST_F(CheckWindowsTest, TheWindowOpensOnAnAccountWithChecksToPrintAndSelectListsThem) {
  // Names that sort before Checking: an investment account and an asset without checks.
  db->SQLExecuteSafe(
      QStringLiteral("INSERT INTO Accounts (ID, Name, Type, CurrencyID) VALUES (504, "
                     "'Brokerage', 6, (SELECT ID FROM Currencies WHERE BaseCurrency = 1)), "
                     "(505, 'Car', 4, (SELECT ID FROM Currencies WHERE BaseCurrency = 1))"),
      Data::CommitFlag::Yes);
  struct Case {
    qint64 page, account;
    QString chosen;
    QList<qint64> listed;
  } cases[] = {
      {PageNavigation::kAccounts, -1, QStringLiteral("Checking"), {12, 11, 13}},
      {PageNavigation::kOverview, -1, QStringLiteral("Checking"), {12, 11, 13}},
      {PageNavigation::kRegister, 505, QStringLiteral("Checking"), {12, 11, 13}},
      {PageNavigation::kRegister, 504, QStringLiteral("Checking"), {12, 11, 13}},
      {PageNavigation::kRegister, 502, QStringLiteral("Savings"), {16}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.page * 1000 + c.account);
    window->SwitchPage(c.page, c.account, -1, false);
    QCoreApplication::processEvents();
    QList<qint64> listed;
    printChecks([&](QWidget* w) {
      if (auto* p = qobject_cast<PrintChecksWindow*>(w)) {
        EXPECT_EQ(p->AccountPopup->currentText(), c.chosen);
        press(p->SelectedRadio);
        press(p->SelectButton);
        p->close();
      } else if (auto* s = qobject_cast<SelectChecksWindow*>(w)) {
        for (int r = 0; r < s->List->RowCount(); ++r) listed << s->List->IdOf(r);
        if (const int row = rowOfId(s->List, 12); row >= 0) {  // the list's plain figure
          EXPECT_EQ(s->List->Cell(row, 3), QStringLiteral("80.00"));
        }
        press(s->OKCancelButtonsContainer1->CancelButton());
      }
    });
    EXPECT_EQ(listed, c.listed);
  }
}

TEST_F(CheckWindowsTest, SelectedChecksOnlyAndCancelInVerifyQueuesThemAgain) {
  answerPrint();
  activate();
  printChecks([&](QWidget* w) {
    if (auto* p = qobject_cast<PrintChecksWindow*>(w)) {
      press(p->SelectedRadio);
      EXPECT_TRUE(p->SelectButton->isEnabled());
      press(p->SelectButton);
      EXPECT_EQ(p->TransactionIds, QList<qint64>({13}));
      p->pmPreset->setCurrentIndex(1);
      press(p->OKCancelButtonsContainer1->OKButton());
      EXPECT_TRUE(p->TransactionIds.isEmpty());  // used up by the run
    } else if (auto* s = qobject_cast<SelectChecksWindow*>(w)) {
      // The queued withdrawals of the account, whatever the marker's letter case.
      ASSERT_EQ(s->List->RowCount(), 3);
      EXPECT_EQ(s->List->Heading(0), QStringLiteral(" "));
      EXPECT_EQ(s->List->Cell(0, 2), QStringLiteral("Dentist"));
      press(s->OKCancelButtonsContainer2->OKButton());      // All
      press(s->OKCancelButtonsContainer2->CancelButton());  // Clear
      s->List->setFocus();
      s->List->ListIndex(rowOfId(s->List, 13));
      QTest::keyClick(s->List, Qt::Key_Space);
      QTest::keyClick(s->List, Qt::Key_Return);
    } else if (auto* v = qobject_cast<VerifyChecksWindow*>(w)) {
      ASSERT_EQ(v->List->RowCount(), 1);
      press(v->OKCancelButtonsContainer1->CancelButton());
    }
  });
  EXPECT_EQ(shown, QStringList({"Checks::PrintChecksWindow", "Checks::SelectChecksWindow",
                                "Checks::VerifyChecksWindow"}));
  ASSERT_TRUE(out.canvas);
  EXPECT_TRUE(out.canvas->texts().contains(QStringLiteral("**15.25")));
  EXPECT_EQ(out.canvas->texts().count(QStringLiteral("Hardware Store")), 1);
  EXPECT_EQ(NumberOf(*db, 13), QStringLiteral("Print check"));
  EXPECT_EQ(app().LastCheckPreset, 1);
  // Once the command's own refresh is over, the main window says what Verify did.
  EXPECT_TRUE(QTest::qWaitFor([&] {
    return statusLeft().endsWith(
        QStringLiteral("Checking: no check keeps a new number; 1 went back to \"Print check\"."));
  })) << statusLeft().toStdString();
}

// The window on a room lower than it, from the design's places (the note's text 90 high under
// its 103): the blank under the note closes first, then the blank above it down to the rows'
// gap, each only by what the window lacks; then the note stands beside the option rows, the
// buttons under them at the right. By hand: beside, the note at 327 + 20 = 347, the window
// 347 + 306 + 11 = 664 wide, the buttons 13 under the rows' 438 (451), the window 451 + 52 = 503.
TEST(PrintCheckLayoutIn, TheFirstLayoutThatFitsTheRoomWins) {
  using Checks::PrintCheckFit;
  Checks::PrintCheckPlaces design;
  design.window = QSize(337, 650);
  design.note = QRect(20, 482, 306, 103);
  design.noteText = 90;
  design.rowsBottom = 438;
  design.formTop = 200;
  design.formRight = 327;
  design.help = QRect(20, 602, 34, 20);
  design.buttons = QRect(105, 598, 221, 32);
  Checks::PrintCheckPlaces tall = design;  // a note whose text needs more than its box
  tall.noteText = 110;
  const struct {
    const char* what;
    const Checks::PrintCheckPlaces& laid;
    QSize room;
    PrintCheckFit fit;
    bool fits;
    QSize window;
    QRect note;
    QPoint buttons, help;
  } cases[] = {
      {"room enough",
       design,
       {818, 700},
       PrintCheckFit::Laid,
       true,
       {337, 650},
       {20, 482, 306, 103},
       {105, 598},
       {20, 602}},
      {"5 short",
       design,
       {818, 645},
       PrintCheckFit::NoteBlankClosed,
       true,
       {337, 645},
       {20, 482, 306, 98},
       {105, 593},
       {20, 597}},
      {"the blank exactly",
       design,
       {818, 637},
       PrintCheckFit::NoteBlankClosed,
       true,
       {337, 637},
       {20, 482, 306, 90},
       {105, 585},
       {20, 589}},
      {"30 short: 13 + 17",
       design,
       {818, 620},
       PrintCheckFit::BlankAboveNoteClosed,
       true,
       {337, 620},
       {20, 465, 306, 90},
       {105, 568},
       {20, 572}},
      {"45 short: 13 + 32",
       design,
       {818, 605},
       PrintCheckFit::BlankAboveNoteClosed,
       true,
       {337, 605},
       {20, 450, 306, 90},
       {105, 553},
       {20, 557}},
      {"an 820x600 screen",
       design,
       {818, 575},
       PrintCheckFit::NoteBesideRows,
       true,
       {664, 503},
       {347, 200, 306, 90},
       {432, 451},
       {20, 455}},
      {"too narrow for beside: the column at its lowest",
       design,
       {600, 575},
       PrintCheckFit::BlankAboveNoteClosed,
       false,
       {337, 605},
       {20, 450, 306, 90},
       {105, 553},
       {20, 557}},
      {"lower than any: beside, the lowest",
       design,
       {818, 480},
       PrintCheckFit::NoteBesideRows,
       false,
       {664, 503},
       {347, 200, 306, 90},
       {432, 451},
       {20, 455}},
      {"no blank under a tall note",
       tall,
       {818, 630},
       PrintCheckFit::BlankAboveNoteClosed,
       true,
       {337, 630},
       {20, 462, 306, 103},
       {105, 578},
       {20, 582}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Checks::PrintCheckLayout got = Checks::PrintCheckLayoutIn(c.laid, c.room, 12);
    EXPECT_EQ(got.fit, c.fit);
    EXPECT_EQ(got.fits, c.fits);
    EXPECT_EQ(got.places.window, c.window);
    EXPECT_EQ(got.places.note, c.note);
    EXPECT_EQ(got.places.buttons.topLeft(), c.buttons);
    EXPECT_EQ(got.places.help.topLeft(), c.help);
    EXPECT_EQ(got.places.buttons.size(), design.buttons.size());
  }
}

// The font chooser thrown to the row's right end by the larger texts' rule stands beside its
// caption again, as far right as it reached; one already there, or left of the column, stays.
TEST(ChooserBesideItsCaption, AMovedChooserComesBackToItsColumn) {
  EXPECT_EQ(Checks::ChooserBesideItsCaption(QRect(502, 386, 307, 20), 246),
            QRect(246, 386, 563, 20));
  EXPECT_EQ(Checks::ChooserBesideItsCaption(QRect(246, 386, 124, 20), 246),
            QRect(246, 386, 124, 20));
  EXPECT_EQ(Checks::ChooserBesideItsCaption(QRect(203, 386, 124, 20), 246),
            QRect(203, 386, 124, 20));
}

// The real window over the screens a user has, at each text size, its owner maximized or an
// 820x600 window: it stands within the screen's free area and its owner's height, every control
// inside it with its text whole in the size chosen, the note and the buttons over
// no other control, the font chooser beside its caption; the design's layout wherever the room
// holds it.
TEST_F(CheckWindowsTest, ThePrintCheckWindowFitsEveryScreenAndOwnerAtEveryTextSize) {
  const QMargins frame(1, 21, 1, 4);  // openbox's around a dialog
  for (const QSize screen :
       {QSize(820, 600), QSize(1024, 700), QSize(1366, 768), QSize(1920, 1080)})
    for (const qint64 textSize : {0, 1, 2})
      for (const bool maximized : {true, false}) {
        SCOPED_TRACE(std::to_string(screen.width()) + "x" + std::to_string(screen.height()) +
                     " text size " + std::to_string(textSize) +
                     (maximized ? " maximized" : " 820x600 owner"));
        Preferences::TextSize = textSize;
        PrintChecksWindow p;
        p.OpensWithin = PrintChecksWindow::Room{QRect(QPoint(0, 0), screen),
                                                maximized ? screen : QSize(820, 600), frame};
        p.runOpen();
        const QSize room = QSize(screen.width(), maximized ? screen.height() : 600).shrunkBy(frame);
        EXPECT_LE(p.width(), screen.width() - 2);
        EXPECT_LE(p.height(), room.height());
        // The note in the size chosen too, but where the window would then pass the room.
        EXPECT_TRUE(UiTest::FormWholeAtTextSize(
            p, UI::FormTextPointSize(textSize),
            QRect(0, 0, screen.width(), maximized ? screen.height() : 600)));
        EXPECT_GE(p.NoteLabel1->height(), p.NoteLabel1->heightForWidth(p.NoteLabel1->width()));
        const QRect inside(QPoint(0, 0), p.size());
        for (const QWidget* moved :
             {static_cast<QWidget*>(p.NoteLabel1), static_cast<QWidget*>(p.HelpButton),
              static_cast<QWidget*>(p.OKCancelButtonsContainer1)}) {
          EXPECT_TRUE(inside.contains(moved->geometry())) << moved->metaObject()->className();
          for (const QWidget* w : p.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (w != moved && !w->isWindow() && w->isVisibleTo(&p)) {
              EXPECT_FALSE(w->geometry().intersects(moved->geometry()))
                  << moved->metaObject()->className() << " over " << w->metaObject()->className();
            }
        }
        EXPECT_EQ(p.FontNamePopup->x(), p.PrintFontSizeCombo->x());
        if (textSize == 0 && room.height() >= 650) {
          EXPECT_EQ(p.size(), QSize(337, 650));
          EXPECT_EQ(p.NoteLabel1->geometry(), QRect(20, 482, 306, 103));
          EXPECT_EQ(p.OKCancelButtonsContainer1->geometry(), QRect(105, 598, 221, 32));
        }
      }
  Preferences::TextSize = 0;
}

TEST(VerifiedText, SaysHowManyKeepTheirNumbersAndHowManyWentBack) {
  struct Case {
    int kept, requeued;
    const char* says;
  };
  const Case cases[] = {
      {3, 0, "Savings: 3 checks keep their new numbers; none went back to \"Print check\"."},
      {1, 1, "Savings: 1 check keeps its new number; 1 went back to \"Print check\"."},
      {0, 4, "Savings: no check keeps a new number; 4 went back to \"Print check\"."},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Checks::VerifiedText(QStringLiteral("Savings"), c.kept, c.requeued),
              QString::fromUtf8(c.says));
}

TEST_F(CheckWindowsTest, EscapeInVerifyIsCancelAndQueuesEveryCheckAgain) {
  answerPrint();
  bool closed = false;
  printChecks([&](QWidget* w) {
    if (auto* p = qobject_cast<PrintChecksWindow*>(w)) {
      press(p->OKCancelButtonsContainer1->OKButton());
    } else if (auto* v = qobject_cast<VerifyChecksWindow*>(w)) {
      ASSERT_EQ(v->List->RowCount(), 3);
      v->List->CellCheck(1, 0, false);  // ticked or not, every row waits again
      v->List->setFocus();
      QTest::keyClick(v->List, Qt::Key_Escape);
      closed = !v->isVisible();
    }
  });
  EXPECT_TRUE(closed);
  for (const qint64 id : {11, 12, 13}) EXPECT_EQ(NumberOf(*db, id), QStringLiteral("Print check"));
}

TEST_F(CheckWindowsTest, VerifyWritesInOneTransactionAndStaysOpenOnAFailure) {
  answerPrint();
  int failedAnswers = 0;
  printChecks([&](QWidget* w) {
    if (auto* p = qobject_cast<PrintChecksWindow*>(w)) {
      press(p->OKCancelButtonsContainer1->OKButton());
    } else if (auto* v = qobject_cast<VerifyChecksWindow*>(w)) {
      // The second write back fails: neither check is re-queued, the window stays open.
      db->SQLExecuteSafe(QStringLiteral("CREATE TRIGGER OnlyOne BEFORE UPDATE ON Transactions "
                                        "WHEN NEW.ID = 13 BEGIN SELECT RAISE(ABORT, 'locked'); "
                                        "END"),
                         Data::CommitFlag::Yes);
      v->List->CellCheck(0, 0, false);
      v->List->CellCheck(2, 0, false);
      press(v->OKCancelButtonsContainer1->OKButton());
      EXPECT_TRUE(v->isVisible());
      failedAnswers = int(host.errors.size());
      EXPECT_EQ(NumberOf(*db, 12), QStringLiteral("1001"));
      EXPECT_EQ(NumberOf(*db, 13), QStringLiteral("1003"));
      db->SQLExecuteSafe(QStringLiteral("DROP TRIGGER OnlyOne"), Data::CommitFlag::Yes);
      press(v->OKCancelButtonsContainer1->OKButton());
      EXPECT_FALSE(v->isVisible());
    }
  });
  EXPECT_EQ(failedAnswers, 1);
  EXPECT_EQ(NumberOf(*db, 12), QStringLiteral("Print check"));
  EXPECT_EQ(NumberOf(*db, 11), QStringLiteral("1002"));
  EXPECT_EQ(NumberOf(*db, 13), QStringLiteral("Print check"));
}

TEST_F(CheckWindowsTest, ASecondRunFromTheSameWindowNumbersAfterTheFirst) {
  twoRuns({"1001", "1002", "1004"});
  EXPECT_EQ(NumberOf(*db, 12), QStringLiteral("1001"));
  EXPECT_EQ(NumberOf(*db, 11), QStringLiteral("1002"));
  EXPECT_EQ(NumberOf(*db, 13), QStringLiteral("1003"));
}

TEST_F(CheckWindowsTest, ChecksDatedBeforeTheNewestNumberedRowsNeverRepeatANumber) {
  // Five numbered checks after the queued ones (1023 to 1027 in February), an older higher
  // number of the other account and words that are no numbers: the first run starts at 1028
  // and the second one after the first's number.
  for (int i = 0; i < 5; ++i)
    AddCheck(*db, 30 + i, QDate(2026, 2, 1 + i), 2, 5, QString::number(1023 + i));
  AddCheck(*db, 40, QDate(2026, 3, 1), 2, 5, QStringLiteral("ATM"));
  AddCheck(*db, 41, QDate(2025, 12, 1), 2, 5, QStringLiteral("5000"), 502);
  twoRuns({"1028", "1029", "1031"});
  EXPECT_EQ(NumberOf(*db, 12), QStringLiteral("1028"));
  EXPECT_EQ(NumberOf(*db, 11), QStringLiteral("1029"));
  EXPECT_EQ(NumberOf(*db, 13), QStringLiteral("1030"));

  // A higher number on an older row (an old checkbook) does not take the numbering over.
  AddCheck(*db, 42, QDate(2025, 6, 1), 2, 5, QStringLiteral("2000"));
  AddCheck(*db, 43, QDate(2026, 1, 1), 2, 7, QStringLiteral("Print check"));
  printChecks([&](QWidget* w) {
    if (auto* p = qobject_cast<PrintChecksWindow*>(w)) {
      EXPECT_EQ(p->FirstCheckNumberField->text(), QStringLiteral("1031"));
    }
  });
}

// The file: checks 1001 to 1025, then a bank's QIF whose N lines hold its references.
// The window proposes 1026, and the run numbers the queued checks on from there.
TEST_F(CheckWindowsTest, ABankReferenceImportedFromQifNeverTakesTheNumberingOver) {
  for (int i = 0; i < 25; ++i)
    AddCheck(*db, 100 + i, QDate(2026, 1, 10).addDays(i), 2, 5, QString::number(1001 + i));
  QFile qif(tempPath(QStringLiteral("bank.qif")));
  ASSERT_TRUE(qif.open(QIODevice::WriteOnly));
  qif.write("!Type:Bank\nD02/10/2026\nT-45.00\nN987654321012\nPPower Company\nC*\n^\n"
            "D02/11/2026\nT120.00\nN987654321013\nPPayroll\n^\n");
  qif.close();
  ImportExport::QIFImport::Options options;
  options.importFilter = true;  // from the bank
  ImportExport::QIFImport::Hooks hooks;
  hooks.chooseAccount = [](ImportExport::StatementKind) {
    return ImportExport::QIFImport::ChooserAnswer{501, std::nullopt};
  };
  const auto imported = ImportExport::QIFImport::Import(*db, qif.fileName(), options, {}, hooks);
  ASSERT_TRUE(imported.completed) << imported.error.toStdString();
  ASSERT_EQ(imported.stored, 2);

  answerPrint();
  printChecks([&](QWidget* w) {
    if (auto* p = qobject_cast<PrintChecksWindow*>(w)) {
      EXPECT_EQ(p->FirstCheckNumberField->text(), QStringLiteral("1026"));
      press(p->OKCancelButtonsContainer1->OKButton());
      EXPECT_EQ(p->FirstCheckNumberField->text(), QStringLiteral("1029"));
    } else if (auto* v = qobject_cast<VerifyChecksWindow*>(w)) {
      ASSERT_EQ(v->List->RowCount(), 3);
      EXPECT_EQ(v->List->Cell(0, 1), QStringLiteral("1026"));
      press(v->OKCancelButtonsContainer1->OKButton());
    }
  });
  EXPECT_EQ(NumberOf(*db, 12), QStringLiteral("1026"));
  EXPECT_EQ(NumberOf(*db, 11), QStringLiteral("1027"));
  EXPECT_EQ(NumberOf(*db, 13), QStringLiteral("1028"));
}

// A first number typed near the end of the numbers: the run numbers what it can, says that the
// rest were not printed, verifies only those it printed and leaves the others in the queue.
TEST_F(CheckWindowsTest, ARunThatReachesTheEndOfTheNumbersStopsAndSaysSo) {
  answerPrint();
  QStringList verified;
  printChecks([&](QWidget* w) {
    if (auto* p = qobject_cast<PrintChecksWindow*>(w)) {
      typeInto(p->FirstCheckNumberField, QStringLiteral("9223372036854775805"));
      press(p->OKCancelButtonsContainer1->OKButton());
    } else if (auto* v = qobject_cast<VerifyChecksWindow*>(w)) {
      for (int r = 0; r < v->List->RowCount(); ++r) verified << v->List->Cell(r, 1);
      press(v->OKCancelButtonsContainer1->OKButton());
    }
  });
  EXPECT_EQ(prompts->messages().size(), 1);
  EXPECT_EQ(prompts->messages().value(0).text,
            QStringLiteral("No check number is left for 1 check(s): check numbers end at "
                           "9223372036854775806. They were not printed and stay in the queue."));
  EXPECT_EQ(verified, QStringList({"9223372036854775805", "9223372036854775806"}));
  EXPECT_EQ(NumberOf(*db, 12), QStringLiteral("9223372036854775805"));
  EXPECT_EQ(NumberOf(*db, 11), QStringLiteral("9223372036854775806"));
  EXPECT_EQ(NumberOf(*db, 13), QStringLiteral("print check"));
}

TEST_F(CheckWindowsTest, RefusalsBeforeTheRun) {
  printChecks([&](QWidget* w) {
    auto* p = qobject_cast<PrintChecksWindow*>(w);
    if (!p) return;
    for (const QString& number : {QStringLiteral(""), QStringLiteral("abc"), QStringLiteral("0")}) {
      typeInto(p->FirstCheckNumberField, number);
      press(p->OKCancelButtonsContainer1->OKButton());
      ASSERT_FALSE(prompts->messages().isEmpty());
      EXPECT_EQ(prompts->messages().last().text, Strings::kTheFirstCheckNumberMustBeAWholeNumber());
      EXPECT_EQ(p->focusWidget(), p->FirstCheckNumberField);
    }
    typeInto(p->FirstCheckNumberField, QStringLiteral("7"));
    p->FontNamePopup->setCurrentIndex(-1);
    press(p->OKCancelButtonsContainer1->OKButton());
    EXPECT_EQ(prompts->messages().last().text, Strings::kPleaseChooseAFontName());
    p->FontNamePopup->setCurrentIndex(0);
    press(p->SelectedRadio);
    press(p->OKCancelButtonsContainer1->OKButton());  // nothing chosen
    EXPECT_EQ(prompts->messages().last().text, Strings::kNoItemIsSelected());
    // Savings has one queued check; choosing it proposes its own number and drops the choice.
    p->TransactionIds = {11};
    p->AccountPopup->setCurrentIndex(p->AccountPopup->findText(QStringLiteral("Savings")));
    EXPECT_EQ(p->FirstCheckNumberField->text(), QStringLiteral("1"));
    EXPECT_TRUE(p->TransactionIds.isEmpty());
    // Escape closes the window as its close box does, with nothing printed.
    QTest::keyClick(p->FirstCheckNumberField, Qt::Key_Escape);
    EXPECT_FALSE(p->isVisible());
    EXPECT_EQ(p->ButtonResult, 1);
  });
  for (const auto& asked : prompts->asked)
    EXPECT_NE(asked.kind, Platform::ScriptedPrompts::Kind::Print);
  EXPECT_EQ(NumberOf(*db, 12), QStringLiteral("PRINT CHECK"));
}

// A typed first number the account holds, and numbers past the last one: Print refuses each
// before the printer is asked, the held one naming the row that holds it and the next free one,
// so the account never holds a number twice.
TEST_F(CheckWindowsTest, AHeldFirstNumberOrOnePastTheLastIsRefusedBeforeAnythingPrints) {
  AddCheck(*db, 17, QDate(2026, 1, 3), 1, 7.5, QStringLiteral("1001"));
  const QString held = QStringLiteral(
                           "Check number 1000 is already used in this account by the transaction "
                           "of %1 to Dentist, amount -10.00. Type another first check number: 1002 "
                           "is the next one free.")
                           .arg(UI::SafeShortDate(QDate(2026, 1, 2)));
  const QString pastTheEnd = QStringLiteral(
      "The first check number cannot be above 9223372036854775806: check numbers end there.");
  printChecks([&](QWidget* w) {
    auto* p = qobject_cast<PrintChecksWindow*>(w);
    if (!p) return;
    EXPECT_EQ(p->FirstCheckNumberField->text(), QStringLiteral("1002"));
    const struct {
      const char* typed;
      const QString& message;
    } cases[] = {{"1000", held},
                 {"1000.25", held},
                 {"9223372036854775808", pastTheEnd},
                 {"9223372036854775807", pastTheEnd}};
    for (const auto& c : cases) {
      SCOPED_TRACE(c.typed);
      typeInto(p->FirstCheckNumberField, QString::fromLatin1(c.typed));
      press(p->OKCancelButtonsContainer1->OKButton());
      ASSERT_FALSE(prompts->messages().isEmpty());
      EXPECT_EQ(prompts->messages().last().text, c.message);
      EXPECT_EQ(p->focusWidget(), p->FirstCheckNumberField);
      EXPECT_TRUE(p->isVisible());
    }
    p->close();
  });
  EXPECT_EQ(prompts->messages().size(), 4);
  for (const auto& asked : prompts->asked)
    EXPECT_NE(asked.kind, Platform::ScriptedPrompts::Kind::Print);
  EXPECT_EQ(NumberOf(*db, 12), QStringLiteral("PRINT CHECK"));
  EXPECT_EQ(db->SelectValue(QStringLiteral("SELECT count(*) FROM Transactions WHERE Number = "
                                           "'1000'"))
                .toInt(),
            1);
}

TEST_F(CheckWindowsTest, PrintAllWithNothingQueuedSaysThereAreNoChecksToPrint) {
  // Savings' only queued check has a number now.
  db->SQLExecuteSafe(QStringLiteral("UPDATE Transactions SET Number = '1001' WHERE ID = 16"),
                     Data::CommitFlag::Yes);
  printChecks([&](QWidget* w) {
    auto* p = qobject_cast<PrintChecksWindow*>(w);
    if (!p) return;
    CustomPushButton* print = p->OKCancelButtonsContainer1->OKButton();
    EXPECT_EQ(print->text(), QStringLiteral("&Print"));
    EXPECT_EQ(p->AllRadio->text(), QStringLiteral("Print &all"));
    p->AccountPopup->setCurrentIndex(p->AccountPopup->findText(QStringLiteral("Savings")));
    ASSERT_TRUE(p->AllRadio->isChecked());
    print->setFocus();
    QTest::keyClick(print, Qt::Key_Return);
    ASSERT_FALSE(prompts->messages().isEmpty());
    EXPECT_EQ(prompts->messages().last().text,
              QStringLiteral("There are no checks to print in this account."));
    EXPECT_EQ(p->focusWidget(), p->AccountPopup);
    // Alt and Print's letter say the same; the window stays for another account.
    p->activateWindow();
    QApplication::setActiveWindow(p);
    ASSERT_TRUE(QTest::qWaitForWindowActive(p));
    const qsizetype said = prompts->messages().size();
    QTest::keyClick(p->AccountPopup, Qt::Key_P, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return prompts->messages().size() == said + 1; }));
    EXPECT_EQ(prompts->messages().last().text, Checks::NoChecksToPrintText());
    EXPECT_TRUE(p->isVisible());
    p->close();
  });
  for (const auto& asked : prompts->asked)
    EXPECT_NE(asked.kind, Platform::ScriptedPrompts::Kind::Print);
}

TEST_F(CheckWindowsTest, OptionsComeBackAfterCloseAndReopen) {
  QString picked;
  printChecks([&](QWidget* w) {
    auto* p = qobject_cast<PrintChecksWindow*>(w);
    if (!p) return;
    // Nothing stored: the first use.
    EXPECT_EQ(p->FirstPagePopup->currentText(), QStringLiteral("1"));
    EXPECT_EQ(p->VouchersPopup->currentText(), QStringLiteral("0"));
    EXPECT_EQ(p->PrintFontSizeCombo->currentText(), QStringLiteral("9"));
    EXPECT_EQ(p->pmPreset->currentText(), QStringLiteral("Preset A"));
    // The stored "Arial" is a name the system resolves: its family is chosen.
    EXPECT_EQ(p->FontNamePopup->currentText(), QFontInfo(QFont(QStringLiteral("Arial"))).family());
    // The chosen family's name shows whole in the closed chooser.
    {
      QStyleOptionComboBox option;
      option.initFrom(p->FontNamePopup);
      const QRect field = p->FontNamePopup->style()->subControlRect(
          QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, p->FontNamePopup);
      EXPECT_LE(p->FontNamePopup->fontMetrics().horizontalAdvance(p->FontNamePopup->currentText()),
                field.width() - 2)
          << p->FontNamePopup->currentText().toStdString();
    }
    p->VouchersPopup->setCurrentIndex(2);
    EXPECT_FALSE(p->FirstPagePopup->isEnabled());
    toggle(p->chkPrintStubs);
    EXPECT_FALSE(p->VouchersPopup->isEnabled());
    press(p->LandscapeButton);
    press(p->PortraitButton);
    press(p->LandscapeButton);
    EXPECT_FALSE(p->PortraitButton->isChecked());
    toggle(p->AddressCheck);
    p->PrintFontSizeCombo->setEditText(QStringLiteral("10.7"));
  });
  // The font was not touched: the stored name stays, not the family the system took for it.
  EXPECT_EQ(Preferences::CheckFont, QStringLiteral("Arial"));
  EXPECT_EQ(Preferences::CheckVouchers, 0);  // stubs take the vouchers' place
  EXPECT_TRUE(Preferences::CheckStubs);
  EXPECT_TRUE(Preferences::CheckLandscape);
  EXPECT_TRUE(Preferences::CheckAddress);
  EXPECT_EQ(Preferences::PrintFontSize, 10);
  shown.clear();
  printChecks([&](QWidget* w) {
    auto* p = qobject_cast<PrintChecksWindow*>(w);
    if (!p) return;
    EXPECT_TRUE(p->chkPrintStubs->isChecked());
    EXPECT_FALSE(p->VouchersPopup->isEnabled());
    EXPECT_EQ(p->VouchersPopup->currentText(), QStringLiteral("0"));
    EXPECT_TRUE(p->FirstPagePopup->isEnabled());
    EXPECT_TRUE(p->LandscapeButton->isChecked());
    EXPECT_EQ(p->PrintFontSizeCombo->currentText(), QStringLiteral("10"));
    p->PrintFontSizeCombo->setEditText(QStringLiteral("-5"));
    // A font the user picks is stored by its name.
    p->FontNamePopup->setCurrentIndex(
        p->FontNamePopup->findText(QStringLiteral("Liberation Serif")) >= 0
            ? p->FontNamePopup->findText(QStringLiteral("Liberation Serif"))
            : p->FontNamePopup->count() - 1);
    picked = p->FontNamePopup->currentText();
  });
  EXPECT_EQ(shown, QStringList({"Checks::PrintChecksWindow"}));
  EXPECT_EQ(Preferences::PrintFontSize, 1);
  EXPECT_EQ(Preferences::CheckFont, picked);
  Preferences::CheckFont = QStringLiteral("Arial");
}

TEST_F(CheckWindowsTest, CalibrateHandsThePresetOverOrSaysTheWindowIsNotThere) {
  std::optional<Checks::CalibrationHandOver> handed;
  UI::windowOpeners().Unregister(QStringLiteral("winReportDesigner"));
  printChecks([&](QWidget* w) {
    auto* p = qobject_cast<PrintChecksWindow*>(w);
    if (!p) return;
    press(p->OKCancelButtonsContainer1->CancelButton());
    EXPECT_EQ(
        prompts->messages().last().text,
        Strings::kWindowNotAvailable().arg(UI::SmartTitleCase(Strings::kCalibrateCheckPrinting())));
    UI::windowOpeners().Register<Checks::OpenCalibration>(
        QStringLiteral("winReportDesigner"),
        [&](const Checks::CalibrationHandOver& h) { handed = h; });
    Preferences::StandardCheckDateLeft2 = 400;
    Preferences::StandardCheckBottomMargin2 = 425.25;
    p->pmPreset->setCurrentIndex(1);
    p->PrintFontSizeCombo->setEditText(QStringLiteral("10.5"));
    press(p->OKCancelButtonsContainer1->CancelButton());
    EXPECT_TRUE(p->isVisible());
  });
  ASSERT_TRUE(handed);
  EXPECT_EQ(handed->Preset, 1);
  EXPECT_EQ(handed->Layout.DateLeft, 400);
  EXPECT_EQ(handed->Layout.PayeeLeft, 68);
  EXPECT_EQ(handed->BottomMarginText, QStringLiteral("15.0"));
  EXPECT_EQ(handed->FontSize, 10);
  EXPECT_EQ(Checks::BottomMarginCentimetres(45.36), QStringLiteral("1.6"));
  EXPECT_EQ(Checks::BottomMarginCentimetres(0), QStringLiteral("0.0"));
}

TEST_F(CheckWindowsTest, TheWindowsAtTheirSizesInTheLightAndTheDarkAppearance) {
  // CW_PICTURES_DIR names a folder for the pictures to look at.
  const QString folder = qEnvironmentVariable("CW_PICTURES_DIR");
  const QPalette light = QApplication::palette();
  for (const bool dark : {false, true}) {
    QApplication::setPalette(dark ? PagesTest::DarkPalette(light) : light);
    const auto picture = [&](QWidget* w, const char* name, const QSize& size) {
      EXPECT_EQ(w->size(), size) << name;
      const QImage image = w->grab().toImage();
      EXPECT_EQ(image.size() / image.devicePixelRatio(), size);
      if (!folder.isEmpty())
        image.save(QStringLiteral("%1/%2-%3.png")
                       .arg(folder, QLatin1String(name),
                            dark ? QStringLiteral("dark") : QStringLiteral("light")));
    };
    answerPrint();
    printChecks([&](QWidget* w) {
      QCoreApplication::processEvents();
      if (auto* p = qobject_cast<PrintChecksWindow*>(w)) {
        picture(p, "print-checks", QSize(337, 650));
        press(p->SelectedRadio);
        press(p->SelectButton);
        press(p->OKCancelButtonsContainer1->OKButton());
      } else if (auto* s = qobject_cast<SelectChecksWindow*>(w)) {
        press(s->OKCancelButtonsContainer2->OKButton());
        picture(s, "select-checks", QSize(505, 411));
        press(s->OKCancelButtonsContainer1->OKButton());
      } else if (auto* v = qobject_cast<VerifyChecksWindow*>(w)) {
        picture(v, "verify-checks", QSize(505, 411));
        press(v->OKCancelButtonsContainer1->CancelButton());
      }
    });
  }
  QApplication::setPalette(light);
  EXPECT_EQ(NumberOf(*db, 11), QStringLiteral("Print check"));
}

}  // namespace
