// The type-ahead combo box and its popup in a window: when suggestions show, where, and how
// keys, clicks and focus changes move between the field, the popup and the own menu.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include "ui/controls/AutoCompleteContainer.h"
#include "ui/controls/CustomComboBox.h"

namespace {

class AutoCompleteTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window.resize(400, 400);
    field = new CustomComboBox(&window);
    field->setGeometry(20, 30, 200, 24);
    other = new QPushButton(QStringLiteral("Other"), &window);
    other->setGeometry(20, 300, 100, 24);
    ok = new QPushButton(QStringLiteral("OK"), &window);
    ok->setGeometry(200, 300, 100, 24);
    ok->setDefault(true);
    QObject::connect(ok, &QPushButton::clicked, [this] { ++defaultPressed; });
    for (const char* item : {"Amazon", "ATM", "Bank fee"}) field->AddRow(QString::fromLatin1(item));
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    field->setFocus();
  }
  void TearDown() override { field->hidePopup(); }

  void type(const char* text) { QTest::keyClicks(field, QString::fromLatin1(text)); }
  AutoComplete_Container* popup() const { return field->AutoCompleteContainer(); }
  // The rows of the popup that do not read whole: a row draws its text 20 points in and keeps
  // 2 at its right.
  QStringList cutRows() const {
    QStringList out;
    const QListWidget& list = *popup()->AC_Listbox;
    const QFontMetrics metrics(list.font());
    const int room = list.viewport()->width() - 22;
    for (int i = 0; i < list.count(); ++i)
      if (metrics.elidedText(list.item(i)->text(), Qt::ElideRight, room) != list.item(i)->text())
        out << list.item(i)->text();
    return out;
  }
  QStringList rows() const {
    QStringList result;
    if (!popup()) return result;
    for (int i = 0; i < popup()->AC_Listbox->count(); ++i)
      result << popup()->AC_Listbox->item(i)->text();
    return result;
  }

  QDialog window;
  CustomComboBox* field;
  QPushButton* other;
  QPushButton* ok;
  int defaultPressed = 0;
};

TEST_F(AutoCompleteTest, typingOffersMatchingItemsUnderTheField) {
  EXPECT_EQ(field->Text(), QString());  // adding rows leaves the text alone
  EXPECT_EQ(field->currentIndex(), -1);
  type("a");
  ASSERT_TRUE(field->popupShown());
  EXPECT_EQ(rows(), (QStringList{"Amazon", "ATM"}));
  EXPECT_EQ(popup()->AC_Listbox->currentRow(), 0);
  EXPECT_EQ(popup()->geometry(), QRect(18, 53, 205, 24 * 2 + 6));
  type("m");
  EXPECT_EQ(rows(), QStringList{"Amazon"});
  QTest::keyClick(field, Qt::Key_Backspace);
  QTest::keyClick(field, Qt::Key_Backspace);
  EXPECT_FALSE(field->popupShown());  // an empty text hides the popup
  type("fee");
  EXPECT_FALSE(field->popupShown());  // payees match at the start only
}

TEST_F(AutoCompleteTest, thePopupIsAtMostMaxRowsHigh) {
  field->DeleteAllRows();
  for (int i = 0; i < 12; ++i) field->AddRow(QStringLiteral("Item %1").arg(i));
  type("item");
  EXPECT_EQ(popup()->height(), 24 * 9 + 6);
  EXPECT_EQ(popup()->AC_Listbox->count(), 12);
  field->ACListbox_MaxRows = 3;
  type(" 1");
  EXPECT_EQ(rows(), (QStringList{"Item 1", "Item 10", "Item 11"}));
  EXPECT_EQ(popup()->height(), 24 * 3 + 6);
}

