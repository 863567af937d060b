// The budget editor as a user works it: opening new, copied and stored budgets, typing amounts
// into the grid in two locales, the keys that move the edit, copying January to all months,
// adding a category, choosing accounts, saving and cancelling, and the whole way from the Tools
// menu through the budgets list.
#include <QApplication>
#include <QScopeGuard>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollBar>
#include <QTest>

#include "EntitiesTestSupport.h"
#include "app/App.h"
#include "app/MainWindowBase.h"
#include "core/strings/Strings.h"
#include "data/preferences/Preferences.h"
#include "entities/CategoryWindow.h"
#include "entities/EntityWindows.h"
#include "entities/budgets/BudgetAccountsWindow.h"
#include "entities/budgets/BudgetGridModel.h"
#include "entities/budgets/BudgetGridView.h"
#include "entities/budgets/BudgetWindow.h"
#include "entities/budgets/BudgetWindowRoom.h"
#include "entities/budgets/BudgetsWindow.h"
#include "platform/services/Clock.h"
#include "ui/RememberedPlace.h"
#include "ui/WindowOpening.h"
#include "ui/controls/ButtonBars.h"
#include "ui/controls/CaptionControls.h"
#include "ui/controls/CustomAmountField.h"
#include "ui/WindowOpeners.h"
#include "ui/controls/CustomDateControl.h"
#include "ui/controls/CustomListBox.h"
#include "ui/controls/Labels.h"
#include "ui/controls/PushButtonDots.h"

namespace {

using namespace Budgets;
using Platform::Currency;

class BudgetWindowTest : public EntitiesTest::EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    Platform::Clock::setNow(QDateTime(QDate(2025, 3, 14), QTime(9, 0)));
    salary = category(QStringLiteral("Salary"), {}, false);
    food = category(QStringLiteral("Food"));
    rent = category(QStringLiteral("Rent"));
    checking = account(QStringLiteral("Checking"), 0, QStringLiteral("1234"));
    savings = account(QStringLiteral("Savings"), 1);
    Entities::InstallEntityWindows();
  }
  void TearDown() override {
    UI::windowOpeners().Clear();
    app().MainWindowPointer = nullptr;
    QLocale::setDefault(QLocale::system());
    Platform::Clock::reset();
    EditorTest::TearDown();
  }

  qint64 storedBudget(const QString& name, bool separate, qint64 period = 0) {
    const qint64 id = insert(
        "INSERT INTO Budgets (Name, SeparateMonths, Period, "
        "UnbudgetedExpenses) VALUES (?, ?, ?, 250)",
        {name, separate ? 1 : 0, period});
    insert(
        "INSERT INTO BudgetItems (BudgetID, CategoryID, Amount, Amount2, Amount3) "
        "VALUES (?, ?, 100, 200, 300)",
        {id, food});
    insert("INSERT INTO BudgetItems (BudgetID, CategoryID, Amount) VALUES (?, ?, 3000)",
           {id, salary});
    return id;
  }

  // The row of a category in the grid.
  static QModelIndex rowOf(BudgetWindow& w, qint64 categoryId) {
    for (const QModelIndex& i : w.Grid->AmountRows())
      if (w.Grid->RowAt(i)->categoryId == categoryId) return i;
    return {};
  }
  static QString cell(BudgetWindow& w, qint64 categoryId, int column) {
    return rowOf(w, categoryId).siblingAtColumn(column).data().toString();
  }
  // Types into a cell as a person does: a click on it, the keys, and the key that ends it.
  static void type(BudgetWindow& w, qint64 categoryId, int column, const QString& keys,
                   Qt::Key end = Qt::Key_Return, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    const QModelIndex i = rowOf(w, categoryId).siblingAtColumn(column);
    w.BudgetList->scrollTo(i);
    const QRect r = w.BudgetList->visualRect(i);
    QTest::mouseClick(w.BudgetList->viewport(), Qt::LeftButton, {}, r.center() + QPoint(20, 0));
    QWidget* editor = w.BudgetList->OpenEditor();
    ASSERT_TRUE(editor);
    QTest::keyClicks(editor, keys);
    QTest::keyClick(editor, end, mods);
  }
  static QModelIndex editing(BudgetWindow& w) {
    return w.BudgetList->OpenEditor() ? w.BudgetList->currentIndex() : QModelIndex();
  }

  qint64 salary = 0, food = 0, rent = 0, checking = 0, savings = 0;
};

TEST_F(BudgetWindowTest, aNewBudgetOpensEmptyWithItsFoldersInOneAmountColumn) {
  BudgetWindow w(-1, -1);
  w.show();
  EXPECT_EQ(w.windowTitle(), QStringLiteral("Add Budget"));
  EXPECT_FALSE(w.mChanged);
  EXPECT_TRUE(w.NameField->text().isEmpty());
  EXPECT_EQ(w.pmPeriod->currentText(), QStringLiteral("Monthly"));
  EXPECT_TRUE(w.chkSeparate->isVisibleTo(&w));
  EXPECT_FALSE(w.RolloverStartDateField->isEnabled());
  EXPECT_FALSE(w.RecordButtonsContainer1->AddMoreButton()->isVisibleTo(&w));
  EXPECT_EQ(w.Grid->columnCount(), 2);
  EXPECT_EQ(w.Grid->headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), "Amount");
  QStringList top;
  for (int r = 0; r < w.Grid->rowCount(); ++r) top << w.Grid->index(r, 0).data().toString();
  EXPECT_EQ(top, (QStringList{"INCOME", "", "EXPENSE", "", "TRANSFER", ""}));
  EXPECT_EQ(w.Grid->rowCount(w.Grid->index(2, 0)), 2);
  EXPECT_EQ(cell(w, checking, 0), QStringLiteral("Checking 1234"));
  for (const QModelIndex& i : w.Grid->AmountRows()) EXPECT_EQ(w.Grid->RowAt(i)->itemId, -1);
  EXPECT_EQ(w.geometry().size(), QSize(919, 810));
  EXPECT_EQ(w.BudgetList->geometry(), QRect(20, 92, 879, 407));
  w.resize(1019, 910);
  EXPECT_EQ(w.BudgetList->geometry(), QRect(20, 92, 979, 507));
  EXPECT_EQ(w.RecordButtonsContainer1->geometry().topLeft(), QPoint(649, 858));
  EXPECT_EQ(w.NameField->geometry().topLeft(), QPoint(72, 20));
}

