// A text field the keys leave turns back to its start, whichever field it is and however the
// keys leave it, except for its own popups and another program's window.
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <functional>

#include "UiTestSupport.h"
#include "ui/FieldsFromStart.h"
#include "ui/WindowOpening.h"
#include "ui/controls/CustomAmountField.h"
#include "ui/controls/CustomComboBox.h"

namespace {

class FieldsFromStartTest : public UiTest::WindowTest {};

TEST_F(FieldsFromStartTest, theReasonsThatTurnAFieldBackToItsStart) {
  const struct {
    Qt::FocusReason reason;
    bool fromStart;
  } cases[] = {
      {Qt::TabFocusReason, true},           {Qt::BacktabFocusReason, true},
      {Qt::MouseFocusReason, true},         {Qt::ShortcutFocusReason, true},
      {Qt::OtherFocusReason, true},         {Qt::PopupFocusReason, false},
      {Qt::ActiveWindowFocusReason, false}, {Qt::MenuBarFocusReason, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(UI::ShowsFromStartOnLeaving(c.reason), c.fromStart) << int(c.reason);
}

TEST_F(FieldsFromStartTest, aLongTextTypedInEveryKindOfFieldShowsFromItsStartOnceLeft) {
  UI::installWindowTracking();
  const QString text = QStringLiteral("Total Market Index Fund Admiral Shares 1234567890");
  const struct {
    const char* kind;
    std::function<QWidget*(QWidget*)> make;
  } kinds[] = {
      {"line edit", [](QWidget* p) { return new QLineEdit(p); }},
      {"combo box",
       [](QWidget* p) {
         auto* box = new QComboBox(p);
         box->setEditable(true);
         return box;
       }},
      {"chooser", [](QWidget* p) { return new CustomComboBox(p); }},
      {"amount", [](QWidget* p) { return new CustomAmountField(p); }},
  };
  for (const auto& k : kinds) {
    for (const Qt::FocusReason how : {Qt::TabFocusReason, Qt::MouseFocusReason}) {
      SCOPED_TRACE(k.kind);
      QWidget window;
      auto* layout = new QVBoxLayout(&window);
      QWidget* field = k.make(&window);
      field->setFixedWidth(90);
      auto* next = new QLineEdit(&window);
      layout->addWidget(field);
      layout->addWidget(next);
      window.show();
      ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
      field->setFocus(Qt::TabFocusReason);
      QLineEdit* edit = UI::FieldOf(field);
      ASSERT_NE(edit, nullptr);
      const QString typed =
          qobject_cast<CustomAmountField*>(field) ? QStringLiteral("1234567890123456") : text;
      QTest::keyClicks(edit, typed);
      ASSERT_EQ(edit->cursorPosition(), edit->text().size());
      next->setFocus(how);
      EXPECT_TRUE(QTest::qWaitFor([&] { return edit->cursorPosition() == 0; }, 2000))
          << edit->cursorPosition();
      // The keys back by Tab select it all as before.
      field->setFocus(Qt::TabFocusReason);
      EXPECT_TRUE(edit->hasSelectedText() || edit->text().isEmpty());
    }
  }
}

// A window opening on a stored name with it selected (an edit window), and a field the keys
// reach by Tab: the name stays selected, read from its start.
TEST_F(FieldsFromStartTest, aLongNameSelectedWholeAsTheKeysComeShowsItsStart) {
  UI::installWindowTracking();
  const QString name = QStringLiteral("Gemeinsames Haushaltskonto der Familie Beispielmann");
  const struct {
    const char* how;
    bool selectedByTheWindow;
    Qt::FocusReason reason;
  } cases[] = {
      {"the window selects it as it opens", true, Qt::OtherFocusReason},
      {"the keys come by Tab", false, Qt::TabFocusReason},
      {"the keys come by Backtab", false, Qt::BacktabFocusReason},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.how);
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* before = new QLineEdit(&window);
    auto* field = new QLineEdit(&window);
    field->setFixedWidth(90);
    layout->addWidget(before);
    layout->addWidget(field);
    field->setText(name);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    field->setFocus(c.reason);
    if (c.selectedByTheWindow) field->selectAll();
    EXPECT_TRUE(QTest::qWaitFor([&] { return field->cursorPosition() == 0; }, 2000))
        << field->cursorPosition();
    EXPECT_EQ(field->selectedText(), name);
    // Typing replaces the name, as with the cursor at its end.
    QTest::keyClicks(field, QStringLiteral("Neu"));
    EXPECT_EQ(field->text(), QStringLiteral("Neu"));
  }
  // A field with only part of its text selected, or none, keeps what the user chose.
  QWidget window;
  auto* layout = new QVBoxLayout(&window);
  auto* field = new QLineEdit(&window);
  layout->addWidget(field);
  field->setText(name);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  field->setFocus(Qt::MouseFocusReason);
  field->setSelection(5, 10);
  UI::ShowSelectedWholeFromStart(*field);
  EXPECT_EQ(field->cursorPosition(), 15);
  field->setCursorPosition(int(name.size()));
  UI::ShowSelectedWholeFromStart(*field);
  EXPECT_EQ(field->cursorPosition(), int(name.size()));
}

TEST_F(FieldsFromStartTest, aFieldLeftForAnotherProgramKeepsItsPlace) {
  UI::installWindowTracking();
  QWidget window;
  auto* layout = new QVBoxLayout(&window);
  auto* field = new QLineEdit(&window);
  layout->addWidget(field);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  field->setFocus();
  QTest::keyClicks(field, QStringLiteral("Total Market Index Fund Admiral Shares"));
  QFocusEvent out(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
  QApplication::sendEvent(field, &out);
  QTest::qWait(50);  // nothing is due: a turn back would come on the next pass of the loop
  EXPECT_EQ(field->cursorPosition(), field->text().size());
}

}  // namespace