// A suggestion wider than its field widens the popup to read whole, in the system font and the
// small one: from the field's left, moved left at the window's right edge, and only a
// suggestion wider than the whole window ends in "…", the popup then as wide as the window.
TEST_F(AutoCompleteTest, thePopupIsAsWideAsItsWidestSuggestionWithinTheWindow) {
  field->DeleteAllRows();
  const QString longest = QStringLiteral("Healthcare:Prescriptions and refills");
  for (const QString& item : {QStringLiteral("Healthcare"), longest, QStringLiteral("Health club")})
    field->AddRow(item);
  const int wide = QFontMetrics(field->font()).horizontalAdvance(longest);
  ASSERT_GT(wide, 100) << "a suggestion wider than the field";
  for (const bool small : {false, true}) {
    SCOPED_TRACE(small ? "the small system font" : "the system font");
    field->SmallSystemFont = small;
    field->setGeometry(20, 30, 100, 24);
    type("hea");
    ASSERT_TRUE(field->popupShown());
    EXPECT_EQ(rows(), (QStringList{"Healthcare", longest, "Health club"}));
    EXPECT_EQ(cutRows(), QStringList());
    EXPECT_EQ(popup()->x(), 18);
    EXPECT_EQ(popup()->y(), 53);
    // The field near the window's right edge: the popup moves left, its right end at the edge.
    field->setGeometry(290, 30, 100, 24);
    type("l");
    ASSERT_TRUE(field->popupShown());
    EXPECT_EQ(cutRows(), QStringList());
    EXPECT_EQ(popup()->geometry().right(), window.width() - 1);
    EXPECT_LT(popup()->x(), 288);
    field->lineEdit()->clear();
  }
  // Wider than the window: the window's width, and that row alone ends in "…".
  const QString endless = QStringLiteral("Healthcare:") + QString(120, QLatin1Char('x'));
  field->AddRow(endless);
  type("hea");
  ASSERT_TRUE(field->popupShown());
  EXPECT_EQ(popup()->x(), 0);
  EXPECT_EQ(popup()->width(), window.width());
  EXPECT_EQ(cutRows(), QStringList{endless});
}

// The small system font is the field's font made smaller once, however many keys search.
TEST_F(AutoCompleteTest, theSmallFontStaysOneSizeAsTheUserTypes) {
  field->DeleteAllRows();
  field->AddRow(QStringLiteral("Healthcare:Prescriptions"));
  field->SmallSystemFont = true;
  type("h");
  ASSERT_TRUE(field->popupShown());
  const double first = popup()->AC_Listbox->font().pointSizeF();
  EXPECT_LT(first, field->font().pointSizeF());
  type("ealthcare:Pre");
  ASSERT_TRUE(field->popupShown());
  EXPECT_EQ(popup()->AC_Listbox->font().pointSizeF(), first);
  EXPECT_EQ(popup()->rowHeight(), 18);
}

TEST_F(AutoCompleteTest, returnOrEnterTakesTheSuggestionAndPressesNothingElse) {
  const struct {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
  } keys[] = {{Qt::Key_Return, {}}, {Qt::Key_Enter, Qt::KeypadModifier}};
  for (const auto& k : keys) {
    SCOPED_TRACE(k.key);
    field->SetText(QString());
    defaultPressed = 0;
    type("at");
    QTest::keyClick(field, k.key, k.modifiers);
    EXPECT_EQ(field->Text(), QStringLiteral("ATM"));
    EXPECT_FALSE(field->popupShown());
    EXPECT_EQ(defaultPressed, 0);
    EXPECT_TRUE(field->hasFocus());
    EXPECT_EQ(field->lineEdit()->cursorPosition(), 3);
    EXPECT_EQ(field->count(), 3);  // the typed text never becomes a row
    // With the suggestion taken, the next one is the window's.
    QTest::keyClick(field, k.key, k.modifiers);
    EXPECT_EQ(defaultPressed, 1);
  }
  // A name typed whole takes nothing from the popup: the key is the window's at once.
  field->SetText(QString());
  defaultPressed = 0;
  type("ATM");
  ASSERT_TRUE(field->popupShown());
  QTest::keyClick(field, Qt::Key_Return);
  EXPECT_FALSE(field->popupShown());
  EXPECT_EQ(defaultPressed, 1);
}

TEST_F(AutoCompleteTest, tabTakesTheSuggestionAndMovesTheFocusOn) {
  type("am");
  QTest::keyClick(field, Qt::Key_Tab);
  EXPECT_EQ(field->Text(), QStringLiteral("Amazon"));
  EXPECT_FALSE(field->popupShown());
  EXPECT_FALSE(field->hasFocus());
}