TEST_F(BudgetWindowTest, typedAmountsReadInTheUsersLocaleAndReturnSkipsTheFolders) {
  for (const bool german : {false, true}) {
    if (german) QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    BudgetWindow w(-1, -1);
    w.show();
    type(w, salary, 1, german ? "3000,5" : "3000.5");
    EXPECT_EQ(cell(w, salary, 1), german ? "3.000,50" : "3,000.50");
    // Return on the last income row goes on to the first expense row, past the folders.
    EXPECT_EQ(w.Grid->RowAt(editing(w))->categoryId, food);
    QTest::keyClicks(w.BudgetList->OpenEditor(), german ? "1234,567" : "1234.567");
    QTest::keyClick(w.BudgetList->OpenEditor(), Qt::Key_Tab);
    EXPECT_EQ(cell(w, food, 1), german ? "1.234,57" : "1,234.57");
    EXPECT_EQ(w.Grid->RowAt(editing(w))->categoryId, rent);
    // A sign cannot be typed.
    QTest::keyClicks(w.BudgetList->OpenEditor(), "-5");
    QTest::keyClick(w.BudgetList->OpenEditor(), Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_EQ(cell(w, rent, 1), german ? "5,00" : "5.00");
    EXPECT_EQ(w.Grid->RowAt(editing(w))->categoryId, food);
    // Opening a grouped cell starts from its plain digits, all selected.
    auto* editor = qobject_cast<QLineEdit*>(w.BudgetList->OpenEditor());
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->text(), german ? "1234,57" : "1234.57");
    EXPECT_EQ(editor->selectedText(), editor->text());
    QTest::keyClick(editor, Qt::Key_Escape);
    EXPECT_EQ(w.lblIncome->text(), german ? "Income: 3.000,50" : "Income: 3,000.50");
    EXPECT_EQ(w.lblExpense->text(), german ? "Expense: 1.239,57" : "Expense: 1,239.57");
    EXPECT_EQ(w.lblDifference->text(), german ? "Difference: 1.760,93" : "Difference: 1,760.93");
    EXPECT_TRUE(w.mChanged);
    // The save reads the amounts as shown.
    w.NameField->setText(german ? "Haus" : "Home");
    w.RecordButtonsContainer1->RecordButton()->click();
    const qint64 id =
        value("SELECT ID FROM Budgets WHERE Name = ?", {w.NameField->text()}).toLongLong();
    EXPECT_EQ(
        value("SELECT Amount FROM BudgetItems WHERE BudgetID = ? AND CategoryID = ?", {id, food})
            .toDouble(),
        1234.57);
    EXPECT_EQ(w.ButtonResult, 0);
  }
}

TEST_F(BudgetWindowTest, aDoubleClickOnAnAmountAndTypingReplacesTheWholeAmount) {
  const qint64 id = storedBudget(QStringLiteral("Home"), false);
  BudgetWindow w(id, -1);
  w.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
  EXPECT_EQ(cell(w, food, 1), QStringLiteral("100.00"));
  const QModelIndex i = rowOf(w, food).siblingAtColumn(1);
  const QRect r = w.BudgetList->visualRect(i);
  // Through the window, as the system delivers a double click: the second click reaches the
  // editor the first one opened.
  const QPoint at = w.BudgetList->viewport()->mapTo(&w, r.center() + QPoint(20, 0));
  QTest::mouseDClick(w.windowHandle(), Qt::LeftButton, {}, at);
  auto* editor = qobject_cast<QLineEdit*>(w.BudgetList->OpenEditor());
  ASSERT_TRUE(editor);
  EXPECT_EQ(editor->selectedText(), QStringLiteral("100.00"));
  QTest::keyClicks(editor, QStringLiteral("4000"));
  QTest::keyClick(editor, Qt::Key_Return);
  EXPECT_EQ(cell(w, food, 1), QStringLiteral("4,000.00"));
}

TEST(BudgetGridKeysTest, whichKeysOnASelectedRowStartItsAmountEdit) {
  using Budgets::RowKey;
  const struct {
    int key;
    const char* text;
    Qt::KeyboardModifiers modifiers;
    const char* point;
    RowKey expected;
  } cases[] = {
      {Qt::Key_F2, "", {}, ".", RowKey::OpenEdit},
      {Qt::Key_Return, "\r", {}, ".", RowKey::OpenEdit},
      {Qt::Key_Enter, "\r", Qt::KeypadModifier, ".", RowKey::OpenEdit},
      {Qt::Key_7, "7", {}, ".", RowKey::OpenAndType},
      {Qt::Key_7, "7", Qt::KeypadModifier, ",", RowKey::OpenAndType},
      {Qt::Key_Comma, ",", {}, ",", RowKey::OpenAndType},
      {Qt::Key_Period, ".", {}, ",", RowKey::ListOwn},  // not this locale's point
      {Qt::Key_Minus, "-", {}, ".", RowKey::ListOwn},   // an amount has no sign
      {Qt::Key_A, "a", {}, ".", RowKey::ListOwn},
      {Qt::Key_Down, "", {}, ".", RowKey::ListOwn},
      {Qt::Key_Tab, "\t", {}, ".", RowKey::ListOwn},
      {Qt::Key_1, "1", Qt::ControlModifier, ".", RowKey::ListOwn},
      {Qt::Key_Return, "\r", Qt::AltModifier, ".", RowKey::ListOwn},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(Budgets::RowKeyOf(c.key, QString::fromLatin1(c.text), c.modifiers,
                                QString::fromLatin1(c.point)),
              c.expected);
  }
}

TEST_F(BudgetWindowTest, keysOnASelectedRowStartItsAmountEditAndTabOrReturnStoresIt) {
  const qint64 id = storedBudget(QStringLiteral("Home"), false);
  const struct {
    QLocale locale;
    Qt::Key start;
    Qt::KeyboardModifiers modifiers;
    QString typed;  // after the key that started the edit
    Qt::Key end;
    QString shown;
  } cases[] = {
      {QLocale(QLocale::English, QLocale::UnitedStates), Qt::Key_F2, {}, "250", Qt::Key_Tab,
       "250.00"},
      {QLocale(QLocale::English, QLocale::UnitedStates), Qt::Key_Return, {}, "80.5",
       Qt::Key_Return, "80.50"},
      {QLocale(QLocale::English, QLocale::UnitedStates), Qt::Key_Enter, Qt::KeypadModifier, "9",
       Qt::Key_Tab, "9.00"},
      // A digit opens the edit and is its first figure.
      {QLocale(QLocale::English, QLocale::UnitedStates), Qt::Key_4, {}, "20", Qt::Key_Return,
       "420.00"},
      {QLocale(QLocale::French, QLocale::France), Qt::Key_7, {}, ",5", Qt::Key_Tab, "7,50"},
      {QLocale(QLocale::French, QLocale::France), Qt::Key_F2, {}, "1234,5", Qt::Key_Return,
       QStringLiteral("1\u202f234,50")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.locale.name().toStdString() + " " + std::to_string(c.start));
    QLocale::setDefault(c.locale);
    BudgetWindow w(id, -1);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    const qint64 result = w.ButtonResult;
    // The row as the arrows leave it: selected, the name column current, nothing edited.
    w.BudgetList->setFocus(Qt::TabFocusReason);
    w.BudgetList->setCurrentIndex(rowOf(w, food));
    ASSERT_FALSE(w.BudgetList->OpenEditor());
    QTest::keyClick(w.BudgetList, c.start, c.modifiers);
    auto* editor = qobject_cast<QLineEdit*>(w.BudgetList->OpenEditor());
    ASSERT_TRUE(editor);
    EXPECT_EQ(editing(w), rowOf(w, food).siblingAtColumn(1));
    EXPECT_TRUE(editor->hasFocus());
    QTest::keyClicks(editor, c.typed);
    QTest::keyClick(editor, c.end);
    EXPECT_EQ(cell(w, food, 1).replace(QChar(0xA0), QChar(0x202F)), c.shown);
    EXPECT_TRUE(w.mChanged);
    // Neither the key that started the edit nor the one that ended it pressed Save.
    EXPECT_EQ(w.ButtonResult, result);
    EXPECT_TRUE(w.isVisible());
    w.mChanged = false;
    w.RecordButtonsContainer1->CancelButton()->click();
  }
}

TEST_F(BudgetWindowTest, anUnbudgetedAmountTheMoneyTypeCannotHoldOrANegativeOneIsRefused) {
  const QString tooLarge = QStringLiteral(
      "The amount “%1” is too large. An amount can be at most 922,337,203,685,477.");
  const struct {
    const char* typed;
    QString message;
  } cases[] = {{"1e15", tooLarge.arg("1e15")},
               {"1e20", tooLarge.arg("1e20")},
               {"1e308", tooLarge.arg("1e308")},
               {"1000000000000000", tooLarge.arg("1000000000000000")},
               {"-5", QStringLiteral("A budget amount cannot be negative.")},
               // Letters never get into an amount field; a malformed number still can.
               {"1..2", QStringLiteral("The amount must be a number.")}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    BudgetWindow w(-1, -1);
    w.show();
    w.NameField->setText(QStringLiteral("Home"));
    w.UnbudgetedExpensesField->setFocus(Qt::OtherFocusReason);
    w.UnbudgetedExpensesField->selectAll();
    QTest::keyClicks(w.UnbudgetedExpensesField, QString::fromLatin1(c.typed));
    w.NameField->setFocus(Qt::OtherFocusReason);  // leaving the field keeps what was typed
    const qsizetype before = prompts->messages().size();
    w.RecordButtonsContainer1->RecordButton()->click();
    ASSERT_EQ(prompts->messages().size(), before + 1);
    EXPECT_EQ(prompts->messages().last().text, c.message);
    EXPECT_EQ(w.UnbudgetedExpensesField->text(), QString::fromLatin1(c.typed));
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(count("SELECT COUNT(*) FROM Budgets"), 0);
  }
}

TEST_F(BudgetWindowTest, totalsBeyondTheMoneyTypeSaySoAndOnlyASmallerAmountIsTaken) {
  // A file holding two expense rows of 600,000,000,000,000: each one fits, their sum does not.
  const qint64 id = insert("INSERT INTO Budgets (Name, Period) VALUES ('Big', 0)");
  for (const qint64 category : {food, rent})
    insert("INSERT INTO BudgetItems (BudgetID, CategoryID, Amount) VALUES (?, ?, ?)",
           {id, category, 600000000000000.0});
  BudgetWindow w(id, -1);
  w.show();
  EXPECT_EQ(w.lblExpense->text(), QStringLiteral("Expense: > 922,337,203,685,477"));
  EXPECT_EQ(w.lblDifference->text(), QStringLiteral("Difference: < -922,337,203,685,477"));
  EXPECT_EQ(w.lblIncome->text(), QStringLiteral("Income: 0.00"));
  // Raising a third expense is refused with the form's message; the cell keeps its amount.
  const qsizetype before = prompts->messages().size();
  type(w, checking, 1, QStringLiteral("5"));
  ASSERT_EQ(prompts->messages().size(), before + 1);
  EXPECT_EQ(prompts->messages().last().text,
            QStringLiteral("The amount “5” is too large. An amount can be at most "
                           "922,337,203,685,477."));
  EXPECT_EQ(cell(w, checking, 1), QStringLiteral("0.00"));
  // Lowering one of them is taken, and the totals are figures again.
  QTest::keyClick(w.BudgetList->OpenEditor(), Qt::Key_Escape);
  type(w, rent, 1, QStringLiteral("100"));
  EXPECT_EQ(cell(w, rent, 1), QStringLiteral("100.00"));
  EXPECT_EQ(w.lblExpense->text(), QStringLiteral("Expense: 600,000,000,000,100.00"));
  EXPECT_EQ(prompts->messages().size(), before + 1);
}