TEST_F(AutoCompleteTest, escapeHidesTheSuggestionsAndKeepsTheText) {
  type("am");
  QTest::keyClick(field, Qt::Key_Escape);
  EXPECT_FALSE(field->popupShown());
  EXPECT_EQ(field->Text(), QStringLiteral("am"));
  QTest::keyClick(field, Qt::Key_Return);
  EXPECT_EQ(field->Text(), QStringLiteral("am"));
}

TEST_F(AutoCompleteTest, downArrowMovesIntoTheListOrOpensTheOwnMenu) {
  QTest::keyClick(field, Qt::Key_Down);  // no suggestions: the own menu
  EXPECT_TRUE(field->view()->isVisible());
  QTest::keyClick(field->view(), Qt::Key_A);  // typing closes the menu, then searches
  EXPECT_FALSE(field->view()->isVisible());
  EXPECT_EQ(field->Text(), QStringLiteral("a"));
  ASSERT_TRUE(field->popupShown());
  QTest::keyClick(field, Qt::Key_Down);
  EXPECT_TRUE(popup()->AC_Listbox->hasFocus());
  EXPECT_EQ(popup()->AC_Listbox->currentRow(), 1);
  QTest::qWait(150);  // the list has the focus: the popup stays
  EXPECT_TRUE(field->popupShown());
}

TEST_F(AutoCompleteTest, clickingTheArrowHidesTheSuggestionsAndOpensTheMenuWithoutSearching) {
  type("a");
  ASSERT_TRUE(field->popupShown());
  QTest::mouseClick(field, Qt::LeftButton, {}, QPoint(field->width() - 5, field->height() / 2));
  EXPECT_FALSE(field->popupShown());
  EXPECT_TRUE(field->view()->isVisible());
  field->hidePopup();
  EXPECT_EQ(field->Text(), QStringLiteral("a"));
}

TEST_F(AutoCompleteTest, leavingTheFieldClosesTheSuggestionsSoonAfter) {
  type("a");
  other->setFocus();
  EXPECT_TRUE(field->popupShown());
  QTest::qWait(150);
  EXPECT_FALSE(field->popupShown());
}

TEST_F(AutoCompleteTest, rowsCanBeMenuOnlyOrSearchOnly) {
  field->DeleteAllRows();
  field->AddRowSpecial(QStringLiteral("Hidden payee"), true, false);
  field->AddRowSpecial(QStringLiteral("Heading"), false, true);
  EXPECT_EQ(field->count(), 1);
  EXPECT_EQ(field->itemText(0), QStringLiteral("Heading"));
  type("h");
  EXPECT_EQ(rows(), QStringList{"Hidden payee"});
}

TEST_F(AutoCompleteTest, thePopupListTakesClicksAndKeys) {
  type("a");
  QListWidget* list = popup()->AC_Listbox;
  // a click on a row chooses it
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                    list->visualItemRect(list->item(1)).center());
  EXPECT_EQ(field->Text(), QStringLiteral("ATM"));
  EXPECT_FALSE(field->popupShown());
  EXPECT_TRUE(field->hasFocus());

  // Escape in the list: the field gets the focus back and keeps its text
  field->SetText(QString());
  type("a");
  QTest::keyClick(field, Qt::Key_Down);
  QTest::keyClick(list, Qt::Key_Escape);
  EXPECT_FALSE(field->popupShown());
  EXPECT_TRUE(field->hasFocus());
  EXPECT_EQ(field->Text(), QStringLiteral("a"));

  // Up on the first row returns the focus and keeps the popup
  type("t");
  ASSERT_TRUE(field->popupShown());
  list->setFocus();
  list->setCurrentRow(0);
  QTest::keyClick(list, Qt::Key_Up);
  EXPECT_TRUE(field->hasFocus());
  EXPECT_TRUE(field->popupShown());

  // Return (or keypad Enter) in the list takes the row and nothing more; a one-row list
  // without a selection takes its row.
  list->setFocus();
  list->setCurrentRow(-1);
  QTest::keyClick(list, Qt::Key_Return);
  EXPECT_EQ(field->Text(), QStringLiteral("ATM"));
  EXPECT_TRUE(field->hasFocus());
  EXPECT_EQ(defaultPressed, 0);
  field->SetText(QString());
  type("b");
  QTest::keyClick(field, Qt::Key_Down);
  ASSERT_TRUE(list->hasFocus());
  QTest::keyClick(list, Qt::Key_Enter, Qt::KeypadModifier);
  EXPECT_EQ(field->Text(), QStringLiteral("Bank fee"));
  EXPECT_EQ(defaultPressed, 0);
}