TEST_F(BudgetWindowTest, twelveMonthsTabAcrossRowsAndCopyJanuaryToEveryMonth) {
  const qint64 id = storedBudget(QStringLiteral("Home"), true);
  BudgetWindow w(id, -1);
  w.show();
  EXPECT_EQ(w.windowTitle(), QStringLiteral("Edit Budget"));
  EXPECT_EQ(w.Grid->columnCount(), 13);
  EXPECT_EQ(w.Grid->headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), "Jan");
  EXPECT_EQ(w.Grid->headerData(12, Qt::Horizontal, Qt::DisplayRole).toString(), "Dec");
  EXPECT_EQ(cell(w, food, 3), "300.00");
  EXPECT_NE(w.Grid->RowAt(rowOf(w, food))->itemId, -1);
  EXPECT_EQ(w.Grid->RowAt(rowOf(w, rent))->itemId, -1);
  // The totals add January; the other months only decide whether a row counts.
  EXPECT_EQ(w.lblExpense->text(), "Expense: 350.00");

  type(w, salary, 12, "1", Qt::Key_Tab);
  EXPECT_EQ(w.Grid->RowAt(editing(w))->categoryId, food);
  EXPECT_EQ(editing(w).column(), 1);
  QTest::keyClick(w.BudgetList->OpenEditor(), Qt::Key_Backtab);
  EXPECT_EQ(w.Grid->RowAt(editing(w))->categoryId, salary);
  EXPECT_EQ(editing(w).column(), 12);
  QTest::keyClick(w.BudgetList->OpenEditor(), Qt::Key_Escape);

  w.mChanged = false;
  const QModelIndex jan = rowOf(w, food).siblingAtColumn(1);
  const QRect r = w.BudgetList->visualRect(jan);
  prompts->answerNo();
  QTest::mouseClick(w.BudgetList->viewport(), Qt::LeftButton, {},
                    QPoint(r.left() + 4, r.center().y()));
  EXPECT_EQ(cell(w, food, 12), "0.00");
  prompts->answerYes();
  QTest::mouseClick(w.BudgetList->viewport(), Qt::LeftButton, {},
                    QPoint(r.left() + 4, r.center().y()));
  EXPECT_EQ(prompts->messages().last().text, Strings::kAreYouSureYouWantToCopy());
  EXPECT_EQ(cell(w, food, 12), "100.00");
  EXPECT_EQ(cell(w, food, 2), "100.00");
  EXPECT_TRUE(w.mChanged);  // and Cancel would ask
  EXPECT_EQ(w.lblExpense->text(), "Expense: 350.00");

  // Unticking the box goes back to one amount with the stored figures.
  w.chkSeparate->setChecked(false);
  EXPECT_EQ(w.Grid->columnCount(), 2);
  EXPECT_EQ(w.Grid->headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), "Monthly Amount");
  // A press on a folder does nothing: no selection, no edit.
  const QRect folder = w.BudgetList->visualRect(w.Grid->index(0, 0));
  QTest::mouseClick(w.BudgetList->viewport(), Qt::LeftButton, {}, folder.center());
  EXPECT_FALSE(w.BudgetList->OpenEditor());
  EXPECT_TRUE(w.BudgetList->isExpanded(w.Grid->index(0, 0)));
}

TEST(BudgetGridColumnsTest, figuresKeepTheirWidthAndNamesGiveWayDownToTheirFloor) {
  // Names wanting 820, their floor 160, figures needing 84, the copy arrow 16; a window of 919
  // has a list 860 wide inside, a maximized one on a screen of 1600 about 1540.
  struct Case {
    int viewport, nameWant, columns, arrow;
    GridColumnWidths expected;
  };
  const Case cases[] = {
      // One amount: the names give way to the figure; a wide list gives the figure the rest.
      {860, 820, 1, 0, {776, 84, false}},
      {1540, 820, 1, 0, {820, 720, false}},
      // Twelve months at 919 cannot fit whole: the names keep their floor and the months scroll.
      {860, 820, 12, 16, {160, 84, true}},
      // Wide enough for every month (12 × 84 + 16 = 1024): the names take what is left.
      {1540, 820, 12, 16, {516, 84, false}},
      // Short names fitting with every month: the months share what the names leave.
      {1540, 200, 12, 16, {200, 110, false}},
      // Names below the floor keep their own width; a list too narrow for one figure scrolls.
      {1100, 120, 12, 16, {120, 84, true}},
      {200, 820, 1, 0, {160, 84, true}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FitGridColumns(c.viewport, c.nameWant, 160, 84, c.columns, c.arrow), c.expected)
        << c.viewport << " " << c.nameWant << " " << c.columns;
}

TEST_F(BudgetWindowTest, theSeparateMonthsBoxCarriesTheTypedAmountsOverBothWays) {
  BudgetWindow w(-1, -1);
  w.show();
  type(w, salary, 1, "4000");
  QTest::keyClick(w.BudgetList->OpenEditor(), Qt::Key_Escape);
  type(w, food, 1, "250");
  QTest::keyClick(w.BudgetList->OpenEditor(), Qt::Key_Escape);
  ASSERT_EQ(w.lblExpense->text(), "Expense: 250.00");

  // Each month takes the one amount; the totals stay.
  w.chkSeparate->setChecked(true);
  ASSERT_EQ(w.Grid->columnCount(), 13);
  for (const int month : {1, 2, 12}) {
    EXPECT_EQ(cell(w, salary, month), "4,000.00") << month;
    EXPECT_EQ(cell(w, food, month), "250.00") << month;
  }
  EXPECT_EQ(w.lblIncome->text(), "Income: 4,000.00");
  EXPECT_EQ(w.lblExpense->text(), "Expense: 250.00");

  // Back to one amount: January's.
  type(w, food, 1, "275");
  QTest::keyClick(w.BudgetList->OpenEditor(), Qt::Key_Escape);
  type(w, food, 3, "300");
  QTest::keyClick(w.BudgetList->OpenEditor(), Qt::Key_Escape);
  w.chkSeparate->setChecked(false);
  ASSERT_EQ(w.Grid->columnCount(), 2);
  EXPECT_EQ(cell(w, salary, 1), "4,000.00");
  EXPECT_EQ(cell(w, food, 1), "275.00");
  EXPECT_EQ(w.lblExpense->text(), "Expense: 275.00");
}

TEST_F(BudgetWindowTest, longNamesGiveWayAndEveryFigureAndItsHeadingReadsWhole) {
  const qint64 parent = account(QStringLiteral("Savings 5678 (Pat Doe) - xxxx5678"), 0);
  account(QStringLiteral("Emergency Fund 3456 (Pat Doe) - xxxx3456, kept for the roof and the car"),
          0, {}, parent);
  const qint64 id = storedBudget(QStringLiteral("Home"), true);
  insert("INSERT INTO BudgetItems (BudgetID, CategoryID, Amount, Amount12) VALUES (?, ?, ?, ?)",
         {id, rent, 1234567.89, 7654321.5});
  BudgetWindow w(id, -1);
  w.show();
  QHeaderView* header = w.BudgetList->header();
  const QFontMetrics names(w.BudgetList->font());
  // Every figure fits inside its cell's text margins (January's also beside its arrow).
  const int margins =
      2 * (w.BudgetList->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr,
                                              w.BudgetList) + 1);
  const auto figuresWhole = [&] {
    const int arrow = w.Grid->SeparateMonths() ? 16 : 0;
    for (int c = 1; c < w.Grid->columnCount(); ++c) {
      for (const QModelIndex& row : w.Grid->AmountRows()) {
        const QModelIndex i = row.siblingAtColumn(c);
        const QFontMetrics figure(i.data(Qt::FontRole).value<QFont>());
        EXPECT_GE(header->sectionSize(c),
                  figure.horizontalAdvance(i.data().toString()) + margins + (c == 1 ? arrow : 0))
            << c << " " << i.data().toString().toStdString();
      }
      EXPECT_GE(header->sectionSize(c), header->sectionSizeHint(c)) << c;
    }
    EXPECT_GE(header->sectionSize(0), header->sectionSizeHint(0));
  };
  const auto allColumns = [&] { return header->length(); };
  int longest = 0;
  for (const QModelIndex& row : w.Grid->AmountRows())
    longest = std::max(longest, names.horizontalAdvance(row.data().toString()));
  for (const bool separate : {true, false}) {
    SCOPED_TRACE(separate ? "twelve months" : "one amount");
    w.chkSeparate->setChecked(separate);
    // The window's design width: one amount fits beside the names, which give way to it; twelve
    // months cannot, so the list scrolls sideways with the names at their floor.
    w.resize(919, 810);
    QCoreApplication::processEvents();
    figuresWhole();
    EXPECT_LT(header->sectionSize(0), longest);
    if (separate) {
      EXPECT_GT(w.BudgetList->horizontalScrollBar()->maximum(), 0);
    } else {
      EXPECT_EQ(w.Grid->headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(),
                "Monthly Amount");
      EXPECT_EQ(allColumns(), w.BudgetList->viewport()->width());
      EXPECT_EQ(w.BudgetList->horizontalScrollBar()->maximum(), 0);
    }
    // Wide enough for every month: nothing scrolls.
    w.resize(2400, 810);
    QCoreApplication::processEvents();
    figuresWhole();
    EXPECT_LE(allColumns(), w.BudgetList->viewport()->width());
    EXPECT_EQ(w.BudgetList->horizontalScrollBar()->maximum(), 0);
  }
}

TEST_F(BudgetWindowTest, storedPeriodsAndACopyLoadAsTheyWereAndSaveKeepsThem) {
  const qint64 annual = storedBudget(QStringLiteral("Annual"), true, 3);
  {
    BudgetWindow w(annual, -1);
    w.show();
    EXPECT_EQ(w.pmPeriod->currentText(), QStringLiteral("Annually"));
    EXPECT_FALSE(w.chkSeparate->isVisibleTo(&w));
    EXPECT_FALSE(w.chkSeparate->isChecked());
    EXPECT_EQ(w.Grid->columnCount(), 2);
    EXPECT_EQ(w.Grid->headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), "Amount");
    EXPECT_EQ(w.UnbudgetedExpensesField->text(), "250.00");
    w.RecordButtonsContainer1->RecordButton()->click();
    EXPECT_EQ(w.ButtonResult, 0);
  }
  EXPECT_EQ(value("SELECT Period FROM Budgets WHERE ID = ?", {annual}).toInt(), 3);
  EXPECT_EQ(value("SELECT SeparateMonths FROM Budgets WHERE ID = ?", {annual}).toInt(), 0);
  // The monthly amounts that one amount per period does not show are kept.
  EXPECT_EQ(value("SELECT Amount3 FROM BudgetItems WHERE CategoryID = ?", {food}).toDouble(), 300);

  BudgetWindow copy(-1, annual);
  copy.show();
  EXPECT_EQ(copy.windowTitle(), QStringLiteral("Add Budget"));
  EXPECT_TRUE(copy.NameField->text().isEmpty());
  EXPECT_EQ(cell(copy, food, 1), "100.00");
  EXPECT_EQ(copy.Grid->RowAt(rowOf(copy, food))->itemId, -1);
  copy.pmPeriod->setCurrentIndex(1);
  EXPECT_EQ(copy.pmPeriod->currentText(), QStringLiteral("Weekly"));
  copy.NameField->setText(QStringLiteral("Copy"));
  copy.RecordButtonsContainer1->RecordButton()->click();
  const qint64 id = value("SELECT ID FROM Budgets WHERE Name = 'Copy'").toLongLong();
  EXPECT_EQ(value("SELECT Period FROM Budgets WHERE ID = ?", {id}).toInt(), 1);
  EXPECT_EQ(count("SELECT COUNT(*) FROM BudgetItems WHERE BudgetID = ?", {id}), 2);
  EXPECT_EQ(count("SELECT COUNT(*) FROM BudgetItems WHERE BudgetID = ?", {annual}), 2);
}

TEST_F(BudgetWindowTest, theSaveRefusesWhatItMustAndCancelAsksAfterAChange) {
  storedBudget(QStringLiteral("Home"), false);
  BudgetWindow w(-1, -1);
  w.show();
  w.NameField->setText(QStringLiteral("   "));
  w.RecordButtonsContainer1->RecordButton()->click();
  EXPECT_EQ(prompts->messages().last().text, QStringLiteral("Name cannot be blank"));
  w.NameField->setText(QStringLiteral(" home "));
  w.RecordButtonsContainer1->RecordButton()->click();
  EXPECT_EQ(prompts->messages().last().text, Strings::kItemAlreadyExists());
  w.NameField->setText(QStringLiteral("Holiday"));
  w.RolloverStartCheck->setChecked(true);
  EXPECT_TRUE(w.RolloverStartDateField->isEnabled());
  w.RolloverStartDateField->setDateValue(QDateTime(QDate(2025, 3, 1), QTime(0, 0)));
  w.RecordButtonsContainer1->RecordButton()->click();
  EXPECT_EQ(prompts->messages().last().text, Strings::kRolloverStartDateMustBeAtLeast1Month());
  EXPECT_EQ(count("SELECT COUNT(*) FROM Budgets"), 1);

  // Cancel asks; No keeps everything.
  prompts->answerNo();
  w.RecordButtonsContainer1->CancelButton()->click();
  EXPECT_TRUE(w.isVisible());
  EXPECT_EQ(prompts->messages().last().text, Strings::kAreYouSureYouWantToCancel());
  EXPECT_EQ(w.NameField->text(), QStringLiteral("Holiday"));

  // Leaving the unbudgeted field shows the plain figure; the save stores it.
  QApplication::setActiveWindow(&w);
  w.UnbudgetedExpensesField->setFocus();
  w.UnbudgetedExpensesField->setText(QStringLiteral("1500.5"));
  w.NameField->setFocus();
  ASSERT_TRUE(w.NameField->hasFocus());
  EXPECT_EQ(w.UnbudgetedExpensesField->text(), QStringLiteral("1500.50"));
  EXPECT_EQ(w.lblExpense->text(), "Expense: 1,500.50");
  w.RolloverStartDateField->setDateValue(QDateTime(QDate(2025, 2, 28), QTime(0, 0)));
  app().MainWindowPointer = nullptr;
  MainWindowBase main;
  app().MainWindowPointer = &main;
  w.RecordButtonsContainer1->RecordButton()->click();
  EXPECT_FALSE(w.isVisible());
  const qint64 id = value("SELECT ID FROM Budgets WHERE Name = 'Holiday'").toLongLong();
  EXPECT_EQ(main.CurrentBudgetId, id);
  EXPECT_EQ(value("SELECT UnbudgetedExpenses FROM Budgets WHERE ID = ?", {id}).toDouble(), 1500.5);
  EXPECT_EQ(value("SELECT RolloverStartDate FROM Budgets WHERE ID = ?", {id}).toString(),
            "2025-02-28");
  EXPECT_EQ(count("SELECT COUNT(*) FROM BudgetItems WHERE BudgetID = ?", {id}), 0);
  app().MainWindowPointer = nullptr;

  // An untouched window closes without a question.
  const int asked = int(prompts->messages().size());
  BudgetWindow untouched(id, -1);
  untouched.show();
  untouched.RecordButtonsContainer1->CancelButton()->click();
  EXPECT_FALSE(untouched.isVisible());
  EXPECT_EQ(prompts->messages().size(), asked);
  EXPECT_EQ(untouched.ButtonResult, 1);
}