TEST_F(AutoCompleteTest, tabInTheListChoosesAndMovesOnFromTheField) {
  type("am");
  QTest::keyClick(field, Qt::Key_Down);
  QTest::keyClick(popup()->AC_Listbox, Qt::Key_Tab);
  EXPECT_EQ(field->Text(), QStringLiteral("Amazon"));
  EXPECT_FALSE(field->popupShown());
  EXPECT_FALSE(field->hasFocus());
}

TEST_F(AutoCompleteTest, leavingTheFieldSelectsTheRowItsTextNames) {
  field->DeleteAllRows();
  field->AddRow(QStringLiteral("Grocer"));
  field->AddRow(QStringLiteral("Gas Co"));
  QStringList seenByOwner;
  QObject::connect(field, &CustomComboBox::LostFocus,
                   [&] { seenByOwner << QString::number(field->currentIndex()); });
  type("GROCER ");
  other->setFocus();
  EXPECT_EQ(field->currentIndex(), 0);
  EXPECT_EQ(field->Text(), QStringLiteral("Grocer"));
  field->setFocus();
  field->SetText(QStringLiteral(" Nobody "));
  other->setFocus();
  EXPECT_EQ(field->currentIndex(), -1);
  EXPECT_EQ(field->Text(), QStringLiteral("Nobody"));
  EXPECT_EQ(seenByOwner, (QStringList{"0", "-1"}));
}

TEST_F(AutoCompleteTest, openingTheMenuAgreesWithTheTextAndShowsTheSelectedRow) {
  field->SetText(QStringLiteral("bank FEE"));
  QTest::mouseClick(field, Qt::LeftButton, {}, QPoint(field->width() - 5, field->height() / 2));
  EXPECT_EQ(field->currentIndex(), -1);  // not before the timer
  QTest::qWait(150);
  EXPECT_EQ(field->currentIndex(), 2);
  EXPECT_EQ(field->view()->currentIndex().row(), 2);
}

TEST_F(AutoCompleteTest, theOwnerSeesKeysFirstAndCanTakeThem) {
  bool takeDown = true;
  QObject::connect(field, &CustomComboBox::KeyDown, [&](const QString& key, bool* handled) {
    if (key == QString(QChar(31))) *handled = takeDown;
  });
  QTest::keyClick(field, Qt::Key_Down);
  EXPECT_FALSE(field->view()->isVisible());
  takeDown = false;
  QTest::keyClick(field, Qt::Key_Down);
  EXPECT_TRUE(field->view()->isVisible());
}

TEST(CategoryComboBoxTest, matchesAnywhereOnceOpen) {
  QDialog window;
  auto* field = new CategoryComboBox(&window);
  std::pair<qint64, qint64> seenOnOpen;
  QObject::connect(field, &CategoryComboBox::Open, [&] {
    seenOnOpen = {field->SearchStartPosition, field->UseWordSegments};
  });
  field->AddRow(QStringLiteral("Food:Groceries"));
  window.show();
  EXPECT_EQ(seenOnOpen, (std::pair<qint64, qint64>{1, 1}));
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  field->setFocus();
  QTest::keyClicks(field, QStringLiteral("ood"));
  ASSERT_TRUE(field->popupShown());
  EXPECT_EQ(field->AutoCompleteContainer()->AC_Listbox->item(0)->text(),
            QStringLiteral("Food:Groceries"));
}

}  // namespace