TEST_F(BudgetWindowTest, addedCategoriesLandOnTopAndTheAccountsChooserHandsBackTheUnchecked) {
  BudgetWindow w(-1, -1);
  int editors = 0;
  UI::ScopedModalHandler handler([&](QWidget* window) {
    if (auto* c = qobject_cast<Entities::CategoryWindow*>(window)) {
      ++editors;
      c->NameField->setText(editors == 1 ? QStringLiteral("Books") : QStringLiteral("Bonus"));
      if (editors == 2) c->IncomeRadio->setChecked(true);
      c->RecordButtonsContainer1->RecordButton()->click();
    } else if (auto* chooser = qobject_cast<winChooseBudgetAccounts*>(window)) {
      EXPECT_EQ(chooser->AccountList->RowCount(), 2);
      EXPECT_EQ(chooser->AccountList->Cell(0, 1), QStringLiteral("Checking 1234"));
      for (int r = 0; r < chooser->AccountList->RowCount(); ++r)
        chooser->AccountList->CellCheck(r, 0, false);
      chooser->ButtonsContainer->RecordButton()->click();
    }
  });
  w.show();
  w.AddCategoryButton->click();
  EXPECT_TRUE(w.mChanged);
  w.AddCategoryButton->click();
  EXPECT_EQ(editors, 2);
  EXPECT_EQ(w.Grid->index(0, 0).data().toString(), QStringLiteral("Bonus"));
  EXPECT_EQ(w.Grid->index(1, 0).data().toString(), QStringLiteral("Books"));
  EXPECT_EQ(w.BudgetList->currentIndex().row(), 0);
  EXPECT_TRUE(w.mChanged);
  type(w, app().LastAddedCategoryID, 1, "40");
  EXPECT_EQ(w.lblIncome->text(), "Income: 40.00");

  w.mChanged = false;
  w.btnChooseAccounts->click();
  EXPECT_TRUE(w.mChanged);  // a new choice is not dropped without a question
  EXPECT_EQ(w.mExcludeAccounts, (QStringList{QString::number(checking), QString::number(savings)}));
  w.NameField->setText(QStringLiteral("Home"));
  w.RecordButtonsContainer1->RecordButton()->click();
  EXPECT_EQ(value("SELECT ExcludeAccounts FROM Budgets").toString(),
            QString::number(checking) + "," + QString::number(savings));
  EXPECT_EQ(count("SELECT COUNT(*) FROM BudgetItems"), 1);
  EXPECT_EQ(count("SELECT COUNT(*) FROM Accounts WHERE Name = 'Books'"), 1);
}

TEST_F(BudgetWindowTest, theToolsCommandListsAddsEditsAndDeletesBudgets) {
  storedBudget(QStringLiteral("Zoo"), false);
  const qint64 beta = storedBudget(QStringLiteral("beta"), false);
  MainWindowBase main;
  main.CurrentPage = 3;
  main.CurrentBudgetId = beta;
  app().MainWindowPointer = &main;
  app().MainWindows.append(&main);
  host.mainWindows << &main;
  QStringList seen;
  UI::ScopedModalHandler handler([&](QWidget* window) {
    seen << window->metaObject()->className();
    if (auto* list = qobject_cast<BudgetsWindow*>(window)) {
      EXPECT_EQ(list->BudgetList->Cell(0, 0), QStringLiteral("beta"));
      list->ButtonsContainer->RecordButton()->click();  // Add
      EXPECT_EQ(list->BudgetList->RowCount(), 3);
      EXPECT_EQ(list->BudgetList->Cell(list->BudgetList->ListIndex(), 0), "Car");
      list->BudgetList->ListIndex(0);
      list->ButtonsContainer->AddMoreButton()->click();  // Edit beta
      list->BudgetList->ListIndex(0);
      prompts->answerYes();
      list->ButtonsContainer->CancelButton()->click();  // Delete beta
      EXPECT_EQ(list->BudgetList->RowCount(), 2);
      EXPECT_EQ(list->BudgetList->ListIndex(), 0);
    } else if (auto* editor = qobject_cast<BudgetWindow*>(window)) {
      if (editor->mItemId == -1) {
        editor->NameField->setText(QStringLiteral("Car"));
        type(*editor, food, 1, "75");
        editor->RecordButtonsContainer1->RecordButton()->click();
      } else {
        EXPECT_EQ(editor->NameField->text(), QStringLiteral("beta"));
        editor->RecordButtonsContainer1->CancelButton()->click();
      }
    }
  });
  app()._ToolsBudgets_Action();
  EXPECT_EQ(seen.first(), QStringLiteral("BudgetsWindow"));
  EXPECT_EQ(seen.count("BudgetWindow"), 2);
  const qint64 car = value("SELECT ID FROM Budgets WHERE Name = 'Car'").toLongLong();
  EXPECT_EQ(value("SELECT Amount FROM BudgetItems WHERE BudgetID = ?", {car}).toDouble(), 75);
  EXPECT_EQ(count("SELECT COUNT(*) FROM Budgets WHERE ID = ?", {beta}), 0);
  EXPECT_EQ(count("SELECT COUNT(*) FROM BudgetItems WHERE BudgetID = ?", {beta}), 0);
  // The new budget became the main window's; the delete then took it from nobody.
  EXPECT_EQ(main.CurrentBudgetId, car);
  app().MainWindows.clear();
  host.mainWindows.clear();
}

TEST_F(BudgetWindowTest, theWindowRemembersItsFrameAndWhetherItWasMaximized) {
  // Within the 800-wide test screen, at the editor's least width or more.
  Preferences::BudgetWindowLeft = 5;
  Preferences::BudgetWindowTop = 50;
  Preferences::BudgetWindowWidth = 790;
  Preferences::BudgetWindowHeight = 600;
  Preferences::BudgetWindowMaximized = false;
  {
    BudgetWindow w(-1, -1);
    w.show();
    EXPECT_EQ(w.geometry(), QRect(5, 50, 790, 600));
    w.setGeometry(6, 70, 792, 650);
    w.RecordButtonsContainer1->CancelButton()->click();
  }
  EXPECT_EQ(Preferences::BudgetWindowLeft, 6);
  EXPECT_EQ(Preferences::BudgetWindowWidth, 792);
  EXPECT_FALSE(Preferences::BudgetWindowMaximized);
  int normalWidth = 0;
  {
    BudgetWindow w(-1, -1);
    w.show();
    w.resize(w.width() - 20, w.height() - 20);  // sized by the user, then maximized
    normalWidth = w.width();
    w.mState.Event_Maximize();
    w.close();
  }
  EXPECT_TRUE(Preferences::BudgetWindowMaximized);
  // Closed maximized: the frame it would be restored to, not the maximized one.
  EXPECT_EQ(Preferences::BudgetWindowWidth, normalWidth);
  // Closed at the size it opened at, it stores no frame: the user's stays.
  Preferences::BudgetWindowMaximized = false;
  {
    BudgetWindow w(-1, -1);
    w.show();
    w.move(w.x() + 5, w.y());
    w.close();
  }
  EXPECT_EQ(Preferences::BudgetWindowWidth, normalWidth);
  // A frame that reaches past the screen is not used.
  Preferences::BudgetWindowMaximized = false;
  Preferences::BudgetWindowLeft = -5000;
  BudgetWindow w(-1, -1);
  w.show();
  EXPECT_EQ(w.size(), QSize(919, 810));
}

// The least by hand: the top row ends at 531 + the box + 20; over the list the caption, two
// 161-wide buttons and their gaps; under it the date's right end 291, the caption and the
// 110-wide field a gap each apart; the totals 40 in from each side; the foot's help (to 54) and
// bar. The height is the design's 810 less its 407 of list plus the list's least: frame,
// headings, the sideways bar and four rows. Where the screen's room is smaller, it wins.
TEST(BudgetEditorRoomTest, theLeastHoldsEveryRowWholeAndFourListRowsWithinTheScreensRoom) {
  using namespace Budgets::EditorRoom;
  const Measures common{.separate = 230, .amountsCaption = 105, .unbudgetedCaption = 140,
                        .totals = 250, .footButtons = 350, .listFrame = 2, .listHeader = 30,
                        .listRow = 24, .sidewaysBar = 15};
  const auto with = [&](auto change) {
    Measures m = common;
    change(m);
    return m;
  };
  const struct {
    const char* name;
    Measures m;
    QSize room;
    QSize least;
  } cases[] = {
      // 531 + 239 (the design's box, its caption narrower) + 20; 403 + 2 + 30 + 15 + 4 × 24.
      {"design box", common, {1366, 743}, {790, 546}},
      // A caption wider than the design's box: 531 + 262 + 20.
      {"wide box caption", with([](Measures& m) { m.separate = 262; }), {1366, 743}, {813, 546}},
      // 291 + 12 + 480 + 12 + 110 + 20.
      {"long unbudgeted caption", with([](Measures& m) { m.unbudgetedCaption = 480; }),
       {1366, 743}, {925, 546}},
      // 20 + 420 + 12 + 161 + 12 + 161 + 20.
      {"long amounts caption", with([](Measures& m) { m.amountsCaption = 420; }), {1366, 743},
       {806, 546}},
      // 80 + 900.
      {"wide totals", with([](Measures& m) { m.totals = 900; }), {1366, 743}, {980, 546}},
      // Larger rows: 403 + 2 + 38 + 15 + 4 × 36.
      {"larger text", with([](Measures& m) { m.listHeader = 38, m.listRow = 36; }), {1366, 743},
       {790, 602}},
      // An 820x600 screen less openbox's frame (1, 20, 1, 5): 818x575 of room.
      {"wide box on 820x600", with([](Measures& m) { m.separate = 300; }), {818, 575},
       {818, 546}},
      {"tall rows on 820x600", with([](Measures& m) { m.listRow = 80; }), {818, 575},
       {790, 575}},
      // No screen known: the least as measured.
      {"no screen", common, {}, {790, 546}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Least(c.m, c.room), c.least);
  }
}

// A size kept below the least (the 600x430 a window manager's resize left before there was
// one) opens at the least, centred over the owner as it stands, or where it was left without
// one; a larger one keeps its size within the owner. Least 790x522, openbox's frame (1, 20, 1, 5)
// on a 1024x768 screen.
TEST(BudgetEditorRoomTest, aStoredSizeBelowTheLeastOpensAtTheLeast) {
  const QMargins openbox(1, 20, 1, 5);
  const QSize least(790, 522), most(32000, 32000);
  const QRect area(0, 0, 1024, 768);
  const struct {
    const char* name;
    QRect stored;
    std::optional<QRect> owner;  // its frame
    QSize opens;
  } cases[] = {
      {"600x430 over a 1022x743 owner", {213, 196, 600, 430}, QRect(0, 0, 1024, 768), {790, 522}},
      {"narrower only", {50, 60, 700, 600}, QRect(0, 0, 1024, 768), {790, 600}},
      {"600x430 over an 820x575 owner", {213, 196, 600, 430}, QRect(0, 0, 822, 600), {790, 522}},
      {"850x650 over a 1022x743 owner", {50, 60, 850, 650}, QRect(0, 0, 1024, 768), {850, 650}},
      {"850x650 over an 820x575 owner", {50, 60, 850, 650}, QRect(0, 0, 822, 600), {820, 575}},
      {"600x430 without an owner", {213, 196, 600, 430}, std::nullopt, {790, 522}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QRect inside = UI::StoredFrameOverOwner(c.stored, openbox, area, least, most, c.owner, true);
    EXPECT_EQ(inside.size(), c.opens);
    const QRect frame = inside.marginsAdded(openbox);
    EXPECT_TRUE(area.contains(frame));
    if (c.owner) {
      const QPoint off = (frame.topLeft() + frame.bottomRight()) -
                         (c.owner->topLeft() + c.owner->bottomRight());
      EXPECT_LE(std::abs(off.x()), 1);
      EXPECT_LE(std::abs(off.y()), 1);
    } else {
      EXPECT_EQ(inside.topLeft(), c.stored.topLeft());
    }
  }
}

// The editor at its least in each locale and text size, one amount and twelve months: the box's
// caption whole inside the window, the captions clear of the controls beside them, the totals
// and the foot whole, and four rows whole under the list's headings (above the sideways bar
// the twelve months bring). That least fits an owner of 820x575, whose layout the window keeps.
TEST_F(BudgetWindowTest, atItsLeastEveryRowReadsWholeAndTheListShowsFourRows) {
  const auto restore = qScopeGuard([] { Preferences::TextSize = 0; });
  const qint64 monthly = storedBudget(QStringLiteral("Home"), false);
  const qint64 separate = storedBudget(QStringLiteral("Months"), true);
  const QSize screenRoom = QGuiApplication::primaryScreen()->availableGeometry().size();
  for (const char* locale : {"en_US", "de_DE"})
    for (const int textSize : {0, 1, 2})
      for (const qint64 budget : {monthly, separate}) {
        SCOPED_TRACE(QStringLiteral("%1 text %2 %3")
                         .arg(QLatin1String(locale))
                         .arg(textSize)
                         .arg(budget == monthly ? QStringLiteral("one amount")
                                                : QStringLiteral("twelve months"))
                         .toStdString());
        QLocale::setDefault(QLocale(QLatin1String(locale)));
        Preferences::TextSize = textSize;
        BudgetWindow w(budget, -1);
        w.show();
        const Budgets::EditorRoom::Measures m = w.RoomMeasures();
        const QSize least(Budgets::EditorRoom::LeastWidth(m), Budgets::EditorRoom::LeastHeight(m));
        EXPECT_LE(least.width(), 820);
        EXPECT_LE(least.height(), 575);
        // A resize below it stops at it (the test screen's room holds it).
        ASSERT_GE(screenRoom.width(), least.width() + 8);
        w.resize(600, 430);
        QCoreApplication::processEvents();
        ASSERT_EQ(w.size(), least);
        const QRect box = w.chkSeparate->geometry();
        EXPECT_GE(box.width(), w.chkSeparate->sizeHint().width());
        EXPECT_LE(box.right(), w.width() - 1);
        EXPECT_LE(w.BudgetLabel->x() + m.amountsCaption, w.btnChooseAccounts->x());
        const QRect caption = w.UnbudgetedExpensesLabel->geometry();
        EXPECT_GE(caption.right() + 1 - m.unbudgetedCaption, w.RolloverStartDateField->geometry().right() + 1);
        EXPECT_GE(w.UnbudgetedExpensesField->x(), caption.right() + 1);
        for (const QLabel* total : {w.lblIncome, w.lblExpense, w.lblDifference})
          EXPECT_GE(total->width(), total->fontMetrics().horizontalAdvance(total->text()));
        EXPECT_GT(w.RecordButtonsContainer1->x(), w.HelpButton->geometry().right());
        EXPECT_LE(w.RecordButtonsContainer1->geometry().right(), w.width() - 1);
        // Four rows whole under the headings, the sideways bar counted where it shows.
        QModelIndex row = w.Grid->index(0, 0);
        for (int i = 1; i < Budgets::EditorRoom::kLeastRows; ++i) row = w.BudgetList->indexBelow(row);
        ASSERT_TRUE(row.isValid());
        EXPECT_LE(w.BudgetList->visualRect(row).bottom(), w.BudgetList->viewport()->height() - 1)
            << w.BudgetList->viewport()->height();
        if (budget == separate) {
          EXPECT_TRUE(w.BudgetList->horizontalScrollBar()->isVisible());
        }
        w.hide();
      }
}

// A size a window manager's resize left before the editor had a least (600x430) is lifted to
// the least when it is read, where before it was passed over for the program's size; one above
// the least stays as the user left it.
TEST_F(BudgetWindowTest, aStoredSizeBelowItsLeastComesBackAtTheLeast) {
  // On the 800-wide test screen.
  const auto frameOf = [](int width, int height) {
    Preferences::BudgetWindowMaximized = false;
    Preferences::BudgetWindowLeft = 5;
    Preferences::BudgetWindowTop = 50;
    Preferences::BudgetWindowWidth = width;
    Preferences::BudgetWindowHeight = height;
  };
  frameOf(600, 430);
  {
    BudgetWindow w(-1, -1);
    w.show();
    EXPECT_EQ(w.size(), w.minimumSize());
    EXPECT_GT(w.minimumWidth(), 600);
    EXPECT_GT(w.minimumHeight(), 430);
    EXPECT_EQ(w.geometry().topLeft(), QPoint(5, 50));
  }
  frameOf(790, 700);
  BudgetWindow w(-1, -1);
  w.show();
  EXPECT_EQ(w.geometry(), QRect(5, 50, 790, 700));
}

TEST_F(BudgetWindowTest, theWindowsLookRightLightAndDark) {
  const qint64 monthly = storedBudget(QStringLiteral("Home"), false);
  const qint64 separate = storedBudget(QStringLiteral("Months"), true);
  QString dir = qEnvironmentVariable("CW_SCREENSHOT_DIR");
  for (const bool dark : {false, true}) {
    std::optional<UiTest::ScopedDarkPalette> darkPalette;
    if (dark) darkPalette.emplace();
    const QString suffix = dark ? QStringLiteral("-dark.png") : QStringLiteral("-light.png");
    BudgetWindow one(monthly, -1);
    one.show();
    BudgetWindow twelve(separate, -1);
    twelve.show();
    EXPECT_EQ(twelve.BudgetList->header()->sectionSize(0) > 0, true);
    winChooseBudgetAccounts chooser({QString::number(savings)});
    chooser.show();
    EXPECT_EQ(chooser.size(), QSize(400, 400));
    EXPECT_FALSE(chooser.AccountList->CellCheck(1, 0));
    EXPECT_TRUE(chooser.AccountList->CellCheck(0, 0));
    BudgetsWindow list;
    list.show();
    EXPECT_EQ(list.BudgetList->geometry(), QRect(20, 20, 360, 315));
    EXPECT_EQ(list.ButtonsContainer->AddMoreButton()->text(), QStringLiteral("Edit"));
    EXPECT_EQ(list.ButtonsContainer->CancelButton()->text(), QStringLiteral("Delete"));
    if (!dir.isEmpty()) {
      one.grab().save(dir + "/budget-one" + suffix);
      twelve.grab().save(dir + "/budget-twelve" + suffix);
      chooser.grab().save(dir + "/budget-accounts" + suffix);
      list.grab().save(dir + "/budgets" + suffix);
    }
    one.hide();
    twelve.hide();
    chooser.hide();
  }
}

}  // namespace
